// Headless drawing of whole scenes: what ends up where on the frame.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/Harness.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Host.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A temporary asset root with sprites written by the test.
class TempAssets {
public:
    // Points the sprite lookup at a fresh folder. The cache is cleared because tests reuse names
    // for different pictures: "A" is red in one test and white in another.
    TempAssets() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("frimpo2-assets-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_ / "sprites");
        previous_ = Resources::Roots();
        Resources::SetRoots({path_});
        Sprites::ClearCache();
    }
    // Puts the old roots back and drops the cached test sprites before deleting the folder. The
    // error_code overload keeps a failed removal from throwing out of a destructor.
    ~TempAssets() {
        Resources::SetRoots(previous_);
        Sprites::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Takes the name without folder or extension, the same name MakeSprite passes on. ASSERT_TRUE
    // needs a void function and on failure leaves only this helper, so the test itself goes on.
    void WriteSprite(const std::string& name, int w, int h, Color32 color) {
        ASSERT_TRUE(Image::Solid(w, h, color)->SavePng((path_ / "sprites" / (name + ".png")).string()));
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::vector<std::filesystem::path> previous_;
};

// The four colours differ from each other by far more than the tolerance of 3, so a pixel can
// match only one of them.
constexpr Color32 kBackground{20, 40, 200, 255};
constexpr Color32 kRed{230, 30, 30, 255};
constexpr Color32 kGreen{30, 200, 60, 255};
constexpr Color32 kOrange{250, 160, 30, 255};

// Compares channel by channel and ignores alpha. With the default tolerance a red of 233 still
// matches 230, and 234 does not.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult PixelIs(const HeadlessView& view, Vec2 p, Color32 want, int tolerance = 3) {
    // The point is in screen pixels with y running up from the bottom, unlike the rows of a saved
    // PNG.
    Color32 got = view.PixelAt(p);
    if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
    // The casts to int make the channels print as numbers, not as characters.
    return ::testing::AssertionFailure() << "pixel at (" << p.x << ", " << p.y << ") is (" << int(got.r) << ", "
                                         << int(got.g) << ", " << int(got.b) << "), wanted (" << int(want.r) << ", "
                                         << int(want.g) << ", " << int(want.b) << ")";
}

// The camera sits at z -10 and looks towards larger z, so sprites at z 0 are in front of it. Its
// default view is 9.6 units high over 960 px, or 100 px a unit with the origin at (320, 480).
// World (-2, 2) therefore lands on screen (120, 680).
Camera* MakeCamera(Harness& h) {
    auto* object = h.CreateObject("Main Camera");
    object->SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetBackgroundColor(kBackground.ToColor());
    return camera;
}

// One string serves as both the object's name and the sprite to look up, so the sprite has to be
// written to the assets first.
GameObject* MakeSprite(Harness& h, const std::string& sprite, Vec3 at, int order = 0) {
    auto* object = h.CreateObject(sprite);
    object->SetPosition(at);
    object->AddComponent<SpriteRenderer>(sprite)->SetSortingOrder(order);
    return object;
}

// Counts pixels of a rectangle of the frame close to a colour.
int CountNear(const HeadlessView& view, Rect area, Color32 color, int tolerance = 40) {
    int n = 0;
    // The upper bounds are left out, and fractions are cut off. An area of {0, 420, 80, 80} covers
    // x 0 to 79 and y 420 to 499.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x)
            if (Near(view.PixelAt(x, y), color, tolerance)) ++n;
    return n;
}

}  // namespace

