// The publisher's analytics client and the analytics handler against the
// stand-in collector over real HTTPS: order, exact bodies, retry waits on
// the virtual clock, refused events, the backup across a kill.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/analytics/AnalyticsHandler.h"
#include "ads/analytics/VoxtelAnalyticsManager.h"
#include "app/events/GameEventManager.h"
#include "app/routines/CoroutineManager.h"
#include "board/core/GamePlayDatas.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpSystem.h"
#include "level/services/LevelEvents.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"

namespace {

namespace va = Voxtel::Analytics;
namespace ge = FZ2::GameEvent;

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Preferences::DeleteAll();
        ASSERT_TRUE(standin_.Ok()) << standin_.Error();
        harness_.AddSystem(http_);
        // Instance() is owned elsewhere, so the shared pointer gets a deleter that does nothing;
        // the default one would delete the singleton at the end of the first test.
        routines_ = std::shared_ptr<Voxtel::Util::ICoroutineManager>(Voxtel::Util::CoroutineManager::Instance(),
                                                                    [](Voxtel::Util::ICoroutineManager*) {});
    }
    // A configuration registered by one test would otherwise be found by the next one in the same
    // process.
    void TearDown() override {
        engine::Settings::Clear();
        engine::Preferences::DeleteAll();
    }

    va::VoxtelAnalyticsConfig Config(double retry = 2.0) const {
        va::VoxtelAnalyticsConfig c;
        c.URL = standin_.BaseUrl() + "analytics/v1/events";
        c.CaFile = StandinServer::CaFile();
        c.RetryDuration = retry;
        return c;
    }
    // The same values under the member names of the settings asset, for the handler, which is not
    // given a config struct.
    nlohmann::json ConfigJson(double retry = 2.0) const {
        const auto c = Config(retry);
        return {{"url", c.URL}, {"api_key", c.APIKey}, {"ca_file", c.CaFile}, {"retry_duration", retry}};
    }

    // An empty `userId` stands for a player who is not yet identified.
    std::shared_ptr<va::VoxtelAnalyticsManager> MakeClient(std::string userId = "user-1") {
        va::VoxtelAnalyticsManager::Parts parts;
        parts.http = http_->ClientPtr();
        parts.routines = routines_;
        parts.user = std::make_shared<Voxtel::UserId::UserInformation>(userId, "device-1");
        parts.deviceId = "device-1";
        return std::make_shared<va::VoxtelAnalyticsManager>(std::move(parts));
    }

    // Steps frames (giving loopback a millisecond each) until `done`, for at
    // most 20 s of real time.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit uses the real clock because the sockets need real time, while the harness
        // clock moves only with the frames. A condition that already holds returns true without
        // stepping a frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness_.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps until the client's queue is empty.
    bool Drain(const va::VoxtelAnalyticsManager& client) {
        // Both conditions are needed: a test that reads the rows while a request is still under
        // way could miss the last one.
        return StepUntil([&] { return client.Queue().empty() && !client.IsSending(); });
    }
    // There is one row for each attempt, refused ones included, in the order of arrival. A retried
    // event therefore shows up several times.
    nlohmann::json Rows() const {
        return standin_.Query("SELECT ev_name, body, status FROM an_events ORDER BY id");
    }
    // Attempts that the collector refused are left out, so a retried event counts once here.
    std::vector<std::string> AcceptedNames() const {
        std::vector<std::string> names;
        for (const auto& r : standin_.Query("SELECT ev_name FROM an_events WHERE accepted=1 ORDER BY id"))
            names.push_back(r["ev_name"].get<std::string>());
        return names;
    }

    // Members are destroyed in reverse order, so the data folder and the server are created before
    // the HTTP system and outlast the fixture's hold on it.
    TempDataFolder folder_;
    StandinServer standin_;
    engine::Harness harness_;
    std::shared_ptr<engine::HttpSystem> http_ = std::make_shared<engine::HttpSystem>();
    std::shared_ptr<Voxtel::Util::ICoroutineManager> routines_;
};

