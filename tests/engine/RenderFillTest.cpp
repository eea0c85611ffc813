// Pictures that meet or reach the frame's edges on fractional pixels, and
// the full-screen fill.
#include <gtest/gtest.h>

#include <SDL.h>

#include <random>
#include <string>

#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

struct FillScene {
    Harness h;
    HeadlessView view{h};
    Camera* camera = nullptr;
    FillScene() {
        auto* object = h.CreateObject("Camera");
        object->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        camera->SetBackgroundColor({0, 0, 0, 1});
    }
    SpriteRenderer* Solid(int w, int h, SpriteBorder border = {}) {
        auto sprite = std::make_shared<Sprite>("Solid", Image::Solid(w, h, kRed), Vec2{0.5f, 0.5f}, border);
        return this->h.CreateObject("Picture")->AddComponent<SpriteRenderer>(sprite);
    }
};

// Pixels whose colour differs from the expected frame, and pixels changed
// from the frame below (alpha aside: the frame reads opaque).
struct PixelCounts {
    int differing = 0, changed = 0;
};
PixelCounts Compare(const Image& drawn, const Image& expected, const Image& below) {
    PixelCounts counts;
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x) {
            const Color32 a = drawn.PixelAt(x, y), b = expected.PixelAt(x, y), under = below.PixelAt(x, y);
            counts.differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
            counts.changed += (a.r != under.r || a.g != under.g || a.b != under.b) ? 1 : 0;
        }
    return counts;
}

