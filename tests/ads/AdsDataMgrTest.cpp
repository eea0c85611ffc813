// The ad configuration against the stand-in ads backend over loopback
// HTTPS: the answer applied, the enable rules by level and terms on the
// harness's clock, the cool-down counts kept across a restart, claims
// followed by a refresh, and the backend's faults.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ads/backend/AdsBackendClient.h"
#include "ads/game/AdsDataMgr.h"
#include "ads/game/AdsPoolMgr.h"
#include "app/events/GameEventManager.h"
#include "app/routines/CoroutineManager.h"
#include "app/settings/BuildSet.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpSystem.h"
#include "platform/fakes/FakeMediationSdk.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"

namespace {

using FZ2::AdsDataMgr;
using FZ2::AdsEventType;
using VoxtelAdsSDK::GameType;
using VoxtelAdsSDK::ServerType;
using VoxtelAdsSDK::UserType;

constexpr int Id(AdsEventType t) { return static_cast<int>(t); }

class AdsDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSet::CurrentPlatformType = BuildSet::PlatformType::android;
        engine::Preferences::DeleteAll();
        http_ = std::make_shared<engine::HttpSystem>();
        h_.AddSystem(http_);
        routines_ = std::shared_ptr<Voxtel::Util::ICoroutineManager>(Voxtel::Util::CoroutineManager::Instance(),
                                                                    [](Voxtel::Util::ICoroutineManager*) {});
        bus_ = std::make_shared<Voxtel::GameEvent::GameEventManager>();
        sdk_ = std::make_shared<platform::FakeMediationSdk>();
        ASSERT_TRUE(standin_.Ok()) << standin_.Error();
    }

    // A fresh process: a new pool manager and ad configuration over the same preferences.
    std::shared_ptr<AdsDataMgr> Make() {
        FZ2::AdsParts poolParts{sdk_, routines_, bus_, nullptr, {}, {}};
        pool_ = std::make_shared<FZ2::AdsPoolMgr>([poolParts] { return poolParts; }, FZ2::AdsSettings{});
        pool_->Initialize();
        sdk_->FinishInitializing();
        FZ2::AdsDataParts parts;
        parts.http = http_->ClientPtr();
        parts.pool = pool_;
        parts.now = [this] { return h_.GetTime().WallClock(); };
        parts.level = [this] { return level_; };
        parts.playCount = [this] { return plays_; };
        parts.playStart = [this] { return playStart_; };
        parts.resetPlayCounters = [this] {
            plays_ = 0;
            playStart_ = Now();
        };
        FZ2::AdsBackendSettings settings;
        settings.liveUrl = settings.devUrl = standin_.BaseUrl() + "adsbackend/";
        auto mgr = std::make_shared<AdsDataMgr>([parts] { return parts; }, settings, StandinServer::CaFile());
        mgr->Initialize();
        mgr->Init("u-1001", GameType::Frimpo2, ServerType::Live, UserType::Guest);
        return mgr;
    }
    std::chrono::system_clock::time_point Now() {
        return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(h_.GetTime().WallClock())));
    }
    // Frames until the condition holds, giving the server real time to answer.
    bool WaitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 20000; ++i) {
            if (condition()) return true;
            h_.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return condition();
    }
    // Asks for the items and waits for the answer.
    void Load(AdsDataMgr& mgr) {
        bool done = false;
        mgr.Request_AdsInfo([&] { done = true; });
        ASSERT_TRUE(WaitFor([&] { return done; }));
    }
    struct Claim {
        bool done = false, ok = false;
        std::vector<AdsResJson::Reward> rewards;
    };
    Claim ClaimReward(AdsDataMgr& mgr, AdsEventType id) {
        Claim c;
        mgr.Request_AdsRewad(Id(id), [&](bool ok, int, std::vector<AdsResJson::Reward> rewards) {
            c.done = true;
            c.ok = ok;
            c.rewards = std::move(rewards);
        });
        EXPECT_TRUE(WaitFor([&] { return c.done; }));
        return c;
    }

    TempDataFolder data_;
    engine::Harness h_;
    StandinServer standin_;
    std::shared_ptr<engine::HttpSystem> http_;
    std::shared_ptr<Voxtel::Util::ICoroutineManager> routines_;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus_;
    std::shared_ptr<platform::FakeMediationSdk> sdk_;
    std::shared_ptr<FZ2::AdsPoolMgr> pool_;
    int level_ = 1;
    int plays_ = 0;
    std::chrono::system_clock::time_point playStart_ = std::chrono::system_clock::time_point::min();
};

