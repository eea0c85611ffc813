// The generated level set through the field builder, and a look at a built
// field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "data/store/LocalDataManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/Sprite.h"
#include "support/BoardTestRig.h"

using namespace FZ2;
using boardtest::BoardTestRig;

namespace {

const std::filesystem::path kLevelSet = std::filesystem::path(FRIMPO_BINARY_DIR) / "seed" / "SPEC_GAME_MAP_M.json";

// A file that can't be opened gives an empty array, so the callers' size check fails with its hint
// about the build target. A file that opens but holds broken JSON throws from parse instead.
nlohmann::json LoadLevelSet() {
    std::ifstream in(kLevelSet);
    if (!in) return nlohmann::json::array();
    return nlohmann::json::parse(in);
}

// The gid is a number in the JSON and is turned into text here; the other fields are already
// strings. A missing key or a value of another type throws, which fails the test.
void SetLevelFromRow(BoardTestRig& rig, const nlohmann::json& row) {
    rig.SetLevel(row.at("map_data").get<std::string>(), row.at("color_count").get<std::string>(),
                 row.at("cluster_count").get<std::string>(), row.at("balls").get<std::string>(),
                 row.at("controller").get<std::string>(), std::to_string(row.at("gid").get<int>()));
}

// Every random cell of the built field has a colour.
int UncolouredCells(const GamePlay_BubbleSetter& setter) {
    // Counts the cells that belong to a cluster yet hold no colour; empty cells are passed over.
    int n = 0;
    for (int y = 0; y < setter.Bubble_Tile.Height(); ++y)
        for (int x = 0; x < setter.Bubble_Tile.Width(); ++x)
            if (const Bubble* b = setter.Bubble_Tile.Get(x, y);
                b && b->isCluster && !IsColour(b->CurrentBubbleType))
                ++n;
    return n;
}

// Builds the levels one after another in a single rig, so a level that leaves bad state behind can
// also show up in the next one. It returns void because the ASSERT macros leave the function with
// a plain return.
void BuildEveryLevel(bool stuck) {
    const nlohmann::json levels = LoadLevelSet();
    ASSERT_GE(levels.size(), 500u) << "the level set " << kLevelSet << " is missing; build the levelset target";
    BoardTestRig rig;
    Tarnwick::LocalData::LocalDataManager::ResetState();
    // The two runs differ in this count and in the player's gid, which the stuck run sets to the
    // level being built.
    engine::Preferences::SetInt("failCount", stuck ? 6 : 0);
    for (const auto& row : levels) {
        const int gid = row.at("gid").get<int>();
        SCOPED_TRACE("level " + std::to_string(gid));
        if (stuck) Tarnwick::LocalData::LocalDataManager::Load_USER_INFO()->gid = gid;
        SetLevelFromRow(rig, row);
        // Cleared before each build so that the error and warning counts below belong to this
        // level alone.
        rig.harness.Log().Clear();
        rig.Build();
        ASSERT_FALSE(rig.Setter().BuildFailed()) << rig.Setter().BuildError();
        EXPECT_EQ(rig.harness.Log().Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(rig.harness.Log().Count(engine::LogLevel::Warning), 0u);
        EXPECT_EQ(UncolouredCells(rig.Setter()), 0);
        EXPECT_GT(GamePlayDatas::Bubble_Tile.CountBubbles(), 0);
    }
    // Preferences and local data outlive the rig, so they are put back for the tests that follow.
    engine::Preferences::DeleteKey("failCount");
    Tarnwick::LocalData::LocalDataManager::ResetState();
}

}  // namespace

TEST(LevelSet, EveryGeneratedLevelBuildsWithoutAnErrorLine) { BuildEveryLevel(false); }

TEST(LevelSet, EveryGeneratedLevelBuildsForAStuckPlayerToo) { BuildEveryLevel(true); }

// A built level drawn headless: the picture is written next to the build
// (board_field_level_<n>.png) to be looked at; the test checks that the
// cells show their colours where the grid puts them.
TEST(LevelSet, ABuiltLevelLooksLikeABubbleField) {
    // Without the real art the colour checks further down would judge placeholder pictures, so the
    // test stops early.
    ASSERT_FALSE(engine::Sprites::Get("Bubble_Green")->IsPlaceholder())
        << "the generated art is missing; build the artgen target";
    const nlohmann::json levels = LoadLevelSet();
    ASSERT_GE(levels.size(), 500u) << "the level set " << kLevelSet << " is missing";
    BoardTestRig rig;
    engine::HeadlessView view(rig.harness);
    engine::GameObject* cameraObject = rig.harness.CreateObject("Main Camera");
    cameraObject->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetBackgroundColor({0.80f, 0.91f, 0.98f, 1.0f});

    for (int level : {171, 500}) {
        SCOPED_TRACE(level);
        // Rows are taken by position: level 171 is row 170. This relies on the set being ordered
        // by gid, starting at 1 without gaps.
        SetLevelFromRow(rig, levels.at(static_cast<size_t>(level - 1)));
        rig.BuildAndSettle();
        ASSERT_FALSE(rig.Setter().BuildFailed());
        view.Render();
        const auto path = std::filesystem::path(FRIMPO_BINARY_DIR) / ("board_field_level_" + std::to_string(level) + ".png");
        ASSERT_TRUE(view.SavePng(path.string()));

        // Each plain colour bubble shows its colour at its cell's centre.
        int checked = 0;
        for (int y = 0; y < GamePlayDatas::Bubble_Tile.Height(); ++y)
            for (int x = 0; x < 12; ++x) {
                Bubble* b = rig.At(x, y);
                // An obstacle or honeycomb can cover the bubble's own colour, so those cells are
                // left out.
                if (!b || !IsColour(b->CurrentBubbleType) || b->CurrentObstacleType != ObstacleType::None ||
                    b->CurrentHoneyCombType != HoneyCombType::None)
                    continue;
                const engine::Vec3 world = b->GetGameObject()->Position();
                const engine::Vec3 screen = camera->WorldToScreenPoint(world);
                // Cells outside the picture, or close to its upper or lower edge, have no
                // dependable pixel to read.
                if (screen.y < 20 || screen.y > 940) continue;
                const engine::Color32 c = view.PixelAt({screen.x, screen.y});
                const int r = c.r, g = c.g, bl = c.b;
                // The checks compare channels with each other, not with exact values, which leaves
                // room for shading. The background, about (204, 232, 250), meets none of the four
                // conditions, so a bubble that was not drawn fails. The default case is the
                // remaining colour, yellow: red and green both well above blue.
                switch (b->CurrentBubbleType) {
                    case BubbleType::Green_Bubble: EXPECT_TRUE(g > r && g > bl) << x << "," << y; break;
                    case BubbleType::Purple_Bubble: EXPECT_TRUE(bl > g && r > g) << x << "," << y; break;
                    case BubbleType::Red_Bubble: EXPECT_TRUE(r > g + 40 && r > bl + 40) << x << "," << y; break;
                    default: EXPECT_TRUE(r > bl + 40 && g > bl + 40) << x << "," << y; break;
                }
                ++checked;
            }
        // Guards against a pass in which the filters above skipped nearly the whole field.
        EXPECT_GT(checked, 20);
    }
}