TEST(RenderSceneTest, BubblesLabelAndButtonLandWhereTheyShould) {
    TempAssets assets;
    assets.WriteSprite("Bubble_Red", 64, 64, kRed);
    assets.WriteSprite("Bubble_Green", 64, 64, kGreen);
    Harness h;
    HeadlessView view(h);
    MakeCamera(h);
    MakeSprite(h, "Bubble_Red", {-2.0f, 2.0f, 0});   // screen (120, 680)
    MakeSprite(h, "Bubble_Green", {1.5f, 2.0f, 0});  // screen (470, 680)
    auto* title = h.CreateObject("Title");
    title->SetPosition({0, -1.0f, 0});  // screen (320, 380)
    auto* label = title->AddComponent<Label>("HELLO");
    label->SetFontSize(48);
    label->SetColor({1, 1, 1, 1});

    auto* canvas = h.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* button = canvas->CreateChild("Btn_Play");
    button->AddComponent<UIImage>()->SetColor(kOrange.ToColor());
    // The offset places the middle of the panel's lower edge, 112 px above the bottom of the
    // screen. With the size of 280 x 96 that gives x from 320 - 140 to 320 + 140 and y from 112 to
    // 112 + 96.
    button->GetComponent<RectTransform>()->Place(AnchorPoint::LowerCenter, {0, 112}, {280, 96});
    auto* caption = button->CreateChild("Text");
    caption->AddComponent<UIText>("PLAY")->SetFontSize(40);
    // The caption takes the button's whole area, so its text follows the button and needs no place
    // of its own.
    caption->GetComponent<RectTransform>()->Stretch();

    // Step runs a whole frame, drawing included, so the pixels can be read without a call to
    // Render.
    h.Step();
    std::filesystem::path png = assets.Path() / "frame.png";
    ASSERT_TRUE(view.SavePng(png.string()));

    // Bubbles: 64 px squares centred on their screen points.
    EXPECT_TRUE(PixelIs(view, {120, 680}, kRed));
    // A 64 px square reaches 32 px from its centre. 31 is just inside and 34 just outside, which
    // leaves the edge pixels themselves untested.
    EXPECT_TRUE(PixelIs(view, {120 - 31, 680 + 31}, kRed));
    EXPECT_TRUE(PixelIs(view, {120 - 34, 680}, kBackground));
    EXPECT_TRUE(PixelIs(view, {470, 680}, kGreen));
    EXPECT_TRUE(PixelIs(view, {470 + 34, 680}, kBackground));
    // The label: white glyph pixels around (320, 380), none far from it.
    Vec2 labelSize = label->PixelSize();
    EXPECT_GT(labelSize.x, 100);
    Rect labelBox{320 - labelSize.x / 2, 380 - labelSize.y / 2, labelSize.x, labelSize.y};
    // Counts pixels instead of naming points, because where the strokes fall depends on the font.
    EXPECT_GT(CountNear(view, labelBox, {255, 255, 255, 255}), 200);
    EXPECT_EQ(CountNear(view, {0, 420, 80, 80}, {255, 255, 255, 255}), 0);
    // The button: orange panel x 180..460, y 112..208 with white text inside.
    EXPECT_TRUE(PixelIs(view, {185, 115}, kOrange));
    // This point and the one before lie just inside opposite corners of the panel. The two
    // background points after it are 4 px outside, 176 against the left edge at 180 and 212
    // against the top at 208.
    EXPECT_TRUE(PixelIs(view, {455, 205}, kOrange));
    EXPECT_TRUE(PixelIs(view, {176, 160}, kBackground));
    EXPECT_TRUE(PixelIs(view, {320, 212}, kBackground));
    EXPECT_GT(CountNear(view, {200, 120, 240, 80}, {255, 255, 255, 255}), 100);
    // Elsewhere: background.
    EXPECT_TRUE(PixelIs(view, {320, 900}, kBackground));
    EXPECT_TRUE(PixelIs(view, {600, 40}, kBackground));

    // The saved file holds the same frame (PNG rows run top first).
    SDL_Surface* saved = IMG_Load(png.string().c_str());
    ASSERT_NE(saved, nullptr);
    auto image = Image::Adopt(saved);
    EXPECT_EQ(image->Width(), 640);
    EXPECT_EQ(image->Height(), 960);
    // Turns the upward y into a row counted from the top: 960 - 1 - 680 is row 279.
    EXPECT_TRUE(Near(image->PixelAt(120, 960 - 1 - 680), kRed));
    EXPECT_TRUE(Near(image->PixelAt(320, 960 - 1 - 900), kBackground));
}

