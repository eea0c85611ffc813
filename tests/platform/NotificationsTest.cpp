#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "platform/fakes/FakeLocalNotifications.h"
#include "platform/notifications/DesktopLocalNotifications.h"

using platform::LocalNotificationRequest;

namespace {

LocalNotificationRequest Request(int32_t id, int64_t delay, std::string text = "One More Chance! One More Fun!") {
    LocalNotificationRequest r;
    r.id = id;
    r.delaySeconds = delay;
    r.title = "Frimpo2";
    r.text = std::move(text);
    r.profile = "default";
    return r;
}

}  // namespace

TEST(DesktopNotificationsTest, NothingIsScheduledBeforeInitialisation) {
    engine::LogCapture log;
    platform::DesktopLocalNotifications notifications;
    EXPECT_FALSE(notifications.IsInitialized());
    EXPECT_EQ(notifications.Schedule(Request(1, 300)), 0);
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_TRUE(log.Contains("not initialised", engine::LogLevel::Warning));
    notifications.CancelAll();  // harmless
}

TEST(DesktopNotificationsTest, TheScheduleIsKeptLoggedAndReplacedById) {
    engine::Harness harness;  // the engine's wall clock: 2026-01-01 00:00:00 UTC
    platform::DesktopLocalNotifications notifications;
    ASSERT_TRUE(notifications.Initialize());
    EXPECT_TRUE(notifications.Initialize());

    EXPECT_EQ(notifications.Schedule(Request(1, 300)), 1);
    EXPECT_EQ(notifications.Schedule(Request(3, 86400, "Today is another day. New Daily Bonus is ready!")), 3);
    EXPECT_EQ(notifications.Schedule(Request(6, 1209600)), 6);
    ASSERT_EQ(notifications.Pending().size(), 3u);
    const auto* daily = notifications.Find(3);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->request.title, "Frimpo2");
    EXPECT_EQ(daily->request.profile, "default");
    EXPECT_DOUBLE_EQ(daily->scheduledAt, engine::Harness::kStartWallClock);
    EXPECT_DOUBLE_EQ(daily->fireAt, engine::Harness::kStartWallClock + 86400);
    EXPECT_TRUE(harness.Log().Contains(
        "Local notification 3 scheduled in 86400 s (profile \"default\"): \"Frimpo2\" / \"Today is another day. "
        "New Daily Bonus is ready!\"",
        engine::LogLevel::Info));

    // The same id again replaces the pending one.
    EXPECT_EQ(notifications.Schedule(Request(1, 1400)), 1);
    ASSERT_EQ(notifications.Pending().size(), 3u);
    EXPECT_EQ(notifications.Find(1)->request.delaySeconds, 1400);

    notifications.Cancel(6);
    EXPECT_EQ(notifications.Find(6), nullptr);
    EXPECT_TRUE(harness.Log().Contains("Local notification 6 cancelled", engine::LogLevel::Info));
    notifications.CancelAll();
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_TRUE(harness.Log().Contains("Local notifications: all cancelled (2 were pending)", engine::LogLevel::Info));
}

TEST(DesktopNotificationsTest, BadRequestsAreRefusedOrClamped) {
    engine::LogCapture log;
    platform::DesktopLocalNotifications notifications;
    notifications.Initialize();
    EXPECT_EQ(notifications.Schedule(Request(0, 10)), 0);
    EXPECT_EQ(notifications.Schedule(Request(-2, 10)), 0);
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    EXPECT_EQ(notifications.Schedule(Request(2, -30)), 2);
    EXPECT_EQ(notifications.Find(2)->request.delaySeconds, 0);
    EXPECT_TRUE(log.Contains("below 0", engine::LogLevel::Warning));
}

TEST(FakeNotificationsTest, RecordsTheCallsInOrderAndCanFailToInitialise) {
    platform::FakeLocalNotifications fake;
    fake.initializeResult = false;
    EXPECT_FALSE(fake.Initialize());
    EXPECT_EQ(fake.Schedule(Request(3, 86400)), 0);
    EXPECT_TRUE(fake.Pending().empty());

    fake.initializeResult = true;
    EXPECT_TRUE(fake.Initialize());
    fake.CancelAll();
    EXPECT_EQ(fake.Schedule(Request(3, 86400)), 3);
    EXPECT_EQ(fake.Schedule(Request(3, 100)), 3);
    fake.Cancel(3);
    using Kind = platform::FakeLocalNotifications::Call::Kind;
    ASSERT_EQ(fake.calls.size(), 5u);
    EXPECT_EQ(fake.calls[0].kind, Kind::Schedule);
    EXPECT_EQ(fake.calls[1].kind, Kind::CancelAll);
    EXPECT_EQ(fake.calls[3].request.delaySeconds, 100);
    EXPECT_EQ(fake.calls[4].kind, Kind::Cancel);
    EXPECT_TRUE(fake.Pending().empty());
    EXPECT_EQ(fake.initializeCalls, 2);
}