TEST(AnalyticsNumbers, SixDecimalsHalvesToEven) {
    struct Case {
        va::EventParam param;
        double expected;
    };
    const std::vector<Case> cases = {
        {{"price", 0.99f}, 0.99},         {{"price", 2.5f}, 2.5},          {{"n", 7}, 7.0},
        {{"d", 1.2345675}, 1.234568},     {{"d", 1.2345665}, 1.234566},    {{"d", 0.0000005}, 0.0},
        {{"d", 0.0000015}, 0.000002},     {{"d", -2.0000005}, -2.0},       {{"d", 9.9999995}, 10.0},
        {{"d", 1.23456751}, 1.234568},    {{"f", 1.1f}, 1.1},              {{"d", 123456.0000004}, 123456.0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.param.NumericValue) << c.param.Key;
        EXPECT_EQ(*c.param.NumericValue, c.expected) << c.param.Key << " " << c.expected;
    }
    // The unused value is written as an explicit null, and the members keep this order; a plain
    // nlohmann::json object would sort them by name and put numeric_value before string_value.
    EXPECT_EQ(va::EventParam("price", 0.99f).ToJson().dump(), R"({"key":"price","string_value":null,"numeric_value":0.99})");
}

TEST_F(AnalyticsClientTest, EventsReachTheCollectorInOrderWithExactBodies) {
    auto bus = std::make_shared<Voxtel::GameEvent::GameEventManager>();
    engine::Settings::Register(va::VoxtelAnalyticsConfig::kAssetName, ConfigJson());
    FZ2::Analytics::AnalyticsParts parts;
    parts.bus = bus;
    parts.routines = routines_;
    parts.http = http_->ClientPtr();
    parts.userId = [] { return std::string("uid-42"); };
    parts.deviceId = [] { return std::string("dev-9"); };
    FZ2::Analytics::AnalyticsHandler handler([parts] { return parts; });
    handler.PreInitialize();

    bus->Fire(ge::SessionStart{});
    bus->Fire(ge::SessionStart{});  // a second one starts nothing again
    // The booster event below is built without a level, so the 3 in its body comes from this
    // global.
    FZ2::GamePlayDatas::currentPlayLevel = 3;
    // These events are fired under the interface type, not their concrete ones, whereas
    // SessionStart is fired under its own type.
    auto fire = [&](const ge::IAnalyticsEvent& e) { bus->Fire<ge::IAnalyticsEvent>(e); };
    fire(ge::LevelRetryEvent(3));
    fire(ge::LevelStartEvent(3));
    fire(ge::InGameBoosterUsedEvent(0, "hammer"));
    fire(ge::RewardAdsImpressionEvent("honey_shop"));
    // Level 0 is a real value here and is sent as a parameter; the call above gives no level and
    // its body has the purpose alone.
    fire(ge::RewardAdsImpressionEvent("failed_add_move", 0));
    fire(ge::LevelClearEvent(3, 2));
    fire(ge::TimeInGameFirstLoadingEvent(1234));
    ASSERT_TRUE(Drain(*handler.PublisherClient())) << handler.PublisherClient()->Queue().size() << " " << handler.PublisherClient()->IsSending() << Rows().dump();

    const char* u = R"("user_id":"uid-42","p_user_id":"dev-9")";
    auto num = [](const char* k, const char* v) {
        return std::string(R"({"key":")") + k + R"(","string_value":null,"numeric_value":)" + v + "}";
    };
    auto text = [](const char* k, const char* v) {
        return std::string(R"({"key":")") + k + R"(","string_value":")" + v + R"(","numeric_value":null})";
    };
    // The bodies tell an empty list from no list: "registered" has params [] and a null user,
    // while "session_start" has params null and the user's id. The remaining moves travel as the
    // text "0", not as a number.
    const std::vector<std::string> expected = {
        R"({"ev_name":"registered","user_id":null,"p_user_id":"dev-9","params":[]})",
        std::string(R"({"ev_name":"session_start",)") + u + R"(,"params":null})",
        std::string(R"({"ev_name":"registered_ingame",)") + u + R"(,"params":null})",
        std::string(R"({"ev_name":"level_retry",)") + u + R"(,"params":[)" + num("level", "3") + "]}",
        std::string(R"({"ev_name":"level_start",)") + u + R"(,"params":[)" + num("level", "3") + "]}",
        std::string(R"({"ev_name":"ingame_booster_used",)") + u + R"(,"params":[)" + num("level", "3") + "," +
            text("left_moves", "0") + "," + text("item_id", "hammer") + "]}",
        std::string(R"({"ev_name":"reward_ads_impression",)") + u + R"(,"params":[)" + text("purpose", "honey_shop") +
            "]}",
        std::string(R"({"ev_name":"reward_ads_impression",)") + u + R"(,"params":[)" +
            text("purpose", "failed_add_move") + "," + num("level", "0") + "]}",
        std::string(R"({"ev_name":"level_clear",)") + u + R"(,"params":[)" + num("level", "3") + "," +
            num("stars", "2") + "]}",
        std::string(R"({"ev_name":"time_ingame_first_loading",)") + u + R"(,"params":[)" + num("time", "1234") +
            "]}",
    };
    // Bodies are compared as text, so member order and number format count as well as the values.
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), expected.size()) << rows.dump(1);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i]["body"].get<std::string>(), expected[i]) << i;
        EXPECT_EQ(rows[i]["status"].get<int>(), 200) << i;
    }

    // "registered" and "registered_ingame" are once per installation.
    FZ2::Analytics::AnalyticsHandler again([parts] { return parts; });
    again.PreInitialize();
    // Both handlers share one bus. Without this the first would also answer the next SessionStart,
    // and two events would arrive instead of one.
    handler.Dispose();
    bus->Fire(ge::SessionStart{});
    ASSERT_TRUE(Drain(*again.PublisherClient()));
    // Ten events were accepted before, so eleven now means that only session_start was added and
    // neither registration event was repeated.
    EXPECT_EQ(AcceptedNames().size(), expected.size() + 1);
    EXPECT_EQ(AcceptedNames().back(), "session_start");
}

