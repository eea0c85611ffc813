#pragma once
// The collaborators of the world map's components that live outside the
// scene (the shell's services), handed over once per scene build, never
// looked up at the call. See docs/architecture.md, "Wiring".
//
// MapWiring fills them at the build of the boot, the title, the world map
// and the play scene (the level-flow popups run in all of them) from the
// registry; the components lock them at the call. Each slot is optional: a
// call without its service does nothing or answers the safe value, and the
// absence is said once at Warning.
#include "app/registry/Wiring.h"

namespace Voxtel::Util {
class ICoroutineManager;
}
namespace Voxtel::GameEvent {
class IGameEventManager;
}
class PopupManager;

namespace FZ2 {

class IRVManager;
class IScriptableObjectManager;
class ITimelineController;
class IGameMapRequest;
class IGateKeyCheck;
class IGateCommands;
class IFriendsKeyRequest;
class ILevelFlowAds;
class ILevelFailAds;
class IAdOfferRules;
class IGameInfoRequest;
class IADConditionManager;
class IGamePlay_Main;
class IGamePlay_ItemManager;
class IInGame_PopupItem;
class InGame_PopupItem;
class GamePlay_ScoreManager;
class GamePlay_GameClearManager;
namespace Ports {
class ICrossPromotionList;
class IAuthLogin;
class ISocialAccount;
class IStartUpNoticeBoard;
class IWorldMapPetTutorial;
class IBannerAds;
}  // namespace Ports
namespace Game {
class SceneManager;
}
namespace Network {
class NetworkManager;
}
namespace Account {
class AppleLoginMgr;
}

struct MapParts {
    Wiring::Optional<PopupManager> popups;
    Wiring::Optional<IRVManager> reachability;
    Wiring::Optional<Voxtel::Util::ICoroutineManager> routines;
    Wiring::Optional<Voxtel::GameEvent::IGameEventManager> events;
    Wiring::Optional<Game::SceneManager> scenes;
    Wiring::Optional<Network::NetworkManager> network;
    Wiring::Optional<ITimelineController> timeline;
    Wiring::Optional<IScriptableObjectManager> assets;
    Wiring::Optional<Account::AppleLoginMgr> apple;
    // Ports of later subsystems.
    Wiring::Optional<IGameMapRequest> gameMap;
    Wiring::Optional<IGateKeyCheck> gateKeys;
    Wiring::Optional<Ports::ISocialAccount> social;
    Wiring::Optional<Ports::IAuthLogin> login;
    Wiring::Optional<Ports::IStartUpNoticeBoard> noticeBoard;
    Wiring::Optional<Ports::IWorldMapPetTutorial> petTutorial;
    // The maker's promoted game (the cross-promotion button).
    Wiring::Optional<Ports::ICrossPromotionList> promotion;
    // The level flow's outside services (gates, ads, offers, game info).
    Wiring::Optional<IGateCommands> gateCommands;
    Wiring::Optional<IFriendsKeyRequest> friendsKeys;
    Wiring::Optional<Ports::IBannerAds> banner;
    Wiring::Optional<ILevelFlowAds> flowAds;
    Wiring::Optional<ILevelFailAds> failAds;
    Wiring::Optional<IAdOfferRules> offerRules;
    Wiring::Optional<IGameInfoRequest> gameInfo;
    Wiring::Optional<IADConditionManager> adConditions;
    // The play scene's own services, wired only when a level is built (the
    // level-flow popups that use them open only in play).
    Wiring::Optional<IGamePlay_Main> playMain;
    Wiring::Optional<GamePlay_ScoreManager> score;
    Wiring::Optional<GamePlay_GameClearManager> clear;
    Wiring::Optional<IGamePlay_ItemManager> items;
    Wiring::Optional<InGame_PopupItem> popupItem;
    Wiring::Optional<IInGame_PopupItem> popupItemBox;

    // The parts of the scene built last (unwired before the first build).
    static const MapParts& Active();
    static void SetActive(MapParts parts);
};

}  // namespace FZ2
