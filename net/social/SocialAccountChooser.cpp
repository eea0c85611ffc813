/*
 * Shows two windows on the popup layer: one to choose the account to sign in with, one to tick the
 * recipients of a request. Both share window_, so only one is open at a time, and the pending
 * callback, chosen_ or picked_, tells which. Opening either first answers a pending one as
 * cancelled. Buttons close a window through Pick or AnswerRecipients, which clear the state before
 * they call back.
 */
#include "net/social/SocialAccountChooser.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/registry/Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"

namespace FZ2::Social {

using Voxtel::Util::Log;

// The button handlers hold a plain this, so the window must go with the chooser. Pending callbacks
// are dropped, not answered.
SocialAccountChooser::~SocialAccountChooser() {
    picked_ = nullptr;
    if (auto* w = window_.Get()) w->Destroy();
}

engine::GameObject* SocialAccountChooser::OpenWindow(engine::GameObject* layer) {
    engine::GameObject* root = engine::Engine::Instance().CreateObject(kObjectName, layer);
    window_ = root;
    PopupTemplateKit::Root(*root);
    auto* blind = root->CreateChild("Blind");
    auto* dim = blind->AddComponent<engine::UIImage>();
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    // Lets the dimmed background take the clicks beside the panel, so they do not reach what lies
    // behind it.
    dim->SetRaycastTarget(true);
    blind->GetComponent<engine::RectTransform>()->Stretch();
    return root;
}

// Takes the index of the account, or -1 for cancelled. The callback is moved out and chosen_
// emptied before the call, so it can open a new window without being answered twice.
void SocialAccountChooser::Pick(int index) {
    if (auto* w = window_.Get()) w->Destroy();
    window_ = {};
    auto chosen = std::move(chosen_);
    chosen_ = nullptr;
    if (chosen) chosen(index);
}

void SocialAccountChooser::Choose(const std::vector<platform::SocialAccountChoice>& accounts,
                                  std::function<void(int)> chosen) {
    // A window still open is answered as cancelled first.
    if (chosen_) Pick(-1);
    if (picked_) AnswerRecipients(false);
    auto popups = Voxtel::Manager::Get<PopupManager>();
    engine::GameObject* layer = popups ? popups->LayerObject() : nullptr;
    // Without a layer the caller is answered at once as cancelled, and chosen_ stays empty.
    if (!layer) {
        Log::Warning("SocialAccountChooser / no popup layer to show the sign-in in");
        if (chosen) chosen(-1);
        return;
    }
    chosen_ = std::move(chosen);
    engine::GameObject* root = OpenWindow(layer);

    const int shown = std::min<int>(static_cast<int>(accounts.size()), kMaxShown);
    const float rowHeight = 96.0f;
    // The panel grows with the rows, which keeps the spacing fixed. Two accounts give a height of
    // 492: rows at 26 and -70, Cancel at -176.
    const engine::Vec2 size{540.0f, 300.0f + rowHeight * static_cast<float>(shown)};
    auto* panel = PopupTemplateKit::Panel(*root, size);
    PopupTemplateKit::Title(*panel, "Sign in");
    PopupTemplateKit::BodyText(*panel, "Msg", "Choose the account to\nsign in with", {0.0f, size.y / 2 - 120.0f},
                               {460.0f, 90.0f}, 28);
    float y = size.y / 2 - 220.0f;
    for (int i = 0; i < shown; ++i, y -= rowHeight) {
        auto* button = PopupTemplateKit::TextButton(*panel, "Btn_Account_" + std::to_string(i),
                                                    PopupTemplateKit::kBlueButton, accounts[static_cast<size_t>(i)].name,
                                                    {0.0f, y}, {420.0f, 80.0f});
        button->OnClick().Subscribe([this, i] {
            AudioPlay_Manager::Btn_Click();
            Pick(i);
        });
    }
    auto* cancel = PopupTemplateKit::TextButton(*panel, "Btn_Cancel", PopupTemplateKit::kGreyButton, "Cancel",
                                                {0.0f, -size.y / 2 + 70.0f});
    cancel->OnClick().Subscribe([this] {
        AudioPlay_Manager::Btn_Click();
        Pick(-1);
    });
    root->SetLocalPosition({0.0f, 0.0f, -40.0f});
}

// The callback's first argument means cancelled, hence !send. The ticked indices go along in both
// cases: ticks {true, false, true} give {0, 2}, with false on Send and true on Cancel. State is
// cleared before the call so that the callback may open another window.
void SocialAccountChooser::AnswerRecipients(bool send) {
    if (auto* w = window_.Get()) w->Destroy();
    window_ = {};
    auto picked = std::move(picked_);
    picked_ = nullptr;
    std::vector<size_t> chosen;
    for (size_t i = 0; i < ticked_.size(); ++i)
        if (ticked_[i]) chosen.push_back(i);
    ticked_.clear();
    toggles_.clear();
    if (picked) picked(!send, std::move(chosen));
}

void SocialAccountChooser::ToggleRecipient(size_t index) {
    // ticked_ covers all candidates but toggles_ only the rows shown, so both bounds are tested.
    // After an answer both are empty and a late click does nothing.
    if (index >= ticked_.size() || index >= toggles_.size()) return;
    ticked_[index] = !ticked_[index];
    if (auto* toggle = toggles_[index].Get())
        if (auto* image = toggle->GetComponent<engine::UIImage>())
            image->SetSprite(ticked_[index] ? PopupTemplateKit::kGreenButton : PopupTemplateKit::kGreyButton);
}

void SocialAccountChooser::ChooseRecipients(const platform::SocialRequestDialogCall& call,
                                            std::function<void(bool, std::vector<size_t>)> picked) {
    if (picked_) AnswerRecipients(false);
    if (chosen_) Pick(-1);
    auto popups = Voxtel::Manager::Get<PopupManager>();
    engine::GameObject* layer = popups ? popups->LayerObject() : nullptr;
    if (!layer) {
        Log::Warning("SocialAccountChooser / no popup layer to show the request in");
        if (picked) picked(true, {});
        return;
    }
    // Stored only after the pending windows were answered above; any earlier, AnswerRecipients
    // would have used up this callback.
    picked_ = std::move(picked);
    // Recipients past the shown ones go as suggested.
    ticked_.assign(call.candidates.size(), call.preselected);
    toggles_.clear();
    engine::GameObject* root = OpenWindow(layer);
    const int shown = std::min<int>(static_cast<int>(call.candidates.size()), kMaxRecipientsShown);
    const float rowHeight = 70.0f;
    // Three rows give a height of 570: rows at 95, 25 and -45, the "More" line at -145, the
    // buttons at -215.
    const engine::Vec2 size{560.0f, 360.0f + rowHeight * static_cast<float>(shown)};
    auto* panel = PopupTemplateKit::Panel(*root, size);
    PopupTemplateKit::Title(*panel, call.title.empty() ? "Send a request" : call.title);
    PopupTemplateKit::BodyText(*panel, "Msg", call.message, {0.0f, size.y / 2 - 105.0f}, {480.0f, 80.0f}, 24);
    float y = size.y / 2 - 190.0f;
    for (int i = 0; i < shown; ++i, y -= rowHeight) {
        const auto& who = call.candidates[static_cast<size_t>(i)];
        auto* toggle = PopupTemplateKit::TextButton(
            *panel, "Btn_Recipient_" + std::to_string(i),
            call.preselected ? PopupTemplateKit::kGreenButton : PopupTemplateKit::kGreyButton, who.name, {0.0f, y},
            {420.0f, 60.0f});
        // Added in row order, so that a row's index is also its index in ticked_ and
        // call.candidates.
        toggles_.emplace_back(toggle->GetGameObject());
        toggle->OnClick().Subscribe([this, i] {
            AudioPlay_Manager::Btn_Click();
            ToggleRecipient(static_cast<size_t>(i));
        });
    }
    // Cannot wrap below zero, as shown is at most the number of candidates.
    const size_t more = call.candidates.size() - static_cast<size_t>(shown);
    PopupTemplateKit::BodyText(*panel, "More",
                               more ? "and " + std::to_string(more) + " more friends" :
                                      (call.candidates.empty() ? "No friends to send it to" : ""),
                               {0.0f, -size.y / 2 + 140.0f}, {460.0f, 40.0f}, 22);
    auto* send = PopupTemplateKit::TextButton(*panel, "Btn_Send", PopupTemplateKit::kGreenButton, "Send",
                                              {-120.0f, -size.y / 2 + 70.0f});
    send->OnClick().Subscribe([this] {
        AudioPlay_Manager::Btn_Click();
        AnswerRecipients(true);
    });
    auto* cancel = PopupTemplateKit::TextButton(*panel, "Btn_Cancel", PopupTemplateKit::kGreyButton, "Cancel",
                                                {120.0f, -size.y / 2 + 70.0f});
    cancel->OnClick().Subscribe([this] {
        AudioPlay_Manager::Btn_Click();
        AnswerRecipients(false);
    });
    root->SetLocalPosition({0.0f, 0.0f, -40.0f});
}

}  // namespace FZ2::Social
