#pragma once
// game_map: fetches the level rows around a level (100 on each side, up to
// the server's highest level), merges them into the stored level table and
// marks each fetched level with the server's current map version.
//
// Each request keeps its own callback, called with true once its rows were
// merged (also when the answer had none), or with false when the request
// could not be made (offline) or its answer failed, so no caller waits for
// ever.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/records/TableRows.h"
#include "engine/core/Routine.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

struct GameMapScope {
    GameMapScope(int32_t from, int32_t to) : MapFrom(from), MapTo(to) {}
    const int32_t MapFrom;
    const int32_t MapTo;
};

class Protocol_m_json_game_map {
public:
    using Callback = std::function<void(bool merged)>;
    static constexpr const char* kHandlerName = "Protocol_m_json_game_map";
    static constexpr int32_t Scope = 100;
    // Rows merged between two frames.
    static constexpr size_t kRowsPerFrame = 5;

    // The level of the last request.
    inline static int32_t RequestLevel = 0;

    static uint32_t Request(int32_t currentLevel, Callback callback = {});
    static GameMapScope SetScopeOfTheGameMapToImport(int32_t level);

    // Reads the answer's rows (AnswerError / DataError when one does not fit).
    static std::vector<std::vector<std::string>> ReadRows(const std::string& text, bool& present);
    // The queue's response: a routine that gives back a frame every few rows.
    static engine::Routine Response(NetworkAnswerPtr answer);
};

}  // namespace FZ2::Network
