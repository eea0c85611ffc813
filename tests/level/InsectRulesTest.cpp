// The insects' main rules on the real board (field, launcher, shot road,
// pop component) with the insects' own templates, driven by shots fired
// through touches: the fly eats a shot and nothing counts that shot down;
// a dragonfly swarm; the spider's webs and its freeing; the riders' counts
// in the 14-row band (mosquito blackens, mite jumps, firefly recolours);
// the row bug's hops and its empty-row draw; the crystal's colour change;
// and the level reset that leaves nothing spawned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/obstacles/ObstacleProtocol.h"
#include "level/obstacles/InsectTemplatesA.h"
#include "level/obstacles/ObstaclePictures.h"
#include "level/obstacles/FlyingInsect.h"
#include "level/obstacles/Obstacle_Crystal.h"
#include "level/obstacles/Obstacle_DragonFly.h"
#include "level/obstacles/Obstacle_FireFly.h"
#include "level/obstacles/Obstacle_Fly.h"
#include "level/obstacles/Obstacle_InsectBug.h"
#include "level/obstacles/Obstacle_Ladybug.h"
#include "level/obstacles/Obstacle_Mite.h"
#include "level/obstacles/Obstacle_Mosquito.h"
#include "level/obstacles/Obstacle_Spider.h"
#include "engine/physics/Collider2D.h"
#include "support/BoardShotRig.h"

using namespace FZ2;
using boardshot::BoardShotRig;
using engine::GameObject;

namespace {

// Each test writes a board as a text map, starts it through Rig, brings insects out through the
// pop component or a bubble's own setter, then steps harness time and reads the components, the
// grid and the pool. The level state, the grid and the pool are static and shared with the code
// under test, so order matters: templates are registered before the level starts, and a shot is
// fired once the state is ready again. Pool counts by template name tell whether an insect is
// still out. These are the names the final reset test goes through.
const char* const kTemplates[] = {"Obstacle_Fly",      "Obstacle_DragonFly", "Obstacle_Spider",  "Obstacle_Ladybug",
                                  "Obstacle_Mosquito", "Obstacle_Mite",      "Obstacle_FireFly", "Obstacle_InsectBug"};

// Rows of plain bubbles (12 on even rows, 11 on odd rows), four colours
// cycling so that no shot makes a group of three by chance.
std::string Rows(int rows, const std::string& special = "", int specialRow = -1, int specialColumn = -1) {
    std::string map;
    for (int y = 0; y < rows; ++y) {
        if (y) map += "/";
        // Odd rows sit between the cells of the even ones and hold one bubble less, so four rows
        // make 12 + 11 + 12 + 11 = 46 bubbles.
        const int cells = (y % 2) ? 11 : 12;
        for (int x = 0; x < cells; ++x) {
            if (x) map += ",";
            // The special cell is given as row, then column, while At takes column, then row:
            // Rows(5, s, 4, 5) puts s where At(5, 4) finds it. Elsewhere the colour is 1 + (x +
            // 2y) % 4, so row 0 starts 1,2,3,4 and row 1 starts 3,4,1,2. No two touching bubbles
            // match, and a landing shot can therefore join at most one of its colour from a row.
            if (y == specialRow && x == specialColumn) map += special;
            else map += "N" + std::to_string(1 + (x + 2 * y) % 4);
        }
    }
    return map;
}

size_t Spawned(const char* name) { return PoolUtils::GetIngamePool().SpawnedCount(name); }

struct Rig {
    BoardShotRig rig;
    // The board rig is a member and so is built before this body runs. The templates are then in
    // the pool before any level starts.
    Rig() { RegisterFlyerAndRiderTemplates(PoolUtils::GetIngamePool(), true); }
    // The assertion inside ends only this function when it fails, not the test that called it. The
    // gid is the level number, which some insects' rules depend on.
    void Start(const std::string& map, const std::string& gid = "20") {
        rig.SetLevel(map, "N1:25,N2:25,N3:25,N4:25", "40", "1", gid);
        rig.StartLevel();
        ASSERT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
    }
    // Fires a shot of a colour that makes no group straight up and lets the turn settle.
    void ShootMiss(float angle = 0.0f) {
        // Waits for the previous turn to end, since a shot is only meant to start from the ready
        // state. The fixed 1.2 s after firing matters too: the state was ready at the moment of
        // the shot, so waiting for it at once could end before the bubble has landed.
        rig.harness.StepUntil([] { return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY; }, 600);
        rig.SetReady(BubbleType::Yellow_Bubble);
        rig.Fire(angle);
        rig.harness.Advance(1.2);
        rig.harness.StepUntil([] { return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY; }, 600);
    }
    int GridCount() const {
        int n = 0;
        const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x) n += grid.Get(x, y) ? 1 : 0;
        return n;
    }
    // Returns a copy of the child list, so a loop over it is not disturbed when insects leave the
    // set. The insect brought out last is at the back.
    std::vector<GameObject*> InSet() const {
        return rig.Pop().Obstacle_Set.Get()->Children();
    }
};

}  // namespace

