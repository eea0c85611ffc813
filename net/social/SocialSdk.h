#pragma once
// The social network's SDK as FacebookManager uses it: initialisation, the
// current access token, login with read permissions, logout, graph GET
// requests and app requests. Answers come back as the SDK gives them: an
// error text (empty when none) and the raw answer text.
//
// DesktopSocialSdk is the desktop's: the sign-in dialog is the platform's
// ISocialSignIn, graph requests go over HTTPS to the graph service named by
// a setting, and the signed-in session is kept enciphered in the data folder
// so a restart continues it (as the SDK keeps its token on a phone).
//
// Every graph request carries the token in the header
// "Authorization: Bearer <token>", never in its address: addresses end up in
// logs (ours, the server's, a proxy's), headers do not.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/http/HttpClient.h"
#include "platform/social/SocialRequestDialog.h"
#include "platform/social/SocialSignIn.h"

namespace FZ2::Social {

class ISocialSdk {
public:
    struct Answer {
        std::string error;      // empty: no error
        bool cancelled = false;  // login only
        std::string rawResult;  // the answer text
    };
    using Done = std::function<void(const Answer&)>;

    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Initialises; `done` runs once initialisation is over (a later frame).
    virtual void Init(std::function<void()> done) = 0;
    // The app's activation report (analytics of the network).
    virtual void ActivateApp() {}
    virtual bool IsLoggedIn() const = 0;
    // The current token's text and user id ("" when there is no token).
    virtual std::string AccessToken() const = 0;
    virtual std::string UserId() const = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions, Done done) = 0;
    virtual void LogOut() = 0;
    // GET of a graph path ("/me/permissions"), signed with the current token.
    virtual void GraphGet(const std::string& path, Done done) = 0;
    // An app request to friends: {"message","to","filters","title"}. The
    // network's dialog shows it first; a closed dialog answers
    // {"cancelled":true}. With the filter "app_non_users" and no
    // recipients, the dialog offers the friends who don't play yet.
    virtual void AppRequest(const std::string& message, const std::vector<std::string>& to,
                            const std::vector<std::string>& filters, const std::string& title, Done done) = 0;
};

struct SocialSdkOptions {
    std::string graphUrl;  // "https://127.0.0.1:47613/graph" (no trailing "/")
    std::string caFile;
    double timeoutSeconds = 15.0;
    // From the game's settings: the graph service beside the game server
    // (BuildSet::ServerURL's host), trusting BuildSet::ServerCAFile; the
    // settings asset "Social" field "GraphURL" names another.
    static SocialSdkOptions FromSettings();
};

class DesktopSocialSdk : public ISocialSdk {
public:
    // The key file that keeps the signed-in session (enciphered).
    static constexpr const char* kSessionKey = "SocialSession";

    DesktopSocialSdk(SocialSdkOptions options, std::shared_ptr<platform::ISocialSignIn> signIn);
    ~DesktopSocialSdk() override;

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    bool IsLoggedIn() const override { return !token_.empty() && !userId_.empty(); }
    std::string AccessToken() const override { return token_; }
    std::string UserId() const override { return userId_; }
    void LogInWithReadPermissions(std::vector<std::string> permissions, Done done) override;
    void LogOut() override;
    void GraphGet(const std::string& path, Done done) override;
    void AppRequest(const std::string& message, const std::vector<std::string>& to,
                    const std::vector<std::string>& filters, const std::string& title, Done done) override;

    void SetHttpClient(std::weak_ptr<engine::HttpClient> client) { client_ = std::move(client); }
    const SocialSdkOptions& Options() const { return options_; }
    // The request dialog every app request is shown in first (default: the
    // platform's); the player confirms or picks the recipients there.
    void SetRequestDialog(std::shared_ptr<platform::ISocialRequestDialog> dialog) { dialog_ = std::move(dialog); }
    // The display name of a friend's id in the dialog (default: the id).
    void SetNameOf(std::function<std::string(const std::string&)> nameOf) { nameOf_ = std::move(nameOf); }

private:
    std::shared_ptr<engine::HttpClient> Client() const;
    void Send(engine::HttpRequest request, Done done);
    void SaveSession() const;

    SocialSdkOptions options_;
    void ShowDialog(platform::SocialRequestDialogCall call, const std::string& message, const std::string& title,
                    const std::vector<std::string>& filters, Done done);

    std::shared_ptr<platform::ISocialSignIn> signIn_;
    std::shared_ptr<platform::ISocialRequestDialog> dialog_;
    std::function<std::string(const std::string&)> nameOf_;
    std::weak_ptr<engine::HttpClient> client_;
    bool initialized_ = false;
    std::string token_, userId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace FZ2::Social
