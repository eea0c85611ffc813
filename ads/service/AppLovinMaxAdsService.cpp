/*
 * Serves one mediation SDK as an ad network, with at most one placement object per ad kind, and
 * holds the screen measurements used for banners. Register fills adsTable_, and the calls that
 * name a kind look their placement up there through PlacementOf and pass the work on. Initialize
 * starts the SDK; until it reports itself initialised, Show turns requests away, even for a
 * registered kind.
 */
#include "ads/service/AppLovinMaxAdsService.h"

#include <algorithm>
#include <cmath>

#include "ads/service/AppLovinMaxPlacements.h"
#include "app/util/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace Voxtel::Ads {

using Voxtel::Util::Log;

LocalTime Now() {
    const double seconds = engine::Engine::HasInstance() ? engine::Time::Current().WallClock()
                                                         : std::chrono::duration<double>(
                                                               std::chrono::system_clock::now().time_since_epoch())
                                                               .count();
    return LocalTime(std::chrono::duration_cast<LocalTime::duration>(std::chrono::duration<double>(seconds)));
}

bool BannerConditionByResolution::CanShowBanner() const {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The width test comes first to keep the division from a zero width. At the default limit of
    // 1.5, 1080 x 1920 passes with 1.78 and 1536 x 2048 fails with 1.33.
    return w > 0 && h / w > aspectRatio_;
}

ScreenMetrics ScreenMetrics::Current() {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()),
            engine::Screen::Dpi()};
}

float ScreenMetrics::DiagonalInches() const {
    // An endless diagonal passes any size limit, so without a dpi IsTablet decides by the side
    // ratio alone.
    if (dpi <= 0) return INFINITY;
    return std::sqrt((widthPixels / dpi) * (widthPixels / dpi) + (heightPixels / dpi) * (heightPixels / dpi));
}

bool ScreenMetrics::IsTablet() const {
    const float longer = std::max(widthPixels, heightPixels);
    const float shorter = std::min(widthPixels, heightPixels);
    if (shorter <= 0) return false;
    // 1600 x 2560 at 320 dpi has a ratio of 1.6 and measures 5 x 8 inches, a diagonal of about
    // 9.4: a tablet. 1080 x 2400 has a ratio of 2.22 and is none at any size.
    return longer / shorter < 2.0f && DiagonalInches() > 6.5f;
}

float BannerHeightFactor(const ScreenMetrics& screen) {
    if (screen.IsTablet()) return 1.2f;
    // A screen 1080 pixels wide at 400 dpi gives 2.7; one 2 inches wide is raised to 2.5.
    return std::clamp(screen.WidthInches(), 2.5f, 3.5f);
}

AppLovinMaxAdsService::AppLovinMaxAdsService(MediationContext context, std::string sdkKey)
    : SdkKey(std::move(sdkKey)), context_(std::move(context)) {
    // The other methods use the SDK without a null test and rely on this one.
    if (!context_.sdk) throw std::logic_error("AppLovinMaxAdsService is built without its mediation SDK");
}

AppLovinMaxAdsService::~AppLovinMaxAdsService() {
    if (subscribed_) context_.sdk->Events().Unsubscribe(initializedSubscription_);
}

void AppLovinMaxAdsService::Initialize() {
    // Subscribing before InitializeSdk catches an event raised during that call, and the guard
    // keeps a repeated Initialize from subscribing twice. Listeners are cleared after the first
    // raise, so one that joins later is not told of it.
    if (!subscribed_) {
        subscribed_ = true;
        initializedSubscription_ = context_.sdk->Events().Subscribe([this](const platform::MediationEvent& e) {
            if (e.kind != platform::MediationEventKind::Initialized) return;
            onInitialized_.Raise();
            onInitialized_.Clear();
        });
    }
    context_.sdk->SetSdkKey(SdkKey);
    context_.sdk->InitializeSdk();
}

