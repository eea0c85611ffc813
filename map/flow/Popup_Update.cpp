/*
 * Shows an update notice and leads to the store page. The payload given to OnEnterState picks one
 * of three button sets: OK alone, Update with a close button, or Update alone when the update is
 * forced.
 */
#include "map/flow/Popup_Update.h"
#include "map/MapParts.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/registry/Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "net/login/Protocol_m_json_version.h"

namespace FZ2 {

using Voxtel::Util::Log;

namespace {
void SetShown(engine::ObjectRef& ref, bool shown) {
    if (auto* o = ref.Get()) o->SetActive(shown);
}
}  // namespace

// A string under "PageURL" in the "Store" settings replaces the built-in address. Missing
// settings, a non-object or a value of another type keep the default.
std::string Popup_Update::StorePageUrl() {
    std::string url = "https://play.google.com/store/apps/details?id=com.frimpo.two";
    if (auto settings = engine::Settings::Load("Store"); settings && settings->is_object())
        if (auto it = settings->find("PageURL"); it != settings->end() && it->is_string()) url = it->get<std::string>();
    return url;
}

void Popup_Update::OnEnterState(const std::any& argument) {
    Network::UpdatePopupPayload payload;
    if (const auto* p = std::any_cast<Network::UpdatePopupPayload>(&argument)) {
        payload = *p;
    } else if (const auto* text = std::any_cast<std::string>(&argument)) {
        // A bare string carries no flags, so they are fixed here and the string becomes the
        // message.
        payload = {false, true, *text};
    } else {
        Log::Error("Update popup needs a specific payload to represent.");
        // With an unknown payload the text and buttons stay as they were.
        return;
    }
    SetUpdateText(payload.Message);
    // A start-up notice offers OK alone and is never forced, whatever the payload's IsForced says.
    if (payload.IsStartUpPopup) {
        SetShown(updateBtn, false);
        SetShown(okBtn, true);
        SetShown(closeBtn, false);
        isForceUpdate = false;
        return;
    }
    SetShown(updateBtn, true);
    SetShown(okBtn, false);
    isForceUpdate = payload.IsForced;
    // A forced update hides the close button too. Only Update is left, and it does not close the
    // popup, so no button dismisses it.
    SetShown(closeBtn, !isForceUpdate);
}

void Popup_Update::OnEnable() {
    // Set again on each enable, so a position changed in the meantime does not last.
    if (auto* o = GetGameObject()) o->SetLocalPosition({0.0f, 0.0f, -32.0f});
}

void Popup_Update::SetUpdateText(std::string_view text) {
    if (auto* t = noti_text.Get()) t->SetText(text);
}

void Popup_Update::OnClickUpdate() {
    AudioPlay_Manager::Btn_Click();
    const std::string url = StorePageUrl();
    // SDL_OpenURL returns 0 on success. A failure is only logged, and the popup stays open either
    // way.
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("[Popup_Update] The store page could not be opened: " + url);
}

void Popup_Update::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = MapParts::Active().popups.Lock()) popups->TurnOff(PopupType::Update, true);
}

void Popup_Update::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{560.0f, 520.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* popup = root.AddComponent<Popup_Update>();
    Kit::Title(*panel, "Update");
    popup->noti_text = Kit::BodyText(*panel, "noti_text", "", {0.0f, 40.0f}, {480.0f, 260.0f}, 30);
    // Update and OK occupy the same place; OnEnterState always activates one and hides the other.
    auto* update = Kit::TextButton(*panel, "Btn_Update", Kit::kGreenButton, "UPDATE", {0.0f, -170.0f});
    auto* ok = Kit::TextButton(*panel, "Btn_OK", Kit::kGreenButton, "OK", {0.0f, -170.0f});
    auto* close = Kit::CloseButton(*panel, kPanelSize);
    popup->updateBtn = update->GetGameObject();
    popup->okBtn = ok->GetGameObject();
    popup->closeBtn = close->GetGameObject();
    update->OnClick().Subscribe([popup] { popup->OnClickUpdate(); });
    // OK and the close button share one handler, so both simply close the popup.
    ok->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2
