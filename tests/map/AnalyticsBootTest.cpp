// The whole game's analytics over the stand-in collector: the start-up
// funnel's running order numbers from a boot, and what a new player's way
// from the title to the world map leaves in the collector and in the
// feature service's traffic log.
#include <gtest/gtest.h>

#include <algorithm>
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

// The title's funnel steps and timings, in the order a new player meets
// them, and the feature service's traffic log of the same road: the
// game-server exchanges arrive there without any token or signed key.
TEST_F(AnalyticsBootTest, ANewPlayersRoadFromTheTitleFiresTheTitleEventsInOrder) {
    BootToTitle();
    PlayAsNewGuest();
    ASSERT_TRUE(Collected("time_title_to_worldmap")) << Accepted().dump(1);

    std::vector<std::string> names;
    for (const auto& row : Accepted()) names.push_back(row["ev_name"].get<std::string>());
    const std::vector<std::string> road = {
        "tracking_success_load_ConnectVoxtelFeature", "tracking_success_sceneTitle", "time_init_title",
        "tracking_title_click_button_play", "tracking_title_popup_login", "tracking_title_click_button_login_Guest",
        "tracking_start_scene_WorldMap", "time_title_to_worldmap",
    };
    size_t at = 0;
    for (const auto& name : names)
        if (at < road.size() && name == road[at]) ++at;
    EXPECT_EQ(at, road.size()) << "missing or out of order: " << (at < road.size() ? road[at] : "") << "\n"
                               << Accepted().dump(1);
    for (const auto& row : Accepted()) {
        const std::string name = row["ev_name"];
        if (name.rfind("time_", 0) != 0) continue;
        const auto body = nlohmann::json::parse(row["body"].get<std::string>());
        ASSERT_EQ(body["params"][0]["key"], "time") << name;
        EXPECT_GE(body["params"][0]["numeric_value"].get<double>(), 0.0) << name;
    }
    // Each timing once on this road.
    EXPECT_EQ(std::count(names.begin(), names.end(), "time_init_title"), 1);
    EXPECT_LE(std::count(names.begin(), names.end(), "time_init_facebook"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "time_title_to_worldmap"), 1);

    // The traffic log: the stand-in's document lets every exchange through.
    ASSERT_TRUE(StepUntilReal([&] {
        return !standin_.Query("SELECT 1 FROM ab_timeline WHERE endpoint LIKE '%m_json_gameinfo%'").empty();
    })) << standin_.Query("SELECT endpoint FROM ab_timeline").dump(1);
    const auto entries = standin_.Query("SELECT endpoint, req, res FROM ab_timeline ORDER BY id");
    bool sawLogin = false;
    for (const auto& entry : entries) {
        const std::string endpoint = entry["endpoint"];
        if (endpoint.find("m_json_auth.php") != std::string::npos) sawLogin = true;
        const auto res = nlohmann::json::parse(entry["res"].get<std::string>(), nullptr, false);
        if (res.is_object() && res.contains("signed_key")) {
            EXPECT_EQ(res["signed_key"], "<redacted>") << endpoint;
        }
    }
    EXPECT_TRUE(sawLogin) << entries.dump(1);
    const std::string key = FZ2::Network::NetworkManager::Signed_Key;
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(entries.dump().find(key), std::string::npos) << "the signed key reached the traffic log";
}

}  // namespace
