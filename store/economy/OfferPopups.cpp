/*
 * Builds and runs the daily bonus, starter pack, timed sale and daily spin popups, and animates
 * the spin wheel. Each BuildTemplate lays out the widgets, wires the popup to the active store
 * parts and connects its buttons; the first three popups fill in their contents on entering their
 * state. The two offers buy through the purchase manager, with callbacks that hold the popup
 * weakly because an answer can arrive after it is gone. The daily bonus sends a network request
 * instead and is finished by OnClickOpen_After. The wheel's sector is given before it turns, and
 * the animation only lands on it.
 */
#include "store/economy/OfferPopups.h"
#include "store/purchase/StoreEvents.h"

#include <cmath>
#include <cstdio>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "board/core/GameUtils.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "map/events/Btn_DefaultEvent.h"
#include "net/protocol/EconomyCommands.h"
#include "map/events/GamePromotionManager.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/PurchaseConfirmationWindow.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TryParseInt;
using Voxtel::Util::Log;

namespace {

using StoreUi::Grouped;
using StoreUi::Set;
using StoreUi::Show;


}  // namespace

// ---- Daily bonus ---------------------------------------------------------------------------

std::string Popup_DailyBonus::RewardText(const std::string& type, const std::string& index, const std::string& count) {
    if (type == "heart") return count + " Lives";
    if (type == "honey") return count + " Honey";
    if (type == "ticket") return count + " Tokens";
    // The count stays the table's text: type "item" with index "9" and count "3" gives "Rainbow
    // x3". An item index outside these four falls through to the empty text, as an unknown type
    // does.
    if (type == "item") {
        if (index == "7") return "Guide x" + count;
        if (index == "8") return "Dipper x" + count;
        if (index == "9") return "Rainbow x" + count;
        if (index == "10") return "Swatter x" + count;
    }
    return "";
}

void Popup_DailyBonus::OnEnterState(const std::any&) { SetSlot(); }

// Shows the cycle of rewards that holds the current streak day and marks today's slot. It also
// puts the buttons in their first state, with open shown and close hidden, until OnClickOpen_After
// brings the close button back.
void Popup_DailyBonus::SetSlot() {
    Show(btnOpen, true);
    Show(btnClose, false);
    auto streak = LocalDataManager::Load_USER_DAILY_REWARD();
    // A missing record, missing text and text that is no number all become 0. Streak days count
    // from 1, so the test below treats 0 as nothing to show.
    const int d = streak ? TryParseInt(streak->days.value_or("")).value_or(0) : 0;
    auto table = LocalDataManager::Load_SPEC_DAILY_REWARD();
    if (d < 1 || !table || !table->SPEC_DAILY_REWARD_ITEM_Dic) {
        Log::Warning("Popup_DailyBonus / no streak day or reward table to show");
        return;
    }
    const int first = FirstDayOfCycle(d);
    for (int i = 0; i < kSlots; ++i) {
        auto& slot = slots[static_cast<size_t>(i)];
        // Rows are looked up by consecutive keys from the cycle's first day, one for each slot,
        // and a key without a row is skipped.
        const auto* found = table->SPEC_DAILY_REWARD_ITEM_Dic->Find(first + i);
        if (!found || !*found) continue;
        const auto& row = **found;
        const int day = TryParseInt(row.r_day.value_or("")).value_or(0);
        // On streak day 5 the rows for earlier days get the check mark, the row for day 5 gets the
        // ready mark, and later rows get neither.
        Show(slot.check, day < d);
        Show(slot.ready, day == d);
        // Remembers today's slot, because OnClickOpen_After runs on the network answer and does
        // not read the tables again.
        if (day == d) {
            reservedIndex = i;
            reservedDay = day;
        }
        Set(slot.day, "Day " + std::to_string(row.dr_idx));
        Set(slot.reward, RewardText(row.r_type.value_or(""), row.r_idx.value_or(""), row.r_cnt.value_or("")));
    }
}

