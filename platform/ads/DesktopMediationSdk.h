#pragma once
// The ad-mediation SDK on the desktop: a stand-in that plays each unit's
// ads the way its settings say, and draws them in the game's window (and in
// headless frames), each plainly marked "STAND-IN AD": a banner strip at the
// bottom, a medium-rectangle box in the middle, and a full-screen card with
// a countdown and a close button.
//
// Settings (the "ads" section of the Platform asset; every key optional):
//
//   "ads": {
//     "initialize_seconds": 0.2,            // the SDK reports itself initialised after this
//     "adaptive_banner_height": 50,         // what GetAdaptiveBannerHeight answers (pixels)
//     "banner_draw_height": 60,             // the strip's height on the screen (pixels)
//     "default": { ...unit outcome... },    // for units not listed below
//     "units": { "<unit id>": { ...unit outcome... } }
//   }
//
// A unit outcome:
//   "fail_loads": 0          the first N loads of the unit fail (-1: every load)
//   "latency_seconds": 0.5   how long a load takes
//   "display": "ok"          "fail": showing the ad fails (display failed event)
//   "reward": "before_hidden"  rewarded ads: the reward event comes when the
//                            countdown has run out ("before_hidden"), right
//                            after the hidden event ("after_hidden"), or never
//                            ("none"); closing before the countdown ends
//                            never rewards
//   "reports": true          false: the full-screen ad closes without any event
//   "show_seconds": 5        the full-screen card's countdown
//   "auto_close_seconds": -1 the card closes itself after this long (-1: the
//                            player closes it)
//
// Events are raised at Poll (the start of a frame), never inside the call
// that caused them. Times are the engine's unscaled time, or a given clock.
#include <functional>
#include <memory>
#include <string>

#include "platform/Pollable.h"
#include "platform/ads/MediationSdk.h"

namespace platform {

struct MediationUnitOutcome {
    int failLoads = 0;
    double latencySeconds = 0.5;
    bool displayFails = false;
    enum class Reward { BeforeHidden, AfterHidden, None } reward = Reward::BeforeHidden;
    bool reports = true;
    double showSeconds = 5.0;
    double autoCloseSeconds = -1.0;
};

struct MediationOptions {
    double initializeSeconds = 0.2;
    float adaptiveBannerHeight = 50.0f;
    float bannerDrawHeight = 60.0f;
    MediationUnitOutcome defaults;
    std::vector<std::pair<std::string, MediationUnitOutcome>> units;
    // Whether to draw the ads (off for tests without an engine).
    bool draw = true;
    // Seconds; null: the engine's unscaled time since start.
    std::function<double()> clock;

    const MediationUnitOutcome& OutcomeOf(const std::string& unit) const;
    // The "ads" section of the Platform settings; a bad value is logged and
    // its default holds.
    static MediationOptions FromSettings();
};

class DesktopMediationSdk : public IMediationSdk, public IPollable {
public:
    explicit DesktopMediationSdk(MediationOptions options = {});
    ~DesktopMediationSdk() override;

    engine::Event<const MediationEvent&>& Events() override;
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    void CreateBanner(const std::string& unit) override;
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    MediationRect GetBannerLayout(const std::string& unit) const override;
    float GetAdaptiveBannerHeight(float width) const override;
    void CreateMRec(const std::string& unit) override;
    void UpdateMRecPosition(const std::string& unit, float x, float y) override;
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit) override;
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const std::string& value) override;
    void SetRewardedLocalExtraParameter(const std::string& unit, const std::string& key,
                                        const std::string& value) override;
    void SetHeaderBiddingAppInfo(const std::optional<std::string>& storeUrl) override;
    // The stand-in's debugger is a log listing: one line a unit.
    void ShowMediationDebugger() override;
    void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override;
    // A tablet: the shorter side of the window at least 600 device points.
    bool IsTablet() const override;

    void Poll() override;

    // What the stand-in draws now (for tests and the developer's log).
    bool IsBannerOnScreen() const;
    bool IsMRecOnScreen() const;
    bool IsFullScreenOnScreen() const;
    // The player's close button on the full-screen card; false when none shows.
    bool CloseFullScreen();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
