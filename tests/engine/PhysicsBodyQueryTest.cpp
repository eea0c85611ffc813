// Bodies, transform sync, colliders' shapes and the queries of the 2D
// physics.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

using namespace engine;

namespace {

// Builds small scenes on a Harness and checks what the 2D physics does to transforms, body state
// and query results. Each test makes its own Harness, so no bodies or gravity settings carry over
// from one test to another. Control runs through Steps, which advances frames of 0.02 s, and the
// expected numbers are worked out by hand from that step length. Some checks come straight after a
// change with no step in between, and there the missing step is the point: the change has to take
// effect at once.
constexpr double kStep = 0.02;

// The formulas in the tests count calls of StepDelta as physics steps, so the delta has to stay
// equal to kStep.
void Steps(Harness& h, int steps = 1) {
    for (int i = 0; i < steps; ++i) h.StepDelta(kStep);
}

// Adds the body before the collider, so the collider has a body to attach to from the start. The z
// is set to 0, and a test that needs another depth sets the position again. The returned pointer
// is only borrowed: tests end objects through Destroy or DestroyImmediate, never with delete.
GameObject* Ball(Harness& h, const std::string& name, Vec2 position, float radius, BodyType type) {
    GameObject* obj = h.CreateObject(name);
    obj->SetPosition(Vec3{position.x, position.y, 0.0f});
    obj->AddComponent<RigidBody2D>(type);
    obj->AddComponent<CircleCollider2D>(radius);
    return obj;
}

// Has no RigidBody2D, so the collider stays where it is put and acts as static. The world still
// keeps a body for it, which counts in BodyCount.
GameObject* Wall(Harness& h, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* obj = h.CreateObject(name);
    obj->SetPosition(Vec3{position.x, position.y, 0.0f});
    obj->AddComponent<BoxCollider2D>(size);
    return obj;
}

}  // namespace

// ---- Bodies ------------------------------------------------------------------

