// Whole generated levels played by scripted touches on the real play scene:
// one won level per game mode with its end bonus, stars and score, a level
// lost by running out of moves, a retry in place, and a level that cannot
// be built.
#include <gtest/gtest.h>

#include "app/settings/GameStartDatas.h"
#include "app/settings/Preference_Manager.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/TextFormat.h"
#include "engine/ui/Button.h"
#include "level/play/LevelNumbers.h"
#include "level/popups/InGame_PopupItem.h"
#include "support/LevelWholePlay.h"

namespace {

using FZ2::GamePlayDatas;
using FZ2::PlayPopup;
using LevelTest::WholePlay;

// The stars of a score by the level's thresholds (all 0: 1000, 2000, 3000).
int StarsByRule(int score, const FZ2::JSON_GAME& row) {
    float a = FZ2::LevelNumbers::ParseFloat(row.star_point_1, "1");
    float b = FZ2::LevelNumbers::ParseFloat(row.star_point_2, "2");
    float c = FZ2::LevelNumbers::ParseFloat(row.star_point_3, "3");
    if (a == 0 && b == 0 && c == 0) a = 1000, b = 2000, c = 3000;
    return score >= c ? 3 : score >= b ? 2 : score >= a ? 1 : 0;
}

// The top bar's score text, gauge and star markers follow the score.
void ExpectTopBarFollowsScore(WholePlay& play) {
    auto& score = play.Score();
    EXPECT_EQ(score.Current_Score_txt_Port->Text(), engine::FormatThousands(score.Current_Score));
    const float capped = std::min(static_cast<float>(score.Current_Score), score.score_C);
    EXPECT_NEAR(score.Score_Guage_Mask_Port->LocalPosition().x, capped * 2.23f / score.fullScore - 0.3f, 1e-3);
    const int stars = score.GetStarCount();
    EXPECT_EQ(score.star_1_On_Port->ActiveSelf(), stars >= 1);
    EXPECT_EQ(score.star_2_On_Port->ActiveSelf(), stars >= 2);
    EXPECT_EQ(score.star_3_On_Port->ActiveSelf(), stars >= 3);
}

struct WonLevel {
    int level;
    FZ2::GameModeType mode;
    int goalPieceValue;  // points each goal piece brings (0: none)
};

class WonLevelTest : public ::testing::TestWithParam<WonLevel> {};

TEST_P(WonLevelTest, PlaysToAWinWithItsEndBonusStarsAndScore) {
    const WonLevel c = GetParam();
    WholePlay play;
    ASSERT_TRUE(play.Boot(c.level));
    ASSERT_EQ(GamePlayDatas::GameMode, c.mode);
    const FZ2::JSON_GAME row = *GamePlayDatas::Game();
    const int goal = play.Clear().ClearCondition_total;
    ASSERT_GT(goal, 0);
    EXPECT_EQ(play.Clear().ClearCondition_total_txt_Port->Text(), "/" + std::to_string(goal));

    auto outcome = play.PlayToTheEnd(120);
    ASSERT_TRUE(outcome.won) << "level " << c.level << " after " << outcome.shots << " shots";

    // The final decision: every move left becomes a bonus bubble.
    ASSERT_TRUE(play.harness->StepUntil([&] { return play.Clear().isClearCheck; }, 1200));
    const int movesLeft = play.Queue().ballCount + play.Queue().Ball_Count_Kathy;
    EXPECT_EQ(play.Clear().tempBallCount, play.Queue().ballCount);
    EXPECT_EQ(play.Effects().LastBubbleCount, movesLeft);
    EXPECT_EQ(play.Effects().Bonus_BubbleTime->ActiveSelf(), movesLeft > 0);
    EXPECT_EQ(play.Effects().SkipButtonObject->ActiveSelf(), movesLeft > 0);

    // The bonus bubbles are thrown and land; then the success road opens
    // once, 3 s later the completed popup.
    ASSERT_TRUE(play.WaitForPopup(PlayPopup::Completed, 60));
    EXPECT_EQ(play.popups->opened, (std::vector<PlayPopup>{PlayPopup::Completed}));
    EXPECT_EQ(play.Effects().LastBubbleCount, 0);
    EXPECT_EQ(play.Effects().LastDropBubbleCount, 0);
    EXPECT_FALSE(play.Effects().SkipButtonObject->ActiveSelf());
    EXPECT_EQ(play.Queue().ballCount, 0);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_SUCCESS);
    EXPECT_FLOAT_EQ(play.harness->GetTime().TimeScale(), 1.0f);

    // Score and stars by the rules: the goal's pieces are in the score, the
    // stars follow the thresholds, the top bar shows both.
    const int score = play.Score().Current_Score;
    EXPECT_GE(score, goal * c.goalPieceValue);
    EXPECT_GE(static_cast<float>(score), play.Score().score_A) << "a win needs the one-star score";
    EXPECT_EQ(play.Score().GetStarCount(), StarsByRule(score, row));
    EXPECT_GE(play.Score().GetStarCount(), 1);
    ExpectTopBarFollowsScore(play);
    EXPECT_EQ(play.Clear().ClearCondition_current_txt_Port->Text(), std::to_string(goal));
}

