#include "engine/core/Preferences.h"

namespace engine {
int Preferences::GetInt(std::string_view, int d) { return d; }
void Preferences::SetInt(std::string_view, int) {}
float Preferences::GetFloat(std::string_view, float d) { return d; }
void Preferences::SetFloat(std::string_view, float) {}
std::string Preferences::GetString(std::string_view, std::string_view d) { return std::string(d); }
void Preferences::SetString(std::string_view, std::string_view) {}
bool Preferences::HasKey(std::string_view) { return false; }
void Preferences::DeleteKey(std::string_view) {}
void Preferences::DeleteAll() {}
bool Preferences::Save() { return true; }
void Preferences::Reload() {}
}  // namespace engine
