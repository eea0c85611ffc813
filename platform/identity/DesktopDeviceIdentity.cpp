/*
 * Derives a stable device id by hashing the first usable machine id with a salt, and falls back to
 * a stored id when that yields nothing. The outcome of the machine id attempt is cached in the
 * object, so the files are read at most once per instance.
 */
#include "platform/identity/DesktopDeviceIdentity.h"

#include <nlohmann/json.hpp>

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "platform/PlatformSettings.h"

namespace platform {

DeviceIdentityOptions DeviceIdentityOptions::FromSettings() {
    auto section = PlatformSettings::Section("device_id");
    DeviceIdentityOptions options;
    options.salt = PlatformSettings::GetString(section, "device_id", "salt", options.salt);
    return options;
}

DesktopDeviceIdentity::DesktopDeviceIdentity(DeviceIdentityOptions options)
    : options_(std::move(options)), stored_(kFileName, "device id") {}

std::optional<std::string> DesktopDeviceIdentity::ReadMachineId() const {
    for (const auto& path : options_.machineIdPaths) {
        auto bytes = engine::ReadFile(path);
        if (!bytes) continue;
        std::string text(bytes->begin(), bytes->end());
        // The first line, trimmed.
        text = text.substr(0, text.find('\n'));
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        // Lower-casing comes before hashing, so the same id written in another case gives the same
        // result.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The length test also rejects an empty file and the 13-character text "uninitialized";
        // the loop then tries the next path.
        bool hex = text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
                       return std::isxdigit(c) != 0;
                   });
        bool zeros = std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
        if (hex && !zeros) return text;
        engine::Log::Warning("Device id: " + path.string() + " holds no usable machine id");
    }
    return std::nullopt;
}

// The result depends on every byte of the salt, so changing the salt changes the id of each device
// that has a machine id. A failed digest returns an empty string.
std::string DesktopDeviceIdentity::HashMachineId(const std::string& salt, const std::string& machineId) {
    std::string input = salt + ":" + machineId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static const char* kHex = "0123456789abcdef";
    std::string text;
    // Each byte becomes two digits, high half first: 0xA3 gives "a3", and 32 bytes give 64
    // characters.
    for (unsigned int i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0f];
    }
    return text;
}

std::string DesktopDeviceIdentity::DeviceUniqueIdentifier() {
    if (!machineIdRead_) {
        // Set before the attempt, so a failure is remembered too and the id does not switch source
        // during the object's life.
        machineIdRead_ = true;
        if (auto machineId = ReadMachineId()) {
            std::string hashed = HashMachineId(options_.salt, *machineId);
            if (!hashed.empty()) hashed_ = hashed;
        }
        if (!hashed_) engine::Log::Info("Device id: no machine id; a stored random id is used");
    }
    if (hashed_) return *hashed_;
    return stored_.Get();
}

}  // namespace platform
