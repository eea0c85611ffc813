#pragma once
// Key-value preferences: small settings and counters by key (int, float or
// text; each key holds one type, and a typed read of a key holding another
// type gives the default).
//
// Stored as one JSON file, "Preferences.json", in the data folder
// (engine::DataFolder), replaced atomically on Save(): an interrupted write
// leaves the previous file intact. Save() is also called by the engine when
// the application is paused, loses focus or quits. The file is read on first
// use and again whenever the data folder's root changed. A damaged file is
// logged, kept aside as "Preferences.json.damaged" and the preferences start
// empty. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "Preferences.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file when anything changed; false when the write failed.
    static bool Save();
    // Drops unsaved changes and reads the file again (a restart, in tests).
    static void Reload();
};

}  // namespace engine
