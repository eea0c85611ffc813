/*
 * Prints play states and modes as numbers and resets the shared static play data at two depths:
 * partly for a level start, or fully to the starting values. The full reset repeats the
 * initialisers of the class by hand, so a default changed or a field added there has to be matched
 * here.
 */
#include "board/core/GamePlayDatas.h"

#include <ostream>

namespace FZ2 {

std::ostream& operator<<(std::ostream& out, PlayState state) { return out << ToInt(state); }
std::ostream& operator<<(std::ostream& out, GameModeType mode) { return out << ToInt(mode); }

void GamePlayDatas::ResetForNewLevel() {
    SetState(STATE_START, "a level starts");
    GameMode = GameMode_Plain;
    DestroyBubble_Count = 0;
    FailRewardAdsCount = 0;
    currentIngamePopupState = INGAME_POPUP_STATE::MODE;
    isCollisioning = false;
    isInsectBug_Moving = false;
    IsIngameItemEffect = false;
    isOscarTutorial = false;
}

void GamePlayDatas::ResetToProcessStart() {
    JSONGameRootData.reset();
    // Cells hold only weak handles, so dropping the grid destroys no bubble; Exists() is false
    // until a new grid is assigned.
    Bubble_Tile = BubbleTile{};
    InterstitialTimeStart = std::chrono::system_clock::time_point::min();
    Touch_Middle = -3.2f;
    Bubble_Speed = 15.0f;
    MaxWidth = 12;
    MaxHeight = 200;
    ViewBubbleCount = 9;
    GreenBubblePercentage = 0;
    PurpleBubblePercentage = 0;
    RedBubblePercentage = 0;
    YellowBubblePercentage = 0;
    GameMode = GameMode_Plain;
    SetState(STATE_READY, "the process started");
    DestroyBubble_Count = 0;
    currentPlayLevel = 0;
    beforePlayLevel = 0;
    GamePlayCount = 0;
    FailRewardAdsCount = 0;
    isFirstPlay = true;
    isCollisioning = false;
    isInsectBug_Moving = false;
    IsIngameItemEffect = false;
    currentIngamePopupState = INGAME_POPUP_STATE::NONE;
    willRetryInStuck = false;
    isAfterStuck = false;
    isOscarTutorial = false;
    isAdsMove = false;
}

}  // namespace FZ2
