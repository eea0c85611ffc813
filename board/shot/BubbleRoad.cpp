/*
 * Carries a bubble through the time it is away from its resting place: the fired flight, the
 * landing, and the fall towards the pots. Flags on the Bubble choose the road: while isShoot is
 * set, FixedUpdate moves it and probes ahead, and while isDroping or isLastBubble is set, physics
 * contacts go to FallContact. A counted hit ends the flight in CheckCollision_Process, which
 * enters the bubble in D::Bubble_Tile and then lets the finder and the pop component resolve the
 * board. Ways out of the field finish in BackToPool, so flags, radius and scores must be put back
 * before the object is reused.
 */
#include "board/shot/BubbleRoad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardCues.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/services/BoardParts.h"
#include "board/services/LauncherInsectServices.h"
#include "board/services/LevelPlayServices.h"
#include "board/shot/DestroyCount.h"
#include "board/shot/ShotCues.h"
#include "board/shot/ShotPlay.h"
#include "board/spring/SpringPhysicsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using D = GamePlayDatas;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {

// A shot is a pooled bubble: it works with the parts of the board it flies
// in. Every board that shoots has all four (BoardWiring checks them when the
// scene is built); a shot without them fails loudly instead of skipping steps.
std::shared_ptr<IGamePlay_ShootManager> ShootQueue() {
    return BoardParts::Require(BoardParts::Active().shootQueue, "BubbleRoad", "shot queue");
}
std::shared_ptr<IGamePlay_DestroyBubble> Destroy() {
    return BoardParts::Require(BoardParts::Active().destroy, "BubbleRoad", "pop component");
}
std::shared_ptr<GamePlay_BubbleSetter> Setter() {
    return BoardParts::Require(BoardParts::Active().setter, "BubbleRoad", "field builder");
}
std::shared_ptr<GamePlay_SameBubbleFinder> Finder() {
    return BoardParts::Require(BoardParts::Active().finder, "BubbleRoad", "cluster finder");
}
bool PopRunning() {
    auto destroy = Destroy();
    return destroy->IsDestroying();
}

// Substring test, so an object name matches with other text before or after the part.
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Adds both move counters: with ballCount 0 and Ball_Count_Kathy 2 the result is 2, and the next
// bubble is still brought up.
int MovesLeft() {
    auto shoot = ShootQueue();
    return shoot ? shoot->MovesLeft() : 0;
}

// A range test on the numeric values, so Q1 to Q4 must stay consecutive in BubbleType.
bool IsBee(BubbleType t) { return ToInt(t) >= ToInt(BubbleType::Q1) && ToInt(t) <= ToInt(BubbleType::Q4); }

void SetRadius(Bubble& b, float radius) {
    if (auto* c = b.mCircleCollider2D.Get()) c->SetRadius(radius);
}

// Keeps the order of the input. The entries are dereferenced, so none may be null.
BubbleList ToList(const std::vector<Bubble*>& set) {
    BubbleList list;
    for (Bubble* b : set) list.push_back(b->Self());
    return list;
}

}  // namespace

// Tries the reference cached on the bubble, then a component search, and adds a new BubbleRoad as
// the last resort. The cast is unchecked, so Bubble::shotRoad must hold nothing but a BubbleRoad.
BubbleRoad& BubbleRoad::Of(Bubble& bubble) {
    if (engine::Component* road = bubble.shotRoad.Get()) return static_cast<BubbleRoad&>(*road);
    if (auto* road = bubble.GetComponent<BubbleRoad>()) return *road;
    return *bubble.GetGameObject()->AddComponent<BubbleRoad>();
}

// The service side of the road: each call is passed to the component of the bubble in question,
// which Of creates if the bubble has none yet.
void BubbleShotRoad::Drop(Bubble& bubble) { BubbleRoad::Of(bubble).Drop(); }
void BubbleShotRoad::SetReadyState(Bubble& bubble) { BubbleRoad::Of(bubble).SetReadyState(); }
void BubbleShotRoad::SetPositionHoneyChip(Bubble& bubble) { BubbleRoad::Of(bubble).SetPositionHoneyChip(); }

// Fills the cached reference that Of reads first, but leaves one that is already set. On an object
// without a Bubble, bubble_ stays null and the entry points return early.
void BubbleRoad::Awake() {
    bubble_ = GetComponent<Bubble>();
    if (bubble_ && !bubble_->shotRoad) bubble_->shotRoad = engine::WeakRef<engine::Component>(this);
}

// Needs bubble_ to be set; there is no null test here.
Bubble& BubbleRoad::GetBubble() const { return *bubble_; }

// ---------------------------------------------------------------------------
// The start of the flight

Vec3 BubbleRoad::ShotDirection(float angleZ) {
    // Brings the angle into 0 to 360 first, so -30 becomes 330. Angles up to 70 degrees either
    // side of straight up are used: 330 gives x = 0.5 and y = 0.87, up and to the right. Anything
    // flatter, such as 80, is replaced by straight up, and so is exactly 0, which points there
    // anyway.
    float z = std::fmod(angleZ, 360.0f);
    if (z < 0) z += 360.0f;
    if ((z >= 290.0f && z < 360.0f) || (z > 0.0f && z <= 70.0f)) {
        const float r = z * 3.14159265358979f / 180.0f;
        return {-std::sin(r), std::cos(r), 0};
    }
    return {0, 1, 0};
}

