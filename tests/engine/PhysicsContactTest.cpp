// Contact and trigger callbacks of the 2D physics, driven through the
// harness frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;

// Runs exactly `steps` physics steps (one per frame).
void Steps(Harness& h, int steps = 1) {
    for (int i = 0; i < steps; ++i) h.StepDelta(kStep);
}

// Records every callback as "<Kind>:<other object's name>" and what the
// physics world looked like at that moment.
class Recorder : public Component, public ITriggerListener, public ICollisionListener {
public:
    std::vector<std::string> events;
    std::vector<Collision2D> collisions;
    int callsWhileStepping = 0;
    int callsWhileLocked = 0;
    std::function<void(const std::string& kind, GameObject& other)> onEvent;

    void OnTriggerEnter2D(Collider2D& other) override { Record("TriggerEnter", *other.GetGameObject()); }
    void OnTriggerExit2D(Collider2D& other) override { Record("TriggerExit", *other.GetGameObject()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back(c);
        Record("CollisionEnter", *c.gameObject);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Record("CollisionExit", *c.gameObject); }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event ? 1 : 0;
        return n;
    }

private:
    void Record(const std::string& kind, GameObject& other) {
        PhysicsWorld& world = PhysicsWorld::Of(GetGameObject()->GetEngine());
        if (world.IsStepping()) ++callsWhileStepping;
        if (world.IsLocked()) ++callsWhileLocked;
        events.push_back(kind + ":" + other.Name());
        if (onEvent) onEvent(kind, other);
    }
};

// Moves its object up by `speed` units per second every fixed step, like a
// flying shot.
class Mover : public Component {
public:
    explicit Mover(Vec2 velocity) : velocity_(velocity) {}

protected:
    void FixedUpdate() override {
        Vec3 p = GetGameObject()->Position();
        GetGameObject()->SetPosition(p + Vec3{velocity_.x, velocity_.y, 0.0f} * static_cast<float>(kStep));
    }

private:
    Vec2 velocity_;
};

struct Made {
    GameObject* object;
    Collider2D* collider;
    RigidBody2D* body;  // null for a collider without a body
    Recorder* recorder;
};

Made Circle(Harness& h, const std::string& name, Vec2 position, float radius, bool trigger,
            std::optional<BodyType> type) {
    GameObject* obj = h.CreateObject(name);
    obj->SetPosition(Vec3{position.x, position.y, 0.0f});
    RigidBody2D* body = type ? obj->AddComponent<RigidBody2D>(*type) : nullptr;
    auto* collider = obj->AddComponent<CircleCollider2D>(radius);
    collider->SetTrigger(trigger);
    return {obj, collider, body, obj->AddComponent<Recorder>()};
}

Made Box(Harness& h, const std::string& name, Vec2 position, Vec2 size, bool trigger) {
    GameObject* obj = h.CreateObject(name);
    obj->SetPosition(Vec3{position.x, position.y, 0.0f});
    auto* collider = obj->AddComponent<BoxCollider2D>(size);
    collider->SetTrigger(trigger);
    return {obj, collider, nullptr, obj->AddComponent<Recorder>()};
}

}  // namespace

// A shot flying into a grid bubble: both kinematic triggers, which Box2D
// alone never reports.
TEST(PhysicsContactTest, KinematicShotMovedIntoKinematicBubbleRaisesTriggerOnBoth) {
    Harness h;
    // A grid bubble at scale 0.65 with radius 0.4 (0.26 in the world).
    Made bubble = Circle(h, "Bubble_12", {0.0f, 2.0f}, 0.4f, true, BodyType::Kinematic);
    bubble.object->SetLocalScale(Vec3{0.65f, 0.65f, 1.0f});
    Made shot = Circle(h, "Bubble_Shot", {0.0f, 0.0f}, 0.13f, true, BodyType::Kinematic);
    shot.object->SetLocalScale(Vec3{0.65f, 0.65f, 1.0f});
    shot.object->AddComponent<Mover>(Vec2{0.0f, 15.0f});

    ASSERT_TRUE(h.StepUntil([&] { return !shot.recorder->events.empty(); }, 60));
    EXPECT_EQ(shot.recorder->events, (std::vector<std::string>{"TriggerEnter:Bubble_12"}));
    EXPECT_EQ(bubble.recorder->events, (std::vector<std::string>{"TriggerEnter:Bubble_Shot"}));
    // Raised on the step where the shapes first overlap, not before.
    float gap = Vec2::Distance(shot.object->Position().XY(), bubble.object->Position().XY());
    EXPECT_LE(gap, 0.26f + 0.0845f + 1e-4f);
    EXPECT_GT(gap, 0.26f + 0.0845f - 15.0f * 0.02f - 1e-4f);

    // Still touching on the next steps: no second enter.
    shot.object->GetComponent<Mover>()->SetEnabled(false);
    Steps(h, 3);
    EXPECT_EQ(shot.recorder->events.size(), 1u);
    // Moved away through its transform: an exit on both.
    shot.object->SetPosition(Vec3{5.0f, 0.0f, 0.0f});
    Steps(h);
    EXPECT_EQ(shot.recorder->events.back(), "TriggerExit:Bubble_12");
    EXPECT_EQ(bubble.recorder->events.back(), "TriggerExit:Bubble_Shot");
}

