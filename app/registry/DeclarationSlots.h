#pragma once
// Fixed declaration orders that several subsystems fill in.
//
// A scene's registry component declares its services in one fixed order,
// but the services belong to different subsystems, and a subsystem may not
// depend on the ones built after it. So each registry component names its
// order as an enumeration of slots; the shell fills the slots of its own
// services, and every other subsystem (or the game's executable, which
// knows them all) fills its slots before the scene is created:
//
//   PersistentManagerSystemComponent::Declarations::Set(
//       PersistentManagerSystemComponent::Slot::LocalDataManager,
//       [](PersistentManagerSystemComponent& c) { c.Register<Tarnwick::LocalData::LocalDataManager>(); });
//
// DeclareManagers then walks the slots in their order and runs each filled
// one; empty slots declare nothing. The declared order is thus the slot
// order, whoever fills the slots and in whatever order they do it.
#include <functional>
#include <map>

namespace Voxtel {

// TComponent provides `static std::map<TSlot, Declaration> DefaultDeclarations()`
// with the shell's own entries.
template <class TComponent, class TSlot>
class DeclarationSlots {
public:
    using Declaration = std::function<void(TComponent& component)>;

    // Fills (or refills) a slot.
    static void Set(TSlot slot, Declaration declaration) { Table()[slot] = std::move(declaration); }
    // Empties a slot.
    static void Remove(TSlot slot) { Table().erase(slot); }
    static bool Has(TSlot slot) { return Table().count(slot) != 0; }
    // Back to the shell's own entries (tests).
    static void Reset() { Table() = TComponent::DefaultDeclarations(); }
    // Runs the filled slots in slot order.
    static void DeclareAll(TComponent& component) {
        const auto table = Table();  // a declaration may change the table
        for (const auto& [slot, declaration] : table)
            if (declaration) declaration(component);
    }

private:
    static std::map<TSlot, Declaration>& Table() {
        static std::map<TSlot, Declaration> table = TComponent::DefaultDeclarations();
        return table;
    }
};

}  // namespace Voxtel
