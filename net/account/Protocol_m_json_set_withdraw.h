#pragma once
// set_withdraw: account deletion with a grace period. "set" schedules the
// deletion of the accounts on this device, "chk" asks whether one account
// is pending deletion ("3001" with the seconds left), "rmv" cancels.
// It may go before a login has brought a signed key.
//
// Each request keeps its own callbacks (a second request does not take
// over the first one's), and a request that leaves the queue without an
// answer fails with the code "-1".
#include <cstdint>
#include <functional>
#include <string>

#include "net/account/AuthManager.h"
#include "net/queue/DeleteLeftPayload.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

class Protocol_m_json_set_withdraw {
public:
    static constexpr const char* kHandlerName = "Protocol_m_json_set_withdraw";
    using Success = std::function<void()>;
    // (code, text): "3001" with the seconds left, another code with the message.
    using Failure = std::function<void(const std::string& code, const std::string& text)>;

    static uint32_t RequestWhenDeleteAccount(Success success, Failure fail);
    static uint32_t RequestWhenCheckAccount(AuthManager::AUTH_TYPE kind, Success success, Failure fail);
    static uint32_t RequestWhenCheckGuest(Success success, Failure fail);
    static uint32_t RequestWhenCancelAccountDeletion(DeleteAccountPlatformType type, Success success, Failure fail);
    static uint32_t RequestWhenCancelGuestDeletion(Success success, Failure fail);

    static uint32_t Request(const std::string& mode, const std::string& guestId, const std::string& appleId,
                            const std::string& facebookId, const std::string& facebookToken,
                            const std::string& chkProvider, const std::string& chkId, Success success, Failure fail);
    static void Response(NetworkAnswer& answer);
};

}  // namespace FZ2::Network
