#pragma once
// Runs timed routines ("actions") either at once or one after another in a
// queue. A general facility; nothing in the game registers actions yet.
//
//   ActionLoopManager::RegistAction({ActionLoopManager::ActionStartType::Await, ShowIntro, {}});
//
// `Now` actions start at once and run beside everything else. `Await`
// actions run strictly one after another in registration order: each starts
// in the frame in which the one before it ends, also when that one ended by
// an exception (logged) or its function failed to make a routine.
//
// The queue is static: it outlives the component, and a component's first
// frame empties it. Registering before any component has had its first
// frame drops the action with an error line. Main thread; the check and
// take of the next queued action is guarded by a lock.
#include <any>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ActionLoopManager : public engine::Component {
public:
    enum class ActionStartType { Now = 0, Await = 1 };

    // One action, copied when stored.
    struct ActionPackage {
        ActionStartType mActionStartType = ActionStartType::Now;
        // Makes the action's routine from its arguments.
        std::function<engine::Routine(const std::vector<std::any>& objs)> mActionLoopDelegate;
        std::vector<std::any> mObjs;  // the action's arguments (none: empty)
    };

    // `Await`: queues the package and starts it when nothing awaited runs.
    // `Now`: starts it at once. Other start types are ignored.
    static void RegistAction(const ActionPackage& actionPackage);
    // The component that runs the actions (null before one had its first frame).
    static ActionLoopManager* Instance();
    // Awaited actions not yet started.
    static size_t QueuedCount();

    // Starts the package's action on this component.
    void StartAction(const ActionPackage& actionPackage);
    // Starts the first queued action unless an awaited action runs.
    void NextAction();
    // An awaited action is running.
    bool IsReservationExcute() const { return isReservationExcute_; }

protected:
    // The first frame: empties the queue and becomes the instance unless one
    // is already set.
    void Start() override;

private:
    engine::Routine ActionRoutine(ActionPackage actionPackage);

    inline static std::deque<ActionPackage> actionQueue;
    bool isReservationExcute_ = false;
    std::mutex thisLock_;
};
