#pragma once
// The ad port (app/ports/AdService.h) over the ad pool manager and the ad
// rules, and the screens' own views of it (the shell's banner view, the
// level flow's and the level failure's, level play's), each adapting its
// callback shape to the port's (success, canceled, adType).
//
// Without the ad rules the port answers every rule "no" (one Warning line
// when that is first asked) and a reward claim is not granted.
#include <memory>
#include <type_traits>

#include "ads/game/AdsPoolMgr.h"
#include "app/ports/AdService.h"

namespace FZ2 {

class AdService : public Ports::IAdService {
public:
    explicit AdService(std::weak_ptr<AdsPoolMgr> pool) : pool_(std::move(pool)) {}

    void Show(Voxtel::Ads::AdType type, Voxtel::Ads::AdResultCallback result, std::any adEventData = {}) override;
    void PrepareMREC() override;
    void CloseBanner() override;
    void CloseMREC() override;
    bool IsBannerShowing() const override;
    bool IsMRECShowing() const override;
    Voxtel::Ads::AdRect GetBannerRect() const override;
    bool IsShowingFullScreenAds() const override;

    bool IsAdAvailable() const override;
    bool IsActivedAds(int adsEventId) const override;
    bool IsEnableBannerAd() const override;
    bool IsEnableRewardAd() const override;
    bool IsEnableInterstitialAd() const override;
    bool IsEnableInterstitialAdInGameQuit() const override;
    bool IsEnableMRECAd() const override;
    void ResetConditionInterstitialAds() override;
    void RequestAdsReward(int adsEventId, std::function<void(bool granted)> done) override;
    int GetAdsRewardCnt(int adsEventId) const override;

private:
    std::shared_ptr<Ports::IAdRules> Rules() const;
    // The step on the pool manager; nothing (or false) without it.
    template <class F>
    auto OnPool(F step) const {
        auto pool = pool_.lock();
        using R = decltype(step(*pool));
        if constexpr (std::is_void_v<R>) {
            if (pool) step(*pool);
        } else {
            return pool ? step(*pool) : R{};
        }
    }
    // The rule's answer; false without the rules.
    template <class F>
    bool OnRules(F question) const {
        auto rules = Rules();
        return rules && question(*rules);
    }
    std::weak_ptr<AdsPoolMgr> pool_;
    mutable bool warned_ = false;
};


}  // namespace FZ2
