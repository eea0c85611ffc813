#pragma once
// Obstacle_Flybug (kind O6): sits on the launcher's swap button; while the
// pop component's isFlybug is set the swap does not swap (the shot queue's
// Change_Bubble runs the clear check and goes back to READY).
//
// Start: at the swap button + (0.2, 0.2), 0.1 nearer the camera; Appear for
// 0.5 s, then Stay. SetFlybug_HP, once at the end of every shot: at 0 or
// less isFlybug clears, the countdown goes back to 5 and it leaves; else
// one less (so the swap stays locked until the sixth countdown, the
// releasing shot's included). A second release refills (AddFlybug_HP).
// Leaving (FlybugObstacle_End): DisAppear, "fz2_flybug_disappear", pool
// 0.5 s later. Kill_Start: 0.1 s, DestroyObstacle (flag off, countdown 5,
// leave). DestroyImmidiate: flag off, pool at once.
//
// Template "Obstacle_Flybug" in "IngamePool". Main thread only.
#include <memory>

#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Routine.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class GamePlay_DestroyBubble;

class Obstacle_Flybug : public ObstacleBase, public IObstacleStart, public IObstacle_Flybug {
public:
    static constexpr int kShots = 5;
    static constexpr float kAppearSeconds = 0.5f;
    static constexpr float kLeaveSeconds = 0.5f;

    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    int Flybug_HP = kShots;
    engine::ObjectRef Appear_Anim, Stay_Anim, DisAppear_Anim;
    engine::ObjectRef SwapButton;

    void Init() override;
    void FlyObstacle_Start();
    void SetFlybug_HP() override;
    void AddFlybug_HP() override { Flybug_HP = kShots; }
    void FlybugObstacle_End();
    void DespawnFlybug();
    void DestroyObstacle();
    void DestroyImmidiate() override;
    void Kill_Start() override;

private:
    engine::Routine ShowStayAfter();
    engine::Routine DespawnAfter();
    engine::Routine KillDelay();
    void ClearFlag();
    void Show(engine::GameObject* picture);

    bool leaving_ = false;
};

}  // namespace FZ2
