// The curve's rules on made-up figures: what counts as a wall, a step and a
// teaching level that teaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelplay/CurveRules.h"

namespace {

using levelplay::LevelFigures;
using levelplay::SurveyLine;

SurveyLine Play(int gid, bool won, int shots = 10, int moves = 30, int stars = 1) {
    SurveyLine l;
    l.gid = gid;
    l.built = l.decided = true;
    l.won = won;
    l.shots = shots;
    l.moves = moves;
    l.movesLeft = won ? moves - shots : 0;
    l.stars = won ? stars : 0;
    return l;
}

// A level whose colour player won `wins` of 10 plays.
LevelFigures Level(int gid, int wins, bool greedyWon = true) {
    LevelFigures f;
    f.gid = gid;
    f.greedy = Play(gid, greedyWon);
    for (int i = 0; i < 10; ++i) f.colour.push_back(Play(gid, i < wins));
    return f;
}

// Levels from..to, each won `wins` times in 10, with `changes` overriding some.
std::vector<LevelFigures> Range(int from, int to, int wins, const std::vector<std::pair<int, int>>& changes = {}) {
    std::vector<LevelFigures> v;
    for (int gid = from; gid <= to; ++gid) {
        int w = wins;
        for (const auto& [g, cw] : changes)
            if (g == gid) w = cw;
        v.push_back(Level(gid, w));
    }
    return v;
}

TEST(CurveRulesTest, AWallIsANeverWonLevelAmongWellWonNeighbours) {
    struct Case {
        const char* what;
        int from;
        int wins;                                   // every other level's wins in 10
        std::vector<std::pair<int, int>> changes;   // gid -> wins
        std::vector<int> walls;
    };
    const std::vector<Case> cases = {
        {"neighbours at 70%", 1, 7, {{30, 0}}, {30}},
        {"neighbours at exactly 60%", 1, 6, {{30, 0}}, {30}},
        {"neighbours at 50%", 1, 5, {{30, 0}}, {}},
        {"won once is no wall", 1, 7, {{30, 1}}, {}},
        {"a teaching level is judged by its own rules", 1, 9, {{5, 0}}, {}},
        {"at the range's start the window moves inwards", 11, 8, {{11, 0}}, {11}},
        {"at the range's end too", 1, 8, {{60, 0}}, {60}},
        // Two hard levels side by side pull each other's neighbours down:
        // nine neighbours at 70% and one at 0% average 63%, still a wall each.
        {"two walls side by side", 1, 7, {{30, 0}, {31, 0}}, {30, 31}},
    };
    for (const auto& c : cases) EXPECT_EQ(levelplay::Walls(Range(c.from, 60, c.wins, c.changes)), c.walls) << c.what;
}

TEST(CurveRulesTest, AStepIsABlockEasierThanTheOneBefore) {
    // Blocks of 50: colour 60%, 54%, 62% (+8 points: a step), 58%; greedy
    // wins all but block three, which it wins more of (+6: a step).
    std::vector<LevelFigures> levels;
    const int colourWins[] = {6, 5, 6, 5};
    for (int block = 0; block < 4; ++block)
        for (int i = 0; i < 50; ++i) {
            const int gid = block * 50 + i + 1;
            // 6 of 10 for the 60% blocks; the 54% and 58% blocks mix in 6s,
            // the 62% block mixes in 7s.
            int wins = colourWins[block];
            if (block == 1 && i < 20) wins = 6;
            if (block == 2 && i < 10) wins = 7;
            if (block == 3 && i < 40) wins = 6;
            LevelFigures f = Level(gid, wins, block == 2 || i >= 3);
            levels.push_back(f);
        }
    const auto blocks = levelplay::Blocks(levels);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_DOUBLE_EQ(blocks[0].ColourPercent(), 60.0);
    EXPECT_DOUBLE_EQ(blocks[1].ColourPercent(), 54.0);
    EXPECT_DOUBLE_EQ(blocks[2].ColourPercent(), 62.0);
    EXPECT_DOUBLE_EQ(blocks[3].ColourPercent(), 58.0);
    EXPECT_DOUBLE_EQ(blocks[1].GreedyPercent(), 94.0);
    EXPECT_DOUBLE_EQ(blocks[2].GreedyPercent(), 100.0);
    EXPECT_EQ(levelplay::Steps(blocks), (std::vector<std::string>{"101-150: greedy +6.0", "101-150: colour +8.0"}));
    // Exactly 5 points easier is allowed.
    std::vector<levelplay::BlockFigures> even = {{1, 50, 50, 45, 300, 500}, {51, 100, 50, 45, 325, 500}};
    EXPECT_TRUE(levelplay::Steps(even).empty());
}

TEST(CurveRulesTest, TheFirstTenLevelsMustTeach) {
    struct Case {
        const char* what;
        int gid;
        int colourWins;
        int colourStars;    // stars of every colour win
        int greedyShots;    // of 30 moves
        bool greedyWon;
        bool holds;
    };
    const std::vector<Case> cases = {
        {"9 of 10, 2 stars, greedy needs 10 of 30", 1, 9, 2, 10, true, true},
        {"10 of 10", 4, 10, 1, 12, true, true},
        {"8 of 10 is too hard", 2, 8, 2, 10, true, false},
        {"a 3-star colour win", 3, 10, 3, 10, true, false},
        {"greedy wins in 9 of 30 moves", 5, 10, 2, 9, true, false},
        {"a greedy loss does not count as too easy", 6, 9, 2, 3, false, true},
        {"level 11 is past the teaching levels", 11, 2, 3, 2, true, true},
    };
    for (const auto& c : cases) {
        LevelFigures f;
        f.gid = c.gid;
        f.greedy = Play(c.gid, c.greedyWon, c.greedyShots);
        for (int i = 0; i < 10; ++i) f.colour.push_back(Play(c.gid, i < c.colourWins, 15, 30, c.colourStars));
        EXPECT_EQ(f.OwnFault().empty(), c.holds) << c.what << ": " << f.OwnFault();
    }
    LevelFigures hung = Level(40, 5);
    hung.colour[3].hung = true;
    EXPECT_NE(hung.OwnFault(), "") << "a hung play fails any level";
}

TEST(CurveRulesTest, ALevelsCurveIsItsNeighboursRate) {
    // Level 30 among levels won 7 of 10 (greedy all won), two of its
    // neighbours won 2 of 10: (8 * 7 + 2 * 2) / 100 = 60%.
    auto levels = Range(1, 60, 7, {{28, 2}, {33, 2}, {30, 10}});
    const auto curve = levelplay::CurveAt(levels, 29);
    EXPECT_DOUBLE_EQ(curve.colour, 0.6);
    EXPECT_DOUBLE_EQ(curve.greedy, 1.0);
    // At the range's start the window moves inwards (levels 2..11 for level 1).
    EXPECT_EQ(levelplay::NeighbourWindow(60, 0), (std::pair<size_t, size_t>{0, 10}));
    EXPECT_EQ(levelplay::NeighbourWindow(60, 59), (std::pair<size_t, size_t>{49, 59}));
    EXPECT_EQ(levelplay::NeighbourWindow(60, 29), (std::pair<size_t, size_t>{24, 34}));
}

TEST(CurveRulesTest, InAStepBlockTheBlockBeforeSetsTheCurve) {
    // Block 1-50 won 4 of 10 by the colour player and half the greedy plays;
    // block 51-100 won 7 of 10 and by every greedy play: a step for both.
    std::vector<LevelFigures> levels;
    for (int gid = 1; gid <= 100; ++gid) levels.push_back(Level(gid, gid <= 50 ? 4 : 7, gid > 50 || gid % 2 == 0));
    const auto inStep = levelplay::CurveAt(levels, 74);
    EXPECT_DOUBLE_EQ(inStep.colour, 0.4);
    EXPECT_DOUBLE_EQ(inStep.greedy, 0.5);
    // There the ceiling is the curve: a level won 5 times in 10, or by the
    // greedy player, is too easy for its place.
    EXPECT_DOUBLE_EQ(inStep.colourCeiling, 0.4);
    EXPECT_DOUBLE_EQ(inStep.greedyCeiling, 0.5);
    EXPECT_TRUE(levelplay::AboveCurve(Level(75, 5, false), inStep));
    EXPECT_TRUE(levelplay::AboveCurve(Level(75, 2, true), inStep));
    EXPECT_FALSE(levelplay::AboveCurve(Level(75, 4, false), inStep));
    const auto before = levelplay::CurveAt(levels, 24);
    EXPECT_DOUBLE_EQ(before.colour, 0.4);
    EXPECT_DOUBLE_EQ(before.greedy, 0.6);  // six of levels 20..30 but 25 are even
    EXPECT_DOUBLE_EQ(before.colourCeiling, 0.8);
    EXPECT_DOUBLE_EQ(before.greedyCeiling, 1.0);
    EXPECT_FALSE(levelplay::AboveCurve(Level(25, 8, true), before));
}

TEST(CurveRulesTest, ADrawFarAboveItsCurveIsTooEasy) {
    struct Case {
        const char* what;
        int colourWins;
        bool greedyWon;
        double colourCurve, greedyCurve;
        bool above;
        double distance;
    };
    const std::vector<Case> cases = {
        {"on the curve", 6, true, 0.6, 1.0, false, 0.0},
        {"40 points above is the ceiling", 10, true, 0.6, 1.0, false, 0.4},
        {"50 points above", 10, true, 0.5, 1.0, true, 0.5},
        {"far below is not too easy", 1, true, 0.9, 1.0, false, 0.8},
        {"a greedy win where it wins half its neighbours", 5, true, 0.5, 0.5, true, 0.5},
        {"a greedy win where it wins 60%", 5, true, 0.5, 0.6, false, 0.4},
        {"a greedy loss", 5, false, 0.5, 0.5, false, 0.5},
    };
    for (const auto& c : cases) {
        const LevelFigures draw = Level(100, c.colourWins, c.greedyWon);
        const auto curve = levelplay::SmoothCurve(c.colourCurve, c.greedyCurve);
        EXPECT_EQ(levelplay::AboveCurve(draw, curve), c.above) << c.what;
        EXPECT_NEAR(levelplay::CurveDistance(draw, curve), c.distance, 1e-9) << c.what;
    }
}

TEST(CurveRulesTest, APlayListReadsBackAsItsLevels) {
    std::ostringstream list;
    for (const LevelFigures& f : {Level(7, 3), Level(8, 9, false)}) {
        list << levelplay::PlayListLine(0, f.greedy) << "\n";
        for (size_t p = 0; p < f.colour.size(); ++p) list << levelplay::PlayListLine(static_cast<int>(p) + 1, f.colour[p]) << "\n";
    }
    // Level 9 was cut short, and a later line for level 7 replaces its first colour play.
    const LevelFigures nine = Level(9, 5);
    list << levelplay::PlayListLine(0, nine.greedy) << "\n" << levelplay::PlayListLine(1, nine.colour[0]) << "\n";
    list << "some other line\n" << levelplay::PlayListLine(1, Play(7, false)) << "\n";
    std::istringstream in(list.str());
    const auto levels = levelplay::ReadPlayList(in, 10);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels.at(7).ColourWins(), 2);
    EXPECT_EQ(levels.at(8).ColourWins(), 9);
    EXPECT_FALSE(levels.at(8).greedy.won);
    EXPECT_TRUE(levels.at(7).greedy.won);
    EXPECT_EQ(levels.at(7).colour.size(), 10u);
}

TEST(CurveRulesTest, ColourSeedsDifferPerLevelAndPlayAndNeverChange) {
    std::vector<uint32_t> seen;
    for (int gid = 1; gid <= 500; ++gid)
        for (int p = 0; p < levelplay::kColourPlays; ++p) seen.push_back(levelplay::ColourSeed(gid, p));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(levelplay::ColourSeed(1, 0), levelplay::ColourSeed(1, 0));
}

}  // namespace
