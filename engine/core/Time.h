#pragma once
// Frame time, the fixed physics step, time scale and the clocks.
//
// All times are seconds. "Scaled" time is game time (it follows TimeScale:
// 0 pauses it); "unscaled" time is real frame time. The fixed step is 0.02 s
// of scaled time; each frame runs as many fixed steps as the scaled time
// accumulated (so none at time scale 0). A frame's unscaled delta is capped
// at MaxDeltaTime (1/3 s) so that a stall does not trigger a burst of
// fixed steps and jumps.
//
// Every clock is injectable so tests can drive it: the frame delta comes from
// whoever calls Engine::Frame (the harness passes a fixed 1/60 s), and the
// millisecond tick counter, the wall clock and the local UTC offset take
// replaceable sources.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;
    static constexpr int kTargetFrameRate = 60;
    // Time comparisons of waits allow this much float noise.
    static constexpr double kEpsilon = 1e-6;

    Time();

    // The Time of the running engine.
    static Time& Current();

    // Seconds of the current frame (scaled); inside a fixed step this is the
    // fixed delta, as physics code expects.
    float DeltaTime() const;
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float FixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    float TimeScale() const { return timeScale_; }
    // Negative values are taken as 0.
    void SetTimeScale(float scale);

    // Scaled seconds since the engine started (at the current frame; inside
    // a fixed step, the time of that step).
    double TimeSinceStart() const;
    double UnscaledTimeSinceStart() const { return unscaledTime_; }
    // Scaled time of the last fixed step.
    double FixedTime() const { return fixedTime_; }
    bool InFixedStep() const { return inFixedStep_; }
    // Frames begun since the engine started (the first frame is 1).
    int64_t FrameCount() const { return frameCount_; }

    // Milliseconds since the machine started, as a wrapping 32-bit counter
    // (callers that need a non-negative value mask with 0x7fffffff).
    int32_t TickCountMs() const;
    void SetTickCountSource(std::function<int32_t()> source);
    // Seconds since 1970-01-01 UTC.
    double WallClock() const;
    void SetWallClockSource(std::function<double()> source);
    // Local time minus UTC, in seconds (for "local time" calculations).
    int32_t UtcOffsetSeconds() const;
    void SetUtcOffsetSource(std::function<int32_t()> source);
    // Restores the system clocks.
    void UseSystemClocks();

private:
    friend class Engine;
    // Called by the engine at the start of a frame; returns the scaled delta.
    void BeginFrame(double unscaledDelta);
    void BeginFixedStep();
    void EndFixedStep();

    double unscaledDelta_ = 0.0;
    double scaledDelta_ = 0.0;
    float timeScale_ = 1.0f;
    double scaledTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    bool inFixedStep_ = false;
    int64_t frameCount_ = 0;
    std::function<int32_t()> tickSource_;
    std::function<double()> wallSource_;
    std::function<int32_t()> utcOffsetSource_;
};

}  // namespace engine