TEST(PhysicsBodyTest, DynamicBodyFallsAndWritesItsTransformKeepingZ) {
    Harness h;
    GameObject* ball = Ball(h, "Bubble", {1.0f, 0.0f}, 0.2f, BodyType::Dynamic);
    // Sets a depth other than Ball's 0 before the first step, so a write-back that touched z would
    // show.
    ball->SetPosition(Vec3{1.0f, 0.0f, -7.0f});
    Steps(h, 50);
    // Box2D's integration: v += g dt, then x += v dt, 50 times.
    float expected = -9.81f * 0.02f * 0.02f * (50.0f * 51.0f / 2.0f);
    // The sum 1 + 2 + ... + 50 is 1275, so the fall is 9.81 * 0.0004 * 1275, about 5.003. The
    // exact formula for one second of free fall would give 4.905, which is outside the tolerance.
    EXPECT_NEAR(ball->Position().y, expected, 1e-3f);
    EXPECT_FLOAT_EQ(ball->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(ball->Position().z, -7.0f);
    // 50 steps of 0.02 s make one second, so the speed equals the gravity.
    EXPECT_NEAR(ball->GetComponent<RigidBody2D>()->Velocity().y, -9.81f, 1e-3f);
}

TEST(PhysicsBodyTest, GravityAndGravityScaleAreSettable) {
    Harness h;
    PhysicsWorld& world = PhysicsWorld::Of(h.GetEngine());
    EXPECT_EQ(world.Gravity(), (Vec2{0.0f, -9.81f}));
    GameObject* still = Ball(h, "Still", {0.0f, 0.0f}, 0.2f, BodyType::Dynamic);
    still->GetComponent<RigidBody2D>()->SetGravityScale(0.0f);
    GameObject* half = Ball(h, "Half", {5.0f, 0.0f}, 0.2f, BodyType::Dynamic);
    half->GetComponent<RigidBody2D>()->SetGravityScale(0.5f);
    // Changed after both bodies exist, so the new value has to reach bodies already in the world.
    // It points sideways, so any of the old downward pull would show up in y.
    world.SetGravity({2.0f, 0.0f});
    Steps(h, 10);
    EXPECT_EQ(still->Position(), (Vec3{0.0f, 0.0f, 0.0f}));
    // Ten steps last 0.2 s: half of 2.0 over that time gives 0.2.
    EXPECT_NEAR(half->GetComponent<RigidBody2D>()->Velocity().x, 0.5f * 2.0f * 0.2f, 1e-4f);
    EXPECT_NEAR(half->GetComponent<RigidBody2D>()->Velocity().y, 0.0f, 1e-6f);
}

TEST(PhysicsBodyTest, BodyTypeSwitchesAtRunTime) {
    Harness h;
    GameObject* ball = Ball(h, "Bubble", {0.0f, 0.0f}, 0.2f, BodyType::Kinematic);
    auto* body = ball->GetComponent<RigidBody2D>();
    Steps(h, 5);
    EXPECT_EQ(ball->Position().y, 0.0f);  // kinematic: gravity does nothing

    body->SetKinematic(false);  // dropped
    Steps(h, 10);
    float fallen = ball->Position().y;
    // Ten steps fall 9.81 * 0.0004 * 55, about 0.216, and reach a speed of about 1.96, so both
    // bounds leave room.
    EXPECT_LT(fallen, -0.1f);
    EXPECT_LT(body->Velocity().y, -1.0f);

    body->SetKinematic(true);  // caught: holds still
    // The switch has to clear the falling speed: a kinematic body moves by its velocity, so a
    // leftover -1.96 would carry it on downwards.
    EXPECT_EQ(body->Velocity(), Vec2{});
    Steps(h, 10);
    EXPECT_FLOAT_EQ(ball->Position().y, fallen);

    body->SetVelocity({1.0f, 0.0f});  // a kinematic body moves by its velocity
    Steps(h, 10);
    EXPECT_NEAR(ball->Position().x, 0.2f, 1e-4f);

    body->SetBodyType(BodyType::Static);
    // A static body does not move by a velocity, so x stays at the 0.2 reached as a kinematic one.
    body->SetVelocity({1.0f, 0.0f});
    Steps(h, 5);
    EXPECT_NEAR(ball->Position().x, 0.2f, 1e-4f);
    EXPECT_EQ(body->GetBodyType(), BodyType::Static);
}

TEST(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndMovePosition) {
    Harness h;
    PhysicsWorld& world = PhysicsWorld::Of(h.GetEngine());
    // Without gravity, only the pusher can give the ball a speed.
    world.SetGravity({0.0f, 0.0f});
    GameObject* pusher = Ball(h, "Pusher", {0.0f, 0.0f}, 0.3f, BodyType::Kinematic);
    auto* body = pusher->GetComponent<RigidBody2D>();
    // Moved by the game through its transform: the body jumps there.
    pusher->SetPosition(Vec3{-2.0f, 0.0f, 0.0f});
    // Rotation is in degrees, both here and in the body's Rotation().
    pusher->SetRotationZ(30.0f);
    Steps(h);
    EXPECT_EQ(body->Position(), (Vec2{-2.0f, 0.0f}));
    EXPECT_NEAR(body->Rotation(), 30.0f, 1e-3f);
    // A jump through the transform is not motion: it leaves no velocity behind that would move the
    // body on the next step.
    EXPECT_EQ(body->Velocity(), Vec2{});

    // MovePosition sweeps over one step and pushes a dynamic ball on its way.
    GameObject* ball = Ball(h, "Ball", {-1.2f, 0.0f}, 0.3f, BodyType::Dynamic);
    // The ball is 0.8 from the pusher and the radii add up to 0.6, so there is a gap of 0.2 and no
    // push yet. The move that follows covers 0.6 in one step, a speed of 30, and runs into the
    // ball.
    Steps(h);
    body->MovePosition({-1.4f, 0.0f});
    Steps(h);
    EXPECT_NEAR(pusher->Position().x, -1.4f, 1e-4f);
    EXPECT_EQ(body->Velocity(), Vec2{});  // restored after the step
    // The ball's speed is read only after two more steps, which gives the contact time to act on
    // it.
    Steps(h, 2);
    EXPECT_GT(ball->GetComponent<RigidBody2D>()->Velocity().x, 0.5f);
}

TEST(PhysicsBodyTest, ForcesAndImpulsesScaleWithMass) {
    struct Case {
        float mass;
        ForceMode2D mode;
        Vec2 push;
        float expectedVy;  // after one step
    };
    // A force acts over one 0.02 s step; an impulse at once.
    const Case cases[] = {
        {1.0f, ForceMode2D::Force, {0.0f, 500.0f}, 10.0f},
        {2.0f, ForceMode2D::Force, {0.0f, 500.0f}, 5.0f},
        {1.0f, ForceMode2D::Impulse, {0.0f, 3.0f}, 3.0f},
        {4.0f, ForceMode2D::Impulse, {0.0f, 3.0f}, 0.75f},
    };
    // A force of 500 over 0.02 s adds up to 10, so mass 1 gains 10 and mass 2 gains 5. An impulse
    // of 3 on mass 4 gains 0.75, whatever the step length. A new Harness per case starts each ball
    // at rest.
    for (const Case& c : cases) {
        Harness h;
        PhysicsWorld::Of(h.GetEngine()).SetGravity({0.0f, 0.0f});
        GameObject* ball = Ball(h, "Bubble", {0.0f, 0.0f}, 0.2f, BodyType::Dynamic);
        auto* body = ball->GetComponent<RigidBody2D>();
        // Set before the push, so that the speed gained is divided by this case's mass.
        body->SetMass(c.mass);
        body->AddForce(c.push, c.mode);
        Steps(h);
        EXPECT_NEAR(body->Velocity().y, c.expectedVy, 1e-4f) << c.mass;
        Steps(h);  // forces last one step only
        EXPECT_NEAR(body->Velocity().y, c.expectedVy, 1e-4f) << c.mass;
    }
    // Kinematic bodies ignore forces; a bad mass is refused.
    Harness h;
    // Gravity keeps its default here, so the zero velocity below shows that neither gravity nor
    // the force acts on a kinematic body.
    GameObject* ball = Ball(h, "Bubble", {0.0f, 0.0f}, 0.2f, BodyType::Kinematic);
    auto* body = ball->GetComponent<RigidBody2D>();
    body->AddForce({0.0f, 500.0f});
    // The refused value changes nothing: the mass stays at its default of 1 and a message goes to
    // the log.
    body->SetMass(-1.0f);
    Steps(h);
    EXPECT_EQ(body->Velocity(), Vec2{});
    EXPECT_EQ(body->Mass(), 1.0f);
    EXPECT_TRUE(h.Log().Contains("mass must be above 0"));
}

TEST(PhysicsBodyTest, BodyUnderAMovedParentWritesItsWorldPose) {
    Harness h;
    GameObject* set = h.CreateObject("DropingBubble_Set");
    set->SetPosition(Vec3{5.0f, 1.0f, -3.0f});
    set->SetLocalScale(Vec3{0.5f, 0.5f, 1.0f});
    GameObject* ball = set->CreateChild("Bubble");
    ball->SetLocalPosition(Vec3{2.0f, 0.0f, 0.0f});  // world (6, 1)
    auto* body = ball->AddComponent<RigidBody2D>();
    ball->AddComponent<CircleCollider2D>(0.4f);
    Steps(h);
    // The parent's scale applies to the local offset: 5 + 2 * 0.5 = 6.
    EXPECT_NEAR(body->Position().x, 6.0f, 1e-5f);
    Steps(h, 9);
    // One step and then nine make ten, and 1 + 2 + ... + 10 is 55. The start height is 1, so y
    // ends at about 0.784.
    float y = -9.81f * 0.0004f * 55.0f + 1.0f;
    EXPECT_NEAR(ball->Position().y, y, 1e-3f);
    // The body works in world units, so writing back has to undo the parent's position and scale:
    // (0.784 - 1) / 0.5 is about -0.43.
    EXPECT_NEAR(ball->LocalPosition().y, (y - 1.0f) / 0.5f, 1e-3f);
    // The parent jumps: the body goes with it (velocity kept).
    Vec2 velocity = body->Velocity();
    // Only the parent is touched. The ball's world x becomes 0 + 2 * 0.5 = 1, and the world has to
    // notice that although the ball's own local position is unchanged.
    set->SetPosition(Vec3{0.0f, 1.0f, -3.0f});
    Steps(h);
    EXPECT_NEAR(body->Position().x, 1.0f, 1e-4f);
    // The jump must not reset the speed: one more step of gravity is added to the value read
    // before it.
    EXPECT_NEAR(body->Velocity().y, velocity.y - 9.81f * 0.02f, 1e-3f);
}

TEST(PhysicsBodyTest, DeactivatedBodyLeavesTheSimulationAndComesBackAtItsTransform) {
    Harness h;
    GameObject* ball = Ball(h, "Bubble", {0.0f, 0.0f}, 0.2f, BodyType::Dynamic);
    Steps(h, 5);
    ball->SetActive(false);
    float y = ball->Position().y;
    Steps(h, 5);
    EXPECT_EQ(ball->Position().y, y);
    // Asks at the ball's own centre, so a hit could only mean that its shape is still in the
    // world.
    EXPECT_EQ(PhysicsWorld::Of(h.GetEngine()).OverlapPoint(ball->Position().XY()), nullptr);
    // Moved while inactive: on activation the body has to take its place from the transform, not
    // from where it was when it left.
    ball->SetPosition(Vec3{3.0f, 3.0f, 0.0f});
    ball->SetActive(true);
    Steps(h);
    EXPECT_NEAR(ball->Position().x, 3.0f, 1e-5f);
    EXPECT_LT(ball->Position().y, 3.0f);
}

TEST(PhysicsBodyTest, DestroyingObjectsRemovesTheirBodies) {
    Harness h;
    PhysicsWorld& world = PhysicsWorld::Of(h.GetEngine());
    GameObject* ball = Ball(h, "Bubble", {0.0f, 0.0f}, 0.2f, BodyType::Dynamic);
    GameObject* wall = Wall(h, "Left_Wall", {-3.0f, 0.0f}, {0.5f, 10.0f});
    Steps(h);
    EXPECT_EQ(world.BodyCount(), 2u);  // the ball's body and the wall's static one
    // Destroy is followed by a frame before the count is checked, while DestroyImmediate below has
    // to take the body out with no step at all.
    ball->Destroy();
    Steps(h);
    EXPECT_EQ(world.BodyCount(), 1u);
    wall->DestroyImmediate();
    EXPECT_EQ(world.BodyCount(), 0u);
    Steps(h);
    // The ray runs through the place where the wall stood.
    EXPECT_EQ(world.Raycast({0, 0}, {-1, 0}).collider, nullptr);
}

TEST(PhysicsBodyTest, SceneChangeTakesTheOldScenesBodiesAlong) {
    Harness h;
    h.RegisterScene("GamePlay", [](Scene& scene) {
        for (int i = 0; i < 5; ++i) {
            GameObject* bubble = scene.CreateObject("Bubble_" + std::to_string(i));
            bubble->SetPosition(Vec3{static_cast<float>(i), 0.0f, 0.0f});
            bubble->AddComponent<RigidBody2D>(BodyType::Kinematic);
            // The centres are 1 apart and the radii add up to 1.2, so neighbours touch and the
            // world holds pairs when the scene is changed.
            bubble->AddComponent<CircleCollider2D>(0.6f)->SetTrigger(true);  // neighbours overlap
        }
        scene.CreateObject("Bottom_Wall")->AddComponent<BoxCollider2D>(Vec2{10.0f, 1.0f});
    });
    h.RegisterScene("WorldMap", [](Scene& scene) { scene.CreateObject("Map"); });
    ASSERT_TRUE(h.LoadScene("GamePlay"));
    Steps(h, 2);
    // The same reference is used after the second LoadScene: the world belongs to the engine and
    // outlives the scenes.
    PhysicsWorld& world = PhysicsWorld::Of(h.GetEngine());
    EXPECT_EQ(world.BodyCount(), 6u);
    EXPECT_GT(world.TouchingPairCount(), 0u);
    ASSERT_TRUE(h.LoadScene("WorldMap"));
    // Checked before any step, so loading the scene has to clear bodies and pairs by itself.
    EXPECT_EQ(world.BodyCount(), 0u);
    EXPECT_EQ(world.TouchingPairCount(), 0u);
    // Runs frames on the emptied world, where a leftover pair would lead to colliders that no
    // longer exist.
    Steps(h, 2);
}

TEST(PhysicsBodyTest, WorldRemovedBeforeItsComponentsLeavesThemHarmless) {
    Harness h;
    GameObject* ball = Ball(h, "Bubble", {0.0f, 0.0f}, 0.2f, BodyType::Dynamic);
    Steps(h);
    // The components stay alive without their world. No reference to the world is kept past this
    // line.
    h.GetEngine().RemoveSystem(&PhysicsWorld::Of(h.GetEngine()));
    auto* body = ball->GetComponent<RigidBody2D>();
    body->SetVelocity({1.0f, 0.0f});
    body->AddForce({1.0f, 0.0f});
    body->SetBodyType(BodyType::Kinematic);
    // Reads as zero although a velocity was set above: without a world there is no simulated body
    // to hold it.
    EXPECT_EQ(body->Velocity(), Vec2{});
    EXPECT_FALSE(ball->GetComponent<Collider2D>()->IsSimulated());
    // Deactivating, destroying and stepping normally involve the world too, so each of them has to
    // cope with its absence.
    ball->SetActive(false);
    ball->DestroyImmediate();
    Steps(h);
}

TEST(PhysicsBodyTest, BouncinessAndFrictionOfColliders) {
    // Dropped onto a floor: a bouncy ball comes back up.
    for (float bounciness : {0.0f, 0.9f}) {
        Harness h;
        Wall(h, "Bottom_Wall", {0.0f, -1.0f}, {10.0f, 0.5f});
        GameObject* ball = Ball(h, "Bubble", {0.0f, 1.0f}, 0.2f, BodyType::Dynamic);
        ball->GetComponent<Collider2D>()->SetBounciness(bounciness);
        // Starts below any height the ball can reach, so the first recorded height replaces it.
        float highestAfterBounce = -10.0f;
        bool touched = false;
        for (int i = 0; i < 150; ++i) {
            Steps(h);
            // The floor's top is at -0.75, so a ball of radius 0.2 rests with its centre at -0.55.
            // The limit of -0.5 lies just above that.
            if (ball->Position().y < -0.5f) touched = true;
            // Heights count only after the landing, or the start height of 1 would pass for a
            // bounce. The ball drops about 1.55. Keeping 0.9 of its speed, it rises to about 0.81
            // of that, near y 0.7.
            if (touched) highestAfterBounce = std::max(highestAfterBounce, ball->Position().y);
        }
        ASSERT_TRUE(touched);
        if (bounciness > 0.0f)
            EXPECT_GT(highestAfterBounce, 0.0f);
        else
            EXPECT_LT(highestAfterBounce, -0.5f);
    }
    // Sliding on a floor: without friction the box keeps its speed.
    for (float friction : {0.0f, 1.0f}) {
        Harness h;
        // Floor and box get the same friction, so the result does not hang on how two different
        // values are combined.
        Wall(h, "Bottom_Wall", {0.0f, -1.0f}, {100.0f, 0.5f})->GetComponent<Collider2D>()->SetFriction(friction);
        GameObject* box = h.CreateObject("Box");
        // The box is 0.5 high and the floor's top is at -0.75, so it starts exactly resting and no
        // landing disturbs the slide.
        box->SetPosition(Vec3{0.0f, -0.5f, 0.0f});
        auto* body = box->AddComponent<RigidBody2D>();
        box->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f})->SetFriction(friction);
        body->SetVelocity({3.0f, 0.0f});
        // With friction 1 the box slows by about 9.81 per second, so a speed of 3 is gone after
        // roughly 0.3 s, well within this second.
        Steps(h, 50);
        if (friction == 0.0f)
            EXPECT_NEAR(body->Velocity().x, 3.0f, 0.05f);
        else
            EXPECT_NEAR(body->Velocity().x, 0.0f, 0.05f);
    }
}

