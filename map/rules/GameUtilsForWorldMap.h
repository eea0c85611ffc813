#pragma once
// The world map's small shared rules: where the player stands (stage, gate
// zone, on a closed gate or not), the stage art past the last drawn stage,
// the level limit from the option table, the game clock, the pets' free
// trial rules, notice texts and touch positions in world units.
//
// Levels come ten to a stage: level L lies in stage (L - 1) / 10 + 1, and
// the gate in front of stage s + 1 belongs to zone s.
//
// Everything is static and runs on the main thread. The saved records are
// read through LocalDataManager at each call (it caches them).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace FZ2 {

class GameUtilsForWorldMap {
public:
    // Ratios between the world camera's target and native resolution
    // (SetCalc_ForCameraPos); 1 until the world map sets them.
    inline static float DivX = 1.0f;
    inline static float DivY = 1.0f;

    // ---- Where the player stands
    // Stage of the headmost level USER_INFO.gid; 1 when gid <= 0.
    static int32_t GetHeadmostStage();
    static int32_t GetHeadmostStage(int32_t gid);
    // Zone of the gate in front of the player: (gid - 1) / 10; 0 when gid <= 0.
    static int32_t GetHeadmostStageForKey();
    // Whether the player stands at a closed gate of the given stage (the
    // headmost stage by default).
    static bool CheckIsOnGate();
    static bool CheckIsOnGate(int32_t stage);

    // ---- Stage art past the drawn stages
    // Background art of a stage in play: 1..45 keep their number, later
    // stages cycle through 2..45.
    static int32_t ChangeStageCosiderAutoUpgrade(int32_t stage);
    // Art of a world-map stage: 1..47 keep their number, later stages cycle
    // through 4..47.
    static int32_t ChangeStageCosiderAutoUpgrade_WorldMap(int32_t stage);

    // ---- Options
    // StaticSet::MAX_LEVEL and MAX_STAGE from the option "MAX_LEVEL".
    static void SetMaxLevelAndStage();
    // The option "BONUS_TERM" (the life refill interval), 100 when absent.
    static int32_t GetBONUS_TERM();
    // The option "NOTICE_TEXT", empty when absent.
    static std::string GetNoticeText();
    // A server text with its written "\n" turned into line breaks.
    static std::string LineUpDescription(std::string_view text);

    // ---- Player
    // One unread message less (never below 0), saved.
    static void SubtractMessageCount();
    static bool CheckInclusion(int32_t target, const std::vector<int32_t>& list);
    static std::string GetUIDString();

    // ---- The game clock
    // Whole seconds from 1970-01-01 00:00 to now, both on the device's local
    // clock: Unix time wherever the zone's offset from UTC has not changed
    // since 1970. Lives, gate keys and pet trials all count on it.
    static int64_t GetNowTime();
    // Whole days of a trial of `seconds` (6 for exactly one week).
    static int32_t GetLeftDay(int64_t seconds);

    // ---- Pets
    // A selected pet that is not owned (p_lv "0") is unselected (saved).
    static void AuthenticatePetUseIndex();
    // The pet's trial counts as free.
    static bool IsFree(int32_t index);
    // The pet's granted trial has run out.
    static bool IsFreeOver(int32_t index);
    // The pet qualifies for the world map's pet tutorial.
    static bool IsTutorialCondition(int32_t index);

    // ---- Screen
    // DivX and DivY from the world camera's target and native resolution.
    static void SetCalc_ForCameraPos(float targetWidth, float targetHeight, float nativeWidth, float nativeHeight);
    // A touch's screen position (pixels, origin bottom left) in world units,
    // for a screen of the given size and a camera of `pixelsPerUnit`.
    static engine::Vec2 GetTouchWorldPos(engine::Vec2 touch, float screenWidth, float screenHeight,
                                         float pixelsPerUnit);

    // The int32 saved under a key-value key, or `fallback` when the key does
    // not exist (or cannot be read, with a log line).
    static int32_t LoadSavedOrDefault(std::string_view key, int32_t fallback);
    static bool LoadSavedOrDefault(std::string_view key, bool fallback);

    // The error code reported when "MAX_LEVEL" is not a number.
    static constexpr int32_t kMaxLevelParseError = 50003;
    // The level limit used when "MAX_LEVEL" is not a number.
    static constexpr int32_t kUnparsableMaxLevel = 4090;
};

}  // namespace FZ2
