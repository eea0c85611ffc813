#pragma once
// What the world map's stage objects need of the scene around them, as
// interfaces the camera rig and the scene controller implement (the stages
// sit below both): whether a touch dragged the map, scrolling off while map
// data load, the decorations turned to the camera, the player's picture
// re-placed when the window of stages moves. Given to every stage when it
// is reset and handed down to its balls and gate.
#include "engine/core/GameObject.h"

namespace FZ2 {

class WorldMapSetter;

class IMapCamera {
public:
    virtual ~IMapCamera() = default;
    // The rig root's height (taps compare it with the touch-down's).
    virtual float RootHeight() const = 0;
    virtual void SetScrollable(bool isPossible) = 0;
    virtual void TiltCurrentViewObjects() = 0;
};

class IMapPictures {
public:
    virtual ~IMapPictures() = default;
    // The window of stages moved: show the player's picture when its stage
    // is near, and the friends' pictures on the stages that are out.
    virtual void UpdatePlayerPicture() = 0;
    virtual void SetFriendsPicture() = 0;
};

struct WorldMapLinks {
    engine::WeakRef<IMapCamera> camera;
    engine::WeakRef<WorldMapSetter> setter;
    engine::WeakRef<IMapPictures> pictures;
};

}  // namespace FZ2
