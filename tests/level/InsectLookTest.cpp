// A frame of the real play scene with the catchers, blockers and launcher
// interferers out, drawn headless. FRIMPO_SHOTS_DIR=<folder> keeps the PNG
// there for a look; otherwise it goes to a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/InsectPlay.h"

namespace {

using FZ2::ObstacleType;
using LevelTest::InsectPlay;

TEST(InsectLookTest, SeveralInsectsOnTheFieldAreDrawn) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal(191));
    engine::HeadlessView view(*play.harness);
    ASSERT_TRUE(play.WaitUntilReady());
    for (ObstacleType kind : {ObstacleType::O2, ObstacleType::O3, ObstacleType::O4, ObstacleType::O6, ObstacleType::O9,
                              ObstacleType::O10, ObstacleType::O14, ObstacleType::O13})
        play.Pop().CheckObstacleBubble(kind, play.ChooseTarget());
    play.harness->Advance(2.5);
    const char* names[] = {"Obstacle_Beetle", "Obstacle_Ant", "Obstacle_Scorpion", "Obstacle_Flybug", "Obstacle_Cicada",
                           "Obstacle_Butterfly", "Obstacle_Moth", "Obstacle_StinkBug"};
    int picturesShown = 0;
    for (const char* name : names) {
        engine::GameObject* insect = play.FirstOut(name);
        ASSERT_NE(insect, nullptr) << name;
        for (auto* r : insect->GetComponentsInChildren<engine::SpriteRenderer>())
            if (r->GetGameObject()->ActiveInHierarchy() && r->GetSprite()) ++picturesShown;
    }
    EXPECT_GE(picturesShown, 7);  // the ant's figures have gone after 6 s; the others show one picture each
    view.Render();
    std::filesystem::path folder;
    if (const char* dir = std::getenv("FRIMPO_SHOTS_DIR")) {
        folder = dir;
    } else {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("frimpo2-test-insects-" + std::to_string(rd()));
    }
    std::filesystem::create_directories(folder);
    const auto file = folder / "insects_on_the_field.png";
    ASSERT_TRUE(view.SavePng(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    if (!std::getenv("FRIMPO_SHOTS_DIR")) std::filesystem::remove_all(folder);
}

}  // namespace
