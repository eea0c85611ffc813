#pragma once
// ObstacleSpawner: the insects' part of the pop component
// GamePlay_DestroyBubble. The pop component derives from it (it keeps the
// insect bookkeeping as its own fields, under these names) and answers the
// few hooks at the bottom.
//
// The spawn switch, CheckObstacleBubble(kind, bubble), runs for a popped
// bubble that hid an insect. Nothing happens while hatching is held (the
// hammer in use, a rainbow pop) or for the bomb mark M1; every other kind
// first breaks the combo ladder (Combo_Reset), then by kind:
//   O1 fly          "Obstacle_Fly" under Obstacle_Set at a random spot
//                   (x -2.80..2.80, y -0.70..0.70, z -10); on level 8 with
//                   the first-fly tutorial pending, the tutorial routine
//   O2 beetle       renewed when out (AddBeetle_HP), else placed above pot 3
//   O3 ant          cue; renewed when out (AddAnt_HP), else placed and started
//   O4 scorpion     placed at the origin of Obstacle_Set (any number)
//   O6 flybug       cue; renewed when out, else placed
//   O7 spider       cue, STATE_STARTSCROLLING, "Obstacle_Spider" on the
//                   bubble, the bubble turns spider and webs its six neighbours
//   O8, O11, O12,   the ladybug, mosquito, firefly and mite infestation flags
//   O16             (spread at the end of the pop routine)
//   O9 cicada       cue; renewed when out, else placed
//   O10 butterfly   at the bubble (z - 30), then its cue
//   O13 stinkbug    unless one is out or no moves are left: two forced shots
//   O14 moth        at the bubble, depth -230 - 2 * its instance number
//   O15 dung beetle cue; renewed when out or arriving, else placed
//   O17 walking     at most two, never as many as the last occupied row: a
//       insect      new one on the bubble's row, or every one moves on when
//                   the row is already held
//   O18 dragonfly   the swarm: four dragonflies 0.2 s apart, then the cue
// O5, O19 and unknown kinds only break the combo. A board-wide insect's flag
// is set only when its object could be placed, so a missing template never
// leaves a flag that renews nothing.
//
// The spread (SetLadyBubble ... SetFireFlyBubble) puts the insect on up to
// 10 ladybugs, 5 mosquitoes, 4 mites, 5 fireflies picked at random
// (BoardRandom) among the plain, free bubbles of the ten lowest occupied
// rows, never on rows 0 and 1. The per-shot countdowns
// (Check_Ant_Obstacle ...) count a board-wide insect down while its flag is
// set. Clean_Obstacle removes every insect at once (level reset).
//
// One shot, one turn of the insects. The end of a shot's resolution is
// reached by several roads (a pop sequence, a landing without a group, a
// spike or tornado hit, a fireball leaving the field, a boss collectable
// taking the shot), some of them twice in one shot (a bomb set off by the
// landing, a pet's blast during the pop). BeginShotSteps (the launcher
// fires) opens the shot; every end step then runs at most once until the
// next shot: the board-wide countdowns, the colour list and the rider pass
// (in that order, GamePlay_DestroyBubble::EndShotSteps) and the row bugs'
// hop after the field settled (TakeRowBugTurn). Before the first shot of a
// level (and in rigs that never fire) the steps run every time.
//
// The clean-up also ends the spawner's own routines (the dragonfly swarm,
// the first-fly tutorial) and forgets every pending infestation and the
// shot's steps, so nothing of the old run acts after a retry.
//
// Main thread only.
#include <vector>

#include "board/core/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace FZ2 {

class Bubble;

class ObstacleSpawner {
public:
    static constexpr int kLadybugLimit = 10;
    static constexpr int kMosquitoLimit = 5;
    static constexpr int kMiteLimit = 4;
    static constexpr int kFireFlyLimit = 5;
    // Rows above the last occupied row that an infestation reaches (ten rows).
    static constexpr int kSpreadRows = 9;
    static constexpr int kFlyTutorialLevel = 8;
    static constexpr float kFlyTutorialWait = 2.0f;
    static constexpr float kDragonFlyInterval = 0.2f;
    static constexpr int kDragonFlies = 4;

    ObstacleSpawner() = default;
    virtual ~ObstacleSpawner() = default;
    ObstacleSpawner(const ObstacleSpawner&) = delete;
    ObstacleSpawner& operator=(const ObstacleSpawner&) = delete;

