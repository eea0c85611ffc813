/*
 * Signs a player in over two HTTP requests with a choice in between. SignIn fetches the account
 * list, hands it to the chooser window, and passes the picked id to Grant, which turns the
 * service's answer into the result. The caller's callback and permissions are moved from one
 * step's closure into the next, so each step either answers the caller or hands that duty on.
 * Every asynchronous step first checks alive_ and falls silent once this object is gone.
 */
#include "platform/social/DesktopSocialSignIn.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpSystem.h"
#include "platform/PlatformSettings.h"

namespace platform {

using engine::Log;
using Json = nlohmann::json;

SocialSignInOptions SocialSignInOptions::FromSettings(std::string graphUrl, std::string caFile) {
    const Json section = PlatformSettings::Section("social_sign_in");
    SocialSignInOptions o;
    o.graphUrl = PlatformSettings::GetString(section, "social_sign_in", "graph", graphUrl);
    o.caFile = PlatformSettings::GetString(section, "social_sign_in", "ca_file", caFile);
    while (!o.graphUrl.empty() && o.graphUrl.back() == '/') o.graphUrl.pop_back();
    return o;
}

std::string SocialSignInOptions::GraphOf(std::string_view serverUrl) {
    return PlatformSettings::ServiceOnHostOf(serverUrl, "/graph");
}

DesktopSocialSignIn::DesktopSocialSignIn(SocialSignInOptions options) : options_(std::move(options)) {}
// Callbacks hold alive_ weakly and may run after this object; a false or expired flag tells them
// not to touch it.
DesktopSocialSignIn::~DesktopSocialSignIn() { *alive_ = false; }

// A client set by hand wins as long as its owner keeps it alive; after that the engine's
// HttpSystem is used. Null means neither exists, and callers must check for it.
std::shared_ptr<engine::HttpClient> DesktopSocialSignIn::Client() const {
    if (auto client = client_.lock()) return client;
    if (engine::Engine::HasInstance())
        if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) return http->ClientPtr();
    return nullptr;
}

namespace {

// Leaves both ok and cancelled false, which is how a caller tells an error from a player's cancel.
SocialSignInResult Failure(std::string error) {
    SocialSignInResult r;
    r.error = std::move(error);
    return r;
}

// Anything but an array gives an empty list, and entries that are not text are skipped: ["email",
// 5] yields just "email".
std::vector<std::string> Texts(const Json& list) {
    std::vector<std::string> out;
    if (list.is_array())
        for (const auto& v : list)
            if (v.is_string()) out.push_back(v);
    return out;
}

}  // namespace

