/*
 * Reads configuration out of a JSON asset so that bad input costs a log line rather than an
 * exception or a halted start. Callers first take a section with Section, then pass that object to
 * the typed getters together with a default for each key. The getters share Find for the lookup
 * and WrongType for the error line, and no state is kept between calls. ServiceOnHostOf stands
 * apart and only cuts strings.
 */
#include "platform/PlatformSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace platform {

namespace {

void WrongType(std::string_view where, std::string_view key, const char* expected) {
    engine::Log::Error("Platform settings: " + std::string(where) + "." + std::string(key) +
                       " is not " + expected + "; the default is used");
}

// The pointer leads into the caller's section, so it is valid only while that object lives. A JSON
// null counts as absent, so the default is used without an error line.
const nlohmann::json* Find(const nlohmann::json& section, std::string_view key) {
    if (!section.is_object()) return nullptr;
    auto it = section.find(std::string(key));
    if (it == section.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace

// Returns a copy, and on every path an object, so callers can call contains on the result without
// checking its type first.
nlohmann::json PlatformSettings::Section(std::string_view section) {
    auto asset = engine::Settings::Load(kAssetName);
    if (!asset) return nlohmann::json::object();
    if (!asset->is_object()) {
        engine::Log::Error("Platform settings: the asset is not a JSON object; defaults are used");
        return nlohmann::json::object();
    }
    auto it = asset->find(std::string(section));
    if (it == asset->end() || it->is_null()) return nlohmann::json::object();
    if (!it->is_object()) {
        engine::Log::Error("Platform settings: " + std::string(section) +
                           " is not an object; defaults are used");
        return nlohmann::json::object();
    }
    return *it;
}

bool PlatformSettings::GetBool(const nlohmann::json& section, std::string_view where, std::string_view key,
                               bool defaultValue) {
    const auto* value = Find(section, key);
    if (!value) return defaultValue;
    if (!value->is_boolean()) {
        WrongType(where, key, "true or false");
        return defaultValue;
    }
    return value->get<bool>();
}

double PlatformSettings::GetNumber(const nlohmann::json& section, std::string_view where,
                                   std::string_view key, double defaultValue) {
    const auto* value = Find(section, key);
    if (!value) return defaultValue;
    // Integers pass is_number as well as fractions. Infinity and NaN are turned away here because
    // they would upset later comparisons and casts.
    if (!value->is_number() || !std::isfinite(value->get<double>())) {
        WrongType(where, key, "a number");
        return defaultValue;
    }
    return value->get<double>();
}

std::string PlatformSettings::GetString(const nlohmann::json& section, std::string_view where,
                                        std::string_view key, std::string_view defaultValue) {
    const auto* value = Find(section, key);
    if (!value) return std::string(defaultValue);
    if (!value->is_string()) {
        WrongType(where, key, "text");
        return std::string(defaultValue);
    }
    return value->get<std::string>();
}

std::vector<std::string> PlatformSettings::GetStrings(const nlohmann::json& section, std::string_view where,
                                                      std::string_view key,
                                                      const std::vector<std::string>& defaultValue) {
    const auto* value = Find(section, key);
    if (!value) return defaultValue;
    if (!value->is_array()) {
        WrongType(where, key, "a list of texts");
        return defaultValue;
    }
    // Entries gather in a local list, so a bad third entry discards the first two instead of
    // returning half a list. An empty array is a valid value and gives an empty list, not the
    // default.
    std::vector<std::string> texts;
    for (const auto& entry : *value) {
        if (!entry.is_string()) {
            WrongType(where, key, "a list of texts");
            return defaultValue;
        }
        texts.push_back(entry.get<std::string>());
    }
    return texts;
}

std::string PlatformSettings::ServiceOnHostOf(std::string_view serverUrl, std::string_view path) {
    const size_t scheme = serverUrl.find("://");
    if (scheme == std::string_view::npos) return {};
    const size_t end = serverUrl.find('/', scheme + 3);
    std::string origin(serverUrl.substr(0, end));
    if (origin.size() <= scheme + 3) return {};
    return origin + std::string(path);
}

}  // namespace platform
