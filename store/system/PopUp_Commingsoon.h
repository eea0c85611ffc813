#pragma once
// The "more levels soon" popup (kind CommingSoon_Stage, template
// "Popup_CommingSoon"): the player has played every level there is. Its
// one button closes it, giving back a popup stacked under it.
#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"

namespace FZ2::SystemPopups {

class PopUp_Commingsoon : public PopupBase {
public:
    void OnClickClose();
    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace FZ2::SystemPopups
