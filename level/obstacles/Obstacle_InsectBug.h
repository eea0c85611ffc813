#pragma once
// Obstacle_InsectBug (O17): the row bug. It lies across one whole row of
// the grid (every bubble of the row is marked isInsectBug), hops after each
// settled turn to a random row among the ten lowest occupied rows, leaves
// after three hops at the next turn's end, and dies at once when its row
// has become empty. While it comes out or hops the play state is
// STATE_TORNADO and GamePlayDatas::isInsectBug_Moving holds the launcher's
// aim (the move lock). It is a template object of the in-game pool placed
// under the field builder's Bubble_Set_Transform, at x 0 and z -300.
//
// Release (the pop component: Init, then InsectBug_Start on the carrier):
// the carrier's row, the appear cue and picture, STATE_TORNADO, the row
// marked; 0.8 s later the lock is given up and the idle picture shows, or,
// when the row is empty by then (or held no bubble at all), it dies.
// InsectBug_Move (once per settled turn): the release turn only clears the
// first-turn mark; an empty row kills it; with no hops left it leaves;
// otherwise a hop is spent on a row drawn from the band: a row another bug
// (or this one) holds means no hop; else the marks move to the new row and
// the bug glides there in 0.8 s.
//
// "Unless the level has ended" (not SUCCESS or FAILED) guards every change
// of the play state; giving up the move lock clears the lock and sets
// STATE_READY under that guard.
//
// Built soundly:
// - A drawn row with no bubble has no target height: the bug draws again
//   among the band's rows that hold bubbles, and stays when there are none
//   (the hop is spent).
// - A bug asked to die or leave while already dying or leaving ends once
//   (its count, marks and lock are given back once).
// - At a level reset (InsectBug_Out) the bug gives its count, its row marks
//   and the lock back at once and changes no play state: the field it lay
//   on is being rebuilt; only its leaving picture plays out before it is
//   pooled.
// Main thread only.
#include <memory>

#include "board/obstacles/ObstacleProtocol.h"
#include "board/services/LevelPlayServices.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace FZ2 {

class GamePlay_BubbleSetter;
class IGamePlay_DestroyBubble;

class Obstacle_InsectBug : public engine::Component, public IObstacle_InsectBug, public IObstacle_InsectBugLife {
public:
    static constexpr int kHops = 3;
    static constexpr float kMoveSeconds = 0.8f;
    static constexpr float kDepth = -300.0f;
    // The band of rows a hop may reach: the lowest occupied row and the nine above it.
    static constexpr int kBandRows = 9;

    engine::ObjectRef Anim_Start, Anim_Idle, Anim_Up, Anim_Down, Anim_Disappear, Anim_Die;
    int InsectBug_HP = kHops;
    // CurrentLine: IObstacle_InsectBug.
    int BeforeLine = 0;
    bool isFirstMotion = true;
    std::weak_ptr<GamePlay_BubbleSetter> _gamePlayBubbleSetter;
    std::weak_ptr<IGamePlay_DestroyBubble> _gamePlayDestroyBubble;

    void Init() override;
    void InsectBug_Start(Bubble* bubble) override;
    void InsectBug_Move() override;
    void InsectBug_Die();
    void InsectBug_Out() override;
    void InsectBug_Idle_Direct();
    void CheckMoveAnim();
    void InsectBug_Anim_Init();

    // Dying or leaving (its end has begun).
    bool IsEnding() const { return ending_; }

protected:
    void Awake() override;

private:
    static bool LevelEnded();
    static void GiveUpMoveLock();
    bool RowHasBubble(int row) const;
    void MarkRow(int row, bool mark) const;
    int LastRow() const;
    int& Count() const;
    void End(bool dying, bool atReset);
    engine::Routine AppearRoutine();
    engine::Routine EndRoutine(bool atReset);
    engine::Routine MoveLockRoutine();

    engine::Tween move_;
    bool ending_ = false;
    mutable int noCount_ = 0;
};

}  // namespace FZ2
