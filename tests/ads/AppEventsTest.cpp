// The social network's app events: the common parameters after the
// caller's own, nothing at all before the age gate, the list forms, and the
// desktop layer's posts as the stand-in social service receives them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "ads/analytics/FacebookAppEventManager.h"
#include "engine/core/Harness.h"
#include "engine/http/HttpSystem.h"
#include "platform/fakes/FakeSocialAppEvents.h"
#include "platform/social/DesktopSocialAppEvents.h"
#include "support/HttpTestServer.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"

namespace {

using FZ2::Analytics::EnumADState;
using FZ2::Analytics::FacebookAppEventManager;
using Parameters = platform::AppEventParameters;

// Calls the app event manager's operations and compares the names and parameters that come out at
// the other end. Make() wires the manager either to a fake that records events in memory or to the
// desktop layer, which posts them over HTTP to a local server. The age gate and the first-login
// flag are fixture fields read through callbacks, so a test can switch them after wiring. The HTTP
// tests use their own harness and must step it before any post can arrive.
class AppEventsTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so the returned manager must not outlive it. Honey is
    // supplied as text and the cleared level as a number, and the events keep these types.
    FacebookAppEventManager Make(std::shared_ptr<platform::ISocialAppEvents> sdk) {
        FZ2::Analytics::AppEventParts parts;
        parts.sdk = sdk;
        parts.ageAllowed = [this] { return ageAllowed_; };
        parts.isFirstLogin = [this] { return firstLogin_; };
        parts.isPaidUser = [] { return false; };
        parts.clearedLevel = [] { return 12; };
        parts.currentHoney = [] { return std::string("340"); };
        FacebookAppEventManager manager(nullptr);
        manager.Wire(parts);
        return manager;
    }
    // The order matters, because parameter lists are compared element by element.
    static Parameters Common(bool firstLogin) {
        return {{"is_first_login", firstLogin}, {"is_payed_user", false}, {"clear_level", 12},
                {"current_honey", std::string("340")}};
    }
    // Takes `own` by value and appends to that copy, so the caller's list is unchanged and the
    // common parameters come last.
    static Parameters Joined(Parameters own, const Parameters& common) {
        own.insert(own.end(), common.begin(), common.end());
        return own;
    }

    bool ageAllowed_ = true;
    bool firstLogin_ = false;
    std::shared_ptr<platform::FakeSocialAppEvents> sdk_ = std::make_shared<platform::FakeSocialAppEvents>();
};

TEST_F(AppEventsTest, EachOperationSendsItsNameItsParametersAndTheCommonOnes) {
    // AppEvent_FirstLogin sends nothing unless this is set; it also makes is_first_login true in
    // the common parameters of the other events.
    firstLogin_ = true;
    auto m = Make(sdk_);
    m.AppEvent_FirstLogin(3, "첫 로비 진입");
    m.AppEvent_AD("LEVEL_CLEAR", EnumADState::WATCH_AD_FINISH);
    m.AppEvent_AD_Interstitial(EnumADState::OPEN_AD_WINDOW);
    m.AppEvent_Purchase("honey_1", "click_purchase", "none");
    m.AppEvent_SpendHoney("ticket", 30);
    // The list alternates names and values, so four entries become the two parameters
    // current_play_level = 7 and heart_count = 5.
    m.SendAppEventList("MOBILE_LEVEL_START", {std::string("current_play_level"), 7, std::string("heart_count"), 5});
    // This event goes out with its own four parameters only; the common ones are not added.
    m.SendGDPREvent({std::string("region"), std::string("EU"), std::string("storeMarket"), std::string("google"),
                     std::string("appVersion"), std::string("1.0.0"), std::string("step"), std::string("open")});

    const std::vector<std::pair<std::string, Parameters>> expected = {
        {"MOBILE_FIRST_LOGIN", Joined({{"step", 3}, {"step_desc", std::string("첫 로비 진입")}}, Common(true))},
        {"MOBILE_AD", Joined({{"AD_type", std::string("LEVEL_CLEAR")}, {"AD_step", std::string("WATCH_AD_FINISH")}},
                             Common(true))},
        {"MOBILE_AD", Joined({{"AD_type", std::string("interstitial")}, {"AD_step", std::string("OPEN_AD_WINDOW")}},
                             Common(true))},
        {"MOBILE_PURCHASE", Joined({{"product_id", std::string("honey_1")},
                                    {"step", std::string("click_purchase")},
                                    {"pruchase_result", std::string("none")}},
                                   Common(true))},
        {"MOBILE_SPEND_HONEY", Joined({{"spend_type", std::string("ticket")}, {"sped_honey_count", 30}}, Common(true))},
        {"MOBILE_LEVEL_START", Joined({{"current_play_level", 7}, {"heart_count", 5}}, Common(true))},
        {"GDPR_POPUP", {{"region", std::string("EU")}, {"storeMarket", std::string("google")},
                        {"appVersion", std::string("1.0.0")}, {"step", std::string("open")}}},
    };
    // Must stop the test on a mismatch, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(sdk_->events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(sdk_->events[i].first, expected[i].first);
        EXPECT_EQ(sdk_->events[i].second, expected[i].second);
    }
}

