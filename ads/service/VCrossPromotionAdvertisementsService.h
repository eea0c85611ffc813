#pragma once
// The house-ad network: the ad layer's network interface over the
// publisher's cross-promotion SDK (ads/xpromo). AdsPoolMgr puts it into the
// combined service at weight 2, in front of mediation, so it is asked first
// for every kind; when the SDK declines a show (nothing loaded, or its dice
// roll against the kind's ratio fails) the SDK raises the kind's fallback
// event from inside Show and the combined chain hands the request on.
//
// Three placements at most (banner, interstitial, reward; the SDK has no
// MREC). The SDK's events are static per kind and carry no unit id, so each
// placement hears every event of its kind; unit ids are ignored.
//
//   interstitial: (true, true) when the player closes the ad
//   reward:       (true, false) when closed after the SDK counted it watched
//                 (a skip past its skippable time, 30 s or the end), else
//                 (false, true)
//   banner:       (true, false) right after asking the SDK while a house
//                 banner is loaded (even when the SDK then declined: the
//                 next network was asked from inside that call)
//
// MREC (or any other kind) is not registered: one Warning line "There is no
// type for MREC!" at each registration, and its requests fall back at once.
//
// Faults: an SDK that is not initialised, or a kind not registered, answers
// through the fallback (the chain moves on); banner loads retry after 2, 4
// and 6 s, full-screen loads three times 2 s apart, then a waiting request
// gets (false, false, kind).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/service/Advertisements.h"
#include "ads/service/CombinedAdvertisementsService.h"
#include "ads/xpromo/core/CrossPromotionSdk.h"

namespace Voxtel::Util {
class ICoroutineManager;
}
namespace Voxtel::GameEvent {
class IGameEventManager;
}
namespace Voxtel::UserId {
class IUserInformation;
}

namespace Voxtel::Ads {

namespace XP = Voxtel::CrossPromotion;

// What the house-ad network and its placements stand on.
struct CrossPromotionContext {
    std::shared_ptr<XP::Core::CrossPromotionSdk> sdk;                 // required
    std::weak_ptr<Voxtel::Util::ICoroutineManager> routines;          // retry waits
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> bus;          // banner show and hide events
};

// The ad layer's kind as the SDK numbers it (MREC: None).
XP::Data::AdType ToCrossPromotionType(AdType adType);
// The SDK's fallback events, for the combined service.
FallbackEvents CrossPromotionFallbackEvents(std::shared_ptr<XP::Core::CrossPromotionSdk> sdk);

class VCrossPromotionPlacement;

class VCrossPromotionAdvertisementsService : public IAdvertisementsService {
public:
    VCrossPromotionAdvertisementsService(CrossPromotionContext context, std::string sdkKey, bool debugMode,
                                         std::shared_ptr<Voxtel::UserId::IUserInformation> userInformation);
    ~VCrossPromotionAdvertisementsService() override;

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

    // The banner rectangle for given screen figures (x 0, y h - half the
    // screen height, the SDK's width, h = the factor times its height).
    static AdRect BannerRect(float bannerWidth, float bannerHeight, const ScreenMetrics& screen);
    const std::shared_ptr<XP::Core::CrossPromotionSdk>& Sdk() const { return context_.sdk; }

private:
    std::shared_ptr<VCrossPromotionPlacement> PlacementOf(AdType adType) const;

    CrossPromotionContext context_;
    std::string _sdkKey;
    bool _debugMode;
    std::shared_ptr<Voxtel::UserId::IUserInformation> _userInformation;
    engine::Event<> onInitialized_;
    engine::Event<>::Id forwarding_ = 0;
    bool forwardingSet_ = false;
    std::map<AdType, std::shared_ptr<VCrossPromotionPlacement>> _adsTable;
};

}  // namespace Voxtel::Ads
