// Whole generated levels played by scripted touches on the real play scene.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/LevelWholePlay.h"

namespace {

using FZ2::GamePlayDatas;
using FZ2::PlayPopup;
using LevelTest::WholePlay;

TEST(WholeLevelTest, BootsAGeneratedLevelToItsFirstShot) {
    WholePlay play;
    ASSERT_TRUE(play.Boot(1));
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
    EXPECT_EQ(play.Clear().Collect_Count, 2);
    EXPECT_EQ(play.Queue().ballCount, 24);
    EXPECT_EQ(play.reports->starts, (std::vector<std::string>{"1"}));
    auto outcome = play.PlayToTheEnd(3);
    EXPECT_EQ(outcome.shots, 3);
    EXPECT_EQ(play.Queue().ballCount, 21);
}

}  // namespace
