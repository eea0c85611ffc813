/*
 * Runs coroutines in steps: a start resumes the body at once, its co_await records a wait in the
 * shared RoutineState, and the scheduler then files that state in the list of the matching frame
 * pass. Each pass takes its list, drops entries whose owner is no longer valid, resumes those
 * whose wait is over and keeps the rest. Finish is the one exit for launched routines, whether
 * they return, throw or are stopped; it destroys the frame and wakes the routines waiting on it.
 * Handles share the state, so results stay readable after the frame is gone.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// ---- Routine / RoutineHandle -------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    if (!state_ || state_->done || state_->stopRequested) return false;
    return state_->scheduler == nullptr || state_->scheduler->OwnerValid(*state_);
}

bool RoutineHandle::EndedByException() const { return state_ && state_->exception != nullptr; }

std::exception_ptr RoutineHandle::Exception() const { return state_ ? state_->exception : nullptr; }

std::string RoutineHandle::ExceptionMessage() const {
    if (!state_ || !state_->exception) return {};
    // Rethrowing is how the text behind an exception_ptr is reached.
    try {
        std::rethrow_exception(state_->exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}

void RoutineHandle::Stop() {
    if (state_ && !state_->done && state_->scheduler) state_->scheduler->Stop(state_);
}

namespace detail {

// The child has already run up to its first wait by now. The awaited link lets its Finish wake
// this parent; nestedChild lets the parent's own Finish stop the child.
void NestedAwaiter::await_suspend(std::coroutine_handle<>) const {
    parent->awaited = child;
    parent->nestedChild = child;
    parent->scheduler->Suspend(*parent, WaitKind::Routine);
}

// Also runs when the child ended without ever suspending, so an early exception reaches the parent
// too.
void NestedAwaiter::await_resume() const {
    if (parent->nestedChild == child) parent->nestedChild.reset();
    if (child && child->exception) std::rethrow_exception(child->exception);
}

// ---- Scheduler -------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// The epoch must equal the one stored at the start, so an object that is active now but carries
// another epoch no longer keeps the routine alive.
bool RoutineScheduler::OwnerValid(const RoutineState& state) const {
    if (state.hostOwned) return true;
    GameObject* obj = state.ownerObject.Get();
    if (!obj || obj->destroyed_ || !obj->activeInHierarchy_ || obj->epoch_ != state.ownerEpoch)
        return false;
    if (state.ownerComponent) {
        Component* c = state.ownerComponentRef.Get();
        if (!c || c->GetGameObject() != obj) return false;
    }
    return true;
}

RoutineHandle RoutineScheduler::StartHosted(Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->hostOwned = true;
    Launch(state, routine.Release());
    return RoutineHandle(state);
}

RoutineHandle RoutineScheduler::StartOwned(Routine routine, GameObject& object, const Component* component) {
    auto state = std::make_shared<RoutineState>();
    state->ownerObject = ObjectRef(&object);
    if (component) {
        state->ownerComponent = component;
        state->ownerComponentRef = WeakRef<Component>(const_cast<Component*>(component));
    }
    state->ownerEpoch = object.ActivationEpoch();
    // A refused start destroys the coroutine without running its body and returns a handle that
    // already reads done.
    if (shuttingDown_ || !object.activeInHierarchy_ || object.destroyed_) {
        if (!shuttingDown_)
            Log::Warning("Routine not started: \"" + object.Name() + "\" is inactive or destroyed");
        state->done = true;
        auto h = routine.Release();
        if (h) h.destroy();
        return RoutineHandle(state);
    }
    // Registered before Launch, because Launch runs the body straight away and may even finish it.
    object.RegisterRoutine(state);
    Launch(state, routine.Release());
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartNested(Routine routine, RoutineState& parent) {
    auto state = std::make_shared<RoutineState>();
    state->hostOwned = parent.hostOwned;
    state->ownerObject = parent.ownerObject;
    state->ownerComponent = parent.ownerComponent;
    state->ownerComponentRef = parent.ownerComponentRef;
    // Copies the parent's epoch and not the object's current one, so parent and child lose their
    // owner together.
    state->ownerEpoch = parent.ownerEpoch;
    state->nestedInParent = true;
    if (!state->hostOwned) {
        if (GameObject* obj = state->ownerObject.Get()) obj->RegisterRoutine(state);
    }
    Launch(state, routine.Release());
    return state;
}

void RoutineScheduler::Launch(const std::shared_ptr<RoutineState>& state, Routine::Handle handle) {
    state->scheduler = this;
    if (!handle || shuttingDown_) {
        state->done = true;
        if (handle) handle.destroy();
        return;
    }
    // Must be set before the first resume: the awaits in the body reach the scheduler through this
    // pointer.
    handle.promise().state = state.get();
    state->handle = handle;
    ++running_;
    Resume(state);
}

// Called from inside the coroutine as it suspends, before the state is filed. For timed waits,
// until arrives as a duration and leaves as a point in time: 0.5 s begun at 2.0 becomes 2.5.
void RoutineScheduler::Suspend(RoutineState& state, WaitKind kind) {
    state.wait = kind;
    state.stampFrame = engine_.GetTime().FrameCount();
    const Time& time = engine_.GetTime();
    if (kind == WaitKind::Seconds)
        state.until += time.TimeSinceStart();
    else if (kind == WaitKind::SecondsUnscaled)
        state.until += time.UnscaledTimeSinceStart();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    // The old wait is cleared first because the body writes its next one into the same fields
    // while it runs.
    state->wait = WaitKind::None;
    state->condition = nullptr;
    state->awaited.reset();
    state->async.reset();
    state->running = true;
    state->handle.resume();
    state->running = false;
    // The state holds an untyped handle; the typed one is rebuilt from its address to reach the
    // promise.
    auto handle = Routine::Handle::from_address(state->handle.address());
    if (handle.done() || state->stopRequested || handle.promise().exception) {
        Finish(state);
        return;
    }
    File(state);
}

// A new ticket makes earlier entries of this state stale, so at most one entry can resume it. A
// routine waiting on another is both listed as its waiter, for an immediate wake, and put in
// update_, where the pass checks its owner.
void RoutineScheduler::File(const std::shared_ptr<RoutineState>& state) {
    Entry entry{state, ++state->ticket};
    switch (state->wait) {
        case WaitKind::FixedStep: fixed_.push_back(std::move(entry)); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(std::move(entry)); break;
        case WaitKind::Routine:
            if (state->awaited) state->awaited->waiters.push_back(state);
            update_.push_back(std::move(entry));
            break;
        default: update_.push_back(std::move(entry)); break;
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    // Set before any clean-up, so a second Finish or Stop reached from a destructor returns at
    // once.
    state->done = true;
    if (running_ > 0) --running_;
    std::exception_ptr error;
    if (state->handle) {
        auto handle = Routine::Handle::from_address(state->handle.address());
        error = handle.promise().exception;
        handle.promise().state = nullptr;
    }
    if (error && !state->stopRequested) {
        state->exception = error;
        // A nested routine's error is not logged here; it stays on the state for the awaiting
        // parent to rethrow.
        if (!state->nestedInParent) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            std::string owner = state->hostOwned ? std::string("the engine host") : "\"" + [&] {
                GameObject* obj = state->ownerObject.Get();
                return obj ? obj->Name() : std::string("?");
            }() + "\"";
            Log::Error("Routine of " + owner + " ended by an exception: " + what);
        }
    }
    // Child and handle are moved out of the state before the frame is destroyed, since destructors
    // of the routine's locals can run other code.
    auto child = std::move(state->nestedChild);
    auto frame = std::exchange(state->handle, {});
    if (frame) frame.destroy();  // destroys the routine's locals
    if (child && !child->done) Stop(child);
    // Routines awaiting this one continue at once (nested routines behave
    // like calls).
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        // Skips waiters that have ended, are executing or have moved on to a different wait.
        if (!waiter || waiter->done || waiter->running || waiter->wait != WaitKind::Routine ||
            waiter->awaited != state)
            continue;
        if (!OwnerValid(*waiter)) {
            Stop(waiter);
            continue;
        }
        ++waiter->ticket;  // its entry in a wait list is stale now
        Resume(waiter);
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->stopRequested = true;
    // A coroutine must not be destroyed while it executes, so only the flag is set and Resume
    // finishes it afterwards.
    if (state->running) return;  // ends when it suspends
    Finish(state);
}

void RoutineScheduler::StopAll() {
    shuttingDown_ = true;
    // Stopping a routine can resume its waiters, which may file themselves again, so the lists are
    // emptied in up to eight rounds. New launches are refused meanwhile.
    for (int round = 0; round < 8; ++round) {
        std::vector<std::shared_ptr<RoutineState>> all;
        for (auto* list : {&update_, &fixed_, &endOfFrame_}) {
            for (auto& e : *list) all.push_back(e.state);
            list->clear();
        }
        if (all.empty()) break;
        for (auto& s : all) Stop(s);
    }
    shuttingDown_ = false;
}

bool RoutineScheduler::Ready(const RoutineState& state) const {
    const Time& time = engine_.GetTime();
    int64_t frame = time.FrameCount();
    switch (state.wait) {
        case WaitKind::NextFrame: return frame > state.stampFrame;
        case WaitKind::Seconds:
            return frame > state.stampFrame && time.TimeSinceStart() + Time::kEpsilon >= state.until;
        case WaitKind::SecondsUnscaled:
            return frame > state.stampFrame && time.UnscaledTimeSinceStart() + Time::kEpsilon >= state.until;
        case WaitKind::Until: {
            // The condition is not called in the frame the wait began; await_transform has already
            // tested it there.
            if (frame <= state.stampFrame || !state.condition) return frame > state.stampFrame;
            bool value = state.condition();
            return state.conditionWhile ? !value : value;
        }
        case WaitKind::Routine: return !state.awaited || state.awaited->done;
        case WaitKind::Async: return !state.async || state.async->IsDone();
        // Being in the list is enough, because RunList only sees entries filed before its pass
        // began.
        case WaitKind::FixedStep:
        case WaitKind::EndOfFrame: return true;
        case WaitKind::None: return false;
    }
    return false;
}

// Works on a swapped-out copy, so a routine that waits again during the pass lands in the fresh
// list and runs in a later pass instead of looping in this one.
void RoutineScheduler::RunList(std::vector<Entry>& list) {
    if (list.empty()) return;
    std::vector<Entry> current;
    current.swap(list);
    list.swap(scratch_);  // reuse capacity
    list.clear();
    for (auto& entry : current) {
        auto& state = entry.state;
        // For example, an entry filed with ticket 5 is skipped once Finish has raised the ticket
        // to 6 and File to 7.
        if (state->done || entry.ticket != state->ticket) continue;  // ended, or resumed and refiled elsewhere
        if (state->running) {
            list.push_back(entry);
            continue;
        }
        if (!OwnerValid(*state)) {
            Stop(state);
            continue;
        }
        bool ready = false;
        // The condition is caller code; a std::exception from it ends this routine alone and the
        // pass goes on.
        try {
            ready = Ready(*state);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine wait condition threw: ") + e.what());
            Stop(state);
            continue;
        }
        if (!ready) {
            list.push_back(entry);
            continue;
        }
        Resume(state);
    }
    current.clear();
    scratch_.swap(current);
}

void RoutineScheduler::RunFixedStep() { RunList(fixed_); }
void RoutineScheduler::RunUpdate() { RunList(update_); }
void RoutineScheduler::RunEndOfFrame() { RunList(endOfFrame_); }

// Counts launched routines that have not finished, nested ones included.
size_t RoutineScheduler::RunningCount() const { return running_; }

}  // namespace detail
}  // namespace engine
