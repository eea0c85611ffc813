/*
 * Drives engine time one simulated frame after another through the harness, so no test has to wait
 * for real time to pass. A component counts fixed updates while frame length, time scale and clock
 * sources are changed, and later steps of a test build on the totals left by earlier ones. The
 * last test covers the harness's own ways of running frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"

using namespace engine;

namespace {
class FixedCounter : public Component {
public:
    int steps = 0;
    float seenDelta = 0;

protected:
    void FixedUpdate() override {
        ++steps;
        // Inside a fixed update the current delta is the fixed step of 0.02 s, not the 1/60 s of
        // the frame around it.
        seenDelta = Time::Current().DeltaTime();
    }
};
}  // namespace

TEST(TimeTest, FixedStepsFollowScaledTimeAtPointZeroTwoSeconds) {
    Harness h;
    auto* counter = h.CreateObject("C")->AddComponent<FixedCounter>();
    h.Step(60);  // one second at 60 frames a second
    EXPECT_EQ(counter->steps, 50);
    EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
    EXPECT_NEAR(h.GetTime().TimeSinceStart(), 1.0, 1e-9);
    EXPECT_NEAR(h.GetTime().FixedTime(), 1.0, 1e-9);
    h.GetTime().SetTimeScale(0.0f);
    h.Step(30);
    EXPECT_EQ(counter->steps, 50);
    EXPECT_NEAR(h.GetTime().UnscaledTimeSinceStart(), 1.5, 1e-9);
    h.GetTime().SetTimeScale(2.0f);
    h.Step(30);  // 0.5 s real = 1 s scaled
    EXPECT_EQ(counter->steps, 100);
    // A negative scale is held at zero, so scaled time can stand still but not run backwards.
    h.GetTime().SetTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(h.GetTime().TimeScale(), 0.0f);
}

TEST(TimeTest, LongFramesAreCappedAndClocksAreInjectable) {
    Harness h;
    h.StepDelta(5.0);  // a stall
    EXPECT_NEAR(h.GetTime().UnscaledDeltaTime(), Time::kMaxDeltaTime, 1e-6);
    h.SetTickCount(0x7ffffff0);
    h.SetWallClock(1700000000.0);
    h.SetUtcOffset(9 * 3600);
    h.Step(3);  // 50 ms
    EXPECT_EQ(h.GetTime().TickCountMs(), static_cast<int32_t>(0x7ffffff0u + 50u));
    EXPECT_NEAR(h.GetTime().WallClock(), 1700000000.05, 1e-6);
    EXPECT_EQ(h.GetTime().UtcOffsetSeconds(), 9 * 3600);
    h.Step(3);  // the counter wraps like the platform's 32-bit tick count
    EXPECT_LT(h.GetTime().TickCountMs(), 0);
    EXPECT_EQ(h.GetTime().TickCountMs() & 0x7fffffff, 84);  // 0x7ffffff0 + 100 past the sign bit

    h.GetTime().SetTickCountSource([] { return 1234; });
    EXPECT_EQ(h.GetTime().TickCountMs(), 1234);
    h.GetTime().UseSystemClocks();
    EXPECT_GT(h.GetTime().WallClock(), 1.6e9);
}

TEST(TimeTest, HarnessAdvanceAndStepUntil) {
    Harness h;
    EXPECT_EQ(h.Advance(0.5), 30);
    EXPECT_EQ(h.FrameCount(), 30);
    int frames = 0;
    h.BeforeFrame([&] { ++frames; });
    EXPECT_TRUE(h.StepUntil([&] { return frames == 5; }));
    // The limit of 3 frames runs out with the condition still false, and those frames are counted
    // too: 5 + 3 = 8.
    EXPECT_FALSE(h.StepUntil([] { return false; }, 3));
    EXPECT_EQ(frames, 8);
}
