/*
 * Checks the praises, fever effects and music that follow the combo value, either by calling
 * SetCombo_FeverEffect directly or by raising the combo through the manager. Fever begins at combo
 * 5 and super fever at combo 9; both show a burst that a loop replaces after one second, and both
 * swap the music. ShownFever lists the active objects with the praise first, then burst or loop,
 * then the pots, so whole lists can be compared. A miss ends the fever music at once, but burst
 * and pots go only if the loop is already up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BoardExtrasRig.h"

using namespace FZ2;
using boardtest::BoardExtrasRig;
using Names = std::vector<std::string>;

namespace {

// Tells whether a sound is running at this moment; PlayCount, used beside it, counts how often it
// was started.
bool Playing(const BoardExtrasRig& rig, const char* id) { return rig.audio->IsPlaying(std::string_view(id)); }

}  // namespace

TEST(FeverPraise, EachComboValueShowsItsPraiseWithItsCue) {
    struct Case {
        int combo;
        const char* praise;
        const char* cue;
    };
    // The numbers inside the cue names are not the combo values: the cue named 5combo belongs to
    // combo 4 and the one named 20combo to combo 16.
    const Case cases[] = {
        {3, "Great_Anim", "fz2_3combo_great"},
        {4, "Amazing_Anim", "fz2_5combo_amazing"},
        {6, "Perfect_Anim", "fz2_7combo_perfect"},
        {10, "Awesome_Anim", "fz2_12combo_awesome"},
        {12, "Terrific_Anim", "fz2_15combo_terrific"},
        {14, "Genius_Anim", "fz2_18combo_geninus"},
        {16, "Zozozivuvidu_Anim", "fz2_20combo_zozozivuvidu"},
    };
    for (const Case& c : cases) {
        BoardExtrasRig rig;
        rig.Fever().Great_Anim->SetActive(true);  // an earlier praise still up
        rig.Fever().SetCombo_FeverEffect(c.combo);
        SCOPED_TRACE(c.praise);
        // A list of one name proves that the earlier praise was hidden; at combo 3 the same object
        // just stays up.
        EXPECT_EQ(rig.scene.ShownFever(), Names{c.praise});
        EXPECT_EQ(rig.audio->Played(), Names{c.cue});
    }
}

TEST(FeverPraise, OtherComboValuesChangeNothing) {
    // 5, 7 and 9 are left out because they show objects of their own. A value without a praise
    // must leave the current one up, not hide it.
    for (int combo : {1, 2, 8, 11, 13, 15, 17, 30}) {
        BoardExtrasRig rig;
        rig.Fever().Perfect_Anim->SetActive(true);
        rig.Fever().SetCombo_FeverEffect(combo);
        EXPECT_EQ(rig.scene.ShownFever(), Names{"Perfect_Anim"}) << combo;
        EXPECT_TRUE(rig.audio->Events().empty()) << combo;
    }
}

TEST(FeverPraise, FeverAtFiveAndSuperFeverAtNineSwitchTheMusic) {
    BoardExtrasRig rig;
    // Started by hand, so that the fever has a track to replace.
    AudioPlay_Manager::InGame_BGM_Play();
    rig.Raise(4);
    EXPECT_TRUE(Playing(rig, "fz2_InGame_BGM"));
    EXPECT_FALSE(Playing(rig, "fz2_BGM_Fever_1"));

    rig.Raise(1);  // combo 5: fever
    EXPECT_FALSE(Playing(rig, "fz2_InGame_BGM"));
    EXPECT_TRUE(Playing(rig, "fz2_BGM_Fever_1"));
    EXPECT_TRUE(Playing(rig, "fz2_Fever_Effect_Bg_1"));
    EXPECT_EQ(rig.audio->PlayCount("fz2_6combo_frimpofever"), 1);

    rig.Raise(4);  // combo 9: super fever
    EXPECT_FALSE(Playing(rig, "fz2_InGame_BGM"));
    EXPECT_FALSE(Playing(rig, "fz2_BGM_Fever_1"));
    EXPECT_FALSE(Playing(rig, "fz2_Fever_Effect_Bg_1"));
    EXPECT_TRUE(Playing(rig, "fz2_BGM_Fever_2"));
    EXPECT_TRUE(Playing(rig, "fz2_Fever_Effect_Bg_2"));

    rig.Combo().RemoveCombo();  // a miss brings the in-game music back
    EXPECT_FALSE(Playing(rig, "fz2_BGM_Fever_2"));
    EXPECT_FALSE(Playing(rig, "fz2_Fever_Effect_Bg_2"));
    EXPECT_TRUE(Playing(rig, "fz2_InGame_BGM"));
}

TEST(FeverPraise, ABreakStopsTheFeverMusicToo) {
    BoardExtrasRig rig;
    rig.Raise(5);
    ASSERT_TRUE(Playing(rig, "fz2_BGM_Fever_1"));
    rig.Combo().Combo_Reset();
    EXPECT_FALSE(Playing(rig, "fz2_BGM_Fever_1"));
    EXPECT_FALSE(Playing(rig, "fz2_Fever_Effect_Bg_1"));
    EXPECT_TRUE(Playing(rig, "fz2_InGame_BGM"));
    // Without a fever playing, a miss starts no music.
    rig.audio->Clear();
    // Combo 2 is below the fever, so the miss finds no fever track to stop and must not start the
    // in-game music again.
    rig.Raise(2);
    rig.Combo().RemoveCombo();
    EXPECT_EQ(rig.audio->PlayCount("fz2_InGame_BGM"), 0);
}

TEST(FeverPraise, TheFeverBurstGivesWayToItsLoopAfterOneSecond) {
    BoardExtrasRig rig;
    rig.Raise(5);
    // Pots 1 and 5 have the fever look because their covers closed at combo 4; pots 2 and 4 follow
    // when theirs close at combo 7.
    EXPECT_EQ(rig.scene.ShownFever(),
              (Names{"FrimpoFever_Anim", "FrimpoFever_StartEff", "FrimpoFever_Pot_1_Normal", "FrimpoFever_Pot_5_Normal"}));
    // Just past the one-second timer, where the loop has taken the place of the burst.
    rig.Harness().Advance(1.05);
    EXPECT_EQ(rig.scene.ShownFever(),
              (Names{"FrimpoFever_Anim", "FrimpoFever_Eff", "FrimpoFever_Pot_1_Normal", "FrimpoFever_Pot_5_Normal"}));
    rig.Raise(2);  // combo 7 adds pots 2 and 4
    EXPECT_EQ(rig.scene.ShownFever(),
              (Names{"Fantastic_Anim", "FrimpoFever_Eff", "FrimpoFever_Pot_1_Normal", "FrimpoFever_Pot_2_Normal",
                     "FrimpoFever_Pot_4_Normal", "FrimpoFever_Pot_5_Normal"}));
    rig.Raise(2);  // combo 9: the fever loop goes at once, the super loop a second later
    EXPECT_EQ(rig.scene.ShownFever(),
              (Names{"SuperFrimpoFever_Anim", "SuperFrimpoFever_StartEff", "FrimpoFever_Pot_1_Normal",
                     "FrimpoFever_Pot_2_Normal", "FrimpoFever_Pot_4_Normal", "FrimpoFever_Pot_5_Normal"}));
    rig.Harness().Advance(1.05);
    EXPECT_EQ(rig.scene.ShownFever(),
              (Names{"SuperFrimpoFever_Anim", "SuperFrimpoFever_Eff", "FrimpoFever_Pot_1_Normal",
                     "FrimpoFever_Pot_2_Normal", "FrimpoFever_Pot_4_Normal", "FrimpoFever_Pot_5_Normal"}));
    rig.Combo().RemoveCombo();
    EXPECT_TRUE(rig.scene.ShownFever().empty());
}

TEST(FeverPraise, AMissInsideTheFirstSecondStillLetsTheLoopCome) {
    BoardExtrasRig rig;
    rig.Raise(5);
    rig.Harness().Advance(0.5);
    rig.Combo().RemoveCombo();
    EXPECT_FALSE(Playing(rig, "fz2_BGM_Fever_1"));
    // The loop was not up yet, so the switch-off left the burst and the pots.
    EXPECT_EQ(rig.scene.ShownFever(),
              (Names{"FrimpoFever_StartEff", "FrimpoFever_Pot_1_Normal", "FrimpoFever_Pot_5_Normal"}));
    // 0.5 + 0.6 s passes the one-second mark. The miss did not cancel the timer, so the loop still
    // comes up, now without its music.
    rig.Harness().Advance(0.6);
    EXPECT_EQ(rig.scene.ShownFever(),
              (Names{"FrimpoFever_Eff", "FrimpoFever_Pot_1_Normal", "FrimpoFever_Pot_5_Normal"}));
    rig.Raise(1);
    rig.Combo().RemoveCombo();  // the next switch-off takes them away
    EXPECT_TRUE(rig.scene.ShownFever().empty());
}

TEST(FeverPraise, PurplePotsGetThePurpleFeverLook) {
    BoardExtrasRig rig;
    // Pots 1 and 4 are the purple ones. The look is chosen pot by pot, so both kinds can show at
    // the same time.
    rig.clearLink->potNormal = {false, true, true, false, true};
    rig.Raise(7);
    const Names shown = rig.scene.ShownFever();
    // Looks up single names, so the test does not depend on which praise or burst is showing too.
    auto has = [&](const char* n) { return std::find(shown.begin(), shown.end(), n) != shown.end(); };
    EXPECT_TRUE(has("FrimpoFever_Pot_1_Purple"));
    EXPECT_FALSE(has("FrimpoFever_Pot_1_Normal"));
    EXPECT_TRUE(has("FrimpoFever_Pot_2_Normal"));
    EXPECT_TRUE(has("FrimpoFever_Pot_4_Purple"));
    EXPECT_TRUE(has("FrimpoFever_Pot_5_Normal"));
}

TEST(FeverPraise, MusicSwitchedOffPlaysNoFeverMusic) {
    BoardExtrasRig rig;
    AudioPlay_Manager::isMusic = false;
    // Combo 9 passes through both fevers, so one climb covers both tracks.
    rig.Raise(9);
    EXPECT_EQ(rig.audio->PlayCount("fz2_BGM_Fever_1"), 0);
    EXPECT_EQ(rig.audio->PlayCount("fz2_BGM_Fever_2"), 0);
    EXPECT_EQ(rig.audio->PlayCount("fz2_10combo_superfrimpofever"), 1);  // effects still play
}
