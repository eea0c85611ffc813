#pragma once
// The ad layer's settings: the settings asset "Ads" (every key optional;
// a value of the wrong type is logged and its default holds):
//
//   {
//     "sdk_key": "...",                       // the mediation account's key
//     "full_screen_timeout_seconds": 120,     // a full-screen ad that never reports back ends after this
//     "header_bidding": { "android_package": "...", "app_store_url": "...",
//                         "test_mode_key": "...", "debug_mode_key": "...", "version_id_key": "..." },
//     "ads_backend": { "live_url": "https://.../", "dev_url": "https://.../",
//                      "timeout_seconds": 20 },   // read by AdsBackendSettings (AdsDataMgr.h)
//     "units": [ { "ad_event_id": 2, "type": "Reward",
//                  "aos_voxtel_max_adunit": "...", "amazon_max_adunit_voxtel": "...",
//                  "ios_voxtel_max_adunit": "..." } ]
//   }
//
// "units" are the ad units the game registers when the ad layer starts, in
// the ads backend's item shape; the backend's answers register theirs on
// top. The defaults name the desktop stand-in's units.
#include <string>
#include <vector>

#include "ads/service/PubMaticManager.h"
#include "app/ports/AdService.h"

namespace FZ2 {

// An ad unit as the ads backend names it, one id per store.
struct AdUnitInfo {
    std::string aos_voxtel_max_adunit;
    std::string amazon_max_adunit_voxtel;
    std::string ios_voxtel_max_adunit;
};

struct AdUnitSetting {
    int adEventId = -1;
    Voxtel::Ads::AdType type = Voxtel::Ads::AdType::None;
    AdUnitInfo info;
};

struct AdsSettings {
    static constexpr const char* kAssetName = "Ads";
    std::string sdkKey = "desktop-stand-in-mediation-key";
    double fullScreenTimeoutSeconds = 120.0;
    HeaderBiddingSettings headerBidding;
    std::vector<AdUnitSetting> units;

    // The asset, or the defaults without it.
    static AdsSettings Load();
    // The desktop stand-in's units: an interstitial, a rewarded ad (level
    // failed), the in-play banner and the failure MREC.
    static std::vector<AdUnitSetting> DesktopUnits();
};

// The kind of a type text ("Interstitial", "Reward", "Banner", "MREC"); None
// for any other text.
Voxtel::Ads::AdType AdTypeOfName(const std::string& name);

}  // namespace FZ2