void Popup_DailyBonus::OnClickOpen() {
    AudioPlay_Manager::Btn_Click();
    // Tested before anything changes, so after a lost connection the open button is still there
    // for another try.
    if (!IsOnline()) {
        ShowConnectLost(true);
        return;
    }
    auto streak = LocalDataManager::Load_USER_DAILY_REWARD();
    // Used for the analytics event alone; a missing or unreadable streak is reported as 0 and does
    // not stop the request.
    const int progress = streak && streak->days ? GameUtils::ParseInt(*streak->days).value_or(0) : 0;
    if (auto bus = parts_ ? parts_->events.lock() : nullptr)
        bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::DailyBonusEvent(progress));
    // Hidden before the request goes out, so a second press cannot send another one. The popup
    // continues in OnClickOpen_After, which StoreProtocolEffects::DailyBonusOpened calls.
    Show(btnOpen, false);
    ShowLoading();
    Network::Protocol_m_json_daily_reward::Request();
}

void Popup_DailyBonus::OnClickOpen_After() {
    ReprintTopBar();
    Show(btnOpen, false);
    // Today's slot, when the streak showed one.
    if (reservedIndex >= 0 && reservedIndex < kSlots) {
        // Turns today's mark from ready into checked without rereading the streak. The range test
        // above also covers the case where SetSlot found no slot for today.
        auto& slot = slots[static_cast<size_t>(reservedIndex)];
        Show(slot.ready, false);
        Show(slot.check, true);
        FlyToTopBar(WorldPositionOf(slot.root.Get()), IStoreTopBar::Icon::Honey, 1);
    }
    Show(btnClose, true);
}

void Popup_DailyBonus::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::DailyBonus, true);
}

void Popup_DailyBonus::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{580.0f, 700.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_DailyBonus>();
    popup->Wire(StoreParts::Active(), "Popup_DailyBonus");
    Kit::Title(*panel, "Daily Bonus");
    for (int i = 0; i < kSlots; ++i) {
        auto& slot = popup->slots[static_cast<size_t>(i)];
        // Three columns, filled row by row. Slot index 4 has column 1 and row 1, which puts it at
        // x = 0 and y = 160 - 210 = -50.
        const engine::Vec2 at{-172.0f + 172.0f * static_cast<float>(i % 3), 160.0f - 210.0f * static_cast<float>(i / 3)};
        auto* box = Kit::Image(*panel, "Slot_" + std::to_string(i + 1), Kit::kInnerPanelSprite, at, {160.0f, 196.0f});
        box->SetDrawMode(engine::SpriteDrawMode::Sliced);
        engine::GameObject& b = *box->GetGameObject();
        slot.root = &b;
        slot.day = Kit::BodyText(b, "textDay", "", {0.0f, 72.0f}, {150.0f, 36.0f}, 26);
        Kit::Image(b, "bottle", "Icon_Gift", {0.0f, 14.0f}, {76.0f, 76.0f});
        slot.reward = Kit::BodyText(b, "txt_value", "", {0.0f, -44.0f}, {156.0f, 30.0f}, 22);
        slot.check = Kit::Image(b, "check", "Icon_Check", {46.0f, 40.0f}, {48.0f, 48.0f})->GetGameObject();
        slot.ready = Kit::BodyText(b, "ready", "TODAY", {0.0f, -76.0f}, {150.0f, 28.0f}, 22)->GetGameObject();
        // Both marks start hidden, so a slot for which SetSlot finds no row shows neither in a
        // fresh popup.
        slot.check.Get()->SetActive(false);
        slot.ready.Get()->SetActive(false);
    }
    auto* open = Kit::TextButton(*panel, "btnOpen", Kit::kGreenButton, "OPEN", {0.0f, -270.0f}, {240.0f, 84.0f});
    // The handler keeps a plain pointer to the popup. That relies on the button being part of the
    // same object tree as the popup component, so the two must stay under one root.
    open->OnClick().Subscribe([popup] { popup->OnClickOpen(); });
    popup->btnOpen = open->GetGameObject();
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
    popup->btnClose = close->GetGameObject();
}

