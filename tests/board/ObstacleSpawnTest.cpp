/*
 * Runs the insect spawner on real built fields, with fake insects that count the calls they
 * receive. A test creates a Spawn, which registers the fakes in the in-game pool and sets up a
 * host component, then calls Field before it touches any bubble. CheckObstacleBubble is the usual
 * way in: it hatches an insect for a carrier bubble, and the tests read the result from the
 * children of Obstacle_Set, the host's flags, the bubbles and the rig's audio and combo records.
 * The pool, the board data and the removal log are global state, so what one Spawn leaves there
 * can be seen by the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/obstacles/ObstacleProtocol.h"
#include "board/obstacles/ObstacleSpawner.h"
#include "support/BoardExtrasRig.h"

using namespace FZ2;
using boardtest::BoardExtrasRig;
using engine::GameObject;

namespace {

// The order in which insects were removed at once, by template name.
std::vector<std::string>& RemovedLog() {
    // A function-local static is shared by all fakes and outlives a test; the Spawn constructor
    // empties it.
    static std::vector<std::string> log;
    return log;
}

// An insect template's component: counts what the board asks of it.
struct FakeInsect : engine::Component,
                    IObstacleBase,
                    IObstacleStart,
                    IObstacle_Ant,
                    IObstacle_Beetle,
                    IObstacle_Flybug,
                    IObstacle_Cicada,
                    IObstacle_DungBeetle,
                    IObstacle_Moth {
    // One fake serves all the templates in kInsects, so the Add..._HP calls share one counter and
    // the Set..._HP calls another. The counters belong to the instance, which keeps the kinds
    // apart in the tests.
    int inits = 0, antStarts = 0, renewals = 0, countdowns = 0;
    void Init() override { ++inits; }
    void AntObstacle_Start() override { ++antStarts; }
    void AddAnt_HP() override { ++renewals; }
    void SetAnt_HP() override { ++countdowns; }
    void AddBeetle_HP() override { ++renewals; }
    void AddFlybug_HP() override { ++renewals; }
    void SetFlybug_HP() override { ++countdowns; }
    void AddCicada_HP() override { ++renewals; }
    void SetCicada_HP() override { ++countdowns; }
    void AddDungBeetle_HP() override { ++renewals; }
    void SetDungBeetle_HP() override { ++countdowns; }
    void DestroyImmidiate() override {
        // The name is logged before the object goes back to the pool, so the log shows the order
        // of the calls.
        RemovedLog().push_back(GetGameObject()->Name());
        PoolUtils::GetIngamePool().Despawn(GetGameObject());
    }
};

// The walking insect: moves under the field's bubble set when it starts.
struct FakeInsectBug : engine::Component, IObstacle_InsectBug, IObstacle_InsectBugLife {
    int inits = 0, moves = 0, outs = 0, deaths = 0;
    Bubble* startedOn = nullptr;
    // Stays null unless the template's setup function assigns it, as the tests that look for
    // walkers under the board's container do.
    engine::GameObject* bubbleSet = nullptr;
    void Init() override { ++inits; }
    void InsectBug_Start(Bubble* bubble) override {
        startedOn = bubble;
        CurrentLine = bubble->PosY;
        // Marks the whole row as held by a walker. Cells without a bubble are skipped, so the
        // shorter odd rows need no special case.
        for (int x = 0; x < GamePlayDatas::Bubble_Tile.Width(); ++x)
            if (Bubble* b = GamePlayDatas::Bubble_Tile.Get(x, CurrentLine)) b->isInsectBug = true;
        // The walker leaves the parent it was spawned under, so Insects() can't find it and the
        // tests search the board's container.
        GetGameObject()->SetParent(bubbleSet);
    }
    void InsectBug_Move() override { ++moves; }
    void InsectBug_Out() override { ++outs; }
    void InsectBug_Die() override { ++deaths; }
};

// A rider whose leave with animation is recorded.
struct FakeLadybug : engine::Component, IObstacle_Ladybug {
    int ends = 0;
    void LadyObstacle_End() override { ++ends; }
};

// The pop component's insect part, as the pop component would host it.
struct SpawnerHost : engine::Component, ObstacleSpawner {
    engine::ObjectRef set;
    // Answers IsHatchingHeld; set to true, it plays the part of a hammer or rainbow shot.
    bool held = false;
    // Handed out by reference: the spawner changes this very number, and a test can read it or
    // overwrite it to set up a case.
    int insectBugs = 0;
    // Spider pops are recorded here and not carried out.
    std::vector<Bubble*> spiderPops;
    engine::Component* ObstacleRoutineHost() override { return this; }
    GameObject* ObstacleParent() const override { return set.Get(); }
    bool IsHatchingHeld() const override { return held; }
    int& InsectBugCounter() override { return insectBugs; }
    void PopSpiderBubble(Bubble& bubble) override { spiderPops.push_back(&bubble); }
};

// InsectBug and Ladybug are absent because they have fakes of their own, with other interfaces.
const char* const kInsects[] = {"Obstacle_Fly",     "Obstacle_Beetle",    "Obstacle_Ant",      "Obstacle_Scorpion",
                                "Obstacle_Flybug",  "Obstacle_Cicada",    "Obstacle_Butterfly", "Obstacle_StinkBug",
                                "Obstacle_Moth",    "Obstacle_DungBeetle", "Obstacle_DragonFly"};

// Rows of plain bubbles (12 on even rows, 11 on odd rows), colours cycling.
std::string PlainRows(int rows) {
    std::string map;
    for (int y = 0; y < rows; ++y) {
        if (y) map += "/";
        const int cells = (y % 2) ? 11 : 12;
        for (int x = 0; x < cells; ++x) {
            if (x) map += ",";
            // The colour number is 1 + (x + y) % 4, so row 0 starts N1,N2,N3,N4 and row 1 starts
            // N2,N3,N4,N1. Neighbours in a row therefore differ in colour.
            map += "N" + std::to_string(1 + (x + y) % 4);
        }
    }
    return map;
}

struct Spawn {
    // Names listed in missing are not registered, which lets a test see what a hatch does without
    // its template. The rig is a member, so it already exists when this body uses the pool and the
    // harness.
    explicit Spawn(const std::vector<std::string>& missing = {}) {
        RemovedLog().clear();
        engine::Pool& pool = PoolUtils::GetIngamePool();
        for (const char* name : kInsects)
            if (std::find(missing.begin(), missing.end(), name) == missing.end())
                pool.RegisterTemplate(name, [](GameObject& r) { r.AddComponent<FakeInsect>(); });
        pool.RegisterTemplate("Obstacle_InsectBug", [](GameObject& r) { r.AddComponent<FakeInsectBug>(); });
        host = rig.Harness().CreateObject("DestroyBubble")->AddComponent<SpawnerHost>();
        GameObject* set = rig.Harness().CreateObject("Obstacle_Set");
        // Placed away from the origin so that local and world positions differ: an insect at local
        // (0, 0, 0) is at world (0, 0.5, -50).
        set->SetPosition({0, 0.5f, -50});
        host->set = set;
    }
    // Builds a field from the map text (level 20 unless told).
    void Field(const std::string& map, int level = 20) {
        rig.board.SetLevel(map, "N1:25,N2:25,N3:25,N4:25", "60", "20", "1", std::to_string(level));
        rig.board.Build();
        // An ASSERT in a helper leaves the helper and not the test; the test itself goes on after
        // the recorded failure.
        ASSERT_FALSE(rig.board.Setter().BuildFailed()) << rig.board.Setter().BuildError();
    }
    Bubble* At(int x, int y) { return rig.board.At(x, y); }
    // Looks at direct, active children of Obstacle_Set and returns them in child order. An insect
    // back in the pool or moved to another parent is not counted.
    std::vector<GameObject*> Insects(const char* name) {
        std::vector<GameObject*> out;
        for (GameObject* child : host->set->Children())
            if (child->Name() == name && child->ActiveSelf()) out.push_back(child);
        return out;
    }
    // The object must carry a FakeInsect, since the pointer is dereferenced unchecked. Walkers,
    // ladybugs and the bare scorpion picture have none.
    static FakeInsect& Fake(GameObject* o) { return *o->GetComponent<FakeInsect>(); }
    // Takes a pointer to a bool member, so one loop counts any of the Bubble flags. At gives null
    // for a cell without a bubble, which covers column 11 of the odd rows.
    int Count(bool (Bubble::*flag)) {
        int n = 0;
        for (int y = 0; y < GamePlayDatas::Bubble_Tile.Height(); ++y)
            for (int x = 0; x < 12; ++x)
                if (Bubble* b = At(x, y); b && b->*flag) ++n;
        return n;
    }

    BoardExtrasRig rig;
    SpawnerHost* host = nullptr;
};

}  // namespace

TEST(ObstacleSpawn, EveryHatchBreaksTheCombo) {
    Spawn s;
    s.Field(PlainRows(4));
    for (int kind = 1; kind <= 19; ++kind) {
        // The combo is raised anew for each kind, and the check that follows proves it was up, so
        // a zero after the hatch can't be left over from the kind before.
        s.rig.Raise(3);
        ASSERT_EQ(s.rig.Combo().current_Combo_Mode, 3);
        s.host->CheckObstacleBubble(static_cast<ObstacleType>(kind), s.At(4, 3));
        EXPECT_EQ(s.rig.Combo().current_Combo, 0) << "O" << kind;
        EXPECT_EQ(s.rig.Combo().current_Combo_Mode, 0) << "O" << kind;
    }
}

TEST(ObstacleSpawn, HammerRainbowAndTheBombMarkHatchNothing) {
    Spawn s;
    s.Field(PlainRows(4));
    s.rig.Raise(3);
    s.host->held = true;
    s.host->CheckObstacleBubble(ObstacleType::O1, s.At(0, 3));
    s.host->CheckObstacleBubble(ObstacleType::O8, s.At(0, 3));
    s.host->held = false;
    // No longer held, so it is the M1 mark itself that hatches nothing here.
    s.host->CheckObstacleBubble(ObstacleType::M1, s.At(0, 3));
    // The combo survives, in contrast to a real hatch, which would have set the mode to 0.
    EXPECT_EQ(s.rig.Combo().current_Combo_Mode, 3);
    EXPECT_TRUE(s.Insects("Obstacle_Fly").empty());
    EXPECT_FALSE(s.host->isLadybug);
}

TEST(ObstacleSpawn, InsectsArePlacedAndStartedByKind) {
    Spawn s;
    s.Field(PlainRows(4));
    GameObject* pot3 = s.rig.Harness().CreateObject("Pot_3");
    // The beetle is expected 0.76 above this point: -4.0 + 0.76 = -3.24. Its x follows the pot,
    // but its depth does not, hence the pot's different z.
    pot3->SetPosition({0.2f, -4.0f, -3});
    s.rig.clearLink->pot3 = pot3;
    Bubble* carrier = s.At(5, 2);
    const engine::Vec3 at = carrier->GetGameObject()->Position();

    for (ObstacleType kind : {ObstacleType::O1, ObstacleType::O2, ObstacleType::O3, ObstacleType::O4, ObstacleType::O6,
                              ObstacleType::O9, ObstacleType::O10, ObstacleType::O13, ObstacleType::O15})
        s.host->CheckObstacleBubble(kind, carrier);

    for (const char* name : {"Obstacle_Fly", "Obstacle_Beetle", "Obstacle_Ant", "Obstacle_Scorpion", "Obstacle_Flybug",
                             "Obstacle_Cicada", "Obstacle_Butterfly", "Obstacle_StinkBug", "Obstacle_DungBeetle"}) {
        auto insects = s.Insects(name);
        ASSERT_EQ(insects.size(), 1u) << name;
        EXPECT_EQ(Spawn::Fake(insects[0]).inits, 1) << name;
    }
    const engine::Vec3 fly = s.Insects("Obstacle_Fly")[0]->LocalPosition();
    // The fly has no fixed spot, so x and y are checked as a range around the set and only the
    // depth is exact.
    EXPECT_LE(std::abs(fly.x), 2.8f);
    EXPECT_LE(std::abs(fly.y), 0.7f);
    EXPECT_FLOAT_EQ(fly.z, -10.0f);
    // The beetle sits above pot 3, at the set's own depth.
    const engine::Vec3 beetle = s.Insects("Obstacle_Beetle")[0]->Position();
    EXPECT_NEAR(beetle.x, 0.2f, 1e-5);
    EXPECT_NEAR(beetle.y, -3.24f, 1e-5);
    EXPECT_NEAR(s.Insects("Obstacle_Beetle")[0]->LocalPosition().z, 0.0f, 1e-5);
    EXPECT_EQ(Spawn::Fake(s.Insects("Obstacle_Ant")[0]).antStarts, 1);
    for (const char* name : {"Obstacle_Ant", "Obstacle_Scorpion", "Obstacle_Flybug", "Obstacle_Cicada", "Obstacle_DungBeetle"}) {
        const engine::Vec3 p = s.Insects(name)[0]->LocalPosition();
        // Local zero puts these five at the set's origin, wherever the carrier was.
        EXPECT_EQ(p, (engine::Vec3{0, 0, 0})) << name;
    }
    const engine::Vec3 butterfly = s.Insects("Obstacle_Butterfly")[0]->Position();
    EXPECT_NEAR(butterfly.x, at.x, 1e-5);
    // The butterfly starts from the carrier's own position, moved 30 units in depth.
    EXPECT_NEAR(butterfly.z, at.z - 30.0f, 1e-4);
    const engine::Vec3 stink = s.Insects("Obstacle_StinkBug")[0]->Position();
    // Fixed world coordinates, tied neither to the carrier nor to the pot.
    EXPECT_NEAR(stink.x, -0.65f, 1e-5);
    EXPECT_NEAR(stink.y, -2.96f, 1e-5);
    EXPECT_TRUE(s.host->isBeetle && s.host->isAnt && s.host->isFlybug && s.host->isCicada && s.host->isStinkBug);
    EXPECT_EQ(s.host->StinkBug_Count, 2);
    // The dung beetle has two stages. The hatch sets the animation flag at once, while
    // isDungBeetle stays false until arrival, so code that asks whether one is out has to look at
    // the right flag.
    EXPECT_TRUE(s.host->isDungBeetle_Animationing);
    EXPECT_FALSE(s.host->isDungBeetle);  // set by the dung beetle when it has arrived
    for (const char* cue : {"fz2_ant_start", "fz2_flybug_appear", "fz2_cicada_start", "fz2_butterfly_appear",
                            "fz2_DungBeetle_Appear"})
        EXPECT_EQ(s.rig.audio->PlayCount(cue), 1) << cue;
}

TEST(ObstacleSpawn, ASecondHatchRenewsTheInsectThatIsOut) {
    Spawn s;
    s.Field(PlainRows(4));
    for (ObstacleType kind : {ObstacleType::O2, ObstacleType::O3, ObstacleType::O6, ObstacleType::O9, ObstacleType::O15}) {
        s.host->CheckObstacleBubble(kind, s.At(1, 2));
        // For the dung beetle this second hatch comes while the first is still arriving, and it
        // must already count as a renewal.
        s.host->CheckObstacleBubble(kind, s.At(2, 2));
    }
    for (const char* name : {"Obstacle_Beetle", "Obstacle_Ant", "Obstacle_Flybug", "Obstacle_Cicada", "Obstacle_DungBeetle"}) {
        auto insects = s.Insects(name);
        ASSERT_EQ(insects.size(), 1u) << name;
        EXPECT_EQ(Spawn::Fake(insects[0]).renewals, 1) << name;
    }
    EXPECT_EQ(s.rig.audio->PlayCount("fz2_ant_start"), 2);  // the cue plays on every hatch

    // Scorpions, flies, butterflies and moths come every time.
    for (int i = 0; i < 2; ++i)
        for (ObstacleType kind : {ObstacleType::O1, ObstacleType::O4, ObstacleType::O10, ObstacleType::O14})
            s.host->CheckObstacleBubble(kind, s.At(3, 2));
    for (const char* name : {"Obstacle_Fly", "Obstacle_Scorpion", "Obstacle_Butterfly", "Obstacle_Moth"})
        EXPECT_EQ(s.Insects(name).size(), 2u) << name;
}

TEST(ObstacleSpawn, TheStinkBugComesOnceAndOnlyWithMovesLeft) {
    Spawn s;
    s.Field(PlainRows(4));
    // No balls and no extra move from the pet: with nothing left to shoot, the stink bug is
    // refused.
    s.rig.shootLink->ballCount = 0;
    s.rig.shootLink->kathy = 0;
    s.host->CheckObstacleBubble(ObstacleType::O13, s.At(0, 2));
    EXPECT_FALSE(s.host->isStinkBug);
    EXPECT_TRUE(s.Insects("Obstacle_StinkBug").empty());

    s.rig.shootLink->kathy = 1;  // the pet's extra move counts
    s.host->CheckObstacleBubble(ObstacleType::O13, s.At(0, 2));
    EXPECT_TRUE(s.host->isStinkBug);
    // Lowered from its starting value of 2, so that a second hatch which restarted the count would
    // show.
    s.host->StinkBug_Count = 1;
    s.host->CheckObstacleBubble(ObstacleType::O13, s.At(1, 2));
    EXPECT_EQ(s.host->StinkBug_Count, 1);
    EXPECT_EQ(s.Insects("Obstacle_StinkBug").size(), 1u);
}

TEST(ObstacleSpawn, MothsTakeTheirDepthFromAnInstanceNumberNotTheirName) {
    Spawn s;
    s.Field(PlainRows(4));
    s.host->CheckObstacleBubble(ObstacleType::O14, s.At(0, 2));
    s.host->CheckObstacleBubble(ObstacleType::O14, s.At(1, 2));
    auto moths = s.Insects("Obstacle_Moth");
    ASSERT_EQ(moths.size(), 2u);
    const int first = moths[0]->GetComponent<FakeInsect>()->InstanceNumber;
    const int second = moths[1]->GetComponent<FakeInsect>()->InstanceNumber;
    // Numbers start above 0, so a moth left at an unset zero would be caught.
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(moths[0]->Name(), moths[1]->Name());  // the name says nothing
    // World depth is -230 - 2 * number: number 1 lies at -232 and number 2 at -234, so two moths
    // don't share a depth.
    EXPECT_FLOAT_EQ(moths[0]->Position().z, -230.0f - 2.0f * static_cast<float>(first));
    EXPECT_FLOAT_EQ(moths[1]->Position().z, -230.0f - 2.0f * static_cast<float>(second));
    EXPECT_NEAR(moths[1]->Position().x, s.At(1, 2)->GetGameObject()->Position().x, 1e-5);

    // A moth back from the pool keeps its number.
    PoolUtils::GetIngamePool().Despawn(moths[0]);
    s.host->CheckObstacleBubble(ObstacleType::O14, s.At(2, 2));
    auto again = s.Insects("Obstacle_Moth");
    ASSERT_EQ(again.size(), 2u);
    std::vector<int> numbers;
    for (GameObject* m : again) numbers.push_back(m->GetComponent<FakeInsect>()->InstanceNumber);
    // Sorted because the returned moth may come at another place among the children; the pair of
    // numbers matters, not its order.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{std::min(first, second), std::max(first, second)}));
}

TEST(ObstacleSpawn, WalkingInsectsAreLimitedToTwo) {
    Spawn s;
    s.Field(PlainRows(6));
    engine::Pool& pool = PoolUtils::GetIngamePool();
    // Registers the template again, now with the board's container, which the fake takes as its
    // new parent. The container pointer is captured by value, as the setup function runs later,
    // when a walker is created.
    pool.RegisterTemplate("Obstacle_InsectBug", [set = s.rig.board.Container()](GameObject& r) {
        r.AddComponent<FakeInsectBug>()->bubbleSet = set;
    });
    s.host->CheckObstacleBubble(ObstacleType::O17, s.At(0, 3));
    s.host->CheckObstacleBubble(ObstacleType::O17, s.At(0, 4));
    EXPECT_EQ(s.host->insectBugs, 2);
    s.host->CheckObstacleBubble(ObstacleType::O17, s.At(0, 5));
    EXPECT_EQ(s.host->insectBugs, 2);
    // The third hatch neither raised the counter nor took an object from the pool.
    EXPECT_EQ(pool.SpawnedCount("Obstacle_InsectBug"), 2u);

    // A hatch on a row a walker already holds makes every walker move on.
    s.host->insectBugs = 1;
    s.host->CheckObstacleBubble(ObstacleType::O17, s.At(3, 3));
    EXPECT_EQ(s.host->insectBugs, 1);
    int moves = 0;
    for (GameObject* child : s.rig.board.Container()->Children())
        if (auto* bug = child->GetComponent<FakeInsectBug>()) {
            moves += bug->moves;
            EXPECT_EQ(bug->inits, 1);
        }
    // Two walkers, one move each. The hatch added no third walker, and neither was initialised
    // again.
    EXPECT_EQ(moves, 2);
}

TEST(ObstacleSpawn, NoWalkingInsectOnAFieldNoDeeperThanTheWalkersOut) {
    Spawn s;
    s.Field(PlainRows(2));  // last occupied row 1
    // One walker is counted as out and the last occupied row is 1. The row is not greater than the
    // count, so the hatch is refused although the limit of two is not reached.
    s.host->insectBugs = 1;
    s.host->CheckObstacleBubble(ObstacleType::O17, s.At(0, 1));
    EXPECT_EQ(s.host->insectBugs, 1);
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Obstacle_InsectBug"), 0u);
}

TEST(ObstacleSpawn, InfestationsSpreadUpToTheirLimits) {
    // Pairs a spread method with the bubble flag it sets and the most bubbles it may mark.
    struct Case {
        void (ObstacleSpawner::*spread)();
        bool Bubble::*flag;
        int limit;
        const char* name;
    };
    const Case cases[] = {{&ObstacleSpawner::SetLadyBubble, &Bubble::isLadybug, 10, "ladybug"},
                          {&ObstacleSpawner::SetMosquitoBubble, &Bubble::isMosquito, 5, "mosquito"},
                          {&ObstacleSpawner::SetMiteBubble, &Bubble::isMite, 4, "mite"},
                          {&ObstacleSpawner::SetFireFlyBubble, &Bubble::isFireFly, 5, "firefly"}};
    for (const Case& c : cases) {
        // A new field per kind, because a bubble that already carries one insect is passed over by
        // the next spread.
        Spawn s;
        s.Field(PlainRows(16));
        (s.host->*c.spread)();
        // Rows 6 to 15 hold 5 * 12 + 5 * 11 = 115 plain bubbles, far more than any limit here, so
        // the limit is what stops the spread.
        EXPECT_EQ(s.Count(c.flag), c.limit) << c.name;
        // Only the ten lowest occupied rows (6 to 15) are reached.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 12; ++x)
                if (Bubble* b = s.At(x, y)) {
                    EXPECT_FALSE(b->*c.flag) << c.name << " at row " << y;
                }
    }
}

TEST(ObstacleSpawn, FewerCandidatesThanTheLimitAllGetTheInsect) {
    Spawn s;
    // Rows 0 and 1 are never infested; on row 2 only the three free plain
    // bubbles qualify (an insect carrier, a blocker and an iced bubble do not).
    s.Field("N1,N2,N3,N4/N1,N2,N3/N1,N2,N3,N2:O3,R1:O41,N4:O47");
    s.host->SetMosquitoBubble();
    // The limit is 5, but three candidates exist; the spread must end there without looking for
    // more.
    EXPECT_EQ(s.Count(&Bubble::isMosquito), 3);
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(s.At(x, 2)->isMosquito) << x;

    s.host->SetLadyBubble();  // a bubble that already carries an insect is passed over
    // The mosquitoes took the three free bubbles, so no candidate is left and the ladybugs go
    // nowhere.
    EXPECT_EQ(s.Count(&Bubble::isLadybug), 0);
}

TEST(ObstacleSpawn, InfestationFlagsWaitForTheSpread) {
    Spawn s;
    s.Field(PlainRows(6));
    // O8 comes twice to show that a repeated hatch leaves the flag set and still marks no bubble.
    for (ObstacleType kind : {ObstacleType::O8, ObstacleType::O8, ObstacleType::O11, ObstacleType::O12, ObstacleType::O16})
        s.host->CheckObstacleBubble(kind, s.At(0, 4));
    EXPECT_TRUE(s.host->isLadybug && s.host->isMosquito && s.host->isFireFly && s.host->isMite);
    EXPECT_EQ(s.Count(&Bubble::isLadybug), 0);  // nothing rides before the spread
}

TEST(ObstacleSpawn, TheSpiderTakesItsBubbleAndWebsTheNeighbours) {
    Spawn s;
    s.Field(PlainRows(5));
    Bubble* carrier = s.At(4, 2);
    s.host->CheckObstacleBubble(ObstacleType::O7, carrier);
    // The state changes as soon as the spider hatches, before its bubble or the neighbours have
    // changed.
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_STARTSCROLLING);
    GameObject* spider = carrier->Spider_Transform.Get();
    ASSERT_NE(spider, nullptr);
    // The spider hangs on its carrier bubble, not on Obstacle_Set, so it has to be reached through
    // Spider_Transform.
    EXPECT_EQ(spider->Parent(), carrier->GetGameObject());
    EXPECT_EQ(spider->LocalPosition(), (engine::Vec3{0, 0, -1}));
    EXPECT_EQ(s.host->Obstacle_SpiderObj.Get(), spider);
    EXPECT_EQ(s.rig.audio->PlayCount("fz2_spider_appear"), 1);
    // The bubble and its web change with a delay, which is over after 1.1 seconds.
    s.rig.Harness().Advance(1.1);
    EXPECT_EQ(carrier->CurrentBubbleType, BubbleType::Spider);
    // On even row 2 the six neighbours are (3, 2), (5, 2), (3, 3), (4, 3), (3, 1) and (4, 1). They
    // all exist on a field of five rows, so At can be dereferenced.
    for (const GridCell& cell : GameUtils::Neighbours(4, 2))
        EXPECT_EQ(s.At(cell.x, cell.y)->CurrentBubbleType, BubbleType::Spider_Arround) << cell;
    // Three columns away: shows that the web stays next to the spider.
    EXPECT_NE(s.At(7, 2)->CurrentBubbleType, BubbleType::Spider_Arround);
}

TEST(ObstacleSpawn, TheDragonflySwarmComesFourTimesThenItsCue) {
    Spawn s;
    s.Field(PlainRows(4));
    s.host->CheckObstacleBubble(ObstacleType::O18, s.At(0, 2));
    EXPECT_EQ(s.Insects("Obstacle_DragonFly").size(), 1u);
    // The checks fall just after steps of 0.2 seconds: two dragonflies by 0.21, four by 0.61, and
    // the cue by 0.82. The first one is there at once.
    s.rig.Harness().Advance(0.21);
    EXPECT_EQ(s.Insects("Obstacle_DragonFly").size(), 2u);
    s.rig.Harness().Advance(0.4);
    EXPECT_EQ(s.Insects("Obstacle_DragonFly").size(), 4u);
    EXPECT_EQ(s.rig.audio->PlayCount("fz2_dragonfly_appear"), 0);
    s.rig.Harness().Advance(0.21);
    EXPECT_EQ(s.rig.audio->PlayCount("fz2_dragonfly_appear"), 1);
    for (GameObject* d : s.Insects("Obstacle_DragonFly")) EXPECT_EQ(Spawn::Fake(d).inits, 1);
}

TEST(ObstacleSpawn, TheFirstFlyOfLevelEightHoldsPlayForItsTutorial) {
    Spawn s;
    s.Field(PlainRows(4), 8);
    s.host->isFirstFlyTutorial = true;
    const double start = s.rig.Harness().GetTime().TimeSinceStart();
    s.host->CheckObstacleBubble(ObstacleType::O1, s.At(0, 2));
    s.host->CheckObstacleBubble(ObstacleType::O1, s.At(1, 2));  // a second fly of the same pop
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_TUTORIAL);
    // A single write although two flies hatched: the second must not start the tutorial again.
    EXPECT_EQ(s.rig.itemLink->swatterWrites, std::vector<bool>{true});
    // The view is due 2 seconds after the hatch. Looking at 1.9 and at 2.1 brackets that moment,
    // and the recorded time then narrows it to 0.02.
    s.rig.Harness().Advance(1.9);
    EXPECT_EQ(s.rig.tutorialLink->after8Views, 0);
    s.rig.Harness().Advance(0.2);
    EXPECT_EQ(s.rig.itemLink->swatterWrites, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.rig.tutorialLink->after8Views, 1);
    EXPECT_NEAR(s.rig.tutorialLink->lastViewTime - start, 2.0, 0.02);
}

TEST(ObstacleSpawn, FliesOnOtherLevelsOrWithoutThePendingTutorialPlayOn) {
    for (int level : {7, 8}) {
        Spawn s;
        s.Field(PlainRows(4), level);
        // Each round misses one condition: level 7 has the tutorial pending but is the wrong
        // level, level 8 is the right level with nothing pending.
        s.host->isFirstFlyTutorial = level == 7;
        // Starts from a known state, so the unchanged value below shows that the fly did not touch
        // it.
        GamePlayDatas::SetState(GamePlayDatas::STATE_SHOOT, "the test sets it");
        s.host->CheckObstacleBubble(ObstacleType::O1, s.At(0, 2));
        EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_SHOOT) << level;
        EXPECT_TRUE(s.rig.itemLink->swatterWrites.empty()) << level;
    }
}

TEST(ObstacleSpawn, BoardWideInsectsCountDownOncePerShotWhileOut) {
    Spawn s;
    s.Field(PlainRows(4));
    // Must cope with an empty board: no flag is set and there is no insect to call.
    s.host->CountDownBoardWideInsects();  // nothing out: nothing to count
    for (ObstacleType kind : {ObstacleType::O3, ObstacleType::O6, ObstacleType::O9, ObstacleType::O15})
        s.host->CheckObstacleBubble(kind, s.At(0, 2));
    s.host->CountDownBoardWideInsects();
    for (const char* name : {"Obstacle_Ant", "Obstacle_Flybug", "Obstacle_Cicada"})
        EXPECT_EQ(Spawn::Fake(s.Insects(name)[0]).countdowns, 1) << name;
    // The dung beetle counts only once it has arrived.
    EXPECT_EQ(Spawn::Fake(s.Insects("Obstacle_DungBeetle")[0]).countdowns, 0);
    s.host->isDungBeetle = true;
    s.host->Check_DungBeetle_Obstacle();
    EXPECT_EQ(Spawn::Fake(s.Insects("Obstacle_DungBeetle")[0]).countdowns, 1);
    // The ant object is still there and active, yet its count stays at 1: the flag decides, not
    // the object.
    s.host->isAnt = false;  // the ant left
    s.host->Check_Ant_Obstacle();
    EXPECT_EQ(Spawn::Fake(s.Insects("Obstacle_Ant")[0]).countdowns, 1);
}

TEST(ObstacleSpawn, TheCleanUpRemovesEveryInsectAtOnce) {
    Spawn s;
    s.Field(PlainRows(6));
    engine::Pool& pool = PoolUtils::GetIngamePool();
    pool.RegisterTemplate("Obstacle_Ladybug", [](GameObject& r) { r.AddComponent<FakeLadybug>(); });
    // Without a component there is no DestroyImmidiate to call, so the clean-up has to return the
    // object to the pool by another way. That is also why the scorpion is missing from the removal
    // log.
    pool.RegisterTemplate("Obstacle_Scorpion", [](GameObject&) {});  // a picture only
    pool.RegisterTemplate("Obstacle_InsectBug", [set = s.rig.board.Container()](GameObject& r) {
        r.AddComponent<FakeInsectBug>()->bubbleSet = set;
    });
    for (ObstacleType kind : {ObstacleType::O1, ObstacleType::O3, ObstacleType::O4, ObstacleType::O9})
        s.host->CheckObstacleBubble(kind, s.At(0, 2));
    // The walker hangs under the board's container, so going through Obstacle_Set alone would not
    // reach it.
    s.host->CheckObstacleBubble(ObstacleType::O17, s.At(0, 4));
    Bubble* rider = s.At(5, 5);
    rider->SetLadybugBubble();
    Bubble* mosquito = s.At(6, 5);
    mosquito->SetMosquitoBubble();  // the picture template: ended from the bubble's side
    Bubble* larva = s.At(2, 3);
    // The colour is stored first because the clean-up has to give it back once the larva is gone.
    larva->BeforeBubbleType = larva->CurrentBubbleType;
    const BubbleType larvaColour = larva->CurrentBubbleType;
    larva->CurrentBubbleType = BubbleType::Larva;
    Bubble* spider = s.At(8, 3);
    spider->CurrentBubbleType = BubbleType::Spider;

    // The insects were hatched as fly, ant, scorpion, cicada, so going from last to first gives
    // cicada, ant, fly in the log.
    s.host->Clean_Obstacle();
    // Removed from the last child of Obstacle_Set to the first.
    EXPECT_EQ(RemovedLog(), (std::vector<std::string>{"Obstacle_Cicada", "Obstacle_Ant", "Obstacle_Fly"}));
    EXPECT_EQ(pool.SpawnedCount("Obstacle_Scorpion"), 0u);
    // The ant and cicada flags do not outlive their insects.
    EXPECT_FALSE(s.host->isAnt);
    EXPECT_FALSE(s.host->isCicada);
    // The ladybug gets its own leaving call, once, and is not in the removal log.
    EXPECT_EQ(rider->LadyBug_Transform->GetComponent<FakeLadybug>()->ends, 1);
    EXPECT_FALSE(mosquito->isMosquito);
    EXPECT_EQ(larva->CurrentBubbleType, larvaColour);
    // The spider's bubble is handed to the host to pop, since popping belongs to the host and not
    // to the spawner.
    EXPECT_EQ(s.host->spiderPops, std::vector<Bubble*>{spider});
    int outs = 0;
    for (GameObject* child : s.rig.board.Container()->Children())
        if (auto* bug = child->GetComponent<FakeInsectBug>()) outs += bug->outs;
    EXPECT_EQ(outs, 1);

    // After the clean-up a new ant is placed again, not renewed.
    s.host->CheckObstacleBubble(ObstacleType::O3, s.At(0, 2));
    ASSERT_EQ(s.Insects("Obstacle_Ant").size(), 1u);
    // A flag left set by the clean-up would have sent this hatch down the renewal path, with no
    // ant there to renew.
    EXPECT_EQ(Spawn::Fake(s.Insects("Obstacle_Ant")[0]).renewals, 0);
}

TEST(ObstacleSpawn, AMissingTemplateLeavesNoFlagBehind) {
    // The ant's name is left out of the pool, so the spawn fails.
    Spawn s({"Obstacle_Ant"});
    s.Field(PlainRows(4));
    s.host->CheckObstacleBubble(ObstacleType::O3, s.At(0, 2));
    // A flag set without an insect would make later hatches try to renew an ant that doesn't
    // exist.
    EXPECT_FALSE(s.host->isAnt);
    EXPECT_TRUE(s.rig.Harness().Log().Contains("Obstacle_Ant"));
    // The cue and the combo break belong to the hatch and happen even though no insect could be
    // placed.
    EXPECT_EQ(s.rig.audio->PlayCount("fz2_ant_start"), 1);
    EXPECT_EQ(s.rig.Combo().current_Combo_Mode, 0);
}
