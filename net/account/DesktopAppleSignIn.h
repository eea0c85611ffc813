#pragma once
// The desktop's Sign in with Apple: there is no such service on Linux, so
// the bridge answers as the "AppleSignIn" settings say:
//   {"answer": "success", "user_id": "001234.abcd", "identity_token": "..."}
//   {"answer": "cancel"}   {"answer": "error", "error": "..."}
// Without the settings every sign-in fails with "Sign in with Apple is not
// available on this computer". It answers at once.
#include <functional>
#include <vector>

#include "net/account/AppleLoginMgr.h"

namespace FZ2::Account {

class DesktopAppleSignIn : public IAppleSignInBridge {
public:
    void SignIn(std::function<void(Result)> done) override;
    // Offered only where the "AppleSignIn" settings exist.
    bool IsAvailable() const override;
    // The answer the settings give now.
    static Result SettingsAnswer();
};

}  // namespace FZ2::Account
