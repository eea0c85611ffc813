#pragma once
// The game's one entry to the ad networks. When the registry initialises
// it, it builds the mediation network (and takes the house-ad network when
// one is given), puts them into one combined service, house ads first
// (weight 2, mediation 1), sets up the header-bidding settings and registers
// the units of the ad settings. From then on it shows, closes and tests ads
// by kind.
//
// Around every full-screen ad (interstitial, rewarded) it takes the banner
// down and turns sound effects and music off, and afterwards puts both back
// (the banner when the rules allow one). Faults it guards against:
//   - the player's sound settings are never written while an ad shows: only
//     the live switches go off, and they come back as they were;
//   - an ad that never reports back ends after the full-screen time-out
//     (AdsSettings): the caller gets (false, false, kind), sound and banner
//     come back, and a late report is dropped;
//   - a second full-screen request while one is under way is refused with
//     (false, false, kind) at once, so the first request's remembered sound
//     state stays the player's own.
// Every request is answered once.
//
// Collaborators (AdsParts, handed over once when the registry initialises
// it): the mediation SDK, the routine host and the event bus are required
// (Missing is thrown without them); the house-ad network and the ad rules
// are optional: without them one Warning line says so, requests go to the
// mediation network alone, and no banner comes back after a full-screen ad.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "ads/game/AdsSettings.h"
#include "ads/service/CombinedAdvertisementsService.h"
#include "ads/service/PubMaticManager.h"
#include "app/ports/AdService.h"
#include "app/registry/LifecycleHooks.h"
#include "engine/core/Routine.h"
#include "platform/ads/MediationSdk.h"

namespace Voxtel::Util {
class ICoroutineManager;
}
namespace Voxtel::GameEvent {
class IGameEventManager;
}

namespace FZ2 {

struct AdsParts {
    std::shared_ptr<platform::IMediationSdk> mediation;                // required
    std::weak_ptr<Voxtel::Util::ICoroutineManager> routines;            // required
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> bus;            // required
    std::shared_ptr<Voxtel::Ads::IAdvertisementsService> crossPromotion;  // optional: the house-ad network
    Voxtel::Ads::FallbackEvents crossPromotionFallbacks;                // with it: its SDK's fallback events
    std::weak_ptr<Ports::IAdRules> rules;                                 // optional: the ad configuration

    class Missing : public std::logic_error {
    public:
        explicit Missing(const std::string& what) : std::logic_error("AdsPoolMgr is built without its " + what) {}
    };
};

class AdsPoolMgr : public Voxtel::IInitializable, public std::enable_shared_from_this<AdsPoolMgr> {
public:
    using PartsProvider = std::function<AdsParts()>;
    AdsPoolMgr(PartsProvider parts, AdsSettings settings);

    // Builds the networks (the registry's initialise hook).
    void Initialize() override;
    bool IsInitialized() const { return combined_ != nullptr; }

    void Register(int adEventId, Voxtel::Ads::AdType adType, const AdUnitInfo& info);
    void Show(Voxtel::Ads::AdType adType, Voxtel::Ads::AdResultCallback resultCallback, std::any adEventData = {});
    void ShowInterstitialAd(Voxtel::Ads::AdResultCallback r, std::any d = {}) { Show(Voxtel::Ads::AdType::Interstitial, std::move(r), std::move(d)); }
    void ShowRewardAd(Voxtel::Ads::AdResultCallback r, std::any d = {}) { Show(Voxtel::Ads::AdType::Reward, std::move(r), std::move(d)); }
    void ShowBannerAd(Voxtel::Ads::AdResultCallback r = nullptr, std::any d = {}) { Show(Voxtel::Ads::AdType::Banner, std::move(r), std::move(d)); }
    void ShowMRECAd(Voxtel::Ads::AdResultCallback r = nullptr, std::any d = {}) { Show(Voxtel::Ads::AdType::MREC, std::move(r), std::move(d)); }
    void PrepareMREC();
    void CloseBanner();
    void CloseMREC();
    bool IsBannerShowing() const;
    bool IsMRECShowing() const;
    // Whether an ad of the kind the ad-event id stands for is ready.
    bool IsReady(int adEventId) const;
    Voxtel::Ads::AdRect GetBannerRect() const;
    // (width, height) of the banner rectangle.
    std::pair<float, float> GetBannerSize() const;
    const std::vector<int>& GetAdsIdList() const { return _adsIdList; }
    bool IsShowingFullScreenAds() const { return isFullScreenShowing; }
    void EnablePubMaticTestMode();
    void EnablePubMaticTestProfile();

    // The kind an ad-event id stands for (0 to 28; None outside).
    static Voxtel::Ads::AdType GetAdTypeToID(int adEventId);
    // Screen helpers (nothing in the game asks them): pixels to
    // density-independent points, the top-left point that centres a 300 x 250
    // MREC in the safe area, the diagonal in inches, the tablet rule (never on
    // an iPhone).
    static float GetPixelToDP(float value, const Voxtel::Ads::ScreenMetrics& screen = Voxtel::Ads::ScreenMetrics::Current());
    static std::pair<float, float> GetMRECCenterPosition(const Voxtel::Ads::ScreenMetrics& screen, float safeAreaHeightPixels);
    static float DeviceDiagonalSizeInInches(const Voxtel::Ads::ScreenMetrics& screen = Voxtel::Ads::ScreenMetrics::Current());
    static bool IsTablet(bool iPhone, const Voxtel::Ads::ScreenMetrics& screen = Voxtel::Ads::ScreenMetrics::Current());

    // The rules, when given (the ad service asks them).
    std::shared_ptr<Ports::IAdRules> Rules() const { return parts_.rules.lock(); }
    // For tests and the developer console.
    Voxtel::Ads::CombinedAdvertisementsService* Combined() const { return combined_.get(); }
    bool PrevSoundState() const { return prevSoundState; }
    bool PrevMusicState() const { return prevMusicState; }

private:
    void Wire(AdsParts parts);
    void MuteForFullScreen();
    void AfterFullScreen();
    static engine::Routine FullScreenTimeout(std::weak_ptr<AdsPoolMgr> self, uint64_t serial, double seconds);
    void EndFullScreen(uint64_t serial, bool success, bool canceled, Voxtel::Ads::AdType type);

    PartsProvider provider_;
    AdsSettings settings_;
    AdsParts parts_;
    std::shared_ptr<Voxtel::Ads::CombinedAdvertisementsService> combined_;
    std::shared_ptr<IPubMaticManager> _pubMaticManager;
    std::vector<int> _adsIdList;
    bool prevSoundState = true;
    bool prevMusicState = true;
    bool isFullScreenShowing = false;
    // The full-screen request under way: its number and its caller.
    uint64_t fullScreenSerial_ = 0;
    Voxtel::Ads::AdResultCallback fullScreenCaller_;
    Voxtel::Ads::AdType fullScreenType_ = Voxtel::Ads::AdType::None;
    engine::RoutineHandle timeout_;
};

}  // namespace FZ2
