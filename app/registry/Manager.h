#pragma once
// The service registry: every long-lived piece of the game (network queue,
// save store, popups, ads, analytics, timers, the in-game managers) is a
// service held in one process-wide table and found by type.
//
//   auto bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
//   if (bus) bus->Fire(FZ2::GameEvent::SessionStart{});
//
// A service is stored under one key type: its own class, or an interface or
// base it implements. Every caller asks for that key type; a service stored
// under an interface is not found under its class (and `Has` is false there).
// `Get` yields null when nothing is stored under the key.
//
// Services are declared by scene components (Manager::ManagerSystemComponent,
// one per scene plus the persistent root). The component creates its
// services in declaration order when it is created and relays the scene's
// lifecycle to them through the hooks of LifecycleHooks.h.
//
// What `Get` hands out. The registry owns the services it creates (the
// instance lives while the registry holds it or a caller keeps a
// shared_ptr). Ready-made scene components are held weakly: once their object
// is destroyed, `Get` yields null for them. A caller that keeps a service
// longer than the component that declared it should keep a std::weak_ptr.
//
// Main thread only.
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/registry/LifecycleHooks.h"
#include "app/registry/TypeKey.h"
#include "engine/core/Component.h"

namespace Voxtel {

// The hook interfaces one instance implements, captured from its concrete
// class when it was made (or handed in), since they cannot be found later
// from the type-erased pointer. Valid while the instance lives.
struct ServiceHooks {
    IPreInitializable* preInitializable = nullptr;
    IInitializable* initializable = nullptr;
    ITick* tick = nullptr;
    IApplicationFocus* applicationFocus = nullptr;
    IApplicationPause* applicationPause = nullptr;
    IApplicationQuit* applicationQuit = nullptr;
    IDisposable* disposable = nullptr;

    template <class T>
    static ServiceHooks Of(T* object);
};

// One instance as the registry keeps it: the object (pointing at its key
// type), its hooks and its concrete class's name.
class ServiceInstance {
public:
    ServiceInstance() = default;

    // An instance the registry owns (it was created by a declaration, or
    // handed over as a plain object).
    template <class TKey, class TConcrete>
    static ServiceInstance Owned(std::shared_ptr<TConcrete> object);
    // An instance that belongs to someone else (a scene component): held
    // weakly, so it reads absent once its owner destroyed it.
    template <class TKey, class TConcrete>
    static ServiceInstance Referenced(const std::shared_ptr<TConcrete>& object);

    // The object as its key type (a void pointer to the key-type subobject),
    // or null when there is none (any more).
    std::shared_ptr<void> Lock() const { return strong_ ? strong_ : weak_.lock(); }
    bool IsAlive() const { return strong_ != nullptr || !weak_.expired(); }
    bool IsEmpty() const { return !strong_ && !referenced_; }
    const ServiceHooks& Hooks() const { return hooks_; }
    const std::string& ClassName() const { return className_; }

private:
    std::shared_ptr<void> strong_;
    std::weak_ptr<void> weak_;
    bool referenced_ = false;
    ServiceHooks hooks_;
    std::string className_;
};

// One declaration: which class to make and under which key to store it.
class ManagerCreationInfo {
public:
    // Makes the instance: the concrete class's constructor with the
    // declaration's arguments bound to it.
    using Factory = std::function<ServiceInstance()>;

    // The empty record (every field absent, Lazy false).
    ManagerCreationInfo() = default;
    ManagerCreationInfo(TypeKey from, TypeKey to, Factory parameters)
        : From(from), To(to), Parameters(std::move(parameters)) {}

    // Declarations marked lazy are set aside and made by the first `Get` of
    // their key. Nothing in the game declares one lazily.
    ManagerCreationInfo& SetLazy(bool lazy) {
        Lazy = lazy;
        return *this;
    }

    TypeKey From;           // the concrete class
    TypeKey To;             // the key: From itself, or an interface or base of it
    Factory Parameters;     // the constructor call; empty for a ready-made instance
    bool Lazy = false;
};

class Manager {
public:
    class ManagerSystemComponent;

