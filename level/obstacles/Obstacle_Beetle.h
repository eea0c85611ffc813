#pragma once
// Obstacle_Beetle (kind O2): sits above pot 3 and catches falling bubbles
// before they reach a pot (BubbleCatch): a caught bubble earns nothing.
//
// Pictures (children, exactly one shown): Default, Start (with its appear
// cue), Gone (disappear cue), Hit (hit cue); every one but Default goes
// back to Default 1 s later (a later picture does not cancel an earlier
// return). Catching: the trigger collider on its kinematic body meets a
// falling bubble; with catches left the bubble is caught (Hit, one catch
// fewer); with none left the beetle leaves instead (Gone, DestroyDelay) and
// the bubble falls on. DestroyDelay switches the collider off at once and,
// 0.5 s later, clears the pop component's isBeetle, refills the catches to
// 10 and goes back to the pool. A second release refills (AddBeetle_HP).
// Kill_Start: 0.1 s, then Gone and DestroyDelay. DestroyImmidiate: Gone
// with its cue, straight back to the pool.
//
// Template "Obstacle_Beetle" in "IngamePool". Main thread only.
#include <memory>

#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Routine.h"
#include "engine/physics/Contacts.h"
#include "level/obstacles/ObstacleBase.h"

namespace engine {
class CircleCollider2D;
}

namespace FZ2 {

class Bubble;
class GamePlay_DestroyBubble;
class GamePlay_GameClearManager;
class GamePlay_BubbleSetter;

enum class Beetle_AnimType { Default = 0, Start = 1, Gone = 2, Hit = 3 };

class Obstacle_Beetle : public ObstacleBase,
                        public IObstacleStart,
                        public IObstacle_Beetle,
                        public engine::ITriggerListener,
                        public engine::ICollisionListener {
public:
    static constexpr int kCatches = 10;
    static constexpr float kReturnSeconds = 1.0f;
    static constexpr float kLeaveSeconds = 0.5f;

    int Beetle_HP = kCatches;
    engine::ObjectRef Default_Anim, Start_Anim, Gone_Anim, Hit_Anim;
    Beetle_AnimType CurrentBeetleAnimType = Beetle_AnimType::Default;
    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    std::weak_ptr<GamePlay_GameClearManager> _gameClearManager;
    std::weak_ptr<GamePlay_BubbleSetter> _gamePlayBubbleSetter;
    engine::WeakRef<engine::CircleCollider2D> Catch_Collider;

    void Init() override;
    void SetAnimation(Beetle_AnimType type);
    void ReturnDefaultAnimation();
    void Force_End() { ReturnDefaultAnimation(); }
    Beetle_AnimType GetCurrentBeetleAnim() const { return CurrentBeetleAnimType; }
    void DestroyDelay();
    void AddBeetle_HP() override { Beetle_HP = kCatches; }
    void DestroyObstacle();
    void DestroyImmidiate() override;
    void Kill_Start() override;

    // The contact of a falling bubble (trigger or solid pair).
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTouch(engine::GameObject& other);

    // Leaving (collider off, waiting for the pool).
    bool Leaving() const { return leaving_; }

private:
    engine::Routine ReturnDefaultAfter(float seconds);
    engine::Routine LeaveAfter(float seconds);
    engine::Routine KillDelay();
    void SetCollider(bool enabled);
    void ClearFlag();

    bool leaving_ = false;
};

}  // namespace FZ2
