/*
 * Shows the tracking-permission explanation and keeps the opener's close callback from
 * OnEnterState until OnExitState, where it runs. Both buttons end in Close, which only asks the
 * PopupManager to turn the popup off. The two services are held as weak pointers, so each use
 * looks them up again and copes with a lost one.
 */
#include "store/system/Popup_ATTRequest.h"

#include "app/consent/TrackingTransparency.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/sound/AudioPlay_Manager.h"
#include "engine/ui/Button.h"
#include "store/system/SystemParts.h"

namespace FZ2::SystemPopups {

namespace {
constexpr const char* kWho = "the tracking-permission popup";
}

// Both pointers are checked before either is stored, so a throw leaves the old fields untouched.
void Popup_ATTRequest::Wire(std::weak_ptr<PopupManager> popups,
                            std::weak_ptr<IAppTrackingTransparencyManager> tracking) {
    SystemParts::Require(popups, kWho, "PopupManager");
    SystemParts::Require(tracking, kWho, "tracking-permission service");
    popups_ = std::move(popups);
    tracking_ = std::move(tracking);
}

void Popup_ATTRequest::OnEnterState(const std::any& argument) {
    const auto* payload = PopupPayload::From(argument);
    // An argument without a payload clears the callback left by an earlier opening.
    _closeCallback = payload ? payload->CloseCallback : nullptr;
}

void Popup_ATTRequest::OnExitState() {
    // The callback is moved out and the field cleared before the call, so it runs once per opening
    // and may set a new one without losing it.
    auto callback = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (callback) callback();
}

void Popup_ATTRequest::OnOKButtonClicked() {
    AudioPlay_Manager::Btn_Click();
    auto tracking = SystemParts::Use(tracking_, kWho, "tracking-permission service");
    // Without the service no answer would ever arrive, so the popup closes right away.
    if (!tracking) return Close();
    // The answer may come after the popup is destroyed; the weak reference then turns the callback
    // into a no-op.
    engine::WeakRef<engine::Component> self(this);
    tracking->Request([self] {
        if (auto* popup = self.Get()) static_cast<Popup_ATTRequest*>(popup)->Close();
    });
}

void Popup_ATTRequest::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    Close();
}

void Popup_ATTRequest::Close() {
    if (auto popups = SystemParts::Use(popups_, kWho, "PopupManager")) popups->TurnOff(PopupType::ATTRequest, true);
}

Popup_ATTRequest* Popup_ATTRequest::BuildTemplate(engine::GameObject& root, std::weak_ptr<PopupManager> popups,
                                                  std::weak_ptr<IAppTrackingTransparencyManager> tracking) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kSize{560.0f, 520.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kSize);
    auto* popup = root.AddComponent<Popup_ATTRequest>();
    popup->Wire(std::move(popups), std::move(tracking));
    Kit::Title(*panel, "Personalised Ads");
    Kit::BodyText(*panel, "Txt_ATT",
                  "Allowing tracking lets us show you\nads that suit you better.\nThe game stays free either way.",
                  {0.0f, 60.0f}, {480.0f, 220.0f}, 28);
    Kit::TextButton(*panel, "Btn_OK", Kit::kGreenButton, "OK", {0.0f, -160.0f})->OnClick().Subscribe([popup] {
        popup->OnOKButtonClicked();
    });
    Kit::CloseButton(*panel, kSize)->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
    return popup;
}

}  // namespace FZ2::SystemPopups
