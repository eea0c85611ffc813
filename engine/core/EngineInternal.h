#pragma once
// Engine-internal helpers shared by the core's .cpp files. Not for game code.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::detail {

// The components called every frame, in the order they were enabled.
// Removal leaves a hole (so iteration stays valid); holes are compacted
// when no pass is running.
class BehaviourList {
public:
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    void Add(Component& c, size_t& slot) {
        if (slot != kNoSlot) return;
        slot = items_.size();
        items_.push_back(&c);
    }
    void Remove(size_t& slot) {
        if (slot == kNoSlot) return;
        items_[slot] = nullptr;
        slot = kNoSlot;
        ++holes_;
    }
    size_t Size() const { return items_.size(); }
    Component* At(size_t i) const { return items_[i]; }
    // Call after a pass; slots are rewritten through the callback.
    template <class SlotOf>
    void Compact(SlotOf slotOf) {
        if (holes_ == 0 || holes_ * 2 < items_.size()) return;
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            items_[out] = items_[i];
            slotOf(*items_[out]) = out;
            ++out;
        }
        items_.resize(out);
        holes_ = 0;
    }

private:
    std::vector<Component*> items_;
    size_t holes_ = 0;
};

// Gives the core's .cpp files access to private parts of objects and
// components.
class EngineAccess {
public:
    static size_t& Slot(Component& c) { return c.behaviourSlot_; }
    static bool Started(const Component& c) { return c.started_; }
    static void SetStarted(Component& c) { c.started_ = true; }
    static bool Destroyed(const Component& c) { return c.destroyed_; }
    static void Call(Component& c, void (Component::*fn)()) { (c.*fn)(); }
    static void Awake(Component& c) { c.Awake(); }
    static void OnEnable(Component& c) { c.OnEnable(); }
    static void OnDisable(Component& c) { c.OnDisable(); }
    static void Start(Component& c) { c.Start(); }
    static void Update(Component& c) { c.Update(); }
    static void FixedUpdate(Component& c) { c.FixedUpdate(); }
    static void LateUpdate(Component& c) { c.LateUpdate(); }
    static void OnDestroy(Component& c) { c.OnDestroy(); }
    static void Focus(Component& c, bool v) { c.OnApplicationFocus(v); }
    static void Pause(Component& c, bool v) { c.OnApplicationPause(v); }
    static void Quit(Component& c) { c.OnApplicationQuit(); }
    static void Spawned(Component& c) { c.OnSpawned(); }
    static void Despawned(Component& c) { c.OnDespawned(); }
    static uint64_t& SpawnGeneration(GameObject& o) { return o.spawnGeneration_; }
    static Pool*& PoolOf(GameObject& o) { return o.pool_; }
};

}  // namespace engine::detail
