/*
 * Builds the framework's keys, masks and permitted follow-up host by laying the settings asset
 * over built-in defaults. Load starts from a record that already holds the defaults, and ReadWords
 * overwrites one word array at a time. The host is settled last, because its fallback is cut out
 * of the server address by HostOfUrl.
 */
#include "net/legacy/LegacySettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "app/settings/BuildSet.h"
#include "app/util/Log.h"
#include "engine/core/Settings.h"

namespace FZ2::Legacy {
namespace {

// Checks the whole field before copying a word, so an array that is bad in its third entry cannot
// leave a mix of new and default words. An absent field is not an error and returns silently.
void ReadWords(const nlohmann::json& settings, const char* field, std::array<uint32_t, 4>& words) {
    auto it = settings.find(field);
    if (it == settings.end()) return;
    bool valid = it->is_array() && it->size() == 4;
    if (valid) {
        for (const auto& word : *it) {
            // The type test comes first because get would throw on text. Reading into 64 bits lets
            // 4294967295 pass and 4294967296 be refused.
            if (!word.is_number_integer() || word.get<int64_t>() < 0 || word.get<int64_t>() > 0xFFFFFFFFll) {
                valid = false;
                break;
            }
        }
    }
    if (!valid) {
        Voxtel::Util::Log::Error(std::string("[LegacyNetwork] The setting ") + field +
                                 " is not four integers from 0 to 4294967295; the built-in value is kept.");
        return;
    }
    for (size_t i = 0; i < 4; ++i) words[i] = static_cast<uint32_t>((*it)[i].get<int64_t>());
}

}  // namespace

// After the scheme, "Host:8443/a" gives the authority "host:8443" and then the result "host".
std::string HostOfUrl(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t start;
    if (lower.rfind("https://", 0) == 0)
        start = 8;
    else if (lower.rfind("http://", 0) == 0)
        start = 7;
    else
        return {};
    size_t end = lower.find_first_of("/?#", start);
    std::string authority = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Some URL readers take a backslash for a slash, so the host cut out here could differ from
    // the one contacted.
    if (authority.find('@') != std::string::npos || authority.find('\\') != std::string::npos) return {};
    std::string host;
    // A bracketed IPv6 host contains colons itself, so it ends at the bracket, not at the first
    // colon.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) return {};
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    return host;
}

LegacySettings LegacySettings::Load() {
    LegacySettings result;
    auto settings = engine::Settings::Load(kAssetName);
    if (settings && settings->is_object()) {
        ReadWords(*settings, "fixed_key", result.fixedKey);
        ReadWords(*settings, "magic", result.magic);
        if (auto it = settings->find("opengraph_host"); it != settings->end()) {
            if (it->is_string()) {
                result.openGraphHost = it->get<std::string>();
                std::transform(result.openGraphHost.begin(), result.openGraphHost.end(),
                               result.openGraphHost.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            } else {
                Voxtel::Util::Log::Error(
                    "[LegacyNetwork] The setting opengraph_host is not text; the game server's host is used.");
            }
        }
    } else if (settings) {
        Voxtel::Util::Log::Error("[LegacyNetwork] The settings are not an object; the built-in values are used.");
    }
    // Runs after the asset is read, so it covers an absent, empty or wrongly typed host alike.
    if (result.openGraphHost.empty()) result.openGraphHost = HostOfUrl(BuildSet::ServerURL);
    return result;
}

}  // namespace FZ2::Legacy
