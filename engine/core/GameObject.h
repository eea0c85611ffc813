#pragma once
// Scene objects, their transforms and their components.
//
// Ownership. A scene owns its root objects, every object owns its children
// and its components. User code receives non-owning pointers (GameObject*,
// T*) for immediate use and keeps WeakRef<T> / ObjectRef handles when it
// needs to hold on to something: a handle reads null once its target has
// been destroyed. Everything here is main-thread only.
//
// Transform. Every object has a 2D transform with depth: a local position
// (x, y, z; z is the draw depth), a local rotation about z in degrees (read
// back folded into 0 to 360) and a local scale (a negative x mirrors). The
// world pose is the parent's world pose composed with the local pose:
//   world.xy = parent.world.xy + R(parent.rotation) * (parent.scale.xy * local.xy)
//   world.z  = parent.world.z + parent.scale.z * local.z
// A mirrored parent (an odd number of negative scale axes) turns the child's
// rotation the other way; world rotation and scale are read back as the
// engine's best 2D decomposition ("lossy" scale under skew).
//
// Lifecycle of a component (all callbacks on the main thread):
//   Awake       at once inside AddComponent (the object need not be active)
//   OnEnable    right after Awake when the component is enabled and its object
//               active in the hierarchy; again each time it becomes so
//   Start       once, before its first FixedUpdate/Update: at the start of the
//               next frame (components added during a frame's fixed steps
//               start before that frame's Update)
//   FixedUpdate every fixed step (0.02 s of scaled time) while active+enabled
//   Update      every frame while active+enabled
//   LateUpdate  every frame after tweens, while active+enabled
//   OnDisable   when disabled, or the object leaves the active hierarchy, or
//               right before OnDestroy if it was active+enabled
//   OnDestroy   once, when the object (or the component) is destroyed
//   OnApplicationFocus/Pause/Quit  to every active+enabled component
//   OnSpawned/OnDespawned  when a pool hands the object out / takes it back
// Per frame, components are called in the order in which they were enabled.
// An exception thrown by a callback is caught, logged as an error with the
// object's name, and the frame goes on.
//
// Activation. SetActive(false) calls OnDisable on the subtree parent first
// (pre-order), stops the routines owned by the subtree and its components and
// ends the tweens that target it. SetActive(true) calls OnEnable parent first.
//
// Destruction. Destroy() marks the object (IsDestroyed() is true at once, it
// keeps running until then) and the engine destroys it at the end of the
// frame: its subtree is taken down children first (post-order); for each
// object its routines stop, its tweens end, each component in the order added
// gets OnDisable (if it was active+enabled) then OnDestroy, then systems hear
// OnObjectDestroyed, and then it is freed. Handles read null from then on.
// DestroyImmediate() does all of this at once (tests and teardown; never call
// it on an object whose callback is running).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Routine;
class RoutineHandle;
class Pool;

namespace detail {
struct RoutineState;
class RoutineScheduler;
class EngineAccess;
}  // namespace detail

// Argument of a message sent by name (std::any; empty for none).
using MessageArg = std::any;

// Told when the world pose of a watched object may have changed: its own
// move, turn or scale, an ancestor's, or a new parent. It comes once when the
// object's cached world pose goes stale, so a watcher that wants to hear of
// the next change reads the pose back (Position(), RotationZ(), ...) when it
// deals with this one. The physics world uses it to sync only what moved.
class ITransformWatcher {
public:
    virtual void OnTransformChanged(GameObject& object) = 0;

protected:
    ~ITransformWatcher() = default;
};

// A weak handle to a GameObject or a component (or any base of a component
// type the component really is). Reads null once the target is destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    // From a live object/component pointer (null gives an empty handle).
    WeakRef(T* target);
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& other) : ptr_(other.ptr_) {}

    // The target, or null when it was destroyed (or never set).
    T* Get() const { return ptr_.lock().get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool IsAlive() const { return !ptr_.expired(); }
    void Reset() { ptr_.reset(); }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U>
    friend class WeakRef;
    std::weak_ptr<T> ptr_;
};

