#pragma once
// The play scene's shared state: one static holder, not a service, reached by
// name from anywhere and alive for the whole process. It holds the play
// state codes and the current state, the game-mode codes and the level's
// mode, a few board constants, the level record being played, the live grid
// with its height, the level's colour percentages, the count of running pops
// and drops, and the play flags.
//
// The play scene sets CURRENT_STATE to STATE_START, DestroyBubble_Count and
// FailRewardAdsCount to 0 at every level start; the field builder sets
// GameMode from the level's `controller`, makes MaxHeight and a new live
// grid. Nothing resets the holder as a whole. Main thread only.
#include <chrono>
#include <memory>

#include "board/core/BoardTypes.h"
#include "board/core/BubbleTile.h"
#include "board/core/LevelRecord.h"

namespace FZ2 {

class GamePlayDatas {
public:
    GamePlayDatas() = delete;

    // ---- Play states (values of CURRENT_STATE; there is no state 3) -----
    static constexpr int STATE_READY = 0;           // the launcher aims and fires
    static constexpr int STATE_SHOOT = 1;           // a shot is flying
    static constexpr int STATE_CHANGING = 2;        // the next bubble moves into the launcher
    static constexpr int STATE_SUCCESS = 4;         // the level is won
    static constexpr int STATE_FAILED = 5;          // the level is lost
    static constexpr int STATE_SCROLLING = 6;       // the field scrolls, or a rotating chip turns
    static constexpr int STATE_HAMMER = 7;          // the hammer waits for a tap
    static constexpr int STATE_START = 8;           // level start, until the opening scroll
    static constexpr int STATE_BOSSATTACK = 9;      // the queen attacks
    static constexpr int STATE_TUTORIAL = 10;       // a stage tutorial holds the game
    static constexpr int STATE_STARTSCROLLING = 11; // the opening scroll runs
    static constexpr int STATE_TORNADO = 12;        // a tornado or swatter sequence runs

    // ---- Game modes (values of GameMode; 0 is a plain level) ------------
    static constexpr int GameMode_Collect = 1;
    static constexpr int GameMode_Plug = 2;
    static constexpr int GameMode_Endless = 3;
    static constexpr int GameMode_Boss = 4;
    static constexpr int GameMode_HoneyChip = 5;

    // The level being played (its `game`); set before the play scene loads.
    static inline std::shared_ptr<JSON_GAMEINFO_ROOT> JSONGameRootData;
    // The live grid, [column, row]; replaced by the field builder at every
    // level start.
    static inline BubbleTile Bubble_Tile;
    // When the interstitial-ad cool time last started (the ad layer's).
    static inline std::chrono::system_clock::time_point InterstitialTimeStart =
        std::chrono::system_clock::time_point::min();
    // World height that splits the launcher's touch area.
    static inline float Touch_Middle = -3.2f;
    // Speed of a flying shot, world units per second.
    static inline float Bubble_Speed = 15.0f;
    static inline int MaxWidth = 12;
    // Rows of the live grid: balls + map rows + 20 (balls + 2 * rows + 20 in
    // the Endless mode), set for every level before its grid is made.
    static inline int MaxHeight = 200;
    // Rows that count as the visible part of the field.
    static inline int ViewBubbleCount = 9;
    // The level's colour percentages from `color_count`.
    static inline int GreenBubblePercentage = 0;
    static inline int PurpleBubblePercentage = 0;
    static inline int RedBubblePercentage = 0;
    static inline int YellowBubblePercentage = 0;
    // The level's mode (the value of `controller`).
    static inline int GameMode = 0;
    static inline int CURRENT_STATE = STATE_READY;
    // Pops and drops still running; the clear checks wait while above 0.
    static inline int DestroyBubble_Count = 0;
    static inline int currentPlayLevel = 0;
    static inline int beforePlayLevel = 0;
    static inline int GamePlayCount = 0;
    static inline int FailRewardAdsCount = 0;
    static inline bool isFirstPlay = true;
    static inline bool isCollisioning = false;
    static inline bool isInsectBug_Moving = false;
    static inline bool IsIngameItemEffect = false;
    static inline INGAME_POPUP_STATE currentIngamePopupState = INGAME_POPUP_STATE::NONE;
    static inline bool willRetryInStuck = false;
    static inline bool isAfterStuck = false;
    static inline bool isOscarTutorial = false;
    static inline bool isAdsMove = false;

    // The level being played, or null when none was set.
    static JSON_GAME* Game() { return JSONGameRootData ? &JSONGameRootData->game : nullptr; }

    // The usual guard of a routine that ends a step of play: true when the
    // current state is none of STATE_SUCCESS, STATE_FAILED, STATE_TUTORIAL,
    // STATE_BOSSATTACK, STATE_SCROLLING and STATE_STARTSCROLLING, so that
    // the routine may set STATE_READY.
    static bool MayReturnToReady() {
        switch (CURRENT_STATE) {
            case STATE_SUCCESS:
            case STATE_FAILED:
            case STATE_TUTORIAL:
            case STATE_BOSSATTACK:
            case STATE_SCROLLING:
            case STATE_STARTSCROLLING: return false;
            default: return true;
        }
    }
};

}  // namespace FZ2
