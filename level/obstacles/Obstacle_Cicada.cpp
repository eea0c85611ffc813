/*
 * Closes one half of the launcher's aiming fan for a few shots and opens it again on every way
 * out. The start draws the side and narrows the fan; the countdown leads to CicadaObstacle_Out and
 * a kill to CicadaObstacle_End, and both finish through DespawnAfter. leaving_ is checked by their
 * callers, SetCicada_HP and DestroyObstacle, not by the two methods themselves.
 */
#include "level/obstacles/Obstacle_Cicada.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/core/BoardRandom.h"
#include "board/services/LauncherInsectServices.h"
#include "level/obstacles/InsectParts.h"

namespace FZ2 {

void Obstacle_Cicada::Show(engine::GameObject* picture) {
    InsectParts::ShowOnly({Appear_Anim.Get(), Stay_Anim.Get(), Out_Anim.Get(), DisAppear_Anim.Get()}, picture);
}

void Obstacle_Cicada::Init() {
    gamePlay_Canon_Top = InsectParts::Take(LevelParts::Active().aimFan, "Obstacle_Cicada", "launcher");
    _gamePlayDestroyBubble = InsectParts::DestroyBubble("Obstacle_Cicada");
    Cicada_HP = kShots;
    leaving_ = false;
    CicadaObstacle_Start();
}

void Obstacle_Cicada::CicadaObstacle_Start() {
    // The upper bound is excluded, so the draw gives 0 or 1.
    side_ = BoardRandom::Range(0, 2);
    auto fan = gamePlay_Canon_Top.lock();
    if (side_ == 1) {
        GetGameObject()->SetLocalScale({1, 1, 1});
        if (fan) {
            fan->Shoot_AimInit();
            // Angles run from 0 straight up to the left and from 360 down to the right: limits 1
            // and 300 leave 1 degree on the left and 60 on the right.
            fan->SetAimFan(kClosedLeft, kOpenRight);
        }
    } else {
        GetGameObject()->SetLocalScale({-1, 1, 1});
        if (fan) {
            fan->Shoot_AimInit();
            fan->SetAimFan(kOpenLeft, kClosedRight);
        }
    }
    Show(Appear_Anim.Get());
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(ShowStayAfter());
}

engine::Routine Obstacle_Cicada::ShowStayAfter() {
    co_await engine::WaitSeconds(kAppearSeconds);
    // A cicada already on its way out within the 2 s keeps its leaving picture.
    if (!leaving_) Show(Stay_Anim.Get());
}

void Obstacle_Cicada::ClearFlag() {
    if (auto destroy = _gamePlayDestroyBubble.lock()) {
        if (destroy->Obstacle_CicadaObj.Get() == GetGameObject() || !destroy->Obstacle_CicadaObj) {
            destroy->isCicada = false;
            destroy->Obstacle_CicadaObj.Reset();
        }
    }
}

void Obstacle_Cicada::OpenFan() {
    if (auto fan = gamePlay_Canon_Top.lock()) fan->SetAimFan(kOpenLeft, kOpenRight);
}

void Obstacle_Cicada::SetCicada_HP() {
    if (leaving_) return;
    // From 4, four calls count down to 0 and the fifth sends it away. The flag clears here at
    // once, not after the 1 s exit.
    if (Cicada_HP <= 0) {
        ClearFlag();
        Cicada_HP = kShots;
        CicadaObstacle_Out();
    } else {
        --Cicada_HP;
    }
}

void Obstacle_Cicada::CicadaObstacle_Out() {
    leaving_ = true;
    OpenFan();
    Show(Out_Anim.Get());
    AudioPlay_Manager::Cicada_DisAppear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DespawnAfter(kOutSeconds));
}

void Obstacle_Cicada::CicadaObstacle_End() {
    leaving_ = true;
    OpenFan();
    Show(DisAppear_Anim.Get());
    AudioPlay_Manager::Cicada_DisAppear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DespawnAfter(kEndSeconds));
}

engine::Routine Obstacle_Cicada::DespawnAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    DespawnCicada();
}

void Obstacle_Cicada::DespawnCicada() {
    // Null selects none of the four pictures.
    Show(nullptr);
    leaving_ = false;
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_Cicada::DestroyObstacle() {
    // The countdown may have started the exit during the kill delay; a second one would replay the
    // cue and swap the picture.
    if (leaving_) return;
    ClearFlag();
    Cicada_HP = kShots;
    CicadaObstacle_End();
}

void Obstacle_Cicada::DestroyImmidiate() {
    ClearFlag();
    Cicada_HP = kShots;
    // DespawnCicada does not touch the fan, so without this step half of it would stay closed
    // after a reset.
    OpenFan();
    DespawnCicada();
}

void Obstacle_Cicada::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillDelay());
}

engine::Routine Obstacle_Cicada::KillDelay() {
    co_await engine::WaitSeconds(kKillDelay);
    DestroyObstacle();
}

}  // namespace FZ2
