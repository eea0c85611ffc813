#pragma once
// The connection-lost popup (type ConnectLost, template "Popup_Connectlost"):
// tells the player the game cannot reach its server. The retry button is
// shown exactly while the device is online again (the connectivity service's IsOnline,
// asked through PopupManager::IsOnline);
// retrying resumes the game server's request queue and closes the popups.
// The connectivity service refreshes it whenever the status changes while
// it is open on the world map.
#include <any>

#include "app/popups/PopupBase.h"

namespace engine {
class Button;
}

class Popup_Connectlost : public PopupBase, public IPopupEnterState, public IPopupReenterState {
public:
    engine::ObjectRef btn_Retry;             // the retry button
    engine::WeakRef<engine::Button> btn_Close;  // the close button

    // The argument is ignored; the retry button follows the connection.
    void OnEnterState(const std::any& argument) override;
    // Back from under a stacked popup: the connection may have changed.
    void OnReenterState(const std::any& argument) override { OnEnterState(argument); }
    // Shows the retry button exactly while online.
    void SetPopup();
    // Hides the retry button.
    void TurnOff_Btn();

    // Retry: when online, resume the request queue; then close all popups
    // with the stacked popup reopened.
    void OnClick();
    // Close: the close-popup cue, then close it with the stacked popup reopened.
    void OnCloseButtonClicked();

    void BindControls();
    static void BuildTemplate(engine::GameObject& root);

private:
    bool controlsBound_ = false;
};
