#include "map/MapWiring.h"

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/assets/AssetManagement.h"
#include "app/ports/CrossPromotionList.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/StartUpNoticeBoard.h"
#include "app/scenes/SceneManager.h"
#include "level/services/NeighbourServices.h"
#include "map/flow/GateKeyCheck.h"
#include "map/timers/GameMapVersionManager.h"
#include "net/account/AppleLoginMgr.h"
#include "net/queue/NetworkManager.h"
#include "app/ports/ServicePort.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/Scenes.h"
#include "app/state/IRVManager.h"
#include "map/MapParts.h"

namespace FZ2 {

namespace {

template <class T>
std::weak_ptr<T> PortOf() {
    return std::weak_ptr<T>(Ports::Port<T>::Get());
}

MapParts& ActiveParts() {
    static MapParts parts;
    return parts;
}

}  // namespace

const MapParts& MapParts::Active() { return ActiveParts(); }
void MapParts::SetActive(MapParts parts) { ActiveParts() = std::move(parts); }

namespace MapWiring {

void Wire() {
    constexpr const char* self = "the world map";
    MapParts parts;
    parts.popups.Wire(Wiring::Locate<PopupManager>(), self, "popup manager");
    parts.reachability.Wire(Wiring::Locate<IRVManager>(), self, "online state");
    parts.routines.Wire(Wiring::Locate<Voxtel::Util::ICoroutineManager>(), self, "routine host");
    parts.events.Wire(Wiring::Locate<Voxtel::GameEvent::IGameEventManager>(), self, "event bus");
    parts.scenes.Wire(Wiring::Locate<Game::SceneManager>(), self, "scene manager");
    parts.network.Wire(Wiring::Locate<Network::NetworkManager>(), self, "request queue");
    parts.timeline.Wire(Wiring::Locate<ITimelineController>(), self, "stopwatches");
    parts.assets.Wire(Wiring::Locate<IScriptableObjectManager>(), self, "settings assets");
    parts.apple.Wire(Wiring::Locate<Account::AppleLoginMgr>(), self, "Apple login");
    parts.gameMap.Wire(PortOf<IGameMapRequest>(), self, "level-table request");
    parts.gateKeys.Wire(PortOf<IGateKeyCheck>(), self, "gate-key check");
    parts.social.Wire(PortOf<Ports::ISocialAccount>(), self, "social login");
    parts.login.Wire(PortOf<Ports::IAuthLogin>(), self, "game-server login");
    parts.noticeBoard.Wire(PortOf<Ports::IStartUpNoticeBoard>(), self, "notice board");
    parts.petTutorial.Wire(PortOf<Ports::IWorldMapPetTutorial>(), self, "pet tutorial");
    parts.promotion.Wire(PortOf<Ports::ICrossPromotionList>(), self, "cross-promotion list");
    MapParts::SetActive(std::move(parts));
}

void Install() {
    using Game::SceneBuilder;
    for (Game::SceneType type : {Game::SceneType::GameStart, Game::SceneType::Title, Game::SceneType::WorldMap,
                                 Game::SceneType::GamePlay})
        SceneBuilder::AddStep(type, SceneBuilder::Phase::AfterRegistry, [](Game::SceneBuildContext&) { Wire(); });
}

}  // namespace MapWiring

}  // namespace FZ2
