// The rules of the system popups that need no game around them: the
// notices' dated choice, the board's layout, the deletion texts, the
// addresses the game agrees to open, and customer support's fields and
// bounded wait.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "platform/fakes/FakeSupportSdk.h"
#include "store/system/CustomerService.h"
#include "store/system/DeleteAccountPopups.h"
#include "store/system/NoticeManager.h"
#include "store/system/Popup_Notice.h"
#include "store/system/SystemParts.h"
#include "support/TempDataFolder.h"

using namespace FZ2;
using namespace FZ2::SystemPopups;

namespace {

// Builds a time point from calendar fields read in the machine's local zone, with the seconds left
// at 0. std::tm counts years from 1900 and months from 0, so 2026 and 12 go in as 126 and 11.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // Minus one lets mktime work out whether daylight saving applies on that date. A fixed 0 or 1
    // could shift the result by an hour in some zones.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class NoticeManagerTest : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so folder_ is already in place when the
    // preferences are loaded again. The reload keeps values that an earlier test held in memory
    // out of this one.
    void SetUp() override { engine::Preferences::Reload(); }
    TempDataFolder folder_;
    NoticeManager notices_;
    // Two minutes before midnight, so a small step of the clock is enough to reach another day.
    std::chrono::system_clock::time_point now_ = LocalTime(2026, 12, 29, 23, 58);
    // The lambda reads now_ on each call instead of copying it, so a test moves time simply by
    // assigning to now_.
    void UseClock() {
        notices_.SetClock([this] { return now_; });
    }
};


// SetDontShowNoticeToday is a toggle, and the tick counts only while the stored time falls on the
// current local day. The same call therefore ticks or unticks depending on what
// IsDontShowNoticeTodayChecked would answer at that moment.
TEST_F(NoticeManagerTest, TheTickHidesTheBoardUntilMidnightAndUntickingClearsIt) {
    UseClock();
    EXPECT_FALSE(notices_.IsDontShowNoticeTodayChecked()) << "nothing stored reads as unticked";
    notices_.SetDontShowNoticeToday();
    EXPECT_TRUE(notices_.IsDontShowNoticeTodayChecked());
    EXPECT_EQ(engine::Preferences::GetInt(NoticeManager::kDontShowKey), 1);
    EXPECT_EQ(engine::Preferences::GetString(NoticeManager::kLastTimeKey), std::to_string(NoticeManager::TicksOf(now_)));

    now_ = LocalTime(2026, 12, 30, 0, 1);  // three minutes later, the next day
    EXPECT_FALSE(notices_.IsDontShowNoticeTodayChecked());
    // The tick from the 29th no longer counts, so this call must set a new one. A toggle that went
    // by the earlier tick without its date would clear it here instead.
    notices_.SetDontShowNoticeToday();  // ticked again: for the new day
    EXPECT_TRUE(notices_.IsDontShowNoticeTodayChecked());
    notices_.SetDontShowNoticeToday();  // and unticked
    EXPECT_FALSE(notices_.IsDontShowNoticeTodayChecked());
    EXPECT_EQ(engine::Preferences::GetInt(NoticeManager::kDontShowKey), 0);

    // Writes the preferences directly, because the manager itself stores a well-formed time. The
    // flag is 1, so only the unreadable time can make the answer false.
    engine::Preferences::SetInt(NoticeManager::kDontShowKey, 1);
    engine::Preferences::SetString(NoticeManager::kLastTimeKey, "not a number");
    EXPECT_FALSE(notices_.IsDontShowNoticeTodayChecked()) << "a damaged time reads as 0, year 1";
}