bool AppLovinMaxAdsService::IsAvailable() const { return context_.sdk->IsInitialized(); }

bool AppLovinMaxAdsService::IsAdReady(AdType adType) const {
    auto placement = PlacementOf(adType);
    return placement && placement->IsAdReady();
}

void AppLovinMaxAdsService::Register(AdType adType, const std::string& adUnit) {
    // The first registration of a kind stands; a later one, or an empty ad unit, is ignored
    // without a log line.
    if (adUnit.empty() || adsTable_.count(adType)) return;
    std::shared_ptr<IAdvertisement> placement;
    switch (adType) {
        case AdType::Interstitial: placement = std::make_shared<AppLovinMaxInterstitialAds>(context_); break;
        case AdType::Reward: placement = std::make_shared<AppLovinMaxRewardedAds>(context_); break;
        case AdType::Banner: placement = std::make_shared<AppLovinMaxBannerAds>(context_); break;
        case AdType::MREC: placement = std::make_shared<AppLovinMaxMRECAds>(context_); break;
        default: {
            const std::string name = AdTypeName(adType);
            Log::Error("There is no type for " + (name.empty() ? std::to_string(static_cast<int>(adType)) : name) +
                       "!\nadUnit : " + adUnit);
            return;
        }
    }
    placement->Initialize(adType, adUnit);
    adsTable_[adType] = placement;
}

void AppLovinMaxAdsService::Show(AdType adType, AdResultCallback resultCallback, FallbackCallback fallbackCallback,
                                 const std::any& adEventData) {
    auto placement = PlacementOf(adType);
    // The fallback is preferred so that the next network can try; the result callback reports
    // failure only when no fallback was given, so a request never ends through both.
    if (!IsAvailable() || !placement) {
        if (fallbackCallback)
            fallbackCallback();
        else if (resultCallback)
            resultCallback(false, false, adType);
        return;
    }
    // A busy placement ends the request through the result callback and leaves the fallback
    // unused, so no other network is tried.
    if (placement->IsRunning()) {
        // A request of this kind is under way: this one cannot run.
        if (resultCallback) resultCallback(false, false, adType);
        return;
    }
    placement->Show(std::move(resultCallback), adEventData);
}

void AppLovinMaxAdsService::LoadAd(AdType adType) {
    if (auto placement = PlacementOf(adType)) placement->LoadAd();
}

void AppLovinMaxAdsService::CloseAds(AdType adType) {
    auto placement = PlacementOf(adType);
    if (placement && placement->IsRunning()) placement->Close();
}

bool AppLovinMaxAdsService::IsAdsShowing(AdType adType) const {
    auto placement = PlacementOf(adType);
    return placement && placement->IsShowing();
}

AdRect AppLovinMaxAdsService::GetBannerSize() const {
    auto banner = PlacementOf(AdType::Banner);
    if (!banner || !banner->IsShowing()) return {};
    const platform::MediationRect layout = context_.sdk->GetBannerLayout(banner->AdUnitId());
    const ScreenMetrics screen = metrics_ ? metrics_() : ScreenMetrics::Current();
    // The height is computed, not taken from the layout: a factor of 2.7 and an adaptive height of
    // 50 give 135.
    const float height = BannerHeightFactor(screen) * context_.sdk->GetAdaptiveBannerHeight(-1);
    return {layout.x, -layout.y, layout.width, height};
}

LocalTime AppLovinMaxAdsService::GetWatchedTime(AdType adType) const {
    auto placement = PlacementOf(adType);
    // An unregistered kind answers with the present time, so the time elapsed since then reads as
    // about zero.
    return placement ? placement->GetWatchedTime() : Now();
}

std::shared_ptr<IAdvertisement> AppLovinMaxAdsService::PlacementOf(AdType adType) const {
    auto it = adsTable_.find(adType);
    return it == adsTable_.end() ? nullptr : it->second;
}

}  // namespace Voxtel::Ads
