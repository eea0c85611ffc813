#pragma once
// The account-binding commands: fb_login binds the social-network account
// named by the token to this device's account, apple_login the Apple one;
// both are followed by a fresh login with data. verify_identifier migrates
// an old guest account of this device to the current device identity.
#include <cstdint>
#include <functional>
#include <string>

#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

class Protocol_m_json_fb_login {
public:
    // Raised when the request is made (the title starts its stopwatches).
    inline static std::function<void()> RequestEvent;
    // The retry of the social login that the failure popup's OK runs (the
    // account layer sets it to AuthManager::Try_FB_Login).
    inline static std::function<void()> RetrySocialLogin;
    // The failure popup's texts.
    static constexpr const char* kFailedTitle = "Connection Failed";
    static constexpr const char* kFailedText = "Your connection \nFacebook has been lost\ntry again?";

    static uint32_t Request();
    // "success": a login with data. Otherwise the loading popup goes and the
    // choice popup offers the social login again (OK) or a plain login (No).
    // An answer that cannot be read: the OK popup with the reason, then a
    // plain login.
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_apple_login {
public:
    inline static std::function<void()> RequestEvent;
    static uint32_t Request();
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_verify_identifier {
public:
    enum class ResponseStatus : int32_t {
        Success = 0,
        IdentifierExists = 1,
        DeviceIdExists = 2,
        FailedToFindIdentifierWithUid = 101,
        UidMissing = 102,
        AuthKeyMissing = 103,
        AuthKeyWrong = 104,
        FailedToSearch = 105,
    };
    struct ResponseData {
        int32_t status = -1;
        std::string service_provider, device_id, identifier;
    };
    // The modulus the key is reduced by (a setting shared with the server).
    inline static int64_t AuthKeyModulus = 9973;
    // The social and Apple logins the migration may continue with (the
    // account layer sets them; each calls back once, whatever the outcome).
    inline static std::function<bool()> IsSocialLogin, IsAppleLogin;
    inline static std::function<void(std::function<void()>)> SocialLogin, AppleLogin;

    // Stores `done` (run once when the migration is over, whatever its
    // outcome) and queues the request. Without a local profile file there is
    // no old account to migrate: nothing is sent and `done` runs at once.
    static uint32_t Request(std::function<void()> done);
    static void Response(NetworkAnswer& answer);

    // The uid of the old local profile, or "" (none, or unreadable).
    static std::string ReadLocalUid();
    // uid mod AuthKeyModulus + the sum of the device id's decimal digits.
    static std::string AuthKey(const std::string& uid, const std::string& deviceId);

private:
    static void Finish();
    inline static std::function<void()> done_;
};

}  // namespace FZ2::Network
