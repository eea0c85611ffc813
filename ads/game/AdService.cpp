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
    if (result) result(false, false, type);
}

void AdService::PrepareMREC() {
    if (auto pool = pool_.lock()) pool->PrepareMREC();
}
void AdService::CloseBanner() {
    if (auto pool = pool_.lock()) pool->CloseBanner();
}
void AdService::CloseMREC() {
    if (auto pool = pool_.lock()) pool->CloseMREC();
}
bool AdService::IsBannerShowing() const {
    auto pool = pool_.lock();
    return pool && pool->IsBannerShowing();
}
bool AdService::IsMRECShowing() const {
    auto pool = pool_.lock();
    return pool && pool->IsMRECShowing();
}
Voxtel::Ads::AdRect AdService::GetBannerRect() const {
    auto pool = pool_.lock();
    return pool ? pool->GetBannerRect() : Voxtel::Ads::AdRect{};
}
bool AdService::IsShowingFullScreenAds() const {
    auto pool = pool_.lock();
    return pool && pool->IsShowingFullScreenAds();
}

std::shared_ptr<IAdRules> AdService::Rules() const {
    auto pool = pool_.lock();
    auto rules = pool ? pool->Rules() : nullptr;
    if (!rules && !warned_) {
        warned_ = true;
        Log::Warning("[Ads] No ad configuration is built: the ad rules allow no ad.");
    }
    return rules;
}

bool AdService::IsAdAvailable() const {
    auto r = Rules();
    return r && r->IsAdAvailable();
}
bool AdService::IsActivedAds(int id) const {
    auto r = Rules();
    return r && r->IsActivedAds(id);
}
bool AdService::IsEnableBannerAd() const {
    // No banner while a full-screen ad is under way.
    auto r = Rules();
    return r && !IsShowingFullScreenAds() && r->IsEnableBannerAd();
}
bool AdService::IsEnableRewardAd() const {
    auto r = Rules();
    return r && r->IsEnableRewardAd();
}
bool AdService::IsEnableInterstitialAd() const {
    auto r = Rules();
    return r && r->IsEnableInterstitialAd();
}
bool AdService::IsEnableInterstitialAdInGameQuit() const {
    auto r = Rules();
    return r && r->IsEnableInterstitialAdInGameQuit();
}
bool AdService::IsEnableMRECAd() const {
    auto r = Rules();
    return r && r->IsEnableMRECAd();
}
void AdService::ResetConditionInterstitialAds() {
    if (auto r = Rules()) r->ResetConditionInterstitialAds();
}
void AdService::RequestAdsReward(int id, std::function<void(bool granted)> done) {
    if (auto r = Rules()) {
        r->RequestAdsReward(id, std::move(done));
        return;
    }
    if (done) done(false);
}
int AdService::GetAdsRewardCnt(int id) const {
    auto r = Rules();
    return r ? r->GetAdsRewardCnt(id) : 0;
}


}  // namespace FZ2
