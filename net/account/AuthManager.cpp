/*
 * Runs the account flows: start-up login, switching to Facebook or Apple, and logging out to a
 * guest. A switch is a chain of callbacks: a popup asks the player, CheckDeleteGuest signs the
 * guest in again, the platform signs in, CheckDeleteAccount looks for a pending deletion, and only
 * then does the platform's login command go out. A failed step stops the chain. LoginIdentity and
 * UserInfoUtils read the resulting identity for other code through AuthManager::Current().
 */
#include "net/account/AuthManager.h"

#include <algorithm>
#include <cctype>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "app/util/Log.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "data/store/StringHash.h"
#include "net/account/Protocol_m_json_set_withdraw.h"
#include "net/login/LoginCommands.h"
#include "net/login/Protocol_m_json_mobile_auth.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {
// Holds the manager set by SetCurrent. It is weak, so once that manager is destroyed Current()
// falls back to the registry by itself.
std::weak_ptr<AuthManager>& TestCurrent() {
    static std::weak_ptr<AuthManager> current;
    return current;
}
}  // namespace

std::shared_ptr<AuthManager> AuthManager::Current() {
    if (auto set = TestCurrent().lock()) return set;
    return Voxtel::Manager::Get<AuthManager>();
}

void AuthManager::SetCurrent(std::weak_ptr<AuthManager> manager) { TestCurrent() = std::move(manager); }

// Returns the id that UnsubscribeAuthFailed needs. The handler is stored under the current number
// and the counter then moves on, so two subscriptions get different ids.
uint64_t AuthManager::SubscribeAuthFailed(FailedHandler handler) {
    failedHandlers_.emplace(nextHandler_, std::move(handler));
    return nextHandler_++;
}

void AuthManager::UnsubscribeAuthFailed(uint64_t id) { failedHandlers_.erase(id); }

void AuthManager::RaiseAuthFailed(const std::string& kind, const std::string& error, bool cancelled) {
    // Works on a copy, so a handler may subscribe or unsubscribe during the call without upsetting
    // the loop. A handler removed by an earlier one is still called this time.
    const auto handlers = failedHandlers_;
    for (const auto& [id, handler] : handlers)
        if (handler) handler(kind, error, cancelled);
}

// The type name is compared without regard to case: "FB" becomes "fb" and gives FACEBOOK. Any name
// other than "fb" or "apple", an empty one included, counts as GUEST. Is_Connect_FB is set apart
// from the type and is true only for exactly 1.
void AuthManager::SetUserAuthType(const std::string& typeName, int32_t isFbLogin) {
    std::string lower = typeName;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    AuthType = lower == "fb" ? AUTH_TYPE::FACEBOOK : lower == "apple" ? AUTH_TYPE::APPLE : AUTH_TYPE::GUEST;
    Is_Connect_FB = isFbLogin == 1;
}

std::shared_ptr<FZ2::Social::FacebookManager> AuthManager::Facebook() const {
    // A service given through SetPlatforms wins over the registered one; passing null there brings
    // the registry lookup back.
    if (facebook_) return facebook_;
    return Voxtel::Manager::Get<FZ2::Social::FacebookManager>();
}

std::shared_ptr<FZ2::Account::AppleLoginMgr> AuthManager::Apple() const {
    if (apple_) return apple_;
    return Voxtel::Manager::Get<FZ2::Account::AppleLoginMgr>();
}

void AuthManager::SetPlatforms(std::shared_ptr<FZ2::Social::FacebookManager> facebook,
                               std::shared_ptr<FZ2::Account::AppleLoginMgr> apple) {
    facebook_ = std::move(facebook);
    apple_ = std::move(apple);
}

bool AuthManager::IsCheckLogin() const {
    auto fb = Facebook();
    auto apple = Apple();
    return (fb && fb->IsLogin()) || (apple && apple->IsLogin());
}

// True for a guest too, once the guest auto-login flag is set.
bool AuthManager::IsCheckAutoLogin() const { return IsCheckLogin() || FlagStatus::IS_GUEST_AUTO_LOGIN(); }

DeleteAccountPlatformType AuthManager::GetDeleteAccountType(AUTH_TYPE type) {
    switch (type) {
        case AUTH_TYPE::GUEST: return DeleteAccountPlatformType::Guest;
        case AUTH_TYPE::FACEBOOK: return DeleteAccountPlatformType::Facebook;
        case AUTH_TYPE::APPLE: return DeleteAccountPlatformType::Apple;
    }
    // Reached only by a value outside the three named types.
    return DeleteAccountPlatformType::None;
}

