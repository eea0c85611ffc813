/*
 * Looks settings up by name in one process-wide registry with separate maps for registered JSON,
 * file results and typed objects. Load tries registered JSON, then the file cache, then the
 * resource file, and stores what the file gave. Typed objects go through the erased pair
 * RegisterErased and FindErased and never mix with the JSON maps.
 */
#include "engine/core/Settings.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::string, nlohmann::json> registered;
    // An empty optional records a file that was absent or damaged, so it is neither read nor
    // reported again until Clear.
    std::unordered_map<std::string, std::optional<nlohmann::json>> files;
    std::unordered_map<std::string, std::pair<std::type_index, std::shared_ptr<void>>> objects;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

void Settings::Register(std::string name, nlohmann::json value) {
    TheRegistry().registered[std::move(name)] = std::move(value);
}

std::optional<nlohmann::json> Settings::Load(std::string_view name) {
    Registry& r = TheRegistry();
    std::string key(name);
    // Checked before the cache, so a registration made after a file was loaded still takes effect.
    if (auto it = r.registered.find(key); it != r.registered.end()) return it->second;
    if (auto it = r.files.find(key); it != r.files.end()) return it->second;
    std::optional<nlohmann::json> result;
    // The key becomes part of a path, so separators and parent steps are refused. Refusals are not
    // cached and log each time.
    if (key.empty() || key.find('/') != std::string::npos || key.find("..") != std::string::npos) {
        Log::Error("Settings asset name refused: " + key);
        return std::nullopt;
    }
    if (auto text = Resources::ReadText("settings/" + key + ".json")) {
        // With exceptions turned off, bad text yields a discarded value instead of a throw.
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded())
            Log::Error("Settings asset " + key + " is damaged (not JSON); ignored");
        else
            result = std::move(parsed);
    }
    r.files[key] = result;
    return result;
}

bool Settings::Exists(std::string_view name) { return Load(name).has_value(); }

void Settings::Clear() {
    Registry& r = TheRegistry();
    r.registered.clear();
    r.files.clear();
    r.objects.clear();
}

void Settings::RegisterErased(std::string name, std::type_index type, std::shared_ptr<void> object) {
    // std::type_index has no default constructor, so operator[] could not be used on this map.
    TheRegistry().objects.insert_or_assign(std::move(name), std::make_pair(type, std::move(object)));
}

std::shared_ptr<void> Settings::FindErased(std::string_view name, std::type_index type) {
    Registry& r = TheRegistry();
    auto it = r.objects.find(std::string(name));
    // The type must match exactly: an object registered as a derived class is not found under its
    // base.
    if (it == r.objects.end() || it->second.first != type) return nullptr;
    return it->second.second;
}

}  // namespace engine