// The pairs the world tests itself, one table: kinematic with kinematic or
// static, trigger or solid.
TEST(PhysicsContactTest, KinematicPairsRaiseTheirKind) {
    struct Case {
        BodyType otherType;
        bool withBody;
        bool trigger;
        std::string expected;
    };
    const Case cases[] = {
        {BodyType::Kinematic, true, true, "TriggerEnter:Other"},
        {BodyType::Kinematic, true, false, "CollisionEnter:Other"},
        {BodyType::Static, true, true, "TriggerEnter:Other"},
        {BodyType::Static, false, true, "TriggerEnter:Other"},   // a wall without a body
        {BodyType::Static, false, false, "CollisionEnter:Other"},
    };
    for (const Case& c : cases) {
        Harness h;
        Made resting = Circle(h, "Bubble_3", {0.0f, 0.0f}, 0.3f, c.trigger, BodyType::Kinematic);
        Made other = c.withBody ? Circle(h, "Other", {0.5f, 0.0f}, 0.3f, false, c.otherType)
                                : Box(h, "Other", {0.5f, 0.0f}, {0.4f, 4.0f}, false);
        Steps(h, 3);
        EXPECT_EQ(resting.recorder->events, (std::vector<std::string>{c.expected})) << c.expected;
        EXPECT_EQ(other.recorder->events.size(), 1u) << c.expected;
        // The partner (static ones too) moved away by the game: the exit of the
        // same kind on both.
        std::string exit = c.expected.substr(0, c.expected.find("Enter")) + "Exit:Other";
        other.object->SetPosition(Vec3{3.0f, 0.0f, 0.0f});
        Steps(h);
        EXPECT_EQ(resting.recorder->events.back(), exit);
        EXPECT_EQ(other.recorder->events.size(), 2u) << c.expected;
        // And back onto the resting one.
        other.object->SetPosition(Vec3{0.5f, 0.0f, 0.0f});
        Steps(h);
        EXPECT_EQ(resting.recorder->events.back(), c.expected);
    }
}

