/*
 * Fills the honey store's sheet from locally saved tables and turns its button presses into
 * purchases, honey exchanges or a rewarded ad. BuildTemplate lays out the cards once and binds
 * their buttons; entering the popup runs Initialize, which writes texts, prices and product ids
 * into those cards. A press reads the ids back from its card, so a refill changes what is sold
 * without binding anything again. Purchases, exchanges and ads answer later through callbacks that
 * hold the popup weakly, since it may be gone by then. Only the ad's honey is written to the saved
 * balance here; the other answers just hide the loading popup and play the flying icons.
 */
#include "store/economy/Popup_Honey_Store.h"

#include <cstdlib>
#include <map>

#include "app/popups/PopupTemplateKit.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "map/events/PiggyBankPopups.h"
#include "net/protocol/EconomyCommands.h"
#include "store/purchase/IAPManager.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

using StoreUi::Grouped;
using StoreUi::Set;
using StoreUi::Show;

// Only packages with an entry here can get a card: FillPackage hides the others and Initialize
// passes over them. FeaturedPackages::Pick has the same range, 2 to 5, written into its loop, so a
// new package needs both places changed. Package 1 is left out on purpose, as the starter pack
// popup sells it.
const std::map<int, const char*> kPackageProducts = {{2, IAP::IAPProductIds::PackageHoney60},
                                                      {3, IAP::IAPProductIds::PackageHoney120},
                                                      {4, IAP::IAPProductIds::PackageHoney250},
                                                      {5, IAP::IAPProductIds::PackageHoney900}};



}  // namespace

// ---- Featured packages ---------------------------------------------------------------------

int32_t FeaturedPackages::Cents(const std::string& price) {
    // strtof leaves end at the start when it could read no number at all. Such a price counts as 0
    // cents, which is never above a threshold of zero or more, so the row cannot be picked as the
    // next dearer package.
    char* end = nullptr;
    const float value = std::strtof(price.c_str(), &end);
    if (end == price.c_str()) return 0;
    const float scaled = value * 100.0f;
    // The cast drops the fraction after the product has been rounded to single precision, so
    // results are uneven: "9.99" scales to exactly 999 and stays 999, while "4.99" loses a cent.
    // Pick compares these values strictly with history prices, so rounding here could make a
    // package look dearer than its own past purchase: 499 is above 498, 498 is not.
    return static_cast<int32_t>(scaled);
}

// Features the next step up from what the player usually pays and from the first price in the
// history. With packages 2 to 5 at 498, 999, 1999 and 4999 cents and a history of 300 and 1000,
// the average 650 picks package 3 and the first price 300 picks package 2. The two results differ
// and both lie within 2 to 5.
FeaturedPackages FeaturedPackages::Pick(const std::vector<std::pair<int, std::string>>& priceRows,
                                        const std::optional<std::vector<int32_t>>& historyPrices) {
    FeaturedPackages f;
    // No history keeps the defaults 2 and 3. An empty history is a different case: it goes on with
    // thresholds of 0 and so picks the first package that has a price above zero.
    if (!historyPrices) return f;
    // The sum is 64 bits wide so that many 32-bit prices cannot overflow it. The division drops
    // the fraction, and the empty check below keeps it from dividing by zero.
    int64_t sum = 0;
    for (int32_t p : *historyPrices) sum += p;
    const int64_t average = historyPrices->empty() ? 0 : sum / static_cast<int64_t>(historyPrices->size());
    const int64_t first = historyPrices->empty() ? 0 : historyPrices->front();
    std::vector<std::pair<int, int32_t>> cents;
    for (const auto& [index, price] : priceRows) cents.emplace_back(index, Cents(price));
    auto centsOf = [&](int index) {
        for (const auto& [i, c] : cents)
            if (i == index) return c;
        // A package without a row counts as 0 cents, so the starting candidate 2 gives way to any
        // priced package when it has no row itself.
        return 0;
    };
    // Returns the first row in table order that costs more than v, not the cheapest such row, so
    // the order of the rows matters. When none costs more, the dearest package seen wins, and on
    // equal prices the earlier one stays.
    auto pick = [&](int64_t v) {
        int candidate = 2;
        for (const auto& [index, c] : cents) {
            if (index < 2 || index > 5) continue;
            if (c > v) return index;
            if (c > centsOf(candidate)) candidate = index;
        }
        return candidate;
    };
    f.a = pick(average);
    const int p = pick(first);
    // When both thresholds lead to the same package, its neighbour fills the second place: 3 is
    // joined by 4, and 5, having none above it, by 4. This keeps one package from taking both
    // featured cards.
    f.b = p != f.a ? p : (f.a == 5 ? 4 : f.a + 1);
    return f;
}

