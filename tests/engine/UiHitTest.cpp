#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HitShape.h"

using namespace engine;

namespace {

GameObject* Circle(Harness& h, const std::string& name, Vec3 at, float radius) {
    auto* obj = h.CreateObject(name);
    obj->SetPosition(at);
    obj->AddComponent<HitShape>()->SetCircle(radius);
    return obj;
}

GameObject* Box(Harness& h, const std::string& name, Vec3 at, Vec3 size) {
    auto* obj = h.CreateObject(name);
    obj->SetPosition(at);
    obj->AddComponent<HitShape>()->SetBox(size);
    return obj;
}

std::string NameAt(Vec2 p) {
    GameObject* obj = HitTest::OverlapPoint(p);
    return obj ? obj->Name() : "-";
}

TEST(UiHitTest, PointTestFindsTheRightShape) {
    Screen::Reset();
    Harness h;
    Circle(h, "Bubble_A", {0, 0, 0}, 0.5f);
    Circle(h, "Bubble_B", {0.8f, 0, -1}, 0.5f);  // nearer the viewer where they overlap
    auto* diamond = Box(h, "Box_Turned", {3, 0, 0}, {1, 1, 0});
    diamond->SetLocalRotationZ(45.0f);
    auto* big = Circle(h, "Bubble_Big", {-3, 0, 0}, 0.5f);
    big->SetLocalScale(2.0f);
    auto* parent = h.CreateObject("Row");
    parent->SetPosition({0, 5, 0});
    auto* child = Circle(h, "Bubble_Child", {0, 0, 0}, 0.4f);
    child->SetParent(parent, false);
    child->SetLocalPosition({1, 0, 0});

    struct Case {
        Vec2 point;
        const char* name;
    } cases[] = {
        {{-0.4f, 0}, "Bubble_A"},
        {{0.4f, 0}, "Bubble_B"},
        {{1.25f, 0}, "Bubble_B"},
        {{1.35f, 0}, "-"},
        {{3.6f, 0}, "Box_Turned"},     // along the diagonal of the turned square
        {{3.45f, 0.45f}, "-"},         // inside the square unturned, outside turned
        {{-3.9f, 0}, "Bubble_Big"},    // radius 0.5 scaled by 2
        {{-4.1f, 0}, "-"},
        {{1.3f, 5}, "Bubble_Child"},   // follows its parent
        {{0.3f, 5}, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameAt(c.point), c.name) << c.point.x << "," << c.point.y;

    auto all = HitTest::OverlapPointAll({0.4f, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].object->Name(), "Bubble_B");
    EXPECT_EQ(all[1].object->Name(), "Bubble_A");

    // Switched-off shapes and inactive objects are not hit; filters apply.
    h.GetEngine().Find("Bubble_B")->GetComponent<HitShape>()->SetEnabled(false);
    EXPECT_EQ(NameAt({0.4f, 0}), "Bubble_A");
    h.GetEngine().Find("Bubble_A")->SetActive(false);
    EXPECT_EQ(NameAt({0.4f, 0}), "-");
    EXPECT_EQ(HitTest::OverlapPoint({3.6f, 0}, [](const GameObject& o) { return o.Name() != "Box_Turned"; }),
              nullptr);
}

TEST(UiHitTest, RayFromAPitchedPerspectiveCameraFindsTheRightBall) {
    Screen::Reset();
    Harness h;
    auto* rig = h.CreateObject("Camera3D");
    rig->SetPosition({0, -5, -10});
    auto* camera = rig->AddComponent<Camera>();
    camera->SetProjection(Projection::Perspective);
    camera->SetFieldOfView(60.0f);
    Box(h, "LevelBall_1", {0, -5, 0}, {1, 1, 1});
    Box(h, "LevelBall_2", {0, -2.4f, 0}, {1, 1, 1});
    Box(h, "LevelBall_3", {1.5f, -1.0f, 0}, {1, 1, 1});

    Vec2 centre{320, 480};
    HitInfo hit;
    ASSERT_TRUE(HitTest::RaycastFromCamera(*camera, centre, hit));
    EXPECT_EQ(hit.object->Name(), "LevelBall_1");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);  // the ball's front face
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);

    // Tilted up by 15 degrees the centre ray passes over ball 1 and enters
    // ball 2 through its front face.
    camera->SetPitch(345.0f);
    ASSERT_TRUE(HitTest::RaycastFromCamera(*camera, centre, hit));
    EXPECT_EQ(hit.object->Name(), "LevelBall_2");
    float t = 9.5f / std::cos(15.0f * kDegToRad);
    EXPECT_NEAR(hit.distance, t, 1e-3f);

