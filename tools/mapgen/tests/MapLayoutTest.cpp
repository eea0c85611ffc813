/*
 * Checks the world map's layout in two forms: as structures straight from the generator, for
 * spacing and bounds, and as the packed file in the build folder. That file is compared byte for
 * byte with a fresh run and then parsed by the game's own record type, so the build must have
 * written it before the second test runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "level/records/LayoutRecords.h"
#include "tools/mapgen/MapLayoutGenerator.h"

namespace {

// A missing field or text that is not a number throws and fails the test instead of passing as
// zero.
float Number(const std::optional<std::string>& text) { return std::stof(text.value()); }

}  // namespace

TEST(MapLayoutTest, EveryArtStageHasTenBallsOnTheStageApartFromEachOtherAndAGateAbove) {
    const auto stages = mapgen::GenerateAll();
    ASSERT_EQ(stages.size(), static_cast<size_t>(mapgen::kArtStages));
    for (const auto& stage : stages) {
        ASSERT_EQ(stage.balls.size(), 10u) << stage.stage;
        for (size_t i = 0; i < stage.balls.size(); ++i) {
            const auto& b = stage.balls[i];
            EXPECT_LE(std::abs(b.x), mapgen::kStageWidth / 2 - 0.6f) << stage.stage << " ball " << i;
            // The limit is 2.55 - 0.3 = 2.25, and the road runs from -2.2 to 1.55.
            EXPECT_LE(std::abs(b.y), mapgen::kStageHeight / 2 - 0.3f) << stage.stage << " ball " << i;
            if (i > 0) {
                EXPECT_GT(b.y, stage.balls[i - 1].y - 0.01f) << "the road climbs";
            }
            // Every earlier ball is compared, not just the neighbour, since a bend can bring the
            // road back near an older one.
            for (size_t j = 0; j < i; ++j)
                EXPECT_GE(std::hypot(b.x - stage.balls[j].x, b.y - stage.balls[j].y), mapgen::kMinBallDistance)
                    << stage.stage << " balls " << j << " and " << i;
        }
        EXPECT_GT(stage.gate.y, stage.balls.back().y + 0.3f) << stage.stage;
        // Decorations stand clear of the balls; only the stepping stones take no taps.
        for (const auto& d : stage.objects) {
            // Flower bushes take no taps either.
            EXPECT_EQ(d.clickable, d.sprite != "Map_PathStone" && d.sprite != "Map_FlowerBush") << d.sprite;
            if (d.sprite == "Map_PathStone") continue;
            // The generator keeps 1.0 here, so 0.9 leaves some slack.
            for (const auto& b : stage.balls) EXPECT_GT(std::hypot(d.at.x - b.x, d.at.y - b.y), 0.9f) << stage.stage;
        }
    }
}

TEST(MapLayoutTest, TheGameReadsThePackedLayoutAsWritten) {
    std::ifstream file(std::string(FRIMPO_BINARY_DIR) + "/assets/MapData/map_position_info.json");
    ASSERT_TRUE(file) << "the build writes the layout";
    std::stringstream text;
    text << file.rdbuf();
    // The tool ends the file with a newline that ToJson does not add.
    EXPECT_EQ(text.str(), mapgen::ToJson(mapgen::GenerateAll()) + "\n") << "the layout is deterministic";
    JSON_MAPPOSITION_ROOT root;
    std::string error;
    ASSERT_TRUE(JSON_MAPPOSITION_ROOT::Parse(text.str(), root, error)) << error;
    ASSERT_EQ(root.stages.size(), 47u);
    const auto& first = root.stages[0];
    ASSERT_EQ(first.level_balls.size(), 10u);
    EXPECT_EQ(first.level_balls[0].level.value_or(""), "1");
    EXPECT_EQ(first.level_balls[9].level.value_or(""), "10");
    ASSERT_TRUE(first.gate);
    EXPECT_FLOAT_EQ(Number(first.gate->pos_y), 2.15f);
    bool sawUntappable = false;
    for (const auto& o : first.objects) {
        if (!o.IsClickable()) sawUntappable = true;
        // Stones are written with depth 3 and the other decorations with 4.
        EXPECT_GE(o.DrawDepth(), 3);
    }
    EXPECT_TRUE(sawUntappable);
}
