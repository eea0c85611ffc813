// Whole generated levels with the catchers, screen blockers and launcher
// interferers, played to their end by the scripted player on the real play
// scene (for each kind a level in which that player pops a carrier), and the
// stink-bug level that used to sit ready to shoot for ever.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board/core/BoardTypes.h"
#include "support/LevelWholePlay.h"

namespace {

using FZ2::GamePlayDatas;
using LevelTest::WholePlay;

// The insect kinds of a level's map, with how many carriers each has.
std::map<int, int> CarriedKinds() {
    std::map<int, int> kinds;
    const auto& grid = GamePlayDatas::Bubble_Tile;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (const FZ2::Bubble* b = grid.Get(x, y)) ++kinds[FZ2::ToInt(b->CurrentObstacleType)];
    return kinds;
}

struct InsectLevel {
    int level;
    int kind;  // the obstacle kind the level's field carries
    const char* name;
    const char* templateName;
};

class CatcherInterfererLevelTest : public ::testing::TestWithParam<InsectLevel> {};

TEST_P(CatcherInterfererLevelTest, PlaysToItsEnd) {
    const InsectLevel c = GetParam();
    WholePlay play;
    ASSERT_TRUE(play.Boot(c.level));
    ASSERT_GT(CarriedKinds()[c.kind], 0) << "level " << c.level << " carries no " << c.name;
    auto outcome = play.PlayToTheEnd(200);
    engine::Pool& pool = PoolUtils::GetIngamePool();
    EXPECT_GT(pool.SpawnedCount(c.templateName) + pool.WaitingCount(c.templateName), 0u)
        << "no " << c.name << " came out in level " << c.level;
    EXPECT_TRUE(outcome.decided) << c.name << " level " << c.level << " not decided after " << outcome.shots
                                 << " shots, state " << static_cast<int>(GamePlayDatas::CURRENT_STATE);
}

INSTANTIATE_TEST_SUITE_P(CatchersAndInterferers, CatcherInterfererLevelTest,
                         ::testing::Values(InsectLevel{91, 2, "beetle", "Obstacle_Beetle"},
                                           InsectLevel{145, 3, "ant", "Obstacle_Ant"},
                                           InsectLevel{318, 4, "scorpion", "Obstacle_Scorpion"},
                                           InsectLevel{360, 6, "flybug", "Obstacle_Flybug"},
                                           InsectLevel{231, 9, "cicada", "Obstacle_Cicada"},
                                           InsectLevel{191, 10, "butterfly", "Obstacle_Butterfly"},
                                           InsectLevel{418, 13, "stink bug", "Obstacle_StinkBug"},
                                           InsectLevel{371, 14, "moth", "Obstacle_Moth"},
                                           InsectLevel{397, 15, "dung beetle", "Obstacle_DungBeetle"}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n + "_" + std::to_string(info.param.level);
                         });

// Level 425 once sat ready to shoot after a few shots with the stink bug's
// flag set: the launcher took no touch while the flag stood, and the forced
// shots were started only when a turn's next bubble moved in. It plays to
// its end now.
TEST(StinkBugLevelTest, Level425PlaysToItsEnd) {
    WholePlay play;
    ASSERT_TRUE(play.Boot(425));
    auto outcome = play.PlayToTheEnd(200);
    EXPECT_TRUE(outcome.decided) << "after " << outcome.shots << " shots, state "
                                 << static_cast<int>(GamePlayDatas::CURRENT_STATE) << ", moves left "
                                 << play.Queue().MovesLeft();
}

}  // namespace
