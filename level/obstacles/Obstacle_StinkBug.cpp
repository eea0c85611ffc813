/*
 * Shows the stink bug's pictures and cues and takes it back to the pool, either through the
 * delayed path of DestroyObstacle and DestroyDelay or at once through DestroyImmidiate. Init must
 * run first, as it fetches the pop component whose Obstacle_StinkBugObj is updated on leaving.
 */
#include "level/obstacles/Obstacle_StinkBug.h"

#include "app/sound/AudioPlay_Manager.h"
#include "level/obstacles/InsectParts.h"

namespace FZ2 {

void Obstacle_StinkBug::Awake() {
    ObstacleBase::Awake();
    RegisterMessage("DestroyObstacle", [this]() { DestroyObstacle(); });
}

void Obstacle_StinkBug::Init() {
    leaving_ = false;
    SetAnimation(Stinik_AnimType::Start);
    AudioPlay_Manager::Stinkbug_Appear();
    gamePlay_DestroyBubble = InsectParts::DestroyBubble("Obstacle_StinkBug");
}

void Obstacle_StinkBug::SetAnimation(Stinik_AnimType type) {
    // The order follows the values of Stinik_AnimType, not the order of the fields: Shoot is 0,
    // Start 1, Gone 2.
    engine::GameObject* pictures[3] = {Shoot_Anim.Get(), Start_Anim.Get(), Gone_Anim.Get()};
    InsectParts::ShowOnly({pictures[0], pictures[1], pictures[2]}, pictures[static_cast<int>(type)]);
    CurrentBeetleAnimType = type;
    if (type == Stinik_AnimType::Start) AudioPlay_Manager::InGame_Play_Beetle_Appear();
    if (type == Stinik_AnimType::Gone) AudioPlay_Manager::InGame_Play_Beetle_Disappear();
    if (type != Stinik_AnimType::Shoot && GetGameObject()->ActiveInHierarchy()) StartRoutine(ReturnDefaultAfter());
}

engine::Routine Obstacle_StinkBug::ReturnDefaultAfter() {
    co_await engine::WaitSeconds(kReturnSeconds);
    ReturnDefaultAnimation();
}

void Obstacle_StinkBug::ReturnDefaultAnimation() {
    InsectParts::ShowOnly({Shoot_Anim.Get(), Start_Anim.Get(), Gone_Anim.Get()}, Shoot_Anim.Get());
    CurrentBeetleAnimType = Stinik_AnimType::Shoot;
}

void Obstacle_StinkBug::DestroyObstacle() {
    if (leaving_) return;
    // A Gone picture already showing is not set again, which would repeat its cue and start
    // another return routine.
    if (CurrentBeetleAnimType != Stinik_AnimType::Gone) SetAnimation(Stinik_AnimType::Gone);
    DestroyDelay();
}

// leaving_ makes the departure run once: a swatter hit and the queue's message arriving together
// give one cue and one LeaveAfter.
void Obstacle_StinkBug::DestroyDelay() {
    if (leaving_) return;
    leaving_ = true;
    AudioPlay_Manager::Stinkbug_Disappear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(LeaveAfter());
}

engine::Routine Obstacle_StinkBug::LeaveAfter() {
    co_await engine::WaitSeconds(kLeaveSeconds);
    leaving_ = false;
    // The pop component's entry is dealt with before the object is pooled, so it does not go on
    // naming a bug that is out of play.
    if (auto destroy = gamePlay_DestroyBubble.lock()) InsectParts::Forget(destroy->Obstacle_StinkBugObj, GetGameObject());
    InsectParts::BackToPool(GetGameObject());
}

// Does not test leaving_, so a level reset also cuts short a departure that is already waiting.
void Obstacle_StinkBug::DestroyImmidiate() {
    if (CurrentBeetleAnimType != Stinik_AnimType::Gone) SetAnimation(Stinik_AnimType::Gone);
    leaving_ = false;
    if (auto destroy = gamePlay_DestroyBubble.lock()) InsectParts::Forget(destroy->Obstacle_StinkBugObj, GetGameObject());
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_StinkBug::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillDelay());
}

engine::Routine Obstacle_StinkBug::KillDelay() {
    co_await engine::WaitSeconds(kKillDelay);
    DestroyObstacle();
}

}  // namespace FZ2