TEST_F(AppEventsTest, NothingIsSentBeforeTheAgeGateNorForAnOddListNorAFirstLoginThatIsNot) {
    auto m = Make(sdk_);
    m.AppEvent_FirstLogin(1, "첫 시작");  // not the first login
    EXPECT_TRUE(sdk_->events.empty());

    std::vector<FacebookAppEventManager::Value> odd;
    // 21 entries leave the last name without a value, so the whole list is refused and not sent
    // with ten pairs.
    for (int i = 0; i < 21; ++i) odd.emplace_back(i);
    m.SendAppEventList("MOBILE_LEVEL_END", odd);
    m.SendGDPREvent({std::string("region")});
    EXPECT_TRUE(sdk_->events.empty());

    ageAllowed_ = false;
    // Set so that the age gate alone is what holds back the first-login event.
    firstLogin_ = true;
    m.AppEvent_FirstLogin(1, "첫 시작");
    m.AppEvent_Purchase("honey_1", "click_purchase", "none");
    m.SendGDPREvent({std::string("step"), std::string("open")});
    EXPECT_TRUE(sdk_->events.empty());

    // The same manager sends again without new wiring, so the gate is asked at each call. A count
    // of one also shows that events refused earlier were not kept for later.
    ageAllowed_ = true;
    m.AppEvent_Purchase("honey_1", "click_purchase", "none");
    EXPECT_EQ(sdk_->events.size(), 1u);
}

TEST_F(AppEventsTest, AManagerWithoutItsPartsFailsWhileWired) {
    FZ2::Analytics::AppEventParts parts;
    parts.sdk = sdk_;
    // An SDK without the callbacks is refused while wiring, so the mistake shows at start-up and
    // not at the first event.
    EXPECT_THROW(FacebookAppEventManager(nullptr).Wire(parts), std::logic_error);
    FZ2::Analytics::AppEventParts noSdk;
    EXPECT_THROW(FacebookAppEventManager(nullptr).Wire(noSdk), std::logic_error);
}

