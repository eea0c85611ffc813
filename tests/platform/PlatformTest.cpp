#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/Harness.h"
#include "engine/core/Settings.h"
#include "platform/Platform.h"
#include "platform/consent/DesktopConsent.h"
#include "platform/fakes/FakePlatform.h"
#include "platform/reachability/DesktopReachability.h"
#include "support/TempDataFolder.h"

TEST(PlatformTest, EveryLayerIsSetAndEmptyMembersGetTheDesktopStandIns) {
    auto consent = std::make_shared<platform::FakeConsent>();
    platform::Services services;
    services.consent = consent;
    platform::ScopedPlatform scope(services);
    const auto& s = platform::Platform::Get();
    EXPECT_EQ(s.consent, consent);
    EXPECT_NE(s.notifications, nullptr);
    EXPECT_NE(s.reachability, nullptr);
    EXPECT_NE(s.androidBridge, nullptr);
    EXPECT_NE(s.advertisingId, nullptr);
    EXPECT_NE(s.deviceIdentity, nullptr);
    EXPECT_NE(s.analytics, nullptr);
    EXPECT_NE(s.attribution, nullptr);
}

TEST(PlatformTest, TheScopeRestoresThePreviousLayers) {
    auto before = platform::Platform::Get().consent;
    {
        platform::FakePlatform fakes;
        EXPECT_EQ(platform::Platform::Get().consent, fakes.consent);
        EXPECT_EQ(platform::Platform::Get().reachability, fakes.reachability);
    }
    EXPECT_EQ(platform::Platform::Get().consent, before);
}

TEST(PlatformTest, TheDesktopSetFollowsTheSettings) {
    engine::Settings::Clear();
    engine::Settings::Register("Platform", {{"reachability", {{"force_offline", true}}},
                                            {"consent", {{"status", "Required"}}},
                                            {"android_bridge", {{"missing", true}}}});
    auto s = platform::Platform::MakeDesktop("https://game.example.com/frimpo2_m/");
    engine::Settings::Clear();

    auto reachability = std::dynamic_pointer_cast<platform::DesktopReachability>(s.reachability);
    ASSERT_NE(reachability, nullptr);
    EXPECT_TRUE(reachability->ForceOffline());
    ASSERT_TRUE(reachability->Address().has_value());
    EXPECT_EQ(reachability->Address()->host, "game.example.com");
    EXPECT_FALSE(s.androidBridge->Attach());

    int answered = 0;
    s.consent->RequestConsentInfoUpdate([&](auto) { ++answered; });
    platform::ScopedPlatform scope(s);
    platform::Platform::PollAll();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(s.consent->Status(), platform::ConsentStatus::Required);
    EXPECT_EQ(s.reachability->Status(), platform::ReachabilityStatus::Offline);
}

TEST(PlatformTest, PlatformSystemDeliversDesktopAnswersInsideFrames) {
    TempDataFolder folder;
    platform::ScopedPlatform scope(platform::Platform::MakeDesktop("127.0.0.1:1"));
    engine::Harness harness;
    harness.AddSystem(std::make_shared<platform::PlatformSystem>());

    bool consentInFrame = false, adIdInFrame = false, bridgeInFrame = false;
    const auto& s = platform::Platform::Get();
    s.consent->RequestConsentInfoUpdate([&](auto) { consentInFrame = harness.GetEngine().InFrame(); });
    s.advertisingId->RequestAdvertisingId([&](const auto&) { adIdInFrame = harness.GetEngine().InFrame(); });
    ASSERT_TRUE(s.androidBridge->Attach());
    s.androidBridge->CallWithAnswer(platform::kPermissionRequesterClass, platform::kGetPermissionsMethod,
                                    platform::kPermissionsAnswer,
                                    [&](const auto& a) { bridgeInFrame = a.ok && harness.GetEngine().InFrame(); });
    harness.Step();
    EXPECT_TRUE(consentInFrame);
    EXPECT_TRUE(adIdInFrame);
    EXPECT_TRUE(bridgeInFrame);
}
