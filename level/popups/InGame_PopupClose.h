#pragma once
// InGame_PopupClose: the close button of the purchase box and of the
// out-of-moves offer. It closes the box and routes by the name of its parent
// object: "Popup_fail" (the offer) declines it (or, while the honey-boost
// event runs, opens the honey-boost popup in its failure form);
// "Popup_Ingame_item_01" ... "_05" (the booster boxes) opened from a stuck
// popup retry or leave. Main thread only.
#include "engine/core/Component.h"

namespace FZ2 {

class InGame_PopupClose : public engine::Component {
public:
    void ClosePopup();
};

}  // namespace FZ2