TEST(InsectRulesTest, AFlyEatsTheShotAndNoInsectCountsThatShotDown) {
    Rig r;
    r.Start(Rows(6));
    Bubble* carrier = r.rig.At(3, 4);
    ASSERT_NE(carrier, nullptr);
    carrier->SetLadybugBubble();
    auto* ladybug = carrier->LadyBug_Transform->GetComponent<Obstacle_Ladybug>();
    ASSERT_NE(ladybug, nullptr);

    r.rig.Pop().CheckObstacleBubble(ObstacleType::O1, r.rig.At(0, 0));
    ASSERT_EQ(Spawned("Obstacle_Fly"), 1u);
    auto* fly = r.InSet().back()->GetComponent<Obstacle_Fly>();
    ASSERT_NE(fly, nullptr);
    // Hold the fly still in the shot's road, straight above the cannon.
    const engine::Vec3 cannon = r.rig.shot.cannon->Position();
    // Stops the fly's own flight, so that it stays where the next line puts it. Its depth is kept
    // and only x and y change.
    fly->m_bIsWaveOn = false;
    fly->GetGameObject()->SetPosition({cannon.x, cannon.y + 2.0f, fly->GetGameObject()->Position().z});

    const int bubbles = r.GridCount();
    const int moves = r.rig.Queue().ballCount;
    r.rig.SetReady(BubbleType::Yellow_Bubble);
    r.rig.Fire(0);
    r.rig.harness.Advance(1.5);
    EXPECT_EQ(r.GridCount(), bubbles) << "the eaten shot reached the grid";
    // The eaten shot is still spent: the queue loses one ball although the grid gains no bubble.
    EXPECT_EQ(r.rig.Queue().ballCount, moves - 1);
    EXPECT_EQ(Spawned("Obstacle_Fly"), 0u) << "the fly is pooled after its kill picture";
    EXPECT_EQ(ladybug->Ladybug_HP, Obstacle_Ladybug::kShots) << "the eaten shot counted a rider down";

    // The next shot lands, and the rider counts it.
    r.ShootMiss();
    // The landed bubble stays because it completed no group, so the grid grows by exactly one.
    EXPECT_EQ(r.GridCount(), bubbles + 1);
    EXPECT_EQ(ladybug->Ladybug_HP, Obstacle_Ladybug::kShots - 1);
}

TEST(InsectRulesTest, TheSwattersMessageEndsFlyAndDragonflyATenthOfASecondLater) {
    Rig r;
    r.Start(Rows(4));
    r.rig.Pop().CheckObstacleBubble(ObstacleType::O1, r.rig.At(0, 0));
    r.rig.Pop().CheckObstacleBubble(ObstacleType::O18, r.rig.At(0, 0));
    r.rig.harness.Advance(0.9);
    // One fly and the four dragonflies of a swarm. The 0.9 s wait lets the whole swarm come out
    // first.
    ASSERT_EQ(Spawned("Obstacle_Fly") + Spawned("Obstacle_DragonFly"), 5u);
    for (GameObject* child : r.InSet())
        if (PoolUtils::GetIngamePool().IsSpawned(child)) child->SendMessage(ObstacleBase::kKillMessage);
    r.rig.harness.Advance(0.05);
    for (GameObject* child : r.InSet()) {
        auto* insect = child->GetComponent<FlyingInsect>();
        ASSERT_NE(insect, nullptr);
        EXPECT_FALSE(ObstaclePictures::Shown(insect->Kill_Anim)) << "the blow lands 0.1 s after the message";
    }
    // Now 0.15 s after the message, past the 0.1 s delay, and each insect shows its kill picture.
    // A further 0.6 s later all of them are back in the pool.
    r.rig.harness.Advance(0.1);
    for (GameObject* child : r.InSet()) EXPECT_TRUE(ObstaclePictures::Shown(child->GetComponent<FlyingInsect>()->Kill_Anim));
    r.rig.harness.Advance(0.6);
    EXPECT_EQ(Spawned("Obstacle_Fly") + Spawned("Obstacle_DragonFly"), 0u);
}

