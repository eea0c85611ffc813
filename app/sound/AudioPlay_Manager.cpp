/*
 * Turns named cues into plays and stops on the current audio player. The cue methods go through
 * PlayMusic, PlaySceneMusic, PlayEffect, PlaySingleEffect or StopSound, and that choice decides
 * the channel, the looping and what happens when the sound is already running. isMusic and
 * isEffect gate the starts but not the stops; Force_Start loads them from the saved preferences,
 * so it has to run before they reflect the player's choice. The player is looked up through
 * Audio() on each call, and without one the cues do nothing.
 */
#include "app/sound/AudioPlay_Manager.h"

#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/Preference_Manager.h"
#include "app/settings/StaticSet.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

// The player given to SetAudio. While it is empty, Audio() turns to the engine's own audio system.
std::shared_ptr<engine::IAudio>& Override() {
    static std::shared_ptr<engine::IAudio> audio;
    return audio;
}

// The player `aoBGM` came from: a handle of another player means nothing.
std::weak_ptr<engine::IAudio>& SceneMusicPlayer() {
    // Weak, so that remembering where the handle came from does not keep a replaced player alive.
    static std::weak_ptr<engine::IAudio> player;
    return player;
}

// The result can be null, so both callers test it before asking for the current scene.
std::shared_ptr<FZ2::Game::SceneManager> Scenes() { return Voxtel::Manager::Get<FZ2::Game::SceneManager>(); }

}  // namespace

// Copies the saved switches into StaticSet and then into this class's own flags. Playback here
// tests only isMusic and isEffect, so a later change to StaticSet alone mutes nothing until this
// runs again. Sounds already playing are left as they are. With neither key saved, both switches
// come out on.
void AudioPlay_Manager::Force_Start() {
    StaticSet::IS_EFFECT_SOUND = Preference_Manager::GetEffectSound();
    StaticSet::IS_MUSIC_SOUND = Preference_Manager::GetBGMSound();
    isEffect = StaticSet::IS_EFFECT_SOUND;
    isMusic = StaticSet::IS_MUSIC_SOUND;
}

// Passing null goes back to the engine's player. The former player is not told to stop, and aoBGM
// is left in place: PlaySceneMusic notices that the player has changed and ignores the old handle.
void AudioPlay_Manager::SetAudio(std::shared_ptr<engine::IAudio> audio) { Override() = std::move(audio); }

bool AudioPlay_Manager::IsPlaying(std::string_view id) {
    auto audio = Audio();
    return audio && audio->IsPlaying(id);
}

// Sets the flags to on without reading the preferences, and leaves the two StaticSet switches
// untouched. Handle and player are cleared together because neither means anything without the
// other.
void AudioPlay_Manager::ResetForTests() {
    isMusic = true;
    isEffect = true;
    aoBGM = {};
    SceneMusicPlayer().reset();
    Override().reset();
}

// The override is tried first, so a test can play sounds with no engine at all. HasInstance is
// asked before Instance, and a missing audio system also gives null; callers have to test the
// result. The returned shared pointer keeps the player alive while the caller uses it.
std::shared_ptr<engine::IAudio> AudioPlay_Manager::Audio() {
    if (Override()) return Override();
    if (!engine::Engine::HasInstance()) return nullptr;
    auto* system = engine::Engine::Instance().GetSystem<engine::AudioSystem>();
    return system ? system->AudioPtr() : nullptr;
}

// Starts a looping track without checking whether it already runs. The handle is not kept, so
// aoBGM goes on naming the last track started by PlaySceneMusic.
void AudioPlay_Manager::PlayMusic(std::string_view id) {
    if (!isMusic) return;
    if (auto audio = Audio()) audio->Play(id, {engine::AudioChannel::Music, /*loop=*/true});
}

