// The aim guide line, and the shots that do not simply rest: the fireball,
// a miss past the field, the boss collectable's collection and a freed bee.
#include <gtest/gtest.h>

#include "board/pots/Bee_Bubble.h"
#include "engine/physics/Collider2D.h"
#include "support/BoardShotRig.h"

namespace {

using boardshot::BoardShotRig;
using FZ2::Bubble;
using FZ2::BubbleType;
using D = FZ2::GamePlayDatas;

// One bubble at the top right, far from the line's way.
constexpr const char* kSparseRow = "0,0,0,0,0,0,0,0,0,0,0,N4";
constexpr const char* kYellowRow = "N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4";

// Presses at a launcher angle and holds for a few frames.
void Hold(BoardShotRig& rig, float angle, int frames = 4) {
    const engine::Vec2 s = BoardShotRig::ScreenOf(rig.PointAtAngle(angle, 3.0f));
    rig.input.TouchDown(s.x, s.y);
    rig.harness.Step(frames);
}

TEST(AimLineTest, OpenFieldShowsSeventeenDots) {
    BoardShotRig rig;
    rig.SetLevel(kSparseRow);
    rig.StartLevel();
    Hold(rig, 20.0f);
    FZ2::GamePlay_AimLine& line = *rig.shot.aimLine;
    EXPECT_EQ(line.potList.size(), 20u);
    EXPECT_EQ(line.VisibleDots().size(), 17u) << "dots 3 to 19";
    EXPECT_EQ(line.GuideLineMode, static_cast<int>(rig.Queue().CurrentReadyBubbleType));
}

TEST(AimLineTest, LineEndsAtTheFirstBubbleItTouches) {
    BoardShotRig rig;
    const std::string odd = "N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4";
    rig.SetLevel(std::string(kYellowRow) + "/" + odd + "/" + kYellowRow + "/" + odd);
    rig.StartLevel();
    Hold(rig, 0.0f);
    const auto dots = rig.shot.aimLine->VisibleDots();
    ASSERT_FALSE(dots.empty());
    EXPECT_LT(dots.size(), 17u);
    const float rowY = rig.At(5, 3)->GetGameObject()->Position().y;
    for (engine::GameObject* dot : dots) EXPECT_LT(dot->Position().y, rowY - 0.25f);
}

TEST(AimLineTest, WallMirrorEndsTheLineUnlessTheLongGuideIsOn) {
    for (bool longGuide : {false, true}) {
        BoardShotRig rig;
        rig.SetLevel(kSparseRow);
        rig.StartLevel();
        rig.shot.aimLine->isLongGuideLine = longGuide;
        if (longGuide) rig.shot.aimLine->m_iMaxDotsCount = 40;
        Hold(rig, 300.0f);  // 60 degrees to the right: the wall comes after a few dots
        const auto dots = rig.shot.aimLine->VisibleDots();
        ASSERT_FALSE(dots.empty());
        int mirrored = 0;
        for (engine::GameObject* dot : dots) {
            EXPECT_LE(dot->Position().x, rig.shot.aimLine->m_fRangeX + 1e-4f);
            // A dot past the wall's line is drawn mirrored: its local x is no
            // longer on the cannon's axis.
            if (std::fabs(dot->LocalPosition().x) > 1e-3f) ++mirrored;
        }
        if (longGuide) EXPECT_GT(mirrored, 1) << "the long guide goes on after the wall";
        else EXPECT_EQ(mirrored, 1) << "one mirrored dot and nothing after it";
    }
}

TEST(AimLineTest, DotsFollowTheReadyBubblesColour) {
    BoardShotRig rig;
    rig.SetLevel(kSparseRow);
    rig.StartLevel();
    rig.SetReady(BubbleType::Green_Bubble);
    Hold(rig, 10.0f);
    EXPECT_EQ(rig.shot.aimLine->GuideLineMode, 1);
    EXPECT_EQ(rig.shot.aimLine->potList.front()->Name(), "Aim_G");
    rig.SetReady(BubbleType::Red_Bubble);
    rig.harness.Step(2);
    EXPECT_EQ(rig.shot.aimLine->GuideLineMode, 3);
    EXPECT_EQ(rig.shot.aimLine->potList.front()->Name(), "Aim_R");
    rig.SetReady(BubbleType::FireBall);
    rig.harness.Step(2);
    EXPECT_EQ(rig.shot.aimLine->potList.front()->Name(), "Aim_FireBall");
}

TEST(SpecialShotsTest, FireballPopsWhatItTouchesAndEnds) {
    BoardShotRig rig;
    rig.SetLevel("N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4/0,0,0,0,N1,N1,N1,N1");
    rig.StartLevel();
    rig.Queue().MakeFireBall();
    Bubble* fireball = rig.Queue().mReadyBubble.Get();
    ASSERT_EQ(fireball->CurrentBubbleType, BubbleType::FireBall);
    rig.Fire(0.0f);
    EXPECT_EQ(rig.Queue().ballCount, 20) << "a fireball costs no move";
    rig.harness.Advance(3.0);
    EXPECT_TRUE(fireball->isFireball) << "it ended";
    EXPECT_FALSE(fireball->GetGameObject()->ActiveInHierarchy()) << "back in the pool";
    // It went up through x = 0: the bubbles in its way popped.
    EXPECT_EQ(rig.At(5, 1), nullptr);
    EXPECT_EQ(rig.At(6, 0), nullptr);
    EXPECT_NE(rig.At(0, 0), nullptr);
    EXPECT_EQ(D::DestroyBubble_Count, 0);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
    ASSERT_NE(rig.Queue().mReadyBubble.Get(), nullptr);
    EXPECT_NE(rig.Queue().mReadyBubble.Get(), fireball) << "the next bubble came in";
}

TEST(SpecialShotsTest, MissPastTheFieldEndsTheShot) {
    BoardShotRig rig;
    rig.SetLevel(kSparseRow);
    rig.StartLevel();
    rig.shot.topBlocker->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.Fire(0.0f);
    rig.harness.Advance(1.5);
    EXPECT_FALSE(ready->isShoot);
    EXPECT_EQ(rig.trace.Count("InGame_Play_Bubble_Destroy"), 1);
    EXPECT_EQ(rig.trace.Count("InGame_Play_Bubble_Adhere"), 0) << "it never rested";
    EXPECT_EQ(D::Bubble_Tile.CountBubbles(), 1);
    EXPECT_EQ(rig.combo->removes, 1);
    EXPECT_EQ(rig.Queue().ballCount, 19);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
}

TEST(SpecialShotsTest, BossCollectableFallsIntoAPotAndIsCounted) {
    BoardShotRig rig;
    // The collectable hangs under the top row with nothing below it; once
    // the opening scroll lets it go it falls into pot 3.
    rig.SetLevel("N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4/0,0,0,0,0,R1:F1", "N4:100", "20", "4");
    rig.StartLevel();
    EXPECT_EQ(rig.clear->Collect_Count, 1);
    rig.harness.Advance(3.5);
    EXPECT_EQ(rig.clear->Collect_Count, 0);
    EXPECT_EQ(rig.clear->BeforeCollect_Count, 0);
    EXPECT_EQ(rig.clear->FloatingCollect_Count, 0);
    EXPECT_EQ(rig.score->added, std::vector<int>{500});
}

TEST(SpecialShotsTest, FreedBeeFliesToTheGoalAndCounts) {
    BoardShotRig rig;
    // A bee hangs from a red under the top row; popping the red frees it.
    rig.SetLevel("N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4/0,0,0,0,0,0,0,0,0,0,N3/0,0,0,0,0,0,0,0,0,0,0,R1:Q1", "N4:100",
                 "20", "1");
    rig.StartLevel();
    Bubble* bee = rig.At(11, 2);
    ASSERT_NE(bee, nullptr);
    ASSERT_EQ(bee->CurrentCollectType, FZ2::CollectType::Q1);
    rig.clear->Collect_Count = 1;
    rig.clear->BeforeCollect_Count = 1;
    engine::GameObject* goal = bee->Bee_Anim_Goal.Get();
    ASSERT_NE(goal, nullptr);
    Bubble* support = rig.At(10, 1);
    D::Bubble_Tile.Clear(10, 1);
    support->Despawn();
    EXPECT_TRUE(rig.Pop().ChangeFloatingBubbles());
    EXPECT_EQ(rig.At(11, 2), nullptr) << "a bee leaves the field at once";
    EXPECT_EQ(rig.clear->FloatingCollect_Count, 1);
    EXPECT_EQ(rig.clear->BeforeCollect_Count, 0);
    EXPECT_EQ(D::DestroyBubble_Count, 0) << "counted off at once";
    EXPECT_TRUE(goal->ActiveInHierarchy());
    rig.harness.Advance(1.7);
    EXPECT_EQ(rig.clear->Collect_Count, 1) << "still flying";
    rig.harness.Advance(0.3);
    EXPECT_EQ(rig.clear->Collect_Count, 0);
    EXPECT_EQ(rig.clear->FloatingCollect_Count, 0);
    EXPECT_EQ(rig.score->added, std::vector<int>{500});
}

}  // namespace

