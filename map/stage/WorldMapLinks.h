#pragma once
// What the world map's stage objects need of the scene around them: the
// camera rig (taps are not drags; scrolling off while map data load), the
// window of stages and the scene controller. Given to every stage when it
// is reset, handed down to its balls and gate.
#include "engine/core/GameObject.h"

namespace FZ2 {

class Camera3DScroller;
class WorldMapSetter;
class WorldMap;

struct WorldMapLinks {
    engine::WeakRef<Camera3DScroller> scroller;
    engine::WeakRef<WorldMapSetter> setter;
    engine::WeakRef<WorldMap> worldMap;
};

}  // namespace FZ2
