// The rewarded-ad offers against the stand-in ads backend over loopback
// HTTPS, on the harness's clock: which offers exist for how long the player
// has been registered, when each one passes (a table), the player's
// counters, the game server's limited terms, the grant table, a claim that
// grants only when the backend accepted it, and the retry spin's data.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ads/game/AdsDataMgr.h"
#include "ads/game/AdsPoolMgr.h"
#include "ads/game/offers/ADConditionManager.h"
#include "ads/game/offers/RetrySpin.h"
#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/routines/CoroutineManager.h"
#include "app/settings/BuildSet.h"
#include "app/state/IRVManager.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpSystem.h"
#include "level/services/LevelEvents.h"
#include "net/login/c_data.h"
#include "platform/fakes/FakeMediationSdk.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"

namespace {

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::LOCAL_INFO;
using Tarnwick::LocalData::USER_INFO;
using Json = nlohmann::ordered_json;
using E = AdsEventType;
using L = LegacyAdRewardType;

// Seconds in a day, as a double so that half days survive the subtraction in GameInfo: 3.5 days
// are 302400 seconds.
constexpr double kDay = 86400.0;

class AdOffersTest : public ::testing::Test {
protected:
    // Builds from the bottom up, as each layer takes the one before it: HTTP and SDK, then the
    // pool, the ads data, and last the offers. The platform type, the preferences and the
    // welcome-back flag outlive a single fixture, so they are set again here before anything reads
    // them.
    void SetUp() override {
        BuildSet::CurrentPlatformType = BuildSet::PlatformType::android;
        engine::Preferences::DeleteAll();
        c_data::isWelcomeBack = false;
        http_ = std::make_shared<engine::HttpSystem>();
        h_.AddSystem(http_);
        // The coroutine manager is a singleton, so the shared_ptr gets a deleter that does
        // nothing; the default one would delete an object the fixture does not own.
        routines_ = std::shared_ptr<Voxtel::Util::ICoroutineManager>(Voxtel::Util::CoroutineManager::Instance(),
                                                                    [](Voxtel::Util::ICoroutineManager*) {});
        bus_ = std::make_shared<Voxtel::GameEvent::GameEventManager>();
        sdk_ = std::make_shared<platform::FakeMediationSdk>();
        ASSERT_TRUE(standin_.Ok()) << standin_.Error();
        AdsParts poolParts{sdk_, routines_, bus_, nullptr, {}, {}};
        pool_ = std::make_shared<AdsPoolMgr>([poolParts] { return poolParts; }, AdsSettings{});
        pool_->Initialize();
        sdk_->FinishInitializing();
        AdsDataParts parts;
        parts.http = http_->ClientPtr();
        parts.pool = pool_;
        // Reads the clock at the moment of the call, so a later change of the harness time reaches
        // the data manager. The lambda holds the fixture itself, not a copy of the time.
        parts.now = [this] { return h_.GetTime().WallClock(); };
        parts.level = [] { return 40; };
        parts.playCount = [] { return 0; };
        parts.playStart = [] { return std::chrono::system_clock::time_point::min(); };
        parts.resetPlayCounters = [] {};
        AdsBackendSettings settings;
        settings.liveUrl = settings.devUrl = standin_.BaseUrl() + "adsbackend/";
        data_ = std::make_shared<AdsDataMgr>([parts] { return parts; }, settings, StandinServer::CaFile());
        data_->Initialize();
        data_->Init("u-2001", VoxtelAdsSDK::GameType::Frimpo2, VoxtelAdsSDK::ServerType::Live,
                    VoxtelAdsSDK::UserType::Guest);
        // The callback writes to this local by reference, so the wait below has to end before
        // SetUp returns. It also makes sure the backend's items are in before a test asks about an
        // offer.
        bool loaded = false;
        data_->Request_AdsInfo([&] { loaded = true; });
        ASSERT_TRUE(WaitFor([&] { return loaded; }));
        connectivity_ = std::make_shared<IRVManager>();
        connectivity_->CurrentNetStatus = IRVManager::Status::NetVerified;
        popups_ = std::make_shared<PopupManager>(engine::WeakRef<PopupLayerComponent>(), [] { return true; });
        // MakeOffers copies data_, pool_, connectivity_ and popups_ into its parts, so all four
        // must be set by now.
        offers_ = MakeOffers();
        auto info = std::make_shared<LOCAL_INFO>();
        // These starting values carry into the expected sums of the grant test: 5 hearts and 2
        // granted make 7, and a balance of "100" with 5 added makes "105".
        info->heart = 5;
        LocalDataManager::Save_LOCAL_INFO(info, true);
        auto user = std::make_shared<USER_INFO>();
        user->fb_credit = std::string("100");
        LocalDataManager::Save_USER_INFO(user);
    }

