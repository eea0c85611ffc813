/*
 * Trades tokens for boosters and runs the daily deal with its cool-down. Opening fills the five
 * products from the shared shop information, and SetPackageInfo chooses the daily deal's state and
 * starts the countdown. A purchase and an ad reset both go through Buy, whose answer leads to
 * Grant or to OnReset. Both write the new cool-down into the shop before they refresh the display,
 * because the countdown reads its time from there.
 */
#include "store/economy/Popup_TokenExchangeStore.h"

#include <cmath>
#include <cstdio>

#include "app/popups/PopupTemplateKit.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "net/protocol/EconomyCommands.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

namespace {

using StoreUi::Grouped;
using StoreUi::Set;
using StoreUi::Show;


}  // namespace

// Differs from the base Wire in its parameters and calls it first, then adds the ads and the shop.
// The shop is held weakly, so each use locks it and copes with its absence.
void Popup_TokenExchangeStore::Wire(const StoreParts& parts) {
    StorePopupBase::Wire(parts, "Popup_TokenExchangeStore");
    WireAds(parts, "Popup_TokenExchangeStore");
    shop_ = StoreParts::Require(parts.tokenShop, "Popup_TokenExchangeStore", "token shop information");
}

std::string Popup_TokenExchangeStore::FormatTimeLeft(int64_t seconds) {
    if (seconds <= 0) return "00:00:00";
    char text[32];
    // Hours are not wrapped at 24: 93784 seconds give 26 hours, 3 minutes and 4 seconds, shown as
    // 26:03:04. The width of two is a minimum, so 100 hours print three digits.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void Popup_TokenExchangeStore::OnEnterState(const std::any&) {
    auto shop = shop_.lock();
    // Without an open shop the popup keeps the texts and buttons it already had.
    if (!shop || !shop->IsOpened()) return;
    const auto& list = shop->GetShopInfo();
    const JSON_TokenShop_ProductList* deal = shop->GetRewardInfo(1);
    // Without a daily deal in the answer this passes 0 and false, the state with no cool-down.
    SetPackageInfo(deal ? deal->purchase_left_time : 0, deal && deal->enable_ad);
    for (int i = 0; i < kProducts; ++i) {
        auto& ui = products[static_cast<size_t>(i)];
        const JSON_TokenShop_ProductList* product = shop->GetRewardInfo(i + 1);
        // The daily deal's button shows by its own state; a booster the
        // answer does not name is hidden.
        if (i > 0) Show(ui.root, product != nullptr);
        if (!product) continue;
        Set(ui.price, Grouped(product->token_price));
        Set(ui.count1, std::to_string(product->sale_item1_cnt));
        // BuildTemplate sets count2 for the daily deal only; for the other products this reference
        // stays unset.
        Set(ui.count2, std::to_string(product->sale_item2_cnt));
    }
    if (list.empty()) Voxtel::Util::Log::Warning("Popup_TokenExchangeStore / the shop has no products");
}

// Puts the daily deal in one of three states. No time left shows the buy button; time left with
// the ad flag and ads present shows the reset button; otherwise the buy button shows disabled
// under the sold-out mark. So 3600 with true offers the reset, and 3600 with false is sold out.
void Popup_TokenExchangeStore::SetPackageInfo(int64_t timeLeft, bool adFlag) {
    SetTimeText(timeLeft);
    // Everything goes back to a neutral state first, so a disabled button or an old mark does not
    // carry over into the next state.
    if (auto* button = products[0].button.Get()) button->SetInteractable(true);
    Show(soldOutImg, false);
    Show(buttonDailyDealPurchase, false);
    Show(buttondailyDealAD, false);
    if (timeLeft <= 0) {
        Show(buttonDailyDealPurchase, true);
    } else if (adFlag && ads_.IsPresent()) {
        Show(buttondailyDealAD, true);
    } else {
        Show(soldOutImg, true);
        Show(buttonDailyDealPurchase, true);
        if (auto* button = products[0].button.Get()) button->SetInteractable(false);
    }
}