// ---- The popup ------------------------------------------------------------------------------

void Popup_Honey_Store::Wire(const StoreParts& parts) {
    StorePopupBase::Wire(parts, "Popup_Honey_Store");
    WireAds(parts, "Popup_Honey_Store");
}

// The button is also hidden when the ads service is gone. It is checked on entering and again
// after each ad attempt, because an attempt can change whether another ad is allowed.
void Popup_Honey_Store::SetAdButton() {
    auto ads = ads_.Lock();
    Show(_honeyAdButton, ads && ads->IsActivedAds(kHoneyShopAd));
}

// As the reward-ad buttons do: the loading popup while the ad and the
// claim run; the claim's answer decides, and its reward is what is added.
void Popup_Honey_Store::OnClickAdHoney() {
    AudioPlay_Manager::Btn_Click();
    auto ads = ads_.Lock();
    // The loading popup goes up before the check so that the refused path can end through
    // OnAdFinished like the others, which takes it down again.
    ShowLoading();
    if (!ads || !ads->IsActivedAds(kHoneyShopAd)) {
        OnAdFinished(false, 0);
        return;
    }
    // Both the popup and the ads service are held weakly, because the ad and the claim answer
    // later and must neither keep them alive nor touch them once they are gone.
    engine::WeakRef<Popup_Honey_Store> self(this);
    std::weak_ptr<Ports::IAdService> weakAds = ads;
    ads->ShowRewardAd([self, weakAds](bool success, bool, Voxtel::Ads::AdType) {
        auto live = weakAds.lock();
        if (!success || !live) {
            if (auto* popup = self.Get()) popup->OnAdFinished(false, 0);
            return;
        }
        // Watching the ad to its end only starts the claim. The amount is read from the service
        // after the claim was granted; a refusal yields 0, which adds nothing.
        live->RequestAdsReward(kHoneyShopAd, [self, weakAds](bool granted) {
            auto service = weakAds.lock();
            const int32_t honey = granted && service ? service->GetAdsRewardCnt(kHoneyShopAd) : 0;
            if (auto* popup = self.Get()) popup->OnAdFinished(granted, honey);
        });
    });
}

void Popup_Honey_Store::OnAdFinished(bool success, int32_t honey) {
    HideLoading();
    if (success && honey > 0) {
        if (auto info = LocalDataManager::Load_USER_INFO()) {
            // The balance is stored as text, so it is parsed, raised and written back: "120" with
            // 5 honey becomes "125". Text that does not parse is left as it is, since treating it
            // as 0 would replace the player's balance with the ad's honey alone.
            if (auto balance = Tarnwick::LocalData::TryParseInt(info->fb_credit.value_or(""))) {
                info->fb_credit = std::to_string(*balance + honey);
                LocalDataManager::Save_USER_INFO(info);
                FlyToTopBar(WorldPositionOf(_honeyAdButton.Get()), IStoreTopBar::Icon::Honey, 3);
            } else {
                Log::Warning("Popup_Honey_Store / the saved honey is unreadable; the ad's honey is not added");
            }
        }
    }
    SetAdButton();
}

void Popup_Honey_Store::OnEnterState(const std::any& argument) {
    if (const auto* payload = PopupPayload::From(argument)) _closeCallback = payload->CloseCallback;
    Initialize();
}

