/*
 * Checks how the action loop plays queued routines: test routines note their start and end with
 * the frame count in a journal, and the tests compare that text. The fixture makes one loop on a
 * harness and steps it once, because packages are registered through static calls that need a
 * started loop. The tests then register packages, step frames and read the journal, the queue
 * count and the log. The last test leaves that first step out on purpose.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/actions/ActionLoopManager.h"
#include "engine/core/Harness.h"

using Package = ActionLoopManager::ActionPackage;
using Start = ActionLoopManager::ActionStartType;

namespace {

std::vector<std::string>* gJournal = nullptr;

// Uses gJournal without a null check, so it may run only between the fixture's SetUp and TearDown.
void Note(const std::string& what) {
    gJournal->push_back(what + " @" + std::to_string(engine::Time::Current().FrameCount()));
}

// The name is taken by value so the coroutine frame owns a copy; a reference could dangle once the
// routine is suspended and its caller has returned.
engine::Routine WaitFrames(std::string name, int frames) {
    Note(name + " start");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    Note(name + " end");
}

engine::Routine Throws(std::string name) {
    Note(name + " start");
    co_await engine::NextFrame();
    throw std::runtime_error(name + " broke");
}

Package Await(std::string name, int frames) {
    return Package{Start::Await, [name, frames](const std::vector<std::any>&) { return WaitFrames(name, frames); }, {}};
}

class ActionLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal = &journal;
        loop = h.CreateObject("ActionLoopManager")->AddComponent<ActionLoopManager>();
        h.Step();  // its first frame
    }
    void TearDown() override { gJournal = nullptr; }

    std::vector<std::string> journal;
    engine::Harness h;
    ActionLoopManager* loop = nullptr;
};

}  // namespace

TEST_F(ActionLoopTest, AwaitedActionsRunOneAfterAnotherEachStartingInTheFrameThePreviousEnds) {
    ASSERT_EQ(ActionLoopManager::Instance(), loop);
    ActionLoopManager::RegistAction(Await("a", 2));
    ActionLoopManager::RegistAction(Await("b", 3));
    ActionLoopManager::RegistAction(Await("c", 1));
    h.Step(10);
    // The frame count reads 1 after SetUp's step. "a" waits 2 frames and ends at 3, "b" starts in
    // that same frame and ends at 3 + 3 = 6, "c" ends at 6 + 1 = 7.
    EXPECT_EQ(journal, (std::vector<std::string>{"a start @1", "a end @3", "b start @3", "b end @6", "c start @6",
                                                 "c end @7"}));
    EXPECT_FALSE(loop->IsReservationExcute());
    EXPECT_EQ(ActionLoopManager::QueuedCount(), 0u);
    // The loop takes later actions too (it did not stall after the first).
    ActionLoopManager::RegistAction(Await("d", 1));
    ActionLoopManager::RegistAction(Await("e", 1));
    h.Step(3);
    EXPECT_EQ(journal.back(), "e end @13");
}

TEST_F(ActionLoopTest, NowActionStartsAtOnceWhileAnAwaitedOneRuns) {
    ActionLoopManager::RegistAction(Await("long", 5));
    h.Step();
    // The arguments travel as std::any, and any_cast needs the exact stored type: the second is
    // wrapped in std::string because a bare literal would be stored as a const char pointer and
    // the cast would throw.
    ActionLoopManager::RegistAction(
        Package{Start::Now, [](const std::vector<std::any>& objs) {
                    return WaitFrames("now " + std::to_string(std::any_cast<int>(objs[0])) + " " +
                                          std::any_cast<std::string>(objs[1]),
                                      1);
                },
                {1, std::string("1")}});
    EXPECT_EQ(journal.back(), "now 1 1 start @2");
    EXPECT_TRUE(loop->IsReservationExcute());
    h.Step(6);
    EXPECT_EQ(journal.back(), "long end @6");
}

TEST_F(ActionLoopTest, FailingAwaitedActionDoesNotHoldUpTheQueue) {
    ActionLoopManager::RegistAction(
        Package{Start::Await, [](const std::vector<std::any>&) { return Throws("bad"); }, {}});
    ActionLoopManager::RegistAction(
        Package{Start::Await, [](const std::vector<std::any>&) -> engine::Routine { throw std::logic_error("no"); }, {}});
    ActionLoopManager::RegistAction(Package{Start::Await, nullptr, {}});
    ActionLoopManager::RegistAction(Await("good", 1));
    h.Step(4);
    // "bad" throws after one frame, at 2. The package whose function throws and the one with no
    // function cost no frame, so "good" still starts at 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"bad start @1", "good start @2", "good end @3"}));
    EXPECT_TRUE(h.Log().Contains("bad broke", engine::LogLevel::Error));
    EXPECT_TRUE(h.Log().Contains("An action could not be made: no", engine::LogLevel::Error));
}

// A plain TEST, as the fixture would already have stepped the loop. gJournal is null here, so the
// action must not call Note.
TEST(ActionLoopBeforeStartTest, RegisteringBeforeAnyLoopStartedIsDroppedWithAnErrorLine) {
    engine::Harness h;
    h.CreateObject("ActionLoopManager")->AddComponent<ActionLoopManager>();  // no first frame yet
    ActionLoopManager::RegistAction(Package{Start::Await, [](const std::vector<std::any>&) { return engine::Routine(); }, {}});
    EXPECT_TRUE(h.Log().Contains("No action loop has started yet", engine::LogLevel::Error));
    EXPECT_EQ(ActionLoopManager::QueuedCount(), 0u);
}
