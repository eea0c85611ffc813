// The UI canvas: scaling, rect layout, drawing, masks, hits and order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Harness.h"
#include "engine/core/Tween.h"
#include "engine/render/Canvas.h"
#include "engine/render/Host.h"

using namespace engine;

namespace {

// Screen settings are static and outlive a test, so the destructor puts them back even when an
// assertion leaves the test early. It is declared before Ui, so the canvas and its objects are
// gone by the time the screen resets.
struct ScreenGuard {
    ~ScreenGuard() { Screen::Reset(); }
};

void ExpectRect(Rect got, Rect want, float tolerance = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.width, want.width, tolerance);
    EXPECT_NEAR(got.height, want.height, tolerance);
}

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Compares colour channels and ignores alpha. The tolerance of 3 per channel absorbs rounding from
// blending and scaling.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Members initialise in the order they are declared: the harness must exist before it can create
// the canvas object, and that object before it can take the Canvas component. Keep this order when
// adding fields.
struct Ui {
    Harness h;
    GameObject* canvasObject = h.CreateObject("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();

    // A null parent places the panel directly under the canvas. The image is added before the
    // RectTransform is fetched, because nothing here adds a RectTransform explicitly.
    GameObject* Panel(const std::string& name, GameObject* parent, AnchorPoint anchor, Vec2 position, Vec2 size,
                      Color32 color = kRed) {
        auto* object = (parent ? parent : canvasObject)->CreateChild(name);
        object->AddComponent<UIImage>()->SetColor(color.ToColor());
        object->GetComponent<RectTransform>()->Place(anchor, position, size);
        return object;
    }
    static RectTransform* Rt(GameObject* o) { return o->GetComponent<RectTransform>(); }
};

}  // namespace

TEST(RenderCanvasTest, ScaleFactorFollowsTheScreenAndTheMatchMode) {
    ScreenGuard guard;
    Ui ui;
    struct Case {
        int w, h;
        CanvasMatchMode mode;
        float match;
        float scale;
    };
    // The design size is 640 x 960, so 1080 x 1920 gives ratios of 1.6875 across and 2 down. Match
    // 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean, about 1.837. On
    // 1080 x 2400 the ratios are 1.6875 and 2.5: Expand takes the smaller and Shrink the larger,
    // whatever the match value.
    const Case cases[] = {
        {640, 960, CanvasMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
        {1080, 1920, CanvasMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.6875f * 2.0f)},
        {1080, 1920, CanvasMatchMode::MatchWidthOrHeight, 0.0f, 1.6875f},
        {1080, 1920, CanvasMatchMode::MatchWidthOrHeight, 1.0f, 2.0f},
        {1080, 2400, CanvasMatchMode::Expand, 0.0f, 1.6875f},
        {1080, 2400, CanvasMatchMode::Shrink, 0.0f, 2.5f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        ui.canvas->SetMatchMode(c.mode);
        ui.canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-3f);
        // The canvas size is in design pixels, so multiplying by the scale must give back the
        // screen. At scale 1.6875 a 1080 x 1920 screen is a canvas of 640 x 1137.8.
        EXPECT_NEAR(ui.canvas->Size().x * c.scale, c.w, 0.01f);
        EXPECT_NEAR(ui.canvas->Size().y * c.scale, c.h, 0.01f);
    }
}

TEST(RenderCanvasTest, RectTransformsLayOutInDesignPixels) {
    ScreenGuard guard;
    Ui ui;
    // Offsets run from the anchor to the same corner of the panel, with y pointing up: the top is
    // 960 - 20 = 940, so the bottom edge lies at 940 - 50 = 890.
    auto* corner = ui.Panel("Corner", nullptr, AnchorPoint::UpperLeft, {10, -20}, {100, 50});
    ExpectRect(Ui::Rt(corner)->ScreenRect(), {10, 890, 100, 50});
    auto* full = ui.canvasObject->CreateChild("Full");
    full->AddComponent<RectTransform>()->Stretch();
    ExpectRect(Ui::Rt(full)->ScreenRect(), {0, 0, 640, 960});

    // Inside a 200 x 100 parent at the centre: a stretched child with a
    // -20 size delta, and a lower-left child with pivot (0, 0) at (5, 5).
    auto* parent = ui.Panel("Parent", nullptr, AnchorPoint::MiddleCenter, {0, 0}, {200, 100});
    // The parent covers x 220 to 420 and y 430 to 530. With anchors on opposite corners the size
    // delta is added to the parent's size, giving 180 x 80, which leaves 10 pixels free on all
    // sides.
    auto* inset = parent->CreateChild("Inset");
    auto* insetRt = inset->AddComponent<RectTransform>();
    insetRt->SetAnchors({0, 0}, {1, 1});
    insetRt->SetSizeDelta({-20, -20});
    insetRt->SetAnchoredPosition({0, 0});
    ExpectRect(insetRt->ScreenRect(), {230, 440, 180, 80});
    auto* badge = parent->CreateChild("Badge");
    auto* badgeRt = badge->AddComponent<RectTransform>();
    badgeRt->SetAnchors({0, 0}, {0, 0});
    badgeRt->SetPivot({0, 0});
    badgeRt->SetSizeDelta({30, 30});
    badgeRt->SetAnchoredPosition({5, 5});
    ExpectRect(badgeRt->ScreenRect(), {225, 435, 30, 30});
    EXPECT_EQ(badgeRt->Size(), (Vec2{30, 30}));
    // Resizing keeps the pivot in place. With the pivot at the lower left, the corner stays at
    // (225, 435) while the far edges move.
    badgeRt->SetSize({40, 20});
    ExpectRect(badgeRt->ScreenRect(), {225, 435, 40, 20});

    // On a bigger screen the same layout scales with the canvas.
    Screen::SetSize(1280, 1920);
    ExpectRect(Ui::Rt(corner)->ScreenRect(), {20, 1780, 200, 100});
    ExpectRect(insetRt->ScreenRect(), {460, 880, 360, 160});
}

