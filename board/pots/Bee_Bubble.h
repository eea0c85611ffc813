#pragma once
// The goal collectables: pieces that leave the field and fly to the goal
// image at the top of the play screen, where each adds 500 points and counts
// one goal piece off (FloatingCollect_Count - 1, Collect_Count - 1 on the
// clear manager).
//
// Bee_Bubble sits on the goal child of a bee bubble ("Obstacle_Honeybee_re",
// "Obstacle_Workbee_re", "Obstacle_Generalbee_re"). The pop component frees
// a floating bee (detaches the child, shows it, moves one piece from
// BeforeCollect_Count to FloatingCollect_Count) and calls MoveTo_TargetUI:
// cue, 0.4 s wait, scale to 1.5 (0.2 s), 1 s wait, depth -210, then (in
// portrait) 0.4 s to the goal image while it grows to 2 and shrinks to 0;
// on arrival it is counted and goes back to the pool with its effect.
//
// Boss_Collect is the boss mode's collectable ("Boss_Collect"): a body with
// a solid circle that rests on the grid bubbles below it (a resting bubble
// entering its trigger area turns solid; leaving it, a trigger again), falls
// when they are gone, and is collected by its first pot ("Hole_...") or by
// the collect area ("Boss_Collect_TriggerBox"), except during the level's
// start and opening scroll. Collected, it shakes, grows and flies to the
// goal (1.2 s) and is counted. It eats a flying shot that enters it (not a
// fireball): the move is spent, the combo steps down twice, the turn ends.
//
// Both are scene components on templates of "IngamePool"
// (ShotTemplates::RegisterMissing). Main thread only.
#include "board/services/LevelPlayServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Contacts.h"

namespace engine {
class RigidBody2D;
class CircleCollider2D;
class Collider2D;
}  // namespace engine

namespace FZ2 {

class Bee_Bubble : public engine::Component {
public:
    // The collect effect flying with the bee.
    engine::ObjectRef Bee_Effect;

    // Starts the flight; type 1 Q1, 2 Q2, 3 Q3 and Q4.
    void MoveTo_TargetUI(int type);
    // Counts one goal piece that reached the goal: +500 points, the
    // counters, the goal text and effect, and the clear checks when no pop
    // or fall is running.
    static void CountArrivedBee();

    // The routine's stages (tests): arrived and counted.
    bool HasArrived() const { return arrived_; }

private:
    engine::Routine Flight();
    void Arrive();

    bool arrived_ = false;
};

class Boss_Collect : public engine::Component,
                     public IBoss_Collect,
                     public engine::ITriggerListener,
                     public engine::ICollisionListener {
public:
    // Collected and flying to the goal.
    bool isDrop = false;
    engine::WeakRef<engine::RigidBody2D> rigidBody;
    engine::WeakRef<engine::CircleCollider2D> circle_Collider;

    // Right after the field builder placed it: kinematic, not collected.
    void Force_Start() override;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;

private:
    void Collect();
    void EatShot(engine::GameObject& shot);
    static bool InStartStates();
    void OtherLeaves(engine::GameObject& other);
    engine::Routine Flight();
};

}  // namespace FZ2
