#pragma once
// The start-data service (declared tenth in the persistent registry; pause
// and dispose hooks): fills the saved part of GameStartDatas once the save
// store is ready, and writes it back (with the store's cached LOCAL_INFO,
// which most changes only update in memory) whenever the application is
// paused, when the service is disposed and before the application quits.
//
// The current zone is (USER_INFO.gid - 1) / 10 + 1, rounding toward zero
// (levels 1 to 10 are zone 1; level 0 is zone 1 too); zone records are
// looked up in USER_GAME_ZONE by the zone number as decimal text.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/registry/LifecycleHooks.h"
#include "app/settings/GameStartDatas.h"

class GameStartDataSetter : public Voxtel::IApplicationPause, public Voxtel::IDisposable {
public:
    // The packed world-map layout (a text resource; ".json" or ".txt" may
    // follow the name).
    static constexpr const char* kMapPositionResource = "MapData/map_position_info";

    // Reads the world-map layout from its JSON text; null with `error` set
    // when the text is not a layout. The world map's records provide it.
    using MapPositionReader = std::function<decltype(GameStartDatas::JSONMapPositionData)(std::string_view json,
                                                                                          std::string& error)>;
    static void SetMapPositionReader(MapPositionReader reader);

    // Called once by the boot: SetMapPositionData, SetGameMapVersionData,
    // SetGameStartData.
    void Force_Start();
    void SetMapPositionData();
    void SetGameMapVersionData();
    // Also called by the save store when the user id changes.
    static void SetGameStartData();
    // Also called by the quit command before the application quits, and by
    // the desktop build when the window closes or the process is told to end.
    static void SaveGameStartData();

    void Dispose() override { SaveGameStartData(); }
    void OnApplicationPause(bool pauseStatus) override {
        if (pauseStatus) SaveGameStartData();
    }

    static int32_t CurrentZone(int32_t gid) { return (gid - 1) / 10 + 1; }

private:
    static MapPositionReader& Reader();
};
