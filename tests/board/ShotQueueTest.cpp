// The shot queue: the colour draw and its repeat rule, the next bubble's
// colour, the move counter, the swap, and the stinkbug's forced shots.
#include <gtest/gtest.h>

#include <map>

#include "board/core/BoardRandom.h"
#include "support/BoardShotRig.h"

namespace {

using boardshot::BoardShotRig;
using FZ2::Bubble;
using FZ2::BubbleType;
using D = FZ2::GamePlayDatas;

constexpr const char* kMixedRow = "N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3,N4";

// The shares are static fields, not part of a queue, so the tests set them once their rig is
// built. They need not add up to 100: one test below uses 99.
void SetShares(int g, int p, int r, int y) {
    D::GreenBubblePercentage = g;
    D::PurpleBubblePercentage = p;
    D::RedBubblePercentage = r;
    D::YellowBubblePercentage = y;
}

TEST(ShotQueueTest, NoColourComesThreeTimesInARow) {
    BoardShotRig rig;
    FZ2::GamePlay_ShootManager& q = rig.Queue();
    // Without the repeat rule, about 37 in 100 triples would be one colour (0.7 cubed plus 0.3
    // cubed), so 400 draws would hardly miss a broken rule.
    SetShares(70, 30, 0, 0);
    std::string previous, beforePrevious;
    for (int i = 0; i < 400; ++i) {
        const std::string colour = q.MakeShootBubble();
        EXPECT_FALSE(colour == previous && colour == beforePrevious) << "draw " << i;
        // The older colour must be shifted first. In the other order both strings would hold the
        // latest draw, and a permitted pair would fail the test.
        beforePrevious = previous;
        previous = colour;
    }
}

TEST(ShotQueueTest, AllWeightOnOneColourStillGivesThatColour) {
    BoardShotRig rig;
    FZ2::GamePlay_ShootManager& q = rig.Queue();
    SetShares(100, 0, 0, 0);
    // No other colour has any weight here, so the rule has to give way: the third and later draws
    // must still return green instead of searching for another colour.
    q.isOnlyOneColor = false;  // the repeat rule is on
    for (int i = 0; i < 50; ++i) EXPECT_EQ(q.MakeShootBubble(), "Green_Bubble");
    // With the one-colour flag the rule is off as well.
    q.isOnlyOneColor = true;
    EXPECT_EQ(q.MakeShootBubble(), "Green_Bubble");
}

TEST(ShotQueueTest, DrawAboveTheSharesGivesYellow) {
    BoardShotRig rig;
    FZ2::GamePlay_ShootManager& q = rig.Queue();
    // Three shares of 33 end at 99, which leaves about one draw in a hundred over, or some 6
    // yellows in 600. The limits of 0 and 40 leave wide room for chance, as does 100 for green,
    // where about 200 are expected.
    SetShares(33, 33, 33, 0);
    std::map<std::string, int> seen;
    for (int i = 0; i < 600; ++i) ++seen[q.MakeShootBubble()];
    EXPECT_GT(seen["Yellow_Bubble"], 0) << "a draw of 100 lies above 99";
    EXPECT_LT(seen["Yellow_Bubble"], 40);
    EXPECT_GT(seen["Green_Bubble"], 100);
}

TEST(ShotQueueTest, NextBubbleIsAColourOnTheField) {
    BoardShotRig rig;
    rig.SetLevel("N1,N3,N1,N3,N1,N3,N1,N3,N1,N3,N1,N3");
    rig.StartLevel();
    for (int i = 0; i < 40; ++i) {
        // Yellow is passed in but is not on the field, so it must never come back.
        const std::string next = rig.Queue().Changing_mChangebubble("Yellow_Bubble");
        EXPECT_TRUE(next == "Green_Bubble" || next == "Red_Bubble") << next;
    }
    // The turn-end check: shares follow the colours on the field.
    rig.Queue().CheckRemainBubble_Change();
    // Six greens and six reds among twelve bubbles give 50 each, and the colours missing from the
    // field drop to 0.
    EXPECT_EQ(D::GreenBubblePercentage, 50);
    EXPECT_EQ(D::RedBubblePercentage, 50);
    EXPECT_EQ(D::PurpleBubblePercentage, 0);
    EXPECT_EQ(D::YellowBubblePercentage, 0);
}

TEST(ShotQueueTest, ReadyColourThatLeftTheFieldIsReplaced) {
    BoardShotRig rig;
    rig.SetLevel("N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1");
    rig.StartLevel();
    rig.SetReady(BubbleType::Purple_Bubble);
    rig.Queue().CheckRemainBubble_Change();
    EXPECT_TRUE(rig.Queue().isOnlyOneColor);
    // Fetched after the check, so the test holds whether the old bubble is recoloured or another
    // one takes its place.
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->CurrentBubbleType, BubbleType::Green_Bubble);
    ASSERT_NE(rig.Queue().mChangeBubble.Get(), nullptr);
    EXPECT_EQ(rig.Queue().mChangeBubble->CurrentBubbleType, BubbleType::Green_Bubble);
}

