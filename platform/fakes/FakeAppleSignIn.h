#pragma once
// Sign in with Apple as a test answers it: Start reports what `kept` and
// `active` say; every SigninRequest waits until the test answers it
// (Authorize, Fail), or is answered at once with `armed`.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/applesignin/AppleSignIn.h"

namespace platform {

class FakeAppleSignIn : public IAppleSignIn {
public:
    bool active = true;
    std::string kept;  // the kept signed-in user id ("" = none)
    struct Credential {
        std::string id, token;
    };
    std::optional<Credential> armed;
    int starts = 0, signins = 0, signouts = 0, statusRequests = 0;

    void Start(std::weak_ptr<IAppleSignInReceiver> receiver) override {
        ++starts;
        receiver_ = std::move(receiver);
        if (auto r = receiver_.lock())
            r->DidCompleteInit(nlohmann::json{{"id", kept}, {"status", kept.empty() ? 0 : 1}, {"active", active}}.dump());
    }
    void SigninRequest() override {
        ++signins;
        if (armed) Authorize(armed->id, armed->token);
    }
    void SignoutRequest() override {
        ++signouts;
        kept.clear();
    }
    void GetStatusRequest() override { ++statusRequests; }

    void Authorize(const std::string& id, const std::string& token) {
        kept = id;
        if (auto r = receiver_.lock()) r->DidCompleteWithAuthorization(nlohmann::json{{"id", id}, {"token", token}}.dump());
    }
    void Fail(const std::string& error) {
        if (auto r = receiver_.lock()) r->DidCompleteWithError(error);
    }
    void Status(const std::string& text) {
        if (auto r = receiver_.lock()) r->DidCompleteWithStatus(text);
    }

private:
    std::weak_ptr<IAppleSignInReceiver> receiver_;
};

}  // namespace platform
