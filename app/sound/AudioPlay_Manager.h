#pragma once
// The sound cue board: the one place where the game starts and stops
// sounds. Every sound has a named cue operation that plays or stops one
// audio id. Two switches gate them, background music (isMusic) and sound
// effects (isEffect), loaded from the player's settings by Force_Start, and
// the scene music keeps playing, not restarting, when it is asked for again.
//
//   AudioPlay_Manager::Btn_Click();        // "fz2_MainClick", while effects are on
//   AudioPlay_Manager::Lobby_BGM_Play();   // stops the title music, starts the lobby music
//
// Cue kinds:
//   S   stop every instance of the id, whatever the switches say
//   M   music: while music is on, a new looping instance on the music channel
//   B   scene music: while music is on, unless the scene music started last
//       is still playing this id, a new looping instance that becomes the
//       scene music (asking for the other scene music starts it without
//       stopping the first; scene changes stop the old music explicitly)
//   E   effect: while effects are on, a new instance (overlapping calls overlap)
//   E1  single effect: while effects are on and the id is not playing
// Switching a gate off stops nothing by itself.
//
// The sounds go to the engine's audio player (the AudioSystem of the
// running engine), or to the player given to SetAudio. Ids without a clip
// play as silence of the default length, so the logic behaves the same
// without sound files. All operations and state are static; the board's
// scene object only loads the switches when it starts. Main thread only.
#include <memory>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

class AudioPlay_Manager : public engine::Component {
public:
    // Background music on (initially true).
    inline static bool isMusic = true;
    // Sound effects on (initially true).
    inline static bool isEffect = true;
    // The scene music started last (none at first).
    inline static engine::AudioInstance aoBGM{};

    // Reloads the switches: StaticSet.IS_EFFECT_SOUND and IS_MUSIC_SOUND from
    // the settings, then isEffect and isMusic from those. Starts and stops
    // nothing.
    static void Force_Start();

    // Plays any effect id, one instance at a time (kind E1).
    static void EffectSoundPlay(std::string_view effectName);
    // Plays any effect id, a new instance on every call (kind E).
    static void EffectSoundPlayduplicable(std::string_view effectName);
    // On the world map the lobby music, in the play scene the in-game music;
    // elsewhere nothing.
    static void PlayBgmCheckSceenType();
    // On the world map stops the lobby music; in the play scene the in-game
    // music, both fever musics and both fever effect loops; elsewhere nothing.
    static void StopBgmCheckSceenType();

    // The player the cues go to instead of the engine's (null: the engine's).
    static void SetAudio(std::shared_ptr<engine::IAudio> audio);
    // True while any instance of the id plays on the cue board's player
    // (false without a player).
    static bool IsPlaying(std::string_view id);
    // Switches on, no scene music, no player override (tests; a fresh run).
    static void ResetForTests();

    // ---- Music (S stops whatever the switches say; M and B play only while music is on) ----
    static void Title_BGM_Play();  // M "fz2_bgm_loader"
    static void Title_BGM_Stop();  // S "fz2_bgm_loader"
    static void Lobby_BGM_Play();  // B "fz2_LobbyBGM"
    static void Lobby_BGM_Stop();  // S "fz2_LobbyBGM"
    static void InGame_BGM_Play();  // B "fz2_InGame_BGM"
    static void InGame_BGM_Stop();  // S "fz2_InGame_BGM"
    static void InGame_Fever1_BGM_Play();  // M "fz2_BGM_Fever_1"
    static void InGame_Fever1_BGM_Stop();  // S "fz2_BGM_Fever_1"
    static void InGame_Fever2_BGM_Play();  // M "fz2_BGM_Fever_2"
    static void InGame_Fever2_BGM_Stop();  // S "fz2_BGM_Fever_2"
    static void InGame_Fever1_Eff_BGM_Play();  // M "fz2_Fever_Effect_Bg_1"
    static void InGame_Fever1_Eff_BGM_Stop();  // S "fz2_Fever_Effect_Bg_1"
    static void InGame_Fever2_Eff_BGM_Play();  // M "fz2_Fever_Effect_Bg_2"
    static void InGame_Fever2_Eff_BGM_Stop();  // S "fz2_Fever_Effect_Bg_2"
    static void InGame_BuyItemRequest_BGM_Play();  // M "Fz2_BuyItemRequest_Bgm"
    static void InGame_BuyItemRequest_BGM_Stop();  // S "Fz2_BuyItemRequest_Bgm"
    static void InGame_Clear_Play();  // E "fz2_Clear_Loop"
    static void InGame_Clear_Stop();  // S "fz2_Clear_Loop"

