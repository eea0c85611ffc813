#pragma once
// Strict readers of the live events' records: a member that is missing or
// of the wrong kind throws std::invalid_argument naming it. Numbers may come
// as JSON numbers or as decimal texts (the game server sends both).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace FZ2::Events::EventJson {

int64_t Int(const nlohmann::ordered_json& object, const char* name);
double Number(const nlohmann::ordered_json& object, const char* name);
bool Flag(const nlohmann::ordered_json& object, const char* name);
std::string Text(const nlohmann::ordered_json& object, const char* name);

}  // namespace FZ2::Events::EventJson
