#pragma once
// The device identifier on Linux.
//
// The machine id (/etc/machine-id, else /var/lib/dbus/machine-id: 32
// hexadecimal digits) is hashed with the game's salt, SHA-256 of
// salt + ":" + machine id as 64 lower-case hexadecimal digits, so the raw
// machine id never leaves the device. A machine without a readable machine
// id (missing, empty, "uninitialized", all zeros) gets a random UUID stored
// in the data folder ("platform/device_id.txt") instead, the same across
// runs. Never one shared value for every device.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/identity/DeviceIdentity.h"
#include "platform/identity/StoredId.h"

namespace platform {

struct DeviceIdentityOptions {
    std::vector<std::filesystem::path> machineIdPaths{"/etc/machine-id", "/var/lib/dbus/machine-id"};
    std::string salt = "frimpo2-device-id";
    // The "device_id" section of the Platform settings ("salt").
    static DeviceIdentityOptions FromSettings();
};

class DesktopDeviceIdentity : public IDeviceIdentity {
public:
    static constexpr const char* kFileName = "platform/device_id.txt";

    explicit DesktopDeviceIdentity(DeviceIdentityOptions options = {});
    std::string DeviceUniqueIdentifier() override;

    // The machine id of the first usable file, lower-case; none when no
    // file holds one.
    std::optional<std::string> ReadMachineId() const;
    // The salted SHA-256 of a machine id, hexadecimal.
    static std::string HashMachineId(const std::string& salt, const std::string& machineId);

private:
    DeviceIdentityOptions options_;
    std::optional<std::string> hashed_;  // from the machine id, once read
    bool machineIdRead_ = false;
    StoredId stored_;
};

}  // namespace platform
