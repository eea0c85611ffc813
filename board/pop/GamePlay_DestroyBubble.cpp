/*
 * Takes bubbles off the board and keeps the destroy count and the running counters in step with
 * that. DestroyBubble starts a PopRoutine, which filters the group for spiders and larvae, pops
 * the rest one by one through PopEntry and ResetBubble, runs the per-shot steps, and then has
 * ChangeFloatingBubbles drop what has come loose. The hammer and DestroySpider call ResetBubble
 * directly. The members isRainbow and isScoreAdd carry the current entry's state into ResetBubble.
 * Each entry of a group lowers the count once, popped or not, because the level's end waits for
 * it.
 */
#include "board/pop/GamePlay_DestroyBubble.h"

#include <algorithm>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardCues.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/obstacles/ObstacleProtocol.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/pots/Bee_Bubble.h"
#include "board/services/BoardExtrasServices.h"
#include "board/services/BoardParts.h"
#include "board/services/LevelPlayServices.h"
#include "board/shot/BubbleRoad.h"
#include "board/shot/DestroyCount.h"
#include "board/shot/ShotCues.h"
#include "board/shot/ShotPlay.h"
#include "engine/core/Pool.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;
using engine::WaitSeconds;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {

// Both range tests rely on the blockers' enum values staying together from 41 to 46.
bool IsBlockerKind(BubbleType t) { return ToInt(t) >= 41 && ToInt(t) <= 46; }
bool IsBlockerObstacle(ObstacleType t) { return ToInt(t) >= 41 && ToInt(t) <= 46; }
bool IsBee(BubbleType t) { return ToInt(t) >= ToInt(BubbleType::Q1) && ToInt(t) <= ToInt(BubbleType::Q4); }

// Holds IS_DESTROY for as long as a routine's frame lives (also when the
// routine is stopped with its object).
struct DestroyHold {
    int& running;
    int& routines;
    // Raises nothing itself: DestroyBubble has raised both counters before the routine starts, and
    // the destructor gives them back.
    explicit DestroyHold(int& r, int& p) : running(r), routines(p) {}
    ~DestroyHold() {
        if (running > 0) --running;
        if (routines > 0) --routines;
    }
};

// One hold for all hammer taps: the first tap raises destroyRunning_, later ones find the flag
// set, and EndHammerBlast lowers it once.
bool hammerHolding = false;

// The rider component of an object the pool still has out, or null.
template <class T>
T* RiderOf(const engine::ObjectRef& rider) {
    // A pooled object goes on existing after its return, so a non-null reference alone does not
    // show that the rider is still on a bubble.
    GameObject* o = rider.Get();
    if (!o || !PoolUtils::GetIngamePool().IsSpawned(o)) return nullptr;
    return o->GetComponent<T>();
}

}  // namespace

// HammerRoutine does not release the hold, so this call has to follow the blast. Without a hold it
// does nothing, and so cannot take away a count that belongs to a pop routine.
void GamePlay_DestroyBubble::EndHammerBlast() {
    if (!hammerHolding) return;
    hammerHolding = false;
    if (destroyRunning_ > 0) --destroyRunning_;
}

void GamePlay_DestroyBubble::Wire(const BoardParts& parts) {
    constexpr const char* self = "GamePlay_DestroyBubble";
    _gamePlayBubbleSetter = BoardParts::Require(parts.setter, self, "field builder");
    _gamePlaySameBubbleFinder = BoardParts::Require(parts.finder, self, "cluster finder");
    _gamePlayShootManager = BoardParts::Require(parts.shootQueue, self, "shot queue");
    // The one part that is not required: without it ResetBubble falls back to the ordinary bomb
    // effect.
    _launcherExtras = parts.launcherExtras;
}

void GamePlay_DestroyBubble::Force_Start() {}

void GamePlay_DestroyBubble::LowerCount(int by) { DestroyCount::Lower(by); }

// A missing shot queue counts as no moves left.
bool GamePlay_DestroyBubble::MovesLeft() const {
    auto shoot = _gamePlayShootManager.lock();
    return shoot && shoot->ballCount + shoot->Ball_Count_Kathy > 0;
}

void GamePlay_DestroyBubble::StopSpring(Bubble& bubble) {
    // The tweens must be dead before the scale is set, or a running one would write over it in a
    // later frame.
    bubble.collisionTween_position.Kill();
    bubble.collisionTween_scale.Kill();
    bubble.collisionTween_position = engine::Tween{};
    bubble.collisionTween_scale = engine::Tween{};
    bubble.GetGameObject()->SetLocalScale({0.65f, 0.65f, 1.0f});
}

