/*
 * Keeps a bubble's kind, picture and pooled overlays in step. Callers set the kind and obstacle
 * fields, then call SetBubbleImg, which clears the old look through Init and builds the new one
 * layer by layer. Overlays are pool objects hung under the bubble and held in ObjectRef slots; a
 * slot is emptied when its object goes back or is left to finish an animation. The neighbour
 * visits read the shared grid to report or restore adjoining bubbles. Despawn ends a bubble's time
 * in play, and OnDespawned returns what is still attached.
 */
#include "board/bubble/Bubble.h"

#include <array>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/util/Log.h"
#include "board/core/BoardCues.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/services/BoardParts.h"
#include "board/services/FieldServices.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {

// Indexed by the colour's value minus 1, as are the two tables below, so all three must keep the
// order green, purple, red, yellow.
constexpr std::array<std::string_view, 4> kBallSprites{"Bubble_Green", "Bubble_Purple", "Bubble_Red", "Bubble_Yellow"};
constexpr std::array<std::string_view, 4> kPlugSprites{"Plug_Green", "Plug_Purple", "Plug_Red", "Plug_Yellow"};
constexpr std::array<std::string_view, 4> kCrystalTemplates{"Obstacle_Crystal_G", "Obstacle_Crystal_P",
                                                            "Obstacle_Crystal_R", "Obstacle_Crystal_Y"};

engine::Pool& Ingame() { return PoolUtils::GetIngamePool(); }

