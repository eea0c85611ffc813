#pragma once
// Object pools: named pools of objects built from named templates, handed
// out (Spawn) and taken back (Despawn) instead of being created and
// destroyed in play.
//
// Pools are made on first use by name (the game uses "PoolManager",
// "PoolManagerForEvent", "WorldMapPool" and "IngamePool"). Each pool has a
// root object of the same name, kept across scenes; despawned objects wait
// there, inactive.
//
// Templates are code: RegisterTemplate(name, factory) where the factory
// fills in a fresh root object (named after the template) with components
// and children. The factory's resulting local pose of the root is its
// template pose.
//
// Spawn(name, parent) takes a waiting instance (or builds one), puts it
// under `parent` (the pool root when null) at its template pose, activates
// it (OnEnable) and then calls OnSpawned on the components of its active
// subtree. Despawn calls OnDespawned on the active subtree, deactivates it
// (OnDisable; its routines and tweens stop) and moves it under the pool
// root. A delayed despawn (scaled seconds) is dropped when the object was
// despawned (and maybe spawned again) or destroyed meanwhile. Spawned objects
// destroyed from outside (a scene unload) are forgotten by the pool.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

class Pool {
public:
    using Factory = std::function<void(GameObject& root)>;

    Pool(Engine& engine, std::string name);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& Name() const { return name_; }
    // The pool's root object (kept across scenes).
    GameObject* Root() const;

    // Replaces any template of the same name (instances already built stay).
    void RegisterTemplate(std::string name, Factory factory);
    bool HasTemplate(std::string_view name) const;

    // Null, with an error line, for an unknown template.
    GameObject* Spawn(std::string_view name, GameObject* parent = nullptr);
    // Spawn, then set the world position.
    GameObject* Spawn(std::string_view name, Vec3 position, GameObject* parent = nullptr);
    // Objects not spawned by this pool are left alone (warning line).
    void Despawn(GameObject* object, float delaySeconds = 0.0f);
    bool IsSpawned(const GameObject* object) const;
    // Builds instances until `count` wait in the pool for the template.
    void Prewarm(std::string_view name, int count);
    void DespawnAll();

    size_t SpawnedCount(std::string_view name) const;
    size_t WaitingCount(std::string_view name) const;

private:
    struct Entry {
        Factory factory;
        std::vector<ObjectRef> waiting;
        Vec3 position{};
        float rotation = 0.0f;
        Vec3 scale{1, 1, 1};
        bool poseKnown = false;
    };
    GameObject* Build(const std::string& name, Entry& entry);
    void DespawnNow(GameObject* object);

    Engine& engine_;
    std::string name_;
    ObjectRef root_;
    std::unordered_map<std::string, Entry> templates_;
    // Spawned objects and the template they came from.
    std::unordered_map<const GameObject*, std::pair<ObjectRef, std::string>> spawned_;
};

class PoolManager {
public:
    explicit PoolManager(Engine& engine);
    ~PoolManager();

    // The pool of that name, made on first use.
    Pool& Get(std::string_view name);
    Pool& operator[](std::string_view name) { return Get(name); }
    Pool* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The pool an object was spawned from (null when none).
    Pool* PoolOf(const GameObject* object) const;

private:
    Engine& engine_;
    std::vector<std::unique_ptr<Pool>> pools_;
};

}  // namespace engine