using ObjectRef = WeakRef<GameObject>;

// Base of every component. Derive, override the callbacks you need, and add
// it with GameObject::AddComponent<T>(args...). The constructor runs before
// the component is attached: use Awake for set-up that needs the object.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is on (never null while the component lives).
    GameObject* GetGameObject() const { return gameObject_; }
    // Shortcut: GetGameObject()->Name().
    const std::string& Name() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy (and not destroyed).
    bool IsActiveAndEnabled() const;

    // Component lookups on this component's object (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component: it stops when the component
    // is destroyed or its object leaves the active hierarchy (deactivated,
    // despawned into a pool, destroyed). Refused with a warning (the routine
    // never runs and the handle reads ended) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    // Stops every routine this component owns.
    void StopAllRoutines();

    // Registers a handler for messages sent by name (GameObject::SendMessage
    // and BroadcastMessage). One handler per name; a later one replaces it.
    void RegisterMessage(std::string name, std::function<void(const MessageArg&)> handler);
    void RegisterMessage(std::string name, std::function<void()> handler);

    // WeakRef<T>(this) for derived types.
    std::shared_ptr<Component> SharedComponent() { return shared_from_this(); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool pauseStatus) { (void)pauseStatus; }
    virtual void OnApplicationQuit() {}
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class detail::EngineAccess;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered, OnDisable pending
    bool destroyed_ = false;
    size_t behaviourSlot_ = static_cast<size_t>(-1);  // index in the engine's per-frame list
    std::unique_ptr<std::unordered_map<std::string, std::function<void(const MessageArg&)>>> messages_;
};

// A scene object: name, active flag, transform, children and components.
// Create objects with GameObject::Create (or Engine::CreateObject).
class GameObject : public std::enable_shared_from_this<GameObject> {
    struct Token {};

public:
    // Creates an object in the active scene, or under `parent` when given.
    // The new object is active and at the local origin with scale 1.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    GameObject(Token, Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& GetEngine() const { return *engine_; }

    // ---- Name and activity --------------------------------------------
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Bumped every time the object leaves the active hierarchy (used by
    // routines and tweens to notice deactivation).
    uint64_t ActivationEpoch() const { return epoch_; }

    // ---- Hierarchy ------------------------------------------------------
    GameObject* Parent() const { return parent_; }
    GameObject* Root();
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const;
    std::vector<GameObject*> Children() const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    // Re-parents (null: a root of this object's scene). With
    // keepWorldPose the world position, rotation and scale stay as they
    // are; otherwise the local pose is kept. A parent inside this object's
    // own subtree is refused with an error line.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    // Direct child by name (first match, inactive included).
    GameObject* FindChild(std::string_view name) const;
    // Descendant by relative path "A/B/C" (inactive included).
    GameObject* Find(std::string_view path) const;
    // First descendant (depth first, not itself) with the name.
    GameObject* FindInDescendants(std::string_view name) const;
    // Creates a child object.
    GameObject* CreateChild(std::string name);

    // ---- Scenes ---------------------------------------------------------
    Scene* GetScene() const;
    // Moves this object's root into the scene that survives scene loads.
    void KeepAcrossScenes();

    // ---- Transform ------------------------------------------------------
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    // Local rotation about z in degrees, folded into [0, 360).
    float LocalRotationZ() const { return localRotation_; }
    void SetLocalRotationZ(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, uniform}); }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    float RotationZ() const;  // world, folded into [0, 360)
    void SetRotationZ(float degrees);
    Vec3 LossyScale() const;  // world scale
    // Rotates about the world z axis by `degrees` (around the object's own
    // position).
    void RotateWorldZ(float degrees);
    void Translate(Vec3 delta) { SetLocalPosition(localPosition_ + delta); }

    // One watcher per object (null: none); see ITransformWatcher.
    void SetTransformWatcher(ITransformWatcher* watcher) { transformWatcher_ = watcher; }
    ITransformWatcher* TransformWatcher() const { return transformWatcher_; }

    // Point conversions between this object's local space and the world.
    Vec3 LocalToWorld(Vec3 localPoint) const;
    Vec3 WorldToLocal(Vec3 worldPoint) const;
    // Direction conversions (no translation).
    Vec2 LocalToWorldDirection(Vec2 localDirection) const;
    Vec2 WorldToLocalDirection(Vec2 worldDirection) const;

    // ---- Components -----------------------------------------------------
    // Constructs T(args...), attaches it and calls Awake (and OnEnable when
    // active). Returns the component, owned by this object.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // First component that is a T (its class, a base or an interface).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object then its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // ---- Messages -------------------------------------------------------
    // Calls the handler registered under `name` on every component of this
    // object (enabled or not). Returns how many handlers ran.
    int SendMessage(std::string_view name, const MessageArg& arg = {});
    // The same on this object and every descendant, parent first; objects
    // not active in the hierarchy are skipped unless includeInactive.
    int BroadcastMessage(std::string_view name, const MessageArg& arg = {}, bool includeInactive = false);

    // ---- Routines -------------------------------------------------------
    // Starts a routine owned by the object itself (same rules as
    // Component::StartRoutine).
    RoutineHandle StartRoutine(Routine routine);
    // Stops routines owned by the object and by its components.
    void StopAllRoutines();

    // ---- Destruction ----------------------------------------------------
    // Marks the object for destruction at the end of the frame.
    void Destroy();
    void DestroyImmediate();
    // True from the Destroy() call on this object or an ancestor.
    bool IsDestroyed() const;

    // Pools: the pool this object came from, if any.
    Pool* OwningPool() const { return pool_; }

