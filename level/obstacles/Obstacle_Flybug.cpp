/*
 * Keeps a bug on the swap button for a number of shots and then takes it away. Init places it and
 * refills the countdown, SetFlybug_HP counts down, and both the countdown and a kill leave through
 * FlybugObstacle_End. The lock itself is the pop component's isFlybug, which is cleared as the
 * exit begins, so swapping works again before the leaving picture is over.
 */
#include "level/obstacles/Obstacle_Flybug.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "level/obstacles/InsectParts.h"

namespace FZ2 {

void Obstacle_Flybug::Show(engine::GameObject* picture) {
    InsectParts::ShowOnly({Appear_Anim.Get(), Stay_Anim.Get(), DisAppear_Anim.Get()}, picture);
}

void Obstacle_Flybug::Init() {
    _gamePlayDestroyBubble = InsectParts::DestroyBubble("Obstacle_Flybug");
    auto shoot = InsectParts::Take(LevelParts::Active().shootManager, "Obstacle_Flybug", "shot queue").lock();
    SwapButton = shoot ? shoot->SwapButtonTrasnform : engine::ObjectRef{};
    Flybug_HP = kShots;
    leaving_ = false;
    FlyObstacle_Start();
}

void Obstacle_Flybug::FlyObstacle_Start() {
    // The place is read once: a button at (1, -3, 0) puts the bug at (1.2, -2.8, -0.1), and it
    // does not follow later moves. Without a button it stays where it is.
    if (engine::GameObject* button = SwapButton.Get()) {
        const engine::Vec3 p = button->Position();
        GetGameObject()->SetPosition({p.x + 0.2f, p.y + 0.2f, p.z - 0.1f});
    }
    Show(Appear_Anim.Get());
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(ShowStayAfter());
}

engine::Routine Obstacle_Flybug::ShowStayAfter() {
    co_await engine::WaitSeconds(kAppearSeconds);
    // A bug sent away within the first half second keeps its leaving picture.
    if (!leaving_) Show(Stay_Anim.Get());
}

void Obstacle_Flybug::ClearFlag() {
    if (auto destroy = _gamePlayDestroyBubble.lock()) {
        // Another flybug may be registered by now; its lock must not be undone by this one's exit.
        // An empty reference counts as this bug's own.
        if (destroy->Obstacle_FlybugObj.Get() == GetGameObject() || !destroy->Obstacle_FlybugObj) {
            destroy->isFlybug = false;
            destroy->Obstacle_FlybugObj.Reset();
        }
    }
}

void Obstacle_Flybug::SetFlybug_HP() {
    if (leaving_) return;
    if (Flybug_HP <= 0) {
        ClearFlag();
        Flybug_HP = kShots;
        FlybugObstacle_End();
    } else {
        --Flybug_HP;
    }
}

void Obstacle_Flybug::FlybugObstacle_End() {
    leaving_ = true;
    Show(DisAppear_Anim.Get());
    AudioPlay_Manager::Flybug_DisAppear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DespawnAfter());
}

engine::Routine Obstacle_Flybug::DespawnAfter() {
    co_await engine::WaitSeconds(kLeaveSeconds);
    DespawnFlybug();
}

void Obstacle_Flybug::DespawnFlybug() {
    Show(nullptr);
    leaving_ = false;
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_Flybug::DestroyObstacle() {
    if (leaving_) return;
    ClearFlag();
    Flybug_HP = kShots;
    FlybugObstacle_End();
}

// Plays no picture or cue and ignores leaving_, so a bug already on its way out is pooled at once
// too.
void Obstacle_Flybug::DestroyImmidiate() {
    ClearFlag();
    Flybug_HP = kShots;
    DespawnFlybug();
}

void Obstacle_Flybug::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillDelay());
}

engine::Routine Obstacle_Flybug::KillDelay() {
    co_await engine::WaitSeconds(kKillDelay);
    // If the countdown has started an exit during the wait, this call returns at once.
    DestroyObstacle();
}

}  // namespace FZ2