// A day is 864000000000 ticks, which is 86400 seconds of 10000000 ticks each. The count follows
// the local calendar, so the expected 621355968000000000 holds in whatever zone the test runs.
TEST_F(NoticeManagerTest, TicksCountFromYearOneInTheLocalClock) {
    // 1 January 1970 00:00 local is 719162 days after 1 January of year 1.
    EXPECT_EQ(NoticeManager::TicksOf(LocalTime(1970, 1, 1, 0, 0)), 719162LL * 864000000000LL);
    // The first and last minute of one date must give the same day number, since the daily tick is
    // compared by day and not by elapsed hours.
    EXPECT_EQ(NoticeManager::LocalDayOfTicks(NoticeManager::TicksOf(LocalTime(2026, 12, 29, 0, 0))),
              NoticeManager::LocalDayOfTicks(NoticeManager::TicksOf(LocalTime(2026, 12, 29, 23, 59))));
}

TEST_F(NoticeManagerTest, AListReplacesTheLastOneAndAMissingArrayKeepsIt) {
    notices_.SetNoticeItemList(nlohmann::ordered_json::parse(R"([
        {"seq": 7, "title_img": "https://a.example/1.png", "description": "One", "notice_type": 1, "lines": 2, "link_url": ""},
        {"seq": 9, "title_img": "http://a.example/2.png", "description": "Two", "notice_type": 2, "lines": 1, "link_url": "https://x"}
    ])"));
    // The list is dereferenced right below, so a missing one has to end the test here.
    ASSERT_TRUE(notices_.NoticeItemList);
    ASSERT_EQ(notices_.NoticeItemList->size(), 2u);
    EXPECT_EQ((*notices_.NoticeItemList)[0].Index, 7);
    EXPECT_EQ((*notices_.NoticeItemList)[1].Link, "https://x");
    EXPECT_TRUE(notices_.IsUpdateNoticeExisted());
    // An object is not a list, so the two notices must survive it. An empty array is a real list
    // with nothing in it and does replace them.
    notices_.SetNoticeItemList(nlohmann::ordered_json::object());
    EXPECT_EQ(notices_.NoticeItemList->size(), 2u) << "not an array: the list stays";
    notices_.SetNoticeItemList(nlohmann::ordered_json::array());
    EXPECT_TRUE(notices_.NoticeItemList && notices_.NoticeItemList->empty());
    EXPECT_FALSE(notices_.IsUpdateNoticeExisted());
}

TEST(NoticeBoardTest, TheListLengthFollowsTheRowsAndTheUnfoldedRow) {
    struct Case {
        int rows;
        bool unfolded;
        float length;
    };
    // Up to three folded rows need no scrolling and give 0; beyond that each row takes 1.3, so 4
    // rows give 5.2. An unfolded row adds 3.9 to a list of up to three rows (1.3 + 3.9 = 5.2) and
    // 3.28 to a longer one (5.2 + 3.28 = 8.48).
    for (const Case& c : std::vector<Case>{{1, false, 0.0f}, {3, false, 0.0f}, {1, true, 5.2f}, {3, true, 7.8f},
                                           {4, false, 5.2f}, {6, false, 7.8f}, {4, true, 8.48f}, {6, true, 11.08f}})
        EXPECT_NEAR(Popup_Notice::ListLength(c.rows, c.unfolded), c.length, 1e-4) << c.rows << " " << c.unfolded;
}

// The arguments are the row, the unfolded row (-1 for none) and a flag. Rows sit 1.3 apart,
// measured from the unfolded row when there is one. Rows below it drop by 3.28 more, and by a
// further 1.5 when the flag is false: row 2 under row 1 lands at -4.58 or -6.08.
TEST(NoticeBoardTest, RowsBelowTheUnfoldedOneMoveDownAndTheUnfoldedRowComesToTheTop) {
    EXPECT_NEAR(Popup_Notice::RowY(2, -1, true), -2.6f, 1e-4);
    EXPECT_NEAR(Popup_Notice::RowY(1, 1, true), 0.0f, 1e-4) << "the unfolded row at the top";
    EXPECT_NEAR(Popup_Notice::RowY(2, 1, true), -1.3f - 3.28f, 1e-4);
    EXPECT_NEAR(Popup_Notice::RowY(2, 1, false), -1.3f - 3.28f - 1.5f, 1e-4);
    EXPECT_NEAR(Popup_Notice::RowY(0, 1, false), 1.3f, 1e-4) << "rows above scroll out of sight";
}

