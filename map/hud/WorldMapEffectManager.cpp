/*
 * Flies reward icons to their counter in the top bar and reports the first landing. CreateUIEffect
 * parks the icons at the start and launches Fly, which releases them one after another; each
 * icon's tween sequence ends by starting Arrive, which swaps the icon for a flash at the counter.
 * Fly raises inFlight_ and Arrive lowers it. Both routines hold only a weak reference to the
 * manager and look it up again after a wait.
 */
#include "map/hud/WorldMapEffectManager.h"

#include <algorithm>

#include "app/sound/AudioPlay_Manager.h"
#include "engine/core/Tween.h"

namespace FZ2 {

namespace {

void Show(const engine::ObjectRef& object, bool show) {
    if (auto* o = object.Get()) o->SetActive(show);
}

void Spawned(WorldMapEffectManager::EffectType type) {
    switch (type) {
        case WorldMapEffectManager::EffectType::EffectType_Heart: AudioPlay_Manager::Lobby_HeartSpawn(); break;
        case WorldMapEffectManager::EffectType::EffectType_Honey: AudioPlay_Manager::Lobby_HoneySpawn(); break;
        case WorldMapEffectManager::EffectType::EffectType_Token: AudioPlay_Manager::Lobby_TokenSpawn(); break;
    }
}

void Landed(WorldMapEffectManager::EffectType type) {
    switch (type) {
        case WorldMapEffectManager::EffectType::EffectType_Heart: AudioPlay_Manager::Lobby_HeartDespawn(); break;
        case WorldMapEffectManager::EffectType::EffectType_Honey: AudioPlay_Manager::Lobby_HoneyDespawn(); break;
        case WorldMapEffectManager::EffectType::EffectType_Token: AudioPlay_Manager::Lobby_TokenDespawn(); break;
    }
}

}  // namespace

// The set points at the manager's own vectors, so it is usable only while the manager lives. That
// is why the routines ask for a new one instead of keeping it across a wait.
WorldMapEffectManager::Set WorldMapEffectManager::SetOf(EffectType type) {
    switch (type) {
        case EffectType::EffectType_Heart: return {&heartEffect, &heartEffectStart, &heartEffectEnd, heartEnd};
        case EffectType::EffectType_Honey: return {&honeyEffect, &honeyEffectStart, &honeyEffectEnd, honeyEnd};
        default: return {&tokenEffect, &tokenEffectStart, &tokenEffectEnd, tokenEnd};
    }
}

void WorldMapEffectManager::CreateUIEffect(engine::Vec3 startPos, EffectType type, int count,
                                           std::function<void()> eventEndAction) {
    // One callback is held at a time: a new call replaces one that has not run yet. With a count
    // of 0 no icon leaves, so this call brings no landing to run it.
    onEventEndAction_ = std::move(eventEndAction);
    effectType_ = type;
    Set set = SetOf(type);
    for (auto& flash : *set.starts) Show(flash, false);
    for (auto& flash : *set.ends) Show(flash, false);
    // A start at the origin means "from off the screen's lower left".
    engine::Vec3 start = startPos;
    if (start.x == 0.0f && start.y == 0.0f) start = {-5.0f, -5.0f, start.z};
    for (auto& icon : *set.icons)
        if (auto* o = icon.Get()) {
            o->SetActive(false);
            o->SetLocalPosition({start.x, start.y, start.z - 0.05f});
        }
    GetGameObject()->StartRoutine(Fly(engine::WeakRef<WorldMapEffectManager>(this), type, count));
}

engine::Routine WorldMapEffectManager::Fly(engine::WeakRef<WorldMapEffectManager> self, EffectType type, int count) {
    auto* manager = self.Get();
    if (!manager) co_return;
    const size_t size = manager->SetOf(type).icons->size();
    // The smaller of the two numbers wins: a count of 5 with 3 icons flies 3, and a negative count
    // flies none.
    for (size_t i = 0; i < size && static_cast<int>(i) < count; ++i) {
        manager = self.Get();
        if (!manager) co_return;
        Set set = manager->SetOf(type);
        engine::GameObject* icon = (*set.icons)[i].Get();
        engine::GameObject* target = set.target.Get();
        if (!icon || !target) continue;
        // The icon was parked by local position; reading Position() back puts the start in the
        // same space as the target's Position().
        const engine::Vec3 from = icon->Position();
        if (i < set.starts->size()) {
            if (auto* flash = (*set.starts)[i].Get()) {
                flash->SetPosition(from);
                flash->SetActive(true);
            }
        }
        co_await engine::WaitSeconds(0.2);
        manager = self.Get();
        if (!manager) co_return;
        Spawned(type);
        icon->SetActive(true);
        icon->SetLocalScale(0.5f);
        const engine::Vec3 to = target->Position();
        // The path has two legs. For a target 10 units away the icon covers 7 in 0.3 s while
        // growing from 0.5 to 3, then the last 3 in 0.2 s while shrinking to 1. With the 0.2 s
        // wait before each launch, three icons land after about 0.7, 0.9 and 1.1 s.
        const engine::Vec3 mid = from + (to - from) * 0.7f;
        ++manager->inFlight_;
        engine::WeakRef<WorldMapEffectManager> weak = self;
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Move(icon, mid, 0.3f))
            .Join(engine::Tweens::LocalScale(icon, 3.0f, 0.3f))
            .Append(engine::Tweens::Move(icon, {to.x, to.y, to.z - 0.2f}, 0.2f))
            .Join(engine::Tweens::LocalScale(icon, 1.0f, 0.2f))
            .SetLink(icon)
            .OnComplete([weak, type, i] {
                // Arrive is started as a routine of its own because it waits after the landing,
                // which a completion callback cannot do.
                if (auto* m = weak.Get()) m->GetGameObject()->StartRoutine(Arrive(weak, type, i));
            });
    }
}

engine::Routine WorldMapEffectManager::Arrive(engine::WeakRef<WorldMapEffectManager> self, EffectType type,
                                              size_t index) {
    auto* manager = self.Get();
    if (!manager) co_return;
    --manager->inFlight_;
    Landed(type);
    Set set = manager->SetOf(type);
    if (index < set.icons->size()) Show((*set.icons)[index], false);
    if (index < set.starts->size()) Show((*set.starts)[index], false);
    // There may be fewer end flashes than icons; an icon without one still lands, sounds and can
    // run the callback.
    engine::GameObject* flash = index < set.ends->size() ? (*set.ends)[index].Get() : nullptr;
    if (flash) {
        if (auto* target = set.target.Get()) flash->SetPosition(target->Position() + engine::Vec3{0, 0, -0.3f});
        flash->SetActive(true);
    }
    if (manager->onEventEndAction_) {
        // The callback is moved out and the member cleared before the call. Later icons then find
        // nothing to run, and a callback that calls CreateUIEffect itself does not have its new
        // callback wiped afterwards.
        auto action = std::move(manager->onEventEndAction_);
        manager->onEventEndAction_ = nullptr;
        action();
    }
    co_await engine::WaitSeconds(1.0);
    if (flash && self.Get()) flash->SetActive(false);
}

}  // namespace FZ2
