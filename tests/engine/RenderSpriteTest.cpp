// Sprites by name, run-time sprites and how sprite renderers draw them.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLoad.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class TempAssets {
public:
    TempAssets() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("frimpo2-sprites-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_ / "sprites");
        previous_ = Resources::Roots();
        Resources::SetRoots({path_});
        Sprites::ClearCache();
    }
    ~TempAssets() {
        Resources::SetRoots(previous_);
        Sprites::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path SpritePath(const std::string& file) const { return path_ / "sprites" / file; }
    void WriteImage(const std::string& name, const Image& image) {
        ASSERT_TRUE(image.SavePng(SpritePath(name + ".png").string()));
    }
    void WriteText(const std::string& file, const std::string& text) {
        std::ofstream(SpritePath(file), std::ios::binary) << text;
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::vector<std::filesystem::path> previous_;
};

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kMagenta{255, 0, 255, 255};

bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// w x h pixels whose colour is chosen per pixel (x from the left, y from the top).
template <class Fn>
std::shared_ptr<Image> Paint(int w, int h, Fn colorAt) {
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = colorAt(x, y);
    return Image::FromPixels(w, h, pixels);
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DrawScene {
    Harness h;
    HeadlessView view{h};
    DrawScene() {
        auto* camera = h.CreateObject("Camera");
        camera->SetPosition({0, 0, -10});
        camera->AddComponent<Camera>()->SetBackgroundColor({0, 0, 0, 1});
    }
    SpriteRenderer* Add(std::shared_ptr<Sprite> sprite) {
        return h.CreateObject("Sprite")->AddComponent<SpriteRenderer>(std::move(sprite));
    }
    Color32 At(float x, float y) { return view.PixelAt(Vec2{x, y}); }
};

}  // namespace

TEST(RenderSpriteTest, SpritesLoadByNameWithTheirSettingsAndAreCached) {
    TempAssets assets;
    assets.WriteImage("Panel", *Image::Solid(64, 32, kRed));
    assets.WriteText("Panel.json", R"({"border": [4, 5, 6, 7], "pivot": [0, 1]})");
    assets.WriteImage("Plain", *Image::Solid(10, 10, kGreen));
    LogCapture log;
    auto panel = Sprites::Get("Panel");
    EXPECT_FALSE(panel->IsPlaceholder());
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->Border(), (SpriteBorder{4, 5, 6, 7}));
    EXPECT_EQ(panel->Pivot(), (Vec2{0, 1}));
    EXPECT_FLOAT_EQ(panel->Size().x, 0.64f);
    EXPECT_FLOAT_EQ(panel->Size().y, 0.32f);
    EXPECT_EQ(Sprites::Get("Panel"), panel);
    auto plain = Sprites::Get("Plain");
    EXPECT_EQ(plain->Pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(plain->Border().IsZero());
    EXPECT_TRUE(Sprites::Exists("Plain"));
    EXPECT_FALSE(Sprites::Exists("Missing"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(RenderSpriteTest, DamagedSettingsAreLoggedAndDefaultsKept) {
    TempAssets assets;
    struct Case {
        const char* json;
        const char* warning;
        SpriteBorder border;
        Vec2 pivot;
    };
    const Case cases[] = {
        {"{not json", "not a JSON object", {}, {0.5f, 0.5f}},
        {R"({"border": [1, 2, 3]})", "\"border\"", {}, {0.5f, 0.5f}},
        {R"({"border": [1, -2, 3, 4], "pivot": [0.25, 0.75]})", "\"border\"", {}, {0.25f, 0.75f}},
        {R"({"pivot": "middle", "border": [2, 2, 2, 2]})", "\"pivot\"", {2, 2, 2, 2}, {0.5f, 0.5f}},
        // A border wider than the image is cut down to it.
        {R"({"border": [50, 0, 50, 0]})", nullptr, {20, 0, 0, 0}, {0.5f, 0.5f}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string name = "S" + std::to_string(i++);
        assets.WriteImage(name, *Image::Solid(20, 20, kRed));
        assets.WriteText(name + ".json", c.json);
        LogCapture log;
        auto sprite = Sprites::Get(name);
        EXPECT_FALSE(sprite->IsPlaceholder());
        EXPECT_EQ(sprite->Border(), c.border);
        EXPECT_EQ(sprite->Pivot(), c.pivot);
        if (c.warning)
            EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning));
        else
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
}

TEST(RenderSpriteTest, UnknownOrBrokenSpritesDrawACheckerAndWarnOncePerName) {
    TempAssets assets;
    assets.WriteText("Broken.png", "this is not a png");
    LogCapture log;
    auto missing = Sprites::Get("Nope");
    EXPECT_TRUE(missing->IsPlaceholder());
    Sprites::Get("Nope");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Nope", LogLevel::Warning));
    EXPECT_TRUE(Sprites::Get("Broken")->IsPlaceholder());
    EXPECT_TRUE(Sprites::Get("../../etc/passwd")->IsPlaceholder());
    EXPECT_TRUE(Sprites::Get("a//b")->IsPlaceholder());
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);

    DrawScene scene;
    scene.h.CreateObject("Missing")->AddComponent<SpriteRenderer>("Nope");
    scene.view.Render();
    // 64 x 64 px checker of 8 px cells centred on the screen.
    EXPECT_TRUE(Near(scene.At(292, 508), kMagenta));  // top-left cell
    EXPECT_TRUE(Near(scene.At(300, 508), kBlack));
    EXPECT_TRUE(Near(scene.At(300, 500), kMagenta));
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

TEST(RenderSpriteTest, RunTimeSpritesComeFromPngAndJpegBytes) {
    TempAssets assets;
    auto source = Paint(16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; });
    ASSERT_TRUE(source->SavePng(assets.SpritePath("pic.png").string()));
    ASSERT_EQ(IMG_SaveJPG(source->Surface(), assets.SpritePath("pic.jpg").string().c_str(), 95), 0);

    auto fromPng = Sprite::FromBytes("png", ReadAll(assets.SpritePath("pic.png")));
    ASSERT_NE(fromPng, nullptr);
    EXPECT_EQ(fromPng->PixelWidth(), 16);
    EXPECT_EQ(fromPng->PixelHeight(), 8);
    EXPECT_EQ(fromPng->GetImage()->PixelAt(2, 2), kRed);
    EXPECT_EQ(fromPng->GetImage()->PixelAt(13, 5), kBlue);
    auto fromJpeg = Sprite::FromBytes("jpeg", ReadAll(assets.SpritePath("pic.jpg")));
    ASSERT_NE(fromJpeg, nullptr);
    EXPECT_TRUE(Near(fromJpeg->GetImage()->PixelAt(2, 2), kRed, 40));
    EXPECT_TRUE(Near(fromJpeg->GetImage()->PixelAt(13, 5), kBlue, 40));

    LogCapture log;
    const std::vector<uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(Sprite::FromBytes("profile_123", garbage), nullptr);
    EXPECT_EQ(Sprite::FromBytes("empty", std::vector<uint8_t>{}), nullptr);
    EXPECT_TRUE(log.Contains("profile_123", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    // Registered run-time sprites are found by name.
    Sprites::Register(fromPng);
    EXPECT_EQ(Sprites::Get("png"), fromPng);
}

TEST(RenderSpriteTest, SlicedSpritesKeepTheirCornersAndStretchTheMiddle) {
    // 30 x 30: 10 px red corners, green edges, blue centre; border 10.
    auto image = Paint(30, 30, [](int x, int y) {
        bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
    });
    auto sprite = std::make_shared<Sprite>("Frame", image, Vec2{0.5f, 0.5f}, SpriteBorder{10, 10, 10, 10});
    DrawScene scene;
    auto* r = scene.Add(sprite);
    r->SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(r->Size(), (Vec2{0.3f, 0.3f}));
    r->SetSize({3.0f, 1.0f});  // 300 x 100 px: x 170..470, y 430..530
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(175, 435), kRed));
    EXPECT_TRUE(Near(scene.At(465, 525), kRed));
    EXPECT_TRUE(Near(scene.At(185, 435), kGreen));  // bottom edge right of the corner
    EXPECT_TRUE(Near(scene.At(175, 480), kGreen));  // left edge
    EXPECT_TRUE(Near(scene.At(320, 480), kBlue));
    EXPECT_TRUE(Near(scene.At(465, 480), kGreen));
    EXPECT_TRUE(Near(scene.At(168, 480), kBlack));
    EXPECT_TRUE(Near(scene.At(320, 533), kBlack));
    EXPECT_EQ(r->LocalBounds(), (Rect{-1.5f, -0.5f, 3.0f, 1.0f}));

    // Narrower than its borders: the corners shrink to fit.
    r->SetSize({0.1f, 0.1f});
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(318, 478), kRed));
    EXPECT_TRUE(Near(scene.At(322, 482), kRed));

    // Simple mode with a size stretches the whole image.
    r->SetDrawMode(SpriteDrawMode::Simple);
    r->SetSize({3.0f, 3.0f});
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(320, 480), kBlue));
    EXPECT_TRUE(Near(scene.At(175, 335), kRed));
    EXPECT_TRUE(Near(scene.At(220, 335), kRed));  // a corner is now 100 px
}