    // Makes a separate rule manager over the same data, pool, connectivity and popups. Tests call
    // it again when they need counters that start from nothing, since Start on an existing manager
    // keeps them.
    std::shared_ptr<ADConditionManager> MakeOffers() {
        OfferRulesParts parts;
        parts.data = data_;
        parts.pool = pool_;
        parts.connectivity = connectivity_;
        parts.popups = popups_;
        parts.now = [this] { return h_.GetTime().WallClock(); };
        // A dynamic_cast of a pointer gives null for another type, so events other than these two
        // pass by unrecorded. The purpose is stored behind a prefix, which lets a test compare the
        // kind, the offer and the order in one vector.
        parts.fire = [this](const GameEvent::IAnalyticsEvent& e) {
            if (auto* shown = dynamic_cast<const GameEvent::RewardAdsImpressionEvent*>(&e))
                fired_.push_back("impression " + shown->purpose);
            if (auto* done = dynamic_cast<const GameEvent::RewardAdsFinishedEvent*>(&e))
                fired_.push_back("finished " + done->purpose);
        };
        auto offers = std::make_shared<ADConditionManager>([parts] { return parts; });
        offers->Initialize();
        return offers;
    }
    // Checks before each step, so a condition that already holds costs no frame, and once more
    // after the last step. The real sleep leaves time for the loopback traffic, which does not run
    // on the harness clock: 20000 rounds of at least 500 microseconds give ten seconds or more
    // before it gives up.
    bool WaitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 20000; ++i) {
            if (condition()) return true;
            h_.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return condition();
    }
    // A game-info answer of a player registered `days` ago at `level`.
    Json GameInfo(double days, int level, const char* paying = "0", const char* watched = "0",
                  Json userReward = Json::object()) {
        // The registration time is counted back from the harness clock and written as a string of
        // whole seconds, as are the level and the two flags; only the terms in user_reward are
        // passed through as they are.
        const auto registered = static_cast<int64_t>(h_.GetTime().WallClock() - days * kDay);
        return Json{{"user",
                     {{"info", {{"gid", std::to_string(level)}, {"wdate", std::to_string(registered)}}},
                      {"is_paying_user", paying}}},
                    {"ad_reward", {{"watched", watched}, {"user_reward", userReward}}}};
    }
    // The game info has to go in before the conditions are built, because the days since
    // registration decide which rules exist. It can be called repeatedly on one manager: the rules
    // are rebuilt and the level replaced, while the counters of plays remain.
    void Start(double days, int level, const char* paying = "0", Json terms = Json::object()) {
        offers_->InitializeGameInfo(GameInfo(days, level, paying, "0", std::move(terms)));
        offers_->InitializeConditions();
    }
    std::shared_ptr<LOCAL_INFO> Local() { return LocalDataManager::Load_LOCAL_INFO(); }
    // Loads, changes and saves the whole record, so the boosters in it keep their values.
    void SetHearts(int hearts, int unlimited) {
        auto info = Local();
        info->heart = hearts;
        info->heart_unlimited_time = unlimited;
        LocalDataManager::Save_LOCAL_INFO(info, true);
    }