TEST(RenderSceneTest, SortingOrderThenDepthThenCreationDecideWhatIsOnTop) {
    TempAssets assets;
    assets.WriteSprite("A", 40, 40, kRed);
    assets.WriteSprite("B", 40, 40, kGreen);
    Harness h;
    HeadlessView view(h);
    MakeCamera(h);
    struct Case {
        const char* what;
        int orderA, orderB;
        float zA, zB;
        bool aFirst;  // A created before B
        Color32 top;
    };
    // Each row is built to rule out a weaker explanation. In the first, A has the higher order but
    // is both farther away and created earlier, so only the order can put it on top.
    const Case cases[] = {
        {"higher sorting order wins over nearer z", 1, 0, 5.0f, -5.0f, true, kRed},
        {"same order: nearer (smaller) z on top", 0, 0, -1.0f, 1.0f, true, kRed},
        {"same order: nearer z on top regardless of creation", 0, 0, 1.0f, -1.0f, true, kGreen},
        {"same order and z: later created on top", 0, 0, 0.0f, 0.0f, true, kGreen},
        {"same order and z, B first: A on top", 0, 0, 0.0f, 0.0f, false, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject *a, *b;
        if (c.aFirst) {
            a = MakeSprite(h, "A", {0, 0, c.zA}, c.orderA);
            b = MakeSprite(h, "B", {0, 0, c.zB}, c.orderB);
        } else {
            b = MakeSprite(h, "B", {0, 0, c.zB}, c.orderB);
            a = MakeSprite(h, "A", {0, 0, c.zA}, c.orderA);
        }
        // Both sprites are 40 px squares centred on the same point, so the centre pixel shows
        // whichever was drawn last.
        view.Render();
        EXPECT_TRUE(PixelIs(view, {320, 480}, c.top));
        // Plain Destroy waits for the end of a frame, and no frame is stepped here, so these
        // sprites would still be drawn in the next row.
        a->DestroyImmediate();
        b->DestroyImmediate();
    }
}

TEST(RenderSceneTest, DisabledRenderersInactiveObjectsAndCulledLayersAreNotDrawn) {
    TempAssets assets;
    assets.WriteSprite("A", 40, 40, kRed);
    Harness h;
    HeadlessView view(h);
    Camera* camera = MakeCamera(h);
    auto* parent = h.CreateObject("Parent");
    auto* object = MakeSprite(h, "A", {0, 0, 0});
    object->SetParent(parent);
    auto* renderer = object->GetComponent<SpriteRenderer>();

    view.Render();
    EXPECT_TRUE(PixelIs(view, {320, 480}, kRed));
    renderer->SetEnabled(false);
    view.Render();
    EXPECT_TRUE(PixelIs(view, {320, 480}, kBackground));
    renderer->SetEnabled(true);
    // Hides the child through its parent. The renderer stays enabled, and the object is never
    // switched off itself.
    parent->SetActive(false);
    view.Render();
    EXPECT_TRUE(PixelIs(view, {320, 480}, kBackground));
    parent->SetActive(true);
    renderer->SetLayer(5);
    // Every bit but the fifth is set, so the camera draws all layers except the one the renderer
    // was just moved to.
    camera->SetCullingMask(~(1u << 5));
    view.Render();
    EXPECT_TRUE(PixelIs(view, {320, 480}, kBackground));
    camera->SetCullingMask(1u << 5);
    view.Render();
    EXPECT_TRUE(PixelIs(view, {320, 480}, kRed));
    // The count covers renderers drawn in the last frame, and here the sprite on layer 5 is the
    // only one.
    EXPECT_EQ(view.System().LastStats().renderers, 1);
    // Renderers made and gone between frames.
    camera->SetCullingMask(~0u);
    auto* more = MakeSprite(h, "A", {2, 0, 0});
    view.Render();
    EXPECT_EQ(view.System().LastStats().renderers, 2);
    more->DestroyImmediate();
    object->Destroy();  // gone at the end of the frame
    // Carries out the Destroy above. DestroyImmediate needed no such step.
    h.Step();
    view.Render();
    EXPECT_EQ(view.System().LastStats().renderers, 0);
    EXPECT_TRUE(PixelIs(view, {320, 480}, kBackground));
}

TEST(RenderSceneTest, CamerasDrawByDepthIntoTheirViewports) {
    TempAssets assets;
    assets.WriteSprite("A", 40, 40, kRed);
    Harness h;
    HeadlessView view(h);
    Camera* world = MakeCamera(h);
    // Leaves the sprite, which goes on layer 1 below, to the overlay camera alone. Otherwise it
    // would also appear at the screen centre.
    world->SetCullingMask(1u << 0);
    // A second camera drawing only layer 1 into the top half, without clearing.
    auto* overlayObject = h.CreateObject("Overlay Camera");
    overlayObject->SetPosition({0, 0, -10});
    auto* overlay = overlayObject->AddComponent<Camera>();
    // Makes the overlay draw after the world camera, whose clearing would otherwise wipe out the
    // sprite.
    overlay->SetDepth(1);
    overlay->SetClearMode(CameraClear::Nothing);
    overlay->SetCullingMask(1u << 1);
    // The viewport is in fractions of the screen with y up, so it covers y 480 to 960.
    overlay->SetViewport({0.0f, 0.5f, 1.0f, 0.5f});
    auto* a = MakeSprite(h, "A", {0, 0, 0});
    a->GetComponent<SpriteRenderer>()->SetLayer(1);

    view.Render();
    // The overlay camera's view (6.4 x 9.6 units squeezed into 640 x 480 px
    // keeps its height: 4.8 half height over 240 px) puts the sprite at its
    // viewport's centre (320, 720), 20 px tall, and nothing at the screen
    // centre.
    EXPECT_TRUE(PixelIs(view, {320, 720}, kRed));
    EXPECT_TRUE(PixelIs(view, {320, 480}, kBackground));
    // The sprite is 0.4 units high and a unit is 480 / 9.6 = 50 px here, so it reaches 10 px from
    // its centre and 14 is outside.
    EXPECT_TRUE(PixelIs(view, {320, 720 + 14}, kBackground));
    // The camera marked with SetMain stays the main one, though another draws after it.
    EXPECT_EQ(Camera::Main(), world);
}

TEST(RenderSceneTest, NoCameraClearsToTheClearColourAndCanvasStillDraws) {
    Harness h;
    HeadlessView view(h);
    view.System().SetClearColor({0, 0, 0, 1});
    auto* canvas = h.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* panel = canvas->CreateChild("Panel");
    panel->AddComponent<UIImage>()->SetColor(kGreen.ToColor());
    // The canvas is laid out on the screen itself and needs no camera. The panel covers x 270 to
    // 370 and y 430 to 530, well clear of the corner point checked below.
    panel->GetComponent<RectTransform>()->Place(AnchorPoint::MiddleCenter, {}, {100, 100});
    h.Step();
    EXPECT_TRUE(PixelIs(view, {320, 480}, kGreen));
    EXPECT_TRUE(PixelIs(view, {10, 10}, {0, 0, 0, 255}));
    EXPECT_EQ(view.System().LastStats().cameras, 0);
    EXPECT_EQ(view.System().LastStats().canvases, 1);
}

TEST(RenderSceneTest, AFadeTweenFadesASpriteOnScreen) {
    TempAssets assets;
    assets.WriteSprite("A", 40, 40, {255, 255, 255, 255});
    Harness h;
    HeadlessView view(h);
    // White over black makes the sprite's alpha readable as brightness: an alpha of 0.5 gives
    // about 128.
    MakeCamera(h)->SetBackgroundColor({0, 0, 0, 1});
    auto* object = MakeSprite(h, "A", {0, 0, 0});
    Tweens::Fade(object->GetComponent<SpriteRenderer>(), 0.0f, 1.0f).SetEase(Ease::Linear);
    h.Advance(0.5);
    Color32 half = view.PixelAt(Vec2{320, 480});
    // The 12 levels allowed are nearly 5 percent of the fade, room for time advancing in whole
    // frames.
    EXPECT_NEAR(half.r, 128, 12);
    // Brings the total to 1.1 seconds, past the end of the one second fade, so the alpha must have
    // stopped at 0.
    h.Advance(0.6);
    EXPECT_TRUE(PixelIs(view, {320, 480}, {0, 0, 0, 255}));
}

TEST(RenderSceneTest, RotatedAndScaledParentsCarryTheirSprites) {
    TempAssets assets;
    assets.WriteSprite("Bar", 100, 20, kRed);  // 1 x 0.2 units
    Harness h;
    HeadlessView view(h);
    MakeCamera(h);
    auto* parent = h.CreateObject("Parent");
    parent->SetLocalScale(2.0f);
    parent->SetLocalRotationZ(90);
    auto* bar = MakeSprite(h, "Bar", {0, 0, 0});
    // False keeps the bar's local values as they are, so it takes on the parent's doubling and
    // quarter turn.
    bar->SetParent(parent, false);
    view.Render();
    // Now 0.4 wide and 2 tall: screen x 300..340, y 380..580.
    EXPECT_TRUE(PixelIs(view, {320, 570}, kRed));
    // 90 px from the centre. The bar gets there only if both scaled and turned: turned alone it
    // would reach 50 px, scaled alone just 20 px up or down.
    EXPECT_TRUE(PixelIs(view, {320, 390}, kRed));
    EXPECT_TRUE(PixelIs(view, {420, 480}, kBackground));
    EXPECT_TRUE(PixelIs(view, {345, 480}, kBackground));
}

TEST(RenderSceneTest, PerspectiveCameraDrawsFartherSpritesSmaller) {
    TempAssets assets;
    assets.WriteSprite("Ball", 100, 100, kRed);  // 1 x 1 unit
    Harness h;
    HeadlessView view(h);
    Camera* camera = MakeCamera(h);
    camera->SetProjection(Projection::Perspective);
    // At 90 degrees the view's half height equals the depth, so 480 px cover 10 units at depth 10
    // and 20 units at depth 20.
    camera->SetFieldOfView(90);
    // Depth 10: one unit is 48 px; depth 20: 24 px.
    MakeSprite(h, "Ball", {-4.0f, 0, 0});
    // At 24 px a unit this lands 192 px right of the centre, and the near ball at 48 px a unit
    // lands 192 px left, so they cannot overlap.
    MakeSprite(h, "Ball", {8.0f, 0, 10});
    view.Render();
    Vec3 nearCentre = camera->WorldToScreenPoint({-4.0f, 0, 0});
    Vec3 farCentre = camera->WorldToScreenPoint({8.0f, 0, 10});
    // The near ball reaches 24 px from its centre, so 22 is inside and 26 outside. The far one
    // reaches 12 px, hence 10 and 14. Taking the centres from WorldToScreenPoint also checks that
    // it agrees with what is drawn.
    EXPECT_TRUE(PixelIs(view, {nearCentre.x + 22, nearCentre.y}, kRed));
    EXPECT_TRUE(PixelIs(view, {nearCentre.x + 26, nearCentre.y}, kBackground));
    EXPECT_TRUE(PixelIs(view, {farCentre.x + 10, farCentre.y}, kRed));
    EXPECT_TRUE(PixelIs(view, {farCentre.x + 14, farCentre.y}, kBackground));
    // Tilting the camera moves the picture; a sprite behind it is not drawn.
    camera->SetPitch(-20);
    // The camera is at z -10, so this ball is ten units behind it.
    MakeSprite(h, "Ball", {0, 0, -20});
    view.Render();
    Vec3 tilted = camera->WorldToScreenPoint({-4.0f, 0, 0});
    // A negative pitch turns the view up, so the picture moves down, here by about 480 * tan(20°),
    // or 175 px. nearCentre was taken before the tilt.
    EXPECT_LT(tilted.y, nearCentre.y - 50);
    EXPECT_TRUE(PixelIs(view, {tilted.x, tilted.y}, kRed));
}
