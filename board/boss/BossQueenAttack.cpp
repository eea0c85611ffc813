/*
 * Runs the boss queen's attack cycle on the board. Shots raise Shooting_Count until
 * Check_BossMode_ShootingCount enters STATE_BOSSATTACK and hands the candidate bubbles to
 * ChangeBubble_BossMode. That changes the data of the chosen bubbles at once, while their pictures
 * follow when an attack bubble lands and Queen_Attack_Effect_End redraws them. Queen_Reset then
 * waits before EndAttack runs the clear checks and gives play back. An attack has to end in
 * EndAttack, because nothing else here leaves STATE_BOSSATTACK. Objects that may vanish during a
 * flight or a wait are held as weak references.
 */
#include "board/boss/BossQueenAttack.h"

#include <algorithm>
#include <string>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/services/BoardExtrasServices.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/services/LevelPlayServices.h"
#include "engine/core/Pool.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {

constexpr const char* kQueenTemplate = "Queen_Effect_Set";
constexpr const char* kGaugeEffect = "Eff_Boss_Gauge";
constexpr const char* kLandingEffect = "Eff_Queen_Attack";

// Asks the field's setter first and falls back to the grid's own last row when no setter is
// registered.
int LastOccupiedRow() {
    if (auto setter = Manager::Get<GamePlay_BubbleSetter>()) return setter->GetLastPos();
    return GamePlayDatas::Bubble_Tile.LastRow();
}

// Gives null for a name the pool has no template for, so callers must test the result before they
// place the object.
GameObject* SpawnFromPool(const char* name, GameObject* parent) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (!pool.HasTemplate(name)) return nullptr;
    return pool.Spawn(name, parent);
}

// Null and objects that are no longer spawned are ignored, so callers need not check whether an
// effect has already gone back.
void ReturnToPool(GameObject* object, float delay = 0.0f) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (object && pool.IsSpawned(object)) pool.Despawn(object, delay);
}

}  // namespace

// ---- Level start and the count ------------------------------------------------------------

void BossQueenAttack::SpawnQueen(GameObject* characterParent) {
    // The previous queen goes back before the mode is checked, so entering a level of another mode
    // removes her too.
    ReturnToPool(queenObject_.Get());
    queenObject_.Reset();
    queenAnimation_Manager.Reset();
    Shooting_Count = 0;
    if (GamePlayDatas::GameMode != GamePlayDatas::GameMode_Boss) return;
    GameObject* queen = SpawnFromPool(kQueenTemplate, characterParent);
    if (!queen) {
        Log::Warning("The in-game pool has no \"Queen_Effect_Set\"; the boss level plays without the queen's display.");
        return;
    }
    queenObject_ = queen;
    queenAnimation_Manager = queen->GetComponent<IQueenDisplay>();
    if (auto* display = queenAnimation_Manager.Get()) display->Force_Start();
    queen->SetLocalPosition({-1.55f, -1.67f, -1.8f});
}

void BossQueenAttack::SetGauge(int count) {
    if (auto* display = queenAnimation_Manager.Get()) display->SetGauge(count);
}

void BossQueenAttack::BossMode_ShootCount() {
    ++Shooting_Count;
    SetGauge(Shooting_Count);
}

std::vector<Bubble*> BossQueenAttack::BossAttackCandidates() const {
    std::vector<Bubble*> candidates;
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    // The window starts ViewBubbleCount rows above the last occupied row and is cut off at row 0.
    // With the last row at 4 and a count of 10, the start would be -6 and becomes 0.
    int first = LastOccupiedRow() - GamePlayDatas::ViewBubbleCount;
    if (first < 0) first = 0;
    for (int y = first; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            Bubble* b = grid.Get(x, y);
            if (!b) continue;
            // The attack overwrites the colour or the obstacle, so a bubble that already carries
            // something, is falling or has no cell must stay out of the list.
            if (!IsColour(b->CurrentBubbleType) || b->CurrentObstacleType != ObstacleType::None ||
                b->CurrentObstacle != CurrentObstacle::None || b->CurrentHoneyCombType != HoneyCombType::None ||
                b->CurrentHoneyChipType != HoneyChipType::None || b->isLadybug || b->isMosquito || b->isMite ||
                b->isFireFly || b->PosX == -1 || b->PosY == -1 || b->isDroping)
                continue;
            candidates.push_back(b);
        }
    return candidates;
}

