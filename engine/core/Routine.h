#pragma once
// Routines: timed, resumable game logic written as C++20 coroutines.
//
//   engine::Routine Blink(GameObject* lamp) {   // parameters by value!
//       for (int i = 0; i < 3; ++i) {
//           lamp->SetActive(!lamp->ActiveSelf());
//           co_await engine::WaitSeconds(0.5);
//       }
//   }
//   RoutineHandle h = component->StartRoutine(Blink(lamp));
//
// Starting a routine runs it at once up to its first co_await. What it can
// wait for (only inside a Routine):
//   co_await NextFrame();              resumes in the next frame's Update pass
//   co_await WaitSeconds(s);           scaled time (follows TimeScale)
//   co_await WaitSecondsUnscaled(s);   real time
//   co_await EndOfFrame();             after Render of the current frame
//   co_await NextFixedStep();          after the next fixed step's physics
//   co_await WaitUntil(fn);            fn() is tested at once, then each frame
//   co_await handle;                   another running routine ends
//   co_await OtherRoutine(...);        runs a nested routine with the same
//                                      owner; its exception is rethrown here
//   co_await asyncOperationPtr;        an AsyncOperation reads done
// A timed wait resolves on the first frame (never the frame it began in)
// whose time has reached the start time plus the wait, allowing
// Time::kEpsilon of float noise: a 0.05 s wait begun at time 0 resolves on
// the third frame at 60 frames a second. Wait objects are plain values and
// may be kept and reused (a cached "one second").
//
// Ownership. A routine belongs to a component or an object (it stops, and its
// coroutine frame is destroyed without being resumed again, when the owner is
// destroyed, deactivated or returned to its pool), or to the engine's host
// (Engine::StartRoutine), which lives across scenes. Coroutine lambdas must
// not capture: their captures die with the lambda object; pass values as
// parameters instead (member functions may use `this` while their component
// lives, which the ownership rule guarantees).
//
// Exceptions. An exception escaping a routine ends it; it is logged as an
// error line and kept on the handle (EndedByException, Exception). A nested
// routine's exception is rethrown into the routine awaiting it instead.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"

namespace engine {

class Engine;
class Routine;
class RoutineHandle;

// ---- Wait values ---------------------------------------------------------
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
};
struct WaitSecondsUnscaled {
    explicit WaitSecondsUnscaled(double s) : seconds(s) {}
    double seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
// Waits while the condition holds.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

namespace detail {

class RoutineScheduler;

enum class WaitKind { None, NextFrame, Seconds, SecondsUnscaled, EndOfFrame, FixedStep, Until, Routine, Async };

struct RoutineState {
    std::coroutine_handle<> handle;  // owned; destroyed when the routine ends
    RoutineScheduler* scheduler = nullptr;
    // Owner: none (engine host), an object, or a component on an object.
    bool hostOwned = false;
    ObjectRef ownerObject;
    WeakRef<Component> ownerComponentRef;
    const Component* ownerComponent = nullptr;  // identity only
    uint64_t ownerEpoch = 0;

    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int64_t stampFrame = 0;
    std::function<bool()> condition;
    bool conditionWhile = false;
    std::shared_ptr<RoutineState> awaited;
    AsyncOperationPtr async;

