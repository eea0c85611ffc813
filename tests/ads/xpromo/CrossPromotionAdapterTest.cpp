// The house-ad network in the combined service, in front of a mediation
// network, over the real SDK, its views and the stand-in server: a house
// ad shown and closed by the player, and every road on which it hands the
// request on to mediation.
#include <gtest/gtest.h>

#include "ads/service/CombinedAdvertisementsService.h"
#include "ads/service/VCrossPromotionAdvertisementsService.h"
#include "ads/xpromo/views/CrossPromotionUI.h"
#include "app/events/GameEventManager.h"
#include "app/routines/CoroutineManager.h"
#include "ads/xpromo/CrossPromotionRig.h"

namespace XPromoTest {
namespace {

using Voxtel::Ads::AdType;
using Result = std::tuple<bool, bool, AdType>;

// The network behind the house ads: serves every request at once.
class ServingNetwork : public Voxtel::Ads::IAdvertisementsService {
public:
    engine::Event<>& OnInitializedEvent() override { return init_; }
    void Initialize() override {}
    bool IsAvailable() const override { return true; }
    bool IsAdReady(AdType) const override { return true; }
    void Register(AdType, const std::string&) override {}
    void Show(AdType t, Voxtel::Ads::AdResultCallback r, Voxtel::Ads::FallbackCallback, const std::any&) override {
        asked.push_back(t);
        if (r) r(true, true, t);
    }
    void LoadAd(AdType) override {}
    void CloseAds(AdType) override {}
    bool IsAdsShowing(AdType) const override { return false; }
    Voxtel::Ads::AdRect GetBannerSize() const override { return {}; }
    Voxtel::Ads::LocalTime GetWatchedTime(AdType) const override { return Voxtel::Ads::Now(); }
    std::vector<AdType> asked;

private:
    engine::Event<> init_;
};

class HouseAdNetworkTest : public CrossPromotionRig {
protected:
    void SetUp() override {
        CrossPromotionRig::SetUp();
        xp::UI::RegisterTemplate();
        Configure({{"UIPrefab", xp::UI::kTemplateName}, {"VideoLoadingTimeOut", 5}});
        routines_ = std::shared_ptr<Voxtel::Util::ICoroutineManager>(Voxtel::Util::CoroutineManager::Instance(),
                                                                      [](Voxtel::Util::ICoroutineManager*) {});
        bus_ = std::make_shared<Voxtel::GameEvent::GameEventManager>();
    }
    void TearDown() override {
        combined_.reset();
        house_.reset();
        shared_.reset();
        CrossPromotionRig::TearDown();
    }

    // The combined service: house ads at weight 2, mediation at 1.
    void Build(const char* key = xp::Core::CrossPromotionKey::kDefaultDevAndroidKey) {
        xp::Core::CrossPromotionEnvironment env;
        env.http = http_->ClientPtr();
        env.placementSeed = 7;
        shared_ = std::make_shared<xp::Core::CrossPromotionSdk>(env);
        events_ = std::make_unique<EventLog>();
        events_->Attach(shared_->Callbacks());
        house_ = std::make_shared<Voxtel::Ads::VCrossPromotionAdvertisementsService>(
            Voxtel::Ads::CrossPromotionContext{shared_, routines_, bus_}, key, true, User());
        combined_ = std::make_shared<Voxtel::Ads::CombinedAdvertisementsService>(
            Voxtel::Ads::CrossPromotionFallbackEvents(shared_));
        combined_->AddService(1, mediation_);
        combined_->AddService(2, house_);
        combined_->Initialize();
    }
    bool Initialized() {
        return StepUntil([&] { return events_->initialized + events_->initializeFailed > 0; }) && house_->IsAvailable();
    }
    void Register(AdType type) { combined_->Register(type, "unit-" + std::string(Voxtel::Ads::AdTypeName(type))); }
    bool Ready(AdType type) {
        return StepUntil([&] { return house_->IsAdReady(type); });
    }
    void Show(AdType type) {
        combined_->Show(type, [this](bool s, bool c, AdType t) { results_.emplace_back(s, c, t); }, {});
    }
    xp::UI::CrossPromotionUI* Views() {
        return dynamic_cast<xp::UI::CrossPromotionUI*>(shared_->DataController()->GetUI());
    }

