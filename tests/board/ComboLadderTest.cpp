/*
 * Drives the combo manager through successes and misses and checks the pot row, the cues and the
 * combo text it leaves. Two numbers move apart: current_Combo counts successes in a row and falls
 * to 0 on a miss above step 0, while current_Combo_Mode is the ladder step, which stops at 7 and
 * drops by one per miss. Shown takes a Row snapshot of the pots, which is compared with the kStep
 * constants. Effects run on the harness clock, so tests advance it slightly past an effect's
 * length before checking that it is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/BoardExtrasRig.h"

using namespace FZ2;
using boardtest::BoardExtrasRig;

namespace {

// What the pot row shows: acorns 1, 5, 2, 4 and covers of pots 1, 5, 2, 4.
struct Row {
    // 1, 5, 2, 4 is the order in which the acorns arrive, so a climbing ladder fills the row from
    // the left. Shown, the printer and the constants below set or read the fields by position and
    // must keep this order.
    bool acorn1, acorn5, acorn2, acorn4, cover1, cover5, cover2, cover4;
    bool operator==(const Row&) const = default;
};

Row Shown(const GamePlay_ComboManager& c) {
    return {c.IsAcornShown(1), c.IsAcornShown(5), c.IsAcornShown(2), c.IsAcornShown(4),
            c.IsCoverShown(1), c.IsCoverShown(5), c.IsCoverShown(2), c.IsCoverShown(4)};
}

// Makes a failed comparison print the row in readable form; GoogleTest finds it through the
// namespace of Row.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "acorns " << r.acorn1 << r.acorn5 << r.acorn2 << r.acorn4 << " covers " << r.cover1 << r.cover5
              << r.cover2 << r.cover4;
}

// A pair of covers closes one step after the second acorn of the pair: pots 1 and 5 at step 4,
// pots 2 and 4 at step 7. Step 1 gives nothing, so it has no constant of its own and uses kNone.
constexpr Row kNone{false, false, false, false, false, false, false, false};
constexpr Row kStep2{true, false, false, false, false, false, false, false};
constexpr Row kStep3{true, true, false, false, false, false, false, false};
constexpr Row kStep4{true, true, false, false, true, true, false, false};
constexpr Row kStep5{true, true, true, false, true, true, false, false};
constexpr Row kStep6{true, true, true, true, true, true, false, false};
constexpr Row kStep7{true, true, true, true, true, true, true, true};

}  // namespace

TEST(ComboLadder, CombosTwoToSevenGiveTheRewardsInOrder) {
    BoardExtrasRig rig;
    struct Case {
        int combo;
        int step;
        Row row;
        int acornCues, closeCues;
    };
    // The cue counts are running totals, as one rig serves the whole loop: four acorn cues by
    // combo 6 and two closing cues by combo 7. Combos 8 and 9 raise the count while the step stays
    // at 7.
    const Case cases[] = {
        {1, 1, kNone, 0, 0},  {2, 2, kStep2, 1, 0}, {3, 3, kStep3, 2, 0}, {4, 4, kStep4, 2, 1},
        {5, 5, kStep5, 3, 1}, {6, 6, kStep6, 4, 1}, {7, 7, kStep7, 4, 2}, {8, 7, kStep7, 4, 2},
        {9, 7, kStep7, 4, 2},
    };
    for (const Case& c : cases) {
        rig.Combo().AddCombo(nullptr);
        SCOPED_TRACE("combo " + std::to_string(c.combo));
        EXPECT_EQ(rig.Combo().current_Combo, c.combo);
        EXPECT_EQ(rig.Combo().current_Combo_Mode, c.step);
        EXPECT_EQ(Shown(rig.Combo()), c.row);
        EXPECT_EQ(rig.audio->PlayCount("fz2_Make_acorn"), c.acornCues);
        EXPECT_EQ(rig.audio->PlayCount("fz2_Pot_Close"), c.closeCues);
    }
    // Combos 5 and 6 add the combo cue after the acorn's.
    EXPECT_EQ(rig.audio->PlayCount("fz2_Bubble_Combo1"), 2);
}

TEST(ComboLadder, EachAcornBurstsTheComboEffectForTwoSeconds) {
    BoardExtrasRig rig;
    engine::Pool& pool = PoolUtils::GetIngamePool();
    // Combo 1 gives no acorn, so two successes make one burst.
    rig.Raise(2);
    ASSERT_EQ(pool.SpawnedCount("Eff_Combo"), 1u);
    rig.Raise(1);
    EXPECT_EQ(pool.SpawnedCount("Eff_Combo"), 2u);
    rig.Raise(1);  // combo 4: covers, no burst
    EXPECT_EQ(pool.SpawnedCount("Eff_Combo"), 2u);
    rig.Harness().Advance(2.1);
    EXPECT_EQ(pool.SpawnedCount("Eff_Combo"), 0u);
}

TEST(ComboLadder, AMissTakesTheLadderOneStepDown) {
    BoardExtrasRig rig;
    rig.Raise(7);
    // Forgets the cues of the climb, so that the count below holds just what the miss plays.
    rig.audio->Clear();

    rig.Combo().RemoveCombo();  // leaves step 7: covers 2 and 4 go
    EXPECT_EQ(rig.Combo().current_Combo, 0);
    EXPECT_EQ(rig.Combo().current_Combo_Mode, 6);
    EXPECT_EQ(Shown(rig.Combo()), kStep6);
    EXPECT_EQ(rig.audio->PlayCount("fz2_Pot_Open"), 1);
    // The covers' opening animations play for 2 s.
    EXPECT_TRUE(rig.Combo().Pot_Cover_2_disappear->ActiveSelf());
    EXPECT_TRUE(rig.Combo().Pot_Cover_4_disappear->ActiveSelf());
    rig.Harness().Advance(2.1);
    EXPECT_FALSE(rig.Combo().Pot_Cover_2_disappear->ActiveSelf());

    // The next success (combo 1) changes nothing; combo 7 brings the covers back.
    rig.Raise(1);
    EXPECT_EQ(Shown(rig.Combo()), kStep6);
    EXPECT_EQ(rig.Combo().current_Combo_Mode, 6);
    // The combo starts again from 0 while the ladder still stands at 6, so combos up to 6 repeat
    // steps already reached and give nothing; combo 7 is the first one above them.
    rig.Raise(5);
    EXPECT_EQ(rig.Combo().current_Combo, 6);
    EXPECT_EQ(Shown(rig.Combo()), kStep6);
    rig.Raise(1);
    EXPECT_EQ(Shown(rig.Combo()), kStep7);
    EXPECT_EQ(rig.Combo().current_Combo_Mode, 7);
}

TEST(ComboLadder, MissesVanishTheRewardsFromTheTopDown) {
    BoardExtrasRig rig;
    rig.Raise(7);
    // The rows for steps 6 down to 0; steps 1 and 0 both look empty. The combo is 0 from the first
    // miss on, so it is the step that decides what a miss takes away.
    const Row after[] = {kStep6, kStep5, kStep4, kStep3, kStep2, kNone, kNone};
    int step = 7;
    for (const Row& row : after) {
        rig.Combo().RemoveCombo();
        step = std::max(step - 1, 0);
        EXPECT_EQ(rig.Combo().current_Combo_Mode, step);
        EXPECT_EQ(Shown(rig.Combo()), row) << "after the miss to step " << step;
    }
    // Acorns vanish with their effect.
    EXPECT_TRUE(rig.Combo().Bonus_1_disappear->ActiveSelf());
    EXPECT_EQ(rig.audio->PlayCount("fz2_Pot_Open"), 2);  // leaving steps 7 and 4
}

TEST(ComboLadder, AMissAtStepZeroLeavesComboAndStep) {
    BoardExtrasRig rig;
    rig.Raise(1);
    rig.Combo().RemoveCombo();  // step 1 -> 0, nothing to remove
    EXPECT_EQ(rig.Combo().current_Combo_Mode, 0);
    EXPECT_EQ(rig.Combo().current_Combo, 0);
    EXPECT_EQ(Shown(rig.Combo()), kNone);
    // A combo set by hand shows that a miss at step 0 does not even zero the count.
    rig.Combo().current_Combo = 3;  // whatever it holds is left alone
    rig.Combo().RemoveCombo();
    EXPECT_EQ(rig.Combo().current_Combo, 3);
    EXPECT_EQ(rig.Combo().current_Combo_Mode, 0);
}

TEST(ComboLadder, ABreakClearsTheWholeLadder) {
    struct Case {
        int combo;
        int potOpens;
    };
    // The break plays one opening cue by itself and one more for each pair of covers that was
    // closed: combo 3 has no pair (1), combo 4 has one (2), combo 7 has both (3). An empty ladder
    // still plays one.
    for (const Case c : {Case{3, 1}, Case{4, 2}, Case{7, 3}, Case{0, 1}}) {
        BoardExtrasRig rig;
        rig.Raise(c.combo);
        rig.audio->Clear();
        rig.Combo().Combo_Reset();
        SCOPED_TRACE("break at combo " + std::to_string(c.combo));
        EXPECT_EQ(rig.Combo().current_Combo, 0);
        EXPECT_EQ(rig.Combo().current_Combo_Mode, 0);
        EXPECT_EQ(Shown(rig.Combo()), kNone);
        EXPECT_EQ(rig.audio->PlayCount("fz2_Pot_Open"), c.potOpens);
        if (c.combo == 3) {
            EXPECT_TRUE(rig.Combo().Bonus_5_disappear->ActiveSelf());
            EXPECT_TRUE(rig.Combo().Bonus_1_disappear->ActiveSelf());
            // Acorn 2 comes at step 5, so a break at combo 3 has nothing to vanish there.
            EXPECT_FALSE(rig.Combo().Bonus_2_disappear->ActiveSelf());
        }
    }
}

TEST(ComboLadder, PurpleTargetPotsUseTheirOwnCovers) {
    BoardExtrasRig rig;
    // The entries stand for pots 1 to 5 in order; false marks a purple pot, here 2 and 4.
    rig.clearLink->potNormal = {true, false, true, false, true};
    rig.Raise(7);
    EXPECT_TRUE(rig.Combo().Pot_Cover_2_P->ActiveSelf());
    EXPECT_TRUE(rig.Combo().Pot_Cover_4_P->ActiveSelf());
    EXPECT_FALSE(rig.Combo().Pot_Cover_2->ActiveSelf());
    EXPECT_TRUE(rig.Combo().Pot_Cover_1->ActiveSelf());
    // Beyond 7 the covers neither show again nor close again.
    const int closes = rig.audio->PlayCount("fz2_Pot_Close");
    // Combos 8 to 10 stay on the top step.
    rig.Raise(3);
    EXPECT_EQ(rig.audio->PlayCount("fz2_Pot_Close"), closes);
    // A miss opens the purple covers with their own animation.
    rig.Combo().RemoveCombo();
    EXPECT_FALSE(rig.Combo().Pot_Cover_2_P->ActiveSelf());
    EXPECT_TRUE(rig.Combo().Pot_Cover_2_P_disappear->ActiveSelf());
    EXPECT_FALSE(rig.Combo().Pot_Cover_2_disappear->ActiveSelf());
}

TEST(ComboLadder, TheComboTextShowsAtTheBubbleForTwoSeconds) {
    BoardExtrasRig rig;
    engine::GameObject* bubble = rig.Harness().CreateObject("Shot");
    bubble->SetPosition({1.25f, 2.5f, 0});
    rig.Combo().AddCombo(bubble);  // combo 1: no text
    rig.Harness().Step();
    EXPECT_FALSE(rig.Combo().Combo_Eff->ActiveSelf());

    rig.Combo().AddCombo(bubble);
    EXPECT_FALSE(rig.Combo().Combo_Eff->ActiveSelf());  // shown at the end of the frame
    rig.Harness().Step();
    ASSERT_TRUE(rig.Combo().Combo_Eff->ActiveSelf());
    EXPECT_EQ(rig.scene.text->Text(), "2 Combo");
    const engine::Vec3 p = rig.Combo().Combo_Eff->Position();
    EXPECT_FLOAT_EQ(p.x, 1.25f);
    EXPECT_FLOAT_EQ(p.y, 2.5f);
    // x and y follow the bubble, but the depth is a fixed value and not the bubble's z of 0.
    EXPECT_FLOAT_EQ(p.z, -315.0f);
    rig.Harness().Advance(2.1);
    EXPECT_FALSE(rig.Combo().Combo_Eff->ActiveSelf());
}

TEST(ComboLadder, LosingTheComboForgetsThePetsLastSkillCombo) {
    BoardExtrasRig rig;
    rig.shootLink->frimpoFriend = true;
    rig.Raise(5);
    rig.shootLink->beforeFriendCombo = 5;
    rig.Combo().RemoveCombo();
    // With a pet present, a miss here and a break further down both set the remembered value back
    // to 0.
    EXPECT_EQ(rig.shootLink->beforeFriendCombo, 0);
    rig.Raise(3);
    rig.shootLink->beforeFriendCombo = 3;
    rig.Combo().Combo_Reset();
    EXPECT_EQ(rig.shootLink->beforeFriendCombo, 0);

    rig.shootLink->frimpoFriend = false;  // without a pet it is left alone
    rig.Raise(2);
    rig.shootLink->beforeFriendCombo = 2;
    rig.Combo().RemoveCombo();
    EXPECT_EQ(rig.shootLink->beforeFriendCombo, 2);
}

TEST(ComboLadder, LevelStartClearsLadderAndFever) {
    BoardExtrasRig rig;
    rig.Raise(9);
    rig.Harness().Advance(1.1);  // the super fever's loop is up
    // Called after the loop is up, because a miss within the fever's first second leaves the burst
    // and the pots showing; here nothing of the fever may remain.
    rig.Combo().Force_Start();
    EXPECT_EQ(rig.Combo().current_Combo, 0);
    EXPECT_EQ(rig.Combo().current_Combo_Mode, 0);
    EXPECT_EQ(Shown(rig.Combo()), kNone);
    EXPECT_TRUE(rig.scene.ShownFever().empty());
}
