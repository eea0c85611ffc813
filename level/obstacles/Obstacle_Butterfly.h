#pragma once
// Obstacle_Butterfly (kind O10): settles where its bubble popped, in front
// of the grid, and hides what is behind it. It counts the shots fired (the
// shot's firing sends "SetButterfly_HP" to every butterfly under
// Obstacle_Set): six countdowns, and it leaves when the seventh shot after
// its release is fired. Any number may be out.
//
// Pictures: Appear (0.3 s at the start, and while leaving) and Stay.
// Leaving (ButterflyObstacle_End): Appear, "fz2_butterfly_disappear", back
// to the pool 0.5 s later. Kill_Start: 0.1 s, countdown back to 6, leave.
// DestroyImmidiate: countdown back to 6, pictures off, pool at once.
//
// Template "Obstacle_Butterfly" in "IngamePool". Main thread only.
#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Routine.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class Obstacle_Butterfly : public ObstacleBase, public IObstacleStart {
public:
    static constexpr int kShots = 6;
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kLeaveSeconds = 0.5f;

    int Butterfly_HP = kShots;
    engine::ObjectRef Appear_Anim, Stay_Anim;

    void Init() override { ButterflyObstacle_Start(); }
    void ButterflyObstacle_Start();
    void SetButterfly_HP();
    void ButterflyObstacle_End();
    void DespawnButterfly();
    void AddButterfly_HP() { Butterfly_HP = kShots; }
    void DestroyObstacle();
    void DestroyImmidiate() override;
    void Kill_Start() override;

    bool Leaving() const { return leaving_; }

protected:
    void Awake() override;

private:
    engine::Routine ShowStayAfter();
    engine::Routine DespawnAfter();
    engine::Routine KillDelay();

    bool leaving_ = false;
};

}  // namespace FZ2
