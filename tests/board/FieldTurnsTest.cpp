/*
 * Runs the board's setter against a test rig and checks what a player would see: how high the
 * field sits, which state the game is in and which bubble fills which cell. A test describes its
 * field as a map string, builds it, then either advances the rig's clock in steps or calls a
 * setter method directly. The game state, the bubble grid and the screen size are reached through
 * statics rather than through the rig, so tests set the state they need before the call they
 * examine. Scroll and rotation tests look at the state both during the movement and after it.
 */
#include <gtest/gtest.h>

#include "engine/physics/RigidBody2D.h"
#include "engine/render/Screen.h"
#include "support/BoardTestRig.h"

using namespace FZ2;
using boardtest::BoardTestRig;
using D = GamePlayDatas;

namespace {

// Joins the cell text with slashes between rows only, so Rows(3) gives "N1/N1/N1". Rows count from
// 0 at the top, which makes the lowest row of Rows(n) row n - 1; the expected heights below are
// worked out from that number.
std::string Rows(int rows, const char* cell = "N1") {
    std::string map;
    for (int y = 0; y < rows; ++y) {
        if (y) map += "/";
        map += cell;
    }
    return map;
}

// The field scrolls by moving its container, so this local y is the scroll position; a larger
// value shows lower rows.
float ContainerY(BoardTestRig& rig) { return rig.Container()->LocalPosition().y; }

// A walking insect of the tests: counts its moves.
struct FakeInsectBug : engine::Component, IObstacle_InsectBug {
    int moves = 0;
    void InsectBug_Move() override { ++moves; }
};

}  // namespace

// ---- The opening scroll --------------------------------------------------

TEST(OpeningScroll, ShortFieldSettlesAtTheTopAndTheGameBecomesReady) {
    BoardTestRig rig;
    rig.SetLevel(Rows(5));
    rig.Build();
    // Before the scroll the container waits at z 100; the return to z 0 is part of settling, which
    // is why later checks can use z to tell whether settling happened.
    EXPECT_EQ(rig.Container()->LocalPosition(), (engine::Vec3{0, 0, 100}));
    // The steps add up to 0.5, 1.1 and 2.4 seconds, one sample in each phase: waiting, scrolling,
    // settled.
    rig.harness.Advance(0.5);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_START);
    rig.harness.Advance(0.6);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_STARTSCROLLING);
    rig.harness.Advance(1.3);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
    EXPECT_EQ(rig.Container()->LocalPosition(), (engine::Vec3{0, 0, 0}));
    // Each check must run exactly once for the whole opening, not once per frame or per phase.
    EXPECT_EQ(rig.clear->beforeChecks, 1);
    EXPECT_EQ(rig.clear->clearChecks, 1);
}

TEST(OpeningScroll, ShortFieldWithABannerSitsLower) {
    BoardTestRig rig;
    rig.banner->showing = true;
    rig.SetLevel(Rows(5));
    rig.BuildAndSettle();
    EXPECT_NEAR(ContainerY(rig), 0.8f, 1e-5f);
}

TEST(OpeningScroll, LongFieldScrollsToItsLowestRows) {
    BoardTestRig rig;
    rig.SetLevel(Rows(20));  // lowest row 19
    rig.BuildAndSettle();
    // A row is 0.45 high, so the container rises by 0.45 for each further row. For row 19 this is
    // 11.35 * 0.45 - 0.3 = 4.8075.
    EXPECT_NEAR(ContainerY(rig), (19 - 7.65f) * 0.45f - 0.3f, 1e-4f);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
}

TEST(OpeningScroll, ADecidedLevelIsNotMadeReady) {
    BoardTestRig rig;
    rig.SetLevel(Rows(5));
    rig.Build();
    // At 1.2 seconds the scroll has begun but not ended, so the level is decided in the middle of
    // it.
    rig.harness.Advance(1.2);
    D::SetState(D::STATE_SUCCESS, "the test sets it");
    rig.harness.Advance(1.5);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_SUCCESS);
    // Still at z 100: the final step that brings the field to z 0 and makes the game ready must
    // both be skipped once the level is decided.
    EXPECT_FLOAT_EQ(rig.Container()->LocalPosition().z, 100.0f);
}

