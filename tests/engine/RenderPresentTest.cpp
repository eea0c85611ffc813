// The recorded road of the window: a frame that shows nothing new is neither
// drawn nor presented again, any change to what is drawn is, an exposed or
// resized window is, and the recorded frame has the same pixels as the frame
// drawn at once. Also which GL renderers count as software rasterizers.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/Label.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

std::shared_ptr<Image> Checker(int w, int h, Color32 a, Color32 b) {
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = ((x / 4 + y / 4) % 2) ? a : b;
    return Image::FromPixels(w, h, pixels);
}

// A small scene drawn through the recording device, presenting every frame.
struct RecordedScene {
    Harness h;
    HeadlessView view{h, 160, 120};
    Camera* camera = nullptr;
    SpriteRenderer* back = nullptr;
    SpriteRenderer* front = nullptr;
    Label* label = nullptr;
    std::shared_ptr<Sprite> red = std::make_shared<Sprite>("Red", Checker(40, 40, {255, 0, 0, 255}, {90, 0, 0, 255}));
    std::shared_ptr<Sprite> blue = std::make_shared<Sprite>("Blue", Checker(30, 30, {0, 0, 255, 200}, {0, 0, 0, 0}));
    RecordedScene() {
        auto* cameraObject = h.CreateObject("Camera");
        cameraObject->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
        back = h.CreateObject("Back")->AddComponent<SpriteRenderer>(red);
        front = h.CreateObject("Front")->AddComponent<SpriteRenderer>(blue);
        front->GetGameObject()->SetPosition({0.1f, 0.05f, 0});
        front->SetSortingOrder(1);
        label = h.CreateObject("Label")->AddComponent<Label>("12");
        label->GetGameObject()->SetPosition({-0.4f, -0.3f, 0});
        view.Device().SetRecording(true);
        view.System().SetPresent(true);
    }
    RenderDevice& Device() { return view.Device(); }
};

}  // namespace

TEST(RenderPresentTest, AnUnchangedFrameIsNeitherDrawnNorPresentedAgain) {
    RecordedScene scene;
    scene.h.Step();
    EXPECT_EQ(scene.Device().FramesPresented(), 1);
    const auto first = scene.view.Frame();
    scene.h.Step(10);
    EXPECT_EQ(scene.Device().FramesPresented(), 1);
    EXPECT_EQ(scene.Device().FramesSkipped(), 10);
    // The frame read back is still the one shown.
    const auto again = scene.view.Frame();
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) ASSERT_EQ(first->PixelAt(x, y), again->PixelAt(x, y)) << x << "," << y;
}

TEST(RenderPresentTest, EveryChangeToWhatIsDrawnIsPresented) {
    struct Case {
        const char* what;
        std::function<void(RecordedScene&)> change;
    };
    const std::vector<Case> cases = {
        {"moved", [](RecordedScene& s) { s.front->GetGameObject()->SetPosition({0.11f, 0.05f, 0}); }},
        {"turned", [](RecordedScene& s) { s.front->GetGameObject()->SetRotationZ(10.0f); }},
        {"scaled", [](RecordedScene& s) { s.back->GetGameObject()->SetLocalScale({1.5f, 1.0f, 1.0f}); }},
        {"tinted", [](RecordedScene& s) { s.back->SetColor({1, 0.5f, 0.5f, 1}); }},
        {"faded", [](RecordedScene& s) { s.front->SetColor({1, 1, 1, 0.5f}); }},
        {"another image", [](RecordedScene& s) { s.front->SetSprite(s.red); }},
        {"reordered", [](RecordedScene& s) { s.back->SetSortingOrder(2); }},
        {"hidden", [](RecordedScene& s) { s.front->SetEnabled(false); }},
        {"text", [](RecordedScene& s) { s.label->SetText("13"); }},
        {"background", [](RecordedScene& s) { s.camera->SetBackgroundColor({0.1f, 0.2f, 0.4f, 1}); }},
        {"viewport", [](RecordedScene& s) { s.camera->SetViewport({0, 0, 0.5f, 1}); }},
    };
    for (const Case& c : cases) {
        RecordedScene scene;
        scene.h.Step(3);
        ASSERT_EQ(scene.Device().FramesPresented(), 1) << c.what;
        c.change(scene);
        scene.h.Step();
        EXPECT_EQ(scene.Device().FramesPresented(), 2) << c.what;
        scene.h.Step(2);
        EXPECT_EQ(scene.Device().FramesPresented(), 2) << c.what << ": presented again while unchanged";
    }
}

TEST(RenderPresentTest, AnExposedOrResizedWindowIsDrawnAgain) {
    RecordedScene scene;
    scene.h.Step(2);
    EXPECT_EQ(scene.Device().FramesPresented(), 1);
    scene.Device().Invalidate();
    scene.h.Step(2);
    EXPECT_EQ(scene.Device().FramesPresented(), 2);
    scene.Device().Resize(200, 100);
    scene.h.Step();
    // The render system follows Screen's size again; each size change is a new frame.
    EXPECT_GE(scene.Device().FramesPresented(), 3);
}