// ---------------------------------------------------------------------------
// The pop routine

void GamePlay_DestroyBubble::DestroyBubble(Bubble* source, BubbleList group) {
    if (!GetGameObject()->ActiveInHierarchy()) {
        // Nothing can pop without the component: the group's share of the
        // count goes at once, so the clear check is not held back.
        Log::Warning("A group was handed to an inactive pop component; it was not popped.");
        LowerCount(static_cast<int>(group.size()));
        return;
    }
    // Raised before the routine starts, so the pop counts as running from this call on, through
    // the first delay as well.
    ++destroyRunning_;
    ++popRoutines_;
    StartRoutine(PopRoutine(source ? source->Self() : engine::WeakRef<Bubble>{}, std::move(group)));
}

engine::Routine GamePlay_DestroyBubble::PopRoutine(engine::WeakRef<Bubble> source, BubbleList groupRefs) {
    DestroyHold hold(destroyRunning_, popRoutines_);
    PopState state;
    double elapsed = 0.0;
    // The source's kind is read ahead of the first wait, because the source may be popped, changed
    // or back in the pool afterwards.
    const Bubble* src = source.Get();
    state.isRainbow = src && src->CurrentBubbleType == BubbleType::RainBowBall;
    const bool featherSource = src && src->CurrentBubbleType == BubbleType::FeatherBall;
    co_await WaitSeconds(kFirstPopDelay);

    // Entries that are gone already are handed off at once.
    std::vector<Bubble*> group;
    group.reserve(groupRefs.size());
    for (const auto& ref : groupRefs) {
        if (Bubble* b = ref.Get()) group.push_back(b);
        else LowerCount();
    }
    // A blocker in the group costs one score. With one blocker and three coloured bubbles the
    // blocker scores nothing, the first coloured bubble only turns scoring on again, and the other
    // two add 20 each, 40 in all.
    if (std::any_of(group.begin(), group.end(), [](const Bubble* b) { return IsBlockerObstacle(b->CurrentObstacleType); }))
        state.isScoreAdd = false;
    // Both checks take entries out of the group, so they run before the cells are recorded. Under
    // the hammer or a rainbow the group goes on unfiltered.
    if (!isHammer && !state.isRainbow) {
        SpiderCheck(group);
        LarvaCheck(group);
    }

    // Each entry pops only while it still sits in the cell it had when the
    // routine took it over (another routine may have dropped or popped it
    // meanwhile, and a pooled object may be in use elsewhere by now).
    std::vector<std::pair<engine::WeakRef<Bubble>, GridCell>> entries;
    entries.reserve(group.size());
    for (Bubble* b : group) entries.push_back({b->Self(), {b->PosX, b->PosY}});
    // The raw pointers are dropped here because they must not be used across the waits below; from
    // now on the weak references are asked each time.
    group.clear();
    for (const auto& [ref, cell] : entries) {
        Bubble* b = ref.Get();
        if (b && b->IsInGrid() && !b->isDroping && b->PosX == cell.x && b->PosY == cell.y &&
            GamePlayDatas::Bubble_Tile.Get(cell) == b)
            PopEntry(*b, featherSource, state);
        // Outside the test above, so an entry that is skipped still gives back its share.
        LowerCount();
        co_await WaitSeconds(kPopInterval);
        elapsed += kPopInterval;
    }

    // End steps.
    EndShotSteps();
    ShotPlay::SetRainbowBubbleDestroyed(false);
    if (MovesLeft())
        if (auto shoot = _gamePlayShootManager.lock()) shoot->MoveToShootPoint();

    // `elapsed` holds the pop intervals only, not the first delay; small groups are padded up to
    // kMinPopTime. The 1e-6 absorbs the rounding of the summed intervals, so no needless tiny wait
    // is started.
    if (elapsed < kMinPopTime - 1e-6) co_await WaitSeconds(kMinPopTime - elapsed);

    // Comes after the whole group, since the cells must be empty before the search can tell what
    // no longer holds. When nothing falls, the clear checks are released here.
    if (!ChangeFloatingBubbles()) ShotPlay::ClearChecksUnlessFloating();

    // The infestations hatched while this routine ran spread now.
    if (isLadybug) {
        // The flag goes down before the call, so one raised again during the spread is kept for a
        // later routine. The three below work the same way.
        isLadybug = false;
        SetLadyBubble();
    }
    if (isMosquito) {
        isMosquito = false;
        SetMosquitoBubble();
    }
    if (isMite) {
        isMite = false;
        SetMiteBubble();
    }
    if (isFireFly) {
        isFireFly = false;
        SetFireFlyBubble();
    }

    // Last, because both the pops and the drop can change which rows are still filled.
    if (auto setter = _gamePlayBubbleSetter.lock()) setter->SetBubblePositionTop();
}

