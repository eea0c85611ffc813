// The whole game's analytics over the stand-in collector: the start-up
// funnel's running order numbers from a boot, and what a new player's way
// from the title to the world map leaves in the collector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameBootFixture.h"

namespace {

class AnalyticsBootTest : public GameBootFixture {
protected:
    nlohmann::json Accepted() const {
        return standin_.Query("SELECT ev_name, body FROM an_events WHERE accepted=1 ORDER BY id");
    }
    bool Collected(const std::string& name) {
        return StepUntilReal([&] {
            return !standin_.Query("SELECT 1 FROM an_events WHERE accepted=1 AND ev_name=?1", {name}).empty();
        });
    }
};

TEST_F(AnalyticsBootTest, TheFunnelCountsItsStepsFromOneAndTheMapIsReached) {
    BootToTitle();
    PlayAsNewGuest();
    ASSERT_TRUE(Collected("tracking_success_sceneWorldMap")) << Accepted().dump(1);

    std::vector<std::string> names;
    int expectedOrder = 1;
    for (const auto& row : Accepted()) {
        const std::string name = row["ev_name"].get<std::string>();
        names.push_back(name);
        const auto body = nlohmann::json::parse(row["body"].get<std::string>());
        if (name.rfind("tracking_", 0) != 0) continue;
        ASSERT_TRUE(body["params"].is_array()) << name;
        ASSERT_EQ(body["params"][0]["key"], "order") << name;
        EXPECT_EQ(body["params"][0]["numeric_value"], expectedOrder) << name;
        EXPECT_EQ(body["params"][1]["key"], "version") << name;
        ++expectedOrder;
    }
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "registered");
    EXPECT_EQ(names[1], "session_start");
    EXPECT_EQ(names[2], "registered_ingame");
    auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    for (const char* step : {"tracking_success_load_COPPA", "tracking_success_sceneTitle",
                             "game_ready", "tracking_start_scene_WorldMap", "tracking_success_sceneWorldMap"})
        EXPECT_TRUE(has(step)) << step << "\n" << Accepted().dump(1);
}

}  // namespace
