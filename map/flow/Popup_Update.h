#pragma once
// The update popup (kind Update, template "Popup_Update"): asks for an
// update, forced or optional, from the game server's version check, or
// shows a one-time start-up notice text from the server's option table.
//
// Update form: the message, UPDATE (opens the game's store page and leaves
// the popup open); a forced update has no button that closes it, an
// optional one has the close button. Notice form: the message and OK.
// The payload is a FZ2::Network::UpdatePopupPayload; a plain text is taken
// as a start-up notice.
#include <any>
#include <string>
#include <string_view>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"

namespace engine {
class UIText;
}

namespace FZ2 {

class Popup_Update : public PopupBase, public IPopupEnterState {
public:
    // The store page the UPDATE button opens (a setting: the settings asset
    // "Store", field "PageURL").
    static std::string StorePageUrl();

    engine::WeakRef<engine::UIText> noti_text;
    engine::ObjectRef updateBtn, okBtn, closeBtn;
    bool isForceUpdate = false;

    void OnEnterState(const std::any& argument) override;
    void OnClickUpdate();
    void OnCloseButtonClicked();
    void SetUpdateText(std::string_view text);

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
};

}  // namespace FZ2
