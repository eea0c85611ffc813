/*
 * Compares a level's stored map version with the server's and, when asked, fetches that level's
 * map data behind the loading popup. A caller starts RequestAndLoading and then asks CheckRequest,
 * which turns true on success and on failure alike: it tells that the wait is over, not that the
 * data came.
 */
#include "map/timers/GameMapVersionManager.h"
#include "map/MapParts.h"

#include <string>

#include "app/popups/PopupManager.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "app/util/Log.h"
#include "data/records/VersionRecords.h"

namespace FZ2 {

using Voxtel::Util::Log;

bool GameMapVersionManager::CheckCurrentGameMapVersion(int32_t level) {
    const auto& versions = GameStartDatas::GameMapVersionData;
    if (!versions || !versions->EachStageVersionDictionary) return false;
    // Find gives null for a level without an entry, which counts as not current.
    const int32_t* stored = versions->EachStageVersionDictionary->Find(level);
    return stored && *stored == versions->ServerVersion;
}

void GameMapVersionManager::RequestAndLoading(int32_t level) {
    // Cleared before the request goes out, so the true left by an earlier fetch does not end this
    // wait at once.
    isRequest = false;
    if (auto popups = MapParts::Active().popups.Lock()) popups->ShowLoadingPopup(LoadingType::None);
    // One shared ending for the answer and for every failure, so whoever
    // waits on CheckRequest never waits for ever.
    auto finish = [](bool succeeded) {
        if (!succeeded) Log::Warning("[GameMapVersionManager] The map data could not be fetched; the map goes on with what it has.");
        if (auto popups = MapParts::Active().popups.Lock()) popups->HideLoadingPopup(LoadingType::None);
        isRequest = true;
    };
    auto request = MapParts::Active().gameMap.Lock();
    if (!request) {
        Log::Error("[GameMapVersionManager] No map-data request is available for level " + std::to_string(level) + ".");
        finish(false);
        return;
    }
    request->Request(level, finish);
}

}  // namespace FZ2
