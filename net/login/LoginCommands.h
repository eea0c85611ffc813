#pragma once
// The account-binding commands: fb_login binds the social-network account
// named by the token to this device's account, apple_login the Apple one;
// both are followed by a fresh login with data.
#include <functional>

#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

class Protocol_m_json_fb_login {
public:
    // Called when the answer is not "success" (the retry / relogin choice).
    inline static std::function<void()> OnFailed;
    static uint32_t Request();
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_apple_login {
public:
    static uint32_t Request();
    static void Response(NetworkAnswer& answer);
};

}  // namespace FZ2::Network