// A falling bubble between two walls ends in the pot below it.
TEST(PhysicsContactTest, DynamicBubbleFallsIntoTriggerHole3BetweenWalls) {
    Harness h;
    Made left = Box(h, "Left_Wall", {-0.7f, 0.0f}, {0.4f, 10.0f}, false);
    Made right = Box(h, "Right_Wall", {0.7f, 0.0f}, {0.4f, 10.0f}, false);
    Made hole = Box(h, "Hole_3", {0.0f, -3.0f}, {1.0f, 0.5f}, true);
    Made bubble = Circle(h, "Bubble_7", {0.0f, 0.0f}, 0.2f, false, BodyType::Dynamic);
    bubble.collider->SetBounciness(0.5f);
    bubble.body->SetVelocity({3.0f, 0.0f});
    // What the bubble does at a pot: stop falling and leave play.
    bubble.recorder->onEvent = [&](const std::string& kind, GameObject& other) {
        if (kind != "TriggerEnter" || other.Name().find("Hole_3") == std::string::npos) return;
        bubble.body->SetKinematic(true);
        bubble.collider->SetTrigger(true);
    };

    ASSERT_TRUE(h.StepUntil([&] { return hole.recorder->Count("TriggerEnter:Bubble_7") > 0; }, 300));
    ASSERT_GE(bubble.recorder->events.size(), 2u);
    EXPECT_EQ(bubble.recorder->events.front(), "CollisionEnter:Right_Wall");
    EXPECT_EQ(bubble.recorder->Count("TriggerEnter:Hole_3"), 1);
    EXPECT_EQ(right.recorder->Count("CollisionEnter:Bubble_7"), 1);
    // It hit the wall moving right; the wall pushed it back left.
    ASSERT_FALSE(bubble.recorder->collisions.empty());
    EXPECT_GT(bubble.recorder->collisions.front().relativeVelocity.x, 2.0f);
    EXPECT_NEAR(bubble.recorder->collisions.front().normal.x, -1.0f, 1e-3f);
    EXPECT_TRUE(left.recorder->events.empty() || left.recorder->events.front() == "CollisionEnter:Bubble_7");

    // Kinematic now: it holds still where it stopped, inside the pot.
    Vec3 stopped = bubble.object->Position();
    Steps(h, 10);
    EXPECT_EQ(bubble.object->Position(), stopped);
    EXPECT_EQ(bubble.body->Velocity(), Vec2{});
    EXPECT_NEAR(stopped.y, -3.0f, 0.5f);
    EXPECT_EQ(hole.recorder->Count("TriggerExit:Bubble_7"), 0);
}

// Nothing is called inside Box2D's step, so callbacks may change the world.
TEST(PhysicsContactTest, CallbacksArriveAfterTheStepAndMayChangeBodies) {
    Harness h;
    Box(h, "Bottom_Wall", {0.0f, -1.0f}, {10.0f, 0.5f}, false);
    Made ball = Circle(h, "Bubble_1", {0.0f, 0.0f}, 0.2f, false, BodyType::Dynamic);
    GameObject* spawned = nullptr;
    ball.recorder->onEvent = [&](const std::string& kind, GameObject&) {
        if (kind != "CollisionEnter") return;
        // All of these assert inside Box2D when it is locked.
        ball.body->SetBodyType(BodyType::Kinematic);
        static_cast<CircleCollider2D*>(ball.collider)->SetRadius(0.4f);
        ball.collider->SetTrigger(true);
        spawned = h.CreateObject("Spawned");
        spawned->AddComponent<RigidBody2D>()->AddForce({0.0f, 1.0f}, ForceMode2D::Impulse);
        spawned->AddComponent<CircleCollider2D>(0.1f);
        EXPECT_TRUE(PhysicsWorld::Of(h.GetEngine()).Raycast({0, 5}, {0, -1}));
    };
    ASSERT_TRUE(h.StepUntil([&] { return !ball.recorder->events.empty(); }, 120));
    EXPECT_EQ(ball.recorder->callsWhileStepping, 0);
    EXPECT_EQ(ball.recorder->callsWhileLocked, 0);
    ASSERT_NE(spawned, nullptr);
    Steps(h, 2);
    EXPECT_GT(spawned->Position().y, 0.0f);  // the impulse was applied
}

TEST(PhysicsContactTest, ObjectDestroyingItselfInACallbackGetsNoFurtherCallbacks) {
    Harness h;
    PhysicsWorld& world = PhysicsWorld::Of(h.GetEngine());
    // The shot is made first, so its pairs come first.
    Made shot = Circle(h, "Bubble_Shot", {0.0f, 5.0f}, 0.1f, true, BodyType::Kinematic);
    Made b = Circle(h, "Bubble_B", {0.0f, 0.0f}, 0.3f, true, BodyType::Kinematic);
    Made c = Circle(h, "Bubble_C", {0.7f, 0.0f}, 0.3f, true, BodyType::Kinematic);
    std::vector<std::string> shotEvents;  // outlives the shot's recorder
    shot.recorder->onEvent = [&](const std::string& kind, GameObject& other) {
        shotEvents.push_back(kind + ":" + other.Name());
        shot.object->Destroy();
    };
    Steps(h);
    size_t before = world.BodyCount();
    // Jump into both at once.
    shot.object->SetPosition(Vec3{0.35f, 0.0f, 0.0f});
    Steps(h);
    EXPECT_EQ(shotEvents, (std::vector<std::string>{"TriggerEnter:Bubble_B"}));
    EXPECT_TRUE(b.recorder->events.empty());
    EXPECT_TRUE(c.recorder->events.empty());
    // Freed at the end of that frame: its body went with it, and its
    // partners never hear of it again.
    EXPECT_EQ(world.BodyCount(), before - 1);
    Steps(h, 3);
    EXPECT_TRUE(b.recorder->events.empty());
    EXPECT_TRUE(c.recorder->events.empty());
    EXPECT_EQ(world.TouchingPairCount(), 0u);
}

