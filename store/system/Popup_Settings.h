#pragma once
// The settings popup (kind Settings, template "Popup_Setting"), opened by
// the world map's and the level's settings buttons: the player's user id,
// the music and sound switches (stored at once), the social-network and
// Apple login buttons, the notice board, the help centre, copying the ids,
// quitting, and the first step of account deletion.
//
// In a level the login buttons and the delete-account button are hidden.
// Elsewhere the delete-account button shows whenever the game server allows
// deletion: this game runs on the desktop, and every platform it runs on
// offers it.
#include <any>
#include <string>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"

namespace engine {
class UIText;
}

namespace FZ2::SystemPopups {

// A login button: img_Active while that platform is logged in, img_Disable otherwise.
class Btn_FBLogin : public engine::Component {
public:
    engine::ObjectRef img_Active, img_Disable;
    void SetStatus();
    void Click();
};

class Btn_AppleLogin : public engine::Component {
public:
    engine::ObjectRef img_Active, img_Disable;
    void SetStatus();
    void Click();
};

class Popup_Settings : public PopupBase, public IPopupEnterState, public IPopupReenterState {
public:
    engine::WeakRef<engine::UIText> uidTxt;
    engine::ObjectRef musicOff, soundOff;
    engine::WeakRef<Btn_FBLogin> btnFbLogin;
    engine::WeakRef<Btn_AppleLogin> btnAppleLogin;
    engine::ObjectRef _deleteButton;

    void OnEnterState(const std::any&) override { Init(); }
    // Back from under the connection-lost popup: the state as it is now.
    void OnReenterState(const std::any&) override { Init(); }
    void Init();

    void Clk_Notice();
    void Clk_Music();
    void Clk_Sound();
    void Clk_Feedback();
    void Clk_CopyUid();
    void Clk_Quit();
    void OnClickDeleteAccount();
    void OnCloseButtonClicked();

    // "uid\ndevice id", what the copy button puts on the clipboard.
    static std::string CopyText();

    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace FZ2::SystemPopups
