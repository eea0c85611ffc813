#pragma once
// Obstacle_Smoke: the overlay of a smoke bubble (O49), which hides the
// bubble's colour. SetInit: the idle picture. SetAnimDestroy (the smoke
// lifts or its bubble is popped by a shot that is not a fireball): the
// clear cue and picture, off the bubble (it stays where it is on screen),
// the bubble forgets it, and 0.5 s later it goes back to the pool.
// Pictures: Idle_Anim, Destroy_Anim. Main thread only.
#include "board/services/LevelPlayServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace FZ2 {

class Obstacle_Smoke : public engine::Component, public IObstacle_Smoke {
public:
    static constexpr float kClearSeconds = 0.5f;

    engine::ObjectRef Idle_Anim, Destroy_Anim;
    // `bubble` (IObstacle_Smoke): the smoke bubble.

    void SetInit() override;
    void SetAnimIdle();
    void SetAnimDestroy() override;

protected:
    void Awake() override;

private:
    engine::Routine ClearEnd();
};

}  // namespace FZ2