namespace {
// A board-wide insect that counts its countdowns (the ant's slot).
struct CountingAnt : engine::Component, IObstacleBase, IObstacleStart, IObstacle_Ant {
    // Only SetAnt_HP changes this, and the other countdown hook is empty, so the number is exactly
    // how often the board counted the ant down.
    int countdowns = 0;
    void Init() override {}
    void AntObstacle_Start() override {}
    void AddAnt_HP() override {}
    void SetAnt_HP() override { ++countdowns; }
    void DestroyImmidiate() override { ObstaclePictures::GiveBack(GetGameObject()); }
};
}  // namespace

TEST(InsectRulesTest, AShotThatSetsOffABombCountsTheInsectsDownOnce) {
    Rig r;
    // Must be registered before the ant is asked for below, because the pop component takes it
    // from the pool by this name.
    PoolUtils::GetIngamePool().RegisterTemplate("Obstacle_Ant", [](GameObject& g) { g.AddComponent<CountingAnt>(); });
    // A bomb in the lowest row, straight above the cannon.
    r.Start(Rows(5, "R1:M", 4, 5));
    ASSERT_EQ(r.rig.At(5, 4)->CurrentBubbleType, BubbleType::M1);
    r.rig.Pop().CheckObstacleBubble(ObstacleType::O3, r.rig.At(0, 0));
    auto* ant = r.rig.Pop().Obstacle_AntObj->GetComponent<CountingAnt>();
    ASSERT_NE(ant, nullptr);
    Bubble* rider = r.rig.At(1, 3);
    rider->SetLadybugBubble();
    auto* ladybug = rider->LadyBug_Transform->GetComponent<Obstacle_Ladybug>();
    r.ShootMiss(0.0f);
    // Extra time for the bomb's pop to finish, so that a late second countdown would also be seen.
    r.rig.harness.Advance(1.5);
    EXPECT_EQ(r.rig.At(5, 4), nullptr) << "the bomb did not go off";
    // One shot reaches the countdown twice, by landing and by the pop it causes, and may count
    // only once.
    EXPECT_EQ(ant->countdowns, 1) << "the landing and the bomb's pop both counted the shot";
    EXPECT_EQ(ladybug->Ladybug_HP, Obstacle_Ladybug::kShots - 1);
    // The next shot counts again.
    r.ShootMiss(15.0f);
    // Goes from 1 to 2: the once-per-shot guard must be released between shots, or insects would
    // stop counting after the first bomb.
    EXPECT_EQ(ant->countdowns, 2);
}

TEST(InsectRulesTest, APooledInsectStartsAfreshWhenItIsTakenAgain) {
    Rig r;
    r.Start(Rows(6));
    auto& pop = r.rig.Pop();
    // A fly removed by the reset in the middle of its kill road.
    pop.CheckObstacleBubble(ObstacleType::O1, r.rig.At(0, 0));
    auto* fly = r.InSet().back()->GetComponent<Obstacle_Fly>();
    GameObject* flyObject = fly->GetGameObject();
    r.rig.harness.Step();
    fly->Kill_Start();
    r.rig.harness.Advance(0.2);
    ASSERT_TRUE(fly->IsDying());
    // Leaves the fly as dirty as possible before it is pooled: dying, halfway along its kill road
    // and with its collider off. Each of these must be undone when it is taken again.
    if (auto* c = fly->mCircleCollider2D.Get()) c->SetEnabled(false);
    pop.Clean_Obstacle();
    ASSERT_FALSE(PoolUtils::GetIngamePool().IsSpawned(flyObject));
    pop.CheckObstacleBubble(ObstacleType::O1, r.rig.At(0, 0));
    // Everything below relies on this. The old pointer is read again, which tells something about
    // reuse only if the pool handed out the same object.
    ASSERT_EQ(r.InSet().back(), flyObject) << "the pool did not hand the same fly out again";
    EXPECT_FALSE(fly->IsDying());
    EXPECT_TRUE(fly->m_bIsWaveOn);
    EXPECT_TRUE(fly->mCircleCollider2D->IsEnabled());
    EXPECT_TRUE(ObstaclePictures::Shown(fly->Start_Anim));
    EXPECT_FALSE(ObstaclePictures::Shown(fly->Kill_Anim));

    // A mosquito taken back while leaving, then placed on another bubble.
    Bubble* first = r.rig.At(2, 5);
    first->SetMosquitoBubble();
    GameObject* mosquitoObject = first->Mosquito_Transform.Get();
    auto* mosquito = mosquitoObject->GetComponent<Obstacle_Mosquito>();
    // One count is used up and the leaving has begun before the mosquito is pooled, so both the
    // counter and the leaving flag hold old values.
    mosquito->SetMosquito_HP();
    mosquito->MosquitoObstacle_End();
    mosquito->DestroyImmidiate();
    ASSERT_FALSE(PoolUtils::GetIngamePool().IsSpawned(mosquitoObject));
    EXPECT_FALSE(first->isMosquito);
    Bubble* second = r.rig.At(6, 5);
    second->SetMosquitoBubble();
    ASSERT_EQ(second->Mosquito_Transform.Get(), mosquitoObject);
    // The count is full again, the mosquito points at its new bubble and the digit picture left by
    // the earlier countdown is hidden.
    EXPECT_EQ(mosquito->Mosquito_HP, Obstacle_Mosquito::kShots);
    EXPECT_FALSE(mosquito->IsLeaving());
    EXPECT_EQ(mosquito->bubble.Get(), second);
    EXPECT_TRUE(ObstaclePictures::Shown(mosquito->Appear_Anim));
    EXPECT_FALSE(ObstaclePictures::Shown(mosquito->DisAppear_Anim));
    EXPECT_FALSE(ObstaclePictures::Shown(mosquito->Digits[0]));
}

