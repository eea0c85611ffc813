#pragma once
// What the board's field and searches use of the shot road (the shot
// queue, the pop component, the combo ladder, and the bubble's flight,
// landing and fall). The shot road implements these interfaces and
// registers its services under them in the service registry
// (Voxtel::Manager::Get<IGamePlay_DestroyBubble>() ...); the board's own
// components get them through BoardParts. The flight (board/shot), the
// launcher and the pots sit below the shot queue and the pop component in
// the build order and reach them only through these interfaces. A missing
// service is tolerated: the call is skipped.
#include "board/core/BoardTypes.h"
#include "board/core/BubbleTile.h"
#include "engine/core/GameObject.h"

namespace FZ2 {

class Bubble;

// The shot queue (GamePlay_ShootManager).
class IGamePlay_ShootManager {
public:
    virtual ~IGamePlay_ShootManager() = default;

    engine::WeakRef<Bubble> mReadyBubble;  // the bubble in the launcher
    bool isDungBeetle_Start = false;       // the dung beetle's step runs
    // The kind of the ready bubble as last recorded (the aim line's look).
    BubbleType CurrentReadyBubbleType = BubbleType::None;
    engine::ObjectRef ShootPos_Transform;
    engine::ObjectRef ShootStartPos_Transform;
    // The bubble fired last.
    engine::WeakRef<Bubble> beforeReadyBubble;
    bool isDrawAimLine = false;
    int ballCount = 0;
    int Ball_Count_Kathy = 0;
    // Half width of the field between the side walls (the shot's bounce).
    float Aim_Area = 3.05f;
    bool isPetAnim = false;

    int MovesLeft() const { return ballCount + Ball_Count_Kathy; }

    // Brings the next bubble into the launcher.
    virtual void MoveToShootPoint() = 0;
    // Counts the boss mode's shots (and lets the queen attack).
    virtual void Check_BossMode_ShootingCount() = 0;
    // Fires the ready bubble.
    virtual void Shoot_Bubble() {}
    // Spends a move for a fired bubble of that kind and refreshes the text.
    virtual void SetBallCountText(BubbleType kind) { (void)kind; }
    // The pet's skill when its combo is reached.
    virtual void Check_FrimpoFriend_Action() {}
};

// The pop component (GamePlay_DestroyBubble).
class IGamePlay_DestroyBubble {
public:
    virtual ~IGamePlay_DestroyBubble() = default;

    // Bubbles without hold, in the order they start to fall; the floating
    // search appends to it.
    BubbleList floatingBubbleList;
    // Walking insects (O17) in play.
    int InsectBug_Count = 0;

    // Starts the pop routine of a group whose first entry is the source. The
    // caller has added the group's size to DestroyBubble_Count.
    virtual void DestroyBubble(Bubble* source, BubbleList group) = 0;
    // Pops the bubble of the cell at once; an empty or outside cell is
    // ignored.
    virtual void ResetBubble(int posX, int posY) = 0;
    // The per-shot countdown of riding insects and the crystal colour change.
    virtual void CheckObstacleCount() = 0;

    // The honey-chip mode's cells around a broken chip, released before the
    // floating search.
    BubbleList HoneychipList;
    // Parent of the spawned insects (set by the scene).
    engine::ObjectRef Obstacle_Set;
    // The hammer is in use (set by the boosters); no insect hatches.
    bool isHammer = false;

    // Makes every bubble without hold fall; true when any was released or
    // found floating.
    virtual bool ChangeFloatingBubbles() { return false; }
    // The tornado swallows `bubble`.
    virtual void MoveToTornado(Bubble* bubble, Bubble* tornado) { (void)bubble, (void)tornado; }
    // Rebuilds the list of plain colours on the field.
    virtual void CheckRemainBubbleColorCount() {}
    // One turn of the insects that act on the whole board.
    virtual void CountDownBoardWideInsects() {}
    // The dung beetle / the stinkbug is active.
    virtual bool DungBeetleActive() const { return false; }
    virtual bool StinkBugActive() const { return false; }
    // A pop routine is running (IS_DESTROY).
    virtual bool IsDestroying() const { return false; }

    // The insects' turn of one shot. The launcher calls BeginShotSteps when
    // it fires; every road that ends a shot's resolution calls EndShotSteps
    // (the board-wide countdowns, the colour list, the rider pass, in this
    // order; each runs once per shot however many roads reach it); the field
    // asks TakeRowBugTurn before the row bugs hop (true once per shot).
    virtual void BeginShotSteps() {}
    virtual void EndShotSteps() {
        CountDownBoardWideInsects();
        CheckRemainBubbleColorCount();
        CheckObstacleCount();
    }
    virtual bool TakeRowBugTurn() { return true; }
};

// The combo ladder (GamePlay_ComboManager).
class IGamePlay_ComboManager {
public:
    virtual ~IGamePlay_ComboManager() = default;
    // One more combo for a group popped by the object's shot.
    virtual void AddCombo(engine::GameObject* transform) = 0;
    // The miss step: combo back to 0 and the ladder one step down.
    virtual void RemoveCombo() = 0;
    // An insect hatched: the combo and the ladder start again from nothing.
    virtual void Combo_Reset() {}
    // The shots in a row that popped something (`current_Combo`); the pots
    // add to a falling bubble's score above 6 and above 10.
    virtual int GetCombo() const { return 0; }
};

// The bubble's own flight, landing and fall (the shot road's part of
// Bubble). Until the shot road defines these on Bubble itself, Bubble
// forwards them to this service.
class IBubbleShotRoad {
public:
    virtual ~IBubbleShotRoad() = default;
    // The bubble leaves the grid and falls towards the pots.
    virtual void Drop(Bubble& bubble) = 0;
    // A shot's turn ends on this bubble: combo step, clear checks, next shot.
    virtual void SetReadyState(Bubble& bubble) = 0;
    // Snaps the bubble to the nearest free cell of the live grid.
    virtual void SetPositionHoneyChip(Bubble& bubble) = 0;
};

}  // namespace FZ2