    TempDataFolder folder_;
    engine::Harness h_;
    StandinServer standin_;
    std::shared_ptr<engine::HttpSystem> http_;
    std::shared_ptr<Voxtel::Util::ICoroutineManager> routines_;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus_;
    std::shared_ptr<platform::FakeMediationSdk> sdk_;
    std::shared_ptr<AdsPoolMgr> pool_;
    std::shared_ptr<AdsDataMgr> data_;
    std::shared_ptr<IRVManager> connectivity_;
    std::shared_ptr<PopupManager> popups_;
    std::shared_ptr<ADConditionManager> offers_;
    std::vector<std::string> fired_;
};

// One manager serves all rows, so the table also shows that a rebuild drops rules which no longer
// apply: the newbie gift exists at day 7 and must be gone in the next row, at day 8.
TEST_F(AdOffersTest, WhichOffersExistDependsOnTheDaysSinceRegistration) {
    struct Row {
        double days;
        E id;
        bool built;
        L legacy;
        PopupType popup;
    };
    // The rows sit on both sides of the limits: the surprise gift and the pretty-please offer
    // start at day 7, and the newbie gift ends after it. The level-fail offer exists in all four
    // of its rows, but its reward id changes with age and its popup turns from line to rainbow by
    // day 14.
    const Row rows[] = {
        {3, E::LEVEL_FAIL_FREE_ITEM, true, L::LevelFaild_Newbie, PopupType::AD_DontWorryLinePopup},
        {10, E::LEVEL_FAIL_FREE_ITEM, true, L::LevelFaild_7days, PopupType::AD_DontWorryLinePopup},
        {14, E::LEVEL_FAIL_FREE_ITEM, true, L::LevelFaild_14days, PopupType::AD_DontWorryRainbowPopup},
        {25, E::LEVEL_FAIL_FREE_ITEM, true, L::LevelFaild_21days, PopupType::AD_DontWorryRainbowPopup},
        {6, E::LEVEL_FAIL_SURPRISE_GIFT, false, L::None, PopupType::None},
        {7, E::LEVEL_FAIL_SURPRISE_GIFT, true, L::SurpriseGift, PopupType::AD_SurpriseFreeGift},
        {7, E::DONT_LEAVE_NEWBIE_GIFT, true, L::Fugitive, PopupType::AD_WaitDontLeave},
        {8, E::DONT_LEAVE_NEWBIE_GIFT, false, L::None, PopupType::None},
        {6, E::PRETTY_PLEASE_WATCH, false, L::None, PopupType::None},
        {7, E::PRETTY_PLEASE_WATCH, true, L::PrettyPlease, PopupType::AD_PrettyPlease},
        {0, E::WORLDMAP_FREE_ITEM, true, L::ForceShowUp, PopupType::AD_BonusItem},
        {0, E::LIFE_SHOP, true, L::HeartZero, PopupType::None},
        {0, E::WELCOME_BACK, true, L::None, PopupType::AD_WelcomeBack},
        {0, E::RETRY_SPIN, true, L::RetrySpin, PopupType::None},
        {0, E::HONEY_SHOP, false, L::None, PopupType::None},
    };
    for (const Row& row : rows) {
        // The half day keeps each row away from a day boundary, so time that passes during the
        // test cannot tip it over: 6.5 days still count as 6, just short of the offers that begin
        // at 7.
        Start(row.days + 0.5, 40);
        SCOPED_TRACE(std::string(AdsEventTypeName(row.id)) + " at day " + std::to_string(row.days));
        EXPECT_EQ(offers_->DaysSinceRegistration(), static_cast<int>(row.days));
        auto* rule = offers_->Rule(row.id);
        // An assertion, not an expectation: the lines after it read through the pointer, and a row
        // that expects no rule leaves the loop body at the check below.
        ASSERT_EQ(rule != nullptr, row.built);
        if (!rule) continue;
        EXPECT_EQ(rule->GetLegacyRewardId(), row.legacy);
        EXPECT_EQ(rule->OfferPopup(), row.popup);
    }
}

