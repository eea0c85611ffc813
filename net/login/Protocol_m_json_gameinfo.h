#pragma once
// gameinfo: the whole server-side state of the player in one answer. The
// profile is updated field by field; level results, zones, friends who
// play, the daily reward, pets, free pets, the starter-pack mark and the
// purchase history replace their stored records when the answer carries
// them; the live terms go to their services (LoginEffects.h). Then every
// locked zone gets a gate-key check ("ck"), stale map data is asked for
// and RespondedEvent tells whether the world map must be rebuilt.
//
// The whole answer is read and checked before anything is written: an
// answer without user.info, or with a zone whose send_uid is absent or
// empty, is refused and changes nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Routine.h"
#include "level/services/NeighbourServices.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

class Protocol_m_json_gameinfo {
public:
    static constexpr const char* kHandlerName = "Protocol_m_json_gameinfo";

    static uint32_t Request(const std::string& friendIds);
    static engine::Routine Response(NetworkAnswerPtr answer);
    // Applies an answer at once (the routine's body); AnswerError / DataError
    // before anything is written when it does not fit. The reload flag.
    static bool Apply(const std::string& text);

    // Raised after every applied answer with the reload flag.
    using Handler = std::function<void(bool reload)>;
    static uint64_t SubscribeResponded(Handler handler);
    static void UnsubscribeResponded(uint64_t id);
    static void ClearResponded();
    static void RaiseResponded(bool reload);

    // Whether the level's map data is current (its version mark equals the
    // server's map version).
    static bool IsGameMapCurrent(int32_t level);
};

// Level play's road to the command: the request with an empty friend list,
// after a level and on leaving play (registered under FZ2::IGameInfoRequest).
class GameInfoRequest : public FZ2::IGameInfoRequest {
public:
    void Request() override { Protocol_m_json_gameinfo::Request(""); }
};

}  // namespace FZ2::Network
