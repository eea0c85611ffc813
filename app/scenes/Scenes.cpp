/*
 * Builds the objects of each scene and runs added steps around the creation of its registry
 * component. AddStep fills a table per scene type, RegisterScenes gives the engine one build
 * function per scene name, and Build passes a single context through the steps. A step must be
 * added before a scene is built to take part in that build.
 */
#include "app/scenes/Scenes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/assets/AssetManagement.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/settings/CanvasReference.h"
#include "engine/core/GameObject.h"

namespace FZ2::Game {

namespace {

// The file and line record where a step was added and serve as its identity in AddStep.
struct Steps {
    struct Entry {
        std::string file;
        uint_least32_t line = 0;
        SceneBuilder::Step step;
    };
    std::vector<Entry> before;
    std::vector<Entry> after;
};

std::map<SceneType, Steps>& StepTable() {
    // Made on first use, so steps can be added during static initialisation, whatever the order of
    // the source files.
    static std::map<SceneType, Steps> table;
    return table;
}

void Run(const std::vector<Steps::Entry>& steps, SceneBuildContext& context) {
    for (const auto& entry : steps)
        if (entry.step) entry.step(context);
}

// context.registryObject must be set beforehand. The references are handed over when the component
// is added, so a step that supplies or replaces one belongs in the phase before.
template <class TComponent>
void BuildWithRegistry(SceneBuildContext& context, const Steps& steps) {
    Run(steps.before, context);
    context.registryObject->AddComponent<TComponent>(context.references);
    Run(steps.after, context);
}

}  // namespace

void SceneBuilder::AddStep(SceneType scene, Phase phase, Step step, const char* file, unsigned line) {
    auto& steps = StepTable()[scene];
    auto& list = phase == Phase::BeforeRegistry ? steps.before : steps.after;
    // Adding again from the same file and line replaces the step at its old position. A loop that
    // calls AddStep from one line for one scene and phase therefore keeps only the last step.
    for (auto& entry : list)
        if (entry.line == line && entry.file == file) {
            entry.step = std::move(step);
            return;
        }
    list.push_back({file, line, std::move(step)});
}

void SceneBuilder::ResetSteps() { StepTable().clear(); }

void SceneBuilder::RegisterScenes(engine::SceneManager& scenes) {
    // Only the types listed here can be loaded by name.
    for (SceneType type : {SceneType::GameStart, SceneType::WorldMap, SceneType::GamePlay, SceneType::Title,
                           SceneType::Loading})
        scenes.Register(std::string(SceneTypeName(type)), [type](engine::Scene& scene) { Build(type, scene); });
}

void SceneBuilder::Build(SceneType type, engine::Scene& scene) {
    // Walking the table's own list would break if a step added another and the vector moved its
    // storage. A scene without steps gets an empty entry.
    const Steps steps = StepTable()[type];  // a step may add steps for later builds
    SceneBuildContext context{type, scene, nullptr, {}};
    switch (type) {
        case SceneType::GameStart: {
            engine::GameObject* root = scene.CreateObject("PersistentManagerSystem");
            context.registryObject = root;
            // The ready-made objects are created before the registry component, whose declarations
            // look them up by these reference names.
            auto* host = root->CreateChild("CoroutineManager")->AddComponent<Voxtel::Util::CoroutineManager>();
            auto* canvas = root->CreateChild("Canvas")->AddComponent<CanvasReference>();
            context.references["_coroutineManager"] = engine::WeakRef<engine::Component>(host);
            context.references["_canvasReference"] = engine::WeakRef<engine::Component>(canvas);
            // The picture sets and the bundle code are packed data: a build
            // step may hand in a filled holder instead.
            auto* assets = root->CreateChild("ScriptableObjectManager")->AddComponent<FZ2::ScriptableObjectManager>();
            context.references["_scriptableObjectManager"] = engine::WeakRef<engine::Component>(assets);
            // The later steps are held back with an empty list, so that they run only once the
            // second registry component exists as well.
            BuildWithRegistry<PersistentManagerSystemComponent>(context, Steps{steps.before, {}});
            scene.CreateObject("GameStartManagerSystem")->AddComponent<GameStartManagerSystemComponent>();
            Run(steps.after, context);
            break;
        }
        case SceneType::WorldMap:
            context.registryObject = scene.CreateObject("WorldMapManagerSystem");
            BuildWithRegistry<WorldMapManagerSystemComponent>(context, steps);
            break;
        case SceneType::GamePlay:
            context.registryObject = scene.CreateObject("GamePlayManagerSystem");
            BuildWithRegistry<GamePlayManagerSystemComponent>(context, steps);
            break;
        case SceneType::Title:
            // There is no registry here: registryObject stays null and both phases run back to
            // back.
            Run(steps.before, context);
            Run(steps.after, context);
            break;
        case SceneType::Loading:
            // Added ahead of both phases, so even the early steps find the object in the scene;
            // registryObject is null here too.
            scene.CreateObject("Loading")->AddComponent<Loading>();
            Run(steps.before, context);
            Run(steps.after, context);
            break;
    }
}

}  // namespace FZ2::Game