TEST(RenderSpriteTest, TiledSpritesRepeatAtTheirNativeSize) {
    // 20 x 20: left half red, right half green; no border.
    auto sprite = std::make_shared<Sprite>("Stripe", Paint(20, 20, [](int x, int) { return x < 10 ? kRed : kGreen; }));
    DrawScene scene;
    auto* r = scene.Add(sprite);
    r->SetDrawMode(SpriteDrawMode::Tiled);
    r->SetSize({1.0f, 0.2f});  // 100 x 20 px from x 270
    scene.view.Render();
    for (int tile = 0; tile < 5; ++tile) {
        SCOPED_TRACE(tile);
        EXPECT_TRUE(Near(scene.At(270 + tile * 20 + 5, 480), kRed));
        EXPECT_TRUE(Near(scene.At(270 + tile * 20 + 15, 480), kGreen));
    }
    EXPECT_TRUE(Near(scene.At(372, 480), kBlack));
    // A size that is not a whole number of tiles cuts the last tile.
    r->SetSize({0.3f, 0.2f});  // 30 px from x 305: red, green, red
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(330, 480), kRed));
    EXPECT_TRUE(Near(scene.At(337, 480), kBlack));
}

TEST(RenderSpriteTest, FlipColourAndAlpha) {
    auto sprite = std::make_shared<Sprite>("Halves", Paint(40, 40, [](int x, int) {
        return x < 20 ? Color32{255, 255, 255, 255} : kGreen;
    }));
    DrawScene scene;
    auto* r = scene.Add(sprite);
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(310, 480), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(scene.At(330, 480), kGreen));
    r->SetFlipX(true);
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(310, 480), kGreen));
    EXPECT_TRUE(Near(scene.At(330, 480), {255, 255, 255, 255}));
    r->SetFlipX(false);
    r->SetColor({1, 0, 0, 1});  // tint: white becomes red, green becomes black
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(310, 480), kRed));
    EXPECT_TRUE(Near(scene.At(330, 480), kBlack));
    r->SetColor({1, 1, 1, 1});
    r->SetAlpha(0.5f);
    scene.view.Render();
    EXPECT_NEAR(scene.At(310, 480).r, 128, 3);
    EXPECT_FLOAT_EQ(r->GetColor().a, 0.5f);
}