TEST(ShotQueueTest, MovesTable) {
    BoardShotRig rig;
    FZ2::GamePlay_ShootManager& q = rig.Queue();
    struct Case {
        BubbleType kind;
        int kathyBefore, ballsBefore, kathyAfter, ballsAfter;
    };
    // A plain ball uses up Ball_Count_Kathy first: 2 and 7 become 1 and 7, and ballCount falls
    // only once the other counter is 0. FireBall and RainBowBall leave both alone, even with a
    // Kathy ball in hand, while M1 costs a move like a colour does.
    for (const Case c : {Case{BubbleType::Red_Bubble, 0, 7, 0, 6}, Case{BubbleType::Red_Bubble, 2, 7, 1, 7},
                         Case{BubbleType::FireBall, 0, 7, 0, 7}, Case{BubbleType::RainBowBall, 1, 7, 1, 7},
                         Case{BubbleType::M1, 0, 1, 0, 0}}) {
        q.Ball_Count_Kathy = c.kathyBefore;
        q.ballCount = c.ballsBefore;
        q.SetBallCountText(c.kind);
        EXPECT_EQ(q.Ball_Count_Kathy, c.kathyAfter);
        EXPECT_EQ(q.ballCount, c.ballsAfter);
    }
}

TEST(ShotQueueTest, FirstBubblesOfLevelsFiveAndEight) {
    struct Case {
        const char* gid;
        BubbleType colour;
    };
    for (const Case c : {Case{"5", BubbleType::Red_Bubble}, Case{"8", BubbleType::Green_Bubble}}) {
        BoardShotRig rig;
        // All four colours have equal shares and are on the field, so neither the weights nor the
        // map force the expected colour. Both bubbles of the queue must have it.
        rig.SetLevel(kMixedRow, "N1:25,N2:25,N3:25,N4:25", "20", "0", c.gid);
        rig.StartLevel();
        ASSERT_NE(rig.Queue().mReadyBubble.Get(), nullptr);
        EXPECT_EQ(rig.Queue().mReadyBubble->CurrentBubbleType, c.colour) << c.gid;
        EXPECT_EQ(rig.Queue().mChangeBubble->CurrentBubbleType, c.colour) << c.gid;
    }
}

TEST(ShotQueueTest, SwapExchangesTheTwoBubblesIn02Seconds) {
    BoardShotRig rig;
    rig.SetLevel(kMixedRow);
    rig.StartLevel();
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    Bubble* next = rig.Queue().mChangeBubble.Get();
    // A swap takes two calls: Down moves the state to STATE_CHANGING, and Up exchanges the
    // bubbles.
    rig.Queue().Changing_Bubble_Down();
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_CHANGING);
    rig.Queue().Changing_Bubble_Up();
    // The queue's references change at once, while isChanging stays set until the movement ends.
    // Code that runs in between already sees the new ready bubble.
    EXPECT_EQ(rig.Queue().mReadyBubble.Get(), next);
    EXPECT_TRUE(rig.Queue().isChanging);
    rig.harness.Advance(0.25);
    EXPECT_FALSE(rig.Queue().isChanging);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
    EXPECT_EQ(next->GetGameObject()->Parent(), rig.Queue().ShootPos_Transform.Get());
    EXPECT_EQ(ready->GetGameObject()->Parent(), rig.Queue().ShootReadyPos_Transform.Get());
    EXPECT_TRUE(next->isReadyBubble);
    EXPECT_FALSE(ready->isReadyBubble);
    // The aim line takes its colour from this field, so it has to follow the swap as well.
    EXPECT_EQ(rig.Queue().CurrentReadyBubbleType, next->CurrentBubbleType);
}

