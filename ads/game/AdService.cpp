/*
 * Serves the game's ad port by passing requests to the pool manager and questions to the ad rules.
 * Both are reached through one weak pointer to the pool manager, locked anew on every call, so
 * losing the pool also loses the rules. With the target absent, steps do nothing, questions get
 * false, zero or an empty rectangle, and a waiting callback is told of failure.
 */
#include "ads/game/AdService.h"

#include "app/util/Log.h"

namespace FZ2 {

using Voxtel::Ads::AdType;
using Voxtel::Util::Log;

void AdService::Show(AdType type, Voxtel::Ads::AdResultCallback result, std::any adEventData) {
    if (auto pool = pool_.lock()) {
        pool->Show(type, std::move(result), std::move(adEventData));
        return;
    }
    // Runs before Show returns, so a caller that waits for the ad's end is not left hanging.
    if (result) result(false, false, type);
}

void AdService::PrepareMREC() { OnPool([](AdsPoolMgr& p) { p.PrepareMREC(); }); }
void AdService::CloseBanner() { OnPool([](AdsPoolMgr& p) { p.CloseBanner(); }); }
void AdService::CloseMREC() { OnPool([](AdsPoolMgr& p) { p.CloseMREC(); }); }
bool AdService::IsBannerShowing() const { return OnPool([](AdsPoolMgr& p) { return p.IsBannerShowing(); }); }
bool AdService::IsMRECShowing() const { return OnPool([](AdsPoolMgr& p) { return p.IsMRECShowing(); }); }
bool AdService::IsShowingFullScreenAds() const { return OnPool([](AdsPoolMgr& p) { return p.IsShowingFullScreenAds(); }); }
Voxtel::Ads::AdRect AdService::GetBannerRect() const {
    auto pool = pool_.lock();
    return pool ? pool->GetBannerRect() : Voxtel::Ads::AdRect{};
}

std::shared_ptr<Ports::IAdRules> AdService::Rules() const {
    auto pool = pool_.lock();
    auto rules = pool ? pool->Rules() : nullptr;
    // The pool manager can be alive and still have no rules to give. The flag is never cleared, so
    // a long run without rules logs one line; it is mutable because the const questions come
    // through here.
    if (!rules && !warned_) {
        warned_ = true;
        Log::Warning("[Ads] No ad configuration is built: the ad rules allow no ad.");
    }
    return rules;
}

bool AdService::IsAdAvailable() const { return OnRules([](Ports::IAdRules& r) { return r.IsAdAvailable(); }); }
bool AdService::IsActivedAds(int id) const { return OnRules([id](Ports::IAdRules& r) { return r.IsActivedAds(id); }); }
// The rules' force switch answers yes ahead of their own full-screen test, so the test here is
// what still holds a banner back when ads are forced.
bool AdService::IsEnableBannerAd() const {
    // No banner while a full-screen ad is under way.
    return !IsShowingFullScreenAds() && OnRules([](Ports::IAdRules& r) { return r.IsEnableBannerAd(); });
}
bool AdService::IsEnableRewardAd() const { return OnRules([](Ports::IAdRules& r) { return r.IsEnableRewardAd(); }); }
bool AdService::IsEnableInterstitialAd() const {
    return OnRules([](Ports::IAdRules& r) { return r.IsEnableInterstitialAd(); });
}
bool AdService::IsEnableInterstitialAdInGameQuit() const {
    return OnRules([](Ports::IAdRules& r) { return r.IsEnableInterstitialAdInGameQuit(); });
}
bool AdService::IsEnableMRECAd() const { return OnRules([](Ports::IAdRules& r) { return r.IsEnableMRECAd(); }); }
void AdService::ResetConditionInterstitialAds() {
    if (auto r = Rules()) r->ResetConditionInterstitialAds();
}
void AdService::RequestAdsReward(int id, std::function<void(bool granted)> done) {
    if (auto r = Rules()) {
        r->RequestAdsReward(id, std::move(done));
        return;
    }
    // An empty `done` is allowed, here as in Show.
    if (done) done(false);
}
int AdService::GetAdsRewardCnt(int id) const {
    auto r = Rules();
    return r ? r->GetAdsRewardCnt(id) : 0;
}

}  // namespace FZ2