// ---- Starter pack --------------------------------------------------------------------------

void Popup_StarterPack::OnEnterState(const std::any&) { Force_Start(); }

void Popup_StarterPack::Force_Start() {
    // Clears the purchase guard each time the popup is entered, so an earlier visit cannot leave
    // the buy button dead.
    isEffecting = false;
    size_t next = 0;
    if (auto contents = LocalDataManager::Load_SPEC_PACKAGE_ITEM_M(); contents && contents->SSPEC_PACKAGE_ITEM_M_Dic)
        for (const auto& [key, row] : *contents->SSPEC_PACKAGE_ITEM_M_Dic) {
            if (!row || row->p_idx.value_or("") != DataId) continue;
            // There are only as many labels as item_text holds, so further rows of the pack are
            // left out instead of being written past its end.
            if (next >= item_text.size()) break;
            const std::string type = row->pi_type.value_or(""), id = row->pi_iid.value_or("");
            // Honey and lives are recognised by type, everything else by item id, and an unknown
            // id reads "Item". A row with id "7" and amount "2" becomes "Guide x2".
            std::string name = type == "honey" ? "Honey" : type == "heart" ? "Lives" : id == "9" ? "Rainbow" : id == "7" ? "Guide" : id == "8" ? "Dipper" : id == "10" ? "Swatter" : "Item";
            Set(item_text[next++], name + " x" + row->pi_amount.value_or(""));
        }
    if (auto prices = LocalDataManager::Load_SPEC_PACKAGE_PRICE(); prices && prices->SPEC_PACKAGE_PRICE_Dic)
        if (const auto* row = prices->SPEC_PACKAGE_PRICE_Dic->Find(1); row && *row) {
            Set(ori_price_text, "$" + (*row)->ori_price.value_or(""));
            Set(sale_price_text, "$" + (*row)->sale_price.value_or(""));
        }
}

void Popup_StarterPack::Buy_PakageItem_1() {
    // isEffecting allows one purchase at a time. It is set before the checks, so each early return
    // and both callbacks have to clear it again, or the button would stay dead until the popup is
    // entered anew.
    if (isEffecting) return;
    isEffecting = true;
    if (!IsOnline()) {
        isEffecting = false;
        ShowConnectLost(true);
        return;
    }
    auto iap = iap_.lock();
    if (!iap) {
        isEffecting = false;
        return;
    }
    engine::WeakRef<Popup_StarterPack> self(this);
    iap->BuyProduct(
        IAP::IAPProductIds::StarterPack,
        [self](bool verified) {
            auto* popup = self.Get();
            if (!popup) return;
            popup->HideLoading();
            popup->isEffecting = false;
            // Only a verified purchase closes the offer.
            if (verified) popup->OnClickEnd();
        },
        [self](platform::PurchaseFailureReason) {
            if (auto* popup = self.Get()) {
                popup->HideLoading();
                popup->isEffecting = false;
            }
        });
}

void Popup_StarterPack::OnClickEnd() {
    AudioPlay_Manager::Btn_Click();
    // Saved before the top bar is reprinted, so that whatever the reprint reads already has the
    // new value. TurnOffAll then closes every popup, while the close button turns off just this
    // one.
    LocalDataManager::Save_USER_PACK_CHK("1");
    ReprintTopBar();
    isEffecting = false;
    if (auto popups = Popups()) popups->TurnOffAll(true);
}

void Popup_StarterPack::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::StarterPack, true);
}