    // ---- Single effects: one instance at a time (a call while it plays is dropped) ----
    static void InGame_Remain5bubble();  // "fz2_Remain5Bubble"
    static void FrimpoFriends_Kathy_Open();  // "fz2_friends_Kathy_Open"
    static void FrimpoFriends_Kathy_Throw();  // "fz2_friends_kathy_Throw"
    static void FrimpoFriends_Oscar_Open();  // "fz2_friends_Oscar_Open"
    static void FrimpoFriends_Oscar_Throw();  // "fz2_friends_Oscar_Throw"
    static void FrimpoFriends_PlusBall();  // "fz2_friends_PlusBall"
    static void FrimpoFriends_OscarBomb();  // "fz2_friends_Oscar_Bomb"
    static void FrimpoFriends_Sophia_Open();  // "fz2_friends_sophia_Open"
    static void FrimpoFriends_Sophia_Throw();  // "fz2_friends_sophia_Throw"
    static void FrimpoFriends_SophiaFeather();  // "fz2_friends_sophia_Feather"

    // ---- Effects: a new instance on every call while effects are on ----
    static void Btn_Click();  // "fz2_MainClick"
    static void Lobby_Play_ClosePopup();  // "fz2_ClosePopup"
    static void Lobby_Play_GamePlay_Click();  // "fz2_GamePlay_Click"
    static void Lobby_Play_PlayLevelBallOn();  // "fz2_PlayLevelBallOn"
    static void Lobby_Play_SendHeart();  // "fz2_SendHeart"
    static void Lobby_Play_ShowPopup();  // "fz2_ShowPopup"
    static void Lobby_Play_StageUnlock();  // "fz2_StageUnlock"
    static void Lobby_Token_Exchange();  // "fz2m_sfx_lobby_token_exchage"
    static void Lobby_PaySuccess();  // "fz2_pay_success"
    static void Lobby_HeartSpawn();  // "fz2_heart_spawn"
    static void Lobby_HeartDespawn();  // "fz2_heart_despawn"
    static void Lobby_HoneySpawn();  // "fz2_honey_spawn"
    static void Lobby_HoneyDespawn();  // "fz2_honey_despawn"
    static void Lobby_TokenSpawn();  // "fz2_token_spawn"
    static void Lobby_TokenDespawn();  // "fz2_token_despawn"
    static void Lobby_FriendsCathySpawn();  // "fz2_friends_kathy_spawn"
    static void Lobby_FriendsOscarSpawn();  // "fz2_friends_oscar_spawn"
    static void Lobby_FriendsSophiaSpawn();  // "fz2_friends_sophia_spawn"
    static void Lobby_FriendsSlide();  // "fz2_friend_slide"
    static void Logo_Play_Tarnwick_Logo();  // "tarnwick_logo"
    static void InGame_Play_Bubble_Shoot();  // "fz2_Bubble_Shoot"
    static void InGame_Play_Bubble_Adhere();  // "fz2_Bubble_adhere"
    static void InGame_Play_Bubble_Change();  // "fz2_Bubble_Chage"
    static void InGame_Play_Bubble_Collision();  // "fz2_Bubble_Collision"
    static void InGame_Play_Bubble_Destroy();  // "fz2_Bubble_Destroy"
    static void InGame_Play_Bubble_Combo_1();  // "fz2_Bubble_Combo1"
    static void InGame_Play_Bubble_Combo_2();  // "fz2_Bubble_Combo2"
    static void InGame_Play_Bubble_Combo_3();  // "fz2_Bubble_Combo3"
    static void InGame_Play_BonusBubble_Time();  // "fz2_BonusBubble_Time"
    static void InGame_Play_IntoPot();  // "fz2_IntoPot"
    static void InGame_Play_Pot_Open();  // "fz2_Pot_Open"
    static void InGame_Play_Pot_Close();  // "fz2_Pot_Close"
    static void InGame_Play_Make_acorn();  // "fz2_Make_acorn"
    static void InGame_Play_Acorn_1();  // "fz2_acorn_1"
    static void InGame_Play_Acorn_2();  // "fz2_acorn_2"
    static void InGame_Play_Acorn_3();  // "fz2_acorn_3"
    static void InGame_Play_Acorn_4();  // "fz2_acorn_4"
    static void Plus_5Move();  // "fz2_plus5move"
    static void LastFire_Before();  // "fz2_before_ClearBomb"
    static void LastFire_After();  // "fz2_after_ClearBomb"
    static void InGame_Combo_3();  // "fz2_3combo_great"
    static void InGame_Combo_5();  // "fz2_5combo_amazing"
    static void InGame_Combo_6();  // "fz2_6combo_frimpofever"
    static void InGame_Combo_7();  // "fz2_7combo_perfect"
    static void InGame_Combo_9();  // "fz2_9combo_fantastic"
    static void InGame_Combo_10();  // "fz2_10combo_superfrimpofever"
    static void InGame_Combo_12();  // "fz2_12combo_awesome"
    static void InGame_Combo_15();  // "fz2_15combo_terrific"
    static void InGame_Combo_18();  // "fz2_18combo_geninus"
    static void InGame_Combo_20();  // "fz2_20combo_zozozivuvidu"
    static void InGame_RetrySpin_Play();  // "fz2m_sfx_ingame_retry_spin"
    static void InGame_Play_Clear_Finale();  // "fz2_Clear_Finale"
    static void InGame_Play_GameFailPopupClose();  // "fz2_GameFailPopupClose"
    static void InGame_Play_GameModePopup();  // "fz2_GameModePopup"
    static void InGame_Play_Get_Bee();  // "fz2_Get_Bee"
    static void InGame_Play_Get_Star();  // "fz2_Get_Star"
    static void InGame_Play_Get_Star_Get();  // "fz2_Get_Star_Get"
    static void InGame_Play_Target_Get();  // "fz2_Target_Get"
    static void InGame_Play_Item_Hammer();  // "fz2_Item_Hammer"
    static void InGame_Play_Item_LongGuide();  // "fz2_Item_LongGuide"
    static void InGame_Play_Item_Rainbow();  // "fz2_Item_Rainbow"
    static void InGame_Play_Item_Rainbow_Bomb();  // "fz2_Item_Rainbow_Bomb"
    static void InGame_Play_Item_Fireball();  // "fz2_Item_Fireball"
    static void InGame_Play_Item_Fireball_Shoot();  // "fz2_item_fireballshoot"
    static void InGame_Play_Item_Swatter();  // "fz2_Item_Swatter"
    static void InGame_Play_Queen_Swing();  // "fz2_Queen_Swing"
    static void InGame_Play_Queen_Translate();  // "fz2_Queen_Translate"
    static void InGame_Play_Beetle_Appear();  // "fz2_Beetle_Appear"
    static void InGame_Play_Beetle_Hit();  // "fz2_Beetle_Hit"
    static void InGame_Play_Beetle_Disappear();  // "fz2_Beetle_Disappear"
    static void InGame_Play_Fly_Appear();  // "fz2_Fly_Appear"
    static void InGame_Play_Fly_Hit();  // "fz2_Fly_Hit"
    static void Ant_Appear();  // "fz2_ant_start"
    static void Ant_DisAppear();  // "fz2_ant_end"
    static void Scorpion_Appear();  // "fz2_scorpion_start"
    static void Scorpion_Hit();  // "fz2_scorpion_hit"
    static void Scorpion_Move();  // "fz2_scorpion_move"
    static void Scorpion_DisAppear();  // "fz2_scorpion_end"
    static void Mosquito_Appear();  // "fz2_mosquito_appear"
    static void Mosquito_Idle();  // "fz2_mosquito_idle"
    static void Mosquito_Die();  // "fz2_mosquito_die"
    static void Mosquito_End();  // "fz2_mosquito_end"
    static void Cicada_Appear();  // "fz2_cicada_start"
    static void Cicada_DisAppear();  // "fz2_cicada_end"
    static void Ladybug_Appear();  // "fz2_ladybug_start"
    static void Ladybug_DisAppear();  // "fz2_ladybug_end"
    static void DungBeetle_Appear();  // "fz2_DungBeetle_Appear"
    static void DungBeetle_DungStart();  // "fz2_DungBeetle_Make"
    static void DungBeetle_Die();  // "fz2_DungBeetle_Die"
    static void DungBeetle_DisAppear();  // "fz2_DungBeetle_Disappear"
    static void Mite_Appear();  // "fz2_Mite_Count"
    static void Mite_Count();  // "fz2_Mite_Count"
    static void Mite_MiteBlack();  // "fz2_Mite_Black"
    static void Mite_Die();  // "fz2_Mite_Die"
    static void FireFly_Appear();  // "fz2_FireFly_Appear"
    static void FireFly_ChangeColor();  // "fz2_FireFly_ChangeColor"
    static void FireFly_Die();  // "fz2_FireFly_Die"
    static void Butterfly_Appear();  // "fz2_butterfly_appear"
    static void Butterfly_DisAppear();  // "fz2_butterfly_disappear"
    static void Flybug_Appear();  // "fz2_flybug_appear"
    static void Flybug_DisAppear();  // "fz2_flybug_disappear"
    static void Larva_Appear();  // "fz2_larva_appear"
    static void Larva_DisAppear();  // "fz2_larva_disappear"
    static void Spider_Appear();  // "fz2_spider_appear"
    static void Spider_DisAppear();  // "fz2_spider_disappear"
    static void Dragonfly_Appear();  // "fz2_dragonfly_appear"
    static void Stinkbug_Appear();  // "fz2_stinkbug_appear"
    static void Stinkbug_Attack();  // "fz2_stinkbug_attack"
    static void Stinkbug_Disappear();  // "fz2_stinkbug_disappear"
    static void InsectBug_Appear();  // "fz2_insectbug_appear"
    static void InsectBug_Move();  // "fz2_insectbug_move"
    static void InsectBug_Die();  // "fz2_insectbug_die"
    static void InsectBug_Disappear();  // "fz2_insectbug_disappear"
    static void Ice_Appear();  // "fz2_Ice_Make"
    static void Crystal_Change();  // "fz2_crystal_change"
    static void Crystal_Destroy();  // "fz2_crystal_destroy"
    static void Brokenstone_Destroy();  // "fz2_brokenstone_destroy"
    static void Spike_Destroy();  // "fz2_spikebubble_destroy"
    static void Tornado_Destroy();  // "fz2_tornado_hole"
    static void Wooden_Destroy();  // "fz2_wooden_destroy"
    static void Smoke_Destroy();  // "fz2_smoke_destroy"

protected:
    void Start() override { Force_Start(); }

private:
    static std::shared_ptr<engine::IAudio> Audio();
    static void PlayMusic(std::string_view id);
    static void PlaySceneMusic(std::string_view id);
    static void PlayEffect(std::string_view id, bool loop = false);
    static void PlaySingleEffect(std::string_view id);
    static void StopSound(std::string_view id);
    static constexpr const char* kTitleMusic = "fz2_bgm_loader";
};
