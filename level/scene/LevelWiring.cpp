/*
 * Connects the level components to each other and to the services around them through one
 * LevelParts value. PartsOf fills it from freshly built objects, FillFromRegistry looks up the
 * slots still empty, and Wire hands the result to the play links and then to each level component
 * it finds. The slots are weak, so the parts keep nothing alive. Services must be registered
 * before Wire or WireShell runs, since the lookup happens once, at that moment.
 */
#include "level/scene/LevelWiring.h"

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Wiring.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/SceneManager.h"
#include "app/state/IRVManager.h"
#include "board/combo/GamePlay_ComboManager.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/services/BoardExtrasServices.h"
#include "board/services/LauncherInsectServices.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/items/GamePlay_ItemManager.h"
#include "level/layout/PlayLayout.h"
#include "level/main/GamePlay_Main.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/popups/InGame_PopupManager.h"
#include "level/scene/LevelSceneObjects.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/NeighbourServices.h"
#include "level/services/PlayBoard.h"
#include "level/services/PlayPopups.h"
#include "level/services/PlayServices.h"
#include "level/tutorial/Tutorial_Manager.h"

namespace FZ2 {

using Wiring::Shared;

// Takes only what LevelSceneObjects holds. The booster manager, the tutorial and the board
// services are not among it, so their slots stay empty for the caller or the registry to fill.
LevelParts LevelWiring::PartsOf(const LevelSceneObjects& level) {
    LevelParts parts;
    auto main = Shared(level.main);
    parts.main = main;
    // The concrete slot and the interface slot are filled from the same handle, so both lead to
    // one component. The clear manager, the effect manager and the item box below follow the same
    // pattern.
    parts.mainLink = std::shared_ptr<IGamePlay_Main>(main);
    auto clear = Shared(level.clearManager);
    parts.clear = clear;
    parts.clearLink = std::shared_ptr<IGameClearManagerLink>(clear);
    parts.ui = Shared(level.uiManager);
    parts.score = Shared(level.scoreManager);
    auto effects = Shared(level.effectManager);
    parts.effects = effects;
    parts.effectsLink = std::shared_ptr<IGamePlay_EffectManager>(effects);
    parts.popupManager = Shared(level.popupManager);
    auto box = Shared(level.popupItem);
    parts.popupItem = box;
    parts.popupItemLink = std::shared_ptr<IInGame_PopupItem>(box);
    return parts;
}

// A concrete slot and its interface slot are looked up separately, because the registry files
// services by type; an object registered under one key is not found under the other. A slot added
// to LevelParts needs a line here to be found.
void LevelWiring::FillFromRegistry(LevelParts& parts) {
    Wiring::FillFromRegistry(parts.main);
    Wiring::FillFromRegistry(parts.mainLink);
    Wiring::FillFromRegistry(parts.clear);
    Wiring::FillFromRegistry(parts.ui);
    Wiring::FillFromRegistry(parts.score);
    Wiring::FillFromRegistry(parts.effects);
    Wiring::FillFromRegistry(parts.effectsLink);
    Wiring::FillFromRegistry(parts.popupManager);
    Wiring::FillFromRegistry(parts.popupItem);
    Wiring::FillFromRegistry(parts.popupItemLink);
    Wiring::FillFromRegistry(parts.items);
    Wiring::FillFromRegistry(parts.tutorial);
    Wiring::FillFromRegistry(parts.board);
    Wiring::FillFromRegistry(parts.popups);
    Wiring::FillFromRegistry(parts.setter);
    Wiring::FillFromRegistry(parts.shootManager);
    Wiring::FillFromRegistry(parts.destroyBubble);
    Wiring::FillFromRegistry(parts.comboManager);
    Wiring::FillFromRegistry(parts.aimFan);
    Wiring::FillFromRegistry(parts.clearLink);
    Wiring::FillFromRegistry(parts.scenes);
    Wiring::FillFromRegistry(parts.shellPopups);
    Wiring::FillFromRegistry(parts.events);
    Wiring::FillFromRegistry(parts.routines);
    Wiring::FillFromRegistry(parts.reachability);
    Wiring::FillFromRegistry(parts.report);
    Wiring::FillFromRegistry(parts.gameInfo);
    Wiring::FillFromRegistry(parts.adsPool);
    Wiring::FillFromRegistry(parts.adsData);
    Wiring::FillFromRegistry(parts.adConditions);
    Wiring::FillFromRegistry(parts.honeyBoost);
    Wiring::FillFromRegistry(parts.piggyBank);
    Wiring::FillFromRegistry(parts.appEvents);
    Wiring::FillFromRegistry(parts.online);
    Wiring::FillFromRegistry(parts.exchange);
    Wiring::FillFromRegistry(parts.timeline);
    // The banner side of the ad layer is reached through the shell's port.
    if (parts.bannerAds.expired()) parts.bannerAds = Ports::Port<Ports::IBannerAds>::Get();
}

// The parts come in by value, so the lookups fill this copy and the caller's own LevelParts is
// left as it was.
void LevelWiring::Wire(LevelParts parts, const LevelSceneObjects* level) {
    FillFromRegistry(parts);
    // The play links are wired ahead of the components, whose own Wire calls follow.
    Play::Wire(parts);
    if (auto main = parts.main.lock()) main->Wire(parts);
    if (auto clear = parts.clear.lock()) clear->Wire(parts);
    if (auto effects = parts.effects.lock()) effects->Wire(parts);
    if (auto banner = parts.popupManager.lock()) banner->Wire(parts);
    if (auto box = parts.popupItem.lock()) box->Wire(parts);
    if (auto items = std::dynamic_pointer_cast<GamePlay_ItemManager>(parts.items.lock())) items->Wire(parts);
    if (auto tutorial = std::dynamic_pointer_cast<Tutorial_Manager>(parts.tutorial.lock())) tutorial->Wire(parts);
    // A caller without the scene's object list passes null and leaves out the buttons and boxes
    // that are no services.
    if (level) level->Wire(parts);
    // Published last, so pooled insects that start later take a set that is already filled and
    // handed to the components.
    LevelParts::SetActive(parts);
}

// Starts from empty parts, so the play links get only what the registry holds at this point. No
// component is wired and the active parts stay unchanged.
void LevelWiring::WireShell() {
    LevelParts parts;
    FillFromRegistry(parts);
    Play::Wire(parts, false);
}

}  // namespace FZ2