TEST(NoticeBoardTest, TheDescriptionKeepsItsLinesAndEndsAtTheLastSignature) {
    // The raw texts hold a backslash followed by the letter n, two characters that become one line
    // break. Text after the last signature is cut, so the trailing " C" goes, but a signature at
    // the very start cuts nothing. A lone backslash at the end stays as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"One\\nTwo", "One\nTwo"},
        {"Hello\\n- Frimpo 2 Team\\nP.S. ignore", "Hello\n- Frimpo 2 Team"},
        {"Frimpo 2 Team at the start", "Frimpo 2 Team at the start"},
        {"A Frimpo 2 Team B Frimpo 2 Team C", "A Frimpo 2 Team B Frimpo 2 Team"},
        {"No signature\\", "No signature\\"},
    };
    for (const auto& [raw, shown] : cases) EXPECT_EQ(Popup_NoticeItem::ShownDescription(raw), shown) << raw;
}

TEST(SafeUrlTest, OnlyHttpsAndStoreLinksAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://frimpo.example/event", true},   {"market://details?id=com.frimpo.two", true},
        {"amzn://apps/android?p=com.frimpo.two", true}, {"itms-apps://apps.apple.com/app/id1", true},
        {"http://frimpo.example/event", false},   {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},            {"https://", false},
        {"", false},
    };
    for (const auto& [url, safe] : cases) EXPECT_EQ(IsSafeUrl(url), safe) << url;

    std::vector<std::string> opened;
    auto& parts = SystemParts::Active();
    // The active parts are shared beyond this test, so the real opener is kept and put back at the
    // end. The replacement captures the local vector by reference and must not stay installed
    // after the test returns.
    auto kept = parts.openUrl;
    parts.openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    // A refused address must not reach the opener at all, which is why the recorded list is
    // compared as well as the return values.
    EXPECT_FALSE(OpenSafeUrl("http://frimpo.example/", "test"));
    EXPECT_TRUE(OpenSafeUrl("https://frimpo.example/", "test"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://frimpo.example/"});
    parts.openUrl = kept;
}

TEST(DeleteAccountTextTest, TheRemainingTimeAndTheGracePeriod) {
    // Whole days and whole hours are shown and the rest is dropped: 3700 seconds is 1 hour, 3500
    // is still 0. Hours are padded to two digits, days are not, and a time already past reads as
    // zero.
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {6 * 86400 + 5 * 3600 + 59, "6D 05H left"}, {3700, "0D 01H left"}, {3500, "0D 00H left"},
        {14 * 86400, "14D 00H left"},             {-5, "0D 00H left"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(PopupDeleteAccountLeft::RemainText(seconds), text) << seconds;
    EXPECT_NE(PopupDeleteAccountWant::NoticeText(14).find("after 14 days of grace."), std::string::npos);
}

// ---- Customer support

class CustomerServiceTest : public ::testing::Test {
protected:
    // The identity is a set of callbacks, not values. The two login callbacks read the fixture's
    // flags when called, so a test can change apple_ or social_ after the manager is built.
    void SetUp() override {
        CS::SupportIdentity identity;
        identity.userId = [] { return std::string("u-42"); };
        identity.deviceId = [] { return std::string("dev-7"); };
        identity.osDescription = [] { return std::string("Linux"); };
        identity.appVersion = [] { return std::string("1.2.3"); };
        identity.appleLogin = [this] { return apple_; };
        identity.socialLogin = [this] { return social_; };
        support_ = std::make_shared<CS::ZendeskCustomerServiceManager>(sdk_, identity);
    }
    // Declared before the manager, so it is destroyed after it.
    engine::Harness h_;
    std::shared_ptr<platform::FakeSupportSdk> sdk_ = std::make_shared<platform::FakeSupportSdk>();
    std::shared_ptr<CS::ZendeskCustomerServiceManager> support_;
    bool apple_ = false, social_ = false;
};

TEST_F(CustomerServiceTest, TheHiddenFieldsNameTheProductPlayerDeviceAndLogin) {
    struct Case {
        bool apple, social;
        const char* kind;
    };
    // With both logins present Apple wins over Facebook. The comparison covers the order of the
    // fields as well as their ids and values.
    for (const Case& c : std::vector<Case>{{false, false, "Guest"}, {false, true, "Facebook"}, {true, false, "Apple"}, {true, true, "Apple"}}) {
        apple_ = c.apple;
        social_ = c.social;
        const std::vector<platform::SupportField> expected = {
            {47725148, "fz2"}, {47322568, "android"}, {900012297206, "u-42"}, {900012297226, "dev-7"},
            {1900001069968, "Linux"}, {900012297246, "1.2.3"}, {900013188403, c.kind}};
        EXPECT_EQ(support_->HiddenFields(), expected) << c.kind;
    }
}

TEST_F(CustomerServiceTest, TheFirstOpeningWaitsForTheSdkTheSecondOpensAtOnceAndTheCloseStepRunsOnce) {
    // Keeps the SDK unready after its init call, so the opening has to wait until the test changes
    // the status by hand.
    sdk_->statusAfterInit = platform::SupportInitStatus::Initialising;
    int closed = 0;
    support_->OpenHelpCenter([&] { ++closed; });
    EXPECT_EQ(sdk_->initCalls, 1);
    h_.Step(5);
    EXPECT_TRUE(sdk_->opened.empty()) << "not before the SDK is ready";
    sdk_->status = platform::SupportInitStatus::Initialised;
    h_.Advance(0.3);
    ASSERT_EQ(sdk_->opened, std::vector<platform::SupportScreen>{platform::SupportScreen::HelpCenter});
    EXPECT_EQ(sdk_->fields.size(), 7u) << "the fields are handed over before the screen opens";
    h_.Step(5);
    EXPECT_EQ(closed, 0);
    sdk_->showing = false;  // the player closes it
    h_.Step(3);
    EXPECT_EQ(closed, 1);
    // More frames after the close show that the watch has ended and does not run the step again.
    h_.Step(10);
    EXPECT_EQ(closed, 1);

    // The SDK is ready by now, so the screen must open within the call itself; no frame is stepped
    // before the check.
    support_->OpenCreateRequest(nullptr);  // no close step: nothing watched
    EXPECT_EQ(sdk_->opened.back(), platform::SupportScreen::CreateRequest);
    EXPECT_EQ(sdk_->initCalls, 1) << "the SDK is initialised once";
}

TEST_F(CustomerServiceTest, AnSdkThatNeverGetsReadyEndsTheWaitAndRunsTheCloseStep) {
    sdk_->statusAfterInit = platform::SupportInitStatus::Initialising;
    int closed = 0;
    support_->OpenSupport([&] { ++closed; });
    // Stops one second short of the limit, and the next advance ends one second past it, so the
    // wait has to end inside that window.
    h_.Advance(CS::ZendeskCustomerServiceManager::kInitTimeoutSeconds - 1.0);
    EXPECT_EQ(closed, 0);
    h_.Advance(2.0);
    EXPECT_EQ(closed, 1) << "the caller's screen comes back";
    EXPECT_TRUE(sdk_->opened.empty());
    // A later opening tries again.
    sdk_->statusAfterInit = platform::SupportInitStatus::Initialised;
    // A timed-out wait does not count as initialised, so the init call is made a second time. It
    // reports ready at once and the screen opens without a frame being stepped.
    support_->OpenSupport(nullptr);
    EXPECT_EQ(sdk_->initCalls, 2);
    EXPECT_EQ(sdk_->opened.size(), 1u);
}

}  // namespace