void GamePlay_DestroyBubble::SpiderCheck(std::vector<Bubble*>& group) {
    if (GamePlayDatas::currentPlayLevel < 40) return;
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    for (size_t i = 0; i < group.size(); ++i) {
        Bubble* entry = group[i];
        // The grid decides, not the list: what counts is the bubble now in the entry's cell.
        Bubble* b = grid.Get(entry->PosX, entry->PosY);
        if (!b || b->CurrentObstacleType != ObstacleType::O7) continue;
        // Taken before the hatch, which may change the grid and the bubble's own position.
        const auto neighbours = GameUtils::Neighbours(b->PosX, b->PosY);
        CheckObstacleBubble(ObstacleType::O7, b);
        group.erase(group.begin() + static_cast<std::ptrdiff_t>(i));
        LowerCount();
        // The spider's neighbours leave the group unpopped, except the rainbow ball, O43 and O44.
        // For a spider, two ordinary neighbours and one distant bubble the count falls by 3 and
        // one entry is left to pop.
        std::erase_if(group, [&](Bubble* other) {
            if (other->CurrentBubbleType == BubbleType::RainBowBall || other->CurrentBubbleType == BubbleType::O43 ||
                other->CurrentBubbleType == BubbleType::O44)
                return false;
            const bool around = std::any_of(neighbours.begin(), neighbours.end(), [&](const GridCell& n) {
                return n.x == other->PosX && n.y == other->PosY;
            });
            if (around) LowerCount();
            return around;
        });
    }
}

void GamePlay_DestroyBubble::LarvaCheck(std::vector<Bubble*>& group) {
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    for (size_t i = 0; i < group.size(); ++i) {
        Bubble* entry = group[i];
        Bubble* b = grid.Get(entry->PosX, entry->PosY);
        if (!b || b->CurrentObstacleType != ObstacleType::O5) continue;
        ShotPlay::Combo_Reset();
        b->CurrentObstacleType = ObstacleType::None;
        b->SetLarvaBubble(true);
        // Read after SetLarvaBubble(true), so the comparison below uses the kind that call leaves
        // behind.
        const BubbleType kind = b->CurrentBubbleType;
        group.erase(group.begin() + static_cast<std::ptrdiff_t>(i));
        LowerCount();
        BoardCues::Play(ShotCues::Larva_Appear);
        // The entries of the same kind become larvae instead of popping. Each lowers the count
        // here, because the pop loop will no longer see it.
        std::erase_if(group, [&](Bubble* other) {
            if (other->CurrentBubbleType != kind) return false;
            other->SetLarvaBubble(false);
            LowerCount();
            return true;
        });
    }
}

// Loads the routine's flags into the members, handles one entry and stores the score flag back.
// There is no wait in between, so another pop routine or the hammer cannot change the members
// halfway.
void GamePlay_DestroyBubble::PopEntry(Bubble& b, bool featherSource, PopState& state) {
    // The routine's own flags are the component's while this entry pops.
    isRainbow = state.isRainbow;
    isScoreAdd = state.isScoreAdd;
    const BubbleType kind = b.CurrentBubbleType;
    // This entry is not popped: ResetBubble is not called, so the bubble keeps its cell.
    if (b.CurrentObstacleType == ObstacleType::O47 || kind == BubbleType::Larva) {
        BoardCues::Play(ShotCues::Larva_DisAppear);
        b.isBreakingIce = true;
        b.ReturnBeforeColor();
    } else {
        // Bubbles taken by a tornado or spiking do nothing to their neighbours. Otherwise smoke is
        // left alone by blockers and O47, and ice and larvae by a feather ball.
        if (!b.isTornading && !b.isSpiking) {
            if (!IsBlockerKind(kind) && kind != BubbleType::O47) b.ReturnSmokeArround();
            b.CheckWoodenArround();
            if (!featherSource) {
                b.ReturnIceArround();
                b.ReturnLarvaArround();
            }
        }
        // The spring tweens must end before the bubble goes back to the pool, or they would go on
        // moving the object in its next use.
        StopSpring(b);
        b.isTornading = false;
        // O44 takes two pops: the first turns it into O43 in the same cell, and a later one goes
        // through ResetBubble.
        if (b.CurrentBubbleType == BubbleType::O44) {
            ShotPlay::Effect_BubbleDestroyed(b.PosX, b.PosY, ToInt(BubbleType::O44));
            b.CurrentBubbleType = BubbleType::O43;
            b.CurrentObstacleType = ObstacleType::O43;
            b.SetBubbleImg();
        } else {
            ResetBubble(b.PosX, b.PosY);
        }
    }
    // ResetBubble may have used up the skipped score, so the routine takes the flag back. The
    // members then return to their resting values for the hammer and DestroySpider, which do not
    // set them beforehand.
    state.isScoreAdd = isScoreAdd;
    isRainbow = false;
    isScoreAdd = true;
}

