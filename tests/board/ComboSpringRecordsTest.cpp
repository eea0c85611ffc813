// A long run of popping shots keeps the field springing: the spring table
// must hold only the springs still running, not one record for every bubble
// that popped or fell in the middle of its wobble.
#include <gtest/gtest.h>

#include "board/spring/SpringPhysicsManager.h"
#include "support/BoardTestRig.h"

using namespace FZ2;
using boardtest::BoardTestRig;

TEST(ComboSpringRecords, SpringsOfPoppedOrDroppedBubblesLeaveTheTable) {
    BoardTestRig rig;
    rig.SetLevel("N1,N2,N3,N4,N1,N2");
    rig.BuildAndSettle();
    SpringPhysicsManager springs;
    Bubble* popped = rig.At(0, 0);
    Bubble* dropped = rig.At(1, 0);
    Bubble* despawned = rig.At(2, 0);
    for (Bubble* b : {popped, dropped, despawned}) springs.AddForce(-1, b, {0.05f, 0, 0}, 1.0f, 0.0f, 0.1f);
    ASSERT_EQ(springs.animationList.size(), 3u);

    // The pop and the drop kill a bubble's springs; the pool ends them too.
    popped->collisionTween_position.Kill();
    dropped->isDroping = true;
    dropped->collisionTween_position.Kill();
    despawned->Despawn();
    rig.harness.Step();

    springs.AddForce(-1, rig.At(3, 0), {0.05f, 0, 0}, 1.0f, 0.0f, 0.1f);
    ASSERT_EQ(springs.animationList.size(), 1u);
    EXPECT_EQ(springs.animationList.begin()->second.mBubble.Get(), rig.At(3, 0));

    // A spring that runs to its end still removes itself.
    rig.harness.Advance(0.6);
    EXPECT_TRUE(springs.animationList.empty());
    EXPECT_FLOAT_EQ(rig.At(3, 0)->GetGameObject()->LocalScale().x, 0.65f);
}

TEST(ComboSpringRecords, ManyShotsKeepTheTableSmall) {
    BoardTestRig rig;
    rig.SetLevel("N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3,N4/N2,N3,N4,N1,N2,N3,N4,N1,N2,N3,N4");
    rig.BuildAndSettle();
    SpringPhysicsManager springs;
    for (int shot = 0; shot < 50; ++shot) {
        for (int x = 0; x < 11; ++x) springs.AddForce(-1, rig.At(x, 1), {0.02f, 0.02f, 0}, 0.5f, 0.0f, 0.1f);
        // The shot's pop stops every spring in the middle of its wobble.
        for (int x = 0; x < 11; ++x) rig.At(x, 1)->collisionTween_position.Kill();
    }
    EXPECT_LE(springs.animationList.size(), 11u);
}

// A landing drops the records of ended springs at its first spring, as a
// sweep at every start would: its own springs all stay, and a landing that
// starts no spring leaves the table as it was.
TEST(ComboSpringRecords, ALandingSweepsTheTableAtItsFirstSpring) {
    BoardTestRig rig;
    rig.SetLevel("N1,N2,N3,N4,N1,N2");
    rig.BuildAndSettle();
    SpringPhysicsManager springs;
    springs.AddForce(-1, rig.At(0, 0), {0.05f, 0, 0}, 1.0f, 0.0f, 0.1f);
    springs.AddForce(-1, rig.At(1, 0), {0.05f, 0, 0}, 1.0f, 0.0f, 0.1f);
    rig.At(0, 0)->collisionTween_position.Kill();
    {
        const SpringPhysicsManager::Landing landing(springs);
        ASSERT_EQ(springs.animationList.size(), 2u);
        for (int x = 2; x < 5; ++x) springs.AddForce(-1, rig.At(x, 0), {0.05f, 0, 0}, 1.0f, 0.01f * x, 0.1f);
        EXPECT_EQ(springs.animationList.size(), 4u);
    }
    for (const auto& [key, data] : springs.animationList) EXPECT_NE(data.mBubble.Get(), rig.At(0, 0)) << key;

    rig.At(1, 0)->collisionTween_position.Kill();
    { const SpringPhysicsManager::Landing empty(springs); }
    EXPECT_EQ(springs.animationList.size(), 4u);
    springs.AddForce(-1, rig.At(5, 0), {0.05f, 0, 0}, 1.0f, 0.0f, 0.1f);
    EXPECT_EQ(springs.animationList.size(), 4u);

    rig.harness.Advance(0.6);
    EXPECT_TRUE(springs.animationList.empty());
    for (int x = 2; x < 6; ++x) EXPECT_FLOAT_EQ(rig.At(x, 0)->GetGameObject()->LocalScale().x, 0.65f) << x;
}

namespace {

// Counts the times an object's pose goes stale, reading it back each time
// (as the physics world does) to hear of the next change.
class PoseChanges : public engine::ITransformWatcher {
public:
    int count = 0;
    void OnTransformChanged(engine::GameObject& object) override {
        ++count;
        (void)object.Position();
    }
};

}  // namespace

// A frame in which time stands still leaves a springing bubble's pose as it
// is (the physics world hears of no change); the spring goes on afterwards.
TEST(ComboSpringRecords, ASpringLeavesItsBubbleAloneWhileTimeStandsStill) {
    BoardTestRig rig;
    rig.SetLevel("N1,N2,N3,N4,N1,N2");
    rig.BuildAndSettle();
    SpringPhysicsManager springs;
    engine::GameObject* obj = rig.At(2, 0)->GetGameObject();
    springs.AddForce(-1, rig.At(2, 0), {0.05f, 0.05f, 0}, 1.0f, 0.0f, 0.1f);
    rig.harness.Step(3);

    PoseChanges changes;
    engine::ITransformWatcher* physics = obj->TransformWatcher();
    (void)obj->Position();
    obj->SetTransformWatcher(&changes);
    const engine::Vec3 held = obj->LocalPosition();
    rig.harness.GetEngine().GetTime().SetTimeScale(0.0f);
    rig.harness.Step(2);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(obj->LocalPosition(), held);

    rig.harness.GetEngine().GetTime().SetTimeScale(1.0f);
    rig.harness.Step();
    EXPECT_GT(changes.count, 0);
    EXPECT_NE(obj->LocalPosition(), held);
    obj->SetTransformWatcher(physics);
    rig.harness.Advance(0.6);
    EXPECT_TRUE(springs.animationList.empty());
}
