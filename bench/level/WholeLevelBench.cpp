// A headless run of a whole won level with no rendering: the real play scene
// (board and level play) boots level 1 of the packed level table, a
// scripted player shoots until the level is won, and the end bonus runs
// until the completed popup would open. Reported: CPU time per simulated
// second and per 60 fps frame (the frame budget is 16.7 ms; the target is
// at most 2 % of it, 0.33 ms), frames and simulated seconds. Peak memory:
// run the program under /usr/bin/time -v.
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

namespace {

using FZ2::GamePlayDatas;

// Processor time of the whole process, so work on other threads counts while time spent waiting
// does not. Only the difference between two calls means anything.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Reads process-wide state, so it answers for whichever level is currently booted; a win and a
// loss both end the shooting loop.
bool Decided() {
    return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS ||
           GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_FAILED;
}

// True only when a shot can be taken at once: no popup is open and the loaded bubble exists and
// has not been fired. A true result also guarantees the non-null pointers that Target dereferences
// without checking.
bool Ready(const FZ2::GamePlay_ShootManager* shoot) {
    return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY &&
           GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::NONE && shoot && shoot->mReadyBubble &&
           !shoot->mReadyBubble->isShoot;
}

// The lowest visible-looking bubble of the ready colour, else the lowest bubble.
engine::Vec3 Target(const FZ2::GamePlay_ShootManager* shoot) {
    const auto& grid = GamePlayDatas::Bubble_Tile;
    const int colour = FZ2::ToInt(shoot->mReadyBubble->CurrentBubbleType);
    // Aim point when no bubble qualifies, for example on an empty grid.
    engine::Vec3 best{0.3f, 2.0f, 0};
    // Lower than any real score, so even a penalised bubble replaces the fallback.
    float bestScore = -1e9f;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const FZ2::Bubble* b = grid.Get(x, y);
            // Empty cells, bubbles without an object and bubbles already falling cannot be aimed
            // at.
            if (!b || !b->GetGameObject() || b->isDroping) continue;
            const engine::Vec3 at = b->GetGameObject()->Position();
            if (at.y < -2.9f) continue;
            // Open below: nothing in the two cells under it.
            bool open = true;
            for (const FZ2::GridCell& n : FZ2::GameUtils::Neighbours(x, y))
                if (n.y == y + 1 && grid.Get(n.x, n.y)) open = false;
            // Colour outweighs openness, and openness outweighs small height differences. A
            // matching, covered bubble at y = 1 scores -1 + 20 = 19, while an open one of another
            // colour at y = -2 scores 2 + 10 = 12.
            float score = -at.y + (FZ2::ToInt(b->CurrentBubbleType) == colour ? 20.0f : 0.0f) + (open ? 10.0f : 0.0f);
            // Penalises directions too flat as seen from the point (0, -3.6). At y = -2.6 the
            // height is 1, so x = 2 gives a ratio of 2 and loses 100 points, while x = 1 keeps its
            // score. Such a bubble is still chosen if nothing better exists.
            if (at.y + 3.6f <= 0.2f || std::fabs(at.x) / (at.y + 3.6f) > 1.6f) score -= 100;
            // The strict comparison keeps the first of equal scores in row order, so the same
            // board gives the same target.
            if (score > bestScore) bestScore = score, best = at;
        }
    return best;
}

