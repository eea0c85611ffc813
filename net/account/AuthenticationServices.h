#pragma once
// AuthenticationServices: the receiving end of the native Sign in with
// Apple bridge. The bridge calls its four callbacks by name with one text
// each; it re-raises them as events for AppleLoginMgr. The game's three
// requests go the other way, to the platform layer (platform/applesignin),
// which does nothing on a device without Sign in with Apple.
//
// A ready-made instance of the persistent registry: its Initialize hook
// (first frame) starts the bridge, which reports the kept sign-in at once
// through DidCompleteInit.
#include <memory>
#include <string>

#include "app/registry/LifecycleHooks.h"
#include "engine/core/Event.h"
#include "platform/applesignin/AppleSignIn.h"

namespace FZ2::Account {

class AuthenticationServices : public platform::IAppleSignInReceiver,
                               public Voxtel::IInitializable,
                               public std::enable_shared_from_this<AuthenticationServices> {
public:
    enum class StatusType { revoked = 0, authorized = 1, notFound = 2, transferred = 3 };

    // `native`: the platform's Sign in with Apple (must be set).
    explicit AuthenticationServices(std::shared_ptr<platform::IAppleSignIn> native);

    void Initialize() override;

    void DidCompleteInit(const std::string& json) override { initCall.Raise(json); }
    void DidCompleteWithAuthorization(const std::string& credentialJson) override { completeCall.Raise(credentialJson); }
    void DidCompleteWithError(const std::string& error) override { errorCall.Raise(error); }
    // The status text as a number; one that does not read as a number is notFound.
    void DidCompleteWithStatus(const std::string& status) override;

    void SigninRequest() { native_->SigninRequest(); }
    void SignoutRequest() { native_->SignoutRequest(); }
    void GetStatusRequest() { native_->GetStatusRequest(); }

    StatusType currentStatus = StatusType::notFound;
    engine::Event<const std::string&> initCall;
    engine::Event<const std::string&> completeCall;
    engine::Event<const std::string&> errorCall;
    engine::Event<StatusType> currentStatusCall;

private:
    std::shared_ptr<platform::IAppleSignIn> native_;
};

}  // namespace FZ2::Account
