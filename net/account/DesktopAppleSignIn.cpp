/*
 * Builds the sign-in result from settings, starting as an error and changing only for an answer it
 * knows. SignIn runs its callback before it returns, so a caller must have its own state ready
 * before the call.
 */
#include "net/account/DesktopAppleSignIn.h"

#include "app/util/Log.h"
#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"

namespace FZ2::Account {

IAppleSignInBridge::Result DesktopAppleSignIn::SettingsAnswer() {
    Result r;
    r.outcome = Outcome::Error;
    r.error = "Sign in with Apple is not available on this computer";
    auto settings = engine::Settings::Load("AppleSignIn");
    if (!settings || !settings->is_object()) return r;
    // A member that is missing or not a string reads as empty, so a numeric user_id counts as
    // absent in the checks below.
    auto text = [&](const char* name) {
        auto it = settings->find(name);
        return it != settings->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string answer = text("answer");
    if (answer == "success") {
        r.userId = text("user_id");
        r.identityToken = text("identity_token");
        // The outcome is still Error here; it becomes Success only once both values are present.
        if (r.userId.empty() || r.identityToken.empty()) {
            Voxtel::Util::Log::Error("[AppleSignIn] a success answer needs user_id and identity_token");
            r.error = "the desktop sign-in settings are incomplete";
            return r;
        }
        r.outcome = Outcome::Success;
        r.error.clear();
    } else if (answer == "cancel") {
        r.outcome = Outcome::Cancel;
        r.error = "cancelled";
    } else if (answer == "error") {
        r.error = text("error").empty() ? "sign-in failed" : text("error");
    }
    // An unknown or missing answer arrives here with the initial error text unchanged.
    return r;
}

bool DesktopAppleSignIn::IsAvailable() const {
    auto settings = engine::Settings::Load("AppleSignIn");
    return settings && settings->is_object();
}

void DesktopAppleSignIn::SignIn(std::function<void(Result)> done) {
    if (done) done(SettingsAnswer());
}

}  // namespace FZ2::Account
