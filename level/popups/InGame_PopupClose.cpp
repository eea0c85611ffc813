/*
 * Closes the item box, then lets the parent object's name decide what follows: the out-of-moves
 * offer goes on to the clear manager or the honey-boost popup, a booster box to retry or leave.
 */
#include "level/popups/InGame_PopupClose.h"

#include <string>

#include "app/registry/Wiring.h"
#include "board/core/GamePlayDatas.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/services/LevelParts.h"

namespace FZ2 {

void InGame_PopupClose::Wire(const LevelParts& parts) {
    _ingamePopupItem = Wiring::Require(parts.popupItem, "InGame_PopupClose", "item box");
    _gameClearManager = Wiring::Require(parts.clear, "InGame_PopupClose", "clear manager");
}

void InGame_PopupClose::ClosePopup() {
    auto box = _ingamePopupItem.lock();
    // Runs before the routing because Close_Popup calls TurnOffAll, while HoneyBoostFail below has
    // to be turned on after that.
    if (box) box->Close_Popup(true);
    engine::GameObject* parent = GetGameObject() ? GetGameObject()->Parent() : nullptr;
    const std::string name = parent ? parent->Name() : std::string();
    if (name == "Popup_fail") {
        if (!Play::IsHoneyBoostEnabled()) {
            if (auto clear = _gameClearManager.lock()) clear->After_5Plus_Close();
        } else if (auto popups = Play::Popups()) {
            popups->TurnOn(PlayPopup::HoneyBoostFail);
        }
        return;
    }
    // The prefix has 19 characters, so name[19] is the last of 20: "Popup_Ingame_item_03" passes,
    // "Popup_Ingame_item_06" does not.
    if (name.rfind("Popup_Ingame_item_0", 0) == 0 && name.size() == 20 && name[19] >= '1' && name[19] <= '5') {
        if (GamePlayDatas::isAfterStuck && box) {
            if (GamePlayDatas::willRetryInStuck)
                box->Click_Retry();
            else
                box->Click_Close();
        }
    }
}

}  // namespace FZ2