TEST(RenderCanvasTest, APanelAnchoredToTheSafeAreaCoversExactlyIt) {
    ScreenGuard guard;
    Ui ui;
    Screen::SetSize(1080, 2400);
    Screen::SetSafeArea(Rect{0, 96, 1080, 2244});
    Rect safe = Screen::SafeArea();
    auto* panel = ui.canvasObject->CreateChild("SafePanel");
    auto* rt = panel->AddComponent<RectTransform>();
    // Anchors are fractions of the parent, and the canvas spans the whole screen, so dividing by
    // screen pixels works at any canvas scale. Here y runs from 96 / 2400 = 0.04 to 2340 / 2400 =
    // 0.975. The zero size delta and position below keep the edges exactly on the anchors.
    rt->SetAnchors({safe.x / 1080, safe.y / 2400}, {safe.XMax() / 1080, safe.YMax() / 2400});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    ExpectRect(rt->ScreenRect(), safe, 0.05f);
    // A top bar pinned to the panel's top edge stays inside the safe area.
    auto* bar = ui.Panel("TopBar", panel, AnchorPoint::UpperCenter, {0, 0}, {640, 100});
    EXPECT_NEAR(Ui::Rt(bar)->ScreenRect().YMax(), safe.YMax(), 0.05f);
}

TEST(RenderCanvasTest, DirectMovesAndScalesOfUiObjectsAreKept) {
    ScreenGuard guard;
    Ui ui;
    auto* popup = ui.Panel("Popup", nullptr, AnchorPoint::MiddleCenter, {0, 0}, {200, 100});
    auto* rt = Ui::Rt(popup);
    // A position written straight to the object must read back as the anchored position, not be
    // overwritten by layout. The centre moves to (350, 470), so the lower-left corner is (250,
    // 420).
    popup->SetLocalPosition({30, -10, 0});
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{30, -10}));
    ExpectRect(rt->ScreenRect(), {250, 420, 200, 100});
    // A tween moving it in design pixels goes through the layout untouched.
    Tweens::LocalMove(popup, {0, 100, 0}, 0.2f);
    // Advancing past the 0.2 s duration finishes the tween. The explicit layout after it would
    // expose a pass that restored the old position.
    ui.h.Advance(0.3);
    ui.canvas->Layout();
    EXPECT_NEAR(rt->AnchoredPosition().y, 100, 1e-3f);
    // The opening bounce scales around the pivot.
    popup->SetLocalScale(Vec3{1.3f, 1.3f, 1});
    ExpectRect(rt->ScreenRect(), {320 - 130, 580 - 65, 260, 130});
    // The offset from the anchor survives a change of screen size.
    popup->SetLocalScale(1.0f);
    Screen::SetSize(1280, 1920);
    // The scale is now 2: the centre is at 640 across and 960 + 2 * 100 = 1160 up, and the panel
    // measures 400 x 200.
    ExpectRect(rt->ScreenRect(), {440, 960 + 200 - 100, 400, 200});
}

