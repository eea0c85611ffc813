#pragma once
// Global switches, limits and the names of a few saved keys, read by every
// scene. Several of them change at run time (the server's option table
// replaces the level limits, the settings popup the sound switches).
#include <cstdint>
#include <string>

class StaticSet {
public:
    inline static bool isFirstStart = true;         // the title's first showing in this run
    inline static bool IS_EFFECT_SOUND = true;      // sound effects on (mirrors the saved setting)
    inline static bool IS_MUSIC_SOUND = true;       // music on (mirrors the saved setting)
    inline static bool PacketCompressd = true;      // game-server answers may arrive compressed
    inline static bool IS_RANKING_LOADING = false;  // the ranking request is out
    inline static bool IS_MESSAGE_LOADING = false;  // the message-centre request is out
    inline static bool IS_LIVE_SERVER = true;       // the ad services use the live configuration
    inline static bool IS_LOG_NETWORK = false;      // write game-server traffic to the log
    inline static std::string DEFAULT_OPEN_KEY_COUNT = "1";  // a zone's keys to open when it has none
    inline static std::string DEFAULT_STAGE_UNLOCK = "0";    // a zone's unlock state when it has none
    inline static std::string DEFAULT_KEY_COUNT = "0";       // a zone's key count when it has none
    inline static int32_t MAX_HEART_PROCESS_TIME = 1200;     // seconds for one life to refill
    inline static float PET_SCROLL_SENSITIVITY = 0.2f;       // minimum swipe for the pets popup to fling
    inline static float PET_BUTTON_SENSITIVITY = 0.2f;       // scroll step of the pets popup's arrows
    // The application's version ("userversion" to the game server and to
    // analytics), set from the build at start.
    static std::string AppVer;
    inline static std::string UserVer = "25";                // "version" in the version check
    inline static int32_t MAX_LEVEL = 500;                   // last level of the world map
    inline static int32_t MAX_STAGE = 50;                    // last stage of the world map
    inline static int32_t AUTO_UPGRADE_MAX_STAGE = 45;       // stages above it fold back in cycles
    inline static int32_t AUTO_UPGRADE_ROUND_CYCLE = 44;     // the cycle length of that folding
    inline static int32_t AUTO_UPGRADE_MAX_STAGE_WORLDMAP = 47;
    inline static int32_t AUTO_UPGRADE_ROUND_CYCLE_WORLDMAP = 44;
    inline static int32_t MAX_UPGRADE = 3;                   // a pet's highest upgrade
    inline static std::string WAS_RATE = "WAS_RATE";         // key: the player answered the rating popup
    inline static std::string WAS_DIRECT_PLAY = "WAS_DIRECT_PLAY";  // key: first level started from the map
    inline static int32_t LIMIT_AD_BANNER = 5;               // level-limited banners above this level
    inline static int32_t LIMIT_AD_REWARD = 5;               // level-limited rewarded ads likewise
    inline static int32_t LIMIT_AD_INTERSTITIAL = 5;         // level-limited full-screen ads likewise
    inline static bool IsShowDailyBonus = false;             // the daily bonus was queued in this run

    // The platform word the game server and the version check receive. This
    // desktop build takes the Android road: "android" for a build made for
    // `android`, "amazon" for `amazon`, "" for `ios`.
    static std::string GetPlatformString();
};
