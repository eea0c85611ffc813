#include "level/popups/InGame_PopupClose.h"

#include <string>

#include "app/registry/Manager.h"
#include "board/core/GamePlayDatas.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"

namespace FZ2 {

void InGame_PopupClose::ClosePopup() {
    auto box = Voxtel::Manager::Get<InGame_PopupItem>();
    if (box) box->Close_Popup(true);
    engine::GameObject* parent = GetGameObject() ? GetGameObject()->Parent() : nullptr;
    const std::string name = parent ? parent->Name() : std::string();
    if (name == "Popup_fail") {
        if (!Play::IsHoneyBoostEnabled()) {
            if (auto clear = Voxtel::Manager::Get<GamePlay_GameClearManager>()) clear->After_5Plus_Close();
        } else if (auto popups = Play::Popups()) {
            popups->TurnOn(PlayPopup::HoneyBoostFail);
        }
        return;
    }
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
