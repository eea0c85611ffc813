/*
 * Collects the board's components into one BoardParts and then introduces them to each other.
 * PartsOf only gathers handles and calls no component's Wire, so a caller can replace slots before
 * passing the result to Wire. Wire completes the empty service slots first, next hands the same
 * set to each component present, and last publishes it for pooled objects.
 */
#include "board/scene/BoardWiring.h"

#include "app/registry/Wiring.h"
#include "board/services/BoardExtrasServices.h"
#include "board/combo/GamePlay_ComboManager.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/launcher/GamePlay_AimLine.h"
#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/scene/BoardField.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "board/scene/BoardShotScene.h"

namespace FZ2 {

using Wiring::FillFromRegistry;
using Wiring::Shared;

BoardParts BoardWiring::PartsOf(const BoardField& field, const BoardShotObjects* shot) {
    BoardParts parts;
    auto setter = Shared(field.setter);
    parts.setter = setter;
    // The same setter under its interface type, for users that must not depend on the concrete
    // class. The queue and the pop component below are stored twice in the same way.
    parts.field = std::shared_ptr<IGamePlay_BubbleSetter>(setter);
    parts.finder = Shared(field.finder);
    // A field without a shot road is valid: the launcher, queue and pop slots simply stay empty.
    if (!shot) return parts;
    auto queue = Shared(shot->shootManager);
    auto destroy = Shared(shot->destroyBubble);
    parts.shootManager = queue;
    parts.shootQueue = std::shared_ptr<IGamePlay_ShootManager>(queue);
    parts.destroyBubble = destroy;
    parts.destroy = std::shared_ptr<IGamePlay_DestroyBubble>(destroy);
    parts.canonTop = Shared(shot->canon_Top);
    parts.aimLine = Shared(shot->aimLine);
    // The services component is optional; without it these three slots stay empty.
    if (shot->root)
        if (auto* services = shot->root->GetComponent<BoardShotServices>()) {
            parts.shotRoad = services->ShotRoad();
            parts.shootLink = services->ShootLink();
            parts.launcherExtras = services->LauncherExtras();
        }
    return parts;
}

// Takes the parts by value, so the slots filled here do not show up in the caller's copy.
void BoardWiring::Wire(BoardParts parts) {
    // Level play's services cross the subsystem boundary: the registry.
    FillFromRegistry(parts.clear);
    FillFromRegistry(parts.effects);
    FillFromRegistry(parts.score);
    FillFromRegistry(parts.banner);
    FillFromRegistry(parts.clearLink);
    FillFromRegistry(parts.effectLink);
    // The combo slot has three sources in order: one the caller set, then the caller's
    // comboManager, then the registry. Asking the registry first would let a registered service
    // displace the scene's own manager.
    if (parts.combo.expired())
        if (auto combo = parts.comboManager.lock()) parts.combo = std::shared_ptr<IGamePlay_ComboManager>(combo);
    FillFromRegistry(parts.combo);

    // Must follow the filling above, since each component receives the parts as they are at this
    // moment. Absent components are skipped.
    if (auto setter = parts.setter.lock()) setter->Wire(parts);
    if (auto finder = parts.finder.lock()) finder->Wire(parts);
    if (auto destroy = parts.destroyBubble.lock()) destroy->Wire(parts);
    if (auto queue = parts.shootManager.lock()) queue->Wire(parts);
    if (auto canon = parts.canonTop.lock()) canon->Wire(parts);
    if (auto aim = parts.aimLine.lock()) aim->Wire(parts);
    if (auto combo = parts.comboManager.lock()) combo->Wire(parts);
    // Comes last, so if a Wire above throws, the previously active parts stay in place.
    BoardParts::SetActive(parts);
}

}  // namespace FZ2