// The frame SDL's own renderer drew onto `copy`; both are let go.
std::shared_ptr<Image> TakeReference(SDL_Renderer* sdl, SDL_Surface* copy) {
    SDL_RenderFlush(sdl);
    auto frame = Image::Adopt(SDL_ConvertSurfaceFormat(copy, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(copy);
    return frame;
}

}  // namespace

TEST(RenderFillTest, TheNinePiecesOfASlicedBarLeaveNoGapAtFractionalEdges) {
    // Piece edges at fractional pixels, as a bar fitted to a scaled parent lands.
    const struct {
        float width, x;
    } cases[] = {{6.4f, 0.0f}, {5.123f, 0.0037f}, {4.777f, -0.313f}, {6.3991f, 0.00049f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        FillScene scene;
        SpriteRenderer* bar = scene.Solid(256, 140, SpriteBorder{64, 40, 64, 40});
        bar->SetDrawMode(SpriteDrawMode::Sliced);
        bar->SetSize({c.width, 1.0f});
        bar->GetGameObject()->SetPosition({c.x, 0, 0});
        scene.view.Render();
        const int left = static_cast<int>(std::ceil(320.0f + (c.x - c.width / 2) * 100.0f)) + 1;
        const int right = static_cast<int>(std::floor(320.0f + (c.x + c.width / 2) * 100.0f)) - 1;
        int gaps = 0;
        for (int x = left; x <= right; ++x)
            if (scene.view.PixelAt(Vec2{static_cast<float>(x) + 0.5f, 480.5f}) != kRed) ++gaps;
        EXPECT_EQ(gaps, 0);
    }
}

TEST(RenderFillTest, APictureJustUnderTheFrameStillCoversItsEdgeColumns) {
    // 272 x 444 pixels at (2.35, 2.16): 639.2 x 959.04 pixels, centred.
    FillScene scene;
    SpriteRenderer* picture = scene.Solid(272, 444);
    picture->GetGameObject()->SetLocalScale({2.35f, 2.16f, 1.0f});
    scene.view.Render();
    for (Vec2 p : {Vec2{0.5f, 480.5f}, Vec2{639.5f, 480.5f}, Vec2{320.5f, 0.5f}, Vec2{320.5f, 959.5f}})
        EXPECT_EQ(scene.view.PixelAt(p), kRed) << p.x << ", " << p.y;
}

TEST(RenderFillTest, AScreenFillCoversTheWholeViewOfItsCamera) {
    FillScene scene;
    SpriteRenderer* small = scene.Solid(32, 32);
    small->SetSortingOrder(1);
    auto* dim = scene.h.CreateObject("Dim")->AddComponent<ScreenFill>(Color{0, 0, 1, 1});
    dim->SetSortingOrder(2);
    scene.view.Render();
    for (Vec2 p : {Vec2{0.5f, 0.5f}, Vec2{639.5f, 959.5f}, Vec2{320.5f, 480.5f}, Vec2{0.5f, 959.5f}})
        EXPECT_EQ(scene.view.PixelAt(p), (Color32{0, 0, 255, 255})) << p.x << ", " << p.y;

    // Half transparent over the picture; nothing once faded out.
    dim->SetColor({0, 0, 0, 0.5f});
    scene.view.Render();
    Color32 centre = scene.view.PixelAt(Vec2{320.5f, 480.5f});
    EXPECT_NEAR(centre.r, 128, 2);
    EXPECT_EQ(centre.b, 0);
    dim->SetColor({0, 0, 0, 0});
    scene.view.Render();
    EXPECT_EQ(scene.view.PixelAt(Vec2{320.5f, 480.5f}), kRed);

    // A camera drawing into the left half fills only that half.
    dim->SetColor({0, 0, 1, 1});
    scene.camera->SetViewport({0, 0, 0.5f, 1});
    scene.view.Render();
    EXPECT_EQ(scene.view.PixelAt(Vec2{100.5f, 480.5f}), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(scene.view.PixelAt(Vec2{600.5f, 480.5f}), kBlack);
}

TEST(RenderFillTest, AVeilGivesTheSamePixelsAsSdlsOwnBlend) {
    // Over a picture holding every value in every channel, a veil (dark,
    // coloured, faint, nearly opaque; the whole view or a camera's part of
    // it) leaves what SDL's software renderer leaves blending it itself.
    struct Case {
        Color color;
        Rect viewport;  // of the camera
    };
    const Case cases[] = {
        {{0, 0, 0, 0.6f}, {0, 0, 1, 1}},
        {{0, 0, 0, 0.65f}, {0, 0, 1, 1}},
        {{0.2f, 0.7f, 1.0f, 0.3f}, {0, 0, 1, 1}},
        {{1, 1, 1, 0.004f}, {0, 0, 1, 1}},
        {{0.5f, 0.1f, 0.9f, 0.998f}, {0, 0, 1, 1}},
        {{0, 0, 0, 0.6f}, {0.13f, 0.21f, 0.5f, 0.37f}},
    };
    std::vector<Color32> pattern;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            pattern.push_back(Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.a);
        FillScene scene;
        scene.camera->SetViewport(c.viewport);
        auto sprite = std::make_shared<Sprite>("Pattern", Image::FromPixels(256, 256, pattern), Vec2{0.5f, 0.5f});
        scene.h.CreateObject("Pattern")->AddComponent<SpriteRenderer>(sprite)->GetGameObject()->SetLocalScale({2.5f, 3.75f, 1});
        scene.view.Render();
        const auto below = scene.view.Frame();
        auto* veil = scene.h.CreateObject("Veil")->AddComponent<ScreenFill>(c.color);
        veil->SetSortingOrder(5);
        scene.view.Render();
        const auto veiled = scene.view.Frame();
        ASSERT_TRUE(below && veiled);
        // SDL's own: the same fill on a copy of the frame below.
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, below->Width(), below->Height(), 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(copy);
        SDL_ConvertPixels(below->Width(), below->Height(), SDL_PIXELFORMAT_RGBA32, below->Surface()->pixels,
                          below->Surface()->pitch, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(copy);
        ASSERT_TRUE(sdl);
        const Rect r = scene.camera->PixelRect();
        const SDL_FRect area{r.x, static_cast<float>(below->Height()) - r.YMax(), r.width, r.height};
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        SDL_SetRenderDrawColor(sdl, byte(c.color.r), byte(c.color.g), byte(c.color.b), byte(c.color.a));
        SDL_RenderFillRectF(sdl, &area);
        SDL_RenderPresent(sdl);
        const auto expected = TakeReference(sdl, copy);
        ASSERT_TRUE(expected);
        const PixelCounts counts = Compare(*veiled, *expected, *below);
        EXPECT_EQ(counts.differing, 0);
        EXPECT_GT(counts.changed, 0);
    }
}

TEST(RenderFillTest, AnUntexturedQuadGivesTheSamePixelsAsSdlsOwnTriangles) {
    // A popup's veil reaches the device as an untextured quad. Over a
    // picture of random colours, each quad (the whole frame, inside, over an
    // edge, off the frame, under a clip; every kind of alpha; corners off
    // whole pixels and quads of several colours, which SDL draws itself)
    // leaves what SDL's software renderer leaves drawing the same triangles.
    constexpr int kW = 160, kH = 240;
    struct Case {
        float x0, y0, x1, y1;  // bottom-left origin
        SDL_Color color;
        bool clip = false;
        bool twoColours = false;
    };
    const Case cases[] = {
        {0, 0, kW, kH, {0, 0, 0, 153}},
        {0, 0, kW, kH, {20, 200, 90, 1}},
        {0, 0, kW, kH, {255, 255, 255, 254}},
        {0, 0, kW, kH, {12, 34, 56, 255}},
        {0, 0, kW, kH, {200, 10, 10, 0}},
        {17, 23, 101, 190, {40, 80, 160, 100}},
        {-30, -12, 60, 70, {0, 0, 0, 153}},
        {100, 200, 400, 500, {250, 120, 0, 77}},
        {-50, -50, -10, -10, {0, 0, 0, 153}},
        {0, 0, kW, kH, {0, 0, 0, 153}, true},
        {10.5f, 20.25f, 90.75f, 130.5f, {0, 0, 0, 153}},
        {0, 0, kW, kH, {0, 0, 0, 153}, false, true},
    };
    std::mt19937 random(20261230);
    std::vector<Color32> pattern(kW * kH);
    for (Color32& p : pattern)
        p = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
             static_cast<uint8_t>(random())};
    const auto picture = Image::FromPixels(kW, kH, pattern);
    const Rect clip{31, 47, 77, 101};
    // ARGB8888, the headless frame; RGB888, a window's own surface on X11.
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_ARGB8888}, Uint32{SDL_PIXELFORMAT_RGB888}})
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(std::to_string(n) + " on " + SDL_GetPixelFormatName(format));
        const Case& c = cases[n];
        auto device = RenderDevice::CreateHeadless(kW, kH, format);
        ASSERT_TRUE(device);
        const std::array<Vec2, 4> whole{Vec2{0, 0}, Vec2{kW, 0}, Vec2{kW, kH}, Vec2{0, kH}};
        device->BeginFrame({0, 0, 0, 1});
        device->DrawQuad(picture.get(), whole, {0, 0, 1, 1}, {1, 1, 1, 1});
        const auto below = device->ReadFrame();
        const Color colour{c.color.r / 255.0f, c.color.g / 255.0f, c.color.b / 255.0f, c.color.a / 255.0f};
        ScreenVertex v[4] = {{{c.x0, c.y0}, {}, colour}, {{c.x1, c.y0}, {}, colour},
                             {{c.x1, c.y1}, {}, colour}, {{c.x0, c.y1}, {}, colour}};
        if (c.twoColours) v[2].color = {1, 0, 0, 102 / 255.0f};
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        if (c.clip) device->PushClip(clip);
        device->DrawTriangles(nullptr, v, kIndices);
        if (c.clip) device->PopClip();
        const auto veiled = device->ReadFrame();
        ASSERT_TRUE(below && veiled);

        // SDL's own: the same triangles on a copy of the frame below.
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        ASSERT_TRUE(copy);
        SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGBA32, below->Surface()->pixels, below->Surface()->pitch, format,
                          copy->pixels, copy->pitch);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(copy);
        ASSERT_TRUE(sdl);
        SDL_Vertex corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i].position = {v[i].position.x, kH - v[i].position.y};
            const Color& k = v[i].color;
            corners[i].color = {static_cast<Uint8>(k.r * 255.0f + 0.5f), static_cast<Uint8>(k.g * 255.0f + 0.5f),
                                static_cast<Uint8>(k.b * 255.0f + 0.5f), static_cast<Uint8>(k.a * 255.0f + 0.5f)};
            corners[i].tex_coord = {0, 0};
        }
        if (c.clip) {
            const SDL_Rect r{static_cast<int>(clip.x), static_cast<int>(kH - clip.YMax()), static_cast<int>(clip.width),
                             static_cast<int>(clip.height)};
            SDL_RenderSetClipRect(sdl, &r);
        }
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, nullptr, corners, 4, kIndices, 6);
        SDL_RenderFlush(sdl);
        const auto expected = TakeReference(sdl, copy);
        ASSERT_TRUE(expected);
        const PixelCounts counts = Compare(*veiled, *expected, *below);
        EXPECT_EQ(counts.differing, 0);
        if (c.color.a > 0 && c.x1 > 0) {
            EXPECT_GT(counts.changed, 0);
        }
    }
}

