// Pop and drop: falling bodies that land in the pots by contact and score,
// the acorns' multipliers, bonus bubbles, the count of running pops and
// falls, floating kinds the drop has no rule for, overlapping pop routines,
// and the landing rules for stones, spikes and bombs.
#include <gtest/gtest.h>

#include "board/shot/BubbleRoad.h"
#include "board/spring/SpringPhysicsManager.h"
#include "engine/physics/Collider2D.h"
#include "support/BoardShotRig.h"

namespace {

using boardshot::BoardShotRig;
using FZ2::Bubble;
using FZ2::BubbleList;
using FZ2::BubbleType;
using D = FZ2::GamePlayDatas;

constexpr const char* kYellowRow = "N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4";

// Takes the bubble of a cell out of the grid and lets it fall, counted like
// a floating bubble.
void DropCell(BoardShotRig& rig, int x, int y) {
    Bubble* b = rig.At(x, y);
    ASSERT_NE(b, nullptr);
    D::Bubble_Tile.Clear(x, y);
    D::DestroyBubble_Count += 1;
    FZ2::BubbleRoad::Of(*b).Drop();
}

TEST(PopDropTest, EachPotScoresItsBase) {
    BoardShotRig rig;
    rig.SetLevel(kYellowRow);
    rig.StartLevel();
    // Columns 1, 3, 6, 8 and 11 of the top row lie over pots 1 ... 5.
    for (int x : {1, 3, 6, 8, 11}) DropCell(rig, x, 0);
    EXPECT_EQ(D::DestroyBubble_Count, 5);
    rig.harness.Advance(2.5);
    std::vector<int> points = rig.score->added;
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<int>{350, 350, 600, 600, 1100}));
    EXPECT_EQ(D::DestroyBubble_Count, 0);
    EXPECT_EQ(rig.trace.Count("InGame_Play_IntoPot"), 5);
    EXPECT_EQ(rig.clear->countAtClearCheck.back(), 0);
}

TEST(PopDropTest, HighCombosAddToTheBubbleScore) {
    struct Case {
        int combo;
        int points;  // pot 3: 1000 + bubble score
    };
    for (const Case c : {Case{6, 1100}, Case{7, 1600}, Case{10, 1600}, Case{11, 2100}}) {
        BoardShotRig rig;
        rig.SetLevel(kYellowRow);
        rig.StartLevel();
        rig.combo->combo = c.combo;
        DropCell(rig, 6, 0);
        rig.harness.Advance(2.5);
        EXPECT_EQ(rig.score->added, std::vector<int>{c.points}) << "combo " << c.combo;
        EXPECT_EQ(rig.At(6, 0), nullptr);
    }
}

TEST(PopDropTest, AcornsRaiseTheMultiplierOnTheWayDown) {
    struct Case {
        const char* acorn;
        int multiplierBefore;
        int points;  // pot 1: 250 + 100 x multiplier
        const char* cue;
    };
    for (const Case c : {Case{"Bonus_1", 1, 450, "InGame_Play_Acorn_1"}, Case{"Bonus_5", 1, 450, "InGame_Play_Acorn_2"},
                         Case{"Bonus_2", 1, 550, "InGame_Play_Acorn_3"}, Case{"Bonus_4", 1, 550, "InGame_Play_Acorn_4"},
                         Case{"Bonus_1", 3, 550, "InGame_Play_Acorn_1"}}) {
        BoardShotRig rig;
        rig.SetLevel(kYellowRow);
        rig.StartLevel();
        // An acorn under column 1 (over pot 1).
        Bubble* b = rig.At(1, 0);
        const float x = b->GetGameObject()->Position().x;
        engine::GameObject* acorn = rig.harness.CreateObject(c.acorn);
        acorn->SetPosition({x + 0.15f, 0.0f, 0});
        acorn->AddComponent<engine::CircleCollider2D>(0.1f);
        b->bonus_Score = c.multiplierBefore;  // an acorn touched earlier
        DropCell(rig, 1, 0);
        rig.harness.Advance(3.0);
        ASSERT_EQ(rig.score->added.size(), 1u) << c.acorn << "\n" << rig.trace.Dump();
        EXPECT_EQ(rig.score->added[0], c.points) << c.acorn << " after x" << c.multiplierBefore;
        EXPECT_EQ(rig.trace.Count(c.cue), 1) << c.acorn;
        EXPECT_EQ(b->bonus_Score, 1) << "reset when the pot scored";
        EXPECT_EQ(D::DestroyBubble_Count, 0);
    }
}

