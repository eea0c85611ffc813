// A headless run of a whole won level with no rendering: the real play scene
// (board and level play) boots level 1 of the packed level table, a
// scripted player shoots until the level is won, and the end bonus runs
// until the completed popup would open. Every iteration starts from a fresh
// play state and must win: a run that does not is an error, not a figure.
// Reported: CPU time per simulated second and per 60 fps frame (the frame
// budget is 16.7 ms; the target is at most 2 % of it, 0.33 ms), frames and
// simulated seconds. Peak memory: run the program under /usr/bin/time -v.
//
//   bench_level --benchmark_filter=WholeLevel
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/registry/Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/cipher/SaveSettings.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/input/InputDriver.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/records/LevelGameData.h"
#include "level/scene/PlayScene.h"
#include "bench/level/LevelBenchSetup.h"

namespace {

using FZ2::GamePlayDatas;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_WholeLevelWonHeadless(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const double timeScale = static_cast<double>(state.range(1));
    double cpuTotal = 0, simulated = 0;
    long long frames = 0;
    int wins = 0;
    std::string failure;
    for (auto _ : state) {
        state.PauseTiming();
        {
            LevelBench::TempStore store("frimpo2-bench-level-" + std::to_string(::getpid()));
            LevelBench::Play play;
            std::string error;
            if (!play.Start(level, error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            engine::Harness& harness = play.harness;
            const FZ2::PlaySceneContent& content = play.content;
            harness.GetTime().SetTimeScale(static_cast<float>(timeScale));
            state.ResumeTiming();

            const double cpu0 = CpuSeconds();
            const double sim0 = harness.GetTime().TimeSinceStart();
            const int64_t frame0 = harness.FrameCount();
            auto* shoot = content.shot.shootManager;
            auto* clear = content.level.clearManager;
            for (int shots = 0; shots < 150 && !LevelBench::Decided(); ++shots) {
                if (!harness.StepUntil([&] { return LevelBench::Decided() || LevelBench::Ready(shoot); }, 6000)) break;
                if (LevelBench::Decided()) break;
                play.Shoot(LevelBench::Target(shoot));
                harness.Step();
                harness.StepUntil([&] { return !LevelBench::Ready(shoot) || LevelBench::Decided(); }, 30);
            }
            // The final decision, the end bonus and the success road.
            harness.StepUntil([&] { return clear->isOpenPopup; }, 60 * 90);
            harness.Advance(3.2);
            const bool won = GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS && clear->isOpenPopup;
            cpuTotal += CpuSeconds() - cpu0;
            simulated += harness.GetTime().TimeSinceStart() - sim0;
            frames += harness.FrameCount() - frame0;
            state.PauseTiming();
            if (won)
                ++wins;
            else
                failure = "iteration " + std::to_string(wins + 1) + " did not win (state " +
                          std::to_string(FZ2::ToInt(GamePlayDatas::CURRENT_STATE)) + ")";
        }
        state.ResumeTiming();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    if (simulated > 0) {
        state.counters["wins"] = wins;
        state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
        state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
        state.counters["cpu_ms_per_sim_second"] = cpuTotal * 1000.0 / simulated;
        state.counters["cpu_us_per_frame"] = cpuTotal * 1e6 / static_cast<double>(frames);
        state.counters["pct_of_60fps_frame"] = cpuTotal / static_cast<double>(frames) / (1.0 / 60.0) * 100.0;
    }
}

// Level 1 (Collect) at time scale 1, the speed of play.
BENCHMARK(BM_WholeLevelWonHeadless)->Args({1, 1})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
