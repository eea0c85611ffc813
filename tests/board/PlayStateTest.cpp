// The play state holder: the enumerations keep their numbers, the guards'
// predicates answer per state, and the level reset keeps what crosses levels.
#include <gtest/gtest.h>

#include <memory>

#include "board/core/GamePlayDatas.h"

namespace {

using D = FZ2::GamePlayDatas;
using FZ2::PlayState;

// The play state is static and shared by the whole process. Resetting at both ends gives the test
// a known start and cleans up even when an ASSERT leaves it early.
struct ResetHolder {
    ResetHolder() { D::ResetToProcessStart(); }
    ~ResetHolder() { D::ResetToProcessStart(); }
};

// The values are checked as plain numbers, so inserting or reordering an enumerator fails here
// instead of silently changing what a stored or sent number means.
TEST(PlayState, TheCodesKeepTheirNumbers) {
    EXPECT_EQ(FZ2::ToInt(D::STATE_READY), 0);
    EXPECT_EQ(FZ2::ToInt(D::STATE_CHANGING), 2);
    EXPECT_EQ(FZ2::ToInt(D::STATE_SUCCESS), 4);  // there is no state 3
    EXPECT_EQ(FZ2::ToInt(D::STATE_START), 8);
    EXPECT_EQ(FZ2::ToInt(D::STATE_TORNADO), 12);
    EXPECT_EQ(FZ2::ToInt(D::GameMode_Plain), 0);
    EXPECT_EQ(FZ2::ToInt(D::GameMode_Collect), 1);
    EXPECT_EQ(FZ2::ToInt(D::GameMode_HoneyChip), 5);
    // A controller number without a mode is kept as it is.
    EXPECT_EQ(FZ2::ToInt(FZ2::ToGameMode(7)), 7);
}

TEST(PlayState, TheGuardsAnswerPerState) {
    ResetHolder holder;
    struct Case {
        PlayState state;
        // The third answer does not follow from the other two: boss attack, tutorial and tornado
        // are neither decided nor scrolling, yet they may not return to ready.
        bool decided, scrolling, mayReturn;
    } cases[] = {
        {D::STATE_READY, false, false, true},          {D::STATE_SHOOT, false, false, true},
        {D::STATE_CHANGING, false, false, true},       {D::STATE_SUCCESS, true, false, false},
        {D::STATE_FAILED, true, false, false},         {D::STATE_SCROLLING, false, true, false},
        {D::STATE_HAMMER, false, false, true},         {D::STATE_START, false, false, true},
        {D::STATE_BOSSATTACK, false, false, false},    {D::STATE_TUTORIAL, false, false, false},
        {D::STATE_STARTSCROLLING, false, true, false}, {D::STATE_TORNADO, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FZ2::ToInt(c.state));
        // SetState itself refuses nothing: the loop goes from failed straight to scrolling, and it
        // is left to callers to ask the predicates first.
        D::SetState(c.state, "the test sets it");
        EXPECT_TRUE(D::IsState(c.state));
        EXPECT_EQ(D::IsLevelDecided(), c.decided);
        EXPECT_EQ(D::IsFieldScrolling(), c.scrolling);
        EXPECT_EQ(D::MayReturnToReady(), c.mayReturn);
    }
}

TEST(PlayState, ANewLevelResetsTheLevelsStateAndKeepsWhatCrossesLevels) {
    ResetHolder holder;
    auto root = std::make_shared<FZ2::JSON_GAMEINFO_ROOT>();
    // From here on the values are chosen to survive the reset, while the block after them must be
    // undone by it.
    D::JSONGameRootData = root;
    D::currentPlayLevel = 42;
    D::beforePlayLevel = 41;
    D::GamePlayCount = 3;
    D::isFirstPlay = false;
    D::isAfterStuck = true;
    D::willRetryInStuck = true;
    D::isAdsMove = true;
    // What a finished level may leave behind.
    D::SetState(D::STATE_FAILED, "the test sets it");
    D::GameMode = D::GameMode_Boss;
    D::DestroyBubble_Count = 5;
    D::FailRewardAdsCount = 2;
    // The reset value is MODE, not NONE, so starting from NONE makes the change visible.
    D::currentIngamePopupState = FZ2::INGAME_POPUP_STATE::NONE;
    D::isCollisioning = true;
    D::isInsectBug_Moving = true;
    D::IsIngameItemEffect = true;
    D::isOscarTutorial = true;

    D::ResetForNewLevel();

    EXPECT_EQ(D::CURRENT_STATE, D::STATE_START);
    EXPECT_EQ(D::GameMode, D::GameMode_Plain);
    EXPECT_EQ(D::DestroyBubble_Count, 0);
    EXPECT_EQ(D::FailRewardAdsCount, 0);
    EXPECT_EQ(D::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::MODE);
    EXPECT_FALSE(D::isCollisioning);
    EXPECT_FALSE(D::isInsectBug_Moving);
    EXPECT_FALSE(D::IsIngameItemEffect);
    EXPECT_FALSE(D::isOscarTutorial);

    // Compares the pointers, so the same level data object must be kept, not an equal copy.
    EXPECT_EQ(D::JSONGameRootData, root);
    EXPECT_EQ(D::currentPlayLevel, 42);
    EXPECT_EQ(D::beforePlayLevel, 41);
    EXPECT_EQ(D::GamePlayCount, 3);
    EXPECT_FALSE(D::isFirstPlay);
    EXPECT_TRUE(D::isAfterStuck);
    EXPECT_TRUE(D::willRetryInStuck);
    EXPECT_TRUE(D::isAdsMove);  // consumed by the play scene's start, not by the reset
}

}  // namespace
