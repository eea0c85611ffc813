/*
 * Moves the two outer pots out of the field for a few shots and then flies them back.
 * AntObstacle_Start records the pots' places before displacing them, and everything that brings
 * them home relies on those places, so Init and then the start must run first. Countdown, kill and
 * explicit end meet in StartReturn, which runs two chained tweens per pot; the end of the right
 * pot's second tween calls DespawnAnt.
 */
#include "level/obstacles/Obstacle_Ant.h"

#include "app/sound/AudioPlay_Manager.h"
#include "engine/render/SpriteRenderer.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/obstacles/InsectParts.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;

namespace {

// The object that carries a pot's collider and picture: the hole the pot
// picture stands in (the picture itself when it stands alone).
GameObject* PotObject(engine::SpriteRenderer* picture) {
    if (!picture) return nullptr;
    GameObject* object = picture->GetGameObject();
    return object->Parent() ? object->Parent() : object;
}

// Flips x only: kAwayOffset (-8.57, 0.81, 0) becomes (8.57, 0.81, 0) for the right pot.
Vec3 Mirrored(Vec3 v) { return {-v.x, v.y, v.z}; }

}  // namespace

void Obstacle_Ant::Init() {
    _gamePlayDestroyBubble = InsectParts::DestroyBubble("Obstacle_Ant");
    // Handles from an earlier use are dropped first, so without a clear manager both stay empty
    // and the later steps skip the pots.
    _potLeft.Reset();
    _potRight.Reset();
    if (auto clear = InsectParts::Take(LevelParts::Active().clear, "Obstacle_Ant", "clear manager").lock()) {
        _potLeft = clear->Pot[0];
        _potRight = clear->Pot[4];
    }
    _potLeftTransform = PotObject(_potLeft.Get());
    _potRightTransform = PotObject(_potRight.Get());
    Ant_HP = kShots;
    potsAway_ = returning_ = false;
    leftReturn_.Kill();
    rightReturn_.Kill();
    ShowFigures(false);
}

void Obstacle_Ant::ShowFigures(bool show) {
    // The left pot's sprite decides for both sides; without a left pot the name is empty and
    // matches neither look, so no figure shows.
    const std::string& look = _potLeft ? _potLeft->SpriteName() : std::string();
    const bool purple = look == kPurplePot;
    const bool normal = look == kNormalPot;
    for (GameObject* f : {Ant_Left_normal.Get(), Ant_Right_normal.Get()})
        if (f) f->SetActive(show && normal);
    for (GameObject* f : {Ant_Left_purple.Get(), Ant_Right_purple.Get()})
        if (f) f->SetActive(show && purple);
}

void Obstacle_Ant::AntObstacle_Start() {
    GameObject* left = _potLeftTransform.Get();
    GameObject* right = _potRightTransform.Get();
    // Read before the pots jump below: the figures, the return tweens and PotsHomeNow all use
    // these places.
    if (left) leftHome_ = left->Position();
    if (right) rightHome_ = right->Position();
    // The figures stand where the pots stood.
    for (GameObject* f : {Ant_Left_normal.Get(), Ant_Left_purple.Get()})
        if (f && left) f->SetPosition({leftHome_.x, leftHome_.y + 0.3f, leftHome_.z - 2.0f});
    for (GameObject* f : {Ant_Right_normal.Get(), Ant_Right_purple.Get()})
        if (f && right) f->SetPosition({rightHome_.x, rightHome_.y + 0.3f, rightHome_.z - 2.0f});
    ShowFigures(true);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(HideFigures());
    // For example, a left pot at x -2 goes to -10.57 and a right pot at x 2 goes to 10.57, both
    // 0.81 higher.
    if (left) left->SetPosition(leftHome_ + kAwayOffset);
    if (right) right->SetPosition(rightHome_ + Mirrored(kAwayOffset));
    potsAway_ = left || right;
}

engine::Routine Obstacle_Ant::HideFigures() {
    co_await engine::WaitSeconds(kFigureSeconds);
    ShowFigures(false);
}

void Obstacle_Ant::SetAnt_HP() {
    // Tested before the decrement: from 4, four calls leave 3, 2, 1 and 0, and the fifth refills
    // and starts the return.
    if (Ant_HP <= 0) {
        Ant_HP = kShots;
        StartReturn();
    } else {
        --Ant_HP;
    }
}

void Obstacle_Ant::AntObstacle_End() { StartReturn(); }

void Obstacle_Ant::StartReturn() {
    if (returning_) return;
    returning_ = true;
    LeftPotMoveRight();
    RightPotMoveLeft();
    // Without pots there is nothing to wait for.
    if (!_potRightTransform.Get()) DespawnAnt();
}

