#pragma once
// FacebookManager: the player's social-network login as the game keeps it
// (user id, name, access token, granted permissions, friends who play).
// The network itself is reached through an ISocialNetworkClient; without
// one (no social service configured) the player is never logged in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ports/NeighbourServices.h"

namespace FZ2::Social {

struct SocialFriend {
    std::string id, name, firstName, pictureUrl;
};

// The outside social service.
class ISocialNetworkClient {
public:
    virtual ~ISocialNetworkClient() = default;
    struct LoginResult {
        bool ok = false;
        bool cancelled = false;
        std::string error;
        std::string userId, userName, accessToken;
        std::vector<std::string> permissions;
    };
    virtual void Login(std::function<void(LoginResult)> done) = 0;
    virtual void Logout() {}
};

class FacebookManager : public FZ2::Ports::ISocialAccount {
public:
    bool IsLogin() const override { return isLogin_; }
    std::string UserName() const override { return isLogin_ ? userName_ : std::string(); }
    std::string UserId() const override { return isLogin_ ? userId_ : std::string(); }
    std::string AccessToken() const { return isLogin_ ? accessToken_ : std::string(); }
    bool IsPermission_Friends() const;

    void SetClient(std::shared_ptr<ISocialNetworkClient> client) { client_ = std::move(client); }
    // Logs in through the client; done(ok, error, cancelled).
    void Login(std::function<void(bool ok, const std::string& error, bool cancelled)> done);
    // Forgets the login (and tells the client); then calls done.
    void Logout(std::function<void()> done = {});

    // The friends the network lists and their ids joined by ",".
    void SetFriends(std::vector<SocialFriend> friends) { friends_ = std::move(friends); }
    const std::vector<SocialFriend>& GetFriendDataList() const { return friends_; }
    std::string GetFriendIdListByString() const;

private:
    std::shared_ptr<ISocialNetworkClient> client_;
    bool isLogin_ = false;
    std::string userId_, userName_, accessToken_;
    std::vector<std::string> permissions_;
    std::vector<SocialFriend> friends_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    FacebookManager() = default;
    FacebookManager(const FacebookManager&) = delete;
    FacebookManager& operator=(const FacebookManager&) = delete;
    ~FacebookManager() override { *alive_ = false; }
};

}  // namespace FZ2::Social
