/*
 * Accumulates frame and fixed-step time and answers clock queries from a replaceable source or the
 * system. BeginFrame feeds the scaled, unscaled and fixed-accumulator sums. BeginFixedStep and
 * EndFixedStep bracket a step, and between them DeltaTime and TimeSinceStart report fixed time
 * instead of frame time.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"

namespace engine {
namespace {

int32_t SystemTickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    // Goes through uint32_t so the count wraps: 2147483648 ms, about 24.9 days, reads as
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

double SystemWallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemUtcOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Positive east of UTC and inclusive of daylight saving, as in force now.
    return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace

Time::Time() { UseSystemClocks(); }

Time& Time::Current() { return Engine::Instance().GetTime(); }

float Time::DeltaTime() const {
    return static_cast<float>(inFixedStep_ ? kFixedDeltaTime : scaledDelta_);
}

// Written so that NaN fails the comparison and becomes 0 as well.
void Time::SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

double Time::TimeSinceStart() const { return inFixedStep_ ? fixedTime_ : scaledTime_; }

int32_t Time::TickCountMs() const { return tickSource_ ? tickSource_() : SystemTickCount(); }
void Time::SetTickCountSource(std::function<int32_t()> source) { tickSource_ = std::move(source); }
double Time::WallClock() const { return wallSource_ ? wallSource_() : SystemWallClock(); }
void Time::SetWallClockSource(std::function<double()> source) { wallSource_ = std::move(source); }
int32_t Time::UtcOffsetSeconds() const { return utcOffsetSource_ ? utcOffsetSource_() : SystemUtcOffset(); }
void Time::SetUtcOffsetSource(std::function<int32_t()> source) { utcOffsetSource_ = std::move(source); }

void Time::UseSystemClocks() {
    tickSource_ = nullptr;
    wallSource_ = nullptr;
    utcOffsetSource_ = nullptr;
}

void Time::BeginFrame(double unscaledDelta) {
    // The negated test also turns NaN into 0, which would otherwise stay in every running sum.
    if (!(unscaledDelta > 0.0)) unscaledDelta = 0.0;
    // At time scale 1, a 2 s stall adds 0.333 s to the accumulator, enough for 16 fixed steps
    // rather than 100.
    if (unscaledDelta > kMaxDeltaTime) unscaledDelta = kMaxDeltaTime;
    ++frameCount_;
    unscaledDelta_ = unscaledDelta;
    scaledDelta_ = unscaledDelta * static_cast<double>(timeScale_);
    unscaledTime_ += unscaledDelta_;
    scaledTime_ += scaledDelta_;
    fixedAccumulator_ += scaledDelta_;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += kFixedDeltaTime;
}

void Time::EndFixedStep() { inFixedStep_ = false; }

}  // namespace engine