    // Any ball's projected centre leads back to that ball.
    for (const char* name : {"LevelBall_1", "LevelBall_2", "LevelBall_3"}) {
        Vec3 s = camera->WorldToScreenPoint(h.GetEngine().Find(name)->Position());
        ASSERT_TRUE(HitTest::RaycastFromCamera(*camera, s.XY(), hit)) << name;
        EXPECT_EQ(hit.object->Name(), name);
    }
    // Nothing at the top corner, and a point off the viewport is no hit.
    EXPECT_FALSE(HitTest::RaycastFromCamera(*camera, {5, 955}, hit));
    EXPECT_FALSE(HitTest::RaycastFromCamera(*camera, {-10, 480}, hit));
    // A ray that starts past a shape does not hit it; max distance counts.
    EXPECT_FALSE(HitTest::Raycast(Ray{{0, -5, 1}, {0, 0, 1}}, hit));
    EXPECT_FALSE(HitTest::Raycast(Ray{{0, -5, -10}, {0, 0, 1}}, hit, 9.0f));
    EXPECT_TRUE(HitTest::Raycast(Ray{{0, -5, 0}, {0, 0, 1}}, hit));  // from inside
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
}

TEST(UiHitTest, AnOrthographicCameraReachesShapesBehindItsNearPlaneNearestFirst) {
    Screen::Reset();
    Harness h;
    auto* rig = h.CreateObject("Camera2D");
    rig->SetPosition({0, 0, -10});
    auto* camera = rig->AddComponent<Camera>();
    // A bar button behind the camera (drawn all the same) over a field
    // shape in front of it.
    Box(h, "Field", {0, -4, 0}, {6, 2, 1});
    Box(h, "Bar_Button", {0, -4, -50}, {1, 0.6f, 1});
    HitInfo hit;
    const Vec3 s = camera->WorldToScreenPoint({0, -4, 0});
    ASSERT_TRUE(HitTest::RaycastFromCamera(*camera, s.XY(), hit));
    EXPECT_EQ(hit.object->Name(), "Bar_Button");
    const Vec3 beside = camera->WorldToScreenPoint({2, -4, 0});
    ASSERT_TRUE(HitTest::RaycastFromCamera(*camera, beside.XY(), hit));
    EXPECT_EQ(hit.object->Name(), "Field");
}

TEST(UiHitTest, CircleRayHitsAndFlatShapes) {
    Harness h;
    Circle(h, "Flat", {0, 0, 2}, 1.0f);  // a disc in the plane z = 2
    HitInfo hit;
    ASSERT_TRUE(HitTest::Raycast(Ray{{0.9f, 0, -5}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    EXPECT_FALSE(HitTest::Raycast(Ray{{1.1f, 0, -5}, {0, 0, 1}}, hit));
    // A slanted ray through the disc's plane at (0.5, 0).
    Vec3 slant{0.5f, 0, 7};
    Vec3 dir = slant / slant.Length();
    ASSERT_TRUE(HitTest::Raycast(Ray{{0, 0, -5}, dir}, hit));
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 2.0f, 1e-4f);
}

TEST(UiHitTest, WorldButtonsTakeTapsThroughTheCameraUnlessUiCoversThem) {
    Screen::Reset();
    Harness h;
    InputDriver input(h);  // no event system set up: the button adds it
    auto* camObj = h.CreateObject("Main Camera");
    camObj->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>();  // orthographic, 100 px per unit
    auto* ball = Box(h, "LevelBall_7", {1, 1, 0}, {1, 1, 1});
    int clicks = 0;
    ball->AddComponent<Button>()->OnClick().Subscribe([&] { ++clicks; });

    input.Tap(320 + 100, 480 + 100);  // world (1, 1)
    h.Step(2);
    EXPECT_EQ(clicks, 1);
    input.Tap(320 + 200, 480 + 100);  // beside it
    h.Step(2);
    EXPECT_EQ(clicks, 1);

    // A canvas panel over it takes the tap.
    auto* canvas = h.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* panel = canvas->CreateChild("Top_Bar");
    panel->AddComponent<UIImage>();
    panel->GetComponent<RectTransform>()->Place(AnchorPoint::MiddleCenter, {100, 100}, {100, 100});
    input.Tap(320 + 100, 480 + 100);
    h.Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI({420, 580}));

    // World targets can be switched off.
    panel->SetActive(false);
    EventSystem::Current().SetWorldTargets(false);
    input.Tap(320 + 100, 480 + 100);
    h.Step(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
