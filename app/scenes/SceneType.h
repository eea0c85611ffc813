#pragma once
// The game's five scenes; a scene is loaded by the name of its value.
#include <optional>
#include <string_view>

namespace FZ2::Game {

enum class SceneType { GameStart = 0, WorldMap = 1, GamePlay = 2, Title = 3, Loading = 4 };

// "GameStart", "WorldMap", "GamePlay", "Title", "Loading" ("" for other values).
std::string_view SceneTypeName(SceneType type);
// The scene type of a scene name; none for other names.
std::optional<SceneType> SceneTypeFromName(std::string_view name);

}  // namespace FZ2::Game
