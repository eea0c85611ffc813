/*
 * Runs the in-play purchase box and the top bar. Popup_Buy_Item opens one box and remembers its
 * mode in itemId; for a booster, SetItemBox fills the offer rows and notes the price key behind
 * each grouped one. A buy button turns its slot into that key, and Buy_Item checks connection and
 * honey before it sends the exchange, whose answer ends at the booster manager. Close_Popup reads
 * the same itemId to choose its sounds. The top bar is separate: it is drawn whole at Start, and a
 * routine then renews the hearts and their timer.
 */
#include "level/popups/InGame_PopupItem.h"

#include <cstdio>

#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/ui/LabelFit.h"
#include "app/ui/SafeArea.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/TextFormat.h"
#include "level/play/LevelNumbers.h"
#include "level/popups/InGame_PopupFailed.h"
#include "level/play/PlayLinks.h"
#include "level/services/PlayServices.h"
#include "level/services/LevelFlowServices.h"
#include "level/services/LevelParts.h"

namespace FZ2 {

namespace {

using Tarnwick::LocalData::LocalDataManager;

// An unset reference is skipped, and SetActive is called only when the state really changes, so
// callers may repeat a call freely.
void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void ShowObject(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void SetText(const engine::WeakRef<engine::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

// The top bar's texts, each no wider than the room between its icon and the
// next piece (design pixels): a longer count is drawn smaller.
constexpr float kHeartCountRoom = 40.0f;
constexpr float kHeartTimeRoom = 80.0f;
constexpr float kHoneyCountRoom = 80.0f;
constexpr float kTokenCountRoom = 70.0f;

// The text goes in before the fitting, since the fitting depends on how wide the new text is.
void SetFittedText(const engine::WeakRef<engine::Label>& label, const std::string& text, float room) {
    if (auto* l = label.Get()) {
        l->SetText(text);
        FitLabelToWidth(*l, room);
    }
}

void SetChildText(engine::GameObject* parent, std::string_view child, const std::string& text) {
    if (!parent) return;
    if (engine::GameObject* c = parent->FindChild(child))
        if (auto* label = c->GetComponent<engine::Label>()) label->SetText(text);
}

// OfferRow holds no reference to the row itself, so the row is reached as the parent of its count
// label. Without that label the result is null, which ShowObject and ShowSaleTag accept.
engine::GameObject* RowOf(const InGame_PopupItem::OfferRow& row) {
    auto* label = row.itemcount.Get();
    return label && label->GetGameObject() ? label->GetGameObject()->Parent() : nullptr;
}

void ShowSaleTag(const InGame_PopupItem::OfferRow& row, bool shown) {
    if (engine::GameObject* r = RowOf(row)) ShowObject(r->FindChild("SaleTag"), shown);
}

std::string Text(const Tarnwick::LocalData::Text& value) { return value.value_or(""); }

INGAME_POPUP_STATE StateOf(InGame_PopupItem::Booster booster) {
    switch (booster) {
        case InGame_PopupItem::Booster::Rainbow: return INGAME_POPUP_STATE::RAINBOW;
        case InGame_PopupItem::Booster::LongGuide: return INGAME_POPUP_STATE::LONG_GUIDE;
        case InGame_PopupItem::Booster::Hammer: return INGAME_POPUP_STATE::HONEY_DIPPER;
        case InGame_PopupItem::Booster::Swatter: return INGAME_POPUP_STATE::SWATTER;
        case InGame_PopupItem::Booster::Fireball: return INGAME_POPUP_STATE::FIRE_BALL;
    }
    return INGAME_POPUP_STATE::NONE;
}

// Null stands for a missing table, a missing dictionary, an unknown id or an entry without a
// value. In the return, the first star follows the pointer and the second opens the optional.
const Tarnwick::LocalData::SPEC_ITEM_ITEM* FindItem(const std::shared_ptr<Tarnwick::LocalData::SPEC_ITEM>& table, int id) {
    if (!table || !table->SPEC_ITEM_Dic) return nullptr;
    const auto* entry = table->SPEC_ITEM_Dic->Find(id);
    return entry && entry->has_value() ? &**entry : nullptr;
}

// The honey balance is stored as text. A missing profile, a missing value or text that is no
// number counts as 0, so an offer with a price above 0 then leads to the honey store.
int PlayerHoney() {
    auto info = LocalDataManager::Load_USER_INFO();
    return info && info->fb_credit ? LevelNumbers::TryParseInt(*info->fb_credit).value_or(0) : 0;
}

}  // namespace

// booster is written only on a match. Callers pass an uninitialised variable and may read it only
// after a true result.
bool InGame_PopupItem::BoosterOfMode(const std::string& mode, Booster& booster) {
    if (mode == "Rainbow") booster = Booster::Rainbow;
    else if (mode == "LongGuide") booster = Booster::LongGuide;
    else if (mode == "Hammer") booster = Booster::Hammer;
    else if (mode == "Swatter") booster = Booster::Swatter;
    else if (mode == "Fireball") booster = Booster::Fireball;
    else return false;
    return true;
}

// These ids key the item table and go into the exchange request; they are not the enum's values,
// which index offers. Hammer, for example, is row set 2 but item 8.
int InGame_PopupItem::ItemIdOf(Booster booster) {
    switch (booster) {
        case Booster::Rainbow: return 9;
        case Booster::LongGuide: return 7;
        case Booster::Hammer: return 8;
        case Booster::Swatter: return 10;
        case Booster::Fireball: return 13;
    }
    return 0;
}

engine::ObjectRef& InGame_PopupItem::BoxOf(Booster booster) {
    switch (booster) {
        case Booster::Rainbow: return item_Rainbow;
        case Booster::LongGuide: return item_LongGuide;
        case Booster::Hammer: return item_Hammer;
        case Booster::Swatter: return item_Swatter;
        case Booster::Fireball: return item_Fireball;
    }
    return item_Rainbow;
}

// item_5Bubbles is not among these, so callers hide or show the out-of-moves offer separately.
void InGame_PopupItem::ShowBoosterBoxes(bool shown) {
    for (auto* box : {&item_Rainbow, &item_LongGuide, &item_Hammer, &item_Swatter, &item_Fireball}) Show(*box, shown);
}

// ---- The box ---------------------------------------------------------------------

void InGame_PopupItem::Popup_Buy_Item(const std::string& mode) {
    // Cleared for each opening, so that it is true only after the out-of-moves branch below has
    // run.
    isOutOfMovePopupOn = false;
    Show(Balck_BG, true);
    Show(Top_Bar, true);
    AudioPlay_Manager::Btn_Click();
    Booster booster;
    if (BoosterOfMode(mode, booster)) {
        // Everything else is hidden first, so going straight from one box to another does not
        // leave two on screen.
        ShowBoosterBoxes(false);
        Show(item_5Bubbles, false);
        Show(BoxOf(booster), true);
        // Buy_Item and Close_Popup have no mode argument; they go by this value, so it must match
        // the box on screen.
        itemId = mode;
        SetItemBox(mode);
        GamePlayDatas::currentIngamePopupState = StateOf(booster);
        return;
    }
    if (mode == kPlusFiveMode) {
        ShowBoosterBoxes(false);
        Show(item_5Bubbles, true);
        // The level's normal and fever music all stop before the offer's own track starts.
        // Close_Popup stops that track again when the offer is closed with its fail sound.
        AudioPlay_Manager::InGame_BGM_Stop();
        AudioPlay_Manager::InGame_Fever1_BGM_Stop();
        AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
        AudioPlay_Manager::InGame_Fever2_BGM_Stop();
        AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
        AudioPlay_Manager::InGame_BuyItemRequest_BGM_Play();
        if (const auto* row = FindItem(LocalDataManager::Load_SPEC_ITEM(), kPlusFiveItemId))
            SetText(text5BubblesPrice, Text(row->normal_price));
        isOutOfMovePopupOn = true;
        itemId = kPlusFiveMode;
        GamePlayDatas::currentIngamePopupState = INGAME_POPUP_STATE::PLUS_5;
        // The offer's own buttons (ad continue, honey) and the honey-boost gauge.
        if (item_5Bubbles)
            if (auto* failed = item_5Bubbles->GetComponentInChildren<InGame_PopupFailed>(true)) failed->Shown();
        return;
    }
    engine::Log::Warning("[InGame_PopupItem] no box for \"" + mode + "\"");
}

// Fills the booster's rows in one of two ways: a price group other than "0" takes its offers from
// the price table, while group "0" shows the item's own price and count in the first row alone.
// Without an item row the box keeps its earlier contents.
void InGame_PopupItem::SetItemBox(const std::string& mode) {
    Booster booster;
    if (!BoosterOfMode(mode, booster)) return;
    auto& rows = offers[static_cast<size_t>(booster)];
    const auto* item = FindItem(LocalDataManager::Load_SPEC_ITEM(), ItemIdOf(booster));
    if (!item) return;
    bool onSale = Text(item->onsale) != "0";
    std::string group = Text(item->p_grp);

    if (group != "0") {
        // An earlier opening may have hidden rows of this box, so all three come back before the
        // surplus is hidden again below.
        for (const auto& row : rows) ShowObject(RowOf(row), true);
        auto prices = LocalDataManager::Load_SPEC_ITEM_PRICE_M();
        size_t k = 0;
        if (prices && prices->SPEC_ITEM_PRICE_M_Dic) {
            // Slots are given out in the dictionary's own order, and rows of other groups use none
            // up. If the group matches keys 21 and 22, in that order, they take slots 0 and 1, k
            // ends at 2 and the third row is hidden.
            for (const auto& [key, entry] : *prices->SPEC_ITEM_PRICE_M_Dic) {
                if (!entry || Text(entry->p_grp) != group) continue;
                if (k >= rows.size()) break;  // the box has three offer slots
                const auto& row = rows[k];
                if (!onSale) {
                    SetText(row.honeycount, Text(entry->normal_price));
                    SetText(row.itemcount, "x " + Text(entry->normal_cnt));
                    Show(row.saleRoot, false);
                    ShowSaleTag(row, false);
                } else {
                    // On sale, saleRoot carries both the sale and the normal price, so the plain
                    // price label is emptied to keep a third price from showing.
                    Show(row.saleRoot, true);
                    SetChildText(row.saleRoot.Get(), "Text_Sale", Text(entry->sale_price));
                    SetChildText(row.saleRoot.Get(), "Text_Normal", Text(entry->normal_price));
                    SetText(row.itemcount, "x " + Text(entry->sale_cnt));
                    SetText(row.honeycount, "");
                    ShowSaleTag(row, true);
                }
                // Links the visible slot to its price row: the Buy_Item_Type methods read the key
                // from here, so it has to be stored at the same k as the texts.
                p_idx_type_index[k] = key;
                ++k;
            }
        }
        // A group of fewer rows shows only its own offers: no button of an
        // empty row is left to buy with a price row of an earlier box.
        for (size_t j = k; j < rows.size(); ++j) ShowObject(RowOf(rows[j]), false);
        return;
    }
    // The box may last have shown a group with several offers, so the second and third rows are
    // hidden explicitly.
    ShowObject(RowOf(rows[0]), true);
    ShowObject(RowOf(rows[1]), false);
    ShowObject(RowOf(rows[2]), false);
    const auto& row = rows[0];
    if (!onSale) {
        SetText(row.honeycount, Text(item->normal_price));
        SetText(row.itemcount, "x " + Text(item->normal_cnt));
        Show(row.saleRoot, false);
        ShowSaleTag(row, false);
    } else {
        Show(row.saleRoot, true);
        SetChildText(row.saleRoot.Get(), "Text_Sale", Text(item->sale_price));
        SetChildText(row.saleRoot.Get(), "Text_Normal", Text(item->normal_price));
        SetText(row.itemcount, "x " + Text(item->normal_cnt));
        SetText(row.honeycount, "");
        ShowSaleTag(row, true);
    }
}

// A price that is missing or does not parse also gives 0, like a missing row.
int InGame_PopupItem::GetItemPrice(int p_idx) const {
    auto prices = LocalDataManager::Load_SPEC_ITEM_PRICE_M();
    if (!prices || !prices->SPEC_ITEM_PRICE_M_Dic) return 0;
    const auto* entry = prices->SPEC_ITEM_PRICE_M_Dic->Find(p_idx);
    if (!entry || !entry->has_value() || !(*entry)->sale_price) return 0;
    return LevelNumbers::TryParseInt(*(*entry)->sale_price).value_or(0);
}

// The three buttons differ only in their slot. p_idx_type has to be set before Buy_Item, which
// uses it both to look up the price and as an argument of the request.
void InGame_PopupItem::Buy_Item_Type1() {
    p_idx_type = p_idx_type_index[0];
    Buy_Item();
}
void InGame_PopupItem::Buy_Item_Type2() {
    p_idx_type = p_idx_type_index[1];
    Buy_Item();
}
void InGame_PopupItem::Buy_Item_Type3() {
    p_idx_type = p_idx_type_index[2];
    Buy_Item();
}

// The checks run in a fixed order: connection, then honey, then the loading popup and the request.
// A failed check opens its own popup and returns, so nothing is sent.
void InGame_PopupItem::Buy_Item() {
    AudioPlay_Manager::Btn_Click();
    auto popups = Play::Popups();
    if (!Play::IsOnline()) {
        if (popups) {
            popups->HideLoadingPopup();
            popups->TurnOn(PlayPopup::ConnectLost);
        }
        return;
    }
    int honey = PlayerHoney();
    auto exchange = _exchangeHoneyRequest.Lock();
    engine::WeakRef<InGame_PopupItem> self(this);
    // The answer may come after the box is gone. The weak reference then yields null and the
    // answer is dropped.
    auto answer = [self](const IExchangeHoneyRequest::Answer& a) {
        if (auto* box = self.Get()) box->OnItemPurchasedWithHoney(a);
    };
    Booster booster;
    if (BoosterOfMode(itemId, booster)) {
        int price = GetItemPrice(p_idx_type);
        // Honey equal to the price is enough: with a price of 90, a balance of 90 goes on and 89
        // opens the honey store.
        if (honey < price) {
            if (popups) popups->TurnOn(PlayPopup::HoneyStore);
            return;
        }
        if (popups) popups->ShowLoadingPopup();
        if (exchange)
            exchange->Request(price, "item", std::to_string(ItemIdOf(booster)), "", std::to_string(p_idx_type), answer);
        return;
    }
    if (itemId == kPlusFiveMode) {
        // The five moves have no price group here: their price is the item row's normal_price, and
        // the request's price-row argument stays empty.
        const auto* row = FindItem(LocalDataManager::Load_SPEC_ITEM(), kPlusFiveItemId);
        int price = row && row->normal_price ? LevelNumbers::TryParseInt(*row->normal_price).value_or(0) : 0;
        if (honey < price) {
            if (popups) popups->TurnOn(PlayPopup::HoneyStore);
            return;
        }
        if (popups) popups->ShowLoadingPopup();
        if (exchange) exchange->Request(price, "item", std::to_string(kPlusFiveItemId), "", "", answer);
        // This does not wait for the exchange's answer. AddMoreMove sets the same depth for the ad
        // continue.
        if (auto board = Play::Board()) board->SetPolluxDepth(0.0f);
    }
}

// The box grants nothing itself. The answer is passed on as it came, successful or not, and
// Item_Buy_Result decides what to do with it.
void InGame_PopupItem::OnItemPurchasedWithHoney(const IExchangeHoneyRequest::Answer& answer) {
    if (auto items = _gamePlayItemManager.Lock()) {
        items->Item_Buy_Result(answer);
        return;
    }
    // Nobody grants the item without the booster manager: the loading popup
    // at least goes away.
    if (auto popups = Play::Popups()) popups->HideLoadingPopup();
}

void InGame_PopupItem::Popup_Buy_Honey() {
    Show(Balck_BG, true);
    Show(Top_Bar, true);
    if (auto popups = Play::Popups()) popups->TurnOn(PlayPopup::HoneyStore);
    AudioPlay_Manager::Btn_Click();
}

// With isCloseMove5 false the out-of-moves offer stays as it is, while the booster boxes,
// background and top bar are hidden.
void InGame_PopupItem::Init(bool isCloseMove5) {
    Show(Balck_BG, false);
    Show(Top_Bar, false);
    ShowBoosterBoxes(false);
    if (isCloseMove5) Show(item_5Bubbles, false);
}

void InGame_PopupItem::Close_Popup(bool isCloseMove5) {
    GamePlayDatas::currentIngamePopupState = INGAME_POPUP_STATE::NONE;
    // The fail sound needs both the out-of-moves mode and isFailSound. Closing does not clear
    // itemId, so it still names the box opened last.
    if (itemId == kPlusFiveMode && isFailSound) {
        AudioPlay_Manager::InGame_Play_GameFailPopupClose();
        AudioPlay_Manager::InGame_BGM_Stop();
        AudioPlay_Manager::InGame_Fever1_BGM_Stop();
        AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
        AudioPlay_Manager::InGame_Fever2_BGM_Stop();
        AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
        AudioPlay_Manager::InGame_BuyItemRequest_BGM_Stop();
    } else {
        AudioPlay_Manager::Lobby_Play_ClosePopup();
    }
    Init(isCloseMove5);
    if (auto popups = Play::Popups()) popups->TurnOffAll(true);
    // Clearing isFailSound therefore affects one closing only; the next one has the fail sound
    // again unless the flag is cleared anew.
    isFailSound = true;
}

// ---- After a failed level ----------------------------------------------------------

void InGame_PopupItem::Click_Retry() {
    RetryOrLeaveToMap();
    // The record is loaded again after the retry or the move to the lobby, so what is saved is the
    // state those steps left in the store.
    if (auto local = LocalDataManager::Load_LOCAL_INFO()) LocalDataManager::Save_LOCAL_INFO(local, true);
}

void InGame_PopupItem::RetryOrLeaveToMap() {
    auto local = LocalDataManager::Load_LOCAL_INFO();
    // A road of the play scene's, also taken by the quit popup: the main
    // component of the scene wired last.
    auto main = LevelParts::Active().mainLink.lock();
    if (!main) Wiring::SayAbsent("InGame_PopupItem", "main component");
    // Missing local data counts as not being able to start, so the player goes to the lobby.
    if (local && local->IsAbleToStart()) {
        AudioPlay_Manager::Lobby_Play_GamePlay_Click();
        if (main) main->RetryGame(true);
    } else {
        AudioPlay_Manager::Btn_Click();
        // The map state is set before the move, so it is already in place when the lobby is asked
        // for.
        GameStartDatas::currentWorldMapState = WorldMapState::STATE_STAGE_FAILED;
        if (main) main->MoveToLobby();
    }
}

// Leaves without checking hearts and, unlike RetryOrLeaveToMap, uses the main component wired to
// this box.
void InGame_PopupItem::Click_Close() {
    AudioPlay_Manager::Btn_Click();
    GameStartDatas::currentWorldMapState = WorldMapState::STATE_STAGE_FAILED;
    if (auto main = _gamePlayMain.lock()) main->MoveToLobby();
}

// Adds no moves itself; it only sets the popup state and the board depth. The ad continue in
// InGame_PopupFailed calls it just before AddMoreMoveItem(2), which is given the number of moves.
void InGame_PopupItem::AddMoreMove() {
    GamePlayDatas::currentIngamePopupState = INGAME_POPUP_STATE::PLUS_5;
    if (auto board = Play::Board()) board->SetPolluxDepth(0.0f);
}

// ---- Top bar ------------------------------------------------------------------------------

void InGame_PopupItem::Wire(const LevelParts& parts) {
    constexpr const char* self = "InGame_PopupItem";
    _gamePlayMain = Wiring::Require(parts.mainLink, self, "main component");
    _gamePlayItemManager.Wire(parts.items, self, "booster manager");
    _exchangeHoneyRequest.Wire(parts.exchange, self, "honey exchange");
}

void InGame_PopupItem::Start() {
    // Draws all four texts at once; the routine waits a second before its first pass and leaves
    // tokens and honey alone.
    SetTopUIText();
    if (engine::GameObject* top = Anchor_TopUI.Get()) {
        engine::CameraAnchor* anchor = top->GetComponent<engine::CameraAnchor>();
        // An anchor already on the object is reused, so no second one competes for its position.
        if (!anchor) anchor = top->AddComponent<engine::CameraAnchor>();
        anchor->SetAnchor(engine::AnchorPoint::UpperCenter);
        anchor->SetOffset({0, iPhoneXUIPositionSetter::iPhoneXMargin(true)});
    }
}

void InGame_PopupItem::OnEnable() {
    // The IsRunning test keeps a repeated enable from starting a second loop beside the first.
    if (!refresh_.IsRunning() && GetGameObject() && GetGameObject()->ActiveInHierarchy()) refresh_ = StartRoutine(RefreshTopBar());
}

// Stopping here also lets the next OnEnable pass its IsRunning test and start a new loop.
void InGame_PopupItem::OnDisable() { refresh_.Stop(); }

// The loop has no end of its own and runs until OnDisable stops it. Honey and token changes show
// only when SetTopUIText or their own print method is called.
engine::Routine InGame_PopupItem::RefreshTopBar() {
    while (true) {
        co_await engine::WaitSeconds(1.0);
        PrintTextHeartCount();
        PrintTextHeartProcessTime();
    }
}

void InGame_PopupItem::SetTopUIText() {
    PrintTextTokenCount();
    PrintTextHoneyCount();
    PrintTextHeartCount();
    PrintTextHeartProcessTime();
}

void InGame_PopupItem::PrintTextTokenCount() {
    auto info = LocalDataManager::Load_USER_INFO();
    SetFittedText(token_count, engine::FormatThousands(info ? info->ticket : 0), kTokenCountRoom);
}

void InGame_PopupItem::PrintTextHoneyCount() {
    SetFittedText(honey_count, engine::FormatThousands(PlayerHoney()), kHoneyCountRoom);
}

// The number and the unlimited icon take turns: exactly one is switched on. A stored count of 4 is
// drawn as "5", and missing local data as "1".
void InGame_PopupItem::PrintTextHeartCount() {
    auto local = LocalDataManager::Load_LOCAL_INFO();
    int unlimited = local ? local->heart_unlimited_time : 0;
    engine::GameObject* count = heart_count ? heart_count->GetGameObject() : nullptr;
    if (unlimited <= 0) {
        Show(goHeartUnlimited_Icon, false);
        ShowObject(count, true);
        // One above the stored lives: the refill stops one below the maximum in play.
        SetFittedText(heart_count, std::to_string((local ? local->heart : 0) + 1), kHeartCountRoom);
    } else {
        Show(goHeartUnlimited_Icon, true);
        ShowObject(count, false);
    }
}

// Unlimited time comes first: while it is above 0 it is the time shown, even if a heart is
// refilling. Otherwise the refill time shows while hearts are counting, and "FULL" when they are
// not. The "FULL" case leaves icon and number alone; PrintTextHeartCount, which runs just before
// in both callers, has set them.
void InGame_PopupItem::PrintTextHeartProcessTime() {
    auto local = LocalDataManager::Load_LOCAL_INFO();
    int unlimited = local ? local->heart_unlimited_time : 0;
    engine::GameObject* count = heart_count ? heart_count->GetGameObject() : nullptr;
    if (unlimited <= 0 && !GameStartDatas::is_heart_counting) {
        SetFittedText(heart_time, "FULL", kHeartTimeRoom);
    } else if (unlimited <= 0) {
        Show(goHeartUnlimited_Icon, false);
        ShowObject(count, true);
        SetHeartTimeText(local ? local->heart_process_time : 0);
    } else {
        Show(goHeartUnlimited_Icon, true);
        ShowObject(count, false);
        SetHeartTimeText(unlimited);
    }
}

// 125 gives "02 : 05" and 3725 gives "01:02:05"; a negative time is shown as "00 : 00". Hours are
// not wrapped into days, so 90000 gives "25:00:00".
std::string InGame_PopupItem::HeartTimeText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
    return text;
}

void InGame_PopupItem::SetHeartTimeText(int seconds) {
    auto* label = heart_time.Get();
    if (!label) return;
    label->SetText(HeartTimeText(seconds));
    // The limit of 3600 must match the one in HeartTimeText, so that the longer form with hours
    // gets the tighter spacing. The fitting comes last because text and spacing both change the
    // width.
    label->SetCharacterSpacing(seconds >= 3600 ? -0.14f : -0.12f);
    FitLabelToWidth(*label, kHeartTimeRoom);
}

}  // namespace FZ2
