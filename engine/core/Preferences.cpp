/*
 * Keeps one process-wide JSON object in memory and serves typed reads and writes from it, touching
 * the disk only to load and to save. Getters, setters and deletes go through Ready, which loads
 * the file when needed, so they work on data that belongs to the current data folder. Changes only
 * set a dirty flag; they reach the disk when Save runs, and are lost if Reload or a folder change
 * comes first.
 */
#include "engine/core/Preferences.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Store {
    nlohmann::json data = nlohmann::json::object();
    bool loaded = false;
    bool dirty = false;
    std::filesystem::path root;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Marks the store loaded before it reads, so a missing or damaged file counts as an empty store
// and is not read again on each access.
void Load(Store& s) {
    s.data = nlohmann::json::object();
    s.dirty = false;
    s.loaded = true;
    s.root = DataFolder::Root();
    auto text = DataFolder::ReadText(Preferences::kFileName);
    if (!text) return;
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below together
    // with valid JSON that is not an object.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::string damaged = std::string(Preferences::kFileName) + ".damaged";
        Log::Error(std::string("Preferences file is damaged; starting with empty preferences (the file is kept as ") +
                   damaged + ")");
        DataFolder::Rename(Preferences::kFileName, damaged);
        return;
    }
    // Booleans, nulls, arrays and nested objects are left out. The store stays clean, so they
    // remain in the file until a later change is saved.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer() || v.is_number_float() || v.is_string())
            s.data[it.key()] = v;
        else
            Log::Warning("Preferences: dropped key " + it.key() + " of an unknown type");
    }
}

Store& Ready() {
    Store& s = TheStore();
    if (!s.loaded || s.root != DataFolder::Root()) Load(s);
    return s;
}

// The pointer leads into the shared store, so use it before anything changes or reloads the data.
const nlohmann::json* Find(std::string_view key) {
    Store& s = Ready();
    auto it = s.data.find(std::string(key));
    return it == s.data.end() ? nullptr : &*it;
}

void Put(std::string_view key, nlohmann::json value) {
    Store& s = Ready();
    s.data[std::string(key)] = std::move(value);
    s.dirty = true;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const auto* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    int64_t raw = v->get<int64_t>();
    // A stored 3000000000 gives the default instead of a wrapped int.
    if (raw < INT32_MIN || raw > INT32_MAX) return defaultValue;
    return static_cast<int>(raw);
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Find(key);
    if (!v || !v->is_number_float()) return defaultValue;
    return v->get<float>();
}

// Stored as a floating-point number, 2 is written as 2.0 and so still reads as a float after a
// reload.
void Preferences::SetFloat(std::string_view key, float value) { Put(key, static_cast<double>(value)); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Find(key);
    if (!v || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
    Store& s = Ready();
    if (s.data.erase(std::string(key)) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
    Store& s = Ready();
    s.data = nlohmann::json::object();
    s.dirty = true;
}

bool Preferences::Save() {
    // Uses TheStore, since Ready would reload after a folder change and drop the unsaved changes
    // before the check below could report them.
    Store& s = TheStore();
    if (!s.loaded || !s.dirty) return true;
    if (s.root != DataFolder::Root()) {
        // The folder changed under unsaved changes: they belong to the old one.
        Log::Warning("Preferences: data folder changed before saving; changes dropped");
        Load(s);
        return false;
    }
    std::string text = s.data.dump(1);
    // A failed write leaves the dirty flag set, so the next Save tries again.
    if (!DataFolder::WriteText(kFileName, text)) return false;
    s.dirty = false;
    return true;
}

void Preferences::Reload() {
    Store& s = TheStore();
    Load(s);
}

}  // namespace engine
