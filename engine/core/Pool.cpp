/*
 * Reuses objects built from named templates instead of creating one for each use. Spawn takes a
 * waiting object or builds one, resets its pose, activates it and tells its components; despawning
 * tells them again, deactivates the object and queues it under its template. The spawned map and
 * the waiting lists hold ObjectRefs, because objects can be destroyed outside the pool. A
 * generation number on each object changes at every spawn and despawn, which makes old delayed
 * despawns void. PoolManager finds pools by name and creates them on demand.
 */
#include "engine/core/Pool.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {
namespace {

// Calls fn on every live component of the object's active subtree: the
// components the object had when its turn came (components are only ever
// appended, and leave the list only with the object), then the children it
// had after them, each still a child when its turn comes.
template <class Fn>
void ForActiveComponents(GameObject& obj, Fn&& fn) {
    if (!obj.ActiveInHierarchy()) return;
    const auto& components = obj.Components();
    // Indexes rather than iterators, because fn may append components and so move the vector's
    // storage.
    for (size_t i = 0, count = components.size(); i < count; ++i) {
        Component* c = components[i].get();
        if (!detail::EngineAccess::Destroyed(*c)) fn(*c);
    }
    const size_t childCount = obj.ChildCount();
    if (childCount == 0) return;
    // A callback may move children away: go through the list as it was.
    constexpr size_t kInline = 16;
    // Up to 16 children fit on the stack; the 17th makes the list use the heap.
    GameObject* inlineChildren[kInline];
    std::vector<GameObject*> manyChildren;
    GameObject** children = inlineChildren;
    if (childCount > kInline) {
        manyChildren.resize(childCount);
        children = manyChildren.data();
    }
    for (size_t i = 0; i < childCount; ++i) children[i] = obj.Child(i);
    for (size_t i = 0; i < childCount; ++i)
        if (children[i]->Parent() == &obj) ForActiveComponents(*children[i], fn);
}

Routine DelayedDespawn(Pool* pool, ObjectRef ref, uint64_t generation, double delay) {
    co_await WaitSeconds(delay);
    GameObject* obj = ref.Get();
    // Example: a delay starts at generation 1, the object is despawned early (2) and spawned again
    // (3). The old timer then sees 3 instead of 1 and leaves the new use alone. The pool is held
    // by plain pointer and must outlive the wait.
    if (!obj || detail::EngineAccess::SpawnGeneration(*obj) != generation || !pool->IsSpawned(obj)) co_return;
    pool->Despawn(obj);
}

}  // namespace

Pool::Pool(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) { Root(); }

Pool::~Pool() = default;

GameObject* Pool::Root() const {
    // The root is made again if it was destroyed, so callers must not keep the pointer for long.
    if (GameObject* root = root_.Get(); root && !root->IsDestroyed()) return root;
    auto* self = const_cast<Pool*>(this);
    GameObject* root = engine_.CreateObject(name_);
    root->KeepAcrossScenes();
    self->root_ = ObjectRef(root);
    return root;
}

void Pool::RegisterTemplate(std::string name, Factory factory) {
    Entry& entry = templates_[std::move(name)];
    entry.factory = std::move(factory);
    // Registering a name again keeps the objects already waiting; the pose is read afresh at the
    // next Build.
    entry.poseKnown = false;
}

bool Pool::HasTemplate(std::string_view name) const { return templates_.count(std::string(name)) > 0; }

GameObject* Pool::Build(const std::string& name, Entry& entry) {
    GameObject* obj = engine_.CreateObject(name, Root());
    // Switched off before the factory runs, so that activation is left to Spawn, once pose and
    // bookkeeping are set.
    obj->SetActive(false);
    obj->pool_ = this;
    try {
        if (entry.factory) entry.factory(*obj);
    } catch (const std::exception& e) {
        Log::Error("Pool " + name_ + ": template " + name + " failed to build: " + e.what());
        // A half-built object is destroyed rather than queued. The null result makes Spawn return
        // null and Prewarm stop.
        obj->DestroyImmediate();
        return nullptr;
    }
    // The first build records the pose the factory gave. Spawn applies it each time, so a reused
    // object does not keep the pose of its last use.
    if (!entry.poseKnown) {
        entry.position = obj->LocalPosition();
        entry.rotation = obj->LocalRotationZ();
        entry.scale = obj->LocalScale();
        entry.poseKnown = true;
    }
    return obj;
}

GameObject* Pool::Spawn(std::string_view name, GameObject* parent) {
    auto it = templates_.find(std::string(name));
    if (it == templates_.end()) {
        Log::Error("Pool " + name_ + " has no template named " + std::string(name));
        return nullptr;
    }
    Entry& entry = it->second;
    GameObject* obj = nullptr;
    // Takes the most recently returned object first and drops references to destroyed ones on the
    // way.
    while (!entry.waiting.empty() && !obj) {
        GameObject* candidate = entry.waiting.back().Get();
        entry.waiting.pop_back();
        if (candidate && !candidate->IsDestroyed()) obj = candidate;
    }
    if (!obj) obj = Build(it->first, entry);
    if (!obj) return nullptr;
    if (parent && parent->IsDestroyed()) parent = nullptr;
    obj->SetParent(parent ? parent : Root(), false);
    obj->SetLocalPosition(entry.position);
    obj->SetLocalRotationZ(entry.rotation);
    obj->SetLocalScale(entry.scale);
    ++obj->spawnGeneration_;
    // Recorded before activation and the callbacks, so a component that despawns its object in
    // OnSpawned is already recognised by IsSpawned.
    spawned_[obj] = {ObjectRef(obj), it->first};
    obj->SetActive(true);
    ForActiveComponents(*obj, [this](Component& c) {
        engine_.Guarded(c, "OnSpawned", [&] { detail::EngineAccess::Spawned(c); });
    });
    return obj;
}

