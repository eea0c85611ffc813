#pragma once
// Obstacle_Mite (O16): rides a grid bubble and counts six shots down with
// a digit; at the end of the sixth it turns its bubble into the black
// blocker (O41) and, 1 s later, jumps to another bubble to start again.
//
// Init: count 6; 0.2 s later the digit. SetMite_HP (rider pass, once per
// shot): 5 .. 1 with the count cue; at 0 the mite moves under the pool, its
// bubble forgets it and becomes O41 (drawn black 1 s later, when the jump
// runs), the mite shows digit 0 and, while active, plays the black cue and
// starts the jump: the old bubble is redrawn, a new mite goes on a bubble
// picked at random among the infestation candidates of the ten lowest
// rows (GamePlay_DestroyBubble::MakeMiteBubble), and this mite goes back
// through its old bubble. With no candidate the mite simply goes.
// Its bubble popped: MiteObstacle_Destroy (off the bubble, pooled 0.5 s
// later, no picture, no cue). Swatter and reset: MiteObstacle_End (out
// picture and death cue, gone 1 s later).
//
// The jump redraws the old bubble only while that bubble still sits in its
// cell as the blocker it made (a bubble popped or dropped in that second
// may already be in use elsewhere); a leaving mite counts no more shots.
// Pictures: Out_Anim, Mite_6 .. Mite_0. Main thread only.
#include <array>
#include <memory>

#include "board/core/BoardTypes.h"
#include "board/core/BubbleTile.h"
#include "board/core/GameUtils.h"
#include "board/services/LevelPlayServices.h"
#include "engine/core/Routine.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class GamePlay_DestroyBubble;
class GamePlay_BubbleSetter;

class Obstacle_Mite : public ObstacleBase, public IRidingObstacle, public IObstacle_Mite {
public:
    static constexpr int kShots = 6;
    static constexpr float kJumpSeconds = 1.0f;

    int Mite_HP = kShots;
    engine::ObjectRef Out_Anim;
    // Mite_0 .. Mite_6 by index.
    std::array<engine::ObjectRef, kShots + 1> Digits;
    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    std::weak_ptr<GamePlay_BubbleSetter> _gamePlayBubbleSetter;

    void Init() override;
    void MiteObstacle_Start();
    void SetMite_HP() override;
    // Starts the jump routine.
    void SetMiteBubble();
    void MiteObstacle_Destroy() override;
    void MiteObstacle_End() override;
    void DestroyObstacle() { MiteObstacle_End(); }
    void DespawnMite();
    void DestroyImmidiate() override;
    void Kill_Start() override;
    void Mite_Anim_Init();
    // Digit 0, then the out picture and the death cue, then gone (no caller).
    void MiteObstacle_Out();

    bool IsLeaving() const { return leaving_; }

protected:
    void Awake() override;

private:
    void ShowDigit(int count);
    engine::Routine ShowCountLater();
    engine::Routine JumpRoutine(engine::WeakRef<Bubble> old, GridCell cell);
    engine::Routine PoolLater(double seconds);
    engine::Routine EndRoutine();
    engine::Routine OutRoutine();
    engine::Routine KillRoutine();
    bool leaving_ = false;
};

}  // namespace FZ2