TEST(OpeningScroll, BossCollectablesHoldStillWhileTheFieldScrolls) {
    BoardTestRig rig;
    // Nineteen plain rows plus one with the collectable make row 19 the lowest, long enough for a
    // real scroll.
    rig.SetLevel(Rows(19) + "/N1,R1:F1", "N1:100", "60", "20", "4");
    rig.Build();
    auto* body = rig.Setter()._bossObjectList.at(0)->GetComponent<engine::RigidBody2D>();
    // Made non-kinematic by hand first, so the true seen during the scroll can only come from the
    // scroll itself, and the false afterwards shows that the body was released again.
    body->SetKinematic(false);
    rig.harness.Advance(1.2);
    EXPECT_TRUE(body->IsKinematic());
    rig.harness.Advance(1.5);
    EXPECT_FALSE(body->IsKinematic());
}

TEST(OpeningScroll, EndlessStartsLowerAndRemembersItsFirstLine) {
    BoardTestRig rig;
    rig.SetLevel(Rows(15), "N1:100", "60", "20", "3");
    rig.BuildAndSettle();
    EXPECT_NEAR(ContainerY(rig), (14 - 7.65f) * 0.45f - 0.3f, 1e-4f);
    // The first line is the index of the lowest row at the build, 14 for fifteen rows. The refill
    // later compares the current lowest row with it.
    EXPECT_EQ(rig.Setter()._firstLineCount, 14);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
}

// ---- The turn scroll ---------------------------------------------------------

TEST(TurnScroll, ShortFieldAtTheTopDoesNotMove) {
    BoardTestRig rig;
    rig.SetLevel(Rows(9));  // lowest row 8
    rig.BuildAndSettle();
    // The build already left the state at ready, so it is moved away first; otherwise the check
    // below would pass even if the call did nothing.
    D::SetState(D::STATE_SHOOT, "the test sets it");
    rig.Setter().SetBubblePositionTop();
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);  // the turn closed at once
    EXPECT_EQ(ContainerY(rig), 0.0f);
}

TEST(TurnScroll, ShortFieldMovesBackToTheTop) {
    struct Case {
        bool banner;
        int width, height;
        float expected;
    } cases[] = {{false, 640, 960, 0.0f}, {true, 640, 960, -0.8f}, {true, 1000, 1200, -1.15f}, {false, 1000, 1200, -0.35f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        BoardTestRig rig;
        engine::Screen::SetSize(c.width, c.height);
        rig.SetLevel(Rows(9));
        rig.BuildAndSettle();
        rig.banner->showing = c.banner;
        // Puts the field far from its goal, since a field already in place closes the turn without
        // scrolling.
        rig.Container()->SetLocalPosition({0, 5, 0});
        rig.Setter().SetBubblePositionTop();
        EXPECT_EQ(D::CURRENT_STATE, D::STATE_SCROLLING);
        rig.harness.Advance(1.3);
        EXPECT_NEAR(ContainerY(rig), c.expected, 1e-5f);
        EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
        // The screen size is static and would otherwise carry over into the next case and into
        // later tests.
        engine::Screen::Reset();
    }
}

TEST(TurnScroll, LongFieldMovesOnlyWhenFarFromItsEnd) {
    BoardTestRig rig;
    rig.SetLevel(Rows(21));  // lowest row 20: end position 5.2575
    rig.BuildAndSettle();
    // At 5.0 the field is 0.2575 short of its end at 5.2575 and stays; at 4.9 it is 0.3575 short
    // and scrolls. The limit therefore lies between these two distances, and small gaps are left
    // as they are.
    rig.Container()->SetLocalPosition({0, 5.0f, 0});
    EXPECT_FALSE(rig.Setter().DoesNeedToScrollMapFromTopToEnd(20));
    rig.Setter().SetBubblePositionTop();
    EXPECT_EQ(ContainerY(rig), 5.0f);
    rig.Container()->SetLocalPosition({0, 4.9f, 0});
    EXPECT_TRUE(rig.Setter().DoesNeedToScrollMapFromTopToEnd(20));
    rig.Setter().SetBubblePositionTop();
    rig.harness.Advance(1.3);
    EXPECT_NEAR(ContainerY(rig), 5.2575f, 1e-4f);
}

// ---- Closing a turn ----------------------------------------------------------

TEST(CloseTurn, FireballInTheLauncherBossShotsAndWalkingInsects) {
    BoardTestRig rig;
    rig.SetLevel(Rows(3), "N1:100", "60", "20", "4");
    rig.BuildAndSettle();
    Bubble* fire = rig.Setter().SpawnBubble("Blue_Bubble");
    fire->CurrentBubbleType = BubbleType::FireBall;
    rig.shoot->mReadyBubble = fire->Self();
    engine::GameObject* insect = rig.Container()->CreateChild("Obstacle_InsectBug");
    auto* bug = insect->AddComponent<FakeInsectBug>();
    // The insect is attached by hand instead of coming from the map, so the count has to be set by
    // hand too.
    rig.destroy->InsectBug_Count = 1;
    D::SetState(D::STATE_SHOOT, "the test sets it");
    rig.Setter().CheckBossModeChange();
    // One close of the turn must do each of these jobs exactly once and still end in ready.
    EXPECT_EQ(rig.shoot->moves, 1);
    EXPECT_EQ(rig.shoot->bossCounts, 1);
    EXPECT_EQ(bug->moves, 1);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);

    rig.shoot->isDungBeetle_Start = true;  // the dung beetle holds the launcher
    // The first close left the state at ready; setting it back to shoot makes it visible that this
    // second close does not finish the turn.
    D::SetState(D::STATE_SHOOT, "the test sets it");
    rig.Setter().CheckBossModeChange();
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_SHOOT);
}