TEST(InsectRulesTest, AFireballKillsTheFlyAndFliesOn) {
    Rig r;
    r.Start(Rows(4));
    r.rig.Pop().CheckObstacleBubble(ObstacleType::O1, r.rig.At(0, 0));
    auto* fly = r.InSet().back()->GetComponent<Obstacle_Fly>();
    ASSERT_NE(fly, nullptr);
    const engine::Vec3 cannon = r.rig.shot.cannon->Position();
    fly->m_bIsWaveOn = false;
    fly->GetGameObject()->SetPosition({cannon.x, cannon.y + 2.0f, fly->GetGameObject()->Position().z});
    r.rig.SetReady(BubbleType::FireBall);
    r.rig.Fire(0);
    // Stops at the step in which the fly is hit, so the collider is checked while the fly is dying
    // and not after it was pooled.
    ASSERT_TRUE(r.rig.harness.StepUntil([&] { return fly->IsDying(); }, 200));
    EXPECT_TRUE(fly->mCircleCollider2D->IsEnabled()) << "the collider stays on until the fly is pooled";
    r.rig.harness.Advance(2.0);
    EXPECT_EQ(Spawned("Obstacle_Fly"), 0u);
    // Four rows hold 4 * 12 - 2 = 46 bubbles, so a smaller count means the fireball took at least
    // one after passing the fly.
    EXPECT_LT(r.GridCount(), 4 * 12 - 2) << "the fireball flew on into the field";
}

TEST(InsectRulesTest, ADragonflySwarmComesOutFourAtATimeAndTheResetStopsIt) {
    Rig r;
    r.Start(Rows(4));
    r.rig.Pop().CheckObstacleBubble(ObstacleType::O18, r.rig.At(0, 0));
    r.rig.harness.Step();
    EXPECT_EQ(Spawned("Obstacle_DragonFly"), 1u);
    r.rig.harness.Advance(0.85);
    // The four come out one after another, the first within one step and the last before 0.9 s.
    EXPECT_EQ(Spawned("Obstacle_DragonFly"), 4u);
    // A dragonfly hovers its first second, then flies.
    auto* first = r.InSet().front()->GetComponent<Obstacle_DragonFly>();
    ASSERT_NE(first, nullptr);
    // Together with the 0.85 s above this passes the first dragonfly's one-second hover.
    r.rig.harness.Advance(0.3);
    EXPECT_TRUE(first->m_bIsWaveOn);

    // A second swarm cut short by the level reset: no dragonfly comes out after it.
    r.rig.Pop().CheckObstacleBubble(ObstacleType::O18, r.rig.At(1, 0));
    // Cuts the second swarm while some of its dragonflies are still to come. The reset has to
    // cancel those as well as pool the ones already out.
    r.rig.harness.Advance(0.25);
    r.rig.Pop().Clean_Obstacle();
    EXPECT_EQ(Spawned("Obstacle_DragonFly"), 0u);
    // Longer than a full swarm needed above, so a release left pending would show up here.
    r.rig.harness.Advance(1.0);
    EXPECT_EQ(Spawned("Obstacle_DragonFly"), 0u);
}

