/*
 * Runs one scorpion's life on a pooled object: Init resets and places it, MoveLeft and MoveRight
 * then hand the patrol to each other through their tweens' completion callbacks, and the physics
 * callbacks feed touches to OnTouch. Pictures and movement are tied, because the end of the Start
 * picture is what normally sets off the first leg. Scorpion_HP, isMoving, leaving_ and
 * Move_Tweener are shared by these paths, and leaving_ blocks new touches and the timed starts
 * while the scorpion goes away. Both ways back to the pool refill the count and switch the
 * collider on again, so the next use starts whole.
 */
#include "level/obstacles/Obstacle_Scorpion.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "engine/physics/Collider2D.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/obstacles/BubbleCatch.h"
#include "level/obstacles/InsectParts.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;

void Obstacle_Scorpion::Init() {
    _gameClearManager = InsectParts::Take(LevelParts::Active().clear, "Obstacle_Scorpion", "clear manager");
    auto setter = InsectParts::Take(LevelParts::Active().setter, "Obstacle_Scorpion", "field builder").lock();
    _gamePlayBubbleSetter = setter;
    // Without a field builder both markers stay empty and the fixed positions below stand in: the
    // scorpion then starts at x 2.93, y -2.81, z -5 and patrols between x -2.93 and 2.93.
    Pot_Right = setter ? setter->ScorpionRightPatrolTransform : engine::ObjectRef{};
    Pot_Left = setter ? setter->ScorpionLeftPatrolTransform : engine::ObjectRef{};
    StopLeg();
    isMoving = false;
    leaving_ = false;
    Scorpion_HP = kCatches;
    SetCollider(true);
    GameObject* self = GetGameObject();
    const Vec3 right = Pot_Right ? Pot_Right->Position() : Vec3{2.9f, -3.7f, 0};
    const Vec3 left = Pot_Left ? Pot_Left->Position() : Vec3{-2.9f, -3.7f, 0};
    self->SetPosition({right.x + 0.03f, right.y + 0.89f, right.z + kDepth});
    LeftMovePos = left.x - 0.03f;
    RightMovePos = right.x + 0.03f;
    // The Start picture returns to Default after 1.0 s and starts the first leg, so the 1.1 s
    // routine normally finds isMoving set. A hit within that first second replaces the Start
    // picture, and then it is the routine that starts the patrol.
    SetAnimation(Scorpion_AnimType::Start);
    if (self->ActiveInHierarchy()) StartRoutine(SetHardMove());
}

void Obstacle_Scorpion::SetCollider(bool enabled) {
    if (!Catch_Collider) Catch_Collider = GetGameObject()->GetComponent<engine::CircleCollider2D>();
    if (auto* c = Catch_Collider.Get()) c->SetEnabled(enabled);
}

// The handle is emptied as well as killed, because ReturnDefaultAnimation and StartDefaultAfter
// take an empty Move_Tweener to mean that no leg was started. isMoving is left to the caller.
void Obstacle_Scorpion::StopLeg() {
    Move_Tweener.Kill();
    Move_Tweener = {};
}

engine::Routine Obstacle_Scorpion::SetHardMove() {
    while (GetGameObject()->ActiveInHierarchy()) {
        co_await engine::WaitSeconds(kHardMoveSeconds);
        if (!isMoving && !leaving_) MoveLeft();
    }
}

void Obstacle_Scorpion::SetAnimation(Scorpion_AnimType type) {
    // The array must follow the numeric order of Scorpion_AnimType, since the type is the index:
    // Hit is 3 and picks the fourth picture.
    GameObject* pictures[4] = {Default_Anim.Get(), Start_Anim.Get(), Kill_Anim.Get(), Hit_Anim.Get()};
    InsectParts::ShowOnly({pictures[0], pictures[1], pictures[2], pictures[3]}, pictures[static_cast<int>(type)]);
    CurrentScorpionAnimType = type;
    switch (type) {
        case Scorpion_AnimType::Start: AudioPlay_Manager::Scorpion_Appear(); break;
        case Scorpion_AnimType::Kill: AudioPlay_Manager::Scorpion_DisAppear(); break;
        case Scorpion_AnimType::Hit: AudioPlay_Manager::Scorpion_Hit(); break;
        case Scorpion_AnimType::Default: break;
    }
    if (type != Scorpion_AnimType::Default && GetGameObject()->ActiveInHierarchy())
        StartRoutine(ReturnDefaultAfter(type, kReturnSeconds));
}

engine::Routine Obstacle_Scorpion::ReturnDefaultAfter(Scorpion_AnimType type, float seconds) {
    co_await engine::WaitSeconds(seconds);
    ReturnDefaultAnimation(type);
}

