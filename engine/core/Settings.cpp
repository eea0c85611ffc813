#include "engine/core/Settings.h"

namespace engine {
void Settings::Register(std::string, nlohmann::json) {}
std::optional<nlohmann::json> Settings::Load(std::string_view) { return std::nullopt; }
bool Settings::Exists(std::string_view) { return false; }
void Settings::Clear() {}
void Settings::RegisterErased(std::string, std::type_index, std::shared_ptr<void>) {}
std::shared_ptr<void> Settings::FindErased(std::string_view, std::type_index) { return nullptr; }
}  // namespace engine