void Popup_StarterPack::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{560.0f, 640.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_StarterPack>();
    popup->Wire(StoreParts::Active(), "Popup_StarterPack");
    Kit::Title(*panel, "Starter Pack");
    // The pictures are fixed here, while Force_Start fills the labels in the order of the table's
    // rows. The pack's rows therefore have to follow this order, or a label ends up beside the
    // wrong picture.
    const char* icons[] = {"Icon_Honey", "Icon_Heart", "Item_Rainbow", "Item_LongGuide"};
    for (int i = 0; i < 4; ++i) {
        // Two columns and two rows. Index 3 is centred at (110, 40), with its picture 60 to the
        // left at x = 50 and its label 30 to the right at x = 140.
        const engine::Vec2 at{-110.0f + 220.0f * static_cast<float>(i % 2), 160.0f - 120.0f * static_cast<float>(i / 2)};
        Kit::Image(*panel, "Img_Item_" + std::to_string(i + 1), icons[i], {at.x - 60.0f, at.y}, {70.0f, 70.0f});
        popup->item_text[static_cast<size_t>(i)] =
            Kit::BodyText(*panel, "item_text_" + std::to_string(i + 1), "", {at.x + 30.0f, at.y}, {130.0f, 40.0f}, 26);
    }
    popup->ori_price_text = Kit::BodyText(*panel, "ori_price_text", "", {-90.0f, -60.0f}, {160.0f, 40.0f}, 28);
    popup->sale_price_text = Kit::BodyText(*panel, "sale_price_text", "", {90.0f, -60.0f}, {160.0f, 50.0f}, 36);
    auto* buy = Kit::TextButton(*panel, "Btn_Buy", Kit::kGreenButton, "BUY", {0.0f, -190.0f}, {240.0f, 90.0f});
    buy->OnClick().Subscribe([popup] { popup->Buy_PakageItem_1(); });
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

// ---- Timed sale ----------------------------------------------------------------------------

std::string Popup_DefaultEvent::ExpireText(int64_t secondsLeft) {
    // A sale that has just run out reads 00:00:00 instead of showing negative numbers.
    if (secondsLeft < 0) secondsLeft = 0;
    const int64_t days = secondsLeft / 86400;
    const int64_t totalHours = secondsLeft / 3600;
    char clock[32];
    std::string text = "Expires in ";
    int64_t hours = totalHours;
    // Days are split off only from two full days on; below that the hours run up to 47. 200000
    // seconds give "Expires in 2days 07:33:20", and 100000 seconds give "Expires in 27:46:40".
    if (days > 1) {
        text += std::to_string(days) + "days ";
        hours = totalHours % 24;
    }
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(secondsLeft / 60 % 60), static_cast<long long>(secondsLeft % 60));
    return text + clock;
}

void Popup_DefaultEvent::OnEnterState(const std::any&) { Force_Start(); }

void Popup_DefaultEvent::Force_Start() {
    // Ends the countdown of an earlier entry, so two of them never write the same text.
    StopAllRoutines();
    auto promotion = parts_ ? parts_->promotion.lock() : nullptr;
    const bool running = promotion && promotion->IsPromotionAvailableAndNotPaid();
    // The product is taken when the popup is entered. With no sale running the name becomes empty,
    // and Buy_EventProduct refuses an empty name.
    nProductID = running ? promotion->GetProductID() : 0;
    sProductName = running ? promotion->GetProductName() : std::string();
    Show(btnBuy, running);
    if (!running) {
        Set(textExpireTime, "No sale right now.");
        Set(textProduct, "");
        return;
    }
    Set(textProduct, IAP::PurchaseConfirmationWindow::DisplayName(sProductName));
    // Writes the time once directly, so the text is right from the start and does not depend on
    // when the routine first runs.
    UpdatePopupText();
    StartRoutine(Countdown());
}

void Popup_DefaultEvent::UpdatePopupText() {
    auto promotion = parts_ ? parts_->promotion.lock() : nullptr;
    // Without a promotion manager the time left counts as 0.
    Set(textExpireTime, ExpireText(promotion ? promotion->GetCurrentEventTimeLeft().count() : 0));
}

