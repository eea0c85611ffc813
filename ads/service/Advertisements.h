#pragma once
// The vocabulary of the ad-service layer: one ad network
// (IAdvertisementsService), one placement of one kind inside a network
// (IAdvertisement), the combined service the game talks to
// (ICombinedAdvertisementsService) with its chain of networks per kind
// (ICombinedAdvertisement), and the small records beside them. The kinds and
// the result callback are the ad port's (app/ports/AdService.h).
//
// Every show request ends through its result callback, on the main thread:
// inside the call on every refusal and fallback road, later from an SDK
// event. A network that cannot serve a request calls the fallback callback
// it was given (so the next network tries) instead of the result callback.
// The event data is passed through every request; only the mediation MREC
// reads it (an AdMRECData).
#include <any>
#include <chrono>
#include <functional>
#include <string>

#include "app/ports/AdService.h"
#include "engine/core/Event.h"

namespace Voxtel::Ads {

using FallbackCallback = std::function<void()>;
using LocalTime = std::chrono::system_clock::time_point;

// The time the ad layer stamps its shows with (the engine's wall clock).
LocalTime Now();

// Where an MREC is to appear: its top-left corner in density-independent
// points from the screen's top-left corner.
struct AdMRECData {
    AdMRECData(float x, float y) : X(x), Y(y) {}
    float X;
    float Y;
};

class IAdvertisementsService {
public:
    virtual ~IAdvertisementsService() = default;
    // Raised once, when the network's SDK has finished initialising.
    virtual engine::Event<>& OnInitializedEvent() = 0;
    virtual void Initialize() = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool IsAdReady(AdType adType) const = 0;
    virtual void Register(AdType adType, const std::string& adUnit) = 0;
    virtual void Show(AdType adType, AdResultCallback resultCallback, FallbackCallback fallbackCallback,
                      const std::any& adEventData) = 0;
    virtual void LoadAd(AdType adType) = 0;
    virtual void CloseAds(AdType adType) = 0;
    virtual bool IsAdsShowing(AdType adType) const = 0;
    virtual AdRect GetBannerSize() const = 0;
    virtual LocalTime GetWatchedTime(AdType adType) const = 0;
};

class IAdvertisement {
public:
    virtual ~IAdvertisement() = default;
    virtual AdType GetAdType() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    virtual void Initialize(AdType adType, const std::string& adUnit) = 0;
    virtual void Show(AdResultCallback resultCallback, const std::any& adEventData) = 0;
    virtual bool IsAdReady() const = 0;
    virtual void LoadAd() = 0;
    // Takes a banner or MREC off the screen; full-screen placements refuse.
    virtual void Close() = 0;
    // A show request is under way.
    virtual bool IsRunning() const = 0;
    // The ad is on screen.
    virtual bool IsShowing() const = 0;
    virtual LocalTime GetWatchedTime() const = 0;
};

class ICombinedAdvertisementsService {
public:
    virtual ~ICombinedAdvertisementsService() = default;
    virtual void AddService(int weight, std::shared_ptr<IAdvertisementsService> service) = 0;
    virtual void Initialize() = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool IsAdReady(AdType adType) const = 0;
    virtual void Register(AdType adType, const std::string& adUnit) = 0;
    virtual void Show(AdType adType, AdResultCallback resultCallback, const std::any& adEventData) = 0;
    virtual void LoadAd(AdType adType) = 0;
    virtual void CloseAds(AdType adType) = 0;
    virtual bool IsAdsShowing(AdType adType) const = 0;
    virtual AdRect GetBannerSize() const = 0;
};

class ICombinedAdvertisement {
public:
    virtual ~ICombinedAdvertisement() = default;
    virtual AdType GetAdType() const = 0;
    virtual void Initialize(AdType adType) = 0;
    virtual void Show(AdResultCallback resultCallback, const std::any& adEventData) = 0;
    virtual void LoadAd() = 0;
    virtual void Close() = 0;
};

// Whether the screen is tall enough for a banner: height / width above the
// stored aspect ratio (strictly).
class IBannerConditionByResolution {
public:
    virtual ~IBannerConditionByResolution() = default;
    virtual void SetCondition(float aspectRatio) = 0;
    virtual bool CanShowBanner() const = 0;
};

class BannerConditionByResolution : public IBannerConditionByResolution {
public:
    void SetCondition(float aspectRatio) override { aspectRatio_ = aspectRatio; }
    bool CanShowBanner() const override;

private:
    float aspectRatio_ = 1.5f;
};

// The screen as the ad layer measures it: pixels and dots per inch.
struct ScreenMetrics {
    float widthPixels = 0;
    float heightPixels = 0;
    float dpi = 0;
    // The engine's screen now.
    static ScreenMetrics Current();
    float WidthInches() const { return widthPixels / dpi; }
    float DiagonalInches() const;
    // Longer side / shorter side below 2 and a diagonal above 6.5 inches
    // (both strict). No dpi reads as an endless diagonal.
    bool IsTablet() const;
};

}  // namespace Voxtel::Ads
