#pragma once
// The obstacle protocol as the board drives it: the operations of the
// insect components (Level play's Obstacle_... classes) that the spawner
// calls when an insect hatches, counts down, is renewed or is cleared. The
// insect templates of "IngamePool" carry components implementing these
// interfaces; the board finds them with GetComponent<Interface>() on the
// spawned object. A template without the component is still placed (it is
// only a picture then): its start and countdowns are skipped, and the
// clean-up returns it to the pool directly.
//
// Interfaces already in board/services/LevelPlayServices.h: IRidingObstacle
// (a rider's Init, called by the bubble), IObstacle_InsectBug (the walking
// insect's row and move), IObstacle_Spider (the spider's death).
#include "engine/core/GameObject.h"

namespace FZ2 {

class Bubble;

// ObstacleBase: the common base of the insects that stand under
// Obstacle_Set (fly, dragonfly, beetle, ant, scorpion, flybug, cicada,
// butterfly, moth, stinkbug, dung beetle) and of the riders.
class IObstacleBase {
public:
    virtual ~IObstacleBase() = default;
    // Removes the insect at once, without its leaving animation, and
    // returns its object to the in-game pool (the beetle also clears
    // isBeetle and restores its catches).
    virtual void DestroyImmidiate() = 0;
};

// The start every hatched insect gets right after it is placed.
class IObstacleStart {
public:
    virtual ~IObstacleStart() = default;
    virtual void Init() = 0;
};

// ---- Board-wide insects: renewal on a second hatch, one countdown a shot ----

class IObstacle_Ant {
public:
    virtual ~IObstacle_Ant() = default;
    // After Init: the ants in the look of pot 1, pots 1 and 5 move out.
    virtual void AntObstacle_Start() = 0;
    virtual void AddAnt_HP() = 0;
    virtual void SetAnt_HP() = 0;
};

class IObstacle_Beetle {
public:
    virtual ~IObstacle_Beetle() = default;
    virtual void AddBeetle_HP() = 0;
};

class IObstacle_Flybug {
public:
    virtual ~IObstacle_Flybug() = default;
    virtual void AddFlybug_HP() = 0;
    virtual void SetFlybug_HP() = 0;
};

class IObstacle_Cicada {
public:
    virtual ~IObstacle_Cicada() = default;
    virtual void AddCicada_HP() = 0;
    virtual void SetCicada_HP() = 0;
};

class IObstacle_DungBeetle {
public:
    virtual ~IObstacle_DungBeetle() = default;
    virtual void AddDungBeetle_HP() = 0;
    virtual void SetDungBeetle_HP() = 0;
};

// The moth's depth number. The spawner gives every moth object a number of
// its own the first time it hatches (1, 2, 3, ... for the life of the
// process; a pooled moth keeps its number), and places it at depth
// -230 - 2 * number; the moth takes its flight depth from the same number.
class IObstacle_Moth {
public:
    virtual ~IObstacle_Moth() = default;
    int InstanceNumber = 0;  // 0: not numbered yet
};

// ---- Riders -------------------------------------------------------------------
// What the board asks of an insect riding a bubble: its countdown in the
// rider pass at the end of every shot (..._HP), its end when its bubble is
// popped or dropped (..._Destroy: it moves off the bubble, plays its leaving
// picture and goes back to the pool by itself, so the bubble forgets it at
// once), and its leave with animation (..._End: swatter and level reset).

class IObstacle_Ladybug {
public:
    virtual ~IObstacle_Ladybug() = default;
    virtual void LadyObstacle_End() = 0;
    virtual void SetLadybug_HP() {}
    virtual void LadyObstacle_Destroy() {}
};

class IObstacle_Mosquito {
public:
    virtual ~IObstacle_Mosquito() = default;
    virtual void MosquitoObstacle_End() = 0;
    virtual void SetMosquito_HP() {}
    virtual void MosquitoObstacle_Destroy() {}
};

class IObstacle_Mite {
public:
    virtual ~IObstacle_Mite() = default;
    virtual void MiteObstacle_End() = 0;
    virtual void SetMite_HP() {}
    virtual void MiteObstacle_Destroy() {}
};

class IObstacle_FireFly {
public:
    virtual ~IObstacle_FireFly() = default;
    virtual void FireFlyObstacle_End() = 0;
    virtual void SetFireFly_HP() {}
    virtual void FireFlyObstacle_Destroy() {}
};

// ---- The walking insect (Obstacle_InsectBug) ---------------------------------

class IObstacle_InsectBugLife {
public:
    virtual ~IObstacle_InsectBugLife() = default;
    // Rows and state back to the start (3 hops, first move skipped).
    virtual void Init() = 0;
    // Takes the bubble's row (or only renews its hops when that row is
    // already held) and moves under the field's bubble set.
    virtual void InsectBug_Start(Bubble* bubble) = 0;
    // Its leaving routine.
    virtual void InsectBug_Out() = 0;
};

}  // namespace FZ2
