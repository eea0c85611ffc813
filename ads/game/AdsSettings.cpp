/*
 * Builds the ad settings by laying the asset's values over the built-in defaults. Load starts from
 * a complete default object, so each early return still hands back something usable. Read handles
 * single values, and AdTypeOfName turns the type text of a unit into its kind.
 */
#include "ads/game/AdsSettings.h"

#include <nlohmann/json.hpp>

#include "app/util/Log.h"
#include "engine/core/Settings.h"

namespace FZ2 {

using Voxtel::Ads::AdType;
using Voxtel::Util::Log;

namespace {

// A missing key returns the default silently; a failed conversion is logged first. For a time-out,
// 120 is read as 120.0, while the text "120" throws inside get and the default stays.
template <class T>
T Read(const nlohmann::json& j, const char* where, const char* key, T value) {
    if (!j.contains(key)) return value;
    try {
        return j.at(key).get<T>();
    } catch (const std::exception&) {
        Log::Error(std::string("[Ads] Setting ") + where + "." + key + " has the wrong type; its default holds.");
        return value;
    }
}

}  // namespace

// The comparison is exact and case-sensitive, so "reward" gives None.
AdType AdTypeOfName(const std::string& name) {
    for (AdType t : {AdType::Interstitial, AdType::Reward, AdType::Banner, AdType::MREC})
        if (name == Voxtel::Ads::AdTypeName(t)) return t;
    return AdType::None;
}

// Each unit repeats one name in all store fields, so the android and amazon branches of
// AdsPoolMgr::Register pick the same text. The ids agree with GetAdTypeToID: 0, 2, 27 and 24.
std::vector<AdUnitSetting> AdsSettings::DesktopUnits() {
    auto unit = [](int id, AdType type, const std::string& name) {
        return AdUnitSetting{id, type, AdUnitInfo{name, name, name}};
    };
    return {unit(0, AdType::Interstitial, "desktop-interstitial"), unit(2, AdType::Reward, "desktop-rewarded"),
            unit(27, AdType::Banner, "desktop-banner"), unit(24, AdType::MREC, "desktop-mrec")};
}

AdsSettings AdsSettings::Load() {
    AdsSettings s;
    s.units = DesktopUnits();
    auto asset = engine::Settings::Load(kAssetName);
    if (!asset) return s;
    if (!asset->is_object()) {
        Log::Error("[Ads] The settings asset Ads is not an object; the defaults hold.");
        return s;
    }
    const nlohmann::json& j = *asset;
    s.sdkKey = Read<std::string>(j, "ads", "sdk_key", s.sdkKey);
    s.fullScreenTimeoutSeconds = Read<double>(j, "ads", "full_screen_timeout_seconds", s.fullScreenTimeoutSeconds);
    // The key is tested first because j is const, and operator[] on a const json object requires
    // the key to exist.
    if (j.contains("header_bidding") && j["header_bidding"].is_object()) {
        const nlohmann::json& h = j["header_bidding"];
        HeaderBiddingSettings& b = s.headerBidding;
        b.androidPackage = Read<std::string>(h, "header_bidding", "android_package", b.androidPackage);
        b.appStoreUrl = Read<std::string>(h, "header_bidding", "app_store_url", b.appStoreUrl);
        b.testModeKey = Read<std::string>(h, "header_bidding", "test_mode_key", b.testModeKey);
        b.debugModeKey = Read<std::string>(h, "header_bidding", "debug_mode_key", b.debugModeKey);
        b.versionIdKey = Read<std::string>(h, "header_bidding", "version_id_key", b.versionIdKey);
    }
    if (j.contains("units")) {
        if (!j["units"].is_array()) {
            Log::Error("[Ads] Setting ads.units is not a list; the desktop units hold.");
            return s;
        }
        // The asset's list replaces the desktop units rather than adding to them, so an empty list
        // leaves no units.
        s.units.clear();
        for (const auto& u : j["units"]) {
            if (!u.is_object()) {
                Log::Error("[Ads] An entry of ads.units is not an object; it is left out.");
                continue;
            }
            AdUnitSetting unit;
            // An object entry with missing fields is still added, with -1, None or empty texts in
            // their place; only entries that aren't objects are skipped.
            unit.adEventId = Read<int>(u, "units", "ad_event_id", -1);
            unit.type = AdTypeOfName(Read<std::string>(u, "units", "type", ""));
            unit.info.aos_voxtel_max_adunit = Read<std::string>(u, "units", "aos_voxtel_max_adunit", "");
            unit.info.amazon_max_adunit_voxtel = Read<std::string>(u, "units", "amazon_max_adunit_voxtel", "");
            unit.info.ios_voxtel_max_adunit = Read<std::string>(u, "units", "ios_voxtel_max_adunit", "");
            s.units.push_back(unit);
        }
    }
    return s;
}

}  // namespace FZ2
