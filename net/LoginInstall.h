#pragma once
// Joins the login chain and the account services to the game: fills the
// AuthManager, FacebookManager and AppleLoginMgr slots and the ready-made
// Sign in with Apple bridge (AuthenticationServices) of the persistent
// root, registers the queue's login identity, binds the shell's IAuthLogin
// and ISocialAccount ports and registers the login commands' responses.
//
//   FZ2::Network::LoginInstall::Install();   // after NetInstall::Install
namespace FZ2::Network {

class LoginInstall {
public:
    static void Install();
    // The responses of mobile_auth, schema_data, gameinfo, fb_login,
    // apple_login, verify_identifier and set_withdraw, by handler name.
    static void RegisterResponses();
    // The login commands' roads into the account layer: the fb_login
    // failure popup's retry and the migration's platform logins.
    static void BindAccountRoads();
};

}  // namespace FZ2::Network
