/*
 * Plays the idle, change and break pictures of a crystal bubble's overlay. Each switch stops the
 * running routines, hides all pictures, shows one and starts a timer for what follows. Only the
 * break ends with the overlay going back to the pool.
 */
#include "level/obstacles/Obstacle_Crystal.h"

#include "board/bubble/Bubble.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;
using engine::GameObject;

void Obstacle_Crystal::Awake() {
    GameObject* root = GetGameObject();
    Idle_Anim = Pictures::Child(root, "Idle_Anim");
    Change_Anim = Pictures::Child(root, "Change_Anim");
    Destroy_Anim = Pictures::Child(root, "Destroy_Anim");
}

void Obstacle_Crystal::CrystalAnim_Init() { Pictures::HideAll({&Idle_Anim, &Change_Anim, &Destroy_Anim}); }

// Held weakly, so DestroyEnd finds null once the bubble is gone.
void Obstacle_Crystal::SetBubble(Bubble* owner) { bubble = engine::WeakRef<Bubble>(owner); }

void Obstacle_Crystal::SetIdleAnim() {
    // The object may have been hidden, and the routine below needs it active.
    GetGameObject()->SetActive(true);
    // A pending ChangeEnd would otherwise hide the idle picture when its second is over.
    StopAllRoutines();
    CrystalAnim_Init();
    Pictures::Show(Idle_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(IdleAgain());
}

engine::Routine Obstacle_Crystal::IdleAgain() {
    co_await engine::WaitSeconds(kPictureSeconds);
    Pictures::Show(Idle_Anim);
}

void Obstacle_Crystal::SetChangeAnim() {
    StopAllRoutines();
    CrystalAnim_Init();
    Pictures::Show(Change_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(ChangeEnd());
}

engine::Routine Obstacle_Crystal::ChangeEnd() {
    co_await engine::WaitSeconds(kPictureSeconds);
    CrystalAnim_Init();
}

void Obstacle_Crystal::SetDestroyAnim() {
    StopAllRoutines();
    // Done first, so the break picture no longer hangs on the popped bubble.
    Pictures::MoveUnderPool(GetGameObject());
    CrystalAnim_Init();
    Pictures::Show(Destroy_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DestroyEnd());
}

engine::Routine Obstacle_Crystal::DestroyEnd() {
    co_await engine::WaitSeconds(kPictureSeconds);
    CrystalAnim_Init();
    GameObject* self = GetGameObject();
    if (Bubble* b = bubble.Get(); b && (b->CurrentCrystal_Effect.Get() == self || b->NewCrystal_Effect.Get() == self))
        b->DespawnCrystalBubble();
    // Does nothing if the bubble has just returned this overlay, because GiveBack checks that the
    // pool still has it out.
    Pictures::GiveBack(self);
}

}  // namespace FZ2
