#pragma once
// The desktop stand-ins' configuration: the settings asset "Platform"
// (assets/settings/Platform.json, or one registered in code), one object per
// layer:
//
//   {
//     "reachability":   { "server": "https://host/frimpo2_m/", "force_offline": false,
//                         "poll_seconds": 10, "timeout_seconds": 3 },
//     "consent":        { "status": "NotRequired" },
//     "android_bridge": { "missing": false, "permissions": ["true", "false", "true"] },
//     "device_id":      { "salt": "frimpo2-device-id" }
//   }
//
// Every key may be left out (its default holds). A value of the wrong type
// gets an error line naming the key and the default holds.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class PlatformSettings {
public:
    static constexpr const char* kAssetName = "Platform";

    // The layer's object of the asset; an empty object when the asset or the
    // section is absent (a section that is not an object is logged).
    static nlohmann::json Section(std::string_view section);

    // Typed reads of one key of a section; `where` names it in error lines
    // ("reachability").
    static bool GetBool(const nlohmann::json& section, std::string_view where, std::string_view key,
                        bool defaultValue);
    static double GetNumber(const nlohmann::json& section, std::string_view where, std::string_view key,
                            double defaultValue);
    static std::string GetString(const nlohmann::json& section, std::string_view where,
                                 std::string_view key, std::string_view defaultValue);
    // A list of texts; the default when absent or when any entry is not text.
    static std::vector<std::string> GetStrings(const nlohmann::json& section, std::string_view where,
                                               std::string_view key,
                                               const std::vector<std::string>& defaultValue);

    // "<scheme>://<host>[:port]<path>" of a server address (a stand-in
    // service on the game server's host); "" when the address has no host.
    static std::string ServiceOnHostOf(std::string_view serverUrl, std::string_view path);
};

}  // namespace platform
