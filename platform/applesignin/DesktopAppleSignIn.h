#pragma once
// The desktop stand-in of Sign in with Apple. Linux has no Apple account,
// so the account that signs in is named by the settings asset "AppleSignIn":
//   {"answer": "success", "user_id": "001234.abcd"}
//   {"answer": "cancel"}   {"answer": "error", "error": "..."}
// Without that asset Sign in with Apple is not offered ("active": false).
// A success asks the stand-in's Apple sign-in service
// ("<service>/auth/token", POST {"user_id"}) for an identity token, as the
// phone asks Apple; the game server checks that token with the service.
// Every report comes from a later frame (Poll). The signed-in user id is kept in the data folder ("AppleSignIn.json",
// no token in it), so the next start reports it as signed in until
// SignoutRequest forgets it.
//
// Addresses: the "Platform" settings, section "apple_sign_in":
//   { "service": "https://127.0.0.1:47613/apple", "ca_file": ".." }
// (defaults: the service and authority handed to the constructor).
#include <memory>
#include <string>
#include <string_view>

#include "engine/http/HttpClient.h"
#include "platform/Pollable.h"
#include "platform/applesignin/AppleSignIn.h"

namespace platform {

struct AppleSignInOptions {
    std::string serviceUrl;  // without a trailing "/"
    std::string caFile;
    double timeoutSeconds = 10.0;
    static AppleSignInOptions FromSettings(std::string serviceUrl, std::string caFile);
    // "<scheme>://<host>[:port]/apple" of a server address; "" when it has no host.
    static std::string ServiceOf(std::string_view serverUrl);
};

class DesktopAppleSignIn : public IAppleSignIn, public IPollable {
public:
    static constexpr const char* kKeptFile = "AppleSignIn.json";

    explicit DesktopAppleSignIn(AppleSignInOptions options = {});
    ~DesktopAppleSignIn() override;

    void Start(std::weak_ptr<IAppleSignInReceiver> receiver) override;
    void SigninRequest() override;
    void SignoutRequest() override;
    void GetStatusRequest() override;
    // Delivers the reports due (the start report, refusals) from the frame
    // after the request, as the device answers.
    void Poll() override { due_.Drain(); }

    void SetHttpClient(std::weak_ptr<engine::HttpClient> client) { client_ = std::move(client); }
    const AppleSignInOptions& Options() const { return options_; }
    // Whether this computer offers Sign in with Apple (the settings exist).
    static bool Offered();
    // The kept signed-in user id; "" when none.
    static std::string KeptUserId();

private:
    std::shared_ptr<engine::HttpClient> Client() const;
    std::shared_ptr<IAppleSignInReceiver> Receiver() const { return receiver_.lock(); }
    void Fail(const std::string& error);
    void Deliver(std::function<void(IAppleSignInReceiver&)> report);

    AppleSignInOptions options_;
    std::weak_ptr<IAppleSignInReceiver> receiver_;
    std::weak_ptr<engine::HttpClient> client_;
    CallbackQueue due_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