// ---- Collider shapes -------------------------------------------------------------

TEST(PhysicsColliderTest, ShapeFollowsRadiusSizeOffsetScaleAndRotation) {
    Harness h;
    GameObject* bubble = h.CreateObject("Bubble");
    bubble->SetPosition(Vec3{1.0f, 1.0f, 0.0f});
    bubble->SetLocalScale(Vec3{0.65f, 0.65f, 1.0f});
    auto* circle = bubble->AddComponent<CircleCollider2D>(0.4f);
    // World radius 0.4 * 0.65 = 0.26.
    EXPECT_TRUE(circle->OverlapPoint({1.25f, 1.0f}));
    // The two points lie 0.01 on either side of the edge at x 1.26. No step runs in this test, so
    // the shape has to be up to date whenever it is asked.
    EXPECT_FALSE(circle->OverlapPoint({1.27f, 1.0f}));
    circle->SetRadius(0.13f);  // in flight
    // The radius is scaled as well: 0.13 * 0.65 = 0.0845 puts the edge at x 1.0845, between the
    // two points.
    EXPECT_TRUE(circle->OverlapPoint({1.08f, 1.0f}));
    EXPECT_FALSE(circle->OverlapPoint({1.09f, 1.0f}));
    // A spring squashes the scale: the shape follows.
    bubble->SetLocalScale(Vec3{0.55f, 0.55f, 1.0f});
    // The radius is now 0.13 * 0.55 = 0.0715, so the point that was inside a moment ago is out.
    EXPECT_FALSE(circle->OverlapPoint({1.08f, 1.0f}));
    circle->SetOffset({1.0f, 0.0f});  // scaled with the object: 0.55 to the right
    EXPECT_NEAR(circle->WorldCenter().x, 1.55f, 1e-5f);
    EXPECT_TRUE(circle->OverlapPoint({1.6f, 1.0f}));
    // The object's own position is no longer covered, since the circle sits wholly at the offset.
    EXPECT_FALSE(circle->OverlapPoint({1.0f, 1.0f}));

    GameObject* plank = h.CreateObject("Plank");
    auto* box = plank->AddComponent<BoxCollider2D>(Vec2{4.0f, 0.2f});
    EXPECT_TRUE(box->OverlapPoint({1.9f, 0.0f}));
    // The half sizes are 2 and 0.1, so a quarter turn moves the long side from x to y.
    plank->SetRotationZ(90.0f);
    EXPECT_FALSE(box->OverlapPoint({1.9f, 0.0f}));
    EXPECT_TRUE(box->OverlapPoint({0.0f, 1.9f}));
    box->SetSize({4.0f, 1.0f});
    // The size is given in the object's own frame: after the turn the new height of 1 spans x from
    // -0.5 to 0.5. The old 0.2 would have reached only to 0.1.
    EXPECT_TRUE(box->OverlapPoint({0.45f, 1.9f}));
}