void Popup_Honey_Store::OnExitState() {
    // The callback is moved out and the member cleared before the call. It therefore runs at most
    // once per opening, and if it opens the store again, the new callback it sets is not wiped
    // afterwards. Clearing also keeps it from carrying over to a later opening without a payload.
    auto callback = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (callback) callback();
}

void Popup_Honey_Store::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::HoneyStore, true);
}

// Fills one card or hides it. A card is shown only if the package has a price row, that row's
// is_view is "1", and a store product is mapped to it.
void Popup_Honey_Store::FillPackage(PackageItemUI& ui, int packageIndex) {
    // Cleared first, so a card that ends up hidden keeps no product from an earlier fill;
    // BuyProduct does nothing with an empty id.
    ui.productId.clear();
    auto prices = LocalDataManager::Load_SPEC_PACKAGE_PRICE();
    // This points into the loaded price table, so prices has to stay in scope until the price text
    // has been set.
    const Tarnwick::LocalData::SPEC_PACKAGE_PRICE_ITEM* row = nullptr;
    if (prices && prices->SPEC_PACKAGE_PRICE_Dic)
        if (const auto* found = prices->SPEC_PACKAGE_PRICE_Dic->Find(packageIndex); found && *found) row = &**found;
    const auto product = kPackageProducts.find(packageIndex);
    if (!row || row->is_view.value_or("") != "1" || product == kPackageProducts.end()) {
        Show(ui.root, false);
        return;
    }
    ui.productId = product->second;
    Show(ui.root, true);
    // The shown number is one lower than the index because the store's packages begin at 2:
    // package 2 reads "Package 1".
    Set(ui.title, "Package " + std::to_string(packageIndex - 1));
    Set(ui.price, "$ " + row->price.value_or(""));
    std::string lines;
    auto contents = LocalDataManager::Load_SPEC_PACKAGE_ITEM_M();
    if (contents && contents->SSPEC_PACKAGE_ITEM_M_Dic)
        for (const auto& [key, entry] : *contents->SSPEC_PACKAGE_ITEM_M_Dic) {
            // The rows of all packages share one table, so each is matched by its package index as
            // text. Rows with amount "0" are skipped below.
            if (!entry || entry->p_idx.value_or("") != std::to_string(packageIndex)) continue;
            const std::string type = entry->pi_type.value_or(""), amount = entry->pi_amount.value_or("");
            if (amount == "0") continue;
            const std::string id = entry->pi_iid.value_or("");
            std::string name;
            if (type == "honey") name = "Honey";
            else if (type == "item" && id == "9") name = "Rainbow";
            else if (type == "item" && id == "8") name = "Dipper";
            else if (type == "item" && id == "10") name = "Swatter";
            else if (type == "item" && id == "13") name = "Fireball";
            else if (type != "item") Log::Warning("Can't handle " + type + " item type.");
            // Entries are joined by two spaces on one line, as in "Honey 60  Rainbow 2". A row
            // that got no name, such as an item id not listed above, adds nothing.
            if (!name.empty()) lines += (lines.empty() ? "" : "  ") + name + " " + amount;
        }
    Set(ui.contents, lines);
}

