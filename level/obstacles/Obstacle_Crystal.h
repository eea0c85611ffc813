#pragma once
// Obstacle_Crystal: one of the two overlays of a crystal bubble (O48),
// "Obstacle_Crystal_G/P/R/Y" by colour. The bubble shows its present colour
// with one overlay (idle) and keeps the other, hidden, for the colour it
// turns to at the end of the next shot (Bubble::ChangeCrystal_Bubble swaps
// them: the old one plays its change, the new one its idle).
//
// SetIdleAnim: the overlay's object on, idle picture (again 1 s later).
// SetChangeAnim: the change picture for 1 s. SetDestroyAnim (its bubble
// popped): off the bubble (it stays where it is on screen), the break
// picture; 1 s later the bubble gives both overlays back while it still
// holds one of them, and this overlay goes back to the pool in any case
// (a bubble popped meanwhile has already let go of it).
// Pictures: Idle_Anim, Change_Anim, Destroy_Anim. Main thread only.
#include "board/services/LevelPlayServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace FZ2 {

class Obstacle_Crystal : public engine::Component, public IObstacle_Crystal {
public:
    static constexpr float kPictureSeconds = 1.0f;

    // `bubble` (IObstacle_Crystal): the crystal bubble it belongs to.
    engine::ObjectRef Idle_Anim, Change_Anim, Destroy_Anim;

    void SetInit() override { CrystalAnim_Init(); }
    void SetIdleAnim() override;
    void SetChangeAnim() override;
    void SetDestroyAnim() override;
    void SetBubble(Bubble* owner);
    void CrystalAnim_Init();

protected:
    void Awake() override;

private:
    engine::Routine IdleAgain();
    engine::Routine ChangeEnd();
    engine::Routine DestroyEnd();
};

}  // namespace FZ2