    // ---- Insect bookkeeping (the pop component's fields) -----------------------
    bool isBeetle = false;
    bool isStinkBug = false;
    int StinkBug_Count = 2;
    bool isAnt = false;
    bool isFlybug = false;
    bool isCicada = false;
    bool isDungBeetle = false;
    bool isDungBeetle_Animationing = false;
    // Infestations hatched during the current pop routine.
    bool isLadybug = false;
    bool isMosquito = false;
    bool isMite = false;
    bool isFireFly = false;
    bool isFirstFlyTutorial = false;
    // The last spawned insect of these kinds.
    engine::ObjectRef Obstacle_BeetleObj;
    engine::ObjectRef Obstacle_StinkBugObj;
    engine::ObjectRef Obstacle_AntObj;
    engine::ObjectRef Obstacle_FlybugObj;
    engine::ObjectRef Obstacle_CicadaObj;
    engine::ObjectRef Obstacle_DungBeetleObj;
    engine::ObjectRef Obstacle_SpiderObj;

    // ---- Operations ---------------------------------------------------------------
    // The spawn switch for a hatching insect.
    void CheckObstacleBubble(ObstacleType type, Bubble* bubble);
    // The spread of one infestation (the pop routine's end, for each flag set,
    // in this order).
    void SetLadyBubble();
    void SetMosquitoBubble();
    void SetMiteBubble();
    void SetFireFlyBubble();
    // One insect of that kind on the bubble (the mite moving on uses MakeMiteBubble).
    void MakeLadyBubble(Bubble* bubble);
    void MakeMosquitoBubble(Bubble* bubble);
    void MakeMiteBubble(Bubble* bubble);
    void MakeFireFlyBubble(Bubble* bubble);
    // One shot's countdown of the board-wide insect of that kind, when it is out.
    void Check_Ant_Obstacle();
    void Check_Flybug_Obstacle();
    void Check_Cicada_Obstacle();
    void Check_DungBeetle_Obstacle();
    // The four countdowns above, in that order.
    void CountDownBoardWideInsects();
    // Webs the bubble of a cell inside the grid (nothing for an empty cell).
    void SetSpiderArroundBubble(int posX, int posY);
    // Removes every insect at once.
    void Clean_Obstacle();
    // The rider on the bubble (ladybug, mosquito, mite or firefly) leaves by
    // its animated leave road; a rider without its component, or whose object
    // is no longer out, is cleared by the bubble. False: the bubble has none.
    // The swatter and the level reset send riders away through it.
    static bool SendRiderAway(Bubble& bubble);

    // ---- One shot's steps --------------------------------------------------------
    enum class ShotStep { CountDown = 0, ColourList = 1, RiderPass = 2, RowBugHop = 3 };
    // The launcher fired a shot: each step may run once more.
    void BeginShotSteps();
    // True when the step may run now (and marks it done for this shot).
    bool TakeShotStep(ShotStep step);
    // Fired shots since the level started (0: none yet).
    int ShotSerial() const { return shotSerial_; }

    // The plain, free bubbles an infestation may take, in row then column order.
    std::vector<Bubble*> InfestationCandidates() const;
    // The next moth instance number (process-wide).
    static int NextMothNumber();

protected:
    // ---- What the owner answers ------------------------------------------------------
    // The component that runs the swarm and the tutorial routines.
    virtual engine::Component* ObstacleRoutineHost() = 0;
    // Obstacle_Set: the parent of the insects placed on the board.
    virtual engine::GameObject* ObstacleParent() const = 0;
    // True while hatching is held: the hammer is in use or a rainbow pops.
    virtual bool IsHatchingHeld() const = 0;
    // InsectBug_Count: the walking insects out.
    virtual int& InsectBugCounter() = 0;
    // The spider pop (DestroySpider) of a spider bubble at the clean-up.
    virtual void PopSpiderBubble(Bubble& bubble) = 0;

private:
    engine::GameObject* Place(const char* templateName, engine::GameObject* parent);
    engine::GameObject* PlaceAtLocal(const char* templateName, engine::Vec3 local);
    static engine::Vec3 RandomFlySpot();
    static void StartInsect(engine::GameObject* insect);
    void Spread(int limit, void (ObstacleSpawner::*make)(Bubble*));
    void SpawnFly();
    void SpawnBeetle();
    void SpawnAnt();
    void SpawnFlybug();
    void SpawnSpider(Bubble& bubble);
    void SpawnCicada();
    void SpawnButterfly(const Bubble& bubble);
    void SpawnStinkBug();
    void SpawnMoth(const Bubble& bubble);
    void SpawnDungBeetle();
    void SpawnInsectBug(Bubble& bubble);
    engine::RoutineHandle StartInsectRoutine(engine::Routine routine);
    void ForgetGoneInsects();
    engine::Routine DragonFlySwarm();
    engine::Routine FirstFlyTutorial();

    void ForgetShotSteps();

    bool flyTutorialRunning_ = false;
    // The swarms and the tutorial routine running on the host.
    std::vector<engine::RoutineHandle> insectRoutines_;
    int shotSerial_ = 0;
    int stepDoneAt_[4] = {-1, -1, -1, -1};
};

}  // namespace FZ2