    Manager() = default;
    // Empties the tables before their instances go, so an instance whose
    // destructor looks a service up (at process exit too) finds nothing
    // instead of a half-destroyed table.
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // The registry of the process, or null before the first registry
    // component made it.
    static Manager* Instance();
    // Makes the registry (both tables empty) when there is none.
    static void CreateInstance();
    // Empties both tables (tests start every case from a clean registry).
    static void ResetForTests();

    // The instance stored under key type T, or null. A lazy declaration of T
    // whose instance does not exist yet is created first.
    template <class T>
    static std::shared_ptr<T> Get() {
        Manager* manager = Instance();
        if (!manager) return nullptr;
        return std::static_pointer_cast<T>(manager->GetErased(TypeKey::Of<T>()));
    }
    // True when a live instance is stored under T (lazy declarations do not
    // count).
    template <class T>
    static bool Has() {
        Manager* manager = Instance();
        return manager && manager->HasErased(TypeKey::Of<T>());
    }

    // ---- The table operations the registry components use ------------
    // `owner` identifies the registry component that put the instance in;
    // only it hooks and removes that instance.

    // Stores a ready-made instance under `type`. Does nothing when the key
    // already holds an instance; logs "{0} instance is null" and stores
    // nothing when `instance` is empty. True when stored.
    bool AddInstance(TypeKey type, ServiceInstance instance, const void* owner = nullptr);
    // Carries out a declaration: nothing when the record is absent, its From
    // or To is absent, To already holds an instance or To already has a lazy
    // declaration; a lazy record is set aside; otherwise the instance is made
    // now. Returns the instance made (empty otherwise).
    ServiceInstance CreateInstance(const std::shared_ptr<ManagerCreationInfo>& creationInfo,
                                   const void* owner = nullptr);
    // Makes the instance of a record and stores it under To. When no
    // instance results (no constructor, or the constructor threw) logs
    // "Failed to create a {0} instance." and stores nothing.
    ServiceInstance CreateInstantInternal(const ManagerCreationInfo& creationInfo, const void* owner = nullptr);
    // Removes the key and its instance from the table (the instance is not
    // disposed here). No effect when absent.
    void RemoveInstance(TypeKey type);
    // Removes the key only when `owner` put its instance in.
    void RemoveInstance(TypeKey type, const void* owner);

    // What is stored under a key (empty when nothing), and who put it in.
    ServiceInstance Find(TypeKey type) const;
    const void* OwnerOf(TypeKey type) const;
    bool HasLazy(TypeKey type) const { return lazyManagerTable_.count(type) != 0; }
    size_t InstanceCount() const { return managerTable_.size(); }

private:
    struct Stored {
        ServiceInstance instance;
        const void* owner = nullptr;
    };
    struct LazyRecord {
        std::shared_ptr<ManagerCreationInfo> info;
        const void* owner = nullptr;
    };

    std::shared_ptr<void> GetErased(TypeKey type);
    bool HasErased(TypeKey type) const;

    std::unordered_map<TypeKey, Stored> managerTable_;
    std::unordered_map<TypeKey, LazyRecord> lazyManagerTable_;
};

// The scene component that declares a scene's services, creates them in
// declaration order and drives their lifecycle hooks. Subclasses list their
// services in DeclareManagers with Register and RegisterInstance.
//
//   creation (Awake): make the registry if needed, DeclareManagers (ready-made
//       instances enter the table at once), create every declared class in
//       order (a class's constructor finds the ready-made instances and the
//       services declared before it), then PreInitialize in order
//   first frame (Start): Initialize in order
//   every frame (Update): Tick in order
//   focus / pause / quit: the matching hook in order
//   destruction (OnDestroy): Dispose in order, then remove every key in order
//
// Robustness: a constructor or hook that throws is logged with the service's
// name and the walk goes on with the next service; a key without an
// instance (a failed creation, a missing ready-made instance) is logged once
// and skipped, so it never costs the services after it their hooks. A key
// that another live registry component already holds is left to that
// component: this one neither hooks nor removes it.
class Manager::ManagerSystemComponent : public engine::Component {
public:
    // Scene objects handed to the component (the references a scene editor
    // would set), by field name ("_coroutineManager", "_cameraManager").
    using SceneReferences = std::map<std::string, engine::WeakRef<engine::Component>, std::less<>>;

