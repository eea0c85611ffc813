/*
 * Builds small fields from map text and runs the popping and floating searches of the finder on
 * them. A Field sets the level, builds it and clears the shared pop counter; a test then calls a
 * search on a bubble of the grid and reads what the rig's destroy, combo, effect and clear links
 * recorded. Expected cells stand in the order the search yields them, so a changed neighbour order
 * fails a test even when the same bubbles pop. Odd rows sit half a cell to the right, so (x,1)
 * touches (x,0) and (x+1,0).
 */
#include <gtest/gtest.h>

#include "support/BoardTestRig.h"

using namespace FZ2;
using boardtest::BoardTestRig;
using Cells = std::vector<GridCell>;

namespace {

// A rig with a field of fixed colours, ready for the searches.
struct Field {
    // SetLevel takes the map, the colour shares, the cluster count, the moves and the controller;
    // controller "5" is the honey-chip mode. A failed build is reported with EXPECT, because
    // ASSERT returns from the function and cannot be used in a constructor.
    explicit Field(const std::string& map, const char* controller = "1") {
        rig.SetLevel(map, "N1:25,N2:25,N3:25,N4:25", "60", "20", controller);
        rig.Build();
        EXPECT_FALSE(rig.Setter().BuildFailed()) << rig.Setter().BuildError();
        // The counter is static and outlives a rig, so without this line pops of an earlier test
        // could add to the counts expected below.
        GamePlayDatas::DestroyBubble_Count = 0;
    }
    Bubble* At(int x, int y) { return rig.At(x, y); }
    GamePlay_SameBubbleFinder& Finder() { return rig.Finder(); }
    // Returns the latest destroyed group, so a test with two pops reads each one right after its
    // call. With nothing destroyed it fails the test and returns an empty list, since back() on an
    // empty vector is undefined.
    Cells LastSet() {
        EXPECT_FALSE(rig.destroy->destroyed.empty());
        return rig.destroy->destroyed.empty() ? Cells{} : BoardTestRig::Cells(rig.destroy->destroyed.back().group);
    }
    BoardTestRig rig;
};

}  // namespace

TEST(ClusterFinder, TwoOfAColourPopNothingAndTakeTheMissStep) {
    Field f("N3,N3,N1");
    EXPECT_FALSE(f.Finder().CheckSameBubble(f.At(0, 0)));
    EXPECT_TRUE(f.rig.destroy->destroyed.empty());
    EXPECT_EQ(f.rig.combo->removes, 1);
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 0);

    f.Finder().isHoneyChipBreak = true;  // a freed honey chip spares the miss step
    // removes still reads 1 from the first call, so this second miss added no step.
    EXPECT_FALSE(f.Finder().CheckSameBubble(f.At(0, 0)));
    EXPECT_EQ(f.rig.combo->removes, 1);
}

TEST(ClusterFinder, ThreeOfAColourPop) {
    Field f("N3,N3,N3,N1");
    EXPECT_TRUE(f.Finder().CheckSameBubble(f.At(0, 0)));
    EXPECT_EQ(f.LastSet(), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(f.rig.destroy->destroyed.back().source, f.At(0, 0));
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 3);
    EXPECT_EQ(f.rig.combo->adds, 1);
    EXPECT_EQ(f.rig.combo->removes, 0);
}

// Depth first in the neighbour order, worked out by hand:
//   row 0:  N1 N1 N1        (0,0) -> (1,0) -> (2,0) -> (1,1) -> (0,1)
//   row 1:   N1 N1
TEST(ClusterFinder, GroupOrderIsDepthFirstInTheNeighbourOrder) {
    Field f("N1,N1,N1/N1,N1");
    EXPECT_TRUE(f.Finder().CheckSameBubble(f.At(0, 0)));
    // (0,1) comes last because the walk goes on from (1,0) to (2,0) and (1,1) first; a
    // breadth-first walk would list (0,1) before (2,0).
    EXPECT_EQ(f.LastSet(), (Cells{{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 1}}));
}

TEST(ClusterFinder, ClosedKindsNeitherJoinNorConnect) {
    // Green cells joined only through an iced green, a bee and a blocker.
    Field f("N1,N1:O47,N1,R1:Q1,N1,R1:O41,N1");
    // The greens stand at x = 0, 2, 4 and 6 with a closed cell between them. The iced cell at x =
    // 1 is green underneath and still does not join.
    EXPECT_FALSE(f.Finder().CheckSameBubble(f.At(0, 0)));
    EXPECT_EQ(f.Finder().FindGroup(f.At(2, 0)).size(), 1u);
}

