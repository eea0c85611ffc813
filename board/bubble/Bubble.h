#pragma once
// Bubble: the component on every bubble object of the play scene.
//
// One pooled bubble object ("IngamePool") serves in turn as the ready or
// next bubble of the launcher, as a flying shot, as the occupant of a grid
// cell, as a falling bubble and as an end-of-level bonus bubble. The
// component carries the bubble's kind and the goal pieces it holds, the
// insect or blocker on it, the visual children attached to it (bees, spike,
// tornado, ice, crystal, smoke, riding insects), its grid cell and the pot
// score state.
//
// Life of a bubble object: resting in the pool -> taken by the field builder
// (cell set, SetBubbleImg) or by the shot queue (no cell, kind set,
// SetBubbleImg) -> flying -> in a grid cell until popped or dropped -> back
// in the pool (Despawn). The temporary kinds (web, spider, larva, ice,
// crystal, smoke) keep the bubble's colour in BeforeBubbleType and go back
// to it through ReturnBeforeColor / ReturnSmokeColor.
//
// The template. A bubble template is a root object with this component, a
// CircleCollider2D, a RigidBody2D (kinematic) and two children holding
// SpriteRenderers: "BubbleImg" (the ball image) and "ObstacleImg" (the
// creature drawn on the ball); a honey-chip template also has the four
// colour faces "Honeychip_Green", "Honeychip_Purple", "Honeychip_Red" and
// "Honeychip_Yellow". The component finds these by name
// (board/scene/BoardTemplates.h builds such templates). Every attached child
// is a template object of the same pool, parented to the bubble and handed
// back to the pool (re-parented to the pool root first, and only while the
// pool reports it spawned) when it is removed.
//
// Services. Init fetches the play scene's services from the registry: the
// field builder and the cluster finder under their own classes, the others
// under the interfaces of board/services. References to them and to other
// bubbles are weak.
//
// The shot road (flight, landing, fall: Shoot, SetReadyState,
// CheckCloseRange, SetPositionHoneyChip, Drop, CheckCurrentDestroyBallCount,
// CheckEndlessBubbleCount) belongs to the shot road. Of these, the field
// calls Drop, SetReadyState and SetPositionHoneyChip, which forward to the
// registry's IBubbleShotRoad until the shot road defines them here.
//
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/core/BoardTypes.h"
#include "board/core/BubbleTile.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace engine {
class SpriteRenderer;
class CircleCollider2D;
class RigidBody2D;
}  // namespace engine

namespace FZ2 {

class GamePlay_BubbleSetter;
class GamePlay_SameBubbleFinder;
class IGamePlay_ShootManager;
class IGamePlay_GameClearManager;
class IGamePlay_DestroyBubble;
class IGamePlay_EffectManager;
class IGamePlay_ComboManager;
class IBubbleShotRoad;
class IGamePlay_BubbleSetter;

class Bubble : public engine::Component {
public:
    // Names of the template children the component binds to.
    static constexpr std::string_view kBallImageChild = "BubbleImg";
    static constexpr std::string_view kCreatureImageChild = "ObstacleImg";

    Bubble() = default;

    // ---- Scores (defaults; a template may set others) ---------------------
    int STANDARD_SCORE = 100;  // base score of a falling bubble
    int POT_1_SCORE = 250;
    int POT_2_SCORE = 500;
    int POT_3_SCORE = 1000;
    int POT_4_SCORE = 500;
    int POT_5_SCORE = 250;
    int BONUS_1or5_CNT = 2;  // pot multiplier of the acorns "Bonus_1" and "Bonus_5"
    int BONUS_2or4_CNT = 3;  // pot multiplier of the acorns "Bonus_2" and "Bonus_4"

    // ---- Kind ------------------------------------------------------------
    BubbleType CurrentBubbleType = BubbleType::None;
    ObstacleType CurrentObstacleType = ObstacleType::None;
    CollectType CurrentCollectType = CollectType::None;
    HoneyCombType CurrentHoneyCombType = HoneyCombType::None;
    HoneyChipType CurrentHoneyChipType = HoneyChipType::None;
    ClusterType CurrentClusterType = ClusterType::None;
    HoneyChipColorType CurrentHoneyChipColorType = HoneyChipColorType::None;
    FZ2::CurrentObstacle CurrentObstacle = FZ2::CurrentObstacle::None;  // insect riding in play
    // The kind to return to when a temporary kind ends.
    BubbleType BeforeBubbleType = BubbleType::None;

    // ---- Services (taken by Init from BoardParts::Active) --------------------------------------
    std::weak_ptr<GamePlay_SameBubbleFinder> _gamePlaySameBubbleFinder;
    std::weak_ptr<IGamePlay_BubbleSetter> _gamePlayBubbleSetter;
    std::weak_ptr<IGamePlay_ShootManager> _gamePlayShootManager;
    std::weak_ptr<IGamePlay_GameClearManager> _gameClearManager;
    std::weak_ptr<IGamePlay_DestroyBubble> _gamePlayDestroyBubble;
    std::weak_ptr<IGamePlay_EffectManager> _gamePlayEffectManager;
    std::weak_ptr<IGamePlay_ComboManager> _gamePlayComboManager;
    std::weak_ptr<IBubbleShotRoad> _shotRoad;