// The honey-chip level is one whose insects leave the scripted player a win
// (on 296 the mites' black blockers, on 292 the dragonflies eating shots,
// beat it).
INSTANTIATE_TEST_SUITE_P(EveryMode, WonLevelTest,
                         ::testing::Values(WonLevel{1, GamePlayDatas::GameMode_Collect, 500},
                                           WonLevel{11, GamePlayDatas::GameMode_Plug, 0},
                                           WonLevel{31, GamePlayDatas::GameMode_Endless, 0},
                                           WonLevel{20, GamePlayDatas::GameMode_Boss, 500},
                                           WonLevel{393, GamePlayDatas::GameMode_HoneyChip, 500}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(WholeLevelTest, RunningOutOfMovesOffersMovesThenFailsWhenDeclined) {
    WholePlay play;
    play.content = {};
    // No pet: the scripted player aims without regard to the pet's throws,
    // which score in the last turns (the top bar's gauge is then still
    // moving when the offer opens).
    ASSERT_TRUE(Tarnwick::LocalData::LocalDataManager::Save_LOCAL_PET_USE_INDEX(0));
    ASSERT_TRUE(play.Boot(51));
    auto outcome = play.PlayToTheEnd(120);
    ASSERT_TRUE(outcome.decided);
    ASSERT_FALSE(outcome.won);
    ASSERT_TRUE(play.harness->StepUntil([] { return GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::PLUS_5; }, 600));
    EXPECT_EQ(play.Queue().ballCount + play.Queue().Ball_Count_Kathy, 0);
    EXPECT_TRUE(play.Clear().isClearCheck);
    EXPECT_GT(play.Clear().Collect_Count, 0);
    EXPECT_TRUE(play.content.level.popupItem->item_5Bubbles->ActiveSelf());
    EXPECT_EQ(play.content.level.popupItem->itemId, FZ2::InGame_PopupItem::kPlusFiveMode);
    ExpectTopBarFollowsScore(play);

    // The offer's close button declines it: the loss report and, 0.5 s later,
    // the failed popup.
    play.content.level.offerCloseButton->GetComponent<engine::Button>()->Click();
    ASSERT_EQ(play.reports->ends.size(), 1u);
    EXPECT_EQ(play.reports->ends[0], (std::vector<std::string>{"51", "0", "4", std::to_string(play.Score().Current_Score), "0"}));
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::NONE);
    ASSERT_TRUE(play.WaitForPopup(PlayPopup::Failed, 2));
    EXPECT_EQ(play.popups->Count(PlayPopup::Failed), 1);
}

TEST(WholeLevelTest, RetryInPlaceStartsClean) {
    WholePlay play;
    ASSERT_TRUE(play.Boot(51));
    auto local = Tarnwick::LocalData::LocalDataManager::Load_LOCAL_INFO();
    local->heart = 3;
    local->heart_unlimited_time = 0;
    play.PlayToTheEnd(120);
    ASSERT_TRUE(play.harness->StepUntil([] { return GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::PLUS_5; }, 600));
    play.content.level.offerCloseButton->GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(play.WaitForPopup(PlayPopup::Failed, 2));
    play.harness->GetTime().SetTimeScale(3.0f);  // a fast-forward left on

    // The failed popup's retry: a heart is spent and the level boots again in
    // the same scene.
    play.content.level.popupItem->Click_Retry();
    EXPECT_FLOAT_EQ(play.harness->GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(Tarnwick::LocalData::LocalDataManager::Load_LOCAL_INFO()->heart, 2);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_START);
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::MODE);
    EXPECT_EQ(play.Score().Current_Score, 0);
    EXPECT_EQ(play.Score().Current_Score_txt_Port->Text(), "0");
    EXPECT_FALSE(play.Clear().isClearCheck);
    EXPECT_FALSE(play.Clear().isBeforeClearCheck);
    EXPECT_FALSE(play.Clear().isOpenPopup);
    EXPECT_EQ(play.Clear().Collect_Count, play.Clear().ClearCondition_total);
    EXPECT_EQ(play.Queue().ballCount, std::stoi(GamePlayDatas::Game()->balls));
    EXPECT_FALSE(play.content.level.popupItem->item_5Bubbles->ActiveSelf());
    EXPECT_EQ(play.reports->starts.size(), 2u);

    ASSERT_TRUE(play.WaitUntilReady());
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
    auto again = play.PlayToTheEnd(3);
    EXPECT_EQ(again.shots, 3);
    EXPECT_FALSE(again.decided);
    // Nothing of the first run opens a popup in the second.
    play.harness->Advance(3.0);
    EXPECT_EQ(play.popups->Count(PlayPopup::Failed), 1);
}

TEST(WholeLevelTest, ALevelThatCannotBeBuiltEndsInAnErrorMessageAndTheWayBack) {
    WholePlay play;
    std::string error;
    ASSERT_TRUE(FZ2::LevelGameData::CopyGameDatas(2, error));
    GamePlayDatas::JSONGameRootData->game.map_data = "N1,N1,??,N1";
    engine::LogCapture log;
    play.content = FZ2::PlayScene::Assemble();
    play.harness->Step();
    EXPECT_TRUE(play.content.level.main->CannotPlay());
    ASSERT_EQ(play.popups->messages.size(), 1u);
    EXPECT_EQ(play.popups->messages[0].rfind("Error|", 0), 0u);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_FAILED);
    play.harness->Advance(5.0);
    EXPECT_EQ(play.reports->starts.size(), 0u) << "no level start is reported";
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::MODE) << "no banner, no play";
    EXPECT_TRUE(log.Contains("cannot be played", engine::LogLevel::Error));
    ASSERT_TRUE(play.popups->lastOk);
    play.popups->lastOk();  // OK: back to the world map (no scene service in this harness: logged)
    EXPECT_TRUE(log.Contains("world map cannot be loaded"));
}

}  // namespace
