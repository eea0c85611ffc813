#pragma once
// FacebookManager: the game's side of the social network. It initialises the
// SDK once, continues a login the SDK kept (checking that the token still
// works), logs in with the friends permission, keeps the player's first name
// and the friends who play, sends app requests (gifts, asks, invitations)
// and logs out. Everything else asks it for the login state, the user id,
// the access token and the friends; the request queue puts the id and the
// token into the common form fields.
//
// The SDK is an ISocialSdk (DesktopSocialSdk unless a test sets another).
// Every graph failure is logged and becomes a false flag or an empty value;
// nothing here opens a popup. Logging never shows the access token.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ports/NeighbourServices.h"
#include "app/registry/LifecycleHooks.h"
#include "data/store/LocalDataManager.h"
#include "net/social/SocialSdk.h"

namespace FZ2::Social {

class FacebookManager : public FZ2::Ports::ISocialAccount,
                        public Tarnwick::LocalData::ISocialLogin,
                        public Voxtel::IInitializable {
public:
    // Graph answer records (field names are the JSON keys).
    struct FB_Friends_Pictrue_Data {
        bool is_silhouette = false;
        std::string url;
    };
    struct FB_Friends_Pictrue {
        FB_Friends_Pictrue_Data data;
    };
    struct FB_Friends_Data {
        std::string name, id, first_name;
        FB_Friends_Pictrue picture;
    };
    struct FB_Friends {
        std::vector<FB_Friends_Data> data;
    };

    using InitResult = std::function<void(bool initialized)>;
    using LoginResult = std::function<void(bool ok, const std::string& error, bool cancelled)>;
    using FriendListResult = std::function<void(bool ok, const std::vector<FB_Friends_Data>& friends)>;
    using AppRequestResult = std::function<void(bool ok, int32_t sendType, const std::string& recipients)>;

    // The one page of friends asked for.
    static constexpr int kFriendsPageLimit = 1000;

    FacebookManager() = default;
    FacebookManager(const FacebookManager&) = delete;
    FacebookManager& operator=(const FacebookManager&) = delete;
    ~FacebookManager() override { *alive_ = false; }

    // Initialise hook: no permission, no name, an empty friends cache (and
    // the desktop SDK when none was set).
    void Initialize() override;
    // The SDK to use (tests; before Initialize or instead of it).
    void SetSdk(std::shared_ptr<ISocialSdk> sdk) { sdk_ = std::move(sdk); }
    const std::shared_ptr<ISocialSdk>& Sdk() const { return sdk_; }

    // ---- Login state (read from the SDK's current token each time).
    bool IsLogin() const override;
    std::string UserId() const override;
    std::string AccessToken() const override;
    std::string UserName() const override { return IsLogin() ? userName_ : std::string(); }
    bool IsPermission_Friends() const { return isPermissionFriends_; }

    // ---- Roads
    // Start-up: initialises the SDK (once) and continues a kept login;
    // initResult(initialized), then loginResult only when a user was logged in.
    void Init(InitResult initResult, LoginResult loginResult);
    // Interactive login with the friends permission, then the friends refresh.
    void Login(LoginResult loginResult);
    // Logs out when logged in; `done` runs 0.3 s later. Not logged in:
    // nothing happens and `done` is not run.
    void Logout(std::function<void()> done = {});
    void Request_FriendList(FriendListResult callback);
    void Request_UserName(const std::string& id, std::function<void(const std::string&)> callback);

    // ---- Friends cache
    std::vector<FB_Friends_Data> GetFriendDataList() const;
    std::vector<std::string> GetFriendIdList() const;
    // The ids joined with ", " ("" when the cache is empty).
    std::string GetFriendIdListByString() const;
    std::string GetFriendFirstName(const std::string& id) const;
    std::string GetFriendFullName(const std::string& id) const;
    const std::map<std::string, FB_Friends_Data>& cachedFriendData_Dic() const { return cachedFriendData_; }

    // ---- App requests; the send type is only carried to the callback and the log.
    void AppRequest(const std::vector<std::string>& friendIds, const std::string& title, const std::string& message,
                    int32_t sendType, AppRequestResult callback);
    void AppRequest(const std::vector<std::string>& friendIds, const std::vector<std::string>& filters,
                    const std::string& title, const std::string& message, int32_t sendType,
                    AppRequestResult callback);

    // True when the parsed raw result holds "error_code", "cancelled" or "error".
    static bool IsCheck_RawResultError(const nlohmann::json& result);

    // Seconds between a logout and its callback.
    inline static double LogoutCallbackDelay = 0.3;

private:
    void Completion(InitResult initResult, LoginResult loginResult);
    void RefreshFriends(LoginResult loginResult);

    std::shared_ptr<ISocialSdk> sdk_;
    std::string userName_;
    bool isPermissionFriends_ = false;
    std::map<std::string, FB_Friends_Data> cachedFriendData_;
    std::vector<std::string> friendOrder_;  // the order the graph listed them
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace FZ2::Social