TEST_F(AdsDataMgrTest, TheAnswerRegistersTheActiveItemsAndTheirTimers) {
    auto mgr = Make();
    int updates = 0;
    mgr->OnAdsDataUpdated.Subscribe([&] { ++updates; });
    Load(*mgr);
    EXPECT_EQ(updates, 1);
    ASSERT_TRUE(mgr->IsEnableResData());
    for (int id : {0, 4, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 27})
        EXPECT_NE(std::find(pool_->GetAdsIdList().begin(), pool_->GetAdsIdList().end(), id), pool_->GetAdsIdList().end())
            << "ad event " << id;
    // The items with a cool-down have a timer; the others none.
    EXPECT_NE(mgr->GetTimeData(Id(AdsEventType::HONEY_SHOP)), nullptr);
    EXPECT_NE(mgr->GetTimeData(Id(AdsEventType::LIFE_SHOP)), nullptr);
    EXPECT_EQ(mgr->GetTimeData(Id(AdsEventType::LEVEL_FAIL_FREE_ITEM)), nullptr);
    EXPECT_EQ(mgr->GetAdsRewardCnt(Id(AdsEventType::HONEY_SHOP)), 2);
    EXPECT_EQ(mgr->GetAdsRewardData(Id(AdsEventType::LIFE_SHOP))->ItemType, "life");
    EXPECT_TRUE(mgr->GetAdsRewardList(Id(AdsEventType::RESET_TOKEN_SHOP_TIMER)).empty());
    // What the backend heard.
    auto calls = standin_.Query("SELECT query, status FROM ab_calls WHERE endpoint='loadInfo'");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["query"], "uid=u-1001&game=fz2&platform=mobile&server_type=live&user_type=guest");
}

TEST_F(AdsDataMgrTest, AClaimIsGrantedOnceAndItsCoolDownIsKeptAcrossARestart) {
    {
        auto mgr = Make();
        Load(*mgr);
        ASSERT_TRUE(mgr->IsActivedAds(Id(AdsEventType::HONEY_SHOP)));
        auto claim = ClaimReward(*mgr, AdsEventType::HONEY_SHOP);
        EXPECT_TRUE(claim.ok);
        ASSERT_EQ(claim.rewards.size(), 1u);
        EXPECT_EQ(claim.rewards[0].Quantity, 2);
        // The refresh after the claim carries the backend's cool-down.
        EXPECT_GT(mgr->GetAdsItem("4")->conditions.TimeRemain, 1700);
        EXPECT_FALSE(mgr->IsActivedAds(Id(AdsEventType::HONEY_SHOP)));
        EXPECT_EQ(standin_.Query("SELECT COUNT(*) AS n FROM ab_calls WHERE endpoint='loadInfo'")[0]["n"], 2);
    }
    // A restart: the open count comes back from the preferences.
    engine::Preferences::Reload();
    auto mgr = Make();
    Load(*mgr);
    EXPECT_EQ(mgr->GetTimeData(Id(AdsEventType::HONEY_SHOP))->ableCurCnt, 0);
    EXPECT_FALSE(mgr->IsActivedAds(Id(AdsEventType::HONEY_SHOP)));
    // A second claim while the cool-down runs (a replay) is refused and not granted.
    mgr->ClearAbleCntAll();
    auto replay = ClaimReward(*mgr, AdsEventType::HONEY_SHOP);
    EXPECT_FALSE(replay.ok);
    EXPECT_EQ(standin_.Query("SELECT COUNT(*) AS n FROM ab_claims WHERE granted=1")[0]["n"], 1);
    // Once the cool-down has passed on the clock, the item opens again.
    h_.SetWallClock(h_.GetTime().WallClock() + 1801);
    EXPECT_TRUE(mgr->IsActivedAds(Id(AdsEventType::HONEY_SHOP)));
}

TEST_F(AdsDataMgrTest, AFailedOrDamagedAnswerKeepsTheEarlierOne) {
    auto mgr = Make();
    Load(*mgr);
    ASSERT_TRUE(mgr->IsEnableResData());
    for (const char* fault : {"http:500", "malformed", "drop"}) {
        ASSERT_TRUE(standin_.ArmFault(fault, 1, "ads_loadinfo"));
        int updates = 0;
        auto id = mgr->OnAdsDataUpdated.Subscribe([&] { ++updates; });
        Load(*mgr);
        mgr->OnAdsDataUpdated.Unsubscribe(id);
        EXPECT_EQ(updates, 1) << fault;
        EXPECT_TRUE(mgr->IsEnableResData()) << fault;
    }
}