void BossQueenAttack::Check_BossMode_ShootingCount() {
    if (BossMovesLeft() <= 0) {
        Shooting_Count = 0;
        SetGauge(0);
        return;
    }
    // The fifth shot brings the count to 5, so 5 < 5 fails and she attacks; at 4 the method
    // returns and the gauge stays as it is.
    if (Shooting_Count < kShotsPerAttack) return;
    // The state is set and the count cleared before ChangeBubble_BossMode runs, because that call
    // may end the attack at once. Setting the state afterwards would overwrite STATE_READY and
    // hold up play.
    GamePlayDatas::SetState(GamePlayDatas::STATE_BOSSATTACK, "the queen attacks");
    std::vector<Bubble*> candidates = BossAttackCandidates();
    if (auto* display = queenAnimation_Manager.Get()) display->SetAttackAnimation();
    Shooting_Count = 0;
    SetGauge(0);
    ChangeBubble_BossMode(std::move(candidates));
}

// ---- The attack ---------------------------------------------------------------------------------

void BossQueenAttack::ChangeBubble_BossMode(std::vector<Bubble*> candidates) {
    // Without the link, mode and count are both 0, so n becomes 0 below and the attack ends at
    // once.
    auto clear = Manager::Get<IGameClearManagerLink>();
    const int mode = clear ? clear->GetBossAttack_Mode() : 0;
    const int count = clear ? clear->GetBossAttack_Count() : 0;
    if (mode < 0 || mode > 19) {
        Log::Warning("Boss attack mode " + std::to_string(mode) + " is not 0 to 19; the queen attacks nothing.");
        EndAttack();
        return;
    }
    // Limits the hits to the bubbles there are: a count of 3 with 2 candidates gives 2. A negative
    // count gives n below 1 and takes the early end.
    const int n = std::min(count, static_cast<int>(candidates.size()));
    if (n < 1) {
        EndAttack();
        return;
    }
    for (int i = 0; i < n; ++i) {
        // The upper bound is exclusive and shrinks with the list. Erasing the chosen entry below
        // keeps one bubble from being picked twice.
        const int index = BoardRandom::Range(0, static_cast<int>(candidates.size()));
        Bubble* b = candidates[static_cast<size_t>(index)];
        // Mode 7, for example, stores obstacle value 7, while mode 0 changes the colour instead.
        // Only the data changes here; the old picture stays until the hit lands.
        if (mode >= 1)
            b->CurrentObstacleType = static_cast<ObstacleType>(mode);
        else
            b->CurrentBubbleType = CheckChangeBubbleColor(b->CurrentBubbleType);
        // Must follow the change above: the attack bubble takes its template from the target's
        // colour, which in mode 0 is already the new one.
        Queen_Attack_Effect(b, mode);
        candidates.erase(candidates.begin() + index);
    }
}

BubbleType BossQueenAttack::CheckChangeBubbleColor(BubbleType colour) {
    using B = BubbleType;
    // Draws 1, 2 or 3. A green bubble with r = 2 turns red; the bubble's own colour is never among
    // its three choices.
    const int r = BoardRandom::Range(1, 4);
    auto pick = [r](B a, B b, B c) { return r == 1 ? a : r == 2 ? b : c; };
    switch (colour) {
        case B::Green_Bubble: return pick(B::Purple_Bubble, B::Red_Bubble, B::Yellow_Bubble);
        case B::Purple_Bubble: return pick(B::Green_Bubble, B::Red_Bubble, B::Yellow_Bubble);
        case B::Red_Bubble: return pick(B::Green_Bubble, B::Purple_Bubble, B::Yellow_Bubble);
        case B::Yellow_Bubble: return pick(B::Green_Bubble, B::Red_Bubble, B::Purple_Bubble);
        default: return colour;
    }
}

const char* BossQueenAttack::AttackBubbleTemplate(BubbleType colour) {
    switch (colour) {
        case BubbleType::Green_Bubble: return "Attack_Bubble_Green";
        case BubbleType::Purple_Bubble: return "Attack_Bubble_Purple";
        case BubbleType::Red_Bubble: return "Attack_Bubble_Red";
        case BubbleType::Yellow_Bubble: return "Attack_Bubble_Yellow";
        default: return nullptr;
    }
}

const char* BossQueenAttack::AttackIconSprite(int mode) {
    // Attack mode 19 (the swarm) shows the dragonfly too.
    if (mode == 19) return GameUtils::CreatureSprite(18);
    return GameUtils::CreatureSprite(mode);
}

