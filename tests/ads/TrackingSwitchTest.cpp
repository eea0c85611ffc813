// The tracking-permission prompt's server switch against the stand-in
// common-configuration endpoint over loopback HTTPS: the form body as it
// arrives, the answers that enable the prompt and those that do not, and the
// manager that asks the switch before it may prompt.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "ads/analytics/AppTrackingTransparencyServerRequest.h"
#include "app/consent/TrackingTransparency.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpSystem.h"
#include "support/HttpTestServer.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"

namespace {

using FZ2::Analytics::AppTrackingTransparencyServerRequest;

class TrackingSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        http_ = std::make_shared<engine::HttpSystem>();
        h_.AddSystem(http_);
        ASSERT_TRUE(standin_.Ok()) << standin_.Error();
        settings_.url = standin_.BaseUrl() + "integration-backend/Api/CommonConfig.php";
        settings_.caFile = StandinServer::CaFile();
        settings_.timeoutSeconds = 5.0;
    }
    bool WaitFor(const std::function<bool()>& condition) {
        return StepUntilReal(h_, condition, std::chrono::seconds(20));
    }
    std::optional<bool> Ask(const std::string& index, const std::string& version = "1.0.0") {
        // The request is local to the call, so this function keeps stepping until the answer is in
        // before it lets the object go.
        AppTrackingTransparencyServerRequest request(settings_, http_->ClientPtr());
        std::optional<bool> enabled;
        int calls = 0;
        request.Send(index, version, [&](bool e) {
            enabled = e;
            ++calls;
        });
        EXPECT_TRUE(WaitFor([&] { return enabled.has_value(); }));
        // Further frames after the answer, so that a second call of the callback would be caught
        // by the count.
        for (int i = 0; i < 50; ++i) h_.Step();
        EXPECT_EQ(calls, 1);
        return enabled;
    }

    TempDataFolder data_;
    engine::Harness h_;
    StandinServer standin_;
    std::shared_ptr<engine::HttpSystem> http_;
    FZ2::Analytics::CommonConfigSettings settings_;
};

TEST_F(TrackingSwitchTest, TheFormCarriesTheGameIndexAndVersion) {
    EXPECT_EQ(Ask("3", "2.4.1"), true);
    const auto calls = standin_.Query("SELECT packet_param, status FROM cc_calls ORDER BY id");
    ASSERT_EQ(calls.size(), 1u);
    // Compared as text, so the order of the keys and the lack of spaces count, and both values
    // must arrive as strings.
    EXPECT_EQ(calls[0]["packet_param"], R"({"game_index":"3","game_version":"2.4.1"})");
    EXPECT_EQ(calls[0]["status"], 200);
}

