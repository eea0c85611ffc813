#pragma once
// The rating popup (kind RateMe, template "Popup_Rate_Me"): asked once
// after a gate has opened. OK opens the game's store page, "Not now" the
// support desk's new-request form; either saves "WAS_RATE" = 1 so the
// popup never comes back. The close button keeps the flag, so the popup
// comes back at the next opened gate. The world map opens it in the
// gate-opened-after state; when it closes there the map is loaded again so
// the gate's opening walk runs.
#include <any>
#include <string>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"

namespace FZ2::SystemPopups {

class Popup_RateMe : public PopupBase, public IPopupExitState {
public:
    // The support desk's new-request form (settings asset "Support", field
    // "RequestFormURL").
    static std::string RequestFormUrl();

    void OnClickOK();
    void OnClickNotNow();
    void OnCloseButtonClicked();
    void OnExitState() override;

    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace FZ2::SystemPopups
