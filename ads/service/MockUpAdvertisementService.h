#pragma once
// An ad network without any SDK: every kind is available and ready, and
// every show request succeeds at once with (true, false, kind). It can take
// the place of either network in the combined service where no ad SDK
// exists; the game builds the real networks.
#include <map>
#include <memory>

#include "ads/service/Advertisements.h"

namespace Voxtel::Ads {

class MockUpAdvertisement : public IAdvertisement {
public:
    AdType GetAdType() const override { return adType_; }
    const std::string& AdUnitId() const override { return adUnit_; }
    void Initialize(AdType adType, const std::string& adUnit) override {
        adType_ = adType;
        adUnit_ = adUnit;
    }
    void Show(AdResultCallback resultCallback, const std::any&) override {
        if (resultCallback) resultCallback(true, false, adType_);
    }
    bool IsAdReady() const override { return true; }
    void LoadAd() override {}
    void Close() override {}
    bool IsRunning() const override { return false; }
    bool IsShowing() const override { return false; }
    LocalTime GetWatchedTime() const override { return Now(); }

private:
    AdType adType_ = AdType::None;
    std::string adUnit_;
};

using MockUpBannerAdvertisement = MockUpAdvertisement;
using MockUpInterstitialAdvertisement = MockUpAdvertisement;
using MockUpRewardAdvertisement = MockUpAdvertisement;
using MockUpMRECAdvertisement = MockUpAdvertisement;

class MockUpAdvertisementService : public IAdvertisementsService {
public:
    engine::Event<>& OnInitializedEvent() override { return onInitialized_; }
    void Initialize() override;
    bool IsAvailable() const override { return true; }
    bool IsAdReady(AdType) const override { return true; }
    void Register(AdType adType, const std::string& adUnit) override;
    void Show(AdType adType, AdResultCallback resultCallback, FallbackCallback fallbackCallback,
              const std::any& adEventData) override;
    void LoadAd(AdType adType) override;
    void CloseAds(AdType) override {}
    bool IsAdsShowing(AdType) const override { return true; }
    // (0, -0.5 x the screen height in pixels, 320, 100).
    AdRect GetBannerSize() const override;
    LocalTime GetWatchedTime(AdType) const override { return Now(); }

private:
    engine::Event<> onInitialized_;
    std::map<AdType, std::shared_ptr<IAdvertisement>> adsTable_;
};

}  // namespace Voxtel::Ads
