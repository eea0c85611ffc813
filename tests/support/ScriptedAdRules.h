#pragma once
// Ad rules for tests: each rule answers what its field says, and reward
// claims are counted and answered with `grantClaims`.
#include <functional>
#include <vector>

#include "app/ports/AdService.h"

class ScriptedAdRules : public FZ2::Ports::IAdRules {
public:
    bool banner = true;
    bool reward = true;
    bool interstitial = false;
    bool quitInterstitial = false;
    bool mrec = false;
    bool grantClaims = true;
    std::vector<int> claims;  // the ad-event ids claimed

    bool IsAdAvailable() const override { return true; }
    bool IsActivedAds(int) const override { return true; }
    bool IsEnableBannerAd() const override { return banner; }
    bool IsEnableRewardAd() const override { return reward; }
    bool IsEnableInterstitialAd() const override { return interstitial; }
    bool IsEnableInterstitialAdInGameQuit() const override { return quitInterstitial; }
    bool IsEnableMRECAd() const override { return mrec; }
    void ResetConditionInterstitialAds() override {}
    void RequestAdsReward(int id, std::function<void(bool)> done) override {
        claims.push_back(id);
        done(grantClaims);
    }
    int GetAdsRewardCnt(int) const override { return 1; }
};
