#include "net/social/SocialSdk.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/settings/BuildSet.h"
#include "app/util/Log.h"
#include "data/keyvalue/SaveTool.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpSystem.h"
#include "platform/Platform.h"
#include "platform/social/DesktopSocialSignIn.h"

namespace FZ2::Social {

using Json = nlohmann::json;
using Voxtel::Util::Log;

SocialSdkOptions SocialSdkOptions::FromSettings() {
    SocialSdkOptions o;
    o.graphUrl = platform::SocialSignInOptions::GraphOf(BuildSet::ServerURL);
    o.caFile = BuildSet::ServerCAFile;
    if (auto settings = engine::Settings::Load("Social"); settings && settings->is_object()) {
        if (auto it = settings->find("GraphURL"); it != settings->end()) {
            if (it->is_string())
                o.graphUrl = it->get<std::string>();
            else
                Log::Error("[Social] GraphURL in the Social settings is not text; kept " + o.graphUrl);
        }
    }
    while (!o.graphUrl.empty() && o.graphUrl.back() == '/') o.graphUrl.pop_back();
    return o;
}

DesktopSocialSdk::DesktopSocialSdk(SocialSdkOptions options, std::shared_ptr<platform::ISocialSignIn> signIn)
    : options_(std::move(options)), signIn_(std::move(signIn)) {}

DesktopSocialSdk::~DesktopSocialSdk() { *alive_ = false; }

std::shared_ptr<engine::HttpClient> DesktopSocialSdk::Client() const {
    if (auto client = client_.lock()) return client;
    if (engine::Engine::HasInstance())
        if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) return http->ClientPtr();
    return nullptr;
}

void DesktopSocialSdk::Init(std::function<void()> done) {
    // The session kept from the last run (a damaged or foreign one is dropped).
    token_.clear();
    userId_.clear();
    try {
        if (FZ2::SaveTool::Exists(kSessionKey)) {
            Json session = Json::parse(FZ2::SaveTool::LoadEncrypt<std::optional<std::string>>(kSessionKey).value_or(""),
                                       nullptr, false);
            if (session.is_object() && session.value("token", Json()).is_string() &&
                session.value("user_id", Json()).is_string()) {
                token_ = session["token"];
                userId_ = session["user_id"];
            } else {
                Log::Warning("[Social] the kept social session is not readable; signed out");
                FZ2::SaveTool::Delete(kSessionKey);
            }
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Social] the kept social session could not be read: ") + e.what());
        token_.clear();
        userId_.clear();
    }
    initialized_ = true;
    if (!done) return;
    if (!engine::Engine::HasInstance()) {
        done();
        return;
    }
    // Answered at the next frame, as the SDK's initialisation ends later.
    engine::Engine::Instance().StartRoutine(
        [](std::weak_ptr<bool> alive, std::function<void()> d) -> engine::Routine {
            co_await engine::NextFrame();
            if (auto live = alive.lock(); live && *live) d();
        }(alive_, std::move(done)));
}

void DesktopSocialSdk::SaveSession() const {
    if (token_.empty()) {
        FZ2::SaveTool::Delete(kSessionKey);
        return;
    }
    FZ2::SaveTool::SaveEncrypt(kSessionKey, Json{{"user_id", userId_}, {"token", token_}}.dump());
}