    // ---- State -------------------------------------------------------------
    bool isLastBubble = false;      // end-of-level bonus bubble thrown from the launcher
    bool isLastDropBubble = false;  // end-of-level bonus bubble dropped from the field
    int PosX = -1;                  // grid cell; -1 means not in the grid
    int PosY = -1;
    int Cluster_Num = 0;
    int C_Cluster_Num = 0;
    bool isCluster = false;  // a colour cell of the layout (cluster or random)
    bool isDroping = false;
    bool isReadyBubble = false;
    bool isTornading = false;
    bool isSpiking = false;
    bool isBreakingIce = false;
    bool isFireball = false;
    bool isInsectBug = false;

    // The ball image and the creature image (renderer and sprite in one).
    engine::WeakRef<engine::SpriteRenderer> BubbleImg;
    engine::WeakRef<engine::SpriteRenderer> obstacle_Img;

    // Bee children: the ball child, the bee, the goal child (hidden).
    engine::ObjectRef Bee_Bubble;
    engine::ObjectRef Bee_Anim;
    engine::ObjectRef Bee_Anim_Goal;
    engine::ObjectRef Spike_Bubble;
    engine::ObjectRef Tornado_Bubble;
    engine::ObjectRef Ice_Bubble;

    bool isShoot = false;
    bool isTriggerChecking = false;
    engine::GameObject* mTransform = nullptr;  // the bubble's own object
    engine::WeakRef<engine::CircleCollider2D> mCircleCollider2D;
    engine::WeakRef<engine::RigidBody2D> Bubble_rigidbody2D;
    engine::Tween collisionTween_position;
    engine::Tween collisionTween_scale;
    // The shot road component of this object, set when it wakes (so that the
    // road is found without a search of the components).
    engine::WeakRef<engine::Component> shotRoad;
    engine::ObjectRef bubbleShoot_mGoTr;
    // Spring key; nothing changes it, so a new spring never stops an earlier one.
    double TweenCount = -1;
    engine::Vec3 bubbleShoot_lDirection{0, 1, 0};
    engine::Vec3 bubbleShoot_lDirection_ForSave{0, 1, 0};
    engine::ObjectRef Spider_Transform;
    bool isLadybug = false;
    bool isMosquito = false;
    bool isMite = false;
    bool isFireFly = false;
    bool isSmoke = false;
    engine::ObjectRef LadyBug_Transform;
    engine::ObjectRef Mosquito_Transform;
    engine::ObjectRef Mite_Transform;
    engine::ObjectRef FireFly_Transform;
    engine::ObjectRef FireBall_Transform;
    bool isHoneyChipChild = false;
    engine::ObjectRef HoneyChip_Transform;  // for a shell cell: its honey chip
    bool isWall_Collision = false;
    BubbleList sameBubbleList;
    engine::WeakRef<Bubble> FindTornadoBubble;
    engine::ObjectRef Tornado_Appear;
    engine::ObjectRef Tornado_Default;
    engine::ObjectRef Tornado_Collision;
    engine::ObjectRef Honeychip_Green;
    engine::ObjectRef Honeychip_Purple;
    engine::ObjectRef Honeychip_Red;
    engine::ObjectRef Honeychip_Yellow;
    int HoneyChipIdx = 0;
    engine::WeakRef<Bubble> FindHoneyChipBubble;
    HoneyChipColorType FindHoneyChipColor = HoneyChipColorType::None;
    int bubble_Score = 100;
    int bonus_Score = 1;
    // On a honey chip: the chip is active (the one the game works on).
    bool isHoneyChipInActive = false;
    int FireBall_CollisionCount = 0;
    bool isCrystal = false;
    BubbleType CrystalBubbleType = BubbleType::None;  // the other colour of a crystal
    engine::ObjectRef CurrentCrystal_Effect;
    engine::ObjectRef NewCrystal_Effect;
    engine::ObjectRef TempCrystal_Effect;
    engine::ObjectRef Smoke_Transform;
    engine::WeakRef<Bubble> Fireball_CheckHoenyChip;

    // A weak handle to this bubble (cheap to copy).
    const engine::WeakRef<Bubble>& Self() const { return self_; }
    // In a grid cell (PosX and PosY set).
    bool IsInGrid() const { return PosX != -1 && PosY != -1; }

    // ---- Showing ----------------------------------------------------------
    // Resets the bubble for its current kind and shows it.
    void SetBubbleImg();
    // Clears flight state, removes attached overlays, fetches the services.
    void Init();
    // Both renderers on.
    void EnableImageComponents();
    // Attaches ice (ice growth, an O47 colour bubble's image).
    void SetIceBubble();
    // Swaps a crystal bubble to its other colour.
    void ChangeCrystal_Bubble();
    // A new random colour for a honey chip (never the current one).
    void SetHoneyChipImg();
    // Mode 0 activates the first child of the first child of FireBall_Transform.
    void SetFireBall(int mode);

