/*
 * Two separate roads lead to a device id: the desktop call passes on what the platform's device
 * identity reports, while the Android road tries its sources in turn and hashes the text it ends
 * up with. Every source call is caught where it is made, so a throwing source only moves the
 * search on.
 */
#include "app/identity/DeviceUID.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/Platform.h"

std::string DeviceUID::GetDeviceUniqueIdentifier(bool oldBehavior) {
    (void)oldBehavior;  // only the Android road differs
    const auto& identity = platform::Platform::Get().deviceIdentity;
    return identity ? identity->DeviceUniqueIdentifier() : std::string();
}

// With oldBehavior false, ANDROID_ID is read only when the telephony call threw; with true, only
// when that call succeeded but gave "". In the other cases an empty value goes straight on to the
// MAC address.
std::string DeviceUID::GetAndroidDeviceIdentifier(const AndroidSources& sources, bool oldBehavior) {
    std::string value;
    bool telephonyFailed = false;
    try {
        if (!sources.telephonyDeviceId) throw std::runtime_error("no telephony service");
        value = sources.telephonyDeviceId();
    } catch (...) {
        telephonyFailed = true;
        value.clear();
    }
    auto readAndroidId = [&] {
        try {
            value = sources.androidId ? sources.androidId() : std::string();
        } catch (...) {
            value.clear();
        }
    };
    if (!oldBehavior) {
        if (telephonyFailed) readAndroidId();
    } else if (!telephonyFailed && value.empty()) {
        readAndroidId();
    }
    if (value.empty()) {
        std::optional<std::string> mac;
        try {
            if (sources.wlanAddress) mac = sources.wlanAddress();
        } catch (...) {
            mac.reset();
        }
        value = mac ? *mac : std::string(kNoMacAddress);
        // The colons go before hashing, so "02:00:5e" is hashed as "02005e"; hashing them too
        // would give a different id.
        std::erase(value, ':');
    }
    return getMd5Hash(value);
}

std::string DeviceUID::getMd5Hash(std::string_view input) {
    if (input.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    hex.reserve(length * 2);
    char byte[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}
