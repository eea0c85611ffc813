#pragma once
// InGame_PopupClose: the close button of the purchase box and of the
// out-of-moves offer. It closes the box and routes by the name of its parent
// object: "Popup_fail" (the offer) declines it (or, while the honey-boost
// event runs, opens the honey-boost popup in its failure form);
// "Popup_Ingame_item_01" ... "_05" (the booster boxes) opened from a stuck
// popup retry or leave. Main thread only.
//
// Wire requires the item box and the clear manager.
#include <memory>

#include "engine/core/Component.h"

namespace FZ2 {

class InGame_PopupItem;
class GamePlay_GameClearManager;
struct LevelParts;

class InGame_PopupClose : public engine::Component {
public:
    void Wire(const LevelParts& parts);
    void ClosePopup();

private:
    std::weak_ptr<InGame_PopupItem> _ingamePopupItem;
    std::weak_ptr<GamePlay_GameClearManager> _gameClearManager;
};

}  // namespace FZ2
