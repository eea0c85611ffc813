#pragma once
// The developer console's commands (developer builds only). DebugTools is
// the component of the developer entry scene ("--console"): it keeps its
// object across scene loads, registers its commands with the console on the
// same object, and on its first frame loads the boot scene, so the game
// starts as usual with the console at hand (F1).
//
// The commands switch the ad rules, change the running level and the saved
// records, reset tutorial records, override notification delays and print
// device and login data. Each reaches its services through ConsoleParts at
// the moment it runs: the console outlives every scene, and a level's
// services exist only while a level runs. A command whose service is absent
// does nothing and says why on the console.
#if FRIMPO_DEVELOPER_TOOLS
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class PopupManager;
namespace platform {
class IAdvertisingId;
class IMediationSdk;
}  // namespace platform

namespace FZ2 {
class AdsDataMgr;
class AdsPoolMgr;
class IGamePlay_ShootManager;
class IGamePlay_GameClearManager;
class IGamePlay_ScoreManager;
class IGamePlay_EffectManager;
class IPlayBoard;
namespace Game {
class SceneManager;
}
}  // namespace FZ2

namespace FZ2::DevConsole {

class DebugConsole;

// How the commands reach the game. Resolvers answer null when the service
// is absent (a level's services outside a level).
struct ConsoleParts {
    std::function<std::shared_ptr<AdsDataMgr>()> adsData;
    std::function<std::shared_ptr<AdsPoolMgr>()> adsPool;
    std::function<std::shared_ptr<PopupManager>()> popups;
    std::function<std::shared_ptr<Game::SceneManager>()> scenes;
    std::function<std::shared_ptr<IGamePlay_ShootManager>()> shooter;
    std::function<std::shared_ptr<IGamePlay_GameClearManager>()> clear;
    std::function<std::shared_ptr<IGamePlay_ScoreManager>()> score;
    std::function<std::shared_ptr<IGamePlay_EffectManager>()> effects;
    std::function<std::shared_ptr<IPlayBoard>()> board;
    // The honey-boost grade down (false) or up (true); false when no event runs.
    std::function<bool(bool up)> honeyBoostGrade;
    // Re-prints the world map's top bar when the map is shown.
    std::function<void()> reprintTopBar;
    // The player's social-network and Apple user ids (empty when signed out).
    std::function<std::string()> socialUserId;
    std::function<std::string()> appleUserId;
    std::shared_ptr<platform::IMediationSdk> mediation;
    std::shared_ptr<platform::IAdvertisingId> advertisingId;
};

class DebugTools : public engine::Component {
public:
    static constexpr const char* kSceneName = "DebugTools";
    // The stages that have a tutorial, in order.
    static const std::vector<int>& TutorialStages();

    void SetParts(ConsoleParts parts) { parts_ = std::move(parts); }
    // Registers every command with `console`.
    void RegisterCommands(DebugConsole& console);

    void Awake() override;
    void Start() override;

    // Registers the developer entry scene: one kept object with the console
    // and DebugTools, which loads "GameStart" on its first frame.
    static void RegisterScene(engine::SceneManager& scenes, std::function<ConsoleParts()> parts);

private:
    void RegisterAdCommands(DebugConsole& console);
    void RegisterGameCommands(DebugConsole& console);
    void RegisterSaveCommands(DebugConsole& console);
    void RegisterDeviceCommands(DebugConsole& console);

    ConsoleParts parts_;
};

}  // namespace FZ2::DevConsole
#endif