TEST(RenderCanvasTest, ImagesAndTextsDrawInCanvasSpace) {
    ScreenGuard guard;
    Ui ui;
    HeadlessView view(ui.h);
    auto image = Image::Solid(30, 30, kGreen);
    auto* frame = ui.Panel("Frame", nullptr, AnchorPoint::LowerLeft, {0, 0}, {100, 60});
    auto* uiImage = frame->GetComponent<UIImage>();
    uiImage->SetSprite(std::make_shared<Sprite>("Green", image, Vec2{0.5f, 0.5f}, SpriteBorder{10, 10, 10, 10}));
    uiImage->SetDrawMode(SpriteDrawMode::Sliced);
    // Panel tints its image red by default. White lets the sprite's own green through, which the
    // pixel checks expect.
    uiImage->SetColor({1, 1, 1, 1});
    auto* textObject = ui.canvasObject->CreateChild("Text");
    auto* text = textObject->AddComponent<UIText>("Lives are full");
    text->SetAnchor(AnchorPoint::UpperLeft);
    text->SetFontSize(24);
    textObject->GetComponent<RectTransform>()->Place(AnchorPoint::UpperLeft, {0, 0}, {120, 200});
    ui.h.Step();
    // These two points lie in opposite corner pieces of the sliced 100 x 60 frame; the third is 2
    // pixels past its right edge.
    EXPECT_TRUE(Near(view.PixelAt(Vec2{2, 2}), kGreen));
    EXPECT_TRUE(Near(view.PixelAt(Vec2{98, 58}), kGreen));
    EXPECT_TRUE(Near(view.PixelAt(Vec2{102, 30}), kBlack));
    // The text wraps at its 120 px rectangle and hangs from its top-left.
    EXPECT_GE(text->Block().Lines().size(), 2u);
    EXPECT_LE(text->PixelSize().x, 120);
    int lit = 0;
    // Rows count upwards, so 900 to 959 are the top 60 rows, where the text hangs. Counting bright
    // pixels shows that glyphs were drawn without depending on their exact shapes.
    for (int y = 960 - 60; y < 960; ++y)
        for (int x = 0; x < 120; ++x) lit += view.PixelAt(x, y).r > 128;
    EXPECT_GT(lit, 100);

    // On a screen twice the design size everything doubles.
    Screen::SetSize(1280, 1920);
    ui.h.Step();
    EXPECT_TRUE(Near(view.PixelAt(Vec2{196, 116}), kGreen));
    EXPECT_TRUE(Near(view.PixelAt(Vec2{204, 60}), kBlack));
}

TEST(RenderCanvasTest, MasksClipDrawingAndHits) {
    ScreenGuard guard;
    Ui ui;
    HeadlessView view(ui.h);
    auto* area = ui.canvasObject->CreateChild("ScrollArea");
    area->AddComponent<RectTransform>()->Place(AnchorPoint::MiddleCenter, {0, 0}, {200, 100});
    area->AddComponent<RectMask>();
    // The content covers x 120 to 520 and y 280 to 680, while the mask shows x 220 to 420 and y
    // 430 to 530. The black samples at x 215 and y 535 are therefore inside the content but just
    // outside the mask.
    auto* content = ui.Panel("Content", area, AnchorPoint::MiddleCenter, {0, 0}, {400, 400}, kGreen);
    view.Render();
    EXPECT_TRUE(Near(view.PixelAt(Vec2{320, 480}), kGreen));
    EXPECT_TRUE(Near(view.PixelAt(Vec2{225, 435}), kGreen));
    EXPECT_TRUE(Near(view.PixelAt(Vec2{215, 480}), kBlack));
    EXPECT_TRUE(Near(view.PixelAt(Vec2{320, 535}), kBlack));
    auto* contentImage = content->GetComponent<UIImage>();
    EXPECT_EQ(Canvas::RaycastAll({320, 480}), (std::vector<Graphic*>{contentImage}));
    EXPECT_TRUE(Canvas::RaycastAll({320, 600}).empty());  // inside the content, outside the mask
    // Without the mask the content shows in full.
    area->GetComponent<RectMask>()->SetEnabled(false);
    view.Render();
    EXPECT_TRUE(Near(view.PixelAt(Vec2{320, 600}), kGreen));
    EXPECT_EQ(Canvas::RaycastAll({320, 600}).size(), 1u);
}

