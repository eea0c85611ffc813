#pragma once
// What the board uses of Level play: the level's clear manager, its effect
// manager, the banner-ad state, and the components of the insect and
// overlay templates that ride on bubbles. Level play builds these; the
// board only sees them through these interfaces.
//
// Services are looked up in the service registry under the interface type
// (Voxtel::Manager::Get<IGamePlay_GameClearManager>()): the play scene
// registers its real managers (or an adapter) under these keys. A missing
// service is tolerated: the call is skipped.
//
// Template components are found on the spawned template object with
// GetComponent<Interface>(); a template without one is handled as a plain
// picture (for example an ice overlay without its component goes straight
// back to the pool when it breaks).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace FZ2 {

class Bubble;

// The level's goal and result (GamePlay_GameClearManager).
class IGamePlay_GameClearManager {
public:
    virtual ~IGamePlay_GameClearManager() = default;

    int Collect_Count = 0;          // goal pieces still to collect
    int BeforeCollect_Count = 0;    // goal pieces not yet released
    int FloatingCollect_Count = 0;  // goal pieces on their way to the goal image
    // A final check has acted on the result.
    bool isClearCheck = false;
    // Endless and Plug: the pot digits of the goal ("1" ... "5"); none when
    // every pot counts.
    std::optional<std::vector<std::string>> Collect_Hole;
    // The goal image of the portrait layout (goal pieces fly to it).
    engine::ObjectRef Goal_Img_Port;

    // Level start of the clear manager (the field builder calls it first in
    // BubbleSetting).
    virtual void Force_Start() = 0;
    // The early decision after every step of a turn.
    virtual void Before_ClearCheck() = 0;
    // The final decision.
    virtual void Check_GameClear() = 0;
    // Goal display of the Boss mode (boss collectables in the map).
    virtual void SetBossGameMode() = 0;
    // Goal display of the honey-chip mode (honey chips in the map).
    virtual void SetHoneyChipGameMode() = 0;
    // The goal counter's text after a piece arrived.
    virtual void SetClearCount() {}
    // The arrival flash at the goal image and its cue.
    virtual void TargetUI_Effect() {}
};

// The level's effects (GamePlay_EffectManager).
class IGamePlay_EffectManager {
public:
    virtual ~IGamePlay_EffectManager() = default;

    // Set by the special-ball searches before a group pops; makes the pop
    // particles rainbow ones.
    bool isRainbowBubble_Destroyed = false;

    // The big rainbow burst at the object's world position.
    virtual void RainBowBubble_Destroy_Effect(engine::GameObject* position) = 0;
    // Counts one end-of-level bubble dropped from the field.
    virtual void AddLastDropBubbleCount() = 0;

    // The other effects of play (each does nothing unless implemented).
    virtual void Add_PotScoreEffect(int pot, int points, int bonus) { (void)pot, (void)points, (void)bonus; }
    virtual void Effect_BubbleInHole(engine::GameObject* pot) { (void)pot; }
    virtual void Effect_BubbleDestroyed(int posX, int posY, int kind) { (void)posX, (void)posY, (void)kind; }
    virtual void BombEffect(engine::GameObject* bubble) { (void)bubble; }
    virtual void CanonFireEffect() {}
    virtual void LongGuideLine_Effect_Spawn() {}
    virtual void LongGuideLine_Effect_DeSpawn() {}
    virtual void FireBallBubble_Spawn(engine::GameObject* bubble) { (void)bubble; }
    virtual void FireBallBubble_Despawn() {}
    virtual void RainBowBubble_Spin_Spawn(engine::GameObject* bubble) { (void)bubble; }
    virtual void RainBowBubble_Spin_Despawn() {}
    virtual void Bonus_ComboEffect(int pot) { (void)pot; }
    // Returns a pot's bonus effect to the pool 2 s later; false when not
    // handled here (the caller then returns it itself).
    virtual bool Despawn_BonusEffect(engine::GameObject* effect) { (void)effect; return false; }
    // One end-of-level bubble (thrown, or dropped from the field) landed.
    virtual void SetLastBubbleCount() {}
    virtual void SetLastDropBubbleCount() {}
    // Flies a freed honey chip to the goal, which then owns the chip; false
    // when not handled here (the caller then returns the chip itself).
    virtual bool StartDelay_Effect(engine::GameObject* chip) { (void)chip; return false; }
    // The end of a level: the firecrackers of the moves left, and the
    // boosters' glows off.
    virtual void LastFirecracker(int count) { (void)count; }
    virtual void StopBoosterGlows() {}
};

// The ad layer's banner state (the ad pool manager's IsBannerShowing).
class IBannerAdState {
public:
    virtual ~IBannerAdState() = default;
    virtual bool IsBannerShowing() const = 0;
};

// ---- Components of templates riding on bubbles ----------------------------

// "Obstacle_Ice": the ice overlay of an ice bubble.
class IObstacle_Ice {
public:
    virtual ~IObstacle_Ice() = default;
    // Appear animation and cue, then idle.
    virtual void Ice_Start() = 0;
    // Break animation; the overlay returns itself to the pool 1.5 s later.
    virtual void Ice_Obstacle_Broken() = 0;
};

// "Obstacle_Crystal_G/P/R/Y": one of the two overlays of a crystal bubble.
class IObstacle_Crystal {
public:
    virtual ~IObstacle_Crystal() = default;
    engine::WeakRef<Bubble> bubble;  // the owner
    virtual void SetInit() = 0;       // resets its animations (hidden)
    virtual void SetIdleAnim() = 0;   // shows the overlay, idle
    virtual void SetChangeAnim() = 0; // the change animation (1 s)
    virtual void SetDestroyAnim() = 0;
};

// "Obstacle_Smoke": the smoke overlay of a smoke bubble.
class IObstacle_Smoke {
public:
    virtual ~IObstacle_Smoke() = default;
    engine::WeakRef<Bubble> bubble;  // the owner
    virtual void SetInit() = 0;
    // Cue, destroy animation, detaches itself, clears the owner's
    // Smoke_Transform and returns itself to the pool 0.5 s later.
    virtual void SetAnimDestroy() = 0;
};

// The spider creature sitting on a spider bubble ("Obstacle_Spider").
class IObstacle_Spider {
public:
    virtual ~IObstacle_Spider() = default;
    // Death animation and cue; returns itself to the pool 1 s later.
    virtual void SetSpiderDied_Anim() = 0;
};

// An insect riding a bubble: "Obstacle_Ladybug", "Obstacle_Mosquito",
// "Obstacle_Mite", "Obstacle_FireFly".
class IRidingObstacle {
public:
    virtual ~IRidingObstacle() = default;
    engine::WeakRef<Bubble> bubble;  // the owner (not set for the ladybug)
    virtual void Init() = 0;
};

// The walking insect (Obstacle_InsectBug), a child of the field container.
class IObstacle_InsectBug {
public:
    virtual ~IObstacle_InsectBug() = default;
    int CurrentLine = 0;  // the grid row it walks along
    virtual void InsectBug_Move() = 0;
};

// The boss collectable ("Boss_Collect").
class IBoss_Collect {
public:
    virtual ~IBoss_Collect() = default;
    // The name of its collecting trigger area (a shot passes through it).
    static constexpr const char* kCollectArea = "Boss_Collect_TriggerBox";
    // Right after the field builder placed it: body kinematic, not dropped.
    virtual void Force_Start() = 0;
};

}  // namespace FZ2
