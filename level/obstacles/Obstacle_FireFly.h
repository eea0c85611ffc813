#pragma once
// Obstacle_FireFly (O12): rides a grid bubble and gives it a new colour at
// every shot, drawn from the colours still on the board (the pop
// component's bubbleTypeList, rebuilt at each shot's end; the present
// colour may come again). It never leaves on its own: only its bubble's
// pop or drop, the swatter or the reset end it.
//
// Init: appear picture; 2 s later the first recolour. SetFireFly_HP (rider
// pass): pick a colour (nothing without a list), step off the bubble,
// recolour and redraw it, step back on (flag, reference and rider kind set
// again), show the change picture of that colour and play the change cue.
// Its bubble popped: FireFlyObstacle_Destroy (off the bubble, leaving
// picture, pooled 2 s later). Swatter and reset: FireFlyObstacle_End
// (leaving picture and death cue; 0.5 s later inactive and let go by the
// bubble, which plays the death cue once more). A leaving firefly recolours
// no more. Pictures: Appear_Anim, Change_Green_Anim, Change_Purple_Anim,
// Change_Yellow_Anim, Change_Red_Anim, DisAppear_Anim. Main thread only.
#include <memory>

#include "board/services/LevelPlayServices.h"
#include "engine/core/Routine.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class GamePlay_DestroyBubble;

class Obstacle_FireFly : public ObstacleBase, public IRidingObstacle, public IObstacle_FireFly {
public:
    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    engine::ObjectRef Appear_Anim, Change_Green_Anim, Change_Purple_Anim, Change_Yellow_Anim, Change_Red_Anim,
        DisAppear_Anim;

    void Init() override;
    void FireFlyObstacle_Start();
    void SetFireFly_HP() override;
    void FireFlyObstacle_Destroy() override;
    void FireFlyObstacle_End() override;
    void DestroyObstacle() { FireFlyObstacle_End(); }
    void DespawnFireFly();
    void DestroyImmidiate() override;
    void Kill_Start() override;
    void FireFly_Anim_Init();

    bool IsLeaving() const { return leaving_; }

protected:
    void Awake() override;

private:
    engine::Routine After(double seconds, int what);
    bool leaving_ = false;
};

}  // namespace FZ2
