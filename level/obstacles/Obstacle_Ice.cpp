/*
 * Plays the pictures of an ice overlay: each of the two entry calls cancels the timed step of the
 * one before, shows its picture and starts a new wait.
 */
#include "level/obstacles/Obstacle_Ice.h"

#include "app/sound/AudioPlay_Manager.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;
using engine::GameObject;

void Obstacle_Ice::Awake() {
    GameObject* root = GetGameObject();
    Idle_Anim = Pictures::Child(root, "Idle_Anim");
    Appear_Anim = Pictures::Child(root, "Appear_Anim");
    Break_Anim = Pictures::Child(root, "Break_Anim");
}

void Obstacle_Ice::Ice_Anim_Init() { Pictures::HideAll({&Idle_Anim, &Appear_Anim, &Break_Anim}); }

void Obstacle_Ice::Ice_Start() {
    // An overlay reused while BrokenEnd still waits would otherwise be given back to the pool in
    // the middle of its new use.
    StopAllRoutines();
    Ice_Anim_Init();
    Pictures::Show(Appear_Anim);
    AudioPlay_Manager::Ice_Appear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(IdleLater());
}

engine::Routine Obstacle_Ice::IdleLater() {
    co_await engine::WaitSeconds(kPictureSeconds);
    Ice_Anim_Init();
    Pictures::Show(Idle_Anim);
}

void Obstacle_Ice::Ice_Obstacle_Broken() {
    // Stops IdleLater, which would put the idle picture over the break picture if the ice breaks
    // within its first 1.5 s.
    StopAllRoutines();
    Ice_Anim_Init();
    Pictures::Show(Break_Anim);
    // Without an active object there is no routine to end the break, so the overlay is given back
    // right away.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(BrokenEnd());
    else Pictures::GiveBack(GetGameObject());
}

engine::Routine Obstacle_Ice::BrokenEnd() {
    co_await engine::WaitSeconds(kPictureSeconds);
    Ice_Anim_Init();
    Pictures::GiveBack(GetGameObject());
}

}  // namespace FZ2