engine::Routine Popup_DefaultEvent::Countdown() {
    while (true) {
        // The manager is looked up again on each pass and not held across the wait, so the
        // countdown does not keep it alive. The routine ends itself once the sale is over or paid
        // for.
        auto promotion = parts_ ? parts_->promotion.lock() : nullptr;
        if (!promotion || !promotion->IsPromotionAvailableAndNotPaid()) co_return;
        UpdatePopupText();
        co_await engine::WaitSeconds(1.0);
    }
}

void Popup_DefaultEvent::Buy_EventProduct() {
    if (!IsOnline()) {
        ShowConnectLost(false);
        return;
    }
    auto iap = iap_.lock();
    if (!iap || sProductName.empty()) return;
    // Shown before BuyProduct, so a callback that runs at once finds the loading screen already up
    // and can hide it.
    ShowLoading();
    // The callbacks can run after the popup is gone. They reach it through this weak reference and
    // do nothing when it is empty.
    engine::WeakRef<Popup_DefaultEvent> self(this);
    iap->BuyProduct(
        sProductName,
        [self](bool verified) {
            auto* popup = self.Get();
            if (!popup) return;
            // Only a purchase the server verified ends the sale for this player.
            if (verified)
                if (auto promotion = popup->parts_ ? popup->parts_->promotion.lock() : nullptr) promotion->PurchaseItem(true);
            popup->HideLoading();
            // The promotion button and the popups are turned off in the flight's end callback, so
            // the icons are not cut short. The popup can disappear during the flight, which is why
            // self is tested a second time.
            popup->FlyToTopBar(WorldPositionOf(popup->honeyEffectStartPoint.Get()), IStoreTopBar::Icon::Honey, 3, [self] {
                auto* again = self.Get();
                if (!again) return;
                if (auto* button = again->parts_ ? again->parts_->promotionButton.Get() : nullptr) button->DisableEventState();
                if (auto popups = again->Popups()) popups->TurnOffAll(true);
            });
        },
        [self](platform::PurchaseFailureReason) {
            if (auto* popup = self.Get()) popup->HideLoading();
        });
}

void Popup_DefaultEvent::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::DefaultPromotion, true);
}