TEST_F(AnalyticsClientTest, SessionStartNeedsAUserUnlessTold) {
    auto client = MakeClient("");
    auto c = Config();
    // Keeps the registration event out of the queue, so the counts below concern session_start
    // alone.
    c.SendRegisteredEvent = false;
    client->SetUpConfig(c);
    client->Initialize();
    EXPECT_TRUE(client->Queue().empty());
    c.IgnoreUserIdForSessionStartEvent = true;
    client->SetUpConfig(c);
    client->Initialize();
    ASSERT_EQ(client->Queue().size(), 1u);
    EXPECT_EQ(client->Queue().front().EventData.EventName, "session_start");
    client->LogEvent("", std::nullopt);  // refused
    EXPECT_EQ(client->Queue().size(), 1u);
}

TEST_F(AnalyticsClientTest, FailedUploadsWaitLongerOnTheVirtualClock) {
    auto client = MakeClient();
    auto c = Config(2.0);
    c.SendRegisteredEvent = false;
    client->SetUpConfig(c);
    // The collector answers the first two uploads with 503 and still records them, which is how
    // the attempts can be counted.
    ASSERT_TRUE(standin_.ArmFault("http:503", 2, "analytics_event"));
    client->LogEvent("level_start", std::vector<va::EventParam>{{"level", 1}});
    auto attempts = [&] { return Rows().size(); };
    ASSERT_TRUE(StepUntil([&] { return client->RetryCount() == 1; }));
    EXPECT_EQ(attempts(), 1u);
    // Stops 0.2 s short of the first wait of 2 s. Advance moves the virtual clock, so the test
    // does not really wait that long.
    harness_.Advance(1.8);
    EXPECT_EQ(attempts(), 1u) << "retried before 2 s";
    ASSERT_TRUE(StepUntil([&] { return client->RetryCount() == 2; }));
    EXPECT_EQ(attempts(), 2u);
    harness_.Advance(3.8);
    EXPECT_EQ(attempts(), 2u) << "the second wait is 4 s";
    ASSERT_TRUE(StepUntil([&] { return client->Queue().empty(); }));
    // A successful upload sets the count back to zero, so a later failure does not inherit the
    // longer wait.
    EXPECT_EQ(client->RetryCount(), 0);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["status"], 503);
    EXPECT_EQ(rows[1]["status"], 503);
    EXPECT_EQ(rows[2]["status"], 200);
    // A retry sends the same body again, not one built anew with other content.
    EXPECT_EQ(rows[0]["body"], rows[2]["body"]);
}

TEST_F(AnalyticsClientTest, ARefusedEventIsDroppedAndTheQueueGoesOn) {
    auto client = MakeClient();
    auto c = Config(0.5);
    c.SendRegisteredEvent = false;
    client->SetUpConfig(c);
    // Exactly three refusals are armed. If the client tried "bad_one" a fourth time, that attempt
    // would succeed and take the place of "level_start" in the fourth row.
    ASSERT_TRUE(standin_.ArmFault("http:400", 3, "analytics_event"));
    client->LogEvent("bad_one", std::nullopt);
    client->LogEvent("level_start", std::vector<va::EventParam>{{"level", 2}});
    ASSERT_TRUE(Drain(*client));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i]["ev_name"], "bad_one");
    EXPECT_EQ(rows[3]["ev_name"], "level_start");
    EXPECT_EQ(rows[3]["status"], 200);
    // A wrong key is refused by the collector the same way.
    c.APIKey = "not-issued";
    client->SetUpConfig(c);
    client->LogEvent("level_start", std::nullopt);
    ASSERT_TRUE(Drain(*client));
    // Three attempts with the wrong key, then the event is dropped; without the drop the queue
    // would never drain.
    EXPECT_EQ(standin_.Query("SELECT count(*) AS n FROM an_events WHERE status=401")[0]["n"], 3);
}

