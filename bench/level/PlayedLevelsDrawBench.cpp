// Whole levels played with every frame drawn headless (software renderer,
// 640 x 960): the real play scene boots each level, the goal banner with its
// veil opens the level, level 1 shows its first-play tutorial (its veil and
// box, closed by a touch on its OK button after a reading pause), and the
// scripted player of the level benches shoots until the level is decided;
// the end of the level plays on for three seconds. Every frame is drawn in
// the frame's own Render step, as in the game.
//
// Reported per run: the drawn frame's cost (the render system's Render step,
// thread CPU time) as median, 90th percentile and worst over every frame of
// the run, and the same for the whole frame (simulation and drawing). Target:
// the drawn frame at most 3 ms at the 90th percentile (Release).
//
//   bench_level --benchmark_filter=PlayedLevelsDrawn
//
// Arg 0 plays levels 1, 2, 3 and 5 in one run; any other arg that level.
// FRIMPO_BENCH_RECORDED=1 draws as a window does: the frame's draws are
// recorded and presented, drawn again only where they changed.
// FRIMPO_BENCH_CHECKSUM=1 also reads every drawn frame back (outside the
// timed part) and reports a checksum of all their pixels, to compare two
// builds frame by frame (the plays are repeatable: fixed frame step, seeded
// board random). FRIMPO_BENCH_FRAMES_DIR=folder saves every 120th frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/settings/Preference_Manager.h"
#include "bench/level/LevelBenchSetup.h"
#include "board/core/GamePlayDatas.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"
#include "level/tutorial/Tutorial_Manager.h"

namespace {

using FZ2::GamePlayDatas;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Systems run their hooks in the order they were added: one added before
// the headless view's render system starts the stopwatch in the Render step,
// one added after it stops it; the frame's own start and end come from the
// first and last hooks of the frame.
struct FrameClock {
    double frameStart = 0, drawStart = 0;
    std::vector<double> draw, frame;  // seconds per frame
};

class DrawStart : public engine::ISystem {
public:
    explicit DrawStart(FrameClock& clock) : clock_(clock) {}
    void BeginFrame() override { clock_.frameStart = ThreadCpuSeconds(); }
    void Render() override { clock_.drawStart = ThreadCpuSeconds(); }

private:
    FrameClock& clock_;
};

class DrawEnd : public engine::ISystem {
public:
    DrawEnd(FrameClock& clock, engine::HeadlessView& view) : clock_(clock), view_(view) {
        if (const char* on = std::getenv("FRIMPO_BENCH_CHECKSUM")) checksum_ = std::string(on) == "1";
        if (const char* dir = std::getenv("FRIMPO_BENCH_FRAMES_DIR")) framesDir_ = dir;
        if (const char* on = std::getenv("FRIMPO_BENCH_RECORDED"); on && std::string(on) == "1") {
            recorded_ = true;
            view_.Device().SetRecording(true);
        }
    }
    void Render() override {
        // Recorded, as a window draws: the frame is drawn when presented,
        // only where it changed.
        if (recorded_) view_.Device().Present();
        clock_.draw.push_back(ThreadCpuSeconds() - clock_.drawStart);
        if (checksum_) Sum();
        if (!framesDir_.empty() && frames_ % 120 == 0)
            view_.SavePng(framesDir_ + "/" + prefix + "-" + std::to_string(frames_) + ".png");
        ++frames_;
    }
    void EndFrame() override { clock_.frame.push_back(ThreadCpuSeconds() - clock_.frameStart); }

    uint64_t Checksum() const { return sum_; }
    bool ChecksumOn() const { return checksum_; }
    std::string prefix = "level";

private:
    // FNV-1a over every pixel of every frame, in order.
    void Sum() {
        const std::shared_ptr<engine::Image> image = view_.Frame();
        if (!image || !image->Surface()) return;
        SDL_Surface* s = image->Surface();
        const auto* bytes = static_cast<const uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y) {
            const uint8_t* row = bytes + static_cast<ptrdiff_t>(y) * s->pitch;
            for (int x = 0; x < s->w * 4; ++x) sum_ = (sum_ ^ row[x]) * 1099511628211ull;
        }
    }

    FrameClock& clock_;
    engine::HeadlessView& view_;
    bool checksum_ = false;
    bool recorded_ = false;
    std::string framesDir_;
    int64_t frames_ = 0;
    uint64_t sum_ = 1469598103934665603ull;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[at];
}

// The OK button of the first-play tutorial's box, if it shows.
engine::GameObject* TutorialOk(const FZ2::Tutorial_Manager* tutorial) {
    if (!tutorial || !tutorial->isTutorialViewing) return nullptr;
    for (const auto& [name, ref] : tutorial->boxes) {
        (void)name;
        engine::GameObject* box = ref.Get();
        if (!box || !box->ActiveInHierarchy()) continue;
        if (engine::GameObject* ok = box->FindChild("Btn_OK"); ok && ok->ActiveInHierarchy()) return ok;
    }
    return nullptr;
}

