/*
 * Checks the coroutine host and the stopwatch manager. Host tests start coroutines on the shared
 * CoroutineManager inside a harness, let frames or game time pass, and read results through shared
 * pointers that the coroutines hold too. Most stopwatch tests need no engine: they hand
 * TimelineManager a clock they move by hand, so times come out exact, and they read reports
 * through a log capture. The last one uses the engine's tick counter instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/routines/CoroutineManager.h"
#include "app/routines/TimelineManager.h"
#include "engine/core/Harness.h"

using Voxtel::Util::CoroutineManager;
using Voxtel::Util::ICoroutineManager;
using Voxtel::Util::TimelineManager;

namespace {

// The arguments are taken by value, so the coroutine frame shares ownership of the list across its
// waits. The host is a plain pointer and has to outlive both. Asking twice checks that the reused
// wait counts a full second afresh.
engine::Routine WaitOneSecondTwice(ICoroutineManager* host, std::shared_ptr<std::vector<double>> marks) {
    co_await host->WaitForOneSecond();
    marks->push_back(engine::Time::Current().TimeSinceStart());
    co_await host->WaitForOneSecond();
    marks->push_back(engine::Time::Current().TimeSinceStart());
}

// Has no end of its own, so it stops just when the host or its object stops it. It counts before
// it waits, which gives one count for the start and one for each later resume.
engine::Routine CountFrames(std::shared_ptr<int> frames) {
    for (;;) {
        ++*frames;
        co_await engine::NextFrame();
    }
}

// Notes the frame number on the first wait, so the test can tell the end of the current frame from
// that of the next.
engine::Routine WaitFrameEndAndStep(ICoroutineManager* host, std::shared_ptr<std::vector<std::string>> seen) {
    co_await host->WaitForEndOfFrame();
    seen->push_back("end of frame " + std::to_string(engine::Time::Current().FrameCount()));
    co_await host->WaitForFixedUpdate();
    seen->push_back("fixed step");
}

// Waits a frame before throwing, so the error arises while the routine is being resumed and not
// inside the call that starts it.
engine::Routine Explode() {
    co_await engine::NextFrame();
    throw std::runtime_error("queue broke");
}

}  // namespace

TEST(RoutineHostTest, CachedOneSecondWaitResumesAfterEachSecondOfGameTime) {
    engine::Harness h;
    ICoroutineManager* host = CoroutineManager::Instance();
    auto marks = std::make_shared<std::vector<double>>();
    auto handle = host->Coroutine(WaitOneSecondTwice(host, marks));
    // 0.9 s is short of the second and 0.9 + 0.2 = 1.1 s is past it, so exactly one mark is due by
    // then. A further 1.0 s reaches 2.1 s and covers the second mark near 2.0.
    h.Advance(0.9);
    EXPECT_TRUE(marks->empty());
    h.Advance(0.2);
    ASSERT_EQ(marks->size(), 1u);
    // A wait can end only on a frame, so the mark may be late by up to one frame of 1/60 s.
    EXPECT_NEAR((*marks)[0], 1.0, 1.0 / 60 + 1e-6);
    h.Advance(1.0);
    ASSERT_EQ(marks->size(), 2u);
    EXPECT_NEAR((*marks)[1] - (*marks)[0], 1.0, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(RoutineHostTest, CachedEndOfFrameAndFixedStepWaits) {
    engine::Harness h;
    ICoroutineManager* host = CoroutineManager::Instance();
    auto seen = std::make_shared<std::vector<std::string>>();
    // Uses up frame 1 before the routine starts, which makes the frame number expected below 2.
    h.Step();
    host->Coroutine(WaitFrameEndAndStep(host, seen));
    h.Step();  // frame 2: its end of frame
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0], "end of frame 2");
    h.Step(2);  // the next physics step comes within two frames of 1/60 s
    EXPECT_EQ(seen->size(), 2u);
}

TEST(RoutineHostTest, HostIsKeptAcrossScenesAndItsRoutinesGoOn) {
    engine::Harness h;
    h.RegisterScene("Title", [](engine::Scene&) {});
    h.RegisterScene("WorldMap", [](engine::Scene&) {});
    ASSERT_TRUE(h.LoadScene("Title"));
    CoroutineManager* host = CoroutineManager::Instance();
    EXPECT_EQ(host->GetGameObject()->Name(), "CoroutineManager");
    auto frames = std::make_shared<int>(0);
    auto handle = host->Coroutine(CountFrames(frames));
    ASSERT_TRUE(h.LoadScene("WorldMap"));
    h.Step(3);
    EXPECT_TRUE(handle.IsRunning());
    // One count at the start plus three steps gives 4. Loading the scene may run frames too, so
    // this is a lower bound.
    EXPECT_GE(*frames, 4);
    EXPECT_EQ(CoroutineManager::Instance(), host);
    // Takes effect at once, with no step needed before the handle reads as ended.
    host->Stop(handle);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(RoutineHostTest, RoutineForASceneObjectStopsWhenThatObjectIsDestroyed) {
    engine::Harness h;
    ICoroutineManager* host = CoroutineManager::Instance();
    auto* popup = h.CreateObject("Popup");
    auto frames = std::make_shared<int>(0);
    // The second argument ties the routine to the popup's lifetime, though the host still runs it.
    auto handle = host->Coroutine(CountFrames(frames), popup);
    h.Step(2);
    popup->SetActive(false);  // deactivating does not stop a host routine
    h.Step(2);
    EXPECT_TRUE(handle.IsRunning());
    // Read before Destroy, so that the counts added afterwards can be limited.
    int before = *frames;
    popup->Destroy();
    h.Step(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_LE(*frames, before + 1);  // at most the frame in which Destroy was called
    // An object that is already gone gets nothing started.
    auto* gone = h.CreateObject("Gone");
    gone->Destroy();
    // The object counts as destroyed right after the call, even without a step. The refused start
    // gives a handle that is not running, plus a warning.
    auto never = host->Coroutine(CountFrames(frames), gone);
    EXPECT_FALSE(never.IsRunning());
    EXPECT_TRUE(h.Log().Contains("was not started", engine::LogLevel::Warning));
}

TEST(RoutineHostTest, SecondHostLogsTheDuplicateAndRemovesItself) {
    engine::Harness h;
    // The first host has to exist before the second is added, since the one that comes later is
    // the duplicate.
    CoroutineManager* first = CoroutineManager::Instance();
    auto* second = h.CreateObject("Boot host");
    // The check runs while the component is being added: the error and the destroyed mark are both
    // there before any step. The message ends with the name of the object that carried the
    // duplicate.
    second->AddComponent<CoroutineManager>();
    EXPECT_TRUE(h.Log().Contains("Duplicate Coroutine Manager. Boot host", engine::LogLevel::Error));
    EXPECT_TRUE(second->IsDestroyed());
    h.Step();
    EXPECT_EQ(CoroutineManager::Instance(), first);
}

TEST(RoutineHostTest, ErrorInARoutineEndsOnlyThatRoutineAndIsKeptOnTheHandle) {
    engine::Harness h;
    auto frames = std::make_shared<int>(0);
    auto counter = CoroutineManager::Instance()->Coroutine(CountFrames(frames));
    auto safe = FZ2::CoroutineManagerExtension::SafeCoroutine(Explode());
    // The exception doesn't come out of Step. It is stored on the handle, and the counter on the
    // same host goes on.
    h.Step(3);
    EXPECT_FALSE(safe.IsRunning());
    EXPECT_TRUE(safe.EndedByException());
    EXPECT_EQ(safe.ExceptionMessage(), "queue broke");
    EXPECT_TRUE(counter.IsRunning());
}

// ---- Stopwatches -------------------------------------------------------------

namespace {

// The source captures this object's address, so the clock must stay in place and outlive the
// manager; the tests declare it first. It starts far from zero to show that stopwatch times count
// from the manager's creation and not from the raw clock.
struct ManualClock {
    int32_t now = 250000;
    std::function<int32_t()> Source() {
        return [this] { return now; };
    }
};

}  // namespace

// The manager is created at 250000. The start at 250100 reads 100 and the end at 251600 reads
// 1600, so 1500 ms passed. The second end at 251800 changes nothing.
TEST(StopwatchTest, EndedStopwatchReadsItsElapsedTimeAndKeepsItsFirstEnd) {
    ManualClock clock;
    TimelineManager timelines(clock.Source());
    clock.now += 100;
    timelines.StartTimeline("load", {"x"});
    clock.now += 1500;
    timelines.EndTimeline("load");
    EXPECT_EQ(timelines.GetElapsedTime("load"), 1500);
    EXPECT_FALSE(timelines.IsRunning("load"));
    EXPECT_EQ(timelines.GetStartTime("load"), 100);
    EXPECT_EQ(timelines.GetEndTime("load"), timelines.GetStartTime("load") + 1500);
    clock.now += 200;
    timelines.EndTimeline("load");
    EXPECT_EQ(timelines.GetEndTime("load"), 1600);
    EXPECT_EQ(timelines.GetElapsedTime("load"), 1500);
}

TEST(StopwatchTest, StartingAgainRestartsAndReplacesTheTags) {
    ManualClock clock;
    TimelineManager timelines(clock.Source());
    timelines.StartTimeline("load", {"x", "y"});
    clock.now += 10;
    timelines.EndTimeline("load");
    clock.now += 10;
    // The first run went from 0 to 10. Starting the same id at 20 sets the end back to 0, and
    // searching for the old tag "x" then finds nothing.
    timelines.StartTimeline("load", {"z"});
    EXPECT_TRUE(timelines.IsRunning("load"));
    EXPECT_EQ(timelines.GetEndTime("load"), 0);
    EXPECT_EQ(timelines.GetStartTime("load"), 20);
    engine::LogCapture log;
    timelines.PrintTimelineByTags({"x"});
    EXPECT_TRUE(log.Contains("Couldn't get proper timelines with the tags.", engine::LogLevel::Error));
}

// Started in the same millisecond as the manager, the stopwatch has start 0 and end 0. Those
// values can't tell running from ended, so IsRunning has to rest on a state of its own.
TEST(StopwatchTest, StateIsExplicitSoAStartInTheFirstMillisecondRunsAndElapsedIsNeverNegative) {
    ManualClock clock;
    TimelineManager timelines(clock.Source());
    timelines.StartTimeline("boot");
    EXPECT_EQ(timelines.GetStartTime("boot"), 0);
    EXPECT_TRUE(timelines.IsRunning("boot"));
    EXPECT_EQ(timelines.GetElapsedTime("boot"), 0);
    clock.now += 700;
    EXPECT_EQ(timelines.GetElapsedTime("boot"), 700);  // time so far while running
    EXPECT_TRUE(timelines.IsRunning("boot"));
    timelines.EndTimeline("boot");
    EXPECT_FALSE(timelines.IsRunning("boot"));
    EXPECT_EQ(timelines.GetElapsedTime("boot"), 700);
}

TEST(StopwatchTest, ClockWrappingPastItsSignBitKeepsTimesRight) {
    ManualClock clock;
    // Set before the manager is built, because its creation time is the zero point of all its
    // times.
    clock.now = 0x7fffff00;
    TimelineManager timelines(clock.Source());
    timelines.StartTimeline("wrap");
    // From 0x7fffff00 it is 0x100 to the sign bit and 0x10 beyond, together 0x110. The raw value
    // turns negative here, and plain signed subtraction would overflow.
    clock.now = static_cast<int32_t>(0x80000010u);  // 0x110 ms later, sign bit set
    timelines.EndTimeline("wrap");
    EXPECT_EQ(timelines.GetElapsedTime("wrap"), 0x110);
}

TEST(StopwatchTest, UnknownIdsReadMinusOneAndWritesDoNothing) {
    ManualClock clock;
    TimelineManager timelines(clock.Source());
    // Neither call may create an entry for the unknown id, which the DoesExist check confirms.
    // Reads give -1 because 0 is a valid start time.
    timelines.EndTimeline("nope");
    timelines.PrintTimeline("nope");
    EXPECT_FALSE(timelines.DoesExist("nope"));
    EXPECT_FALSE(timelines.IsRunning("nope"));
    EXPECT_EQ(timelines.GetStartTime("nope"), -1);
    EXPECT_EQ(timelines.GetEndTime("nope"), -1);
    EXPECT_EQ(timelines.GetElapsedTime("nope"), -1);
}

TEST(StopwatchTest, DisabledManagerCreatesNothing) {
    ManualClock clock;
    TimelineManager timelines(clock.Source());
    timelines.StartTimeline("before");
    timelines.DisableTimeline();
    EXPECT_TRUE(timelines.IsDisabled());
    timelines.StartTimeline("after");
    EXPECT_FALSE(timelines.DoesExist("after"));
    clock.now += 30;
    timelines.EndTimeline("before");  // ends are ignored too
    EXPECT_TRUE(timelines.IsRunning("before"));
    // PrintTimeline still ends it.
    engine::LogCapture log;
    // Unlike EndTimeline, this works while the manager is disabled: it ends the stopwatch at 30
    // ms, and the report shows that as 0.03 secs.
    timelines.PrintTimeline("before");
    EXPECT_FALSE(timelines.IsRunning("before"));
    EXPECT_TRUE(log.Contains("[before]\nElapsedTime: 0.03 secs\nStartTime: 0\nEndTime: 30", engine::LogLevel::Info));
}

// The title runs from 0 to 250 + 1250 = 1500 ms. The map starts at 250 and ends at 2500, so it
// lasts 2250 ms, printed as 2.25 secs.
TEST(StopwatchTest, ReportTextsOfOneTheTagsAndAll) {
    ManualClock clock;
    TimelineManager timelines(clock.Source());
    timelines.StartTimeline("title", {"x", "y"});
    clock.now += 250;
    timelines.StartTimeline("map", {"x"});
    clock.now += 1250;
    timelines.EndTimeline("title");
    clock.now += 1000;
    timelines.EndTimeline("map");

    engine::LogCapture log;
    timelines.PrintTimeline("title");
    // A stopwatch has to carry all the given tags, so the map with just "x" is left out. The empty
    // list on the next line asks for nothing and so matches both.
    timelines.PrintTimelineByTags({"x", "y"});
    timelines.PrintTimelineByTags({});
    timelines.PrintAllTimeline();
    auto lines = log.Lines(engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 4u);
    const std::string title = "[title]\nElapsedTime: 1.5 secs\nStartTime: 0\nEndTime: 1500";
    const std::string map = "[map]\nElapsedTime: 2.25 secs\nStartTime: 250\nEndTime: 2500";
    EXPECT_EQ(lines[0].text, title);
    EXPECT_EQ(lines[1].text, title + "\n\n");
    EXPECT_EQ(lines[2].text, title + "\n\n" + map + "\n\n");
    // The full report puts one line break after each entry, where the report by tags puts two.
    EXPECT_EQ(lines[3].text, title + "\n" + map + "\n");
    timelines.Clear();
    // With nothing left it still logs a line, an empty one, and no error.
    timelines.PrintAllTimeline();
    EXPECT_EQ(log.Lines(engine::LogLevel::Info).back().text, "");
}

TEST(StopwatchTest, DefaultClockIsTheEngineTickCounter) {
    engine::Harness h;
    // Set before the manager is created, so 40000 becomes its zero point and 42500 reads as 2500
    // ms.
    h.SetTickCount(40000);
    TimelineManager timelines;
    timelines.StartTimeline("splash");
    h.SetTickCount(42500);
    timelines.EndTimeline("splash");
    EXPECT_EQ(timelines.GetElapsedTime("splash"), 2500);
}
