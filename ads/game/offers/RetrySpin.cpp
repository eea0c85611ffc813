/*
 * Runs the retry-spin wheel: its slot table and free-spin clock, the three ways to pay for a spin,
 * the animation and the prize. Initialise offers one button, for a free, ad or honey spin, and the
 * server's answer to it names the slot before the wheel turns. StartSpinEffect stores that answer
 * in lastSpin, the tweens lead to EndSpin, and PrizeWindow hands the prize to GrantPrize.
 * isSpining blocks further taps in the meantime. spinStage_ records what is still owed, so that
 * OnDisable can settle a spin that is cut short without paying it twice.
 */
#include "ads/game/offers/RetrySpin.h"

#include <cmath>
#include <cstdio>

#include "app/popups/PopupTemplateKit.h"
#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/services/PlayServices.h"
#include "net/protocol/EconomyCommands.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TryParseInt;
using Voxtel::Util::Log;
using StoreUi::Set;
using StoreUi::Show;

// ---- The data -------------------------------------------------------------------------------

std::shared_ptr<RetrySpinInfoManager> RetrySpinInfoManager::Shared() {
    // One instance is made on first use and kept, so the slot table and the cool-down outlast any
    // single popup. Without an engine the clock reads 0.
    static auto shared = std::make_shared<RetrySpinInfoManager>([] {
        return engine::Engine::HasInstance() ? engine::Engine::Instance().GetTime().WallClock() : 0.0;
    });
    return shared;
}

// Everything is read into locals first and assigned only at the end, so a table that fails any
// check leaves the old slots and the old price together.
void RetrySpinInfoManager::SetRetrySpinSpecData(const nlohmann::ordered_json& table) {
    // Accepts a whole number written either as a JSON integer or as text, so 5 and "5" both work.
    // Anything else counts as missing.
    auto whole = [](const nlohmann::ordered_json& o, const char* key) -> std::optional<int32_t> {
        if (!o.is_object()) return std::nullopt;
        auto it = o.find(key);
        if (it == o.end()) return std::nullopt;
        if (it->is_number_integer()) return static_cast<int32_t>(it->get<int64_t>());
        if (it->is_string()) return TryParseInt(it->get<std::string>());
        return std::nullopt;
    };
    const auto price = whole(table, "spin_price");
    const auto* list = table.is_object() && table.contains("spec_respin") ? &table["spec_respin"] : nullptr;
    if (!price || !list || !list->is_array()) {
        Log::Error("[RetrySpin] The retry-spin table lacks spin_price or spec_respin: the wheel keeps its table.");
        return;
    }
    std::vector<Slot> slots;
    for (const auto& row : *list) {
        // A missing reward_count becomes 0, while a missing spin_idx or item_id rejects the whole
        // table. The slots keep the order of the list, and GetItemId looks them up by that
        // position.
        auto idx = whole(row, "spin_idx"), item = whole(row, "item_id"), count = whole(row, "reward_count");
        if (!idx || !item) {
            Log::Error("[RetrySpin] A retry-spin slot lacks a whole spin_idx or item_id: the wheel keeps its table.");
            return;
        }
        slots.push_back({*idx, *item, count.value_or(0)});
    }
    slots_ = std::move(slots);
    spinPrice_ = *price;
}

// The index counts from 0, while the server's slot number counts from 1; callers subtract one. An
// index outside the table gives no value instead of reading past the end.
std::optional<int32_t> RetrySpinInfoManager::GetItemId(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= slots_.size()) return std::nullopt;
    return slots_[static_cast<size_t>(index)].item_id;
}

void RetrySpinInfoManager::SetFreeSpinInfo(int32_t freeSpin, int64_t coolTime) {
    nFreeSpin_ = freeSpin;
    ldCooltime_ = coolTime;
    // The remaining seconds become a fixed moment on the clock, so nothing has to count down: at
    // clock 1000 with a cool-down of 3600, the spin is free from 4600 on.
    freeSpinAvailableAt_ = now_() + static_cast<double>(coolTime);
}

// Either condition is enough: a free spin in hand, or a cool-down that has run out.
bool RetrySpinInfoManager::IsAbleToUseFreeSpin() const { return nFreeSpin_ > 0 || freeSpinAvailableAt_ <= now_(); }

