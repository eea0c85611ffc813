#pragma once
// schema_data: downloads the game tables whose server version is newer than
// the local one. Each data-section member is a list of positional rows
// (position k is the record's field k + 1) and replaces its stored table
// whole; the static section carries the honey prices, the pet tables and
// the retry spin as named members. Then the staged versions are committed
// and the player's game info is asked for.
//
// A table that does not fit (a short row, a key that is not a number)
// keeps the stored table, and its version stays staged only, so the next
// login asks for it again; the other tables of the answer are still
// stored and committed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

class Protocol_m_json_schema_data {
public:
    static constexpr const char* kHandlerName = "Protocol_m_json_schema_data";
    // Rows of the level table and of the zone table between two frames.
    static constexpr size_t kMapRowsPerFrame = 5;
    static constexpr size_t kZoneRowsPerFrame = 20;

    // The tables of the last answer that failed (wire names).
    inline static std::vector<std::string> LastFailedTables;

    static uint32_t Request(int32_t schema, const std::string& dataVersion);
    static engine::Routine Response(NetworkAnswerPtr answer);
    // The friend ids sent with the game-info request after a download.
    static std::string FriendListText();
};

}  // namespace FZ2::Network
