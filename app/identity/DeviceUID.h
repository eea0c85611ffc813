#pragma once
// The device identifier that the save store, the publisher's feature
// service and the cross-promotion logs send.
//
// GetDeviceUniqueIdentifier(false) is what every caller asks for: on this
// desktop build the platform's device identity (the machine id, salted and
// hashed, else a stored random UUID: one value per device, never one shared
// by every device). The Android road, from the telephony id, ANDROID_ID or
// the Wi-Fi MAC address, is GetAndroidDeviceIdentifier over the sources the
// device gives.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class DeviceUID {
public:
    // What the Android road reads. Each source may throw (a failing call);
    // an absent source counts as failing.
    struct AndroidSources {
        std::function<std::string()> telephonyDeviceId;
        std::function<std::string()> androidId;  // the secure setting ANDROID_ID ("" when absent)
        // The first line of "/sys/class/net/wlan0/address"; none when the
        // file cannot be read.
        std::function<std::optional<std::string>()> wlanAddress;
    };

    static constexpr const char* kWlanAddressFile = "/sys/class/net/wlan0/address";
    static constexpr const char* kNoMacAddress = "00000000000000000000000000000000";

    static std::string GetDeviceUniqueIdentifier(bool oldBehavior = false);
    // The Android algorithm: 32 lower-case hexadecimal digits.
    static std::string GetAndroidDeviceIdentifier(const AndroidSources& sources, bool oldBehavior = false);
    // "" for ""; otherwise the MD5 digest of the text's bytes as lower-case
    // hexadecimal.
    static std::string getMd5Hash(std::string_view input);
};