TEST(InsectRulesTest, TheSpiderWebsItsNeighboursAndIsFreedWithThem) {
    Rig r;
    // From level 40 on the carrier stays on the field as the spider bubble.
    r.Start(Rows(5, "N1:O7", 3, 5), "45");
    Bubble* carrier = r.rig.At(5, 3);
    ASSERT_NE(carrier, nullptr);
    r.rig.Pop().CheckObstacleBubble(ObstacleType::O7, carrier);
    ASSERT_TRUE(carrier->Spider_Transform);
    auto* spider = carrier->Spider_Transform->GetComponent<Obstacle_Spider>();
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_CHANGING) << "the launcher waits for the drop";
    EXPECT_TRUE(ObstaclePictures::Shown(spider->Appear_Anim));
    // The drop takes less than this. Until it ends the state stays changing, and the webs are
    // checked only once the spider rests.
    r.rig.harness.Advance(1.2);
    EXPECT_TRUE(spider->IsResting());
    EXPECT_TRUE(ObstaclePictures::Shown(spider->Default_Anim));
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
    EXPECT_EQ(carrier->CurrentBubbleType, BubbleType::Spider);
    int webbed = 0;
    for (const GridCell& n : GameUtils::Neighbours(5, 3))
        if (Bubble* b = r.rig.At(n.x, n.y)) webbed += b->CurrentBubbleType == BubbleType::Spider_Arround ? 1 : 0;
    // Cell (5, 3) lies inside a five-row board, so all six of its neighbours exist: two in its own
    // row, two above and two below.
    EXPECT_EQ(webbed, 6);

    r.rig.Pop().DestroySpider(carrier);
    // The webs must be gone at once, before any time is stepped, while the spider itself still
    // plays its end and is pooled later.
    for (const GridCell& n : GameUtils::Neighbours(5, 3)) {
        if (Bubble* b = r.rig.At(n.x, n.y)) {
            EXPECT_NE(b->CurrentBubbleType, BubbleType::Spider_Arround);
        }
    }
    EXPECT_TRUE(spider->IsDying());
    r.rig.harness.Advance(1.2);
    EXPECT_EQ(Spawned("Obstacle_Spider"), 0u);
}

TEST(InsectRulesTest, RidersCountShotsOnlyInTheBandOfFourteenRows) {
    Rig r;
    r.Start(Rows(18));
    const int last = r.rig.Setter().GetLastPos();
    ASSERT_EQ(last, 17);
    // The lowest row is 17. Rows 13 to 16 are well inside the band, while row 1 lies 16 rows above
    // the lowest and is outside it.
    Bubble* low = r.rig.At(2, 16);
    Bubble* high = r.rig.At(2, 1);  // more than 14 rows above the lowest row
    Bubble* mosquitoBubble = r.rig.At(8, 15);
    Bubble* miteBubble = r.rig.At(9, 14);
    Bubble* fireflyBubble = r.rig.At(1, 13);
    low->SetLadybugBubble();
    high->SetLadybugBubble();
    mosquitoBubble->SetMosquitoBubble();
    miteBubble->SetMiteBubble();
    fireflyBubble->SetFireFlyBubble();
    auto* lowBug = low->LadyBug_Transform->GetComponent<Obstacle_Ladybug>();
    auto* highBug = high->LadyBug_Transform->GetComponent<Obstacle_Ladybug>();
    auto* mosquito = mosquitoBubble->Mosquito_Transform->GetComponent<Obstacle_Mosquito>();
    auto* firefly = fireflyBubble->FireFly_Transform->GetComponent<Obstacle_FireFly>();
    ASSERT_TRUE(lowBug && highBug && mosquito && firefly);
    // Lets the riders finish appearing before the first shot counts.
    r.rig.harness.Advance(2.2);

    // One run covers all the counts: the ladybug goes from 5 to 4 at the first shot and leaves at
    // the fifth, the mosquito blackens at the fourth and the mite at the sixth. The shots
    // alternate between two sides.
    for (int shot = 1; shot <= 6; ++shot) {
        r.ShootMiss(shot % 2 ? 12.0f : -12.0f);
        if (shot == 1) {
            EXPECT_EQ(lowBug->Ladybug_HP, 4);
            EXPECT_EQ(highBug->Ladybug_HP, 5) << "a rider above the band counted";
            EXPECT_EQ(mosquito->Mosquito_HP, 3);
            EXPECT_TRUE(IsColour(fireflyBubble->CurrentBubbleType));
            EXPECT_TRUE(ObstaclePictures::Shown(firefly->Change_Green_Anim) ||
                        ObstaclePictures::Shown(firefly->Change_Purple_Anim) ||
                        ObstaclePictures::Shown(firefly->Change_Red_Anim) ||
                        ObstaclePictures::Shown(firefly->Change_Yellow_Anim))
                << "the firefly showed no recolour";
        }
        if (shot == 4) {
            EXPECT_EQ(mosquitoBubble->CurrentBubbleType, BubbleType::O41) << "the mosquito's fourth shot blackens";
            EXPECT_EQ(mosquitoBubble->CurrentObstacleType, ObstacleType::O41);
        }
        if (shot == 5) {
            EXPECT_FALSE(low->isLadybug) << "the ladybug leaves after five shots";
            // Unlike the mosquito, a ladybug leaves its bubble's colour alone.
            EXPECT_EQ(low->CurrentBubbleType != BubbleType::O41, true);
        }
    }
    // The sixth shot blackened the mite's bubble and the mite jumped.
    r.rig.harness.Advance(1.5);
    EXPECT_EQ(miteBubble->CurrentBubbleType, BubbleType::O41);
    EXPECT_FALSE(miteBubble->isMite);
    EXPECT_EQ(Spawned("Obstacle_Mite"), 1u) << "one mite, on a new bubble";
    EXPECT_EQ(Spawned("Obstacle_Mosquito"), 0u);
    // Six shots are more than a ladybug's five, so this one is still here only because none of
    // them counted for it.
    EXPECT_TRUE(high->isLadybug);
    EXPECT_TRUE(fireflyBubble->isFireFly) << "a firefly never leaves on its own";
}