    explicit ManagerSystemComponent(SceneReferences references = {});
    ~ManagerSystemComponent() override;

    // ---- Declarations (only while DeclareManagers runs) -----------------
    // Declares T, created as itself with the given constructor arguments.
    // A key already declared in this component keeps its first declaration:
    // nothing is added and a fresh empty record is returned.
    template <class T, class... Args>
        requires std::constructible_from<T, const std::decay_t<Args>&...>
    std::shared_ptr<ManagerCreationInfo> Register(Args&&... args);
    // Declares the class TFrom stored under the key TTo (an interface or
    // base of TFrom); the same rules, keyed by TTo.
    template <class TFrom, class TTo, class... Args>
        requires(!std::same_as<TFrom, TTo> && std::derived_from<TFrom, TTo> &&
                 std::constructible_from<TFrom, const std::decay_t<Args>&...>)
    std::shared_ptr<ManagerCreationInfo> Register(Args&&... args);
    // Declares a ready-made instance under key T and stores it at once. A key
    // already declared in this component: no effect. A scene component is
    // held weakly; any other object is owned by the registry from now on.
    template <class T>
    void RegisterInstance(std::shared_ptr<T> instance);
    template <class T>
    void RegisterInstance(T* sceneComponent) {
        static_assert(std::is_base_of_v<engine::Component, T>, "RegisterInstance(T*) takes a scene component");
        std::shared_ptr<T> shared;
        if (sceneComponent) shared = std::shared_ptr<T>(sceneComponent->SharedComponent(), sceneComponent);
        RegisterInstance<T>(std::move(shared));
    }

    // A scene reference handed to the constructor, as a T; null when absent,
    // destroyed, or not a T.
    template <class T>
    std::shared_ptr<T> Reference(std::string_view name) const;

    // The declared keys, in declaration order.
    std::vector<TypeKey> DeclaredKeys() const;

protected:
    // The subclass's ordered list of Register and RegisterInstance calls.
    virtual void DeclareManagers() = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    struct Declaration {
        TypeKey key;
        std::shared_ptr<ManagerCreationInfo> info;
    };

    bool BeginDeclaration(TypeKey key);
    void CheckManagerInstance();
    void CreateInstances();
    void PreInitialize();
    void Initialize();
    void OnUpdate();
    void OnDispose();
    void DestroyInstances();
    // Calls `call(instance)` for every declared key whose instance this
    // component put in and is alive, in declaration order, catching and
    // logging what a hook throws.
    void Walk(const char* hookName, const std::function<void(const ServiceInstance&)>& call);
    void ReportMissing(TypeKey key);