// Turns the ready bubble into a flying one. isShoot is set near the end, after the direction is
// known, because from then on FixedUpdate moves the bubble along bubbleShoot_lDirection.
void BubbleRoad::Shoot() {
    if (!bubble_) return;
    Bubble& b = *bubble_;
    D::SetState(D::STATE_SHOOT, "the bubble was shot");
    b.Init();
    const bool fireball = b.CurrentBubbleType == BubbleType::FireBall;
    BoardCues::Play(fireball ? ShotCues::InGame_Play_Item_Fireball_Shoot : ShotCues::InGame_Play_Bubble_Shoot);
    // A fireball keeps the radius it has; other kinds fly with kShotRadius until the landing sets
    // kGridRadius.
    if (!fireball) SetRadius(b, kShotRadius);
    auto shoot = ShootQueue();
    shoot->SetBallCountText(b.CurrentBubbleType);
    // A new shot: the insects' end-of-shot steps may run once more.
    Destroy()->BeginShotSteps();
    // The butterflies and moths in front of the field count the shot.
    if (auto destroy = Destroy())
        if (GameObject* set = destroy->Obstacle_Set.Get())
            for (GameObject* child : set->Children()) {
                // rfind with position 0 tests for a prefix. The insects are reached by message
                // name, so renaming these handlers or objects breaks the link without a compile
                // error.
                if (child->Name().rfind("Obstacle_Butterfly", 0) == 0) child->SendMessage("SetButterfly_HP");
                else if (child->Name().rfind("Obstacle_Moth", 0) == 0) child->SendMessage("Move_Start");
            }
    GameObject* obj = GetGameObject();
    b.bubbleShoot_mGoTr = obj;
    float angle = 0;
    if (GameObject* start = shoot->ShootStartPos_Transform.Get()) angle = start->LocalRotationZ();
    if (GameObject* shootPoint = shoot->ShootPos_Transform.Get()) obj->SetParent(shootPoint, true);
    b.bubbleShoot_lDirection = ShotDirection(angle);
    // Keeps the direction as fired, because wall bounces flip x in the live one.
    b.bubbleShoot_lDirection_ForSave = b.bubbleShoot_lDirection;
    b.isShoot = true;
    // Recorded now, while mReadyBubble still names this shot; MoveToShootPoint later brings the
    // next bubble into the launcher.
    shoot->beforeReadyBubble = shoot->mReadyBubble;
    // Clears a leftover guard; if it stayed true, ShotContact would ignore each hit of this
    // flight.
    b.isTriggerChecking = false;
}

// ---------------------------------------------------------------------------
// Every physics step

void BubbleRoad::FixedUpdate() {
    if (bubble_ && bubble_->isShoot) FlightStep();
}

// One physics step: bounce, then the two ways a flight can end without landing, then the move and
// the probe from the new position. Both endings return before the move, so a bubble handed back to
// the pool is not moved or probed afterwards.
void BubbleRoad::FlightStep() {
    Bubble& b = *bubble_;
    GameObject* obj = GetGameObject();
    auto shoot = ShootQueue();
    const float area = shoot ? shoot->Aim_Area : 3.05f;
    // A reference, so a bounce changes the direction stored on the bubble and lasts into the
    // following steps.
    Vec3& dir = b.bubbleShoot_lDirection;
    const Vec3 w = obj->Position();
    const bool fireball = b.CurrentBubbleType == BubbleType::FireBall;
    // The sign of dir.x is tested as well as the position, so one wall hit flips once. With a
    // limit of 3.05 and x = 3.1, dir.x goes from 0.5 to -0.5; if the next step is still beyond
    // 3.05, the bubble already moves inwards and is left alone.
    if ((w.x < -area && dir.x < 0) || (w.x > area && dir.x > 0)) {
        dir.x = -dir.x;
        BoardCues::Play(ShotCues::InGame_Play_Bubble_Collision);
        if (fireball) ++b.FireBall_CollisionCount;
    }
    // A fireball ends at its second wall hit or above kFireballEndHeight. isFireball, set in
    // FireballEnd, keeps this from running twice for one shot.
    if (fireball && !b.isFireball && (w.y > kFireballEndHeight || b.FireBall_CollisionCount >= 2)) {
        FireballEnd();
        return;
    }
    GameObject* shootPoint = shoot ? shoot->ShootPos_Transform.Get() : nullptr;
    // The miss height is measured in the launcher's local space, unlike the fireball's limit
    // above, which uses world height. Without a launcher object the world height stands in.
    const float localY = shootPoint ? shootPoint->WorldToLocal(w).y : w.y;
    if (localY > kMissHeight) {
        Miss();
        return;
    }
    const float step = static_cast<float>(GetGameObject()->GetEngine().GetTime().FixedDeltaTime());
    obj->SetPosition(w + dir * (step * D::Bubble_Speed));
    CheckRayCast();
}

// A shot that flew off the top counts as a miss. SetReadyState breaks the combo, runs the clear
// checks and brings up the next bubble; the object goes back to the pool last, once nothing here
// needs it.
void BubbleRoad::Miss() {
    BoardCues::Play(ShotCues::InGame_Play_Bubble_Destroy);
    SetReadyState();
    Setter()->CheckBossModeChange();
    BackToPool();
}

// Closes a fireball's shot. It takes no cell, so its coordinates become -1, and the insects' steps
// run here because no landing will run them.
void BubbleRoad::FireballEnd() {
    Bubble& b = *bubble_;
    b.PosX = b.PosY = -1;
    auto destroy = Destroy();
    auto setter = Setter();
    destroy->EndShotSteps();
    b.isFireball = true;
    setter->SetBubblePositionTop();
    GameObject* obj = GetGameObject();
    if (obj->ActiveInHierarchy()) {
        ShotPlay::FireBallBubble_Despawn();
        obj->SetPosition({0, 0, obj->Position().z});
        ShotPlay::AddCombo(obj);
        // Bubbles that lost their hold are released before the field's top is worked out again
        // below, so that step sees the grid without them.
        destroy->ChangeFloatingBubbles();
        if (D::GameMode == D::GameMode_Endless && MovesLeft() > 0)
            ShootQueue()->MoveToShootPoint();
        setter->SetBubblePositionTop();
        b.isShoot = false;
        BackToPool();
    }
    // The clear checks run whether or not the object was active above.
    ShotPlay::Before_ClearCheck();
    ShotPlay::Check_GameClear();
    const BubbleTile& grid = D::Bubble_Tile;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (Bubble* cell = grid.Get(x, y); cell && cell->CurrentBubbleType == BubbleType::D1)
                if (auto* c = cell->mCircleCollider2D.Get()) c->SetEnabled(true);
    // STATE_READY is set only when nothing else owns the state: a decided level, a scrolling
    // field, a boss attack or a running pop keeps its own state.
    if (!D::IsLevelDecided() && !D::IsFieldScrolling() && !D::IsState(D::STATE_BOSSATTACK) &&
        !PopRunning())
        D::SetState(D::STATE_READY, "the fireball's flight ended");
}

