#pragma once
// What the shell (popups, connectivity, boot) asks of the services that the
// later subsystems build. Each interface names the service that will
// implement it; that subsystem binds the port when it fills its registry
// slot (ServicePort.h):
//
//   Port<INetworkQueue>::BindRegistry<NetworkManager>();   // net
//
// Until a port is bound the shell goes on without the service: the popups
// skip the banner and tracking calls, the boot writes one log line per
// missing step and carries on.
#include <cstdint>
#include <functional>
#include <string>

#include "app/ports/ServicePort.h"

enum class PopupType : int32_t;

namespace FZ2::Ports {

// The game server's request queue (`NetworkManager`).
class INetworkQueue {
public:
    virtual ~INetworkQueue() = default;
    // Deletes every queued request left from the last run and resets the
    // send and save counters.
    virtual void AllDelete_NetworkData() = 0;
    // Starts the send loop over the saved requests when it is idle.
    virtual void FlushProtocols() = 0;
};

// The login service (`AuthManager`).
class IAuthLogin {
public:
    virtual ~IAuthLogin() = default;
    // Logs the player in again (guest or remembered login); `withData` asks
    // for the full game data.
    virtual void Try_Auth(bool withData) = 0;
    // Asks whether to switch to (or disconnect) the social-network account;
    // OK runs the social login road, No runs `onNo`.
    virtual void ShowFBLoginPopup(std::function<void()> onNo) { (void)onNo; }
};

// The social-network login (`FacebookManager`).
class ISocialAccount {
public:
    virtual ~ISocialAccount() = default;
    virtual bool IsLogin() const = 0;
    // The player's name on the social network (empty when not logged in).
    virtual std::string UserName() const = 0;
    // The player's social-network user id (empty when not logged in).
    virtual std::string UserId() const = 0;
};

// The store purchasing service (`IAPManager`).
class IStorePurchasing {
public:
    virtual ~IStorePurchasing() = default;
    // Whether the store purchasing module has been set up.
    virtual bool IsStoreInitialized() const = 0;
};

// The banner side of the ad layer (`AdsDataMgr` and `AdsPoolMgr`).
class IBannerAds {
public:
    virtual ~IBannerAds() = default;
    // Whether a banner may show now (AdsDataMgr.IsEnableBannerAd).
    virtual bool IsEnableBannerAd() = 0;
    // Whether a banner is on screen (AdsPoolMgr.IsBannerShowing).
    virtual bool IsBannerShowing() = 0;
    // Asks for a banner, without result callback or event data
    // (AdsPoolMgr.ShowBannerAd).
    virtual void ShowBannerAd() = 0;
};

// The piggy-bank event (`PiggyBankManager`).
class IPiggyBankMarks {
public:
    virtual ~IPiggyBankMarks() = default;
    // Turns each first-time world-map mark that was shown (1) into seen (2).
    virtual void RefreshShowWorldMap() = 0;
};

// The world map's pet tutorial (`GameUtilsForWorldMap.IsTutorialCondition`
// and `TutorialManagerForWorldMap.TurnOn_TutorialPet_1`).
class IWorldMapPetTutorial {
public:
    virtual ~IWorldMapPetTutorial() = default;
    virtual bool IsTutorialCondition(int petIndex) = 0;
    // Starts the first pet-tutorial step (it closes every popup itself).
    virtual void TurnOn_TutorialPet_1() = 0;
};

// The pets' free-trial timer (`PetFreeTimeManager`).
class IPetFreeTime {
public:
    virtual ~IPetFreeTime() = default;
    virtual void CheckPetFreeTime() = 0;
};

// The lives timer (`HeartTimeManager`).
class IHeartTime {
public:
    virtual ~IHeartTime() = default;
    virtual void CheckHeartTime() = 0;
};

// The publisher's feature-switch service (`VoxtelFeature`).
struct VoxtelFeatureContext {
    std::string game;
    std::string uid;
    std::string id_device;
    std::string id_fb;
    std::string id_apple;
    std::string device;
    std::string version;
    std::string name;
    std::string user_type;
    std::string platform;
};

class IVoxtelFeature {
public:
    virtual ~IVoxtelFeature() = default;
    // Keeps the context (called once at boot).
    virtual void INIT(const VoxtelFeatureContext& context) = 0;
    // Loads the switches; exactly one of the two callbacks is expected later
    // (the switches themselves are the feature service's business).
    virtual void LOAD_INFO(std::function<void()> onLoad, std::function<void(const std::string& error)> onError) = 0;
};

// The start-up funnel steps the boot reports.
enum class TrackingLoadType {
    COPPA = 0,
    PermissionCheck = 1,
    SetGameStartDataSetter = 2,
    SetPetFreeTimeManager = 3,
    HeartTimeManager = 4,
    ConnectVoxtelFeature = 5,
    LoadStartScene = 6,
};

// "COPPA", "PermissionCheck", ... ("" for other values).
const char* TrackingLoadTypeName(TrackingLoadType type);

// The start-up funnel tracker's reports of the boot and the popups
// (`TrackingAppEventUtil`; the scene reports are ITrackingAppEvents).
class IStartupFunnel {
public:
    virtual ~IStartupFunnel() = default;
    virtual void LogLoadSuccess(TrackingLoadType type) = 0;
    virtual void LogLoadFail(TrackingLoadType type) = 0;
    // "tracking_open_popup_" / "tracking_exit_popup_" followed by the type's name.
    virtual void LogPopUpOpen(PopupType type) = 0;
    virtual void LogPopUpExit(PopupType type) = 0;
};

}  // namespace FZ2::Ports