void Popup_Honey_Store::Initialize() {
    Show(_noAdsIfPurchaseMessage, true);
    HoneyStorePiggyBankUI* piggy = _honeyStorePiggyBankUI.Get();
    // Availability is asked once, and the same answer drives both the section's visibility and the
    // layout, so the sheet cannot close up around a visible jar.
    const bool piggyShown = piggy && piggy->IsAvailable();
    if (piggy) piggy->GetGameObject()->SetActive(piggyShown);
    LayOutPiggyBankSection(piggyShown);
    SetAdButton();
    std::vector<std::pair<int, std::string>> priceRows;
    if (auto prices = LocalDataManager::Load_SPEC_PACKAGE_PRICE(); prices && prices->SPEC_PACKAGE_PRICE_Dic)
        for (const auto& [index, row] : *prices->SPEC_PACKAGE_PRICE_Dic)
            if (row) priceRows.emplace_back(index, row->price.value_or(""));
    // Stays unset when no history could be loaded and becomes an empty list when one exists
    // without entries; Pick treats the two differently.
    std::optional<std::vector<int32_t>> history;
    if (auto saved = LocalDataManager::LoadPurchseHistory()) {
        history.emplace();
        for (const auto& entry : *saved)
            if (entry) history->push_back(entry->Price);
    }
    const FeaturedPackages featured = FeaturedPackages::Pick(priceRows, history);
    FillPackage(_polluxsPickPackageUIs[0], featured.a);
    FillPackage(_polluxsPickPackageUIs[1], featured.b);
    size_t other = 0;
    for (const auto& [index, price] : priceRows) {
        // Four packages are mapped and two of them are featured, which leaves two for the two
        // ordinary cards. A row that is not on view still uses up its card, which FillPackage then
        // hides.
        if (index == 1 || index == featured.a || index == featured.b || !kPackageProducts.contains(index)) continue;
        if (other < _packageUIs.size()) FillPackage(_packageUIs[other++], index);
    }
    for (; other < _packageUIs.size(); ++other) Show(_packageUIs[other].root, false);

    auto honey = LocalDataManager::LoadHoneyPriceData();
    size_t i = 0;
    if (honey && honey->List)
        for (const auto& row : *honey->List) {
            // Empty rows are skipped without using up a card, and rows beyond the last card are
            // ignored. The loop after this one hides the cards left without a row.
            if (!row || i >= _honeyItemUIs.size()) continue;
            auto& ui = _honeyItemUIs[i++];
            ui.productId = row->ProductId.value_or("");
            Set(ui.amount, row->Honey.value_or(""));
            Set(ui.price, "$ " + row->Price.value_or(""));
            Show(ui.root, true);
        }
    for (; i < _honeyItemUIs.size(); ++i) Show(_honeyItemUIs[i].root, false);

    auto tokens = LocalDataManager::LoadTokenPriceData();
    i = 0;
    if (tokens && tokens->List)
        for (const auto& row : *tokens->List) {
            if (!row || i >= _toeknItemUIs.size()) continue;
            auto& ui = _toeknItemUIs[i++];
            ui.productId = row->ProductId;
            // The price is kept as a number beside its text because BuyTokens compares it with the
            // balance and sends it with the request.
            ui.priceHoney = row->Price;
            Set(ui.amount, Grouped(row->Token));
            Set(ui.price, std::to_string(row->Price));
            Show(ui.root, true);
        }
    for (; i < _toeknItemUIs.size(); ++i) Show(_toeknItemUIs[i].root, false);
    // Filled even when left out: it is ready when the piggy bank starts.
    if (piggy) piggy->Initialize();
}

