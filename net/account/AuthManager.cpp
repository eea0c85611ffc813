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
#include "net/login/Protocol_m_json_mobile_auth.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {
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

uint64_t AuthManager::SubscribeAuthFailed(FailedHandler handler) {
    failedHandlers_.emplace(nextHandler_, std::move(handler));
    return nextHandler_++;
}

void AuthManager::UnsubscribeAuthFailed(uint64_t id) { failedHandlers_.erase(id); }

void AuthManager::RaiseAuthFailed(const std::string& kind, const std::string& error, bool cancelled) {
    const auto handlers = failedHandlers_;
    for (const auto& [id, handler] : handlers)
        if (handler) handler(kind, error, cancelled);
}

void AuthManager::SetUserAuthType(const std::string& typeName, int32_t isFbLogin) {
    std::string lower = typeName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    AuthType = lower == "fb" ? AUTH_TYPE::FACEBOOK : lower == "apple" ? AUTH_TYPE::APPLE : AUTH_TYPE::GUEST;
    Is_Connect_FB = isFbLogin == 1;
}

std::shared_ptr<FZ2::Social::FacebookManager> AuthManager::Facebook() const {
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

bool AuthManager::IsCheckAutoLogin() const { return IsCheckLogin() || FlagStatus::IS_GUEST_AUTO_LOGIN(); }

DeleteAccountPlatformType AuthManager::GetDeleteAccountType(AUTH_TYPE type) {
    switch (type) {
        case AUTH_TYPE::GUEST: return DeleteAccountPlatformType::Guest;
        case AUTH_TYPE::FACEBOOK: return DeleteAccountPlatformType::Facebook;
        case AUTH_TYPE::APPLE: return DeleteAccountPlatformType::Apple;
    }
    return DeleteAccountPlatformType::None;
}

void AuthManager::Try_Auth(bool isNeedData) {
    if (!QueueIsOnline()) return;
    Protocol_m_json_mobile_auth::Request(isNeedData);
}

void AuthManager::TryLogin() {
    GameStartDatas::isFirstLoading = true;
    if (!QueueIsOnline()) {
        GameStartDatas::isFirstLoading = false;
        OpenPopup(PopupType::ConnectLost, false);
        return;
    }
    auto fb = Facebook();
    if (fb && fb->IsLogin()) {
        LocalDataManager::ChangeUserID(Tarnwick::LocalData::StringHash(fb->UserId()));
        Data_Network record = MakeRecord("fb_login", ReservationType::Reservation, RequestType::FbLogin);
        QueueRecord(std::move(record));
        return;
    }
    auto apple = Apple();
    if (apple && apple->IsLogin()) {
        QueueRecord(MakeRecord("apple_login", ReservationType::Reservation, RequestType::AppleLogin));
        return;
    }
    Protocol_m_json_mobile_auth::Request(true);
}

void AuthManager::AllPlatformLogout() {
    FlagStatus::IS_GUEST_AUTO_LOGIN(false);
    if (auto apple = Apple()) apple->Logout();
    if (auto fb = Facebook(); fb && fb->IsLogin()) fb->Logout();
    DeleteAuthType = DeleteAccountPlatformType::Guest;
    ClearUserInfo();
}

void AuthManager::ClearUserInfo() {
    SaveTool::Delete("IS_FB_LOGIN_BY_GAME_INFO");
    SaveTool::Delete("UserID");
    LocalDataManager::UpdateUserId();
}

bool LoginIdentity::IsFacebookLogin() const {
    auto auth = AuthManager::Current();
    auto fb = auth ? auth->Facebook() : nullptr;
    return fb && fb->IsLogin();
}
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
    auto apple = auth ? auth->Apple() : nullptr;
    return apple ? apple->IdentityToken() : std::string();
}

std::string UserInfoUtils::GetUserId() {
    LoginIdentity identity;
    if (identity.IsFacebookLogin()) return identity.FacebookUserId();
    if (identity.IsAppleLogin()) return identity.AppleUserId();
    auto info = LocalDataManager::Load_USER_INFO();
    return info ? info->uid.value_or("") : std::string();
}

}  // namespace FZ2::Network