namespace {

TEST(SpecialShotsTest, HammerBlastThenTheFollowUpDropsWhatHangs) {
    BoardShotRig rig;
    // (5, 2) hangs from (4, 1), which hangs from (4, 0) and (5, 0): the
    // hammer on (5, 0) blasts it and its neighbours, (4, 1) among them, and
    // (5, 2) is left hanging from nothing until the follow-up drops it.
    rig.SetLevel("N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4/0,0,0,0,N1,0,0/0,0,0,0,0,N2");
    rig.StartLevel();
    Bubble* tapped = rig.At(5, 0);
    engine::WeakRef<Bubble> hanging = rig.At(5, 2)->Self();
    rig.Pop().isHammer = true;
    D::SetState(D::STATE_HAMMER, "the test sets it");
    rig.Pop().DestroyHammer(tapped);
    rig.shot.canon_Top->After_Hammer();
    EXPECT_TRUE(FZ2::GamePlay_DestroyBubble::IS_DESTROY());
    rig.harness.Advance(0.3);
    EXPECT_EQ(rig.At(5, 0), nullptr) << "the blast at 0.2 s";
    EXPECT_EQ(rig.At(4, 1), nullptr) << "a neighbour of the tapped bubble";
    EXPECT_EQ(rig.combo->adds, 1);
    ASSERT_TRUE(hanging);
    EXPECT_FALSE(hanging->isDroping) << "the drop waits for the follow-up";
    EXPECT_TRUE(FZ2::GamePlay_DestroyBubble::IS_DESTROY());
    rig.harness.Advance(0.25);
    EXPECT_TRUE(hanging->isDroping);
    EXPECT_FALSE(rig.Pop().isHammer);
    EXPECT_FALSE(FZ2::GamePlay_DestroyBubble::IS_DESTROY());
    rig.harness.Advance(2.5);
    EXPECT_EQ(D::DestroyBubble_Count, 0);
}

}  // namespace