private:
    friend class Component;
    friend class Engine;
    friend class Scene;
    friend class Pool;
    friend class detail::EngineAccess;
    friend class detail::RoutineScheduler;

    struct WorldCache {
        // Affine 2x2 (a b; c d) + translation, with z handled separately.
        float a = 1, b = 0, c = 0, d = 1;
        float tx = 0, ty = 0;
        float z = 0, scaleZ = 1;
        float rotation = 0;   // world rotation in degrees (unfolded)
        float mirror = 1;     // -1 when an odd number of axes is mirrored
        Vec3 lossyScale{1, 1, 1};
    };

    void Attach(const std::shared_ptr<Component>& component);
    void MarkDirty();
    const WorldCache& World() const;
    void RefreshActiveInHierarchy(bool parentActive);
    std::shared_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::shared_ptr<GameObject> child, size_t index);
    void RegisterRoutine(const std::shared_ptr<detail::RoutineState>& state);

    Engine* engine_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    uint64_t epoch_ = 0;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // the scene holding this object's root
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::weak_ptr<detail::RoutineState>> routines_;

    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1, 1, 1};
    mutable WorldCache world_;
    mutable bool worldDirty_ = true;
    ITransformWatcher* transformWatcher_ = nullptr;

    Pool* pool_ = nullptr;
    uint64_t spawnGeneration_ = 0;
};

// ---- Template definitions --------------------------------------------------

namespace detail {
template <class T>
std::shared_ptr<T> SharedOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<GameObject, T>) {
        return std::shared_ptr<T>(target->shared_from_this(), target);
    } else {
        static_assert(std::is_polymorphic_v<T>, "WeakRef needs a GameObject or a component type");
        auto* component = dynamic_cast<Component*>(target);
        if (!component) return {};
        return std::shared_ptr<T>(component->SharedComponent(), target);
    }
}
}  // namespace detail

template <class T>
WeakRef<T>::WeakRef(T* target) : ptr_(detail::SharedOf(target)) {}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(component);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c && !c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c && !c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<const GameObject*> stack{this};
    // Depth first, parent before children, children in order.
    while (!stack.empty()) {
        const GameObject* obj = stack.back();
        stack.pop_back();
        if (!includeInactive && !obj->activeInHierarchy_) continue;
        for (auto* t : obj->GetComponents<T>()) out.push_back(t);
        for (auto it = obj->children_.rbegin(); it != obj->children_.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* obj = this; obj; obj = obj->parent_)
        if (auto* t = obj->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