TEST(RenderCanvasTest, DrawOrderAndHitsFollowCanvasOrderThenHierarchy) {
    ScreenGuard guard;
    Ui ui;
    HeadlessView view(ui.h);
    auto* back = ui.Panel("Back", nullptr, AnchorPoint::MiddleCenter, {0, 0}, {100, 100}, kRed);
    auto* front = ui.Panel("Front", nullptr, AnchorPoint::MiddleCenter, {0, 0}, {50, 50}, kGreen);
    auto* backImage = back->GetComponent<UIImage>();
    auto* frontImage = front->GetComponent<UIImage>();
    // DrawOrder runs from back to front, while RaycastAll lists the topmost graphic first, so the
    // same two images appear in opposite orders.
    EXPECT_EQ(ui.canvas->DrawOrder(), (std::vector<Graphic*>{backImage, frontImage}));
    view.Render();
    EXPECT_TRUE(Near(view.PixelAt(Vec2{320, 480}), kGreen));
    EXPECT_EQ(Canvas::RaycastAll({320, 480}), (std::vector<Graphic*>{frontImage, backImage}));
    // The first sibling draws first, so the larger red panel now covers the green one completely.
    front->SetAsFirstSibling();
    view.Render();
    EXPECT_TRUE(Near(view.PixelAt(Vec2{320, 480}), kRed));
    EXPECT_EQ(Canvas::RaycastAll({320, 480}).front(), backImage);

    // A second canvas with a higher sorting order draws over the first.
    auto* popupCanvasObject = ui.h.CreateObject("PopupCanvas");
    auto* popupCanvas = popupCanvasObject->AddComponent<Canvas>();
    popupCanvas->SetSortingOrder(10);
    auto* blind = popupCanvasObject->CreateChild("Blind");
    auto* blindImage = blind->AddComponent<UIImage>();
    blindImage->SetColor({0, 0, 0, 0.5f});
    blind->GetComponent<RectTransform>()->Stretch();
    view.Render();
    // Half-opaque black over red 255 leaves about 128, which shows that the second canvas was
    // blended over the first.
    EXPECT_NEAR(view.PixelAt(Vec2{320, 480}).r, 128, 3);
    EXPECT_EQ(Canvas::RaycastAll({320, 480}).front(), blindImage);
    // Not a raycast target: hits pass through; inactive: neither drawn nor hit.
    blindImage->SetRaycastTarget(false);
    EXPECT_EQ(Canvas::RaycastAll({320, 480}).front(), backImage);
    blind->SetActive(false);
    view.Render();
    EXPECT_TRUE(Near(view.PixelAt(Vec2{320, 480}), kRed));
    // Canvases are listed by ascending sorting order, and the popup canvas stays listed although
    // its one child is inactive. An order of -1 then moves it in front of the first canvas in the
    // list, so it draws beneath.
    EXPECT_EQ(Canvas::ActiveCanvases(), (std::vector<Canvas*>{ui.canvas, popupCanvas}));
    popupCanvas->SetSortingOrder(-1);
    EXPECT_EQ(Canvas::ActiveCanvases(), (std::vector<Canvas*>{popupCanvas, ui.canvas}));
}

TEST(RenderCanvasTest, UiColourTweensAndAlpha) {
    Ui ui;
    auto* panel = ui.Panel("Panel", nullptr, AnchorPoint::MiddleCenter, {}, {10, 10});
    auto* image = panel->GetComponent<UIImage>();
    auto* text = panel->CreateChild("Label")->AddComponent<UIText>("x");
    Tweens::Fade(image, 0.25f, 0.1f);
    Tweens::ColorTo(text, {0, 0, 1, 1}, 0.1f);
    // Running 0.2 s past tweens of 0.1 s leaves both at their end values, so the checks need no
    // allowance for progress.
    ui.h.Advance(0.2);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.25f);
    EXPECT_EQ(text->GetColor(), (Color{0, 0, 1, 1}));
    text->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(text->Style().color.a, 0.5f);
}

TEST(RenderCanvasTest, AHiddenPanelShownAgainIsPlacedInItsParentAsItIsNow) {
    // Hidden subtrees are left out of each frame's layout: a badge hidden
    // while its panel grows is drawn, once shown, at the grown panel's corner.
    ScreenGuard guard;
    Ui ui;
    HeadlessView view(ui.h);
    auto* panel = ui.Panel("Panel", nullptr, AnchorPoint::MiddleCenter, {0, 0}, {200, 100}, kRed);
    auto* badge = ui.Panel("Badge", panel, AnchorPoint::UpperRight, {0, 0}, {20, 20}, kGreen);
    view.Render();
    // The badge fills x 400 to 420 and y 510 to 530, the upper-right corner of the 200 x 100
    // panel.
    EXPECT_TRUE(Near(view.PixelAt({415, 525}), kGreen)) << "the badge at the panel's corner";
    badge->SetActive(false);
    view.Render();
    Ui::Rt(panel)->SetSizeDelta({400, 300});  // now x 120 to 520, y 330 to 630
    // This frame lays out the grown panel while the badge is still hidden, so the badge's last
    // placement is out of date when it is shown again.
    view.Render();
    badge->SetActive(true);
    view.Render();
    // The corner has moved to (520, 630), so the badge now covers x 500 to 520 and y 610 to 630.
    // Its old spot lies inside the larger panel and must show red.
    EXPECT_TRUE(Near(view.PixelAt({515, 625}), kGreen)) << "at the grown panel's corner";
    EXPECT_TRUE(Near(view.PixelAt({415, 525}), kRed)) << "not where it was";
}
