#pragma once
// What the launcher interferers of Level play (the cicada, the dung beetle)
// change on the board, and what the board tells them. The board implements
// or calls these; the insects sit above the board and reach the launcher
// only through them.
//
// - ILauncherAimFan: the launcher head's fan bounds (GamePlay_Canon_Top
//   implements it; registered in the play scene's registry under this key).
//   The cicada closes one half of the fan and opens it again.
// - IObstacle_DungOut: the dung beetle's splash where a shot lands. The
//   shot's landing finds the component on the children of the pop
//   component's Obstacle_Set while the dung beetle is active.
//
// The swap lock needs no hook: the shot queue's swap reads the pop
// component's isFlybug.
#include "engine/core/Math.h"

namespace FZ2 {

class ILauncherAimFan {
public:
    virtual ~ILauncherAimFan() = default;
    // Turns to the left are kept at most `leftAim` degrees (0..180), turns to
    // the right at least `rightAim` (180..360).
    virtual void SetAimFan(float leftAim, float rightAim) = 0;
    virtual float LeftAim() const = 0;
    virtual float RightAim() const = 0;
    // Straight up.
    virtual void Shoot_AimInit() = 0;
};

class IObstacle_DungOut {
public:
    virtual ~IObstacle_DungOut() = default;
    // A shot landed at `shotWorldPosition`: the dung splash shows there.
    virtual void DungBeetle_DungOut(engine::Vec3 shotWorldPosition) = 0;
};

}  // namespace FZ2