// ---- The Endless refill ------------------------------------------------------

TEST(EndlessRefill, TopRowsAreRebuiltAndTheFieldKeepsItsPlace) {
    // Three different cells in a row let the later colour check notice columns that were swapped
    // or mixed up.
    BoardTestRig rig;
    rig.SetLevel(Rows(15, "N1,N2,N3"), "N1:100", "60", "20", "3");
    rig.BuildAndSettle();
    ASSERT_EQ(rig.Setter()._firstLineCount, 14);
    // The player cleared row 14: the lowest row is now 13.
    for (int x = 0; x < 3; ++x) rig.destroy->ResetBubble(x, 14);
    Bubble* moving = rig.At(1, 13);
    const engine::Vec3 before = moving->GetGameObject()->Position();
    const float containerBefore = ContainerY(rig);
    D::SetState(D::STATE_SHOOT, "the test sets it");
    rig.Setter().SetBubblePositionTop();
    // The fifteen rebuilt rows go on top, so the remaining rows 0..13 move down by 15 to rows
    // 15..28. The same bubble object moves along, here from (1,13) to (1,28), and its stored
    // position must follow the grid.
    EXPECT_EQ(rig.At(1, 28), moving);
    EXPECT_EQ(moving->PosY, 28);
    EXPECT_NE(rig.At(1, 13), moving);
    // Fifteen new rows of 0.45 make 6.75. Raising the container by this amount cancels the shift
    // of the bubbles inside it, so nothing jumps on the screen.
    EXPECT_NEAR(ContainerY(rig), containerBefore + 6.75f, 1e-4f);
    const engine::Vec3 after = moving->GetGameObject()->Position();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    // A moved bubble must still belong to the field's transform, or it would stay behind when the
    // container scrolls.
    EXPECT_EQ(moving->GetGameObject()->Parent(), rig.Setter().Bubbles_Transform.Get());
    // Rows 0..14 are the map again, with the colours of the build.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 3; ++x) {
            // An assert rather than an expect, because the following lines use the bubble and a
            // null would crash the test.
            ASSERT_NE(rig.At(x, y), nullptr) << x << "," << y;
            EXPECT_EQ(rig.At(x, y)->CurrentBubbleType, rig.Setter()._bubbleData.At(x, y).BubbleType);
            EXPECT_EQ(rig.At(x, y)->PosY, y);
        }
    EXPECT_EQ(rig.At(0, 14)->CurrentBubbleType, BubbleType::Green_Bubble);
    // Row 14 was empty before the refill, so its new place, row 29, is empty as well and row 28 is
    // the lowest.
    EXPECT_EQ(rig.At(0, 29), nullptr);
    EXPECT_EQ(rig.Setter().GetLastPos(), 28);
    EXPECT_EQ(GamePlayDatas::Bubble_Tile.CountBubbles(), 15 * 3 + 14 * 3);
    // Then the field scrolls to its new lowest row.
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_SCROLLING);
    rig.harness.Advance(1.3);
    // The refill left the container at 2.5575 + 6.75 = 9.3075 and the goal is 20.35 * 0.45 - 0.3 =
    // 8.8575, so it scrolls back by one row.
    EXPECT_NEAR(ContainerY(rig), (28 - 7.65f) * 0.45f - 0.3f, 1e-4f);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
}