GameObject* Pool::Spawn(std::string_view name, Vec3 position, GameObject* parent) {
    GameObject* obj = Spawn(name, parent);
    // OnSpawned has already run here, so its callbacks see the template's pose and not this
    // position.
    if (obj) obj->SetPosition(position);
    return obj;
}

void Pool::Despawn(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (!IsSpawned(object)) {
        Log::Warning("Pool " + name_ + ": " + object->Name() + " is not spawned from this pool");
        return;
    }
    // The object stays spawned and active during the delay. Zero or a negative delay despawns at
    // once.
    if (delaySeconds > 0.0f) {
        engine_.StartRoutine(DelayedDespawn(this, ObjectRef(object), object->spawnGeneration_, delaySeconds));
        return;
    }
    DespawnNow(object);
}

void Pool::DespawnNow(GameObject* object) {
    auto it = spawned_.find(object);
    if (it == spawned_.end()) return;
    std::string templateName = std::move(it->second.second);
    // Erased before the callbacks, so a nested Despawn from OnDespawned finds no entry and cannot
    // queue the object twice. The template name is moved out first because the erase destroys it.
    spawned_.erase(it);
    // Must come before SetActive(false), since ForActiveComponents skips inactive objects.
    ForActiveComponents(*object, [this](Component& c) {
        engine_.Guarded(c, "OnDespawned", [&] { detail::EngineAccess::Despawned(c); });
    });
    ++object->spawnGeneration_;
    object->SetActive(false);
    object->SetParent(Root(), false);
    auto entry = templates_.find(templateName);
    if (entry != templates_.end()) entry->second.waiting.push_back(ObjectRef(object));
}

bool Pool::IsSpawned(const GameObject* object) const {
    if (!object) return false;
    auto it = spawned_.find(object);
    if (it == spawned_.end()) return false;
    GameObject* live = it->second.first.Get();
    // The map key is a bare address that a later object could reuse, so the stored reference
    // decides.
    return live == object && !live->IsDestroyed();
}

void Pool::Prewarm(std::string_view name, int count) {
    auto it = templates_.find(std::string(name));
    if (it == templates_.end()) {
        Log::Error("Pool " + name_ + " has no template named " + std::string(name));
        return;
    }
    Entry& entry = it->second;
    std::erase_if(entry.waiting, [](const ObjectRef& r) { return !r.Get(); });
    // The count is a total to reach, not a number to add: with 3 waiting and a count of 5, two are
    // built. Dead references are removed above so they don't count.
    while (static_cast<int>(entry.waiting.size()) < count) {
        GameObject* obj = Build(it->first, entry);
        if (!obj) return;
        entry.waiting.push_back(ObjectRef(obj));
    }
}

void Pool::DespawnAll() {
    std::vector<ObjectRef> live;
    // Works from a copy, because DespawnNow erases from the map and callbacks may spawn more.
    // Objects spawned by those callbacks stay out.
    for (auto& [ptr, value] : spawned_) live.push_back(value.first);
    for (auto& ref : live)
        if (GameObject* obj = ref.Get()) DespawnNow(obj);
    // Entries whose object is gone never reached DespawnNow, so they are cleared here.
    std::erase_if(spawned_, [](const auto& kv) { return !kv.second.first.Get(); });
}

size_t Pool::SpawnedCount(std::string_view name) const {
    size_t n = 0;
    for (const auto& [ptr, value] : spawned_)
        if (value.second == name && value.first.Get() == ptr && !ptr->IsDestroyed()) ++n;
    return n;
}

size_t Pool::WaitingCount(std::string_view name) const {
    auto it = templates_.find(std::string(name));
    if (it == templates_.end()) return 0;
    // The list can still hold references to destroyed objects, so its size may be too high.
    size_t n = 0;
    for (const auto& ref : it->second.waiting)
        if (GameObject* obj = ref.Get(); obj && !obj->IsDestroyed()) ++n;
    return n;
}

PoolManager::PoolManager(Engine& engine) : engine_(engine) {}
PoolManager::~PoolManager() = default;

Pool& PoolManager::Get(std::string_view name) {
    if (Pool* p = Find(name)) return *p;
    // Each pool has its own allocation, so references returned earlier stay valid when the vector
    // grows.
    pools_.push_back(std::make_unique<Pool>(engine_, std::string(name)));
    return *pools_.back();
}

Pool* PoolManager::Find(std::string_view name) const {
    for (const auto& p : pools_)
        if (p->Name() == name) return p.get();
    return nullptr;
}

Pool* PoolManager::PoolOf(const GameObject* object) const { return object ? object->OwningPool() : nullptr; }

}  // namespace engine
