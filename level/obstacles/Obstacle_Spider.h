#pragma once
// Obstacle_Spider (O7): the figure on a spider bubble, which webs its six
// neighbours until it is freed (the board code turns the bubbles; this
// component only plays the spider).
//
// Init (SetSpiderAppear_Anim): the drop picture starts 10 units up and
// falls to the bubble in 0.5 s (ease in-out-back) while the launcher waits
// (STATE_CHANGING); then, while still spawned, the web-opening picture for
// one frame, the resting picture, the clear check, and the play state back
// to STATE_READY unless the level has ended. Freed (SetSpiderDied_Anim: the
// web released, the bubble dropped, removed or hammered): the drop and the
// routines stop, the death picture and cue, and 1 s later back to the pool
// with the drop picture up again. A spider freed while it is still
// dropping does not set the play state. DestroyImmidiate does nothing (the
// level reset pops the spider bubble instead); no Kill_Start of its own.
// Pictures: Appear_Anim, OpenLine_Anim, Default_Anim, Died_Anim.
// Main thread only.
#include "board/obstacles/ObstacleProtocol.h"
#include "board/services/LevelPlayServices.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class Obstacle_Spider : public ObstacleBase, public IObstacleStart, public IObstacle_Spider {
public:
    static constexpr float kDropHeight = 10.0f;
    static constexpr float kDropSeconds = 0.5f;

    engine::ObjectRef Appear_Anim, OpenLine_Anim, Default_Anim, Died_Anim;
    engine::Tween Appear;

    void Init() override { SetSpiderAppear_Anim(); }
    void SetSpiderAppear_Anim();
    void SetSpiderOpenLine_Anim();
    void SetSpiderDefault_Anim();
    void SetSpiderDied_Anim() override;
    void DestroyImmidiate() override {}
    // The spider is freed through its bubble, never by the swatter's message.
    void Kill_Start() override {}

    bool IsResting() const { return resting_; }
    bool IsDying() const { return dying_; }

protected:
    void Awake() override;

private:
    void ShowOnly(const engine::ObjectRef& picture);
    engine::Routine OpenLineRoutine();
    engine::Routine DiedRoutine();
    bool resting_ = false;
    bool dying_ = false;
};

}  // namespace FZ2