// Looks a little ahead of the bubble for something to land on. This is how the top of the field is
// found, since trigger contacts of a flying shot are passed on only for objects with a Bubble.
void BubbleRoad::CheckRayCast() {
    if (!bubble_->isShoot) return;
    const Vec3 w = GetGameObject()->Position();
    if (w.y <= kProbeFloor) return;
    const Vec3& dir = bubble_->bubbleShoot_lDirection;
    // The ray starts kProbeAhead in front of the centre along the flight and runs kProbeLength
    // further, so it turns with the direction after a bounce.
    const Vec2 probe{w.x + kProbeAhead * dir.x, w.y + kProbeAhead * dir.y};
    auto& world = engine::PhysicsWorld::Of(GetGameObject()->GetEngine());
    const engine::RaycastHit2D hit = world.Raycast(probe, Vec2{dir.x, dir.y} * kProbeLength);
    if (!hit) return;
    GameObject* other = hit.collider->GetGameObject();
    if (other == GetGameObject()) return;
    // The boss's collect area and the bonus objects do not stop a shot.
    if (other->Name() == IBoss_Collect::kCollectArea || Contains(other->Name(), "Bonus_")) return;
    // Only when the probe point already lies inside the other collider.
    if (std::fabs(hit.point.y - probe.y) <= kProbeTolerance) ShotContact(*hit.collider, true);
}

// ---------------------------------------------------------------------------
// Contacts of a flying shot

void BubbleRoad::ShotContact(engine::Collider2D& other, bool probe) {
    Bubble& b = *bubble_;
    // isTriggerChecking blocks a second contact that arrives while the first is being handled, and
    // isShoot, cleared by the landing, blocks later ones. Without both, one shot could be placed
    // in two cells.
    if (!b.isShoot || b.isTriggerChecking) return;
    GameObject* o = other.GetGameObject();
    if (o == GetGameObject()) return;
    Bubble* ob = o->GetComponent<Bubble>();
    // A fireball does not land: each grid bubble it meets is handled singly and the flight goes
    // on.
    if (b.CurrentBubbleType == BubbleType::FireBall) {
        if (ob && !b.isFireball) FireballContact(*ob, probe);
        return;
    }
    b.isTriggerChecking = true;
    bool counted = false;
    if (ob) {
        // Another bubble resting in the grid (the launcher's next bubble and
        // falling bubbles do not stop a shot).
        counted = !ob->isDroping && ob->IsInGrid() && Contains(o->Name(), "Bubble");
    } else if (probe) {
        counted = Contains(o->Name(), "TopBlocker");
    }
    if (counted) CheckCollision_Process();
    b.isTriggerChecking = false;
}

// Decides by kind what a fireball does to a bubble in the grid: bees, and D1 in collect mode, are
// collected, M1 explodes, some kinds are passed through and the rest are popped.
void BubbleRoad::FireballContact(Bubble& other, bool probe) {
    Bubble& b = *bubble_;
    if (!other.IsInGrid() || other.isDroping) return;
    engine::Pool& pool = PoolUtils::GetIngamePool();
    const BubbleType kind = other.CurrentBubbleType;
    auto destroy = Destroy();
    if (IsBee(kind) || (kind == BubbleType::D1 && D::GameMode == D::GameMode_Collect)) {
        // The routine is started on this component for the other object, so both must still be out
        // of the pool and this one active.
        if (pool.IsSpawned(other.GetGameObject()) && pool.IsSpawned(GetGameObject()) && GetGameObject()->ActiveInHierarchy())
            StartRoutine(Bubble::DelayCollectObj(other.Self()));
    } else if (kind == BubbleType::M1) {
        if (pool.IsSpawned(other.GetGameObject()))
            Finder()->CkeckBombBubble(&other);
    } else if (kind == BubbleType::D1 || kind == BubbleType::T1 || kind == BubbleType::T3 ||
               (!probe && kind == BubbleType::FeatherBall)) {
        // passed through
    } else {
        // A FeatherBall gets here when the probe found it, while a trigger contact passes through
        // it. The cell is emptied first, so that the floating search can find what hung on it.
        destroy->ResetBubble(other.PosX, other.PosY);
        destroy->ChangeFloatingBubbles();
    }
    // D1 was passed through above, but in honey-chip mode it leads to its chip, which a fireball
    // frees whatever its colour.
    if (D::GameMode == D::GameMode_HoneyChip && kind == BubbleType::D1) {
        Bubble* chip = nullptr;
        if (GameObject* chipObject = other.HoneyChip_Transform.Get()) chip = chipObject->GetComponent<Bubble>();
        b.FindHoneyChipBubble = chip ? chip->Self() : engine::WeakRef<Bubble>{};
        b.Fireball_CheckHoenyChip = b.FindHoneyChipBubble;
        b.FindHoneyChipColor = chip ? chip->CurrentHoneyChipColorType : HoneyChipColorType::None;
        // Must come before ChangeFloatingBubbles: freeing the chip fills HoneychipList, which is
        // released before the floating search.
        const bool freed = chip && CheckHoneyChipColor(b.FindHoneyChipColor, chip);
        destroy->ChangeFloatingBubbles();
        if (freed)
            Finder()->isHoneyChipBreak = true;
    }
}

// Sorts trigger contacts by the bubble's phase: in flight, falling, or resting in the grid.
void BubbleRoad::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!bubble_) return;
    Bubble& b = *bubble_;
    if (b.isShoot) {
        if (other.GetGameObject()->GetComponent<Bubble>()) ShotContact(other, false);
        return;
    }
    if (b.isDroping || b.isLastBubble) {
        FallContact(*other.GetGameObject(), true);
        return;
    }
    const std::string& name = other.GetGameObject()->Name();
    // A resting bubble remembers that it touched a side wall. SetPositionHoneyChip reads the flag
    // and pops such a bubble.
    if (b.CurrentBubbleType != BubbleType::FireBall && b.IsInGrid() && !D::isCollisioning &&
        (Contains(name, "Right_Wall") || Contains(name, "Left_Wall")))
        b.isWall_Collision = true;
}

// A falling bubble that leaves the boss's collect area becomes solid again. Pots and the bottom
// wall react to solid contacts, so a bubble left as a trigger would not be counted by them.
void BubbleRoad::OnTriggerExit2D(engine::Collider2D& other) {
    if (bubble_ && bubble_->isDroping && other.GetGameObject()->GetComponent<IBoss_Collect>())
        if (auto* c = bubble_->mCircleCollider2D.Get()) c->SetTrigger(false);
}

