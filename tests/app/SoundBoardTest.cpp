/*
 * Checks the static sound board cue by cue against a recording audio backend. A table lists each
 * cue with its function, its kind and its audio id, and two sweeps run through it: one for the id
 * and channel, one for the music and effect switches. The remaining tests cover what the sweeps
 * leave out, such as overlap, looping, loading the switches from the preferences and choosing
 * music by scene. The board's state is static, so the fixture resets it before and after each test
 * and hands it a fresh recorder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/RecordingAudio.h"
#include "support/TempDataFolder.h"
#include "app/registry/Manager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"

namespace {

// What a sweep expects of a cue. S stops its id whatever the switches say. M and B play on the
// music channel and follow the music switch; B marks the lobby and in-game scene music, which is
// not restarted while it plays. E and E1 play on the effect channel and follow the effect switch;
// E1 is dropped while the same sound is still playing.
enum class Kind { S, M, B, E, E1 };

// One row of the table. A play cue and its stop cue share an id, and Mite_Appear and Mite_Count
// play the same sound, so the id does not identify a row; the name does.
struct Cue {
    // Used for the failure trace and to single out Lobby_BGM_Play, so it should match the function
    // in the same row.
    const char* name;
    // A plain function pointer suffices because the cues are static members that take no
    // arguments.
    void (*play)();
    Kind kind;
    // Compared letter by letter, including case: "Fz2_BuyItemRequest_Bgm" with its capital F is
    // not the same id as one starting with "fz2".
    const char* id;
};

// Every cue of the board with its kind and audio id.
const Cue kCues[] = {
    {"Title_BGM_Play", &AudioPlay_Manager::Title_BGM_Play, Kind::M, "fz2_bgm_loader"},
    {"Title_BGM_Stop", &AudioPlay_Manager::Title_BGM_Stop, Kind::S, "fz2_bgm_loader"},
    {"Lobby_BGM_Play", &AudioPlay_Manager::Lobby_BGM_Play, Kind::B, "fz2_LobbyBGM"},
    {"Lobby_BGM_Stop", &AudioPlay_Manager::Lobby_BGM_Stop, Kind::S, "fz2_LobbyBGM"},
    {"InGame_BGM_Play", &AudioPlay_Manager::InGame_BGM_Play, Kind::B, "fz2_InGame_BGM"},
    {"InGame_BGM_Stop", &AudioPlay_Manager::InGame_BGM_Stop, Kind::S, "fz2_InGame_BGM"},
    {"InGame_Fever1_BGM_Play", &AudioPlay_Manager::InGame_Fever1_BGM_Play, Kind::M, "fz2_BGM_Fever_1"},
    {"InGame_Fever1_BGM_Stop", &AudioPlay_Manager::InGame_Fever1_BGM_Stop, Kind::S, "fz2_BGM_Fever_1"},
    {"InGame_Fever2_BGM_Play", &AudioPlay_Manager::InGame_Fever2_BGM_Play, Kind::M, "fz2_BGM_Fever_2"},
    {"InGame_Fever2_BGM_Stop", &AudioPlay_Manager::InGame_Fever2_BGM_Stop, Kind::S, "fz2_BGM_Fever_2"},
    {"InGame_Fever1_Eff_BGM_Play", &AudioPlay_Manager::InGame_Fever1_Eff_BGM_Play, Kind::M, "fz2_Fever_Effect_Bg_1"},
    {"InGame_Fever1_Eff_BGM_Stop", &AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop, Kind::S, "fz2_Fever_Effect_Bg_1"},
    {"InGame_Fever2_Eff_BGM_Play", &AudioPlay_Manager::InGame_Fever2_Eff_BGM_Play, Kind::M, "fz2_Fever_Effect_Bg_2"},
    {"InGame_Fever2_Eff_BGM_Stop", &AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop, Kind::S, "fz2_Fever_Effect_Bg_2"},
    {"InGame_BuyItemRequest_BGM_Play", &AudioPlay_Manager::InGame_BuyItemRequest_BGM_Play, Kind::M, "Fz2_BuyItemRequest_Bgm"},
    {"InGame_BuyItemRequest_BGM_Stop", &AudioPlay_Manager::InGame_BuyItemRequest_BGM_Stop, Kind::S, "Fz2_BuyItemRequest_Bgm"},
    {"InGame_Clear_Play", &AudioPlay_Manager::InGame_Clear_Play, Kind::E, "fz2_Clear_Loop"},
    {"InGame_Clear_Stop", &AudioPlay_Manager::InGame_Clear_Stop, Kind::S, "fz2_Clear_Loop"},
    {"InGame_Remain5bubble", &AudioPlay_Manager::InGame_Remain5bubble, Kind::E1, "fz2_Remain5Bubble"},
    {"FrimpoFriends_Kathy_Open", &AudioPlay_Manager::FrimpoFriends_Kathy_Open, Kind::E1, "fz2_friends_Kathy_Open"},
    {"FrimpoFriends_Kathy_Throw", &AudioPlay_Manager::FrimpoFriends_Kathy_Throw, Kind::E1, "fz2_friends_kathy_Throw"},
    {"FrimpoFriends_Oscar_Open", &AudioPlay_Manager::FrimpoFriends_Oscar_Open, Kind::E1, "fz2_friends_Oscar_Open"},
    {"FrimpoFriends_Oscar_Throw", &AudioPlay_Manager::FrimpoFriends_Oscar_Throw, Kind::E1, "fz2_friends_Oscar_Throw"},
    {"FrimpoFriends_PlusBall", &AudioPlay_Manager::FrimpoFriends_PlusBall, Kind::E1, "fz2_friends_PlusBall"},
    {"FrimpoFriends_OscarBomb", &AudioPlay_Manager::FrimpoFriends_OscarBomb, Kind::E1, "fz2_friends_Oscar_Bomb"},
    {"FrimpoFriends_Sophia_Open", &AudioPlay_Manager::FrimpoFriends_Sophia_Open, Kind::E1, "fz2_friends_sophia_Open"},
    {"FrimpoFriends_Sophia_Throw", &AudioPlay_Manager::FrimpoFriends_Sophia_Throw, Kind::E1, "fz2_friends_sophia_Throw"},
    {"FrimpoFriends_SophiaFeather", &AudioPlay_Manager::FrimpoFriends_SophiaFeather, Kind::E1, "fz2_friends_sophia_Feather"},
    {"Btn_Click", &AudioPlay_Manager::Btn_Click, Kind::E, "fz2_MainClick"},
    {"Lobby_Play_ClosePopup", &AudioPlay_Manager::Lobby_Play_ClosePopup, Kind::E, "fz2_ClosePopup"},
    {"Lobby_Play_GamePlay_Click", &AudioPlay_Manager::Lobby_Play_GamePlay_Click, Kind::E, "fz2_GamePlay_Click"},
    {"Lobby_Play_PlayLevelBallOn", &AudioPlay_Manager::Lobby_Play_PlayLevelBallOn, Kind::E, "fz2_PlayLevelBallOn"},
    {"Lobby_Play_SendHeart", &AudioPlay_Manager::Lobby_Play_SendHeart, Kind::E, "fz2_SendHeart"},
    {"Lobby_Play_ShowPopup", &AudioPlay_Manager::Lobby_Play_ShowPopup, Kind::E, "fz2_ShowPopup"},
    {"Lobby_Play_StageUnlock", &AudioPlay_Manager::Lobby_Play_StageUnlock, Kind::E, "fz2_StageUnlock"},
    {"Lobby_Token_Exchange", &AudioPlay_Manager::Lobby_Token_Exchange, Kind::E, "fz2m_sfx_lobby_token_exchage"},
    {"Lobby_PaySuccess", &AudioPlay_Manager::Lobby_PaySuccess, Kind::E, "fz2_pay_success"},
    {"Lobby_HeartSpawn", &AudioPlay_Manager::Lobby_HeartSpawn, Kind::E, "fz2_heart_spawn"},
    {"Lobby_HeartDespawn", &AudioPlay_Manager::Lobby_HeartDespawn, Kind::E, "fz2_heart_despawn"},
    {"Lobby_HoneySpawn", &AudioPlay_Manager::Lobby_HoneySpawn, Kind::E, "fz2_honey_spawn"},
    {"Lobby_HoneyDespawn", &AudioPlay_Manager::Lobby_HoneyDespawn, Kind::E, "fz2_honey_despawn"},
    {"Lobby_TokenSpawn", &AudioPlay_Manager::Lobby_TokenSpawn, Kind::E, "fz2_token_spawn"},
    {"Lobby_TokenDespawn", &AudioPlay_Manager::Lobby_TokenDespawn, Kind::E, "fz2_token_despawn"},
    {"Lobby_FriendsCathySpawn", &AudioPlay_Manager::Lobby_FriendsCathySpawn, Kind::E, "fz2_friends_kathy_spawn"},
    {"Lobby_FriendsOscarSpawn", &AudioPlay_Manager::Lobby_FriendsOscarSpawn, Kind::E, "fz2_friends_oscar_spawn"},
    {"Lobby_FriendsSophiaSpawn", &AudioPlay_Manager::Lobby_FriendsSophiaSpawn, Kind::E, "fz2_friends_sophia_spawn"},
    {"Lobby_FriendsSlide", &AudioPlay_Manager::Lobby_FriendsSlide, Kind::E, "fz2_friend_slide"},
    {"Logo_Play_Tarnwick_Logo", &AudioPlay_Manager::Logo_Play_Tarnwick_Logo, Kind::E, "tarnwick_logo"},
    {"InGame_Play_Bubble_Shoot", &AudioPlay_Manager::InGame_Play_Bubble_Shoot, Kind::E, "fz2_Bubble_Shoot"},
    {"InGame_Play_Bubble_Adhere", &AudioPlay_Manager::InGame_Play_Bubble_Adhere, Kind::E, "fz2_Bubble_adhere"},
    {"InGame_Play_Bubble_Change", &AudioPlay_Manager::InGame_Play_Bubble_Change, Kind::E, "fz2_Bubble_Chage"},
    {"InGame_Play_Bubble_Collision", &AudioPlay_Manager::InGame_Play_Bubble_Collision, Kind::E, "fz2_Bubble_Collision"},
    {"InGame_Play_Bubble_Destroy", &AudioPlay_Manager::InGame_Play_Bubble_Destroy, Kind::E, "fz2_Bubble_Destroy"},
    {"InGame_Play_Bubble_Combo_1", &AudioPlay_Manager::InGame_Play_Bubble_Combo_1, Kind::E, "fz2_Bubble_Combo1"},
    {"InGame_Play_Bubble_Combo_2", &AudioPlay_Manager::InGame_Play_Bubble_Combo_2, Kind::E, "fz2_Bubble_Combo2"},
    {"InGame_Play_Bubble_Combo_3", &AudioPlay_Manager::InGame_Play_Bubble_Combo_3, Kind::E, "fz2_Bubble_Combo3"},
    {"InGame_Play_BonusBubble_Time", &AudioPlay_Manager::InGame_Play_BonusBubble_Time, Kind::E, "fz2_BonusBubble_Time"},
    {"InGame_Play_IntoPot", &AudioPlay_Manager::InGame_Play_IntoPot, Kind::E, "fz2_IntoPot"},
    {"InGame_Play_Pot_Open", &AudioPlay_Manager::InGame_Play_Pot_Open, Kind::E, "fz2_Pot_Open"},
    {"InGame_Play_Pot_Close", &AudioPlay_Manager::InGame_Play_Pot_Close, Kind::E, "fz2_Pot_Close"},
    {"InGame_Play_Make_acorn", &AudioPlay_Manager::InGame_Play_Make_acorn, Kind::E, "fz2_Make_acorn"},
    {"InGame_Play_Acorn_1", &AudioPlay_Manager::InGame_Play_Acorn_1, Kind::E, "fz2_acorn_1"},
    {"InGame_Play_Acorn_2", &AudioPlay_Manager::InGame_Play_Acorn_2, Kind::E, "fz2_acorn_2"},
    {"InGame_Play_Acorn_3", &AudioPlay_Manager::InGame_Play_Acorn_3, Kind::E, "fz2_acorn_3"},
    {"InGame_Play_Acorn_4", &AudioPlay_Manager::InGame_Play_Acorn_4, Kind::E, "fz2_acorn_4"},
    {"Plus_5Move", &AudioPlay_Manager::Plus_5Move, Kind::E, "fz2_plus5move"},
    {"LastFire_Before", &AudioPlay_Manager::LastFire_Before, Kind::E, "fz2_before_ClearBomb"},
    {"LastFire_After", &AudioPlay_Manager::LastFire_After, Kind::E, "fz2_after_ClearBomb"},
    {"InGame_Combo_3", &AudioPlay_Manager::InGame_Combo_3, Kind::E, "fz2_3combo_great"},
    {"InGame_Combo_5", &AudioPlay_Manager::InGame_Combo_5, Kind::E, "fz2_5combo_amazing"},
    {"InGame_Combo_6", &AudioPlay_Manager::InGame_Combo_6, Kind::E, "fz2_6combo_frimpofever"},
    {"InGame_Combo_7", &AudioPlay_Manager::InGame_Combo_7, Kind::E, "fz2_7combo_perfect"},
    {"InGame_Combo_9", &AudioPlay_Manager::InGame_Combo_9, Kind::E, "fz2_9combo_fantastic"},
    {"InGame_Combo_10", &AudioPlay_Manager::InGame_Combo_10, Kind::E, "fz2_10combo_superfrimpofever"},
    {"InGame_Combo_12", &AudioPlay_Manager::InGame_Combo_12, Kind::E, "fz2_12combo_awesome"},
    {"InGame_Combo_15", &AudioPlay_Manager::InGame_Combo_15, Kind::E, "fz2_15combo_terrific"},
    {"InGame_Combo_18", &AudioPlay_Manager::InGame_Combo_18, Kind::E, "fz2_18combo_geninus"},
    {"InGame_Combo_20", &AudioPlay_Manager::InGame_Combo_20, Kind::E, "fz2_20combo_zozozivuvidu"},
    {"InGame_RetrySpin_Play", &AudioPlay_Manager::InGame_RetrySpin_Play, Kind::E, "fz2m_sfx_ingame_retry_spin"},
    {"InGame_Play_Clear_Finale", &AudioPlay_Manager::InGame_Play_Clear_Finale, Kind::E, "fz2_Clear_Finale"},
    {"InGame_Play_GameFailPopupClose", &AudioPlay_Manager::InGame_Play_GameFailPopupClose, Kind::E, "fz2_GameFailPopupClose"},
    {"InGame_Play_GameModePopup", &AudioPlay_Manager::InGame_Play_GameModePopup, Kind::E, "fz2_GameModePopup"},
    {"InGame_Play_Get_Bee", &AudioPlay_Manager::InGame_Play_Get_Bee, Kind::E, "fz2_Get_Bee"},
    {"InGame_Play_Get_Star", &AudioPlay_Manager::InGame_Play_Get_Star, Kind::E, "fz2_Get_Star"},
    {"InGame_Play_Get_Star_Get", &AudioPlay_Manager::InGame_Play_Get_Star_Get, Kind::E, "fz2_Get_Star_Get"},
    {"InGame_Play_Target_Get", &AudioPlay_Manager::InGame_Play_Target_Get, Kind::E, "fz2_Target_Get"},
    {"InGame_Play_Item_Hammer", &AudioPlay_Manager::InGame_Play_Item_Hammer, Kind::E, "fz2_Item_Hammer"},
    {"InGame_Play_Item_LongGuide", &AudioPlay_Manager::InGame_Play_Item_LongGuide, Kind::E, "fz2_Item_LongGuide"},
    {"InGame_Play_Item_Rainbow", &AudioPlay_Manager::InGame_Play_Item_Rainbow, Kind::E, "fz2_Item_Rainbow"},
    {"InGame_Play_Item_Rainbow_Bomb", &AudioPlay_Manager::InGame_Play_Item_Rainbow_Bomb, Kind::E, "fz2_Item_Rainbow_Bomb"},
    {"InGame_Play_Item_Fireball", &AudioPlay_Manager::InGame_Play_Item_Fireball, Kind::E, "fz2_Item_Fireball"},
    {"InGame_Play_Item_Fireball_Shoot", &AudioPlay_Manager::InGame_Play_Item_Fireball_Shoot, Kind::E, "fz2_item_fireballshoot"},
    {"InGame_Play_Item_Swatter", &AudioPlay_Manager::InGame_Play_Item_Swatter, Kind::E, "fz2_Item_Swatter"},
    {"InGame_Play_Queen_Swing", &AudioPlay_Manager::InGame_Play_Queen_Swing, Kind::E, "fz2_Queen_Swing"},
    {"InGame_Play_Queen_Translate", &AudioPlay_Manager::InGame_Play_Queen_Translate, Kind::E, "fz2_Queen_Translate"},
    {"InGame_Play_Beetle_Appear", &AudioPlay_Manager::InGame_Play_Beetle_Appear, Kind::E, "fz2_Beetle_Appear"},
    {"InGame_Play_Beetle_Hit", &AudioPlay_Manager::InGame_Play_Beetle_Hit, Kind::E, "fz2_Beetle_Hit"},
    {"InGame_Play_Beetle_Disappear", &AudioPlay_Manager::InGame_Play_Beetle_Disappear, Kind::E, "fz2_Beetle_Disappear"},
    {"InGame_Play_Fly_Appear", &AudioPlay_Manager::InGame_Play_Fly_Appear, Kind::E, "fz2_Fly_Appear"},
    {"InGame_Play_Fly_Hit", &AudioPlay_Manager::InGame_Play_Fly_Hit, Kind::E, "fz2_Fly_Hit"},
    {"Ant_Appear", &AudioPlay_Manager::Ant_Appear, Kind::E, "fz2_ant_start"},
    {"Ant_DisAppear", &AudioPlay_Manager::Ant_DisAppear, Kind::E, "fz2_ant_end"},
    {"Scorpion_Appear", &AudioPlay_Manager::Scorpion_Appear, Kind::E, "fz2_scorpion_start"},
    {"Scorpion_Hit", &AudioPlay_Manager::Scorpion_Hit, Kind::E, "fz2_scorpion_hit"},
    {"Scorpion_Move", &AudioPlay_Manager::Scorpion_Move, Kind::E, "fz2_scorpion_move"},
    {"Scorpion_DisAppear", &AudioPlay_Manager::Scorpion_DisAppear, Kind::E, "fz2_scorpion_end"},
    {"Mosquito_Appear", &AudioPlay_Manager::Mosquito_Appear, Kind::E, "fz2_mosquito_appear"},
    {"Mosquito_Idle", &AudioPlay_Manager::Mosquito_Idle, Kind::E, "fz2_mosquito_idle"},
    {"Mosquito_Die", &AudioPlay_Manager::Mosquito_Die, Kind::E, "fz2_mosquito_die"},
    {"Mosquito_End", &AudioPlay_Manager::Mosquito_End, Kind::E, "fz2_mosquito_end"},
    {"Cicada_Appear", &AudioPlay_Manager::Cicada_Appear, Kind::E, "fz2_cicada_start"},
    {"Cicada_DisAppear", &AudioPlay_Manager::Cicada_DisAppear, Kind::E, "fz2_cicada_end"},
    {"Ladybug_Appear", &AudioPlay_Manager::Ladybug_Appear, Kind::E, "fz2_ladybug_start"},
    {"Ladybug_DisAppear", &AudioPlay_Manager::Ladybug_DisAppear, Kind::E, "fz2_ladybug_end"},
    {"DungBeetle_Appear", &AudioPlay_Manager::DungBeetle_Appear, Kind::E, "fz2_DungBeetle_Appear"},
    {"DungBeetle_DungStart", &AudioPlay_Manager::DungBeetle_DungStart, Kind::E, "fz2_DungBeetle_Make"},
    {"DungBeetle_Die", &AudioPlay_Manager::DungBeetle_Die, Kind::E, "fz2_DungBeetle_Die"},
    {"DungBeetle_DisAppear", &AudioPlay_Manager::DungBeetle_DisAppear, Kind::E, "fz2_DungBeetle_Disappear"},
    {"Mite_Appear", &AudioPlay_Manager::Mite_Appear, Kind::E, "fz2_Mite_Count"},
    {"Mite_Count", &AudioPlay_Manager::Mite_Count, Kind::E, "fz2_Mite_Count"},
    {"Mite_MiteBlack", &AudioPlay_Manager::Mite_MiteBlack, Kind::E, "fz2_Mite_Black"},
    {"Mite_Die", &AudioPlay_Manager::Mite_Die, Kind::E, "fz2_Mite_Die"},
    {"FireFly_Appear", &AudioPlay_Manager::FireFly_Appear, Kind::E, "fz2_FireFly_Appear"},
    {"FireFly_ChangeColor", &AudioPlay_Manager::FireFly_ChangeColor, Kind::E, "fz2_FireFly_ChangeColor"},
    {"FireFly_Die", &AudioPlay_Manager::FireFly_Die, Kind::E, "fz2_FireFly_Die"},
    {"Butterfly_Appear", &AudioPlay_Manager::Butterfly_Appear, Kind::E, "fz2_butterfly_appear"},
    {"Butterfly_DisAppear", &AudioPlay_Manager::Butterfly_DisAppear, Kind::E, "fz2_butterfly_disappear"},
    {"Flybug_Appear", &AudioPlay_Manager::Flybug_Appear, Kind::E, "fz2_flybug_appear"},
    {"Flybug_DisAppear", &AudioPlay_Manager::Flybug_DisAppear, Kind::E, "fz2_flybug_disappear"},
    {"Larva_Appear", &AudioPlay_Manager::Larva_Appear, Kind::E, "fz2_larva_appear"},
    {"Larva_DisAppear", &AudioPlay_Manager::Larva_DisAppear, Kind::E, "fz2_larva_disappear"},
    {"Spider_Appear", &AudioPlay_Manager::Spider_Appear, Kind::E, "fz2_spider_appear"},
    {"Spider_DisAppear", &AudioPlay_Manager::Spider_DisAppear, Kind::E, "fz2_spider_disappear"},
    {"Dragonfly_Appear", &AudioPlay_Manager::Dragonfly_Appear, Kind::E, "fz2_dragonfly_appear"},
    {"Stinkbug_Appear", &AudioPlay_Manager::Stinkbug_Appear, Kind::E, "fz2_stinkbug_appear"},
    {"Stinkbug_Attack", &AudioPlay_Manager::Stinkbug_Attack, Kind::E, "fz2_stinkbug_attack"},
    {"Stinkbug_Disappear", &AudioPlay_Manager::Stinkbug_Disappear, Kind::E, "fz2_stinkbug_disappear"},
    {"InsectBug_Appear", &AudioPlay_Manager::InsectBug_Appear, Kind::E, "fz2_insectbug_appear"},
    {"InsectBug_Move", &AudioPlay_Manager::InsectBug_Move, Kind::E, "fz2_insectbug_move"},
    {"InsectBug_Die", &AudioPlay_Manager::InsectBug_Die, Kind::E, "fz2_insectbug_die"},
    {"InsectBug_Disappear", &AudioPlay_Manager::InsectBug_Disappear, Kind::E, "fz2_insectbug_disappear"},
    {"Ice_Appear", &AudioPlay_Manager::Ice_Appear, Kind::E, "fz2_Ice_Make"},
    {"Crystal_Change", &AudioPlay_Manager::Crystal_Change, Kind::E, "fz2_crystal_change"},
    {"Crystal_Destroy", &AudioPlay_Manager::Crystal_Destroy, Kind::E, "fz2_crystal_destroy"},
    {"Brokenstone_Destroy", &AudioPlay_Manager::Brokenstone_Destroy, Kind::E, "fz2_brokenstone_destroy"},
    {"Spike_Destroy", &AudioPlay_Manager::Spike_Destroy, Kind::E, "fz2_spikebubble_destroy"},
    {"Tornado_Destroy", &AudioPlay_Manager::Tornado_Destroy, Kind::E, "fz2_tornado_hole"},
    {"Wooden_Destroy", &AudioPlay_Manager::Wooden_Destroy, Kind::E, "fz2_wooden_destroy"},
    {"Smoke_Destroy", &AudioPlay_Manager::Smoke_Destroy, Kind::E, "fz2_smoke_destroy"},
};

// Gives each test a board in its initial state with its own recorder. Both switches are on after
// the reset, which the tests rely on when they play a cue without calling Switches first.
class SoundBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the recorder is set, the same order the first sweep uses for each
        // cue.
        AudioPlay_Manager::ResetForTests();
        AudioPlay_Manager::SetAudio(audio);
    }
    // Switches, scene music and recorder live in static members, so without this they would carry
    // over to whatever test runs next.
    void TearDown() override { AudioPlay_Manager::ResetForTests(); }

    // Sets the switches directly on the board, bypassing the preferences and the copies in
    // StaticSet.
    void Switches(bool music, bool effect) {
        AudioPlay_Manager::isMusic = music;
        AudioPlay_Manager::isEffect = effect;
    }

    // Shared with the board through SetAudio, so the test can read the events while the board
    // plays into the same object.
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

}  // namespace

TEST_F(SoundBoardTest, EveryCuePlaysOrStopsItsIdByItsKind) {
    // Guards the table against lost or extra rows; adding or removing a cue means changing this
    // number too. It cannot notice a new cue function that has no row.
    EXPECT_EQ(std::size(kCues), 149u);
    for (const Cue& cue : kCues) {
        SCOPED_TRACE(cue.name);
        // The full reset for every cue forgets the scene music of the previous one and turns the
        // switches back on, so the order of the table does not matter.
        AudioPlay_Manager::ResetForTests();
        AudioPlay_Manager::SetAudio(audio);
        audio->StopAll();
        // Clearing comes after StopAll, so that nothing StopAll may record is mistaken for an
        // event of the cue.
        audio->Clear();
        cue.play();
        const auto& events = audio->Events();
        // The one cue with two events: it stops the title music first and then starts its own. In
        // every other row a second event is a failure.
        if (std::string(cue.name) == "Lobby_BGM_Play") {
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].kind, RecordingAudio::Kind::Stop);
            EXPECT_EQ(events[0].id, "fz2_bgm_loader");
        } else {
            // A fatal check, because the code below takes the last event, which would not exist if
            // the list were empty.
            ASSERT_EQ(events.size(), 1u);
        }
        // For the lobby cue this is the play that follows the stop; elsewhere it is the only
        // event.
        const auto& last = events.back();
        EXPECT_EQ(last.id, cue.id);
        // Nothing is playing at this point, so a stop cue must pass its stop on without looking
        // whether there is anything to stop. It has no play options, so the channel check is
        // skipped.
        if (cue.kind == Kind::S) {
            EXPECT_EQ(last.kind, RecordingAudio::Kind::Stop);
            continue;
        }
        EXPECT_EQ(last.kind, RecordingAudio::Kind::Play);
        // M and B are told apart only by later tests; here both simply belong to the music
        // channel.
        bool music = cue.kind == Kind::M || cue.kind == Kind::B;
        EXPECT_EQ(last.options.channel, music ? engine::AudioChannel::Music : engine::AudioChannel::Effect);
    }
}

TEST_F(SoundBoardTest, GatesSilenceTheirKindAndStopCuesAlwaysWork) {
    for (const Cue& cue : kCues) {
        SCOPED_TRACE(cue.name);
        // The two low bits give the four combinations: 0 is both off, 1 music only, 2 effects only
        // and 3 both on.
        for (int gates = 0; gates < 4; ++gates) {
            bool music = gates & 1;
            bool effect = gates & 2;
            // Sounds left from the round before must be ended, or an E1 cue that played at 2 would
            // be dropped as still playing at 3.
            audio->StopAll();
            audio->Clear();
            // Forgets the current scene music. A B cue plays at 1 and must play again at 3, where
            // a remembered playback could hold it back.
            AudioPlay_Manager::aoBGM = {};
            Switches(music, effect);
            cue.play();
            // Each kind looks at its own switch only. With gates at 2, Btn_Click must play and
            // Title_BGM_Play must not.
            bool gatedOn = (cue.kind == Kind::M || cue.kind == Kind::B) ? music : effect;
            // Counted by id, so the stop of the title music that comes with Lobby_BGM_Play does
            // not disturb the result.
            int plays = audio->PlayCount(cue.id);
            if (cue.kind == Kind::S) {
                // Exactly one stop in all four rounds: turning a switch off must not leave a sound
                // that can no longer be stopped.
                EXPECT_EQ(audio->StopCount(cue.id), 1);
                EXPECT_EQ(plays, 0);
            } else {
                EXPECT_EQ(plays, gatedOn ? 1 : 0) << "music " << music << " effect " << effect;
            }
        }
    }
}

TEST_F(SoundBoardTest, LobbyMusicStopsTheTitleMusicEvenWithMusicOff) {
    // The title music has to start while music is still on, or there would be nothing to stop
    // later.
    AudioPlay_Manager::Title_BGM_Play();
    Switches(false, true);
    AudioPlay_Manager::Lobby_BGM_Play();
    // The stop comes before the music switch is looked at. If the switch were asked first, title
    // music started earlier would go on playing in the lobby.
    EXPECT_EQ(audio->StopCount("fz2_bgm_loader"), 1);
    EXPECT_FALSE(audio->IsPlaying("fz2_bgm_loader"));
    EXPECT_EQ(audio->PlayCount("fz2_LobbyBGM"), 0);
}

TEST_F(SoundBoardTest, SceneMusicDoesNotRestartAndTheOtherSceneMusicStartsBeside) {
    AudioPlay_Manager::InGame_BGM_Play();
    // The second request finds the same scene music playing and is ignored, so the tune does not
    // jump back to its start.
    AudioPlay_Manager::InGame_BGM_Play();
    EXPECT_EQ(audio->PlayCount("fz2_InGame_BGM"), 1);
    AudioPlay_Manager::Lobby_BGM_Play();
    EXPECT_EQ(audio->PlayCount("fz2_LobbyBGM"), 1);
    // Starting the lobby music does not end the in-game music. Changing from one to the other
    // needs an explicit stop, which the caller has to make.
    EXPECT_TRUE(audio->IsPlaying("fz2_InGame_BGM"));
    EXPECT_EQ(audio->StopCount("fz2_InGame_BGM"), 0);
    // Once the scene music was stopped, asking for it starts it again.
    AudioPlay_Manager::Lobby_BGM_Stop();
    // The count rises to 2 because the stop ended the playback; without it this call would be
    // ignored like the repeated one above.
    AudioPlay_Manager::Lobby_BGM_Play();
    EXPECT_EQ(audio->PlayCount("fz2_LobbyBGM"), 2);
    // Music loops until stopped.
    audio->Update(30.0);
    EXPECT_TRUE(audio->IsPlaying("fz2_LobbyBGM"));
}

TEST_F(SoundBoardTest, SingleEffectIsDroppedWhilePlayingAndOrdinaryEffectOverlaps) {
    AudioPlay_Manager::FrimpoFriends_Kathy_Open();
    // Dropped, not queued: the count stays at 1, and the sound is not made up for later.
    AudioPlay_Manager::FrimpoFriends_Kathy_Open();
    EXPECT_EQ(audio->PlayCount("fz2_friends_Kathy_Open"), 1);
    // Moves just past the length the silent backend gives a sound, so the first playback is over
    // and the cue may play again.
    audio->Update(engine::kAudioDefaultSilentSeconds + 0.1);
    AudioPlay_Manager::FrimpoFriends_Kathy_Open();
    EXPECT_EQ(audio->PlayCount("fz2_friends_Kathy_Open"), 2);

    AudioPlay_Manager::Btn_Click();
    // An ordinary effect has no such check, so two quick clicks are heard as two sounds.
    AudioPlay_Manager::Btn_Click();
    EXPECT_EQ(audio->PlayCount("fz2_MainClick"), 2);
    // The two general calls differ in the same way: EffectSoundPlay drops a repeat while the id is
    // playing, EffectSoundPlayduplicable lets it overlap.
    AudioPlay_Manager::EffectSoundPlay("fz2_custom");
    AudioPlay_Manager::EffectSoundPlay("fz2_custom");
    AudioPlay_Manager::EffectSoundPlayduplicable("fz2_other");
    AudioPlay_Manager::EffectSoundPlayduplicable("fz2_other");
    EXPECT_EQ(audio->PlayCount("fz2_custom"), 1);
    EXPECT_EQ(audio->PlayCount("fz2_other"), 2);
}

TEST_F(SoundBoardTest, ClearLoopIsSilentWithEffectsOffAndLoopsWithThemOn) {
    Switches(true, false);
    AudioPlay_Manager::InGame_Clear_Play();
    // The switch is asked when the cue is called, so a cue refused now does not start by itself
    // once effects are turned on; it has to be called again.
    EXPECT_EQ(audio->PlayCount("fz2_Clear_Loop"), 0);
    Switches(true, true);
    AudioPlay_Manager::InGame_Clear_Play();
    // Fatal, because the next lines read the last event, which must be this play.
    ASSERT_EQ(audio->PlayCount("fz2_Clear_Loop"), 1);
    // Unlike the music, this loop runs on the effect channel and so follows the effect switch. It
    // goes on until InGame_Clear_Stop.
    EXPECT_TRUE(audio->Events().back().options.loop);
    EXPECT_EQ(audio->Events().back().options.channel, engine::AudioChannel::Effect);
}

TEST_F(SoundBoardTest, ForceStartLoadsTheSwitchesFromTheSettingsAndStopsNothing) {
    TempDataFolder folder;
    // Reloaded once the temporary folder is in place, so that values from an earlier test do not
    // count and isEffect is really absent at the first Force_Start.
    engine::Preferences::Reload();
    // Started before the switches are loaded, to show below that turning music off does not end
    // what already plays.
    AudioPlay_Manager::Lobby_BGM_Play();
    engine::Preferences::SetInt("isBGM", 0);
    AudioPlay_Manager::Force_Start();
    // Force_Start turns the stored 0 into false on the board and copies the result into StaticSet,
    // so both places must agree.
    EXPECT_FALSE(AudioPlay_Manager::isMusic);
    EXPECT_TRUE(AudioPlay_Manager::isEffect);  // absent counts as on
    EXPECT_FALSE(StaticSet::IS_MUSIC_SOUND);
    EXPECT_TRUE(StaticSet::IS_EFFECT_SOUND);
    // The switch only keeps new music from starting; silencing the running one is left to a stop
    // cue.
    EXPECT_TRUE(audio->IsPlaying("fz2_LobbyBGM"));
    engine::Preferences::SetInt("isBGM", 1);
    engine::Preferences::SetInt("isEffect", 0);
    // A second call reads both keys again instead of keeping the first result, so the two switches
    // now change places.
    AudioPlay_Manager::Force_Start();
    EXPECT_TRUE(AudioPlay_Manager::isMusic);
    EXPECT_FALSE(AudioPlay_Manager::isEffect);
    EXPECT_FALSE(StaticSet::IS_EFFECT_SOUND);
    engine::Preferences::DeleteAll();
    // ResetForTests is called on the board, and these copies belong to another class, so they are
    // put back by hand.
    StaticSet::IS_EFFECT_SOUND = true;
    StaticSet::IS_MUSIC_SOUND = true;
}

TEST_F(SoundBoardTest, BoardObjectLoadsTheSwitchesWhenItStartsAndUsesTheEngineAudio) {
    TempDataFolder folder;
    engine::Preferences::Reload();
    // Stored before the object exists, since the board reads the preferences when it starts. isBGM
    // is left out, so music stays on.
    engine::Preferences::SetInt("isEffect", 0);
    // SetUp gave the board the fixture's recorder. Taking it away makes the board fall back on the
    // audio of the engine.
    AudioPlay_Manager::SetAudio(nullptr);
    engine::Harness h;
    auto engineAudio = std::make_shared<RecordingAudio>();
    // The audio system is added before the board's object, so it is there when the board starts
    // and when the first cue is played.
    h.AddSystem(std::make_shared<engine::AudioSystem>(engineAudio));
    h.CreateObject("AudioPlay_Manager")->AddComponent<AudioPlay_Manager>();
    // The component loads its switches on its first frame; before that the board would still have
    // effects on.
    h.Step();
    EXPECT_FALSE(AudioPlay_Manager::isEffect);
    AudioPlay_Manager::Btn_Click();
    AudioPlay_Manager::Title_BGM_Play();
    // One comparison shows both results: the click is missing because effects are off, and the
    // title music arrived at the engine's recorder.
    EXPECT_EQ(engineAudio->Played(), (std::vector<std::string>{"fz2_bgm_loader"}));
    engine::Preferences::DeleteAll();
    // Only the effect switch was loaded as off, so only this copy needs restoring.
    StaticSet::IS_EFFECT_SOUND = true;
}

TEST_F(SoundBoardTest, SceneMusicFollowsTheCurrentScene) {
    using FZ2::Game::SceneType;
    // The registry of managers is static, and an entry from an earlier test could otherwise be the
    // one found by Get below.
    Voxtel::Manager::ResetForTests();
    engine::Harness h;
    // The scenes must be known to the engine before one can be loaded by name.
    FZ2::Game::SceneBuilder::RegisterScenes(h.GetEngine().Scenes());
    ASSERT_TRUE(h.LoadScene("GameStart"));
    // The scene manager is taken from the registry after GameStart has loaded. The fatal check
    // protects the calls through it below.
    auto scenes = Voxtel::Manager::Get<FZ2::Game::SceneManager>();
    ASSERT_TRUE(scenes);

    // The boot scene has no music of its own, so neither the play nor the stop may reach the audio
    // at all.
    AudioPlay_Manager::PlayBgmCheckSceenType();  // the boot scene: nothing
    AudioPlay_Manager::StopBgmCheckSceenType();
    EXPECT_TRUE(audio->Events().empty());

    scenes->LoadScene(SceneType::WorldMap);
    // The change of scene is given a frame to take effect before the board asks which scene is
    // current.
    h.Step();
    AudioPlay_Manager::PlayBgmCheckSceenType();
    EXPECT_EQ(audio->PlayCount("fz2_LobbyBGM"), 1);
    AudioPlay_Manager::StopBgmCheckSceenType();
    // The first stop comes from Lobby_BGM_Play, which ends the title music even though none was
    // playing; the second is the scene's own stop.
    EXPECT_EQ(audio->Stopped(), (std::vector<std::string>{"fz2_bgm_loader", "fz2_LobbyBGM"}));

    // Empties the record, so the lists below hold only the events of the play scene.
    audio->Clear();
    scenes->LoadScene(SceneType::GamePlay);
    h.Step();
    AudioPlay_Manager::PlayBgmCheckSceenType();
    EXPECT_EQ(audio->Played(), (std::vector<std::string>{"fz2_InGame_BGM"}));
    AudioPlay_Manager::StopBgmCheckSceenType();
    // Leaving the play scene's music stops five ids, whether they play or not: the main tune, both
    // fever tunes and both fever effect loops. The vectors are compared in order, so rearranging
    // the stops breaks this test as well.
    EXPECT_EQ(audio->Stopped(), (std::vector<std::string>{"fz2_InGame_BGM", "fz2_BGM_Fever_1", "fz2_BGM_Fever_2",
                                                          "fz2_Fever_Effect_Bg_1", "fz2_Fever_Effect_Bg_2"}));
    // Runs the play scene for a few more frames after the music was stopped; nothing is compared
    // afterwards, so only a crash or an exception would show.
    h.Step(5);
}