// First leg. Both offsets have y 0.81, so the pot slides level from 8.57 to 0.57 left of its place
// before the callback starts the second leg.
void Obstacle_Ant::LeftPotMoveRight() {
    GameObject* pot = _potLeftTransform.Get();
    if (!pot) return;
    leftReturn_ = engine::Tweens::NewSequence();
    leftReturn_.SetLink(GetGameObject());
    leftReturn_.Append(engine::Tweens::Move(pot, leftHome_ + kTurnOffset, kReturnLegSeconds));
    leftReturn_.AppendCallback([self = engine::WeakRef<Obstacle_Ant>(this)] {
        if (auto* ant = self.Get()) ant->LeftPotMoveStartPoint();
    });
}

void Obstacle_Ant::RightPotMoveLeft() {
    GameObject* pot = _potRightTransform.Get();
    if (!pot) return;
    rightReturn_ = engine::Tweens::NewSequence();
    rightReturn_.SetLink(GetGameObject());
    rightReturn_.Append(engine::Tweens::Move(pot, rightHome_ + Mirrored(kTurnOffset), kReturnLegSeconds));
    rightReturn_.AppendCallback([self = engine::WeakRef<Obstacle_Ant>(this)] {
        if (auto* ant = self.Get()) ant->RightPotMoveStartPoint();
    });
}

void Obstacle_Ant::LeftPotMoveStartPoint() {
    GameObject* pot = _potLeftTransform.Get();
    if (!pot) return;
    // The second leg takes over the same field, so PotsHomeNow can kill whichever leg is running.
    leftReturn_ = engine::Tweens::NewSequence();
    leftReturn_.SetLink(GetGameObject());
    leftReturn_.Append(engine::Tweens::RotateZ(pot, -360.0f, kReturnLegSeconds, engine::RotateMode::Relative));
    leftReturn_.Join(engine::Tweens::Move(pot, leftHome_, kReturnLegSeconds));
}

void Obstacle_Ant::RightPotMoveStartPoint() {
    GameObject* pot = _potRightTransform.Get();
    if (!pot) return;
    rightReturn_ = engine::Tweens::NewSequence();
    rightReturn_.SetLink(GetGameObject());
    rightReturn_.Append(engine::Tweens::RotateZ(pot, 360.0f, kReturnLegSeconds, engine::RotateMode::Relative));
    rightReturn_.Join(engine::Tweens::Move(pot, rightHome_, kReturnLegSeconds));
    // Only the right side reports the landing; both sides fly two legs of 0.5 s each.
    rightReturn_.OnComplete([self = engine::WeakRef<Obstacle_Ant>(this)] {
        if (auto* ant = self.Get()) ant->DespawnAnt();
    });
}

void Obstacle_Ant::DespawnAnt() {
    potsAway_ = false;
    returning_ = false;
    if (auto destroy = _gamePlayDestroyBubble.lock()) {
        // Clears the flag when the pop component points at this ant or at nothing; another ant
        // registered there keeps its flag.
        if (destroy->Obstacle_AntObj.Get() == GetGameObject() || !destroy->Obstacle_AntObj) {
            destroy->isAnt = false;
            destroy->Obstacle_AntObj.Reset();
        }
    }
    ShowFigures(false);
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_Ant::DestroyObstacle() {
    AudioPlay_Manager::Ant_DisAppear();
    Ant_HP = kShots;
    StartReturn();
}

void Obstacle_Ant::PotsHomeNow() {
    leftReturn_.Kill();
    rightReturn_.Kill();
    auto upright = [](GameObject* pot, Vec3 home) {
        if (!pot) return;
        pot->SetPosition(home);
        // A tween killed in mid-turn would otherwise leave the pot tilted.
        pot->SetLocalRotationZ(0);
    };
    // With neither flag set the recorded places may be zero or belong to an earlier use, so the
    // pots are left alone.
    if (potsAway_ || returning_) {
        upright(_potLeftTransform.Get(), leftHome_);
        upright(_potRightTransform.Get(), rightHome_);
    }
}

void Obstacle_Ant::DestroyImmidiate() {
    AudioPlay_Manager::Ant_DisAppear();
    Ant_HP = kShots;
    // Must come before DespawnAnt, which clears the two flags PotsHomeNow tests; in the other
    // order the pots would stay out.
    PotsHomeNow();
    DespawnAnt();
}

void Obstacle_Ant::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillDelay());
}

engine::Routine Obstacle_Ant::KillDelay() {
    co_await engine::WaitSeconds(kKillDelay);
    DestroyObstacle();
}

}  // namespace FZ2
