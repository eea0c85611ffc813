#pragma once
// The event bus: synchronous, typed publish and subscribe between parts of
// the game that do not know each other (the analytics layer receives every
// game event, screens learn that a banner ad was shown or hidden).
//
//   auto bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
//   bus->RegisterEvent(this, &GamePlay_Main::OnHideBanner);   // void OnHideBanner(const HideBannerEvent&)
//   bus->Fire(Voxtel::GameEvent::HideBannerEvent{});
//   bus->Fire<FZ2::GameEvent::IAnalyticsEvent>(LevelStartEvent{...});
//
// Keys. An entry is keyed by the static type named at the call (the T of
// RegisterEvent<T> / Fire<T>), not by the run-time class of the event: an
// event fired as IAnalyticsEvent reaches the IAnalyticsEvent listeners,
// whatever its class, and no listener of its own class.
//
// Listeners. A listener is a member function of an object, a free function,
// or an EventListener (a function object its owner keeps). Two registrations
// of the same function on the same object are the same listener: it is held
// at most once, and registering it again moves it to the end of the order.
// The bus holds its listeners' objects weakly: a listener whose object has
// been destroyed is never called (and is dropped). Objects must be scene
// objects or components, or be held by a std::shared_ptr and derive from
// std::enable_shared_from_this (registering any other object is refused with
// an error line).
//
// Delivery. Fire calls the listeners of T in order, at once, on the caller's
// stack. A listener that throws is logged and the others still get the
// event; the exception does not reach the caller. A listener may fire other
// events and register or unregister listeners; such changes take effect from
// the next Fire.
//
// Main thread only.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/registry/TypeKey.h"
#include "engine/core/GameObject.h"

namespace Voxtel::GameEvent {

template <class T>
class EventCallback;

// A listener made from a function object. The bus calls it while this
// object lives; destroying it ends the listening (no unregistering needed).
// Copies share the same listener identity.
template <class T>
class EventListener {
public:
    EventListener() = default;
    explicit EventListener(std::function<void(const T&)> function)
        : function_(std::make_shared<std::function<void(const T&)>>(std::move(function))) {}

    bool IsEmpty() const { return !function_ || !*function_; }

private:
    friend class EventCallback<T>;
    std::shared_ptr<std::function<void(const T&)>> function_;
};

namespace detail {

// A listener with its type erased, as the bus keeps it.
struct ErasedListener {
    // Identity: the target object (or listener) and the function.
    const void* target = nullptr;
    std::array<unsigned char, 32> function{};
    const std::type_info* ownerType = nullptr;
    // Liveness: when `bounded`, the listener is called only while `life` is.
    std::weak_ptr<const void> life;
    bool bounded = false;
    // Calls the listener with the event; false when its object is gone.
    std::function<bool(const void* event)> invoke;

    bool IsEmpty() const { return !invoke; }
    bool IsDead() const { return bounded && life.expired(); }
    bool SameAs(const ErasedListener& other) const {
        return target == other.target && function == other.function &&
               (ownerType == other.ownerType || (ownerType && other.ownerType && *ownerType == *other.ownerType));
    }
};

template <class Pointer>
std::array<unsigned char, 32> FunctionBytes(Pointer pointer) {
    static_assert(sizeof(Pointer) <= 32, "function pointer too large");
    std::array<unsigned char, 32> bytes{};
    std::memcpy(bytes.data(), &pointer, sizeof(Pointer));
    return bytes;
}

// A shared handle to `owner` for liveness, or null when it has none.
template <class Owner>
std::shared_ptr<Owner> SharedOwner(Owner* owner) {
    if (!owner) return nullptr;
    if constexpr (std::is_base_of_v<engine::GameObject, Owner> || std::is_base_of_v<engine::Component, Owner>) {
        return engine::detail::SharedOf(owner);
    } else if constexpr (requires { owner->weak_from_this(); }) {
        auto base = owner->weak_from_this().lock();
        if (!base) return nullptr;
        return std::shared_ptr<Owner>(base, owner);
    } else {
        static_assert(sizeof(Owner) == 0,
                      "a listener object must be a scene object, a component, or derive from "
                      "std::enable_shared_from_this; use an EventListener otherwise");
        return nullptr;
    }
}

void ReportUnownedListener(const std::string& ownerName);

}  // namespace detail

// One listener of events of type T (see the header comment).
template <class T>
class EventCallback {
public:
    EventCallback() = default;
    EventCallback(std::nullptr_t) {}

