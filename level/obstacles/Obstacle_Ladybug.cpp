/*
 * Runs a rider that waits out a set number of shots on a bubble and then gives itself back. Timed
 * steps go through After, whose code picks what follows the wait. Each way out sets leaving_ and
 * stops the pending routines before it starts its own, so a late step can't bring an old picture
 * back. Init undoes this for the next use.
 */
#include "level/obstacles/Obstacle_Ladybug.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/services/BoardParts.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;
using engine::GameObject;

namespace {
enum What { kStay, kDespawn, kPool, kKill };
}

void Obstacle_Ladybug::Awake() {
    ObstacleBase::Awake();
    GameObject* root = GetGameObject();
    Appear_Anim = Pictures::Child(root, "Appear_Anim");
    Stay_Anim = Pictures::Child(root, "Stay_Anim");
    Out_Anim = Pictures::Child(root, "Out_Anim");
    DisAppear_Anim = Pictures::Child(root, "DisAppear_Anim");
}

void Obstacle_Ladybug::Lady_Anim_Init() { Pictures::HideAll({&Appear_Anim, &Stay_Anim, &Out_Anim, &DisAppear_Anim}); }

void Obstacle_Ladybug::Init() {
    StopAllRoutines();
    leaving_ = false;
    _gamePlayDestroyBubble = BoardParts::Active().destroyBubble;
    Ladybug_HP = kShots;
    LadyObstacle_Start();
}

void Obstacle_Ladybug::LadyObstacle_Start() {
    Lady_Anim_Init();
    Pictures::Show(Appear_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(After(2.0, kStay));
}

// kDespawn goes by way of the bubble. kPool gives the object straight back, as
// LadyObstacle_Destroy has by then taken it off the bubble.
engine::Routine Obstacle_Ladybug::After(double seconds, int what) {
    co_await engine::WaitSeconds(seconds);
    switch (what) {
        case kStay:
            Lady_Anim_Init();
            Pictures::Show(Stay_Anim);
            break;
        case kDespawn: DespawnLadybug(); break;
        case kPool:
            Lady_Anim_Init();
            Pictures::GiveBack(GetGameObject());
            break;
        case kKill: DestroyObstacle(); break;
        default: break;
    }
}

// From 5, four calls leave 4, 3, 2 and 1; the fifth reaches 0, refills the count and starts the
// exit.
void Obstacle_Ladybug::SetLadybug_HP() {
    if (leaving_) return;
    Ladybug_HP -= 1;
    if (Ladybug_HP > 0) return;
    Ladybug_HP = kShots;
    LadyObstacle_Out();
}

void Obstacle_Ladybug::LadyObstacle_Out() {
    leaving_ = true;
    StopAllRoutines();
    Lady_Anim_Init();
    Pictures::Show(Out_Anim);
    AudioPlay_Manager::Ladybug_DisAppear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(After(0.5, kDespawn));
}

void Obstacle_Ladybug::DespawnLadybug() {
    Lady_Anim_Init();
    GameObject* parent = GetGameObject()->Parent();
    Bubble* b = parent ? parent->GetComponent<Bubble>() : nullptr;
    // The bubble is asked only while its own link still names this object; otherwise the ladybug
    // returns itself.
    if (b && b->LadyBug_Transform.Get() == GetGameObject()) b->DespawnLadybugBubble();
    else Pictures::GiveBack(GetGameObject());
}

void Obstacle_Ladybug::LadyObstacle_Destroy() {
    leaving_ = true;
    StopAllRoutines();
    Pictures::MoveUnderPool(GetGameObject());
    Lady_Anim_Init();
    Pictures::Show(DisAppear_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(After(2.0, kPool));
}

void Obstacle_Ladybug::LadyObstacle_End() {
    leaving_ = true;
    StopAllRoutines();
    Lady_Anim_Init();
    Pictures::Show(DisAppear_Anim);
    AudioPlay_Manager::Ladybug_DisAppear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(After(0.5, kDespawn));
}

void Obstacle_Ladybug::DestroyImmidiate() {
    leaving_ = true;
    StopAllRoutines();
    Lady_Anim_Init();
    Pictures::Show(DisAppear_Anim);
    DespawnLadybug();
}

// leaving_ stays false during the delay, so shots still count; an exit begun meanwhile stops this
// routine too.
void Obstacle_Ladybug::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(After(kKillDelay, kKill));
}

}  // namespace FZ2
