/*
 * Checks the desktop analytics and attribution SDKs and their fakes by what a call leaves behind:
 * log lines caught by a LogCapture, and the entries the object keeps. Each test builds its own SDK
 * object, so the expected counts and indexes follow only from the calls in that test. A dependency
 * check takes two steps: the request stores a callback, and a later Poll() or
 * CompleteDependencyCheck() runs it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/fakes/FakeAnalytics.h"

using platform::AnalyticsParameters;
using platform::AnalyticsRecord;

TEST(DesktopAnalyticsTest, EventsAndPurchasesAreLoggedAndRecorded) {
    engine::LogCapture log;
    platform::DesktopAnalyticsSdk sdk;
    // The int64_t and std::string wrappers fix the type held for each value; std::get<int64_t>
    // further down throws if the first parameter holds another type.
    sdk.LogEvent("tracking_success_load_COPPA", {{"order", int64_t{1}}, {"version", std::string("1.0.3")}});
    sdk.LogEvent("game_ready");
    sdk.LogPurchase({{"value", 1.99}, {"currency", std::string("USD")}});
    sdk.LogEvent("");  // refused

    // Parameters appear in the order they were passed, with strings in quotes and numbers bare.
    EXPECT_TRUE(log.Contains("Analytics event tracking_success_load_COPPA {order=1, version=\"1.0.3\"}",
                             engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("Analytics purchase {value=1.99, currency=\"USD\"}", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("the name is empty", engine::LogLevel::Error));
    // Four calls leave three entries because the empty name adds none. ASSERT stops the test here,
    // before the indexing below could run past the end.
    ASSERT_EQ(sdk.Records().size(), 3u);
    EXPECT_EQ(sdk.Records()[0].kind, AnalyticsRecord::Kind::Event);
    EXPECT_EQ(std::get<int64_t>(sdk.Records()[0].parameters[0].value), 1);
    EXPECT_EQ(sdk.Records()[1].name, "game_ready");
    EXPECT_EQ(sdk.Records()[2].kind, AnalyticsRecord::Kind::Purchase);
}

TEST(DesktopAnalyticsTest, CrashReportsKeepTheUserIdLinesAndExceptions) {
    engine::LogCapture log;
    platform::DesktopAnalyticsSdk sdk;
    sdk.SetUserId("12345");
    sdk.LogMessage("NetworkManager: answer could not be read");
    try {
        throw std::invalid_argument("bad envelope");
    } catch (const std::exception& e) {
        // The exception arrives as a std::exception reference, yet the name expected below is
        // std::invalid_argument, so it has to come from the object's run-time type.
        sdk.RecordException(e);
    }
    EXPECT_EQ(sdk.UserId(), "12345");
    EXPECT_TRUE(log.Contains("Crash log: NetworkManager: answer could not be read", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("Crash report: exception std::invalid_argument: bad envelope", engine::LogLevel::Info));
    // SetUserId and LogMessage leave an entry each, which puts the exception at index 2.
    ASSERT_EQ(sdk.Records().size(), 3u);
    EXPECT_EQ(sdk.Records()[2].kind, AnalyticsRecord::Kind::Exception);
    EXPECT_EQ(sdk.Records()[2].name, "std::invalid_argument");
    EXPECT_EQ(sdk.Records()[2].text, "bad envelope");
}

TEST(DesktopAnalyticsTest, TheRecordKeepsOnlyTheLatestEntries) {
    engine::LogCapture log;  // keeps the lines off stderr
    platform::DesktopAnalyticsSdk sdk;
    // Five events too many push out the five oldest, e0 to e4, so the front entry must be e5.
    for (size_t i = 0; i < platform::DesktopAnalyticsSdk::kMaxRecords + 5; ++i)
        sdk.LogEvent("e" + std::to_string(i));
    ASSERT_EQ(sdk.Records().size(), platform::DesktopAnalyticsSdk::kMaxRecords);
    EXPECT_EQ(sdk.Records().front().name, "e5");
}

TEST(DesktopAnalyticsTest, TheDependencyCheckAnswersOnceAtTheNextPoll) {
    platform::DesktopAnalyticsSdk sdk;
    int calls = 0;
    sdk.CheckAndFixDependencies([&](platform::DependencyStatus status) {
        ++calls;
        EXPECT_EQ(status, platform::DependencyStatus::Available);
    });
    // The request must not run the callback itself; the first Poll does, and the second finds
    // nothing left to answer.
    EXPECT_EQ(calls, 0);
    sdk.Poll();
    sdk.Poll();
    EXPECT_EQ(calls, 1);
}

TEST(DesktopAttributionTest, StartsOnceAndTracksRevenueEvents) {
    engine::LogCapture log;
    platform::DesktopAttributionSdk sdk;
    // An event sent before Start draws a warning but is still kept: it is the first of the two
    // entries counted at the end. Without a revenue, the empty currency is accepted.
    sdk.TrackEvent({"abc123", std::nullopt, "", ""});
    EXPECT_TRUE(log.Contains("before the SDK was started", engine::LogLevel::Warning));

    // A refused Start leaves the SDK unstarted, so the next one, with a real token, can still
    // succeed.
    sdk.Start({"", platform::AttributionEnvironment::Production, platform::AttributionLogLevel::Info});
    EXPECT_FALSE(sdk.IsStarted());
    EXPECT_TRUE(log.Contains("the app token is empty", engine::LogLevel::Error));

    sdk.Start({"apptoken1234", platform::AttributionEnvironment::Production, platform::AttributionLogLevel::Info});
    EXPECT_TRUE(sdk.IsStarted());
    EXPECT_TRUE(log.Contains("Attribution: started (production, log level Info)", engine::LogLevel::Info));
    EXPECT_FALSE(log.Contains("apptoken1234"));  // the token stays out of the log
    // Once started, another Start changes nothing: the first token stays in the configuration.
    sdk.Start({"other", platform::AttributionEnvironment::Sandbox, platform::AttributionLogLevel::Verbose});
    EXPECT_EQ(sdk.Config().appToken, "apptoken1234");

    sdk.TrackEvent({"rev456", 4.99, "USD", "GPA.1234-5678"});
    EXPECT_TRUE(log.Contains("Attribution event rev456 revenue 4.99 USD transaction GPA.1234-5678",
                             engine::LogLevel::Info));
    ASSERT_EQ(sdk.Events().size(), 2u);
    EXPECT_EQ(sdk.Events()[1].transactionId, "GPA.1234-5678");
}

TEST(DesktopAttributionTest, MalformedEventsAreRefused) {
    // Pairs an event with a fragment of the error its refusal must log.
    struct Case {
        platform::AttributionEvent event;
        const char* why;
    };
    // Each event breaks one rule and is otherwise well formed. NaN has its own row because it
    // compares false with everything, so a test for less than zero alone would let it through.
    const Case cases[] = {
        {{"", 1.0, "USD", "t"}, "the event token is empty"},
        {{"rev456", -1.0, "USD", "t"}, "is not an amount"},
        {{"rev456", std::nan(""), "USD", "t"}, "is not an amount"},
        {{"rev456", 1.0, "", "t"}, "has no currency"},
    };
    platform::DesktopAttributionSdk sdk;
    sdk.Start({"apptoken1234", platform::AttributionEnvironment::Sandbox, platform::AttributionLogLevel::Info});
    for (const auto& c : cases) {
        // A fresh capture for each case keeps an earlier refusal from satisfying a later check, as
        // two rows expect the same text.
        engine::LogCapture log;
        sdk.TrackEvent(c.event);
        EXPECT_TRUE(log.Contains(c.why, engine::LogLevel::Error)) << c.why;
    }
    EXPECT_TRUE(sdk.Events().empty());
}

TEST(FakeAnalyticsTest, RecordsExactlyWhatWasSent) {
    platform::FakeAnalyticsSdk analytics;
    int checks = 0;
    analytics.CheckAndFixDependencies([&](platform::DependencyStatus s) {
        ++checks;
        EXPECT_EQ(s, platform::DependencyStatus::UnavailableMissing);
    });
    // The return value is the number of callbacks answered: 1 for the waiting check, then 0
    // because completing it used the callback up.
    EXPECT_EQ(analytics.CompleteDependencyCheck(platform::DependencyStatus::UnavailableMissing), 1u);
    EXPECT_EQ(analytics.CompleteDependencyCheck(platform::DependencyStatus::Available), 0u);
    EXPECT_EQ(checks, 1);

    analytics.LogEvent("error_json_parsing", {{"error_code", int64_t{50004}}});
    analytics.LogPurchase();
    analytics.RecordException(std::runtime_error("x"));
    // Events, purchases and exceptions go to separate lists, so the purchase and the exception
    // must not show up among the event names.
    EXPECT_EQ(analytics.EventNames(), std::vector<std::string>{"error_json_parsing"});
    EXPECT_EQ(analytics.purchases.size(), 1u);
    ASSERT_EQ(analytics.exceptions.size(), 1u);
    EXPECT_EQ(analytics.exceptions[0].type, "std::runtime_error");

    platform::FakeAttributionSdk attribution;
    attribution.Start({"token", platform::AttributionEnvironment::Production, platform::AttributionLogLevel::Info});
    attribution.TrackEvent({"rev456", 0.99, "KRW", "t1"});
    EXPECT_TRUE(attribution.IsStarted());
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0].currency, "KRW");
}
