// The live events' rules on a clock the test sets: the honey boost's grade
// queue and window, the piggy bank's points, flags and daily record across
// time zones, and the sales promotion's window at its edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Preferences.h"
#include "map/events/GamePromotionManager.h"
#include "map/events/HoneyBoostManager.h"
#include "map/events/PiggyBankManager.h"
#include "support/TempDataFolder.h"

namespace FZ2::Events {
namespace {

// The functions from Clock() capture this, so a manager reads now and offset afresh at each call
// and a test moves time by assigning to them. The clock must outlive the manager and must not be
// copied or moved after Clock() is called.
struct TestClock {
    int64_t now = 1'800'000'000;
    int32_t offset = 0;
    EventClock Clock() {
        return {[this] { return now; }, [this] { return offset; }};
    }
};

// Times are absolute seconds. The grade sits one level deeper, under userinfo, while the window
// and minimum level are at the top.
nlohmann::ordered_json Boost(int64_t start, int64_t end, int minLevel, int grade) {
    return {{"m_evt_idx", 7}, {"start_time", start}, {"end_time", end}, {"min_level", minLevel},
            {"userinfo", {{"evt_grade", grade}}}};
}

// ---- Honey boost -------------------------------------------------------------------------

TEST(HoneyBoostRules, GradeQueueTakesResultsOldestFirstAndClampsTheGrade) {
    TestClock clock;
    HoneyBoostManager boost(clock.Clock(), [] { return 10; });
    ASSERT_TRUE(boost.InitHoneyBoost(Boost(clock.now - 10, clock.now + 100, 5, 2)));
    struct Step {
        bool win;
        int gradeAfter;
    };
    // From 2: up to 3, stays at 3, down to 2, 1, 0, stays at 0, up to 1.
    const std::vector<Step> steps = {{true, 3}, {true, 3}, {false, 2}, {false, 1}, {false, 0}, {false, 0}, {true, 1}};
    // Results are queued before any is taken, which is what makes the order testable: read newest
    // first, the second result would be a loss where the table has a win.
    for (const auto& s : steps) boost.SetIngameResult(s.win);
    EXPECT_EQ(boost.QueuedResults(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        auto result = boost.GetIngameResult();
        ASSERT_TRUE(result) << i;
        EXPECT_EQ(result->IsSuccess, steps[i].win) << i;
        // Taking a result and applying it are separate calls, so the caller must pass each taken
        // result on to SetGrade.
        boost.SetGrade(result->IsSuccess);
        EXPECT_EQ(boost.GetUserGrade(), steps[i].gradeAfter) << i;
    }
    // Each read removed its entry, so the drained queue now gives an empty result rather than
    // repeating the last one.
    EXPECT_FALSE(boost.GetIngameResult());
}

TEST(HoneyBoostRules, WindowAndMinimumLevel) {
    TestClock clock;
    int level = 10;
    // level is captured by reference so that the cases below can change it under a live manager.
    HoneyBoostManager boost(clock.Clock(), [&] { return level; });
    EXPECT_FALSE(boost.IsEnableHoneyBoost()) << "no event yet";
    const int64_t start = clock.now, end = clock.now + 100;
    boost.InitHoneyBoost(Boost(start, end, 10, 0));
    struct Case {
        int64_t now;
        int level;
        bool enabled;
    };
    // Both edges are closed: with a window of 0 to 100, seconds 1 to 99 count and 0 and 100 do
    // not. The level test includes its limit, so 10 passes a minimum of 10 while 9 fails even
    // inside the window.
    const std::vector<Case> cases = {{start, 10, false},     {start + 1, 10, true}, {end - 1, 10, true},
                                     {end, 10, false},       {end + 1, 10, false},  {start + 1, 9, false},
                                     {start + 50, 11, true}};
    for (const auto& c : cases) {
        clock.now = c.now;
        level = c.level;
        EXPECT_EQ(boost.IsEnableHoneyBoost(), c.enabled) << "now " << c.now - start << " level " << c.level;
    }
}

TEST(HoneyBoostRules, AnUnreadableEventKeepsTheLastOneAndAMissingOneChangesNothing) {
    TestClock clock;
    HoneyBoostManager boost(clock.Clock(), [] { return 10; });
    boost.InitHoneyBoost(Boost(clock.now - 1, clock.now + 3600, 1, 2));
    // The broken event also differs in grade (0 against 2) and end (60 against 3600), so a reader
    // that stored some fields before failing on end_time would be caught by the checks below.
    auto broken = Boost(clock.now - 1, clock.now + 60, 1, 0);
    broken["end_time"] = "soon";
    EXPECT_FALSE(boost.InitHoneyBoost(broken));
    EXPECT_EQ(boost.GetUserGrade(), 2);
    EXPECT_EQ(boost.GetRemainingTime().count(), 3600);
}

TEST(HoneyBoostRules, RemainingTimeTextAndNeedleAngles) {
    using std::chrono::seconds;
    // The odd 30 seconds are dropped, not rounded, and in the same way 59 seconds reads as zero
    // minutes. Time already past is held at zero instead of printing a minus sign.
    EXPECT_EQ(HoneyBoostManager::RemainingTimeText(seconds(2 * 86400 + 5 * 3600 + 7 * 60 + 30)), "2D 05:07");
    EXPECT_EQ(HoneyBoostManager::RemainingTimeText(seconds(59)), "0D 00:00");
    EXPECT_EQ(HoneyBoostManager::RemainingTimeText(seconds(-5)), "0D 00:00");
    // Grades 0 and 1 share the rest position, then each grade turns the needle 50 further down.
    // Grades outside 0 to 3 give -1, which no valid grade produces.
    const std::vector<std::pair<int, float>> angles = {{0, 0.0f}, {1, 0.0f}, {2, -50.0f}, {3, -100.0f}, {4, -1.0f}, {-1, -1.0f}};
    for (auto [grade, angle] : angles) EXPECT_EQ(HoneyBoostManager::NeedleAngle(grade), angle) << grade;
}

// ---- Piggy bank --------------------------------------------------------------------------

class PiggyBankRules : public ::testing::Test {
protected:
    TempDataFolder folder;
    TestClock clock;
    int level = 12;
    std::shared_ptr<PiggyBankDataManager> data = std::make_shared<PiggyBankDataManager>();
    // Members are built in order of declaration, so data, clock and level must stay above piggy,
    // which takes the first two and reads the third through this. The id u42 becomes the end of
    // the daily record's preference key.
    PiggyBankManager piggy{data, clock.Clock(), [this] { return level; }, [] { return std::string("u42"); }};

    void SetUp() override {
        // Flags and the daily record are kept in preferences, not in the fixture's objects, so
        // they are cleared before each test to stop one test's state from deciding another's.
        engine::Preferences::DeleteAll();
        JSON_PiggyBankEventData e;
        e.pid = 1;
        e.price = 4.99f;
        e.start_gid = 10;
        e.adding_point = 50;
        e.buyable_point = 500;
        e.max_point = 1000;
        e.mypoint = 0;
        data->Init(e);
    }
};

TEST_F(PiggyBankRules, PointsStatesAndFirstTimeFlags) {
    using C = PiggyBankConstants;
    using S = PiggyBankManager::PiggyBankState;
    struct Step {
        int add;
        S state;
        int shown;  // the capped points
        int purchasableFlag, fullFlag;
    };
    // The running sums are 450, 500, 900, 1200 and 1300. Exactly 500 is already purchasable, and
    // from 1200 on the shown points stop at max_point, 1000.
    const std::vector<Step> steps = {
        {450, S::UnPurchasable, 450, 0, 0}, {50, S::Purchasable, 500, 1, 0}, {400, S::Purchasable, 900, 1, 0},
        {300, S::Full, 1000, 1, 1},        {100, S::Full, 1000, 1, 1}};
    for (const auto& s : steps) {
        data->AddCurPoint(s.add);
        EXPECT_EQ(piggy.GetState(), s.state) << data->RawPoint();
        EXPECT_EQ(data->CurPoint(), s.shown);
        EXPECT_EQ(PiggyBankManager::Flag(C::IsFirstPurchasableKey), s.purchasableFlag);
        EXPECT_EQ(PiggyBankManager::Flag(C::IsFirstFullKey), s.fullFlag);
    }
    // One call moves both pending flags from 1 to Shown.
    piggy.RefreshShowWorldMap();
    EXPECT_EQ(PiggyBankManager::Flag(C::IsFirstPurchasableKey), C::Shown);
    EXPECT_EQ(PiggyBankManager::Flag(C::IsFirstFullKey), C::Shown);
}

TEST_F(PiggyBankRules, OneCollectCrossingBothThresholdsSetsBothFlags) {
    // Going from 0 to 1200 skips the purchasable range of 500 to 999, yet that flag must still be
    // raised. Adding points is enough to raise flags; no manager call is needed.
    data->AddCurPoint(1200);
    EXPECT_EQ(PiggyBankManager::Flag(PiggyBankConstants::IsFirstPurchasableKey), 1);
    EXPECT_EQ(PiggyBankManager::Flag(PiggyBankConstants::IsFirstFullKey), 1);
}

TEST_F(PiggyBankRules, AvailabilityAndPrice) {
    EXPECT_TRUE(piggy.IsAvailable());
    // Level 9 is under the start_gid of 10 given in SetUp; the fixture's usual 12 is above it.
    level = 9;
    EXPECT_FALSE(piggy.IsAvailable());
    PiggyBankDataManager none;
    // Data that never had Init called keeps the piggy bank unavailable, even at level 99.
    EXPECT_FALSE(PiggyBankManager(std::make_shared<PiggyBankDataManager>(), clock.Clock(), [] { return 99; }).IsAvailable());
    EXPECT_EQ(data->GetPiggyBankPrice(), "$ 4.99");
    JSON_PiggyBankEventData big;
    big.price = 1234.5f;
    none.Init(big);
    EXPECT_EQ(none.GetPiggyBankPrice(), "$ 1,234.50");
}

TEST_F(PiggyBankRules, RecordTextRoundTripsAndRefusesOtherForms) {
    const int64_t t = PiggyBankManager::ParseRecord("12/31/2026 00:00").value();
    EXPECT_EQ(PiggyBankManager::FormatRecord(t), "12/31/2026 00:00");
    // The added day, hour and two minutes carry the date over the end of the year.
    EXPECT_EQ(PiggyBankManager::FormatRecord(t + 86400 + 3600 + 120), "01/01/2027 01:02");
    // Each text fails for its own reason: empty, month 13, a day February lacks, no time, hour 24,
    // a letter for a digit. An impossible date must be refused, not rolled into the next month.
    for (const char* bad : {"", "13/01/2026 00:00", "02/30/2026 00:00", "12/31/2026", "12/31/2026 24:00", "x2/31/2026 00:00"})
        EXPECT_FALSE(PiggyBankManager::ParseRecord(bad)) << bad;
}

// The day's popup counts as shown until the next local midnight, in every
// time zone: the record and now are both read as local clock time.
TEST_F(PiggyBankRules, DailyRecordTurnsAtLocalMidnightAcrossTimeZoneOffsets) {
    const int64_t utcMidnight = PiggyBankManager::ParseRecord("06/15/2027 00:00").value();
    struct Case {
        int32_t offset;          // local minus universal
        int64_t shownAtUtc;      // seconds after universal midnight
        int64_t laterByUtc;      // seconds after the showing
        bool stillShownToday;
        // The stored text is the local midnight that ends the day of showing, not the moment of
        // showing.
        const char* record;
    };
    const std::vector<Case> cases = {
        // Universal time: shown at 20:00, the next day starts 4 h later.
        {0, 20 * 3600, 3 * 3600 + 59 * 60, true, "06/16/2027 00:00"},
        {0, 20 * 3600, 4 * 3600, false, "06/16/2027 00:00"},
        // Five hours east: 20:00 UTC is 01:00 on the 16th locally; the day
        // lasts until local midnight, 23 h later (not 4 h).
        {5 * 3600, 20 * 3600, 4 * 3600, true, "06/17/2027 00:00"},
        {5 * 3600, 20 * 3600, 22 * 3600 + 59 * 60, true, "06/17/2027 00:00"},
        {5 * 3600, 20 * 3600, 23 * 3600, false, "06/17/2027 00:00"},
        // Eight hours west: 02:00 UTC is 18:00 on the 14th locally; the day
        // turns 6 h later, while the universal date stays the 15th.
        {-8 * 3600, 2 * 3600, 5 * 3600 + 59 * 60, true, "06/15/2027 00:00"},
        {-8 * 3600, 2 * 3600, 6 * 3600, false, "06/15/2027 00:00"},
    };
    for (const auto& c : cases) {
        // The record left by the previous case would otherwise count as today's showing here.
        engine::Preferences::DeleteAll();
        clock.offset = c.offset;
        clock.now = utcMidnight + c.shownAtUtc;
        // This must be asked before IsShowOnWorldMap, because that call writes the record when it
        // shows for a new day.
        EXPECT_FALSE(piggy.IsPiggyBankPopupOpenedToday());
        EXPECT_TRUE(piggy.IsShowOnWorldMap()) << "first start of the day";
        EXPECT_EQ(engine::Preferences::GetString("piggy_bank_popup_u42"), c.record);
        clock.now += c.laterByUtc;
        EXPECT_EQ(piggy.IsPiggyBankPopupOpenedToday(), c.stillShownToday) << "offset " << c.offset << " later " << c.laterByUtc;
        // No flag is pending here, so the day alone decides. Reaching the recorded midnight
        // exactly already counts as the new day: eight hours west, 18:00 plus 6 h equals the
        // record and the popup shows again.
        EXPECT_EQ(piggy.IsShowOnWorldMap(), !c.stillShownToday) << "offset " << c.offset << " later " << c.laterByUtc;
    }
}

TEST_F(PiggyBankRules, SecondStartOfTheDayShowsOnlyForAPendingFlag) {
    using C = PiggyBankConstants;
    // The first call stores today's record, which is why the same question straight afterwards
    // gets the opposite answer.
    EXPECT_TRUE(piggy.IsShowOnWorldMap());
    EXPECT_FALSE(piggy.IsShowOnWorldMap());
    // A flag at Happened overrides the day's record until RefreshShowWorldMap marks it as shown.
    PiggyBankManager::SetFlag(C::IsFirstReachLevelKey, C::Happened);
    EXPECT_TRUE(piggy.IsShowOnWorldMap());
    piggy.RefreshShowWorldMap();
    EXPECT_FALSE(piggy.IsShowOnWorldMap());
    data->AddCurPoint(600);  // purchasable for the first time
    EXPECT_TRUE(piggy.IsShowOnWorldMap());
    piggy.RefreshShowWorldMap();
    EXPECT_FALSE(piggy.IsShowOnWorldMap());
}

TEST_F(PiggyBankRules, AnUnreadableDailyRecordCountsAsNotShown) {
    // Text that does not parse is treated like no record, so a damaged value cannot keep the popup
    // hidden.
    engine::Preferences::SetString("piggy_bank_popup_u42", "tomorrow");
    EXPECT_FALSE(piggy.IsPiggyBankPopupOpenedToday());
    EXPECT_TRUE(piggy.IsShowOnWorldMap());
}

// ---- Sales promotion ---------------------------------------------------------------------

JSON_EventData Sale(int64_t start, int64_t end, bool paid = false, int minVersion = 100) {
    JSON_EventData e;
    e.enabled = true;
    e.product_id = 3;
    e.start_time = start;
    e.end_time = end;
    e.ev_paying_user = paid;
    e.product_name = "fz2_120_honey_shop_package";
    e.min_version = minVersion;
    return e;
}

TEST(SalesPromotionRules, WindowIsOpenStrictlyBetweenItsEdgesOnUniversalTime) {
    TestClock clock;
    // Adding nine hours, 32400 seconds, to now would overshoot the 600 second window, so a manager
    // that used local time would fail the open cases.
    clock.offset = 9 * 3600;  // a local zone does not move the window
    GamePromotionManager promotion(clock.Clock(), [] { return std::string("1.2.3"); });
    EXPECT_FALSE(promotion.IsEventAvailable());
    const int64_t start = clock.now, end = clock.now + 600;
    promotion.InitGameEventManager(Sale(start, end));
    struct Case {
        int64_t now;
        bool available;
        int64_t left;
    };
    // Time left is simply end minus now and is not held at zero: one second past the end gives -1.
    // Before the start it exceeds the window's length, 601 against 600.
    const std::vector<Case> cases = {{start - 1, false, 601}, {start, false, 600}, {start + 1, true, 599},
                                     {end - 1, true, 1},      {end, false, 0},     {end + 1, false, -1}};
    for (const auto& c : cases) {
        clock.now = c.now;
        EXPECT_EQ(promotion.IsEventAvailable(), c.available) << c.now - start;
        EXPECT_EQ(promotion.IsPromotionAvailableAndNotPaid(), c.available) << c.now - start;
        EXPECT_EQ(promotion.GetCurrentEventTimeLeft().count(), c.left);
    }
}

TEST(SalesPromotionRules, PaidFlagVersionAndWaitingCallback) {
    TestClock clock;
    GamePromotionManager promotion(clock.Clock(), [] { return std::string("1.2.3"); });
    int ran = 0;
    promotion.RegistEvent([&] { ++ran; });
    // Version 1.2.3 reads as 123, under the required 124, so the promotion is not taken and the
    // callback does not run. The next call asks for 123, and an equal version is enough.
    promotion.InitGameEventManager(Sale(clock.now - 1, clock.now + 60, false, 124));
    EXPECT_FALSE(promotion.HasPromotion()) << "124 is newer than 1.2.3";
    EXPECT_EQ(ran, 0);
    promotion.InitGameEventManager(Sale(clock.now - 1, clock.now + 60, true, 123));
    EXPECT_TRUE(promotion.IsEventAvailable());
    EXPECT_FALSE(promotion.IsPromotionAvailableAndNotPaid()) << "already bought";
    EXPECT_EQ(ran, 0) << "a paid promotion drops the waiting callback";
    promotion.InitGameEventManager(Sale(clock.now - 1, clock.now + 60, false, 123));
    EXPECT_EQ(ran, 0) << "dropped, not kept";
    // A callback must be registered again after being dropped. It runs for the first unpaid
    // promotion that arrives and is then used up, so the second identical one leaves the count at
    // 1.
    promotion.RegistEvent([&] { ++ran; });
    promotion.InitGameEventManager(Sale(clock.now - 1, clock.now + 60, false, 123));
    promotion.InitGameEventManager(Sale(clock.now - 1, clock.now + 60, false, 123));
    EXPECT_EQ(ran, 1);
    // A purchase changes only the paid state; the product name stays readable afterwards.
    promotion.PurchaseItem(true);
    EXPECT_FALSE(promotion.IsPromotionAvailableAndNotPaid());
    EXPECT_EQ(promotion.GetProductName(), "fz2_120_honey_shop_package");
    EXPECT_EQ(GamePromotionManager::VersionNumber("1.2.3"), 123);
    // A version with a part that is not a number gives an empty result, not a partial number.
    EXPECT_FALSE(GamePromotionManager::VersionNumber("1.2-beta"));
}

TEST(SalesPromotionRules, TheGameInformationRecordReadsWithTextNumbers) {
    nlohmann::ordered_json sale = {{"enabled", true},        {"product_id", "4"},      {"start_time", 10},
                                   {"end_time", "20"},       {"left_time", 5},         {"ev_paying_user", false},
                                   {"product_name", "fz2_250_honey_shop_package"}, {"min_version", 1}};
    const auto e = JSON_EventData::Read(sale);
    EXPECT_EQ(e.product_id, 4);
    EXPECT_EQ(e.end_time, 20);
    // Numbers may arrive as text, but a missing product_name is an error that throws, not a field
    // filled with a default.
    sale.erase("product_name");
    EXPECT_THROW(JSON_EventData::Read(sale), std::invalid_argument);
}

}  // namespace
}  // namespace FZ2::Events
