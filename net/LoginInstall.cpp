/*
 * Connects login to the rest of the game in one pass. Install gives the persistent root the
 * functions that register the account services, binds the ports through which other code reaches
 * them, and then registers the command responses and the callbacks. Those callbacks are static
 * members of the command classes, so they hold no manager themselves: each looks up
 * AuthManager::Current() when it is called and copes with there being none.
 */
#include "net/LoginInstall.h"

#include "app/ports/ServicePort.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "net/account/AuthManager.h"
#include "net/account/AuthenticationServices.h"
#include "net/account/Protocol_m_json_set_withdraw.h"
#include "net/login/LoginCommands.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/login/Protocol_m_json_mobile_auth.h"
#include "net/login/Protocol_m_json_schema_data.h"
#include "net/queue/NetworkManager.h"
#include "net/social/SocialAccountChooser.h"
#include "net/social/SocialFriends.h"
#include "platform/Platform.h"

namespace FZ2::Network {

void LoginInstall::RegisterResponses() {
    NetworkManager::RegisterResponse(Protocol_m_json_mobile_auth::kHandlerName, &Protocol_m_json_mobile_auth::Response);
    NetworkManager::RegisterRoutineResponse(Protocol_m_json_schema_data::kHandlerName, &Protocol_m_json_schema_data::Response);
    NetworkManager::RegisterRoutineResponse(Protocol_m_json_gameinfo::kHandlerName, &Protocol_m_json_gameinfo::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_fb_login", &Protocol_m_json_fb_login::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_apple_login", &Protocol_m_json_apple_login::Response);
    NetworkManager::RegisterResponse(Protocol_m_json_set_withdraw::kHandlerName, &Protocol_m_json_set_withdraw::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_verify_identifier", &Protocol_m_json_verify_identifier::Response);
}

void LoginInstall::BindAccountRoads() {
    // The binding was refused: the SDK still holds the refused session, and
    // the social road would take it for a disconnect. It is dropped first,
    // so "try again" signs in again.
    Protocol_m_json_fb_login::RetrySocialLogin = [] {
        auto auth = AuthManager::Current();
        if (!auth) return;
        auto fb = auth->Facebook();
        if (fb && fb->IsLogin()) {
            // The logout callback holds the manager weakly, so a logout still waiting does not
            // keep it alive; if the manager is gone by then, no new sign-in starts.
            std::weak_ptr<AuthManager> weak = auth;
            fb->Logout([weak] {
                if (auto a = weak.lock()) a->Try_FB_Login();
            });
            // The sign-in must start only from the logout callback. Falling through would call
            // Try_FB_Login at once as well, possibly with the old session still there.
            return;
        }
        auth->Try_FB_Login();
    };
    Protocol_m_json_verify_identifier::IsSocialLogin = [] {
        auto auth = AuthManager::Current();
        // A missing manager and a missing Facebook service both read as "not logged in".
        auto fb = auth ? auth->Facebook() : nullptr;
        return fb && fb->IsLogin();
    };
    Protocol_m_json_verify_identifier::IsAppleLogin = [] {
        auto auth = AuthManager::Current();
        auto apple = auth ? auth->Apple() : nullptr;
        return apple && apple->IsLogin();
    };
    Protocol_m_json_verify_identifier::SocialLogin = [](std::function<void()> done) {
        auto auth = AuthManager::Current();
        auto fb = auth ? auth->Facebook() : nullptr;
        if (!fb) {
            // Without Facebook there is nothing to wait for, so done is called straight away and
            // the caller's chain goes on.
            if (done) done();
            return;
        }
        // The outcome is dropped: done says only that the attempt has ended. Whether it worked has
        // to be asked through IsSocialLogin afterwards.
        fb->Login([done](bool, const std::string&, bool) {
            if (done) done();
        });
    };
    Protocol_m_json_verify_identifier::AppleLogin = [](std::function<void()> done) {
        auto auth = AuthManager::Current();
        auto apple = auth ? auth->Apple() : nullptr;
        if (!apple) {
            // Same rule as SocialLogin: done still runs when there is no Apple service.
            if (done) done();
            return;
        }
        apple->Login([done](bool, const std::string&) {
            if (done) done();
        });
    };
}

void LoginInstall::Install() {
    using Root = ::PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::AuthManager, [](Root& c) {
        c.Register<AuthManager>();
        c.Register<LoginIdentity, ILoginIdentity>();
    });
    Root::Declarations::Set(Root::Slot::FacebookManager, [](Root& c) {
        c.Register<FZ2::Social::FacebookManager>();
        c.Register<FZ2::Social::FacebookFriendsSource, ISocialFriends>();
        c.Register<FZ2::Social::SocialAccountChooser>();
        c.Register<FZ2::Social::SocialWiring>();
    });
    Root::Declarations::Set(Root::Slot::AppleLoginMgr, [](Root& c) { c.Register<FZ2::Account::AppleLoginMgr>(); });
    Root::Declarations::Set(Root::Slot::AuthenticationServices, [](Root& c) {
        // This slot takes a ready-made instance because the bridge is built around the platform's
        // appleSignIn, which is read when this function runs, not when Install does.
        c.RegisterInstance<FZ2::Account::AuthenticationServices>(
            std::make_shared<FZ2::Account::AuthenticationServices>(platform::Platform::Get().appleSignIn));
    });
    FZ2::Ports::Port<FZ2::Ports::IAuthLogin>::BindRegistry<AuthManager>();
    // Bound through AuthManager::Current(), so a manager set with SetCurrent is also the one seen
    // through this port.
    FZ2::Ports::Port<FZ2::Network::ILoginAccountState>::Bind(
        [] { return std::static_pointer_cast<FZ2::Network::ILoginAccountState>(AuthManager::Current()); });
    FZ2::Ports::Port<FZ2::Ports::ISocialAccount>::BindRegistry<FZ2::Social::FacebookManager>();
    RegisterResponses();
    BindAccountRoads();
}

}  // namespace FZ2::Network
