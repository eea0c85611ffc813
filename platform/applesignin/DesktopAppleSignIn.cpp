/*
 * Plays the part of Sign in with Apple from a settings asset, an HTTP sign-in service and one kept
 * file in the data folder. Start must come first, because it stores the receiver that later
 * reports go to. The start report, refusals and status answers are queued in due_ and reach the
 * receiver when Poll drains it, while a sign-in that gets as far as the service is answered
 * straight from the HTTP callback. The kept file links the sessions: a successful sign-in writes
 * it, Start and GetStatusRequest read it, and SignoutRequest deletes it.
 */
#include "platform/applesignin/DesktopAppleSignIn.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpSystem.h"
#include "platform/PlatformSettings.h"

namespace platform {

using engine::Log;
using Json = nlohmann::json;

namespace {

constexpr const char* kAccountAsset = "AppleSignIn";

// A missing asset, or one that isn't a JSON object, comes back as null JSON, which callers read as
// "not offered". An empty object still counts as offered.
Json AccountSettings() {
    auto settings = engine::Settings::Load(kAccountAsset);
    return settings && settings->is_object() ? *settings : Json();
}

// Never throws on odd input: a non-object (including a discarded parse result), a missing key and
// a non-string value all give "".
std::string TextOf(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

AppleSignInOptions AppleSignInOptions::FromSettings(std::string serviceUrl, std::string caFile) {
    const Json section = PlatformSettings::Section("apple_sign_in");
    AppleSignInOptions o;
    o.serviceUrl = PlatformSettings::GetString(section, "apple_sign_in", "service", serviceUrl);
    o.caFile = PlatformSettings::GetString(section, "apple_sign_in", "ca_file", caFile);
    while (!o.serviceUrl.empty() && o.serviceUrl.back() == '/') o.serviceUrl.pop_back();
    return o;
}

std::string AppleSignInOptions::ServiceOf(std::string_view serverUrl) {
    return PlatformSettings::ServiceOnHostOf(serverUrl, "/apple");
}

DesktopAppleSignIn::DesktopAppleSignIn(AppleSignInOptions options) : options_(std::move(options)) {}
// Tells HTTP callbacks still in flight that this object is gone, so they return before touching a
// member.
DesktopAppleSignIn::~DesktopAppleSignIn() { *alive_ = false; }

bool DesktopAppleSignIn::Offered() { return AccountSettings().is_object(); }

// No file means nobody is signed in and is silent; a file without a usable user_id also gives "",
// but with a warning.
std::string DesktopAppleSignIn::KeptUserId() {
    auto text = engine::DataFolder::ReadText(kKeptFile);
    if (!text) return {};
    Json kept = Json::parse(*text, nullptr, false);
    const std::string id = TextOf(kept, "user_id");
    if (id.empty()) Log::Warning("Apple sign-in: the kept sign-in could not be read; none is kept");
    return id;
}

// A client given through SetHttpClient wins for as long as its owner keeps it alive; after that
// the engine's own is used, and null means neither exists.
std::shared_ptr<engine::HttpClient> DesktopAppleSignIn::Client() const {
    if (auto client = client_.lock()) return client;
    if (engine::Engine::HasInstance())
        if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) return http->ClientPtr();
    return nullptr;
}

void DesktopAppleSignIn::Start(std::weak_ptr<IAppleSignInReceiver> receiver) {
    receiver_ = std::move(receiver);
    const bool offered = Offered();
    // The kept file is not read when sign-in isn't offered, so the report then has an empty id,
    // status 0 and active false even if a file is there.
    const std::string kept = offered ? KeptUserId() : std::string();
    const std::string report = Json{{"id", kept}, {"status", kept.empty() ? 0 : 1}, {"active", offered}}.dump();
    Deliver([report](IAppleSignInReceiver& r) { r.DidCompleteInit(report); });
}

void DesktopAppleSignIn::Deliver(std::function<void(IAppleSignInReceiver&)> report) {
    // The receiver is looked up when the entry runs, not when it is posted, so one destroyed in
    // between is skipped.
    due_.Post([this, report = std::move(report)] {
        if (auto r = Receiver()) report(*r);
    });
}

void DesktopAppleSignIn::Fail(const std::string& error) {
    Deliver([error](IAppleSignInReceiver& r) { r.DidCompleteWithError(error); });
}

void DesktopAppleSignIn::SigninRequest() {
    const Json account = AccountSettings();
    if (!account.is_object()) return;  // not offered here: no answer, as on a device without it
    const std::string answer = TextOf(account, "answer");
    if (answer == "cancel") return Fail("cancelled");
    // Any answer other than "cancel" or "success", a missing one included, is a failure; the
    // asset's "error" text is used if it has one.
    if (answer != "success") {
        const std::string error = TextOf(account, "error");
        return Fail(error.empty() ? "sign-in failed" : error);
    }
    const std::string userId = TextOf(account, "user_id");
    if (userId.empty()) {
        Log::Error("Apple sign-in: a success answer needs a user_id");
        return Fail("the desktop sign-in settings are incomplete");
    }
    auto client = Client();
    if (!client || options_.serviceUrl.empty()) {
        Log::Warning("Apple sign-in: no sign-in service is configured");
        return Fail("no sign-in service");
    }
    auto request = engine::HttpRequest::PostJson(options_.serviceUrl + "/auth/token", Json{{"user_id", userId}}.dump())
                       .Timeout(options_.timeoutSeconds)
                       .TrustCa(options_.caFile);
    // The callback can outlive this object, so it holds the flag weakly and tests it before using
    // `this`.
    std::weak_ptr<bool> alive = alive_;
    client->Send(std::move(request), [this, alive, userId](const engine::HttpOperation& op) {
        if (auto live = alive.lock(); !live || !*live) return;
        if (!op.Succeeded()) {
            Log::Warning("Apple sign-in: the sign-in service did not answer (" +
                         std::string(engine::HttpResultName(op.Result())) + ")");
            if (auto r = Receiver()) r->DidCompleteWithError("the sign-in service did not answer");
            return;
        }
        const Json body = Json::parse(op.Text(), nullptr, false);
        const std::string token = TextOf(body, "id_token");
        // The service must name the same user that was asked for: a token that comes back for
        // another user_id is refused. A body that isn't JSON ends here too, since its token reads
        // as "".
        if (token.empty() || TextOf(body, "user_id") != userId) {
            Log::Warning("Apple sign-in: the sign-in service's answer could not be read");
            if (auto r = Receiver()) r->DidCompleteWithError("the sign-in service's answer could not be read");
            return;
        }
        // A failed write doesn't undo the sign-in; the receiver still gets its token, but the next
        // Start may not report this user.
        if (!engine::DataFolder::WriteText(kKeptFile, Json{{"user_id", userId}}.dump()))
            Log::Warning("Apple sign-in: the sign-in could not be kept for the next start");
        // The token is a secret: the log names the user only.
        Log::Info("Apple sign-in: signed in as " + userId);
        if (auto r = Receiver()) r->DidCompleteWithAuthorization(Json{{"id", userId}, {"token", token}}.dump());
    });
}

void DesktopAppleSignIn::SignoutRequest() {
    // Signing out with nothing kept is no error, and the receiver gets no report either way.
    if (engine::DataFolder::Exists(kKeptFile) && !engine::DataFolder::Delete(kKeptFile))
        Log::Warning("Apple sign-in: the kept sign-in could not be forgotten");
}

void DesktopAppleSignIn::GetStatusRequest() {
    if (!Offered()) return;
    // Only "1" (a user is kept) and "2" (none) occur here. The file is read at the time of the
    // request, so a status asked for after a successful SignoutRequest is "2".
    const std::string status = KeptUserId().empty() ? "2" : "1";
    Deliver([status](IAppleSignInReceiver& r) { r.DidCompleteWithStatus(status); });
}

}  // namespace platform
