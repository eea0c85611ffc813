#pragma once
// Sign in with Apple as the device offers it. The native side keeps the
// signed-in Apple credential and answers the game's three requests by
// calling the receiver's callbacks by name, each with one text:
//   DidCompleteInit          once after Start: {"id": "<user>", "status": 1, "active": true}
//                            (status 1 = a signed-in credential is kept; active = offered here)
//   DidCompleteWithAuthorization  a sign-in worked: {"id": "<user>", "token": "<identity token>"}
//   DidCompleteWithError     a sign-in failed or was cancelled: the error text
//   DidCompleteWithStatus    the credential's state as a number text (0 revoked,
//                            1 authorized, 2 not found, 3 transferred)
// A device without Sign in with Apple reports "active": false and answers
// nothing else.
#include <memory>
#include <string>

namespace platform {

class IAppleSignInReceiver {
public:
    virtual ~IAppleSignInReceiver() = default;
    virtual void DidCompleteInit(const std::string& json) = 0;
    virtual void DidCompleteWithAuthorization(const std::string& credentialJson) = 0;
    virtual void DidCompleteWithError(const std::string& error) = 0;
    virtual void DidCompleteWithStatus(const std::string& status) = 0;
};

class IAppleSignIn {
public:
    virtual ~IAppleSignIn() = default;
    // Connects the receiver (weak: the game owns it) and reports the kept
    // credential through DidCompleteInit.
    virtual void Start(std::weak_ptr<IAppleSignInReceiver> receiver) = 0;
    virtual void SigninRequest() = 0;
    // Forgets the kept credential (the next start reports none).
    virtual void SignoutRequest() = 0;
    virtual void GetStatusRequest() = 0;
};

}  // namespace platform
