/*
 * Restores the shared static state to the start values its declarations give. Each new field needs
 * a line here too, or its value leaks from one test to the next. Resetting a shared pointer drops
 * only this class's share.
 */
#include "app/settings/GameStartDatas.h"

void GameStartDatas::ResetForTests() {
    isStartingCompleted = false;
    needLifePopupAfterFail = false;
    readyToPlayLevel = 0;
    isPlayerPictureMoving = false;
    is_heart_counting = true;
    key_process_time = 0;
    stage_unlock.reset();
    JSONMapPositionData.reset();
    GameMapVersionData.reset();
    currentWorldMapState = WorldMapState::IDLE;
    isFirstLoading = false;
    NeedToShowStartUpPopups = false;
    needTokenEffectAfterIdle = false;
    isPopupDelayed = false;
    isPetTutorialShowing = false;
    isEffecting = false;
    isPetTutorialDisconnected = false;
    continuingFailedCount = 0;
    userType = 0;
    QuitLevelViaSettingsPopup = false;
    IsAllowAge = false;
    TryAuthInTitle = false;
    FirstRequestGameMapData = true;
}
