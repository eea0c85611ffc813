#pragma once
// Obstacle_Mosquito (O11): rides a grid bubble and counts four shots down
// with a digit; at the end of the fourth shot it turns its bubble into the
// black blocker (kind and obstacle kind O41) and flies off.
//
// Placed by Bubble::SetMosquitoBubble (cue, flag, this template parented
// to the bubble, Init, `bubble`). Init: count 4, appear picture; 2 s later
// the idle cue and the digit of the count. The rider pass calls
// SetMosquito_HP once per shot (3, 2, 1 shown; at 0 the blackening: the
// mosquito moves under the pool, the bubble becomes O41 and is redrawn,
// then digit 0, 0.2 s later the out picture and 1 s later the bubble lets
// it go). Its bubble popped or dropped: MosquitoObstacle_Destroy (off the
// bubble, death cue and picture, pooled 2 s later). Swatter and reset:
// MosquitoObstacle_End (digit 0; 0.2 s later the leaving picture and the
// death cue; 1 s later gone; the bubble keeps its colour).
//
// A mosquito that has begun to leave counts no more shots. When it lets
// go, it asks its bubble only while that bubble still holds it (a bubble
// popped meanwhile may already carry another rider); otherwise it returns
// itself to the pool. Pictures: Appear_Anim, Out_Anim, DisAppear_Anim,
// Mosquito_4 .. Mosquito_0. Main thread only.
#include <array>
#include <memory>

#include "board/services/LevelPlayServices.h"
#include "engine/core/Routine.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class GamePlay_DestroyBubble;

class Obstacle_Mosquito : public ObstacleBase, public IRidingObstacle, public IObstacle_Mosquito {
public:
    static constexpr int kShots = 4;

    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    int Mosquito_HP = kShots;
    engine::ObjectRef Appear_Anim, Out_Anim, DisAppear_Anim;
    // Mosquito_0 .. Mosquito_4 by index.
    std::array<engine::ObjectRef, kShots + 1> Digits;

    void Init() override;
    void MosquitoObstacle_Start();
    void SetMosquito_HP() override;
    void MosquitoObstacle_Out();
    void MosquitoObstacle_Destroy() override;
    void MosquitoObstacle_End() override;
    void DestroyObstacle() { MosquitoObstacle_End(); }
    void DespawnMosquito();
    void DestroyImmidiate() override;
    void Kill_Start() override;
    void Mosquito_Anim_Init();

    bool IsLeaving() const { return leaving_; }

protected:
    void Awake() override;

private:
    void ShowDigit(int count);
    engine::Routine StartRoutineBody();
    engine::Routine OutRoutine(bool dying);
    engine::Routine DestroyRoutine();
    engine::Routine KillRoutine();
    bool leaving_ = false;
};

}  // namespace FZ2