TEST(RenderSpriteTest, TexturesAreMadeOnceAndDroppedWithTheirImage) {
    DrawScene scene;
    auto sprite = std::make_shared<Sprite>("Once", Image::Solid(8, 8, kRed));
    auto* r = scene.Add(sprite);
    scene.view.Render();
    scene.view.Render();
    EXPECT_EQ(scene.view.Device().TextureCount(), 1u);
    r->GetGameObject()->DestroyImmediate();
    sprite.reset();
    scene.view.Render();
    EXPECT_EQ(scene.view.Device().TextureCount(), 0u);
}

TEST(RenderSpriteTest, DrawsWhollyOutsideTheViewAreSkippedAndTheEdgeStillDrawn) {
    DrawScene scene;
    auto sprite = std::make_shared<Sprite>("Square", Image::Solid(40, 40, kRed));
    scene.Add(sprite)->GetGameObject()->SetPosition({0, 0, 0});       // the middle
    scene.Add(sprite)->GetGameObject()->SetPosition({3.3f, 0, 0});    // half over the right edge
    scene.Add(sprite)->GetGameObject()->SetPosition({5.0f, 0, 0});    // right of the view
    scene.Add(sprite)->GetGameObject()->SetPosition({0, -6.0f, 0});   // below it
    scene.Add(sprite)->GetGameObject()->SetPosition({-9.0f, 9.0f, 0});
    scene.view.Render();
    const auto& stats = scene.view.System().LastStats();
    EXPECT_EQ(stats.renderers, 5);
    EXPECT_EQ(stats.culled, 3);
    EXPECT_EQ(stats.drawCalls, 3);  // the camera's clear and two copies
    EXPECT_TRUE(Near(scene.At(320, 480), kRed));
    EXPECT_TRUE(Near(scene.At(636, 480), kRed));
}

