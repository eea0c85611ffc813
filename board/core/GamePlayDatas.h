#pragma once
// The play scene's shared state: one static holder, not a service, reached by
// name from anywhere and alive for the whole process. It holds the play
// state codes and the current state, the game-mode codes and the level's
// mode, a few board constants, the level record being played, the live grid
// with its height, the level's colour percentages, the count of running pops
// and drops, and the play flags.
//
// The play state and the game mode are enumerations (PlayState,
// GameModeType) whose enumerators are also reachable as GamePlayDatas::
// STATE_READY, GamePlayDatas::GameMode_Boss and so on. The questions the
// board's guards ask of the state are the predicates below, not chains of
// comparisons.
//
// At every level start the play scene calls ResetForNewLevel (every test
// rig that starts a level does the same); the field builder then sets
// GameMode from the level's `controller`, makes MaxHeight and a new live
// grid. ResetToProcessStart puts back every field's start value (tests that
// need a fresh process). Main thread only.
#include <chrono>
#include <iosfwd>
#include <memory>

#include "board/core/BoardTypes.h"
#include "board/core/BubbleTile.h"
#include "board/core/LevelRecord.h"

namespace FZ2 {

// Play states (values of GamePlayDatas::CURRENT_STATE; there is no state 3).
enum class PlayState : int {
    STATE_READY = 0,           // the launcher aims and fires
    STATE_SHOOT = 1,           // a shot is flying
    STATE_CHANGING = 2,        // the next bubble moves into the launcher
    STATE_SUCCESS = 4,         // the level is won
    STATE_FAILED = 5,          // the level is lost
    STATE_SCROLLING = 6,       // the field scrolls, or a rotating chip turns
    STATE_HAMMER = 7,          // the hammer waits for a tap
    STATE_START = 8,           // level start, until the opening scroll
    STATE_BOSSATTACK = 9,      // the queen attacks
    STATE_TUTORIAL = 10,       // a stage tutorial holds the game
    STATE_STARTSCROLLING = 11, // the opening scroll runs
    STATE_TORNADO = 12,        // a tornado or swatter sequence runs
};

// Game modes (values of GamePlayDatas::GameMode, the level's `controller`).
// A level record may carry another number: it is kept as it is and sets up
// no goal.
enum class GameModeType : int {
    GameMode_Plain = 0,  // a plain level
    GameMode_Collect = 1,
    GameMode_Plug = 2,
    GameMode_Endless = 3,
    GameMode_Boss = 4,
    GameMode_HoneyChip = 5,
};

constexpr int ToInt(PlayState s) { return static_cast<int>(s); }
constexpr int ToInt(GameModeType m) { return static_cast<int>(m); }
// The mode of a `controller` number (any number is kept).
constexpr GameModeType ToGameMode(int controller) { return static_cast<GameModeType>(controller); }
// Written as their numbers (logs, test messages).
std::ostream& operator<<(std::ostream& out, PlayState state);
std::ostream& operator<<(std::ostream& out, GameModeType mode);

class GamePlayDatas {
public:
    GamePlayDatas() = delete;

    using enum PlayState;
    using enum GameModeType;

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
    static inline GameModeType GameMode = GameMode_Plain;
private:
    static inline PlayState currentState_ = STATE_READY;
    static inline const char* stateReason_ = "the process started";

public:
    // The play state. It is read here and changed only through SetState.
    static inline const PlayState& CURRENT_STATE = currentState_;
    // The one writer of the play state: every change says why ("the bubble
    // was shot", "the level is won"); the last reason stays readable for
    // log lines and tests.
    static void SetState(PlayState state, const char* why) {
        currentState_ = state;
        stateReason_ = why;
    }
    static const char* StateReason() { return stateReason_; }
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

    // ---- What the guards ask of the play state -------------------------
    static bool IsState(PlayState state) { return CURRENT_STATE == state; }
    // The level is won or lost (STATE_SUCCESS or STATE_FAILED).
    static bool IsLevelDecided() { return CURRENT_STATE == STATE_SUCCESS || CURRENT_STATE == STATE_FAILED; }
    // The field scrolls: after a turn (STATE_SCROLLING) or the opening
    // scroll (STATE_STARTSCROLLING).
    static bool IsFieldScrolling() {
        return CURRENT_STATE == STATE_SCROLLING || CURRENT_STATE == STATE_STARTSCROLLING;
    }
    // The usual guard of a routine that ends a step of play: true when the
    // level is not decided, the field does not scroll, and neither a stage
    // tutorial, the queen's attack nor a tornado swallowing the shot holds
    // the game, so that the routine may set STATE_READY. (While a tornado
    // swallows it, the landed shot is still the launcher's ready bubble; the
    // swallow's own end brings the next one. A routine of an earlier step
    // that set STATE_READY then, such as a spider's web finishing, would let
    // the launcher fire the swallowed bubble out of its cell a second time.)
    static bool MayReturnToReady() {
        return !IsLevelDecided() && !IsFieldScrolling() && CURRENT_STATE != STATE_TUTORIAL &&
               CURRENT_STATE != STATE_BOSSATTACK && CURRENT_STATE != STATE_TORNADO;
    }
    static bool IsMode(GameModeType mode) { return GameMode == mode; }

    // ---- Resets ----------------------------------------------------------
    // What every level start resets, before the field builder runs: the
    // play state (STATE_START), the level's mode (plain until the builder
    // reads `controller`), the running pops and drops, the rewarded ads
    // taken for extra moves, the in-play popup state (MODE) and the flags of
    // effects that belong to one level (spring reaction, walking insect, item
    // effect, pet tutorial). The level record, the level numbers, the play
    // count, the stuck flags and the ad-move flag are kept: they are set
    // before the level starts or carried from one level to the next.
    static void ResetForNewLevel();
    // Every field back to its value at process start (tests).
    static void ResetToProcessStart();
};

}  // namespace FZ2
