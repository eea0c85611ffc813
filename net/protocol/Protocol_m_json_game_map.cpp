/*
 * Fetches the level rows around a level and merges them into the stored level table. Request works
 * out the range and queues it; Response parses the answer into rows, checks them a few per frame
 * and merges them in one step once all have passed, then tells the caller. A bad row therefore
 * leaves the stored table unchanged.
 */
#include "net/protocol/Protocol_m_json_game_map.h"

#include <algorithm>

#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

// Takes 100 levels on each side, cut to the range 1 to MaxLevel. With a MaxLevel of 400, level 250
// gives 150 to 350, level 50 gives 1 to 150 and level 350 gives 250 to 400.
GameMapScope Protocol_m_json_game_map::SetScopeOfTheGameMapToImport(int32_t level) {
    auto versions = LocalDataManager::LoadDataVersionInfoForGameMap();
    const int32_t maxLevel = versions ? versions->MaxLevel : 0;
    const int32_t from = level - Scope > 1 ? level - Scope : 1;
    const int32_t to = std::min(level + Scope, maxLevel);
    return GameMapScope(from, to);
}

uint32_t Protocol_m_json_game_map::Request(int32_t currentLevel, Callback callback) {
    RequestLevel = currentLevel;
    const GameMapScope scope = SetScopeOfTheGameMapToImport(currentLevel);
    // Offline, the callback runs with false before Request returns, so a caller must be ready for
    // it by then.
    if (!QueueIsOnline()) {
        Log::Info("Protocol_m_json_game_map / offline: not requested");
        if (callback) callback(false);
        return 0;
    }
    Data_Network record = MakeRecord("game_map", ReservationType::Reservation);
    record.Properties.Set("map_from", std::to_string(scope.MapFrom));
    record.Properties.Set("map_to", std::to_string(scope.MapTo));
    RequestCallbacks callbacks;
    if (callback) {
        callbacks.answer = callback;
        callbacks.onFailure = [callback] { callback(false); };
    }
    return QueueRecord(std::move(record), std::move(callbacks));
}

std::vector<std::vector<std::string>> Protocol_m_json_game_map::ReadRows(const std::string& text, bool& present) {
    Json root = ParseAnswerObject(text);
    std::vector<std::vector<std::string>> rows;
    const Json* list = ArrayMember(root, "spec_game_map_m");
    // Tells an answer without the list from one with an empty list; Response skips the loading
    // screen and the merge just for the former.
    present = list != nullptr;
    if (!list) return rows;
    rows.reserve(list->size());
    for (const auto& row : *list) {
        if (!row.is_array()) throw AnswerError("a spec_game_map_m row is not a list");
        if (row.size() < 14) throw AnswerError("a spec_game_map_m row has " + std::to_string(row.size()) + " of 14 columns");
        rows.push_back(TextList(row, "spec_game_map_m row"));
    }
    return rows;
}

engine::Routine Protocol_m_json_game_map::Response(NetworkAnswerPtr answer) {
    bool present = false;
    std::vector<std::vector<std::string>> rows;
    try {
        rows = ReadRows(answer->text, present);
    } catch (const std::exception& e) {
        Log::Error(std::string("Protocol_m_json_game_map / the answer does not fit: ") + e.what());
        throw;
    }
    if (present) {
        auto queue = NetworkManager::Current();
        const bool worldMap = queue && queue->Environment().IsWorldMap();
        if (worldMap) {
            ShowLoading();
            co_await engine::EndOfFrame();
        }
        // Each row is checked against its record before anything is saved,
        // a frame given back every few rows.
        std::vector<Tarnwick::LocalData::TableRow> checked;
        checked.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // Waits before rows 0, 5, 10 and so on, so 12 rows take three waits.
            if (i % kRowsPerFrame == 0) co_await engine::NextFrame();
            // Called for its exception alone; the built item is dropped, and the raw row is what
            // gets merged.
            Tarnwick::LocalData::ItemFromRow<Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM>(rows[i]);
            checked.push_back(std::move(rows[i]));
        }
        LocalDataManager::MergeGameMapRows(checked);
        if (worldMap) HideLoading();
    }
    if (const auto* callback = answer->Callback<Callback>(); callback && *callback) (*callback)(true);
}

}  // namespace FZ2::Network