// ---------------------------------------------------------------------------
// Popping one cell

void GamePlay_DestroyBubble::ResetBubble(int posX, int posY) {
    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    Bubble* b = grid.Get(posX, posY);
    if (!b) return;
    // Has to run while the bubble still has its kind and position; both are wiped further down.
    if (b->CurrentBubbleType == BubbleType::Spider) b->ReturnSpiderArround();

    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Plug && b->CurrentHoneyCombType != HoneyCombType::None)
        if (auto clear = ShotPlay::Clear()) {
            // BeforeCollect_Count is lowered ahead of Before_ClearCheck, so the check sees this
            // bubble as already collected.
            clear->BeforeCollect_Count -= 1;
            clear->Before_ClearCheck();
            clear->Collect_Count -= 1;
            ShotPlay::SetClearCount();
            ShotPlay::TargetUI_Effect();
        }

    // Judged by the bubble now in the launcher, not by the one that started the pop.
    bool fireballShot = false;
    if (auto shoot = _gamePlayShootManager.lock())
        if (Bubble* ready = shoot->mReadyBubble.Get()) fireballShot = ready->CurrentBubbleType == BubbleType::FireBall;

    const ObstacleType obstacle = b->CurrentObstacleType;
    const int o = ToInt(obstacle);
    // Obstacle values 41 to 49 hatch nothing here, and neither does any obstacle under a fireball
    // shot or a rainbow.
    if (obstacle != ObstacleType::None && !(o >= 41 && o <= 49) && !fireballShot && !isRainbow)
        CheckObstacleBubble(obstacle, b);
    // The spawn may have changed the grid; the bubble is popped all the same
    // when it is still in its cell.
    if (grid.Get(posX, posY) != b) return;

    const BubbleType kind = b->CurrentBubbleType;
    // The rainbow's sound comes on top of the one chosen below; the others exclude each other.
    if (isRainbow && kind == BubbleType::RainBowBall) BoardCues::Play(ShotCues::InGame_Play_Item_Rainbow_Bomb);
    if (obstacle == ObstacleType::O42) BoardCues::Play(ShotCues::Wooden_Destroy);
    else if (obstacle == ObstacleType::O48) BoardCues::Play(ShotCues::Crystal_Destroy);
    else BoardCues::Play(ShotCues::InGame_Play_Bubble_Destroy);

    // Under a fireball shot an O49 skips its own animation and falls through to the later
    // branches, which pick the effect by its kind.
    if (obstacle == ObstacleType::O49 && !fireballShot) {
        if (GameObject* smoke = b->Smoke_Transform.Get())
            if (auto* c = smoke->GetComponent<IObstacle_Smoke>()) c->SetAnimDestroy();
    } else if (obstacle == ObstacleType::O48) {
        if (GameObject* crystal = b->CurrentCrystal_Effect.Get())
            if (auto* c = crystal->GetComponent<IObstacle_Crystal>()) c->SetDestroyAnim();
    } else if (kind == BubbleType::FeatherBall || kind == BubbleType::M1) {
        // Oscar's bomb and Sophia's feather ball explode with the pet's own
        // effect while that pet plays.
        auto link = _launcherExtras.lock();
        if (!link || !link->PetBombEffect(kind, b->GetGameObject()->Position())) ShotPlay::BombEffect(b->GetGameObject());
    } else {
        ShotPlay::Effect_BubbleDestroyed(posX, posY, ToInt(kind));
    }

    // This range ends at 47, unlike the hatch test above, so O48 and O49 hatch nothing but do
    // score.
    const bool scoring = !(o >= 41 && o <= 47) && kind != BubbleType::M1 && kind != BubbleType::FireBall &&
                         kind != BubbleType::RainBowBall && kind != BubbleType::FeatherBall;
    if (scoring) {
        if (isScoreAdd) ShotPlay::AddScore(20);
        else isScoreAdd = true;
    }

    b->DespawnSpider();
    // The object returns to the pool, so everything the next user would inherit is put back:
    // kinds, flags, collider, scale and picture.
    b->FindHoneyChipColor = HoneyChipColorType::None;
    b->isCluster = false;
    // -1 marks a bubble without a cell. From here on only posX and posY still name the cell that
    // is cleared at the end.
    b->PosX = b->PosY = -1;
    b->bubble_Score = b->STANDARD_SCORE;
    b->CurrentBubbleType = BubbleType::None;
    b->CurrentObstacleType = ObstacleType::None;
    b->CurrentCollectType = CollectType::None;
    b->CurrentHoneyCombType = HoneyCombType::None;
    b->CurrentHoneyChipType = HoneyChipType::None;
    b->CurrentClusterType = ClusterType::None;
    if (auto* c = b->mCircleCollider2D.Get()) c->SetTrigger(true);
    b->GetGameObject()->SetLocalScale({0.65f, 0.65f, 1.0f});
    if (auto* r = b->obstacle_Img.Get()) r->SetEnabled(true);

    // A riding insect leaves with its own destroy animation when it has one
    // (it moves off the bubble and returns itself to the pool), otherwise it
    // goes straight back to the pool.
    if (b->isLadybug) {
        if (auto* rider = RiderOf<IObstacle_Ladybug>(b->LadyBug_Transform)) {
            // The reference is dropped before the animation starts, so the despawn call below
            // finds no rider to take away and the insect can finish leaving. The other riders
            // follow the same order.
            b->LadyBug_Transform.Reset();
            rider->LadyObstacle_Destroy();
        }
        b->DespawnLadybugBubble();
        b->isLadybug = false;
    } else if (b->isMosquito) {
        if (auto* rider = RiderOf<IObstacle_Mosquito>(b->Mosquito_Transform)) {
            b->Mosquito_Transform.Reset();
            rider->MosquitoObstacle_Destroy();
        }
        b->DespawnMosquitoBubble();
        b->isMosquito = false;
    } else if (b->isMite && b->Mite_Transform) {
        if (auto* rider = RiderOf<IObstacle_Mite>(b->Mite_Transform)) {
            b->Mite_Transform.Reset();
            rider->MiteObstacle_Destroy();
        }
        b->DespawnMiteBubble();
        b->isMite = false;
    } else if (b->isFireFly) {
        if (auto* rider = RiderOf<IObstacle_FireFly>(b->FireFly_Transform)) {
            b->FireFly_Transform.Reset();
            rider->FireFlyObstacle_Destroy();
        }
        b->DespawnFireFlyBubble();
        b->isFireFly = false;
    }
    b->CurrentObstacle = CurrentObstacle::None;

    engine::Pool& pool = PoolUtils::GetIngamePool();
    // The bubble must not be touched after this line; the cell is emptied by the coordinates
    // passed in, even when the pool did not have the object out.
    if (pool.IsSpawned(b->GetGameObject())) pool.Despawn(b->GetGameObject());
    grid.Clear(posX, posY);
}