void Popup_TokenExchangeStore::SetTimeText(int64_t timeLeft) {
    // Ends the running countdown first, so that two never write the same text.
    resetTimer_.Stop();
    if (timeLeft <= 0) {
        Set(textDailyDealTimer, "00:00:00");
        return;
    }
    Set(textDailyDealTimer, FormatTimeLeft(timeLeft));
    // timeLeft only gives the first text; the routine asks the shop for the time from then on. A
    // caller with a new cool-down has to store it there first.
    resetTimer_ = StartRoutine(CoCountdown());
}

engine::Routine Popup_TokenExchangeStore::CoCountdown() {
    while (true) {
        auto shop = shop_.lock();
        if (!shop) co_return;
        // Asks the shop anew each round instead of counting down a copy, so a value changed by a
        // trade is picked up. The fraction is cut off: 0.9 seconds left counts as 0 and ends the
        // wait.
        const int64_t left = static_cast<int64_t>(std::trunc(shop->DailyPurchaseTimeLeft()));
        if (left <= 0) {
            shop->SetDailyPurchaseTime(0);
            // Takes back the false that OnReset stored, so the ad may be offered again in the next
            // cool-down.
            shop->SetEnableAD(true);
            Set(textDailyDealTimer, "00:00:00");
            // With 0 this brings the buy button back and starts no new countdown.
            SetPackageInfo(0, false);
            co_return;
        }
        Set(textDailyDealTimer, FormatTimeLeft(left));
        co_await engine::WaitSeconds(1.0);
    }
}

void Popup_TokenExchangeStore::OnClickProduct(int32_t productId) {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    auto shop = shop_.lock();
    const JSON_TokenShop_ProductList* product = shop ? shop->GetRewardInfo(productId) : nullptr;
    if (!product) return;
    // Having exactly the price is enough: 10 tokens buy a product at 10, 9 open the honey store.
    if (SavedTokens() < product->token_price) {
        if (auto popups = Popups()) popups->TurnOn(PopupType::HoneyStore, {}, true);
        return;
    }
    Buy(productId, "buy");
}

void Popup_TokenExchangeStore::OnResetTimerClicked() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    ShowLoading();
    ReportAd(kResetAdName, Analytics::EnumADState::WATCH_AD_START);
    auto ads = ads_.Lock();
    if (!ads) {
        ReportAd(kResetAdName, Analytics::EnumADState::WATCH_AD_FAILED);
        HideLoading();
        return;
    }
    engine::WeakRef<Popup_TokenExchangeStore> self(this);
    // The ad may end after the popup is gone, hence the weak reference. Only a successful ad goes
    // on to Buy, which asks the server for the reset; nothing is reset locally before its answer.
    ads->ShowRewardAd([self](bool success, bool, Voxtel::Ads::AdType) {
        auto* popup = self.Get();
        if (!popup) return;
        popup->ReportAd(kResetAdName, Analytics::EnumADState::WATCH_AD_FINISH);
        if (!success) {
            popup->ReportAd(kResetAdName, Analytics::EnumADState::WATCH_AD_FAILED);
            popup->HideLoading();
            return;
        }
        popup->Buy(1, "reset");
    });
}

void Popup_TokenExchangeStore::OnReset(int64_t timeLeft) {
    auto shop = shop_.lock();
    if (!shop) return;
    shop->SetDailyPurchaseTime(timeLeft);
    // One reset per cool-down: if the server still names time left, such as 600, the deal shows
    // sold out and counts from 00:10:00. With 0 it can be bought at once.
    shop->SetEnableAD(false);
    SetPackageInfo(timeLeft, false);
    ReportAd(kResetAdName, Analytics::EnumADState::REPORT_AD);
}