TEST(RenderSpriteTest, OpaqueAndTranslucentImagesBlendAsBefore) {
    // An opaque image at full alpha is copied; faded, tinted or with
    // transparent pixels it blends over what lies below.
    DrawScene scene;
    auto under = std::make_shared<Sprite>("Under", Image::Solid(80, 80, kBlue));
    auto opaque = std::make_shared<Sprite>("Opaque", Image::Solid(40, 40, kRed));
    auto holed = std::make_shared<Sprite>("Holed", Paint(40, 40, [](int x, int) {
        return x < 20 ? kGreen : Color32{0, 0, 0, 0};
    }));
    scene.Add(under)->SetSortingOrder(0);
    auto* top = scene.Add(opaque);
    top->SetSortingOrder(1);
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(320, 480), kRed));
    top->SetAlpha(0.5f);
    scene.view.Render();
    EXPECT_NEAR(scene.At(320, 480).r, 128, 3);
    EXPECT_NEAR(scene.At(320, 480).b, 127, 3);
    top->SetAlpha(1.0f);
    top->SetSprite(holed);
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(310, 480), kGreen));
    EXPECT_TRUE(Near(scene.At(330, 480), kBlue));
}

TEST(RenderSpriteTest, TrianglesOfOneTextureGoToSdlTogether) {
    // Under a pitched perspective camera quads are not rectangles: the draws
    // of one texture in a row make one call, and each still shows.
    Harness h;
    HeadlessView view{h};
    auto* cameraObject = h.CreateObject("Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor({0, 0, 0, 1});
    camera->SetProjection(Projection::Perspective);
    camera->SetPitch(-25.0f);
    auto red = std::make_shared<Sprite>("PitchedRed", Image::Solid(60, 60, kRed));
    auto green = std::make_shared<Sprite>("PitchedGreen", Image::Solid(60, 60, kGreen));
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        auto* obj = h.CreateObject("Ball");
        obj->SetPosition({-1.5f + 1.5f * static_cast<float>(i), 2.0f, 0});
        obj->AddComponent<SpriteRenderer>(red);
        objects.push_back(obj);
    }
    auto* last = h.CreateObject("Other");
    last->SetPosition({0, 4.0f, 0});
    last->AddComponent<SpriteRenderer>(green);
    view.Render();
    EXPECT_EQ(view.System().LastStats().drawCalls, 3);  // the clear, the reds, the green
    for (GameObject* obj : objects) {
        const Vec3 at = camera->WorldToScreenPoint(obj->Position());
        EXPECT_TRUE(Near(view.PixelAt(Vec2{at.x, at.y}), kRed));
    }
    const Vec3 at = camera->WorldToScreenPoint(last->Position());
    EXPECT_TRUE(Near(view.PixelAt(Vec2{at.x, at.y}), kGreen));
}

