#include "net/account/AppleLoginMgr.h"

#include "net/account/DesktopAppleSignIn.h"

namespace FZ2::Account {

AppleLoginMgr::AppleLoginMgr() : bridge_(std::make_shared<DesktopAppleSignIn>()) {}

void AppleLoginMgr::Login(std::function<void(bool, const std::string&)> done) {
    if (!bridge_) {
        if (done) done(false, "Sign in with Apple is not available");
        return;
    }
    pending_ = std::move(done);
    const uint64_t attempt = ++attempt_;
    bridge_->SignIn([this, attempt, alive = std::weak_ptr<bool>(alive_)](IAppleSignInBridge::Result r) {
        if (auto a = alive.lock(); !a || !*a) return;
        // An answer of an earlier sign-in, or one after a logout, is ignored.
        if (attempt != attempt_ || !pending_) return;
        auto done = std::move(pending_);
        pending_ = nullptr;
        if (r.outcome == IAppleSignInBridge::Outcome::Success && !r.userId.empty() && !r.identityToken.empty()) {
            userId_ = r.userId;
            token_ = r.identityToken;
            loggedIn_ = true;
            done(true, {});
        } else {
            loggedIn_ = false;
            done(false, r.outcome == IAppleSignInBridge::Outcome::Cancel ? "cancelled"
                                                                          : (r.error.empty() ? "sign-in failed" : r.error));
        }
    });
}

void AppleLoginMgr::Logout() {
    loggedIn_ = false;
    pending_ = nullptr;
    ++attempt_;
}

}  // namespace FZ2::Account