    // A member function of a live object.
    template <class Owner, class Base>
        requires std::is_base_of_v<Base, Owner>
    EventCallback(Owner* owner, void (Base::*method)(const T&)) {
        std::shared_ptr<Owner> shared = detail::SharedOwner(owner);
        if (!shared) {
            if (owner) detail::ReportUnownedListener(TypeName<Owner>());
            return;
        }
        Base* target = owner;
        erased_.target = target;
        erased_.function = detail::FunctionBytes(method);
        erased_.ownerType = &typeid(Base);
        erased_.bounded = true;
        std::weak_ptr<Owner> weak = shared;
        erased_.life = std::weak_ptr<const void>(std::shared_ptr<const void>(shared));
        erased_.invoke = [weak, method](const void* event) {
            std::shared_ptr<Owner> alive = weak.lock();
            if (!alive) return false;
            (static_cast<Base*>(alive.get())->*method)(*static_cast<const T*>(event));
            return true;
        };
    }
    // A member function of an object held by a shared_ptr.
    template <class Owner, class Base>
        requires std::is_base_of_v<Base, Owner>
    EventCallback(const std::shared_ptr<Owner>& owner, void (Base::*method)(const T&)) {
        if (!owner) return;
        Base* target = owner.get();
        erased_.target = target;
        erased_.function = detail::FunctionBytes(method);
        erased_.ownerType = &typeid(Base);
        erased_.bounded = true;
        std::weak_ptr<Owner> weak = owner;
        erased_.life = std::weak_ptr<const void>(std::shared_ptr<const void>(owner));
        erased_.invoke = [weak, method](const void* event) {
            std::shared_ptr<Owner> alive = weak.lock();
            if (!alive) return false;
            (static_cast<Base*>(alive.get())->*method)(*static_cast<const T*>(event));
            return true;
        };
    }
    // A free function (always alive).
    EventCallback(void (*function)(const T&)) {
        if (!function) return;
        erased_.function = detail::FunctionBytes(function);
        erased_.invoke = [function](const void* event) {
            function(*static_cast<const T*>(event));
            return true;
        };
    }
    // A function-object listener; called while `listener` (or a copy) lives.
    EventCallback(const EventListener<T>& listener) {
        if (listener.IsEmpty()) return;
        erased_.target = listener.function_.get();
        erased_.bounded = true;
        erased_.life = std::weak_ptr<const void>(std::shared_ptr<const void>(listener.function_));
        std::weak_ptr<std::function<void(const T&)>> weak = listener.function_;
        erased_.invoke = [weak](const void* event) {
            auto alive = weak.lock();
            if (!alive) return false;
            (*alive)(*static_cast<const T*>(event));
            return true;
        };
    }

    bool IsEmpty() const { return erased_.IsEmpty(); }
    const detail::ErasedListener& Erased() const { return erased_; }

private:
    detail::ErasedListener erased_;
};

// The bus as its users see it.
class IGameEventManager {
public:
    virtual ~IGameEventManager() = default;

    // Adds the listener for T (moving it to the end when already there). An
    // empty callback: no effect.
    template <class T>
    void RegisterEvent(const EventCallback<T>& callback) {
        if (!callback.IsEmpty()) RegisterErased(TypeKey::Of<T>(), callback.Erased());
    }
    template <class T, class Owner, class Base>
    void RegisterEvent(Owner* owner, void (Base::*method)(const T&)) {
        RegisterEvent<T>(EventCallback<T>(owner, method));
    }
    template <class T, class Owner, class Base>
    void RegisterEvent(const std::shared_ptr<Owner>& owner, void (Base::*method)(const T&)) {
        RegisterEvent<T>(EventCallback<T>(owner, method));
    }
    // Removes the listener for T. An empty or unknown callback: no effect.
    template <class T>
    void UnregisterEvent(const EventCallback<T>& callback) {
        if (!callback.IsEmpty()) UnregisterErased(TypeKey::Of<T>(), callback.Erased());
    }
    template <class T, class Owner, class Base>
    void UnregisterEvent(Owner* owner, void (Base::*method)(const T&)) {
        UnregisterEvent<T>(EventCallback<T>(owner, method));
    }
    template <class T, class Owner, class Base>
    void UnregisterEvent(const std::shared_ptr<Owner>& owner, void (Base::*method)(const T&)) {
        UnregisterEvent<T>(EventCallback<T>(owner, method));
    }
    // Calls every listener of T with the event, at once.
    template <class T>
    void Fire(const T& eventArgs) {
        FireErased(TypeKey::Of<T>(), &eventArgs);
    }

protected:
    virtual void RegisterErased(TypeKey type, const detail::ErasedListener& listener) = 0;
    virtual void UnregisterErased(TypeKey type, const detail::ErasedListener& listener) = 0;
    virtual void FireErased(TypeKey type, const void* eventArgs) = 0;
};

// The bus; declared in the persistent registry under IGameEventManager.
class GameEventManager : public IGameEventManager {
public:
    // Listeners of one event type, in the order in which they were (last)
    // registered.
    struct EventInfo {
        std::vector<detail::ErasedListener> Callback;
    };

    // Entries that exist (one per event type anybody registered or
    // unregistered; firing creates none).
    size_t EntryCount() const { return eventTable_.size(); }
    // Live listeners of T.
    template <class T>
    size_t ListenerCount() const {
        auto it = eventTable_.find(TypeKey::Of<T>());
        if (it == eventTable_.end()) return 0;
        size_t count = 0;
        for (const auto& listener : it->second.Callback)
            if (!listener.IsDead()) ++count;
        return count;
    }

protected:
    void RegisterErased(TypeKey type, const detail::ErasedListener& listener) override;
    void UnregisterErased(TypeKey type, const detail::ErasedListener& listener) override;
    void FireErased(TypeKey type, const void* eventArgs) override;

private:
    static void RemoveLast(std::vector<detail::ErasedListener>& list, const detail::ErasedListener& listener);

    std::unordered_map<TypeKey, EventInfo> eventTable_;
};

}  // namespace Voxtel::GameEvent
