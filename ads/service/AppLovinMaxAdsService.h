#pragma once
// The mediation network: one placement per ad kind over the ad-mediation
// SDK (platform/ads/MediationSdk.h). The SDK's events are global; each
// placement hears those of its own unit only.
//
//   auto mediation = std::make_shared<AppLovinMaxAdsService>(sdk, routines, bus, sdkKey);
//   mediation->Initialize();                         // the SDK reports itself initialised later
//   mediation->Register(AdType::Banner, "unit-b");   // the placement starts loading at once
//
// Loads that fail are retried: banners and MRECs after 2, 4 and 6 seconds
// (then the waiting request gets (false, false, kind)); full-screen ads in
// cycles of at most three loads, 2 seconds apart. Every request that cannot
// run gets (false, false, kind): a second request while one of the kind is
// under way, a request while the SDK is not initialised (the fallback when
// one was given). Retries wait in unscaled time on the routine host.
#include <map>
#include <memory>
#include <string>

#include "ads/service/Advertisements.h"
#include "platform/ads/MediationSdk.h"

namespace Voxtel::Util {
class ICoroutineManager;
}
namespace Voxtel::GameEvent {
class IGameEventManager;
}

namespace Voxtel::Ads {

// What every mediation placement is built with.
struct MediationContext {
    std::shared_ptr<platform::IMediationSdk> sdk;
    std::weak_ptr<Voxtel::Util::ICoroutineManager> routines;
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> bus;  // banner show and hide events
};

class AppLovinMaxAdsService : public IAdvertisementsService {
public:
    AppLovinMaxAdsService(MediationContext context, std::string sdkKey);
    ~AppLovinMaxAdsService() override;

    const std::string SdkKey;

    engine::Event<>& OnInitializedEvent() override { return onInitialized_; }
    void Initialize() override;
    bool IsAvailable() const override;
    bool IsAdReady(AdType adType) const override;
    void Register(AdType adType, const std::string& adUnit) override;
    void Show(AdType adType, AdResultCallback resultCallback, FallbackCallback fallbackCallback,
              const std::any& adEventData) override;
    void LoadAd(AdType adType) override;
    void CloseAds(AdType adType) override;
    bool IsAdsShowing(AdType adType) const override;
    AdRect GetBannerSize() const override;
    LocalTime GetWatchedTime(AdType adType) const override;

    std::shared_ptr<IAdvertisement> PlacementOf(AdType adType) const;
    // Screen metrics for the banner height (the engine's screen when unset).
    void SetScreenMetrics(std::function<ScreenMetrics()> metrics) { metrics_ = std::move(metrics); }

private:
    MediationContext context_;
    engine::Event<> onInitialized_;
    engine::Event<const platform::MediationEvent&>::Id initializedSubscription_ = 0;
    bool subscribed_ = false;
    std::map<AdType, std::shared_ptr<IAdvertisement>> adsTable_;
    std::function<ScreenMetrics()> metrics_;
};

// The banner height rule: the factor (1.2 on a tablet, else the screen
// width in inches kept within 2.5 to 3.5) times the SDK's adaptive height.
float BannerHeightFactor(const ScreenMetrics& screen);

}  // namespace Voxtel::Ads
