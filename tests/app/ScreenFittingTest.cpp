/*
 * Checks how panels, objects and canvases are fitted to the screen. The fixture resets the static
 * engine screen before and after each test, so a size set in one does not reach the next. The
 * panel tests read the safe area from that screen and compare normalized anchors. The resizer and
 * canvas tests compare scale factors against a 640 by 960 design.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/ui/SafeArea.h"
#include "engine/core/Harness.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"

using Voxtel::Util::CanvasUtils;

namespace {

class ScreenFittingTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::Reset(); }
    void TearDown() override { engine::Screen::Reset(); }

    // The anchors are already expected right after this returns, with no frame run, so a test sets
    // the screen size and safe area first.
    engine::RectTransform* MakePanel() {
        auto* canvas = h.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* panel = canvas->CreateChild("SafePanel");
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->Stretch();  // a full-size panel
        panel->AddComponent<Voxtel::Util::SafeArea>();
        return rect;
    }

    engine::Harness h;
};

void ExpectAnchors(engine::RectTransform* rect, engine::Vec2 min, engine::Vec2 max) {
    EXPECT_NEAR(rect->AnchorMin().x, min.x, 1e-5);
    EXPECT_NEAR(rect->AnchorMin().y, min.y, 1e-5);
    EXPECT_NEAR(rect->AnchorMax().x, max.x, 1e-5);
    EXPECT_NEAR(rect->AnchorMax().y, max.y, 1e-5);
}

}  // namespace

TEST_F(ScreenFittingTest, FullScreenSafeAreaGivesAnchorsZeroAndOne) {
    auto* rect = MakePanel();
    ExpectAnchors(rect, {0, 0}, {1, 1});
}

TEST_F(ScreenFittingTest, PanelCoversTheSafeRectangleAndFollowsARotationOnTheNextFrame) {
    engine::Screen::SetSize(1080, 2400);
    // 100 pixels are left out at each end of the height: the anchors run from 100 / 2400 = 0.0417
    // to (100 + 2200) / 2400 = 0.9583.
    engine::Screen::SetSafeArea(engine::Rect{0, 100, 1080, 2200});
    auto* rect = MakePanel();
    ExpectAnchors(rect, {0, 100.0f / 2400}, {1, 2300.0f / 2400});
    h.Step();
    engine::Screen::SetSize(2400, 1080);
    engine::Screen::SetSafeArea(engine::Rect{100, 0, 2200, 1080});
    ExpectAnchors(rect, {0, 100.0f / 2400}, {1, 2300.0f / 2400});  // not before the next frame
    h.Step();
    ExpectAnchors(rect, {100.0f / 2400, 0}, {2300.0f / 2400, 1});
    // The rectangle then covers exactly the safe area on the screen.
    engine::Rect onScreen = rect->ScreenRect();
    EXPECT_NEAR(onScreen.x, 100, 0.5);
    EXPECT_NEAR(onScreen.width, 2200, 0.5);
}

TEST_F(ScreenFittingTest, ResizerFactorAgainstTheDesignResolution) {
    FZ2::UIResizerByResolution::Settings settings;
    settings.baseResolution = {640, 960};
    FZ2::UIResizerByResolution free(settings);
    // The screen's aspect is 1080 / 2400 = 0.45 and the design's 640 / 960 = 0.6667, so the factor
    // is 0.45 / 0.6667 = 0.675.
    EXPECT_NEAR(free.Factor(1080, 2400), 0.675f, 1e-5);
    settings.setBaseResolutionAsLimitation = true;
    FZ2::UIResizerByResolution limited(settings);
    // With the base resolution as a limit, a factor of 0.675 gives way to 1.
    EXPECT_FLOAT_EQ(limited.Factor(1080, 2400), 1.0f);
    settings.setBaseResolutionAsLimitation = false;
    settings.fitToHeight = true;
    FZ2::UIResizerByResolution toHeight(settings);
    // Fitting to the height turns the ratio round: 0.6667 / 0.45 = 1.4815.
    EXPECT_NEAR(toHeight.Factor(1080, 2400), 1.0f / 0.675f, 1e-4);
}

TEST_F(ScreenFittingTest, ResizerScalesItsObjectOnceOnItsFirstFrame) {
    engine::Screen::SetSize(1080, 2400);
    auto* object = h.CreateObject("Background");
    object->SetLocalScale(engine::Vec3{2, 3, 5});
    FZ2::UIResizerByResolution::Settings settings;
    settings.resizeHeight = false;
    object->AddComponent<FZ2::UIResizerByResolution>(settings);
    // Two frames show that the factor is applied once; a second pass would leave x at 0.911
    // instead of 1.35.
    h.Step(2);
    EXPECT_NEAR(object->LocalScale().x, 2 * 0.675f, 1e-5);
    EXPECT_FLOAT_EQ(object->LocalScale().y, 3);
    // The depth scale becomes 1 whatever it was before, here 5.
    EXPECT_FLOAT_EQ(object->LocalScale().z, 1);
}

TEST(CanvasUtilsTest, ScaleFactorByMatchMode) {
    // The two ratios are 1080 / 640 = 1.6875 and 1920 / 960 = 2; a match of 0.5 gives their
    // geometric mean, the root of 3.375, about 1.837.
    EXPECT_NEAR(CanvasUtils::GetScaleFactor(1080, 1920, {640, 960}, 0.5f, 0), std::sqrt(1.6875f * 2.0f), 1e-4);
    EXPECT_NEAR(CanvasUtils::GetScaleFactor(1080, 1920, {640, 960}, 0.5f, 0), 1.837f, 1e-3);
    EXPECT_FLOAT_EQ(CanvasUtils::GetScaleFactor(1080, 1920, {640, 960}, 0.0f, 0), 1.6875f);
    EXPECT_FLOAT_EQ(CanvasUtils::GetScaleFactor(1080, 1920, {640, 960}, 1.0f, 0), 2.0f);
    // Mode 1 takes the smaller ratio and mode 2 the larger; the match value has no effect on
    // either result.
    EXPECT_FLOAT_EQ(CanvasUtils::GetScaleFactor(1080, 1920, {640, 960}, 0.5f, 1), 1.6875f);
    EXPECT_FLOAT_EQ(CanvasUtils::GetScaleFactor(1080, 1920, {640, 960}, 0.5f, 2), 2.0f);
    engine::LogCapture log;
    // An unknown mode is logged as an error and leaves the canvas unscaled.
    EXPECT_FLOAT_EQ(CanvasUtils::GetScaleFactor(1080, 1920, {640, 960}, 0.5f, 7), 1.0f);
    EXPECT_TRUE(log.Contains("not supported", engine::LogLevel::Error));
}

TEST(NotchMarginTest, NoMarginTopOrBottom) {
    EXPECT_EQ(iPhoneXUIPositionSetter::iPhoneXMargin(true), 0.0f);
    EXPECT_EQ(iPhoneXUIPositionSetter::iPhoneXMargin(false), 0.0f);
}