TEST(PhysicsContactTest, PartnerDestroyedAtOnceInACallbackIsDropped) {
    Harness h;
    Made shot = Circle(h, "Bubble_Shot", {0.0f, 5.0f}, 0.1f, true, BodyType::Kinematic);
    Made b = Circle(h, "Bubble_B", {0.0f, 0.0f}, 0.3f, true, BodyType::Kinematic);
    Made c = Circle(h, "Bubble_C", {0.7f, 0.0f}, 0.3f, true, BodyType::Kinematic);
    Steps(h);
    b.recorder->onEvent = [&](const std::string&, GameObject& other) {
        if (other.Name() == "Bubble_Shot") c.object->DestroyImmediate();
    };
    shot.object->SetPosition(Vec3{0.35f, 0.0f, 0.0f});
    Steps(h);
    EXPECT_EQ(shot.recorder->events, (std::vector<std::string>{"TriggerEnter:Bubble_B"}));
    EXPECT_EQ(b.recorder->events, (std::vector<std::string>{"TriggerEnter:Bubble_Shot"}));
    Steps(h, 2);
    EXPECT_EQ(shot.recorder->events.size(), 1u);
}

TEST(PhysicsContactTest, DeactivatedOrDisabledPartnerGivesAnExitToTheActiveSide) {
    Harness h;
    Made area = Circle(h, "Emergency_Wall", {0.0f, 0.0f}, 1.0f, true, std::nullopt);
    Made bubble = Circle(h, "Bubble_4", {0.5f, 0.0f}, 0.2f, false, BodyType::Kinematic);
    Steps(h);
    ASSERT_EQ(area.recorder->events, (std::vector<std::string>{"TriggerEnter:Bubble_4"}));

    // Back to the pool (deactivated): the area hears it leave; the inactive
    // bubble hears nothing.
    bubble.object->SetActive(false);
    Steps(h);
    EXPECT_EQ(area.recorder->events.back(), "TriggerExit:Bubble_4");
    EXPECT_EQ(bubble.recorder->events, (std::vector<std::string>{"TriggerEnter:Emergency_Wall"}));
    bubble.object->SetActive(true);
    Steps(h);
    EXPECT_EQ(area.recorder->Count("TriggerEnter:Bubble_4"), 2);

    // The collider switched off and on.
    bubble.collider->SetEnabled(false);
    EXPECT_FALSE(bubble.collider->IsSimulated());
    Steps(h);
    EXPECT_EQ(area.recorder->Count("TriggerExit:Bubble_4"), 2);
    EXPECT_EQ(bubble.recorder->Count("TriggerExit:Emergency_Wall"), 1);
    bubble.collider->SetEnabled(true);
    Steps(h);
    EXPECT_EQ(area.recorder->Count("TriggerEnter:Bubble_4"), 3);
}

// A collectable's trigger area makes the bubbles it meets solid and makes them
// triggers again when they leave: changing the flag must not end the contact
// (which would flip it every step).
TEST(PhysicsContactTest, ChangingTheTriggerFlagWhileTouchingKeepsTheContact) {
    Harness h;
    Made area = Circle(h, "Boss_Collect", {0.0f, 0.0f}, 0.6f, true, BodyType::Kinematic);
    Made bubble = Circle(h, "Bubble_9", {0.7f, 0.0f}, 0.26f, true, BodyType::Kinematic);
    int enters = 0, exits = 0;
    area.recorder->onEvent = [&](const std::string& kind, GameObject& other) {
        auto* collider = other.GetComponent<Collider2D>();
        if (kind == "TriggerEnter") ++enters, collider->SetTrigger(false);
        if (kind == "TriggerExit") ++exits, collider->SetTrigger(true);
    };
    Steps(h, 20);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(bubble.collider->IsTrigger());
    bubble.object->SetPosition(Vec3{3.0f, 0.0f, 0.0f});
    Steps(h, 2);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(bubble.collider->IsTrigger());
}