namespace {

TEST(SpecialShotsTest, ShotOfTheChipsColourFreesAHoneyChip) {
    BoardShotRig rig;
    // A honey chip at (5, 1) in its shell of D1 cells; a straight shot meets
    // the shell at (6, 2) and rests at (5, 3), next to the shell.
    rig.SetLevel("0,0,0,0,0,R1:D1,R1:D1/0,0,0,0,R1:D1,R1:T1,R1:D1/0,0,0,0,0,R1:D1,R1:D1", "N1:100", "20", "5");
    rig.StartLevel();
    Bubble* chip = rig.At(5, 1);
    ASSERT_NE(chip, nullptr);
    ASSERT_EQ(chip->CurrentBubbleType, BubbleType::T1);
    ASSERT_EQ(rig.clear->BeforeCollect_Count, 1);
    rig.SetReady(static_cast<BubbleType>(FZ2::ToInt(chip->CurrentHoneyChipColorType)));
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.Fire(0.0f);
    ASSERT_TRUE(rig.RunUntilLanded(ready));
    // Freed: the chip and its shell leave the field, one goal piece is on
    // its way, the combo rises instead of taking the miss step.
    EXPECT_EQ(rig.At(5, 1), nullptr);
    for (const FZ2::GridCell& n : FZ2::GameUtils::Neighbours(5, 1)) EXPECT_EQ(rig.At(n.x, n.y), nullptr);
    EXPECT_TRUE(rig.Setter().HoneyChipObjectList.empty());
    EXPECT_EQ(rig.clear->BeforeCollect_Count, 0);
    EXPECT_EQ(rig.clear->FloatingCollect_Count, 1);
    EXPECT_EQ(rig.combo->adds, 1);
    EXPECT_EQ(rig.combo->removes, 0);
    rig.harness.Advance(2.5);
    EXPECT_EQ(D::Bubble_Tile.CountBubbles(), 0);
    EXPECT_EQ(D::DestroyBubble_Count, 0);
}

TEST(SpecialShotsTest, ShotOfAnotherColourRecoloursTheChip) {
    BoardShotRig rig;
    rig.SetLevel("0,0,0,0,0,R1:D1,R1:D1/0,0,0,0,R1:D1,R1:T1,R1:D1/0,0,0,0,0,R1:D1,R1:D1", "N1:100", "20", "5");
    rig.StartLevel();
    Bubble* chip = rig.At(5, 1);
    const int colour = FZ2::ToInt(chip->CurrentHoneyChipColorType);
    rig.SetReady(static_cast<BubbleType>(colour % 4 + 1));
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.Fire(0.0f);
    ASSERT_TRUE(rig.RunUntilLanded(ready));
    EXPECT_EQ(rig.At(5, 1), chip) << "the chip stays";
    EXPECT_NE(FZ2::ToInt(chip->CurrentHoneyChipColorType), colour) << "and takes another colour";
    EXPECT_EQ(rig.clear->BeforeCollect_Count, 1);
    EXPECT_EQ(rig.At(5, 3), ready) << "the shot rests by the shell";
}

}  // namespace