// Each row sets an age, a level and a paying flag, plays a short run of results and asks whether
// the offer passes. The rows mostly come in pairs that differ in one input, so a wrong answer
// points at the condition behind it.
TEST_F(AdOffersTest, WhenEachOfferPassesOnTheClock) {
    struct Row {
        const char* name;
        E id;
        double days;
        int level;
        const char* paying;
        std::function<void(ADConditionManager&)> play;
        bool passes;
    };
    // Repeats a failure at one level, as a player stuck there would. The level and the count are
    // captured by value, because the helper has returned by the time the row is played.
    auto fails = [](int level, int n) {
        return [level, n](ADConditionManager& m) {
            for (int i = 0; i < n; ++i) m.UpdateGameResult(false, level);
        };
    };
    // Clears move up one level at a time: clears(30, 3) reports levels 30, 31 and 32.
    auto clears = [](int from, int n) {
        return [from, n](ADConditionManager& m) {
            for (int i = 0; i < n; ++i) m.UpdateGameResult(true, from + i);
        };
    };
    const Row rows[] = {
        {"line offer after three failures in a row", E::LEVEL_FAIL_FREE_ITEM, 10, 10, "0", fails(10, 3), true},
        {"not after two", E::LEVEL_FAIL_FREE_ITEM, 10, 10, "0", fails(10, 2), false},
        {"not below level 10", E::LEVEL_FAIL_FREE_ITEM, 10, 9, "0", fails(9, 3), false},
        {"failures at an older level do not count", E::LEVEL_FAIL_FREE_ITEM, 10, 12, "0", fails(11, 3), false},
        {"surprise gift after a frontier failure", E::LEVEL_FAIL_SURPRISE_GIFT, 8, 5, "0", fails(5, 1), true},
        {"not for a paying player", E::LEVEL_FAIL_SURPRISE_GIFT, 8, 5, "1", fails(5, 1), false},
        {"an odd payer flag counts as a non-payer", E::LEVEL_FAIL_SURPRISE_GIFT, 8, 5, "2", fails(5, 1), true},
        {"not after an older level's failure", E::LEVEL_FAIL_SURPRISE_GIFT, 8, 6, "0", fails(5, 1), false},
        {"don't leave after three plays", E::DONT_LEAVE_NEWBIE_GIFT, 2, 12, "0", fails(12, 3), true},
        {"not after two plays", E::DONT_LEAVE_NEWBIE_GIFT, 2, 12, "0", fails(12, 2), false},
        {"world-map booster after three clears in a row", E::WORLDMAP_FREE_ITEM, 1, 30, "0", clears(30, 3), true},
        {"not below level 30", E::WORLDMAP_FREE_ITEM, 1, 20, "0", clears(20, 3), false},
        {"not after a failure broke the row",
         E::WORLDMAP_FREE_ITEM, 1, 30, "0",
         [](ADConditionManager& m) {
             // Three clears in all, but the failure at 32 restarts the row, so only the last one
             // counts towards the three needed.
             m.UpdateGameResult(true, 30);
             m.UpdateGameResult(true, 31);
             m.UpdateGameResult(false, 32);
             m.UpdateGameResult(true, 32);
         },
         false},
        {"pretty please after three plays without a failure", E::PRETTY_PLEASE_WATCH, 9, 5, "0", clears(5, 3), true},
        {"not when the last one failed",
         E::PRETTY_PLEASE_WATCH, 9, 5, "0",
         [](ADConditionManager& m) {
             // Three plays are enough in number here; the failure at the end is what stops the
             // offer.
             m.UpdateGameResult(true, 5);
             m.UpdateGameResult(true, 6);
             m.UpdateGameResult(false, 7);
         },
         false},
        {"the retry spin by the backend item alone", E::RETRY_SPIN, 0, 1, "0", [](ADConditionManager&) {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new manager for each row, since the counters would survive Start: the three failures
        // of the first row would otherwise let the second row, with only two, pass.
        offers_ = MakeOffers();
        Start(row.days + 0.5, row.level, row.paying);
        row.play(*offers_);
        EXPECT_EQ(offers_->CheckCondition(row.id), row.passes);
    }
}

// These two offers look at stored hearts and a global flag instead of play results, so no game
// result is reported. The state is changed between checks without another Start, which shows that
// the rules read it when asked.
TEST_F(AdOffersTest, TheHeartAndWelcomeBackOffersReadThePlayersState) {
    Start(1, 1);
    SetHearts(0, 0);
    EXPECT_TRUE(offers_->CheckCondition(E::LIFE_SHOP)) << "no life and no unlimited time";
    SetHearts(0, 60);
    EXPECT_FALSE(offers_->CheckCondition(E::LIFE_SHOP));
    SetHearts(1, 0);
    EXPECT_FALSE(offers_->CheckCondition(E::LIFE_SHOP));

    EXPECT_FALSE(offers_->CheckCondition(E::WELCOME_BACK));
    // The flag is static and stays set after this test; SetUp clears it for the next one.
    c_data::isWelcomeBack = true;
    EXPECT_TRUE(offers_->CheckCondition(E::WELCOME_BACK));
    // Offline, no offer passes.
    connectivity_->CurrentNetStatus = IRVManager::Status::Error;
    // The flag is still true, so the connection alone turns the answer round.
    EXPECT_FALSE(offers_->CheckCondition(E::WELCOME_BACK));
    // The manager's lookup of a reward id depends on the connection as well: offline it answers
    // None, although the retry spin has a reward id of its own.
    EXPECT_EQ(offers_->GetLegacyRewardId(E::RETRY_SPIN), L::None);
}

// The shown mark belongs to the rule and the clear counter to the manager. That is why a rebuild
// brings the offer back without another clear: the mark is gone, while the three clears from
// levels 30 to 32 still count.
TEST_F(AdOffersTest, AnOfferShownOnceWaitsForTheNextGameInfo) {
    Start(1, 30);
    for (int i = 0; i < 3; ++i) offers_->UpdateGameResult(true, 30 + i);
    ASSERT_TRUE(offers_->CheckCondition(E::WORLDMAP_FREE_ITEM));
    offers_->MarkAsShown(E::WORLDMAP_FREE_ITEM);
    EXPECT_FALSE(offers_->CheckCondition(E::WORLDMAP_FREE_ITEM));
    Start(1, 33);
    EXPECT_TRUE(offers_->CheckCondition(E::WORLDMAP_FREE_ITEM)) << "rebuilt, its shown mark cleared";
    // The level comes from the new game info, not from the results reported before: the last clear
    // was at 32.
    EXPECT_EQ(offers_->ClearedLevel, 33);
    EXPECT_EQ(offers_->StraightLevelClearCounter, 3) << "the run's counters stay";
}

// The terms are keyed by reward id and end up under the event type: 6 reaches the world map's
// booster and 10 the retry spin. The last entry has an id that is not a number; the entries beside
// it must still be applied.
TEST_F(AdOffersTest, TheServersLimitedTermsSetTheOpenClaims) {
    const Json terms = {{"6", {{"reward_id", "6"}, {"condition", "count"}, {"condition_cnt", 3}, {"leftCount", 0}}},
                        {"10", {{"reward_id", "10"}, {"condition", "time"}, {"condition_cnt", 0}, {"leftCount", 1}}},
                        {"8", {{"reward_id", "8"}, {"condition", "unlimited"}, {"condition_cnt", 0}, {"leftCount", 0}}},
                        {"x", {{"reward_id", "oops"}, {"condition", "count"}}}};
    // At day 8 the pretty-please rule exists, so the missing time data checked at the end is due
    // to its unlimited terms and not to a missing rule.
    Start(8, 30, "0", terms);
    auto* world = data_->GetTimeData(static_cast<int>(E::WORLDMAP_FREE_ITEM));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->ableTotalCnt, 3);
    EXPECT_EQ(world->ableCurCnt, 0);
    EXPECT_FALSE(world->usingTimer);
    // Three clears from level 30 meet the play condition, so the refusal that follows comes from
    // the claim count of 0.
    for (int i = 0; i < 3; ++i) offers_->UpdateGameResult(true, 30 + i);
    EXPECT_FALSE(offers_->CheckCondition(E::WORLDMAP_FREE_ITEM)) << "no claim left today";
    auto* spin = data_->GetTimeData(static_cast<int>(E::RETRY_SPIN));
    ASSERT_NE(spin, nullptr);
    // A "time" term takes its open claims from leftCount, here 1, and turns the timer on; the
    // "count" term above leaves the timer off and takes its total of 3 from condition_cnt.
    EXPECT_EQ(spin->ableCurCnt, 1);
    EXPECT_TRUE(spin->usingTimer);
    EXPECT_EQ(data_->GetTimeData(static_cast<int>(E::PRETTY_PLEASE_WATCH)), nullptr) << "unlimited changes nothing";
}

// Grant is static and writes straight to the local store, so no Start is needed. The item ids do
// not follow the order of the slots: 9, 7, 8, 10 and 13 fill item_1 to item_5. Item 11 and the
// coupon match none of the slots, and the values checked show no trace of them.
TEST_F(AdOffersTest, TheGrantTable) {
    auto reward = [](const char* type, int64_t id, int64_t quantity) {
        AdsResJson::Reward r;
        r.ItemType = type;
        r.ItemId = id;
        r.Quantity = quantity;
        return r;
    };
    ADConditionManager::Grant({reward("item", 9, 2), reward("item", 7, 1), reward("item", 8, 1), reward("item", 10, 1),
                               reward("item", 13, 3), reward("item", 11, 5), reward("life", 0, 2),
                               reward("timed_life", 0, 600), reward("soft_currency", 0, 4),
                               reward("hard_currency", 0, 5), reward("coupon", 0, 1)});
    auto info = Local();
    EXPECT_EQ(info->item_1, 2);
    EXPECT_EQ(info->item_2, 1);
    EXPECT_EQ(info->item_3, 1);
    EXPECT_EQ(info->item_4, 1);
    EXPECT_EQ(info->item_5, 3);
    // Hearts add to what SetUp stored, 5 and 2, and are not capped at 5.
    EXPECT_EQ(info->heart, 7);
    EXPECT_EQ(info->heart_unlimited_time, 600);
    auto user = LocalDataManager::Load_USER_INFO();
    EXPECT_EQ(user->ticket, 4);
    EXPECT_EQ(user->fb_credit.value_or(""), "105");
    // A honey balance that is not a number is left alone.
    user->fb_credit = std::string("lots");
    LocalDataManager::Save_USER_INFO(user);
    ADConditionManager::Grant({reward("hard_currency", 0, 5)});
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->fb_credit.value_or(""), "lots");
}