void Popup_TokenExchangeStore::Buy(int32_t productId, const std::string& tradeType) {
    // Presses during the two seconds after a grant are dropped before anything is sent.
    if (duringEffect) return;
    if (!IsOnline()) {
        HideLoading();
        ShowConnectLost(true);
        ReportAd(kResetAdName, Analytics::EnumADState::CONNECTION_LOST);
        return;
    }
    ShowLoading();
    engine::WeakRef<Popup_TokenExchangeStore> self(this);
    // The handler copies tradeType, so the string made from the caller's literal need not outlive
    // this call.
    Network::Protocol_m_json_token_shop::Request(productId, tradeType,
                                                 [self, productId, tradeType](int32_t tokens, int32_t left, bool ok) {
        auto* popup = self.Get();
        if (!popup) return;
        if (tradeType == "buy" && ok) {
            if (auto info = LocalDataManager::Load_USER_INFO()) {
                // The server's answer is the new balance and replaces the saved one; nothing is
                // subtracted here. It is saved before the top bar is printed again.
                info->ticket = tokens;
                LocalDataManager::Save_USER_INFO(info);
            }
            popup->ReprintTopBar();
        }
        if (ok && tradeType == "reset")
            popup->OnReset(left);
        else if (ok)
            popup->Grant(productId, left);
        popup->HideLoading();
    });
}

// Books the bought boosters into the local record. Product ids run one ahead of the item fields,
// so id 2, the rainbow, adds to item_1 and id 5, the swatter, to item_4. The daily deal adds to
// item_5 and gives free heart time as well.
void Popup_TokenExchangeStore::Grant(int32_t productId, int64_t timeLeft) {
    auto shop = shop_.lock();
    const JSON_TokenShop_ProductList* product = shop ? shop->GetRewardInfo(productId) : nullptr;
    auto local = LocalDataManager::Load_LOCAL_INFO();
    if (!product || !local) return;
    // Stops an older effect first; its end would otherwise clear duringEffect in the middle of the
    // new one.
    effect_.Stop();
    effect_ = StartRoutine(CoEffect());
    switch (productId) {
        case 1:
            shop->SetDailyPurchaseTime(timeLeft);
            SetPackageInfo(timeLeft, product->enable_ad);
            local->item_5 += product->sale_item1_cnt;
            // The second count is in hours and is passed on in seconds: 2 becomes 7200.
            local->AddFreeHeartTime(product->sale_item2_cnt * 3600);
            break;
        case 2: local->item_1 += product->sale_item1_cnt; break;
        case 3: local->item_2 += product->sale_item1_cnt; break;
        case 4: local->item_3 += product->sale_item1_cnt; break;
        case 5: local->item_4 += product->sale_item1_cnt; break;
        // An unknown id changes nothing, so it leaves without saving.
        default: return;
    }
    LocalDataManager::Save_LOCAL_INFO(local, true);
}

engine::Routine Popup_TokenExchangeStore::CoEffect() {
    duringEffect = true;
    AudioPlay_Manager::Lobby_Token_Exchange();
    co_await engine::WaitSeconds(2.0);
    duringEffect = false;
}

void Popup_TokenExchangeStore::OnDisable() {
    effect_.Stop();
    resetTimer_.Stop();
    // A stopped CoEffect never reaches its last line, so the flag is cleared by hand; left up, it
    // would make Buy refuse every trade after the popup is shown again.
    duringEffect = false;
}

void Popup_TokenExchangeStore::OnCloseButtonClicked() {
    if (auto popups = Popups()) popups->TurnOff(PopupType::TokenExchangePopup, true);
}

