/*
 * Checks which local notifications are queued for a player who leaves: a test saves the lives,
 * sends FZ2::Main a focus or quit event and reads ids and delays back from the fake platform. Id 1
 * tells of the next life, 2 of full lives, and 3 to 6 are reminders after longer and longer
 * absence. The lives must be saved before the event. The overrides and the notification state are
 * static, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bridges/LocalNotification.h"
#include "app/settings/StaticSet.h"
#include "app/state/Main.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Harness.h"
#include "platform/fakes/FakePlatform.h"
#include "support/DataStoreFixture.h"

using Tarnwick::LocalData::LocalDataManager;
using Kind = platform::FakeLocalNotifications::Call::Kind;

namespace {

class NotificationScheduleTest : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        Boot();
        LocalNotification::ResetForTests();
        FZ2::Main::ResetOverridesForTests();
        // Seconds one life takes to come back, pinned here because the expected delays are worked
        // out from it.
        StaticSet::MAX_HEART_PROCESS_TIME = 1200;
    }
    void TearDown() override {
        LocalNotification::ResetForTests();
        FZ2::Main::ResetOverridesForTests();
        DataStoreFixture::TearDown();
    }
    // Lives and countdown go to the local info, the maximum to the user info. Each record is
    // loaded, changed and saved, so its other fields keep their values.
    void SetLives(int32_t lives, int32_t secondsToNext, int32_t maxLives = 5) {
        auto local = LocalDataManager::Load_LOCAL_INFO();
        local->heart = lives;
        local->heart_process_time = secondsToNext;
        LocalDataManager::Save_LOCAL_INFO(local, true);
        auto user = LocalDataManager::Load_USER_INFO();
        user->max_heart = maxLives;
        LocalDataManager::Save_USER_INFO(user);
    }
    std::vector<int32_t> PendingIds() const {
        std::vector<int32_t> ids;
        for (const auto& p : fakes_.notifications->Pending()) ids.push_back(p.id);
        return ids;
    }
    int64_t DelayOf(int32_t id) const {
        const auto* n = fakes_.notifications->Find(id);
        // -1 means that no such notification is pending; 0 would not do, since it is a delay that
        // a test expects.
        return n ? n->delaySeconds : -1;
    }

    platform::FakePlatform fakes_;
};

TEST_F(NotificationScheduleTest, NoLivesSchedulesTheNextLifeAndTheAbsenceReminders) {
    SetLives(0, 300);
    FZ2::Main main;
    main.OnApplicationFocus(false);
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{1, 3, 4, 5, 6}));
    EXPECT_EQ(DelayOf(1), 300);
    // The reminders wait 1, 3, 7 and 14 days, given in seconds: 3 x 86400 = 259200.
    EXPECT_EQ(DelayOf(3), 86400);
    EXPECT_EQ(DelayOf(4), 259200);
    EXPECT_EQ(DelayOf(5), 604800);
    EXPECT_EQ(DelayOf(6), 1209600);
    for (const auto& n : fakes_.notifications->Pending()) {
        EXPECT_EQ(n.title, "Frimpo2");
        EXPECT_EQ(n.profile, "default");
    }
    EXPECT_EQ(fakes_.notifications->Find(6)->text, "We missed you, My friend. Have some fun with a free gift!");
}

TEST_F(NotificationScheduleTest, SomeLivesMissingSchedulesLivesFull) {
    SetLives(3, 200);
    FZ2::Main main;
    main.OnApplicationFocus(false);
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{2, 3, 4, 5, 6}));
    // Two of five lives are missing: the first arrives in 200 s, the other takes a full 1200 s
    // more, so lives are full after 1400 s.
    EXPECT_EQ(DelayOf(2), 200 + 1 * 1200);
}

TEST_F(NotificationScheduleTest, FullLivesScheduleOnlyTheReminders) {
    SetLives(5, 0);
    FZ2::Main main;
    main.OnApplicationFocus(false);
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{3, 4, 5, 6}));
}

TEST_F(NotificationScheduleTest, ReturningCancelsEverythingAndLeavingSchedulesAFreshSet) {
    SetLives(0, 300);
    FZ2::Main main;
    main.OnApplicationFocus(false);
    fakes_.notifications->calls.clear();

    main.OnApplicationFocus(true);
    EXPECT_TRUE(fakes_.notifications->Pending().empty());
    // Coming back makes this one call and schedules nothing new.
    ASSERT_EQ(fakes_.notifications->calls.size(), 1u);
    EXPECT_EQ(fakes_.notifications->calls[0].kind, Kind::CancelAll);

    SetLives(3, 200);
    fakes_.notifications->calls.clear();
    main.OnApplicationFocus(false);
    // Cancelled first, then the new set.
    ASSERT_FALSE(fakes_.notifications->calls.empty());
    EXPECT_EQ(fakes_.notifications->calls[0].kind, Kind::CancelAll);
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{2, 3, 4, 5, 6}));

    // Quitting schedules a fresh set too.
    fakes_.notifications->calls.clear();
    main.OnApplicationQuit();
    EXPECT_EQ(fakes_.notifications->calls[0].kind, Kind::CancelAll);
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{2, 3, 4, 5, 6}));
}

TEST_F(NotificationScheduleTest, TextsAreDrawnFromTheirSetsAndOverridesReplaceDelays) {
    SetLives(0, 300);
    FZ2::Main main;
    // pickText gets the size of a text set and returns an index. Taking the last one makes the
    // choice predictable, to be compared with back().
    main.pickText = [](int count) { return count - 1; };
    FZ2::Main::HeartAddedNotificationForDebug = 5;
    FZ2::Main::SevenDaysNotificationForDebug = 0;
    main.SetNotification();
    EXPECT_EQ(DelayOf(1), 5);
    // An override of 0 counts as a delay, not as unset; id 4 has no override and keeps its three
    // days.
    EXPECT_EQ(DelayOf(5), 0);
    EXPECT_EQ(DelayOf(4), 259200);
    EXPECT_EQ(fakes_.notifications->Find(1)->text, FZ2::Main::OneLifeTexts().back());
    EXPECT_EQ(fakes_.notifications->Find(3)->text, FZ2::Main::DailyBonusTexts().back());
    EXPECT_EQ(fakes_.notifications->Find(4)->text, FZ2::Main::AbsentTexts().back());
}

TEST_F(NotificationScheduleTest, AFailedPackageSchedulesNothing) {
    // Has to be set before Main is built, because the error is already in the log once the
    // constructor returns.
    fakes_.notifications->initializeResult = false;
    engine::LogCapture log;
    SetLives(0, 300);
    FZ2::Main main;
    EXPECT_TRUE(log.Contains("Failed to initialize the notification manager.", engine::LogLevel::Error));
    main.OnApplicationFocus(false);
    EXPECT_TRUE(fakes_.notifications->Pending().empty());
    EXPECT_EQ(LocalNotification::SendNotification(1, 10, "t", "m", "default"), 0);
}

}  // namespace
