#pragma once
// The ad configuration's enable rules and reward claims as the ad layer asks
// them (the ad data manager, built from the ads backend's answers, implements
// it). The ad service (AdService.h) asks these at the moment of showing.
#include <functional>

namespace FZ2 {

class IAdRules {
public:
    virtual ~IAdRules() = default;
    virtual bool IsAdAvailable() const = 0;
    virtual bool IsActivedAds(int adsEventId) const = 0;
    virtual bool IsEnableBannerAd() const = 0;
    virtual bool IsEnableRewardAd() const = 0;
    virtual bool IsEnableInterstitialAd() const = 0;
    virtual bool IsEnableInterstitialAdInGameQuit() const = 0;
    virtual bool IsEnableMRECAd() const = 0;
    virtual void ResetConditionInterstitialAds() = 0;
    virtual void RequestAdsReward(int adsEventId, std::function<void(bool granted)> done) = 0;
    virtual int GetAdsRewardCnt(int adsEventId) const = 0;
};

}  // namespace FZ2
