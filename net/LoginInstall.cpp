#include "net/LoginInstall.h"

#include "app/ports/ServicePort.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "net/account/AuthManager.h"
#include "net/account/Protocol_m_json_set_withdraw.h"
#include "net/login/LoginCommands.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/login/Protocol_m_json_mobile_auth.h"
#include "net/login/Protocol_m_json_schema_data.h"
#include "net/queue/NetworkManager.h"

namespace FZ2::Network {

void LoginInstall::RegisterResponses() {
    NetworkManager::RegisterResponse(Protocol_m_json_mobile_auth::kHandlerName, &Protocol_m_json_mobile_auth::Response);
    NetworkManager::RegisterRoutineResponse(Protocol_m_json_schema_data::kHandlerName, &Protocol_m_json_schema_data::Response);
    NetworkManager::RegisterRoutineResponse(Protocol_m_json_gameinfo::kHandlerName, &Protocol_m_json_gameinfo::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_fb_login", &Protocol_m_json_fb_login::Response);
    NetworkManager::RegisterResponse("Protocol_m_json_apple_login", &Protocol_m_json_apple_login::Response);
    NetworkManager::RegisterResponse(Protocol_m_json_set_withdraw::kHandlerName, &Protocol_m_json_set_withdraw::Response);
}

void LoginInstall::Install() {
    using Root = ::PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::AuthManager, [](Root& c) {
        c.Register<AuthManager>();
        c.Register<LoginIdentity, ILoginIdentity>();
    });
    Root::Declarations::Set(Root::Slot::FacebookManager,
                            [](Root& c) { c.Register<FZ2::Social::FacebookManager>(); });
    Root::Declarations::Set(Root::Slot::AppleLoginMgr, [](Root& c) { c.Register<FZ2::Account::AppleLoginMgr>(); });
    FZ2::Ports::Port<FZ2::Ports::IAuthLogin>::BindRegistry<AuthManager>();
    FZ2::Ports::Port<FZ2::Network::ILoginAccountState>::Bind(
        [] { return std::static_pointer_cast<FZ2::Network::ILoginAccountState>(AuthManager::Current()); });
    FZ2::Ports::Port<FZ2::Ports::ISocialAccount>::BindRegistry<FZ2::Social::FacebookManager>();
    RegisterResponses();
}

}  // namespace FZ2::Network