TEST(RenderPresentTest, TheRecordedFrameHasTheSamePixelsAsTheFrameDrawnAtOnce) {
    Harness h;
    HeadlessView view(h, 200, 160);
    auto* cameraObject = h.CreateObject("Camera");
    cameraObject->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetBackgroundColor({0.2f, 0.1f, 0.0f, 1});
    auto image = Checker(24, 24, {255, 200, 0, 255}, {0, 120, 255, 128});
    auto sprite = std::make_shared<Sprite>("Tile", image);
    for (int i = 0; i < 40; ++i) {
        auto* r = h.CreateObject("Tile")->AddComponent<SpriteRenderer>(sprite);
        r->GetGameObject()->SetPosition({-0.9f + 0.045f * i, -0.6f + 0.03f * (i % 13), 0});
        r->GetGameObject()->SetRotationZ(static_cast<float>(i * 17 % 90));
        r->SetColor({1, 1 - 0.02f * i, 1, 0.4f + 0.015f * i});
        r->SetSortingOrder(i % 3);
    }
    h.CreateObject("Label")->AddComponent<Label>("1,234");
    h.Step();
    const auto atOnce = view.Frame();
    view.Device().SetRecording(true);
    view.Render();
    EXPECT_TRUE(view.Device().Present());
    const auto recorded = view.Frame();
    int differing = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) differing += atOnce->PixelAt(x, y) == recorded->PixelAt(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST(RenderPresentTest, SoftwareRasterizersAreKnownByTheirGlRendererName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

// A frame that changed in one place is drawn again only there, over the frame
// shown last, and its pixels are those of the same frame drawn whole.
TEST(RenderPresentTest, AFrameDrawnOnlyWhereItChangedHasThePixelsOfTheWholeFrame) {
    struct Case {
        const char* what;
        std::function<void(RecordedScene&)> change;
        bool inPart;  // small enough to be drawn in part
    };
    const std::vector<Case> cases = {
        {"moved", [](RecordedScene& s) { s.front->GetGameObject()->SetPosition({0.13f, 0.07f, 0}); }, true},
        {"turned", [](RecordedScene& s) { s.front->GetGameObject()->SetRotationZ(10.0f); }, true},
        {"faded", [](RecordedScene& s) { s.front->SetColor({1, 1, 1, 0.5f}); }, true},
        {"text", [](RecordedScene& s) { s.label->SetText("13"); }, true},
        {"two places",  // two parts of the frame, each drawn again on its own
         [](RecordedScene& s) {
             s.front->GetGameObject()->SetPosition({0.13f, 0.07f, 0});
             s.label->SetText("13");
         },
         true},
        {"hidden", [](RecordedScene& s) { s.front->SetEnabled(false); }, false},  // another list of draws
        {"scaled", [](RecordedScene& s) { s.back->GetGameObject()->SetLocalScale({1.5f, 1.0f, 1.0f}); }, true},
        {"background", [](RecordedScene& s) { s.camera->SetBackgroundColor({0.1f, 0.2f, 0.4f, 1}); }, false},
    };
    for (const Case& c : cases) {
        // One scene at a time: the engine's renderers and cameras are the
        // process's, so a second scene alive would be drawn as well.
        std::shared_ptr<Image> inPart;
        {
            RecordedScene scene;
            scene.h.Step(3);
            c.change(scene);
            scene.h.Step();
            ASSERT_EQ(scene.Device().FramesPresented(), 2) << c.what;
            EXPECT_EQ(scene.Device().FramesPresentedInPart(), c.inPart ? 1 : 0) << c.what;
            inPart = scene.view.Frame();
        }
        ASSERT_TRUE(inPart) << c.what;

        RecordedScene whole;
        c.change(whole);
        whole.h.Step();
        ASSERT_EQ(whole.Device().FramesPresentedInPart(), 0) << c.what;
        const auto drawnWhole = whole.view.Frame();
        int differing = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) differing += inPart->PixelAt(x, y) == drawnWhole->PixelAt(x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0) << c.what;
    }
}

TEST(RenderPresentTest, ASpriteDriftingByLessThanAPixelIsDrawnAgainOnlyWhenItLandsOnOtherPixels) {
    RecordedScene scene;
    scene.h.Step();
    ASSERT_EQ(scene.Device().FramesPresented(), 1);
    // 12.5 pixels a unit: a twenty-fifth of a pixel a frame, 4 pixels in all.
    GameObject* front = scene.front->GetGameObject();
    Vec3 at = front->Position();
    for (int i = 0; i < 100; ++i) {
        at.x += 0.0032f;
        front->SetPosition(at);
        scene.h.Step();
    }
    // Each of its edges reaches another whole pixel four times.
    const int64_t presented = scene.Device().FramesPresented() - 1;
    EXPECT_GE(presented, 4);
    EXPECT_LE(presented, 10);
    // What the window shows is the sprite where it is now.
    const auto shown = scene.view.Frame();
    scene.Device().SetRecording(false);
    scene.view.Render();
    const auto atOnce = scene.view.Frame();
    int differing = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) differing += shown->PixelAt(x, y) == atOnce->PixelAt(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}
