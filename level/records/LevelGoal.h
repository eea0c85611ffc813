#pragma once
// LevelGoal: a level's game mode and goal, read once from the two texts of
// its row (`controller` and `pot_count`). The play scene's clear manager
// plays by it; the level-start and level-failed popups show it.
//
//   LevelGoal goal = LevelGoal::Read(row.controller, row.pot_count);
//   if (!goal.error.empty()) ...          // the level cannot be played
//
// Goal texts by mode (`pot_count`):
//   Collect 1    "<bees>" or "<x>,<bees>"
//   Plug 2       entries "<prefix><pot>,<count>" joined by ":" (the count of
//                the last entry with a comma is the goal)
//   Endless 3    as Plug; the listed pots turn purple and only drops into
//                them count (any pot when none is listed)
//   Boss 4       "<attack mode>,<bubbles per attack>"; the goal is the boss
//                collectables the field builder places
//   HoneyChip 5  not read; the goal is the honey chips placed
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FZ2 {

struct LevelGoal {
    // The game mode's number (1 to 5 are the modes above); nullopt when
    // `controller` is not a number.
    std::optional<int> mode;
    // Collect, Plug and Endless: the goal count.
    std::optional<int> count;
    // Plug and Endless: each entry's pot digit (its second character; empty
    // when the entry is shorter).
    std::vector<std::string> holes;
    // Endless: the pots 1 to 5 that the goal lists.
    std::array<bool, 5> listedPots{};
    // Boss: which insect the queen releases and how many bubbles per attack.
    int bossAttackMode = 0;
    int bossAttackCount = 0;
    // Why the goal cannot be read; empty when it can.
    std::string error;
    // The goal count as the popups write it ("Knockdown 12 Bees"): the count
    // read, or the second comma-separated part of `pot_count` as it stands
    // when the count does not read.
    std::string countText;

    static LevelGoal Read(std::string_view controller, std::string_view potCount);
};

}  // namespace FZ2