    std::shared_ptr<Voxtel::Util::ICoroutineManager> routines_;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus_;
    std::shared_ptr<xp::Core::CrossPromotionSdk> shared_;
    std::shared_ptr<Voxtel::Ads::VCrossPromotionAdvertisementsService> house_;
    std::shared_ptr<ServingNetwork> mediation_ = std::make_shared<ServingNetwork>();
    std::shared_ptr<Voxtel::Ads::CombinedAdvertisementsService> combined_;
    std::vector<Result> results_;
};

TEST_F(HouseAdNetworkTest, AHouseInterstitialIsShownInItsViewAndClosedByThePlayer) {
    Build();
    ASSERT_TRUE(Initialized());
    Register(AdType::Interstitial);
    ASSERT_TRUE(Ready(AdType::Interstitial));
    Show(AdType::Interstitial);
    auto* view = Views()->Interstitial();
    ASSERT_TRUE(view->UIObject()->ActiveSelf()) << "the house ad is on screen";
    EXPECT_TRUE(house_->IsAdsShowing(AdType::Interstitial));
    ASSERT_TRUE(StepUntil([&] { return view->IsSkipShown(); }));  // its skippable time: 5 s
    view->OnSkipButtonClicked();
    EXPECT_TRUE(results_.empty()) << "an interstitial answers when it is closed";
    view->OnCloseButtonClicked();
    EXPECT_EQ(results_, (std::vector<Result>{{true, true, AdType::Interstitial}}));
    EXPECT_TRUE(mediation_->asked.empty());
    EXPECT_FALSE(house_->IsAdsShowing(AdType::Interstitial));
    EXPECT_TRUE(WaitCalls("endpoint='skip'", 1));
}

TEST_F(HouseAdNetworkTest, EveryRoadTheHouseAdDeclinesOnFallsBackToMediation) {
    // Before the session has answered: not available, straight to mediation.
    Build();
    Register(AdType::Interstitial);
    Show(AdType::Interstitial);
    EXPECT_EQ(mediation_->asked, std::vector<AdType>{AdType::Interstitial});
    ASSERT_TRUE(Initialized());
    ASSERT_TRUE(Ready(AdType::Interstitial));

    ASSERT_TRUE(WaitCalls("endpoint='loaded'", 1));  // nothing in flight when this SDK goes
    harness_->Step(5);

    // The dice roll against a ratio of 0: the SDK declines from inside Show.
    standin_->Execute("UPDATE xp_ratios SET interstitial=0, reward=0");
    Build();
    ASSERT_TRUE(Initialized());
    Register(AdType::Interstitial);
    Register(AdType::Reward);
    ASSERT_TRUE(Ready(AdType::Interstitial));
    results_.clear();
    mediation_->asked.clear();
    Show(AdType::Interstitial);
    Show(AdType::Reward);
    EXPECT_EQ(events_->fallback[xp::Data::AdType::Interstitial], 1);
    EXPECT_EQ(mediation_->asked, (std::vector<AdType>{AdType::Interstitial, AdType::Reward}));
    EXPECT_EQ(results_, (std::vector<Result>{{true, true, AdType::Interstitial}, {true, true, AdType::Reward}}));
    EXPECT_FALSE(Views()->Interstitial()->UIObject()->ActiveSelf());

    // MREC: the house-ad network has none.
    Register(AdType::MREC);
    EXPECT_TRUE(harness_->Log().Contains("There is no type for MREC!"));
    Show(AdType::MREC);
    EXPECT_EQ(mediation_->asked.back(), AdType::MREC);
    ASSERT_TRUE(Ready(AdType::Reward));  // nothing left in flight
    harness_->Step(5);
}

// The game may let the SDK go while its session, ad requests and video
// downloads are still out: once the engine lets its HTTP client go, nothing
// of the SDK or the client is left (a request in flight must not keep the
// client that carries it).
TEST_F(HouseAdNetworkTest, AnSdkLetGoWithRequestsInFlightLeavesNothingBehind) {
    Build();
    ASSERT_TRUE(Initialized());
    Register(AdType::Reward);
    Register(AdType::Interstitial);
    Register(AdType::Banner);
    harness_->Step(3);
    ASSERT_GT(http_->Client().InFlight(), 0u) << "the ad requests are still out";
    std::weak_ptr<engine::HttpClient> client = http_->ClientPtr();
    std::weak_ptr<xp::Core::CrossPromotionSdk> sdk = shared_;
    combined_.reset();
    house_.reset();
    shared_.reset();
    events_.reset();
    EXPECT_TRUE(sdk.expired());
    harness_.reset();
    http_.reset();
    EXPECT_TRUE(client.expired()) << "the requests in flight kept the HTTP client";
}

TEST_F(HouseAdNetworkTest, ARewardIsEarnedOnlyOnceTheSdkCountsItWatched) {
    Build();
    ASSERT_TRUE(Initialized());
    Register(AdType::Reward);
    ASSERT_TRUE(Ready(AdType::Reward));  // a real video, downloaded and prepared
    Show(AdType::Reward);
    auto* view = Views()->Reward();
    ASSERT_TRUE(view->UIObject()->ActiveSelf());
    Show(AdType::Reward);  // again while it runs: refused
    EXPECT_EQ(results_, (std::vector<Result>{{false, false, AdType::Reward}}));
    view->OnCloseButtonClicked();  // closed before it counted as watched
    EXPECT_EQ(results_.back(), (Result{false, true, AdType::Reward}));

    ASSERT_TRUE(Ready(AdType::Reward));
    Show(AdType::Reward);
    ASSERT_TRUE(StepUntil([&] { return view->IsSkipShown(); }, std::chrono::seconds(60)));  // 15 s
    view->OnSkipButtonClicked();
    view->OnCloseButtonClicked();
    EXPECT_EQ(results_.back(), (Result{true, false, AdType::Reward}));
    EXPECT_TRUE(mediation_->asked.empty());
}

TEST(HouseAdBannerRect, TheRectangleFollowsTheScreenInInches) {
    Voxtel::Ads::ScreenMetrics phone{1080, 1920, 420};
    auto r = Voxtel::Ads::VCrossPromotionAdvertisementsService::BannerRect(320, 50, phone);
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_NEAR(r.y, -831.43f, 0.01f);
    EXPECT_FLOAT_EQ(r.width, 320);
    EXPECT_NEAR(r.height, 128.57f, 0.01f);
    Voxtel::Ads::ScreenMetrics tablet{1536, 2048, 264};
    EXPECT_FLOAT_EQ(Voxtel::Ads::VCrossPromotionAdvertisementsService::BannerRect(728, 90, tablet).height, 108);
}

}  // namespace
}  // namespace XPromoTest