TEST(PhysicsColliderTest, ColliderGetsABodyAddedLaterAndLosesItWhenTheBodyIsDisabled) {
    Harness h;
    GameObject* bubble = h.CreateObject("Bubble");
    auto* collider = bubble->AddComponent<CircleCollider2D>(0.2f);
    Steps(h, 3);
    EXPECT_EQ(bubble->Position().y, 0.0f);  // static
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    auto* body = bubble->AddComponent<RigidBody2D>();
    // The collider finds the new body at once, without a step.
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    Steps(h, 3);
    EXPECT_LT(bubble->Position().y, 0.0f);  // falls now
    body->SetEnabled(false);
    // Disabling the body takes the collider out of the world. It does not fall back to the static
    // collider it was before the body came.
    EXPECT_FALSE(collider->IsSimulated());
    EXPECT_EQ(PhysicsWorld::Of(h.GetEngine()).OverlapPoint(bubble->Position().XY()), nullptr);
    body->SetEnabled(true);
    // Enabling the body brings the collider back with no step between.
    EXPECT_EQ(PhysicsWorld::Of(h.GetEngine()).OverlapPoint(bubble->Position().XY()), collider);
}

// ---- Queries -----------------------------------------------------------------------

// The shot's probe: a point ahead of the shot, cast along the flight for a
// hair, must find the bubble it already lies in.
TEST(PhysicsQueryTest, RayFromInsideACircleHitsItAtDistanceZero) {
    Harness h;
    GameObject* bubble = h.CreateObject("Bubble_33");
    bubble->SetPosition(Vec3{0.0f, 2.0f, 0.0f});
    bubble->SetLocalScale(0.65f);
    auto* collider = bubble->AddComponent<CircleCollider2D>(0.4f);
    collider->SetTrigger(true);
    bubble->AddComponent<RigidBody2D>(BodyType::Kinematic);
    // The probe is about 0.18 from the centre, inside the world radius of 0.4 * 0.65 = 0.26.
    Vec2 probe{0.1f, 1.85f};
    // The vector is only 0.02 long, yet the ray from outside further down hits at 1.74: the
    // direction gives the heading and its length does not limit the reach.
    Vec2 direction = Vec2{0.0f, 1.0f} * 0.02f;
    RaycastHit2D hit = Physics2D::Raycast(probe, direction);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.GameObjectHit(), bubble);
    EXPECT_EQ(hit.distance, 0.0f);
    // From inside there is no surface point to report: the hit gives the ray's own origin, and the
    // normal is the reversed, normalised direction.
    EXPECT_EQ(hit.point, probe);
    EXPECT_EQ(hit.normal, (Vec2{0.0f, -1.0f}));
    // From outside: the surface point, well away from the origin.
    RaycastHit2D outside = Physics2D::Raycast({0.0f, 0.0f}, direction);
    ASSERT_TRUE(outside);
    EXPECT_NEAR(outside.distance, 2.0f - 0.26f, 1e-4f);
    EXPECT_NEAR(outside.point.y, 1.74f, 1e-4f);
    EXPECT_NEAR(outside.normal.y, -1.0f, 1e-4f);
    EXPECT_GT(std::fabs(outside.point.y - 0.0f), 0.001f);
}

