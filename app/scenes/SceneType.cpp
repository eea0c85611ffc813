/*
 * Converts scene types to names and back; the switch holds the only spelling, which the reverse
 * lookup compares against.
 */
#include "app/scenes/SceneType.h"

namespace FZ2::Game {

std::string_view SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::GameStart: return "GameStart";
        case SceneType::WorldMap: return "WorldMap";
        case SceneType::GamePlay: return "GamePlay";
        case SceneType::Title: return "Title";
        case SceneType::Loading: return "Loading";
    }
    return "";
}

std::optional<SceneType> SceneTypeFromName(std::string_view name) {
    // The match is exact, so "worldmap" finds nothing. A new scene type must be added to this list
    // to be found.
    for (SceneType type : {SceneType::GameStart, SceneType::WorldMap, SceneType::GamePlay, SceneType::Title,
                           SceneType::Loading})
        if (SceneTypeName(type) == name) return type;
    return std::nullopt;
}

}  // namespace FZ2::Game
