// Game modes, goals and the clear check, on the play scene's real level
// objects with a fake launcher side.
#include <gtest/gtest.h>

#include "app/settings/GameStartDatas.h"
#include "app/settings/Preference_Manager.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "support/LevelPlayFixture.h"

namespace {

using FZ2::GamePlayDatas;
using FZ2::PlayPopup;
using LevelTest::Level;

class ClearCheckTest : public LevelTest::LevelPlayFixture {
protected:
    // A bee (or boss piece, honey chip) is freed and arrives, as the board does it.
    void FreeAndArrive() {
        // BeforeCollect_Count is what is still to be freed, FloatingCollect_Count what is in
        // flight and Collect_Count what has yet to arrive. With a goal of 2, one call leaves 1, 0
        // and 1, the second 0, 0 and 0. Freeing and arriving happen in one go here, so the flight
        // count returns to where it was.
        Clear().BeforeCollect_Count -= 1;
        Clear().FloatingCollect_Count += 1;
        Clear().FloatingCollect_Count -= 1;
        Clear().Collect_Count -= 1;
        // The points go in before the checks, because the result depends on the stars the score is
        // worth. One arrival is 500 points, which the tests below count on.
        Score().AddScore(500);
        Clear().SetClearCount();
        Clear().TargetUI_Effect();
        // The early decision comes first: it sets the win or fail state, and the final check then
        // waits for flights and pops to end.
        Clear().Before_ClearCheck();
        Clear().Check_GameClear();
    }
    // The end of a turn.
    void TurnEnd() {
        Clear().Before_ClearCheck();
        Clear().Check_GameClear();
    }
    // Counts up what has been collected, so it reads 2 when both of two bees are in. The total
    // beside it carries a slash, as in "/4".
    std::string CurrentText() { return Clear().ClearCondition_current_txt_Port->Text(); }
    std::string TotalText() { return Clear().ClearCondition_total_txt_Port->Text(); }
};

TEST_F(ClearCheckTest, CollectGoalIsTheCountAfterTheFirstComma) {
    struct Case {
        const char* potCount;
        // Without a comma the whole text is the number, and a leading space does no harm.
        int goal;
    } cases[] = {{"3", 3}, {"1,4", 4}, {" 7", 7}};
    for (const auto& c : cases) {
        GamePlayDatas::JSONGameRootData = std::make_shared<FZ2::JSON_GAMEINFO_ROOT>();
        GamePlayDatas::JSONGameRootData->game = Level(1, 1, c.potCount);
        // The scene is built once, in the first round. Later rounds change the level data alone,
        // so Force_Start has to read the goal afresh and leave nothing of the previous one.
        if (!objects.root) Build();
        Clear().Force_Start();
        EXPECT_EQ(Clear().Collect_Count, c.goal) << c.potCount;
        EXPECT_EQ(Clear().BeforeCollect_Count, c.goal);
        EXPECT_EQ(TotalText(), "/" + std::to_string(c.goal));
        EXPECT_TRUE(Clear().Goal_Img_Collect_Port->ActiveSelf());
        EXPECT_FALSE(Clear().Goal_Img_Plug_Port->ActiveSelf());
        EXPECT_FALSE(Clear().GoalFailed());
    }
}

TEST_F(ClearCheckTest, LastBeeBelowOneStarFailsAtOnceWithMovesLeft) {
    SetPlayerLevel(5);
    // Two bees bring 2 x 500 = 1000 points, far below the 5000 for one star.
    Start(Level(5, 1, "2", 20, "5000", "6000", "7000"));
    WaitForBanner();
    FreeAndArrive();
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);  // the banner's opening state went on
    FreeAndArrive();
    // With the goal reached and the score below one star the level is lost at once, although 20
    // moves were given and the goal itself was met.
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_FAILED);
    EXPECT_EQ(popups->Count(PlayPopup::FailedLowPoint), 1);
    EXPECT_TRUE(Clear().isClearCheck);
    // Counted because level 5 is also the player's current level.
    EXPECT_EQ(Preference_Manager::GetFailCount(), 1);
    EXPECT_EQ(board->pollux.back(), FZ2::Pollux_AnimType::Fail);
    EXPECT_EQ(board->polluxDepth, -300.0f);
    EXPECT_EQ(CurrentText(), "2");
}