TEST(RenderSpriteTest, ScaledCopiesPastTheEdgeKeepTheirPixelsFrameAfterFrame) {
    // A picture scaled past the frame's edge (a background a little larger
    // than the view) at whole pixels is scaled by the device straight onto
    // the frame (SoftwareBlendTest holds it against SDL's own). Mirrored, SDL
    // makes temporary surfaces for every copy, so a mirrored picture is kept
    // scaled and mirrored wherever it stands: from its second frame on the
    // device draws the scaled copy it keeps, and the frame stays the same
    // pixel for pixel, opaque, faded or tinted, over a pattern that shows any
    // blending difference.
    struct Case {
        const char* what;
        Color color;
        bool translucentPixels;
        bool flipX = false, flipY = false;
        Vec2 at{-2.5f, -4.0f};  // over the left and bottom edges
    };
    const Case cases[] = {
        {"opaque", {1, 1, 1, 1}, false},
        {"faded", {1, 1, 1, 0.6f}, false},
        {"tinted with soft edges", {0.7f, 0.9f, 0.5f, 1}, true},
        {"mirrored upside down", {1, 1, 1, 1}, false, false, true},
        {"mirrored both ways, faded, soft edges", {1, 1, 1, 0.6f}, true, true, true},
        {"mirrored inside the frame", {1, 1, 1, 1}, false, true, false, Vec2{0.3f, 0.2f}},
        {"mirrored upside down inside the frame, tinted", {0.7f, 0.9f, 0.5f, 1}, true, false, true, Vec2{-0.4f, 0.5f}},
    };
    for (const Case& c : cases) {
        Harness h;
        HeadlessView view(h, 200, 300);
        auto* camera = h.CreateObject("Camera");
        camera->SetPosition({0, 0, -10});
        camera->AddComponent<Camera>()->SetBackgroundColor({0, 0, 0, 1});
        auto pattern = std::make_shared<Sprite>("Pattern", Paint(64, 64, [](int x, int y) {
            return Color32{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>((x ^ y) * 4), 255};
        }));
        const bool soft = c.translucentPixels;
        auto picture = std::make_shared<Sprite>("Picture", Paint(37, 23, [soft](int x, int y) {
            const uint8_t a = soft ? static_cast<uint8_t>((x * 7 + y * 11) % 256) : 255;
            return Color32{static_cast<uint8_t>(255 - x * 6), static_cast<uint8_t>(y * 11), static_cast<uint8_t>(x * y % 256), a};
        }));
        auto* under = h.CreateObject("Under")->AddComponent<SpriteRenderer>(pattern);
        under->GetGameObject()->SetLocalScale({5.0f, 5.0f, 1.0f});
        auto* top = h.CreateObject("Top")->AddComponent<SpriteRenderer>(picture);
        top->SetSortingOrder(1);
        top->SetColor(c.color);
        top->SetFlipX(c.flipX);
        top->SetFlipY(c.flipY);
        top->GetGameObject()->SetPosition({c.at.x, c.at.y, 0});
        top->GetGameObject()->SetLocalScale({4.3f, 5.1f, 1.0f});
        view.Render();
        const auto bySdl = view.Frame();
        EXPECT_EQ(view.Device().ScaledCopyCount(), 0u) << c.what;
        view.Render();
        EXPECT_EQ(view.Device().ScaledCopyCount(), c.flipX || c.flipY ? 1u : 0u) << c.what;
        const auto kept = view.Frame();
        ASSERT_TRUE(bySdl && kept);
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 200; ++x) {
                const Color32 a = bySdl->PixelAt(x, y), b = kept->PixelAt(x, y);
                differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << c.what;
        // Not drawn for a while, the kept copy goes.
        top->SetEnabled(false);
        for (int i = 0; i < 130; ++i) view.Render();
        EXPECT_EQ(view.Device().ScaledCopyCount(), 0u) << c.what;
    }
}

TEST(RenderSpriteTest, OpaqueMiddleOfASlicedPictureCoversWhatIsBelow) {
    // A bar whose corners are transparent and whose middle is opaque: the
    // stretched middle is copied without blending, the corners still blend.
    DrawScene scene;
    auto under = std::make_shared<Sprite>("Under", Image::Solid(80, 80, kBlue));
    auto bar = std::make_shared<Sprite>("Bar", Paint(30, 30, [](int x, int y) {
        const bool corner = (x < 10 || x >= 20) && (y < 10 || y >= 20);
        return corner ? Color32{0, 0, 0, 0} : kRed;
    }), Vec2{0.5f, 0.5f}, SpriteBorder{10, 10, 10, 10});
    scene.Add(under)->GetGameObject()->SetLocalScale({4.0f, 4.0f, 1.0f});
    auto* top = scene.Add(bar);
    top->SetSortingOrder(1);
    top->SetDrawMode(SpriteDrawMode::Sliced);
    top->SetSize({2.0f, 1.0f});  // 200 x 100 px: x 220..420, y 430..530
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(320, 480), kRed));  // the middle
    EXPECT_TRUE(Near(scene.At(223, 480), kRed));  // the left edge
    EXPECT_TRUE(Near(scene.At(223, 433), kBlue)); // a corner
    EXPECT_TRUE(Near(scene.At(417, 527), kBlue));
    top->SetAlpha(0.5f);
    scene.view.Render();
    EXPECT_NEAR(scene.At(320, 480).r, 128, 3);
    EXPECT_NEAR(scene.At(320, 480).b, 127, 3);
}