// ---------------------------------------------------------------------------
// The drop

bool GamePlay_DestroyBubble::DropHandles(const Bubble& b) {
    // True for what falls as a bubble. Bees and D1 are missing because ChangeFloatingBubbles
    // removes them in its own way; O47 and O48 make a bubble of any kind fall.
    const BubbleType k = b.CurrentBubbleType;
    if (IsColour(k) || IsBlockerKind(k)) return true;
    switch (k) {
        case BubbleType::M1:
        case BubbleType::FeatherBall:
        case BubbleType::Spider:
        case BubbleType::Spider_Arround:
        case BubbleType::Larva: return true;
        default: break;
    }
    return b.CurrentObstacleType == ObstacleType::O47 || b.CurrentObstacleType == ObstacleType::O48;
}

void GamePlay_DestroyBubble::ReleaseHoneyChipCells(bool& released) {
    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    for (const auto& ref : HoneychipList) {
        Bubble* listed = ref.Get();
        if (!listed || !listed->IsInGrid()) continue;
        StopSpring(*listed);
        // The drop works on the bubble the grid holds in that cell, and only if it is not falling
        // already.
        Bubble* b = grid.Get(listed->PosX, listed->PosY);
        if (!b || b->isDroping || !DropHandles(*b)) continue;
        // Counted one at a time, because the honey chips are not part of the number raised for the
        // floating list.
        DestroyCount::Raise();
        grid.Clear(b->PosX, b->PosY);
        BubbleRoad::Of(*b).Drop();
        released = true;
    }
    HoneychipList.clear();
}