TEST_F(AdOffersTest, AClaimGrantsOnlyWhenTheBackendAcceptedIt) {
    Start(1, 30);
    struct Result {
        bool done = false, granted = false;
    };
    // The result is a local that the callback fills by reference, so the helper waits for the
    // answer before it returns the copy. A refusal also calls back, with granted false; done is
    // what tells it from no answer at all.
    auto claim = [&](E id) {
        Result r;
        offers_->RequestReward(id, [&](bool granted, const ADConditionManager::Rewards*) {
            r.done = true;
            r.granted = granted;
        });
        EXPECT_TRUE(WaitFor([&] { return r.done; }));
        return r;
    };
    // The world map's booster (a swatter) has a cool-down of an hour.
    EXPECT_TRUE(claim(E::WORLDMAP_FREE_ITEM).granted);
    EXPECT_EQ(Local()->item_4, 1);
    EXPECT_EQ(offers_->LastRewardText, "Swatter x1");
    data_->ClearAbleCntAll();
    // The same offer is claimed twice with no clock change between, so the second request falls
    // inside the hour.
    EXPECT_FALSE(claim(E::WORLDMAP_FREE_ITEM).granted) << "refused during the cool-down";
    EXPECT_EQ(Local()->item_4, 1) << "a refused claim grants nothing";
    // The level-fail offer gives its own booster, whatever the list holds.
    EXPECT_TRUE(claim(E::LEVEL_FAIL_FREE_ITEM).granted);
    // At day 1 the level-fail offer is the line one, so item_2 rises and item_1, the rainbow,
    // stays at 0.
    EXPECT_EQ(Local()->item_2, 1);
    EXPECT_EQ(Local()->item_1, 0);
    // Offline: nothing, and no call back.
    connectivity_->CurrentNetStatus = IRVManager::Status::Error;
    bool called = false;
    offers_->RequestReward(E::LEVEL_FAIL_FREE_ITEM, [&](bool, const auto*) { called = true; });
    // Absence cannot be waited for with WaitFor, which would run all its rounds, so a fixed 50
    // frames stand for long enough.
    for (int i = 0; i < 50; ++i) h_.Step();
    EXPECT_FALSE(called);
}

