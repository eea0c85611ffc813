#pragma once
// The friends layer's commands: rankings, accepting and sending gifts,
// invitations and the message centre. They work only while the player is
// logged in to the social network; all are background requests that wait
// in the queue while offline.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

class Protocol_m_json_game_rank {
public:
    inline static SimpleEvent OnGameRankLoaded;
    static uint32_t Request(const std::string& level);
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_gift_get {
public:
    static constexpr const char* ActionType_Receive = "rev";
    static constexpr const char* SendType_Heart = "heart";
    static constexpr const char* SendType_Ticket = "ticket";
    static constexpr const char* SendType_Key = "key";
    inline static SimpleEvent RequestedEvent;

    // What one accepted gift changed on the device (to take it back).
    struct Grant {
        std::string sendType;
        int32_t hearts = 0, tickets = 0, keys = 0;
        std::string stage;  // the zone the keys went to
        bool unlocked = false;  // the keys opened that zone's gate
    };

    // Applies the gift at once and queues the request; the answer of this
    // request is read by this request's own send type. When the request
    // leaves the queue without a handled answer (refused, failed, dropped),
    // the grant is taken back and the message count restored: the server
    // still holds those gifts, so the message centre offers them again and
    // the device and the server count the same lives, tokens and keys.
    // (A resent request whose first answer was lost is applied once by the
    // server: a received gift is used up there.)
    static uint32_t Request(const std::string& senderUids, const std::string& actionType, const std::string& sendType);
    static void Response(NetworkAnswer& answer);
    // What a gift from `senders` friends of `sendType` changes locally.
    static Grant ApplyGift(const std::string& sendType, int32_t senders);
    // Takes a grant back (never below 0).
    static void RevertGift(const Grant& grant);
};

class Protocol_m_json_gift_send {
public:
    static constexpr const char* ActionType_Request = "req";
    static constexpr const char* ActionType_Send = "send";
    static constexpr const char* SendType_Heart = "heart";
    static constexpr const char* SendType_Ticket = "ticket";
    static constexpr const char* SendType_Key = "key";
    inline static SimpleEvent RequestedEvent;

    static uint32_t Request(const std::string& senderUids, const std::string& actionType, const std::string& sendType);
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_invite {
public:
    static uint32_t Request(const std::string& ids);
    static void Response(NetworkAnswer& answer);
};

struct JSON_Message_Msg {
    std::string action;  // "req" or "send"
    std::string type;    // "heart", "key" or "ticket"
    std::vector<std::string> send_uid;
};

class Protocol_m_json_message {
public:
    // Raised with the answer's messages after every read answer (the
    // message centre builds its rows from it while it is open).
    inline static std::function<void(const std::vector<JSON_Message_Msg>&)> OnMessages;
    static uint32_t Request();
    static std::vector<JSON_Message_Msg> ReadMessages(const std::string& text);
    static void Response(NetworkAnswer& answer);
};

}  // namespace FZ2::Network
