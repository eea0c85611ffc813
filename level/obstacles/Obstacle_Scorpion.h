#pragma once
// Obstacle_Scorpion (kind O4): patrols to and fro along the pot row between
// the field builder's two patrol markers (3 s a leg, facing its way) and
// catches falling bubbles on its way (BubbleCatch), 5 of them; the next
// falling bubble it meets makes it leave (Kill, DestroyDelay) and falls on.
// Any number of scorpions may be out, each with its own count.
//
// Init: placed at the right marker + (0.03, 0.89), 5 nearer the camera; the
// patrol ends at the markers' x -0.03 and +0.03; Start picture, and a
// routine that every 1.1 s starts the left leg when no leg runs. The return
// to Default of the Start or Kill picture also starts the left leg when the
// Start picture still shows and no leg was started. DestroyDelay: the leg
// stops, the collider goes off at once, 0.5 s later the count is refilled
// and the scorpion goes back to the pool. Kill_Start: 0.1 s, Kill picture,
// DestroyDelay. DestroyImmidiate: back to the pool at once, no picture, no
// cue.
//
// Template "Obstacle_Scorpion" in "IngamePool". Main thread only.
#include <memory>

#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/physics/Contacts.h"
#include "level/obstacles/ObstacleBase.h"

namespace engine {
class CircleCollider2D;
}

namespace FZ2 {

class GamePlay_GameClearManager;
class GamePlay_BubbleSetter;

enum class Scorpion_AnimType { Default = 0, Start = 1, Kill = 2, Hit = 3 };

class Obstacle_Scorpion : public ObstacleBase,
                          public IObstacleStart,
                          public engine::ITriggerListener,
                          public engine::ICollisionListener {
public:
    static constexpr int kCatches = 5;
    static constexpr float kLegSeconds = 3.0f;
    static constexpr float kHardMoveSeconds = 1.1f;
    static constexpr float kReturnSeconds = 1.0f;
    static constexpr float kLeaveSeconds = 0.5f;
    static constexpr float kDepth = -5.0f;

    int Scorpion_HP = kCatches;
    engine::ObjectRef Default_Anim, Start_Anim, Kill_Anim, Hit_Anim;
    bool isMoving = false;
    Scorpion_AnimType CurrentScorpionAnimType = Scorpion_AnimType::Default;
    engine::ObjectRef Pot_Right, Pot_Left;
    float LeftMovePos = 0, RightMovePos = 0;
    engine::Tween Move_Tweener;
    std::weak_ptr<GamePlay_GameClearManager> _gameClearManager;
    std::weak_ptr<GamePlay_BubbleSetter> _gamePlayBubbleSetter;
    engine::WeakRef<engine::CircleCollider2D> Catch_Collider;

    void Init() override;
    void SetAnimation(Scorpion_AnimType type);
    void ReturnDefaultAnimation(Scorpion_AnimType type);
    void StartDefaultAnim();
    void Force_End() { ReturnDefaultAnimation(Scorpion_AnimType::Default); }
    Scorpion_AnimType GetCurrentScorpionAnim() const { return CurrentScorpionAnimType; }
    void MoveLeft();
    void MoveRight();
    void DestroyDelay();
    void AddBeetle_HP() { Scorpion_HP = kCatches; }
    void DestroyObstacle();
    void DestroyImmidiate() override;
    void Kill_Start() override;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTouch(engine::GameObject& other);

    bool Leaving() const { return leaving_; }

private:
    engine::Routine SetHardMove();
    engine::Routine ReturnDefaultAfter(Scorpion_AnimType type, float seconds);
    engine::Routine StartDefaultAfter();
    engine::Routine LeaveAfter(float seconds);
    engine::Routine KillDelay();
    void SetCollider(bool enabled);
    void StopLeg();

    bool leaving_ = false;
};

}  // namespace FZ2
