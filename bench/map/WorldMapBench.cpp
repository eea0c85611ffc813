// The world map while the player scrolls: the real map scene (the column of
// stages, the camera rig, the top bar and buttons) on a profile at level 95,
// the camera swept up and down across stage boundaries so stages are taken
// from the world pool and returned to it. Reported: CPU per frame without
// drawing (the target is at most 2 % of a 60 fps frame, 0.33 ms) and, in
// the second bench, per frame with the headless software drawing; the third
// draws the map at rest at its bottom. Each also reports its slowest frame,
// the 90th and 99th percentile frames, how many frames took more than half
// a 60 fps frame (and how many of those crossed a stage boundary), how many
// stage pictures are held at the end, and the process's resident memory
// (now and its peak so far, in MB).
//
//   bench_map --benchmark_filter=WorldMap
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "app/registry/Manager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/state/GameStartDataSetter.h"
#include "data/cipher/SaveSettings.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/render/Host.h"
#include "engine/render/Sprite.h"
#include "map/MapServices.h"
#include "map/camera/Camera3DScroller.h"
#include "map/stage/WorldMapSetter.h"

namespace {

using Tarnwick::LocalData::LocalDataManager;

// Resident memory now, in MB (from /proc/self/statm).
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's peak resident memory so far, in MB.
double PeakResidentMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <class T>
T* Find(engine::Harness& h) {
    for (engine::GameObject* root : h.GetEngine().Scenes().Active().RootObjects()) {
        if (auto* found = root->GetComponent<T>()) return found;
        if (auto* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

void ScrollingMap(benchmark::State& state, bool draw, bool scroll = true, bool inPart = false) {
    auto folder = std::filesystem::temp_directory_path() / ("frimpo2-bench-map-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetRoot(folder);
    engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
    Tarnwick::LocalData::SaveSettings::Reset();
    Tarnwick::LocalData::LocalDataManager::ResetState();
    Tarnwick::LocalData::StoreHooks hooks;
    hooks.getDeviceId = [] { return std::string("bench-map"); };
    LocalDataManager::SetHooks(std::move(hooks));
    LocalDataManager().PreInitialize();
    {
        engine::LogCapture quiet;
        engine::Harness harness(1.0 / 60.0);
        std::unique_ptr<engine::HeadlessView> view;
        if (draw) view = std::make_unique<engine::HeadlessView>(harness);
        if (view && inPart) {
            // As in a window: recorded, presented, drawn again only where changed.
            view->Device().SetRecording(true);
            view->System().SetPresent(true);
        }
        Voxtel::Manager::CreateInstance();
        auto user = LocalDataManager::Load_USER_INFO();
        user->gid = scroll ? 95 : 1;
        LocalDataManager::Save_USER_INFO(user);
        FZ2::SaveTool::Save(StaticSet::WAS_DIRECT_PLAY, true);
        FZ2::MapServices::Install();
        GameStartDataSetter().SetMapPositionData();
        FZ2::Game::SceneBuilder::RegisterScenes(harness.GetEngine().Scenes());
        if (!harness.GetEngine().Scenes().LoadNow("WorldMap")) {
            state.SkipWithError("the world map did not load");
            return;
        }
        harness.Step(10);
        auto* scroller = Find<FZ2::Camera3DScroller>(harness);
        auto* setter = Find<FZ2::WorldMapSetter>(harness);
        if (!scroller || !setter) {
            state.SkipWithError("the world map has no camera rig");
            return;
        }
        // Sweep 0.12 units a frame (7 units a second, a brisk drag) between
        // stages 5 and 15, turning at both ends.
        float step = 0.12f;
        const float low = 5.1f * 4.0f - 6.0f, high = 5.1f * 14.0f - 6.0f;
        int stageChanges = 0, lastView = setter->currentViewStage;
        double slowest = 0.0;
        std::vector<double> frameMs;
        frameMs.reserve(static_cast<size_t>(state.max_iterations));
        int slowFrames = 0, slowAtStageChange = 0;
        for (auto _ : state) {
            const auto begin = std::chrono::steady_clock::now();
            const float h = scroller->RootHeight();
            if (h > high) step = -0.12f;
            if (h < low) step = 0.12f;
            if (scroll) scroller->MoveCamera3D(step);
            harness.Step();
            const bool stageChanged = setter->currentViewStage != lastView;
            if (stageChanged) {
                ++stageChanges;
                lastView = setter->currentViewStage;
            }
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            slowest = std::max(slowest, ms);
            frameMs.push_back(ms);
            // Slower than half a 60 fps frame: a hitch the player may see.
            if (ms > 8.3) {
                ++slowFrames;
                if (stageChanged) ++slowAtStageChange;
            }
        }
        std::sort(frameMs.begin(), frameMs.end());
        const auto percentile = [&frameMs](double p) {
            return frameMs.empty() ? 0.0 : frameMs[static_cast<size_t>(p * static_cast<double>(frameMs.size() - 1))];
        };
        state.counters["p90_frame_ms"] = percentile(0.9);
        state.counters["p99_frame_ms"] = percentile(0.99);
        state.counters["frames_over_8ms"] = slowFrames;
        state.counters["of_them_at_a_stage_change"] = slowAtStageChange;
        state.counters["stage_changes_per_1000_frames"] =
            benchmark::Counter(static_cast<double>(stageChanges) * 1000.0 / static_cast<double>(state.iterations()));
        state.counters["slowest_frame_ms"] = slowest;
        state.counters["held_pictures"] = static_cast<double>(engine::Sprites::HeldCount());
        if (view && inPart) {
            state.counters["presented"] = static_cast<double>(view->Device().FramesPresented());
            state.counters["presented_in_part"] = static_cast<double>(view->Device().FramesPresentedInPart());
        }
        state.counters["rss_mb"] = ResidentMb();
        state.counters["peak_rss_mb"] = PeakResidentMb();
        Voxtel::Manager::ResetForTests();
    }
    // Installing again (the next benchmark, the next repetition) replaces
    // these steps; forgetting them leaves nothing behind either way.
    FZ2::Game::SceneBuilder::ResetSteps();
    LocalDataManager::SetHooks({});
    LocalDataManager::ResetState();
    std::filesystem::remove_all(folder);
}

void BM_WorldMapScrollFrame(benchmark::State& state) { ScrollingMap(state, false); }
void BM_WorldMapScrollFrameDrawnHeadless(benchmark::State& state) { ScrollingMap(state, true); }
// At rest at the bottom of the map, where a new player starts (level 1, the
// ground in view), drawn.
void BM_WorldMapAtRestDrawnHeadless(benchmark::State& state) { ScrollingMap(state, true, false); }
// The same, drawn as the window draws it: only where the frame changed.
void BM_WorldMapAtRestDrawnInPart(benchmark::State& state) { ScrollingMap(state, true, false, true); }

BENCHMARK(BM_WorldMapScrollFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldMapScrollFrameDrawnHeadless)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMapAtRestDrawnHeadless)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMapAtRestDrawnInPart)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
