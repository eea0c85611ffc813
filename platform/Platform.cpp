#include "platform/Platform.h"

#include <algorithm>

#include "platform/ads/DesktopMediationSdk.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/applesignin/DesktopAppleSignIn.h"
#include "platform/android/DesktopAndroidBridge.h"
#include "platform/consent/DesktopConsent.h"
#include "platform/identity/DesktopAdvertisingId.h"
#include "platform/identity/DesktopDeviceIdentity.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/reachability/DesktopReachability.h"
#include "platform/social/DesktopSocialAppEvents.h"
#include "platform/social/DesktopSocialSignIn.h"
#include "platform/store/DesktopStorePurchasing.h"

namespace platform {

namespace {

struct Installed {
    bool set = false;
    Services services;
    std::vector<std::shared_ptr<IPollable>> pollables;
};

Installed& State() {
    static Installed installed;
    return installed;
}

template <class T>
void Collect(std::vector<std::shared_ptr<IPollable>>& out, const std::shared_ptr<T>& layer) {
    if (auto pollable = std::dynamic_pointer_cast<IPollable>(layer)) {
        if (std::find(out.begin(), out.end(), pollable) == out.end()) out.push_back(std::move(pollable));
    }
}

}  // namespace

Services Platform::MakeDesktop(std::string_view defaultServer, std::string_view caFile) {
    Services s;
    s.notifications = std::make_shared<DesktopLocalNotifications>();
    s.reachability = std::make_shared<DesktopReachability>(ReachabilityOptions::FromSettings(defaultServer));
    s.consent = std::make_shared<DesktopConsent>(ConsentOptions::FromSettings());
    s.androidBridge = std::make_shared<DesktopAndroidBridge>(AndroidBridgeOptions::FromSettings());
    s.advertisingId = std::make_shared<DesktopAdvertisingId>();
    s.deviceIdentity = std::make_shared<DesktopDeviceIdentity>(DeviceIdentityOptions::FromSettings());
    s.analytics = std::make_shared<DesktopAnalyticsSdk>();
    s.attribution = std::make_shared<DesktopAttributionSdk>();
    s.socialSignIn = std::make_shared<DesktopSocialSignIn>(
        SocialSignInOptions::FromSettings(SocialSignInOptions::GraphOf(defaultServer), std::string(caFile)));
    s.socialRequestDialog = std::make_shared<DesktopSocialRequestDialog>();
    s.socialAppEvents = std::make_shared<DesktopSocialAppEvents>(
        SocialSignInOptions::FromSettings(SocialSignInOptions::GraphOf(defaultServer), std::string(caFile)));
    s.mediation = std::make_shared<DesktopMediationSdk>(MediationOptions::FromSettings());
    s.store = std::make_shared<DesktopStorePurchasing>(
        StoreOptions::FromSettings(StoreOptions::StoreOf(defaultServer), std::string(caFile)));
    s.appleSignIn = std::make_shared<DesktopAppleSignIn>(
        AppleSignInOptions::FromSettings(AppleSignInOptions::ServiceOf(defaultServer), std::string(caFile)));
    return s;
}

void Platform::Install(Services services) {
    if (!services.notifications) services.notifications = std::make_shared<DesktopLocalNotifications>();
    if (!services.reachability)
        services.reachability = std::make_shared<DesktopReachability>(ReachabilityOptions{});
    if (!services.consent) services.consent = std::make_shared<DesktopConsent>();
    if (!services.androidBridge) services.androidBridge = std::make_shared<DesktopAndroidBridge>();
    if (!services.advertisingId) services.advertisingId = std::make_shared<DesktopAdvertisingId>();
    if (!services.deviceIdentity) services.deviceIdentity = std::make_shared<DesktopDeviceIdentity>();
    if (!services.analytics) services.analytics = std::make_shared<DesktopAnalyticsSdk>();
    if (!services.attribution) services.attribution = std::make_shared<DesktopAttributionSdk>();
    if (!services.socialSignIn) services.socialSignIn = std::make_shared<DesktopSocialSignIn>(SocialSignInOptions{});
    if (!services.socialRequestDialog) services.socialRequestDialog = std::make_shared<DesktopSocialRequestDialog>();
    if (!services.socialAppEvents)
        services.socialAppEvents = std::make_shared<DesktopSocialAppEvents>(SocialSignInOptions{});
    if (!services.mediation) services.mediation = std::make_shared<DesktopMediationSdk>();
    if (!services.store) services.store = std::make_shared<DesktopStorePurchasing>(StoreOptions{});
    if (!services.appleSignIn) services.appleSignIn = std::make_shared<DesktopAppleSignIn>();

    std::vector<std::shared_ptr<IPollable>> pollables;
    Collect(pollables, services.notifications);
    Collect(pollables, services.reachability);
    Collect(pollables, services.consent);
    Collect(pollables, services.androidBridge);
    Collect(pollables, services.advertisingId);
    Collect(pollables, services.deviceIdentity);
    Collect(pollables, services.analytics);
    Collect(pollables, services.attribution);
    Collect(pollables, services.socialSignIn);
    Collect(pollables, services.mediation);
    Collect(pollables, services.store);
    Collect(pollables, services.appleSignIn);

    auto& state = State();
    state.services = std::move(services);
    state.pollables = std::move(pollables);
    state.set = true;
}

const Services& Platform::Get() {
    auto& state = State();
    if (!state.set) Install(MakeDesktop({}));
    return state.services;
}

void Platform::PollAll() {
    Get();
    // A copy: a callback may install other layers while they are polled.
    auto pollables = State().pollables;
    for (const auto& pollable : pollables) pollable->Poll();
}

ScopedPlatform::ScopedPlatform(Services services) : previous_(Platform::Get()) {
    Platform::Install(std::move(services));
}

ScopedPlatform::~ScopedPlatform() { Platform::Install(std::move(previous_)); }

}  // namespace platform