// Starts a scene's looping track unless that same track is still running. Two Lobby_BGM_Play calls
// in a row show it: the first stores the handle of "fz2_LobbyBGM", the second finds it playing
// under the same id and returns, so the music does not jump back to its start. InGame_BGM_Play
// then asks for another id, fails the comparison and starts its own track.
void AudioPlay_Manager::PlaySceneMusic(std::string_view id) {
    if (!isMusic) return;
    auto audio = Audio();
    if (!audio) return;
    // lock() gives null once the old player is gone, and `audio` is not null here, so a dead
    // player never counts as the same one.
    bool samePlayer = SceneMusicPlayer().lock() == audio;
    // The player test must stay first: it short-circuits the rest, so a handle from another player
    // is never passed to this one, where it could match an unrelated sound.
    if (samePlayer && aoBGM && audio->IsPlaying(aoBGM) && audio->IdOf(aoBGM) == id) return;
    // Handle and player are stored as a pair; updating only one would make the next call judge the
    // handle against the wrong player.
    aoBGM = audio->Play(id, {engine::AudioChannel::Music, /*loop=*/true});
    SceneMusicPlayer() = audio;
}

// Asks for a new play on each call, even if the same id is still sounding. The switch is tested
// only at the start: a loop begun while effects were on goes on after isEffect turns false, until
// StopSound is called for its id.
void AudioPlay_Manager::PlayEffect(std::string_view id, bool loop) {
    if (!isEffect) return;
    if (auto audio = Audio()) audio->Play(id, {engine::AudioChannel::Effect, loop});
}

// A request for an id that is still playing is dropped, not queued. The check goes by id and not
// by channel or handle, so a play started through another method counts too.
void AudioPlay_Manager::PlaySingleEffect(std::string_view id) {
    if (!isEffect) return;
    auto audio = Audio();
    if (audio && !audio->IsPlaying(id)) audio->Play(id, {engine::AudioChannel::Effect, /*loop=*/false});
}

// Not gated by the switches, so that sounds started before music or effects were turned off can
// still be ended.
void AudioPlay_Manager::StopSound(std::string_view id) {
    if (auto audio = Audio()) audio->Stop(id);
}

// For callers that choose the sound by name; a repeat during playback is ignored.
void AudioPlay_Manager::EffectSoundPlay(std::string_view effectName) { PlaySingleEffect(effectName); }

// The counterpart of EffectSoundPlay for sounds that may be requested again before the last one
// ends.
void AudioPlay_Manager::EffectSoundPlayduplicable(std::string_view effectName) { PlayEffect(effectName); }

// Starts the music that belongs to the current scene, and does nothing in scenes other than
// WorldMap and GamePlay. isMusic must already be true when this is called, for instance after the
// player turns music back on, because PlaySceneMusic returns at once otherwise.
void AudioPlay_Manager::PlayBgmCheckSceenType() {
    auto scenes = Scenes();
    if (!scenes) return;
    if (scenes->IsCurrentScene(FZ2::Game::SceneType::WorldMap)) {
        Lobby_BGM_Play();
    } else if (scenes->IsCurrentScene(FZ2::Game::SceneType::GamePlay)) {
        InGame_BGM_Play();
    }
}

// Silences the music of the current scene, whatever the state of isMusic. A later
// PlayBgmCheckSceenType starts the track anew, since the stored handle no longer names a playing
// sound.
void AudioPlay_Manager::StopBgmCheckSceenType() {
    auto scenes = Scenes();
    if (!scenes) return;
    if (scenes->IsCurrentScene(FZ2::Game::SceneType::WorldMap)) {
        Lobby_BGM_Stop();
    } else if (scenes->IsCurrentScene(FZ2::Game::SceneType::GamePlay)) {
        // The fever tracks are started through PlayMusic, which keeps no handle, so nothing here
        // records which of them runs. Each one is therefore stopped by its id.
        InGame_BGM_Stop();
        InGame_Fever1_BGM_Stop();
        InGame_Fever2_BGM_Stop();
        InGame_Fever1_Eff_BGM_Stop();
        InGame_Fever2_Eff_BGM_Stop();
    }
}

// ---- Cues --------------------------------------------------------------------

