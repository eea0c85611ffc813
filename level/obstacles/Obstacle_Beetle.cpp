/*
 * Catches falling bubbles until its catches are used up, then leaves for the pool. Both kinds of
 * contact end in OnTouch, which either catches the bubble or calls DestroyObstacle. From there
 * DestroyDelay turns the collider off and starts the timed LeaveAfter, with leaving_ blocking
 * further catches and a second departure. DestroyImmidiate does the same clean-up without waiting.
 */
#include "level/obstacles/Obstacle_Beetle.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "engine/physics/Collider2D.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/obstacles/BubbleCatch.h"
#include "level/obstacles/InsectParts.h"

namespace FZ2 {

using engine::GameObject;

void Obstacle_Beetle::Init() {
    _gamePlayDestroyBubble = InsectParts::DestroyBubble("Obstacle_Beetle");
    _gameClearManager = InsectParts::Take(LevelParts::Active().clear, "Obstacle_Beetle", "clear manager");
    _gamePlayBubbleSetter = InsectParts::Take(LevelParts::Active().setter, "Obstacle_Beetle", "field builder");
    Beetle_HP = kCatches;
    leaving_ = false;
    SetCollider(true);
    SetAnimation(Beetle_AnimType::Start);
}

void Obstacle_Beetle::SetCollider(bool enabled) {
    // Looked up on first use and then kept; a template without a circle collider is tolerated.
    if (!Catch_Collider) Catch_Collider = GetGameObject()->GetComponent<engine::CircleCollider2D>();
    if (auto* c = Catch_Collider.Get()) c->SetEnabled(enabled);
}

void Obstacle_Beetle::SetAnimation(Beetle_AnimType type) {
    // Indexed by the value of Beetle_AnimType, so the order must match the enum: Hit is 3 and
    // picks Hit_Anim.
    GameObject* pictures[4] = {Default_Anim.Get(), Start_Anim.Get(), Gone_Anim.Get(), Hit_Anim.Get()};
    InsectParts::ShowOnly({pictures[0], pictures[1], pictures[2], pictures[3]}, pictures[static_cast<int>(type)]);
    CurrentBeetleAnimType = type;
    switch (type) {
        case Beetle_AnimType::Start: AudioPlay_Manager::InGame_Play_Beetle_Appear(); break;
        case Beetle_AnimType::Gone: AudioPlay_Manager::InGame_Play_Beetle_Disappear(); break;
        case Beetle_AnimType::Hit: AudioPlay_Manager::InGame_Play_Beetle_Hit(); break;
        case Beetle_AnimType::Default: break;
    }
    // Default needs no way back, and the timer is started only on an active object.
    if (type != Beetle_AnimType::Default && GetGameObject()->ActiveInHierarchy())
        StartRoutine(ReturnDefaultAfter(kReturnSeconds));
}

engine::Routine Obstacle_Beetle::ReturnDefaultAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    ReturnDefaultAnimation();
}

void Obstacle_Beetle::ReturnDefaultAnimation() {
    InsectParts::ShowOnly({Default_Anim.Get(), Start_Anim.Get(), Gone_Anim.Get(), Hit_Anim.Get()}, Default_Anim.Get());
    CurrentBeetleAnimType = Beetle_AnimType::Default;
}

void Obstacle_Beetle::OnTriggerEnter2D(engine::Collider2D& other) { OnTouch(*other.GetGameObject()); }

void Obstacle_Beetle::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) OnTouch(*collision.gameObject);
}

void Obstacle_Beetle::OnTouch(GameObject& other) {
    if (leaving_) return;
    Bubble* bubble = BubbleCatch::FallingBubble(other);
    if (!bubble) return;
    BubbleCatch::Effect_BubbleDestroyed(bubble->GetGameObject(), bubble->CurrentBubbleType);
    // Ten catches take the count from 10 to 0; the eleventh falling bubble finds 0 and sends the
    // beetle away uncaught. The effect above plays in both cases.
    if (Beetle_HP <= 0) {
        DestroyObstacle();
        return;
    }
    BubbleCatch::Catch(*bubble);
    SetAnimation(Beetle_AnimType::Hit);
    --Beetle_HP;
}

void Obstacle_Beetle::DestroyObstacle() {
    // Keeps the disappear cue from playing again while the Gone picture is already up.
    if (CurrentBeetleAnimType != Beetle_AnimType::Gone) SetAnimation(Beetle_AnimType::Gone);
    DestroyDelay();
}

void Obstacle_Beetle::DestroyDelay() {
    SetCollider(false);
    if (leaving_) return;
    // Set before the wait, so that a kill arriving during the 0.5 s does not start a second
    // LeaveAfter.
    leaving_ = true;
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(LeaveAfter(kLeaveSeconds));
}

engine::Routine Obstacle_Beetle::LeaveAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // isBeetle stays set through the wait and falls only now, just before the object returns to
    // the pool.
    ClearFlag();
    Beetle_HP = kCatches;
    SetCollider(true);
    leaving_ = false;
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_Beetle::ClearFlag() {
    if (auto destroy = _gamePlayDestroyBubble.lock()) {
        // Leaves the flag alone if a different beetle is registered there.
        if (destroy->Obstacle_BeetleObj.Get() == GetGameObject() || !destroy->Obstacle_BeetleObj) {
            destroy->isBeetle = false;
            destroy->Obstacle_BeetleObj.Reset();
        }
    }
}

void Obstacle_Beetle::DestroyImmidiate() {
    SetAnimation(Beetle_AnimType::Gone);
    SetCollider(false);
    ClearFlag();
    Beetle_HP = kCatches;
    // The collider goes back to the pool enabled, as it does after LeaveAfter.
    SetCollider(true);
    leaving_ = false;
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_Beetle::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillDelay());
}

engine::Routine Obstacle_Beetle::KillDelay() {
    co_await engine::WaitSeconds(kKillDelay);
    DestroyObstacle();
}

}  // namespace FZ2
