/*
 * Strips the option from the command line, then waits for the title scene and loads the world map
 * from there.
 */
#include "map/dev/WorldMapOption.h"
#include "map/MapParts.h"

#include <cstring>
#include <memory>

#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "engine/core/Log.h"

namespace FZ2 {

// Closes the gaps in place and keeps argv[0]: "game --world-map -x" becomes "game -x" with argc 2.
bool WorldMapOption::Extract(int& argc, char** argv) {
    bool found = false;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kOption) == 0) {
            found = true;
            continue;
        }
        argv[out++] = argv[i];
    }
    argc = out;
    argv[argc] = nullptr;
    return found;
}

void WorldMapOption::Arm() {
    auto scenes = MapParts::Active().scenes.Lock();
    if (!scenes) {
        engine::Log::Error("[WorldMapOption] no scene service: the world map cannot be opened");
        return;
    }
    // Shared with the handler so that only the first title load opens the map; coming back to the
    // title later does not.
    auto done = std::make_shared<bool>(false);
    // Held weakly, as the handler is kept by the manager's own event and a strong pointer would
    // keep the manager alive.
    std::weak_ptr<Game::SceneManager> weak = scenes;
    scenes->SceneChangedEvent().Subscribe([done, weak](Game::SceneType type, bool loaded) {
        if (*done || !loaded || type != Game::SceneType::Title) return;
        *done = true;
        engine::Log::Info("[WorldMapOption] opening the world map");
        if (auto manager = weak.lock()) manager->LoadScene(Game::SceneType::WorldMap);
    });
}

}  // namespace FZ2
