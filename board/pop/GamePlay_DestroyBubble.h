#pragma once
// GamePlay_DestroyBubble: the pop component. It resolves what a shot did to
// the field.
//
// DestroyBubble(source, group) starts one pop routine for a group the
// cluster finder (or a landing) handed over, the caller having added the
// group's size to GamePlayDatas::DestroyBubble_Count:
//   0.1 s wait; the spider and larva checks (not for a rainbow, not while
//   the hammer is in use); one entry every 0.05 s (ice and larvae return to
//   their colour, a hard stone cracks into a stone, anything else pops with
//   ResetBubble), each lowering the count by one; then the end steps (the
//   board-wide insect countdowns, the colour list, the riding insects'
//   countdown, the next bubble into the launcher while moves are left); a
//   rest until 0.2 s of popping have passed; the drop of everything that
//   lost its hold (ChangeFloatingBubbles) or, when nothing falls, the clear
//   checks; the infestations' spread; the turn scroll (SetBubblePositionTop).
// With n entries popped, the first pops 0.1 s after the call, the next
// bubble is called at 0.1 + 0.05 n s and the drop starts at 0.1 s plus the
// larger of 0.05 n and 0.2 s.
//
// ResetBubble(x, y) pops one cell at once: its reaction (webs freed, plug
// counted, hidden insect hatched), cue, particle, +20 points, and back to
// the pool. ChangeFloatingBubbles makes every bubble without hold fall
// (Bubble::Drop) or, for a bee or honey-chip piece, leaves the field at once
// (a bee flies to the goal). DestroyHammer and DestroySpider are the
// hammer's blast and the spider's pop.
//
// The count. Every group entry is handed off exactly once, every bubble
// found floating is either dropped (and counted off when it lands) or
// removed at once (and counted off now); a floating bubble of a kind the
// drop cannot handle is taken off the field too, with a warning, instead of
// holding the clear check back for ever. So the count goes back to 0 when
// the last bubble lands; debug builds assert that it never goes below 0.
//
// Overlapping routines. Each routine keeps its own "rainbow" and "score
// next pop" state (isRainbow and isScoreAdd read as a routine's state only
// while that routine pops), and IS_DESTROY() stays true until the last
// running routine (or hammer blast) has ended, so one routine ending never
// clears another's state.
//
// The insects' part (the spawn switch, the spread of infestations, the
// board-wide countdowns and the insect bookkeeping fields) comes from
// ObstacleSpawner; the pop component answers its hooks.
//
// A scene component of the play scene, registered in the play scene's
// registry under IGamePlay_DestroyBubble and under its own class. Main
// thread only.
#include <memory>
#include <vector>

#include "board/core/BoardTypes.h"
#include "board/core/BubbleTile.h"
#include "board/obstacles/ObstacleSpawner.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace FZ2 {

struct BoardParts;
class ILauncherExtras;

class Bubble;
class GamePlay_BubbleSetter;
class GamePlay_SameBubbleFinder;
class GamePlay_ShootManager;

class GamePlay_DestroyBubble : public engine::Component, public IGamePlay_DestroyBubble, public ObstacleSpawner {
public:
    static constexpr float kFirstPopDelay = 0.1f;
    static constexpr float kPopInterval = 0.05f;
    static constexpr float kMinPopTime = 0.2f;

    // A pop routine, a hammer blast or a spider pop is running.
    static bool IS_DESTROY() { return destroyRunning_ > 0; }
    // The hammer's follow-up ends the blast's hold (GamePlay_Canon_Top).
    static void EndHammerBlast();
    // Back to no running pops (level start, tests).
    static void ResetDestroyState() { destroyRunning_ = 0; }

    // floatingBubbleList and InsectBug_Count: IGamePlay_DestroyBubble.
    // HoneychipList, Obstacle_Set and isHammer: IGamePlay_DestroyBubble.
    // The plain colours on the field, in order of first appearance.
    std::vector<BubbleType> bubbleTypeList;
    // Outside a pop routine: the next scoring ResetBubble earns points.
    bool isScoreAdd = true;
    // Outside a pop routine: false.
    bool isRainbow = false;

    std::weak_ptr<GamePlay_BubbleSetter> _gamePlayBubbleSetter;
    std::weak_ptr<GamePlay_SameBubbleFinder> _gamePlaySameBubbleFinder;
    std::weak_ptr<IGamePlay_ShootManager> _gamePlayShootManager;
    // The pets' explosions (optional).
    std::weak_ptr<ILauncherExtras> _launcherExtras;

    // Takes the collaborators from the scene's parts (once, when the scene
    // is built); throws BoardParts::Missing without a required one.
    void Wire(const BoardParts& parts);
    // Level start (also on the first frame).
    void Force_Start();

    // ---- IGamePlay_DestroyBubble ------------------------------------------------
    void DestroyBubble(Bubble* source, BubbleList group) override;
    void ResetBubble(int posX, int posY) override;
    void CheckObstacleCount() override;

    // Makes every bubble without hold fall; true when any was released or
    // found floating.
    bool ChangeFloatingBubbles() override;
    // The hammer's blast on the tapped bubble and its six neighbours.
    void DestroyHammer(Bubble* bubble);
    // Pops a spider bubble and settles the field at once.
    void DestroySpider(Bubble* bubble);
    // The tornado swallows `bubble` (0.5 s move and shrink).
    void MoveToTornado(Bubble* bubble, Bubble* tornado) override;
    // Rebuilds bubbleTypeList.
    void CheckRemainBubbleColorCount() override;
    void CountDownBoardWideInsects() override { ObstacleSpawner::CountDownBoardWideInsects(); }
    bool DungBeetleActive() const override { return isDungBeetle; }
    bool StinkBugActive() const override { return isStinkBug; }
    bool IsDestroying() const override { return IS_DESTROY(); }
    void BeginShotSteps() override { ObstacleSpawner::BeginShotSteps(); }
    void EndShotSteps() override;
    bool TakeRowBugTurn() override { return TakeShotStep(ShotStep::RowBugHop); }

    // Pop routines running now (tests, diagnostics).
    int RunningPopRoutines() const { return popRoutines_; }

protected:
    void Start() override { Force_Start(); }

    // ---- ObstacleSpawner's hooks -------------------------------------------------
    engine::Component* ObstacleRoutineHost() override { return this; }
    engine::GameObject* ObstacleParent() const override { return Obstacle_Set.Get(); }
    bool IsHatchingHeld() const override { return isHammer || isRainbow; }
    int& InsectBugCounter() override { return InsectBug_Count; }
    void PopSpiderBubble(Bubble& b) override { DestroySpider(&b); }

private:
    struct PopState {
        bool isRainbow = false;
        bool isScoreAdd = true;
    };

    engine::Routine PopRoutine(engine::WeakRef<Bubble> source, BubbleList group);
    engine::Routine HammerRoutine(engine::WeakRef<Bubble> tapped);
    void PopEntry(Bubble& entry, bool featherSource, PopState& state);
    void SpiderCheck(std::vector<Bubble*>& group);
    void LarvaCheck(std::vector<Bubble*>& group);
    void ReleaseHoneyChipCells(bool& released);
    void RemoveAtOnce(Bubble& bubble);
    void RemoveCellsWithoutPosition();
    static void StopSpring(Bubble& bubble);
    static bool DropHandles(const Bubble& bubble);
    static void LowerCount(int by = 1);
    bool MovesLeft() const;

    static inline int destroyRunning_ = 0;
    int popRoutines_ = 0;
};

}  // namespace FZ2
