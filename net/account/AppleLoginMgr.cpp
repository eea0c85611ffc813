/*
 * Keeps the state of Sign in with Apple and turns the bridge's JSON reports into it. Attach
 * subscribes to three bridge events: the start-up report decides whether sign-in is offered and
 * may restore a session, while the other two end a sign-in. Login stores one callback and sends
 * the request; CompleteLogin or FailedLogin later takes that callback out and answers it.
 */
#include "net/account/AppleLoginMgr.h"

#include <nlohmann/json.hpp>

#include "app/registry/Manager.h"
#include "app/util/Log.h"

namespace FZ2::Account {

using Voxtel::Util::Log;
using Json = nlohmann::json;

namespace {

// Gives an empty string for a non-object, a missing key or a value that is not text, so {"id": 5}
// reads as no id.
std::string TextOf(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void AppleLoginMgr::PreInitialize() {
    auto services = Voxtel::Manager::Get<AuthenticationServices>();
    if (!services) Log::Warning("AppleLoginMgr: AuthenticationServices is not registered; Sign in with Apple is off");
    // Called even with null, which leaves the manager logged out and not offered.
    Attach(std::move(services));
}

void AppleLoginMgr::Attach(std::shared_ptr<AuthenticationServices> services) {
    // Old subscriptions go first. The handlers below capture a bare this, so they must also be
    // removed before the object dies; the destructor does that through Detach.
    Detach();
    services_ = std::move(services);
    if (services_) {
        initSub_ = services_->initCall.Subscribe([this](const std::string& json) { OnInit(json); });
        completeSub_ = services_->completeCall.Subscribe([this](const std::string& json) { CompleteLogin(json); });
        errorSub_ = services_->errorCall.Subscribe([this](const std::string& error) { FailedLogin(error); });
    }
    loggedIn_ = false;
    active_ = false;
    userId_.clear();
    token_.clear();
}

void AppleLoginMgr::Detach() {
    if (!services_) return;
    services_->initCall.Unsubscribe(initSub_);
    services_->completeCall.Unsubscribe(completeSub_);
    services_->errorCall.Unsubscribe(errorSub_);
    services_.reset();
}

void AppleLoginMgr::Login(std::function<void(bool, const std::string&)> done) {
    if (!services_ || !active_) {
        if (done) done(false, "Sign in with Apple is not available");
        return;
    }
    // Stored before the request goes out, so an answer that comes at once finds it. Only one
    // callback is held at a time.
    pending_ = std::move(done);
    services_->SigninRequest();
}

void AppleLoginMgr::Logout() {
    loggedIn_ = false;
    pending_ = nullptr;
    if (services_) services_->SignoutRequest();
}

void AppleLoginMgr::OnInit(const std::string& json) {
    // With exceptions turned off, broken JSON comes back as a discarded value, which fails the
    // is_object test below.
    const Json init = Json::parse(json, nullptr, false);
    if (!init.is_object()) {
        Log::Error("AppleLoginMgr / OnInit() / the start-up report could not be read");
        return;
    }
    const auto status = init.find("status");
    const std::string id = TextOf(init, "id");
    // A session is restored only with status 1 and an id: {"status": 1, "id": "u1", "active":
    // true} gives logged in and offered, with the token still empty.
    if (status != init.end() && status->is_number_integer() && status->get<int>() == 1 && !id.empty()) {
        loggedIn_ = true;
        userId_ = id;
    }
    const auto active = init.find("active");
    active_ = active != init.end() && active->is_boolean() && active->get<bool>();
}

void AppleLoginMgr::CompleteLogin(const std::string& json) {
    const Json info = Json::parse(json, nullptr, false);
    const std::string id = TextOf(info, "id"), token = TextOf(info, "token");
    if (id.empty() || token.empty()) {
        FailedLogin("the authorisation carries no user id or token");
        return;
    }
    userId_ = id;
    token_ = token;
    loggedIn_ = true;
    if (auto done = std::move(pending_)) {
        // The callback is moved out and the member cleared before the call, so done may start
        // another Login without its new callback being wiped.
        pending_ = nullptr;
        done(true, {});
    }
}

void AppleLoginMgr::FailedLogin(const std::string& error) {
    // A cancel is the player's choice, not a fault.
    if (error == "cancelled")
        Log::Info("AppleLoginMgr / FailedLogin() / ErrMsg: " + error);
    else
        Log::Error("AppleLoginMgr / FailedLogin() / ErrMsg: " + error);
    loggedIn_ = false;
    if (auto done = std::move(pending_)) {
        pending_ = nullptr;
        // An empty error gets a default text, so the caller is told something.
        done(false, error.empty() ? "sign-in failed" : error);
    }
}

}  // namespace FZ2::Account