TEST(ClusterFinder, StonesNextToTheShotPopWithTheGroup) {
    // (2,0) lands beside the stone (3,0) and the hard stone (1,1).
    Field f("N3,N3,N3,R1:O43/0,R1:O44");
    f.rig.cues.clear();
    EXPECT_TRUE(f.Finder().CheckSameBubble(f.At(2, 0)));
    // The colour group comes first, then the stones touching the shot: three reds and two stones
    // make the count of 5.
    EXPECT_EQ(f.LastSet(), (Cells{{2, 0}, {1, 0}, {0, 0}, {3, 0}, {1, 1}}));
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 5);
    EXPECT_EQ(std::count(f.rig.cues.begin(), f.rig.cues.end(), "Brokenstone_Destroy"), 2);
}

TEST(ClusterFinder, StonesStayWhenTheGroupIsTooSmall) {
    Field f("N3,N3,R1:O43");
    // The stone at (2,0) touches the shot but does not count towards the three, so two reds and a
    // stone leave everything standing.
    EXPECT_FALSE(f.Finder().CheckSameBubble(f.At(1, 0)));
    EXPECT_TRUE(f.rig.destroy->destroyed.empty());
}

TEST(ClusterFinder, AGroupWithAnInsectPopsWithoutRaisingTheCombo) {
    Field f("N2,N2,N2:O8,N2");
    EXPECT_TRUE(f.Finder().CheckSameBubble(f.At(0, 0)));
    // The insect cell keeps its colour and joins, so the group has four bubbles; popping and
    // raising the combo are separate results.
    EXPECT_EQ(f.LastSet().size(), 4u);
    EXPECT_EQ(f.rig.combo->adds, 0);
    EXPECT_EQ(f.rig.combo->removes, 0);
}

TEST(ClusterFinder, RainbowTakesEveryNeighboursWholeGroup) {
    //   row 0:  R  R  *  G     the rainbow (*) at (2,0)
    //   row 1:  R              (0,1) hangs on the red pair
    Field f("N3,N3,N2,N1/N3");
    // The ball is built as an ordinary purple bubble and turned into a rainbow in the grid, so the
    // map needs no text for it.
    f.At(2, 0)->CurrentBubbleType = BubbleType::RainBowBall;
    EXPECT_TRUE(f.Finder().TestCheckRainbowBubble(f.At(2, 0)));
    // The ball, its neighbours (1,0) and (3,0), then the rest of their groups. The lone green goes
    // too, as the minimum of three does not apply here.
    EXPECT_EQ(f.LastSet(), (Cells{{2, 0}, {1, 0}, {3, 0}, {0, 0}, {0, 1}}));
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 5);
    EXPECT_EQ(f.rig.combo->adds, 1);
    EXPECT_EQ(f.rig.effect->rainbowEffects, 1);
    EXPECT_TRUE(f.rig.effect->isRainbowBubble_Destroyed);
}

TEST(ClusterFinder, RainbowAmongBeesAndShellsPopsAloneAndStillRaisesTheCombo) {
    Field f("R1:Q1,N2,R1:D1/R1:Q2");
    f.At(1, 0)->CurrentBubbleType = BubbleType::RainBowBall;
    EXPECT_TRUE(f.Finder().TestCheckRainbowBubble(f.At(1, 0)));
    // Both bees and the shell touch the ball and stay. A set of one still makes the call return
    // true.
    EXPECT_EQ(f.LastSet(), (Cells{{1, 0}}));
    EXPECT_EQ(f.rig.combo->adds, 1);
}

TEST(ClusterFinder, RainbowNeverHoldsABubbleTwice) {
    // The two reds next to the ball are one group and a stone sits beside it.
    Field f("N3,N2,R1:O43/N3,N3");
    f.At(1, 0)->CurrentBubbleType = BubbleType::FireBall;
    EXPECT_TRUE(f.Finder().TestCheckRainbowBubble(f.At(1, 0)));
    const Cells set = f.LastSet();
    // (0,0), (0,1) and (1,1) all touch the ball and also reach each other as one red group, so
    // each could be found twice. The stone comes after the colours, as in a normal pop.
    EXPECT_EQ(set, (Cells{{1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 0}}));
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 5);
}

