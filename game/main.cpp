// frimpo2: the game executable. Until the boot scene exists it shows a small
// demo scene: a few bubbles, a title label and a button-like panel.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/HostInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Host.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A shaded disc, used when the drawn bubble art is not there.
std::shared_ptr<engine::Sprite> DiscSprite(const std::string& name, engine::Color32 color) {
    constexpr int kSize = 76;
    std::vector<engine::Color32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
            float d = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f);
            float coverage = std::clamp((1.0f - d) * kSize / 2.0f, 0.0f, 1.0f);
            float shade = 1.0f - 0.35f * d;
            pixels[y * kSize + x] = {static_cast<uint8_t>(color.r * shade), static_cast<uint8_t>(color.g * shade),
                                     static_cast<uint8_t>(color.b * shade), static_cast<uint8_t>(255 * coverage)};
        }
    return std::make_shared<engine::Sprite>(name, engine::Image::FromPixels(kSize, kSize, pixels));
}

void BuildDemoScene(engine::Engine& engine) {
    auto* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetBackgroundColor({0.16f, 0.42f, 0.72f, 1.0f});

    struct BubbleLook {
        const char* name;
        engine::Color32 color;
    };
    const BubbleLook looks[] = {{"Bubble_Green", {70, 200, 80, 255}},
                                {"Bubble_Purple", {160, 80, 210, 255}},
                                {"Bubble_Red", {230, 60, 60, 255}},
                                {"Bubble_Yellow", {245, 210, 50, 255}}};
    for (int i = 0; i < 8; ++i) {
        const BubbleLook& look = looks[i % 4];
        auto* bubble = engine.CreateObject(std::string("Bubble_") + std::to_string(i));
        bubble->SetPosition({-2.66f + i * 0.76f, 2.4f - (i % 2) * 0.66f, 0.0f});
        auto* renderer = bubble->AddComponent<engine::SpriteRenderer>();
        if (engine::Sprites::Exists(look.name))
            renderer->SetSprite(look.name);
        else
            renderer->SetSprite(DiscSprite(look.name, look.color));
    }

    auto* title = engine.CreateObject("Title");
    title->SetPosition({0.0f, 3.8f, 0.0f});
    auto* label = title->AddComponent<engine::Label>("frimpo2");
    label->SetFontSize(64);
    label->SetBold(true);
    label->SetOutline({0.1f, 0.1f, 0.3f, 1.0f}, 3);

    auto* canvasObject = engine.CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* button = canvasObject->CreateChild("Btn_Play");
    auto* panel = button->AddComponent<engine::UIImage>();
    panel->SetColor({0.98f, 0.62f, 0.12f, 1.0f});
    button->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::LowerCenter, {0.0f, 160.0f},
                                                         {280.0f, 96.0f});
    auto* caption = button->CreateChild("Text");
    auto* text = caption->AddComponent<engine::UIText>("PLAY");
    text->SetFontSize(44);
    text->SetBold(true);
    caption->GetComponent<engine::RectTransform>()->Stretch();
}

}  // namespace

int main(int argc, char** argv) {
    engine::RunOptions options;
    std::string error;
    if (!engine::ParseRunOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "frimpo2: %s\n%s", error.c_str(), engine::RunOptionsUsage("frimpo2").c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", engine::RunOptionsUsage("frimpo2").c_str());
        return 0;
    }
    engine::ApplyRunOptions(options);
    engine::Log::Info("frimpo2 starting");

    engine::Engine engine;
    auto host = engine::Host::Create(engine, options, error);
    if (!host) {
        engine::Log::Error("frimpo2 cannot start: " + error);
        return 1;
    }
    engine::ConnectInput(*host, engine);
    BuildDemoScene(engine);
    return host->Run();
}
