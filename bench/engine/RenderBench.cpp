// A headless frame of 300 sprites and 30 labels at 640 x 960 (with a second
// run under a full-screen veil, as behind a banner or a popup box), and one
// of 300 balls and 100 labels seen by a pitched perspective camera (the
// world map's).
//
// FRIMPO_BENCH_FRAME=path.png saves the perspective frame, to compare two
// builds pixel by pixel.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Host.h"
#include "engine/render/Label.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextFormat.h"

namespace {

std::shared_ptr<engine::Sprite> Disc(const std::string& name, engine::Color32 color) {
    constexpr int kSize = 64;
    std::vector<engine::Color32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
            bool inside = dx * dx + dy * dy < 32 * 32;
            pixels[y * kSize + x] = inside ? color : engine::Color32{0, 0, 0, 0};
        }
    return std::make_shared<engine::Sprite>(name, engine::Image::FromPixels(kSize, kSize, pixels));
}

void BM_HeadlessFrame300Sprites30Labels(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Harness h;
    engine::HeadlessView view(h);
    auto* cameraObject = h.CreateObject("Camera");
    cameraObject->SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.2f, 0.4f, 0.8f, 1});

    const engine::Color32 colors[] = {{70, 200, 80, 255}, {160, 80, 210, 255}, {230, 60, 60, 255}, {245, 210, 50, 255}};
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(Disc("Bubble_" + std::to_string(i), colors[i]));
    // A 12-column grid of bubbles as in a level, with a few rotated and tinted.
    for (int i = 0; i < 300; ++i) {
        auto* bubble = h.CreateObject("Bubble");
        int column = i % 12, row = i / 12;
        bubble->SetPosition({-2.9f + column * 0.52f + (row % 2) * 0.26f, 4.5f - row * 0.36f, 0});
        bubble->SetLocalScale(0.8f);
        if (i % 7 == 0) bubble->SetLocalRotationZ(static_cast<float>(i));
        auto* r = bubble->AddComponent<engine::SpriteRenderer>(sprites[i % 4]);
        r->SetSortingOrder(i % 3);
        if (i % 5 == 0) r->SetAlpha(0.8f);
    }
    for (int i = 0; i < 30; ++i) {
        auto* object = h.CreateObject("Label");
        object->SetPosition({-2.5f + (i % 5) * 1.25f, -3.0f + (i / 5) * 0.4f, -1});
        auto* label = object->AddComponent<engine::Label>(engine::FormatThousands(1000 * i + 7));
        label->SetFontSize(24);
        if (i % 3 == 0) label->SetOutline({0, 0, 0, 1}, 2);
        label->SetSortingOrder(5);
    }
    if (state.range(0) != 0)
        h.CreateObject("Veil")->AddComponent<engine::ScreenFill>(engine::Color{0, 0, 0, 0.6f})->SetSortingOrder(10);
    view.Render();  // textures and text rasters are made once
    for (auto _ : state) {
        view.Render();
        benchmark::ClobberMemory();
    }
    state.counters["renderers"] = view.System().LastStats().renderers;
    state.counters["drawCalls"] = view.System().LastStats().drawCalls;
}

// Stages of level balls on a long strip, seen from a camera pitched back as
// on the world map: every quad is a trapezoid on the screen (triangles, not
// rectangle copies), many of them past the top of the view.
void BM_HeadlessFramePerspective300Balls100Labels(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Harness h;
    engine::HeadlessView view(h);
    auto* cameraObject = h.CreateObject("Camera");
    cameraObject->SetPosition({0, -2.0f, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor({0.3f, 0.6f, 0.3f, 1});
    camera->SetProjection(engine::Projection::Perspective);
    camera->SetPitch(-30.0f);

    const engine::Color32 colors[] = {{70, 200, 80, 255}, {160, 80, 210, 255}, {230, 60, 60, 255}, {245, 210, 50, 255}};
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(Disc("Ball_" + std::to_string(i), colors[i]));
    for (int i = 0; i < 300; ++i) {
        auto* ball = h.CreateObject("Ball");
        const float t = static_cast<float>(i);
        ball->SetPosition({2.2f * std::sin(t * 0.35f), -4.0f + t * 0.22f, 0});
        ball->SetLocalScale(0.9f);
        ball->AddComponent<engine::SpriteRenderer>(sprites[(i / 10) % 4]);
        if (i % 3 == 0) {
            auto* number = ball->CreateChild("Number");
            number->SetLocalPosition({0, 0, -0.1f});
            auto* label = number->AddComponent<engine::Label>(std::to_string(i + 1));
            label->SetFontSize(28);
            label->SetOutline({0, 0, 0, 1}, 2);
            label->SetSortingOrder(1);
        }
    }
    view.Render();
    if (const char* path = std::getenv("FRIMPO_BENCH_FRAME")) view.SavePng(path);
    for (auto _ : state) {
        view.Render();
        benchmark::ClobberMemory();
    }
    state.counters["renderers"] = view.System().LastStats().renderers;
    state.counters["drawCalls"] = view.System().LastStats().drawCalls;
}

}  // namespace

BENCHMARK(BM_HeadlessFrame300Sprites30Labels)->ArgName("veil")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessFramePerspective300Balls100Labels)->Unit(benchmark::kMillisecond);
