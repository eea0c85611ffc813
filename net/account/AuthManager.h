#pragma once
// AuthManager: which kind of account the player is logged in with, and the
// roads that change it: the silent re-login against the game server, the
// switch to a social-network or Apple account, the logout back to the
// device guest, and the deletion check every switch passes through. It
// chains the login commands with FacebookManager and AppleLoginMgr and
// reports platform-login failures through AuthFailedEvent.
//
// It binds the shell's IAuthLogin port; LoginIdentity gives the request
// queue the identity fields of the current login.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/ports/NeighbourServices.h"
#include "net/login/LoginAccountState.h"
#include "net/account/AppleLoginMgr.h"
#include "net/queue/NetworkEnvironment.h"
#include "net/social/FacebookManager.h"

namespace FZ2::Network {

enum class DeleteAccountPlatformType : int32_t { None = 0, Guest = 1, Apple = 2, Facebook = 3 };

class AuthManager : public FZ2::Ports::IAuthLogin, public FZ2::Network::ILoginAccountState {
public:
    enum class AUTH_TYPE : int32_t { GUEST = 0, FACEBOOK = 1, APPLE = 2 };

    // The registry's instance, or the one a test set.
    static std::shared_ptr<AuthManager> Current();
    static void SetCurrent(std::weak_ptr<AuthManager> manager);

    AUTH_TYPE AuthType = AUTH_TYPE::GUEST;
    DeleteAccountPlatformType DeleteAuthType = DeleteAccountPlatformType::None;
    bool Is_AppleLogWarning = false;
    bool Is_Connect_FB = false;

    // AuthFailedEvent(kind "Facebook"/"Apple", error, cancelled).
    using FailedHandler = std::function<void(const std::string&, const std::string&, bool)>;
    uint64_t SubscribeAuthFailed(FailedHandler handler);
    void UnsubscribeAuthFailed(uint64_t id);

    // ---- Set by the login answer.
    void SetAppleWarningStatus(int32_t value) override { Is_AppleLogWarning = value == 1; }
    void SetUserAuthType(const std::string& typeName, int32_t isFbLogin) override;
    bool IsFacebookLogin() const override { return AuthType == AUTH_TYPE::FACEBOOK; }

    // ---- Queries
    bool IsCheckLogin() const;
    bool IsCheckAutoLogin() const;
    static DeleteAccountPlatformType GetDeleteAccountType(AUTH_TYPE type);

    // ---- Roads
    void Try_Auth(bool isNeedData) override;
    void TryLogin();
    // The guest of this device may be pending deletion: "chk", a silent
    // "rmv" on "3001", then a login without data; `next` runs after it.
    void CheckDeleteGuest(std::function<void()> next);
    // The chosen platform account may be pending deletion: "chk"; on
    // "3001" the remaining-time popup (its cancel runs `next`).
    void CheckDeleteAccount(AUTH_TYPE kind, std::function<void()> next);
    void Try_FB_Login();
    void Try_AppleLogin();
    // The choice popup before the social login (or its disconnect); OK runs
    // Try_FB_Login, No runs `onNo`. Offline: the connection-lost popup.
    void ShowFBLoginPopup(std::function<void()> onNo) override;
    // The popup before the Apple login (with its warning after a social
    // login when the server asks for it); OK runs Try_AppleLogin.
    void ShowAppleLoginPopup();
    void FacebookLogout();
    void AllPlatformLogout();
    void ClearUserInfo();

    // The platform wrappers (the registry's, or the ones a test set).
    std::shared_ptr<FZ2::Social::FacebookManager> Facebook() const;
    std::shared_ptr<FZ2::Account::AppleLoginMgr> Apple() const;
    void SetPlatforms(std::shared_ptr<FZ2::Social::FacebookManager> facebook,
                      std::shared_ptr<FZ2::Account::AppleLoginMgr> apple);

    // "Connection Failed" with "Code <code>\n<text>" (stacked).
    static void ShowConnectionFailed(const std::string& code, const std::string& text);
    void RaiseAuthFailed(const std::string& kind, const std::string& error, bool cancelled);

private:
    std::shared_ptr<FZ2::Social::FacebookManager> facebook_;
    std::shared_ptr<FZ2::Account::AppleLoginMgr> apple_;
    std::map<uint64_t, FailedHandler> failedHandlers_;
    uint64_t nextHandler_ = 1;
};

// The identity fields of the current login for the request queue.
class LoginIdentity : public ILoginIdentity {
public:
    bool IsFacebookLogin() const override;
    std::string FacebookUserId() const override;
    std::string FacebookAccessToken() const override;
    bool IsAppleLogin() const override;
    std::string AppleUserId() const override;
    std::string AppleAccessToken() const override;
};

class UserInfoUtils {
public:
    // The social user id when logged in there, else the Apple user id, else
    // the game server's uid.
    static std::string GetUserId();
};

}  // namespace FZ2::Network