TEST_F(AdOffersTest, AnAdThatFailedIsReportedAsAFailureNotACancel) {
    Start(1, 40);
    // Empty means the callback has not run, which a plain bool could not tell from a call with
    // false, the value expected here for a failure.
    std::optional<bool> canceled;
    bool watched = false;
    // No rewarded ad is ready anywhere: the request fails at once.
    ASSERT_TRUE(offers_->ShowRewardAd(E::RETRY_SPIN, [&] { watched = true; }, [&](bool c) { canceled = c; }));
    ASSERT_TRUE(WaitFor([&] { return canceled.has_value(); }));
    EXPECT_FALSE(*canceled);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(offers_->HasEverWatched);
    // The impression is fired when the ad is asked for, before its outcome is known. No "finished"
    // entry may follow, since nothing was watched.
    EXPECT_EQ(fired_, std::vector<std::string>{"impression RETRY_SPIN"});
    // A rule that does not pass starts no ad.
    EXPECT_FALSE(offers_->ShowRewardAd(E::WORLDMAP_FREE_ITEM, {}, {}));
}

TEST_F(AdOffersTest, ARegistrationDateThatDoesNotReadCountsAsToday) {
    // Starts from a valid registration 30 days back, so a result of 0 can only come from the
    // unreadable text put in its place.
    Json info = GameInfo(30, 5);
    info["user"]["info"]["wdate"] = "someday";
    offers_->InitializeGameInfo(info);
    EXPECT_EQ(offers_->DaysSinceRegistration(), 0);
    // A date is accepted with or without a time, but the whole string must be used up: trailing
    // text makes it unreadable.
    EXPECT_TRUE(ParseRegistrationDate("2026-12-01 10:00:00").has_value());
    EXPECT_TRUE(ParseRegistrationDate("2026-12-01").has_value());
    EXPECT_FALSE(ParseRegistrationDate("2026-12-01 10:00:00 junk").has_value());
}

