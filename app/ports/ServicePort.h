#pragma once
// A port: how the shell reaches a service that a later subsystem builds
// (the network queue, the ad layer, the world map's tutorial...). The shell
// only knows the port's interface; the subsystem that builds the service
// binds the port when it fills its slot of a registry component, usually
// to the registry entry itself, so the port follows the registry's
// lifetime:
//
//   FZ2::Ports::Port<FZ2::Ports::INetworkQueue>::BindRegistry<NetworkManager>();
//   ...
//   if (auto queue = FZ2::Ports::Port<FZ2::Ports::INetworkQueue>::Get()) queue->FlushProtocols();
//
// Get() yields null while the port is unbound or its service is absent (not
// declared yet, or already disposed); callers then go on without it. A
// resolver that throws is logged and counts as absent. Main thread only.
//
// A port is bound at install, never later (docs/architecture.md, "Wiring").
// Every port some code of the program calls up through is in DeclaredPorts()
// from the start of the process, so the whole-game test can ask that each
// one of a built subsystem is bound.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/registry/Manager.h"
#include "app/registry/TypeKey.h"
#include "app/util/Log.h"

namespace FZ2::Ports {

namespace detail {
// The unbinders of every port bound so far (Port::ResetAll).
inline std::vector<std::function<void()>>& Unbinders() {
    static std::vector<std::function<void()>> unbinders;
    return unbinders;
}
}  // namespace detail

// A port as the catalogue lists it: its interface's name and whether it is
// bound now.
struct DeclaredPort {
    std::string (*name)();
    bool (*isBound)();
};
inline std::vector<DeclaredPort>& DeclaredPorts() {
    static std::vector<DeclaredPort> ports;
    return ports;
}

template <class TPort>
class Port {
public:
    using Resolver = std::function<std::shared_ptr<TPort>()>;

    // Binds the port to a resolver called on every Get.
    static void Bind(Resolver resolver) {
        Remember();
        ResolverRef() = std::move(resolver);
    }
    // Binds the port to what the registry holds under TKey (a class that
    // implements TPort).
    template <class TKey>
    static void BindRegistry() {
        static_assert(std::is_convertible_v<TKey*, TPort*>, "the registry key must implement the port");
        Bind([]() -> std::shared_ptr<TPort> { return Voxtel::Manager::Get<TKey>(); });
    }
    // Binds the port to one instance, held weakly.
    static void BindInstance(std::weak_ptr<TPort> instance) {
        Bind([instance]() { return instance.lock(); });
    }
    static void Unbind() { ResolverRef() = nullptr; }
    static bool IsBound() { return static_cast<bool>(ResolverRef()); }

    // The service, or null.
    static std::shared_ptr<TPort> Get() {
        (void)declared_;
        const Resolver& resolver = ResolverRef();
        if (!resolver) return nullptr;
        try {
            return resolver();
        } catch (const std::exception& e) {
            Voxtel::Util::Log::Error("[Ports] Looking up " + Voxtel::TypeKey::Of<TPort>().Name() + " failed: " + e.what());
        } catch (...) {
            Voxtel::Util::Log::Error("[Ports] Looking up " + Voxtel::TypeKey::Of<TPort>().Name() + " failed");
        }
        return nullptr;
    }

private:
    static std::string Name() { return Voxtel::TypeKey::Of<TPort>().Name(); }
    static bool Declare() {
        DeclaredPorts().push_back({&Port::Name, &Port::IsBound});
        return true;
    }
    // Enters the catalogue before main for every port whose Get is compiled.
    static inline const bool declared_ = Declare();

    static Resolver& ResolverRef() {
        static Resolver resolver;
        return resolver;
    }
    static void Remember() {
        static bool remembered = false;
        if (remembered) return;
        remembered = true;
        detail::Unbinders().push_back([] { Unbind(); });
    }
};

// Unbinds every port (tests start each case unbound).
inline void ResetAllPorts() {
    for (auto& unbind : detail::Unbinders()) unbind();
}

}  // namespace FZ2::Ports