TEST(InsectRulesTest, ARiderWhoseBubblePopsLeavesNoReferenceBehind) {
    Rig r;
    r.Start(Rows(6));
    Bubble* b = r.rig.At(4, 5);
    b->SetMosquitoBubble();
    GameObject* mosquito = b->Mosquito_Transform.Get();
    ASSERT_NE(mosquito, nullptr);
    r.rig.Pop().ResetBubble(4, 5);
    EXPECT_FALSE(b->Mosquito_Transform) << "the popped bubble still points at its rider";
    // The rider must be unhooked from the bubble's object. Otherwise it would go into the pool
    // along with it and come back on some later bubble.
    EXPECT_NE(mosquito->Parent(), b->GetGameObject());
    r.rig.harness.Advance(2.2);
    EXPECT_EQ(Spawned("Obstacle_Mosquito"), 0u);
}

TEST(InsectRulesTest, AMiteWhoseBlackBubblePopsBeforeTheJumpLeavesThatBubbleAlone) {
    Rig r;
    r.Start(Rows(8));
    Bubble* b = r.rig.At(5, 7);
    b->SetMiteBubble();
    auto* mite = b->Mite_Transform->GetComponent<Obstacle_Mite>();
    ASSERT_NE(mite, nullptr);
    // Counts the mite down directly, without shots, so the test stops exactly between the
    // blackening and the jump.
    for (int shot = 0; shot < Obstacle_Mite::kShots; ++shot) mite->SetMite_HP();
    EXPECT_EQ(b->CurrentBubbleType, BubbleType::O41);
    // The black bubble goes before the mite jumps; its pooled object must not be redrawn.
    r.rig.Pop().ResetBubble(5, 7);
    // The pointer is still good after the pop, because the bubble's object is pooled and not
    // destroyed. That is also why a late write by the mite would reach it.
    EXPECT_EQ(b->CurrentBubbleType, BubbleType::None);
    r.rig.harness.Advance(1.3);
    EXPECT_EQ(b->CurrentBubbleType, BubbleType::None) << "the jump redrew a bubble that had left the field";
    EXPECT_FALSE(b->Mite_Transform);
    EXPECT_EQ(Spawned("Obstacle_Mite"), 1u) << "the mite jumped to one new bubble";
}