void AudioPlay_Manager::Title_BGM_Play() { PlayMusic("fz2_bgm_loader"); }
void AudioPlay_Manager::Title_BGM_Stop() { StopSound("fz2_bgm_loader"); }
// The title track was started outside PlaySceneMusic, so aoBGM does not cover it and it has to be
// stopped by id. This stop happens even with music switched off, when the lobby track itself does
// not start.
void AudioPlay_Manager::Lobby_BGM_Play() {
    StopSound(kTitleMusic);
    PlaySceneMusic("fz2_LobbyBGM");
}
void AudioPlay_Manager::Lobby_BGM_Stop() { StopSound("fz2_LobbyBGM"); }
// Goes through PlaySceneMusic, so calling it again during a level leaves the running track alone.
void AudioPlay_Manager::InGame_BGM_Play() { PlaySceneMusic("fz2_InGame_BGM"); }
void AudioPlay_Manager::InGame_BGM_Stop() { StopSound("fz2_InGame_BGM"); }
// Leaves aoBGM on the scene track. A later InGame_BGM_Play thus checks whether that track is still
// playing, and starts it again only if it is not.
void AudioPlay_Manager::InGame_Fever1_BGM_Play() { PlayMusic("fz2_BGM_Fever_1"); }
void AudioPlay_Manager::InGame_Fever1_BGM_Stop() { StopSound("fz2_BGM_Fever_1"); }
void AudioPlay_Manager::InGame_Fever2_BGM_Play() { PlayMusic("fz2_BGM_Fever_2"); }
void AudioPlay_Manager::InGame_Fever2_BGM_Stop() { StopSound("fz2_BGM_Fever_2"); }
// Despite the "Eff" in the name this is a loop on the music channel, so isMusic decides whether it
// starts and isEffect has no say.
void AudioPlay_Manager::InGame_Fever1_Eff_BGM_Play() { PlayMusic("fz2_Fever_Effect_Bg_1"); }
void AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop() { StopSound("fz2_Fever_Effect_Bg_1"); }
void AudioPlay_Manager::InGame_Fever2_Eff_BGM_Play() { PlayMusic("fz2_Fever_Effect_Bg_2"); }
void AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop() { StopSound("fz2_Fever_Effect_Bg_2"); }
// Loops until its Stop is called. The id begins with a capital F, unlike the other tracks, and
// both methods must spell it the same way.
void AudioPlay_Manager::InGame_BuyItemRequest_BGM_Play() { PlayMusic("Fz2_BuyItemRequest_Bgm"); }
void AudioPlay_Manager::InGame_BuyItemRequest_BGM_Stop() { StopSound("Fz2_BuyItemRequest_Bgm"); }
// The one effect cue here that asks for a loop, so each start needs a matching InGame_Clear_Stop.
// It follows isEffect, and a second call before the stop asks for a second loop.
void AudioPlay_Manager::InGame_Clear_Play() { PlayEffect("fz2_Clear_Loop", /*loop=*/true); }
void AudioPlay_Manager::InGame_Clear_Stop() { StopSound("fz2_Clear_Loop"); }
// Single play, so a trigger that repeats while the warning still sounds adds nothing.
void AudioPlay_Manager::InGame_Remain5bubble() { PlaySingleEffect("fz2_Remain5Bubble"); }
// The FrimpoFriends cues all use PlaySingleEffect: when several events call for the same sound at
// once, it plays once. Different ids, such as an Open and a Throw, can still overlap.
void AudioPlay_Manager::FrimpoFriends_Kathy_Open() { PlaySingleEffect("fz2_friends_Kathy_Open"); }
void AudioPlay_Manager::FrimpoFriends_Kathy_Throw() { PlaySingleEffect("fz2_friends_kathy_Throw"); }
void AudioPlay_Manager::FrimpoFriends_Oscar_Open() { PlaySingleEffect("fz2_friends_Oscar_Open"); }
void AudioPlay_Manager::FrimpoFriends_Oscar_Throw() { PlaySingleEffect("fz2_friends_Oscar_Throw"); }
void AudioPlay_Manager::FrimpoFriends_PlusBall() { PlaySingleEffect("fz2_friends_PlusBall"); }
void AudioPlay_Manager::FrimpoFriends_OscarBomb() { PlaySingleEffect("fz2_friends_Oscar_Bomb"); }
void AudioPlay_Manager::FrimpoFriends_Sophia_Open() { PlaySingleEffect("fz2_friends_sophia_Open"); }
void AudioPlay_Manager::FrimpoFriends_Sophia_Throw() { PlaySingleEffect("fz2_friends_sophia_Throw"); }
void AudioPlay_Manager::FrimpoFriends_SophiaFeather() { PlaySingleEffect("fz2_friends_sophia_Feather"); }
// From here to the end the cues use PlayEffect, so quick repeats each ask for their own play.
void AudioPlay_Manager::Btn_Click() { PlayEffect("fz2_MainClick"); }
void AudioPlay_Manager::Lobby_Play_ClosePopup() { PlayEffect("fz2_ClosePopup"); }
void AudioPlay_Manager::Lobby_Play_GamePlay_Click() { PlayEffect("fz2_GamePlay_Click"); }
void AudioPlay_Manager::Lobby_Play_PlayLevelBallOn() { PlayEffect("fz2_PlayLevelBallOn"); }
void AudioPlay_Manager::Lobby_Play_SendHeart() { PlayEffect("fz2_SendHeart"); }
void AudioPlay_Manager::Lobby_Play_ShowPopup() { PlayEffect("fz2_ShowPopup"); }
void AudioPlay_Manager::Lobby_Play_StageUnlock() { PlayEffect("fz2_StageUnlock"); }
// Ids are lookup keys handed to the player as written, unusual spelling and letter case included.
// Changing one here alone would ask for a different id.
void AudioPlay_Manager::Lobby_Token_Exchange() { PlayEffect("fz2m_sfx_lobby_token_exchage"); }
void AudioPlay_Manager::Lobby_PaySuccess() { PlayEffect("fz2_pay_success"); }
void AudioPlay_Manager::Lobby_HeartSpawn() { PlayEffect("fz2_heart_spawn"); }
void AudioPlay_Manager::Lobby_HeartDespawn() { PlayEffect("fz2_heart_despawn"); }
void AudioPlay_Manager::Lobby_HoneySpawn() { PlayEffect("fz2_honey_spawn"); }
void AudioPlay_Manager::Lobby_HoneyDespawn() { PlayEffect("fz2_honey_despawn"); }
void AudioPlay_Manager::Lobby_TokenSpawn() { PlayEffect("fz2_token_spawn"); }
void AudioPlay_Manager::Lobby_TokenDespawn() { PlayEffect("fz2_token_despawn"); }
void AudioPlay_Manager::Lobby_FriendsCathySpawn() { PlayEffect("fz2_friends_kathy_spawn"); }
void AudioPlay_Manager::Lobby_FriendsOscarSpawn() { PlayEffect("fz2_friends_oscar_spawn"); }
void AudioPlay_Manager::Lobby_FriendsSophiaSpawn() { PlayEffect("fz2_friends_sophia_spawn"); }
void AudioPlay_Manager::Lobby_FriendsSlide() { PlayEffect("fz2_friend_slide"); }
void AudioPlay_Manager::Logo_Play_Tarnwick_Logo() { PlayEffect("tarnwick_logo"); }
void AudioPlay_Manager::InGame_Play_Bubble_Shoot() { PlayEffect("fz2_Bubble_Shoot"); }
void AudioPlay_Manager::InGame_Play_Bubble_Adhere() { PlayEffect("fz2_Bubble_adhere"); }
void AudioPlay_Manager::InGame_Play_Bubble_Change() { PlayEffect("fz2_Bubble_Chage"); }
void AudioPlay_Manager::InGame_Play_Bubble_Collision() { PlayEffect("fz2_Bubble_Collision"); }
void AudioPlay_Manager::InGame_Play_Bubble_Destroy() { PlayEffect("fz2_Bubble_Destroy"); }
// The three combo steps are separate cues; nothing here counts, so the caller picks the step.
void AudioPlay_Manager::InGame_Play_Bubble_Combo_1() { PlayEffect("fz2_Bubble_Combo1"); }
void AudioPlay_Manager::InGame_Play_Bubble_Combo_2() { PlayEffect("fz2_Bubble_Combo2"); }
void AudioPlay_Manager::InGame_Play_Bubble_Combo_3() { PlayEffect("fz2_Bubble_Combo3"); }
void AudioPlay_Manager::InGame_Play_BonusBubble_Time() { PlayEffect("fz2_BonusBubble_Time"); }
void AudioPlay_Manager::InGame_Play_IntoPot() { PlayEffect("fz2_IntoPot"); }
void AudioPlay_Manager::InGame_Play_Pot_Open() { PlayEffect("fz2_Pot_Open"); }
void AudioPlay_Manager::InGame_Play_Pot_Close() { PlayEffect("fz2_Pot_Close"); }
void AudioPlay_Manager::InGame_Play_Make_acorn() { PlayEffect("fz2_Make_acorn"); }
// The caller also chooses among the four acorn sounds.
void AudioPlay_Manager::InGame_Play_Acorn_1() { PlayEffect("fz2_acorn_1"); }
void AudioPlay_Manager::InGame_Play_Acorn_2() { PlayEffect("fz2_acorn_2"); }
void AudioPlay_Manager::InGame_Play_Acorn_3() { PlayEffect("fz2_acorn_3"); }
void AudioPlay_Manager::InGame_Play_Acorn_4() { PlayEffect("fz2_acorn_4"); }
void AudioPlay_Manager::Plus_5Move() { PlayEffect("fz2_plus5move"); }
void AudioPlay_Manager::LastFire_Before() { PlayEffect("fz2_before_ClearBomb"); }
void AudioPlay_Manager::LastFire_After() { PlayEffect("fz2_after_ClearBomb"); }
// Cues exist only for the combo counts 3, 5, 6, 7, 9, 10, 12, 15, 18 and 20. A count between them,
// such as 4 or 8, has no method, so the caller has to map counts to cues.
void AudioPlay_Manager::InGame_Combo_3() { PlayEffect("fz2_3combo_great"); }
void AudioPlay_Manager::InGame_Combo_5() { PlayEffect("fz2_5combo_amazing"); }
void AudioPlay_Manager::InGame_Combo_6() { PlayEffect("fz2_6combo_frimpofever"); }
void AudioPlay_Manager::InGame_Combo_7() { PlayEffect("fz2_7combo_perfect"); }
void AudioPlay_Manager::InGame_Combo_9() { PlayEffect("fz2_9combo_fantastic"); }
void AudioPlay_Manager::InGame_Combo_10() { PlayEffect("fz2_10combo_superfrimpofever"); }
void AudioPlay_Manager::InGame_Combo_12() { PlayEffect("fz2_12combo_awesome"); }
void AudioPlay_Manager::InGame_Combo_15() { PlayEffect("fz2_15combo_terrific"); }
void AudioPlay_Manager::InGame_Combo_18() { PlayEffect("fz2_18combo_geninus"); }
void AudioPlay_Manager::InGame_Combo_20() { PlayEffect("fz2_20combo_zozozivuvidu"); }
void AudioPlay_Manager::InGame_RetrySpin_Play() { PlayEffect("fz2m_sfx_ingame_retry_spin"); }
void AudioPlay_Manager::InGame_Play_Clear_Finale() { PlayEffect("fz2_Clear_Finale"); }
void AudioPlay_Manager::InGame_Play_GameFailPopupClose() { PlayEffect("fz2_GameFailPopupClose"); }
void AudioPlay_Manager::InGame_Play_GameModePopup() { PlayEffect("fz2_GameModePopup"); }
void AudioPlay_Manager::InGame_Play_Get_Bee() { PlayEffect("fz2_Get_Bee"); }
void AudioPlay_Manager::InGame_Play_Get_Star() { PlayEffect("fz2_Get_Star"); }
void AudioPlay_Manager::InGame_Play_Get_Star_Get() { PlayEffect("fz2_Get_Star_Get"); }
void AudioPlay_Manager::InGame_Play_Target_Get() { PlayEffect("fz2_Target_Get"); }
void AudioPlay_Manager::InGame_Play_Item_Hammer() { PlayEffect("fz2_Item_Hammer"); }
void AudioPlay_Manager::InGame_Play_Item_LongGuide() { PlayEffect("fz2_Item_LongGuide"); }
void AudioPlay_Manager::InGame_Play_Item_Rainbow() { PlayEffect("fz2_Item_Rainbow"); }
void AudioPlay_Manager::InGame_Play_Item_Rainbow_Bomb() { PlayEffect("fz2_Item_Rainbow_Bomb"); }
void AudioPlay_Manager::InGame_Play_Item_Fireball() { PlayEffect("fz2_Item_Fireball"); }
void AudioPlay_Manager::InGame_Play_Item_Fireball_Shoot() { PlayEffect("fz2_item_fireballshoot"); }
void AudioPlay_Manager::InGame_Play_Item_Swatter() { PlayEffect("fz2_Item_Swatter"); }
void AudioPlay_Manager::InGame_Play_Queen_Swing() { PlayEffect("fz2_Queen_Swing"); }
void AudioPlay_Manager::InGame_Play_Queen_Translate() { PlayEffect("fz2_Queen_Translate"); }
void AudioPlay_Manager::InGame_Play_Beetle_Appear() { PlayEffect("fz2_Beetle_Appear"); }
void AudioPlay_Manager::InGame_Play_Beetle_Hit() { PlayEffect("fz2_Beetle_Hit"); }
void AudioPlay_Manager::InGame_Play_Beetle_Disappear() { PlayEffect("fz2_Beetle_Disappear"); }
void AudioPlay_Manager::InGame_Play_Fly_Appear() { PlayEffect("fz2_Fly_Appear"); }
void AudioPlay_Manager::InGame_Play_Fly_Hit() { PlayEffect("fz2_Fly_Hit"); }
// Ids follow no single pattern: this group ends in "_start" and "_end", while others below use
// "_appear" and "_disappear". An id cannot be derived from its method name, so it is written out
// in each cue.
void AudioPlay_Manager::Ant_Appear() { PlayEffect("fz2_ant_start"); }
void AudioPlay_Manager::Ant_DisAppear() { PlayEffect("fz2_ant_end"); }
void AudioPlay_Manager::Scorpion_Appear() { PlayEffect("fz2_scorpion_start"); }
void AudioPlay_Manager::Scorpion_Hit() { PlayEffect("fz2_scorpion_hit"); }
void AudioPlay_Manager::Scorpion_Move() { PlayEffect("fz2_scorpion_move"); }
void AudioPlay_Manager::Scorpion_DisAppear() { PlayEffect("fz2_scorpion_end"); }
void AudioPlay_Manager::Mosquito_Appear() { PlayEffect("fz2_mosquito_appear"); }
void AudioPlay_Manager::Mosquito_Idle() { PlayEffect("fz2_mosquito_idle"); }
void AudioPlay_Manager::Mosquito_Die() { PlayEffect("fz2_mosquito_die"); }
void AudioPlay_Manager::Mosquito_End() { PlayEffect("fz2_mosquito_end"); }
void AudioPlay_Manager::Cicada_Appear() { PlayEffect("fz2_cicada_start"); }
void AudioPlay_Manager::Cicada_DisAppear() { PlayEffect("fz2_cicada_end"); }
void AudioPlay_Manager::Ladybug_Appear() { PlayEffect("fz2_ladybug_start"); }
void AudioPlay_Manager::Ladybug_DisAppear() { PlayEffect("fz2_ladybug_end"); }
void AudioPlay_Manager::DungBeetle_Appear() { PlayEffect("fz2_DungBeetle_Appear"); }
void AudioPlay_Manager::DungBeetle_DungStart() { PlayEffect("fz2_DungBeetle_Make"); }
void AudioPlay_Manager::DungBeetle_Die() { PlayEffect("fz2_DungBeetle_Die"); }
void AudioPlay_Manager::DungBeetle_DisAppear() { PlayEffect("fz2_DungBeetle_Disappear"); }
// Plays the same id as Mite_Count, so IsPlaying or StopSound with that id cannot tell the two cues
// apart.
void AudioPlay_Manager::Mite_Appear() { PlayEffect("fz2_Mite_Count"); }
void AudioPlay_Manager::Mite_Count() { PlayEffect("fz2_Mite_Count"); }
void AudioPlay_Manager::Mite_MiteBlack() { PlayEffect("fz2_Mite_Black"); }
void AudioPlay_Manager::Mite_Die() { PlayEffect("fz2_Mite_Die"); }
void AudioPlay_Manager::FireFly_Appear() { PlayEffect("fz2_FireFly_Appear"); }
void AudioPlay_Manager::FireFly_ChangeColor() { PlayEffect("fz2_FireFly_ChangeColor"); }
void AudioPlay_Manager::FireFly_Die() { PlayEffect("fz2_FireFly_Die"); }
void AudioPlay_Manager::Butterfly_Appear() { PlayEffect("fz2_butterfly_appear"); }
void AudioPlay_Manager::Butterfly_DisAppear() { PlayEffect("fz2_butterfly_disappear"); }
void AudioPlay_Manager::Flybug_Appear() { PlayEffect("fz2_flybug_appear"); }
void AudioPlay_Manager::Flybug_DisAppear() { PlayEffect("fz2_flybug_disappear"); }
void AudioPlay_Manager::Larva_Appear() { PlayEffect("fz2_larva_appear"); }
void AudioPlay_Manager::Larva_DisAppear() { PlayEffect("fz2_larva_disappear"); }
void AudioPlay_Manager::Spider_Appear() { PlayEffect("fz2_spider_appear"); }
void AudioPlay_Manager::Spider_DisAppear() { PlayEffect("fz2_spider_disappear"); }
void AudioPlay_Manager::Dragonfly_Appear() { PlayEffect("fz2_dragonfly_appear"); }
void AudioPlay_Manager::Stinkbug_Appear() { PlayEffect("fz2_stinkbug_appear"); }
void AudioPlay_Manager::Stinkbug_Attack() { PlayEffect("fz2_stinkbug_attack"); }
void AudioPlay_Manager::Stinkbug_Disappear() { PlayEffect("fz2_stinkbug_disappear"); }
void AudioPlay_Manager::InsectBug_Appear() { PlayEffect("fz2_insectbug_appear"); }
void AudioPlay_Manager::InsectBug_Move() { PlayEffect("fz2_insectbug_move"); }
void AudioPlay_Manager::InsectBug_Die() { PlayEffect("fz2_insectbug_die"); }
void AudioPlay_Manager::InsectBug_Disappear() { PlayEffect("fz2_insectbug_disappear"); }
// The method names the event and the id names the sound, and the two can differ, as "Ice_Make"
// does here and "tornado_hole" does below. Search by id when replacing a sound.
void AudioPlay_Manager::Ice_Appear() { PlayEffect("fz2_Ice_Make"); }
void AudioPlay_Manager::Crystal_Change() { PlayEffect("fz2_crystal_change"); }
void AudioPlay_Manager::Crystal_Destroy() { PlayEffect("fz2_crystal_destroy"); }
void AudioPlay_Manager::Brokenstone_Destroy() { PlayEffect("fz2_brokenstone_destroy"); }
void AudioPlay_Manager::Spike_Destroy() { PlayEffect("fz2_spikebubble_destroy"); }
void AudioPlay_Manager::Tornado_Destroy() { PlayEffect("fz2_tornado_hole"); }
void AudioPlay_Manager::Wooden_Destroy() { PlayEffect("fz2_wooden_destroy"); }
void AudioPlay_Manager::Smoke_Destroy() { PlayEffect("fz2_smoke_destroy"); }