TEST(PhysicsQueryTest, RaycastFindsTheNearestAndRaycastAllSortsByDistance) {
    Harness h;
    // Made first though it is the farthest on the ray, so the order of creation cannot pass for an
    // order by distance.
    Wall(h, "TopBlocker", {0.0f, 6.0f}, {10.0f, 1.0f});
    GameObject* near = h.CreateObject("Bubble_Near");
    near->SetPosition(Vec3{0.0f, 2.0f, 0.0f});
    near->AddComponent<CircleCollider2D>(0.5f)->SetTrigger(true);
    GameObject* far = h.CreateObject("Bubble_Far");
    far->SetPosition(Vec3{0.0f, 4.0f, 0.0f});
    // This is the only collider moved to layer 3, and the layer filter below relies on that.
    far->AddComponent<CircleCollider2D>(0.5f)->SetLayer(3);
    // Stands beside the ray: it covers x from 2.5 to 3.5 and must not turn up in any result.
    GameObject* aside = h.CreateObject("Bubble_Aside");
    aside->SetPosition(Vec3{3.0f, 2.0f, 0.0f});
    aside->AddComponent<CircleCollider2D>(0.5f);

    PhysicsWorld& world = PhysicsWorld::Of(h.GetEngine());
    // Follows GameObjectHit without a check, so it takes only lists of real hits, as RaycastAll
    // returns them.
    auto names = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& hit : hits) out.push_back(hit.GameObjectHit()->Name());
        return out;
    };
    EXPECT_EQ(world.Raycast({0, 0}, {0, 1}).GameObjectHit(), near);
    EXPECT_EQ(names(world.RaycastAll({0, 0}, {0, 5})),
              (std::vector<std::string>{"Bubble_Near", "Bubble_Far", "TopBlocker"}));
    RaycastHit2D top = world.RaycastAll({0, 0}, {0, 1}).back();
    // The wall is centred at y 6 and 1 high, so its lower face is at 5.5. The distance is in world
    // units, not in multiples of the direction.
    EXPECT_NEAR(top.distance, 5.5f, 1e-4f);
    EXPECT_NEAR(top.normal.y, -1.0f, 1e-4f);

    struct Case {
        float distance;
        QueryFilter filter;
        std::vector<std::string> expected;
    };
    QueryFilter noTriggers;
    noTriggers.includeTriggers = false;
    QueryFilter layer3;
    // The mask has one bit per layer, so bit 3 lets only layer 3 through.
    layer3.layerMask = 1u << 3;
    const Case cases[] = {
        {PhysicsWorld::kUnlimited, noTriggers, {"Bubble_Far", "TopBlocker"}},
        {PhysicsWorld::kUnlimited, layer3, {"Bubble_Far"}},
        {3.6f, {}, {"Bubble_Near", "Bubble_Far"}},
        {1.4f, {}, {}},
        {0.0f, {}, {}},
    };
    // The surfaces lie at 1.5, 3.5 and 5.5. A range of 3.6 therefore takes in the first two, 1.4
    // stops short of all of them, and 0 finds nothing because no collider holds the origin.
    for (const Case& c : cases) EXPECT_EQ(names(world.RaycastAll({0, 0}, {0, 1}, c.distance, c.filter)), c.expected);
    // Inside a box too, and a ray with no direction only finds what holds
    // the origin.
    EXPECT_EQ(names(world.RaycastAll({0, 6}, {0, -1})),
              (std::vector<std::string>{"TopBlocker", "Bubble_Far", "Bubble_Near"}));
    EXPECT_EQ(names(world.RaycastAll({0, 2}, {0, 0})), (std::vector<std::string>{"Bubble_Near"}));
}