double RetrySpinInfoManager::FreeSpinTimeLeft() const { return freeSpinAvailableAt_ - now_(); }

void RetrySpinInfoManager::UpdateSpinInfo(int64_t seconds) {
    // A new cool-down must also clear the free-spin count, or IsAbleToUseFreeSpin would stay true
    // throughout it. With 0 seconds the count is kept and the spin is free at once.
    if (seconds > 0) nFreeSpin_ = 0;
    freeSpinAvailableAt_ = now_() + static_cast<double>(seconds);
}

RetrySpinPlayParts& RetrySpinPlayParts::Active() {
    static RetrySpinPlayParts parts;
    return parts;
}

// ---- The popup ------------------------------------------------------------------------------

std::string Popup_AD_RetrySpin::CountdownText(double secondsLeft) {
    // Fractions are dropped and a time already past prints as zero: 3725.9 seconds becomes 3725
    // and prints 01:02:05. Hours do not wrap into days, so 100 hours prints 100:00:00.
    const int64_t total = std::max<int64_t>(0, static_cast<int64_t>(std::floor(secondsLeft)));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return std::string("FREE Spin available again in ") + buffer;
}

float Popup_AD_RetrySpin::RestAngle(int slot, int jitter) {
    // The wheel's z angle at rest, brought into 0 to 360. Slot 7 with jitter 10 gives 180 + 315 -
    // 10 = 485, which is 125. fmod keeps the sign of its input, hence the correction for negative
    // angles below.
    float angle = std::fmod(180.0f + kSlotDegrees * static_cast<float>(slot) - static_cast<float>(jitter), 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

const char* Popup_AD_RetrySpin::PrizeName(int prizeId) {
    switch (static_cast<EnumSpinReward>(prizeId)) {
        case EnumSpinReward::More5Moves: return "+5 Moves";
        case EnumSpinReward::More15Moves: return "+15 Moves";
        case EnumSpinReward::LongguideLine: return "Long Guide Line";
        case EnumSpinReward::RainbowBubble: return "Rainbow Bubble";
        case EnumSpinReward::HoneyDipper: return "Honey Dipper";
        case EnumSpinReward::FireBall: return "Fireball";
        default: return "";
    }
}

void Popup_AD_RetrySpin::OnEnable() {
    if (!goWheelObject.Get()) return;  // the template is still being built
    if (!info_) info_ = RetrySpinInfoManager::Shared();
    // Opened without a payload: it is the retry-spin offer's own popup.
    _adType = AdsEventType::RETRY_SPIN;
    _popupType = PopupType::AD_RetrySpinPopup;
    Initialise();
}

void Popup_AD_RetrySpin::OnDisable() {
    // The routines and tweens stop before SettleNow, so that neither PrizeWindow nor a finishing
    // wheel tween can go on to pay the same prize again.
    StopAllRoutines();
    if (auto* pin = goPin.Get()) engine::Tweens::Kill(pin);
    if (auto* wheel = goWheelObject.Get()) engine::Tweens::Kill(wheel);
    // Closed with the wheel turning or the prize on show (another popup
    // took its place): the drawn prize is the player's all the same.
    SettleNow();
    isSpining = false;
    IsFlipperMoving = false;
}

const char* Popup_AD_RetrySpin::SlotName(int prizeId) {
    switch (static_cast<EnumSpinReward>(prizeId)) {
        case EnumSpinReward::More5Moves: return "+5";
        case EnumSpinReward::More15Moves: return "+15";
        case EnumSpinReward::LongguideLine: return "Guide";
        case EnumSpinReward::RainbowBubble: return "Rainbow";
        case EnumSpinReward::HoneyDipper: return "Dipper";
        case EnumSpinReward::FireBall: return "Fire";
        default: return "";
    }
}

// Brings the popup back to its resting state, on opening, after a prize and when the countdown
// ends. A free spin goes first, then an ad spin if the offer rules allow it, and the honey spin is
// what remains.
void Popup_AD_RetrySpin::Initialise() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    // A slot that the table does not hold counts as item 0 and gets an empty label.
    for (size_t t = 0; t < slotLabels.size(); ++t)
        Set(slotLabels[t], SlotName(info_ ? info_->GetItemId(static_cast<int>(t)).value_or(0) : 0));
    Show(goCloseButton, true);
    InitRewards();
    Show(goFreeSpinButton, false);
    Show(goADSpinButton, false);
    Show(goHoneySpinButton, false);
    // An earlier countdown must end before a new one starts, or two routines would write the same
    // text.
    countdown_.Stop();
    if (info_ && info_->IsAbleToUseFreeSpin()) {
        Show(goFreeSpinText, true);
        Show(goFreeSpinButton, true);
        if (auto* t = textFreeSpinTimeLeft.Get()) t->GetGameObject()->SetActive(false);
        return;
    }
    // Initialise can also run after the popup was closed, when a late answer names an unknown
    // slot; no countdown is started then.
    if (GetGameObject()->ActiveInHierarchy()) countdown_ = StartRoutine(Countdown());
    if (IsAvailableToShowADSpin()) {
        Show(goADSpinButton, true);
        Report(Analytics::EnumADState::OPEN_AD_WINDOW);
    }
    else Show(goHoneySpinButton, true);
}

void Popup_AD_RetrySpin::InitRewards() {
    Show(goFreeSpinText, false);
    Show(goRewards, false);
    for (auto& prize : goRewardList) Show(prize, false);
}

engine::Routine Popup_AD_RetrySpin::Countdown() {
    if (auto* t = textFreeSpinTimeLeft.Get()) t->GetGameObject()->SetActive(true);
    while (true) {
        // The time left is read before the wait, so 00:00:00 stays up for a second before the
        // buttons are chosen again. During a spin the loop keeps going and refreshes only once
        // isSpining is clear, so the buttons do not change under a turning wheel.
        const double left = info_ ? info_->FreeSpinTimeLeft() : 0.0;
        Set(textFreeSpinTimeLeft, CountdownText(left));
        co_await engine::WaitSeconds(1.0);
        if (left <= 0.0 && !isSpining) {
            Initialise();
            co_return;
        }
    }
}

// Without the wheel's data this is false, which sends the honey button to the store instead of
// asking the server for a spin.
bool Popup_AD_RetrySpin::CheckHoneyToRetrySpin() const { return info_ && SavedHoney() >= info_->GetRetrySpinPrice(); }

bool Popup_AD_RetrySpin::IsAvailableToShowADSpin() {
    auto c = Conditions();
    return c && c->CheckCondition(AdsEventType::RETRY_SPIN);
}

void Popup_AD_RetrySpin::OpenAdRetrySpinAgain() {
    if (auto popups = Popups()) popups->TurnOn(PopupType::AD_RetrySpinPopup);
}

// Undoes what a spin request set up: the loading cover, the isSpining lock and a hidden close
// button. The spin buttons stay as they were, so the player can try again.
void Popup_AD_RetrySpin::SpinFailed(const char* why) {
    Log::Warning(std::string("[RetrySpin] ") + why + ": the wheel is free again.");
    HideLoading();
    isSpining = false;
    Show(goCloseButton, true);
}

void Popup_AD_RetrySpin::OnClickFreeSpin() {
    AudioPlay_Manager::Btn_Click();
    if (isSpining || !IsNetVerified()) return;
    // The lock is taken before the request goes out, so a second tap cannot ask for another spin
    // while the answer is on its way.
    isSpining = true;
    ShowLoading();
    engine::WeakRef<Popup_AD_RetrySpin> self(this);
    Network::Protocol_m_json_spin::Request("1", "0", [self](bool ok, int32_t credit, int32_t idx, int64_t cool) {
        auto* p = self.Get();
        // A destroyed popup drops the answer. One that is merely closed still passes it to
        // StartSpinEffect, which settles the prize without animation.
        if (!p) return;
        if (!ok) return p->SpinFailed("The free spin got no good answer");
        p->StartSpinEffect(EnumSpinType::FreeSpin, credit, idx, cool);
    });
}

void Popup_AD_RetrySpin::OnClickHoneySpin() {
    AudioPlay_Manager::Btn_Click();
    if (isSpining || !IsNetVerified()) return;
    isSpining = true;
    if (!CheckHoneyToRetrySpin()) {
        // Not enough honey: the store, and the wheel again when it closes.
        engine::WeakRef<Popup_AD_RetrySpin> self(this);
        // No request follows on this path, so the lock is released here before the store opens.
        isSpining = false;
        if (auto popups = Popups())
            popups->TurnOn(PopupType::HoneyStore, PopupPayload([self] {
                               if (auto* p = self.Get()) p->OpenAdRetrySpinAgain();
                           }));
        return;
    }
    ShowLoading();
    engine::WeakRef<Popup_AD_RetrySpin> self(this);
    // Differs from the free spin's request only in the second argument. No honey is deducted here:
    // the answer carries the new balance, which ApplySpin saves.
    Network::Protocol_m_json_spin::Request("1", "1", [self](bool ok, int32_t credit, int32_t idx, int64_t cool) {
        auto* p = self.Get();
        if (!p) return;
        if (!ok) return p->SpinFailed("The honey spin got no good answer");
        p->StartSpinEffect(EnumSpinType::HoneySpin, credit, idx, cool);
    });
}

void Popup_AD_RetrySpin::OnClickShowAD() {
    AudioPlay_Manager::Btn_Click();
    if (isSpining || !IsNetVerified()) return;
    isSpining = true;
    // The offer rules are asked again at the tap, because the ad may have become unavailable since
    // Initialise showed the button.
    if (!IsAvailableToShowADSpin()) {
        isSpining = false;
        return;
    }
    auto c = Conditions();
    ShowLoading();
    engine::WeakRef<Popup_AD_RetrySpin> self(this);
    const bool asked =
        c && c->ShowRewardAd(
                 AdsEventType::RETRY_SPIN, [self] { if (auto* p = self.Get()) p->OnRewardCallBack(); },
                 [self](bool canceled) { if (auto* p = self.Get()) p->OnFailedCallBack(canceled); });
    // When the ad was not accepted, the lock and the loading cover are lifted here. WATCH_AD_START
    // is reported only for an ad that was accepted.
    if (!asked) {
        Report(Analytics::EnumADState::WATCH_AD_FAILED);
        HideLoading();
        isSpining = false;
        return;
    }
    Report(Analytics::EnumADState::WATCH_AD_START);
}

// A watched ad does not turn the wheel by itself. The claim must be granted first, then the game
// server's answer to the ad report names the slot; a failure at either step ends in SpinFailed.
void Popup_AD_RetrySpin::OnRewardCallBack() {
    Report(Analytics::EnumADState::WATCH_AD_FINISH);
    auto c = Conditions();
    if (!c) return SpinFailed("The offer rules are gone");
    engine::WeakRef<Popup_AD_RetrySpin> self(this);
    c->RequestReward(AdsEventType::RETRY_SPIN, [self](bool granted, const ADConditionManager::Rewards*) {
        auto* p = self.Get();
        if (!p) return;
        if (!granted) return p->SpinFailed("The ads backend refused the ad spin's claim");
        Network::Protocol_m_json_ad_reward::Request(
            std::to_string(static_cast<int>(LegacyAdRewardType::RetrySpin)), "1",
            [self](const std::optional<Network::NET_ADResultInfo>& answer) {
                auto* q = self.Get();
                if (!q) return;
                if (!answer) return q->SpinFailed("The ad spin's report got no good answer");
                q->Report(Analytics::EnumADState::REPORT_AD);
                // The two zeros do not reach the balance or the cool-down, because ApplySpin and
                // the unknown-slot branch both skip them for an ad spin.
                q->StartSpinEffect(EnumSpinType::ADFreeSpin, 0, answer->reward_spin_idx, 0);
            });
    });
}

// Both outcomes leave the popup open with the same button showing; only the reported step and the
// log text differ.
void Popup_AD_RetrySpin::OnFailedCallBack(bool isUserCancel) {
    Report(isUserCancel ? Analytics::EnumADState::WATCH_AD_CLOSE : Analytics::EnumADState::WATCH_AD_FAILED);
    Log::Info(std::string("[RetrySpin] The ad spin's ad was ") + (isUserCancel ? "closed early." : "not shown."));
    HideLoading();
    isSpining = false;
    Show(goCloseButton, true);
}

void Popup_AD_RetrySpin::StartSpinEffect(EnumSpinType type, int32_t credit, int32_t rewardIdx, int64_t cool_time) {
    Show(goCloseButton, false);
    HideLoading();
    // Stored before anything else, because ApplySpin and DrawnPrize read the spin from here, also
    // when SettleNow runs in place of the animation.
    lastSpin = SpinReward{type, credit, rewardIdx, cool_time};
    // The server counts slots from 1 and the wheel from 0: an answer of 3 is slot 2. The number
    // must fit both the drawn wheel and the loaded table, otherwise there is no angle to stop at
    // or no prize to give.
    const int slot = rewardIdx - 1;
    if (slot < 0 || slot >= kSlots || !info_ || !info_->GetItemId(slot)) {
        Log::Error("[RetrySpin] The server drew slot " + std::to_string(rewardIdx) + ", which the wheel of " +
                   std::to_string(info_ ? info_->SlotCount() : 0) + " slots does not hold: no prize.");
        // The spin's honey and cool-down still stand.
        if (type != EnumSpinType::ADFreeSpin && info_) {
            info_->UpdateSpinInfo(cool_time);
            if (auto user = LocalDataManager::Load_USER_INFO()) {
                user->fb_credit = std::to_string(credit);
                LocalDataManager::Save_USER_INFO(user);
            }
        }
        SpinFailed("No prize for that slot");
        Initialise();
        return;
    }
    // From here on the prize is owed. This must come before the check below, since SettleNow does
    // nothing while the stage is None.
    spinStage_ = SpinStage::Turning;
    if (!GetGameObject()->ActiveInHierarchy()) {
        // The answer came after the wheel was closed: no turning, the prize all the same.
        SettleNow();
        return;
    }
    AudioPlay_Manager::InGame_RetrySpin_Play();
    IsFlipperMoving = true;
    Show(goPinEffect, true);
    MoveFlipper();
    engine::WeakRef<Popup_AD_RetrySpin> self(this);
    // The first phase turns about six times at a fixed amount, whatever the slot.
    // WheelSpinSlowDown then measures where the wheel stands and steers it to the drawn slot.
    if (auto* wheel = goWheelObject.Get())
        engine::Tweens::LocalRotateZ(wheel, -2200.0f, 2.0f, engine::RotateMode::Relative).OnComplete([self, slot] {
            if (auto* p = self.Get()) p->WheelSpinSlowDown(slot);
        });
}

void Popup_AD_RetrySpin::MoveFlipper() {
    auto* pin = goPin.Get();
    if (!pin) return;
    if (!IsFlipperMoving) return PinMoveEnd();
    engine::WeakRef<Popup_AD_RetrySpin> self(this);
    engine::Tweens::LocalRotateZ(pin, 15.0f, 0.1f).SetEase(engine::Ease::OutCirc).OnComplete([self] {
        if (auto* p = self.Get()) p->MoveFlipper2();
    });
}

void Popup_AD_RetrySpin::MoveFlipper2() {
    auto* pin = goPin.Get();
    if (!pin) return;
    if (!IsFlipperMoving) return PinMoveEnd();
    engine::WeakRef<Popup_AD_RetrySpin> self(this);
    engine::Tweens::LocalRotateZ(pin, 0.0f, 0.05f).SetEase(engine::Ease::OutCirc).OnComplete([self] {
        if (auto* p = self.Get()) p->MoveFlipper();
    });
}

void Popup_AD_RetrySpin::PinMoveEnd() {
    if (auto* pin = goPin.Get()) engine::Tweens::LocalRotateZ(pin, 0.0f, 0.5f).SetEase(engine::Ease::OutElastic);
    Show(goPinEffect, false);
}

// Hides the glow and only clears the flag; the pin's next stroke sees it and springs back to rest
// through PinMoveEnd.
void Popup_AD_RetrySpin::EndPinEffect() {
    Show(goPinEffect, false);
    IsFlipperMoving = false;
}

void Popup_AD_RetrySpin::WheelSpinSlowDown(int slot) {
    engine::WeakRef<Popup_AD_RetrySpin> self(this);
    auto* wheel = goWheelObject.Get();
    // With no wheel to turn, the spin goes straight to its end, so the prize is still given.
    if (!wheel) return EndSpin();
    // This tween changes nothing and serves as a timer: the pin is told to stop after 1.5 seconds,
    // half a second before the wheel comes to rest.
    engine::Tweens::Value(0.0f, 1.0f, 1.5f, [](float) {}).SetLink(wheel).OnComplete([self] {
        if (auto* p = self.Get()) p->EndPinEffect();
    });
    // The turn is relative, so the present angle has to be taken out of it. With z = 200, slot 2
    // and a = 10 the turn is -1080 - (200 - 180 - 90 + 10) = -1020, ending at -820, which is 260
    // or 180 + 90 - 10. RestAngle(2, 10) gives the same.
    const float z = wheel->LocalRotationZ();
    // The offset varies the resting place inside the slot. Slots are 45 degrees wide, so anything
    // under 22.5 to either side keeps the pointer on the drawn one.
    const int a = engine::Random::Shared().Range(-20, 20);
    // About three more turns, onto the slot: the wheel rests at 180 + 45 t - a.
    const float by = -1080.0f - (z - 180.0f - kSlotDegrees * static_cast<float>(slot) + static_cast<float>(a));
    engine::Tweens::LocalRotateZ(wheel, by, 2.0f, engine::RotateMode::Relative)
        .SetEase(engine::Ease::OutCirc)
        .OnComplete([self] {
            if (auto* p = self.Get()) p->EndSpin();
        });
}

// Books the cost of a spin: the cool-down and the honey balance. The balance is replaced by the
// server's figure, not reduced locally. An ad spin costs neither and returns at once.
void Popup_AD_RetrySpin::ApplySpin() {
    const SpinReward spin = lastSpin;
    if (spin.spinType == EnumSpinType::ADFreeSpin) return;
    if (info_) info_->UpdateSpinInfo(spin.cool_time);
    if (auto user = LocalDataManager::Load_USER_INFO()) {
        user->fb_credit = std::to_string(spin.credit);
        LocalDataManager::Save_USER_INFO(user);
    }
    // The item popup of the play scene shows the honey too, so it is printed again if it still
    // exists.
    if (auto box = RetrySpinPlayParts::Active().itemPopup.lock()) box->PrintTextHoneyCount();
}

int Popup_AD_RetrySpin::DrawnPrize() const {
    // Without data or a matching slot the result is 0, for which ShowRewardEffectWindow shows no
    // prize.
    return info_ ? info_->GetItemId(lastSpin.rewardIdx - 1).value_or(0) : 0;
}

void Popup_AD_RetrySpin::SettleNow() {
    if (spinStage_ == SpinStage::None) return;
    const SpinStage stage = spinStage_;
    // The stage is cleared before anything is granted, so a second call, for instance from
    // OnDisable, finds nothing left to pay.
    spinStage_ = SpinStage::None;
    // Only a wheel still turning has its cost unbooked. In the PrizeShown stage EndSpin has
    // already called ApplySpin, and only the prize is missing.
    if (stage == SpinStage::Turning) ApplySpin();
    GrantPrize(DrawnPrize(), false);
}

void Popup_AD_RetrySpin::EndSpin() {
    EndPinEffect();
    // The cost is booked before the stage moves to PrizeShown, because from that stage on
    // SettleNow takes it as done.
    ApplySpin();
    spinStage_ = SpinStage::PrizeShown;
    const int prize = DrawnPrize();
    ShowRewardEffectWindow(prize);
    // The prize window needs an active object to run its routine; otherwise the prize is paid at
    // once, without the wait.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(PrizeWindow(prize));
    else SettleNow();
}

void Popup_AD_RetrySpin::ShowRewardEffectWindow(int prizeId) {
    // Prizes count from 1 and the list from 0, so prize 4 shows entry 3. A number outside the list
    // is logged, and the window opens without a prize name.
    if (prizeId >= 1 && static_cast<size_t>(prizeId) <= goRewardList.size())
        Show(goRewardList[static_cast<size_t>(prizeId - 1)], true);
    else
        Log::Error("[RetrySpin] The wheel table names prize " + std::to_string(prizeId) + ", which has no prize.");
    Show(goRewards, true);
}

engine::Routine Popup_AD_RetrySpin::PrizeWindow(int prizeId) {
    co_await engine::WaitSeconds(kPrizeSeconds);
    Show(goRewards, false);
    InitRewards();
    // Cleared before granting: won moves close all popups, and the OnDisable that follows would
    // otherwise settle the same prize a second time.
    spinStage_ = SpinStage::None;
    GrantPrize(prizeId, true);
}

// Won moves go straight into the running play scene, while other prizes raise a counter in the
// local save. onScreen is true only from PrizeWindow; a settled spin must not close popups or set
// the wheel up again.
void Popup_AD_RetrySpin::GrantPrize(int prizeId, bool onScreen) {
    const auto prize = static_cast<EnumSpinReward>(prizeId);
    auto& play = RetrySpinPlayParts::Active();
    if (prize == EnumSpinReward::More5Moves || prize == EnumSpinReward::More15Moves) {
        isSpining = false;
        if (onScreen)
            if (auto popups = Popups()) popups->TurnOffAll(true);
        if (auto box = play.itemPopup.lock()) box->AddMoreMove();
        if (auto items = play.items.lock()) items->AddMoreMoveItem(prize == EnumSpinReward::More15Moves ? 15 : 5);
        else Log::Warning("[RetrySpin] No play scene to add the won moves to.");
        return;
    }
    if (auto info = LocalDataManager::Load_LOCAL_INFO()) {
        // Points at the counter to raise. It stays null for an unknown prize, and then nothing is
        // changed or saved. The item numbers do not follow the order of the cases, so match them
        // by name.
        int32_t* slot = nullptr;
        switch (prize) {
            case EnumSpinReward::LongguideLine: slot = &info->item_2; break;
            case EnumSpinReward::RainbowBubble: slot = &info->item_1; break;
            case EnumSpinReward::HoneyDipper: slot = &info->item_3; break;
            case EnumSpinReward::FireBall: slot = &info->item_5; break;
            default: break;
        }
        if (slot) {
            *slot += 1;
            LocalDataManager::Save_LOCAL_INFO(info, true);
        }
    }
    if (auto items = play.items.lock()) items->SetItemCountText();
    isSpining = false;
    // With the prize saved and the lock released, the buttons are chosen anew, since the spin may
    // have started a cool-down.
    if (onScreen) Initialise();
}

void Popup_AD_RetrySpin::OnCloseButton() {
    // The button is ignored during a spin. Closings that do not come through here, such as another
    // popup taking over, are covered by OnDisable.
    if (isSpining) return;
    OnClose();
}

void Popup_AD_RetrySpin::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{580.0f, 820.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel, {0.0f, 20.0f});
    auto* popup = root.AddComponent<Popup_AD_RetrySpin>();
    popup->WireOffer(StoreParts::Active(), OfferPopupParts::Active(), "Popup_AD_RetrySpin");
    Kit::Title(*panel, "Retry Spin");

    // The wheel: eight slots 45 degrees apart; slot t is under the pointer
    // (at the top) when the wheel's z angle is 180 + 45 t.
    auto* wheel = Kit::Image(*panel, "Wheel", "Bubble_Yellow", {0.0f, 90.0f}, {400.0f, 400.0f});
    engine::GameObject* wheelObject = wheel->GetGameObject();
    wheelObject->SetLocalRotationZ(180.0f);
    popup->goWheelObject = wheelObject;
    static const char* kSlotSprites[] = {"Bubble_Red", "Bubble_Green", "Bubble_Purple", "Bubble_Green"};
    static const char* kSlotLabels[kSlots] = {"", "", "", "", "", "", "", ""};
    for (int t = 0; t < kSlots; ++t) {
        // Slot 0 sits at the bottom of the unturned wheel and the rest follow clockwise, so a
        // wheel angle of 180 + 45 t lifts slot t to the top. Slot 2 lies at -180 degrees, on the
        // left, and a wheel at 270 brings it up.
        const float phi = (-90.0f - kSlotDegrees * static_cast<float>(t)) * engine::kPi / 180.0f;
        const engine::Vec2 at{140.0f * std::cos(phi), 140.0f * std::sin(phi)};
        auto* disc = Kit::Image(*wheelObject, "Slot_" + std::to_string(t + 1), kSlotSprites[t % 4], at, {96.0f, 96.0f});
        // Each disc is turned by -(180 + 45 t), the opposite of the wheel's angle when that slot
        // is on top, so its label reads upright under the pointer.
        disc->GetGameObject()->SetLocalRotationZ(-90.0f - kSlotDegrees * static_cast<float>(t) - 90.0f);
        auto* label = Kit::BodyText(*disc->GetGameObject(), "Label", kSlotLabels[t], {0.0f, 0.0f}, {96.0f, 40.0f}, 18);
        Kit::StyleLabel(*label, 18);
        // Labels are added in slot order, because Initialise fills them by index from the loaded
        // table.
        popup->slotLabels.emplace_back(label);
    }
    auto* pin = Kit::Image(*panel, "Pin", "Obstacle_InsectBug_Arrow", {0.0f, 300.0f}, {60.0f, 60.0f});
    // The arrow art points up: flipped, it points down onto the wheel (the
    // flipper's rocking stays a rotation about z).
    pin->GetGameObject()->SetLocalScale(engine::Vec3{1.0f, -1.0f, 1.0f});
    popup->goPin = pin->GetGameObject();
    auto* effect = Kit::Image(*panel, "PinEffect", "Obstacle_FireFly_Glow_Y", {0.0f, 300.0f}, {110.0f, 110.0f});
    popup->goPinEffect = effect->GetGameObject();
    effect->GetGameObject()->SetActive(false);

    // This text and the countdown below share one place, so Initialise and Countdown must show
    // only one of them at a time.
    popup->goFreeSpinText = Kit::BodyText(*panel, "Text_FreeSpin", "FREE Spin!", {0.0f, -160.0f}, {400.0f, 50.0f}, 32)
                                ->GetGameObject();
    popup->textFreeSpinTimeLeft =
        Kit::BodyText(*panel, "Text_FreeSpinTimeLeft", "", {0.0f, -160.0f}, {500.0f, 50.0f}, 24);

    // The three spin buttons overlap exactly. Initialise hides them all before showing the one
    // that applies.
    popup->goFreeSpinButton = Kit::TextButton(*panel, "Btn_FreeSpin", Kit::kGreenButton, "FREE SPIN", {0.0f, -250.0f},
                                              {280.0f, 90.0f})
                                  ->GetGameObject();
    popup->goADSpinButton = Kit::TextButton(*panel, "Btn_AdSpin", Kit::kBlueButton, "WATCH & SPIN", {0.0f, -250.0f},
                                            {280.0f, 90.0f})
                                ->GetGameObject();
    popup->goHoneySpinButton = Kit::TextButton(*panel, "Btn_HoneySpin", Kit::kOrangeButton, "SPIN: 5 HONEY",
                                               {0.0f, -250.0f}, {280.0f, 90.0f})
                                   ->GetGameObject();
    popup->goFreeSpinButton.Get()->GetComponent<engine::Button>()->OnClick().Subscribe([popup] { popup->OnClickFreeSpin(); });
    popup->goADSpinButton.Get()->GetComponent<engine::Button>()->OnClick().Subscribe([popup] { popup->OnClickShowAD(); });
    popup->goHoneySpinButton.Get()->GetComponent<engine::Button>()->OnClick().Subscribe([popup] { popup->OnClickHoneySpin(); });
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnCloseButton(); });
    popup->goCloseButton = close->GetGameObject();

    // The prize window over the wheel, one object per prize.
    auto* rewards = Kit::Panel(*panel, {420.0f, 220.0f}, {0.0f, 90.0f});
    rewards->SetName("Rewards");
    Kit::BodyText(*rewards, "Text_Won", "You won", {0.0f, 55.0f}, {380.0f, 50.0f}, 30);
    // The objects must be added in prize order from 1 to 6, because ShowRewardEffectWindow finds
    // prize n at entry n - 1.
    for (int prize = 1; prize <= 6; ++prize) {
        auto* text = Kit::BodyText(*rewards, std::string("Reward_") + std::to_string(prize), PrizeName(prize),
                                   {0.0f, -25.0f}, {380.0f, 70.0f}, 40);
        popup->goRewardList.emplace_back(text->GetGameObject());
        text->GetGameObject()->SetActive(false);
    }
    popup->goRewards = rewards;
    rewards->SetActive(false);
}

namespace RetrySpin {
void RegisterTemplate() {
    PoolUtils::GetGeneralPool().RegisterTemplate(PopupConstants::AdRetrySpin,
                                                 [](engine::GameObject& root) { Popup_AD_RetrySpin::BuildTemplate(root); });
}
}  // namespace RetrySpin

}  // namespace FZ2