TEST(InsectRulesTest, ARiderWhoseBubbleFallsGoesWithItAndIsPooledWhenItLands) {
    Rig r;
    r.Start(Rows(6));
    Bubble* b = r.rig.At(3, 5);
    ASSERT_NE(b, nullptr);
    b->SetLadybugBubble();
    GameObject* ladybug = b->LadyBug_Transform.Get();
    ASSERT_NE(ladybug, nullptr);
    // Its hold goes: the bubble falls, the ladybug with it.
    for (const GridCell& n : GameUtils::Neighbours(3, 5))
        if (r.rig.At(n.x, n.y)) r.rig.Pop().ResetBubble(n.x, n.y);
    // Bubble (3, 5) is in the lowest row, so its only neighbours are beside and above it. With
    // those gone nothing holds it, and the pass reports that something falls.
    ASSERT_TRUE(r.rig.Pop().ChangeFloatingBubbles());
    EXPECT_TRUE(b->isDroping);
    r.rig.harness.Advance(4.0);
    EXPECT_FALSE(PoolUtils::GetIngamePool().IsSpawned(b->GetGameObject())) << "the bubble did not land";
    EXPECT_FALSE(PoolUtils::GetIngamePool().IsSpawned(ladybug));
    EXPECT_FALSE(b->LadyBug_Transform);
    EXPECT_FALSE(b->isLadybug);
    // The rider pass after the fall finds nothing of it.
    r.rig.Pop().CheckObstacleCount();
}

TEST(InsectRulesTest, TheRowBugHoldsARowHopsAndGivesTheLaunchBack) {
    Rig r;
    r.Start(Rows(10, "N1:O17", 9, 4));
    Bubble* carrier = r.rig.At(4, 9);
    r.rig.Pop().CheckObstacleBubble(ObstacleType::O17, carrier);
    ASSERT_EQ(r.rig.Pop().InsectBug_Count, 1);
    EXPECT_TRUE(GamePlayDatas::isInsectBug_Moving) << "the launcher is locked while the bug comes out";
    // The row bug hangs among the bubbles and not in the obstacle set, so it is looked up by its
    // component.
    Obstacle_InsectBug* bug = nullptr;
    for (GameObject* child : r.rig.Setter().Bubble_Set_Transform->Children())
        if (auto* c = child->GetComponent<Obstacle_InsectBug>()) bug = c;
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(bug->CurrentLine, 9);
    for (int x = 0; x < 12; ++x)
        if (Bubble* b = r.rig.At(x, 9)) {
            EXPECT_TRUE(b->isInsectBug);
        }
    r.rig.harness.Advance(1.0);
    EXPECT_FALSE(GamePlayDatas::isInsectBug_Moving);

    // Three settled turns spend its three hops (the release turn does not count), the fourth sends it off.
    bug->isFirstMotion = false;
    // Each turn takes one of the bug's three hops, leaving 0. It is still on the board at that
    // point.
    for (int turn = 0; turn < 3; ++turn) r.ShootMiss(turn % 2 ? 10.0f : -10.0f);
    EXPECT_EQ(bug->InsectBug_HP, 0);
    const int marked = [&] {
        int n = 0;
        // A marked bubble in the bug's own row adds 1 and one in any other row adds 100. A row has
        // at most 12 bubbles, so a sum below 100 proves no stray mark: 11 in the row plus one
        // stray would give 111.
        for (int y = 0; y < GamePlayDatas::Bubble_Tile.Height(); ++y)
            for (int x = 0; x < 12; ++x)
                if (Bubble* b = r.rig.At(x, y); b && b->isInsectBug) n += (y == bug->CurrentLine) ? 1 : 100;
        return n;
    }();
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, 100) << "a row the bug left is still marked";
    // With no hops left, this turn makes the bug leave. The launcher lock must then be off, or no
    // further shot could be fired.
    r.ShootMiss();
    r.rig.harness.Advance(1.0);
    EXPECT_EQ(r.rig.Pop().InsectBug_Count, 0);
    EXPECT_EQ(Spawned("Obstacle_InsectBug"), 0u);
    EXPECT_FALSE(GamePlayDatas::isInsectBug_Moving);
}

