#include "map/MapWiring.h"

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/ports/CrossPromotionList.h"
#include "app/ports/ServicePort.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/Scenes.h"
#include "app/state/IRVManager.h"
#include "map/MapParts.h"

namespace FZ2 {

namespace {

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
    parts.promotion.Wire(std::weak_ptr<Ports::ICrossPromotionList>(Ports::Port<Ports::ICrossPromotionList>::Get()), self,
                         "cross-promotion list");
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
