#pragma once
// The device's unique identifier as the platform gives it: text that stays
// the same for this device (across runs) and differs between devices.
#include <string>

namespace platform {

class IDeviceIdentity {
public:
    virtual ~IDeviceIdentity() = default;
    virtual std::string DeviceUniqueIdentifier() = 0;
};

}  // namespace platform