void Popup_TokenExchangeStore::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{580.0f, 820.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_TokenExchangeStore>();
    popup->Wire(StoreParts::Active());
    Kit::Title(*panel, "Token Exchange");

    // The daily deal.
    auto* deal = Kit::Image(*panel, "Box_DailyDeal", Kit::kInnerPanelSprite, {0.0f, 230.0f}, {500.0f, 230.0f});
    deal->SetDrawMode(engine::SpriteDrawMode::Sliced);
    engine::GameObject& d = *deal->GetGameObject();
    Kit::BodyText(d, "Text_Daily", "Daily deal", {0.0f, 90.0f}, {300.0f, 36.0f}, 28);
    Kit::Image(d, "Img_Fireball", "Item_Fireball", {-150.0f, 30.0f}, {60.0f, 60.0f});
    auto& ui0 = popup->products[0];
    ui0.root = &d;
    ui0.count1 = Kit::BodyText(d, "ItemCountText1", "", {-90.0f, 30.0f}, {60.0f, 40.0f}, 28);
    Kit::Image(d, "Img_Unlimited", "Icon_Heart_Unlimited", {30.0f, 30.0f}, {60.0f, 60.0f});
    ui0.count2 = Kit::BodyText(d, "ItemCountText2", "", {100.0f, 30.0f}, {80.0f, 40.0f}, 28);
    auto* dealBuy = Kit::TextButton(d, "Btn_DailyDeal", Kit::kGreenButton, "", {-90.0f, -60.0f}, {200.0f, 70.0f});
    Kit::Image(*dealBuy->GetGameObject(), "Img_Token", "Icon_Token", {-62.0f, 2.0f}, {36.0f, 36.0f});
    ui0.button = dealBuy;
    ui0.price = dealBuy->GetGameObject()->FindInDescendants("Text")->GetComponent<engine::UIText>();
    popup->buttonDailyDealPurchase = dealBuy->GetGameObject();
    // The daily deal is product id 1, kept at index 0 of products.
    dealBuy->OnClick().Subscribe([popup] { popup->OnClickProduct(1); });
    popup->textDailyDealTimer = Kit::BodyText(d, "Text_Timer", "00:00:00", {120.0f, -60.0f}, {180.0f, 40.0f}, 28);
    auto* soldOut = Kit::BodyText(d, "Img_SoldOut", "SOLD OUT", {-90.0f, -14.0f}, {200.0f, 30.0f}, 24);
    popup->soldOutImg = soldOut->GetGameObject();
    // Shares its place with the buy button, so only one of them may be visible; SetPackageInfo
    // hides both before it shows one.
    auto* ad = Kit::TextButton(d, "Btn_DailyDealAD", Kit::kOrangeButton, "Reset", {-90.0f, -60.0f}, {200.0f, 70.0f});
    Kit::Image(*ad->GetGameObject(), "Img_Play", "Icon_Play", {-62.0f, 2.0f}, {34.0f, 34.0f});
    ad->OnClick().Subscribe([popup] { popup->OnResetTimerClicked(); });
    popup->buttondailyDealAD = ad->GetGameObject();
    ad->GetGameObject()->SetActive(false);

    // The order must follow product ids 2 to 5 and the cases in Grant, since a box is tied to its
    // product by position alone.
    const char* names[] = {"Rainbow", "Long guide", "Dipper", "Swatter"};
    const char* icons[] = {"Item_Rainbow", "Item_LongGuide", "Item_Dipper", "Item_Swatter"};
    for (int i = 1; i < kProducts; ++i) {
        auto& ui = popup->products[static_cast<size_t>(i)];
        // Two columns and two rows by integer division: i = 1 and 2 land at x -125 and 125 with y
        // 10, i = 3 and 4 at the same x with y -165.
        const engine::Vec2 at{-125.0f + 250.0f * static_cast<float>((i - 1) % 2), 10.0f - 175.0f * static_cast<float>((i - 1) / 2)};
        auto* box = Kit::Image(*panel, std::string("Box_") + names[i - 1], Kit::kInnerPanelSprite, at, {240.0f, 165.0f});
        box->SetDrawMode(engine::SpriteDrawMode::Sliced);
        engine::GameObject& b = *box->GetGameObject();
        ui.root = &b;
        Kit::Image(b, "Img_Item", icons[i - 1], {-40.0f, 36.0f}, {60.0f, 60.0f});
        ui.count1 = Kit::BodyText(b, "ItemCountText1", "", {30.0f, 36.0f}, {70.0f, 40.0f}, 28);
        auto* buy = Kit::TextButton(b, "Btn_Buy", Kit::kBlueButton, "", {0.0f, -42.0f}, {180.0f, 64.0f});
        Kit::Image(*buy->GetGameObject(), "Img_Token", "Icon_Token", {-56.0f, 2.0f}, {34.0f, 34.0f});
        ui.button = buy;
        ui.price = buy->GetGameObject()->FindInDescendants("Text")->GetComponent<engine::UIText>();
        // Index i holds product id i + 1, the same shift OnEnterState uses to look the products
        // up.
        buy->OnClick().Subscribe([popup, i] { popup->OnClickProduct(i + 1); });
    }
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2
