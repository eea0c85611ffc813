#pragma once
// AppleLoginMgr: Sign in with Apple as the game keeps it: whether an Apple
// account is signed in, its user id and the identity token of the last
// sign-in, and whether this device offers Sign in with Apple at all. It
// hears the native bridge through AuthenticationServices (attached at
// PreInitialize); the bridge's start-up report resumes a kept sign-in.
// Without the bridge Apple stays logged out and not offered.
#include <functional>
#include <memory>
#include <string>

#include "app/registry/LifecycleHooks.h"
#include "net/account/AuthenticationServices.h"

namespace FZ2::Account {

class AppleLoginMgr : public Voxtel::IPreInitializable, public Voxtel::IDisposable {
public:
    AppleLoginMgr() = default;
    AppleLoginMgr(const AppleLoginMgr&) = delete;
    AppleLoginMgr& operator=(const AppleLoginMgr&) = delete;
    ~AppleLoginMgr() override { Detach(); }

    // Attaches to the registered AuthenticationServices (a Warning when none).
    void PreInitialize() override;
    void Dispose() override { Detach(); }
    // Hears `services` from now on (tests attach their own); logged out,
    // not offered and no id or token until the bridge reports.
    void Attach(std::shared_ptr<AuthenticationServices> services);

    bool IsLogin() const { return loggedIn_; }
    // Sign in with Apple is offered on this device (the login chooser
    // shows its button only then).
    bool IsActive() const { return active_; }
    const std::string& UserId() const { return userId_; }
    const std::string& IdentityToken() const { return token_; }

    // done(ok, error) when the bridge answers this sign-in.
    void Login(std::function<void(bool ok, const std::string& error)> done);
    // Logged out; the id and the token of the last sign-in stay (nothing
    // reads them while logged out). The bridge forgets its kept sign-in, so
    // the next start does not sign the player in again. A sign-in still
    // waiting never calls back.
    void Logout();

    // The bridge's reports (through AuthenticationServices).
    void OnInit(const std::string& json);
    void CompleteLogin(const std::string& json);
    void FailedLogin(const std::string& error);

private:
    void Detach();

    std::shared_ptr<AuthenticationServices> services_;
    engine::Event<const std::string&>::Id initSub_ = 0, completeSub_ = 0, errorSub_ = 0;
    std::string userId_, token_;
    bool loggedIn_ = false;
    bool active_ = false;
    std::function<void(bool, const std::string&)> pending_;
};

}  // namespace FZ2::Account
