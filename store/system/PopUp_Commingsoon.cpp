/*
 * Builds the coming-soon popup and closes it: both buttons lead to the same handler, which plays
 * the closing sound and then asks the popup manager to turn this popup's kind off.
 */
#include "store/system/PopUp_Commingsoon.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/sound/AudioPlay_Manager.h"
#include "engine/ui/Button.h"
#include "store/system/SystemParts.h"

namespace FZ2::SystemPopups {

void PopUp_Commingsoon::OnClickClose() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    // Without a manager nothing is turned off and only the sound plays.
    if (auto popups = SystemParts::Use(SystemParts::Active().popups, "the coming-soon popup", "PopupManager"))
        popups->TurnOff(PopupType::CommingSoon_Stage, true);
}

void PopUp_Commingsoon::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kSize{540.0f, 460.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kSize);
    // Added before the buttons, because their handlers keep this pointer; they sit under the same
    // root as the component.
    auto* popup = root.AddComponent<PopUp_Commingsoon>();
    Kit::Title(*panel, "Coming Soon");
    Kit::BodyText(*panel, "Txt_Soon", "You have played every level!\nNew levels are coming soon.", {0.0f, 40.0f},
                  {460.0f, 180.0f}, 30);
    Kit::TextButton(*panel, "Btn_OK", Kit::kGreenButton, "OK", {0.0f, -140.0f})->OnClick().Subscribe([popup] {
        popup->OnClickClose();
    });
    Kit::CloseButton(*panel, kSize)->OnClick().Subscribe([popup] { popup->OnClickClose(); });
}

}  // namespace FZ2::SystemPopups
