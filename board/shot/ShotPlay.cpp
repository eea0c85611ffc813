/*
 * Forwards calls from the shot code to the clear, effect, combo and score services, keeping no
 * pointer between calls. Each method takes a shared pointer from the registry into a local, tests
 * it and calls through it, so the service stays alive until that call returns even if it is
 * unregistered meanwhile. Queries turn an absent service into false, 0, null or an empty optional.
 * Two effect methods also fall back to the in-game pool, so that their objects are still returned.
 */
#include "board/shot/ShotPlay.h"

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Pool.h"

namespace FZ2 {

using Voxtel::Manager;

namespace {
// Hands an effect back to the in-game pool (after `delay` seconds) when no
// effect manager is there to do it.
void DespawnLater(engine::GameObject* effect, float delay) {
    if (!effect) return;
    engine::Pool& pool = PoolUtils::GetIngamePool();
    // Only an object this pool counts as spawned is handed back; one that was already returned, or
    // that came from elsewhere, is left alone.
    if (pool.IsSpawned(effect)) pool.Despawn(effect, delay);
}
}  // namespace

// These three may return an empty pointer, so test the result before using it.
std::shared_ptr<IGamePlay_GameClearManager> ShotPlay::Clear() { return Manager::Get<IGamePlay_GameClearManager>(); }
std::shared_ptr<IGamePlay_EffectManager> ShotPlay::Effects() { return Manager::Get<IGamePlay_EffectManager>(); }
std::shared_ptr<IGamePlay_ComboManager> ShotPlay::Combo() { return Manager::Get<IGamePlay_ComboManager>(); }

// ---- Clear manager -----------------------------------------------------------

void ShotPlay::Before_ClearCheck() {
    if (auto c = Clear()) c->Before_ClearCheck();
}

void ShotPlay::Check_GameClear() {
    if (auto c = Clear()) c->Check_GameClear();
}

void ShotPlay::ClearChecksUnlessFloating() {
    auto c = Clear();
    if (!c) return;
    // This runs before the count is read, so a goal piece it sets in flight already holds back the
    // final check. With a count of 2 only the first step runs; with 0 both do. One pointer serves
    // both steps, so they reach the same manager.
    c->Before_ClearCheck();
    if (c->FloatingCollect_Count <= 0) c->Check_GameClear();
}

void ShotPlay::SetClearCount() {
    if (auto c = Clear()) c->SetClearCount();
}

void ShotPlay::TargetUI_Effect() {
    if (auto c = Clear()) c->TargetUI_Effect();
}

bool ShotPlay::IsClearCheck() {
    auto c = Clear();
    return c && c->isClearCheck;
}

int ShotPlay::FloatingCollect_Count() {
    auto c = Clear();
    return c ? c->FloatingCollect_Count : 0;
}

std::optional<std::vector<std::string>> ShotPlay::Collect_Hole() {
    auto c = Clear();
    // An absent manager gives the same empty result as a goal without a pot list, so callers
    // cannot tell the two apart. The list is returned as a copy, and changing it does not touch
    // the manager's.
    return c ? c->Collect_Hole : std::nullopt;
}

engine::GameObject* ShotPlay::Goal_Img_Port() {
    auto c = Clear();
    // The plain pointer keeps nothing alive once the local manager pointer is gone; fetch it again
    // rather than storing it.
    return c ? c->Goal_Img_Port.Get() : nullptr;
}

// ---- Score ---------------------------------------------------------------------

void ShotPlay::AddScore(int points) {
    if (auto s = Manager::Get<IGamePlay_ScoreManager>()) s->AddScore(points);
}

// ---- Combo ladder ----------------------------------------------------------------

void ShotPlay::AddCombo(engine::GameObject* transform) {
    if (auto c = Combo()) c->AddCombo(transform);
}

void ShotPlay::RemoveCombo() {
    if (auto c = Combo()) c->RemoveCombo();
}

void ShotPlay::Combo_Reset() {
    if (auto c = Combo()) c->Combo_Reset();
}

int ShotPlay::current_Combo() {
    auto c = Combo();
    // The 0 lies below both combo thresholds of the pot score, so without a ladder no combo bonus
    // is added.
    return c ? c->GetCombo() : 0;
}

// ---- Effects -----------------------------------------------------------------------

bool ShotPlay::IsRainbowBubbleDestroyed() {
    auto e = Effects();
    return e && e->isRainbowBubble_Destroyed;
}

void ShotPlay::SetRainbowBubbleDestroyed(bool value) {
    // Without an effect manager the value is dropped, and a later IsRainbowBubbleDestroyed still
    // answers false.
    if (auto e = Effects()) e->isRainbowBubble_Destroyed = value;
}

void ShotPlay::Add_PotScoreEffect(int pot, int points, int bonus) {
    if (auto e = Effects()) e->Add_PotScoreEffect(pot, points, bonus);
}
void ShotPlay::Effect_BubbleInHole(engine::GameObject* pot) {
    if (auto e = Effects()) e->Effect_BubbleInHole(pot);
}
void ShotPlay::Effect_BubbleDestroyed(int posX, int posY, int kind) {
    if (auto e = Effects()) e->Effect_BubbleDestroyed(posX, posY, kind);
}
void ShotPlay::BombEffect(engine::GameObject* bubble) {
    if (auto e = Effects()) e->BombEffect(bubble);
}
void ShotPlay::CanonFireEffect() {
    if (auto e = Effects()) e->CanonFireEffect();
}
void ShotPlay::LongGuideLine_Effect_Spawn() {
    if (auto e = Effects()) e->LongGuideLine_Effect_Spawn();
}
void ShotPlay::LongGuideLine_Effect_DeSpawn() {
    if (auto e = Effects()) e->LongGuideLine_Effect_DeSpawn();
}
void ShotPlay::FireBallBubble_Spawn(engine::GameObject* bubble) {
    if (auto e = Effects()) e->FireBallBubble_Spawn(bubble);
}
void ShotPlay::FireBallBubble_Despawn() {
    if (auto e = Effects()) e->FireBallBubble_Despawn();
}
void ShotPlay::RainBowBubble_Spin_Spawn(engine::GameObject* bubble) {
    if (auto e = Effects()) e->RainBowBubble_Spin_Spawn(bubble);
}
void ShotPlay::RainBowBubble_Spin_Despawn() {
    if (auto e = Effects()) e->RainBowBubble_Spin_Despawn();
}
void ShotPlay::Bonus_ComboEffect(int k) {
    if (auto e = Effects()) e->Bonus_ComboEffect(k);
}
void ShotPlay::Despawn_BonusEffect(engine::GameObject* effect) {
    auto e = Effects();
    // The pool takes over in two cases: no manager, or a manager that answers false. The null test
    // must stay first, since the second operand calls through the pointer. After a true answer the
    // pool is not touched here, which avoids a second despawn.
    if (!e || !e->Despawn_BonusEffect(effect)) DespawnLater(effect, 2.0f);
}
void ShotPlay::SetLastBubbleCount() {
    if (auto e = Effects()) e->SetLastBubbleCount();
}
void ShotPlay::SetLastDropBubbleCount() {
    if (auto e = Effects()) e->SetLastDropBubbleCount();
}
void ShotPlay::StartDelay_Effect(engine::GameObject* effect) {
    auto e = Effects();
    // Same fallback as Despawn_BonusEffect, but the object goes back after one second instead of
    // two.
    if (!e || !e->StartDelay_Effect(effect)) DespawnLater(effect, 1.0f);
}

}  // namespace FZ2