// The desktop layer's posts as the stand-in social service keeps them:
// names and parameters in order, with their types, and the events in the
// order they were logged, however many leave in one frame.
TEST_F(AppEventsTest, TheDesktopLayerPostsEachEventToTheSocialServiceInOrder) {
    TempDataFolder data;
    engine::Harness h;
    auto http = std::make_shared<engine::HttpSystem>();
    h.AddSystem(http);
    StandinServer standin;
    ASSERT_TRUE(standin.Ok()) << standin.Error();
    platform::SocialSignInOptions options;
    options.graphUrl = standin.BaseUrl() + "graph";
    options.caFile = StandinServer::CaFile();
    auto desktop = std::make_shared<platform::DesktopSocialAppEvents>(options);
    // The desktop layer sends through this client, which makes progress only while the harness is
    // stepped.
    desktop->SetHttpClient(http->ClientPtr());
    auto m = Make(desktop);
    m.AppEvent_Purchase("honey_1", "purchase_end", "failed : UserCancelled");
    m.SendAppEventList("MOBILE_LEVEL_END", {std::string("current_play_level"), 3, std::string("is_clear_level"), true});
    const std::vector<std::string> steps = {"OPEN_AD_WINDOW", "WATCH_AD_START", "WATCH_AD_FINISH", "REPORT_AD"};
    const EnumADState states[] = {EnumADState::OPEN_AD_WINDOW, EnumADState::WATCH_AD_START,
                                  EnumADState::WATCH_AD_FINISH, EnumADState::REPORT_AD};
    // No frame has been stepped yet, so six events are waiting together and their order of sending
    // is put to the test.
    for (EnumADState state : states) m.AppEvent_AD("RESET_TOKEN_SHOP_TIMER", state);

    nlohmann::json rows;
    StepUntilReal(h, [&] {
        // Ordered by id, so the rows show the order in which the service stored the events.
        rows = standin.Query("SELECT event_name, params FROM social_app_events ORDER BY id");
        return rows.size() >= 6;
    });
    ASSERT_EQ(rows.size(), 6u) << rows.dump(1);
    EXPECT_EQ(rows[0]["event_name"], "MOBILE_PURCHASE");
    // The parameters are stored as JSON text and compared as such, which checks order and types
    // together: clear_level is the number 12, current_honey the text "340".
    EXPECT_EQ(rows[0]["params"],
              R"({"product_id":"honey_1","step":"purchase_end","pruchase_result":"failed : UserCancelled",)"
              R"("is_first_login":false,"is_payed_user":false,"clear_level":12,"current_honey":"340"})");
    EXPECT_EQ(rows[1]["event_name"], "MOBILE_LEVEL_END");
    EXPECT_EQ(rows[1]["params"],
              R"({"current_play_level":3,"is_clear_level":true,"is_first_login":false,"is_payed_user":false,)"
              R"("clear_level":12,"current_honey":"340"})");
    // The first two rows are the purchase and the level end, so the ad steps begin at row 2.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(rows[i + 2]["event_name"], "MOBILE_AD");
        EXPECT_EQ(nlohmann::json::parse(rows[i + 2]["params"].get<std::string>())["AD_step"], steps[i]) << i;
    }
}

// A service that refuses or cannot be reached holds nothing up: each event
// is tried once, the next leaves after it, and one warning is logged.
TEST_F(AppEventsTest, AFailedPostIsNotRetriedAndTheNextEventStillLeaves) {
    // Atomic because the server's handler counts on its own thread while the test thread reads it.
    std::atomic<int> posts{0};
    HttpTestServer server;  // outlives the client, which lets its connection go first
    server.Server().Post("/graph/app/activities", [&](const httplib::Request&, httplib::Response& res) {
        // Only the first post gets a 500; the later ones succeed.
        res.status = ++posts == 1 ? 500 : 200;
        res.set_content("{}", "application/json");
    });
    ASSERT_TRUE(server.Start());
    TempDataFolder data;
    engine::Harness h;
    auto http = std::make_shared<engine::HttpSystem>();
    h.AddSystem(http);
    platform::SocialSignInOptions options;
    options.graphUrl = server.Url("/graph");
    auto desktop = std::make_shared<platform::DesktopSocialAppEvents>(options);
    desktop->SetHttpClient(http->ClientPtr());
    auto m = Make(desktop);
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) m.AppEvent_SpendHoney("ticket", 10 + i);
    // The count rises inside the handler, before the client has the answer, so the test also waits
    // until no request is in flight.
    StepUntilReal(h, [&] { return posts >= 3 && http->ClientPtr()->InFlight() == 0; });
    // Extra frames give a retry the chance to leave; it would raise the count to four.
    h.Step(5);
    EXPECT_EQ(posts, 3);
    int warnings = 0;
    for (const auto& line : log.Lines(engine::LogLevel::Warning))
        if (line.text.find("did not take an event") != std::string::npos) ++warnings;
    // One refused post, one warning; the two that were accepted add none.
    EXPECT_EQ(warnings, 1);
}

}  // namespace