TEST(PhysicsContactTest, CollisionCarriesTheOtherSideAndTheContact) {
    Harness h;
    Made floor = Box(h, "Bottom_Wall", {0.0f, -1.0f}, {10.0f, 0.5f}, false);
    Made ball = Circle(h, "Bubble_2", {0.0f, 0.0f}, 0.2f, false, BodyType::Dynamic);
    ASSERT_TRUE(h.StepUntil([&] { return !ball.recorder->collisions.empty(); }, 120));
    const Collision2D& c = ball.recorder->collisions.front();
    EXPECT_EQ(c.gameObject, floor.object);
    EXPECT_EQ(c.collider, floor.collider);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.ownCollider, ball.collider);
    EXPECT_NEAR(c.normal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    EXPECT_LT(c.relativeVelocity.y, -1.0f);  // the ball was falling onto it
    EXPECT_NEAR(c.point.y, -0.75f, 0.05f);
    ASSERT_EQ(floor.recorder->collisions.size(), 1u);
    const Collision2D& f = floor.recorder->collisions.front();
    EXPECT_EQ(f.gameObject, ball.object);
    EXPECT_EQ(f.rigidbody, ball.body);
    EXPECT_NEAR(f.normal.y, -1.0f, 1e-3f);
    EXPECT_GT(f.relativeVelocity.y, 1.0f);
}

// A collider on a child belongs to the parent's body; the body's object hears
// its contacts too.
TEST(PhysicsContactTest, ChildColliderMovesWithParentBodyAndReportsToBoth) {
    Harness h;
    Box(h, "Bottom_Wall", {0.0f, -2.0f}, {10.0f, 0.5f}, false);
    GameObject* parent = h.CreateObject("Boss_Collect");
    auto* body = parent->AddComponent<RigidBody2D>();
    auto* parentRecorder = parent->AddComponent<Recorder>();
    GameObject* child = parent->CreateChild("Shell");
    child->SetLocalPosition(Vec3{0.0f, -0.5f, 0.0f});
    auto* collider = child->AddComponent<CircleCollider2D>(0.25f);
    auto* childRecorder = child->AddComponent<Recorder>();
    EXPECT_EQ(collider->AttachedRigidbody(), body);

    ASSERT_TRUE(h.StepUntil([&] { return !childRecorder->events.empty(); }, 200));
    EXPECT_EQ(childRecorder->events, (std::vector<std::string>{"CollisionEnter:Bottom_Wall"}));
    EXPECT_EQ(parentRecorder->events, (std::vector<std::string>{"CollisionEnter:Bottom_Wall"}));
    EXPECT_EQ(parentRecorder->collisions.front().ownCollider, collider);
    Steps(h, 60);
    // Resting: the child's circle sits on the floor's top (y -1.75).
    EXPECT_NEAR(child->Position().y, -1.75f + 0.25f, 0.03f);
    EXPECT_NEAR(parent->Position().y, -1.0f, 0.03f);
}

TEST(PhysicsContactTest, ExceptionInACallbackIsLoggedAndTheOtherSideStillHears) {
    Harness h;
    Made a = Circle(h, "Bubble_A", {0.0f, 0.0f}, 0.3f, true, BodyType::Kinematic);
    Made b = Circle(h, "Bubble_B", {0.2f, 0.0f}, 0.3f, true, BodyType::Kinematic);
    a.recorder->onEvent = [](const std::string&, GameObject&) { throw std::runtime_error("boom"); };
    Steps(h);
    EXPECT_TRUE(h.Log().Contains("Exception in OnTriggerEnter2D of Bubble_A: boom"));
    EXPECT_EQ(b.recorder->events, (std::vector<std::string>{"TriggerEnter:Bubble_A"}));
}