    // ---- Riding insects -----------------------------------------------------
    void SetLadybugBubble();
    void SetMosquitoBubble();
    void SetMiteBubble();
    void SetFireFlyBubble();

    // ---- Removing children ---------------------------------------------------
    void DespawnSpikeBubble();
    void DespawnTornadoBubble();
    void DespawnIceBubble();
    void DespawnLadybugBubble();
    void DespawnMosquitoBubble();
    void DespawnMiteBubble();
    void DespawnFireFlyBubble();
    void DespawnCrystalBubble();
    void DespawnSmokeBubble();
    void DespawnSpider();
    // Lets the spider creature play its death (it removes itself).
    void RemoveSpider();
    void DespawnBee();
    // Returns an effect object to the pool (re-parented first).
    void DespawnEffect(engine::GameObject* effect);

    // ---- Restoring -------------------------------------------------------------
    void ReturnBeforeColor();
    void ReturnSmokeColor();

    // ---- Six-neighbour visits (live grid, neighbour order) ---------------------
    bool CheckSpiderArround();
    bool CheckSpikeArround();
    // Sets FindTornadoBubble.
    bool CheckTornadoArround();
    // Sets FindHoneyChipBubble and FindHoneyChipColor from the first shell
    // cell around; the arguments play no part.
    bool CheckD1Arround(HoneyChipColorType colour = HoneyChipColorType::None, Bubble* chip = nullptr);
    // The first bomb around, or null.
    Bubble* CheckM1Arround();
    // Appends every stone (O43, O44) around, and this bubble once before the
    // first; plays the stone cue for each. True when any was found.
    bool CheckBrokenStoneArround(std::vector<Bubble*>& list);
    void ReturnSmokeArround();
    void ReturnSpiderArround();
    void ReturnLarvaArround();
    void ReturnIceArround();
    // Pops every wooden blocker (O42) around at once.
    void CheckWoodenArround();

    // Returns the bubble to the pool.
    void Despawn();

    // ---- Timed effects (routines) ------------------------------------------------
    // Started by the pop component on itself: the tornado (this) absorbs the
    // source shot. Returns the routine to start.
    engine::Routine SetTornado_Collision(Bubble* source);
    // Started by the fireball on itself: the bubble's collider pauses 0.2 s.
    static engine::Routine DelayCollectObj(engine::WeakRef<Bubble> bubble);
    // These run on the bubble itself.
    void SetLarvaBubble(bool isSound);
    void SetSpiderBubble();
    void SetSpiderArroundBubble();

    // ---- The shot road's operations the field calls -------------------------------
    void Drop();
    void SetReadyState();
    void SetPositionHoneyChip();

protected:
    void Awake() override;
    void Start() override;
    void OnSpawned() override;
    void OnDespawned() override;

private:
    void BindTemplateParts();
    void SetCreatureLayer();
    void SetKindLayer();
    void SetBallImageByKind();
    void SetBeeImage();
    void SetCrystalBubble();
    void SetSmokeBubble();
    void SetBallSprite(std::string_view sprite);
    void SetBallLocalZ(float z);
    void SetBallRendererOn(bool on);
    void SetCreatureRendererOn(bool on);
    engine::GameObject* SpawnChild(std::string_view templateName, engine::Vec3 localPosition, engine::Vec3 scale);
    // Returns a child when the pool reports it spawned; clears the handle.
    bool ReturnChild(engine::ObjectRef& child);
    void AttachRider(std::string_view cue, FZ2::CurrentObstacle rider, bool& flag, engine::ObjectRef& slot,
                     std::string_view templateName, engine::Vec3 localPosition, engine::Vec3 scale, bool setOwner);
    template <class Fn>
    void ForEachNeighbour(Fn&& fn) const;
    void ShowTornadoFace(bool appear, bool idle, bool collision);
    void TrackEffect(engine::GameObject* effect);
    void ReleaseEffect(engine::GameObject* effect);

    engine::Routine TornadoAppear();
    static engine::Routine TornadoAbsorb(engine::WeakRef<Bubble> tornado, engine::WeakRef<Bubble> source);
    engine::Routine LarvaRoutine(bool isSound);
    engine::Routine SpiderRoutine();
    engine::Routine WebRoutine();
    engine::Routine LarvaDisappear();

    engine::WeakRef<Bubble> self_;
    // The ball sprite the template shows before any kind is set; a bubble
    // taken from the pool shows it again.
    std::string templateBallSprite_;
    bool templateSpriteKnown_ = false;
    // Effect objects a timed routine is showing (returned if the bubble is
    // despawned before the routine ends).
    std::vector<engine::ObjectRef> timedEffects_;
};

}  // namespace FZ2