TEST(ClusterFinder, BombTakesOpenNeighboursOnly) {
    // Ice at (0,0), a larva at (2,0), a plain purple below at (1,1).
    Field f("N1:O47,R1:M,N2/0,N4");
    f.At(2, 0)->CurrentBubbleType = BubbleType::Larva;
    f.rig.cues.clear();
    EXPECT_TRUE(f.Finder().CkeckBombBubble(f.At(1, 0)));
    // Ice and larva are closed to a bomb, unlike to the feather below, and (0,1) is empty.
    EXPECT_EQ(f.LastSet(), (Cells{{1, 0}, {1, 1}}));
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 2);
    EXPECT_EQ(f.rig.cues, std::vector<std::string>{"FrimpoFriends_OscarBomb"});
}

TEST(ClusterFinder, BombHitByAFireballGoesAtOnce) {
    Field f("N1,R1:M,N2");
    Bubble* fireball = f.rig.Setter().SpawnBubble("Blue_Bubble");
    fireball->CurrentBubbleType = BubbleType::FireBall;
    // With a fireball as the ready bubble the bomb resets the cells at once: nothing goes through
    // the destroy list or the pop counter, and the grid is already empty when the call returns.
    f.rig.shoot->mReadyBubble = fireball->Self();
    EXPECT_TRUE(f.Finder().CkeckBombBubble(f.At(1, 0)));
    EXPECT_TRUE(f.rig.destroy->destroyed.empty());
    EXPECT_EQ(f.rig.destroy->resets, (Cells{{1, 0}, {0, 0}, {2, 0}}));
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 0);
    EXPECT_EQ(f.At(0, 0), nullptr);
}

TEST(ClusterFinder, FeatherTakesIceAndLarvaButNotBeesOrBlockers) {
    Field f("N1:O47,N3,N2,R1:Q1,R1:O41,N4");
    f.At(2, 0)->CurrentBubbleType = BubbleType::Larva;
    f.At(1, 0)->CurrentBubbleType = BubbleType::FeatherBall;
    EXPECT_TRUE(f.Finder().CkeckFeatherBubble(f.At(1, 0)));
    // Right side first, then left. The bee at (3,0) and the blocker at (4,0) lie within the three
    // cells but stay; (5,0) is four cells away.
    EXPECT_EQ(f.LastSet(), (Cells{{1, 0}, {2, 0}, {0, 0}}));
}

TEST(ClusterFinder, FeatherSweepsThreeCellsEachWay) {
    Field f("N1/N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3");
    f.At(1, 1)->CurrentBubbleType = BubbleType::FeatherBall;
    EXPECT_TRUE(f.Finder().CkeckFeatherBubble(f.At(1, 1)));
    // The sweep keeps to its own row, so (0,0) stays. To the left the row's edge ends it after one
    // cell.
    EXPECT_EQ(f.LastSet(), (Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 1}}));
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 5);
    f.At(10, 1)->CurrentBubbleType = BubbleType::FeatherBall;
    EXPECT_TRUE(f.Finder().CkeckFeatherBubble(f.At(10, 1)));
    EXPECT_EQ(f.LastSet(), (Cells{{10, 1}, {9, 1}, {8, 1}, {7, 1}}));
    EXPECT_EQ(f.rig.combo->adds, 2);
}

TEST(ClusterFinder, FeatherThatFindsNothingPopsAlone) {
    Field f("N1,0,0,0,0,R1:Q1");
    f.At(0, 0)->CurrentBubbleType = BubbleType::FeatherBall;
    // False means that no other bubble was taken; the feather itself still pops and is counted.
    // The bee at x = 5 is beyond the three cells anyway.
    EXPECT_FALSE(f.Finder().CkeckFeatherBubble(f.At(0, 0)));
    EXPECT_EQ(f.LastSet(), (Cells{{0, 0}}));
    EXPECT_EQ(f.rig.combo->removes, 1);
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 1);
    EXPECT_TRUE(f.rig.effect->isRainbowBubble_Destroyed);
    EXPECT_EQ(f.rig.clear->beforeChecks, 1);
    EXPECT_EQ(f.rig.clear->clearChecks, 1);

    f.rig.clear->FloatingCollect_Count = 1;  // a goal piece still flying: no final check yet
    EXPECT_FALSE(f.Finder().CkeckFeatherBubble(f.At(0, 0)));
    EXPECT_EQ(f.rig.clear->beforeChecks, 2);
    EXPECT_EQ(f.rig.clear->clearChecks, 1);
}