TEST(EndlessRefill, NoRefillWhileTheFieldReachesItsFirstLine) {
    BoardTestRig rig;
    rig.SetLevel(Rows(15), "N1:100", "60", "20", "3");
    rig.BuildAndSettle();
    rig.Setter().SetBubblePositionTop();
    EXPECT_EQ(rig.Setter().GetLastPos(), 14);
    EXPECT_EQ(GamePlayDatas::Bubble_Tile.CountBubbles(), 15);
    D::SetState(D::STATE_SUCCESS, "the test sets it");
    // Emptying row 14 puts the lowest row above the first line, which would normally call for a
    // refill; only the success state holds it back.
    rig.destroy->ResetBubble(0, 14);
    rig.Setter().SetBubblePositionTop();  // a won level is left alone
    EXPECT_EQ(rig.Setter().GetLastPos(), 13);
}

// ---- Ice growth --------------------------------------------------------------

TEST(IceGrowth, OneBubbleATurnBelowTheIce) {
    // Row 2 holds the ice; below it a bubble with an insect, a plug, and plain ones.
    BoardTestRig rig;
    // A bubble in an even row touches x - 1 and x in the row below, so the ice at (1,2) can reach
    // only (0,3) and (1,3). The last argument is the level number, which ice growth depends on.
    rig.SetLevel("N1,N1,N1/N1,N1,N1/N1,N1:O47,N1/N1:O8,N1:P1,N1,N1/N1,N1,N1,N1", "N1:100", "60", "20", "1", "291");
    rig.BuildAndSettle();
    // Even row 2: (1,2) freezes (0,3) or (1,3): an insect and a plug, so nothing.
    D::SetState(D::STATE_SHOOT, "the test sets it");
    rig.Setter().CheckBossModeChange();
    int iced = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            if (Bubble* b = rig.At(x, y); b && b->CurrentObstacleType == ObstacleType::O47) ++iced;
    // The one counted is the ice from the map itself; nothing new froze.
    EXPECT_EQ(iced, 1);
    // With a plain bubble below, one freezes per turn.
    rig.At(1, 3)->CurrentHoneyCombType = HoneyCombType::None;
    rig.Setter().CheckBossModeChange();
    EXPECT_EQ(rig.At(1, 3)->CurrentObstacleType, ObstacleType::O47);
    // Freezing keeps the earlier colour in BeforeBubbleType, so the bubble under the ice is not
    // lost.
    EXPECT_EQ(rig.At(1, 3)->BeforeBubbleType, BubbleType::Green_Bubble);
    EXPECT_NE(rig.At(0, 3)->CurrentObstacleType, ObstacleType::O47);
    EXPECT_EQ(rig.At(2, 3)->CurrentObstacleType, ObstacleType::None);
}

TEST(IceGrowth, NeverIntoTheTopRowsNorOnLevel290NorThroughFreshlyBrokenIce) {
    {
        BoardTestRig rig;  // ice in row 0 would freeze row 1: refused
        rig.SetLevel("N1:O47,N1/N1,N1", "N1:100", "60", "20", "1", "300");
        rig.BuildAndSettle();
        rig.Setter().CheckBossModeChange();
        EXPECT_EQ(rig.At(0, 1)->CurrentObstacleType, ObstacleType::None);
    }
    {
        BoardTestRig rig;
        // Ice at (0,2) has a single cell below it, (0,3), as x - 1 is off the field. That bubble
        // is plain and deep enough, so the level number alone prevents the freezing.
        rig.SetLevel("N1/N1/N1:O47,N1/N1,N1", "N1:100", "60", "20", "1", "290");
        rig.BuildAndSettle();
        rig.Setter().CheckBossModeChange();
        EXPECT_EQ(rig.At(0, 3)->CurrentObstacleType, ObstacleType::None);
    }
    {
        BoardTestRig rig;
        rig.SetLevel("N1/N1/N1:O47,N1/N1,N1", "N1:100", "60", "20", "1", "291");
        rig.BuildAndSettle();
        rig.At(0, 3)->isBreakingIce = true;
        rig.Setter().Check_IceBubble();
        EXPECT_EQ(rig.At(0, 3)->CurrentObstacleType, ObstacleType::None);
        // The mark lasts for one check only: it spares the bubble this time and is cleared by the
        // same call.
        EXPECT_FALSE(rig.At(0, 3)->isBreakingIce);
    }
}

