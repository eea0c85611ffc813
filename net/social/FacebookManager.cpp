/*
 * Runs the sign-in, keeps the friends cache and sends app requests over an SDK that answers
 * through callbacks. Start-up goes from Init to Completion, which probes a kept login with /me and
 * continues to RefreshFriends, or to Login when the probe fails; a successful Login also ends in
 * RefreshFriends. That step reads the granted permissions and asks for the name and the friends
 * only when user_friends is granted. Callbacks that use the manager hold a weak reference to
 * alive_, which the destructor sets to false, so a late answer is dropped instead of reaching a
 * destroyed object.
 */
#include "net/social/FacebookManager.h"

#include <algorithm>

#include "app/registry/Manager.h"
#include "app/util/Log.h"
#include "engine/core/Engine.h"
#include "engine/http/HttpRequest.h"
#include "level/services/NeighbourServices.h"
#include "platform/Platform.h"

namespace FZ2::Social {

using Json = nlohmann::json;
using Voxtel::Util::Log;

namespace {

// Does nothing when no timeline controller is registered, so timing never blocks a login.
void Stopwatch(const std::string& name, bool start) {
    auto timeline = Voxtel::Manager::Get<FZ2::ITimelineController>();
    if (!timeline) return;
    if (start)
        timeline->StartStopwatch(name, {});
    else
        timeline->EndStopwatch(name);
}

// The raw result as a JSON object, or a null value.
Json ParseRaw(const std::string& raw) {
    // The false argument turns exceptions off: malformed text gives a discarded value, which is
    // not an object and so becomes null. Callers can then use contains() without a further check,
    // as it is false on null.
    Json j = Json::parse(raw, nullptr, false);
    return j.is_object() ? j : Json();
}

// A missing key and a value of another type both give "", so a numeric id counts as no id.
std::string TextOf(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Can be called again: the permission, name and friends are reset, but an SDK already present,
// including one given through SetSdk, is kept.
void FacebookManager::Initialize() {
    isPermissionFriends_ = false;
    userName_.clear();
    cachedFriendData_.clear();
    friendOrder_.clear();
    if (!sdk_) {
        auto desktop = std::make_shared<DesktopSocialSdk>(SocialSdkOptions::FromSettings(),
                                                          platform::Platform::Get().socialSignIn);
        desktop->SetRequestDialog(platform::Platform::Get().socialRequestDialog);
        sdk_ = desktop;
    }
    // Covers a desktop SDK made just above as well as one set beforehand. The lookup reads the
    // cache when it is called, so it also finds friends fetched later; the SDK is shared and may
    // outlive the manager, hence the alive check.
    if (auto* desktop = dynamic_cast<DesktopSocialSdk*>(sdk_.get())) {
        std::weak_ptr<bool> alive = alive_;
        desktop->SetNameOf([this, alive](const std::string& id) {
            auto live = alive.lock();
            return live && *live ? GetFriendFirstName(id) : std::string();
        });
    }
}

// This and the next two accessors also work before an SDK exists, giving false or "".
bool FacebookManager::IsLogin() const { return sdk_ && sdk_->IsLoggedIn(); }
std::string FacebookManager::UserId() const { return sdk_ ? sdk_->UserId() : std::string(); }
std::string FacebookManager::AccessToken() const { return sdk_ ? sdk_->AccessToken() : std::string(); }

// The presence of a key counts, not its value: {"cancelled":false} returns true. The loop does not
// stop at the first hit, so each key found is logged. A value that is not an object holds no
// error.
bool FacebookManager::IsCheck_RawResultError(const Json& result) {
    if (!result.is_object()) return false;
    bool any = false;
    for (const char* key : {"error_code", "cancelled", "error"}) {
        auto it = result.find(key);
        if (it == result.end()) continue;
        any = true;
        Log::Info(std::string("IsCheck_RawResultError / ") + key + ": " +
                  (it->is_string() ? it->get<std::string>() : it->dump()));
    }
    return any;
}

void FacebookManager::Init(InitResult initResult, LoginResult loginResult) {
    if (!sdk_) Initialize();
    // With the SDK already initialised the callbacks are served through Completion at once,
    // without a second SDK Init.
    if (sdk_->IsInitialized()) {
        Completion(std::move(initResult), std::move(loginResult));
        return;
    }
    // (The SDK's visibility handler, which stops the game clock while the
    // SDK hides the game, has nothing to do on the desktop: its sign-in is a
    // window of the game itself.)
    std::weak_ptr<bool> alive = alive_;
    // The lambda is mutable so that the captured callbacks can be moved on to Completion; it can
    // therefore deliver them only once.
    sdk_->Init([this, alive, initResult = std::move(initResult), loginResult = std::move(loginResult)]() mutable {
        if (auto live = alive.lock(); !live || !*live) return;
        Completion(std::move(initResult), std::move(loginResult));
    });
}

// Needs sdk_ to be set. initResult runs first, with either outcome; loginResult is dropped when
// initialisation failed or no user is logged in.
void FacebookManager::Completion(InitResult initResult, LoginResult loginResult) {
    const bool initialized = sdk_->IsInitialized();
    if (initResult) initResult(initialized);
    if (!initialized) return;
    Stopwatch("InitializeFacebook", false);
    sdk_->ActivateApp();
    if (!sdk_->IsLoggedIn()) return;
    Stopwatch("AutoLoginFacebook", true);
    // The token check. The token travels in the request's header.
    std::weak_ptr<bool> alive = alive_;
    // A login the SDK kept may carry a token that no longer works. Only the error of the answer
    // matters here, not its body. On failure the same loginResult goes into the interactive Login,
    // so the caller still hears one outcome.
    sdk_->GraphGet("/me", [this, alive, loginResult = std::move(loginResult)](const ISocialSdk::Answer& a) mutable {
        if (auto live = alive.lock(); !live || !*live) return;
        if (a.error.empty()) {
            RefreshFriends(std::move(loginResult));
            return;
        }
        Log::Warning("FacebookManager / the kept login's token does not work: " + a.error);
        Login(std::move(loginResult));
    });
}

void FacebookManager::Login(LoginResult loginResult) {
    if (!sdk_) Initialize();
    std::weak_ptr<bool> alive = alive_;
    sdk_->LogInWithReadPermissions({"user_friends"}, [this, alive, loginResult = std::move(loginResult)](
                                                         const ISocialSdk::Answer& a) mutable {
        if (auto live = alive.lock(); !live || !*live) return;
        bool failed = false;
        // A login fails in three ways: the SDK reports an error, the raw result holds an error
        // key, or the SDK still has no logged-in user afterwards. A raw result that does not parse
        // is no failure by itself, because ParseRaw turns it into null.
        if (!a.error.empty()) {
            Log::Warning("FacebookManager / Login error: " + a.error);
            failed = true;
        } else if (IsCheck_RawResultError(ParseRaw(a.rawResult))) {
            failed = true;
        }
        if (failed || !sdk_->IsLoggedIn()) {
            // The SDK's own error text wins over the generic ones. With an empty error and
            // cancelled set, the caller gets (false, "cancelled", true).
            if (loginResult) loginResult(false, a.error.empty() ? (a.cancelled ? "cancelled" : "login failed") : a.error,
                                         a.cancelled);
            return;
        }
        RefreshFriends(std::move(loginResult));
    });
}

// Runs after the login itself has succeeded, so loginResult gets true even when the permissions or
// the friends could not be read.
void FacebookManager::RefreshFriends(LoginResult loginResult) {
    std::weak_ptr<bool> alive = alive_;
    sdk_->GraphGet("/me/permissions", [this, alive,
                                       loginResult = std::move(loginResult)](const ISocialSdk::Answer& a) mutable {
        if (auto live = alive.lock(); !live || !*live) return;
        if (!a.error.empty()) Log::Warning("FacebookManager / permissions: " + a.error);
        Json answer = ParseRaw(a.rawResult);
        // On an error, or without a data array, the flag keeps its former value and the steps
        // below go by that.
        if (a.error.empty() && answer.contains("data") && answer["data"].is_array()) {
            // The answer is the whole list: a permission taken back is gone.
            isPermissionFriends_ = false;
            for (const auto& entry : answer["data"]) {
                // The object test must come first, since value() throws on anything else.
                // Malformed entries are skipped and the rest still count.
                if (!entry.is_object() || !entry.value("permission", Json()).is_string()) continue;
                const std::string permission = entry["permission"];
                const std::string status = TextOf(entry, "status");
                Log::Info("User Permissions: " + permission + ", " + status);
                if (permission == "user_friends" && status == "granted") isPermissionFriends_ = true;
            }
        }
        if (!isPermissionFriends_) {
            if (loginResult) loginResult(true, "", false);
            return;
        }
        // The name and the friends are requested side by side, and loginResult waits only for the
        // friends. The name may therefore still be the old one when loginResult runs. A failed
        // name request stores "".
        Request_UserName(UserId(), [this, alive](const std::string& name) {
            if (auto live = alive.lock(); live && *live) userName_ = name;
        });
        // Needs no alive check of its own, because Request_FriendList tests it before calling
        // back. The success flag and the list are ignored on purpose of the result: the login
        // stands without them.
        Request_FriendList([loginResult = std::move(loginResult)](bool, const std::vector<FB_Friends_Data>&) {
            Stopwatch("AutoLoginFacebook", false);
            if (loginResult) loginResult(true, "", false);
        });
    });
}

void FacebookManager::Request_FriendList(FriendListResult callback) {
    // The permission flag is set by RefreshFriends, so a call before that has finished is refused,
    // with the callback run at once.
    if (!isPermissionFriends_ || !sdk_) {
        Log::Error("GetFriendList / Need Friend Permission");
        if (callback) callback(false, {});
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    sdk_->GraphGet("/me/friends?fields=id,name,first_name,picture&offset=0&limit=" + std::to_string(kFriendsPageLimit),
                   [this, alive, callback = std::move(callback)](const ISocialSdk::Answer& a) {
                       if (auto live = alive.lock(); !live || !*live) return;
                       bool ok = false;
                       if (!a.error.empty()) {
                           Log::Warning("CallBack_Request_FriendList / Result Error : " + a.error);
                       } else {
                           Json raw = Json::parse(a.rawResult, nullptr, false);
                           // Three outcomes follow. An error, in the answer or as a key in the raw
                           // result, keeps the old cache, and the callback gets false together
                           // with those old friends. An answer without a data array empties the
                           // cache and gives false. A data array replaces the cache and gives
                           // true, even when it is empty.
                           if (raw.is_object() && IsCheck_RawResultError(raw)) {
                               // The cache stays as it was.
                           } else {
                               // cachedFriendData_ and friendOrder_ hold the same ids and must be
                               // cleared and filled together.
                               cachedFriendData_.clear();
                               friendOrder_.clear();
                               if (!raw.is_object() || !raw.contains("data") || !raw["data"].is_array()) {
                                   Log::Warning("CallBack_Request_FriendList / RawResult Parse Failed!");
                               } else {
                                   ok = true;
                                   for (const auto& f : raw["data"]) {
                                       // One page of at most the limit, whatever the answer holds.
                                       if (static_cast<int>(friendOrder_.size()) >= kFriendsPageLimit) break;
                                       if (!f.is_object()) continue;
                                       FB_Friends_Data d;
                                       d.id = TextOf(f, "id");
                                       // The first entry with an id wins, and skipped entries do
                                       // not count towards the limit: ids "7", "", "7", "9" leave
                                       // "7" and "9".
                                       if (d.id.empty() || cachedFriendData_.count(d.id)) continue;
                                       d.name = TextOf(f, "name");
                                       d.first_name = TextOf(f, "first_name");
                                       // The picture is optional at both levels; without it the
                                       // friend is kept with an empty url and is_silhouette false.
                                       if (auto p = f.find("picture"); p != f.end() && p->is_object()) {
                                           if (auto pd = p->find("data"); pd != p->end() && pd->is_object()) {
                                               d.picture.data.url = TextOf(*pd, "url");
                                               auto s = pd->find("is_silhouette");
                                               d.picture.data.is_silhouette = s != pd->end() && s->is_boolean() &&
                                                                              s->get<bool>();
                                           }
                                       }
                                       // Must come before the next line, which moves d and its id
                                       // away.
                                       friendOrder_.push_back(d.id);
                                       cachedFriendData_.emplace(d.id, std::move(d));
                                   }
                               }
                           }
                       }
                       if (callback) callback(ok, GetFriendDataList());
                   });
}

// Gives "" for each kind of failure. The answer handler uses only the callback and nothing of the
// manager, so it needs no alive check.
void FacebookManager::Request_UserName(const std::string& id, std::function<void(const std::string&)> callback) {
    if (!sdk_) {
        if (callback) callback("");
        return;
    }
    // The id becomes part of the path, so it is escaped to keep characters such as "/" or "?" from
    // changing the request.
    sdk_->GraphGet("/" + engine::UrlEscape(id) + "?fields=first_name",
                   [callback = std::move(callback)](const ISocialSdk::Answer& a) {
                       std::string name;
                       Json raw = Json::parse(a.rawResult, nullptr, false);
                       if (a.error.empty() && raw.is_object()) {
                           const bool hasName = raw.contains("first_name") && raw["first_name"].is_string();
                           // An answer with neither an error nor a name gives "".
                           if (hasName && (!IsCheck_RawResultError(raw) || raw.contains("first_name")))
                               name = raw["first_name"];
                       }
                       if (callback) callback(name);
                   });
}

void FacebookManager::Logout(std::function<void()> done) {
    if (!IsLogin()) return;
    sdk_->LogOut();
    if (!done) return;
    // Without an engine there is nothing to run the delay, so the callback runs at once.
    if (!engine::Engine::HasInstance()) {
        done();
        return;
    }
    // The values go in as parameters, not captures: a coroutine copies its parameters into its
    // frame, while the lambda object is gone after this statement and its captures with it. If the
    // manager is destroyed during the wait, the callback is not run.
    engine::Engine::Instance().StartRoutine(
        [](std::weak_ptr<bool> alive, std::function<void()> d, double wait) -> engine::Routine {
            co_await engine::WaitSeconds(wait);
            if (auto live = alive.lock(); live && *live) d();
        }(alive_, std::move(done), LogoutCallbackDelay));
}

// Walks friendOrder_ because the map is sorted by id and would lose the order of the graph's
// answer. The entries are copies.
std::vector<FacebookManager::FB_Friends_Data> FacebookManager::GetFriendDataList() const {
    std::vector<FB_Friends_Data> list;
    list.reserve(friendOrder_.size());
    for (const auto& id : friendOrder_)
        if (auto it = cachedFriendData_.find(id); it != cachedFriendData_.end()) list.push_back(it->second);
    return list;
}

std::vector<std::string> FacebookManager::GetFriendIdList() const { return friendOrder_; }

std::string FacebookManager::GetFriendIdListByString() const {
    std::string text;
    for (const auto& id : friendOrder_) text += (text.empty() ? "" : ", ") + id;
    return text;
}

// An unknown id gives "", the same as a friend without a first name.
std::string FacebookManager::GetFriendFirstName(const std::string& id) const {
    auto it = cachedFriendData_.find(id);
    return it == cachedFriendData_.end() ? std::string() : it->second.first_name;
}

std::string FacebookManager::GetFriendFullName(const std::string& id) const {
    auto it = cachedFriendData_.find(id);
    return it == cachedFriendData_.end() ? std::string() : it->second.name;
}

void FacebookManager::AppRequest(const std::vector<std::string>& friendIds, const std::string& title,
                                 const std::string& message, int32_t sendType, AppRequestResult callback) {
    AppRequest(friendIds, {}, title, message, sendType, std::move(callback));
}

void FacebookManager::AppRequest(const std::vector<std::string>& friendIds, const std::vector<std::string>& filters,
                                 const std::string& title, const std::string& message, int32_t sendType,
                                 AppRequestResult callback) {
    // A negative sendType is shown as "None" in the log only; the callback gets the number
    // unchanged.
    Log::Info("AppRequest / FriendCnt : " + std::to_string(friendIds.size()) + ", Title : " + title + ", Msg : " +
              message + ", SendType : " + (sendType < 0 ? std::string("None") : std::to_string(sendType)) +
              ", Callback : " + (callback ? "AppRequestResult" : "Null"));
    if (!sdk_) {
        if (callback) callback(false, sendType, "");
        return;
    }
    // The handler captures no manager, and IsCheck_RawResultError is static, so the caller is
    // answered even if the manager is gone by then.
    sdk_->AppRequest(message, friendIds, filters, title,
                     [sendType, callback = std::move(callback)](const ISocialSdk::Answer& a) {
                         Log::Info("AppRequest / RawResult : " + a.rawResult);
                         bool ok = false;
                         std::string recipients;
                         if (!a.error.empty()) {
                             Log::Warning("AppRequest / Result Error : " + a.error);
                         } else {
                             Json raw = Json::parse(a.rawResult, nullptr, false);
                             // The recipients may come as an array or as one string, and both
                             // reach the callback as text.
                             if (raw.is_object() && !IsCheck_RawResultError(raw)) {
                                 auto to = raw.find("to");
                                 if (to != raw.end() && to->is_array()) {
                                     // Each id is added with a comma and the last comma is then
                                     // removed: ["12","34"] gives "12,34," and then "12,34".
                                     // Elements that are not strings are skipped.
                                     for (const auto& id : *to)
                                         if (id.is_string()) recipients += id.get<std::string>() + ",";
                                     if (!recipients.empty()) recipients.pop_back();
                                     // An empty list reached nobody.
                                     ok = !recipients.empty();
                                 } else if (to != raw.end() && to->is_string()) {
                                     recipients = to->get<std::string>();
                                     ok = true;
                                 }
                             }
                         }
                         if (callback) callback(ok, sendType, recipients);
                     });
}

}  // namespace FZ2::Social
