// Cameras, screen conversions, camera anchors and the screen description.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

struct ScreenGuard {
    ~ScreenGuard() { Screen::Reset(); }
};

void ExpectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

Camera* MakeCamera(Harness& h, Vec3 at = {0, 0, -10}) {
    auto* object = h.CreateObject("Camera");
    object->SetPosition(at);
    return object->AddComponent<Camera>();
}

}  // namespace

TEST(RenderCameraTest, OrthographicCameraShowsTheDesignFrameAtAHundredPixelsPerUnit) {
    ScreenGuard guard;
    Harness h;
    Camera* camera = MakeCamera(h);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4.8f);
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    const Case cases[] = {
        {{0, 0, 0}, {320, 480, 10}},
        {{-3.2f, -4.8f, 0}, {0, 0, 10}},
        {{3.2f, 4.8f, 0}, {640, 960, 10}},
        {{1.0f, -2.0f, 5}, {420, 280, 15}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    EXPECT_NEAR(camera->WorldUnitsPerPixel(), 0.01f, 1e-6f);
    // A moved camera moves the view.
    camera->GetGameObject()->SetPosition({1, 1, -10});
    ExpectNear(camera->WorldToScreenPoint({1, 1, 0}), {320, 480, 10});
    // A taller screen keeps the visible height; the width follows the aspect.
    Screen::SetSize(1080, 2400);
    ExpectNear(camera->WorldToScreenPoint({1, 5.8f, 0}), {540, 2400, 10});
    EXPECT_NEAR(camera->ScreenToWorldPoint({1080, 1200, 0}).x, 1 + 4.8f * 1080 / 2400, 1e-3f);
}

TEST(RenderCameraTest, OrthographicRayRunsAlongTheViewFromTheNearPlane) {
    ScreenGuard guard;
    Harness h;
    Camera* camera = MakeCamera(h);
    Ray ray = camera->ScreenPointToRay({420, 280});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.origin, {1, -2, -10 + camera->NearClip()});
}

TEST(RenderCameraTest, PerspectiveCameraProjectsByDepth) {
    ScreenGuard guard;
    Harness h;
    Camera* camera = MakeCamera(h, {0, 0, -10});
    camera->SetProjection(Projection::Perspective);
    camera->SetFieldOfView(90);  // tan(45) = 1: at depth d the half height is d
    // Depth 10: half height 10 units over 480 px.
    ExpectNear(camera->WorldToScreenPoint({0, 10, 0}), {320, 960, 10});
    ExpectNear(camera->WorldToScreenPoint({0, 5, 0}), {320, 720, 10});
    // Twice as far, half as far from the centre.
    ExpectNear(camera->WorldToScreenPoint({0, 5, 10}), {320, 600, 20});
    // The width follows the aspect (640 / 960).
    ExpectNear(camera->WorldToScreenPoint({10 * 640.0f / 960.0f, 0, 0}), {640, 480, 10});
    // Round trips at several depths.
    for (float depth : {1.0f, 7.5f, 40.0f}) {
        Vec3 world = camera->ScreenToWorldPoint({100, 800, depth});
        ExpectNear(camera->WorldToScreenPoint(world), {100, 800, depth}, 2e-3f);
    }
    // Rays start at the camera and pass through the screen point.
    Ray ray = camera->ScreenPointToRay({320, 720});
    ExpectNear(ray.origin, {0, 0, -10});
    ExpectNear(ray.GetPoint(std::sqrt(125.0f)), {0, 5, 0}, 2e-3f);
    EXPECT_NEAR(camera->WorldUnitsPerPixel(10), 20.0f / 960.0f, 1e-5f);
}

TEST(RenderCameraTest, PitchedPerspectiveCameraLooksUpOrDown) {
    ScreenGuard guard;
    Harness h;
    Camera* camera = MakeCamera(h, {0, 0, -10});
    camera->SetProjection(Projection::Perspective);
    camera->SetPitch(-15);
    EXPECT_FLOAT_EQ(camera->Pitch(), 345.0f);
    // Looking 15 degrees up: a point straight along the view sits at the centre.
    Vec3 forward = camera->Forward();
    EXPECT_NEAR(forward.y, std::sin(15 * kDegToRad), 1e-5f);
    Vec3 along = Vec3{0, 0, -10} + forward * 20.0f;
    ExpectNear(camera->WorldToScreenPoint(along), {320, 480, 20}, 2e-3f);
    // A point level with the camera is now below the centre.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, 10}).y, 480.0f);
    Vec3 back = camera->ScreenToWorldPoint({200, 300, 12});
    ExpectNear(camera->WorldToScreenPoint(back), {200, 300, 12}, 2e-3f);
    // A point behind the camera has negative depth.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -20}).z, 0.0f);
}