void Popup_Honey_Store::LayOutPiggyBankSection(bool shown) {
    // Without the section the sheet loses 120 in height, from 910 to 790, and the parts on either
    // side each move 60 towards the gap. The "Pollux's pick" heading goes from 383 to 323 and the
    // "Honey" heading from -55 to 5.
    const float closeUp = shown ? 0.0f : kPiggyBankSectionHeight / 2.0f;
    if (auto* sheet = _sheet.Get())
        if (auto* rect = sheet->GetComponent<engine::RectTransform>())
            rect->SetSize({rect->Size().x, kSheetHeight - 2.0f * closeUp});
    // New places are worked out from the stored full-sheet y, not from the current one, so calling
    // this on every entry does not add up the shifts, and showing the section again restores the
    // layout exactly.
    for (Placed& part : _sheetParts)
        if (auto* object = part.object.Get())
            if (auto* rect = object->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition(
                    {rect->AnchoredPosition().x, part.y + (part.y > _piggyBankSectionY ? -closeUp : closeUp)});
}

void Popup_Honey_Store::BuyProduct(const std::string& productId, engine::GameObject* from) {
    AudioPlay_Manager::Btn_Click();
    if (!IsOnline()) {
        ShowConnectLost(true);
        return;
    }
    auto iap = iap_.lock();
    if (!iap || productId.empty()) return;
    // Taken now and captured by value, so the answer does not depend on the card still existing.
    // Both callbacks take the loading popup down, but only a verified purchase sends the honey
    // icons flying.
    const engine::Vec3 start = WorldPositionOf(from);
    engine::WeakRef<Popup_Honey_Store> self(this);
    iap->BuyProduct(
        productId,
        [self, start](bool verified) {
            auto* popup = self.Get();
            if (!popup) return;
            popup->HideLoading();
            if (verified) popup->FlyToTopBar(start, IStoreTopBar::Icon::Honey, 3);
        },
        [self](platform::PurchaseFailureReason) {
            if (auto* popup = self.Get()) popup->HideLoading();
        });
}

void Popup_Honey_Store::BuyTokens(const TokenItemUI& item) {
    AudioPlay_Manager::Btn_Click();
    if (!IsOnline()) {
        ShowConnectLost(true);
        return;
    }
    // A balance equal to the price is enough: 50 honey buys a pack for 50. This check spares a
    // needless request; whether the exchange took place is decided by the answer, where anything
    // but result "1" only ends the loading.
    if (SavedHoney() < item.priceHoney) {
        if (auto popups = Popups()) popups->Show_MsgPopup_OK("Notice", "Not enough honey\nto make a purchase.", nullptr, true);
        return;
    }
    ShowLoading();
    const engine::Vec3 start = WorldPositionOf(item.root.Get());
    engine::WeakRef<Popup_Honey_Store> self(this);
    Network::Protocol_m_json_exchange_honey::Request(
        item.priceHoney, "token", std::to_string(item.productId), "", "",
        [self, start](const std::optional<Network::JSON_Exchange_Honey_Root>& answer) {
            auto* popup = self.Get();
            if (!popup) return;
            popup->HideLoading();
            if (answer && answer->result == "1") popup->FlyToTopBar(start, IStoreTopBar::Icon::Token, 3);
        });
}

void Popup_Honey_Store::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{600.0f, kSheetHeight};
    // A little below the middle: the title's ribbon stands above the sheet.
    auto* panel = Kit::Panel(Kit::Root(root), kPanel, {0.0f, -5.0f});
    auto* popup = root.AddComponent<Popup_Honey_Store>();
    // Wiring happens on the freshly added component, before any button that relies on its services
    // is bound.
    popup->Wire(StoreParts::Active());
    popup->_sheet = panel;
    Kit::Title(*panel, "Honey Store");

    auto package = [&](PackageItemUI& ui, const std::string& name, engine::Vec2 at, const char* sprite) {
        auto* box = Kit::Image(*panel, name, Kit::kInnerPanelSprite, at, {270.0f, 140.0f});
        box->SetDrawMode(engine::SpriteDrawMode::Sliced);
        engine::GameObject& b = *box->GetGameObject();
        ui.root = &b;
        ui.title = Kit::BodyText(b, "Text_Name", "", {0.0f, 48.0f}, {250.0f, 36.0f}, 26);
        ui.contents = Kit::BodyText(b, "Text_Contents", "", {0.0f, 4.0f}, {258.0f, 56.0f}, 17);
        auto* buy = Kit::TextButton(b, "Btn_Buy", sprite, "", {0.0f, -40.0f}, {190.0f, 54.0f});
        ui.price = buy->GetGameObject()->FindInDescendants("Text")->GetComponent<engine::UIText>();
        // The handler keeps the address of the card's struct. That holds because the cards live in
        // fixed-size arrays inside the popup; a container that moves its elements would leave the
        // handlers pointing at old memory. The product id is read at the press, not now, when it
        // is still empty.
        buy->OnClick().Subscribe([popup, &ui] { popup->BuyProduct(ui.productId, ui.root.Get()); });
    };
    Kit::BodyText(*panel, "Text_Featured", "Pollux's pick", {0.0f, 383.0f}, {400.0f, 36.0f}, 26);
    package(popup->_polluxsPickPackageUIs[0], "Featured_1", {-140.0f, 297.0f}, Kit::kOrangeButton);
    package(popup->_polluxsPickPackageUIs[1], "Featured_2", {140.0f, 297.0f}, Kit::kOrangeButton);
    package(popup->_packageUIs[0], "Package_1", {-140.0f, 155.0f}, Kit::kGreenButton);
    package(popup->_packageUIs[1], "Package_2", {140.0f, 155.0f}, Kit::kGreenButton);

    // The piggy bank's jar, between the packages and the honey packs.
    popup->_piggyBankSectionY = 30.0f;
    {
        auto* box = Kit::Image(*panel, "HoneyStorePiggyBankUI", Kit::kInnerPanelSprite, {0.0f, popup->_piggyBankSectionY},
                               {550.0f, 104.0f});
        box->SetDrawMode(engine::SpriteDrawMode::Sliced);
        engine::GameObject& b = *box->GetGameObject();
        auto* piggy = b.AddComponent<HoneyStorePiggyBankUI>();
        piggy->Wire(StoreParts::Active());
        popup->_honeyStorePiggyBankUI = engine::WeakRef<HoneyStorePiggyBankUI>(piggy);
        // The three jar images are stacked at the same spot and handed to the piggy bank's
        // component by reference to its fields, in the order of the sprites.
        engine::ObjectRef* jars[3] = {&piggy->_gbjHoneyJar0, &piggy->_gbjHoneyJar1, &piggy->_gbjHoneyJar2};
        for (int j = 0; j < 3; ++j)
            *jars[j] = Kit::Image(b, "_gbjHoneyJar" + std::to_string(j), Events::kJarSprites[j], {-215.0f, 4.0f}, {92.0f, 92.0f})
                           ->GetGameObject();
        auto* full = Kit::Image(b, "_gbjIsFull", Kit::kRedButton, {-215.0f, -38.0f}, {100.0f, 34.0f});
        full->SetDrawMode(engine::SpriteDrawMode::Sliced);
        Kit::BodyText(*full->GetGameObject(), "Text_Full", "FULL!", {0.0f, 2.0f}, {96.0f, 30.0f}, 20);
        piggy->_gbjIsFull = full->GetGameObject();
        Kit::BodyText(b, "Text_Name", "Piggy Bank", {-35.0f, 22.0f}, {220.0f, 36.0f}, 26);
        Kit::Image(b, "Img_Honey", "Icon_Honey", {-110.0f, -20.0f}, {34.0f, 34.0f});
        piggy->_texCurPoint = Kit::BodyText(b, "_texCurPoint", "0", {-30.0f, -20.0f}, {140.0f, 34.0f}, 26);
        auto* buy = Kit::TextButton(b, "_gbjPurchasableBtn", Kit::kGreenButton, "", {170.0f, 0.0f}, {180.0f, 62.0f});
        piggy->_texPrice = buy->GetGameObject()->FindInDescendants("Text")->GetComponent<engine::UIText>();
        buy->OnClick().Subscribe([piggy] { piggy->OnClickPurchase(); });
        piggy->_gbjPurchasableBtn = buy->GetGameObject();
        // Occupies the same place as the buy button, so the two are meant to be shown in turn. A
        // press on either goes to the same OnClickPurchase.
        auto* locked = Kit::TextButton(b, "_gbjUnPurchasableBtn", Kit::kGreyButton, "NOT YET", {170.0f, 0.0f}, {180.0f, 62.0f});
        locked->OnClick().Subscribe([piggy] { piggy->OnClickPurchase(); });
        piggy->_gbjUnPurchasableBtn = locked->GetGameObject();
    }

    Kit::BodyText(*panel, "Text_Honey", "Honey", {0.0f, -55.0f}, {400.0f, 36.0f}, 26);
    auto* ad = Kit::TextButton(*panel, "Btn_HoneyAd", Kit::kOrangeButton, "FREE", {195.0f, -55.0f}, {180.0f, 44.0f});
    Kit::Image(*ad->GetGameObject(), "Img_Play", "Icon_Play", {-70.0f, 0.0f}, {28.0f, 28.0f});
    ad->OnClick().Subscribe([popup] { popup->OnClickAdHoney(); });
    popup->_honeyAdButton = ad->GetGameObject();
    // Hidden until SetAdButton has asked the ads service during Initialize.
    ad->GetGameObject()->SetActive(false);
    for (int i = 0; i < kHoneyItems; ++i) {
        auto& ui = popup->_honeyItemUIs[static_cast<size_t>(i)];
        // Three columns, filled row by row: the fifth pack (i = 4) is in column 1 of row 1, at x 0
        // and y -212.
        const engine::Vec2 at{-186.0f + 186.0f * static_cast<float>(i % 3), -120.0f - 92.0f * static_cast<float>(i / 3)};
        auto* box = Kit::Image(*panel, "Honey_" + std::to_string(i + 1), Kit::kInnerPanelSprite, at, {176.0f, 86.0f});
        box->SetDrawMode(engine::SpriteDrawMode::Sliced);
        engine::GameObject& b = *box->GetGameObject();
        ui.root = &b;
        Kit::Image(b, "Img_Honey", "Icon_Honey", {-58.0f, 20.0f}, {36.0f, 36.0f});
        ui.amount = Kit::BodyText(b, "Text_Amount", "", {14.0f, 20.0f}, {110.0f, 34.0f}, 24);
        auto* buy = Kit::TextButton(b, "Btn_Buy", Kit::kGreenButton, "", {0.0f, -20.0f}, {150.0f, 42.0f});
        ui.price = buy->GetGameObject()->FindInDescendants("Text")->GetComponent<engine::UIText>();
        buy->OnClick().Subscribe([popup, &ui] { popup->BuyProduct(ui.productId, ui.root.Get()); });
    }

    Kit::BodyText(*panel, "Text_Tokens", "Tokens", {0.0f, -283.0f}, {400.0f, 36.0f}, 26);
    for (int i = 0; i < kTokenItems; ++i) {
        auto& ui = popup->_toeknItemUIs[static_cast<size_t>(i)];
        // A single row centred on the sheet, with x at -207, -69, 69 and 207. A different number
        // of token cards needs a new start and step.
        const engine::Vec2 at{-207.0f + 138.0f * static_cast<float>(i), -350.0f};
        auto* box = Kit::Image(*panel, "Token_" + std::to_string(i + 1), Kit::kInnerPanelSprite, at, {130.0f, 94.0f});
        box->SetDrawMode(engine::SpriteDrawMode::Sliced);
        engine::GameObject& b = *box->GetGameObject();
        ui.root = &b;
        Kit::Image(b, "Img_Token", "Icon_Token", {-36.0f, 22.0f}, {34.0f, 34.0f});
        ui.amount = Kit::BodyText(b, "Text_Amount", "", {16.0f, 22.0f}, {80.0f, 34.0f}, 24);
        auto* buy = Kit::TextButton(b, "Btn_Buy", Kit::kBlueButton, "", {0.0f, -22.0f}, {112.0f, 42.0f});
        ui.price = buy->GetGameObject()->FindInDescendants("Text")->GetComponent<engine::UIText>();
        buy->OnClick().Subscribe([popup, &ui] { popup->BuyTokens(ui); });
    }
    auto* noAds = Kit::BodyText(*panel, "Text_NoAds", "No more ads after any purchase!", {0.0f, -425.0f},
                                {520.0f, 34.0f}, 22);
    popup->_noAdsIfPurchaseMessage = noAds->GetGameObject();
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
    // Every part of the sheet but the piggy-bank section, with its place.
    for (engine::GameObject* part : panel->Children()) {
        // This has to come after everything has been placed on the panel, because a part added
        // later would stay put when the sheet closes up. Only direct children are recorded; what
        // lies inside a card moves along with it. The piggy-bank section is left out since it is
        // hidden whenever the others move.
        auto* rect = part->GetComponent<engine::RectTransform>();
        if (!rect || part == popup->_honeyStorePiggyBankUI.Get()->GetGameObject()) continue;
        popup->_sheetParts.push_back({engine::ObjectRef(part), rect->AnchoredPosition().y});
    }
}

}  // namespace FZ2