void AuthManager::Try_Auth(bool isNeedData) {
    if (!QueueIsOnline()) return;
    Protocol_m_json_mobile_auth::Request(isNeedData);
}

// Picks one login command by the sessions already held: Facebook first, then Apple, then the
// device's guest login. With both platforms signed in, only the Facebook request is sent.
void AuthManager::TryLogin() {
    GameStartDatas::isFirstLoading = true;
    if (!QueueIsOnline()) {
        // Set back because no login was started.
        GameStartDatas::isFirstLoading = false;
        OpenPopup(PopupType::ConnectLost, false);
        return;
    }
    auto fb = Facebook();
    if (fb && fb->IsLogin()) {
        // The local data is switched to this Facebook user, by a hash of the user id, before the
        // request is sent.
        LocalDataManager::ChangeUserID(Tarnwick::LocalData::StringHash(fb->UserId()));
        Protocol_m_json_fb_login::Request();
        return;
    }
    auto apple = Apple();
    if (apple && apple->IsLogin()) {
        Protocol_m_json_apple_login::Request();
        return;
    }
    Protocol_m_json_mobile_auth::Request(true);
}

void AuthManager::ShowConnectionFailed(const std::string& code, const std::string& text) {
    if (auto popups = Voxtel::Manager::Get<PopupManager>())
        popups->Show_MsgPopup_OK("Connection Failed", "Code " + code + "\n" + text, {}, true);
}

// Makes sure the guest account is usable before a platform sign-in: asks whether it is marked for
// deletion, cancels that if so, signs the guest in, then runs next. On an error other than "3001"
// a popup is shown and next does not run.
void AuthManager::CheckDeleteGuest(std::function<void()> next) {
    auto loginThenNext = [next] {
        // Subscribed before Try_Auth sends the request, so the answer cannot be missed. next runs
        // only if the response was applied.
        Protocol_m_json_mobile_auth::SubscribeResponse([next](bool applied) {
            if (applied && next) next();
        });
        if (auto auth = AuthManager::Current()) auth->Try_Auth(false);
    };
    Protocol_m_json_set_withdraw::RequestWhenCheckGuest(
        loginThenNext, [loginThenNext](const std::string& code, const std::string& text) {
            // Code "3001" is the one error that leads on to cancelling the deletion; "3002", for
            // example, would show the popup and end here.
            if (code != "3001") {
                ShowConnectionFailed(code, text);
                return;
            }
            // The same loginThenNext follows a successful cancel, so both ways end in one guest
            // login.
            Protocol_m_json_set_withdraw::RequestWhenCancelGuestDeletion(
                loginThenNext, [](const std::string& c, const std::string& t) { ShowConnectionFailed(c, t); });
        });
}

// On success next runs directly. On "3001" it is handed to the DeleteAccountLeft popup with the
// remaining seconds, so it is then up to that popup whether the login goes on. Other codes show
// the connection popup and drop next.
void AuthManager::CheckDeleteAccount(AUTH_TYPE kind, std::function<void()> next) {
    std::weak_ptr<AuthManager> self = AuthManager::Current();
    Protocol_m_json_set_withdraw::RequestWhenCheckAccount(
        kind, next, [kind, next, self](const std::string& code, const std::string& text) {
            if (code != "3001") {
                ShowConnectionFailed(code, text);
                return;
            }
            // Set before the popup opens, so the type of the account in question is already in
            // place when it shows.
            if (auto auth = self.lock()) auth->DeleteAuthType = GetDeleteAccountType(kind);
            int64_t seconds = 0;
            try {
                // The server's text carries the remaining seconds: "3600" gives 3600. Text with no
                // leading number, or a number too large for the type, throws and leaves 0, and the
                // popup still opens.
                seconds = std::stoll(text);
            } catch (const std::exception&) {
                Log::Warning("AuthManager / remain_sec is not a number");
            }
            if (auto popups = Voxtel::Manager::Get<PopupManager>())
                popups->TurnOn(PopupType::DeleteAccountLeft, std::make_shared<DeleteLeftPayload>(seconds, next), false);
        });
}

