#pragma once
// Obstacle_StinkBug (kind O13): takes the launcher over for its next one or
// two shots (the shot queue fires them at random angles, see
// GamePlay_ShootManager::StinkBug_Turn); while the pop component's
// isStinkBug is set the player cannot aim and no booster can be used. This
// component is its look beside the launcher.
//
// Pictures: Start (with "fz2_Beetle_Appear"), Shoot (the default) and Gone
// ("fz2_Beetle_Disappear"); Start and Gone go back to Shoot 1 s later. The
// shot queue sends "DestroyObstacle" after the last forced shot: Gone,
// "fz2_stinkbug_disappear", pool 1 s later. Kill_Start: 0.1 s, the same; it
// leaves isStinkBug alone. DestroyImmidiate: Gone, pool at once (the level
// reset clears isStinkBug itself).
//
// Template "Obstacle_StinkBug" in "IngamePool". Main thread only.
#include <memory>

#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Routine.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class GamePlay_DestroyBubble;

enum class Stinik_AnimType { Shoot = 0, Start = 1, Gone = 2 };

class Obstacle_StinkBug : public ObstacleBase, public IObstacleStart {
public:
    static constexpr float kReturnSeconds = 1.0f;
    static constexpr float kLeaveSeconds = 1.0f;

    std::weak_ptr<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
    engine::ObjectRef Start_Anim, Shoot_Anim, Gone_Anim;
    Stinik_AnimType CurrentBeetleAnimType = Stinik_AnimType::Shoot;

    void Init() override;
    void SetAnimation(Stinik_AnimType type);
    void ReturnDefaultAnimation();
    void DestroyObstacle();
    void DestroyDelay();
    void DestroyImmidiate() override;
    void Kill_Start() override;

    bool Leaving() const { return leaving_; }

protected:
    void Awake() override;

private:
    engine::Routine ReturnDefaultAfter();
    engine::Routine LeaveAfter();
    engine::Routine KillDelay();

    bool leaving_ = false;
};

}  // namespace FZ2
