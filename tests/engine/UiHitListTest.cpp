// The hit tests keep their list of shapes between queries: every change to
// the object trees must show in the very next query, and ties must keep the
// walk order (active scene then kept scene, roots in order, depth first,
// components in order).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/ui/HitShape.h"

using namespace engine;

namespace {

// Every shape takes the point (0, 0): a circle of radius 1 at the origin.
HitShape* AddShape(GameObject* obj) {
    auto* shape = obj->AddComponent<HitShape>();
    shape->SetCircle(1.0f, {}, 1.0f);
    return shape;
}

GameObject* ShapeObject(GameObject* obj) {
    AddShape(obj);
    return obj;
}

// What a query sees, as the names of the objects hit in order (a second
// shape on one object is named again).
std::string PointNames() {
    std::string out;
    for (const auto& hit : HitTest::OverlapPointAll({0, 0})) out += (out.empty() ? "" : " ") + hit.object->Name();
    return out.empty() ? "-" : out;
}

std::string RayNames() {
    std::string out;
    for (const auto& hit : HitTest::RaycastAll(Ray{{0, 0, -10}, {0, 0, 1}}))
        out += (out.empty() ? "" : " ") + hit.object->Name();
    return out.empty() ? "-" : out;
}

// The shapes found by a fresh walk of both scenes, the way the list is meant
// to read.
std::vector<IHitShape*> FreshWalk(Engine& engine) {
    std::vector<IHitShape*> out;
    for (Scene* scene : {&engine.Scenes().Active(), &engine.Scenes().Kept()})
        for (GameObject* root : scene->RootObjects())
            for (IHitShape* shape : root->GetComponentsInChildren<IHitShape>())
                if (shape->HitEnabled()) out.push_back(shape);
    return out;
}

TEST(UiHitListTest, TiesKeepSceneRootChildAndComponentOrder) {
    Harness h;
    auto* second = h.CreateObject("B");
    auto* first = h.CreateObject("A");
    ShapeObject(first);
    auto* child = ShapeObject(h.CreateObject("A1", first));
    ShapeObject(h.CreateObject("A1a", child));
    ShapeObject(h.CreateObject("A2", first));
    ShapeObject(second);
    AddShape(second);  // two shapes on one object: component order
    auto* kept = ShapeObject(h.CreateObject("K"));
    kept->KeepAcrossScenes();
    ShapeObject(h.CreateObject("C"));

    // Same z and same distance along the ray everywhere: the walk order holds.
    EXPECT_EQ(PointNames(), "B B A A1 A1a A2 C K");
    EXPECT_EQ(RayNames(), "B B A A1 A1a A2 C K");
    auto all = HitTest::AllShapes();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0], second->GetComponents<HitShape>()[0]);
    EXPECT_EQ(all[1], second->GetComponents<HitShape>()[1]);

    // Nearer the viewer wins over the order; the rest keep it. Moving an
    // object is no change to the trees: the kept list serves.
    const uint64_t version = Engine::HierarchyVersion();
    child->SetLocalPosition({0, 0, -1});
    EXPECT_EQ(Engine::HierarchyVersion(), version);
    EXPECT_EQ(PointNames(), "A1 A1a B B A A2 C K");
    EXPECT_EQ(RayNames(), "A1 A1a B B A A2 C K");
}