TEST(RenderCameraTest, MainCameraPrefersTheMarkedOneThenTheLowestDepth) {
    Harness h;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = MakeCamera(h);
    Camera* b = MakeCamera(h);
    a->SetDepth(2);
    b->SetDepth(1);
    EXPECT_EQ(Camera::Main(), b);
    a->SetMain(true);
    EXPECT_EQ(Camera::Main(), a);
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), b);
    EXPECT_EQ(Camera::ActiveCameras().size(), 1u);
}

TEST(RenderCameraTest, AnchorsPinObjectsToTheViewWithDesignPixelOffsets) {
    ScreenGuard guard;
    Harness h;
    Camera* camera = MakeCamera(h);
    struct Case {
        AnchorPoint anchor;
        Vec2 offset;
        Vec2 world;  // on the 640 x 960 screen
    };
    const Case cases[] = {
        {AnchorPoint::UpperLeft, {0, 0}, {-3.2f, 4.8f}},
        {AnchorPoint::UpperCenter, {0, -70}, {0, 4.1f}},
        {AnchorPoint::UpperRight, {-80, -180}, {2.4f, 3.0f}},
        {AnchorPoint::MiddleLeft, {65, 0}, {-2.55f, 0}},
        {AnchorPoint::MiddleCenter, {10, 20}, {0.1f, 0.2f}},
        {AnchorPoint::MiddleRight, {0, 0}, {3.2f, 0}},
        {AnchorPoint::LowerLeft, {10, 30}, {-3.1f, -4.5f}},
        {AnchorPoint::LowerCenter, {0, 150}, {0, -3.3f}},
        {AnchorPoint::LowerRight, {-65, 230}, {2.55f, -2.5f}},
    };
    for (const Case& c : cases) {
        auto* object = h.CreateObject("Anchored");
        object->SetPosition({0, 0, 3});
        auto* anchor = object->AddComponent<CameraAnchor>();
        anchor->SetAnchor(c.anchor);
        anchor->SetOffset(c.offset);
        ASSERT_TRUE(anchor->Apply());
        ExpectNear(object->Position(), {c.world.x, c.world.y, 3});
    }
    // On a 1080 x 2400 screen the view is 9.6 units tall and 4.32 wide; the
    // offsets stay in design pixels (1/960 of the height).
    Screen::SetSize(1080, 2400);
    auto* object = h.CreateObject("Anchored");
    auto* anchor = object->AddComponent<CameraAnchor>();
    anchor->SetCamera(camera);
    anchor->SetAnchor(AnchorPoint::UpperRight);
    anchor->SetOffset({-80, -180});
    h.Step();  // LateUpdate keeps it placed
    ExpectNear(object->Position(), {4.8f * 1080 / 2400 - 0.8f, 3.0f, 0});
    // Moving the camera drags the anchored object along on the next frame.
    camera->GetGameObject()->SetPosition({0, 10, -10});
    h.Step();
    EXPECT_NEAR(object->Position().y, 13.0f, 1e-3f);
}

TEST(RenderCameraTest, AnchorWithoutAnyCameraLeavesTheObjectAlone) {
    Harness h;
    auto* object = h.CreateObject("Anchored");
    object->SetPosition({1, 2, 3});
    auto* anchor = object->AddComponent<CameraAnchor>();
    EXPECT_FALSE(anchor->Apply());
    h.Step();
    ExpectNear(object->Position(), {1, 2, 3});
}

TEST(RenderCameraTest, ScreenSafeAreaOrientationAndDpi) {
    ScreenGuard guard;
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 640, 960}));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    Screen::SetSize(1080, 2400);
    Screen::SetSafeArea(Rect{0, 100, 1080, 2200});
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 100, 1080, 2200}));
    // A safe area reaching out of the view is clipped to it.
    Screen::SetSafeArea(Rect{-10, 50, 2000, 3000});
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 50, 1080, 2350}));
    Screen::SetSize(2400, 1080);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(Screen::IsPortrait());
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_TRUE(Screen::IsPortrait());
    Screen::SetDpi(-3);
    EXPECT_FLOAT_EQ(Screen::Dpi(), Screen::kDefaultDpi);
    Screen::SetDpi(400);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 400);
    EXPECT_EQ(Screen::FromTopLeft({10, 0}), (Vec2{10, 1080}));
    Screen::Reset();
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 640, 960}));
}