// Solid contacts concern the fall; FallContact itself turns away a bubble that is not falling.
void BubbleRoad::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (bubble_ && collision.gameObject) FallContact(*collision.gameObject, false);
}

void BubbleRoad::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (bubble_ && bubble_->isDroping && collision.gameObject && collision.gameObject->GetComponent<IBoss_Collect>())
        if (auto* c = bubble_->mCircleCollider2D.Get()) c->SetTrigger(false);
}

// ---------------------------------------------------------------------------
// The nearest free cell

GridCell BubbleRoad::CheckCloseRange(Vec3 p) {
    // Measures every free cell and keeps the nearest. The point must be in the same space as
    // GetPosXY, that is local to the bubbles' parent, so callers reparent or convert first. The
    // result is {-1, -1} when no cell is free.
    const BubbleTile& grid = D::Bubble_Tile;
    float best = std::numeric_limits<float>::max();
    GridCell result{-1, -1};
    const int width = std::min(D::MaxWidth, grid.Width());
    const int height = std::min(D::MaxHeight, grid.Height());
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            if (grid.Get(x, y)) continue;
            // Odd rows are one cell shorter here: x runs from 0 to 10, and index 11 must not be
            // handed out.
            if (GameUtils::IsOddRow(y) && x >= 11) continue;
            const Vec3 c = GameUtils::GetPosXY(x, y);
            const float d = Vec2::Distance({p.x, p.y}, {c.x, c.y});
            // The strict comparison keeps the first of two equal distances. A point midway between
            // (3, 4) and (4, 4) gets (3, 4), because columns are scanned from the left.
            if (d < best) {
                best = d;
                result = {x, y};
            }
        }
    return result;
}

float BubbleRoad::CalculateForceFromHit(float distance) {
    const float f = 1.0f / std::max(distance, 1.0f);
    return f * f * f;
}

// Keeps the grid entry and the bubble's own PosX and PosY in step; searches and pops rely on both.
// The cell must be inside the grid and free, as CheckCloseRange delivers it.
void BubbleRoad::PlaceInCell(GridCell cell) {
    Bubble& b = *bubble_;
    GameObject* obj = GetGameObject();
    if (auto setter = Setter()) {
        setter->SetBubblePosXY(cell.x, cell.y, obj);
    } else {
        obj->SetLocalPosition(GameUtils::GetPosXY(cell.x, cell.y));
    }
    D::Bubble_Tile.Set(cell.x, cell.y, &b);
    b.PosX = cell.x;
    b.PosY = cell.y;
}

// ---------------------------------------------------------------------------
// Landing

void BubbleRoad::ShowCollisionAction() {
    // The push is only for show, so a missing spring manager skips it and the landing goes on.
    auto spring = Manager::Get<SpringPhysicsManager>();
    if (!spring) return;
    // Lives until the function returns, so it spans all the AddForce calls below.
    const SpringPhysicsManager::Landing landing(*spring);
    Bubble& landed = *bubble_;
    const Vec3 lp = GetGameObject()->LocalPosition();
    const Vec3 dir = landed.bubbleShoot_lDirection;
    const BubbleTile& grid = D::Bubble_Tile;
    for (int x = 0; x < grid.Width(); ++x)
        for (int y = 0; y < grid.Height(); ++y) {
            Bubble* b = grid.Get(x, y);
            if (!b || !IsColour(b->CurrentBubbleType)) continue;
            if (b == &landed) {
                // The landed bubble is pushed along its last flight direction, bounces included,
                // since it has no distance to itself to work from.
                spring->AddForce(b->TweenCount, b, dir * 0.25f, 1.0f, 0.0f, 0.1f, 2, true);
                continue;
            }
            const Vec3 q = b->GetGameObject()->LocalPosition();
            const float dx = q.x - lp.x;
            const float dy = q.y - lp.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float force = CalculateForceFromHit(d);
            // Cuts off the weak far end: distance 5 gives 0.008 and still moves, distance 6 gives
            // 0.0046 and is skipped. A neighbour 2 to the right is pushed by 2 * 0.125 * 0.25 =
            // 0.0625.
            if (force < 0.0075f) continue;
            spring->AddForce(b->TweenCount, b, {dx * force * 0.25f, dy * force * 0.25f, 0}, force, d / 100.0f, 0.1f, 2,
                             true);
        }
}

// True when this bubble sits six or more rows from the last chip in the list. With the chip in row
// 10 that means row 4 and lower numbers, or row 16 and higher. An empty list or a chip that no
// longer exists gives false. PosY must already be set, so place the bubble first.
bool BubbleRoad::PoppedFarFromChip(bool withT3Test) const {
    auto setter = Setter();
    if (setter->HoneyChipObjectList.empty()) return false;
    Bubble* chip = setter->HoneyChipObjectList.back().Get();
    if (!chip) return false;
    const int row = chip->PosY;
    const bool far = bubble_->PosY >= row + 6 || bubble_->PosY <= row - 6;
    return far && (!withT3Test || chip->CurrentBubbleType == BubbleType::T3);
}

// The next bubble is requested here only if nothing fell; after a drop just the field's top is
// updated.
void BubbleRoad::DropOrNext() {
    auto destroy = Destroy();
    if (destroy->ChangeFloatingBubbles()) {
        Setter()->SetBubblePositionTop();
    } else if (auto shoot = ShootQueue()) {
        shoot->MoveToShootPoint();
    }
}