// The world's own overlap test (kinematic with kinematic or static) against
// a plain check of every pair: kinematic triggers jump about at random, near
// each other, across cell borders and far away, and every enter and exit
// matches the moment the shapes began or stopped overlapping.
TEST(PhysicsContactTest, OverlapTestAgreesWithEveryPairCheckedByHand) {
    Harness h;
    std::mt19937 random(20261229);
    std::uniform_real_distribution<float> near(-1.5f, 1.5f), radius(0.1f, 0.6f), chance(0.0f, 1.0f);
    constexpr int kCount = 14;
    std::vector<Made> made;
    std::vector<float> radii;
    for (int i = 0; i < kCount; ++i) {
        radii.push_back(radius(random));
        made.push_back(Circle(h, "C" + std::to_string(i), {near(random), near(random)}, radii.back(), true,
                              BodyType::Kinematic));
    }
    auto gap = [&](int a, int b) {
        return Vec2::Distance(made[a].object->Position().XY(), made[b].object->Position().XY()) - radii[a] - radii[b];
    };
    std::vector<std::vector<bool>> touching(kCount, std::vector<bool>(kCount, false));
    std::vector<std::vector<bool>> unclear(kCount, std::vector<bool>(kCount, false));
    std::vector<size_t> seen(kCount, 0);
    for (int step = 0; step < 200; ++step) {
        for (int i = 0; i < kCount; ++i) {
            const float roll = chance(random);
            Vec3 p = made[i].object->Position();
            if (roll < 0.05f)
                p = {near(random) + 300.0f, near(random) - 200.0f, 0.0f};  // far away
            else if (roll < 0.6f)
                p = {std::clamp(p.x + near(random) * 0.2f, -1.5f, 1.5f), std::clamp(p.y + near(random) * 0.2f, -1.5f, 1.5f),
                     0.0f};
            if (std::fabs(p.x) > 100.0f && roll >= 0.05f && roll < 0.3f) p = {near(random), near(random), 0.0f};  // back
            made[i].object->SetPosition(p);
        }
        Steps(h);
        for (int a = 0; a < kCount; ++a) {
            // What this step told `a`, by partner.
            std::vector<std::string> told(made[a].recorder->events.begin() + static_cast<std::ptrdiff_t>(seen[a]),
                                          made[a].recorder->events.end());
            seen[a] = made[a].recorder->events.size();
            for (int b = 0; b < kCount; ++b) {
                if (a == b) continue;
                const float g = gap(a, b);
                const bool now = g <= 0.0f;
                const bool doubtful = std::fabs(g) < 1e-4f;
                const std::string name = "C" + std::to_string(b);
                const bool entered = std::find(told.begin(), told.end(), "TriggerEnter:" + name) != told.end();
                const bool left = std::find(told.begin(), told.end(), "TriggerExit:" + name) != told.end();
                if (!doubtful && !unclear[a][b]) {
                    EXPECT_EQ(entered, now && !touching[a][b]) << "step " << step << " " << a << "-" << b;
                    EXPECT_EQ(left, !now && touching[a][b]) << "step " << step << " " << a << "-" << b;
                }
                // Keep what the world reported (a doubtful step may go either way).
                if (entered) touching[a][b] = true;
                if (left) touching[a][b] = false;
                if (!doubtful && !unclear[a][b]) {
                    EXPECT_EQ(touching[a][b], now) << "step " << step << " " << a << "-" << b;
                }
                unclear[a][b] = doubtful && touching[a][b] != now;
            }
        }
    }
}