// For bubbles that disappear instead of falling: gives back the share raised by
// ChangeFloatingBubbles and returns the object to the pool without score or effect.
void GamePlay_DestroyBubble::RemoveAtOnce(Bubble& b) {
    LowerCount();
    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    // The cell is emptied only if it still holds this bubble, so another one that has moved in
    // stays.
    if (grid.Get(b.PosX, b.PosY) == &b) grid.Clear(b.PosX, b.PosY);
    b.PosX = b.PosY = -1;
    b.CurrentBubbleType = BubbleType::None;
    b.CurrentObstacleType = ObstacleType::None;
    b.CurrentCollectType = CollectType::None;
    b.CurrentHoneyCombType = HoneyCombType::None;
    b.CurrentHoneyChipType = HoneyChipType::None;
    b.CurrentClusterType = ClusterType::None;
    b.FindHoneyChipColor = HoneyChipColorType::None;
    b.isCluster = false;
    if (auto* c = b.mCircleCollider2D.Get()) c->SetTrigger(true);
    b.EnableImageComponents();
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (pool.IsSpawned(b.GetGameObject())) pool.Despawn(b.GetGameObject());
}

// Leaves the count alone: a listed bubble lowers it in its own pass of the caller's loop, and the
// others were never counted.
void GamePlay_DestroyBubble::RemoveCellsWithoutPosition() {
    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    engine::Pool& pool = PoolUtils::GetIngamePool();
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            Bubble* b = grid.Get(x, y);
            if (!b || b->PosX != -1 || b->PosY != -1) continue;
            grid.Clear(x, y);
            if (pool.IsSpawned(b->GetGameObject())) pool.Despawn(b->GetGameObject());
        }
}