// ---- Honey chips ------------------------------------------------------------

TEST(HoneyChips, WhichActiveChipLetsTheFieldScroll) {
    // The %s takes the chip code. The chip at (1,1) gets all six neighbours as shell; in an odd
    // row these are x and x + 1 in the rows above and below.
    const char* shell = "0,R1:D1,R1:D1/R1:D1,R1:%s,R1:D1/0,R1:D1,R1:D1";
    for (const char* chip : {"T1", "T2", "T3"}) {
        SCOPED_TRACE(chip);
        char map[128];
        std::snprintf(map, sizeof map, shell, chip);
        BoardTestRig rig;
        rig.SetLevel(map, "N1:100", "60", "20", "5");
        rig.BuildAndSettle();
        EXPECT_EQ(rig.Setter().CheckHoneyChipInActive(), std::string(chip) == "T1");
    }
}

TEST(HoneyChips, AChipBecomesActiveWithTheChipsOfItsRow) {
    // Three chips in row 1; the last in map order becomes active at the start.
    BoardTestRig rig;
    rig.SetLevel("0,R1:D1,R1:D1,0,R1:D1,R1:D1/R1:D1,R1:T3,R1:D1,R1:D1,R1:T1,R1:D1/0,R1:D1,R1:D1,0,R1:D1,R1:D1",
                 "N1:100", "60", "20", "5");
    rig.BuildAndSettle();
    auto& chips = rig.Setter().HoneyChipObjectList;
    // The map holds a chip at x 1 and another at x 4 of row 1, hence two entries.
    ASSERT_EQ(chips.size(), 2u);
    // With one flag taken away by hand, the call must report true and leave both chips of the row
    // active.
    chips[1]->isHoneyChipInActive = false;
    EXPECT_TRUE(rig.Setter().CheckHoneyChipInActive());
    EXPECT_TRUE(chips[0]->isHoneyChipInActive);
    EXPECT_TRUE(chips[1]->isHoneyChipInActive);
}

TEST(HoneyChips, ARotatingChipTurnsItsFamilyAndSnapsItBack) {
    //   row 0:   .  D  D
    //   row 1:  D  T3  D  N1      N1 hangs two cells right of the chip
    //   row 2:   .  D  D
    BoardTestRig rig;
    rig.SetLevel("0,R1:D1,R1:D1/R1:D1,R1:T3,R1:D1,N1/0,R1:D1,R1:D1", "N1:100", "60", "20", "5");
    rig.BuildAndSettle();
    Bubble* chip = rig.At(1, 1);
    Bubble* hanging = rig.At(3, 1);
    D::SetState(D::STATE_SHOOT, "the test sets it");
    rig.Setter().CheckBossModeChange();
    EXPECT_TRUE(rig.Setter()._isRotatingT3);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_SCROLLING);
    // A sample in the middle of the turn: the bubbles are children of the chip for that time, so
    // turning the chip carries them along.
    rig.harness.Advance(0.55);
    EXPECT_EQ(hanging->GetGameObject()->Parent(), chip->GetGameObject());
    EXPECT_TRUE(hanging->isHoneyChipChild);
    rig.harness.Advance(0.6);
    EXPECT_FALSE(rig.Setter()._isRotatingT3);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
    // Clockwise is negative, and -60 degrees reads back as 300.
    EXPECT_NEAR(chip->GetGameObject()->LocalRotationZ(), 300.0f, 1e-3f);
    // Turned 60 degrees clockwise about the chip: (3,1) -> (2,3).
    EXPECT_EQ(hanging->PosX, 2);
    EXPECT_EQ(hanging->PosY, 3);
    EXPECT_EQ(rig.At(2, 3), hanging);
    EXPECT_EQ(rig.At(3, 1), nullptr);
    EXPECT_FALSE(hanging->isHoneyChipChild);
    // The shell is whole again and every bubble sits in exactly its own cell.
    for (const GridCell& n : GameUtils::Neighbours(1, 1)) {
        Bubble* b = rig.At(n.x, n.y);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_EQ(b->CurrentBubbleType, BubbleType::D1);
        EXPECT_EQ(b->HoneyChip_Transform.Get(), chip->GetGameObject());
    }
    // Counts the whole grid because a bubble overwritten by another during the snap back would
    // leave no other trace. Eight are expected: the chip, six shell pieces and the hanging one.
    int placed = 0;
    for (int y = 0; y < D::Bubble_Tile.Height(); ++y)
        for (int x = 0; x < 12; ++x)
            if (Bubble* b = rig.At(x, y)) {
                ++placed;
                EXPECT_EQ(b->PosX, x);
                EXPECT_EQ(b->PosY, y);
            }
    EXPECT_EQ(placed, 8);
}