struct LevelResult {
    bool ok = false;
    std::string error;
    int shots = 0;
    bool won = false;
    bool tutorialSeen = false;
    int tutorialTaps = 0;
};

// Plays one level to its decision and three seconds beyond, every frame
// drawn (after OpenStore).
LevelResult PlayLevel(int level, FrameClock& clock, uint64_t& checksum, bool& checksumOn, int64_t& inPart) {
    LevelResult result;
    LevelBench::Play play;
    if (!play.Start(level, result.error)) return result;
    engine::Harness& harness = play.harness;
    const FZ2::PlaySceneContent& content = play.content;
    harness.AddSystem(std::make_shared<DrawStart>(clock));
    engine::HeadlessView view(harness);
    auto end = std::make_shared<DrawEnd>(clock, view);
    end->prefix = "level" + std::to_string(level);
    harness.AddSystem(end);

    auto* shoot = content.shot.shootManager;
    auto* tutorial = content.tutorial;
    // Ready to shoot, or decided; a first-play tutorial is read for 1.5 s,
    // then its OK touched.
    auto waitReady = [&] {
        for (int frames = 0; frames < 60 * 100; ++frames) {
            if (LevelBench::Decided()) return true;
            if (engine::GameObject* ok = TutorialOk(tutorial)) {
                result.tutorialSeen = true;
                harness.Advance(1.5);
                if ((ok = TutorialOk(tutorial))) {
                    const engine::Vec3 at = ok->Position();
                    const float sx = at.x * 100.0f + 320.0f, sy = at.y * 100.0f + 480.0f;
                    play.input.Tap(sx, sy);
                    harness.Step(3);
                    ++result.tutorialTaps;
                }
                continue;
            }
            // (The play state reads ready under a tutorial's box too.)
            if (LevelBench::Ready(shoot) && !(tutorial && tutorial->isTutorialViewing)) return true;
            harness.Step();
        }
        return false;
    };
    for (int shots = 0; shots < 150 && !LevelBench::Decided(); ++shots) {
        if (!waitReady()) break;
        if (LevelBench::Decided()) break;
        play.Shoot(LevelBench::Target(shoot));
        ++result.shots;
        harness.Step();
        harness.StepUntil([&] { return !LevelBench::Ready(shoot) || LevelBench::Decided(); }, 30);
    }
    if (!LevelBench::Decided()) {
        result.error = "level " + std::to_string(level) + " was not decided (" + std::to_string(result.shots) +
                       " shots, " + std::to_string(result.tutorialTaps) + " touches on the tutorial)";
        return result;
    }
    result.won = GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS;
    harness.Advance(3.0);
    checksum ^= end->Checksum() + 0x9e3779b97f4a7c15ull + (checksum << 6) + (checksum >> 2);
    checksumOn = end->ChecksumOn();
    inPart += view.Device().FramesPresentedInPart();
    harness.GetEngine().RemoveSystem(end.get());
    result.ok = true;
    return result;
}

void BM_PlayedLevelsDrawnHeadless(benchmark::State& state) {
    const int arg = static_cast<int>(state.range(0));
    const std::vector<int> levels = arg == 0 ? std::vector<int>{1, 2, 3, 5} : std::vector<int>{arg};
    FrameClock clock;
    uint64_t checksum = 0;
    bool checksumOn = false;
    int64_t inPart = 0;
    int shots = 0, wins = 0, tutorials = 0;
    for (auto _ : state) {
        for (int level : levels) {
            LevelBench::TempStore store("frimpo2-bench-played-" + std::to_string(::getpid()));
            // Level 1's tutorial shows as on a first play; the others stay seen.
            Preference_Manager::SetTutorialView(1, false);
            const LevelResult r = PlayLevel(level, clock, checksum, checksumOn, inPart);
            if (!r.ok) {
                state.SkipWithError(r.error.c_str());
                return;
            }
            shots += r.shots;
            wins += r.won ? 1 : 0;
            tutorials += r.tutorialSeen ? 1 : 0;
        }
    }
    if (std::find(levels.begin(), levels.end(), 1) != levels.end() && tutorials == 0) {
        state.SkipWithError("level 1 showed no tutorial");
        return;
    }
    state.counters["frames"] = static_cast<double>(clock.draw.size());
    state.counters["shots"] = shots;
    state.counters["wins"] = wins;
    state.counters["draw_ms_median"] = Percentile(clock.draw, 0.5) * 1e3;
    state.counters["draw_ms_p90"] = Percentile(clock.draw, 0.9) * 1e3;
    state.counters["draw_ms_max"] = Percentile(clock.draw, 1.0) * 1e3;
    state.counters["frame_ms_median"] = Percentile(clock.frame, 0.5) * 1e3;
    state.counters["frame_ms_p90"] = Percentile(clock.frame, 0.9) * 1e3;
    state.counters["presented_in_part"] = static_cast<double>(inPart);
    if (checksumOn) state.SetLabel("pixels " + std::to_string(checksum));
}

}  // namespace

BENCHMARK(BM_PlayedLevelsDrawnHeadless)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
