#pragma once
// The friends layer's commands: rankings, accepting and sending gifts,
// invitations and the message centre. They work only while the player is
// logged in to the social network; all are background requests that wait
// in the queue while offline.
#include <cstdint>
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

    // Applies the gift at once and queues the request; the answer of this
    // request is read by this request's own send type.
    static uint32_t Request(const std::string& senderUids, const std::string& actionType, const std::string& sendType);
    static void Response(NetworkAnswer& answer);
    // What a gift from `senders` friends of `sendType` changes locally.
    static void ApplyGift(const std::string& sendType, int32_t senders);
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
    static uint32_t Request();
    static std::vector<JSON_Message_Msg> ReadMessages(const std::string& text);
    static void Response(NetworkAnswer& answer);
};

}  // namespace FZ2::Network