// The play scene's bottom bar: an opaque sliced picture lower than its two
// borders (the corners shrink), flipped upside down, at fractional places:
// its pieces meet without a line of what lies below showing between them.
TEST(RenderSpriteTest, PiecesOfAShrunkFlippedSlicedBarMeetWithoutAGap) {
    DrawScene scene;
    auto under = std::make_shared<Sprite>("Under", Image::Solid(80, 80, kBlue));
    scene.Add(under)->GetGameObject()->SetLocalScale({10.0f, 12.0f, 1.0f});
    auto bar = std::make_shared<Sprite>("Bar", Image::Solid(256, 140, kRed), Vec2{0.5f, 0.5f},
                                        SpriteBorder{64, 40, 64, 40});
    auto* top = scene.Add(bar);
    top->SetSortingOrder(1);
    top->SetDrawMode(SpriteDrawMode::Sliced);
    top->SetSize({6.4f, 0.62f});
    for (bool flip : {false, true}) {
        for (float y : {-4.49f, -4.37f, -4.3f, -4.255f, -1.0f, 0.0f}) {
            SCOPED_TRACE("flip " + std::to_string(flip) + " y " + std::to_string(y));
            top->SetFlipY(flip);
            top->GetGameObject()->SetLocalPosition({0.0f, y, 0.0f});
            scene.view.Render();
            // The bar covers x 0..640 and 62 rows around y; inside it (one
            // pixel in from each edge) every pixel is the bar's.
            const float centre = 480.0f + y * 100.0f;  // screen y grows upwards
            int gaps = 0;
            for (int py = static_cast<int>(centre - 29.0f); py <= static_cast<int>(centre + 29.0f); ++py)
                for (int px = 1; px < 639; ++px)
                    if (!Near(scene.At(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f), kRed)) ++gaps;
            EXPECT_EQ(gaps, 0);
        }
    }
}