void Popup_DefaultEvent::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{540.0f, 520.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_DefaultEvent>();
    popup->Wire(StoreParts::Active(), "Popup_DefaultEvent");
    Kit::Title(*panel, "Sale");
    // The picture also serves as the point from which the honey icons fly after a purchase.
    popup->honeyEffectStartPoint = Kit::Image(*panel, "Img_Honey", "Icon_Honey", {0.0f, 100.0f}, {120.0f, 120.0f})->GetGameObject();
    popup->textProduct = Kit::BodyText(*panel, "textProduct", "", {0.0f, 10.0f}, {460.0f, 44.0f}, 30);
    popup->textExpireTime = Kit::BodyText(*panel, "textExpireTime", "", {0.0f, -50.0f}, {460.0f, 50.0f}, 28);
    auto* buy = Kit::TextButton(*panel, "Btn_Buy", Kit::kGreenButton, "BUY", {0.0f, -150.0f}, {240.0f, 84.0f});
    buy->OnClick().Subscribe([popup] { popup->Buy_EventProduct(); });
    popup->btnBuy = buy->GetGameObject();
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

// ---- Daily spin ----------------------------------------------------------------------------

float SpinController::RestAngle(int k, int r) {
    // The slow-down turns by -900 - (z - 180 - 45k + r) from z: the wheel
    // ends at -720 + 45k - r.
    float angle = std::fmod(45.0f * static_cast<float>(k) - static_cast<float>(r), 360.0f);
    // fmod keeps the sign, so negative results are moved up into 0 to 360. Sector 0 with r = 5
    // gives -5 and becomes 355; sector 3 with r = -10 gives 145 directly.
    return angle < 0 ? angle + 360.0f : angle;
}

void SpinController::StartSpin(int rewardIdx) {
    // A request made during a spin is dropped. The flag is set before the routine starts, and
    // CoSpin clears it at the end.
    if (isRunSpin) return;
    AudioPlay_Manager::InGame_RetrySpin_Play();
    isRunSpin = true;
    StartRoutine(CoSpin(rewardIdx));
}

engine::Routine SpinController::CoSpin(int rewardIdx) {
    // Two turns: 2200 degrees at an even pace, then the slow-down onto the
    // sector (ease out circ), each over 2 seconds.
    for (int phase = 0; phase < 2; ++phase) {
        auto* wheel = wheel_Tr.Get();
        if (!wheel) break;
        // Read anew for each turn, so the second one starts from the angle where the first one
        // stopped.
        const float start = wheel->LocalRotationZ();
        // The offset keeps the wheel from stopping at the same spot each time. At 20 degrees or
        // less it stays within half of a 45-degree sector, 22.5, so the chosen sector does not
        // change.
        const int r = engine::Random::Shared().Range(-20, 20);
        // The start angle cancels out of the final position, though it still affects how far the
        // wheel turns. From 320 with sector 2 and r = 5 the slow-down is -955 degrees and ends at
        // -635, which is the same as 85, or 45 * 2 - 5.
        const float degrees =
            phase == 0 ? -2200.0f : -900.0f - (start - 180.0f - 45.0f * static_cast<float>(rewardIdx) + static_cast<float>(r));
        double t = 0.0;
        while (t < 2.0) {
            co_await engine::NextFrame();
            t += engine::Engine::Instance().GetTime().DeltaTime();
            // The last frame usually runs past 2 seconds. Capping u at 1 makes the wheel end
            // exactly at start + degrees, whatever the frame rate.
            const double u = std::min(1.0, t / 2.0);
            // The second turn is fast at first and slow at the end: halfway through its time, u =
            // 0.5 gives about 0.87 of the angle.
            const double eased = phase == 0 ? u : std::sqrt(1.0 - (u - 1.0) * (u - 1.0));
            // The wheel is looked up again after each wait, since it can be destroyed between two
            // frames.
            if (auto* w = wheel_Tr.Get()) w->SetLocalRotationZ(start + degrees * static_cast<float>(eased));
        }
    }
    // Also reached through the break for a missing wheel, so a later StartSpin is not blocked.
    isRunSpin = false;
}

void Popup_DailySpin::Click_Spin() {
    // The sector comes from the popup's own rewardIdx; pressing again during a spin has no effect,
    // because StartSpin ignores it.
    if (auto* spin = spinController.Get()) spin->StartSpin(rewardIdx);
}

void Popup_DailySpin::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::DailySpin, true);
}

void Popup_DailySpin::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{560.0f, 680.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_DailySpin>();
    popup->Wire(StoreParts::Active(), "Popup_DailySpin");
    Kit::Title(*panel, "Daily Spin");
    auto* wheel = Kit::Image(*panel, "Wheel", "Icon_Spin", {0.0f, 40.0f}, {380.0f, 380.0f});
    auto* spin = wheel->GetGameObject()->AddComponent<SpinController>();
    // The controller sits on the wheel and turns that same object, so the title, text and buttons
    // on the panel stay still.
    spin->wheel_Tr = wheel->GetGameObject();
    popup->spinController = spin;
    Kit::BodyText(*panel, "Text_Desc", "Spin the wheel!", {0.0f, 250.0f}, {460.0f, 44.0f}, 28);
    auto* go = Kit::TextButton(*panel, "Btn_Spin", Kit::kGreenButton, "SPIN", {0.0f, -220.0f}, {240.0f, 84.0f});
    go->OnClick().Subscribe([popup] { popup->Click_Spin(); });
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2
