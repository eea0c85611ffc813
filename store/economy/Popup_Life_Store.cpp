#include "store/economy/Popup_Life_Store.h"

#include "app/popups/PopupTemplateKit.h"
#include "app/ports/NeighbourServices.h"
#include "app/sound/AudioPlay_Manager.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "net/protocol/EconomyCommands.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

std::optional<int32_t> Popup_Life_Store::PriceOf(int row) {
    auto items = LocalDataManager::Load_SPEC_ITEM();
    if (!items || !items->SPEC_ITEM_Dic) return std::nullopt;
    const auto* found = items->SPEC_ITEM_Dic->Find(row);
    if (!found || !*found) return std::nullopt;
    return Tarnwick::LocalData::TryParseInt((*found)->normal_price.value_or(""));
}

void Popup_Life_Store::OnEnterState(const std::any&) {
    auto items = LocalDataManager::Load_SPEC_ITEM();
    for (int i = 0; i < 3; ++i) {
        auto& offer = offers[static_cast<size_t>(i)];
        const auto price = PriceOf(i + 1);
        if (auto* text = offer.price.Get()) text->SetText(price ? std::to_string(*price) : "-");
        std::string count;
        if (items && items->SPEC_ITEM_Dic)
            if (const auto* row = items->SPEC_ITEM_Dic->Find(i + 1); row && *row) count = (*row)->normal_cnt.value_or("");
        if (auto* text = offer.lives.Get()) text->SetText(count.empty() ? "" : count + " Lives");
    }
}

void Popup_Life_Store::OnClickBuy(int offer) {
    AudioPlay_Manager::Btn_Click();
    if (offer < 1 || offer > 3) return;
    if (!IsOnline()) {
        HideLoading();
        ShowConnectLost(true);
        return;
    }
    const auto price = PriceOf(offer);
    if (!price) return;
    auto popups = Popups();
    if (SavedHoney() < *price) {
        if (popups) popups->TurnOn(PopupType::HoneyStore, {}, true);
        return;
    }
    ShowLoading();
    const engine::Vec3 start = WorldPositionOf(offers[static_cast<size_t>(offer - 1)].box.Get());
    engine::WeakRef<Popup_Life_Store> self(this);
    Network::Protocol_m_json_exchange_honey::Request(
        *price, "item", std::to_string(offer), "", "",
        [self, start](const std::optional<Network::JSON_Exchange_Honey_Root>& answer) {
            auto* popup = self.Get();
            if (!popup) return;
            popup->HideLoading();
            if (!answer) return;
            if (answer->result == "1") {
                popup->FlyToTopBar(start, IStoreTopBar::Icon::Heart, 3);
            } else if (answer->result == "-1") {
                if (auto popups = popup->Popups()) popups->TurnOn(PopupType::HoneyStore, {}, true);
            }
        });
}

void Popup_Life_Store::OnClickAsk() {
    AudioPlay_Manager::Btn_Click();
    if (!IsOnline()) {
        ShowConnectLost(true);
        return;
    }
    // Asking needs the social network's friends: without a login with that
    // permission the invite list opens instead.
    auto popups = Popups();
    if (!popups) return;
    auto social = parts_ ? parts_->social.lock() : nullptr;
    if (social && social->IsLogin())
        popups->TurnOn(PopupType::AskForLives_Scrollable, {}, true);
    else
        popups->TurnOn(PopupType::Invite_Scrollable);
}

void Popup_Life_Store::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::LifeStore, true);
}

void Popup_Life_Store::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{560.0f, 640.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_Life_Store>();
    popup->Wire(StoreParts::Active(), "Popup_Life_Store");
    Kit::Title(*panel, "More Lives");
    const char* buttons[] = {"Btn_5Lives", "Btn_10Lives", "Btn_15Lives"};
    for (int i = 0; i < 3; ++i) {
        auto& offer = popup->offers[static_cast<size_t>(i)];
        const std::string n = "0" + std::to_string(i + 1);
        auto* box = Kit::Image(*panel, "Box_Life_" + n, Kit::kInnerPanelSprite, {0.0f, 170.0f - 125.0f * i}, {480.0f, 110.0f});
        box->SetDrawMode(engine::SpriteDrawMode::Sliced);
        engine::GameObject& b = *box->GetGameObject();
        offer.box = &b;
        Kit::Image(b, "Img_Life_" + n, "Icon_Heart", {-190.0f, 0.0f}, {64.0f, 64.0f});
        offer.lives = Kit::BodyText(b, "Text_Lives", "", {-60.0f, 0.0f}, {180.0f, 50.0f}, 30);
        auto* buy = Kit::TextButton(b, buttons[i], Kit::kGreenButton, "", {130.0f, 0.0f}, {180.0f, 70.0f});
        Kit::Image(*buy->GetGameObject(), "Img_Honey", "Icon_Honey", {-58.0f, 2.0f}, {36.0f, 36.0f});
        offer.price = buy->GetGameObject()->FindInDescendants("Text")->GetComponent<engine::UIText>();
        buy->OnClick().Subscribe([popup, i] { popup->OnClickBuy(i + 1); });
    }
    auto* ask = Kit::TextButton(*panel, "Btn_Ask", Kit::kBlueButton, "Ask friends", {0.0f, -230.0f}, {280.0f, 80.0f});
    ask->OnClick().Subscribe([popup] { popup->OnClickAsk(); });
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2
