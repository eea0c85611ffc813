/*
 * Plays the two pictures of a smoke overlay and returns the object to the pool when the smoke
 * clears.
 */
#include "level/obstacles/Obstacle_Smoke.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;
using engine::GameObject;

void Obstacle_Smoke::Awake() {
    GameObject* root = GetGameObject();
    Idle_Anim = Pictures::Child(root, "Idle_Anim");
    Destroy_Anim = Pictures::Child(root, "Destroy_Anim");
}

void Obstacle_Smoke::SetInit() {
    // Stops a ClearEnd left from an earlier use, which would otherwise give the object back while
    // it covers a new bubble.
    StopAllRoutines();
    Pictures::HideAll({&Idle_Anim, &Destroy_Anim});
    SetAnimIdle();
}

void Obstacle_Smoke::SetAnimIdle() {
    Pictures::Show(Idle_Anim);
    Pictures::Hide(Destroy_Anim);
}

void Obstacle_Smoke::SetAnimDestroy() {
    AudioPlay_Manager::Smoke_Destroy();
    Pictures::Hide(Idle_Anim);
    Pictures::Show(Destroy_Anim);
    GameObject* self = GetGameObject();
    Pictures::MoveUnderPool(self);
    // The bubble's reference is cleared only if it still points to this smoke, so another overlay
    // set there is kept.
    if (Bubble* b = bubble.Get(); b && b->Smoke_Transform.Get() == self) b->Smoke_Transform.Reset();
    if (self->ActiveInHierarchy()) StartRoutine(ClearEnd());
    else Pictures::GiveBack(self);
}

engine::Routine Obstacle_Smoke::ClearEnd() {
    co_await engine::WaitSeconds(kClearSeconds);
    Pictures::GiveBack(GetGameObject());
}

}  // namespace FZ2
