#include "app/actions/ActionLoopManager.h"

#include <exception>
#include <optional>

#include "app/util/Log.h"

using Voxtel::Util::Log;

namespace {

engine::WeakRef<ActionLoopManager>& Recorded() {
    static engine::WeakRef<ActionLoopManager> instance;
    return instance;
}

}  // namespace

ActionLoopManager* ActionLoopManager::Instance() { return Recorded().Get(); }

size_t ActionLoopManager::QueuedCount() { return actionQueue.size(); }

void ActionLoopManager::Start() {
    actionQueue.clear();
    if (!Recorded()) Recorded() = engine::WeakRef<ActionLoopManager>(this);
}

void ActionLoopManager::RegistAction(const ActionPackage& actionPackage) {
    ActionLoopManager* instance = Instance();
    if (!instance) {
        Log::Error("[ActionLoopManager] No action loop has started yet; the action is dropped");
        return;
    }
    switch (actionPackage.mActionStartType) {
        case ActionStartType::Await:
            actionQueue.push_back(actionPackage);
            instance->NextAction();
            break;
        case ActionStartType::Now:
            instance->StartAction(actionPackage);
            break;
    }
}

void ActionLoopManager::StartAction(const ActionPackage& actionPackage) { StartRoutine(ActionRoutine(actionPackage)); }

void ActionLoopManager::NextAction() {
    std::optional<ActionPackage> next;
    {
        std::lock_guard<std::mutex> lock(thisLock_);
        if (actionQueue.empty()) {
            isReservationExcute_ = false;
            return;
        }
        if (isReservationExcute_) return;  // the running one calls NextAction when it ends
        isReservationExcute_ = true;
        next = std::move(actionQueue.front());
        actionQueue.pop_front();
    }
    // Started outside the lock: the action runs at once up to its first wait
    // and may register further actions.
    StartAction(*next);
}

engine::Routine ActionLoopManager::ActionRoutine(ActionPackage actionPackage) {
    engine::Routine action;
    try {
        if (actionPackage.mActionLoopDelegate) action = actionPackage.mActionLoopDelegate(actionPackage.mObjs);
    } catch (const std::exception& e) {
        Log::Error(std::string("[ActionLoopManager] An action could not be made: ") + e.what());
    } catch (...) {
        Log::Error("[ActionLoopManager] An action could not be made");
    }
    if (action.IsValid()) {
        // Its own routine: an exception ends it (logged by the engine) and
        // the queue still moves on.
        engine::RoutineHandle running = StartRoutine(std::move(action));
        co_await running;
    }
    if (actionPackage.mActionStartType == ActionStartType::Await) {
        {
            std::lock_guard<std::mutex> lock(thisLock_);
            isReservationExcute_ = false;  // this awaited action has ended
        }
        NextAction();
    }
}
