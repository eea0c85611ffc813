// A headless run of the generated level with the most insect carriers (level
// 375: moths, butterflies, dung beetles, flybugs and the rest) with no
// rendering: the real play scene boots it, the bench's scripted player shoots
// until the level is decided or the out-of-moves offer opens, every insect
// that hatches acting as in play. Reported as the whole-level bench does:
// CPU time per 60 fps frame against the 2 % target (0.33 ms), frames, and
// how many insects came out of the pool.
//
//   taskset -c 3 bench_level --benchmark_filter=WholeLevelWithInsects
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include <unistd.h>

#include "app/settings/PoolUtils.h"
#include "bench/level/LevelBenchSetup.h"
#include "engine/core/Pool.h"

namespace {

using FZ2::GamePlayDatas;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr const char* kInsects[] = {"Obstacle_Fly",      "Obstacle_DragonFly", "Obstacle_Beetle",  "Obstacle_Ant",
                                    "Obstacle_Scorpion", "Obstacle_Flybug",    "Obstacle_Cicada",  "Obstacle_Butterfly",
                                    "Obstacle_Moth",     "Obstacle_StinkBug",  "Obstacle_DungBeetle", "Obstacle_Ladybug",
                                    "Obstacle_Mosquito", "Obstacle_Mite",      "Obstacle_FireFly", "Obstacle_Spider"};

size_t InsectObjects() {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    size_t n = 0;
    for (const char* name : kInsects) n += pool.SpawnedCount(name) + pool.WaitingCount(name);
    return n;
}

void BM_WholeLevelWithInsects(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double cpuTotal = 0;
    long long frames = 0;
    size_t insects = 0;
    int shotsTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            LevelBench::TempStore store("frimpo2-bench-insects-" + std::to_string(::getpid()));
            LevelBench::Play play;
            std::string error;
            if (!play.Start(level, error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            engine::Harness& harness = play.harness;
            auto* shoot = play.content.shot.shootManager;
            state.ResumeTiming();
            const double cpu0 = CpuSeconds();
            const int64_t frame0 = harness.FrameCount();
            auto over = [] {
                return LevelBench::Decided() ||
                       GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::PLUS_5;
            };
            int shots = 0;
            for (; shots < 150 && !over(); ++shots) {
                if (!harness.StepUntil([&] { return over() || LevelBench::Ready(shoot); }, 6000)) break;
                if (over()) break;
                play.Shoot(LevelBench::Target(shoot));
                harness.Step();
                harness.StepUntil([&] { return !LevelBench::Ready(shoot) || over(); }, 30);
            }
            harness.Advance(3.0);
            cpuTotal += CpuSeconds() - cpu0;
            frames += harness.FrameCount() - frame0;
            shotsTotal += shots;
            state.PauseTiming();
            insects += InsectObjects();
            if (!over()) {
                state.SkipWithError("the level was neither decided nor out of moves");
                break;
            }
        }
        state.ResumeTiming();
    }
    if (frames > 0) {
        const double n = static_cast<double>(state.iterations());
        state.counters["shots"] = shotsTotal / n;
        state.counters["insect_objects"] = static_cast<double>(insects) / n;
        state.counters["frames"] = static_cast<double>(frames) / n;
        state.counters["cpu_us_per_frame"] = cpuTotal * 1e6 / static_cast<double>(frames);
        state.counters["pct_of_60fps_frame"] = cpuTotal / static_cast<double>(frames) / (1.0 / 60.0) * 100.0;
    }
}

BENCHMARK(BM_WholeLevelWithInsects)->Arg(375)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