TEST(ClusterFinder, BubblesHangingFromABeeHoldOnButNotInTheHoneyChipMode) {
    {
        Field f("R1:Q1/N1/N2");
        EXPECT_TRUE(f.Finder().CollectFloating().empty());
    }
    {
        Field f("R1:Q1/N1/N2", "5");
        // In mode 1 the bee in the top row holds the column. In mode 5 the top row holds nothing
        // up and this field has no chip, so all three bubbles float, the bee included.
        f.Finder().FindFloatingBubble();
        EXPECT_EQ(BoardTestRig::Cells(f.rig.destroy->floatingBubbleList), (Cells{{0, 0}, {0, 1}, {0, 2}}));
    }
}

TEST(ClusterFinder, HoneyChipsHoldTheirFamilyUp) {
    // A chip in its shell, one bubble hanging on the shell, one loose bubble.
    Field f("0,R1:D1,R1:D1/R1:D1,R1:T1,R1:D1/0,R1:D1,R1:D1/0,0,N1/0,0,0,0,0,N2", "5");
    // The chip at (1,1) has a full shell, and the green at (2,3) is held by the shell cell (2,2).
    // Row 4 holds the loose bubble.
    const auto floating = f.Finder().CollectFloating();
    ASSERT_EQ(floating.size(), 1u);
    EXPECT_EQ(floating[0], f.At(5, 4));
    EXPECT_EQ(f.Finder().lastBubblePos, 4);
}

TEST(ClusterFinder, FloatingBubblesFallColumnByColumn) {
    // Row 0 holds (0,0), (1,0) and (0,1); (6,2), (5,3) and (2,3) hang on nothing.
    Field f("N1,N2/N3/0,0,0,0,0,0,N1/0,0,N4,0,0,N2");
    f.Finder().FindFloatingBubble();
    // Ordered by x first; a list made row by row would start with (6,2).
    EXPECT_EQ(BoardTestRig::Cells(f.rig.destroy->floatingBubbleList), (Cells{{2, 3}, {5, 3}, {6, 2}}));
}

TEST(ClusterFinder, GroupsOfAFullFieldNeedNoRecursion) {
    std::string map;
    for (int y = 0; y < 40; ++y) {
        if (y) map += "/";
        // Even rows hold 12 cells and odd rows 11, so 40 rows give 20 * 12 + 20 * 11 = 460 bubbles
        // of one group.
        const int cells = y % 2 ? 11 : 12;
        for (int x = 0; x < cells; ++x) map += x ? ",N4" : "N4";
    }
    Field f(map);
    EXPECT_EQ(f.Finder().FindGroup(f.At(0, 39)).size(), 460u);
    EXPECT_TRUE(f.Finder().CheckSameBubble(f.At(5, 20)));
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 460);
    EXPECT_TRUE(f.Finder().CollectFloating().empty());
}

TEST(ClusterFinder, SearchesOfBubblesOutsideTheGridFindNothing) {
    Field f("N1,N1,N1");
    Bubble* loose = f.rig.Setter().SpawnBubble("Green_Bubble");
    loose->CurrentBubbleType = BubbleType::Green_Bubble;
    // A bubble that was spawned but not placed has no cell, so its group is itself alone.
    EXPECT_EQ(f.Finder().FindGroup(loose).size(), 1u);
    EXPECT_FALSE(f.Finder().CheckSameBubble(loose));
    EXPECT_FALSE(f.Finder().isNullBubbleCheck(-1, 0));
    EXPECT_FALSE(f.Finder().isNullBubbleCheck(12, 0));
    EXPECT_FALSE(f.Finder().FeatherIngoreBubbleCheck(0, 500));
}

TEST(ClusterFinder, LastViewPosition) {
    std::string map = "N1";
    for (int y = 1; y <= 20; ++y) map += "/N1";
    {
        Field f(map);
        // 21 rows give 11, while the two rows below give 0 and not a negative position.
        EXPECT_EQ(f.Finder().GetLastViewPos(), 11);
    }
    Field small("N1/N1");
    EXPECT_EQ(small.Finder().GetLastViewPos(), 0);
}
