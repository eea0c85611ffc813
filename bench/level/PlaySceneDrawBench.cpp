// One headless frame of the real play scene, drawn with the software
// renderer at 640 x 960: level 1 of the packed level table booted by the play
// scene, scripted shots fired until one pops a group, and the frame taken
// while its bubbles pop and fall (the busiest moment of a turn). The timed loop draws that same frame
// again and again; nothing moves between draws. Target: at most 3 ms.
//
// FRIMPO_BENCH_FRAME=path.png saves the drawn frame, to compare two builds
// pixel by pixel (tools such as `compare -metric AE`).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/registry/Manager.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "bench/level/LevelBenchSetup.h"
#include "data/cipher/SaveSettings.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"
#include "level/records/LevelGameData.h"
#include "level/scene/PlayScene.h"

namespace {

using FZ2::GamePlayDatas;

void BM_PlaySceneFrameHeadless(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    LevelBench::TempStore store("frimpo2-bench-draw-" + std::to_string(::getpid()));
    {
        LevelBench::Play play;
        std::string error;
        if (!play.Start(level, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Harness& harness = play.harness;
        const FZ2::PlaySceneContent& content = play.content;
        engine::HeadlessView view(harness);
        auto* shoot = content.shot.shootManager;
        if (!harness.StepUntil([&] { return LevelBench::Ready(shoot); }, 60 * 30)) {
            state.SkipWithError("the level did not get ready to shoot");
            return;
        }
        // Shots at the best target until one pops a group, then the frame
        // 0.3 s into the pop: pops, falls, score texts and effects at once.
        bool popping = false;
        for (int shot = 0; shot < 12 && !popping && !LevelBench::Decided(); ++shot) {
            if (!harness.StepUntil([&] { return LevelBench::Ready(shoot); }, 60 * 30)) break;
            play.Shoot(LevelBench::Target(shoot));
            popping = harness.StepUntil([&] { return FZ2::GamePlay_DestroyBubble::IS_DESTROY(); }, 90);
        }
        if (!popping) {
            state.SkipWithError("no shot popped a group");
            return;
        }
        harness.Advance(0.3);
        view.Render();  // textures and text rasters are made once
        for (auto _ : state) {
            view.Render();
            benchmark::ClobberMemory();
        }
        // The frame as the timed loop drew it.
        if (const char* path = std::getenv("FRIMPO_BENCH_FRAME")) view.SavePng(path);
        const auto stats = view.System().LastStats();
        state.counters["renderers"] = stats.renderers;
        state.counters["culled"] = stats.culled;
        state.counters["graphics"] = stats.graphics;
        state.counters["drawCalls"] = stats.drawCalls;
        // Untimed: play on for two seconds, drawing every frame; textures are
        // made only for images that are new (a label's when its text
        // changed), not again and again for the same ones.
        const int64_t made = view.Device().TexturesMade();
        harness.Step(120);
        state.counters["textures_made_per_frame"] = static_cast<double>(view.Device().TexturesMade() - made) / 120.0;
    }
}

}  // namespace

BENCHMARK(BM_PlaySceneFrameHeadless)->Arg(1)->Unit(benchmark::kMillisecond);
