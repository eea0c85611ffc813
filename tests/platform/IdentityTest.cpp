#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "platform/fakes/FakeIdentity.h"
#include "platform/identity/DesktopAdvertisingId.h"
#include "platform/identity/DesktopDeviceIdentity.h"
#include "platform/identity/Uuid.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;
using platform::DesktopDeviceIdentity;
using platform::DeviceIdentityOptions;

namespace {

bool IsLowerHex(const std::string& text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

// A machine-id file in its own temporary folder.
class MachineIdFile {
public:
    explicit MachineIdFile(const std::string& content) {
        path_ = engine::DataFolder::Root() / ("machine-id-" + std::to_string(++counter_));
        engine::WriteFileAtomic(path_, content.data(), content.size());
    }
    const fs::path& Path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

DeviceIdentityOptions With(std::vector<fs::path> paths) {
    DeviceIdentityOptions options;
    options.machineIdPaths = std::move(paths);
    return options;
}

}  // namespace

TEST(UuidTest, VersionFourTextFromTheSecureSource) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        auto id = platform::NewUuidV4();
        ASSERT_TRUE(platform::IsUuidText(id)) << id;
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_FALSE(platform::IsUuidText("not-a-uuid"));
    EXPECT_FALSE(platform::IsUuidText("0123456789abcdef0123456789abcdef0123"));
}

TEST(DesktopDeviceIdentityTest, TheMachineIdIsHashedStablyAndNeverExposed) {
    TempDataFolder folder;
    const std::string machineA = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    MachineIdFile a(machineA + "\n");
    MachineIdFile b("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n");

    std::string first = DesktopDeviceIdentity(With({a.Path()})).DeviceUniqueIdentifier();
    std::string again = DesktopDeviceIdentity(With({a.Path()})).DeviceUniqueIdentifier();  // the next run
    std::string other = DesktopDeviceIdentity(With({b.Path()})).DeviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHex(first, 64)) << first;
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first.find(machineA), std::string::npos);
    // Upper-case digits are the same machine id.
    MachineIdFile upper("0F1E2D3C4B5A69788796A5B4C3D2E1F0");
    EXPECT_EQ(DesktopDeviceIdentity(With({upper.Path()})).DeviceUniqueIdentifier(), first);
    // Another salt gives another id for the same machine.
    auto salted = With({a.Path()});
    salted.salt = "another-game";
    EXPECT_NE(DesktopDeviceIdentity(salted).DeviceUniqueIdentifier(), first);
    // Nothing was stored: the machine id is the source.
    EXPECT_FALSE(engine::DataFolder::Exists(DesktopDeviceIdentity::kFileName));
}

TEST(DesktopDeviceIdentityTest, TheFirstUsableMachineIdFileWins) {
    TempDataFolder folder;
    MachineIdFile empty("");
    MachineIdFile uninitialized("uninitialized\n");
    MachineIdFile zeros("00000000000000000000000000000000\n");
    MachineIdFile good("1234567890abcdef1234567890abcdef");
    engine::LogCapture log;
    DesktopDeviceIdentity identity(
        With({folder.Path() / "missing", empty.Path(), uninitialized.Path(), zeros.Path(), good.Path()}));
    EXPECT_EQ(identity.ReadMachineId(), "1234567890abcdef1234567890abcdef");
    EXPECT_EQ(identity.DeviceUniqueIdentifier(),
              DesktopDeviceIdentity::HashMachineId("frimpo2-device-id", "1234567890abcdef1234567890abcdef"));
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 3u);
}

TEST(DesktopDeviceIdentityTest, WithoutAMachineIdAStoredRandomIdHoldsAcrossRuns) {
    TempDataFolder folder;
    std::string first = DesktopDeviceIdentity(With({folder.Path() / "none"})).DeviceUniqueIdentifier();
    EXPECT_TRUE(platform::IsUuidText(first)) << first;
    EXPECT_TRUE(engine::DataFolder::Exists(DesktopDeviceIdentity::kFileName));
    EXPECT_EQ(DesktopDeviceIdentity(With({})).DeviceUniqueIdentifier(), first);

    // Another installation (another data folder) gets another id.
    std::string elsewhere;
    {
        TempDataFolder other;
        elsewhere = DesktopDeviceIdentity(With({})).DeviceUniqueIdentifier();
    }
    EXPECT_NE(elsewhere, first);
    EXPECT_TRUE(platform::IsUuidText(elsewhere));
}

TEST(DesktopDeviceIdentityTest, ADamagedStoredIdIsReplacedWithALogLine) {
    TempDataFolder folder;
    engine::DataFolder::WriteText(DesktopDeviceIdentity::kFileName, "garbage\x01\x02");
    engine::LogCapture log;
    std::string id = DesktopDeviceIdentity(With({})).DeviceUniqueIdentifier();
    EXPECT_TRUE(platform::IsUuidText(id));
    EXPECT_TRUE(log.Contains("is damaged", engine::LogLevel::Error));
    EXPECT_EQ(DesktopDeviceIdentity(With({})).DeviceUniqueIdentifier(), id);
}

TEST(DesktopDeviceIdentityTest, TheSaltComesFromTheSettings) {
    engine::Settings::Clear();
    engine::Settings::Register("Platform", {{"device_id", {{"salt", "per-deployment"}}}});
    EXPECT_EQ(DeviceIdentityOptions::FromSettings().salt, "per-deployment");
    engine::Settings::Clear();
    EXPECT_EQ(DeviceIdentityOptions::FromSettings().salt, "frimpo2-device-id");
}

TEST(DesktopAdvertisingIdTest, AStoredRandomIdWithTrackingAllowed) {
    TempDataFolder folder;
    std::string first;
    {
        platform::DesktopAdvertisingId provider;
        int calls = 0;
        provider.RequestAdvertisingId([&](const platform::AdvertisingIdAnswer& answer) {
            ++calls;
            first = answer.id;
            EXPECT_FALSE(answer.limitAdTracking);
            EXPECT_TRUE(answer.error.empty());
        });
        EXPECT_EQ(calls, 0);
        provider.Poll();
        provider.Poll();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_TRUE(platform::IsUuidText(first));

    platform::DesktopAdvertisingId nextRun;
    EXPECT_EQ(nextRun.CurrentId(), first);
    {
        TempDataFolder other;
        EXPECT_NE(platform::DesktopAdvertisingId().CurrentId(), first);
    }
    // The ad id and the device id are different files and values.
    EXPECT_NE(platform::DesktopAdvertisingId::kFileName, std::string(DesktopDeviceIdentity::kFileName));
}

TEST(FakeIdentityTest, AdvertisingRequestsWaitForTheAnswer) {
    platform::FakeAdvertisingId fake;
    int calls = 0;
    fake.RequestAdvertisingId([&](const platform::AdvertisingIdAnswer& a) {
        ++calls;
        EXPECT_EQ(a.id, "ad-1");
    });
    EXPECT_EQ(fake.Waiting(), 1u);
    EXPECT_EQ(fake.Answer({"ad-1", false, ""}), 1u);
    EXPECT_EQ(fake.Answer({"ad-2", false, ""}), 0u);
    EXPECT_EQ(calls, 1);

    platform::FakeDeviceIdentity device("device-7");
    EXPECT_EQ(device.DeviceUniqueIdentifier(), "device-7");
    EXPECT_EQ(device.calls, 1);
}