TEST(InsectRulesTest, ARowBugNeverHopsToARowWithoutBubbles) {
    Rig r;
    r.Start(Rows(8, "N1:O17", 7, 3));
    r.rig.Pop().CheckObstacleBubble(ObstacleType::O17, r.rig.At(3, 7));
    Obstacle_InsectBug* bug = nullptr;
    for (GameObject* child : r.rig.Setter().Bubble_Set_Transform->Children())
        if (auto* c = child->GetComponent<Obstacle_InsectBug>()) bug = c;
    ASSERT_NE(bug, nullptr);
    r.rig.harness.Advance(1.0);
    // Rows 2 to 5 emptied under the bug's feet (as while they fall).
    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    // Empties the cells in the grid directly, without popping anything, which leaves rows 0, 1, 6
    // and 7 as the only ones to hop to.
    for (int y = 2; y <= 5; ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (grid.Get(x, y)) grid.Clear(x, y);
    bug->isFirstMotion = false;
    for (int hop = 0; hop < 30; ++hop) {
        // Refilled before every hop, since three hops would otherwise use the bug up. The state is
        // set to ready for the same reason: many hops are needed before a draw of an empty row can
        // be ruled out.
        bug->InsectBug_HP = 3;
        GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the test sets it");
        bug->InsectBug_Move();
        r.rig.harness.Advance(0.9);
        const int line = bug->CurrentLine;
        EXPECT_TRUE(line == 0 || line == 1 || line == 6 || line == 7) << "hopped to empty row " << line;
        EXPECT_FALSE(GamePlayDatas::isInsectBug_Moving);
    }
}

TEST(InsectRulesTest, ACrystalBubbleChangesColourAtEveryShot) {
    Rig r;
    r.Start(Rows(5, "N2:O48", 4, 2));
    Bubble* crystal = r.rig.At(2, 4);
    ASSERT_NE(crystal, nullptr);
    ASSERT_TRUE(crystal->isCrystal);
    // The crystal holds two colours and swaps them at each shot: A showing with B next becomes B
    // with A next, then A with B again. Three rounds show the swap working in both directions.
    for (int shot = 0; shot < 3; ++shot) {
        const BubbleType before = crystal->CurrentBubbleType;
        const BubbleType next = crystal->CrystalBubbleType;
        r.ShootMiss(shot % 2 ? 14.0f : -14.0f);
        EXPECT_EQ(crystal->CurrentBubbleType, next);
        EXPECT_EQ(crystal->CrystalBubbleType, before);
        // Fetched again in every round, because the effect belonging to the colour now showing may
        // be another object than before.
        auto* shown = crystal->CurrentCrystal_Effect->GetComponent<Obstacle_Crystal>();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(ObstaclePictures::Shown(shown->Idle_Anim));
    }
}

TEST(InsectRulesTest, TheLevelResetLeavesNoInsectSpawnedAndNothingActsAfterIt) {
    Rig r;
    r.Start(Rows(12, "N1:O17", 11, 4));
    auto& pop = r.rig.Pop();
    pop.CheckObstacleBubble(ObstacleType::O1, r.rig.At(0, 0));
    pop.CheckObstacleBubble(ObstacleType::O18, r.rig.At(1, 0));
    pop.CheckObstacleBubble(ObstacleType::O17, r.rig.At(4, 11));
    r.rig.At(2, 10)->SetLadybugBubble();
    r.rig.At(3, 10)->SetMosquitoBubble();
    r.rig.At(5, 10)->SetMiteBubble();
    r.rig.At(6, 10)->SetFireFlyBubble();
    pop.isMosquito = true;  // an infestation waiting to spread
    // Short enough that the swarm is still coming out and the row bug has not settled, so the
    // reset interrupts work that is under way.
    r.rig.harness.Advance(0.3);

    pop.Clean_Obstacle();
    EXPECT_EQ(pop.InsectBug_Count, 0);
    EXPECT_FALSE(GamePlayDatas::isInsectBug_Moving);
    EXPECT_FALSE(pop.isMosquito);
    // The retry builds the level again.
    r.rig.StartLevel();
    // Taken after the rebuild and compared 2.5 s later. A timer left over from the old level would
    // change the state or bring an insect out in that time.
    const auto state = GamePlayDatas::CURRENT_STATE;
    r.rig.harness.Advance(2.5);
    // The rebuilt map holds the O17 bubble again, but its bug comes out only through
    // CheckObstacleBubble, so zero is right for that name too.
    for (const char* name : kTemplates) EXPECT_EQ(Spawned(name), 0u) << name << " is still out after the reset";
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, state);
    // The bubbles come from a pool as well, so a rider or row mark left from the first run could
    // reappear on the new board.
    for (int y = 0; y < GamePlayDatas::Bubble_Tile.Height(); ++y)
        for (int x = 0; x < 12; ++x)
            if (Bubble* b = r.rig.At(x, y)) {
                EXPECT_FALSE(b->isInsectBug);
                EXPECT_FALSE(b->isLadybug || b->isMosquito || b->isMite || b->isFireFly);
            }
}