    std::vector<Declaration> managerInfoTable_;
    std::unordered_set<TypeKey> declaredKeys_;
    std::unordered_set<TypeKey> reportedMissing_;
    SceneReferences references_;
    bool declaring_ = false;
    bool disposed_ = false;
};

// Shorthand for the registry component base.
using ManagerSystemComponent = Manager::ManagerSystemComponent;

// ---- Template definitions --------------------------------------------------

template <class T>
ServiceHooks ServiceHooks::Of(T* object) {
    ServiceHooks hooks;
    if (!object) return hooks;
    if constexpr (std::is_polymorphic_v<T>) {
        hooks.preInitializable = dynamic_cast<IPreInitializable*>(object);
        hooks.initializable = dynamic_cast<IInitializable*>(object);
        hooks.tick = dynamic_cast<ITick*>(object);
        hooks.applicationFocus = dynamic_cast<IApplicationFocus*>(object);
        hooks.applicationPause = dynamic_cast<IApplicationPause*>(object);
        hooks.applicationQuit = dynamic_cast<IApplicationQuit*>(object);
        hooks.disposable = dynamic_cast<IDisposable*>(object);
    }
    return hooks;
}

template <class TKey, class TConcrete>
ServiceInstance ServiceInstance::Owned(std::shared_ptr<TConcrete> object) {
    static_assert(std::is_convertible_v<TConcrete*, TKey*>, "the key must be the class or one of its bases");
    ServiceInstance instance;
    if (!object) return instance;
    instance.hooks_ = ServiceHooks::Of(object.get());
    instance.className_ = TypeKey::OfObject(*object).Name();
    instance.strong_ = std::shared_ptr<void>(std::static_pointer_cast<TKey>(std::move(object)));
    return instance;
}

template <class TKey, class TConcrete>
ServiceInstance ServiceInstance::Referenced(const std::shared_ptr<TConcrete>& object) {
    static_assert(std::is_convertible_v<TConcrete*, TKey*>, "the key must be the class or one of its bases");
    ServiceInstance instance;
    if (!object) return instance;
    instance.hooks_ = ServiceHooks::Of(object.get());
    instance.className_ = TypeKey::OfObject(*object).Name();
    instance.weak_ = std::shared_ptr<void>(std::static_pointer_cast<TKey>(object));
    instance.referenced_ = true;
    return instance;
}

template <class T, class... Args>
    requires std::constructible_from<T, const std::decay_t<Args>&...>
std::shared_ptr<ManagerCreationInfo> Manager::ManagerSystemComponent::Register(Args&&... args) {
    TypeKey key = TypeKey::Of<T>();
    if (!BeginDeclaration(key)) return std::make_shared<ManagerCreationInfo>();
    auto info = std::make_shared<ManagerCreationInfo>(
        key, key, [... bound = std::forward<Args>(args)]() { return ServiceInstance::Owned<T>(std::make_shared<T>(bound...)); });
    managerInfoTable_.push_back({key, info});
    return info;
}

template <class TFrom, class TTo, class... Args>
    requires(!std::same_as<TFrom, TTo> && std::derived_from<TFrom, TTo> &&
             std::constructible_from<TFrom, const std::decay_t<Args>&...>)
std::shared_ptr<ManagerCreationInfo> Manager::ManagerSystemComponent::Register(Args&&... args) {
    TypeKey key = TypeKey::Of<TTo>();
    if (!BeginDeclaration(key)) return std::make_shared<ManagerCreationInfo>();
    auto info = std::make_shared<ManagerCreationInfo>(TypeKey::Of<TFrom>(), key, [... bound = std::forward<Args>(args)]() {
        return ServiceInstance::Owned<TTo>(std::make_shared<TFrom>(bound...));
    });
    managerInfoTable_.push_back({key, info});
    return info;
}

template <class T>
void Manager::ManagerSystemComponent::RegisterInstance(std::shared_ptr<T> instance) {
    TypeKey key = TypeKey::Of<T>();
    if (!BeginDeclaration(key)) return;
    managerInfoTable_.push_back({key, std::make_shared<ManagerCreationInfo>(key, key, nullptr)});
    ServiceInstance stored;
    if (instance) {
        bool sceneComponent = false;
        if constexpr (std::is_polymorphic_v<T>) sceneComponent = dynamic_cast<engine::Component*>(instance.get()) != nullptr;
        stored = sceneComponent ? ServiceInstance::Referenced<T>(instance) : ServiceInstance::Owned<T>(instance);
    }
    Manager::Instance()->AddInstance(key, std::move(stored), this);
}

template <class T>
std::shared_ptr<T> Manager::ManagerSystemComponent::Reference(std::string_view name) const {
    auto it = references_.find(name);
    if (it == references_.end()) return nullptr;
    engine::Component* component = it->second.Get();
    if (!component) return nullptr;
    return std::dynamic_pointer_cast<T>(component->SharedComponent());
}

}  // namespace Voxtel