// True when a honey chip was let go or the search found something floating. On false the callers
// release the clear checks themselves.
bool GamePlay_DestroyBubble::ChangeFloatingBubbles() {
    bool result = false;
    // Goes before the search, so bubbles that hung only on a released honey chip are found
    // floating in the same pass.
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip) ReleaseHoneyChipCells(result);

    floatingBubbleList.clear();
    if (auto finder = _gamePlaySameBubbleFinder.lock()) finder->FindFloatingBubble();
    if (floatingBubbleList.empty()) return result;

    const int found = static_cast<int>(floatingBubbleList.size());
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless)
        if (auto clear = ShotPlay::Clear()) clear->BeforeCollect_Count -= found;
    // Raised in one go, so the count cannot run out between two entries. With 5 found and 2 of
    // them already gone it rises by 5 and falls by 2, leaving 3 for the bubbles still to be
    // handled.
    DestroyCount::Raise(found);

    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    // The loop runs over a copy, so a change to the member list during a drop cannot upset it.
    const BubbleList list = floatingBubbleList;
    for (const auto& ref : list) {
        Bubble* listed = ref.Get();
        if (!listed) {
            LowerCount();
            continue;
        }
        StopSpring(*listed);
        if (!listed->IsInGrid()) {
            // A bubble in the grid that no longer knows its cell: it is
            // taken off the field (with every other such cell) and not
            // counted, so the count stays in step.
            Log::Warning("A floating bubble had lost its cell; it was taken off the field.");
            LowerCount();
            RemoveCellsWithoutPosition();
            engine::Pool& pool = PoolUtils::GetIngamePool();
            if (pool.IsSpawned(listed->GetGameObject())) pool.Despawn(listed->GetGameObject());
            continue;
        }
        Bubble* b = grid.Get(listed->PosX, listed->PosY);
        if (!b) {
            LowerCount();
            continue;
        }
        BubbleType kind = b->CurrentBubbleType;
        // If the present kind has no rule here but the bubble was a bee or D1 before, it is
        // treated as that, so a covered bee is still collected.
        if (!DropHandles(*b) && !IsBee(kind) && kind != BubbleType::D1 &&
            (IsBee(b->BeforeBubbleType) || b->BeforeBubbleType == BubbleType::D1))
            kind = b->BeforeBubbleType;
        // The cell is emptied before the drop starts, so the grid no longer shows the bubble while
        // it falls.
        if (DropHandles(*b)) {
            grid.Clear(b->PosX, b->PosY);
            BubbleRoad::Of(*b).Drop();
        } else if (IsBee(kind)) {
            GameObject* goal = b->Bee_Anim_Goal.Get();
            GameObject* bee = b->Bee_Anim.Get();
            GameObject* ball = b->Bee_Bubble.Get();
            // The three objects must be out of the bubble's references and hierarchy before
            // RemoveAtOnce sends it to the pool, or the flying goal would go with it.
            b->Bee_Anim_Goal.Reset();
            b->Bee_Anim.Reset();
            b->Bee_Bubble.Reset();
            engine::Pool& pool = PoolUtils::GetIngamePool();
            for (GameObject* child : {goal, bee, ball})
                if (child) child->SetParent(nullptr, true);
            if (goal) goal->SetActive(true);
            for (GameObject* child : {ball, bee})
                if (child && pool.IsSpawned(child)) {
                    child->SetParent(pool.Root(), true);
                    pool.Despawn(child);
                }
            auto clear = ShotPlay::Clear();
            if (clear) {
                clear->BeforeCollect_Count -= 1;
                clear->FloatingCollect_Count += 1;
                clear->Before_ClearCheck();
            }
            // Q1 gives 1, Q2 gives 2, and Q3 and Q4 both give 3.
            const int type = kind == BubbleType::Q1 ? 1 : kind == BubbleType::Q2 ? 2 : 3;
            Bee_Bubble* flier = goal ? goal->GetComponent<Bee_Bubble>() : nullptr;
            if (flier) {
                flier->MoveTo_TargetUI(type);
            } else {
                // A goal picture without the flight still counts the bee.
                if (goal && pool.IsSpawned(goal)) {
                    goal->SetParent(pool.Root(), true);
                    pool.Despawn(goal);
                }
                Bee_Bubble::CountArrivedBee();
            }
            RemoveAtOnce(*b);
        } else if (kind == BubbleType::D1) {
            RemoveAtOnce(*b);
        } else {
            // A kind the drop has no rule for would hold its share of the
            // count for ever and with it the level's end: it falls too.
            Log::Warning("A floating bubble of kind " + std::to_string(ToInt(kind)) + " fell from the field.");
            grid.Clear(b->PosX, b->PosY);
            BubbleRoad::Of(*b).Drop();
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// The hammer, the spider, the tornado

void GamePlay_DestroyBubble::DestroyHammer(Bubble* bubble) {
    if (!bubble || !GetGameObject()->ActiveInHierarchy()) return;
    if (!hammerHolding) {
        hammerHolding = true;
        ++destroyRunning_;
    }
    StartRoutine(HammerRoutine(bubble->Self()));
}

engine::Routine GamePlay_DestroyBubble::HammerRoutine(engine::WeakRef<Bubble> tapped) {
    Bubble* first = tapped.Get();
    // The cell is remembered so that, after the wait, a bubble that has moved or been reused
    // elsewhere is recognised and left alone.
    const GridCell cell = first ? GridCell{first->PosX, first->PosY} : GridCell{-1, -1};
    co_await WaitSeconds(0.2);
    Bubble* b = tapped.Get();
    if (!b || b->PosX != cell.x || b->PosY != cell.y) co_return;
    ShotPlay::AddCombo(b->GetGameObject());
    if (auto shoot = _gamePlayShootManager.lock()) shoot->Check_FrimpoFriend_Action();

    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    // Weak references, because popping one bubble can take another of the blast off the board.
    std::vector<engine::WeakRef<Bubble>> blast{b->Self()};
    auto finder = _gamePlaySameBubbleFinder.lock();
    for (const GridCell& n : GameUtils::Neighbours(cell.x, cell.y)) {
        Bubble* other = grid.Get(n);
        if (!other) continue;
        const BubbleType k = other->CurrentBubbleType;
        // Bees, D1, T1 and T3 next to the tapped bubble are spared.
        if (IsBee(k) || k == BubbleType::D1 || k == BubbleType::T1 || k == BubbleType::T3) continue;
        // A neighbouring bomb is handed to the finder and stays out of this blast's list.
        if (k == BubbleType::M1) {
            if (finder) finder->CkeckBombBubble(other);
            continue;
        }
        blast.push_back(other->Self());
    }
    if (b->CurrentBubbleType == BubbleType::M1) BoardCues::Play(ShotCues::FrimpoFriends_OscarBomb);
    engine::Pool& pool = PoolUtils::GetIngamePool();
    for (const auto& ref : blast) {
        Bubble* e = ref.Get();
        // An earlier pop in this loop may already have removed the entry; its coordinates would
        // then be -1.
        if (!e || !e->IsInGrid()) continue;
        if (e->CurrentBubbleType == BubbleType::Spider)
            if (GameObject* spider = e->Spider_Transform.Get()) {
                // The spider is taken off the bubble first, so the pop below does not despawn it
                // while it plays its dying animation.
                e->Spider_Transform.Reset();
                spider->SetParent(pool.Root(), true);
                if (auto* c = spider->GetComponent<IObstacle_Spider>()) c->SetSpiderDied_Anim();
                else if (pool.IsSpawned(spider)) pool.Despawn(spider);
            }
        // No LowerCount follows, because the blast's bubbles were never added to the count.
        ResetBubble(e->PosX, e->PosY);
    }
    isScoreAdd = true;
}

void GamePlay_DestroyBubble::DestroySpider(Bubble* bubble) {
    if (!bubble || !bubble->IsInGrid()) return;
    // There is no wait in this method, so the hold covers just this call, including the drop it
    // sets off.
    ++destroyRunning_;
    bubble->ReturnSpiderArround();
    ResetBubble(bubble->PosX, bubble->PosY);
    if (!ChangeFloatingBubbles()) ShotPlay::ClearChecksUnlessFloating();
    if (auto setter = _gamePlayBubbleSetter.lock()) setter->SetBubblePositionTop();
    if (destroyRunning_ > 0) --destroyRunning_;
}

void GamePlay_DestroyBubble::MoveToTornado(Bubble* bubble, Bubble* tornado) {
    if (!bubble || !tornado) return;
    if (tornado->GetGameObject()->ActiveInHierarchy()) tornado->StartRoutine(tornado->SetTornado_Collision(bubble));
    GameObject* obj = bubble->GetGameObject();
    Vec3 local = obj->LocalPosition();
    obj->SetLocalPosition({local.x, local.y, -203.0f});
    const Vec3 target = tornado->GetGameObject()->Position();
    // The target keeps the object's own z, read after the depth was changed above, so the bubble
    // glides to the tornado in x and y only while it shrinks to nothing.
    engine::Tweens::Move(obj, {target.x, target.y, obj->Position().z}, 0.5f);
    engine::Tweens::LocalScale(obj, Vec3{0, 0, 0}, 0.5f);
}

// ---------------------------------------------------------------------------
// Per-shot bookkeeping

void GamePlay_DestroyBubble::CheckRemainBubbleColorCount() {
    // Rebuilt from the whole grid: each colour enters once, in the order it is first met from row
    // 0 on.
    bubbleTypeList.clear();
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const Bubble* b = grid.Get(x, y);
            if (!b || !IsColour(b->CurrentBubbleType)) continue;
            if (std::find(bubbleTypeList.begin(), bubbleTypeList.end(), b->CurrentBubbleType) == bubbleTypeList.end())
                bubbleTypeList.push_back(b->CurrentBubbleType);
        }
}

void GamePlay_DestroyBubble::EndShotSteps() {
    // More than one pop routine can get here, so a step runs only when TakeShotStep grants it, not
    // once per routine.
    if (TakeShotStep(ShotStep::CountDown)) CountDownBoardWideInsects();
    if (TakeShotStep(ShotStep::ColourList)) CheckRemainBubbleColorCount();
    if (TakeShotStep(ShotStep::RiderPass)) CheckObstacleCount();
}

void GamePlay_DestroyBubble::CheckObstacleCount() {
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    auto setter = _gamePlayBubbleSetter.lock();
    const int last = setter ? setter->GetLastPos() : grid.LastRow();
    // Riders above this row are not counted down: with a last row of 20 the pass starts at 6, with
    // 10 it starts at 0.
    const int from = std::max(0, last - 14);
    for (int y = from; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            Bubble* b = grid.Get(x, y);
            if (!b) continue;
            // Each riding insect counts one shot down (each test on its own).
            if (b->isLadybug)
                if (auto* r = RiderOf<IObstacle_Ladybug>(b->LadyBug_Transform)) r->SetLadybug_HP();
            if (b->isMosquito)
                if (auto* r = RiderOf<IObstacle_Mosquito>(b->Mosquito_Transform)) r->SetMosquito_HP();
            if (b->isMite && b->Mite_Transform)
                if (auto* r = RiderOf<IObstacle_Mite>(b->Mite_Transform)) r->SetMite_HP();
            if (b->isFireFly)
                if (auto* r = RiderOf<IObstacle_FireFly>(b->FireFly_Transform)) r->SetFireFly_HP();
        }
    // Once all four colours' flags are set, no crystal changes any more. Without a field builder
    // the flags cannot be read and the crystals are left as they are.
    if (setter && !(setter->IsFirstCrystalGreen && setter->IsFirstCrystalPurple && setter->IsFirstCrystalRed &&
                    setter->IsFirstCrystalYellow)) {
        bool changed = false;
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x)
                if (Bubble* b = grid.Get(x, y); b && b->isCrystal) {
                    b->ChangeCrystal_Bubble();
                    changed = true;
                }
        // Played once for the whole pass, however many crystals changed.
        if (changed) BoardCues::Play(ShotCues::Crystal_Change);
    }
}

}  // namespace FZ2
