/*
 * Drives an engine by hand, one frame at a time, while capturing its log. Each way of stepping
 * ends in StepDelta, so the hooks run before every frame. The clocks are computed when read: a
 * base value plus the unscaled time passed since that base was set.
 */
#include "engine/core/Harness.h"

#include <cmath>

namespace engine {

Harness::Harness(double frameDelta)
    : log_(std::make_unique<LogCapture>()), engine_(std::make_unique<Engine>()), frameDelta_(frameDelta) {
    InstallClocks();
}

Harness::~Harness() {
    // The engine goes first, so lines logged while it shuts down still reach the capture.
    engine_.reset();
    log_.reset();
}

void Harness::InstallClocks() {
    Time& time = engine_->GetTime();
    // The engine itself, not engine_: services disposed while the engine is
    // being destroyed (engine_ already empty) still read the clocks.
    Engine* engine = engine_.get();
    time.SetTickCountSource([this, engine] {
        double elapsed = engine->GetTime().UnscaledTimeSinceStart() - tickBaseTime_;
        // With base 1000000 and 0.5 s elapsed this gives 1000500. The sum is 64-bit and the cast
        // wraps, so 2147483647 is followed by -2147483648.
        int64_t ms = static_cast<int64_t>(tickBase_) + static_cast<int64_t>(std::llround(elapsed * 1000.0));
        return static_cast<int32_t>(static_cast<uint32_t>(ms));
    });
    time.SetWallClockSource(
        [this, engine] { return wallBase_ + (engine->GetTime().UnscaledTimeSinceStart() - wallBaseTime_); });
    time.SetUtcOffsetSource([this] { return utcOffset_; });
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepDelta(frameDelta_);
}

void Harness::StepDelta(double seconds) {
    for (auto& hook : beforeFrame_) hook();
    engine_->Frame(seconds);
}

int Harness::Advance(double seconds) {
    double target = engine_->GetTime().UnscaledTimeSinceStart() + seconds;
    int frames = 0;
    // The epsilon keeps rounding in the summed deltas from costing an extra frame. Zero or
    // negative seconds run none.
    while (engine_->GetTime().UnscaledTimeSinceStart() + Time::kEpsilon < target) {
        StepDelta(frameDelta_);
        ++frames;
    }
    return frames;
}

bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        StepDelta(frameDelta_);
    }
    // Tests the outcome of the last frame, so maxFrames of 0 still tests once.
    return condition();
}

void Harness::SetTickCount(int32_t ms) {
    tickBase_ = ms;
    tickBaseTime_ = engine_->GetTime().UnscaledTimeSinceStart();
}

void Harness::SetWallClock(double secondsSince1970) {
    wallBase_ = secondsSince1970;
    wallBaseTime_ = engine_->GetTime().UnscaledTimeSinceStart();
}

void Harness::SetUtcOffset(int32_t seconds) { utcOffset_ = seconds; }

GameObject* Harness::CreateObject(std::string name, GameObject* parent) {
    return engine_->CreateObject(std::move(name), parent);
}

void Harness::RegisterScene(std::string name, SceneManager::Factory factory) {
    engine_->Scenes().Register(std::move(name), std::move(factory));
}

bool Harness::LoadScene(const std::string& name) { return engine_->Scenes().LoadNow(name); }

}  // namespace engine
