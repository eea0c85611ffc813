#pragma once
// Start-up and world-map state carried across scenes for the whole run;
// changed only by the program's own writes. The start-data service fills
// the saved part once the save store is ready and writes it back on pause.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace FZ2::Data {
struct DataVersionInfoForGameMap;  // the map-data versions per stage (save data)
}
struct JSON_MAPPOSITION_ROOT;      // the world-map layout record (packed data)

// What the world map shows when the player comes back to it.
enum class WorldMapState {
    IDLE = 0,
    STATE_NEW_STAGE_CLEAR = 1,
    STATE_NEW_STAGE_CLEAR_FRONT_DOOR = 2,
    STATE_OLD_STAGE_CLEAR = 3,
    STATE_STAGE_FAILED = 4,
    STATE_STAGE_CLEAR_BUT_CANCELED = 5,
    STATE_GATE_OPENED = 6,
    STATE_GATE_OPENED_AFTER = 7,
    STATE_GATE_OPENED_AFTER_AFTER = 8,
};

class GameStartDatas {
public:
    inline static bool isStartingCompleted = false;     // the boot has set the start data; saved only after it
    inline static bool needLifePopupAfterFail = false;  // the world map opens the life store once
    inline static int32_t readyToPlayLevel = 0;         // the level chosen for the next play
    inline static bool isPlayerPictureMoving = false;   // the player marker is moving on the map
    inline static bool is_heart_counting = true;        // the life timer counts (lives below the maximum)
    inline static int32_t key_process_time = 0;         // the free-key timer of the current zone
    inline static std::optional<std::string> stage_unlock;  // unlock state of the current zone; absent at start
    inline static std::shared_ptr<JSON_MAPPOSITION_ROOT> JSONMapPositionData;  // level-ball positions
    inline static std::shared_ptr<FZ2::Data::DataVersionInfoForGameMap> GameMapVersionData;
    inline static WorldMapState currentWorldMapState = WorldMapState::IDLE;
    inline static bool isFirstLoading = false;            // the first login of the run is under way
    inline static bool NeedToShowStartUpPopups = false;   // the world map queues its start-up popups once
    inline static bool needTokenEffectAfterIdle = false;  // token effect once the map is idle
    inline static bool isPopupDelayed = false;            // a popup waits for the pet tutorial
    inline static bool isPetTutorialShowing = false;
    inline static bool isEffecting = false;               // a world-map effect runs; buttons ignore taps
    inline static bool isPetTutorialDisconnected = false; // the pet tutorial is not offered again this run
    inline static int32_t continuingFailedCount = 0;      // losses in a row
    inline static int32_t userType = 0;                   // A/B group, 0 or 1, drawn at boot ("ab_test" "a"/"b")
    inline static bool QuitLevelViaSettingsPopup = false;
    inline static bool IsAllowAge = false;                // the age gate allowed the player
    inline static bool TryAuthInTitle = false;            // the title logs in again on arrival
    inline static bool FirstRequestGameMapData = true;    // the run's first game info asks for the map data

    // Puts every field back to its start value (tests; a fresh process).
    static void ResetForTests();
};

class Define_GamePlay {
public:
    static constexpr const char* DefComboEffectName = "Eff_Combo";
};