TEST(HoneyChips, ARotationWithNothingToTurnEndsTheRotation) {
    BoardTestRig rig;
    rig.SetLevel("0,R1:D1,R1:D1/R1:D1,R1:T3,R1:D1/0,R1:D1,R1:D1", "N1:100", "60", "20", "5");
    rig.BuildAndSettle();
    rig.At(1, 1)->isHoneyChipInActive = false;  // an inactive T3: nothing turns
    D::SetState(D::STATE_SHOOT, "the test sets it");
    rig.Setter().CheckBossModeChange();
    rig.harness.Advance(0.6);
    // The rotating flag must be cleared even though no chip turned, and the turn must still close,
    // or the game would wait for a rotation that never ends.
    EXPECT_FALSE(rig.Setter()._isRotatingT3);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
}

// ---- The end of a won level --------------------------------------------------

TEST(ClearRemainBubble, EveryBubbleFallsRowByRow) {
    BoardTestRig rig;
    rig.SetLevel("N1,N2/N3");
    rig.BuildAndSettle();
    Bubble* a = rig.At(0, 0);
    Bubble* b = rig.At(1, 0);
    Bubble* c = rig.At(0, 1);
    rig.Setter().Clear_RemainBubble();
    // The order matters here: row 0 from left to right, then row 1.
    EXPECT_EQ(rig.road->dropped, (std::vector<Bubble*>{a, b, c}));
    EXPECT_TRUE(a->isLastDropBubble);
    EXPECT_EQ(rig.effect->lastDrops, 3);
    EXPECT_EQ(D::Bubble_Tile.CountBubbles(), 0);
}

TEST(ClearRemainBubble, EndlessKeepsOnlyTheLowestTwelveRows) {
    {
        BoardTestRig rig;
        rig.SetLevel(Rows(12), "N1:100", "60", "20", "3");  // lowest row 11
        rig.BuildAndSettle();
        rig.Setter().Clear_RemainBubble();
        EXPECT_TRUE(rig.road->dropped.empty());
        EXPECT_EQ(D::Bubble_Tile.CountBubbles(), 12);
    }
    {
        BoardTestRig rig;
        rig.SetLevel(Rows(21), "N1:100", "60", "20", "3");  // lowest row 20
        rig.BuildAndSettle();
        // With row 20 as the lowest, the twelve lowest rows are 9..20, so the first to fall is in
        // row 9. The nine rows above go back to the pool without falling: 21 - 9 = 12 remain
        // spawned.
        Bubble* firstToFall = rig.At(0, 9);
        rig.Setter().Clear_RemainBubble();
        ASSERT_EQ(rig.road->dropped.size(), 12u);
        EXPECT_EQ(rig.road->dropped.front(), firstToFall);
        EXPECT_EQ(rig.effect->lastDrops, 12);
        EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Green_Bubble"), 12u);  // rows 0..8 went back
    }
}
