#pragma once
// Small helpers shared by the insects of level/obstacles: the "exactly one
// picture shown" rule, the way back to the in-game pool, and the
// collaborators they take from the play scene's parts when they start (they
// are pooled and outlive scenes). Main thread only.
#include <initializer_list>
#include <memory>

#include "app/registry/Wiring.h"
#include "app/settings/PoolUtils.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "level/services/LevelParts.h"

namespace FZ2::InsectParts {

// Hides every picture of `all`, then shows `shown` (none when null).
inline void ShowOnly(std::initializer_list<engine::GameObject*> all, engine::GameObject* shown) {
    for (engine::GameObject* picture : all)
        if (picture && picture != shown) picture->SetActive(false);
    if (shown) shown->SetActive(true);
}

inline void HideAll(std::initializer_list<engine::GameObject*> all) { ShowOnly(all, nullptr); }

// True while the in-game pool has the object out.
inline bool IsOut(const engine::GameObject* object) {
    return object && PoolUtils::GetIngamePool().IsSpawned(object);
}

// Gives the object back to the in-game pool (under the pool's own root);
// nothing when it is back already.
inline void BackToPool(engine::GameObject* object) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (object && pool.IsSpawned(object)) pool.Despawn(object);
}

// A collaborator from the active play scene's parts (LevelParts::Active());
// an empty slot is said once at Warning (Wiring::SayAbsent).
template <class T>
std::weak_ptr<T> Take(const std::weak_ptr<T>& slot, const char* who, const char* what) {
    if (slot.expired()) Wiring::SayAbsent(who, what);
    return slot;
}

// The pop component, which keeps the single-instance flags of the insects.
inline std::weak_ptr<GamePlay_DestroyBubble> DestroyBubble(const char* who) {
    return Take(LevelParts::Active().destroyBubble, who, "pop component");
}

// Clears `ref` when it names `self` (the insect leaves; no handle keeps it).
inline void Forget(engine::ObjectRef& ref, const engine::GameObject* self) {
    if (ref.Get() == self) ref.Reset();
}

}  // namespace FZ2::InsectParts
