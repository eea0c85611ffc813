/*
 * Checks the build settings, the named object pools and the canvas scale lookup. The platform type
 * and server address are static and outlive a test, so the tests that change them put them back at
 * the end. A server address passes from the registered settings through ApplySettings into
 * BuildSet::ServerURL, and a refused one leaves the previous value standing with an error in the
 * log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/settings/BuildSet.h"
#include "app/settings/CanvasReference.h"
#include "app/settings/PoolUtils.h"
#include "app/settings/StaticSet.h"
#include "engine/core/Harness.h"
#include "engine/core/Settings.h"

TEST(StaticSetTest, PlatformStringFollowsTheStoreTheBuildIsMadeFor) {
    const struct {
        BuildSet::PlatformType platform;
        const char* word;
    } cases[] = {{BuildSet::PlatformType::android, "android"},
                 {BuildSet::PlatformType::amazon, "amazon"},
                 {BuildSet::PlatformType::ios, ""}};
    for (const auto& c : cases) {
        BuildSet::CurrentPlatformType = c.platform;
        EXPECT_EQ(StaticSet::GetPlatformString(), c.word);
    }
    // The platform type is static, so later tests would otherwise still see ios, the last case.
    BuildSet::CurrentPlatformType = BuildSet::PlatformType::android;
}

TEST(BuildSetTest, ServerAddressComesFromTheSettingsWhenItIsValid) {
    engine::LogCapture log;
    // A copy is needed because ApplySettings overwrites the static string; the last line puts it
    // back.
    const std::string original = BuildSet::ServerURL;
    EXPECT_TRUE(original.ends_with("/frimpo2_m/"));

    engine::Settings::Register("BuildSet", {{"ServerURL", "http://127.0.0.1:8080/frimpo2_m/"}});
    BuildSet::ApplySettings();
    EXPECT_EQ(BuildSet::ServerURL, "http://127.0.0.1:8080/frimpo2_m/");

    // Only the path is wrong here, as https itself is accepted below; the address applied just
    // before stays in force.
    engine::Settings::Register("BuildSet", {{"ServerURL", "https://example.org/other/"}});
    BuildSet::ApplySettings();
    EXPECT_EQ(BuildSet::ServerURL, "http://127.0.0.1:8080/frimpo2_m/");
    EXPECT_TRUE(log.Contains("does not end in /frimpo2_m/", engine::LogLevel::Error));

    // Plain http only to a loopback host: the signed key never travels in clear.
    const struct {
        const char* url;
        bool accepted;
    } schemes[] = {
        {"https://game.example.org/frimpo2_m/", true},  {"http://localhost:9/frimpo2_m/", true},
        {"http://[::1]:9/frimpo2_m/", true},            {"http://127.8.0.1/frimpo2_m/", true},
        {"http://game.example.org/frimpo2_m/", false},  {"http://127.0.0.1.example.org/frimpo2_m/", false},
        {"http://10.0.0.1:8080/frimpo2_m/", false},     {"ftp://127.0.0.1/frimpo2_m/", false},
        {"http://user@evil.example/frimpo2_m/", false}, {"HTTP://game.example.org/frimpo2_m/", false},
    };
    for (const auto& c : schemes) {
        SCOPED_TRACE(c.url);
        // Each round starts from a known address, so a refused one is recognised by this value
        // still being there and no round depends on the one before.
        BuildSet::ServerURL = "http://127.0.0.1:8080/frimpo2_m/";
        engine::Settings::Register("BuildSet", {{"ServerURL", c.url}});
        BuildSet::ApplySettings();
        EXPECT_EQ(BuildSet::ServerURL, c.accepted ? c.url : "http://127.0.0.1:8080/frimpo2_m/");
    }
    EXPECT_TRUE(log.Contains("plain http to a host that is not loopback", engine::LogLevel::Error));

    // A JSON number is not converted to text; it is reported as an error.
    engine::Settings::Register("BuildSet", {{"ServerURL", 12}});
    BuildSet::ApplySettings();
    EXPECT_TRUE(log.Contains("is not text", engine::LogLevel::Error));

    // The registered settings are global as well, so the bad entry must not be left for a later
    // ApplySettings.
    engine::Settings::Clear();
    BuildSet::ServerURL = original;
}

TEST(PoolUtilsTest, TheFourPoolsByName) {
    engine::Harness h;
    EXPECT_EQ(PoolUtils::GetGeneralPool().Name(), "PoolManager");
    EXPECT_EQ(PoolUtils::GetEventPool().Name(), "PoolManagerForEvent");
    EXPECT_EQ(PoolUtils::GetWorldPool().Name(), "WorldMapPool");
    EXPECT_EQ(PoolUtils::GetIngamePool().Name(), "IngamePool");
    // The addresses are compared, so a lookup by name must return the same pool object and not an
    // equal copy.
    EXPECT_EQ(&PoolUtils::GetPool("IngamePool"), &PoolUtils::GetIngamePool());
}

TEST(CanvasReferenceTest, ScaleFactorIsTheCanvasVerticalScale) {
    engine::Harness h;
    auto* canvas = h.CreateObject("Canvas");
    canvas->SetLocalScale(engine::Vec3{0.5f, 0.75f, 1.0f});
    auto* own = canvas->AddComponent<CanvasReference>();
    EXPECT_FLOAT_EQ(own->GetScaleFactor(), 0.75f);
    // Without an argument the component measures its own object; with one it measures the object
    // passed in. The Holder keeps its own scale, so the 2.0 can only come from the canvas, and it
    // is read after the change, not stored at construction.
    auto* other = h.CreateObject("Holder")->AddComponent<CanvasReference>(engine::ObjectRef(canvas));
    canvas->SetLocalScale(engine::Vec3{1, 2, 1});
    EXPECT_FLOAT_EQ(other->GetScaleFactor(), 2.0f);
}