void Obstacle_Scorpion::ReturnDefaultAnimation(Scorpion_AnimType type) {
    // Read before the type is overwritten below. A returning Hit, or Force_End with Default, only
    // swaps the picture and never starts a leg.
    const bool startShown = CurrentScorpionAnimType == Scorpion_AnimType::Start;
    InsectParts::ShowOnly({Default_Anim.Get(), Start_Anim.Get(), Kill_Anim.Get(), Hit_Anim.Get()}, Default_Anim.Get());
    CurrentScorpionAnimType = Scorpion_AnimType::Default;
    if ((type == Scorpion_AnimType::Start || type == Scorpion_AnimType::Kill) && startShown && !Move_Tweener &&
        !leaving_)
        MoveLeft();
}

void Obstacle_Scorpion::StartDefaultAnim() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(StartDefaultAfter());
}

engine::Routine Obstacle_Scorpion::StartDefaultAfter() {
    co_await engine::WaitSeconds(1.0);
    if (!Move_Tweener) MoveLeft();
}

void Obstacle_Scorpion::MoveLeft() {
    GameObject* self = GetGameObject();
    if (!self->ActiveInHierarchy()) {
        isMoving = false;
        StopLeg();
        return;
    }
    isMoving = true;
    const Vec3 p = self->Position();
    // Only x changes on a leg; y is kept from the current position and z is set to kDepth itself,
    // not added to the marker's z as in Init.
    Move_Tweener = engine::Tweens::Move(self, {LeftMovePos, p.y, kDepth}, kLegSeconds);
    // The callback holds a weak reference, so a leg that outlives the component ends without
    // touching it. MoveRight does the same on the way back.
    Move_Tweener.OnComplete([ref = engine::WeakRef<Obstacle_Scorpion>(this)] {
        if (auto* s = ref.Get()) s->MoveRight();
    });
    self->SetLocalScale({1, 1, 1});
}

void Obstacle_Scorpion::MoveRight() {
    GameObject* self = GetGameObject();
    if (!self->ActiveInHierarchy()) {
        isMoving = false;
        StopLeg();
        return;
    }
    isMoving = true;
    const Vec3 p = self->Position();
    Move_Tweener = engine::Tweens::Move(self, {RightMovePos, p.y, kDepth}, kLegSeconds);
    Move_Tweener.OnComplete([ref = engine::WeakRef<Obstacle_Scorpion>(this)] {
        if (auto* s = ref.Get()) s->MoveLeft();
    });
    self->SetLocalScale({-1, 1, 1});
}

void Obstacle_Scorpion::OnTriggerEnter2D(engine::Collider2D& other) { OnTouch(*other.GetGameObject()); }

void Obstacle_Scorpion::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) OnTouch(*collision.gameObject);
}

// Both physics callbacks end here, and anything that is not a falling bubble is ignored. The count
// is tested before it is lowered: five bubbles take it from 5 to 0, and the sixth finds 0, gets
// the effect but is not caught, and sends the scorpion away.
void Obstacle_Scorpion::OnTouch(GameObject& other) {
    if (leaving_) return;
    Bubble* bubble = BubbleCatch::FallingBubble(other);
    if (!bubble) return;
    BubbleCatch::Effect_BubbleDestroyed(bubble->GetGameObject(), bubble->CurrentBubbleType);
    if (Scorpion_HP <= 0) {
        SetAnimation(Scorpion_AnimType::Kill);
        DestroyDelay();
        return;
    }
    BubbleCatch::Catch(*bubble);
    SetAnimation(Scorpion_AnimType::Hit);
    --Scorpion_HP;
}

void Obstacle_Scorpion::DestroyDelay() {
    StopLeg();
    SetCollider(false);
    // A second call during the 0.5 s wait stops here, so only one LeaveAfter runs.
    if (leaving_) return;
    leaving_ = true;
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(LeaveAfter(kLeaveSeconds));
}

// The state is restored before the object goes back to the pool, and leaving_ is cleared only now
// so that neither touches nor the 1.1 s routine act during the wait.
engine::Routine Obstacle_Scorpion::LeaveAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    Scorpion_HP = kCatches;
    SetCollider(true);
    leaving_ = false;
    isMoving = false;
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_Scorpion::DestroyObstacle() {
    StopLeg();
    isMoving = false;
    leaving_ = false;
    Scorpion_HP = kCatches;
    SetCollider(true);
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_Scorpion::DestroyImmidiate() { DestroyObstacle(); }

void Obstacle_Scorpion::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillDelay());
}

engine::Routine Obstacle_Scorpion::KillDelay() {
    co_await engine::WaitSeconds(kKillDelay);
    SetAnimation(Scorpion_AnimType::Kill);
    DestroyDelay();
}

}  // namespace FZ2
