#pragma once
// The header-bidding add-on's settings: the game's store address handed to
// the add-on at start-up, the mediation unit of each ad kind, and the
// developer console's two test switches (test mode, test profile) for those
// units. The keys and store addresses come from the ad settings
// (ads/game/AdsSettings.h).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/ports/AdService.h"
#include "app/settings/BuildSet.h"
#include "platform/ads/MediationSdk.h"

namespace FZ2 {

class IPubMaticManager {
public:
    virtual ~IPubMaticManager() = default;
    virtual void Initialize() = 0;
    virtual void RegisterAdUnit(Voxtel::Ads::AdType adType, const std::string& adUnit) = 0;
    virtual void EnableTestMode() = 0;
    virtual void EnableTestProfile() = 0;
};

struct HeaderBiddingSettings {
    std::string androidPackage = "com.tarnwick.frimpo2";
    std::string appStoreUrl = "https://apps.apple.com/app/id000000000";
    std::string testModeKey = "pubmatic_test_mode";
    std::string debugModeKey = "pubmatic_debug_mode";
    std::string versionIdKey = "pubmatic_version_id";
    std::string bannerProfile = "1165";
    std::string interstitialProfile = "1165";
    std::string rewardProfile = "1757";
};

class PubMaticManager : public IPubMaticManager {
public:
    enum class DevicePlatform { Android, IPhone, Other };
    PubMaticManager(std::shared_ptr<platform::IMediationSdk> sdk, HeaderBiddingSettings settings,
                    DevicePlatform device = DevicePlatform::Android);

    void Initialize() override;
    void RegisterAdUnit(Voxtel::Ads::AdType adType, const std::string& adUnit) override;
    void EnableTestMode() override;
    void EnableTestProfile() override;

    // The store address by device and store; none for other platforms.
    std::optional<std::string> GetStoreURL(BuildSet::PlatformType store = BuildSet::CurrentPlatformType) const;
    std::string UnitOf(Voxtel::Ads::AdType adType) const;

private:
    std::shared_ptr<platform::IMediationSdk> sdk_;
    HeaderBiddingSettings settings_;
    DevicePlatform device_;
    std::map<Voxtel::Ads::AdType, std::string> _adUnitTable;
};

// Nothing constructs it; its operations do nothing.
class MockUpPubMaticManager : public IPubMaticManager {
public:
    void Initialize() override {}
    void RegisterAdUnit(Voxtel::Ads::AdType, const std::string&) override {}
    void EnableTestMode() override {}
    void EnableTestProfile() override {}
};

}  // namespace FZ2