TEST(RenderSpriteTest, HeldPicturesAreDecodedWhileHeldAndFreedWithTheirLastHolder) {
    TempAssets assets;
    assets.WriteImage("Far", *Image::Solid(16, 8, kBlue));
    assets.WriteText("Far.json", R"({"pivot": [0.5, 0]})");
    LogCapture log;
    EXPECT_FALSE(Sprites::IsHeld("Far"));
    EXPECT_EQ(Sprites::HeldCount(), 0u);

    auto first = Sprites::GetWhileHeld("Far");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->IsPlaceholder());
    EXPECT_EQ(first->Pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(first->PixelWidth(), 16);
    EXPECT_TRUE(Sprites::IsHeld("Far"));
    // A second holder shares the decoded picture.
    auto second = Sprites::GetWhileHeld("Far");
    EXPECT_EQ(second, first);
    std::weak_ptr<Image> pixels = first->GetImage();

    DrawScene scene;
    auto* renderer = scene.Add(first);
    scene.view.Render();
    EXPECT_EQ(scene.view.Device().TextureCount(), 1u);
    first.reset();
    second.reset();
    // The renderer still holds it.
    EXPECT_TRUE(Sprites::IsHeld("Far"));
    EXPECT_FALSE(pixels.expired());
    renderer->SetSprite(std::shared_ptr<Sprite>());
    EXPECT_FALSE(Sprites::IsHeld("Far"));
    EXPECT_EQ(Sprites::HeldCount(), 0u);
    EXPECT_TRUE(pixels.expired());
    scene.view.Render();
    EXPECT_EQ(scene.view.Device().TextureCount(), 0u);

    // Taken again, it is decoded again: a new picture.
    auto again = Sprites::GetWhileHeld("Far");
    ASSERT_TRUE(again);
    EXPECT_NE(again->GetImage()->Id(), 0u);
    EXPECT_TRUE(Sprites::IsHeld("Far"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(RenderSpriteTest, HeldPicturesShareWhatTheCacheKeepsAndAreNotKeptByIt) {
    TempAssets assets;
    assets.WriteImage("Both", *Image::Solid(4, 4, kGreen));
    auto kept = Sprites::Get("Both");
    EXPECT_EQ(Sprites::GetWhileHeld("Both"), kept);
    assets.WriteImage("Once", *Image::Solid(4, 4, kRed));
    std::weak_ptr<Sprite> held = Sprites::GetWhileHeld("Once");
    EXPECT_TRUE(held.expired());
    // Held pictures do not go into the cache of Get either.
    EXPECT_FALSE(Sprites::IsHeld("Once"));
}

namespace {

// Pictures that cannot be had, with the warning each gives (a test writes
// "Damaged.png" as text).
struct BadPicture {
    const char* name;
    const char* warning;
};
const BadPicture kBadPictures[] = {
    {"Absent", "Picture \"Absent\" not found (sprites/Absent.png); drawing nothing in its place"},
    {"Damaged", "Picture \"Damaged\" (sprites/Damaged.png) could not be decoded"},
    {"../up", "Picture \"../up\" is not a valid resource name"},
};

}  // namespace

TEST(RenderSpriteTest, MissingOrDamagedHeldPicturesGiveNothingAndOneWarningEach) {
    TempAssets assets;
    assets.WriteText("Damaged.png", "not a picture");
    LogCapture log;
    for (const BadPicture& c : kBadPictures) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sprites::GetWhileHeld(c.name), nullptr);
        EXPECT_EQ(Sprites::GetWhileHeld(c.name), nullptr);
        EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning));
        EXPECT_FALSE(Sprites::IsHeld(c.name));
    }
    // One line for each name.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    // A renderer given nothing draws nothing: the camera's background shows.
    DrawScene scene;
    scene.Add(Sprites::GetWhileHeld("Absent"));
    scene.view.Render();
    EXPECT_TRUE(Near(scene.At(320, 480), kBlack));
}

namespace {

// Waits until the workers are through; the load is done then.
bool WaitDone(SpriteLoad& load) {
    SpriteLoad::WaitForAll();
    return load.IsDone();
}

bool SamePixels(const Image& a, const Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.PixelAt(x, y) == b.PixelAt(x, y))) return false;
    return true;
}

}  // namespace

TEST(RenderSpriteTest, PicturesLoadedAheadAreDecodedOffTheMainThreadAndHeldLikeTheOthers) {
    TempAssets assets;
    assets.WriteImage("Ahead", *Paint(24, 12, [](int x, int y) { return Color32{uint8_t(x * 10), uint8_t(y * 20), 7, uint8_t(200 + x)}; }));
    assets.WriteText("Ahead.json", R"({"pivot": [0, 0]})");
    LogCapture log;
    auto load = SpriteLoad::Start("Ahead");
    auto joined = SpriteLoad::Start("Ahead");  // shares the decode
    ASSERT_TRUE(WaitDone(*load));
    EXPECT_FALSE(Sprites::IsHeld("Ahead")) << "held once taken";
    auto sprite = load->Take();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(load->Take(), sprite);
    EXPECT_EQ(joined->Take(), sprite);
    EXPECT_EQ(sprite->Pivot(), (Vec2{0, 0}));
    EXPECT_TRUE(Sprites::IsHeld("Ahead"));
    EXPECT_EQ(Sprites::GetWhileHeld("Ahead"), sprite);
    // A picture held already is handed out at once.
    auto again = SpriteLoad::Start("Ahead");
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->Take(), sprite);
    // The same pixels as the decoder GetWhileHeld and Get use.
    EXPECT_TRUE(SamePixels(*sprite->GetImage(), *Sprites::Get("Ahead")->GetImage()));
    std::weak_ptr<Sprite> weak = sprite;
    sprite.reset();
    load.reset();
    joined.reset();
    again.reset();
    Sprites::ClearCache();
    EXPECT_TRUE(weak.expired()) << "let go, it is freed";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(RenderSpriteTest, TakingALoadBeforeItIsDoneWaitsAndALoadLetGoEarlyIsHarmless) {
    TempAssets assets;
    assets.WriteImage("Big", *Image::Solid(700, 500, kGreen));
    for (int i = 0; i < 4; ++i) SpriteLoad::Start("Big");  // let go at once
    auto load = SpriteLoad::Start("Big");
    auto sprite = load->Take();  // at once: waits for the decode
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->PixelWidth(), 700);
    EXPECT_EQ(sprite->GetImage()->PixelAt(699, 499), kGreen);
    SpriteLoad::WaitForAll();
    EXPECT_EQ(SpriteLoad::Running(), 0);
}