// The landing: take a cell, show the impact, try the chip, let the finder look for a match, then
// deal with the special neighbours. The order matters, because the finder and the neighbour checks
// need the bubble already in the grid, and the later branches depend on resolved and chipFreed.
void BubbleRoad::CheckCollision_Process() {
    Bubble& b = *bubble_;
    GameObject* obj = GetGameObject();
    // Cleared first, so that no flight step or further contact treats the bubble as still flying.
    b.isShoot = false;
    auto setter = Setter();
    auto destroy = Destroy();
    auto finder = Finder();
    auto shoot = ShootQueue();
    GameObject* bubbles = setter ? setter->Bubbles_Transform.Get() : nullptr;
    // Has to happen before the local position is read below, because the cells are measured in
    // this parent's space.
    if (bubbles) obj->SetParent(bubbles, true);
    if (destroy->DungBeetleActive()) {
        // The shot shows its own colour again and the dung splashes where it landed.
        if (shoot)
            if (Bubble* ready = shoot->mReadyBubble.Get()) ready->SetBubbleImg();
        b.SetBubbleImg();
        if (GameObject* set = destroy->Obstacle_Set.Get())
            for (GameObject* child : set->Children())
                if (auto* dung = child->ActiveSelf() ? child->GetComponent<IObstacle_DungOut>() : nullptr) {
                    // The splash is shown by the first active child that can do it, and the loop
                    // stops there.
                    dung->DungBeetle_DungOut(obj->Position());
                    break;
                }
    }

    const Vec3 local = obj->LocalPosition();
    const GridCell cell = CheckCloseRange(local);
    if (cell.x < 0) {
        // The grid is made taller than any field; a full grid ends the shot.
        Log::Error("A shot found no free cell in the grid; it was taken off the field.");
        // With no cell to land in, the shot ends like a miss, and the object leaves the field
        // without touching the grid.
        SetReadyState();
        BackToPool();
        return;
    }
    PlaceInCell(cell);
    if (D::GameMode != D::GameMode_HoneyChip) b.isBreakingIce = true;
    SetRadius(b, kGridRadius);
    ShowCollisionAction();

    bool chipFreed = false;
    // CheckD1Arround is asked first, and the chip and colour noted on the bubble are then
    // compared. CheckHoneyChipColor does more than test: on a match it frees the chip at once.
    if (D::GameMode == D::GameMode_HoneyChip && b.CheckD1Arround())
        if (Bubble* chip = b.FindHoneyChipBubble.Get(); chip && CheckHoneyChipColor(b.FindHoneyChipColor, chip)) {
            finder->isHoneyChipBreak = true;
            chipFreed = true;
        }

    bool resolved = false;
    const BubbleType kind = b.CurrentBubbleType;
    if (kind == BubbleType::RainBowBall || kind == BubbleType::FireBall) {
        resolved = finder->TestCheckRainbowBubble(&b);
    } else if (b.CheckSpiderArround()) {
        // With a spider next to the landing the finder is not asked, so resolved stays false and
        // the neighbour checks below still run. The long guide line of a bomb or feather has to be
        // removed here too.
        b.SetSpiderArroundBubble();
        if (kind == BubbleType::M1 || kind == BubbleType::FeatherBall) ShotPlay::LongGuideLine_Effect_DeSpawn();
    } else if (kind == BubbleType::M1) {
        resolved = finder->CkeckBombBubble(&b);
        ShotPlay::LongGuideLine_Effect_DeSpawn();
    } else if (kind == BubbleType::FeatherBall) {
        resolved = finder->CkeckFeatherBubble(&b);
        ShotPlay::LongGuideLine_Effect_DeSpawn();
    } else {
        resolved = finder->CheckSameBubble(&b);
    }

    b.ReturnSmokeArround();
    // A neighbouring bomb goes off even if the shot already made a match, and it takes the place
    // of the stone, spike and tornado checks.
    if (Bubble* bomb = b.CheckM1Arround()) {
        // The bomb's blast is a pop sequence: its end runs the shot's steps.
        finder->CkeckBombBubble(bomb);
    } else if (!resolved) {
        std::vector<Bubble*> stones;
        // Neighbours are tried in a fixed order and the first hit wins: stones, then spikes, then
        // a tornado, then a plain landing. A shot beside both a stone and a spike breaks the stone
        // only.
        if (b.CheckBrokenStoneArround(stones)) {
            b.sameBubbleList = ToList(stones);
            // DestroyBubble expects the group's size to be in the count already, so raise it
            // before the call. Three stones add 3, and the count must come back to 0 before the
            // final checks run.
            DestroyCount::Raise(static_cast<int>(stones.size()));
            destroy->DestroyBubble(&b, b.sameBubbleList);
            if (D::GameMode == D::GameMode_HoneyChip && finder->isHoneyChipBreak) DropOrNext();
            BoardCues::Play(ShotCues::InGame_Play_Bubble_Adhere);
        } else if (!chipFreed && b.CheckSpikeArround()) {
            // A spike pops the shot itself and the turn counts as a miss. After a freed chip
            // neither the spike nor the tornado check is made.
            b.isSpiking = true;
            b.sameBubbleList.clear();
            BoardCues::Play(ShotCues::Spike_Destroy);
            destroy->ResetBubble(b.PosX, b.PosY);
            SetReadyState();
            setter->CheckBossModeChange();
            destroy->EndShotSteps();
            if (D::GameMode == D::GameMode_HoneyChip && finder->isHoneyChipBreak) DropOrNext();
            BoardCues::Play(ShotCues::InGame_Play_Bubble_Adhere);
        } else if (!chipFreed && b.CheckTornadoArround()) {
            b.isTornading = true;
            b.sameBubbleList.clear();
            BoardCues::Play(ShotCues::Tornado_Destroy);
            // If a chip broke, the drop decides how the turn goes on and the tornado state is not
            // entered.
            if (D::GameMode == D::GameMode_HoneyChip && finder->isHoneyChipBreak) {
                DropOrNext();
            } else {
                D::SetState(D::STATE_TORNADO, "a tornado swallows the shot");
                destroy->MoveToTornado(&b, b.FindTornadoBubble.Get());
            }
            // The shot's steps run when the tornado has swallowed the shot.
            BoardCues::Play(ShotCues::InGame_Play_Bubble_Adhere);
        } else {
            if (D::GameMode == D::GameMode_HoneyChip) {
                // A shot stuck six or more rows from a T3 chip is popped at once in honey-chip
                // mode.
                if (PoppedFarFromChip(true) && destroy) destroy->ResetBubble(b.PosX, b.PosY);
                if (chipFreed) {
                    // A freed chip counts as a success: the combo grows, the shot pops too, and
                    // the clear checks run here if nothing falls.
                    ShotPlay::AddCombo(obj);
                    destroy->ResetBubble(b.PosX, b.PosY);
                    if (!destroy->ChangeFloatingBubbles()) {
                        ShotPlay::ClearChecksUnlessFloating();
                        ShotPlay::SetClearCount();
                    }
                }
            }
            b.sameBubbleList.clear();
            // The plain landing has no pop routine to end the turn, so the insects' steps, the
            // field's top and the next bubble are handled here, in that order.
            destroy->EndShotSteps();
            setter->SetBubblePositionTop();
            if (MovesLeft() > 0 && shoot) shoot->MoveToShootPoint();
            PlugRefill();
            BoardCues::Play(ShotCues::InGame_Play_Bubble_Adhere);
        }
    }
    // The flag belongs to one landing. It is cleared after the branches above have read it, so the
    // next shot starts without it.
    finder->isHoneyChipBreak = false;
}

