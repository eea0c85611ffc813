// The desktop mediation SDK: each unit plays the road its settings script,
// answers at the start of a later frame, and draws its ads marked as
// stand-ins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/core/Settings.h"
#include "engine/render/Host.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/DesktopMediationSdk.h"

namespace {

using platform::MediationEventKind;
using K = MediationEventKind;

struct Recorder {
    std::vector<std::pair<K, double>> events;
};

class DesktopMediationTest : public ::testing::Test {
protected:
    void Make(platform::MediationOptions options) {
        sdk_ = std::make_unique<platform::DesktopMediationSdk>(std::move(options));
        sdk_->Events().Subscribe([this](const platform::MediationEvent& e) {
            if (e.kind != K::Initialized) got_.push_back(e.kind);
        });
        h_.BeforeFrame([this] {
            if (sdk_) sdk_->Poll();
        });
    }
    engine::Harness h_;
    std::unique_ptr<platform::DesktopMediationSdk> sdk_;
    std::vector<K> got_;
};

TEST_F(DesktopMediationTest, EachFullScreenRoadRaisesTheEventsItsOutcomeSays) {
    using R = platform::MediationUnitOutcome::Reward;
    struct Case {
        const char* name;
        bool rewarded;
        platform::MediationUnitOutcome outcome;
        double closeAfter;  // seconds after the show; < 0: never closed by the player
        std::vector<K> want;
    };
    auto o = [](R reward, bool display, bool reports, double autoClose = -1) {
        platform::MediationUnitOutcome u;
        u.latencySeconds = 0.5;
        u.showSeconds = 2;
        u.reward = reward;
        u.displayFails = !display;
        u.reports = reports;
        u.autoCloseSeconds = autoClose;
        return u;
    };
    const std::vector<Case> cases = {
        {"reward before hidden", true, o(R::BeforeHidden, true, true), 3, {K::RewardedLoaded, K::RewardedReceivedReward, K::RewardedHidden}},
        {"reward after hidden", true, o(R::AfterHidden, true, true), 3, {K::RewardedLoaded, K::RewardedHidden, K::RewardedReceivedReward}},
        {"closed before the countdown", true, o(R::BeforeHidden, true, true), 1, {K::RewardedLoaded, K::RewardedHidden}},
        {"never rewards", true, o(R::None, true, true), 3, {K::RewardedLoaded, K::RewardedHidden}},
        {"display fails", true, o(R::BeforeHidden, false, true), -1, {K::RewardedLoaded, K::RewardedDisplayFailed}},
        {"never reports", true, o(R::BeforeHidden, true, false), 3, {K::RewardedLoaded}},
        {"interstitial closes itself", false, o(R::BeforeHidden, true, true, 2.5), -1, {K::InterstitialLoaded, K::InterstitialHidden}},
    };
    for (const Case& c : cases) {
        got_.clear();
        platform::MediationOptions options;
        options.units.emplace_back("u", c.outcome);
        Make(options);
        if (c.rewarded) sdk_->LoadRewardedAd("u"); else sdk_->LoadInterstitial("u");
        h_.Advance(0.4);
        EXPECT_TRUE(got_.empty()) << c.name << ": the load takes its latency";
        h_.Advance(0.2);
        if (c.rewarded) sdk_->ShowRewardedAd("u"); else sdk_->ShowInterstitial("u");
        if (c.closeAfter >= 0) {
            h_.Advance(c.closeAfter);
            sdk_->CloseFullScreen();
        }
        h_.Advance(4);
        EXPECT_EQ(got_, c.want) << c.name;
        EXPECT_FALSE(sdk_->IsFullScreenOnScreen()) << c.name;
        EXPECT_FALSE(sdk_->IsRewardedAdReady("u") || sdk_->IsInterstitialReady("u")) << c.name << ": shown once";
        sdk_.reset();
    }
}

TEST_F(DesktopMediationTest, TheFirstLoadsOfAUnitFailAsScriptedAndLaterOnesLoad) {
    platform::MediationOptions options;
    platform::MediationUnitOutcome flaky;
    flaky.failLoads = 2;
    flaky.latencySeconds = 0.1;
    options.units.emplace_back("b", flaky);
    Make(options);
    for (int i = 0; i < 3; ++i) {
        sdk_->CreateBanner("b");
        h_.Advance(0.2);
    }
    EXPECT_EQ(got_, (std::vector<K>{K::BannerLoadFailed, K::BannerLoadFailed, K::BannerLoaded}));
}

TEST_F(DesktopMediationTest, TheOutcomesComeFromThePlatformSettings) {
    engine::Settings::Register(platform::PlatformSettings::kAssetName, nlohmann::json::parse(R"({
        "ads": { "initialize_seconds": 1, "adaptive_banner_height": 40,
                 "default": { "latency_seconds": 2 },
                 "units": { "r": { "reward": "after_hidden", "fail_loads": -1, "show_seconds": 7 },
                            "x": { "display": "sometimes" } } } })"));
    const platform::MediationOptions o = platform::MediationOptions::FromSettings();
    engine::Settings::Register(platform::PlatformSettings::kAssetName, nlohmann::json::object());
    EXPECT_EQ(o.initializeSeconds, 1);
    EXPECT_EQ(o.adaptiveBannerHeight, 40);
    EXPECT_EQ(o.OutcomeOf("other").latencySeconds, 2);
    EXPECT_EQ(o.OutcomeOf("r").latencySeconds, 2) << "a unit starts from the defaults";
    EXPECT_EQ(o.OutcomeOf("r").failLoads, -1);
    EXPECT_EQ(o.OutcomeOf("r").showSeconds, 7);
    EXPECT_EQ(o.OutcomeOf("r").reward, platform::MediationUnitOutcome::Reward::AfterHidden);
    EXPECT_FALSE(o.OutcomeOf("x").displayFails);
    EXPECT_TRUE(h_.Log().Contains("ads.units.x.display"));
}

TEST_F(DesktopMediationTest, TheAdsAreDrawnMarkedAsStandIns) {
    engine::HeadlessView view(h_);
    platform::MediationOptions options;
    options.defaults.latencySeconds = 0.1;
    options.defaults.showSeconds = 5;
    Make(options);
    sdk_->SetSdkKey("k");
    sdk_->InitializeSdk();
    sdk_->CreateBanner("b");
    sdk_->CreateMRec("m");
    sdk_->LoadRewardedAd("r");
    h_.Advance(0.5);
    EXPECT_TRUE(sdk_->IsInitialized());
    sdk_->ShowBanner("b");
    sdk_->ShowMRec("m");
    h_.Step(2);
    EXPECT_TRUE(sdk_->IsBannerOnScreen());
    EXPECT_TRUE(sdk_->IsMRecOnScreen());
    view.Render();
    const char* dir = std::getenv("FRIMPO_SHOTS_DIR");
    if (dir) view.SavePng(std::string(dir) + "/stand-in-banner-mrec.png");
    sdk_->HideMRec("m");
    sdk_->ShowRewardedAd("r");
    h_.Advance(2);
    EXPECT_TRUE(sdk_->IsFullScreenOnScreen());
    view.Render();
    if (dir) view.SavePng(std::string(dir) + "/stand-in-rewarded.png");
    sdk_->HideBanner("b");
    EXPECT_TRUE(sdk_->CloseFullScreen());
    h_.Step(2);
    EXPECT_FALSE(sdk_->IsBannerOnScreen());
    EXPECT_FALSE(sdk_->IsFullScreenOnScreen());
    EXPECT_EQ(got_.back(), K::RewardedHidden);
    const platform::MediationRect layout = sdk_->GetBannerLayout("b");
    EXPECT_EQ(layout.height, options.bannerDrawHeight);
    EXPECT_EQ(layout.y + layout.height, static_cast<float>(engine::Screen::Height())) << "at the bottom";
}

}  // namespace
