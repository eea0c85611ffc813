#pragma once
// Obstacle_Cicada (kind O9): sits on one side of the launcher and closes
// that half of the aiming fan. The side is drawn at its start, even odds:
// side 1 (drawn as is) closes the left half (at most 1 degree to the left,
// the right half stays 60), side 0 (drawn mirrored) the right half (at
// least 359 degrees, the left half stays 60); the launcher turns straight
// up. Appear for 2 s, then Stay.
//
// SetCicada_HP, once at the end of every shot: at 0 or less the pop
// component's isCicada clears, the countdown goes back to 4 and it leaves
// (CicadaObstacle_Out: the fan opens at once, Out, "fz2_cicada_end", pool
// 1 s later); else one less. A second release only refills the countdown
// and keeps the side. Kill_Start: 0.1 s, then DestroyObstacle (flag off,
// countdown 4, CicadaObstacle_End: fan open, DisAppear, cue, pool 0.5 s
// later). DestroyImmidiate: flag off, fan open, pool at once.
//
// The fan is the launcher's (ILauncherAimFan). Template "Obstacle_Cicada" in
// "IngamePool". Main thread only.
#include <memory>

#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Routine.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class GamePlay_DestroyBubble;
class ILauncherAimFan;

class Obstacle_Cicada : public ObstacleBase, public IObstacleStart, public IObstacle_Cicada {
public:
    static constexpr int kShots = 4;
    static constexpr float kAppearSeconds = 2.0f;
    static constexpr float kOutSeconds = 1.0f;
    static constexpr float kEndSeconds = 0.5f;
    static constexpr float kOpenLeft = 60.0f, kOpenRight = 300.0f;
    static constexpr float kClosedLeft = 1.0f, kClosedRight = 359.0f;

    int Cicada_HP = kShots;
    engine::ObjectRef Appear_Anim, Stay_Anim, Out_Anim, DisAppear_Anim;
    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    std::weak_ptr<ILauncherAimFan> gamePlay_Canon_Top;

    void Init() override;
    void CicadaObstacle_Start();
    void SetCicada_HP() override;
    void AddCicada_HP() override { Cicada_HP = kShots; }
    void CicadaObstacle_Out();
    void CicadaObstacle_End();
    void DespawnCicada();
    void DestroyObstacle();
    void DestroyImmidiate() override;
    void Kill_Start() override;

    // The side drawn at the start (1: the left half closed).
    int Side() const { return side_; }

private:
    engine::Routine ShowStayAfter();
    engine::Routine DespawnAfter(float seconds);
    engine::Routine KillDelay();
    void OpenFan();
    void ClearFlag();
    void Show(engine::GameObject* picture);

    int side_ = 1;
    bool leaving_ = false;
};

}  // namespace FZ2
