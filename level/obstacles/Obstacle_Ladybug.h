#pragma once
// Obstacle_Ladybug (O8): sits on a grid bubble for five shots and flies
// off, leaving the bubble as it was. It finds its bubble as its parent.
//
// Init: count 5, appear picture, 2 s later the staying picture. The rider
// pass calls SetLadybug_HP once per shot; at 0 the out picture and cue, and
// 0.5 s later the bubble lets it go (placed after shot k, it leaves at the
// end of shot k + 5). Its bubble popped or dropped: LadyObstacle_Destroy
// (off the bubble, leaving picture, pooled 2 s later). Swatter and reset:
// LadyObstacle_End (leaving picture and cue, gone 0.5 s later). A leaving
// ladybug counts no more shots. Pictures: Appear_Anim, Stay_Anim, Out_Anim,
// DisAppear_Anim. Main thread only.
#include <memory>

#include "board/services/LevelPlayServices.h"
#include "engine/core/Routine.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class GamePlay_DestroyBubble;

class Obstacle_Ladybug : public ObstacleBase, public IRidingObstacle, public IObstacle_Ladybug {
public:
    static constexpr int kShots = 5;

    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    int Ladybug_HP = kShots;
    engine::ObjectRef Appear_Anim, Stay_Anim, Out_Anim, DisAppear_Anim;

    void Init() override;
    void LadyObstacle_Start();
    void SetLadybug_HP() override;
    void LadyObstacle_Out();
    void LadyObstacle_Destroy() override;
    void LadyObstacle_End() override;
    void DestroyObstacle() { LadyObstacle_End(); }
    void DespawnLadybug();
    void DestroyImmidiate() override;
    void Kill_Start() override;
    void Lady_Anim_Init();

    bool IsLeaving() const { return leaving_; }

protected:
    void Awake() override;

private:
    engine::Routine After(double seconds, int what);
    bool leaving_ = false;
};

}  // namespace FZ2