// A load in flight (its worker held back) that is let go, with the cache
// cleared under it, leaves nothing held once the worker is through; one
// taken meanwhile is decoded on the taking thread, and its worker then has
// nothing to do.
TEST(RenderSpriteTest, ALoadInFlightLetGoLeavesNothingAndOneTakenIsDecodedAtOnce) {
    TempAssets assets;
    assets.WriteImage("Far", *Image::Solid(300, 200, kGreen));
    assets.WriteImage("Near", *Image::Solid(40, 30, kBlack));
    LogCapture log;
    SpriteLoad::HoldWorkers(true);
    auto far = SpriteLoad::Start("Far");
    auto near = SpriteLoad::Start("Near");
    EXPECT_EQ(SpriteLoad::Running(), 2);
    EXPECT_FALSE(far->IsDone());
    EXPECT_FALSE(near->IsDone());
    far.reset();
    Sprites::ClearCache();
    auto sprite = near->Take();  // its worker has not begun: decoded here
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetImage()->PixelAt(39, 29), kBlack);
    EXPECT_TRUE(Sprites::IsHeld("Near"));
    SpriteLoad::HoldWorkers(false);
    SpriteLoad::WaitForAll();
    EXPECT_EQ(SpriteLoad::Running(), 0);
    EXPECT_FALSE(Sprites::IsHeld("Far")) << "the decode let go is dropped, not held";
    EXPECT_EQ(Sprites::HeldCount(), 1u);
    // A new load of the picture let go decodes it afresh.
    auto again = SpriteLoad::Start("Far");
    ASSERT_TRUE(WaitDone(*again));
    auto farSprite = again->Take();
    ASSERT_TRUE(farSprite);
    EXPECT_EQ(farSprite->GetImage()->PixelAt(299, 199), kGreen);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    sprite.reset();
    farSprite.reset();
    near.reset();
    again.reset();
    EXPECT_EQ(Sprites::HeldCount(), 0u) << "freed with their last holders";
}

TEST(RenderSpriteTest, MissingOrDamagedPicturesLoadedAheadGiveNothingAndOneWarningEach) {
    TempAssets assets;
    assets.WriteText("Damaged.png", "not a picture");
    LogCapture log;
    for (const BadPicture& c : kBadPictures) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 2; ++i) {
            auto load = SpriteLoad::Start(c.name);
            ASSERT_TRUE(WaitDone(*load));
            EXPECT_EQ(load->Take(), nullptr);
        }
        EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning));
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

// Every picture of the game decoded ahead has the pixels of the usual
// decoder.
TEST(RenderSpriteTest, TheGamesBackgroundsDecodeAheadToTheSamePixels) {
    const auto previous = Resources::Roots();
    Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
    Sprites::ClearCache();
    int compared = 0;
    for (const char* prefix : {"StageBackground_", "InGameBackground_"})
        for (int i = 0; i < 47; ++i) {
            const std::string name = prefix + std::to_string(i);
            if (!Sprites::Exists(name)) continue;
            SCOPED_TRACE(name);
            auto ahead = SpriteLoad::Start(name)->Take();
            ASSERT_TRUE(ahead);
            const std::shared_ptr<Image> pixels = ahead->GetImage();
            ahead.reset();
            ASSERT_FALSE(Sprites::IsHeld(name));
            auto usual = Sprites::GetWhileHeld(name);
            ASSERT_TRUE(usual);
            EXPECT_NE(usual->GetImage(), pixels);
            EXPECT_TRUE(SamePixels(*usual->GetImage(), *pixels));
            ++compared;
        }
    EXPECT_EQ(compared, 82);
    Resources::SetRoots(previous);
    Sprites::ClearCache();
}
