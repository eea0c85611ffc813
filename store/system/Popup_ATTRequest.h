#pragma once
// The tracking-permission explanation popup (kind ATTRequest): OK asks the
// tracking-permission service for the platform's prompt and closes once it
// has answered; the close button closes at once. Leaving the popup runs the
// close step of the PopupPayload it was opened with.
//
// Nothing in the game opens it and no template is registered for it: the
// start-up tracking-permission request (ATTManager) runs without it. It is
// built here for a platform that shows the explanation first:
//
//   Popup_ATTRequest::BuildTemplate(root, popups, tracking);   // then PopupManager::Register...
#include <any>
#include <functional>
#include <memory>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"

class PopupManager;
class IAppTrackingTransparencyManager;

namespace FZ2::SystemPopups {

class Popup_ATTRequest : public PopupBase, public IPopupEnterState, public IPopupExitState {
public:
    // Both collaborators are required (Missing is thrown without one).
    void Wire(std::weak_ptr<PopupManager> popups, std::weak_ptr<IAppTrackingTransparencyManager> tracking);

    void OnEnterState(const std::any& argument) override;
    void OnExitState() override;
    void OnOKButtonClicked();
    void OnCloseButtonClicked();
    void Close();

    static Popup_ATTRequest* BuildTemplate(engine::GameObject& root, std::weak_ptr<PopupManager> popups,
                                           std::weak_ptr<IAppTrackingTransparencyManager> tracking);

private:
    std::weak_ptr<PopupManager> popups_;
    std::weak_ptr<IAppTrackingTransparencyManager> tracking_;
    std::function<void()> _closeCallback;
};

}  // namespace FZ2::SystemPopups
