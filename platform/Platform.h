#pragma once
// The platform layers the game runs on, in one place.
//
// Each layer is an interface (what the game calls), with a desktop stand-in
// (platform/*/Desktop*.h) and a test fake (platform/fakes/). The boot
// installs the desktop set once:
//
//   platform::Platform::Install(platform::Platform::MakeDesktop(BuildSet::ServerURL));
//   engine.AddSystem(std::make_shared<platform::PlatformSystem>());
//
// and the game's services reach a layer through Platform::Get():
//
//   platform::Platform::Get().reachability->StatusChanged().Subscribe(...);
//
// Tests install fakes for a scope with ScopedPlatform. The desktop stand-ins
// answer their callbacks at the next frame: PlatformSystem polls every
// installed layer that is an IPollable at the start of each frame. Main
// thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "platform/Pollable.h"
#include "platform/ads/MediationSdk.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/applesignin/AppleSignIn.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/android/AndroidBridge.h"
#include "platform/consent/ConsentInformation.h"
#include "platform/identity/AdvertisingId.h"
#include "platform/identity/DeviceIdentity.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/reachability/Reachability.h"
#include "platform/social/SocialAppEvents.h"
#include "platform/social/SocialRequestDialog.h"
#include "platform/social/SocialSignIn.h"
#include "platform/store/StorePurchasing.h"

namespace platform {

struct Services {
    std::shared_ptr<ILocalNotifications> notifications;
    std::shared_ptr<IReachability> reachability;
    std::shared_ptr<IConsentInformation> consent;
    std::shared_ptr<IAndroidBridge> androidBridge;
    std::shared_ptr<IAdvertisingId> advertisingId;
    std::shared_ptr<IDeviceIdentity> deviceIdentity;
    std::shared_ptr<IAnalyticsSdk> analytics;      // the mobile analytics SDK and its crash reporter
    std::shared_ptr<IAttributionSdk> attribution;
    std::shared_ptr<ISocialSignIn> socialSignIn;  // the social network's sign-in dialog
    std::shared_ptr<ISocialRequestDialog> socialRequestDialog;  // its app-request dialog
    std::shared_ptr<ISocialAppEvents> socialAppEvents;  // its app-event logging
    std::shared_ptr<IMediationSdk> mediation;     // the ad-mediation SDK
    std::shared_ptr<IStorePurchasing> store;      // the platform store's purchasing module
    std::shared_ptr<IAppleSignIn> appleSignIn;    // Sign in with Apple
};

class Platform {
public:
    // The desktop stand-ins, configured from the "Platform" settings asset
    // (see PlatformSettings.h). The reachability checker probes
    // `defaultServer` (the build's game-server address) unless the settings
    // name another server. The social sign-in talks to the graph service
    // on the same host ("<scheme>://<host>:<port>/graph"), trusting `caFile`;
    // Sign in with Apple its "/apple" service there.
    static Services MakeDesktop(std::string_view defaultServer, std::string_view caFile = {});

    // Makes these the layers in use. A member left empty gets its desktop
    // stand-in (with no game server for the reachability checker).
    static void Install(Services services);
    // The layers in use; every member is set. Before any Install, the
    // desktop stand-ins from the settings are installed on first use.
    static const Services& Get();

    // Polls each installed layer that is an IPollable, once per object.
    static void PollAll();
};

// Installs layers for a scope (a test) and puts the previous ones back.
class ScopedPlatform {
public:
    explicit ScopedPlatform(Services services);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Services previous_;
};

// Drives the installed layers from the frame loop (start of each frame).
class PlatformSystem : public engine::ISystem {
public:
    void BeginFrame() override { Platform::PollAll(); }
};

}  // namespace platform