// Colliders far larger than the overlap index's cells, and one far from the
// origin: a kinematic bubble meets them like any other.
TEST(PhysicsContactTest, OverlapTestFindsHugeAndFarColliders) {
    struct Case {
        const char* what;
        Vec2 boxAt;
        Vec2 boxSize;
        Vec2 inside;   // a bubble position overlapping the box
        Vec2 outside;  // and one clear of it
    };
    const Case cases[] = {
        {"a wall much longer than a cell", {0.0f, 0.0f}, {0.5f, 400.0f}, {0.3f, 150.0f}, {1.0f, 150.0f}},
        {"a floor across the field", {0.0f, -5.0f}, {900.0f, 1.0f}, {-420.0f, -4.4f}, {-420.0f, -3.0f}},
        {"a small box far away", {-5000.0f, 7000.0f}, {1.0f, 1.0f}, {-5000.4f, 7000.4f}, {-5002.0f, 7000.0f}},
    };
    for (const Case& c : cases) {
        Harness h;
        Made box = Box(h, "Wall", c.boxAt, c.boxSize, true);
        Made bubble = Circle(h, "Bubble", c.outside, 0.26f, true, BodyType::Kinematic);
        Steps(h);
        EXPECT_TRUE(bubble.recorder->events.empty()) << c.what;
        bubble.object->SetPosition(Vec3{c.inside.x, c.inside.y, 0.0f});
        Steps(h);
        EXPECT_EQ(bubble.recorder->events, (std::vector<std::string>{"TriggerEnter:Wall"})) << c.what;
        EXPECT_EQ(box.recorder->events, (std::vector<std::string>{"TriggerEnter:Bubble"})) << c.what;
        // The wall switched off and on again while the bubble stays.
        box.collider->SetEnabled(false);
        Steps(h);
        EXPECT_EQ(bubble.recorder->events.back(), "TriggerExit:Wall") << c.what;
        box.collider->SetEnabled(true);
        Steps(h);
        EXPECT_EQ(bubble.recorder->events.back(), "TriggerEnter:Wall") << c.what;
        bubble.object->SetPosition(Vec3{c.outside.x, c.outside.y, 0.0f});
        Steps(h);
        EXPECT_EQ(bubble.recorder->events.back(), "TriggerExit:Wall") << c.what;
        EXPECT_EQ(bubble.recorder->events.size(), 4u) << c.what;
    }
}

// A kinematic bubble and a static box, turned or not, touch exactly when
// their boxes meet and Box2D's own overlap test says their shapes do: placed inside, far off, and
// at the edges and corners within a hair of touching either way. The box and
// the circle are built here as the world builds them.
TEST(PhysicsContactTest, BubbleAndBoxTouchExactlyWhenBox2DSaysTheyOverlap) {
    const float angles[] = {0.0f, 30.0f, 90.0f, 200.0f};
    const float gaps[] = {-0.05f, -1.5e-3f, -0.5e-3f, -1e-6f, 0.0f, 1e-6f, 0.5e-3f, 1.5e-3f, 0.05f};
    const Vec2 boxAt{1.0f, -2.0f};
    const Vec2 boxSize{2.0f, 0.5f};
    const float radius = 0.3f;
    const float reach = radius + b2_polygonRadius;
    for (float turn : angles) {
        Harness h;
        Made box = Box(h, "Wall", boxAt, boxSize, true);
        box.object->SetRotationZ(turn);
        Made bubble = Circle(h, "Bubble", {100.0f, 100.0f}, radius, true, BodyType::Kinematic);
        Steps(h);
        // The box as the world gives it to Box2D: a static body at the
        // object's pose, the shape in that body's frame.
        const Vec2 at = box.object->Position().XY();
        const float angle = box.object->RotationZ() * kDegToRad;
        b2Transform boxFrame;
        boxFrame.Set(b2Vec2(at.x, at.y), angle);
        b2PolygonShape boxShape;
        boxShape.SetAsBox(0.5f * boxSize.x, 0.5f * boxSize.y, b2MulT(boxFrame, b2Vec2(at.x, at.y)),
                          std::remainder(angle - boxFrame.q.GetAngle(), 2.0f * b2_pi));
        b2CircleShape circle;
        circle.m_radius = radius;
        // Spots around the box in its own frame: beyond each side and corner
        // by the reach plus a gap, and its middle.
        std::vector<Vec2> spots{{0.0f, 0.0f}};
        const float hx = 0.5f * boxSize.x, hy = 0.5f * boxSize.y;
        for (float gap : gaps) {
            const float d = reach + gap;
            for (Vec2 side : {Vec2{hx + d, 0.1f}, Vec2{-hx - d, -0.2f}, Vec2{0.3f, hy + d}, Vec2{-0.4f, -hy - d}})
                spots.push_back(side);
            const float k = d / std::sqrt(2.0f);
            for (Vec2 corner : {Vec2{hx + k, hy + k}, Vec2{-hx - k, -hy - k}}) spots.push_back(corner);
        }
        int overlapping = 0, apart = 0;
        for (Vec2 spot : spots) {
            const Vec2 world = box.object->LocalToWorld(Vec3{spot.x, spot.y, 0.0f}).XY();
            bubble.object->SetPosition(Vec3{world.x, world.y, 0.0f});
            Steps(h);
            const Vec2 q = bubble.object->Position().XY();
            b2Transform circleFrame;
            circleFrame.Set(b2Vec2(q.x, q.y), 0.0f);
            // Shapes whose boxes do not meet are apart (Box2D's overlap test
            // alone still says yes a millionth beyond touching).
            b2AABB circleBox, boxBox;
            circle.ComputeAABB(&circleBox, circleFrame, 0);
            boxShape.ComputeAABB(&boxBox, boxFrame, 0);
            const bool expected = b2TestOverlap(circleBox, boxBox) &&
                                  b2TestOverlap(&circle, 0, &boxShape, 0, circleFrame, boxFrame);
            (expected ? overlapping : apart) += 1;
            const std::vector<std::string> entered{"TriggerEnter:Wall"};
            EXPECT_EQ(bubble.recorder->events, expected ? entered : std::vector<std::string>{})
                << "turn " << turn << " spot " << spot.x << "," << spot.y;
            bubble.recorder->events.clear();
            bubble.object->SetPosition(Vec3{100.0f, 100.0f, 0.0f});
            Steps(h);
            EXPECT_EQ(bubble.recorder->events.size(), expected ? 1u : 0u);
            bubble.recorder->events.clear();
        }
        // Both kinds were tried.
        EXPECT_GT(overlapping, 10) << turn;
        EXPECT_GT(apart, 10) << turn;
    }
}

