// A level's goal read from its row's two texts: what the play scene plays
// by and what the level-start and failed popups show come from one reading.
#include <gtest/gtest.h>

#include "level/records/LevelGoal.h"

namespace {

using FZ2::LevelGoal;

TEST(LevelGoalTest, EachModeReadsItsGoalText) {
    struct Case {
        const char* controller;
        const char* potCount;
        std::optional<int> mode, count;
        std::vector<std::string> holes;
        std::array<bool, 5> listed;
        int bossMode, bossCount;
        const char* countText;
        bool readable;
    };
    const Case cases[] = {
        {"1", "12", 1, 12, {}, {}, 0, 0, "12", true},
        {"1", "3,12", 1, 12, {}, {}, 0, 0, "12", true},
        {"1", "3,", 1, std::nullopt, {}, {}, 0, 0, "", false},  // shown as it stands
        {"2", "p1,5", 2, 5, {"1"}, {}, 0, 0, "5", true},
        {"2", "p1,5:p3,7", 2, 7, {"1", "3"}, {}, 0, 0, "7", true},  // the last entry's count
        {"2", "p1,x", 2, std::nullopt, {}, {}, 0, 0, "x", false},
        {"3", "p2,40:p4", 3, 40, {"2", "4"}, {false, true, false, true, false}, 0, 0, "40", true},
        {"3", "p,9", 3, 9, {","}, {}, 0, 0, "9", true},  // no pot digit: every pot counts
        {"4", "2,6", 4, std::nullopt, {}, {}, 2, 6, "6", true},
        {"4", "3", 4, std::nullopt, {}, {}, 0, 0, "3", false},
        {"5", "", 5, std::nullopt, {}, {}, 0, 0, "", true},
        {"x", "12", std::nullopt, std::nullopt, {}, {}, 0, 0, "12", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.controller) + " / " + c.potCount);
        const LevelGoal goal = LevelGoal::Read(c.controller, c.potCount);
        EXPECT_EQ(goal.mode, c.mode);
        EXPECT_EQ(goal.error.empty(), c.readable) << goal.error;
        EXPECT_EQ(goal.countText, c.countText);
        if (!c.readable) continue;
        EXPECT_EQ(goal.count, c.count);
        EXPECT_EQ(goal.holes, c.holes);
        EXPECT_EQ(goal.listedPots, c.listed);
        EXPECT_EQ(goal.bossAttackMode, c.bossMode);
        EXPECT_EQ(goal.bossAttackCount, c.bossCount);
    }
}

}  // namespace