// Works as a switch: with a Facebook session it disconnects and returns to the guest, without one
// it signs in. Callers that want a fresh sign-in must therefore log out first.
void AuthManager::Try_FB_Login() {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->ShowLoadingPopup(LoadingType::None);
    CheckDeleteGuest([] {
        auto auth = AuthManager::Current();
        auto fb = auth ? auth->Facebook() : nullptr;
        if (!fb) return;
        if (fb->IsLogin()) {
            // The callback holds the manager strongly, so it stays alive until the logout answers.
            fb->Logout([auth] {
                // The saved user is cleared before Try_Auth asks for the guest's data, so the
                // request does not start with the old user id still saved.
                auth->ClearUserInfo();
                auth->Try_Auth(true);
                auth->DeleteAuthType = DeleteAccountPlatformType::Guest;
                HideLoading();
            });
            return;
        }
        fb->Login([auth](bool ok, const std::string& error, bool cancelled) {
            if (!ok) {
                // The loading popup opened at the start has to be closed on this way out, before
                // the listeners hear of the failure.
                HideLoading();
                auth->RaiseAuthFailed("Facebook", error, cancelled);
                return;
            }
            auth->CheckDeleteAccount(AUTH_TYPE::FACEBOOK, [auth] {
                auth->DeleteAuthType = DeleteAccountPlatformType::Facebook;
                // Checked again because a popup may have stood between the sign-in and this point,
                // and the session may have ended meanwhile.
                if (auto fb = auth->Facebook(); fb && fb->IsLogin())
                    LocalDataManager::ChangeUserID(Tarnwick::LocalData::StringHash(fb->UserId()));
                Protocol_m_json_fb_login::Request();
            });
        });
    });
}

// Same chain as Try_FB_Login but without the disconnect branch: it signs in whatever the current
// state.
void AuthManager::Try_AppleLogin() {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->ShowLoadingPopup(LoadingType::None);
    CheckDeleteGuest([] {
        auto auth = AuthManager::Current();
        auto apple = auth ? auth->Apple() : nullptr;
        if (!apple) return;
        apple->Login([auth](bool ok, const std::string& error) {
            if (!ok) {
                HideLoading();
                // Apple's callback has no cancelled flag, so false is passed; a cancel shows only
                // in the error text.
                auth->RaiseAuthFailed("Apple", error, false);
                return;
            }
            auth->CheckDeleteAccount(AUTH_TYPE::APPLE, [auth] {
                auth->DeleteAuthType = DeleteAccountPlatformType::Apple;
                Protocol_m_json_apple_login::Request();
            });
        });
    });
}

// One popup serves both directions, since Try_FB_Login decides by the session what a "yes" does;
// the texts follow the same test. onNo runs only when the player declines, not when the popup
// cannot be shown.
void AuthManager::ShowFBLoginPopup(std::function<void()> onNo) {
    if (!QueueIsOnline()) {
        OpenPopup(PopupType::ConnectLost, false);
        return;
    }
    std::string title = "Switch account";
    std::string text = "Do you really want to \nswitch accounts?\nYour game progress \nwill be integrated.";
    if (auto fb = Facebook(); fb && fb->IsLogin()) {
        // Keeps IsCheckAutoLogin true after the Facebook session is gone, so the player can go on
        // as a guest.
        FlagStatus::IS_GUEST_AUTO_LOGIN(true);
        title = "Disconnect account";
        text = "Do you really want to \ndisconnect your account?";
    }
    auto popups = Voxtel::Manager::Get<PopupManager>();
    if (!popups) return;
    // Weak, so a popup left open does not keep the manager alive.
    std::weak_ptr<AuthManager> self = AuthManager::Current();
    popups->Show_MsgPopup_Choice(
        title, text,
        [self] {
            if (auto auth = self.lock()) auth->Try_FB_Login();
        },
        [onNo] {
            if (onNo) onNo();
        });
}

