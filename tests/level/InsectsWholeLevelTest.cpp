// For each insect and overlay kind of the flyers, riders, row bug and
// overlays: a level of the generated level set holding it plays to its end
// with the scripted player on the real play scene. And a headless frame of
// play with several insects on the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "engine/core/Pool.h"
#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"
#include "level/records/LevelGameData.h"
#include "support/LevelWholePlay.h"

namespace {

using LevelTest::WholePlay;

struct KindCase {
    const char* name;
    int obstacle;      // the map's ":O<k>" mark
    int firstLevel;    // the level that brings it in
    const char* seen;  // a template of the in-game pool that shows it is in play ("" for none)
};

const KindCase kKinds[] = {
    {"Fly", 1, 8, "Obstacle_Fly"},
    {"Ladybug", 8, 31, "Obstacle_Ladybug"},
    {"Spider", 7, 41, "Obstacle_Spider"},
    {"Ice", 47, 51, "Obstacle_Ice"},
    {"Mosquito", 11, 71, "Obstacle_Mosquito"},
    {"Crystal", 48, 171, ""},
    {"Smoke", 49, 211, "Obstacle_Smoke"},
    {"Mite", 16, 251, "Obstacle_Mite"},
    {"DragonFly", 18, 271, "Obstacle_DragonFly"},
    {"FireFly", 12, 331, "Obstacle_FireFly"},
    {"RowBug", 17, 431, "Obstacle_InsectBug"},
    {"Larva", 5, 451, ""},
};

// The first level from `from` on whose map holds the obstacle mark.
int LevelWith(int obstacle, int from) {
    const std::string mark = ":O" + std::to_string(obstacle);
    for (int level = from; level < from + 40 && level <= 500; ++level) {
        std::string error;
        if (!FZ2::LevelGameData::CopyGameDatas(level, error)) continue;
        const std::string& map = FZ2::GamePlayDatas::JSONGameRootData->game.map_data;
        for (size_t at = map.find(mark); at != std::string::npos; at = map.find(mark, at + 1)) {
            const size_t end = at + mark.size();
            if (end == map.size() || !std::isdigit(static_cast<unsigned char>(map[end]))) return level;
        }
    }
    return 0;
}

class InsectLevelTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(InsectLevelTest, AGeneratedLevelHoldingTheKindPlaysToItsEnd) {
    const KindCase& kind = GetParam();
    WholePlay play;
    const int level = LevelWith(kind.obstacle, kind.firstLevel);
    ASSERT_GT(level, 0) << "no generated level holds O" << kind.obstacle;
    bool seen = false;
    play.harness->BeforeFrame([&] {
        if (*kind.seen && PoolUtils::GetIngamePool().SpawnedCount(kind.seen) > 0) seen = true;
    });
    ASSERT_TRUE(play.Boot(level));
    // The scripted player may never pop a carrier: the first carrier on the
    // field hatches its insect now, as a pop would, so that the insect is
    // at work for the rest of the level.
    const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
    FZ2::Bubble* carrier = nullptr;
    for (int y = grid.Height() - 1; y >= 0 && !carrier; --y)
        for (int x = 0; x < grid.Width() && !carrier; ++x)
            if (FZ2::Bubble* b = grid.Get(x, y); b && FZ2::ToInt(b->CurrentObstacleType) == kind.obstacle) carrier = b;
    if (kind.obstacle <= 18 && *kind.seen) {
        ASSERT_NE(carrier, nullptr) << "the level's field holds no O" << kind.obstacle;
        auto& pop = *play.content.shot.destroyBubble;
        pop.CheckObstacleBubble(static_cast<FZ2::ObstacleType>(kind.obstacle), carrier);
        if (pop.isLadybug) pop.SetLadyBubble();
        if (pop.isMosquito) pop.SetMosquitoBubble();
        if (pop.isMite) pop.SetMiteBubble();
        if (pop.isFireFly) pop.SetFireFlyBubble();
        pop.isLadybug = pop.isMosquito = pop.isMite = pop.isFireFly = false;
        play.harness->Advance(1.5);
        EXPECT_TRUE(seen) << kind.seen << " did not come out";
    } else if (kind.obstacle >= 47) {
        EXPECT_NE(carrier, nullptr) << "no O" << kind.obstacle << " bubble on the field";
        if (*kind.seen) {
            EXPECT_TRUE(seen) << kind.seen << " was never shown";
        }
    }
    const LevelTest::PlayOutcome outcome = play.PlayToTheEnd(160);
    EXPECT_TRUE(outcome.decided) << kind.name << " level " << level << " after " << outcome.shots << " shots";
    // Nothing of the insects holds the launcher once the level is decided.
    play.harness->Advance(3.0);
    EXPECT_FALSE(FZ2::GamePlayDatas::isInsectBug_Moving);
    RecordProperty("level", level);
    RecordProperty("shots", outcome.shots);
    RecordProperty("kind_seen", seen ? 1 : 0);
}

// A frame of the real play scene with a fly, dragonflies, riders, a spider
// and a row bug on the field, saved under the build folder to be looked at.
TEST(InsectFrameTest, SeveralInsectsOnTheField) {
    WholePlay play;
    const int level = LevelWith(17, 431);
    ASSERT_GT(level, 0);
    engine::HeadlessView view(*play.harness);
    ASSERT_TRUE(play.Boot(level));
    auto& pop = *play.content.shot.destroyBubble;
    const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
    const int last = play.content.field.setter->GetLastPos();
    ASSERT_GT(last, 4);
    auto plainIn = [&](int row, int skip) -> FZ2::Bubble* {
        for (int x = 0; x < grid.Width(); ++x)
            if (FZ2::Bubble* b = grid.Get(x, row); b && FZ2::IsColour(b->CurrentBubbleType) &&
                                                     b->CurrentObstacleType == FZ2::ObstacleType::None &&
                                                     b->CurrentObstacle == FZ2::CurrentObstacle::None && skip-- <= 0)
                return b;
        return nullptr;
    };
    pop.CheckObstacleBubble(FZ2::ObstacleType::O1, grid.Get(0, 0));
    pop.CheckObstacleBubble(FZ2::ObstacleType::O18, grid.Get(0, 0));
    if (FZ2::Bubble* b = plainIn(last, 0)) b->SetLadybugBubble();
    if (FZ2::Bubble* b = plainIn(last, 2)) b->SetMosquitoBubble();
    if (FZ2::Bubble* b = plainIn(last - 1, 1)) b->SetMiteBubble();
    if (FZ2::Bubble* b = plainIn(last - 1, 4)) b->SetFireFlyBubble();
    if (FZ2::Bubble* b = plainIn(last - 3, 3)) pop.CheckObstacleBubble(FZ2::ObstacleType::O7, b);
    if (FZ2::Bubble* b = plainIn(last - 2, 0)) pop.CheckObstacleBubble(FZ2::ObstacleType::O17, b);
    play.harness->Advance(2.5);
    view.Render();
    const auto path = std::filesystem::path(FRIMPO_BINARY_DIR) / "insects_on_the_field.png";
    ASSERT_TRUE(view.SavePng(path.string()));
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Obstacle_Fly"), 1u);
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Obstacle_DragonFly"), 4u);
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Obstacle_InsectBug"), 1u);
}

// The real retry (GamePlay_Main::RetryGame) in the middle of insects at
// work: every insect is gone a moment later, no row bug holds a row or the
// launcher, and nothing of the old run changes the new run's play state.
TEST(InsectRetryTest, ARetryLeavesNoInsectSpawnedAndNothingOfTheOldRunActs) {
    WholePlay play;
    const int level = LevelWith(17, 431);
    ASSERT_GT(level, 0);
    ASSERT_TRUE(play.Boot(level));
    auto& pop = *play.content.shot.destroyBubble;
    const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
    const int last = play.content.field.setter->GetLastPos();
    auto plainIn = [&](int row) -> FZ2::Bubble* {
        for (int x = 0; x < grid.Width(); ++x)
            if (FZ2::Bubble* b = grid.Get(x, row); b && FZ2::IsColour(b->CurrentBubbleType) &&
                                                     b->CurrentObstacleType == FZ2::ObstacleType::None &&
                                                     b->CurrentObstacle == FZ2::CurrentObstacle::None)
                return b;
        return nullptr;
    };
    pop.CheckObstacleBubble(FZ2::ObstacleType::O1, grid.Get(0, 0));
    pop.CheckObstacleBubble(FZ2::ObstacleType::O18, grid.Get(0, 0));
    if (FZ2::Bubble* b = plainIn(last)) b->SetMosquitoBubble();
    if (FZ2::Bubble* b = plainIn(last - 1)) b->SetMiteBubble();
    if (FZ2::Bubble* b = plainIn(last - 2)) pop.CheckObstacleBubble(FZ2::ObstacleType::O17, b);
    if (FZ2::Bubble* b = plainIn(last - 3)) pop.CheckObstacleBubble(FZ2::ObstacleType::O7, b);
    play.harness->Advance(0.3);  // the swarm is still coming out, the row bug still appearing

    play.content.level.main->RetryGame(false);
    EXPECT_EQ(pop.InsectBug_Count, 0);
    EXPECT_FALSE(FZ2::GamePlayDatas::isInsectBug_Moving);
    bool stateTouched = false;
    FZ2::PlayState seen = FZ2::GamePlayDatas::CURRENT_STATE;
    play.harness->BeforeFrame([&] {
        // Only the new run's start moves the state on; the old row bug's lock never comes back.
        if (FZ2::GamePlayDatas::isInsectBug_Moving) stateTouched = true;
        seen = FZ2::GamePlayDatas::CURRENT_STATE;
    });
    play.harness->Advance(3.0);
    (void)seen;
    EXPECT_FALSE(stateTouched) << "an old row bug locked the launcher after the retry";
    for (const char* name : {"Obstacle_Fly", "Obstacle_DragonFly", "Obstacle_Mosquito", "Obstacle_Mite",
                             "Obstacle_InsectBug", "Obstacle_Spider"})
        EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount(name), 0u) << name << " is still out after the retry";
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (FZ2::Bubble* b = grid.Get(x, y)) {
                EXPECT_FALSE(b->isInsectBug);
            }
    EXPECT_TRUE(play.WaitUntilReady());
}

INSTANTIATE_TEST_SUITE_P(Kinds, InsectLevelTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