TEST_F(ClearCheckTest, GoalOpenWaitsForMovesThenOffersMoreMovesEvenAboveOneStar) {
    SetPlayerLevel(7);
    Start(Level(7, 1, "3"));
    WaitForBanner();
    Score().AddScore(5000);
    // One move left keeps the level open. Only when it is gone is the open goal a failure,
    // whatever the score.
    board->ballCount = 1;
    TurnEnd();
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
    EXPECT_FALSE(Clear().isBeforeClearCheck);
    board->ballCount = 0;
    TurnEnd();
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_FAILED);
    EXPECT_TRUE(Clear().isClearCheck);
    // No booster manager: the out-of-moves box opens directly.
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::PLUS_5);
    EXPECT_TRUE(objects.popupItem->item_5Bubbles->ActiveSelf());
    // The failure is counted when the offer of more moves opens, before the player has answered
    // it.
    EXPECT_EQ(Preference_Manager::GetFailCount(), 1);
    EXPECT_TRUE(popups->opened.empty());
}

TEST_F(ClearCheckTest, ResultWaitsForFlyingPiecesAndRunningPops) {
    Start(Level(1, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    Score().AddScore(1000);
    // The last bee is freed: the early decision is taken, the final one waits.
    Clear().BeforeCollect_Count = 0;
    // Freed but still flying: nothing is left to free, while Collect_Count still holds the one
    // that has not arrived.
    Clear().FloatingCollect_Count = 1;
    GamePlayDatas::DestroyBubble_Count = 2;
    TurnEnd();
    // The win is already certain, so the state changes now. The final check stays open until the
    // flight and both running pops are over.
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_SUCCESS);
    EXPECT_TRUE(Clear().isBeforeClearCheck);
    EXPECT_FALSE(Clear().isClearCheck);
    // It arrives while the pops still run: still waiting.
    Clear().FloatingCollect_Count = 0;
    Clear().Collect_Count = 0;
    // The arrival alone is not enough; the two pops still running hold the result back.
    Clear().Check_GameClear();
    EXPECT_FALSE(Clear().isClearCheck);
    GamePlayDatas::DestroyBubble_Count = 0;
    Clear().Check_GameClear();
    EXPECT_TRUE(Clear().isClearCheck);
}

TEST_F(ClearCheckTest, EndlessListedPotsTurnPurpleAndSetTheGoal) {
    // Entries are separated by a colon, each with a pot number and a count. The goal is 6 and not
    // 6 + 6 = 12.
    Start(Level(31, 3, "H2,6:H4,6"));
    EXPECT_EQ(Clear().Collect_Count, 6);
    ASSERT_TRUE(Clear().Collect_Hole.has_value());
    EXPECT_EQ(*Clear().Collect_Hole, (std::vector<std::string>{"2", "4"}));
    for (size_t k = 0; k < 5; ++k) {
        // Pot numbers start at 1 and the arrays at 0, so pots 2 and 4 are found at 1 and 3.
        bool listed = k == 1 || k == 3;
        EXPECT_EQ(Clear().Pot_normal[k], !listed) << k;
        EXPECT_EQ(Clear().Pot_Arrow[k]->ActiveSelf(), listed) << k;
        EXPECT_EQ(Clear().Pot[k]->SpriteName(), listed ? "fz2m_ingame_pot_purple" : "fz2m_ingame_pot");
    }
    EXPECT_FALSE(Clear().TopBlocker->ActiveSelf());
    EXPECT_TRUE(Clear().Goal_Img_Endless_Port->ActiveSelf());
    // Endless with goal and moves left is never decided early.
    Clear().BeforeCollect_Count = 0;
    TurnEnd();
    EXPECT_FALSE(Clear().isBeforeClearCheck);
}

TEST_F(ClearCheckTest, PlugGoalIsTheLastCountedEntryAndPotsStayNormal) {
    Start(Level(11, 2, "H3,4"));
    EXPECT_EQ(Clear().Collect_Count, 4);
    // The pot number is stored as in the endless mode, but here it does not change the look of the
    // pot: index 2 is pot 3 and stays normal.
    EXPECT_EQ(*Clear().Collect_Hole, (std::vector<std::string>{"3"}));
    EXPECT_TRUE(Clear().Pot_normal[2]);
    EXPECT_TRUE(Clear().Goal_Img_Plug_Port->ActiveSelf());
    EXPECT_TRUE(Clear().TopBlocker->ActiveSelf());
}

TEST_F(ClearCheckTest, BossWithoutMovesDecidesTwoAndAHalfSecondsLaterUnlessMovesArrive) {
    // In this mode the goal is the number of boss pieces on the board. The two numbers of the
    // setting go to the attack mode and the attack count instead.
    board->bossPieces = 2;
    Start(Level(20, 4, "3,5"));
    EXPECT_EQ(Clear().Collect_Count, 2);
    EXPECT_EQ(Clear().ClearCondition_total, 2);
    EXPECT_EQ(Clear().BossAttack_Mode, 3);
    EXPECT_EQ(Clear().BossAttack_Count, 5);
    EXPECT_TRUE(Clear().Goal_Img_Boss_Port->ActiveSelf());
    WaitForBanner();

    // Moves arrive during the wait: play goes on.
    board->ballCount = 0;
    TurnEnd();
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
    // The moves arrive 1 s into the wait, and 1 + 2 = 3 s passes the 2.5 s mark. The delayed
    // decision must look at the moves again when it runs, not at those from the end of the turn.
    H().Advance(1.0);
    board->ballCount = 5;
    H().Advance(2.0);
    EXPECT_FALSE(Clear().isBeforeClearCheck);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);

    // No moves this time: the out-of-moves road 2.5 s later.
    board->ballCount = 0;
    TurnEnd();
    // At 2.4 s nothing is decided yet; at 2.4 + 0.2 = 2.6 s it is.
    H().Advance(2.4);
    EXPECT_FALSE(Clear().isClearCheck);
    H().Advance(0.2);
    EXPECT_TRUE(Clear().isClearCheck);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_FAILED);
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::PLUS_5);
}