void BM_WholeLevelWonHeadless(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const double timeScale = static_cast<double>(state.range(1));
    double cpuTotal = 0, simulated = 0;
    long long frames = 0;
    bool won = false;
    for (auto _ : state) {
        // Store setup and scene boot stay out of the measured time.
        state.PauseTiming();
        // The process id keeps benches running at the same time out of each other's folder.
        auto folder = std::filesystem::temp_directory_path() / ("frimpo2-bench-level-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataFolder::SetRoot(folder);
        engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
        Tarnwick::LocalData::SaveSettings::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        Tarnwick::LocalData::StoreHooks hooks;
        hooks.getDeviceId = [] { return std::string("bench-level"); };
        Tarnwick::LocalData::LocalDataManager::SetHooks(std::move(hooks));
        Tarnwick::LocalData::LocalDataManager().PreInitialize();
        engine::Preferences::DeleteAll();
        Voxtel::Manager::ResetForTests();
        GamePlayDatas::isFirstPlay = true;
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
        // Seeded again in each iteration, so every one starts from the same random sequence.
        FZ2::BoardRandom::Seed(20261226);
        {
            // This scope destroys the harness and input driver before the store is reset and its
            // folder deleted below.
            engine::LogCapture quiet;
            engine::Harness harness(1.0 / 60.0);
            engine::InputDriver input(harness);
            Voxtel::Manager::CreateInstance();
            std::string error;
            if (!FZ2::LevelGameData::CopyGameDatas(level, error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            auto content = FZ2::PlayScene::Assemble();
            harness.GetTime().SetTimeScale(static_cast<float>(timeScale));
            state.ResumeTiming();

            // Baselines are taken after booting, so the totals cover play only.
            const double cpu0 = CpuSeconds();
            const double sim0 = harness.GetTime().TimeSinceStart();
            const int64_t frame0 = harness.FrameCount();
            auto* shoot = content.shot.shootManager;
            auto* clear = content.level.clearManager;
            for (int shots = 0; shots < 150 && !Decided(); ++shots) {
                // Waits at most 6000 frames, which is 100 seconds at 60 fps.
                if (!harness.StepUntil([&] { return Decided() || Ready(shoot); }, 6000)) break;
                // The wait also ends on a decision, when there may be no loaded bubble for Target
                // to read.
                if (Decided()) break;
                const engine::Vec3 at = Target(shoot);
                // World units to screen pixels: 100 per unit around the centre of a 640 x 960
                // view, so (0.3, 2.0) becomes (350, 680).
                const float sx = at.x * 100.0f + 320.0f, sy = at.y * 100.0f + 480.0f;
                input.TouchDown(sx, sy);
                harness.Step(2);
                input.TouchUp(sx, sy);
                harness.Step();
                // Lets the shot leave the ready state first; otherwise the next pass could take
                // the same readiness for a new turn.
                harness.StepUntil([&] { return !Ready(shoot) || Decided(); }, 30);
            }
            // The final decision, the end bonus and the success road.
            harness.StepUntil([&] { return clear->isOpenPopup; }, 60 * 90);
            harness.Advance(3.2);
            // Overwritten each time, so the reported value is that of the last iteration.
            won = GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS && clear->isOpenPopup;
            cpuTotal += CpuSeconds() - cpu0;
            simulated += harness.GetTime().TimeSinceStart() - sim0;
            frames += harness.FrameCount() - frame0;
            state.PauseTiming();
            Voxtel::Manager::ResetForTests();
        }
        Tarnwick::LocalData::LocalDataManager::SetHooks({});
        Tarnwick::LocalData::LocalDataManager::ResetState();
        std::filesystem::remove_all(folder);
        // Balances the pause above, so the timer is running again when the loop asks for its next
        // iteration.
        state.ResumeTiming();
    }
    // With nothing simulated, as after a failed boot, the divisions below would have a zero
    // divisor.
    if (simulated > 0) {
        state.counters["won"] = won ? 1 : 0;
        state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
        state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
        state.counters["cpu_ms_per_sim_second"] = cpuTotal * 1000.0 / simulated;
        state.counters["cpu_us_per_frame"] = cpuTotal * 1e6 / static_cast<double>(frames);
        // Seconds per frame over the 1/60 s budget: 0.33 ms a frame gives about 2 percent.
        state.counters["pct_of_60fps_frame"] = cpuTotal / static_cast<double>(frames) / (1.0 / 60.0) * 100.0;
    }
}

// Level 1 (Collect) at time scale 1, the speed of play.
BENCHMARK(BM_WholeLevelWonHeadless)->Args({1, 1})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
