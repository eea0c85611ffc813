/*
 * Takes the time since the last count off every running pet trial and then withdraws pets whose
 * trial is over. CheckPetFreeTime makes two passes over the pet records: the first rewrites the
 * remaining seconds and saves them, the second runs on freshly loaded records and only if the
 * first flagged an expired trial.
 */
#include "map/timers/PetFreeTimeManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/util/Log.h"
#include "data/keyvalue/SaveTool.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "map/rules/GameUtilsForWorldMap.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TryParseInt;
using Voxtel::Util::Log;

void PetFreeTimeManager::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) CheckPetFreeTime();
}

void PetFreeTimeManager::CheckPetFreeTime() {
    auto pets = LocalDataManager::Load_LOCAL_PET();
    if (!pets || !pets->LOCAL_PET_Dic) return;
    const int32_t now = static_cast<int32_t>(GameUtilsForWorldMap::GetNowTime());
    // On the very first run the stamp equals now, so no time is taken off.
    if (!SaveTool::Exists(RefreshTimeKey)) SaveTool::Save(RefreshTimeKey, now);
    int32_t last = now;
    try {
        last = SaveTool::Load<int32_t>(RefreshTimeKey);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[PetFreeTimeManager] The last trial count time cannot be read (") + e.what() +
                     "); the trials count from now.");
    }
    bool anyExpired = false;
    for (auto& [index, entry] : *pets->LOCAL_PET_Dic) {
        if (!entry || !entry->free_end_time) continue;
        auto left = TryParseInt(*entry->free_end_time);
        if (!left || *left <= 0) continue;
        // With 500 s left and the last count at 1000, a count at 1200 leaves 300; at 1600 the
        // result would be -100 and is stored as 0. A clock set back lengthens the trial, up to
        // INT32_MAX.
        int64_t updated = static_cast<int64_t>(last) + *left - now;
        if (updated < 0) {
            updated = 0;
            anyExpired = true;
        }
        updated = std::min<int64_t>(updated, INT32_MAX);
        entry->free_end_time = std::to_string(updated);
    }
    SaveTool::Save(RefreshTimeKey, now);
    LocalDataManager::Save_LOCAL_PET(pets);
    if (!anyExpired) return;

    pets = LocalDataManager::Load_LOCAL_PET();
    if (!pets || !pets->LOCAL_PET_Dic) return;
    for (auto& [index, entry] : *pets->LOCAL_PET_Dic) {
        if (!entry || entry->free_end_time.value_or("") != "0") continue;
        auto petIndex = TryParseInt(index);
        if (petIndex && GameUtilsForWorldMap::IsFreeOver(*petIndex)) entry->p_lv.emplace(1, '0');  // not owned any more
    }
    LocalDataManager::Save_LOCAL_PET(pets);
}

}  // namespace FZ2