TEST(PopDropTest, BonusBubblesScoreButLeaveTheCount) {
    BoardShotRig rig;
    rig.SetLevel(kYellowRow);
    rig.StartLevel();
    Bubble* b = rig.At(6, 0);
    D::Bubble_Tile.Clear(6, 0);
    b->isLastDropBubble = true;
    FZ2::BubbleRoad::Of(*b).Drop();
    rig.harness.Advance(2.5);
    EXPECT_EQ(rig.score->added, std::vector<int>{1100});
    EXPECT_EQ(D::DestroyBubble_Count, 0);
    EXPECT_FALSE(b->isLastDropBubble);
}

TEST(PopDropTest, FloatingKindsWithoutADropRuleStillFall) {
    BoardShotRig rig;
    rig.SetLevel("N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4/N1,N1,0,N1");
    rig.StartLevel();
    // Row 1 hangs on row 0; give the hanging cells kinds the drop has no
    // rule for (a rainbow ball, a plug kind, a bomb other than M1).
    rig.At(0, 1)->CurrentBubbleType = BubbleType::RainBowBall;
    rig.At(1, 1)->CurrentBubbleType = BubbleType::P2;
    rig.At(3, 1)->CurrentBubbleType = BubbleType::M5;
    for (int x = 0; x < 12; ++x) {
        Bubble* top = rig.At(x, 0);
        D::Bubble_Tile.Clear(x, 0);
        top->Despawn();
    }
    EXPECT_TRUE(rig.Pop().ChangeFloatingBubbles());
    EXPECT_EQ(D::DestroyBubble_Count, 3);
    rig.harness.Advance(2.5);
    EXPECT_EQ(D::DestroyBubble_Count, 0) << "every floating bubble fell and was counted off";
    EXPECT_EQ(D::Bubble_Tile.CountBubbles(), 0);
    EXPECT_TRUE(rig.harness.Log().Contains("fell from the field"));
}

TEST(PopDropTest, OverlappingPopRoutinesKeepTheirOwnState) {
    BoardShotRig rig;
    // Row 0: a blocker group (O41 black blocker riding a green) and a plain
    // group elsewhere.
    rig.SetLevel("N1,N1,N1,N4,N4,N4,N3,N3,N3,N4,N4,N4");
    rig.StartLevel();
    auto group = [&](int from) {
        BubbleList list;
        for (int x = from; x < from + 3; ++x) list.push_back(rig.At(x, 0)->Self());
        return list;
    };
    rig.At(0, 0)->CurrentObstacleType = FZ2::ObstacleType::O41;  // its group earns nothing for the first pop
    D::DestroyBubble_Count += 6;
    rig.Pop().DestroyBubble(rig.At(0, 0), group(0));
    rig.harness.Advance(0.07);
    rig.Pop().DestroyBubble(rig.At(6, 0), group(6));
    EXPECT_TRUE(FZ2::GamePlay_DestroyBubble::IS_DESTROY());
    // The first routine ends (drop at 0.3 s) while the second still pops.
    rig.harness.Advance(0.26);
    EXPECT_TRUE(FZ2::GamePlay_DestroyBubble::IS_DESTROY()) << "the second routine is still running";
    rig.harness.Advance(1.0);
    EXPECT_FALSE(FZ2::GamePlay_DestroyBubble::IS_DESTROY());
    // The blocker group: the blocker never scores and its first scoring pop
    // earns nothing, so 20; the plain group: 20 + 20 + 20, untouched by the
    // other group's flag.
    int total = 0;
    for (int p : rig.score->added) total += p;
    EXPECT_EQ(total, 20 + 60);
    EXPECT_EQ(D::DestroyBubble_Count, 0);
}