// In plug mode a coloured bubble that stays in row 0, in a cell whose level data has a plug,
// refills it. Both collect counters rise by one before the display and the clear check are
// updated.
void BubbleRoad::PlugRefill() {
    Bubble& b = *bubble_;
    if (D::GameMode != D::GameMode_Plug || b.PosY != 0 || !IsColour(b.CurrentBubbleType)) return;
    auto setter = Setter();
    if (setter->_bubbleData.At(b.PosX, 0).PlugType == HoneyCombType::None) return;
    if (auto clear = ShotPlay::Clear()) {
        clear->Collect_Count += 1;
        clear->BeforeCollect_Count += 1;
    }
    ShotPlay::SetClearCount();
    ShotPlay::Before_ClearCheck();
    // Converts by number, so the plug colours must share their values with the bubble colours.
    b.CurrentHoneyCombType = static_cast<HoneyCombType>(ToInt(b.CurrentBubbleType));
    b.SetBubbleImg();
}

// Puts a bubble back into the live grid at the nearest free cell, without the matching a landing
// does. If no cell is free it stays as it is.
void BubbleRoad::SetPositionHoneyChip() {
    if (!bubble_) return;
    auto setter = Setter();
    GameObject* bubbles = setter ? setter->Bubbles_Transform.Get() : nullptr;
    // The bubble may hang under another parent at this moment, so its world position is converted
    // into the space the cells are measured in.
    const Vec3 local = bubbles ? bubbles->WorldToLocal(GetGameObject()->Position()) : GetGameObject()->LocalPosition();
    const GridCell cell = CheckCloseRange(local);
    if (cell.x < 0) return;
    PlaceInCell(cell);
    auto destroy = Destroy();
    if (!destroy) return;
    // A bubble that ends up six or more rows from the chip, or has touched a side wall, is popped
    // straight after placing.
    if (PoppedFarFromChip(false)) destroy->ResetBubble(cell.x, cell.y);
    else if (bubble_->isWall_Collision) destroy->ResetBubble(cell.x, cell.y);
}

// ---------------------------------------------------------------------------
// Honey chips

bool BubbleRoad::CheckHoneyChipColor(HoneyChipColorType colour, Bubble* chip) {
    // Tells whether this bubble frees the chip, and frees it if so. A coloured bubble must match,
    // M1, FireBall and RainBowBall fit any colour, and other kinds do nothing.
    if (!chip) return false;
    const BubbleType kind = bubble_->CurrentBubbleType;
    if (IsColour(kind)) {
        // The two enums are compared by number, so their colours must keep the same order and
        // values.
        if (ToInt(colour) == ToInt(kind)) {
            FreeHoneyChip(*chip);
            return true;
        }
        chip->SetHoneyChipImg();
        return false;
    }
    if (kind == BubbleType::M1 || kind == BubbleType::FireBall || kind == BubbleType::RainBowBall) {
        FreeHoneyChip(*chip);
        return true;
    }
    return false;
}

// Breaks a chip open: the neighbours pop now, the ring behind them is queued for the next drop,
// and the chip goes last. Callers are expected to run ChangeFloatingBubbles afterwards, which
// releases the queue.
void BubbleRoad::FreeHoneyChip(Bubble& chip) {
    static constexpr const char* kEffects[4] = {"HoneyChip_Green", "HoneyChip_Purple", "HoneyChip_Red",
                                                "HoneyChip_Yellow"};
    // Colours count from 1 and the table from 0, so 3 picks HoneyChip_Red. A colour outside 1 to 4
    // or a missing template leaves out the effect alone.
    const int c = ToInt(chip.CurrentHoneyChipColorType);
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (c >= 1 && c <= 4 && pool.HasTemplate(kEffects[c - 1]))
        if (GameObject* effect = pool.Spawn(kEffects[c - 1])) {
            const Vec3 p = chip.GetGameObject()->Position();
            effect->SetPosition({p.x, p.y, p.z - 10.0f});
            effect->SetLocalScale(1.0f);
            ShotPlay::StartDelay_Effect(effect);
        }
    auto destroy = Destroy();
    // The cell is copied before anything pops, because the rings and the final reset depend on it.
    const int cx = chip.PosX;
    const int cy = chip.PosY;
    const BubbleTile& grid = D::Bubble_Tile;
    const auto ring = GameUtils::Neighbours(cx, cy);
    // Cells beyond the edge need no test here, since ResetBubble ignores outside and empty cells.
    for (const GridCell& n : ring) destroy->ResetBubble(n.x, n.y);
    // The second ring falls with the next drop.
    std::vector<GridCell> second;
    // Collects the neighbours of the neighbours and drops the centre, the first ring and repeats.
    // Most of these cells are reached along more than one path, and without the last test a bubble
    // would be queued twice.
    for (const GridCell& n : ring)
        for (const GridCell& m : GameUtils::Neighbours(n.x, n.y)) {
            if (m == GridCell{cx, cy}) continue;
            if (std::find(ring.begin(), ring.end(), m) != ring.end()) continue;
            if (std::find(second.begin(), second.end(), m) != second.end()) continue;
            second.push_back(m);
        }
    for (const GridCell& m : second)
        if (Bubble* cell = grid.Get(m)) destroy->HoneychipList.push_back(cell->Self());
    destroy->ResetBubble(cx, cy);
    if (auto setter = Setter()) {
        auto& chips = setter->HoneyChipObjectList;
        // Removes this chip and also references whose bubble is gone, so that back() in
        // PoppedFarFromChip names a chip still in play.
        std::erase_if(chips, [&](const engine::WeakRef<Bubble>& ref) { return ref.Get() == &chip || !ref; });
    }
    chip.isHoneyChipInActive = false;
    chip.HoneyChipIdx = 0;
    if (auto clear = ShotPlay::Clear()) {
        clear->BeforeCollect_Count -= 1;
        clear->FloatingCollect_Count += 1;
    }
    ShotPlay::Before_ClearCheck();
    ShotPlay::SetClearCount();
    ShotPlay::Before_ClearCheck();
}

