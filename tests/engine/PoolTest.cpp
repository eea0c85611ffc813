/*
 * Drives object pools through a Harness: a template function builds a GameObject, and instances of
 * it are spawned, despawned and spawned again. Bubble counts its spawn and despawn callbacks and
 * the ticks of its routine, so the tests can read from an instance what the pool did to it. Each
 * test builds its own Harness, and those about timing step its frames by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Tween.h"

using namespace engine;

namespace {

// The counters are never reset, so they run on through reuse: the second use of one instance shows
// as spawned == 2, not as a fresh 1.
class Bubble : public Component {
public:
    int spawned = 0;
    int despawned = 0;
    int ticks = 0;
    int color = -1;

    void BeginTicking() { StartRoutine(Tick()); }

protected:
    void OnSpawned() override {
        ++spawned;
        color = -1;  // re-initialised for every use
    }
    void OnDespawned() override { ++despawned; }

private:
    // Counts once, then waits for the next frame, and never returns by itself. The count can only
    // stop when something outside ends the routine.
    Routine Tick() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

// The 0.8 scale and the Img child are marks to look for on a spawned instance. The position is not
// set here, and a reused instance is expected back at zero.
void BubbleTemplate(GameObject& root) {
    root.AddComponent<Bubble>();
    root.SetLocalScale(0.8f);
    root.CreateChild("Img");
}

}  // namespace

TEST(PoolTest, SpawnDespawnReuseAndIsSpawned) {
    Harness h;
    Pool& pool = h.GetEngine().Pools().Get("IngamePool");
    EXPECT_EQ(&pool, &h.GetEngine().Pools()["IngamePool"]);
    ASSERT_NE(pool.Root(), nullptr);
    EXPECT_EQ(pool.Root()->Name(), "IngamePool");
    EXPECT_FALSE(pool.HasTemplate("Bubble"));
    pool.RegisterTemplate("Bubble", BubbleTemplate);
    EXPECT_TRUE(pool.HasTemplate("Bubble"));

    auto* field = h.CreateObject("Bubbles_Transform");
    GameObject* a = pool.Spawn("Bubble", field);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Bubble");
    EXPECT_EQ(a->Parent(), field);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_NEAR(a->LocalScale().x, 0.8f, 1e-6f);
    EXPECT_NE(a->FindChild("Img"), nullptr);
    EXPECT_TRUE(pool.IsSpawned(a));
    auto* bubble = a->GetComponent<Bubble>();
    EXPECT_EQ(bubble->spawned, 1);
    // These three writes dirty the instance on purpose, so that the second spawn can show that
    // color, scale and position are all put back.
    bubble->color = 3;
    a->SetLocalScale(5.0f);
    a->SetLocalPosition({1, 2, 3});

    pool.Despawn(a);
    EXPECT_FALSE(pool.IsSpawned(a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), pool.Root());
    EXPECT_EQ(bubble->despawned, 1);

    // Without a parent argument the instance goes under the pool's root, not back under field,
    // where its first use was.
    GameObject* again = pool.Spawn("Bubble");
    EXPECT_EQ(again, a);  // reused
    EXPECT_EQ(again->Parent(), pool.Root());
    EXPECT_EQ(bubble->spawned, 2);
    EXPECT_EQ(bubble->color, -1);
    EXPECT_NEAR(again->LocalScale().x, 0.8f, 1e-6f);  // template pose again
    EXPECT_EQ(again->LocalPosition(), (Vec3{0, 0, 0}));
    // The first instance is still out, so the pool has to supply a different object, and the count
    // of spawned ones becomes 2.
    GameObject* b = pool.Spawn("Bubble");
    EXPECT_NE(b, a);
    EXPECT_EQ(pool.SpawnedCount("Bubble"), 2u);

    LogCapture log;
    EXPECT_EQ(pool.Spawn("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("no template named Nope", LogLevel::Error));
    // An object that did not come from the pool is left active and only draws a warning.
    auto* stranger = h.CreateObject("Stranger");
    pool.Despawn(stranger);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_TRUE(log.Contains("not spawned from this pool", LogLevel::Warning));
}

TEST(PoolTest, DespawnStopsRoutinesAndTweens) {
    Harness h;
    Pool& pool = h.GetEngine().Pools().Get("PoolManager");
    pool.RegisterTemplate("Bubble", BubbleTemplate);
    GameObject* obj = pool.Spawn("Bubble");
    auto* bubble = obj->GetComponent<Bubble>();
    bubble->BeginTicking();
    Tween move = Tweens::LocalMove(obj, {5, 0, 0}, 1.0f);
    h.Step(2);
    // The first tick comes from starting the routine and each of the two steps adds one: 1 + 2 =
    // 3.
    EXPECT_EQ(bubble->ticks, 3);
    pool.Despawn(obj);
    EXPECT_FALSE(move.IsActive());
    pool.Spawn("Bubble");
    // The baseline is taken after the respawn, because spawning sets the pose again. Three more
    // steps must then change neither the position nor the tick count, which shows that neither the
    // tween nor the routine comes back to life with the reused object.
    Vec3 pos = obj->LocalPosition();
    h.Step(3);
    EXPECT_EQ(bubble->ticks, 3);
    EXPECT_EQ(obj->LocalPosition(), pos);
}

TEST(PoolTest, DelayedDespawnPrewarmAndSceneUnload) {
    Harness h;
    Pool& pool = h.GetEngine().Pools().Get("WorldMapPool");
    pool.RegisterTemplate("Eff", [](GameObject& root) { root.AddComponent<Bubble>(); });
    pool.Prewarm("Eff", 3);
    EXPECT_EQ(pool.WaitingCount("Eff"), 3u);
    // Instances made in advance wait as children of the pool's root.
    EXPECT_EQ(pool.Root()->ChildCount(), 3u);

    GameObject* e = pool.Spawn("Eff");
    EXPECT_EQ(pool.WaitingCount("Eff"), 2u);
    // The delay is counted in stepped time: two default steps must fall short of 0.05 seconds and
    // the third must reach it.
    pool.Despawn(e, 0.05f);
    h.Step(2);
    EXPECT_TRUE(pool.IsSpawned(e));
    h.Step();
    EXPECT_FALSE(pool.IsSpawned(e));

    // A delayed despawn is dropped if the object was taken back and handed
    // out again meanwhile.
    GameObject* f = pool.Spawn("Eff");
    pool.Despawn(f, 0.05f);
    pool.Despawn(f);
    // Two other instances are waiting as well, so getting f back means that the one returned last
    // is handed out first. The check is an ASSERT because the pending delayed despawn only matters
    // if the same object is out again; five steps then go well past its three.
    GameObject* f2 = pool.Spawn("Eff");
    ASSERT_EQ(f2, f);
    h.Step(5);
    EXPECT_TRUE(pool.IsSpawned(f));

    // Spawned under a scene object, then the scene goes: the pool forgets it.
    h.RegisterScene("Play", [](Scene& s) { s.CreateObject("Field"); });
    h.RegisterScene("Map", [](Scene&) {});
    h.LoadScene("Play");
    GameObject* g = pool.Spawn("Eff", h.GetEngine().Find("Field"));
    // Taken while the object is alive, because the raw pointer g cannot tell afterwards that the
    // object was destroyed with the scene.
    ObjectRef gRef(g);
    h.LoadScene("Map");
    EXPECT_FALSE(gRef);
    EXPECT_FALSE(pool.IsSpawned(g));
    EXPECT_NE(pool.Root(), nullptr);  // the pool root is kept across scenes
    EXPECT_NE(pool.Spawn("Eff"), nullptr);
}

namespace {

// Moves another object under `to` when despawned.
class Mover : public Component {
public:
    // Neither pointer owns its object. Both must be set before the despawn, otherwise the callback
    // does nothing.
    GameObject* what = nullptr;
    GameObject* to = nullptr;

protected:
    void OnDespawned() override {
        if (what && to) what->SetParent(to);
    }
};

}  // namespace

// Spawn and despawn reach every component of the active subtree, however many
// children an object has; a child that a callback moves away before its turn
// is not called.
TEST(PoolTest, SpawnAndDespawnReachTheWholeActiveSubtree) {
    Harness h;
    Pool& pool = h.GetEngine().Pools().Get("IngamePool");
    pool.RegisterTemplate("Row", [](GameObject& root) {
        root.AddComponent<Bubble>();
        for (int i = 0; i < 20; ++i) root.CreateChild("Cell")->AddComponent<Bubble>();
        root.CreateChild("Hidden")->AddComponent<Bubble>();
        // Hidden is the last child, at index 20, so the loops over indices 0 to 19 visit just the
        // active cells. Its counters must stay at 0.
        root.FindChild("Hidden")->SetActive(false);
    });
    GameObject* row = pool.Spawn("Row");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->ChildCount(), 21u);
    EXPECT_EQ(row->GetComponent<Bubble>()->spawned, 1);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(row->Child(i)->GetComponent<Bubble>()->spawned, 1) << i;
    EXPECT_EQ(row->FindChild("Hidden")->GetComponent<Bubble>()->spawned, 0);

    pool.Despawn(row);
    EXPECT_EQ(row->GetComponent<Bubble>()->despawned, 1);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(row->Child(i)->GetComponent<Bubble>()->despawned, 1) << i;
    EXPECT_EQ(row->FindChild("Hidden")->GetComponent<Bubble>()->despawned, 0);

    // The first cell moves the seventh away before its turn; the last cell
    // moves the first away after the first had its turn.
    GameObject* elsewhere = h.CreateObject("Elsewhere");
    // This is the same row as before, so each cell's counter starts at 1 here: 2 means it was
    // called in this despawn too, and 1 means it was passed over.
    row = pool.Spawn("Row");
    GameObject* first = row->Child(0);
    GameObject* seventh = row->Child(6);
    GameObject* last = row->Child(19);
    auto* early = first->AddComponent<Mover>();
    early->what = seventh;
    early->to = elsewhere;
    auto* late = last->AddComponent<Mover>();
    late->what = first;
    late->to = elsewhere;
    pool.Despawn(row);
    EXPECT_EQ(first->Parent(), elsewhere);
    EXPECT_EQ(seventh->Parent(), elsewhere);
    EXPECT_EQ(first->GetComponent<Bubble>()->despawned, 2);
    EXPECT_EQ(seventh->GetComponent<Bubble>()->despawned, 1);
    EXPECT_EQ(last->GetComponent<Bubble>()->despawned, 2);
    // With cells 0 and 6 gone and the order kept, index 6 now holds the former cell 8. It checks
    // that removing siblings during the walk does not make the pool skip a later one.
    EXPECT_EQ(row->Child(6)->GetComponent<Bubble>()->despawned, 2);
}
