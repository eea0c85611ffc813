/*
 * Shows a butterfly for a number of shots and then returns it to the pool. The countdown arrives
 * as a message registered in Awake, while Init starts the appear picture and the count. leaving_
 * joins the timed steps: it stops the countdown, a second departure and a late change to the Stay
 * picture.
 */
#include "level/obstacles/Obstacle_Butterfly.h"

#include "app/sound/AudioPlay_Manager.h"
#include "level/obstacles/InsectParts.h"

namespace FZ2 {

void Obstacle_Butterfly::Awake() {
    ObstacleBase::Awake();
    // Senders reach the countdown by this name, so the string must stay the same as theirs.
    RegisterMessage("SetButterfly_HP", [this]() { SetButterfly_HP(); });
}

void Obstacle_Butterfly::ButterflyObstacle_Start() {
    Butterfly_HP = kShots;
    leaving_ = false;
    InsectParts::ShowOnly({Appear_Anim.Get(), Stay_Anim.Get()}, Appear_Anim.Get());
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(ShowStayAfter());
}

engine::Routine Obstacle_Butterfly::ShowStayAfter() {
    co_await engine::WaitSeconds(kAppearSeconds);
    // If it began to leave within the 0.3 s, the leaving picture must not be replaced by Stay.
    if (!leaving_) InsectParts::ShowOnly({Appear_Anim.Get(), Stay_Anim.Get()}, Stay_Anim.Get());
}

void Obstacle_Butterfly::SetButterfly_HP() {
    if (leaving_) return;
    // From 6, six messages bring the count to 0; the seventh refills it and starts the departure.
    if (Butterfly_HP <= 0) {
        Butterfly_HP = kShots;
        ButterflyObstacle_End();
    } else {
        --Butterfly_HP;
    }
}

void Obstacle_Butterfly::ButterflyObstacle_End() {
    if (leaving_) return;
    leaving_ = true;
    InsectParts::ShowOnly({Appear_Anim.Get(), Stay_Anim.Get()}, Appear_Anim.Get());
    AudioPlay_Manager::Butterfly_DisAppear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DespawnAfter());
}

engine::Routine Obstacle_Butterfly::DespawnAfter() {
    co_await engine::WaitSeconds(kLeaveSeconds);
    DespawnButterfly();
}

void Obstacle_Butterfly::DespawnButterfly() {
    InsectParts::HideAll({Appear_Anim.Get(), Stay_Anim.Get()});
    // Cleared for the next use, since countdown and departure both refuse to run while it is set.
    leaving_ = false;
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_Butterfly::DestroyObstacle() {
    Butterfly_HP = kShots;
    ButterflyObstacle_End();
}

void Obstacle_Butterfly::DestroyImmidiate() {
    Butterfly_HP = kShots;
    DespawnButterfly();
}

void Obstacle_Butterfly::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillDelay());
}

engine::Routine Obstacle_Butterfly::KillDelay() {
    co_await engine::WaitSeconds(kKillDelay);
    DestroyObstacle();
}

}  // namespace FZ2
