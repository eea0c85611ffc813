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
namespace Ports {
class ICrossPromotionList;
}

struct MapParts {
    Wiring::Optional<PopupManager> popups;
    Wiring::Optional<IRVManager> reachability;
    Wiring::Optional<Voxtel::Util::ICoroutineManager> routines;
    Wiring::Optional<Voxtel::GameEvent::IGameEventManager> events;
    // The maker's promoted game (the cross-promotion button).
    Wiring::Optional<Ports::ICrossPromotionList> promotion;

    // The parts of the scene built last (unwired before the first build).
    static const MapParts& Active();
    static void SetActive(MapParts parts);
};

}  // namespace FZ2
