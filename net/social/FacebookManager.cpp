#include "net/social/FacebookManager.h"

#include <algorithm>

namespace FZ2::Social {

bool FacebookManager::IsPermission_Friends() const {
    return isLogin_ && std::find(permissions_.begin(), permissions_.end(), "user_friends") != permissions_.end();
}

void FacebookManager::Login(std::function<void(bool, const std::string&, bool)> done) {
    if (!client_) {
        if (done) done(false, "no social network service", false);
        return;
    }
    client_->Login([this, done, alive = std::weak_ptr<bool>(alive_)](ISocialNetworkClient::LoginResult r) {
        if (auto a = alive.lock(); !a || !*a) return;
        if (r.ok && !r.userId.empty() && !r.accessToken.empty()) {
            isLogin_ = true;
            userId_ = r.userId;
            userName_ = r.userName;
            accessToken_ = r.accessToken;
            permissions_ = r.permissions;
        }
        const bool ok = r.ok && isLogin_;
        if (done) done(ok, ok ? std::string() : (r.error.empty() ? "login failed" : r.error), r.cancelled);
    });
}

void FacebookManager::Logout(std::function<void()> done) {
    if (client_) client_->Logout();
    isLogin_ = false;
    userId_.clear();
    userName_.clear();
    accessToken_.clear();
    permissions_.clear();
    friends_.clear();
    if (done) done();
}

std::string FacebookManager::GetFriendIdListByString() const {
    std::string text;
    for (const auto& f : friends_) {
        if (!text.empty()) text += ",";
        text += f.id;
    }
    return text;
}

}  // namespace FZ2::Social
