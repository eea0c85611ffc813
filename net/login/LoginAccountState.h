#pragma once
// What the login answers tell the account state (`AuthManager`, which
// sits above the login commands and starts them): the login kind the server
// knows the player by and whether to warn about the Apple login. Reached
// through a port that the login install binds to the AuthManager.
#include <cstdint>
#include <string>

#include "app/ports/ServicePort.h"

namespace FZ2::Network {

class ILoginAccountState {
public:
    virtual ~ILoginAccountState() = default;
    virtual void SetAppleWarningStatus(int32_t value) = 0;
    virtual void SetUserAuthType(const std::string& typeName, int32_t isFbLogin) = 0;
    // The player is logged in through the social network.
    virtual bool IsFacebookLogin() const = 0;
};

}  // namespace FZ2::Network