void DesktopSocialSignIn::SignIn(std::vector<std::string> permissions, std::function<void(SocialSignInResult)> done) {
    auto client = Client();
    if (!client || options_.graphUrl.empty()) {
        Log::Warning("Social sign-in: no social service is configured");
        // A missing address and a missing client now share the one failure path below.
        client = nullptr;
    }
    std::weak_ptr<bool> alive = alive_;
    if (!client) {
        // Answered from a later frame, as the SDK would.
        if (engine::Engine::HasInstance()) {
            // The weak flag and the callback are passed as parameters, not captured: parameters
            // are copied into the coroutine's frame, while the lambda itself is a temporary that
            // is gone by the time the routine resumes.
            engine::Engine::Instance().StartRoutine([](std::weak_ptr<bool> a, std::function<void(SocialSignInResult)> d)
                                                        -> engine::Routine {
                co_await engine::NextFrame();
                if (auto live = a.lock(); live && *live && d) d(Failure("no social service"));
            }(alive, std::move(done)));
        } else if (done) {
            // With no engine there is no frame to wait for, so the answer comes inside this call.
            done(Failure("no social service"));
        }
        return;
    }
    auto request = engine::HttpRequest::Get(options_.graphUrl + "/dialog/users")
                       .Timeout(options_.timeoutSeconds)
                       .TrustCa(options_.caFile);
    // The lambda is mutable so that the permissions and the callback can be moved on to the
    // chooser's handler.
    client->Send(std::move(request), [this, alive, permissions = std::move(permissions),
                                      done = std::move(done)](const engine::HttpOperation& op) mutable {
        if (auto live = alive.lock(); !live || !*live) return;
        if (!op.Succeeded()) {
            Log::Warning("Social sign-in: the account list did not arrive (" + std::string(engine::HttpResultName(op.Result())) + ")");
            if (done) done(Failure("the social service did not answer"));
            return;
        }
        // With exceptions off, unreadable text gives a discarded value, which is no object and so
        // ends in the "no account" answer.
        Json body = Json::parse(op.Text(), nullptr, false);
        // Entries without a text id are skipped, and a missing name falls back to the id:
        // {"users":[{"id":"7"},{"id":8}]} offers one account, "7", shown as "7".
        std::vector<SocialAccountChoice> accounts;
        if (body.is_object() && body.contains("users") && body["users"].is_array())
            for (const auto& u : body["users"])
                if (u.is_object() && u.contains("id") && u["id"].is_string())
                    accounts.push_back({u["id"].get<std::string>(), u.value("name", u["id"].get<std::string>())});
        if (accounts.empty()) {
            Log::Warning("Social sign-in: the service offers no account");
            if (done) done(Failure("no account to sign in with"));
            return;
        }
        // Looked up only now, so the window may be installed or replaced while the list is still
        // on its way.
        auto chooser = chooser_.lock();
        if (!chooser) {
            Log::Warning("Social sign-in: no window to choose the account in");
            if (done) done(Failure("no sign-in window"));
            return;
        }
        // The handler keeps its own copy of the list, so the index that comes back refers to
        // exactly what was shown.
        chooser->Choose(accounts, [this, alive, accounts, permissions = std::move(permissions),
                                   done = std::move(done)](int index) mutable {
            if (auto live = alive.lock(); !live || !*live) return;
            // With two accounts only 0 and 1 pass; -1 and any index beyond the list count as a
            // cancel.
            if (index < 0 || index >= static_cast<int>(accounts.size())) {
                SocialSignInResult r;
                r.cancelled = true;
                r.error = "cancelled";
                if (done) done(r);
                return;
            }
            Grant(accounts[static_cast<size_t>(index)].id, std::move(permissions), std::move(done));
        });
    });
}

void DesktopSocialSignIn::Grant(const std::string& userId, std::vector<std::string> permissions,
                                std::function<void(SocialSignInResult)> done) {
    // Fetched afresh because the player may take any time to choose, and the earlier client may be
    // gone by then.
    auto client = Client();
    if (!client) {
        if (done) done(Failure("no social service"));
        return;
    }
    Json body{{"user_id", userId}, {"scope", permissions}};
    auto request = engine::HttpRequest::PostJson(options_.graphUrl + "/dialog/oauth", body.dump())
                       .Timeout(options_.timeoutSeconds)
                       .TrustCa(options_.caFile);
    std::weak_ptr<bool> alive = alive_;
    // Nothing here uses the object itself; the flag is checked so that the caller hears nothing
    // after the sign-in was destroyed.
    client->Send(std::move(request), [alive, done = std::move(done)](const engine::HttpOperation& op) {
        if (auto live = alive.lock(); !live || !*live) return;
        if (!op.Succeeded()) {
            Log::Warning("Social sign-in: the grant did not arrive (" + std::string(engine::HttpResultName(op.Result())) + ")");
            if (done) done(Failure("the social service refused the sign-in"));
            return;
        }
        Json answer = Json::parse(op.Text(), nullptr, false);
        SocialSignInResult r;
        // A missing key reads as null and fails the text test instead of throwing. The object test
        // must come first, since value() throws on anything else.
        if (answer.is_object() && answer.value("access_token", Json()).is_string() &&
            answer.value("user_id", Json()).is_string()) {
            r.ok = true;
            r.userId = answer["user_id"];
            r.accessToken = answer["access_token"];
            // Both lists are optional: a sign-in without them still succeeds, with empty lists.
            r.granted = Texts(answer.value("granted", Json()));
            r.declined = Texts(answer.value("declined", Json()));
            // The token is a secret: the log names the user only.
            Log::Info("Social sign-in: signed in as user " + r.userId);
        } else {
            r.error = "the social service's answer could not be read";
            Log::Warning("Social sign-in: " + r.error);
        }
        if (done) done(r);
    });
}

}  // namespace platform
