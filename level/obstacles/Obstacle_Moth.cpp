/*
 * Flies an obstacle to random points on request and takes it away when it is ended. Move_Start
 * begins a tween whose completion calls Move_End, and Moth_Tweener is non-empty only while a
 * flight is under way. leaving_ blocks new flights and late picture changes from the start of the
 * exit until DespawnMoth clears it.
 */
#include "level/obstacles/Obstacle_Moth.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/core/BoardRandom.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/obstacles/InsectParts.h"

namespace FZ2 {

void Obstacle_Moth::Awake() {
    ObstacleBase::Awake();
    RegisterMessage("Move_Start", [this]() { Move_Start(); });
}

void Obstacle_Moth::Show(engine::GameObject* picture) {
    InsectParts::ShowOnly({Appear_Anim.Get(), DisAppear_Anim.Get(), Stay_Anim.Get(), Move_Anim.Get()}, picture);
}

void Obstacle_Moth::Init() {
    Moth_Depth = InstanceNumber;
    Moth_Tweener.Kill();
    Moth_Tweener = {};
    leaving_ = false;
    _gamePlayDestroyBubble = InsectParts::DestroyBubble("Obstacle_Moth");
    _gamePlayGameClearManager = InsectParts::Take(LevelParts::Active().clear, "Obstacle_Moth", "clear manager");
    target_ = GetGameObject()->Position();
    MothObstacle_Start();
}

void Obstacle_Moth::MothObstacle_Start() {
    Show(Appear_Anim.Get());
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(ShowStayAfter());
}

engine::Routine Obstacle_Moth::ShowStayAfter() {
    co_await engine::WaitSeconds(kAppearSeconds);
    // A moth sent off during the appear time keeps its moving picture; Move_End shows the staying
    // one later.
    if (!leaving_ && !Moth_Tweener) Show(Stay_Anim.Get());
}

void Obstacle_Moth::Moth_Anim_Init() { Show(nullptr); }

void Obstacle_Moth::Move_Start() {
    if (leaving_) return;
    // The running flight is dropped first, so two tweens never pull at the object together.
    Moth_Tweener.Kill();
    Show(Move_Anim.Get());
    const int x = BoardRandom::Range(kMinX, kEndX);
    const int y = BoardRandom::Range(kMinY, kEndY);
    // The draws are whole hundredths, so 125 becomes 1.25; the cast comes before the division to
    // keep the fraction.
    target_ = {static_cast<float>(x) / 100.0f, static_cast<float>(y) / 100.0f, Depth()};
    Moth_Tweener = engine::Tweens::Move(GetGameObject(), target_, kFlightSeconds);
    // The weak reference makes a late completion do nothing once the moth is gone.
    Moth_Tweener.OnComplete([ref = engine::WeakRef<Obstacle_Moth>(this)] {
        if (auto* moth = ref.Get()) moth->Move_End();
    });
}

void Obstacle_Moth::Move_End() {
    Moth_Tweener = {};
    if (!leaving_) Show(Stay_Anim.Get());
}

void Obstacle_Moth::MothObstacle_End() {
    // A second call is ignored, so the cue and the despawn routine start once per exit.
    if (leaving_) return;
    leaving_ = true;
    Moth_Tweener.Kill();
    Moth_Tweener = {};
    Show(DisAppear_Anim.Get());
    AudioPlay_Manager::Butterfly_DisAppear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DespawnAfter());
}

engine::Routine Obstacle_Moth::DespawnAfter() {
    co_await engine::WaitSeconds(kLeaveSeconds);
    DespawnMoth();
}

void Obstacle_Moth::DespawnMoth() {
    // The flight is stopped before pooling, or it would go on moving a pooled object.
    Moth_Tweener.Kill();
    Moth_Tweener = {};
    Show(nullptr);
    leaving_ = false;
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_Moth::DestroyImmidiate() {
    Show(DisAppear_Anim.Get());
    DespawnMoth();
}

void Obstacle_Moth::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillDelay());
}

engine::Routine Obstacle_Moth::KillDelay() {
    co_await engine::WaitSeconds(kKillDelay);
    MothObstacle_End();
}

}  // namespace FZ2
