/*
 * Moves the player's start-up values between local storage and the shared GameStartDatas.
 * Force_Start fills it from the packed map layout, the map version and the user and zone records;
 * SaveGameStartData later writes the timer and unlock values back. Both directions pick the zone
 * record through the user's gid. The map reader has to be set before Force_Start, or the layout is
 * skipped while the other steps still run.
 */
#include "app/state/GameStartDataSetter.h"

#include <string>

#include "app/util/Log.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

// The function-local static is built on first use, so a reader can be registered during static
// initialisation without depending on its order.
GameStartDataSetter::MapPositionReader& GameStartDataSetter::Reader() {
    static MapPositionReader reader;
    return reader;
}

void GameStartDataSetter::SetMapPositionReader(MapPositionReader reader) { Reader() = std::move(reader); }

void GameStartDataSetter::Force_Start() {
    SetMapPositionData();
    SetGameMapVersionData();
    SetGameStartData();
}

void GameStartDataSetter::SetMapPositionData() {
    std::optional<std::string> text;
    // The bare name is tried first, then .json, then .txt; the first hit wins.
    for (const char* suffix : {"", ".json", ".txt"}) {
        text = engine::Resources::ReadText(std::string(kMapPositionResource) + suffix);
        if (text) break;
    }
    if (!text) {
        Log::Error(std::string("[GameStartDataSetter] The world-map layout ") + kMapPositionResource +
                   " is not packed; the map has no layout.");
        return;
    }
    if (!Reader()) {
        Log::Warning("[GameStartDataSetter] No reader for the world-map layout yet; it is not loaded.");
        return;
    }
    std::string error;
    auto layout = Reader()(*text, error);
    if (!layout) {
        Log::Error("[GameStartDataSetter] The world-map layout could not be read: " + error);
        return;
    }
    // Reached only after a successful read; every earlier return leaves the previous layout in
    // place.
    GameStartDatas::JSONMapPositionData = std::move(layout);
}

void GameStartDataSetter::SetGameMapVersionData() {
    GameStartDatas::GameMapVersionData = LocalDataManager::LoadDataVersionInfoForGameMap();
}

void GameStartDataSetter::SetGameStartData() {
    auto user = LocalDataManager::Load_USER_INFO();
    int32_t gid = 0;
    if (user) {
        // Raises a low limit to 5: 3 becomes 5, while 7 stays 7. The record is saved either way.
        if (user->max_heart <= 4) user->max_heart = 5;
        LocalDataManager::Save_USER_INFO(user);
        gid = user->gid;
    }

    // These defaults stand when there is no zone record. Without a user the lookup still runs,
    // with gid 0.
    int32_t keyProcessTime = 1;
    std::optional<std::string> stageUnlock = "0";
    const std::string zone = std::to_string(CurrentZone(gid));
    if (auto zones = LocalDataManager::Load_USER_GAME_ZONE(); zones && zones->USER_GAME_ZONE_Dic) {
        const auto* entry = zones->USER_GAME_ZONE_Dic->Find(zone);
        if (entry && *entry) {
            const auto& item = **entry;
            if (item.freekey_time) {
                if (auto parsed = Tarnwick::LocalData::TryParseInt(*item.freekey_time)) {
                    keyProcessTime = *parsed;
                } else {
                    // A damaged timer restarts rather than stopping the boot.
                    Log::Error("[GameStartDataSetter] The free-key time of zone " + zone + " is not a number (\"" +
                               *item.freekey_time + "\"); it starts again at 1.");
                }
            }
            // Taken as stored, without a check like the timer's.
            stageUnlock = item.stage_unlock;
        }
    }
    GameStartDatas::key_process_time = keyProcessTime;
    GameStartDatas::stage_unlock = stageUnlock;
    GameStartDatas::continuingFailedCount = 0;
}

void GameStartDataSetter::SaveGameStartData() {
    // Before start-up is complete the shared values may not come from storage yet, and saving them
    // could overwrite good records.
    if (!GameStartDatas::isStartingCompleted) return;
    auto user = LocalDataManager::Load_USER_INFO();
    auto zones = LocalDataManager::Load_USER_GAME_ZONE();
    if (user && zones) {
        const std::string zone = std::to_string(CurrentZone(user->gid));
        if (zones->USER_GAME_ZONE_Dic) {
            // Only an existing entry is updated; none is created for a zone that lacks one.
            auto* entry = zones->USER_GAME_ZONE_Dic->Find(zone);
            if (entry && *entry) {
                (*entry)->freekey_time = std::to_string(GameStartDatas::key_process_time);
                (*entry)->stage_unlock = GameStartDatas::stage_unlock;
            }
        }
        LocalDataManager::Save_USER_GAME_ZONE(zones);
    }
    // The cached lives and boosters are written even for a player who has no
    // gate record yet; otherwise they would be lost with the process.
    LocalDataManager::Save_CacheData_LOCAL_INFO();
    if (user && zones) LocalDataManager::Save_USER_INFO(user);
}