void BossQueenAttack::Queen_Attack_Effect(Bubble* target, int mode) {
    if (!target) return;
    GameObject* queen = queenObject_.Get();
    const char* name = AttackBubbleTemplate(target->CurrentBubbleType);
    GameObject* attack = name ? SpawnFromPool(name, queen) : nullptr;
    if (attack) {
        if (GameObject* iconObject = attack->ChildCount() > 0 ? attack->Child(0) : nullptr)
            if (auto* icon = iconObject->GetComponent<engine::SpriteRenderer>()) {
                const char* sprite = AttackIconSprite(mode);
                // An empty name switches the icon off, while null leaves the icon as it is.
                if (sprite && !*sprite) {
                    icon->SetEnabled(false);
                } else if (sprite) {
                    // A reused attack bubble may still have its icon switched off from a mode 0
                    // attack, so it is switched on again.
                    icon->SetEnabled(true);
                    icon->SetSprite(sprite);
                }
            }
        attack->SetLocalPosition({0.75f, 0.42f, -100.0f});
    }
    GameObject* gauge = SpawnFromPool(kGaugeEffect, queen);
    if (gauge) gauge->SetLocalPosition({-0.84f, -0.61f, -1.0f});

    // The callback outlives this call, so it holds weak references and finds out at landing what
    // still exists.
    engine::WeakRef<Bubble> targetRef = target->Self();
    engine::ObjectRef attackRef(attack), gaugeRef(gauge);
    if (!attack) {
        // Without its picture the hit lands at once.
        Queen_Attack_Effect_End(targetRef, attackRef, gaugeRef);
        return;
    }
    // The flight aims at the place the target has now and does not follow it if it moves.
    const Vec3 p = target->GetGameObject()->Position();
    engine::Tween flight = engine::Tweens::Move(attack, {p.x, p.y, p.z - 100.0f}, kFlightTime);
    // The landing calls back into the shot queue: the flight ends with it.
    if (engine::Component* host = BossRoutineHost()) flight.SetLink(host->GetGameObject());
    flight.OnComplete([this, targetRef, attackRef, gaugeRef] { Queen_Attack_Effect_End(targetRef, attackRef, gaugeRef); });
}

// If the target vanished during the flight, only the redraw and the landing effect are skipped.
// The sound and the closing wait still run, so that play can go on.
void BossQueenAttack::Queen_Attack_Effect_End(engine::WeakRef<Bubble> target, engine::ObjectRef attackBubble,
                                              engine::ObjectRef gaugeEffect) {
    ReturnToPool(attackBubble.Get());
    AudioPlay_Manager::InGame_Play_Queen_Translate();
    if (Bubble* b = target.Get()) {
        b->SetBubbleImg();
        const Vec3 p = b->GetGameObject()->Position();
        engine::Pool& pool = PoolUtils::GetIngamePool();
        if (pool.HasTemplate(kLandingEffect))
            ChangeBubbleEffectReset(pool.Spawn(kLandingEffect, Vec3{p.x, p.y, p.z - 10.0f}));
    }
    // Each landing starts its own wait, so an attack with three hits reaches EndAttack three
    // times.
    StartQueenRoutine(Queen_Reset(gaugeEffect));
}

void BossQueenAttack::ChangeBubbleEffectReset(GameObject* effect) { ReturnToPool(effect, kEffectTime); }

// The reference is taken by value so that it lives in the routine's own frame across the wait.
engine::Routine BossQueenAttack::Queen_Reset(engine::ObjectRef gaugeEffect) {
    co_await engine::WaitSeconds(kResetWait);
    ReturnToPool(gaugeEffect.Get());
    EndAttack();
}

void BossQueenAttack::EndAttack() {
    // The clear checks come first because they may decide the level; STATE_READY must not replace
    // that outcome.
    if (auto clear = Manager::Get<IGamePlay_GameClearManager>()) {
        clear->Before_ClearCheck();
        clear->Check_GameClear();
    }
    if (!GamePlayDatas::IsLevelDecided() && !BossDungBeetleStart())
        GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the queen's attack ended");
}

void BossQueenAttack::StartQueenRoutine(engine::Routine routine) {
    engine::Component* host = BossRoutineHost();
    if (host && host->GetGameObject()->ActiveInHierarchy()) {
        host->StartRoutine(std::move(routine));
        return;
    }
    // Without its host the wait cannot run; the attack ends at once so that
    // play does not stay in STATE_BOSSATTACK.
    EndAttack();
}

}  // namespace FZ2
