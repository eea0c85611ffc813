/*
 * Exercises the object tree: poses composed through parents, lookup of objects and components,
 * weak handles, messages and scene changes. Most tests build a small tree and read it back without
 * stepping, since poses, names and activation take effect at once. Destroy and scene loads are
 * different: they are finished by the next step, so those tests check the state on both sides of
 * it. Expected poses are worked out by hand, while angle folding is held to a reference formula
 * bit for bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis separately.
void ExpectVec(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Unrelated to Component, so finding it shows that lookup works for a plain interface as well.
class IShape {
public:
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};
class Square : public Component, public IShape {
public:
    int Sides() const override { return 4; }
};
class Marker : public Component {
public:
    explicit Marker(int v) : value(v) {}
    int value;
    int kills = 0;
    std::string lastArg;

protected:
    void Awake() override {
        // Awake runs while the component is being added, so messages can reach it without a frame
        // in between.
        RegisterMessage("Kill_Start", [this] { ++kills; });
        // any_cast throws unless the argument holds exactly a std::string.
        RegisterMessage("Label", [this](const MessageArg& a) { lastArg = std::any_cast<std::string>(a); });
    }
};

}  // namespace

TEST(ObjectTest, WorldPoseComposesTranslationRotationScaleAndDepth) {
    Harness h;
    auto* parent = h.CreateObject("Parent");
    parent->SetLocalPosition({10, 0, 5});
    parent->SetLocalRotationZ(90);
    parent->SetLocalScale(Vec3{2, 2, 1});
    auto* child = parent->CreateChild("Child");
    child->SetLocalPosition({1, 0, -1});
    child->SetLocalRotationZ(30);
    // (1,0) scaled by 2 -> (2,0), turned 90 -> (0,2), moved -> (10,2); z = 5 + 1 * -1.
    ExpectVec(child->Position(), {10, 2, 4});
    // Rotations add up along the tree: 90 + 30 = 120.
    EXPECT_NEAR(child->RotationZ(), 120.0f, 1e-4f);
    ExpectVec(child->LossyScale(), {2, 2, 1});
    ExpectVec(child->WorldToLocal(child->Position()), {0, 0, 0});
    // The way back: (10,2) - (10,0) = (0,2), turned by -90 gives (2,0), halved gives (1,0); z = 4
    // - 5 = -1.
    ExpectVec(parent->WorldToLocal({10, 2, 4}), {1, 0, -1});
    ExpectVec(parent->LocalToWorld({1, 0, -1}), {10, 2, 4});

    child->SetPosition({0, 0, 0});
    ExpectVec(child->Position(), {0, 0, 0});
    // Setting the world position solves for the local one: (0,0) - (10,0) = (-10,0), turned by -90
    // gives (0,10), halved gives (0,5); z = 0 - 5.
    ExpectVec(child->LocalPosition(), {0, 5, -5});
    // Moving the parent moves the child (cached world poses refresh).
    parent->SetLocalPosition({0, 0, 0});
    // (0,5) doubled is (0,10), turned by 90 is (-10,0), with the parent now at the origin.
    ExpectVec(child->Position(), {-10, 0, -5});
}

TEST(ObjectTest, RotationReadsAsDegreesZeroTo360AndMirrorFlipsChildRotation) {
    Harness h;
    auto* obj = h.CreateObject("A");
    struct Case { float set; float read; };
    // Values outside one turn are folded: -90 + 360 = 270 and 725 - 2 * 360 = 5.
    for (Case c : {Case{-90, 270}, Case{360, 0}, Case{725, 5}, Case{359.5f, 359.5f}}) {
        obj->SetLocalRotationZ(c.set);
        EXPECT_NEAR(obj->LocalRotationZ(), c.read, 1e-3f) << c.set;
    }
    auto* mirrored = h.CreateObject("Mirror");
    mirrored->SetLocalScale(Vec3{-1, 1, 1});
    auto* child = mirrored->CreateChild("C");
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalRotationZ(30);
    ExpectVec(child->Position(), {-1, 0, 0});
    // A mirror on one axis reverses the sense of rotation, so 30 becomes -30, read as 330.
    EXPECT_NEAR(child->RotationZ(), 330.0f, 1e-3f);
    ExpectVec(child->LossyScale(), {-1, 1, 1});
}

// Angles are folded into [0, 360) as the plain remainder of a turn folds
// them, the same bits, whichever way round they come in (within a turn of
// the range, far outside it, at the ends, negative zero); objects keep and
// compose their angles that way.
TEST(ObjectTest, RotationFoldsExactlyAsTheRemainderOfATurn) {
    auto byFmod = [](float degrees) {
        float d = std::fmod(degrees, 360.0f);
        // fmod keeps the sign of its input, so a negative remainder needs one more turn.
        if (d < 0.0f) d += 360.0f;
        // A tiny negative such as -1e-8 plus 360 rounds to exactly 360 in float, which has to fold
        // to 0 to stay below the upper end.
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    Harness h;
    auto* root = h.CreateObject("Root");
    auto* parent = h.CreateObject("Parent");
    parent->SetLocalRotationZ(45.0f);
    auto* child = parent->CreateChild("Child");
    // Includes the float just below 360, both signs of zero, and negatives so small that adding a
    // turn swallows them.
    const float angles[] = {0.0f,    -0.0f,   1e-8f,    -1e-8f,   -1e-30f, 90.0f,    359.99997f, 360.0f,  -360.0f,
                            -359.9f, -180.5f, 360.001f, 540.25f, 719.99f, 720.0f,  -720.25f, 1e6f,       -1e6f, 12345.678f};
    // Compares representations, because == treats 0 and -0 as equal and a tolerance would hide
    // rounding differences.
    auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    for (float angle : angles) {
        EXPECT_EQ(bits(NormalizeDegrees(angle)), bits(byFmod(angle))) << angle;
        root->SetLocalRotationZ(angle);
        EXPECT_EQ(bits(root->LocalRotationZ()), bits(byFmod(angle))) << angle;
        // Folded twice: once when the local angle is stored and once when the world angle is made
        // from it.
        EXPECT_EQ(bits(root->RotationZ()), bits(byFmod(byFmod(angle)))) << angle;
        child->SetLocalRotationZ(angle);
        // The local angle is folded before the parent's 45 is added, and the sum is folded again;
        // adding first could round differently.
        EXPECT_EQ(bits(child->RotationZ()), bits(byFmod(45.0f + byFmod(angle)))) << angle;
    }
    // Two turns either side of zero in thousandths, and each one's neighbours.
    for (int i = -720000; i <= 720000; ++i)
        for (float angle : {std::nextafter(i * 0.001f, -1e9f), i * 0.001f, std::nextafter(i * 0.001f, 1e9f)})
            ASSERT_EQ(bits(NormalizeDegrees(angle)), bits(byFmod(angle))) << angle;
}

// A turned and scaled child reads the same world scale under an unturned
// parent, a turned one and a mirrored one (its scale along its own axes).
TEST(ObjectTest, TurnedChildKeepsItsScaleUnderAnyParent) {
    Harness h;
    struct Case {
        const char* what;
        float parentTurn;
        Vec3 parentScale;
        Vec3 lossy;
    };
    // The lossy scale is the product of both scales, axis by axis: for the scaled parent 0.5 * 2 =
    // 1 and 0.5 * 3 = 1.5.
    const Case cases[] = {
        {"unturned parent", 0.0f, {1, 1, 1}, {2, 3, 1}},
        {"turned parent", 70.0f, {1, 1, 1}, {2, 3, 1}},
        {"scaled parent", 0.0f, {0.5f, 0.5f, 1}, {1, 1.5f, 1}},
        {"mirrored parent", 0.0f, {-1, 1, 1}, {-2, 3, 1}},
    };
    for (const Case& c : cases) {
        auto* parent = h.CreateObject(c.what);
        parent->SetLocalRotationZ(c.parentTurn);
        parent->SetLocalScale(c.parentScale);
        auto* child = parent->CreateChild("Child");
        child->SetLocalScale(Vec3{2, 3, 1});
        for (float turn : {0.0f, 30.0f, 200.0f, 359.0f}) {
            child->SetLocalRotationZ(turn);
            // Must be the same for each turn: the child's rotation doesn't mix its x and y scale.
            ExpectVec(child->LossyScale(), c.lossy, 1e-4f);
            // The world rotation is the parent's plus (or, mirrored, minus) the child's.
            const float expected = NormalizeDegrees(c.parentTurn + (c.parentScale.x < 0 ? -turn : turn));
            // remainder gives the nearest signed difference, so 359.9999 and 0 count as close
            // rather than a whole turn apart.
            EXPECT_NEAR(std::remainder(child->RotationZ() - expected, 360.0f), 0.0f, 1e-3f) << c.what << " " << turn;
        }
    }
}

TEST(ObjectTest, SetParentKeepsOrReplacesTheWorldPose) {
    Harness h;
    auto* a = h.CreateObject("A");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalRotationZ(45);
    a->SetLocalScale(2.0f);
    auto* obj = h.CreateObject("Obj");
    obj->SetLocalPosition({1, 2, 3});
    obj->SetLocalRotationZ(10);
    // With true the world pose stays and the local one is recomputed: under a parent scaled by 2,
    // a world scale of 1 needs a local scale of 0.5.
    obj->SetParent(a, true);
    ExpectVec(obj->Position(), {1, 2, 3});
    EXPECT_NEAR(obj->RotationZ(), 10.0f, 1e-3f);
    ExpectVec(obj->LossyScale(), {1, 1, 1});
    EXPECT_NEAR(obj->LocalScale().x, 0.5f, 1e-5f);

    auto* b = h.CreateObject("B");
    b->SetLocalPosition({100, 0, 0});
    Vec3 local = obj->LocalPosition();
    // With false the local numbers stay and the world pose follows the new parent.
    obj->SetParent(b, false);
    ExpectVec(obj->LocalPosition(), local);
    // B is neither turned nor scaled, so its position is simply added.
    ExpectVec(obj->Position(), Vec3{100, 0, 0} + local);

    // A parent inside its own subtree is refused.
    LogCapture capture;
    // obj is a child of B by now, so accepting this would close a loop in the tree. The call
    // leaves B at the root and logs an error.
    b->SetParent(obj);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_TRUE(capture.Contains("own child", LogLevel::Error));
}

TEST(ObjectTest, FindByNameAndPathAndChildOrder) {
    Harness h;
    auto* root = h.CreateObject("UI");
    auto* panel = root->CreateChild("Panel");
    auto* b1 = panel->CreateChild("Button");
    auto* b2 = panel->CreateChild("Label");
    // A relative path starts below the object it is called on, so root's own name isn't part of
    // it.
    EXPECT_EQ(root->Find("Panel/Label"), b2);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->FindInDescendants("Button"), b1);
    // The global path begins with the root object's name, while a bare name, as below, is found at
    // any depth.
    EXPECT_EQ(h.GetEngine().Find("UI/Panel/Button"), b1);
    EXPECT_EQ(h.GetEngine().Find("Label"), b2);
    // Moves the label to the front, which pushes the button from index 0 to 1.
    b2->SetSiblingIndex(0);
    EXPECT_EQ(panel->Child(0), b2);
    EXPECT_EQ(b1->SiblingIndex(), 1u);
    panel->SetActive(false);
    // The global find sees active objects only; the relative one all.
    EXPECT_EQ(h.GetEngine().Find("Label"), nullptr);
    EXPECT_EQ(root->Find("Panel/Label"), b2);
    b2->SetName("Title");
    // Lookup goes by the present name, so a rename takes effect at once.
    EXPECT_EQ(panel->FindChild("Title"), b2);
}

TEST(ObjectTest, ComponentsFoundByClassInterfaceAndInChildren) {
    Harness h;
    auto* root = h.CreateObject("Root");
    auto* sq = root->AddComponent<Square>();
    auto* child = root->CreateChild("Child");
    auto* m1 = child->AddComponent<Marker>(1);
    auto* hidden = child->CreateChild("Hidden");
    auto* m2 = hidden->AddComponent<Marker>(2);
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponent<Square>(), sq);
    EXPECT_EQ(root->GetComponent<IShape>()->Sides(), 4);
    // A base class matches too, so asking for Component gives the one component there is.
    EXPECT_EQ(root->GetComponent<Component>(), sq);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m1);
    // The inactive object is left out by default; passing true adds it, after the one higher up.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{m1}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{m1, m2}));
    // Searches upwards through two levels, starting from an inactive object.
    EXPECT_EQ(m2->GetComponentInParent<IShape>(), sq);
}

TEST(ObjectTest, WeakHandlesReadNullAfterDestroyAtEndOfFrame) {
    Harness h;
    auto* obj = h.CreateObject("A");
    auto* m = obj->AddComponent<Marker>(7);
    ObjectRef ref(obj);
    WeakRef<Marker> mref(m);
    // A handle to a derived class converts to one of its base and goes null along with it.
    WeakRef<Component> asBase = mref;
    obj->Destroy();
    EXPECT_TRUE(obj->IsDestroyed());
    EXPECT_EQ(ref.Get(), obj);  // still there until the frame ends
    h.Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(mref);
    EXPECT_EQ(asBase.Get(), nullptr);

    auto* b = h.CreateObject("B");
    ObjectRef bref(b);
    // Takes effect inside the call, without waiting for a frame.
    b->DestroyImmediate();
    EXPECT_EQ(bref.Get(), nullptr);
}

TEST(ObjectTest, BroadcastMessageReachesActiveObjectsUnderTheParent) {
    Harness h;
    auto* field = h.CreateObject("Field");
    auto* a = field->CreateChild("A")->AddComponent<Marker>(1);
    auto* inner = field->CreateChild("B");
    auto* b = inner->CreateChild("Deep")->AddComponent<Marker>(2);
    auto* off = field->CreateChild("Off");
    auto* c = off->AddComponent<Marker>(3);
    off->SetActive(false);
    auto* outside = h.CreateObject("Other")->AddComponent<Marker>(4);
    // The result counts the handlers that ran: A and Deep, but neither the inactive object nor the
    // one outside the tree.
    EXPECT_EQ(field->BroadcastMessage("Kill_Start"), 2);
    EXPECT_EQ(a->kills, 1);
    EXPECT_EQ(b->kills, 1);
    EXPECT_EQ(c->kills, 0);
    EXPECT_EQ(outside->kills, 0);
    // The last argument includes inactive objects, so the third handler runs too.
    EXPECT_EQ(field->BroadcastMessage("Kill_Start", {}, true), 3);
    EXPECT_EQ(c->kills, 1);
    // A message without handlers is no error; it just counts zero.
    EXPECT_EQ(field->BroadcastMessage("Unknown"), 0);
    // The string is built explicitly, since a bare literal would be stored as a const char* and
    // the handler's cast would throw.
    a->GetGameObject()->SendMessage("Label", std::string("hello"));
    EXPECT_EQ(a->lastArg, "hello");
}

TEST(ObjectTest, ScenesReplaceObjectsButKeepThoseKeptAcrossScenes) {
    Harness h;
    int changes = 0;
    std::string from, to;
    // Subscribed before the first load, so both scene changes are counted below.
    h.GetEngine().Scenes().ActiveSceneChanged().Subscribe([&](const std::string& a, const std::string& b) {
        ++changes;
        from = a;
        to = b;
    });
    h.RegisterScene("Title", [](Scene& s) { s.CreateObject("Logo"); });
    h.RegisterScene("WorldMap", [](Scene& s) { s.CreateObject("Map")->CreateChild("Ball"); });
    ASSERT_TRUE(h.LoadScene("Title"));
    auto* keeper = h.CreateObject("CoroutineManager");
    // Without this the object would go with the Title scene when the next one replaces it.
    keeper->KeepAcrossScenes();
    ObjectRef logo(h.GetEngine().Find("Logo"));
    ASSERT_TRUE(logo);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveName(), "Title");

    auto op = h.GetEngine().Scenes().LoadAsync("WorldMap");
    // LoadAsync just queues the load; the step below carries it out in full, taking progress from
    // 0 to 1.
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    // The old scene's object is gone, and the weak handle shows it.
    EXPECT_FALSE(logo);
    EXPECT_NE(h.GetEngine().Find("Map/Ball"), nullptr);
    EXPECT_EQ(h.GetEngine().Find("CoroutineManager"), keeper);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(from, "Title");
    EXPECT_EQ(to, "WorldMap");

    auto bad = h.GetEngine().Scenes().LoadAsync("Nowhere");
    // An unknown name fails at once, without a step, and the active scene stays as it was.
    EXPECT_TRUE(bad->IsDone());
    EXPECT_TRUE(bad->Failed());
    EXPECT_NE(bad->Error().find("Nowhere"), std::string::npos);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveName(), "WorldMap");
}

TEST(ObjectTest, SceneFactoryThatThrowsReportsFailure) {
    Harness h;
    h.RegisterScene("Broken", [](Scene& s) {
        // Created before the throw, so the factory fails with its scene partly built.
        s.CreateObject("Half");
        throw std::runtime_error("missing table");
    });
    auto op = h.GetEngine().Scenes().LoadAsync("Broken");
    // The factory runs in this step. Its exception doesn't escape but turns into the operation's
    // error, with the same text in the log.
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(op->Error(), "missing table");
    EXPECT_TRUE(h.Log().Contains("missing table", LogLevel::Error));
}