TEST_F(ClearCheckTest, BossSettingWithoutTwoNumbersCannotBePlayed) {
    board->bossPieces = 1;
    // The setting has one number where two are needed. The level is refused even though the board
    // has a boss piece to collect.
    Start(Level(20, 4, "3"));
    EXPECT_TRUE(Clear().GoalFailed());
    EXPECT_TRUE(objects.main->CannotPlay());
    ASSERT_EQ(popups->messages.size(), 1u);
    // rfind from position 0 finds the text at the very start or not at all, so this checks how the
    // message begins.
    EXPECT_EQ(popups->messages[0].rfind("Error|", 0), 0u);
}

TEST_F(ClearCheckTest, WinWithNothingLeftOpensTheCompletedPopupOnceAfterThreeSeconds) {
    SetPlayerLevel(3);
    // Starts above zero so that the win can be seen to clear it.
    Preference_Manager::SetFailCount(4);
    Start(Level(3, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    // No moves left means no bonus round, so the win goes straight on to its popup.
    board->ballCount = 0;
    FreeAndArrive();
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_SUCCESS);
    EXPECT_EQ(Preference_Manager::GetFailCount(), 0);
    EXPECT_EQ(Clear().tempBallCount, 0);
    EXPECT_TRUE(Clear().isOpenPopup);  // no moves, nothing dropped: the success road at once
    EXPECT_FALSE(Effects().Bonus_BubbleTime->ActiveSelf());
    EXPECT_FALSE(Effects().SkipButtonObject->ActiveSelf());
    // Asking again opens nothing more.
    Clear().Open_SuccessPopup();
    // Both calls come while the 3 s wait is running. The size check at the end shows that they
    // neither opened a second popup nor started another wait.
    Effects().CheckShowPopup();
    H().Advance(2.9);
    EXPECT_TRUE(popups->opened.empty());
    H().Advance(0.2);
    EXPECT_EQ(popups->Count(PlayPopup::Completed), 1);
    H().Advance(5.0);
    EXPECT_EQ(popups->opened.size(), 1u);
    EXPECT_EQ(board->pollux.back(), FZ2::Pollux_AnimType::Default);  // Force_End before the popup
}

TEST_F(ClearCheckTest, WinThatImprovesStarsWithPiggyBankOpensItsPopup) {
    piggyBank->available = true;
    auto games = std::make_shared<Tarnwick::LocalData::USER_GAME>();
    games->USER_GAME_Dic.emplace();
    Tarnwick::LocalData::USER_GAME_ITEM saved;
    saved.gid = "3";
    // Two stars are saved, and 500 points against 100, 200 and 300 make three. The better result
    // is what opens the piggy bank popup, in place of the completed one.
    saved.star_point = "2";
    games->USER_GAME_Dic->Set("3", saved);
    ASSERT_TRUE(Tarnwick::LocalData::LocalDataManager::Save_USER_GAME(games));
    Start(Level(3, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    board->ballCount = 0;
    FreeAndArrive();
    H().Advance(3.1);
    EXPECT_EQ(popups->opened, (std::vector<PlayPopup>{PlayPopup::PiggyBankCollect}));
}

TEST_F(ClearCheckTest, WinWithoutMoreStarsThanSavedSkipsThePiggyBank) {
    piggyBank->available = true;
    auto games = std::make_shared<Tarnwick::LocalData::USER_GAME>();
    games->USER_GAME_Dic.emplace();
    Tarnwick::LocalData::USER_GAME_ITEM saved;
    // Three stars are already saved and the win makes three again, so nothing has improved and the
    // usual popup opens although the piggy bank is available.
    saved.star_point = "3";
    games->USER_GAME_Dic->Set("3", saved);
    ASSERT_TRUE(Tarnwick::LocalData::LocalDataManager::Save_USER_GAME(games));
    Start(Level(3, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    board->ballCount = 0;
    FreeAndArrive();
    H().Advance(3.1);
    EXPECT_EQ(popups->opened, (std::vector<PlayPopup>{PlayPopup::Completed}));
}

TEST_F(ClearCheckTest, WinDuringHoneyBoostReportsTheWinToTheEvent) {
    honeyBoost->enabled = true;
    Start(Level(3, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    board->ballCount = 0;
    FreeAndArrive();
    H().Advance(3.1);
    // The event's popup takes the place of the completed one, and the win is reported to the event
    // a single time.
    EXPECT_EQ(popups->opened, (std::vector<PlayPopup>{PlayPopup::HoneyBoostComplete}));
    EXPECT_EQ(honeyBoost->results, (std::vector<bool>{true}));
}

TEST_F(ClearCheckTest, DecliningTheOfferReportsTheLossAndOpensFailedHalfASecondLater) {
    GameStartDatas::userType = 0;
    GameStartDatas::continuingFailedCount = 3;
    // The last level played differs from the one started, so the 3 from before is dropped and this
    // failure makes the count 1.
    GamePlayDatas::beforePlayLevel = 9;  // another level: group A starts counting again
    Start(Level(8, 1, "3"));
    WaitForBanner();
    Score().AddScore(260);
    board->ballCount = 0;
    TurnEnd();
    objects.popupItem->Close_Popup(true);
    Clear().After_5Plus_Close();
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 1);
    EXPECT_EQ(GamePlayDatas::beforePlayLevel, 8);
    ASSERT_EQ(reports->ends.size(), 1u);
    EXPECT_EQ(reports->ends[0], (std::vector<std::string>{"8", "0", "4", "260", "0"}));
    // At 0.45 s the popup is still to come; at 0.45 + 0.1 = 0.55 s it is open.
    H().Advance(0.45);
    EXPECT_EQ(popups->Count(PlayPopup::Failed), 0);
    H().Advance(0.1);
    EXPECT_EQ(popups->Count(PlayPopup::Failed), 1);
    // A second way of declining opens no second popup.
    Clear().Open_FailPopup();
    H().Advance(1.0);
    EXPECT_EQ(popups->Count(PlayPopup::Failed), 1);
}

TEST_F(ClearCheckTest, FailCountMovesOnlyAtThePlayersCurrentLevel) {
    // The player is at level 40 and loses at level 12. The level still ends, but replaying an old
    // level must not add to the failures of the current one.
    SetPlayerLevel(40);
    Start(Level(12, 1, "3"));
    WaitForBanner();
    board->ballCount = 0;
    TurnEnd();
    EXPECT_TRUE(Clear().isClearCheck);
    EXPECT_EQ(Preference_Manager::GetFailCount(), 0);
}

TEST_F(ClearCheckTest, EndlessOutOfMovesLeavesFailCountAlone) {
    // Level 31 is the player's current one, where a collect level would raise the count; in the
    // endless mode it stays at 2.
    SetPlayerLevel(31);
    Preference_Manager::SetFailCount(2);
    Start(Level(31, 3, "H2,6"));
    WaitForBanner();
    board->ballCount = 0;
    TurnEnd();
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_FAILED);
    EXPECT_EQ(Preference_Manager::GetFailCount(), 2);
}

TEST_F(ClearCheckTest, LevelEndAppEventCarriesTheResult) {
    Start(Level(3, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    board->ballCount = 0;
    FreeAndArrive();
    ASSERT_FALSE(appEvents->events.empty());
    // The level end has to be the last event sent. Its parameters are checked by position, so
    // their order counts too.
    const auto& [name, parameters] = appEvents->events.back();
    EXPECT_EQ(name, "MOBILE_LEVEL_END");
    ASSERT_GE(parameters.size(), 5u);
    EXPECT_EQ(parameters[0].first, "current_play_level");
    EXPECT_EQ(std::get<int>(parameters[0].second), 3);
    EXPECT_EQ(std::get<bool>(parameters[1].second), true);
    // One arrival gives 500 points, above the 300 needed for the third star.
    EXPECT_EQ(std::get<int>(parameters[3].second), 500);  // game_score
    EXPECT_EQ(std::get<int>(parameters[4].second), 3);    // star_count
    EXPECT_EQ(appEvents->firstLoginSteps, (std::vector<int>{4, 5}));
}

}  // namespace
