/*
 * Routes ad requests to the combined ad service and wraps each full-screen ad in a mute and
 * restore cycle. Initialize must run first, because the networks exist only after it; until then
 * Show answers with a failure and Register leaves the unit out. A full-screen request gets a
 * serial number, and either the network's report (EndFullScreen) or the timer (FullScreenTimeout)
 * ends it, whichever comes first. Both paths restore sound and banner through AfterFullScreen
 * before they call the requester.
 */
#include "ads/game/AdsPoolMgr.h"

#include <algorithm>

#include "ads/service/AppLovinMaxAdsService.h"
#include "app/routines/CoroutineManager.h"
#include "app/settings/BuildSet.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"

namespace FZ2 {

using Voxtel::Ads::AdResultCallback;
using Voxtel::Ads::AdType;
using Voxtel::Util::Log;

AdsPoolMgr::AdsPoolMgr(PartsProvider parts, AdsSettings settings)
    : provider_(std::move(parts)), settings_(std::move(settings)) {}

// Required parts are checked before parts_ is assigned. A throw here also leaves combined_ null,
// so a later Initialize starts again from the beginning.
void AdsPoolMgr::Wire(AdsParts parts) {
    if (!parts.mediation) throw AdsParts::Missing("mediation SDK");
    if (!parts.routines.lock()) throw AdsParts::Missing("routine host");
    if (!parts.bus.lock()) throw AdsParts::Missing("event bus");
    if (!parts.crossPromotion)
        Log::Warning("[AdsPoolMgr] No house-ad network is built: every ad request goes to the mediation network.");
    if (!parts.rules.lock())
        Log::Warning("[AdsPoolMgr] No ad configuration is built: the ad rules allow no ad, and no banner comes back "
                     "after a full-screen ad.");
    parts_ = std::move(parts);
}

void AdsPoolMgr::Initialize() {
    // A non-null combined_ marks the layer as built, so a repeated call neither rebuilds the
    // networks nor registers the units twice.
    if (combined_) return;
    Wire(provider_ ? provider_() : AdsParts{});
    auto mediation = std::make_shared<Voxtel::Ads::AppLovinMaxAdsService>(
        Voxtel::Ads::MediationContext{parts_.mediation, parts_.routines, parts_.bus}, settings_.sdkKey);
    // Created before combined_, so code that has checked combined_, such as Register, can use this
    // pointer without a check of its own.
    _pubMaticManager = std::make_shared<PubMaticManager>(parts_.mediation, settings_.headerBidding);
    combined_ = std::make_shared<Voxtel::Ads::CombinedAdvertisementsService>(parts_.crossPromotionFallbacks);
    if (parts_.crossPromotion) combined_->AddService(2, parts_.crossPromotion);
    combined_->AddService(1, mediation);
    combined_->Initialize();
    _pubMaticManager->Initialize();
    // Register refuses units while combined_ is null, so this loop has to come after the services
    // are built.
    for (const AdUnitSetting& unit : settings_.units) Register(unit.adEventId, unit.type, unit.info);
}

void AdsPoolMgr::Register(int adEventId, AdType adType, const AdUnitInfo& info) {
    if (!combined_) {
        Log::Error("[AdsPoolMgr] An ad unit was registered before the ad layer was built; it is left out.");
        return;
    }
    std::string unit;
    switch (BuildSet::CurrentPlatformType) {
        case BuildSet::PlatformType::android: unit = info.aos_voxtel_max_adunit; break;
        case BuildSet::PlatformType::amazon: unit = info.amazon_max_adunit_voxtel; break;
        case BuildSet::PlatformType::ios: break;  // no Android unit for that store
    }
    _pubMaticManager->RegisterAdUnit(adType, unit);
    combined_->Register(adType, unit);
    // The list keeps each id once. Registering the same id again still passes its unit to both
    // services above.
    if (std::find(_adsIdList.begin(), _adsIdList.end(), adEventId) == _adsIdList.end()) _adsIdList.push_back(adEventId);
}

void AdsPoolMgr::Show(AdType adType, AdResultCallback resultCallback, std::any adEventData) {
    if (!combined_) {
        Log::Warning(std::string("[AdsPoolMgr] A ") + Voxtel::Ads::AdTypeName(adType) +
                     " ad was asked for before the ad layer was built.");
        if (resultCallback) resultCallback(false, false, adType);
        return;
    }
    // Banner and MREC requests skip the serial, the mute and the timer, so they also go through
    // while a full-screen ad is under way.
    if (!Voxtel::Ads::IsFullScreen(adType)) {
        combined_->Show(adType, std::move(resultCallback), adEventData);
        return;
    }
    if (isFullScreenShowing) {
        Log::Warning(std::string("[AdsPoolMgr] A full-screen ad is under way; the ") + Voxtel::Ads::AdTypeName(adType) +
                     " request is refused.");
        if (resultCallback) resultCallback(false, false, adType);
        return;
    }
    // The number ties the timer and the network's report to this one request, so a leftover from
    // an earlier request can't end it.
    const uint64_t serial = ++fullScreenSerial_;
    fullScreenCaller_ = std::move(resultCallback);
    fullScreenType_ = adType;
    MuteForFullScreen();
    // The timer starts before the ad is requested, so a report made during the Show call below
    // already finds timeout_ set and can stop it. If the routine host is gone, the request runs
    // without a time limit.
    if (auto routines = parts_.routines.lock())
        timeout_ = routines->Coroutine(FullScreenTimeout(weak_from_this(), serial, settings_.fullScreenTimeoutSeconds));
    std::weak_ptr<AdsPoolMgr> weak = weak_from_this();
    combined_->Show(
        adType,
        [weak, serial](bool success, bool canceled, AdType type) {
            if (auto self = weak.lock()) self->EndFullScreen(serial, success, canceled, type);
        },
        adEventData);
}

void AdsPoolMgr::EndFullScreen(uint64_t serial, bool success, bool canceled, AdType type) {
    // Both tests are needed. A second report for a request that ended normally still has the
    // current serial and is caught by the flag; a report for an older request is caught by the
    // serial even while a new ad is showing.
    if (serial != fullScreenSerial_ || !isFullScreenShowing) {
        Log::Info(std::string("[AdsPoolMgr] A late report of a ") + Voxtel::Ads::AdTypeName(type) +
                  " ad is dropped: its request has ended.");
        return;
    }
    if (auto routines = parts_.routines.lock()) routines->Stop(timeout_);
    timeout_ = {};
    // The callback is moved to a local and the state restored before it is called, because the
    // caller may request the next full-screen ad from inside it, which fills fullScreenCaller_
    // again.
    AdResultCallback caller = std::move(fullScreenCaller_);
    fullScreenCaller_ = nullptr;
    AfterFullScreen();
    if (caller) caller(success, canceled, type);
}

// Static and given a weak pointer, so the waiting routine doesn't keep the manager alive. The wait
// uses unscaled time, so a changed game time scale doesn't stretch it.
engine::Routine AdsPoolMgr::FullScreenTimeout(std::weak_ptr<AdsPoolMgr> self, uint64_t serial, double seconds) {
    co_await engine::WaitSecondsUnscaled(seconds);
    auto pool = self.lock();
    if (!pool || serial != pool->fullScreenSerial_ || !pool->isFullScreenShowing) co_return;
    Log::Warning("[AdsPoolMgr] The full-screen ad did not report back in time; it counts as not shown.");
    // This routine is the timer itself and is about to finish, so the handle is only cleared, not
    // stopped.
    pool->timeout_ = {};
    AdResultCallback caller = std::move(pool->fullScreenCaller_);
    pool->fullScreenCaller_ = nullptr;
    // For example, request 5 times out and the serial becomes 6; the next request takes 7, so a
    // report carrying 5 matches neither.
    pool->fullScreenSerial_ += 1;  // a report after this is late
    pool->AfterFullScreen();
    if (caller) caller(false, false, pool->fullScreenType_);
}

void AdsPoolMgr::MuteForFullScreen() {
    isFullScreenShowing = true;
    CloseBanner();
    // The switches must be read before they are turned off below. Show refuses overlapping
    // full-screen requests, so this never saves the muted values of an earlier one.
    prevSoundState = StaticSet::IS_EFFECT_SOUND;
    prevMusicState = StaticSet::IS_MUSIC_SOUND;
    // Only the live switches: the player's saved settings stay as they are.
    StaticSet::IS_EFFECT_SOUND = false;
    AudioPlay_Manager::isEffect = false;
    StaticSet::IS_MUSIC_SOUND = false;
    AudioPlay_Manager::isMusic = false;
    AudioPlay_Manager::StopBgmCheckSceenType();
}

void AdsPoolMgr::AfterFullScreen() {
    // Cleared first, so the requester's callback, which runs after this method, can start another
    // full-screen ad.
    isFullScreenShowing = false;
    if (auto rules = parts_.rules.lock(); rules && rules->IsEnableBannerAd()) Show(AdType::Banner, nullptr);
    StaticSet::IS_EFFECT_SOUND = prevSoundState;
    AudioPlay_Manager::isEffect = prevSoundState;
    StaticSet::IS_MUSIC_SOUND = prevMusicState;
    AudioPlay_Manager::isMusic = prevMusicState;
    // Music restarts only if it was on before the ad; otherwise the switches are restored and
    // nothing plays.
    if (prevMusicState) AudioPlay_Manager::PlayBgmCheckSceenType();
}

void AdsPoolMgr::PrepareMREC() {
    if (combined_) combined_->LoadAd(AdType::MREC);
}

void AdsPoolMgr::CloseBanner() {
    if (combined_) combined_->CloseAds(AdType::Banner);
}

void AdsPoolMgr::CloseMREC() {
    if (combined_) combined_->CloseAds(AdType::MREC);
}

bool AdsPoolMgr::IsBannerShowing() const { return combined_ && combined_->IsAdsShowing(AdType::Banner); }
bool AdsPoolMgr::IsMRECShowing() const { return combined_ && combined_->IsAdsShowing(AdType::MREC); }

// The answer is per kind, not per unit: ids 2 and 3 both map to Reward and so get the same result.
// An id outside the table gives false.
bool AdsPoolMgr::IsReady(int adEventId) const {
    const AdType type = GetAdTypeToID(adEventId);
    return combined_ && type != AdType::None && combined_->IsAdReady(type);
}

Voxtel::Ads::AdRect AdsPoolMgr::GetBannerRect() const { return combined_ ? combined_->GetBannerSize() : Voxtel::Ads::AdRect{}; }

std::pair<float, float> AdsPoolMgr::GetBannerSize() const {
    const Voxtel::Ads::AdRect r = GetBannerRect();
    return {r.width, r.height};
}

void AdsPoolMgr::EnablePubMaticTestMode() {
    if (_pubMaticManager) _pubMaticManager->EnableTestMode();
}

void AdsPoolMgr::EnablePubMaticTestProfile() {
    if (_pubMaticManager) _pubMaticManager->EnableTestProfile();
}

AdType AdsPoolMgr::GetAdTypeToID(int adEventId) {
    // INTERSTITIAL 0; the rewarded ids; the banner ids 8-12, 22, 25-27; the MRECs 23, 24.
    switch (adEventId) {
        case 0: return AdType::Interstitial;
        case 8: case 9: case 10: case 11: case 12: case 22: case 25: case 26: case 27: return AdType::Banner;
        case 23: case 24: return AdType::MREC;
        // Ids not listed above count as rewarded within 1 to 28, so 2 and 28 give Reward, while -1
        // and 29 give None.
        default: return adEventId >= 1 && adEventId <= 28 ? AdType::Reward : AdType::None;
    }
}

// One point is one pixel at 160 dpi, so 1080 pixels at 480 dpi give 360. An unknown density (0 or
// less) returns the value unchanged.
float AdsPoolMgr::GetPixelToDP(float value, const Voxtel::Ads::ScreenMetrics& screen) {
    return screen.dpi > 0 ? value * 160.0f / screen.dpi : value;
}

// Half the space left around the 300 x 250 ad, in points. At 480 dpi, a width of 1080 and a safe
// height of 1920 pixels become 360 and 640, which gives (30, 195).
std::pair<float, float> AdsPoolMgr::GetMRECCenterPosition(const Voxtel::Ads::ScreenMetrics& screen, float safeAreaHeightPixels) {
    return {(GetPixelToDP(screen.widthPixels, screen) - 300.0f) * 0.5f,
            (GetPixelToDP(safeAreaHeightPixels, screen) - 250.0f) * 0.5f};
}

float AdsPoolMgr::DeviceDiagonalSizeInInches(const Voxtel::Ads::ScreenMetrics& screen) { return screen.DiagonalInches(); }

bool AdsPoolMgr::IsTablet(bool iPhone, const Voxtel::Ads::ScreenMetrics& screen) {
    if (iPhone) return false;
    const int longer = static_cast<int>(std::max(screen.widthPixels, screen.heightPixels));
    const int shorter = static_cast<int>(std::min(screen.widthPixels, screen.heightPixels));
    // The zero test comes first to protect the division. It is an integer division, so 2048 x 1536
    // gives 1 and passes, while 2400 x 1080 gives 2 and is no tablet whatever its diagonal.
    return shorter > 0 && screen.DiagonalInches() > 6.5f && longer / shorter < 2;
}

}  // namespace FZ2