TEST(UiHitListTest, EveryChangeShowsInTheVeryNextQuery) {
    Harness h;
    h.RegisterScene("Other", [](Scene& scene) { ShapeObject(scene.CreateObject("N")); });
    auto* a = ShapeObject(h.CreateObject("A"));
    auto* b = ShapeObject(h.CreateObject("B"));
    auto* holder = h.CreateObject("Holder");
    GameObject* late = nullptr;
    GameObject* doomed = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* seen;
    };
    const Step steps[] = {
        {"start", [] {}, "A B"},
        {"a shape added to an object", [&] { AddShape(holder); }, "A B Holder"},
        {"a new object with a shape", [&] { late = ShapeObject(h.CreateObject("Late")); }, "A B Holder Late"},
        {"a shape disabled", [&] { a->GetComponent<HitShape>()->SetEnabled(false); }, "B Holder Late"},
        {"a shape enabled", [&] { a->GetComponent<HitShape>()->SetEnabled(true); }, "A B Holder Late"},
        {"an object deactivated", [&] { b->SetActive(false); }, "A Holder Late"},
        {"an object activated", [&] { b->SetActive(true); }, "A B Holder Late"},
        {"a parent deactivated", [&] { late->SetParent(holder, false); holder->SetActive(false); }, "A B"},
        {"a parent activated", [&] { holder->SetActive(true); }, "A B Holder Late"},
        {"re-parented under another root", [&] { late->SetParent(a, false); }, "A Late B Holder"},
        {"back to a root", [&] { late->SetParent(nullptr, false); }, "A B Holder Late"},
        {"moved among siblings", [&] { late->SetAsFirstSibling(); }, "Late A B Holder"},
        {"re-parented under an inactive object",
         [&] {
             auto* off = h.CreateObject("Off");
             off->SetActive(false);
             late->SetParent(off, false);
         },
         "A B Holder"},
        {"destroyed at once", [&] { b->DestroyImmediate(); }, "A Holder"},
        {"destroy requested: still hit until the frame ends",
         [&] {
             doomed = ShapeObject(h.CreateObject("Doomed"));
             doomed->Destroy();
         },
         "A Holder Doomed"},
        {"the frame ended", [&] { h.Step(); }, "A Holder"},
        {"kept across scenes", [&] { a->KeepAcrossScenes(); }, "Holder A"},
        {"another scene loaded", [&] { ASSERT_TRUE(h.LoadScene("Other")); }, "N A"},
        {"the kept object deactivated", [&] { a->SetActive(false); }, "N"},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(PointNames(), step.seen) << step.what;
        EXPECT_EQ(RayNames(), step.seen) << step.what;
    }
}

TEST(UiHitListTest, ShapesOfAnEarlierEngineAreNeverSeen) {
    {
        Harness h;
        ShapeObject(h.CreateObject("Old"));
        EXPECT_EQ(PointNames(), "Old");
    }
    EXPECT_TRUE(HitTest::AllShapes().empty());  // no engine
    Harness h;
    EXPECT_EQ(PointNames(), "-");
    ShapeObject(h.CreateObject("New"));
    EXPECT_EQ(PointNames(), "New");
}

// Random changes to a small forest, each followed by a query that must read
// exactly what a fresh walk finds.
TEST(UiHitListTest, TheKeptListMatchesAFreshWalkAfterRandomChanges) {
    Harness h;
    h.RegisterScene("Next", [](Scene& scene) { ShapeObject(scene.CreateObject("Fresh")); });
    std::mt19937 random(15);
    std::vector<ObjectRef> objects;
    auto pick = [&]() -> GameObject* {
        std::erase_if(objects, [](const ObjectRef& r) { return !r || r->IsDestroyed(); });
        if (objects.empty()) return nullptr;
        return objects[random() % objects.size()].Get();
    };
    for (int i = 0; i < 6; ++i) objects.push_back(ShapeObject(h.CreateObject("R" + std::to_string(i))));

    for (int round = 0; round < 600; ++round) {
        GameObject* obj = pick();
        GameObject* other = pick();
        switch (random() % 12) {
            case 0: objects.push_back(h.CreateObject("O" + std::to_string(round), obj)); break;
            case 1: if (obj) AddShape(obj); break;
            case 2:
                if (auto* shape = obj ? obj->GetComponent<HitShape>() : nullptr) shape->SetEnabled(!shape->IsEnabled());
                break;
            case 3: if (obj) obj->SetActive(!obj->ActiveSelf()); break;
            case 4: if (obj && other && !other->IsChildOf(obj)) obj->SetParent(other, random() % 2 == 0); break;
            case 5: if (obj) obj->SetParent(nullptr); break;
            case 6: if (obj) obj->SetSiblingIndex(random() % 4); break;
            case 7: if (obj && random() % 3 == 0) obj->DestroyImmediate(); break;
            case 8: if (obj && random() % 3 == 0) obj->Destroy(); break;
            case 9: h.Step(); break;
            case 10: if (obj && random() % 4 == 0) obj->KeepAcrossScenes(); break;
            case 11:
                if (random() % 20 == 0) {
                    ASSERT_TRUE(h.LoadScene("Next"));
                }
                break;
        }
        ASSERT_EQ(HitTest::AllShapes(), FreshWalk(h.GetEngine())) << "round " << round;
    }
}

}  // namespace