void AuthManager::ShowAppleLoginPopup() {
    if (auto apple = Apple(); apple && apple->IsLogin()) return;
    if (!QueueIsOnline()) {
        OpenPopup(PopupType::ConnectLost, false);
        return;
    }
    std::string title = "Switch account";
    std::string text = "Do you really want to \nswitch accounts?\nYour game progress \nwill be integrated.";
    auto kind = PopUp_SimpleMsg::MsgType::Accept;
    // Both conditions are needed for the warning: the account type is Facebook and
    // Is_AppleLogWarning is set. Otherwise the usual switch text is shown.
    if (AuthType == AUTH_TYPE::FACEBOOK && Is_AppleLogWarning) {
        title = "Warning";
        text = "You have previously logged \n into your Facebook account\n on this device. Do you really\nwant to sign in\n with Apple?";
        kind = PopUp_SimpleMsg::MsgType::Warning;
    }
    auto popups = Voxtel::Manager::Get<PopupManager>();
    if (!popups) return;
    std::weak_ptr<AuthManager> self = AuthManager::Current();
    popups->Show_MsgPopup(title, text, "It does not save your previous\n game progress",
                          [self] {
                              if (auto auth = self.lock()) auth->Try_AppleLogin();
                          },
                          kind);
}

// Disconnects without asking and goes straight back to the guest. Unlike Try_FB_Login it passes no
// callback to Logout, so the steps below run at once. Does nothing without a Facebook session.
void AuthManager::FacebookLogout() {
    auto fb = Facebook();
    if (!fb || !fb->IsLogin()) return;
    fb->Logout();
    ClearUserInfo();
    Try_Auth(true);
    DeleteAuthType = DeleteAccountPlatformType::Guest;
    HideLoading();
}

// Leaves the player signed out: the guest flag is cleared as well and no new login is requested,
// so IsCheckAutoLogin turns false once the platforms are logged out.
void AuthManager::AllPlatformLogout() {
    FlagStatus::IS_GUEST_AUTO_LOGIN(false);
    // Called even when Apple is not signed in, which also drops a sign-in still waiting for its
    // answer.
    if (auto apple = Apple()) apple->Logout();
    if (auto fb = Facebook(); fb && fb->IsLogin()) fb->Logout();
    DeleteAuthType = DeleteAccountPlatformType::Guest;
    ClearUserInfo();
}

void AuthManager::ClearUserInfo() {
    SaveTool::Delete("IS_FB_LOGIN_BY_GAME_INFO");
    SaveTool::Delete("UserID");
    // Comes last, after the saved "UserID" has been deleted.
    LocalDataManager::UpdateUserId();
}

// LoginIdentity keeps no state; each question goes to the current manager. With no manager or
// platform the answer is false or an empty string.
bool LoginIdentity::IsFacebookLogin() const {
    auto auth = AuthManager::Current();
    auto fb = auth ? auth->Facebook() : nullptr;
    return fb && fb->IsLogin();
}
// Does not check the session, so ask IsFacebookLogin first, as GetUserId does.
std::string LoginIdentity::FacebookUserId() const {
    auto auth = AuthManager::Current();
    auto fb = auth ? auth->Facebook() : nullptr;
    return fb ? fb->UserId() : std::string();
}
std::string LoginIdentity::FacebookAccessToken() const {
    auto auth = AuthManager::Current();
    auto fb = auth ? auth->Facebook() : nullptr;
    return fb ? fb->AccessToken() : std::string();
}
bool LoginIdentity::IsAppleLogin() const {
    auto auth = AuthManager::Current();
    auto apple = auth ? auth->Apple() : nullptr;
    return apple && apple->IsLogin();
}
std::string LoginIdentity::AppleUserId() const {
    auto auth = AuthManager::Current();
    auto apple = auth ? auth->Apple() : nullptr;
    return apple ? apple->UserId() : std::string();
}
std::string LoginIdentity::AppleAccessToken() const {
    auto auth = AuthManager::Current();
    // Apple's identity token serves as the access token here. It is empty when the session was
    // restored at start-up, until a new sign-in brings one.
    auto apple = auth ? auth->Apple() : nullptr;
    return apple ? apple->IdentityToken() : std::string();
}

// Looks in the same order as TryLogin: Facebook, then Apple, then the locally saved user. The
// result is empty when there is no saved user or it has no uid.
std::string UserInfoUtils::GetUserId() {
    LoginIdentity identity;
    if (identity.IsFacebookLogin()) return identity.FacebookUserId();
    if (identity.IsAppleLogin()) return identity.AppleUserId();
    auto info = LocalDataManager::Load_USER_INFO();
    return info ? info->uid.value_or("") : std::string();
}

}  // namespace FZ2::Network
