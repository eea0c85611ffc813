/*
 * Supplies the persistent registry component's default declarations and its wake-up order. Each
 * declaration is a function that receives the component and registers either a service type or a
 * ready-made scene object found by reference name.
 */
#include "app/scenes/ManagerSystemComponents.h"

#include "app/assets/AssetManagement.h"
#include "app/events/GameEventManager.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/CanvasReference.h"

std::map<PersistentManagerSystemComponent::Slot, PersistentManagerSystemComponent::Declarations::Declaration>
PersistentManagerSystemComponent::DefaultDeclarations() {
    using Component = PersistentManagerSystemComponent;
    // The map sorts by slot value, so the order of the assignments below has no effect.
    std::map<Slot, Declarations::Declaration> table;
    table[Slot::SceneManager] = [](Component& c) { c.Register<FZ2::Game::SceneManager>(); };
    table[Slot::GameEventManager] = [](Component& c) {
        c.Register<Voxtel::GameEvent::GameEventManager, Voxtel::GameEvent::IGameEventManager>();
    };
    table[Slot::CoroutineManager] = [](Component& c) {
        // The name must equal the key under which SceneBuilder::Build stores the host in the scene
        // references.
        c.RegisterInstance<Voxtel::Util::ICoroutineManager>(
            c.Reference<Voxtel::Util::CoroutineManager>("_coroutineManager"));
    };
    table[Slot::CanvasReference] = [](Component& c) {
        c.RegisterInstance<CanvasReference>(c.Reference<CanvasReference>("_canvasReference"));
    };
    table[Slot::ScriptableObjectManager] = [](Component& c) {
        c.RegisterInstance<FZ2::IScriptableObjectManager>(
            c.Reference<FZ2::ScriptableObjectManager>("_scriptableObjectManager"));
    };
    return table;
}

void PersistentManagerSystemComponent::Awake() {
    // Comes first, so that the object already outlives the boot scene when its services are
    // declared.
    GetGameObject()->KeepAcrossScenes();
    ManagerSystemComponent::Awake();
}