TEST(RenderFillTest, ClearsAndUnblendedFillsGiveTheSamePixelsAsSdlsOwn) {
    // The frame's clear and a camera clearing its part of the view
    // (fractional corners, less than a pixel, over an edge, under a clip)
    // replace the pixels as SDL's software renderer replaces them, on both
    // surface formats.
    constexpr int kW = 120, kH = 90;
    struct Fill {
        Rect rect;  // bottom-left origin
        Color color;
    };
    const Fill fills[] = {
        {{10.5f, 7.25f, 40.7f, 30.2f}, {0.2f, 0.9f, 0.4f, 1}},
        {{-5, 60, 30, 50}, {1, 0.1f, 0.6f, 0.5f}},
        {{70, 20, 0.4f, 0.3f}, {0.3f, 0.3f, 1, 1}},  // less than a pixel: one pixel
    };
    const Rect clip{5, 5, 90, 70};
    const SDL_Rect sdlClip{5, kH - 75, 90, 70};
    const Color clearColour{0.35f, 0.6f, 0.85f, 1};
    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_ARGB8888}, Uint32{SDL_PIXELFORMAT_RGB888}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        auto device = RenderDevice::CreateHeadless(kW, kH, format);
        ASSERT_TRUE(device);
        device->BeginFrame({0.9f, 0.1f, 0.1f, 1});
        device->BeginFrame(clearColour);
        for (const Fill& f : fills) device->ClearRect(f.rect, f.color);
        device->PushClip(clip);
        device->ClearRect(fills[1].rect, fills[0].color);
        device->PopClip();
        const auto drawn = device->ReadFrame();

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(drawn && surface && sdl);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, byte(clearColour.r), byte(clearColour.g), byte(clearColour.b), 255);
        SDL_RenderClear(sdl);
        auto fill = [&](const Fill& f) {
            SDL_SetRenderDrawColor(sdl, byte(f.color.r), byte(f.color.g), byte(f.color.b), byte(f.color.a));
            const SDL_FRect r{f.rect.x, static_cast<float>(kH) - f.rect.YMax(), f.rect.width, f.rect.height};
            SDL_RenderFillRectF(sdl, &r);
        };
        for (const Fill& f : fills) fill(f);
        SDL_RenderSetClipRect(sdl, &sdlClip);
        fill({fills[1].rect, fills[0].color});
        const auto expected = TakeReference(sdl, surface);
        ASSERT_TRUE(expected);
        const PixelCounts counts = Compare(*drawn, *expected, *drawn);
        EXPECT_EQ(counts.differing, 0);
    }
}