// ---- The reward-ad button

TEST_F(AdOffersTest, TheRetrySpinsFreeSpinAllowanceOnTheClock) {
    // A manager of its own on the harness clock, so the allowance set here does not touch the
    // shared one.
    RetrySpinInfoManager info([this] { return h_.GetTime().WallClock(); });
    EXPECT_TRUE(info.IsAbleToUseFreeSpin()) << "before any game info";
    info.SetFreeSpinInfo(1, 3600);
    EXPECT_TRUE(info.IsAbleToUseFreeSpin());
    // Records a spin taken: the count falls from 1 to 0 and the cool-down given starts at the
    // current clock.
    info.UpdateSpinInfo(3600);
    EXPECT_EQ(info.FreeSpins(), 0);
    EXPECT_FALSE(info.IsAbleToUseFreeSpin());
    EXPECT_NEAR(info.FreeSpinTimeLeft(), 3600, 1);
    // Moves the clock by exactly the cool-down, which shows that the spin is free again at the
    // limit itself and not only past it.
    h_.SetWallClock(h_.GetTime().WallClock() + 3600);
    EXPECT_TRUE(info.IsAbleToUseFreeSpin());
    info.SetFreeSpinInfo(2, 100);
    info.UpdateSpinInfo(0);
    EXPECT_EQ(info.FreeSpins(), 2) << "a cool-down of 0 keeps the count";
    EXPECT_TRUE(info.IsAbleToUseFreeSpin());
}

