#pragma once
// The five scenes, built in code and registered by name with the engine's
// scene manager.
//
//   FZ2::Game::SceneBuilder::RegisterScenes(engine.Scenes());
//   engine.Scenes().LoadNow("GameStart");    // the boot scene, once per process
//
// What each scene holds from the shell:
//   GameStart  the persistent root "PersistentManagerSystem" (kept across
//              scenes with its children: the routine host "CoroutineManager",
//              the canvas "Canvas" and the settings-asset holder
//              "ScriptableObjectManager") carrying PersistentManagerSystemComponent,
//              then "GameStartManagerSystem" with the boot scene's empty
//              registry component
//   WorldMap   "WorldMapManagerSystem" with WorldMapManagerSystemComponent
//   GamePlay   "GamePlayManagerSystem" with GamePlayManagerSystemComponent
//   Title      nothing (the title has no registry component)
//   Loading    "Loading" with the empty Loading component (never loaded)
//
// Other subsystems fill the scenes through build steps, run in the order in
// which they were added: BeforeRegistry steps make scene objects before the
// scene's registry component is created and may hand them to it as scene
// references by field name; AfterRegistry steps run once it exists (the boot
// controller, which already uses the registry, goes there).
#include <functional>

#include "app/registry/Manager.h"
#include "app/scenes/SceneType.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace FZ2::Game {

struct SceneBuildContext {
    SceneType type;
    engine::Scene& scene;
    // The object that carries (or will carry) the scene's registry component:
    // for the boot scene the persistent root, whose children are kept across
    // scenes with it. Null for the title and loading scenes.
    engine::GameObject* registryObject = nullptr;
    // Handed to the registry component's constructor.
    Voxtel::Manager::ManagerSystemComponent::SceneReferences references;
};

class SceneBuilder {
public:
    enum class Phase { BeforeRegistry, AfterRegistry };
    using Step = std::function<void(SceneBuildContext& context)>;

    // A step is known by the place that adds it: adding again from the same
    // place (installing twice) replaces the earlier step instead of running
    // the same build twice.
    // (The place is the caller's file and line, as the compiler's builtins
    // give them, which both compilers the build uses have: one step a line.)
    static void AddStep(SceneType scene, Phase phase, Step step, const char* file = __builtin_FILE(),
                        unsigned line = __builtin_LINE());
    // Forgets every added step (tests).
    static void ResetSteps();

    // Registers the five scenes by the names of their SceneType values.
    static void RegisterScenes(engine::SceneManager& scenes);
    // Builds one scene into `scene` (what the registered factories do).
    static void Build(SceneType type, engine::Scene& scene);
};

}  // namespace FZ2::Game

// The component of the loading scene; no fields, no behaviour.
class Loading : public engine::Component {};

// A title-scene component with no fields and no behaviour.
class VersionChecker : public engine::Component {};