// ---------------------------------------------------------------------------
// Ending a shot without a landing

void BubbleRoad::SetReadyState() {
    // Ends the turn as a miss. The flight flags are cleared first, then the combo breaks, the
    // clear checks run, and the next bubble comes up if moves are left.
    if (!bubble_) return;
    bubble_->isShoot = false;
    bubble_->isTriggerChecking = false;
    ShotPlay::RemoveCombo();
    if (D::GameMode == D::GameMode_HoneyChip)
        Setter()->RotatingT3HoneyChipStart();
    ShotPlay::Before_ClearCheck();
    ShotPlay::Check_GameClear();
    if (MovesLeft() > 0)
        ShootQueue()->MoveToShootPoint();
}

// ---------------------------------------------------------------------------
// The fall

void BubbleRoad::Drop() {
    // Turns a bubble that lost its hold into a plain falling body. Kind, collect types and cell
    // are wiped, so it no longer matches or counts as a grid member. D::Bubble_Tile is not touched
    // here.
    if (!bubble_) return;
    Bubble& b = *bubble_;
    b.RemoveSpider();
    b.FindHoneyChipColor = HoneyChipColorType::None;
    b.FindHoneyChipBubble.Reset();
    b.isCluster = false;
    b.isDroping = false;
    b.C_Cluster_Num = 0;
    b.CurrentCollectType = CollectType::None;
    b.CurrentHoneyCombType = HoneyCombType::None;
    b.CurrentHoneyChipType = HoneyChipType::None;
    b.CurrentClusterType = ClusterType::None;
    b.PosX = b.PosY = -1;
    b.CurrentBubbleType = BubbleType::None;
    b.CurrentObstacleType = ObstacleType::None;
    b.DespawnBee();
    // From here physics moves the bubble. The collider becomes solid, so pots and walls report
    // collisions, and kFallRadius applies until the end of the fall restores kGridRadius.
    if (auto* body = b.Bubble_rigidbody2D.Get()) body->SetKinematic(false);
    if (auto* c = b.mCircleCollider2D.Get()) {
        c->SetTrigger(false);
        c->SetRadius(kFallRadius);
    }
    // Set after the wipe above, because FallContact accepts contacts as soon as it is true.
    b.isDroping = true;
    if (auto setter = Setter())
        if (GameObject* falling = setter->DropingBubble_Set_Transform.Get()) GetGameObject()->SetParent(falling, true);
}

// Hands the bubble back from physics and removes the attached obstacle objects, so the next use
// from the pool starts without them. The radius is left to the callers, which set it at the end.
void BubbleRoad::StopFalling() {
    Bubble& b = *bubble_;
    b.isDroping = false;
    if (auto* body = b.Bubble_rigidbody2D.Get()) body->SetKinematic(true);
    if (auto* c = b.mCircleCollider2D.Get()) c->SetTrigger(true);
    b.DespawnSpikeBubble();
    b.DespawnTornadoBubble();
    b.DespawnIceBubble();
    b.DespawnLadybugBubble();
    b.DespawnMosquitoBubble();
    b.DespawnMiteBubble();
    b.DespawnFireFlyBubble();
    b.DespawnCrystalBubble();
    b.DespawnSmokeBubble();
}

// Sorts what a falling bubble touched by the object's name; the first match wins. Pots, the bottom
// wall and the acorns need a solid contact, while the emergency wall also takes a trigger contact.
void BubbleRoad::FallContact(GameObject& other, bool trigger) {
    Bubble& b = *bubble_;
    if (!b.isDroping && !b.isLastBubble) return;
    const std::string& name = other.Name();
    // The bubbles of the closing bonus are not part of DestroyBubble_Count, so they must not lower
    // it.
    const bool bonus = b.isLastBubble || b.isLastDropBubble;
    static constexpr std::string_view kPots[5] = {"Hole_1", "Hole_2", "Hole_3", "Hole_4", "Hole_5"};
    for (int n = 1; n <= 5; ++n)
        if (Contains(name, kPots[n - 1])) {
            if (!trigger) IntoPot(n, other);
            return;
        }
    if (Contains(name, "Bottom_Wall")) {
        if (trigger) return;
        StopFalling();
        if (!bonus) {
            DestroyCount::Lower();
            if (D::GameMode == D::GameMode_Endless)
                if (auto clear = ShotPlay::Clear()) clear->BeforeCollect_Count += 1;
            CheckCurrentDestroyBallCount();
        }
        EndFallCommon();
        return;
    }
    if (Contains(name, "Emergency_Wall")) {
        // The emergency wall acts on isDroping alone, which StopFalling clears, so a repeated
        // contact does not lower the count again.
        if (!b.isDroping) return;
        StopFalling();
        if (!bonus) {
            DestroyCount::Lower();
            CheckCurrentDestroyBallCount();
        }
        EndFallCommon();
        return;
    }
    if (trigger) return;
    if (Contains(name, "Bonus_1") || Contains(name, "Bonus_5") || Contains(name, "Bonus_2") ||
        Contains(name, "Bonus_4")) {
        TouchAcorn(name, other);
        return;
    }
    BoardCues::Play(ShotCues::InGame_Play_Bubble_Collision);
}

