/*
 * Remembers the ad unit of each kind and passes add-on settings to the mediation SDK as local
 * extra parameters of those units. The enabling methods look the units up at the moment they are
 * called, so RegisterAdUnit has to come first. The store address is worked out from the device and
 * the store of the build.
 */
#include "ads/service/PubMaticManager.h"

namespace FZ2 {

using Voxtel::Ads::AdType;

PubMaticManager::PubMaticManager(std::shared_ptr<platform::IMediationSdk> sdk, HeaderBiddingSettings settings,
                                 DevicePlatform device)
    : sdk_(std::move(sdk)), settings_(std::move(settings)), device_(device) {}

// The address is an optional and can be empty here, for instance when the device is Other.
void PubMaticManager::Initialize() { sdk_->SetHeaderBiddingAppInfo(GetStoreURL()); }

// A second registration of the same kind replaces the unit.
void PubMaticManager::RegisterAdUnit(AdType adType, const std::string& adUnit) { _adUnitTable[adType] = adUnit; }

// An unregistered kind gives an empty string, which the enabling methods pass on as the unit id.
std::string PubMaticManager::UnitOf(AdType adType) const {
    auto it = _adUnitTable.find(adType);
    return it == _adUnitTable.end() ? std::string() : it->second;
}

void PubMaticManager::EnableTestMode() {
    // The list holds pointers so that the two key strings are not copied; each key is set on all
    // three units, six calls in total.
    for (const std::string* key : {&settings_.testModeKey, &settings_.debugModeKey}) {
        sdk_->SetBannerLocalExtraParameter(UnitOf(AdType::Banner), *key, "true");
        sdk_->SetInterstitialLocalExtraParameter(UnitOf(AdType::Interstitial), *key, "true");
        sdk_->SetRewardedLocalExtraParameter(UnitOf(AdType::Reward), *key, "true");
    }
}

void PubMaticManager::EnableTestProfile() {
    sdk_->SetBannerLocalExtraParameter(UnitOf(AdType::Banner), settings_.versionIdKey, settings_.bannerProfile);
    sdk_->SetInterstitialLocalExtraParameter(UnitOf(AdType::Interstitial), settings_.versionIdKey,
                                             settings_.interstitialProfile);
    sdk_->SetRewardedLocalExtraParameter(UnitOf(AdType::Reward), settings_.versionIdKey, settings_.rewardProfile);
}

// An iPhone gets the App Store address whatever the store argument says; the store only matters on
// Android, where a store other than the two tested gives no address.
std::optional<std::string> PubMaticManager::GetStoreURL(BuildSet::PlatformType store) const {
    switch (device_) {
        case DevicePlatform::IPhone: return settings_.appStoreUrl;
        case DevicePlatform::Android:
            if (store == BuildSet::PlatformType::android)
                return "https://play.google.com/store/apps/details?id=" + settings_.androidPackage + "&pli=1";
            if (store == BuildSet::PlatformType::amazon) return "amzn://apps/android?p=" + settings_.androidPackage;
            return std::nullopt;
        case DevicePlatform::Other: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace FZ2
