#pragma once
// The collaborators of level play's components, handed to each component
// once when the play scene is built (LevelWiring::Wire), never looked up at
// the call. See docs/architecture.md, "Wiring", and BoardParts.h for the
// board's half.
//
//   LevelParts parts = LevelWiring::PartsOf(level);   // the level objects just built
//   parts.report = myFakeReport;                       // a rig may stand in for any of them
//   LevelWiring::Wire(parts);                          // the rest from the registry, then every component's Wire
//
// The level's own objects are named from the scene's content; everything
// else (the board's components as level play sees them, the shell's
// services, the later subsystems' services of NeighbourServices.h) comes
// from the service registry, looked up once by LevelWiring. Each
// component's header says which collaborators it requires (Wire throws
// Wiring::Missing without them) and which it goes on without (one Warning).
//
// Every slot is a weak handle: the parts belong to the scene's objects, the
// registry or a rig, and read empty once those are gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Voxtel::GameEvent {
class IGameEventManager;
}
namespace Voxtel::Util {
class ICoroutineManager;
}
class PopupManager;

namespace FZ2 {

namespace Game {
class SceneManager;
}
namespace Ports {
class IBannerAds;
}

class GamePlay_Main;
class IGamePlay_Main;
class GamePlay_GameClearManager;
class GamePlay_UIManager;
class GamePlay_ScoreManager;
class GamePlay_EffectManager;
class IGamePlay_EffectManager;
class InGame_PopupManager;
class InGame_PopupItem;
class IInGame_PopupItem;
class IGamePlay_ItemManager;
class ITutorial_Manager;
class IPlayBoard;
class IPlayPopups;
class GamePlay_BubbleSetter;
class GamePlay_ShootManager;
class GamePlay_DestroyBubble;
class GamePlay_ComboManager;
class ILauncherAimFan;
class IGameClearManagerLink;
class IRVManager;
class IGameDataReport;
class IGameInfoRequest;
class IAdsPoolMgr;
class IAdsDataMgr;
class IADConditionManager;
class IHoneyBoost;
class IPiggyBankManager;
class IFacebookAppEventManager;
class IOnlineState;
class IExchangeHoneyRequest;
class ITimelineController;

struct LevelParts {
    // ---- The level's own objects (or a rig's stand-ins) ----------------
    std::weak_ptr<GamePlay_Main> main;
    std::weak_ptr<IGamePlay_Main> mainLink;
    std::weak_ptr<GamePlay_GameClearManager> clear;
    std::weak_ptr<GamePlay_UIManager> ui;
    std::weak_ptr<GamePlay_ScoreManager> score;
    std::weak_ptr<GamePlay_EffectManager> effects;
    std::weak_ptr<IGamePlay_EffectManager> effectsLink;  // the effects as the goal sees them
    std::weak_ptr<InGame_PopupManager> popupManager;
    std::weak_ptr<InGame_PopupItem> popupItem;
    std::weak_ptr<IInGame_PopupItem> popupItemLink;
    std::weak_ptr<IGamePlay_ItemManager> items;
    std::weak_ptr<ITutorial_Manager> tutorial;

    // ---- The board as level play sees it (from the registry) ----------
    std::weak_ptr<IPlayBoard> board;
    std::weak_ptr<IPlayPopups> popups;
    std::weak_ptr<GamePlay_BubbleSetter> setter;
    std::weak_ptr<GamePlay_ShootManager> shootManager;
    std::weak_ptr<GamePlay_DestroyBubble> destroyBubble;
    std::weak_ptr<GamePlay_ComboManager> comboManager;
    std::weak_ptr<ILauncherAimFan> aimFan;
    std::weak_ptr<IGameClearManagerLink> clearLink;

    // ---- The shell's services ------------------------------------------
    std::weak_ptr<Game::SceneManager> scenes;
    std::weak_ptr<PopupManager> shellPopups;
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> events;
    std::weak_ptr<Voxtel::Util::ICoroutineManager> routines;
    std::weak_ptr<IRVManager> reachability;

    // ---- The later subsystems' services (NeighbourServices.h) ----------
    std::weak_ptr<IGameDataReport> report;
    std::weak_ptr<IGameInfoRequest> gameInfo;
    std::weak_ptr<IAdsPoolMgr> adsPool;
    std::weak_ptr<IAdsDataMgr> adsData;
    std::weak_ptr<IADConditionManager> adConditions;
    std::weak_ptr<IHoneyBoost> honeyBoost;
    std::weak_ptr<IPiggyBankManager> piggyBank;
    std::weak_ptr<IFacebookAppEventManager> appEvents;
    std::weak_ptr<IOnlineState> online;
    std::weak_ptr<IExchangeHoneyRequest> exchange;
    std::weak_ptr<ITimelineController> timeline;
    std::weak_ptr<Ports::IBannerAds> bannerAds;  // the shell's port, bound by the ad layer

    // Every slot by name and whether it holds a live object now (the
    // whole-game test asks that each one of a built subsystem does).
    struct SlotState {
        std::string name;
        bool bound;
    };
    std::vector<SlotState> Slots() const;

    // The parts of the play scene that was wired last, for pooled objects
    // (obstacles, insects) that outlive scenes and take their collaborators
    // when they are spawned. Empty slots before the first wiring and once
    // the scene's objects are gone.
    static const LevelParts& Active();
    static void SetActive(const LevelParts& parts);
    static void ClearActive();
};

}  // namespace FZ2