TEST(ShotQueueTest, SwapIsRefused) {
    struct Case {
        const char* why;
        // The lambdas capture nothing, so they convert to plain function pointers, and each one
        // changes only the fresh rig it is given or the static game data.
        void (*setUp)(BoardShotRig&);
    };
    const Case cases[] = {
        {"while aiming", [](BoardShotRig& r) { r.Queue().isDrawAimLine = true; }},
        {"with a bomb in the cannon", [](BoardShotRig& r) { r.SetReady(BubbleType::M1); }},
        {"with a fireball", [](BoardShotRig& r) { r.SetReady(BubbleType::FireBall); }},
        {"with one move left", [](BoardShotRig& r) { r.Queue().ballCount = 1; }},
        {"while a popup is open",
         [](BoardShotRig&) { D::currentIngamePopupState = FZ2::INGAME_POPUP_STATE::RAINBOW; }},
    };
    for (const Case& c : cases) {
        BoardShotRig rig;
        rig.SetLevel(kMixedRow);
        rig.StartLevel();
        c.setUp(rig);
        // Taken after setUp, because SetReady may change which bubble is in the cannon.
        Bubble* ready = rig.Queue().mReadyBubble.Get();
        rig.Queue().Changing_Bubble_Down();
        rig.Queue().Changing_Bubble_Up();
        rig.harness.Advance(0.3);
        EXPECT_EQ(rig.Queue().mReadyBubble.Get(), ready) << c.why;
        // Guards against a refusal that leaves the state at STATE_CHANGING. A completed swap would
        // be back at ready by now too, so the bubble check above is what proves the refusal.
        EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY) << c.why;
    }
}

TEST(ShotQueueTest, FlybugHoldsTheSwapAndReturnsToReady) {
    BoardShotRig rig;
    rig.SetLevel(kMixedRow);
    rig.StartLevel();
    rig.Pop().isFlybug = true;
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.Queue().Changing_Bubble_Down();
    rig.Queue().Changing_Bubble_Up();
    // No time is advanced before this check, so the state must be back at ready as soon as Up
    // returns.
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
    EXPECT_EQ(rig.Queue().mReadyBubble.Get(), ready);
}

TEST(ShotQueueTest, StinkbugFiresTwoForcedShots) {
    BoardShotRig rig;
    rig.SetLevel("N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4");
    rig.StartLevel();
    rig.SetReady(BubbleType::Red_Bubble);
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.Fire(0.0f);
    // A stinkbug hatches while the shot resolves (the pop component's spawn).
    rig.Pop().isStinkBug = true;
    // Set after firing but before the landing, so the flags are in place when this shot's turn
    // ends.
    rig.Pop().StinkBug_Count = 2;
    ASSERT_TRUE(rig.RunUntilLanded(ready));
    // Only the player's own shot has been charged so far, taking 20 moves to 19.
    EXPECT_EQ(rig.Queue().ballCount, 19);
    // The turn's end takes the next shot away 1.3 s later, then one more.
    rig.harness.Advance(1.0);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_SHOOT) << "the player cannot aim meanwhile";
    // Together with the second above this gives 6 s, enough for both forced shots to fly and
    // settle. Each costs a move, so 19 becomes 17, and the flag clears once the two are spent.
    rig.harness.Advance(5.0);
    EXPECT_EQ(rig.Queue().ballCount, 17);
    EXPECT_EQ(rig.trace.Count("Stinkbug_Attack"), 2);
    EXPECT_FALSE(rig.Pop().isStinkBug);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
}

}  // namespace
