/*
 * Runs coroutines frame by frame on a test harness and checks when their waits resolve, what ends
 * them and what remains on their handles. The small routines below report through pointers to a
 * test's local variables, and the tests read those variables between steps. Starting a routine
 * runs it at once to its first wait, so a counter that is raised before the wait stands one above
 * the number of steps taken since. The owner, whether engine, object or component, decides how
 * long a routine lives, and the pointed-to variables must live at least as long as it may still be
 * resumed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"

using namespace engine;

namespace {

// The parameters are copied into the coroutine's own frame, but the pointers among them still lead
// to the caller's variables. Callers preset the result to -1, so a wait that never resolved can be
// told from one that did.
Routine WaitThenMark(double seconds, int64_t* resolvedFrame, const Time* time) {
    co_await WaitSeconds(seconds);
    *resolvedFrame = time->FrameCount();
}

Routine WaitUnscaledThenMark(double seconds, int64_t* resolvedFrame, const Time* time) {
    co_await WaitSecondsUnscaled(seconds);
    *resolvedFrame = time->FrameCount();
}

// Counts before it waits, so the start itself counts: after n steps the counter stands at n + 1.
// It has no end of its own and runs until it is stopped or its owner goes.
Routine CountFrames(int* counter) {
    while (true) {
        ++*counter;
        co_await NextFrame();
    }
}

// The wait comes first so that the exception is thrown while the engine resumes the routine in a
// step, and not inside the call that starts it.
Routine Throws(int* reached) {
    co_await NextFrame();
    *reached = 1;
    throw std::runtime_error("bad map text");
}

}  // namespace

TEST(RoutineTest, TimedWaitResolvesOnTheFirstFrameReachingTheTime) {
    // A wait ends on the first frame at or after its time. 0.05 s is exactly 3 frames, 0.051 s is
    // 3.06 and so needs a fourth, and a wait of 0 still takes until the next frame.
    struct Case {
        double wait;
        int64_t frame;
    };
    // At 60 frames a second frame n ends at time n/60.
    for (Case c : {Case{0.05, 3}, Case{0.0, 1}, Case{1.0 / 60.0, 1}, Case{0.051, 4}, Case{1.0, 60}}) {
        Harness h;
        int64_t resolved = -1;
        h.GetEngine().StartRoutine(WaitThenMark(c.wait, &resolved, &h.GetTime()));
        // Two spare frames let a wait that resolves too late report its actual frame instead of
        // -1.
        h.Step(static_cast<int>(c.frame) + 2);
        EXPECT_EQ(resolved, c.frame) << "wait " << c.wait;
    }
}

TEST(RoutineTest, ScaledWaitsFollowTimeScaleAndUnscaledOnesDoNot) {
    Harness h;
    h.GetTime().SetTimeScale(0.5f);
    int64_t scaled = -1, unscaled = -1;
    h.GetEngine().StartRoutine(WaitThenMark(0.05, &scaled, &h.GetTime()));
    h.GetEngine().StartRoutine(WaitUnscaledThenMark(0.05, &unscaled, &h.GetTime()));
    h.Step(10);
    // Unscaled, 0.05 s takes 3 frames of 1/60. At half speed a frame advances the scaled clock by
    // only 1/120, so the same wait takes 6.
    EXPECT_EQ(unscaled, 3);
    EXPECT_EQ(scaled, 6);
    EXPECT_NEAR(h.GetTime().TimeSinceStart(), 10.0 / 120.0, 1e-9);
    EXPECT_NEAR(h.GetTime().DeltaTime(), 1.0 / 120.0, 1e-6);
    h.GetTime().SetTimeScale(0.0f);
    int64_t paused = -1;
    h.GetEngine().StartRoutine(WaitThenMark(0.01, &paused, &h.GetTime()));
    h.Step(30);
    // At scale 0 the scaled clock stands still, so even a wait of 0.01 s does not end in 30
    // frames.
    EXPECT_EQ(paused, -1);
}

TEST(RoutineTest, RoutineStopsWithItsOwnerAndIsNeverResumedAfter) {
    Harness h;
    auto* obj = h.CreateObject("Bubble");
    int frames = 0;
    RoutineHandle handle = obj->StartRoutine(CountFrames(&frames));
    EXPECT_EQ(frames, 1);  // runs at once to its first wait
    h.Step(2);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(handle.IsRunning());
    obj->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    obj->SetActive(true);  // reactivation does not revive it
    h.Step(3);
    EXPECT_EQ(frames, 3);

    int frames2 = 0;
    auto h2 = obj->StartRoutine(CountFrames(&frames2));
    obj->Destroy();
    h.Step();  // still runs in the frame of Destroy, then the object goes
    // One count from the start and one from the step in which the destroyed object still runs its
    // routines.
    EXPECT_EQ(frames2, 2);
    EXPECT_FALSE(h2.IsRunning());
    h.Step(3);
    EXPECT_EQ(frames2, 2);
}

namespace {
class Owner : public Component {
public:
    int ticks = 0;
    // Started through the component, so the routine is tied to its life. The returned handle may
    // outlast the component and can still be asked whether the routine runs.
    RoutineHandle Begin() { return StartRoutine(Tick()); }

private:
    Routine Tick() {
        while (true) {
            ++ticks;  // uses `this`: only safe because the routine dies with us
            co_await NextFrame();
        }
    }
};
}  // namespace

TEST(RoutineTest, ComponentOwnedRoutineEndsWithTheComponentsObject) {
    Harness h;
    auto* obj = h.CreateObject("A");
    auto* owner = obj->AddComponent<Owner>();
    auto handle = owner->Begin();
    h.Step(2);
    EXPECT_EQ(owner->ticks, 3);
    owner->SetEnabled(false);  // disabling the component does not stop it
    h.Step();
    EXPECT_EQ(owner->ticks, 4);
    // The owner pointer dangles from here on, so only the handle may be used below.
    obj->DestroyImmediate();
    EXPECT_FALSE(handle.IsRunning());
    h.Step(2);  // ASan would catch a resume into the freed component
}

TEST(RoutineTest, ExceptionEndsTheRoutineAndIsKeptOnItsHandle) {
    Harness h;
    int reached = 0;
    auto handle = h.GetEngine().StartRoutine(Throws(&reached));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_FALSE(handle.EndedByException());
    h.Step();
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(handle.EndedByException());
    EXPECT_EQ(handle.ExceptionMessage(), "bad map text");
    // The handle keeps the exception object itself and not just its text, so rethrowing gives back
    // the original type.
    EXPECT_THROW(std::rethrow_exception(handle.Exception()), std::runtime_error);
    EXPECT_TRUE(h.Log().Contains("ended by an exception: bad map text", LogLevel::Error));
}

namespace {

Routine Child(std::vector<std::string>* out, bool fail) {
    out->push_back("child start");
    co_await NextFrame();
    out->push_back("child end");
    if (fail) throw std::runtime_error("child failed");
}

Routine Parent(std::vector<std::string>* out, bool fail) {
    out->push_back("parent start");
    try {
        // An exception that leaves the child comes out of this co_await, as from an ordinary call.
        // Catching it here lets the parent finish normally.
        co_await Child(out, fail);
    } catch (const std::exception& e) {
        out->push_back(std::string("caught ") + e.what());
    }
    out->push_back("parent end");
}

Routine WaitForHandle(RoutineHandle other, std::vector<std::string>* out) {
    co_await other;
    out->push_back("other ended");
}

// The shared pointer is held in the coroutine's frame, so the operation stays alive while it is
// awaited even if the caller lets go of it.
Routine WaitForOperation(AsyncOperationPtr op, std::vector<std::string>* out) {
    co_await op;
    out->push_back(op->Failed() ? "op failed" : "op done");
}

Routine WaitForCondition(const bool* flag, std::vector<std::string>* out) {
    // The lambda captures the pointer and not the bool's value, so a change made after the start
    // is seen when the condition is tested again.
    co_await WaitUntil([flag] { return *flag; });
    out->push_back("condition");
}

Routine FixedAndEnd(std::vector<std::string>* out, const Time* time) {
    co_await NextFixedStep();
    out->push_back(time->InFixedStep() ? "fixed (in step)" : "fixed (outside)");
    co_await EndOfFrame();
    out->push_back("end of frame");
}

Routine StopsItself(RoutineHandle* self, int* after) {
    // The caller's handle is assigned only after StartRoutine returns, and the routine runs to
    // this first wait inside that call. Using self before the wait would act on an empty handle.
    co_await NextFrame();
    self->Stop();
    // Stop is an ordinary call and returns here, so the code goes on to this wait. The engine must
    // not resume it from there, which keeps the counter at 0.
    co_await NextFrame();
    ++*after;
}

// An operation finished by hand: the test sets done and the waiting routine sees it in the next
// step.
struct FakeOperation : AsyncOperation {
    bool done = false;
    bool IsDone() const override { return done; }
};

}  // namespace

TEST(RoutineTest, NestedRoutinesRunLikeCallsAndRethrow) {
    for (bool fail : {false, true}) {
        Harness h;
        std::vector<std::string> out;
        auto handle = h.GetEngine().StartRoutine(Parent(&out, fail));
        EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
        h.Step();
        std::vector<std::string> expected{"parent start", "child start", "child end"};
        if (fail) expected.push_back("caught child failed");
        expected.push_back("parent end");
        EXPECT_EQ(out, expected);  // the parent continues in the same frame
        EXPECT_FALSE(handle.IsRunning());
        // An exception caught inside the routine leaves no mark on the handle.
        EXPECT_FALSE(handle.EndedByException());
    }
}

TEST(RoutineTest, WaitsForHandlesOperationsConditionsFixedStepsAndFrameEnd) {
    Harness h;
    std::vector<std::string> out;
    int counter = 0;
    auto* obj = h.CreateObject("Obj");
    auto counting = obj->StartRoutine(CountFrames(&counter));
    h.GetEngine().StartRoutine(WaitForHandle(counting, &out));
    auto op = std::make_shared<FakeOperation>();
    h.GetEngine().StartRoutine(WaitForOperation(op, &out));
    bool flag = false;
    h.GetEngine().StartRoutine(WaitForCondition(&flag, &out));
    h.GetEngine().StartRoutine(FixedAndEnd(&out, &h.GetTime()));
    h.Step();  // 1/60: no fixed step yet
    EXPECT_TRUE(out.empty());
    h.Step();  // first fixed step, then the end of this frame
    EXPECT_EQ(out, (std::vector<std::string>{"fixed (in step)", "end of frame"}));
    out.clear();
    flag = true;
    op->done = true;
    // Stopping a routine also ends the wait of whoever awaits its handle, just as if it had
    // finished by itself.
    counting.Stop();
    h.Step();
    // All three waits end in the same step, in the order in which their routines were started.
    EXPECT_EQ(out, (std::vector<std::string>{"other ended", "op done", "condition"}));

    // A failed scene load is awaited like any operation.
    out.clear();
    auto failed = h.GetEngine().Scenes().LoadAsync("NoSuchScene");
    h.GetEngine().StartRoutine(WaitForOperation(failed, &out));
    // No step comes before this check: awaiting an operation that is already over does not
    // suspend, so the routine ends within its start.
    EXPECT_EQ(out, (std::vector<std::string>{"op failed"}));
}

TEST(RoutineTest, StopFromInsideAndStartOnInactiveObject) {
    Harness h;
    RoutineHandle self;
    int after = 0;
    self = h.GetEngine().StartRoutine(StopsItself(&self, &after));
    h.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self.IsRunning());

    auto* off = h.CreateObject("Off");
    off->SetActive(false);
    int frames = 0;
    auto refused = off->StartRoutine(CountFrames(&frames));
    // A refused start doesn't run even the part before the first wait, so the count is 0 and not
    // 1.
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(h.Log().Contains("Routine not started", LogLevel::Warning));
}

TEST(RoutineTest, HostRoutinesSurviveSceneChangesAndEngineTeardownIsClean) {
    // Declared outside the block because the engine's teardown happens at its end, and the
    // suspended routine holds a pointer to this counter until then.
    int frames = 0;
    {
        Harness h;
        h.RegisterScene("A", [](Scene& s) { s.CreateObject("a"); });
        h.RegisterScene("B", [](Scene& s) { s.CreateObject("b"); });
        h.LoadScene("A");
        auto* inScene = h.GetEngine().Find("a");
        int sceneFrames = 0;
        auto sceneRoutine = inScene->StartRoutine(CountFrames(&sceneFrames));
        auto host = h.GetEngine().StartRoutine(CountFrames(&frames));
        h.GetEngine().Scenes().LoadAsync("B");
        h.Step(2);
        EXPECT_TRUE(host.IsRunning());
        EXPECT_FALSE(sceneRoutine.IsRunning());
        // Only the start is counted: the scene is replaced before the object's routine is resumed.
        // The host's routine makes 1 + 2 = 3 over the same two steps.
        EXPECT_EQ(sceneFrames, 1);
        EXPECT_EQ(frames, 3);
    }
    EXPECT_EQ(frames, 3);  // the harness went away with the routine suspended
}
