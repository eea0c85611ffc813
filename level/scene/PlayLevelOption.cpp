/*
 * Takes the developer's level choice off the command line and turns it into a one-time jump from
 * the title to the play scene. Extract runs first and yields the number; Install then waits for
 * the title through the scene manager's change event.
 */
#include "level/scene/PlayLevelOption.h"

#include <cstring>
#include <memory>

#include "app/popups/PopupManager.h"
#include "app/registry/Wiring.h"
#include "app/scenes/SceneManager.h"
#include "engine/core/Log.h"
#include "level/play/LevelNumbers.h"
#include "level/records/LevelGameData.h"

namespace FZ2 {

bool PlayLevelOption::Extract(int& argc, char** argv, int& level, std::string& error) {
    level = 0;
    const size_t optionLength = std::strlen(kOption);
    // Kept arguments are moved down over the removed ones, starting after the program name. {game,
    // --play-level, 12, -v} becomes {game, -v} with argc 2.
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        std::string value;
        bool matched = false;
        if (std::strcmp(arg, kOption) == 0) {
            matched = true;
            if (i + 1 >= argc) {
                error = std::string(kOption) + " needs a level number";
                return false;
            }
            // The extra step of i consumes the value, so it is not copied as an argument.
            value = argv[++i];
        } else if (std::strncmp(arg, kOption, optionLength) == 0 && arg[optionLength] == '=') {
            matched = true;
            // The '=' check lets a longer option such as "--play-levels" pass through untouched.
            value = arg + optionLength + 1;
        }
        if (!matched) {
            argv[out++] = argv[i];
            continue;
        }
        auto number = LevelNumbers::TryParseInt(value);
        if (!number || *number <= 0) {
            error = std::string(kOption) + ": \"" + value + "\" is not a level number";
            return false;
        }
        // When the option is repeated, the last value counts.
        level = *number;
    }
    argc = out;
    // Keeps the C rule that argv ends with a null pointer.
    argv[argc] = nullptr;
    return true;
}

void PlayLevelOption::Install(int level) {
    auto scenes = Wiring::Locate<Game::SceneManager>().lock();
    if (!scenes) {
        engine::Log::Error("[PlayLevelOption] no scene service: level " + std::to_string(level) + " cannot be started");
        return;
    }
    // Shared with the callback, so a later return to the title does not start the level again.
    auto done = std::make_shared<bool>(false);
    // The manager's own event holds the callback, so a strong pointer in it would keep the manager
    // alive through itself.
    std::weak_ptr<Game::SceneManager> weak = scenes;
    std::weak_ptr<PopupManager> popups = Wiring::Locate<PopupManager>();
    scenes->SceneChangedEvent().Subscribe([level, done, weak, popups](Game::SceneType type, bool loaded) {
        if (*done || !loaded || type != Game::SceneType::Title) return;
        *done = true;
        std::string error;
        if (!LevelGameData::CopyGameDatas(level, error)) {
            if (auto live = popups.lock())
                live->Show_MsgPopup_OK("Error", error, {});
            else
                Wiring::SayAbsent("PlayLevelOption", "popup manager");
            return;
        }
        engine::Log::Info("[PlayLevelOption] playing level " + std::to_string(level));
        if (auto manager = weak.lock()) manager->LoadScene(Game::SceneType::GamePlay);
    });
}

}  // namespace FZ2