TEST(PopDropTest, ShotNextToBrokenStonesPopsThemWithIt) {
    BoardShotRig rig;
    // Stones under the top row at (4, 1) and (6, 1): a shot at (5, 1) has no
    // group but takes both stones with it.
    rig.SetLevel("N1,N2,N1,N2,N1,N2,N1,N2,N1,N2,N1,N2/0,0,0,0,R1:O43,0,R1:O43");
    rig.StartLevel();
    rig.SetReady(BubbleType::Yellow_Bubble);
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.Fire(0.0f);
    ASSERT_TRUE(rig.RunUntilLanded(ready));
    // The group search and the landing each look for stones (2 x 2 cues).
    EXPECT_EQ(rig.trace.Count("Brokenstone_Destroy"), 4);
    EXPECT_EQ(D::DestroyBubble_Count, 3);
    rig.harness.Advance(2.0);
    EXPECT_EQ(rig.At(4, 1), nullptr);
    EXPECT_EQ(rig.At(5, 1), nullptr);
    EXPECT_EQ(rig.At(6, 1), nullptr);
    EXPECT_EQ(D::DestroyBubble_Count, 0);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
}

TEST(PopDropTest, ShotNextToASpikeIsDestroyed) {
    BoardShotRig rig;
    rig.SetLevel("N1,N2,N1,N2,N1,N2,N1,N2,N1,N2,N1,N2/0,0,0,0,R1:O45");
    rig.StartLevel();
    rig.SetReady(BubbleType::Yellow_Bubble);
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.Fire(0.0f);
    ASSERT_TRUE(rig.RunUntilLanded(ready));
    EXPECT_EQ(rig.trace.Count("Spike_Destroy"), 1);
    EXPECT_EQ(rig.At(5, 1), nullptr) << "the shot was destroyed";
    EXPECT_NE(rig.At(4, 1), nullptr) << "the spike stays";
    EXPECT_GE(rig.combo->removes, 1);
    rig.harness.Advance(1.5);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
    EXPECT_EQ(D::DestroyBubble_Count, 0);
}

TEST(PopDropTest, BombNextToTheLandingGoesOff) {
    BoardShotRig rig;
    rig.SetLevel("N1,N2,N1,N2,N1,N2,N1,N2,N1,N2,N1,N2/0,0,0,0,R1:M");
    rig.StartLevel();
    rig.SetReady(BubbleType::Yellow_Bubble);
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.Fire(0.0f);
    ASSERT_TRUE(rig.RunUntilLanded(ready));
    EXPECT_EQ(rig.trace.Count("FrimpoFriends_OscarBomb"), 1);
    rig.harness.Advance(2.5);
    EXPECT_EQ(rig.At(4, 1), nullptr) << "the bomb went off";
    EXPECT_EQ(rig.At(5, 1), nullptr) << "the shot next to it too";
    EXPECT_EQ(D::DestroyBubble_Count, 0);
}

TEST(PopDropTest, LandingPushesTheNeighboursAndSettles) {
    BoardShotRig rig;
    rig.SetLevel(kYellowRow);
    rig.StartLevel();
    rig.SetReady(BubbleType::Red_Bubble);
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.Fire(0.0f);
    ASSERT_TRUE(rig.RunUntilLanded(ready));
    auto spring = Voxtel::Manager::Get<FZ2::SpringPhysicsManager>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(D::isCollisioning);
    // The shot itself and its plain neighbours within about 5 units spring.
    EXPECT_GE(spring->animationList.size(), 10u);
    rig.harness.Advance(0.6);
    EXPECT_FALSE(D::isCollisioning);
    EXPECT_TRUE(spring->animationList.empty()) << "every spring ended and put its bubble back";
    for (int x = 0; x < 12; ++x) {
        const engine::Vec3 p = rig.At(x, 0)->GetGameObject()->LocalPosition();
        const engine::Vec3 cell = FZ2::GameUtils::GetPosXY(x, 0);
        EXPECT_NEAR(p.x, cell.x, 1e-4);
        EXPECT_NEAR(p.y, cell.y, 1e-4);
        EXPECT_NEAR(rig.At(x, 0)->GetGameObject()->LocalScale().x, 0.65f, 1e-4);
    }
}

TEST(PopDropTest, SpringForceTable) {
    struct Case {
        float d, f;
    };
    for (const Case c : {Case{0.53f, 1.0f}, Case{1.0f, 1.0f}, Case{2.0f, 0.125f}, Case{5.0f, 0.008f}})
        EXPECT_NEAR(FZ2::BubbleRoad::CalculateForceFromHit(c.d), c.f, 1e-6) << c.d;
    EXPECT_LT(FZ2::BubbleRoad::CalculateForceFromHit(5.2f), 0.0075f);
}

}  // namespace
