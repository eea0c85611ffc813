#pragma once
// A headless engine for tests: build a scene, step frames at a fixed delta
// (1/60 s by default), advance time, read the log.
//
//   engine::Harness h;
//   auto* obj = h.CreateObject("Bubble");
//   h.Step(3);                      // three frames of 1/60 s
//   h.Advance(0.5);                 // frames until 0.5 s more have passed
//   EXPECT_TRUE(h.Log().Contains("..."));
//
// The harness makes the tick counter and the wall clock follow the stepped
// (unscaled) time from fixed starting values, so tests are repeatable.
// Other modules extend it by adding systems (AddSystem) and per-frame
// hooks (BeforeFrame) rather than by changing the core.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

class Harness {
public:
    static constexpr double kDefaultFrameDelta = 1.0 / 60.0;
    static constexpr int32_t kStartTickMs = 1000000;
    static constexpr double kStartWallClock = 1767225600.0;  // 2026-01-01 00:00:00 UTC

    explicit Harness(double frameDelta = kDefaultFrameDelta);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& GetEngine() { return *engine_; }
    Time& GetTime() { return engine_->GetTime(); }

    void SetFrameDelta(double seconds) { frameDelta_ = seconds; }
    double FrameDelta() const { return frameDelta_; }
    // Runs `frames` frames of the frame delta.
    void Step(int frames = 1);
    // Runs one frame of the given delta.
    void StepDelta(double seconds);
    // Runs frames of the frame delta until at least `seconds` more of
    // unscaled time have passed; returns the number of frames run.
    int Advance(double seconds);
    // Runs frames until the condition holds (tested before each frame);
    // false when maxFrames ran out first.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);

    // Clocks (they keep following stepped time from the new value).
    void SetTickCount(int32_t ms);
    void SetWallClock(double secondsSince1970);
    void SetUtcOffset(int32_t seconds);

    // Objects and scenes.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void RegisterScene(std::string name, SceneManager::Factory factory);
    // Loads the scene (between frames, at once); false when it failed.
    bool LoadScene(const std::string& name);

    // Systems and hooks for other modules' test helpers.
    void AddSystem(std::shared_ptr<ISystem> system) { engine_->AddSystem(std::move(system)); }
    // Called before every frame the harness runs.
    void BeforeFrame(std::function<void()> hook) { beforeFrame_.push_back(std::move(hook)); }

    // Every log line since the harness was made.
    LogCapture& Log() { return *log_; }
    int64_t FrameCount() const { return engine_->GetTime().FrameCount(); }

private:
    void InstallClocks();

    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
    double frameDelta_;
    int32_t tickBase_ = kStartTickMs;
    double tickBaseTime_ = 0.0;
    double wallBase_ = kStartWallClock;
    double wallBaseTime_ = 0.0;
    int32_t utcOffset_ = 0;
    std::vector<std::function<void()>> beforeFrame_;
};

}  // namespace engine
