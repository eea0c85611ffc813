/*
 * Runs the connection-lost popup, whose retry button is offered only if the game is online when
 * the popup is entered. Retrying flushes the queued network protocols and then closes through the
 * popup manager, which also reopens a covered popup. The template builder creates the controls,
 * hands them to the component and binds their clicks last.
 */
#include "app/popups/Popup_Connectlost.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/ports/NeighbourServices.h"
#include "app/registry/Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "engine/ui/Button.h"

namespace {

// Without a popup manager in the registry the game counts as offline.
bool IsOnline() {
    auto popups = Voxtel::Manager::Get<PopupManager>();
    return popups && popups->IsOnline();
}

}  // namespace

void Popup_Connectlost::OnEnterState(const std::any& argument) {
    (void)argument;
    SetPopup();
}

void Popup_Connectlost::SetPopup() {
    // Sets the button both ways, so one hidden on an earlier opening comes back. It is not updated
    // while the popup stays open.
    if (auto* retry = btn_Retry.Get()) retry->SetActive(IsOnline());
}

void Popup_Connectlost::TurnOff_Btn() {
    if (auto* retry = btn_Retry.Get()) retry->SetActive(false);
}

void Popup_Connectlost::OnClick() {
    // Asked again because the connection may have dropped since the button was shown; offline, the
    // tap just closes the popup.
    if (IsOnline()) {
        if (auto queue = FZ2::Ports::Port<FZ2::Ports::INetworkQueue>::Get()) queue->FlushProtocols();
    }
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->TurnOffAll(true);
}

void Popup_Connectlost::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->TurnOff(PopupType::ConnectLost, true);
}

void Popup_Connectlost::BindControls() {
    // Subscribing twice would run each handler twice per tap.
    if (controlsBound_) return;
    controlsBound_ = true;
    if (auto* retry = btn_Retry.Get())
        if (auto* button = retry->GetComponent<engine::Button>()) button->OnClick().Subscribe([this] { OnClick(); });
    if (auto* close = btn_Close.Get()) close->OnClick().Subscribe([this] { OnCloseButtonClicked(); });
}

void Popup_Connectlost::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{540.0f, 520.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    Kit::Title(*panel, "Connection Lost");
    Kit::Image(*panel, "Img_NoConnection", "Icon_NoConnection", {0.0f, 110.0f}, {120.0f, 120.0f});
    Kit::BodyText(*panel, "Msg", "Can't reach the game server.\nPlease check your connection.", {0.0f, -30.0f},
                  {460.0f, 130.0f});
    auto* retry = Kit::TextButton(*panel, "Btn_Retry", Kit::kGreenButton, "RETRY", {0.0f, -180.0f});
    auto* close = Kit::CloseButton(*panel, kPanelSize);

    auto* popup = root.AddComponent<Popup_Connectlost>();
    popup->btn_Retry = retry->GetGameObject();
    popup->btn_Close = close;
    // Must follow the two assignments: BindControls skips a control that is not set, and its flag
    // prevents a second try.
    popup->BindControls();
}