    uint64_t ticket = 0;         // bumped each time it is filed in a wait list
    bool running = false;        // inside resume
    bool stopRequested = false;  // stop while running
    bool done = false;
    std::exception_ptr exception;
    bool nestedInParent = false;  // a parent awaits it as a nested routine
    std::shared_ptr<RoutineState> nestedChild;
    std::vector<std::weak_ptr<RoutineState>> waiters;
};

}  // namespace detail

// The coroutine type of routines. Move-only; a Routine that is never started
// is destroyed without running.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // What a routine may co_await.
        auto await_transform(NextFrame);
        auto await_transform(EndOfFrame);
        auto await_transform(NextFixedStep);
        auto await_transform(WaitSeconds w);
        auto await_transform(WaitSecondsUnscaled w);
        auto await_transform(WaitUntil w);
        auto await_transform(WaitWhile w);
        auto await_transform(const RoutineHandle& h);
        auto await_transform(Routine&& nested);
        auto await_transform(AsyncOperationPtr op);
        template <class T, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, T> &&
                                                    !std::is_same_v<T, AsyncOperation>>>
        auto await_transform(const std::shared_ptr<T>& op) {
            return await_transform(std::static_pointer_cast<AsyncOperation>(op));
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    friend class detail::RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

// A started routine. Copyable; an empty handle reads not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    // Started and neither finished nor stopped (a routine whose owner went
    // away reads not running).
    bool IsRunning() const;
    bool EndedByException() const;
    std::exception_ptr Exception() const;
    // what() of the exception ("" when none or not a std::exception).
    std::string ExceptionMessage() const;
    // Stops the routine (no-op when it is not running). Safe from inside
    // the routine itself: it ends at its next suspension.
    void Stop();
    bool IsEmpty() const { return !state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

private:
    friend class detail::RoutineScheduler;
    friend struct Routine::promise_type;
    std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {

// Runs every routine of one engine. Engine-internal; reached through
// Engine::Routines() for counts and stopping.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler();

    RoutineHandle StartHosted(Routine routine);
    RoutineHandle StartOwned(Routine routine, GameObject& object, const Component* component);
    // Starts `routine` with the same owner as `parent` (nested awaits).
    std::shared_ptr<RoutineState> StartNested(Routine routine, RoutineState& parent);

    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll();

    // Frame passes (called by the engine).
    void RunFixedStep();
    void RunUpdate();
    void RunEndOfFrame();

    size_t RunningCount() const;
    Engine& GetEngine() const { return engine_; }
    bool OwnerValid(const RoutineState& state) const;

    // Called by awaiters when a routine suspends.
    void Suspend(RoutineState& state, WaitKind kind);

private:
    void Launch(const std::shared_ptr<RoutineState>& state, Routine::Handle handle);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void File(const std::shared_ptr<RoutineState>& state);
    bool Ready(const RoutineState& state) const;
    struct Entry {
        std::shared_ptr<RoutineState> state;
        uint64_t ticket;
    };
    void RunList(std::vector<Entry>& list);

    Engine& engine_;
    std::vector<Entry> update_;
    std::vector<Entry> fixed_;
    std::vector<Entry> endOfFrame_;
    std::vector<Entry> scratch_;
    size_t running_ = 0;
    bool shuttingDown_ = false;
};

// Awaiter used by every wait value.
struct WaitAwaiter {
    RoutineState* state;
    WaitKind kind;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const { state->scheduler->Suspend(*state, kind); }
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    std::shared_ptr<RoutineState> child;
    RoutineState* parent;
    bool await_ready() const noexcept { return !child || child->done; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const;
};

}  // namespace detail

inline auto Routine::promise_type::await_transform(NextFrame) {
    return detail::WaitAwaiter{state, detail::WaitKind::NextFrame};
}
inline auto Routine::promise_type::await_transform(EndOfFrame) {
    return detail::WaitAwaiter{state, detail::WaitKind::EndOfFrame};
}
inline auto Routine::promise_type::await_transform(NextFixedStep) {
    return detail::WaitAwaiter{state, detail::WaitKind::FixedStep};
}
inline auto Routine::promise_type::await_transform(WaitSeconds w) {
    state->until = w.seconds;  // made absolute in Suspend
    return detail::WaitAwaiter{state, detail::WaitKind::Seconds};
}
inline auto Routine::promise_type::await_transform(WaitSecondsUnscaled w) {
    state->until = w.seconds;
    return detail::WaitAwaiter{state, detail::WaitKind::SecondsUnscaled};
}
inline auto Routine::promise_type::await_transform(WaitUntil w) {
    bool ready = !w.condition || w.condition();
    if (!ready) {
        state->condition = std::move(w.condition);
        state->conditionWhile = false;
    }
    return detail::WaitAwaiter{state, detail::WaitKind::Until, ready};
}
inline auto Routine::promise_type::await_transform(WaitWhile w) {
    bool ready = !w.condition || !w.condition();
    if (!ready) {
        state->condition = std::move(w.condition);
        state->conditionWhile = true;
    }
    return detail::WaitAwaiter{state, detail::WaitKind::Until, ready};
}
inline auto Routine::promise_type::await_transform(const RoutineHandle& h) {
    bool ready = !h.IsRunning();
    if (!ready) state->awaited = h.state_;
    return detail::WaitAwaiter{state, detail::WaitKind::Routine, ready};
}
inline auto Routine::promise_type::await_transform(Routine&& nested) {
    auto child = state->scheduler->StartNested(std::move(nested), *state);
    return detail::NestedAwaiter{std::move(child), state};
}
inline auto Routine::promise_type::await_transform(AsyncOperationPtr op) {
    bool ready = !op || op->IsDone();
    if (!ready) state->async = std::move(op);
    return detail::WaitAwaiter{state, detail::WaitKind::Async, ready};
}

}  // namespace engine
