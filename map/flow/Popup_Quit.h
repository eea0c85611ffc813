#pragma once
// The quit popup (type Quit, template "Popup_quit"): what the back key opens
// in the three main scenes. Its texts and buttons follow the scene:
//
// - in play: "Quit Level?" with Quit and Retry; both count a failure and
//   report the level's end to the game server with reason "2" ("ge"), and
//   to analytics; with the honey-boost event running they go on in its
//   popup;
// - on the world map: "Go To Title" with Title and Cancel;
// - on the title: "Exit Game" with Exit and Cancel (the application ends).
#include <any>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"

namespace engine {
class UIText;
}

namespace FZ2 {

// Saves the start data and ends the application.
struct QuitCommand {
    static void Execute();
};

class Popup_Quit : public PopupBase, public IPopupEnterState {
public:
    engine::WeakRef<engine::UIText> titleText, contentsText, btnText, cancelBtnText;
    engine::ObjectRef closeBtn, crackheart, cryBear, _honeyBoostBear, _honeyBoostGauge;
    engine::WeakRef<engine::UIText> honeyBoostGradeText;
    bool isClicking = false;

    static constexpr const char* kPlayContents = "If you quit now,\nyou will lose a life.";

    void OnEnterState(const std::any& payload) override;
    void OnClickExit();
    void OnClickCancelRetry();
    void OnClickCancel();

    static void BuildTemplate(engine::GameObject& root);

private:
    void QuitLevel();
    void RetryLevel();
};

}  // namespace FZ2
