/*
 * Serves ad requests from a table of stand-alone placements, one per registered kind. Register
 * fills the table, and Show and LoadAd look the kind up there, so a kind has to be registered
 * before it can be shown.
 */
#include "ads/service/MockUpAdvertisementService.h"

#include "app/util/Log.h"
#include "engine/render/Screen.h"

namespace Voxtel::Ads {

void MockUpAdvertisementService::Initialize() {
    // Whoever wants this event must subscribe before Initialize runs, as it is raised here and
    // then cleared.
    onInitialized_.Raise();
    onInitialized_.Clear();
}

void MockUpAdvertisementService::Register(AdType adType, const std::string& adUnit) {
    // The first registration of a kind wins; a repeat returns here and its unit id is dropped.
    if (adsTable_.count(adType)) return;
    // Kinds numbered 1 to 4 are accepted. A 0 or a 5 is logged, by number if it has no name, and
    // leaves no entry, so Show later takes the fallback path.
    if (static_cast<int>(adType) < 1 || static_cast<int>(adType) > 4) {
        const std::string name = AdTypeName(adType);
        Voxtel::Util::Log::Error("There is no type for " +
                                 (name.empty() ? std::to_string(static_cast<int>(adType)) : name) +
                                 "!\nadUnit : " + adUnit);
        return;
    }
    auto placement = std::make_shared<MockUpAdvertisement>();
    placement->Initialize(adType, adUnit);
    adsTable_[adType] = placement;
}

void MockUpAdvertisementService::Show(AdType adType, AdResultCallback resultCallback, FallbackCallback fallbackCallback,
                                      const std::any& adEventData) {
    auto it = adsTable_.find(adType);
    if (it != adsTable_.end()) {
        it->second->Show(std::move(resultCallback), adEventData);
        return;
    }
    // A kind never registered: the next network, or (nothing else serving)
    // the caller hears that nothing was shown.
    if (fallbackCallback)
        fallbackCallback();
    else if (resultCallback)
        resultCallback(false, false, adType);
}

void MockUpAdvertisementService::LoadAd(AdType adType) {
    if (auto it = adsTable_.find(adType); it != adsTable_.end()) it->second->LoadAd();
}

AdRect MockUpAdvertisementService::GetBannerSize() const {
    return {0, -0.5f * static_cast<float>(engine::Screen::Height()), 320, 100};
}

}  // namespace Voxtel::Ads
