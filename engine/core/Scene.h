#pragma once
// Scenes: named sets of root objects, built in code by factory functions.
//
// SceneManager::Register("WorldMap", factory) makes a scene loadable by name.
// Loading a scene (LoadAsync) replaces the active scene: at the start of the
// next frame every object of the old active scene is destroyed (OnDisable /
// OnDestroy as for Destroy), the new scene becomes active (objects created
// from then on go into it), its factory builds it, the operation reads done
// and ActiveSceneChanged is raised. Objects kept across scenes (see
// GameObject::KeepAcrossScenes) live in a separate scene that is never
// unloaded; routines started on the engine host survive too.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class Engine;
class GameObject;

class Scene {
public:
    Scene(Engine& engine, std::string name, bool kept);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // The scene that holds objects kept across scene loads.
    bool IsKeptScene() const { return kept_; }
    std::vector<GameObject*> RootObjects() const;
    // Creates a root object in this scene.
    GameObject* CreateObject(std::string name);
    // A root (or, with a path "A/B", a descendant of a root) by name;
    // inactive objects included.
    GameObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;

    Engine& engine_;
    std::string name_;
    bool kept_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

// The asynchronous load of one scene.
class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    bool IsDone() const override { return done_; }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }
    bool Failed() const override { return failed_; }
    std::string Error() const override { return error_; }
    const std::string& SceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

class SceneManager {
public:
    using Factory = std::function<void(Scene& scene)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(std::string name, Factory factory);
    bool Has(std::string_view name) const;

    // Starts loading the scene; never null. An unknown name gives an
    // operation that is done and failed at once (with an error line); a
    // factory that throws leaves the operation failed with the exception's
    // text, the old scene gone and whatever the factory built active.
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);
    // Loads at once when called between frames (boot, tests); inside a frame
    // it is queued like LoadAsync. False when the load failed or was queued.
    bool LoadNow(std::string_view name);

    Scene& Active() const { return *active_; }
    const std::string& ActiveName() const { return active_->Name(); }
    Scene& Kept() const { return *kept_; }

    // Raised after a new scene became active: (previous name, new name).
    Event<const std::string&, const std::string&>& ActiveSceneChanged() { return activeSceneChanged_; }

private:
    friend class Engine;
    void ProcessPending();  // start of frame
    bool Perform(SceneLoadOperation& op);
    void DestroyAll();      // engine teardown

    Engine& engine_;
    std::unordered_map<std::string, Factory> factories_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
    Event<const std::string&, const std::string&> activeSceneChanged_;
};

}  // namespace engine
