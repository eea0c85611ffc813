#pragma once
// The engine: owns the scenes, the frame loop, time, routines, tweens, pools
// and the plugged-in systems. One Engine exists at a time (Engine::Instance);
// the game's main makes it and calls Run(), tests use engine::Harness.
//
// Frame order: see System.h. Lifecycle order: see GameObject.h.
// Destroying the Engine stops every routine, kills every tween, destroys
// every object of every scene (OnDisable/OnDestroy as usual) and then drops
// the systems in reverse registration order.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
class TweenManager;
class BehaviourList;
}  // namespace detail

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine (aborts with an error line when there is none).
    static Engine& Instance();
    static bool HasInstance();

    // ---- Frame loop -----------------------------------------------------
    // Runs one frame of `unscaledDelta` real seconds (capped at
    // Time::kMaxDeltaTime).
    void Frame(double unscaledDelta);
    // Runs frames in real time at the target frame rate until Quit();
    // sends OnApplicationQuit and returns 0.
    int Run();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : Time::kTargetFrameRate; }
    int TargetFrameRate() const { return targetFrameRate_; }
    // True while Frame() runs.
    bool InFrame() const { return inFrame_; }

    // ---- Parts ----------------------------------------------------------
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    SceneManager& Scenes() { return *scenes_; }
    PoolManager& Pools() { return *pools_; }
    detail::RoutineScheduler& Routines() { return *routines_; }
    detail::TweenManager& TweenRunner() { return *tweens_; }

    // ---- Systems --------------------------------------------------------
    void AddSystem(std::shared_ptr<ISystem> system);
    void RemoveSystem(ISystem* system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // ---- Application events ---------------------------------------------
    // Broadcast to every active+enabled component, then to the systems.
    // Focus loss, pause and quit also save the preferences.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool pauseStatus);
    void SendApplicationQuit();

    // ---- Objects --------------------------------------------------------
    // Creates an object in the active scene (or under `parent`).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // An active object by name, or by path "Root/Child/..." from a root, in
    // the active scene then the kept scene. Null when none.
    GameObject* Find(std::string_view nameOrPath) const;

    // ---- Routines on the host (live across scenes) ----------------------
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle) { handle.Stop(); }

    // ---- Change counter of the object trees ------------------------------
    // Moves on whenever what a depth-first walk of the loaded scenes' active
    // objects finds may have changed: an object created, destroyed,
    // re-parented, moved among its siblings, (de)activated or kept across
    // scenes; a component added, enabled, disabled or destroyed; a scene
    // loaded; an engine made or dropped. It is one counter for the whole
    // process and never repeats, so a list kept beside a value of it is
    // fresh exactly while the value is unchanged (even under a later
    // engine). Transforms, names and other state do not move it. The hit
    // tests keep their list of shapes this way.
    static uint64_t HierarchyVersion() { return hierarchyVersion_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Pool;
    friend class detail::EngineAccess;

    // Component bookkeeping (GameObject calls these).
    void ComponentEnabled(Component& c);
    void ComponentDisabled(Component& c);
    void QueueDestroy(GameObject& object);
    void DestroyNow(GameObject& object);
    void TearDownSubtree(GameObject& object);
    void RunStarts();
    void ProcessDestroys();
    template <class Fn>
    void Guarded(Component& c, const char* what, Fn&& fn);
    static void HierarchyChanged() { ++hierarchyVersion_; }

    static inline uint64_t hierarchyVersion_ = 1;
    Time time_;
    std::vector<std::shared_ptr<ISystem>> systems_;
    std::unique_ptr<detail::BehaviourList> behaviours_;
    std::vector<std::weak_ptr<Component>> startQueue_;
    std::vector<ObjectRef> destroyQueue_;
    std::unique_ptr<detail::RoutineScheduler> routines_;
    std::unique_ptr<detail::TweenManager> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<PoolManager> pools_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    bool shuttingDown_ = false;
    int targetFrameRate_ = Time::kTargetFrameRate;
    Engine* previous_ = nullptr;
};

template <class Fn>
void Engine::Guarded(Component& c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of " + c.Name() + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + " of " + c.Name());
    }
}

}  // namespace engine