TEST_F(AdsDataMgrTest, AClaimThatFailsIsNotGrantedButTheTimerIsUsedAndTheItemsRefreshed) {
    auto mgr = Make();
    Load(*mgr);
    ASSERT_TRUE(standin_.ArmFault("http:503", 1, "ads_reward"));
    auto claim = ClaimReward(*mgr, AdsEventType::LIFE_SHOP);
    EXPECT_FALSE(claim.ok);
    EXPECT_EQ(mgr->GetTimeData(Id(AdsEventType::LIFE_SHOP))->ableCurCnt, 0);
    EXPECT_EQ(standin_.Query("SELECT COUNT(*) AS n FROM ab_calls WHERE endpoint='loadInfo'")[0]["n"], 2);
    // An id without an item fails at once and sends nothing.
    bool granted = true, answered = false;
    mgr->RequestAdsReward(Id(AdsEventType::HONEYBOOST), [&](bool g) {
        granted = g;
        answered = true;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(granted);
    EXPECT_EQ(standin_.Query("SELECT COUNT(*) AS n FROM ab_calls WHERE endpoint='requestAdReward'")[0]["n"], 0);
}

// The enable rules by level, payer state and terms.
TEST_F(AdsDataMgrTest, EnableRulesByLevelAndTerms) {
    auto mgr = Make();
    // Before any answer: rewards above level 5 refused, interstitials everywhere.
    level_ = 6;
    mgr->SetAdAvailable(true);
    EXPECT_FALSE(mgr->IsEnableRewardAd());
    EXPECT_FALSE(mgr->IsEnableInterstitialAdInGameQuit());
    EXPECT_TRUE(mgr->IsEnableBannerAd());
    Load(*mgr);
    struct Row {
        int level;
        bool notPaying;
        bool banner, reward, quit;
    };
    const Row rows[] = {
        {5, true, false, false, false},  // at the limit: nothing
        {6, true, true, true, true},
        {6, false, false, true, false},  // a payer keeps rewarded ads only
        {1, false, false, false, false},
    };
    for (const Row& r : rows) {
        level_ = r.level;
        mgr->SetAdAvailable(r.notPaying);
        EXPECT_EQ(mgr->IsEnableBannerAd(), r.banner) << r.level << " " << r.notPaying;
        EXPECT_EQ(mgr->IsEnableRewardAd(), r.reward) << r.level << " " << r.notPaying;
        EXPECT_EQ(mgr->IsEnableInterstitialAdInGameQuit(), r.quit) << r.level << " " << r.notPaying;
    }
    // Without the level limits everything below the limit opens.
    mgr->isLimitLv = false;
    level_ = 2;
    mgr->SetAdAvailable(true);
    EXPECT_TRUE(mgr->IsEnableBannerAd());
    EXPECT_TRUE(mgr->IsEnableRewardAd());
    mgr->isLimitLv = true;

    // MREC: off without the switch; above its level the payer state decides.
    mgr->SetMRECTerms(0, 3);
    level_ = 10;
    EXPECT_FALSE(mgr->IsEnableMRECAd());
    mgr->SetMRECTerms(1, 3);
    EXPECT_TRUE(mgr->IsEnableMRECAd());
    level_ = 3;
    EXPECT_FALSE(mgr->IsEnableMRECAd());
}

TEST_F(AdsDataMgrTest, InterstitialTermsTakeTheFirstRowBelowTheLevelOnTheClock) {
    auto mgr = Make();
    Load(*mgr);
    mgr->SetAdAvailable(true);
    // Rows in answer order, not sorted: at level 25 the first row decides.
    mgr->SetInterstitialTerms({{0, 3, 300}, {20, 1, 10}});
    level_ = 25;
    mgr->ResetConditionInterstitialAds();
    struct Step {
        int plays;
        double seconds;
        bool shows;
    };
    const Step steps[] = {{0, 0, false}, {1, 10, false}, {2, 299, false}, {3, 299, true}, {0, 300, true}};
    for (const Step& s : steps) {
        mgr->ResetConditionInterstitialAds();
        const double start = h_.GetTime().WallClock();
        plays_ = s.plays;
        h_.SetWallClock(start + s.seconds);
        EXPECT_EQ(mgr->IsEnableInterstitialAd(), s.shows) << s.plays << " plays, " << s.seconds << " s";
    }
    // No row below the level: no interstitial.
    mgr->SetInterstitialTerms({{30, 0, 0}});
    EXPECT_FALSE(mgr->IsEnableInterstitialAd());
    mgr->SetInterstitialTerms({});
    EXPECT_FALSE(mgr->IsEnableInterstitialAd());
}

// What a loadInfo body must be.
TEST(AdsBackendAnswer, OddBodiesFailCleanly) {
    struct Case {
        const char* body;
        bool ok;
    };
    const Case cases[] = {
        {"null", false},
        {"{\"req\":", false},
        {"[1,2]", false},
        {R"({"res":{"monetization":{"items":{"4":{"info":{"active":"yes"}}}}}})", false},
        {R"({"res":{"monetization":{"items":{"4":{"rewards":{"item_id":1}}}}}})", false},
        {R"({"res":{"monetization":{"items":{"4":{"conditions":{"time_total":1.5}}}}}})", false},
        {R"({"res":{"monetization":{"items":{"4":{"info":{"active":true,"type":"reward"}}}}}})", true},
        {R"({"res":{}})", true},
    };
    for (const Case& c : cases) {
        std::string error;
        auto data = AdsResJson::Parse(c.body, error);
        EXPECT_EQ(data.has_value(), c.ok) << c.body;
        EXPECT_EQ(error.empty(), c.ok) << c.body;
    }
    std::string error;
    auto data = AdsResJson::Parse(R"({"res":{"monetization":{"items":{"4":{"info":{"active":true,"type":"reward"}}}}}})", error);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Items[0].second.info.Type_1_8_0, "");  // an absent member reads empty
}

}  // namespace
