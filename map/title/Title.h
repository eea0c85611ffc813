#pragma once
// The title scene: the game's first interactive screen. It plays the title
// music, shows the logo (with its jelly bounce), the floating bubbles, the
// version and account lines and the Play button. On its first showing in
// the process it sets up the social network, logs in silently and checks
// the client version with the game server a second after it starts; later
// visits refresh the login when a scene asked for it. Play either goes on
// with the remembered login (after the account's deletion check) or opens
// the login chooser (social network, Apple, guest).
//
//   FZ2::TitleScene::Install();   // in main, after AppShell::Install
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "net/account/AuthManager.h"

namespace engine {
class UIText;
}

namespace FZ2::GameEvent {
struct DeleteAccountPopupCloseEvent;
}

namespace FZ2 {

class Btn_PlayInTitle;
class AppleLoginUI;

class Title : public engine::Component {
public:
    engine::ObjectRef img_logo_portrait;
    engine::WeakRef<Btn_PlayInTitle> btn_play;
    engine::ObjectRef loadingText;
    engine::ObjectRef bottomLeft, bottomCenter, bottomRight;
    engine::WeakRef<engine::UIText> text_ver_portrait, text_uid_portrait, text_cid_portrait, text_device_id_portrait;

    // Loading: the Play button and the bottom-left group hidden, the
    // loading text shown; and the reverse.
    void SetLoading(bool loading);
    // On the title only: optionally the loading off, then the button's
    // face and the info texts.
    void CheckLoginStatus(bool hideLoading);
    void SetGameInfo();

    // The jelly bounce of the logo.
    void PlayJelly();

    // The social SDK's answers on the first start.
    void OnFacebookInit(bool ok);
    void OnFacebookLogInResult();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine LogoRoutine(engine::WeakRef<Title> self, bool firstStart);
    static engine::Routine LoadingOffAfter(engine::WeakRef<Title> self, double seconds);
    void TryFirstAuthorizing();
    // The silent login again (with the game data), the loading shown
    // until it is over.
    void LogInAgain();
    void OnGameInfoLoaded();
    void OnCommandError(const std::string& code);
    void OnAuthFailed(const std::string& kind);
    void OnDeletionPopupClosed(const GameEvent::DeleteAccountPopupCloseEvent&);

    uint64_t commandErrors_ = 0, authFailed_ = 0, gameInfo_ = 0, loginAnswer_ = 0;
};

class Btn_PlayInTitle : public engine::Component {
public:
    engine::WeakRef<engine::UIText> playText;
    engine::WeakRef<AppleLoginUI> _appleLoginUi;
    engine::WeakRef<Title> _title;

    void OnClick();
    // "Play" for a remembered login, else "Start".
    void SetBtnStatus();
    // Leaves for the world map.
    static void Play();

    // The chooser's handlers.
    void OnFacebookLogin();
    void OnAppleLogin();
    void OnGuestLogin();

    // The deletion check of an account (`kind`), then the login: with
    // `needData` the tables and the game info follow and the guest road
    // goes on once the game info arrived; without, `success` runs once the
    // login's answer came (never before: the world map needs its signed key).
    void CheckAccount(Network::AuthManager::AUTH_TYPE kind, std::function<void()> success, bool needData);

protected:
    void OnDestroy() override;

private:
    void LoginGuest();
    void OnAuthFailed();
    void StopWaiting();
    void OnWithdrawedAccount(const std::string& code, const std::string& text);

    uint64_t authFailed_ = 0, gameInfo_ = 0, loginAnswer_ = 0, buttonGameInfo_ = 0;
};

// The login chooser: a panel over the title with the social-network, Apple
// and guest buttons. The Apple button shows only where Sign in with Apple
// is available; the back key closes the panel.
class AppleLoginUI : public engine::Component {
public:
    static constexpr const char* TextTitleString = "Choose an account";
    static constexpr const char* TextDescriptionString =
        "If you play as a Guest, you will lose \nyour data when changing devices \nor reinstalling the game.";

    engine::WeakRef<engine::UIText> _textTitle, _textDescription;
    engine::ObjectRef _buttonAppleLogin, _buttonFacebookLogin, _buttonGuestLogin;
    engine::ObjectRef panel;

    void Show(std::function<void()> onFacebook, std::function<void()> onApple, std::function<void()> onGuest,
              std::function<void()> onClose);
    void Close();
    bool IsShow() const { return isShow_; }
    // The back key of this frame closed the panel (so it is no one else's).
    bool TookBackKey() const;

    void Clk_FbLogin();
    void Clk_AppleLogin();
    void Clk_GuestLogin();

protected:
    void Update() override;

private:
    void Pressed(const std::function<void()>& callback);

    std::function<void()> onClick_FB_Callback, onClick_Apple_Callback, onClick_Guest_Callback, onClick_Close_Callback;
    bool isShow_ = false;
    int64_t backKeyFrame_ = -1;
};

// A decorative bubble that bobs up and down around its start position.
class TitleBubbleMove : public engine::Component {
public:
    float angle = 0.0f;  // degrees
    int speed = 0;
    float heightRange = 0.0f;
    int dir = 0;
    engine::Vec3 startPos{};

protected:
    void Start() override;
    void Update() override;
};

namespace TitleScene {
// Builds the title's objects into the title scene each time it loads.
void Install();
// Builds the title under a new scene object (what the build step does).
Title* Build();
}  // namespace TitleScene

}  // namespace FZ2
