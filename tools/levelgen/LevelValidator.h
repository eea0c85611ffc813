#pragma once
// Checks a level row the way the play scene will use it.
//
// A level passes when the field builder can build it without failing or
// logging an error, whatever its random draws turn out to be, and when the
// level can be finished: the goal text is readable for its game mode, the
// map holds enough goal pieces, no goal piece is stuck behind blocks that
// can never go, the colours the map uses are the colours it declares, and
// the one-star score is reached by collecting the goal alone.
//
// The rules of the map text and of the colour shares are those of the
// board's field builder (see MapText.h); the goal texts are read as the
// level's clear manager reads them:
//   Collect    "<bees>" or "<x>,<bees>"
//   Plug       entries "<letter><pot>[,<plugs>]" joined by ':'; the count of
//              the last entry that has one is the goal
//   Endless    as Plug; each pot digit 1..5 marks a target pot
//   Boss       "<attack mode>,<bubbles per attack>"; the goal is the number
//              of boss collectables ("R1:F1") on the map
//   HoneyChip  not read; the goal is the number of honey chips
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/LevelRecord.h"
#include "tools/levelgen/MapText.h"

namespace levelgen {

enum class ProblemCode {
    MapUnreadable,      // the builder fails on the map text
    CellNotAllowed,     // a cell the builder accepts but no level should hold
    FloatingBubble,     // a bubble with no hold (top row, or a honey chip)
    BadNumber,          // balls, stars, rewards, music or seed count not a proper number
    BadController,      // not one of the five game modes
    BadColourText,      // color_count unreadable, or shares not adding up to 100
    ColourNotDeclared,  // a colour cell of a colour without a share
    NeedsFourColours,   // clusters, crystals, honey chips, the recolouring queen
    ColourSpread,       // the builder's colour spread could leave cells uncoloured or never end
    BadGoalText,        // pot_count unreadable for the mode
    GoalUnreachable,    // fewer goal pieces than the goal asks for
    KindNotInMode,      // bees, plugs, boss collectables or honey chips outside their mode
    HoneyChipEdge,      // a honey chip without six neighbour cells inside the field
    HoneyChipShell,     // a honey chip whose neighbours are not all its own shell
    BossSupport,        // a boss collectable with nothing to rest on
    GoalPieceStuck,     // a goal piece held forever by blocks reaching the top row
    StarOrder,          // thresholds not 0 < one < two < three
    StarUnreachable,    // one-star score above what the goal alone brings
    LevelRule,          // a rule of a particular level (tutorials, insects by level)
    LevelSet,           // the set itself: count, ids
};
const char* ProblemCodeName(ProblemCode code);

struct LevelProblem {
    ProblemCode code;
    std::string text;
};

// What a level row holds, read back from its fields. Filled as far as the
// fields can be read; `readable` is false when the map text or the mode is
// unreadable.
struct LevelFacts {
    bool readable = false;
    int gid = 0;
    GameMode mode = GameMode::Collect;
    int rows = 0;
    int balls = 0;
    int goal = 0;  // goal pieces asked for (bees, plugs, bubbles, collectables, chips)
    int colours = 0;                 // colours with a share above 0
    std::array<int, 4> shares{};     // green, purple, red, yellow in percent
    int occupied = 0;                // bubbles in the built field
    int counted = 0;                 // cells the colour shares are taken of
    int randomCells = 0;             // cells coloured by the shares
    int obstacles = 0;               // insects, overlays, blockers and bombs
    int bees = 0, plugs = 0, bossCollects = 0, honeyChips = 0;
    int starOne = 0, starTwo = 0, starThree = 0;
    std::array<int, kCellKindCount> kindCounts{};
    // Cell forms met, such as "N", "N:P", "N:O8", "C", "C:O47", "C:M",
    // "R1", "R1:O41", "R1:M", "R1:Q2", "R1:T3", "0".
    std::set<std::string> forms;
};

LevelFacts DescribeLevel(const LevelRow& row);

std::vector<LevelProblem> ValidateLevel(const LevelRow& row);

// Every level, plus the set's own rules: the given number of rows with ids
// 1, 2, 3, ... in order.
std::vector<LevelProblem> ValidateLevelSet(const std::vector<LevelRow>& rows, int expectedLevels);

// The builder's seed count: cluster_count, divided by 1.5 (cut towards zero)
// for a player stuck on their furthest level, and 0 read as 60.
int EffectiveClusterCount(int clusterCount, bool stuckPlayer);

// Whether the builder's colour spread always ends with every random cell
// coloured and without its "left random bubbles" error, whatever its draws:
// `counted` cells share the colours by `shares` (percent, adding up to 100),
// `randomCells` of them are coloured by the spread, `seeds` is the effective
// cluster count. Empty when it always works, else the reason.
std::string CheckColourSpread(int counted, int randomCells, const std::array<int, 4>& shares, int seeds);

}  // namespace levelgen
