#pragma once
// The desktop stand-in of the social network's sign-in dialog. It asks the
// social service's dialog ("<graph>/dialog/users") for the accounts that may
// sign in, shows them in the game's chooser, and has the chosen one granted
// ("<graph>/dialog/oauth" with the permissions asked for), which answers the
// access token. Without a chooser, or when the service does not answer, the
// sign-in fails with an error text; a cancel in the chooser is a cancel.
//
// The addresses come from the settings asset "Platform", section
// "social_sign_in": { "graph": "https://127.0.0.1:47613/graph", "ca_file": ".." }
// (defaults: the graph address and authority handed to the constructor).
#include <memory>
#include <string>
#include <string_view>

#include "engine/http/HttpClient.h"
#include "platform/social/SocialSignIn.h"

namespace platform {

struct SocialSignInOptions {
    std::string graphUrl;  // without a trailing "/"
    std::string caFile;    // the authority the service's certificate is checked against
    double timeoutSeconds = 10.0;
    static SocialSignInOptions FromSettings(std::string graphUrl, std::string caFile);
    // "<scheme>://<host>[:port]/graph" of a server address; "" when it has no host.
    static std::string GraphOf(std::string_view serverUrl);
};

class DesktopSocialSignIn : public ISocialSignIn {
public:
    explicit DesktopSocialSignIn(SocialSignInOptions options);
    ~DesktopSocialSignIn() override;

    void SignIn(std::vector<std::string> permissions, std::function<void(SocialSignInResult)> done) override;
    void SignOut() override {}

    // The game's window for choosing the account (weak: the game owns it).
    void SetChooser(std::weak_ptr<ISocialAccountChooser> chooser) { chooser_ = std::move(chooser); }
    // The HTTP client to use (default: the engine's HttpSystem client).
    void SetHttpClient(std::weak_ptr<engine::HttpClient> client) { client_ = std::move(client); }
    const SocialSignInOptions& Options() const { return options_; }

private:
    std::shared_ptr<engine::HttpClient> Client() const;
    void Grant(const std::string& userId, std::vector<std::string> permissions,
               std::function<void(SocialSignInResult)> done);

    SocialSignInOptions options_;
    std::weak_ptr<ISocialAccountChooser> chooser_;
    std::weak_ptr<engine::HttpClient> client_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
