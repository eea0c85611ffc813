// Pictures that meet or reach the frame's edges on fractional pixels, and
// the full-screen fill.
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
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