// What the endpoint answers, and what the switch makes of it.
TEST_F(TrackingSwitchTest, OnlyAnEnableOfOneTurnsThePromptOn) {
    struct Case {
        const char* name;
        int attEnable;  // -1: the index has no row (no return_data)
        const char* index;
        bool expected;
    };
    const Case cases[] = {
        {"enabled", 1, "3", true},
        {"two", 2, "3", false},
        {"zero", 0, "3", false},
        {"unknown index", -1, "9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unknown index has no row to update, so its case leaves the table alone and asks for
        // index 9.
        if (c.attEnable >= 0) {
            ASSERT_EQ(standin_.Execute("UPDATE cc_att SET att_enable=?1 WHERE game_index='3'", {c.attEnable}), 1);
        }
        EXPECT_EQ(Ask(c.index), c.expected);
    }
    // A version of its own wins over the index's "*" row.
    ASSERT_EQ(standin_.Execute("INSERT INTO cc_att VALUES ('3', '9.9.9', 1)"), 1);
    // With the "*" row at 0 and the 9.9.9 row at 1, a yes for 9.9.9 can come only from its own
    // row, while 1.0.0 falls back to "*" and gets a no.
    ASSERT_EQ(standin_.Execute("UPDATE cc_att SET att_enable=0 WHERE game_version='*'"), 1);
    EXPECT_EQ(Ask("3", "9.9.9"), true);
    EXPECT_EQ(Ask("3", "1.0.0"), false);
}

TEST_F(TrackingSwitchTest, EveryFailureIsFalseAndAFailedRequestLogsOneError) {
    struct Case {
        const char* fault;
        size_t errors;
    };
    // An HTTP error status logs one error, but a body that cannot be read logs none. The caller
    // gets false either way.
    const Case cases[] = {{"http:404", 1}, {"http:500", 1}, {"http:503", 1}, {"malformed", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Armed for a single request, so each case spends its own fault and the request after the
        // loop meets a healthy server.
        ASSERT_TRUE(standin_.ArmFault(c.fault, 1, "common_config"));
        engine::LogCapture log;
        EXPECT_EQ(Ask("3"), false);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    }
    // The server answering again turns it back on.
    EXPECT_EQ(Ask("3"), true);
}

TEST(TrackingSwitchAnswer, ReadsTheEnableOrRefusesTheBody) {
    struct Row {
        const char* body;
        std::optional<bool> expected;
    };
    // An object without a usable ATT_ENABLE is still an answer, and that answer is no; the text
    // "1" does not count as the number 1. Nullopt is kept for bodies that are not a JSON object at
    // all, so a caller can tell a no from an unreadable reply.
    const Row rows[] = {
        {R"({"return_code": "0", "return_data": {"ATT_ENABLE": 1}})", true},
        {R"({"return_code": "0", "return_data": {"ATT_ENABLE": 2}})", false},
        {R"({"return_code": "0", "return_data": {"ATT_ENABLE": "1"}})", false},
        {R"({"return_code": "0"})", false},
        {R"({"return_data": null})", false},
        {"[]", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.body);
        std::string error;
        EXPECT_EQ(FZ2::Analytics::ReadAttEnable(r.body, error), r.expected);
    }
}

// A platform prompt whose status the test sets.
struct FakePrompt : ITrackingAuthorizationPrompt {
    TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NOT_DETERMINED;
    int requests = 0;
    engine::Event<> answered;
    TrackingAuthorizationStatus Status() override { return status; }
    void RequestAuthorization() override {
        ++requests;
        // The status changes before the event is raised, so a listener that reads it back sees the
        // final answer. The whole exchange happens inside the call, with no frame in between.
        status = TrackingAuthorizationStatus::AUTHORIZED;
        answered.Raise();
    }
    engine::Event<>& Answered() override { return answered; }
};

// The manager asks the switch once, while the status is undetermined, and
// prompts only when it said yes.
TEST_F(TrackingSwitchTest, TheManagerPromptsOnlyWhenTheServerAllowsIt) {
    for (const int enable : {1, 0}) {
        SCOPED_TRACE(enable);
        // Clears what the manager may have saved in the first pass, so the second starts like a
        // new install.
        engine::Preferences::DeleteAll();
        ASSERT_EQ(standin_.Execute("UPDATE cc_att SET att_enable=?1", {enable}), 1);
        auto prompt = std::make_shared<FakePrompt>();
        auto request = std::make_shared<AppTrackingTransparencyServerRequest>(settings_, http_->ClientPtr());
        AppTrackingTransparencyManager manager(
            prompt,
            [request](const std::string& index, const std::string& version, std::function<void(bool)> done) {
                // The manager's callback is passed straight on, and the captured shared pointer
                // keeps the request alive for as long as the manager holds this function.
                request->Send(index, version, std::move(done));
            },
            AppIndexByBundleName::GetFrimpo2BundleIdentifier(), "1.0.0");
        bool initialized = false;
        manager.Initialize([&] { initialized = true; });
        ASSERT_TRUE(WaitFor([&] { return initialized; }));
        EXPECT_EQ(manager.IsEnabled(), enable == 1);
        // Asked once: a second initialise does not ask again.
        const size_t asked = standin_.Query("SELECT 1 FROM cc_calls").size();
        manager.Initialize();
        for (int i = 0; i < 100; ++i) h_.Step();
        EXPECT_EQ(standin_.Query("SELECT 1 FROM cc_calls").size(), asked);

        bool answered = false;
        manager.Request([&] { answered = true; });
        // The caller is answered by the end of this tick whether or not the prompt was allowed.
        // With the switch off the callback still runs, but the prompt is never requested.
        manager.Tick();
        EXPECT_TRUE(answered);
        EXPECT_EQ(prompt->requests, enable == 1 ? 1 : 0);
    }
}

}  // namespace