TEST_F(AnalyticsClientTest, TheBackupSurvivesAKillAndIsSentFirstAfterTheRestart) {
    // A child process queues three events with no service reachable, then is killed.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No HTTP client and no routines are given, so the child can only queue events and save
        // them.
        va::VoxtelAnalyticsManager::Parts parts;
        parts.user = std::make_shared<Voxtel::UserId::UserInformation>("user-1", "device-1");
        va::VoxtelAnalyticsManager client(std::move(parts));
        va::VoxtelAnalyticsConfig c;
        c.URL = "https://127.0.0.1:1/analytics/v1/events";
        c.SendRegisteredEvent = false;
        client.SetUpConfig(c);
        client.LogEvent("level_start", std::vector<va::EventParam>{{"level", 1}});
        client.LogEvent("level_fail", std::vector<va::EventParam>{{"level", 1}});
        client.LogEvent("level_retry", std::vector<va::EventParam>{{"level", 1}});
        // SIGKILL runs no destructors or exit handlers, so only what LogEvent had already saved
        // can be found afterwards. The _exit below would end the child normally if the signal
        // failed, and the parent's WIFSIGNALED check would then report it.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    // The parent waits for the child's end before it reads the file, so no write can still be
    // going on.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto saved = nlohmann::json::parse(*engine::DataFolder::ReadText(va::VoxtelAnalyticsLocalBackUp::kFileName));
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2]["Index"], 3);

    auto client = MakeClient();
    auto c = Config();
    c.SendRegisteredEvent = false;
    client->SetUpConfig(c);  // restores and starts sending
    client->LogEvent("level_start", std::vector<va::EventParam>{{"level", 2}});
    // Numbering goes on from the restored records, 1 to 3, so the new event gets 4 and stays
    // behind them.
    EXPECT_EQ(client->Queue().back().Index, 4);
    ASSERT_TRUE(Drain(*client));
    EXPECT_EQ(AcceptedNames(), (std::vector<std::string>{"level_start", "level_fail", "level_retry", "level_start"}));
    // An emptied queue is saved as an empty list; the file is not removed.
    EXPECT_EQ(engine::DataFolder::ReadText(va::VoxtelAnalyticsLocalBackUp::kFileName), "[]");
}

TEST_F(AnalyticsClientTest, ADamagedBackupRestoresNothingAndTheIndexWraps) {
    // JSON cut off in the middle, as an interrupted write might leave it. The client must start
    // with an empty queue and not fail.
    const std::string junk = "[{\"Index\":";
    ASSERT_TRUE(engine::DataFolder::WriteBytes(va::VoxtelAnalyticsLocalBackUp::kFileName, junk.data(), junk.size()));
    auto client = MakeClient();
    auto c = Config();
    c.SendRegisteredEvent = false;
    c.URL = "https://127.0.0.1:1/analytics/v1/events";
    client->SetUpConfig(c);
    EXPECT_TRUE(client->Queue().empty());
    // The next index after the largest 32-bit value is 1, not a negative number or zero.
    client->SetLastIndexForTests(std::numeric_limits<int32_t>::max());
    client->LogEvent("level_start", std::nullopt);
    EXPECT_EQ(client->Queue().back().Index, 1);
}

TEST_F(AnalyticsClientTest, TheQueueIsBounded) {
    auto client = MakeClient();
    auto c = Config();
    c.SendRegisteredEvent = false;
    c.URL = "https://127.0.0.1:1/analytics/v1/events";
    client->SetUpConfig(c);
    // Logs 20 events more than fit, without stepping a frame. The last record must be the newest
    // event, so a full queue still takes new events and gives up earlier ones.
    for (size_t i = 0; i < va::VoxtelAnalyticsManager::kMaxQueuedRecords + 20; ++i)
        client->LogEvent("e" + std::to_string(i), std::nullopt);
    EXPECT_EQ(client->Queue().size(), va::VoxtelAnalyticsManager::kMaxQueuedRecords);
    EXPECT_EQ(client->Queue().back().EventData.EventName,
              "e" + std::to_string(va::VoxtelAnalyticsManager::kMaxQueuedRecords + 19));
}

}  // namespace
