/*
 * Gathers the services and ports that the world map's code uses into one MapParts set and makes it
 * the active one. Install hooks Wire into the build of four scenes, after each scene's registry is
 * filled, so the lookups find that scene's own services. Wire fills a fresh set on the side and
 * swaps it in whole through MapParts::SetActive. The other map code reads it through
 * MapParts::Active and locks each part where it needs it.
 */
#include "map/MapWiring.h"

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/assets/AssetManagement.h"
#include "app/ports/CrossPromotionList.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/StartUpNoticeBoard.h"
#include "app/scenes/SceneManager.h"
#include "level/services/NeighbourServices.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelFlowServices.h"
#include "level/services/PlayServices.h"
#include "map/flow/GateKeyCheck.h"
#include "map/flow/LevelFlowPorts.h"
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

// Turns whatever is bound to the port at this moment into a weak pointer. A port bound or replaced
// after Wire has run is seen only at the next Wire.
template <class T>
std::weak_ptr<T> PortOf() {
    return std::weak_ptr<T>(Ports::Port<T>::Get());
}

// The one set behind both Active and SetActive. Being a function-local static, it is built on
// first use, so there is no start-up order to respect.
MapParts& ActiveParts() {
    static MapParts parts;
    return parts;
}

}  // namespace

const MapParts& MapParts::Active() { return ActiveParts(); }
// Replaces the whole set at once, so nothing from the previous scene's set survives into the next.
void MapParts::SetActive(MapParts parts) { ActiveParts() = std::move(parts); }

namespace MapWiring {

void Wire(WiredScene scene) {
    const bool inPlay = scene == WiredScene::Play;
    constexpr const char* self = "the world map";
    // Starts empty on purpose: a part skipped below for this scene stays unwired instead of
    // keeping the one from the scene before.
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
    // Looked up only for the map's own build. In the shell scenes and in a level this part stays
    // empty, so its users must cope without it.
    if (scene == WiredScene::WorldMap)
        parts.petTutorial.Wire(PortOf<Ports::IWorldMapPetTutorial>(), self, "pet tutorial");
    parts.promotion.Wire(PortOf<Ports::ICrossPromotionList>(), self, "cross-promotion list");
    parts.gateCommands.Wire(PortOf<IGateCommands>(), self, "gate commands");
    parts.friendsKeys.Wire(PortOf<IFriendsKeyRequest>(), self, "friends' key request");
    parts.banner.Wire(PortOf<Ports::IBannerAds>(), self, "banner");
    parts.flowAds.Wire(PortOf<ILevelFlowAds>(), self, "level-flow ads");
    parts.failAds.Wire(PortOf<ILevelFailAds>(), self, "level-fail ads");
    parts.offerRules.Wire(PortOf<IAdOfferRules>(), self, "ad offer rules");
    parts.gameInfo.Wire(Wiring::Locate<IGameInfoRequest>(), self, "game-info request");
    parts.adConditions.Wire(Wiring::Locate<IADConditionManager>(), self, "ad conditions");
    // These parts belong to a running level, so they are looked up only while the play scene is
    // built and are reported under the level flow's name.
    if (inPlay) {
        constexpr const char* flow = "the level flow";
        parts.playMain.Wire(Wiring::Locate<IGamePlay_Main>(), flow, "level main");
        parts.score.Wire(Wiring::Locate<GamePlay_ScoreManager>(), flow, "score");
        parts.clear.Wire(Wiring::Locate<GamePlay_GameClearManager>(), flow, "clear manager");
        parts.items.Wire(Wiring::Locate<IGamePlay_ItemManager>(), flow, "boosters");
        // The booster purchase box is looked up twice, by its class here and by its interface
        // below. They are separate registry entries, and each fills its own part.
        parts.popupItem.Wire(Wiring::Locate<InGame_PopupItem>(), flow, "booster purchase box");
        parts.popupItemBox.Wire(Wiring::Locate<IInGame_PopupItem>(), flow, "booster purchase box");
    }
    // Comes last, so readers see either the old set or the complete new one.
    MapParts::SetActive(std::move(parts));
}

void Install() {
    using Game::SceneBuilder;
    // The phase matters: before the registry step, the lookups would miss the services of the
    // scene being built.
    for (Game::SceneType type : {Game::SceneType::GameStart, Game::SceneType::Title, Game::SceneType::WorldMap,
                                 Game::SceneType::GamePlay})
        SceneBuilder::AddStep(type, SceneBuilder::Phase::AfterRegistry,
                              [type](Game::SceneBuildContext&) {
                                  // GameStart and Title both count as Shell, which gets neither
                                  // the pet tutorial nor the level's parts.
                                  Wire(type == Game::SceneType::GamePlay   ? WiredScene::Play
                                       : type == Game::SceneType::WorldMap ? WiredScene::WorldMap
                                                                           : WiredScene::Shell);
                              });
}

}  // namespace MapWiring

}  // namespace FZ2
