#pragma once
// The routine host: the scene component on which the game's timed routines
// run, so that they survive scene changes and a plain service (which is not
// a scene object) can still wait.
//
//   auto host = Voxtel::Manager::Get<Voxtel::Util::ICoroutineManager>();
//   host->Coroutine(RefreshEveryFiveSeconds(weakSelf));          // lives across scenes
//   host->Coroutine(FadeOut(ObjectRef(popup)), popup);          // stops with `popup`
//
// A routine started with Coroutine(routine) runs until it ends or is
// stopped; a scene change does not stop it. A routine started for a scene
// object (Coroutine(routine, owner)) stops, without being resumed again,
// when that object is destroyed; its object being deactivated does not stop
// it. An exception escaping a routine ends that routine only: it is logged
// and kept on the handle (RoutineHandle::EndedByException / Exception).
//
// Registered in the persistent registry as the ready-made instance under
// ICoroutineManager. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Voxtel::Util {

class ICoroutineManager {
public:
    virtual ~ICoroutineManager() = default;

    // Cached waits (co_await host->WaitForOneSecond();): one second of scaled
    // game time, the end of the current frame, the next physics step.
    virtual const engine::WaitSeconds& WaitForOneSecond() const = 0;
    virtual const engine::EndOfFrame& WaitForEndOfFrame() const = 0;
    virtual const engine::NextFixedStep& WaitForFixedUpdate() const = 0;

    // Starts a routine on the host. The handle reads ended at once when the
    // host cannot run it (its object is inactive).
    virtual engine::RoutineHandle Coroutine(engine::Routine routine) = 0;
    // Starts a routine on the host on behalf of a scene object: it stops when
    // `owner` is destroyed. Not started (empty handle, warning line) when
    // `owner` is null or already destroyed.
    virtual engine::RoutineHandle Coroutine(engine::Routine routine, engine::GameObject* owner) = 0;
    // Stops the routine started with that handle (no effect once ended).
    virtual void Stop(engine::RoutineHandle handle) = 0;
};

class CoroutineManager : public engine::Component, public ICoroutineManager {
public:
    // The host; when there is none, makes a scene object "CoroutineManager"
    // with the host on it, keeps it across scene changes and returns it.
    static CoroutineManager* Instance();

    const engine::WaitSeconds& WaitForOneSecond() const override { return waitForOneSecond_; }
    const engine::EndOfFrame& WaitForEndOfFrame() const override { return waitForEndOfFrame_; }
    const engine::NextFixedStep& WaitForFixedUpdate() const override { return waitForFixedUpdate_; }

    engine::RoutineHandle Coroutine(engine::Routine routine) override;
    engine::RoutineHandle Coroutine(engine::Routine routine, engine::GameObject* owner) override;
    void Stop(engine::RoutineHandle handle) override;

protected:
    // The first host of the process becomes the host; a second one logs
    // "Duplicate Coroutine Manager. " with its object's name and destroys
    // its object.
    void Awake() override;

private:
    engine::WaitSeconds waitForOneSecond_{1.0};
    engine::EndOfFrame waitForEndOfFrame_{};
    engine::NextFixedStep waitForFixedUpdate_{};
};

namespace detail {

// Put on an object for which the host runs routines: stops them when the
// object is destroyed.
class HostRoutineWatch : public engine::Component {
public:
    void Watch(engine::RoutineHandle handle);
    size_t WatchedCount() const { return handles_.size(); }

protected:
    void OnDestroy() override;

private:
    std::vector<engine::RoutineHandle> handles_;
};

}  // namespace detail

}  // namespace Voxtel::Util

namespace FZ2::CoroutineManagerExtension {

// Starts a routine on the host whose exception, if one escapes, is kept on
// the handle for the caller to read (EndedByException, Exception) after it
// ended. The network queue is its caller.
engine::RoutineHandle SafeCoroutine(engine::Routine routine);

}  // namespace FZ2::CoroutineManagerExtension
