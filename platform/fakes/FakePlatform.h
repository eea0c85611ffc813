/*
 * Builds one set of fakes and hands the same objects to a ScopedPlatform, so code that reaches a
 * layer through the installed services acts on what the test holds through the typed handles.
 * Construction creates the fakes, gathers them with AsServices and installs them; destruction ends
 * the installation first.
 */
#pragma once
// Every platform layer as a fake, with typed handles, installed for the
// life of the object:
//
//   platform::FakePlatform fakes;            // installed now, removed at scope end
//   fakes.reachability->SetStatus(platform::ReachabilityStatus::NetVerified);
//   fakes.consent->CompleteUpdate();
#include <memory>

#include "platform/Platform.h"
#include "platform/fakes/FakeAnalytics.h"
#include "platform/fakes/FakeAppleSignIn.h"
#include "platform/fakes/FakeAndroidBridge.h"
#include "platform/fakes/FakeConsent.h"
#include "platform/fakes/FakeIdentity.h"
#include "platform/fakes/FakeLocalNotifications.h"
#include "platform/fakes/FakeMediationSdk.h"
#include "platform/fakes/FakeReachability.h"
#include "platform/fakes/FakeSocialRequestDialog.h"
#include "platform/fakes/FakeSocialSignIn.h"
#include "platform/fakes/FakeStorePurchasing.h"

namespace platform {

// The unique_ptr member makes this class non-copyable, so two objects cannot own the same
// installation.
class FakePlatform {
public:
    std::shared_ptr<FakeLocalNotifications> notifications = std::make_shared<FakeLocalNotifications>();
    std::shared_ptr<FakeReachability> reachability = std::make_shared<FakeReachability>();
    std::shared_ptr<FakeConsent> consent = std::make_shared<FakeConsent>();
    std::shared_ptr<FakeAndroidBridge> androidBridge = std::make_shared<FakeAndroidBridge>();
    std::shared_ptr<FakeAdvertisingId> advertisingId = std::make_shared<FakeAdvertisingId>();
    std::shared_ptr<FakeDeviceIdentity> deviceIdentity = std::make_shared<FakeDeviceIdentity>();
    std::shared_ptr<FakeAnalyticsSdk> analytics = std::make_shared<FakeAnalyticsSdk>();
    std::shared_ptr<FakeAttributionSdk> attribution = std::make_shared<FakeAttributionSdk>();
    std::shared_ptr<FakeSocialSignIn> socialSignIn = std::make_shared<FakeSocialSignIn>();
    std::shared_ptr<FakeSocialRequestDialog> socialRequestDialog = std::make_shared<FakeSocialRequestDialog>();
    std::shared_ptr<FakeMediationSdk> mediation = std::make_shared<FakeMediationSdk>();
    std::shared_ptr<FakeStorePurchasing> store = std::make_shared<FakeStorePurchasing>();
    std::shared_ptr<FakeAppleSignIn> appleSignIn = std::make_shared<FakeAppleSignIn>();

    // Members are initialised in declaration order, so every handle already points to its fake
    // when AsServices runs here.
    FakePlatform() : scope_(std::make_unique<ScopedPlatform>(AsServices())) {}

    // Copies the shared pointers, not the fakes: a state change made through a handle shows up in
    // the services, but pointing a handle at a new object later does not alter a Services already
    // returned. A new layer needs both a handle above and an assignment here.
    Services AsServices() const {
        Services s;
        s.notifications = notifications;
        s.reachability = reachability;
        s.consent = consent;
        s.androidBridge = androidBridge;
        s.advertisingId = advertisingId;
        s.deviceIdentity = deviceIdentity;
        s.analytics = analytics;
        s.attribution = attribution;
        s.socialSignIn = socialSignIn;
        s.socialRequestDialog = socialRequestDialog;
        s.mediation = mediation;
        s.store = store;
        s.appleSignIn = appleSignIn;
        return s;
    }

private:
    // Keep this last: members are destroyed in reverse order, so the scope ends while the handles
    // still hold their fakes.
    std::unique_ptr<ScopedPlatform> scope_;
};

}  // namespace platform
