/*
 * Gathers sound operation names as compile-time string constants, so that a misspelt cue at a call
 * site fails to compile instead of travelling on as an unknown name. Nothing here holds state or
 * plays a sound.
 */
#pragma once
// The sound cues of the shot road, by the cue board's operation names
// (played through BoardCues::Play, which hands them to the game's sink).
#include <string_view>

namespace FZ2 {

// Each constant's text repeats its identifier exactly, so a rename has to change both sides
// together with the cue board's own name. The views point at string literals, which live for the
// whole program, so a cue may be stored or passed on without copying.
struct ShotCues {
    static constexpr std::string_view InGame_Play_Bubble_Shoot = "InGame_Play_Bubble_Shoot";
    static constexpr std::string_view InGame_Play_Item_Fireball_Shoot = "InGame_Play_Item_Fireball_Shoot";
    static constexpr std::string_view InGame_Play_Bubble_Collision = "InGame_Play_Bubble_Collision";
    static constexpr std::string_view InGame_Play_Bubble_Destroy = "InGame_Play_Bubble_Destroy";
    static constexpr std::string_view InGame_Play_Bubble_Adhere = "InGame_Play_Bubble_Adhere";
    static constexpr std::string_view InGame_Play_Bubble_Change = "InGame_Play_Bubble_Change";
    static constexpr std::string_view InGame_Play_Item_Rainbow_Bomb = "InGame_Play_Item_Rainbow_Bomb";
    static constexpr std::string_view InGame_Play_IntoPot = "InGame_Play_IntoPot";
    static constexpr std::string_view InGame_Play_Acorn_1 = "InGame_Play_Acorn_1";
    static constexpr std::string_view InGame_Play_Acorn_2 = "InGame_Play_Acorn_2";
    static constexpr std::string_view InGame_Play_Acorn_3 = "InGame_Play_Acorn_3";
    static constexpr std::string_view InGame_Play_Acorn_4 = "InGame_Play_Acorn_4";
    static constexpr std::string_view InGame_Play_Get_Bee = "InGame_Play_Get_Bee";
    // From here on the names drop the InGame_Play_ prefix, so a cue name cannot be built by adding
    // that prefix to an event.
    static constexpr std::string_view InGame_Remain5bubble = "InGame_Remain5bubble";
    static constexpr std::string_view Spike_Destroy = "Spike_Destroy";
    static constexpr std::string_view Tornado_Destroy = "Tornado_Destroy";
    static constexpr std::string_view Wooden_Destroy = "Wooden_Destroy";
    static constexpr std::string_view Crystal_Destroy = "Crystal_Destroy";
    static constexpr std::string_view Crystal_Change = "Crystal_Change";
    static constexpr std::string_view Larva_Appear = "Larva_Appear";
    // The capital A is part of the text; a lookup that compares case would miss "Larva_Disappear".
    static constexpr std::string_view Larva_DisAppear = "Larva_DisAppear";
    static constexpr std::string_view Stinkbug_Attack = "Stinkbug_Attack";
    static constexpr std::string_view FrimpoFriends_OscarBomb = "FrimpoFriends_OscarBomb";
};

}  // namespace FZ2
