/*
 * Connects the console's commands to the running game. The lambdas ask the registry at the moment
 * a command calls them, so they can be built in the entry scene before the managers exist and
 * still find the current ones later. PartsFromRegistry is itself passed on as a function and runs
 * when the console's scene is built. ExtractOption stands apart and edits only the argument list.
 */
#include "ads/console/ConsoleInstall.h"

#if FRIMPO_DEVELOPER_TOOLS
#include <cstring>

#include "ads/game/AdsDataMgr.h"
#include "ads/game/AdsPoolMgr.h"
#include "app/popups/PopupManager.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Engine.h"
#include "level/services/PlayBoard.h"
#include "map/events/HoneyBoostManager.h"
#include "map/hud/TextPrinterForWorldMap.h"
#include "net/account/AppleLoginMgr.h"
#include "net/account/AuthManager.h"
#include "net/social/FacebookManager.h"
#include "platform/Platform.h"

namespace FZ2::DevConsole::ConsoleInstall {

using Voxtel::Manager;

ConsoleParts PartsFromRegistry() {
    ConsoleParts parts;
    parts.adsData = [] { return Manager::Get<AdsDataMgr>(); };
    parts.adsPool = [] { return Manager::Get<AdsPoolMgr>(); };
    parts.popups = [] { return Manager::Get<PopupManager>(); };
    parts.scenes = [] { return Manager::Get<Game::SceneManager>(); };
    parts.shooter = [] { return Manager::Get<IGamePlay_ShootManager>(); };
    parts.clear = [] { return Manager::Get<IGamePlay_GameClearManager>(); };
    parts.score = [] { return Manager::Get<IGamePlay_ScoreManager>(); };
    parts.effects = [] { return Manager::Get<IGamePlay_EffectManager>(); };
    parts.board = [] { return Manager::Get<IPlayBoard>(); };
    // False means that nothing was changed, either because there is no manager or because the
    // event is off; the boost command turns it into a message.
    parts.honeyBoostGrade = [](bool up) {
        auto boost = Manager::Get<Events::HoneyBoostManager>();
        if (!boost || !boost->IsEnableHoneyBoost()) return false;
        boost->SetGrade(up);
        return true;
    };
    parts.reprintTopBar = [] {
        if (!engine::Engine::HasInstance()) return;
        // The search ends at the first root that holds a printer, so at most one top bar is
        // reprinted.
        for (engine::GameObject* root : engine::Engine::Instance().Scenes().Active().RootObjects())
            if (auto* printer = root->GetComponentInChildren<TextPrinterForWorldMap>(true)) {
                printer->PrintTextTokenCount();
                printer->PrintTextHoneyCount();
                return;
            }
    };
    parts.socialUserId = [] {
        auto auth = Network::AuthManager::Current();
        // A missing manager and a signed-out account both give an empty id, so the caller needs no
        // separate check.
        auto social = auth ? auth->Facebook() : nullptr;
        return social && social->IsLogin() ? social->UserId() : std::string();
    };
    parts.appleUserId = [] {
        auto auth = Network::AuthManager::Current();
        auto apple = auth ? auth->Apple() : nullptr;
        return apple && apple->IsLogin() ? apple->UserId() : std::string();
    };
    // These two are copied once, when the parts are built, and not looked up again for each
    // command.
    const platform::Services& services = platform::Platform::Get();
    parts.mediation = services.mediation;
    parts.advertisingId = services.advertisingId;
    return parts;
}

void RegisterScene(engine::SceneManager& scenes) { DebugTools::RegisterScene(scenes, &PartsFromRegistry); }

bool ExtractOption(int& argc, char** argv, const char* option) {
    bool found = false;
    int kept = 1;
    // Kept arguments slide down over removed ones, and repeated options all go. With {game,
    // --console, -x}, argc falls from 3 to 2, argv[1] becomes -x and the result is true. Starting
    // at 1 leaves the program name alone.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            found = true;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    return found;
}

}  // namespace FZ2::DevConsole::ConsoleInstall
#endif
