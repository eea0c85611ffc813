/*
 * Pins down the order in which the engine calls components, systems and routines within a frame,
 * on activation changes, at destruction and on application events. Components and systems append a
 * tag to a list of strings, and each test compares the list with the expected sequence, often
 * clearing it first to look at one frame alone. Frames advance time by 1/60 s while fixed steps
 * come every 0.02 s, so the step number decides whether a FixedUpdate appears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"

using namespace engine;

namespace {

// Points at the list of the EventLog now in scope, or is null when there is none.
std::vector<std::string>* gEvents = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const std::string& what) {
        // Without a log the callback is dropped, so a Recorder may outlive it.
        if (gEvents) gEvents->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

// Directs the recorders to its own list for as long as it lives. Tests declare it before the
// Harness, so it is still there while the harness is torn down. One at a time: a second would take
// over the pointer and clear it on leaving.
struct EventLog {
    EventLog() { gEvents = &events; }
    ~EventLog() { gEvents = nullptr; }
    std::vector<std::string> events;
};

}  // namespace

TEST(LifecycleTest, FirstFrameRunsAwakeEnableStartThenFixedUpdateLateUpdate) {
    EventLog log;
    Harness h;
    auto* obj = h.CreateObject("A");
    obj->AddComponent<Recorder>("a");
    // Both run inside AddComponent, before any frame; Start waits for the first step.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    log.events.clear();
    // 1/60 s: no fixed step yet (0.02 s not reached).
    h.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    log.events.clear();
    // Time 2/60 = 0.0333: the first fixed step at 0.02.
    h.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.events.clear();
    obj->Destroy();
    // The mark is set at once, though the object lives on until the frame ends.
    EXPECT_TRUE(obj->IsDestroyed());
    // Time is now 3/60 = 0.05, past the fixed step due at 0.04, so FixedUpdate runs once more.
    h.Step();
    // Destroyed at the end of the frame: the frame itself still runs.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable",
                                                    "a:OnDestroy"}));
}

TEST(LifecycleTest, DeactivationDisablesParentFirstAndDestroyTakesChildrenFirst) {
    EventLog log;
    Harness h;
    auto* parent = h.CreateObject("P");
    parent->AddComponent<Recorder>("p");
    auto* child = parent->CreateChild("C");
    child->AddComponent<Recorder>("c");
    // Gets Start and the first updates out of the way, so the lists below hold activation events
    // alone.
    h.Step();
    log.events.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched, which is why it comes back when the parent does.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(log.events, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    log.events.clear();
    parent->SetActive(true);
    EXPECT_EQ(log.events, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
    log.events.clear();
    ObjectRef childRef(child);
    parent->Destroy();
    h.Step();
    // This frame's updates, then the teardown: children first.
    std::vector<std::string> tail(log.events.end() - 4, log.events.end());
    // Each object finishes both callbacks before the next begins, so the child is gone before its
    // parent gets OnDisable.
    EXPECT_EQ(tail, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_EQ(childRef.Get(), nullptr);
}

TEST(LifecycleTest, StartWaitsForActivationAndDisabledComponentsGetNoUpdate) {
    EventLog log;
    Harness h;
    auto* obj = h.CreateObject("A");
    obj->SetActive(false);
    auto* rec = obj->AddComponent<Recorder>("a");
    h.Step();
    // Awake runs even on an inactive object, while OnEnable and Start wait.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:Awake"}));
    log.events.clear();
    obj->SetActive(true);
    rec->SetEnabled(false);
    h.Step();
    // Both calls take effect at once, before the step. The component is disabled when the frame
    // begins, so Start is still owed.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:OnEnable", "a:OnDisable"}));
    log.events.clear();
    rec->SetEnabled(true);
    h.Step();
    // The owed Start comes ahead of the fixed step in the same frame. At 3/60 = 0.05 the step at
    // 0.04 is due; the one at 0.02 passed while the component was disabled and isn't made up.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                                                    "a:LateUpdate"}));
}

namespace {
class Thrower : public Component {
public:
    int updates = 0;

protected:
    void Update() override {
        // Counted before the throw, so it shows how often the engine made the call.
        ++updates;
        throw std::runtime_error("boom");
    }
};
}  // namespace

TEST(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    EventLog log;
    Harness h;
    auto* bad = h.CreateObject("Bad")->AddComponent<Thrower>();
    h.CreateObject("Good")->AddComponent<Recorder>("g");
    h.Step(2);
    // A throw doesn't disable the component: it is called again in the second frame.
    EXPECT_EQ(bad->updates, 2);
    EXPECT_TRUE(h.Log().Contains("Exception in Update of Bad: boom", LogLevel::Error));
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "g:Update"), 2);
}

namespace {
// Reports the engine's system hooks into a list owned by the test, which must outlive the system.
struct OrderSystem : ISystem {
    std::vector<std::string>* out;
    explicit OrderSystem(std::vector<std::string>* o) : out(o) {}
    void BeginFrame() override { out->push_back("sys:BeginFrame"); }
    // Compared exactly: a fixed step gets the constant itself, not a measured time.
    void FixedStep(double dt) override { out->push_back(dt == Time::kFixedDeltaTime ? "sys:FixedStep" : "bad dt"); }
    void AfterFixedStep() override { out->push_back("sys:AfterFixedStep"); }
    void Update() override { out->push_back("sys:Update"); }
    void LateUpdate() override { out->push_back("sys:LateUpdate"); }
    void Render() override { out->push_back("sys:Render"); }
    void EndFrame() override { out->push_back("sys:EndFrame"); }
    void OnObjectDestroyed(GameObject& o) override { out->push_back("sys:Destroyed " + o.Name()); }
    void OnApplicationPause(bool p) override { out->push_back(p ? "sys:Pause" : "sys:Resume"); }
};

// Writes through out without a check, so a test has to set it before it sends an application
// event.
class PauseListener : public Component {
public:
    std::vector<std::string>* out = nullptr;

protected:
    void OnApplicationPause(bool p) override { out->push_back(p ? "comp:Pause" : "comp:Resume"); }
    void OnApplicationFocus(bool f) override { out->push_back(f ? "comp:Focus" : "comp:Blur"); }
    void OnApplicationQuit() override { out->push_back("comp:Quit"); }
};

Routine EndOfFrameMarker(std::vector<std::string>* out) {
    // Suspends until rendering is done, so the line below marks where end-of-frame routines
    // resume.
    co_await EndOfFrame();
    out->push_back("routine:EndOfFrame");
}
}  // namespace

TEST(LifecycleTest, FrameOrderAcrossSystemsComponentsRoutines) {
    EventLog log;
    Harness h;
    // Given the list the Recorder also writes to, so both kinds of calls are interleaved in true
    // order.
    h.AddSystem(std::make_shared<OrderSystem>(&log.events));
    auto* obj = h.CreateObject("Obj");
    obj->AddComponent<Recorder>("c");
    h.Step(1);  // time 1/60: starts, no fixed step
    log.events.clear();
    obj->StartRoutine(EndOfFrameMarker(&log.events));
    // Marked before the frame runs, yet the object's updates and its routine still run, as
    // teardown comes after the end-of-frame routines.
    obj->Destroy();
    h.Step(1);  // time 2/60: one fixed step
    // In each update phase the components go before the systems. The system hears of the destroyed
    // object after its OnDestroy.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"sys:BeginFrame", "c:FixedUpdate", "sys:FixedStep", "sys:AfterFixedStep",
                                        "c:Update", "sys:Update", "c:LateUpdate", "sys:LateUpdate", "sys:Render",
                                        "routine:EndOfFrame", "c:OnDisable", "c:OnDestroy", "sys:Destroyed Obj",
                                        "sys:EndFrame"}));
}

TEST(LifecycleTest, ApplicationEventsReachActiveComponentsAndSystems) {
    std::vector<std::string> events;
    Harness h;
    h.AddSystem(std::make_shared<OrderSystem>(&events));
    auto* listener = h.CreateObject("L")->AddComponent<PauseListener>();
    listener->out = &events;
    auto* inactive = h.CreateObject("Off");
    inactive->AddComponent<PauseListener>()->out = &events;
    inactive->SetActive(false);
    h.GetEngine().SendApplicationPause(true);
    h.GetEngine().SendApplicationFocus(false);
    h.GetEngine().SendApplicationQuit();
    h.GetEngine().SendApplicationQuit();  // once only
    // The inactive listener adds nothing. OrderSystem overrides the pause hook but not focus or
    // quit, so those two show up from the component alone.
    EXPECT_EQ(events, (std::vector<std::string>{"comp:Pause", "sys:Pause", "comp:Blur", "comp:Quit"}));
}