void SetObjectActive(const ObjectRef& ref, bool active) {
    if (GameObject* obj = ref.Get()) obj->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------------------
// Template parts and lifecycle

void Bubble::Awake() {
    // Weak handle to this bubble, given to overlays as their owner so that they do not keep a raw
    // pointer to it.
    self_ = engine::WeakRef<Bubble>(this);
    mTransform = GetGameObject();
    BindTemplateParts();
}

void Bubble::Start() {
    bonus_Score = 1;
    bubble_Score = STANDARD_SCORE;
}

// Fills only the references that are still empty, so Awake, OnSpawned and Init can all call it and
// parts already bound stay as they are.
void Bubble::BindTemplateParts() {
    GameObject* obj = GetGameObject();
    if (!obj) return;
    if (!BubbleImg)
        if (GameObject* child = obj->FindChild(kBallImageChild)) BubbleImg = child->GetComponent<engine::SpriteRenderer>();
    if (!obstacle_Img)
        if (GameObject* child = obj->FindChild(kCreatureImageChild))
            obstacle_Img = child->GetComponent<engine::SpriteRenderer>();
    if (!mCircleCollider2D) mCircleCollider2D = obj->GetComponent<engine::CircleCollider2D>();
    if (!Bubble_rigidbody2D) Bubble_rigidbody2D = obj->GetComponent<engine::RigidBody2D>();
    if (!Honeychip_Green) Honeychip_Green = obj->FindChild("Honeychip_Green");
    if (!Honeychip_Purple) Honeychip_Purple = obj->FindChild("Honeychip_Purple");
    if (!Honeychip_Red) Honeychip_Red = obj->FindChild("Honeychip_Red");
    if (!Honeychip_Yellow) Honeychip_Yellow = obj->FindChild("Honeychip_Yellow");
    // The template's sprite is read once, before a kind has changed it. Reading it again on reuse
    // would record the look of the bubble's previous life.
    if (!templateSpriteKnown_ && BubbleImg) {
        templateBallSprite_ = BubbleImg->SpriteName();
        templateSpriteKnown_ = true;
    }
}

void Bubble::OnSpawned() {
    BindTemplateParts();
    // A reused object shows the template's look until its kind is set.
    if (templateSpriteKnown_) SetBallSprite(templateBallSprite_);
}

void Bubble::OnDespawned() {
    // Also called when an object this bubble hangs under goes back (a
    // turning honey chip): only a bubble that itself leaves play lets go of
    // its children.
    engine::Pool& pool = Ingame();
    // Despawn of this bubble is what counts: while the pool still lists it as spawned, the call
    // came from a parent and the overlays must stay.
    if (pool.IsSpawned(GetGameObject())) return;
    // Whatever the pool handed out and is still attached (overlays, bees,
    // riding insects, an ice overlay still breaking, a timed effect) goes
    // back with the bubble, so that nothing reappears when it is used again.
    for (GameObject* child : GetGameObject()->Children())
        if (pool.IsSpawned(child)) {
            // Moved under the pool's root first, so that the returned object does not stay among
            // this bubble's children.
            child->SetParent(pool.Root(), true);
            pool.Despawn(child);
        }
    // The returned objects may be handed to other bubbles, so a reference left here could later
    // take an overlay away from its new owner.
    for (ObjectRef* ref : {&Spike_Bubble, &Tornado_Bubble, &Ice_Bubble, &Tornado_Appear, &Tornado_Default,
                           &Tornado_Collision, &CurrentCrystal_Effect, &NewCrystal_Effect, &TempCrystal_Effect,
                           &Smoke_Transform, &LadyBug_Transform, &Mosquito_Transform, &Mite_Transform,
                           &FireFly_Transform, &Bee_Anim, &Bee_Bubble, &Bee_Anim_Goal})
        ref->Reset();
    isLadybug = isMosquito = isMite = isFireFly = isSmoke = isCrystal = false;
    timedEffects_.clear();
}

void Bubble::TrackEffect(GameObject* effect) {
    if (effect) timedEffects_.emplace_back(effect);
}

void Bubble::ReleaseEffect(GameObject* effect) {
    if (!effect) return;
    // Drops the references that have died on their own along with this one, so the list does not
    // grow over a long life.
    std::erase_if(timedEffects_, [effect](const ObjectRef& r) { return r.Get() == effect || !r; });
    DespawnEffect(effect);
}

// ---------------------------------------------------------------------------
// Small helpers

void Bubble::SetBallSprite(std::string_view sprite) {
    if (auto* r = BubbleImg.Get()) r->SetSprite(sprite);
}

// Also puts x and y back to 0, so the ball image is centred on the bubble again.
void Bubble::SetBallLocalZ(float z) {
    if (auto* r = BubbleImg.Get()) r->GetGameObject()->SetLocalPosition({0, 0, z});
}

void Bubble::SetBallRendererOn(bool on) {
    if (auto* r = BubbleImg.Get()) r->SetEnabled(on);
}

void Bubble::SetCreatureRendererOn(bool on) {
    if (auto* r = obstacle_Img.Get()) r->SetEnabled(on);
}

// Gives null when the pool supplies no object. Position and scale are set on every spawn because a
// reused object may carry those of its last use.
GameObject* Bubble::SpawnChild(std::string_view templateName, Vec3 localPosition, Vec3 scale) {
    GameObject* obj = Ingame().Spawn(templateName, GetGameObject());
    if (!obj) return nullptr;
    obj->SetLocalPosition(localPosition);
    obj->SetLocalScale(scale);
    return obj;
}

// The slot is emptied in every case; the result is true only when the object really went back to
// the pool.
bool Bubble::ReturnChild(ObjectRef& child) {
    GameObject* obj = child.Get();
    child.Reset();
    if (!obj) return false;
    engine::Pool& pool = Ingame();
    if (!pool.IsSpawned(obj)) return false;  // no longer spawned: just forgotten
    obj->SetParent(pool.Root(), true);
    pool.Despawn(obj);
    return true;
}

// Visits the adjoining cells in the order GameUtils::Neighbours gives and stops as soon as fn
// returns true. Searches return true on a hit; visits that must reach every neighbour return
// false. A bubble outside the grid visits nothing.
template <class Fn>
void Bubble::ForEachNeighbour(Fn&& fn) const {
    if (!IsInGrid()) return;
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    for (const GridCell& n : GameUtils::Neighbours(PosX, PosY)) {
        Bubble* b = grid.Get(n);  // null outside the grid or for an empty cell
        if (!b) continue;
        if (fn(*b, n)) return;
    }
}

// ---------------------------------------------------------------------------
// Showing

void Bubble::Init() {
    // Removes the overlays and riders of the earlier look, so showing a bubble twice does not
    // stack two sets. Riders go as well, so they have to be attached after SetBubbleImg, not
    // before.
    isShoot = false;
    isTriggerChecking = false;
    isLadybug = isMosquito = isMite = isFireFly = false;
    DespawnSpikeBubble();
    DespawnTornadoBubble();
    DespawnIceBubble();
    DespawnLadybugBubble();
    DespawnMosquitoBubble();
    DespawnMiteBubble();
    DespawnFireFlyBubble();
    DespawnCrystalBubble();
    DespawnSmokeBubble();
    if (!mTransform) mTransform = GetGameObject();
    BindTemplateParts();
    // A pooled bubble takes the parts of the board it is used in.
    const BoardParts& parts = BoardParts::Active();
    _gamePlaySameBubbleFinder = parts.finder;
    _gamePlayBubbleSetter = parts.field;
    _gamePlayShootManager = parts.shootQueue;
    _gameClearManager = parts.clear;
    _gamePlayDestroyBubble = parts.destroy;
    _gamePlayEffectManager = parts.effects;
    _gamePlayComboManager = parts.combo;
    _shotRoad = parts.shotRoad;
    Vec3 p = mTransform->LocalPosition();
    // Only the depth is reset; x and y keep the bubble's place. The crystal and smoke overlays
    // work out their own depth from this value.
    mTransform->SetLocalPosition({p.x, p.y, 0.0f});
    bubble_Score = STANDARD_SCORE;
}

// The fields for kind, obstacle, honeycomb and collect type are the input and must be set before
// the call. The state of a shot or an earlier look is cleared, and then the layers are drawn from
// those fields.
void Bubble::SetBubbleImg() {
    Init();
    isFireball = isInsectBug = isTornading = isSpiking = false;
    isSmoke = isCrystal = isWall_Collision = false;
    isHoneyChipChild = isHoneyChipInActive = false;
    HoneyChipIdx = 0;
    FireBall_CollisionCount = 0;
    FindHoneyChipBubble.Reset();
    FindTornadoBubble.Reset();
    HoneyChip_Transform.Reset();
    Fireball_CheckHoenyChip.Reset();
    sameBubbleList.clear();
    // The removal methods in Init clear this only when they find a live overlay, so it is cleared
    // here for the other cases.
    CurrentObstacle = FZ2::CurrentObstacle::None;

    // Common starting look; the layers below change the depth or hide the ball only where a kind
    // needs it.
    SetBallLocalZ(-0.05f);
    SetBallRendererOn(true);
    if (auto* c = mCircleCollider2D.Get()) c->SetEnabled(true);

    // The creature layer must come first: it can turn the kind into M1, which the kind layer then
    // draws. The kind layer also switches off the creature renderer for ice, crystal and smoke on
    // a colour ball.
    SetCreatureLayer();
    SetKindLayer();
}

// Values 1 to 18 have a sprite of their own. 19 and 47 to 49 switch the renderer on without
// changing its sprite, and 41 to 46 switch it off.
void Bubble::SetCreatureLayer() {
    const int o = ToInt(CurrentObstacleType);
    if (o >= 1 && o <= 18) {
        if (auto* r = obstacle_Img.Get()) r->SetSprite(GameUtils::CreatureSprite(o));
        SetCreatureRendererOn(true);
    } else if (o == 19 || (o >= 47 && o <= 49)) {
        SetCreatureRendererOn(true);
    } else if (o >= 41 && o <= 46) {
        SetCreatureRendererOn(false);
    } else if (CurrentObstacleType == ObstacleType::M1) {
        SetCreatureRendererOn(false);
        CurrentBubbleType = BubbleType::M1;
    } else if (CurrentObstacleType == ObstacleType::None) {
        SetCreatureRendererOn(false);
    }
    // Any other value keeps the creature layer as it was.
}

// The first match decides: special balls, then honeycomb plugs, then bees, then the plain kinds. A
// plug that is also marked as a bee is therefore drawn as a plug.
void Bubble::SetKindLayer() {
    switch (CurrentBubbleType) {
        case BubbleType::RainBowBall: SetBallSprite("Item_Rainbow"); break;
        case BubbleType::FeatherBall: SetBallSprite("Bubble_Feather"); return;
        // Outside the grid the bomb keeps its present image; the active picture appears once it
        // has a cell.
        case BubbleType::M1:
            if (IsInGrid()) {
                SetBallSprite("Bubble_bomb_active");
                SetBallLocalZ(-0.1f);
            }
            return;
        default: break;
    }
    if (CurrentHoneyCombType != HoneyCombType::None) {
        if (IsColour(CurrentBubbleType)) {
            // A colour value of 3 picks entry 2, the red plug, and is stored as the honeycomb
            // type, so the two stay equal after a recolour.
            const int c = ToInt(CurrentBubbleType);
            SetBallSprite(kPlugSprites[static_cast<size_t>(c - 1)]);
            CurrentHoneyCombType = static_cast<HoneyCombType>(c);
        }
        return;  // a plug of another kind keeps its image
    }
    const int q = ToInt(CurrentCollectType);
    if (q >= ToInt(CollectType::Q1) && q <= ToInt(CollectType::Q4)) {
        SetBeeImage();
        return;
    }
    SetBallImageByKind();
}

// A bee is drawn by three children in place of the ball image, which is hidden. The goal version
// is spawned along with the others but stays inactive.
void Bubble::SetBeeImage() {
    DespawnBee();  // a bee shown again never keeps two sets of children
    SetBallRendererOn(false);
    std::string_view bee, ball, goal;
    float offset = 0.0f;
    switch (CurrentCollectType) {
        case CollectType::Q1:
            bee = "Obstacle_Honeybee";
            ball = "Obstacle_Honeybee_bubble";
            goal = "Obstacle_Honeybee_re";
            break;
        case CollectType::Q2:
            bee = "Obstacle_Workbee";
            ball = "Obstacle_Workbee_bubble";
            goal = "Obstacle_Workbee_re";
            offset = -0.34f;
            break;
        default:  // Q3, and Q4 shown and counted as Q3
            bee = "Obstacle_Generalbee";
            ball = "Obstacle_General_bubble";
            goal = "Obstacle_Generalbee_re";
            CurrentCollectType = CollectType::Q3;
            break;
    }
    Bee_Anim = SpawnChild(bee, {0, offset, -1}, Vec3::One());
    Bee_Bubble = SpawnChild(ball, {0, offset, -1}, Vec3::One());
    Bee_Anim_Goal = SpawnChild(goal, {0, offset, -10}, Vec3::One());
    SetObjectActive(Bee_Anim_Goal, false);
}

void Bubble::SetBallImageByKind() {
    const BubbleType kind = CurrentBubbleType;
    // On a colour ball the obstacles O47, O48 and O49 add an overlay for ice, crystal or smoke.
    // The ball sprite is set first in each case, so the colour is there when the overlay goes.
    if (IsColour(kind)) {
        SetBallSprite(kBallSprites[static_cast<size_t>(ToInt(kind) - 1)]);
        switch (CurrentObstacleType) {
            case ObstacleType::O47:
                SetCreatureRendererOn(false);
                BeforeBubbleType = kind;
                SetIceBubble();
                break;
            case ObstacleType::O48:
                SetBallRendererOn(false);
                SetCreatureRendererOn(false);
                SetCrystalBubble();
                break;
            case ObstacleType::O49:
                SetBallRendererOn(false);
                SetCreatureRendererOn(false);
                SetSmokeBubble();
                break;
            default: break;
        }
        return;
    }
    switch (kind) {
        case BubbleType::O41: SetBallSprite("Bubble_O41"); return;
        case BubbleType::O42: SetBallSprite("Bubble_O42"); return;
        case BubbleType::O43: SetBallSprite("Bubble_O43"); return;
        case BubbleType::O44: SetBallSprite("Bubble_O44"); return;
        case BubbleType::O45:
            // The sprite is set although the renderer goes off: it is what shows once
            // DespawnSpikeBubble switches the renderer on again.
            SetBallSprite("Bubble_O43");
            SetBallRendererOn(false);
            Spike_Bubble = SpawnChild("Obstacle_Spike", {0, 0, -1}, {1.5f, 1.5f, 1.5f});
            return;
        case BubbleType::O46: {
            SetBallSprite("Bubble_O43");
            SetBallRendererOn(false);
            GameObject* tornado = SpawnChild("Obstacle_Tornado", {0, 0, -0.05f}, {1.5f, 1.5f, 1.5f});
            Tornado_Bubble = tornado;
            if (tornado) {
                Tornado_Appear = tornado->FindInDescendants("Eff_tornado_creation");
                Tornado_Default = tornado->FindInDescendants("Eff_tornado_stop");
                Tornado_Collision = tornado->FindInDescendants("Eff_tornado_absorb");
                // The routine is started only on an active object; an inactive bubble gets its
                // tornado without the appearing sequence.
                if (GetGameObject()->ActiveInHierarchy()) StartRoutine(TornadoAppear());
            }
            return;
        }
        case BubbleType::Spider:
        case BubbleType::Spider_Arround:
            SetBallSprite("spider_ball");
            SetBallLocalZ(-0.02f);
            return;
        case BubbleType::Larva:
            SetBallSprite("Cocoon_A");
            SetBallLocalZ(-0.02f);
            return;
        case BubbleType::D1: SetBallRendererOn(false); return;
        case BubbleType::RainBowBall: SetBallSprite("Item_Rainbow"); return;
        case BubbleType::FeatherBall: SetBallSprite("Bubble_Feather"); return;
        default: return;  // any other kind keeps its image
    }
}

void Bubble::EnableImageComponents() {
    SetBallRendererOn(true);
    SetCreatureRendererOn(true);
}

// Remembers the colour itself, so ReturnBeforeColor can restore it even when the ice is set
// directly and not through SetBubbleImg. A kind that is not a colour leaves BeforeBubbleType as it
// was.
void Bubble::SetIceBubble() {
    Ice_Bubble = SpawnChild("Obstacle_Ice", {0, 0, -0.1f}, {1.4f, 1.4f, 1.4f});
    if (GameObject* ice = Ice_Bubble.Get())
        if (auto* c = ice->GetComponent<IObstacle_Ice>()) c->Ice_Start();
    if (IsColour(CurrentBubbleType)) BeforeBubbleType = CurrentBubbleType;
    CurrentObstacleType = ObstacleType::O47;
}

// Needs a plain colour, since the colour's value minus 1 indexes the template table. It spawns two
// overlays, one for the present colour and one for the colour it will change to.
void Bubble::SetCrystalBubble() {
    isCrystal = true;
    const int index = ToInt(CurrentBubbleType) - 1;
    const float z = mTransform->LocalPosition().z - 1.0f;
    // Without the field builder the next colour is used: index 3 gives (3 + 1) % 4 = 0, so yellow
    // changes to green.
    int other = (index + 1) % 4;
    if (auto setter = _gamePlayBubbleSetter.lock()) other = setter->GetRandomBubbleNumber(index);
    else Log::Warning("A crystal bubble was set up without the field builder; it turns into the next colour.");
    // An answer outside 0 to 3 would index past the table, so it is replaced by the next colour.
    if (other < 0 || other > 3) other = (index + 1) % 4;
    CurrentCrystal_Effect = SpawnChild(kCrystalTemplates[static_cast<size_t>(index)], {0, 0, z}, Vec3::One());
    NewCrystal_Effect = SpawnChild(kCrystalTemplates[static_cast<size_t>(other)], {0, 0, z}, Vec3::One());
    CrystalBubbleType = static_cast<BubbleType>(other + 1);
    for (const ObjectRef* ref : {&CurrentCrystal_Effect, &NewCrystal_Effect})
        if (GameObject* overlay = ref->Get())
            if (auto* c = overlay->GetComponent<IObstacle_Crystal>()) {
                c->bubble = self_;
                c->SetInit();
            }
    CurrentObstacleType = ObstacleType::O48;
    if (GameObject* current = CurrentCrystal_Effect.Get()) {
        if (auto* c = current->GetComponent<IObstacle_Crystal>()) c->SetIdleAnim();
    }
    // Plain pictures without the overlay's component: show only the current one.
    if (GameObject* next = NewCrystal_Effect.Get())
        if (!next->GetComponent<IObstacle_Crystal>()) next->SetActive(false);
}

// Swaps the shown and the waiting colour together with their overlays. A red bubble with green
// waiting becomes green with red waiting, and the next call turns it back. BeforeBubbleType holds
// the colour just left.
void Bubble::ChangeCrystal_Bubble() {
    BeforeBubbleType = CurrentBubbleType;
    std::swap(CurrentBubbleType, CrystalBubbleType);
    TempCrystal_Effect = CurrentCrystal_Effect;
    CurrentCrystal_Effect = NewCrystal_Effect;
    // From here on TempCrystal_Effect and NewCrystal_Effect name the same object, the one that is
    // leaving.
    NewCrystal_Effect = TempCrystal_Effect;
    if (GameObject* leaving = TempCrystal_Effect.Get()) {
        if (auto* c = leaving->GetComponent<IObstacle_Crystal>()) c->SetChangeAnim();
        else leaving->SetActive(false);
        leaving->SetLocalPosition({0, 0, -0.2f});
    }
    if (GameObject* current = CurrentCrystal_Effect.Get()) {
        if (auto* c = current->GetComponent<IObstacle_Crystal>()) c->SetIdleAnim();
        else current->SetActive(true);
        current->SetLocalPosition({0, 0, -0.1f});
    }
}

// Leaves CurrentBubbleType alone, which is why ReturnSmokeColor can bring the colour back without
// a saved copy.
void Bubble::SetSmokeBubble() {
    isSmoke = true;
    const float z = mTransform->LocalPosition().z - 1.0f;
    Smoke_Transform = SpawnChild("Obstacle_Smoke", {0, 0, z}, {1.3f, 1.3f, 1.0f});
    if (GameObject* smoke = Smoke_Transform.Get())
        if (auto* c = smoke->GetComponent<IObstacle_Smoke>()) {
            c->SetInit();
            c->bubble = self_;
        }
    CurrentObstacleType = ObstacleType::O49;
}

void Bubble::SetHoneyChipImg() {
    int c = 0;
    // Draws again until the colour differs from the present one. With a present value of 2 a draw
    // of 1 is rejected, which leaves 0, 2 and 3.
    do {
        c = BoardRandom::Range(0, 4);
        mTransform->SetLocalScale(1.0f);
    } while (c + 1 == ToInt(CurrentHoneyChipColorType));
    const std::array<const ObjectRef*, 4> faces{&Honeychip_Green, &Honeychip_Purple, &Honeychip_Red, &Honeychip_Yellow};
    // Exactly one face ends up active, whatever was shown before.
    for (int i = 0; i < 4; ++i) SetObjectActive(*faces[static_cast<size_t>(i)], i == c);
    CurrentHoneyChipColorType = static_cast<HoneyChipColorType>(c + 1);
}

// Acts on mode 0 alone and switches on the first grandchild of the fire object; a missing level in
// that chain ends the call quietly.
void Bubble::SetFireBall(int mode) {
    if (mode != 0) return;
    GameObject* fire = FireBall_Transform.Get();
    if (!fire || fire->ChildCount() == 0) return;
    GameObject* first = fire->Child(0);
    if (first && first->ChildCount() > 0) first->Child(0)->SetActive(true);
}

// ---------------------------------------------------------------------------
// Riding insects

void Bubble::AttachRider(std::string_view cue, FZ2::CurrentObstacle rider, bool& flag, ObjectRef& slot,
                         std::string_view templateName, Vec3 localPosition, Vec3 scale, bool setOwner) {
    // If the spawn fails nothing changes: no sound, no flag and no CurrentObstacle, so the bubble
    // does not count as ridden by an insect that is not there.
    GameObject* obj = SpawnChild(templateName, localPosition, scale);
    if (!obj) return;
    BoardCues::Play(cue);
    if (auto* c = obj->GetComponent<IRidingObstacle>()) {
        // The owner is set before Init runs, so the rider can already reach its bubble there. The
        // ladybug alone is attached without an owner.
        if (setOwner) c->bubble = self_;
        c->Init();
    }
    slot = obj;
    flag = true;
    CurrentObstacle = rider;
}

void Bubble::SetLadybugBubble() {
    AttachRider(BoardCues::Ladybug_Appear, FZ2::CurrentObstacle::LadyBug, isLadybug, LadyBug_Transform,
                "Obstacle_Ladybug", {0, 0, -4}, {2.0f, 1.8f, 1.8f}, false);
}

void Bubble::SetMosquitoBubble() {
    AttachRider(BoardCues::Mosquito_Appear, FZ2::CurrentObstacle::Mosquito, isMosquito, Mosquito_Transform,
                "Obstacle_Mosquito", {0, 0, -4}, Vec3::One(), true);
}

void Bubble::SetMiteBubble() {
    AttachRider(BoardCues::Mite_Appear, FZ2::CurrentObstacle::Mite, isMite, Mite_Transform, "Obstacle_Mite",
                {0, 0, -4}, {1.4f, 1.4f, 1.4f}, true);
}

void Bubble::SetFireFlyBubble() {
    AttachRider(BoardCues::FireFly_Appear, FZ2::CurrentObstacle::FireFly, isFireFly, FireFly_Transform,
                "Obstacle_FireFly", {0.2f, 0.15f, -4}, {0.7f, 0.7f, 0.7f}, true);
}

// ---------------------------------------------------------------------------
// Removing children

void Bubble::DespawnSpikeBubble() {
    // The ball is switched on again even when there was no spike, so this has to run before a new
    // look hides the ball, as the order in SetBubbleImg ensures.
    ReturnChild(Spike_Bubble);
    SetBallRendererOn(true);
}

void Bubble::DespawnTornadoBubble() {
    ReturnChild(Tornado_Bubble);
    // These three point into the tornado just returned, so they must not outlive it here.
    Tornado_Appear.Reset();
    Tornado_Default.Reset();
    Tornado_Collision.Reset();
    SetBallRendererOn(true);
}

void Bubble::DespawnIceBubble() {
    ReturnChild(Ice_Bubble);
    SetBallRendererOn(true);
}

// Flag and CurrentObstacle change only if a ladybug was really there. On a bubble ridden by a mite
// this call leaves CurrentObstacle at Mite. The other riders' methods follow the same rule.
void Bubble::DespawnLadybugBubble() {
    if (LadyBug_Transform.IsAlive()) {
        ReturnChild(LadyBug_Transform);
        isLadybug = false;
        CurrentObstacle = FZ2::CurrentObstacle::None;
    }
    LadyBug_Transform.Reset();
}

void Bubble::DespawnMosquitoBubble() {
    if (Mosquito_Transform.IsAlive()) {
        ReturnChild(Mosquito_Transform);
        isMosquito = false;
        CurrentObstacle = FZ2::CurrentObstacle::None;
    }
    Mosquito_Transform.Reset();
}

void Bubble::DespawnMiteBubble() {
    if (Mite_Transform.IsAlive()) {
        ReturnChild(Mite_Transform);  // a mite no longer spawned is just forgotten
        isMite = false;
        CurrentObstacle = FZ2::CurrentObstacle::None;
    }
    Mite_Transform.Reset();
}

void Bubble::DespawnFireFlyBubble() {
    if (GameObject* fly = FireFly_Transform.Get()) {
        // Asked before ReturnChild, because afterwards the firefly is no longer spawned and its
        // sound would never play.
        if (Ingame().IsSpawned(fly)) BoardCues::Play(BoardCues::FireFly_Die);
        ReturnChild(FireFly_Transform);
        isFireFly = false;
        CurrentObstacle = FZ2::CurrentObstacle::None;
    }
    FireFly_Transform.Reset();
}

void Bubble::DespawnCrystalBubble() {
    bool had = false;
    for (ObjectRef* ref : {&CurrentCrystal_Effect, &NewCrystal_Effect}) {
        GameObject* overlay = ref->Get();
        if (!overlay) {
            ref->Reset();
            continue;
        }
        had = true;
        // Puts the overlay back to its first state before the pool can hand it out again.
        if (auto* c = overlay->GetComponent<IObstacle_Crystal>()) c->SetInit();
        ReturnChild(*ref);
    }
    // After a colour change this names the same object as NewCrystal_Effect, which has already
    // gone back, so it is only forgotten.
    TempCrystal_Effect.Reset();
    if (had) {
        isCrystal = false;
        CurrentObstacle = FZ2::CurrentObstacle::None;
    }
}

void Bubble::DespawnSmokeBubble() {
    if (Smoke_Transform.IsAlive()) {
        ReturnChild(Smoke_Transform);
        isSmoke = false;
        CurrentObstacle = FZ2::CurrentObstacle::None;
    }
    Smoke_Transform.Reset();
}

// Sends the spider back at once, without the dying animation that RemoveSpider starts.
void Bubble::DespawnSpider() {
    if (GameObject* spider = Spider_Transform.Get()) Ingame().Despawn(spider);
    Spider_Transform.Reset();
}

void Bubble::RemoveSpider() {
    GameObject* spider = Spider_Transform.Get();
    Spider_Transform.Reset();
    if (!spider) return;
    // Detached so that the spider can finish dying on its own; as a child it would go back to the
    // pool together with the bubble in OnDespawned.
    spider->SetParent(nullptr, true);
    if (auto* c = spider->GetComponent<IObstacle_Spider>()) c->SetSpiderDied_Anim();
    else if (Ingame().IsSpawned(spider)) Ingame().Despawn(spider);
}

void Bubble::DespawnBee() {
    ReturnChild(Bee_Anim);
    ReturnChild(Bee_Anim_Goal);
    ReturnChild(Bee_Bubble);
}

// Takes a plain pointer, not a slot. Null or an effect that has already gone back is ignored, so a
// late second call does nothing.
void Bubble::DespawnEffect(GameObject* effect) {
    if (!effect) return;
    engine::Pool& pool = Ingame();
    if (!pool.IsSpawned(effect)) return;
    effect->SetParent(pool.Root(), true);
    pool.Despawn(effect);
}

// ---------------------------------------------------------------------------
// Restoring

void Bubble::ReturnBeforeColor() {
    // Restores the kind saved in BeforeBubbleType, which must have been set before. It is cleared
    // here, so a second call without a new saved kind would leave the bubble with kind None.
    if (CurrentBubbleType == BubbleType::Larva && GetGameObject()->ActiveInHierarchy()) StartRoutine(LarvaDisappear());
    if (CurrentObstacleType == ObstacleType::O47) {
        GameObject* ice = Ice_Bubble.Get();
        // The slot is emptied before SetBubbleImg runs. Otherwise DespawnIceBubble, called from
        // Init, would take the overlay away in the middle of its breaking animation.
        Ice_Bubble.Reset();
        if (ice) {
            if (auto* c = ice->GetComponent<IObstacle_Ice>()) c->Ice_Obstacle_Broken();
            else DespawnEffect(ice);  // a plain overlay goes back at once
        }
    }
    CurrentBubbleType = BeforeBubbleType;
    BeforeBubbleType = BubbleType::None;
    // Must be cleared before the redraw, or SetBallImageByKind would see O47 and freeze the bubble
    // again.
    CurrentObstacleType = ObstacleType::None;
    SetBubbleImg();
}

void Bubble::ReturnSmokeColor() {
    // Cleared before the redraw, because O49 would make SetBallImageByKind spawn new smoke.
    CurrentObstacleType = ObstacleType::None;
    if (GameObject* smoke = Smoke_Transform.Get()) {
        if (auto* c = smoke->GetComponent<IObstacle_Smoke>()) {
            c->SetAnimDestroy();
            Smoke_Transform.Reset();  // it leaves by itself
        } else {
            ReturnChild(Smoke_Transform);
        }
    }
    isSmoke = false;
    SetBubbleImg();
}

// ---------------------------------------------------------------------------
// Six-neighbour visits

bool Bubble::CheckSpiderArround() {
    bool found = false;
    // The assignment is also the return value: the visit stops at the first spider and found keeps
    // the answer.
    ForEachNeighbour([&](Bubble& n, GridCell) { return found = n.CurrentBubbleType == BubbleType::Spider; });
    return found;
}

bool Bubble::CheckSpikeArround() {
    bool found = false;
    ForEachNeighbour([&](Bubble& n, GridCell) { return found = n.CurrentBubbleType == BubbleType::O45; });
    return found;
}

// Remembers the first tornado it meets in FindTornadoBubble. When there is none the field keeps
// its old value, so read it only after a true result.
bool Bubble::CheckTornadoArround() {
    bool found = false;
    ForEachNeighbour([&](Bubble& n, GridCell) {
        if (n.CurrentBubbleType != BubbleType::O46) return false;
        FindTornadoBubble = n.Self();
        return found = true;
    });
    return found;
}

// Reports the first D1 neighbour and records the honey chip it belongs to, with the chip's colour.
// The result is true even when the chip cannot be reached; the reference is then empty and the
// colour None.
bool Bubble::CheckD1Arround(HoneyChipColorType, Bubble*) {
    bool found = false;
    ForEachNeighbour([&](Bubble& n, GridCell) {
        if (n.CurrentBubbleType != BubbleType::D1) return false;
        Bubble* chip = nullptr;
        if (GameObject* chipObject = n.HoneyChip_Transform.Get()) chip = chipObject->GetComponent<Bubble>();
        FindHoneyChipBubble = chip ? chip->Self() : engine::WeakRef<Bubble>{};
        FindHoneyChipColor = chip ? chip->CurrentHoneyChipColorType : HoneyChipColorType::None;
        return found = true;
    });
    return found;
}

// The first bomb found, or null. The pointer is a plain one, so it should be used at once and not
// kept.
Bubble* Bubble::CheckM1Arround() {
    Bubble* bomb = nullptr;
    ForEachNeighbour([&](Bubble& n, GridCell) {
        if (n.CurrentBubbleType != BubbleType::M1) return false;
        bomb = &n;
        return true;
    });
    return bomb;
}

// Collects all adjoining O43 and O44 bubbles. This bubble goes in once, ahead of the first stone:
// two stones add three entries, and no stone leaves the list untouched. The sound is played for
// each stone.
bool Bubble::CheckBrokenStoneArround(std::vector<Bubble*>& list) {
    bool found = false;
    ForEachNeighbour([&](Bubble& n, GridCell) {
        if (n.CurrentBubbleType != BubbleType::O43 && n.CurrentBubbleType != BubbleType::O44) return false;
        BoardCues::Play(BoardCues::Brokenstone_Destroy);
        if (!found) list.push_back(this);
        found = true;
        list.push_back(&n);
        return false;
    });
    return found;
}

void Bubble::ReturnSmokeArround() {
    ForEachNeighbour([&](Bubble& n, GridCell) {
        if (n.CurrentObstacleType == ObstacleType::O49) {
            BoardCues::Play(BoardCues::Larva_DisAppear);
            n.ReturnSmokeColor();
        }
        return false;
    });
}

void Bubble::ReturnLarvaArround() {
    ForEachNeighbour([&](Bubble& n, GridCell) {
        if (n.CurrentBubbleType == BubbleType::Larva) {
            BoardCues::Play(BoardCues::Larva_DisAppear);
            n.ReturnBeforeColor();
        }
        return false;
    });
}

// The flag is raised before the restore, so it is already set while the neighbour's overlay breaks
// and its picture is rebuilt.
void Bubble::ReturnIceArround() {
    ForEachNeighbour([&](Bubble& n, GridCell) {
        if (n.CurrentObstacleType == ObstacleType::O47) {
            BoardCues::Play(BoardCues::Larva_DisAppear);
            n.isBreakingIce = true;
            n.ReturnBeforeColor();
        }
        return false;
    });
}

// Called on the spider's own cell. The Spider_Arround neighbours get their old kind back first,
// then the spider is detached and dies, and last this bubble is restored. Each of them needs its
// BeforeBubbleType.
void Bubble::ReturnSpiderArround() {
    ForEachNeighbour([&](Bubble& n, GridCell) {
        if (n.CurrentBubbleType == BubbleType::Spider_Arround) n.ReturnBeforeColor();
        return false;
    });
    if (GameObject* spider = Spider_Transform.Get()) {
        Spider_Transform.Reset();
        spider->SetParent(Ingame().Root(), true);
        if (auto* c = spider->GetComponent<IObstacle_Spider>()) c->SetSpiderDied_Anim();
        else if (Ingame().IsSpawned(spider)) Ingame().Despawn(spider);
    }
    ReturnBeforeColor();
}

// Only O42 neighbours are reset, through the destroy part taken in Init. Without that part the
// call does nothing.
void Bubble::CheckWoodenArround() {
    auto destroy = _gamePlayDestroyBubble.lock();
    if (!destroy) return;
    ForEachNeighbour([&](Bubble& n, GridCell cell) {
        if (n.CurrentBubbleType == BubbleType::O42) destroy->ResetBubble(cell.x, cell.y);
        return false;
    });
}

// ---------------------------------------------------------------------------
// Back to the pool

void Bubble::Despawn() {
    // Comes first so that the spider is already detached when the pool takes the bubble and its
    // remaining children.
    RemoveSpider();
    FindHoneyChipColor = HoneyChipColorType::None;
    FindHoneyChipBubble.Reset();
    isCluster = false;
    isDroping = false;
    C_Cluster_Num = 0;
    CurrentCollectType = CollectType::None;
    CurrentHoneyCombType = HoneyCombType::None;
    CurrentHoneyChipType = HoneyChipType::None;
    CurrentClusterType = ClusterType::None;
    // -1 marks a bubble without a cell. This method does not clear the bubble's entry in the grid.
    PosX = PosY = -1;
    CurrentBubbleType = BubbleType::None;
    CurrentObstacleType = ObstacleType::None;
    DespawnBee();
    // Puts the physics parts back to a trigger collider and a kinematic body, so the next user
    // does not inherit those of a falling or shot bubble.
    if (auto* c = mCircleCollider2D.Get()) c->SetTrigger(true);
    if (auto* body = Bubble_rigidbody2D.Get()) body->SetKinematic(true);
    engine::Pool& pool = Ingame();
    // Last step, since the pool may hand the object out again afterwards. The check keeps a second
    // Despawn from returning it twice.
    if (pool.IsSpawned(GetGameObject())) pool.Despawn(GetGameObject());
}

// ---------------------------------------------------------------------------
// The shot road's operations

void Bubble::Drop() {
    // The road reference is filled by Init, so a bubble that has not been set up yet only logs the
    // warning and stays where it is.
    if (auto road = _shotRoad.lock()) road->Drop(*this);
    else Log::Warning("A bubble was asked to fall, but no shot road is registered.");
}

void Bubble::SetReadyState() {
    if (auto road = _shotRoad.lock()) road->SetReadyState(*this);
    else Log::Warning("A bubble was asked to end its shot, but no shot road is registered.");
}

void Bubble::SetPositionHoneyChip() {
    if (auto road = _shotRoad.lock()) road->SetPositionHoneyChip(*this);
    else Log::Warning("A bubble was asked to snap to the grid, but no shot road is registered.");
}

}  // namespace FZ2