TEST_F(AdOffersTest, TheRetrySpinTableIsCheckedBeforeItIsUsed) {
    // The table does not depend on time, so a constant clock will do.
    RetrySpinInfoManager info([] { return 0.0; });
    Json table = {{"spin_price", 5}, {"spec_respin", Json::array()}};
    // Table rows are numbered from 1 and GetItemId counts from 0: row 1 holds item (1 % 6) + 1 =
    // 2, which is what index 0 returns below.
    for (int i = 1; i <= 8; ++i) table["spec_respin"].push_back({{"spin_idx", i}, {"item_id", (i % 6) + 1}, {"reward_count", 1}});
    info.SetRetrySpinSpecData(table);
    EXPECT_EQ(info.SlotCount(), 8u);
    EXPECT_EQ(info.GetRetrySpinPrice(), 5);
    EXPECT_EQ(info.GetItemId(0), 2);
    EXPECT_FALSE(info.GetItemId(8).has_value());
    EXPECT_FALSE(info.GetItemId(-1).has_value());
    // A damaged table keeps the one before.
    info.SetRetrySpinSpecData(Json{{"spin_price", "five"}});
    // The price of 9 is readable here, but the single slot lacks its index and count. The price
    // must stay 5, so a table is taken whole or not at all.
    info.SetRetrySpinSpecData(Json{{"spin_price", 9}, {"spec_respin", Json::array({Json{{"item_id", 1}}})}});
    EXPECT_EQ(info.SlotCount(), 8u);
    EXPECT_EQ(info.GetRetrySpinPrice(), 5);
}

TEST(RetrySpinWheel, TheCountdownTextAndTheRestingAngles) {
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. The hours do not wrap at a day, so 30
    // hours read as 30, and a negative time left shows as zero.
    EXPECT_EQ(Popup_AD_RetrySpin::CountdownText(3723), "FREE Spin available again in 01:02:03");
    EXPECT_EQ(Popup_AD_RetrySpin::CountdownText(30 * 3600), "FREE Spin available again in 30:00:00");
    EXPECT_EQ(Popup_AD_RetrySpin::CountdownText(-5), "FREE Spin available again in 00:00:00");
    // Slot centres lie 45 degrees apart starting at 180, so a slot reaches 22.5 degrees to each
    // side. A jitter of at most 20 leaves 2.5 degrees before the neighbouring slot.
    for (int slot = 0; slot < Popup_AD_RetrySpin::kSlots; ++slot)
        for (int jitter = -20; jitter < 20; ++jitter) {
            const float a = Popup_AD_RetrySpin::RestAngle(slot, jitter);
            const float centre = std::fmod(180.0f + 45.0f * slot, 360.0f);
            // Brings the difference into -180 to 180, so angles on both sides of 0 compare
            // rightly. Slot 4 is centred on 360, which is 0; a wheel at 341 gives 341 + 540 = 881,
            // then 161 after the modulo, and so -19.
            float off = std::fmod(a - centre + 540.0f, 360.0f) - 180.0f;
            EXPECT_LE(std::abs(off), 20.0f) << "slot " << slot << " jitter " << jitter;
        }
    // Pins the direction, which the absolute value in the loop hides: the jitter is subtracted, so
    // slot 1 with 20 rests at 225 - 20 = 205 and not at 245.
    EXPECT_NEAR(Popup_AD_RetrySpin::RestAngle(1, 20), 205.0f, 0.01f);
}

}  // namespace
