#pragma once
// The pictures of an insect or overlay template: animated child objects
// that the component shows one (or a few) at a time. "Hide all" hides each
// picture of the class that is shown; "show" makes one active. A picture
// missing from a template (a plain picture template, a test's bare object)
// is skipped.
//
// Also the small pool helpers the insects share: an object moved under the
// in-game pool's root keeps its place on screen while its bubble goes.
#include <initializer_list>

#include "app/settings/PoolUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"

namespace FZ2::ObstaclePictures {

inline void Show(const engine::ObjectRef& picture) {
    if (engine::GameObject* o = picture.Get()) o->SetActive(true);
}

inline void Hide(const engine::ObjectRef& picture) {
    if (engine::GameObject* o = picture.Get(); o && o->ActiveSelf()) o->SetActive(false);
}

inline void HideAll(std::initializer_list<const engine::ObjectRef*> pictures) {
    for (const engine::ObjectRef* p : pictures) Hide(*p);
}

inline bool Shown(const engine::ObjectRef& picture) {
    const engine::GameObject* o = picture.Get();
    return o && o->ActiveSelf();
}

// The named child of the template, or an empty handle.
inline engine::ObjectRef Child(engine::GameObject* root, std::string_view name) {
    return engine::ObjectRef(root ? root->FindChild(name) : nullptr);
}

inline bool IsSpawned(const engine::GameObject* object) {
    return object && PoolUtils::GetIngamePool().IsSpawned(object);
}

// Moves the object under the in-game pool's root, keeping its world pose.
inline void MoveUnderPool(engine::GameObject* object) {
    if (object) object->SetParent(PoolUtils::GetIngamePool().Root(), true);
}

// Gives the object back to the in-game pool while the pool has it out.
inline void GiveBack(engine::GameObject* object) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (!object || !pool.IsSpawned(object)) return;
    object->SetParent(pool.Root(), true);
    pool.Despawn(object);
}

}  // namespace FZ2::ObstaclePictures
