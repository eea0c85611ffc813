#pragma once
// The ad-mediation SDK: it loads and shows the ads of the mediation
// account's units (banner, medium rectangle, interstitial, rewarded). Its
// events are global: every event carries the unit it is about, and each
// listener picks its own unit. Events are raised on the main thread, either
// inside the call that causes them or on a later frame.
//
//   auto& sdk = *platform::Platform::Get().mediation;
//   auto id = sdk.Events().Subscribe([](const platform::MediationEvent& e) { ... });
//   sdk.SetSdkKey(key);
//   sdk.InitializeSdk();              // MediationEventKind::Initialized later
//   sdk.LoadInterstitial("unit-1");   // InterstitialLoaded / InterstitialLoadFailed later
//
// Positions and sizes are in screen pixels with the origin at the top-left
// corner, as the phone SDKs give them. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace platform {

enum class MediationEventKind {
    Initialized,
    BannerLoaded,
    BannerLoadFailed,
    MRecLoaded,
    MRecLoadFailed,
    InterstitialLoaded,
    InterstitialLoadFailed,
    InterstitialHidden,
    InterstitialDisplayFailed,
    RewardedLoaded,
    RewardedLoadFailed,
    RewardedReceivedReward,
    RewardedHidden,
    RewardedDisplayFailed,
};

const char* MediationEventKindName(MediationEventKind kind);

struct MediationEvent {
    MediationEventKind kind = MediationEventKind::Initialized;
    std::string adUnitId;  // empty for Initialized
};

// A rectangle on the screen: top-left corner, then size, in pixels.
struct MediationRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual engine::Event<const MediationEvent&>& Events() = 0;

    // ---- Set-up -----------------------------------------------------------
    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts initialising (no list of units); Initialized follows.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // ---- Banner (bottom centre) -------------------------------------------
    // Creates the unit's banner view and starts loading it; the SDK keeps
    // the view and refreshes it. BannerLoaded / BannerLoadFailed follow.
    virtual void CreateBanner(const std::string& unit) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    // The banner view's rectangle on the screen (zero before it exists).
    virtual MediationRect GetBannerLayout(const std::string& unit) const = 0;
    // The adaptive banner height for a width (-1: the full screen width).
    virtual float GetAdaptiveBannerHeight(float width) const = 0;

    // ---- Medium rectangle (centred) ---------------------------------------
    virtual void CreateMRec(const std::string& unit) = 0;
    // Moves the view's top-left corner to (x, y).
    virtual void UpdateMRecPosition(const std::string& unit, float x, float y) = 0;
    virtual void ShowMRec(const std::string& unit) = 0;
    virtual void HideMRec(const std::string& unit) = 0;

    // ---- Full-screen ads --------------------------------------------------
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;

    // ---- Header-bidding add-on ---------------------------------------------
    // Local extra parameters of a unit's placement, by kind.
    virtual void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const std::string& value) = 0;
    virtual void SetRewardedLocalExtraParameter(const std::string& unit, const std::string& key,
                                                const std::string& value) = 0;
    // The add-on's application information: the game's store address, or
    // none.
    virtual void SetHeaderBiddingAppInfo(const std::optional<std::string>& storeUrl) = 0;

    // ---- Developer tools ----------------------------------------------------
    // Shows the SDK's mediation debugger (the state of every unit).
    virtual void ShowMediationDebugger() = 0;
    // The devices (by advertising id) that get test ads.
    virtual void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) = 0;
    // The SDK's own tablet test.
    virtual bool IsTablet() const = 0;
};

}  // namespace platform
