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

namespace {

template <class T>
std::shared_ptr<T> Shared(T* component) {
    if (!component) return nullptr;
    return std::shared_ptr<T>(component->SharedComponent(), component);
}

// A slot nobody filled takes what the registry holds under its key.
template <class T>
void FromRegistry(std::weak_ptr<T>& slot) {
    if (slot.expired()) slot = Wiring::Locate<T>();
}

}  // namespace

LevelParts LevelWiring::PartsOf(const LevelSceneObjects& level) {
    LevelParts parts;
    auto main = Shared(level.main);
    parts.main = main;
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

void LevelWiring::FillFromRegistry(LevelParts& parts) {
    FromRegistry(parts.main);
    FromRegistry(parts.mainLink);
    FromRegistry(parts.clear);
    FromRegistry(parts.ui);
    FromRegistry(parts.score);
    FromRegistry(parts.effects);
    FromRegistry(parts.effectsLink);
    FromRegistry(parts.popupManager);
    FromRegistry(parts.popupItem);
    FromRegistry(parts.popupItemLink);
    FromRegistry(parts.items);
    FromRegistry(parts.tutorial);
    FromRegistry(parts.board);
    FromRegistry(parts.popups);
    FromRegistry(parts.setter);
    FromRegistry(parts.shootManager);
    FromRegistry(parts.destroyBubble);
    FromRegistry(parts.comboManager);
    FromRegistry(parts.aimFan);
    FromRegistry(parts.clearLink);
    FromRegistry(parts.scenes);
    FromRegistry(parts.shellPopups);
    FromRegistry(parts.events);
    FromRegistry(parts.routines);
    FromRegistry(parts.reachability);
    FromRegistry(parts.report);
    FromRegistry(parts.gameInfo);
    FromRegistry(parts.adsPool);
    FromRegistry(parts.adsData);
    FromRegistry(parts.adConditions);
    FromRegistry(parts.honeyBoost);
    FromRegistry(parts.piggyBank);
    FromRegistry(parts.appEvents);
    FromRegistry(parts.online);
    FromRegistry(parts.exchange);
    FromRegistry(parts.timeline);
    // The banner side of the ad layer is reached through the shell's port.
    if (parts.bannerAds.expired()) parts.bannerAds = Ports::Port<Ports::IBannerAds>::Get();
}

void LevelWiring::Wire(LevelParts parts, const LevelSceneObjects* level) {
    FillFromRegistry(parts);
    Play::Wire(parts);
    if (auto main = parts.main.lock()) main->Wire(parts);
    if (auto clear = parts.clear.lock()) clear->Wire(parts);
    if (auto effects = parts.effects.lock()) effects->Wire(parts);
    if (auto banner = parts.popupManager.lock()) banner->Wire(parts);
    if (auto box = parts.popupItem.lock()) box->Wire(parts);
    if (auto items = std::dynamic_pointer_cast<GamePlay_ItemManager>(parts.items.lock())) items->Wire(parts);
    if (auto tutorial = std::dynamic_pointer_cast<Tutorial_Manager>(parts.tutorial.lock())) tutorial->Wire(parts);
    if (level) level->Wire(parts);
    LevelParts::SetActive(parts);
}

void LevelWiring::WireShell() {
    LevelParts parts;
    FillFromRegistry(parts);
    Play::Wire(parts, false);
}

}  // namespace FZ2
