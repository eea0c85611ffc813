#pragma once
// The advertising identifier of the device, with whether the player limited
// ad tracking. Asked asynchronously; the callback runs exactly once, later,
// on the main thread.
#include <functional>
#include <string>

namespace platform {

struct AdvertisingIdAnswer {
    std::string id;               // empty when none could be read
    bool limitAdTracking = true;  // the player opted out of ad tracking
    std::string error;            // why no id could be read; empty on success
};

using AdvertisingIdCallback = std::function<void(const AdvertisingIdAnswer& answer)>;

class IAdvertisingId {
public:
    virtual ~IAdvertisingId() = default;
    virtual void RequestAdvertisingId(AdvertisingIdCallback onAnswer) = 0;
};

}  // namespace platform