TEST(PhysicsQueryTest, OverlapPointAndCircleSeeOnlySimulatedColliders) {
    Harness h;
    PhysicsWorld& world = PhysicsWorld::Of(h.GetEngine());
    GameObject* a = h.CreateObject("Bubble_A");
    a->SetPosition(Vec3{0.0f, 0.0f, 0.0f});
    auto* ca = a->AddComponent<CircleCollider2D>(0.5f);
    GameObject* b = h.CreateObject("Bubble_B");
    b->SetPosition(Vec3{0.8f, 0.0f, 0.0f});
    auto* cb = b->AddComponent<CircleCollider2D>(0.5f);
    cb->SetTrigger(true);
    GameObject* c = Wall(h, "Right_Wall", {3.0f, 0.0f}, {1.0f, 1.0f});

    EXPECT_EQ(world.OverlapPoint({0.4f, 0.0f}), ca);  // in both; A's centre is nearer
    // This point is in both circles as well, 0.45 from A's centre and 0.35 from B's: the nearer
    // centre decides.
    EXPECT_EQ(world.OverlapPoint({0.45f, 0.0f}), cb);
    EXPECT_EQ(world.OverlapPoint({2.0f, 0.0f}), nullptr);
    // The circle reaches from 1.4 to 2.6. B ends at 1.3 and the wall begins at 2.5, so only the
    // wall is met.
    EXPECT_EQ(world.OverlapCircle({2.0f, 0.0f}, 0.6f), c->GetComponent<Collider2D>());
    // Sorted by distance from the query's centre, not by creation: B's centre is 0.1 away, A's 0.9
    // and the wall's 2.1.
    EXPECT_EQ(world.OverlapCircleAll({0.9f, 0.0f}, 2.0f),
              (std::vector<Collider2D*>{cb, ca, c->GetComponent<Collider2D>()}));
    QueryFilter noTriggers;
    noTriggers.includeTriggers = false;
    // The circle reaches left to 0.45 and so just cuts A, which ends at 0.5. B overlaps it too but
    // is left out as a trigger.
    EXPECT_EQ(world.OverlapCircleAll({0.9f, 0.0f}, 0.45f, noTriggers), (std::vector<Collider2D*>{ca}));

    // Moved by its transform: queries see it at once.
    a->SetPosition(Vec3{-5.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.OverlapPoint({-5.0f, 0.2f}), ca);
    ca->SetEnabled(false);
    EXPECT_EQ(world.OverlapPoint({-5.0f, 0.2f}), nullptr);
    b->SetActive(false);
    // B was the only collider left near this spot, so the list comes back empty.
    EXPECT_EQ(world.OverlapCircleAll({0.9f, 0.0f}, 0.3f), (std::vector<Collider2D*>{}));
    EXPECT_EQ(Physics2D::OverlapCircle({3.0f, 0.0f}, 0.1f), c->GetComponent<Collider2D>());
}

// The world remembers which body a collider belongs to; that memo must not
// hide a move of the parent, a new parent with a body, or a body that ends.
TEST(PhysicsColliderTest, ColliderFollowsParentMovesReparentingAndBodyChanges) {
    Harness h;
    PhysicsWorld& world = PhysicsWorld::Of(h.GetEngine());
    GameObject* holder = h.CreateObject("Holder");
    GameObject* child = holder->CreateChild("Child");
    auto* collider = child->AddComponent<CircleCollider2D>(0.2f);
    // A step and a query come before the first move, so the world has already worked out the
    // collider's body when things begin to change.
    Steps(h);
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), collider);

    // Static collider moved only through its parent's transform.
    holder->SetPosition(Vec3{3.0f, 1.0f, 0.0f});
    Steps(h);
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(world.OverlapPoint({3.0f, 1.0f}), collider);

    // Moved under a kinematic body: it rides that body.
    GameObject* carrier = Ball(h, "Carrier", {-4.0f, 0.0f}, 0.1f, BodyType::Kinematic);
    // The local position is set right after, which puts the child at (-3, 0) in the world, 1 to
    // the right of the carrier.
    child->SetParent(carrier, false);
    child->SetLocalPosition(Vec3{1.0f, 0.0f, 0.0f});
    Steps(h);
    EXPECT_EQ(collider->AttachedRigidbody(), carrier->GetComponent<RigidBody2D>());
    carrier->SetPosition(Vec3{-4.0f, 2.0f, 0.0f});
    Steps(h);
    // The carrier's own circle has a radius of only 0.1 around (-4, 2), so a hit here can only be
    // the child riding along.
    EXPECT_EQ(world.OverlapPoint({-3.0f, 2.0f}), collider);

    // A body of its own (dynamic) wins over the carrier's, and when the
    // object carrying it is destroyed the collider goes with it.
    auto* own = child->AddComponent<RigidBody2D>(BodyType::Dynamic);
    EXPECT_EQ(collider->AttachedRigidbody(), own);
    Steps(h, 5);
    Vec2 fallen = child->Position().XY();
    EXPECT_LT(fallen.y, 2.0f);  // falls on its own body
    EXPECT_EQ(world.OverlapPoint(fallen), collider);
    // Counted just before the carrier goes. Two bodies depend on it: its own and the one the child
    // has carried since the line above that added it.
    size_t bodies = world.BodyCount();
    carrier->Destroy();
    Steps(h);
    // Destroying the carrier destroys the child with it. From here on the pointers to the child,
    // its collider and both bodies are dead, so only the world and the saved position are used.
    EXPECT_EQ(world.BodyCount(), bodies - 2);
    EXPECT_EQ(world.OverlapPoint(fallen), nullptr);
}