// Scores a bubble that reached a pot and returns it to the pool. The pot number must be 1 to 5, as
// it indexes the table of base scores.
void BubbleRoad::IntoPot(int pot, GameObject& potObject) {
    Bubble& b = *bubble_;
    const bool bonus = b.isLastBubble || b.isLastDropBubble;
    BoardCues::Play(ShotCues::InGame_Play_IntoPot);
    StopFalling();
    // The count is lowered first, because CheckCurrentDestroyBallCount starts the final checks
    // when it reaches 0.
    if (!bonus) {
        DestroyCount::Lower();
        CheckEndlessBubbleCount(pot);
        CheckCurrentDestroyBallCount();
    }
    if (auto* r = b.obstacle_Img.Get()) r->SetEnabled(true);
    const int combo = ShotPlay::current_Combo();
    // A combo of 7 to 10 adds 500 and 11 or more adds 1000; at 6 nothing is added.
    if (combo > 10) b.bubble_Score += 1000;
    else if (combo > 6) b.bubble_Score += 500;
    const int bases[5] = {b.POT_1_SCORE, b.POT_2_SCORE, b.POT_3_SCORE, b.POT_4_SCORE, b.POT_5_SCORE};
    const int base = bases[pot - 1];
    // Templates with very large scores keep a pot's base and bubble score
    // together at 3700 at most.
    if (base + b.bubble_Score > kPotScoreCeiling) b.bubble_Score = std::max(0, kPotScoreCeiling - base);
    // The multiplier applies to the bubble's part, not to the pot's base. With a ceiling of 3700,
    // base 3000 and bubble score 1000, the bubble's part is cut to 700, and a multiplier of 2
    // gives 3000 + 1400 = 4400.
    const int points = base + b.bubble_Score * b.bonus_Score;
    ShotPlay::AddScore(points);
    if (auto setter = Setter())
        if (GameObject* bubbles = setter->Bubbles_Transform.Get()) GetGameObject()->SetParent(bubbles, true);
    ShotPlay::Add_PotScoreEffect(pot, points, b.bonus_Score);
    ShotPlay::Effect_BubbleInHole(&potObject);
    // Reset after the score effect has used the multiplier, so that the next user of this pooled
    // bubble starts at 1.
    b.bonus_Score = 1;
    b.bubble_Score = b.STANDARD_SCORE;
    if (b.isLastBubble) {
        b.isLastBubble = false;
        ShotPlay::SetLastBubbleCount();
    }
    if (b.isLastDropBubble) {
        b.isLastDropBubble = false;
        ShotPlay::SetLastDropBubbleCount();
    }
    SetRadius(b, kGridRadius);
    BackToPool();
}

// Finishes a fall that ended on a wall: no points, the standard score restored, and the bonus
// counters told about their bubble before it goes back to the pool.
void BubbleRoad::EndFallCommon() {
    Bubble& b = *bubble_;
    if (auto* r = b.obstacle_Img.Get()) r->SetEnabled(true);
    b.bubble_Score = b.STANDARD_SCORE;
    if (auto setter = Setter())
        if (GameObject* bubbles = setter->Bubbles_Transform.Get()) GetGameObject()->SetParent(bubbles, true);
    if (b.isLastBubble) {
        b.isLastBubble = false;
        ShotPlay::SetLastBubbleCount();
    }
    if (b.isLastDropBubble) {
        b.isLastDropBubble = false;
        ShotPlay::SetLastDropBubbleCount();
    }
    SetRadius(b, kGridRadius);
    BackToPool();
}

// Raises the multiplier used in IntoPot and shows the effect. Taking the larger value means that
// touches do not add up: a bubble already at 3 stays at 3 after an acorn worth 2.
void BubbleRoad::TouchAcorn(std::string_view name, GameObject& acorn) {
    Bubble& b = *bubble_;
    int k = 0;
    if (Contains(name, "Bonus_1") || Contains(name, "Bonus_5")) {
        b.bonus_Score = std::max(b.bonus_Score, b.BONUS_1or5_CNT);
        k = Contains(name, "Bonus_1") ? 1 : 5;
    } else {
        b.bonus_Score = std::max(b.bonus_Score, b.BONUS_2or4_CNT);
        k = Contains(name, "Bonus_2") ? 2 : 4;
    }
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (pool.HasTemplate("Eff_Combo"))
        if (GameObject* effect = pool.Spawn("Eff_Combo")) {
            const Vec3 p = acorn.Position();
            effect->SetPosition({p.x, p.y, p.z - 10.0f});
            ShotPlay::Despawn_BonusEffect(effect);
        }
    ShotPlay::Bonus_ComboEffect(k);
    // The cue numbers do not follow the acorn numbers: 5 plays the second cue, 2 the third and 4
    // the fourth.
    switch (k) {
        case 1: BoardCues::Play(ShotCues::InGame_Play_Acorn_1); break;
        case 5: BoardCues::Play(ShotCues::InGame_Play_Acorn_2); break;
        case 2: BoardCues::Play(ShotCues::InGame_Play_Acorn_3); break;
        default: BoardCues::Play(ShotCues::InGame_Play_Acorn_4); break;
    }
}

// The test makes a second call for the same object do nothing.
void BubbleRoad::BackToPool() {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    GameObject* obj = GetGameObject();
    if (pool.IsSpawned(obj)) pool.Despawn(obj);
}

// Runs after a falling bubble has been counted off. While others are still out, the display is
// refreshed and usually an early check made; the last one runs the full checks, and
// Check_GameClear waits until no collected piece is floating.
void BubbleRoad::CheckCurrentDestroyBallCount() {
    auto clear = ShotPlay::Clear();
    if (D::DestroyBubble_Count <= 0) {
        if (D::GameMode == D::GameMode_Endless && clear) clear->BeforeCollect_Count = clear->Collect_Count;
        ShotPlay::Before_ClearCheck();
        ShotPlay::SetClearCount();
        if (ShotPlay::FloatingCollect_Count() <= 0) ShotPlay::Check_GameClear();
    } else {
        ShotPlay::SetClearCount();
        // In endless mode the early check is left out while the goal is still above 0.
        if (!(D::GameMode == D::GameMode_Endless && clear && clear->Collect_Count > 0)) ShotPlay::Before_ClearCheck();
    }
}

void BubbleRoad::CheckEndlessBubbleCount(int hole) {
    // Counts a pot hit towards the endless goal. Without a pot list any pot counts. With the list
    // "2" and "4", pot 4 lowers Collect_Count by one, while pot 3 raises BeforeCollect_Count
    // instead.
    if (D::GameMode != D::GameMode_Endless) return;
    auto clear = ShotPlay::Clear();
    if (!clear) return;
    const auto pots = ShotPlay::Collect_Hole();
    if (!pots) {
        clear->Collect_Count -= 1;
        ShotPlay::SetClearCount();
        return;
    }
    bool matched = false;
    for (const std::string& entry : *pots)
        if (GameUtils::ParseInt(entry) == hole) {
            matched = true;
            // There is no break, so a pot listed twice counts twice.
            clear->Collect_Count -= 1;
            ShotPlay::SetClearCount();
        }
    if (matched) return;
    clear->BeforeCollect_Count += 1;
    // With no moves left, a wrong pot may be the last event of the level, so the clear checks are
    // started from here.
    if (MovesLeft() == 0) ShotPlay::ClearChecksUnlessFloating();
}

}  // namespace FZ2
