#pragma once
// The ad service as every screen reaches it: one port, bound by the ad
// layer (ads/) at install. The kinds of ad, the result callback every show
// request reports through, and the operations of the ad pool manager and of
// the ad rules.
//
//   auto ads = FZ2::Ports::Port<FZ2::Ports::IAdService>::Get();
//   ads->ShowRewardAd([](bool success, bool canceled, Voxtel::Ads::AdType) {
//       if (success) GrantTheReward();      // rewards follow `success` alone
//   });
//
// A show request always ends with one call of its callback, on the main
// thread: at once when it cannot run (no network, not registered, a request
// of the kind still running, an ad that never reports back within its
// time), later when an ad was shown. Screens keep their own small views of
// this port (the level flow's, level play's, the shell's banner view) and
// adapt them here.
#include <any>
#include <cstdint>
#include <functional>

#include "app/ports/ServicePort.h"

namespace Voxtel::Ads {

enum class AdType : int32_t {
    None = 0,
    Interstitial = 1,  // full screen, closed by the player
    Reward = 2,        // full screen, rewarded
    Banner = 3,        // strip kept on screen until closed
    MREC = 4,          // medium rectangle kept on screen until closed
};

// "None", "Interstitial", "Reward", "Banner", "MREC"; "" for other values.
const char* AdTypeName(AdType type);
inline bool IsFullScreen(AdType type) { return type == AdType::Interstitial || type == AdType::Reward; }

// (success, canceled, adType): `success` says the request did what was
// asked (the view is on screen, the full-screen ad was shown and closed, the
// reward was earned).
using AdResultCallback = std::function<void(bool success, bool canceled, AdType adType)>;

// A banner rectangle: x, y, width, height; all 0 while no banner shows.
struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace Voxtel::Ads

namespace FZ2::Ports {

// The ad rules: whether an ad may show now, and the reward claims. The ad
// configuration built from the ads backend's answers implements them; the
// ad service answers them through it.
class IAdRules {
public:
    virtual ~IAdRules() = default;
    // Ads may show at all (the player is not paying).
    virtual bool IsAdAvailable() const = 0;
    // The ad-event id has no cool-down, or its cool-down allows it now.
    virtual bool IsActivedAds(int adsEventId) const = 0;
    virtual bool IsEnableBannerAd() const = 0;
    virtual bool IsEnableRewardAd() const = 0;
    virtual bool IsEnableInterstitialAd() const = 0;
    virtual bool IsEnableInterstitialAdInGameQuit() const = 0;
    virtual bool IsEnableMRECAd() const = 0;
    virtual void ResetConditionInterstitialAds() = 0;
    // Claims the reward of an ad-event id; `done(granted)` runs once.
    virtual void RequestAdsReward(int adsEventId, std::function<void(bool granted)> done) = 0;
    // What the reward of the ad-event id pays.
    virtual int GetAdsRewardCnt(int adsEventId) const = 0;
};

// The ad pool manager's operations and the ad rules.
class IAdService : public IAdRules {
public:
    virtual void Show(Voxtel::Ads::AdType type, Voxtel::Ads::AdResultCallback result, std::any adEventData = {}) = 0;
    void ShowInterstitialAd(Voxtel::Ads::AdResultCallback result) { Show(Voxtel::Ads::AdType::Interstitial, std::move(result)); }
    void ShowRewardAd(Voxtel::Ads::AdResultCallback result) { Show(Voxtel::Ads::AdType::Reward, std::move(result)); }
    void ShowBannerAd(Voxtel::Ads::AdResultCallback result = nullptr) { Show(Voxtel::Ads::AdType::Banner, std::move(result)); }
    void ShowMRECAd(Voxtel::Ads::AdResultCallback result = nullptr) { Show(Voxtel::Ads::AdType::MREC, std::move(result)); }
    virtual void PrepareMREC() = 0;
    virtual void CloseBanner() = 0;
    virtual void CloseMREC() = 0;
    virtual bool IsBannerShowing() const = 0;
    virtual bool IsMRECShowing() const = 0;
    virtual Voxtel::Ads::AdRect GetBannerRect() const = 0;
    virtual bool IsShowingFullScreenAds() const = 0;
};

// The rewarded-ad offers as the store's screens run them (ADConditionManager,
// keyed by ad-event id: LIFE_SHOP 13 for the life store's ad button).
class IAdOffers {
public:
    virtual ~IAdOffers() = default;
    // Online, the offer exists and its rule passes now.
    virtual bool CheckCondition(int adsEventId) = 0;
    // Plays the offer's ad: false (and no callback) when the offer does not
    // pass; otherwise one of `watched` or `failed(canceled)` runs once.
    virtual bool ShowRewardAd(int adsEventId, std::function<void()> watched, std::function<void(bool canceled)> failed) = 0;
    // Claims the offer's reward from the ads backend and grants it on this
    // device when the claim is accepted; `done(granted)` runs once, at once
    // with false when offline or the offer is gone.
    virtual void RequestReward(int adsEventId, std::function<void(bool granted)> done) = 0;
    // The game server's reward id of the offer (0 offline or without it).
    virtual int GetLegacyRewardId(int adsEventId) = 0;
};

}  // namespace FZ2::Ports
