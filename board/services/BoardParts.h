#pragma once
// The collaborators of the board's components, handed to each component
// once when its scene is built (BoardWiring::Wire), never looked up at the
// call. See docs/architecture.md, "Wiring".
//
//   BoardParts parts = BoardWiring::PartsOf(field, shot);   // the board's own components
//   parts.combo = myFakeCombo;                              // a rig may stand in for any of them
//   BoardWiring::Wire(parts);                               // level play's services from the registry, then every component's Wire
//
// The board's own parts are named here directly. Level play's services
// (clear manager, effects, score, banner, the extras' links) cross a
// subsystem boundary: they come from the service registry, looked up once
// by Wire. A component's Wire throws BoardParts::Missing for a required
// collaborator that is absent, so a scene that lacks one fails while it is
// being built instead of skipping calls during play.
//
// Every slot is a weak handle: the parts belong to the scene's objects (or
// to a rig) and read empty once those are gone.
#include <memory>

#include "app/registry/Wiring.h"

namespace FZ2 {

class GamePlay_BubbleSetter;
class GamePlay_SameBubbleFinder;
class GamePlay_ShootManager;
class GamePlay_DestroyBubble;
class GamePlay_Canon_Top;
class GamePlay_AimLine;
class GamePlay_ComboManager;
class IGamePlay_BubbleSetter;
class IGamePlay_ShootManager;
class IGamePlay_DestroyBubble;
class IGamePlay_ComboManager;
class IBubbleShotRoad;
class IGamePlay_GameClearManager;
class IGamePlay_EffectManager;
class IGamePlay_ScoreManager;
class IBannerAdState;
class IGameClearManagerLink;
class IShootManagerLink;
class IEffectManagerLink;
class ILauncherExtras;

struct BoardParts {
    // ---- The board's own components (or a rig's stand-ins) -------------
    std::weak_ptr<GamePlay_BubbleSetter> setter;
    std::weak_ptr<GamePlay_SameBubbleFinder> finder;
    // The field builder as the bubbles see it.
    std::weak_ptr<IGamePlay_BubbleSetter> field;
    // The shot queue and the pop component as the field and the searches
    // see them (a rig may put fakes here) ...
    std::weak_ptr<IGamePlay_ShootManager> shootQueue;
    std::weak_ptr<IGamePlay_DestroyBubble> destroy;
    // ... and the real ones, which the launcher and the shot road drive.
    std::weak_ptr<GamePlay_ShootManager> shootManager;
    std::weak_ptr<GamePlay_DestroyBubble> destroyBubble;
    std::weak_ptr<GamePlay_Canon_Top> canonTop;
    std::weak_ptr<GamePlay_AimLine> aimLine;
    std::weak_ptr<GamePlay_ComboManager> comboManager;
    std::weak_ptr<IGamePlay_ComboManager> combo;
    std::weak_ptr<IBubbleShotRoad> shotRoad;
    std::weak_ptr<IShootManagerLink> shootLink;
    // The pets, the launcher character and the queen (LauncherExtrasLink).
    std::weak_ptr<ILauncherExtras> launcherExtras;

    // ---- Level play's services (from the registry) ---------------------
    std::weak_ptr<IGamePlay_GameClearManager> clear;
    std::weak_ptr<IGamePlay_EffectManager> effects;
    std::weak_ptr<IGamePlay_ScoreManager> score;
    std::weak_ptr<IBannerAdState> banner;
    std::weak_ptr<IGameClearManagerLink> clearLink;
    std::weak_ptr<IEffectManagerLink> effectLink;

    // A required collaborator was absent when the scene was built (the
    // wiring's one exception, app/registry/Wiring.h).
    using Missing = Wiring::Missing;

    // The slot's object; throws Missing when it is empty.
    template <class T>
    static std::shared_ptr<T> Require(const std::weak_ptr<T>& slot, const char* who, const char* what) {
        return Wiring::Require(slot, who, what);
    }

    // The parts of the board scene that was wired last, for pooled objects
    // (bubbles and their shot road) that outlive scenes and take their
    // collaborators when they are spawned or shot. Empty slots before the
    // first wiring and once the scene's objects are gone.
    static const BoardParts& Active();
    static void SetActive(const BoardParts& parts);
    static void ClearActive();
};

}  // namespace FZ2
