#pragma once
// AppleLoginMgr: Sign in with Apple as the game keeps it (the Apple user id
// and identity token of the last sign-in). The desktop has no such
// service: the sign-in goes through an IAppleSignInBridge (the desktop
// bridge answers as a settings file says; tests set their own).
#include <functional>
#include <memory>
#include <string>

namespace FZ2::Account {

class IAppleSignInBridge {
public:
    virtual ~IAppleSignInBridge() = default;
    enum class Outcome { Success, Cancel, Error };
    struct Result {
        Outcome outcome = Outcome::Error;
        std::string userId, identityToken, error;
    };
    virtual void SignIn(std::function<void(Result)> done) = 0;
    // Whether this device offers Sign in with Apple at all.
    virtual bool IsAvailable() const { return true; }
};

class AppleLoginMgr {
public:
    // Signs in through the desktop bridge (DesktopAppleSignIn) until another is set.
    AppleLoginMgr();
    AppleLoginMgr(const AppleLoginMgr&) = delete;
    AppleLoginMgr& operator=(const AppleLoginMgr&) = delete;
    ~AppleLoginMgr() { *alive_ = false; }
    bool IsLogin() const { return loggedIn_; }
    // Sign in with Apple is offered on this device (the login chooser
    // shows its button only then).
    bool IsActive() const { return bridge_ && bridge_->IsAvailable(); }
    const std::string& UserId() const { return userId_; }
    const std::string& IdentityToken() const { return token_; }

    void SetBridge(std::shared_ptr<IAppleSignInBridge> bridge) { bridge_ = std::move(bridge); }
    // done(ok, error). The callback is kept only for this sign-in.
    void Login(std::function<void(bool ok, const std::string& error)> done);
    // Logged out; the id and the token of the last sign-in stay (nothing
    // reads them while logged out). A sign-in still waiting never calls back.
    void Logout();

private:
    std::shared_ptr<IAppleSignInBridge> bridge_;
    std::string userId_, token_;
    bool loggedIn_ = false;
    uint64_t attempt_ = 0;
    std::function<void(bool, const std::string&)> pending_;
    // The bridge may answer after this object is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace FZ2::Account
