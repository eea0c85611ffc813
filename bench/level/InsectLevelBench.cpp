// Two headless runs of whole levels with insects at work, no rendering; the
// real play scene boots the level and a scripted player shoots until the
// level is decided (won or lost: with insects the outcome is no figure of
// merit). Reported as the whole-level bench does: CPU time per 60 fps frame
// against the 2 % target (0.33 ms), frames, and the insects involved.
//
// - WholeLevelWithInsects: the generated level with the most insect carriers
//   (level 375: moths, butterflies, dung beetles, flybugs and the rest), each
//   insect hatching as the player pops its carrier; the run also ends when the
//   out-of-moves offer opens.
// - WholeLevelInsectsHeadless: level 431 (the fly, the butterfly, mites and the
//   row bug hide in its field) with every carrier hatched at once at the start
//   (riders spread as after a pop), so all of them act from the first shot.
//   Measured (Release, one pinned CPU of the shared build machine under a load
//   of about 25): 55 us of CPU per frame over 4,092 frames with 11 insects
//   hatched, 0.33 % of a 60 fps frame (level 1 in the same run: 20 us).
//
//   taskset -c 3 bench_level --benchmark_filter=Insects
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include <unistd.h>

#include "app/settings/PoolUtils.h"
#include "bench/level/LevelBenchSetup.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/pop/GamePlay_DestroyBubble.h"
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

// Every carrier of an insect (O1 .. O18) releases it now; the riders spread.
int HatchEveryInsect(FZ2::GamePlay_DestroyBubble& pop) {
    const auto& grid = GamePlayDatas::Bubble_Tile;
    int hatched = 0;
    for (int y = grid.Height() - 1; y >= 0; --y)
        for (int x = 0; x < grid.Width(); ++x)
            if (FZ2::Bubble* b = grid.Get(x, y)) {
                const int kind = FZ2::ToInt(b->CurrentObstacleType);
                if (kind < 1 || kind > 18 || kind == 5) continue;
                pop.CheckObstacleBubble(b->CurrentObstacleType, b);
                ++hatched;
            }
    if (pop.isLadybug) pop.SetLadyBubble();
    if (pop.isMosquito) pop.SetMosquitoBubble();
    if (pop.isMite) pop.SetMiteBubble();
    if (pop.isFireFly) pop.SetFireFlyBubble();
    pop.isLadybug = pop.isMosquito = pop.isMite = pop.isFireFly = false;
    return hatched;
}

void BM_WholeLevelInsectsHeadless(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double cpuTotal = 0, simulated = 0;
    long long frames = 0;
    int hatched = 0, decided = 0;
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
            harness.StepUntil([&] { return LevelBench::Decided() || LevelBench::Ready(shoot); }, 6000);
            hatched = HatchEveryInsect(*play.content.shot.destroyBubble);
            state.ResumeTiming();

            const double cpu0 = CpuSeconds();
            const double sim0 = harness.GetTime().TimeSinceStart();
            const int64_t frame0 = harness.FrameCount();
            for (int shots = 0; shots < 150 && !LevelBench::Decided(); ++shots) {
                if (!harness.StepUntil([&] { return LevelBench::Decided() || LevelBench::Ready(shoot); }, 6000)) break;
                if (LevelBench::Decided()) break;
                play.Shoot(LevelBench::Target(shoot));
                harness.Step();
                harness.StepUntil([&] { return !LevelBench::Ready(shoot) || LevelBench::Decided(); }, 30);
            }
            harness.Advance(3.0);
            cpuTotal += CpuSeconds() - cpu0;
            simulated += harness.GetTime().TimeSinceStart() - sim0;
            frames += harness.FrameCount() - frame0;
            state.PauseTiming();
            if (LevelBench::Decided()) ++decided;
        }
        state.ResumeTiming();
    }
    if (frames > 0) {
        state.counters["insects_hatched"] = hatched;
        state.counters["decided"] = decided;
        state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
        state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
        state.counters["cpu_us_per_frame"] = cpuTotal * 1e6 / static_cast<double>(frames);
        state.counters["pct_of_60fps_frame"] = cpuTotal / static_cast<double>(frames) / (1.0 / 60.0) * 100.0;
    }
}

BENCHMARK(BM_WholeLevelInsectsHeadless)->Arg(431)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