namespace {

// Listeners of one kind each, and a component that listens to nothing.
struct TriggerOnly : Component, ITriggerListener {
    std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D& other) override { heard.push_back("TriggerEnter:" + other.Name()); }
};
struct CollisionOnly : Component, ICollisionListener {
    std::vector<std::string> heard;
    void OnCollisionEnter2D(const Collision2D& c) override { heard.push_back("CollisionEnter:" + c.gameObject->Name()); }
};
struct Deaf : Component {};

}  // namespace

// Each component hears the kinds it listens to, on every object of its class
// (what a class listens to is worked out once for all its objects), and
// components added after the first contact are heard too.
TEST(PhysicsContactTest, EachListenerClassHearsItsOwnKindOnEveryObject) {
    Harness h;
    struct Pair {
        Made a, b;
        TriggerOnly* trigger;
        CollisionOnly* collision;
    };
    std::vector<Pair> pairs;
    for (int i = 0; i < 3; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        const bool trigger = i != 1;
        Made a = Circle(h, "A" + std::to_string(i), {x, 0.0f}, 0.3f, trigger, BodyType::Kinematic);
        Made b = Circle(h, "B" + std::to_string(i), {x + 3.0f, 0.0f}, 0.3f, trigger, std::nullopt);
        a.object->AddComponent<Deaf>();
        pairs.push_back({a, b, a.object->AddComponent<TriggerOnly>(), a.object->AddComponent<CollisionOnly>()});
    }
    Steps(h);
    for (size_t i = 0; i < pairs.size(); ++i) {
        Pair& p = pairs[i];
        const std::string other = "B" + std::to_string(i);
        p.a.object->SetPosition(p.b.object->Position() + Vec3{0.2f, 0.0f, 0.0f});
        Steps(h);
        const bool trigger = i != 1;
        EXPECT_EQ(p.trigger->heard, trigger ? std::vector<std::string>{"TriggerEnter:" + other} : std::vector<std::string>{}) << i;
        EXPECT_EQ(p.collision->heard, trigger ? std::vector<std::string>{} : std::vector<std::string>{"CollisionEnter:" + other})
            << i;
        EXPECT_EQ(p.a.recorder->events.size(), 1u) << i;
    }
    // A listener added to an object that has had contacts hears the next ones.
    Pair& first = pairs[0];
    auto* late = first.a.object->AddComponent<TriggerOnly>();
    first.a.object->SetPosition(Vec3{50.0f, 0.0f, 0.0f});
    Steps(h);
    first.a.object->SetPosition(first.b.object->Position());
    Steps(h);
    EXPECT_EQ(late->heard, (std::vector<std::string>{"TriggerEnter:B0"}));
    EXPECT_EQ(first.trigger->heard.size(), 2u);
}
