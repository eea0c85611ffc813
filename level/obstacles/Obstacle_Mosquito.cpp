/*
 * Runs a rider that counts shots down in digits, blackens its bubble on the last one and flies
 * off. SetMosquito_HP does the counting and the blackening, then hands over to
 * MosquitoObstacle_Out. That exit and MosquitoObstacle_End share OutRoutine and finish in
 * DespawnMosquito, while MosquitoObstacle_Destroy leaves the bubble first and pools itself. All
 * exits set leaving_ and stop older routines before going on, and Init clears that state for the
 * next use.
 */
#include "level/obstacles/Obstacle_Mosquito.h"

#include <string>

#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/services/BoardParts.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;
using engine::GameObject;

void Obstacle_Mosquito::Awake() {
    ObstacleBase::Awake();
    GameObject* root = GetGameObject();
    Appear_Anim = Pictures::Child(root, "Appear_Anim");
    Out_Anim = Pictures::Child(root, "Out_Anim");
    DisAppear_Anim = Pictures::Child(root, "DisAppear_Anim");
    for (int i = 0; i <= kShots; ++i) Digits[static_cast<size_t>(i)] = Pictures::Child(root, "Mosquito_" + std::to_string(i));
}

void Obstacle_Mosquito::Mosquito_Anim_Init() {
    Pictures::HideAll({&Appear_Anim, &Out_Anim, &DisAppear_Anim});
    for (const auto& d : Digits) Pictures::Hide(d);
}

void Obstacle_Mosquito::ShowDigit(int count) {
    if (count >= 0 && count <= kShots) Pictures::Show(Digits[static_cast<size_t>(count)]);
}

void Obstacle_Mosquito::Init() {
    StopAllRoutines();
    leaving_ = false;
    Mosquito_Anim_Init();
    _gamePlayDestroyBubble = BoardParts::Active().destroyBubble;
    Mosquito_HP = kShots;
    MosquitoObstacle_Start();
}

void Obstacle_Mosquito::MosquitoObstacle_Start() {
    Mosquito_Anim_Init();
    Pictures::Show(Appear_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(StartRoutineBody());
}

// The digit is taken from the count after the wait: with one shot counted during the appear
// picture, it shows 3 and not 4.
engine::Routine Obstacle_Mosquito::StartRoutineBody() {
    co_await engine::WaitSeconds(2.0);
    Mosquito_Anim_Init();
    AudioPlay_Manager::Mosquito_Idle();
    ShowDigit(Mosquito_HP);
}

void Obstacle_Mosquito::SetMosquito_HP() {
    if (leaving_) return;
    Mosquito_HP -= 1;
    // Starting from 4, three shots give 3, 2 and 1 and return here; the fourth gives 0 and
    // blackens the bubble.
    if (Mosquito_HP >= 1 && Mosquito_HP <= 3) {
        AudioPlay_Manager::Mosquito_End();
        Mosquito_Anim_Init();
        ShowDigit(Mosquito_HP);
        return;
    }
    if (Mosquito_HP > 0) return;
    AudioPlay_Manager::Mosquito_End();
    Pictures::MoveUnderPool(GetGameObject());
    if (Bubble* b = bubble.Get()) {
        // The link is cleared for the redraw and set again after it. Without the second step
        // DespawnMosquito would find that the bubble no longer holds this object and would bypass
        // it.
        b->Mosquito_Transform.Reset();
        b->CurrentBubbleType = BubbleType::O41;
        b->CurrentObstacleType = ObstacleType::O41;
        const bool rowHeld = b->isInsectBug;  // the redraw forgets the row bug's mark
        b->SetBubbleImg();
        b->isInsectBug = rowHeld;
        b->Mosquito_Transform = GetGameObject();
    }
    // The refilled count doesn't show, because MosquitoObstacle_Out asks for digit 0 outright and
    // stops any routine that would read the count.
    Mosquito_HP = kShots;
    MosquitoObstacle_Out();
}

void Obstacle_Mosquito::MosquitoObstacle_Out() {
    leaving_ = true;
    StopAllRoutines();
    Mosquito_Anim_Init();
    ShowDigit(0);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(OutRoutine(false));
}

void Obstacle_Mosquito::MosquitoObstacle_End() {
    leaving_ = true;
    StopAllRoutines();
    Mosquito_Anim_Init();
    ShowDigit(0);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(OutRoutine(true));
}

// Both exits take 1.2 s in all, 0.2 s on digit 0 and 1 s on the last picture; `dying` only chooses
// the picture and adds the cue.
engine::Routine Obstacle_Mosquito::OutRoutine(bool dying) {
    co_await engine::WaitSeconds(0.2);
    Mosquito_Anim_Init();
    if (dying) {
        Pictures::Show(DisAppear_Anim);
        AudioPlay_Manager::Mosquito_Die();
    } else {
        Pictures::Show(Out_Anim);
    }
    co_await engine::WaitSeconds(1.0);
    DespawnMosquito();
}

void Obstacle_Mosquito::DespawnMosquito() {
    Mosquito_Anim_Init();
    Bubble* b = bubble.Get();
    if (b && b->Mosquito_Transform.Get() == GetGameObject()) b->DespawnMosquitoBubble();
    else Pictures::GiveBack(GetGameObject());
}

// Once off the bubble, the mosquito can play its picture for 2 s whatever becomes of the bubble,
// so DestroyRoutine pools it directly.
void Obstacle_Mosquito::MosquitoObstacle_Destroy() {
    leaving_ = true;
    StopAllRoutines();
    Pictures::MoveUnderPool(GetGameObject());
    Mosquito_Anim_Init();
    AudioPlay_Manager::Mosquito_Die();
    Pictures::Show(DisAppear_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DestroyRoutine());
}

engine::Routine Obstacle_Mosquito::DestroyRoutine() {
    co_await engine::WaitSeconds(2.0);
    Mosquito_Anim_Init();
    Pictures::GiveBack(GetGameObject());
}

void Obstacle_Mosquito::DestroyImmidiate() {
    leaving_ = true;
    StopAllRoutines();
    Mosquito_Anim_Init();
    ShowDigit(0);
    Pictures::Show(DisAppear_Anim);
    DespawnMosquito();
}

// Shots go on counting during the delay, and an exit that starts first stops this routine with the
// others.
void Obstacle_Mosquito::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillRoutine());
}

engine::Routine Obstacle_Mosquito::KillRoutine() {
    co_await engine::WaitSeconds(kKillDelay);
    DestroyObstacle();
}

}  // namespace FZ2
