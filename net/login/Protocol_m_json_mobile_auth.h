#pragma once
// mobile_auth: logs the device in (script "m_json_auth.php") with the common
// login fields of the queue. The answer brings the signed key of every later
// request, the account's login kind, a few switches and the server version
// of every game table; newer versions are staged (the "_Pre" version file)
// and, when data is asked for, schema_data downloads those tables.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

// What the login answer carries (read before anything is applied).
struct MobileAuthAnswer {
    std::string signedKey;
    std::string userType;
    int32_t isFbLogin = 0;
    std::vector<std::pair<std::string, std::string>> versions;
    std::optional<int32_t> networkResult;
    bool isFirstLogin = false;
    int32_t showAppleLoginWarning = 0;
    int32_t withdrawBtn = 0;
    std::optional<int32_t> withdrawDay;
    int32_t maxGameMap = 0;
};

class Protocol_m_json_mobile_auth {
public:
    static constexpr const char* kHandlerName = "Protocol_m_json_mobile_auth";

    // Whether the next answer is followed by the table download.
    inline static bool _isNeedData = false;

    // Clears the signed key at once and queues the login when online;
    // offline the request is dropped without a word. The queue number or 0.
    static uint32_t Request(bool isNeedData);

    // One-shot subscribers: after every login answer (or a failed login)
    // the whole list is called once, then emptied. The argument says
    // whether the answer was applied.
    using Subscriber = std::function<void(bool applied)>;
    static uint64_t SubscribeResponse(Subscriber subscriber);
    static void UnsubscribeResponse(uint64_t id);
    static void ClearSubscribers();

    static MobileAuthAnswer Read(const std::string& text);
    static void Response(NetworkAnswer& answer);
};

}  // namespace FZ2::Network
