#pragma once
// The mediation network's four placements (built by AppLovinMaxAdsService).
// Each subscribes to the SDK's events of its kind and ignores those of other
// units. See AppLovinMaxAdsService.h for the load and retry rules.
#include <memory>
#include <optional>
#include <string>

#include "ads/service/AppLovinMaxAdsService.h"
#include "engine/core/Routine.h"

namespace Voxtel::Ads {

class MediationPlacement : public IAdvertisement, public std::enable_shared_from_this<MediationPlacement> {
public:
    explicit MediationPlacement(MediationContext context) : context_(std::move(context)) {}
    ~MediationPlacement() override;

    AdType GetAdType() const override { return adType_; }
    const std::string& AdUnitId() const override { return adUnit_; }
    bool IsRunning() const override { return _isRunning; }
    bool IsShowing() const override { return _isShowing; }

protected:
    // Stores the kind and unit and subscribes to the SDK's events.
    void Attach(AdType adType, const std::string& adUnit);
    virtual void OnSdkEvent(platform::MediationEventKind kind) = 0;
    // Runs `step` on this placement after `seconds` (0: the next frame).
    void Later(double seconds, void (*step)(MediationPlacement&));
    // Answers the stored callback once and forgets it.
    void Answer(bool success, bool canceled);

    MediationContext context_;
    AdType adType_ = AdType::None;
    std::string adUnit_;
    int _retryAttempt = 0;
    bool _isRunning = false;
    bool _isLoading = false;
    bool _isShowing = false;
    AdResultCallback _resultEvent;

private:
    static engine::Routine Wait(std::weak_ptr<MediationPlacement> self, double seconds, void (*step)(MediationPlacement&));
    engine::Event<const platform::MediationEvent&>::Id subscription_ = 0;
    bool subscribed_ = false;
};

// Banner and MREC: views kept on screen until closed. A failed load is
// retried after 2, 4 and 6 seconds; then a waiting request gets
// (false, false, kind).
class MediationViewAds : public MediationPlacement {
public:
    using MediationPlacement::MediationPlacement;
    void Initialize(AdType adType, const std::string& adUnit) override {
        Attach(adType, adUnit);
        LoadAd();
    }
    bool IsAdReady() const override { return _isLoaded; }
    LocalTime GetWatchedTime() const override { return Now(); }

protected:
    // Answers a request made while one runs with failure; true when the new
    // request may go on.
    bool TakeRequest(AdResultCallback& resultCallback);
    // The loaded and load-failed events.
    void Loaded();
    void LoadFailed();
    virtual void ShowView() = 0;
    bool _isLoaded = false;
};

class AppLovinMaxBannerAds : public MediationViewAds {
public:
    using MediationViewAds::MediationViewAds;
    void Show(AdResultCallback resultCallback, const std::any& adEventData) override;
    void LoadAd() override;
    void Close() override;

private:
    void OnSdkEvent(platform::MediationEventKind kind) override;
    void ShowView() override;
};

class AppLovinMaxMRECAds : public MediationViewAds {
public:
    using MediationViewAds::MediationViewAds;
    void Show(AdResultCallback resultCallback, const std::any& adEventData) override;
    void LoadAd() override;
    void Close() override;

private:
    void OnSdkEvent(platform::MediationEventKind kind) override;
    void ShowView() override;
    std::optional<AdMRECData> _adMRecData;
};

// Interstitial and rewarded: the load cycle and the show are shared.
class MediationFullScreenAds : public MediationPlacement {
public:
    using MediationPlacement::MediationPlacement;
    void Initialize(AdType adType, const std::string& adUnit) override;
    void Show(AdResultCallback resultCallback, const std::any& adEventData) override;
    bool IsAdReady() const override;
    void LoadAd() override;
    // Full-screen ads end only by their own events: refused with the error
    // line "Trying to close a wrong method.", nothing changes.
    void Close() override;
    LocalTime GetWatchedTime() const override { return _watchedTime; }

protected:
    virtual void SdkLoad() = 0;
    virtual bool SdkReady() const = 0;
    virtual void SdkShow() = 0;
    void Showing();
    void Loaded();
    void LoadFailed();
    bool _initialized = false;
    LocalTime _watchedTime{};
};

class AppLovinMaxInterstitialAds : public MediationFullScreenAds {
public:
    using MediationFullScreenAds::MediationFullScreenAds;

private:
    void OnSdkEvent(platform::MediationEventKind kind) override;
    void SdkLoad() override { context_.sdk->LoadInterstitial(adUnit_); }
    bool SdkReady() const override { return context_.sdk->IsInterstitialReady(adUnit_); }
    void SdkShow() override { context_.sdk->ShowInterstitial(adUnit_); }
};

class AppLovinMaxRewardedAds : public MediationFullScreenAds {
public:
    using MediationFullScreenAds::MediationFullScreenAds;

private:
    void OnSdkEvent(platform::MediationEventKind kind) override;
    void SdkLoad() override { context_.sdk->LoadRewardedAd(adUnit_); }
    bool SdkReady() const override { return context_.sdk->IsRewardedAdReady(adUnit_); }
    void SdkShow() override { context_.sdk->ShowRewardedAd(adUnit_); }
};

}  // namespace Voxtel::Ads