void DesktopSocialSdk::LogInWithReadPermissions(std::vector<std::string> permissions, Done done) {
    if (!signIn_) {
        if (done) done(Answer{"no social sign-in on this device", false, ""});
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    signIn_->SignIn(std::move(permissions), [this, alive, done = std::move(done)](platform::SocialSignInResult r) {
        if (auto live = alive.lock(); !live || !*live) return;
        Answer answer;
        if (r.ok) {
            token_ = r.accessToken;
            userId_ = r.userId;
            SaveSession();
            // The raw result as the SDK writes it; the token is left out.
            answer.rawResult =
                Json{{"user_id", r.userId}, {"granted_permissions", r.granted}, {"declined_permissions", r.declined}}
                    .dump();
        } else if (r.cancelled) {
            answer.cancelled = true;
            answer.rawResult = Json{{"cancelled", true}}.dump();
        } else {
            answer.error = r.error.empty() ? "the sign-in failed" : r.error;
        }
        if (done) done(answer);
    });
}

void DesktopSocialSdk::LogOut() {
    token_.clear();
    userId_.clear();
    SaveSession();
    if (signIn_) signIn_->SignOut();
}

void DesktopSocialSdk::Send(engine::HttpRequest request, Done done) {
    auto client = Client();
    if (!client || options_.graphUrl.empty()) {
        if (done) done(Answer{"no graph service", false, ""});
        return;
    }
    request.Timeout(options_.timeoutSeconds).TrustCa(options_.caFile);
    if (!token_.empty()) request.Header("Authorization", "Bearer " + token_);
    std::weak_ptr<bool> alive = alive_;
    client->Send(std::move(request), [alive, done = std::move(done)](const engine::HttpOperation& op) {
        if (auto live = alive.lock(); !live || !*live) return;
        Answer answer;
        answer.rawResult = op.Text();
        if (!op.Succeeded()) {
            // The graph's own message when it sent one.
            Json body = Json::parse(answer.rawResult, nullptr, false);
            if (body.is_object() && body.contains("error") && body["error"].is_object() &&
                body["error"].value("message", Json()).is_string())
                answer.error = body["error"]["message"];
            else
                answer.error = std::string(engine::HttpResultName(op.Result())) +
                               (op.Status() ? " (status " + std::to_string(op.Status()) + ")" : std::string());
        }
        if (done) done(answer);
    });
}

void DesktopSocialSdk::GraphGet(const std::string& path, Done done) {
    Send(engine::HttpRequest::Get(options_.graphUrl + (path.empty() || path[0] != '/' ? "/" : "") + path),
         std::move(done));
}

void DesktopSocialSdk::AppRequest(const std::string& message, const std::vector<std::string>& to,
                                  const std::vector<std::string>& filters, const std::string& title, Done done) {
    platform::SocialRequestDialogCall call;
    call.title = title;
    call.message = message;
    const bool nonUsers = std::find(filters.begin(), filters.end(), "app_non_users") != filters.end();
    if (!to.empty() || !nonUsers) {
        for (const auto& id : to) {
            std::string name = nameOf_ ? nameOf_(id) : std::string();
            call.candidates.push_back({id, name.empty() ? id : name});
        }
        ShowDialog(std::move(call), message, title, filters, std::move(done));
        return;
    }
    // The friends who don't play yet, none of them ticked.
    call.preselected = false;
    std::weak_ptr<bool> alive = alive_;
    GraphGet("/me/invitable_friends", [this, alive, call = std::move(call), message, title, filters,
                                       done = std::move(done)](const Answer& a) mutable {
        if (auto live = alive.lock(); !live || !*live) return;
        if (!a.error.empty()) {
            if (done) done(a);
            return;
        }
        Json list = Json::parse(a.rawResult, nullptr, false);
        if (list.is_object() && list.contains("data") && list["data"].is_array())
            for (const auto& f : list["data"])
                if (f.is_object() && f.value("id", Json()).is_string())
                    call.candidates.push_back({f["id"].get<std::string>(),
                                               f.value("name", Json()).is_string() ? f["name"].get<std::string>()
                                                                                  : f["id"].get<std::string>()});
        ShowDialog(std::move(call), message, title, filters, std::move(done));
    });
}

void DesktopSocialSdk::ShowDialog(platform::SocialRequestDialogCall call, const std::string& message,
                                  const std::string& title, const std::vector<std::string>& filters, Done done) {
    auto dialog = dialog_ ? dialog_ : platform::Platform::Get().socialRequestDialog;
    if (!dialog) {
        Log::Warning("[Social] no request dialog on this device; the request is not sent");
        if (done) done(Answer{"", false, Json{{"cancelled", true}}.dump()});
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    dialog->Show(std::move(call), [this, alive, message, title, filters,
                                   done = std::move(done)](platform::SocialRequestDialogResult r) mutable {
        if (auto live = alive.lock(); !live || !*live) return;
        if (r.cancelled || r.recipients.empty()) {
            if (done) done(Answer{"", false, Json{{"cancelled", true}}.dump()});
            return;
        }
        Json body{{"message", message}, {"to", r.recipients}, {"filters", filters}, {"title", title}};
        Send(engine::HttpRequest::PostJson(options_.graphUrl + "/apprequests", body.dump()), std::move(done));
    });
}

}  // namespace FZ2::Social
