/*
 * Sets up the buttons of the out-of-moves offer and runs its rewarded-ad continue. Shown refreshes
 * the buttons and the gauge; a press then asks the ad pool for an ad, and the moves are granted in
 * the ad's callback. The count that callback raises is the one SetButton reads when it next
 * decides whether to offer an ad.
 */
#include "level/popups/InGame_PopupFailed.h"

#include "board/core/GamePlayDatas.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/services/LevelEvents.h"
#include "level/services/LevelParts.h"
#include "level/services/PlayServices.h"

namespace FZ2 {

namespace {

void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void InGame_PopupFailed::Wire(const LevelParts& parts) {
    constexpr const char* self = "InGame_PopupFailed";
    _ingamePopupItem = Wiring::Require(parts.popupItem, self, "item box");
    _gamePlayItemManager.Wire(parts.items, self, "booster manager");
    _adsDataMgr.Wire(parts.adsData, self, "ad rules");
    _adsPoolMgr.Wire(parts.adsPool, self, "ad pool");
}

bool InGame_PopupFailed::RewardAdsEnabled() const {
    auto ads = _adsDataMgr.Lock();
    return ads && ads->IsEnableRewardAd();
}

void InGame_PopupFailed::Shown() {
    SetButton();
    SetHoneyBoostGauge();
}

void InGame_PopupFailed::SetButton() {
    // With a limit of 2, counts 0 and 1 still show the ad button and count 2 hides it; the honey
    // button then moves from x -1.12 to the centre at 0.
    bool ad = RewardAdsEnabled() && GamePlayDatas::FailRewardAdsCount < kMaxAdContinues;
    Show(_buttonRewardAds, ad);
    if (engine::GameObject* honey = _buttonHoney.Get()) {
        Show(_buttonHoney, true);
        engine::Vec3 p = honey->LocalPosition();
        honey->SetLocalPosition({ad ? kHoneyButtonBesideAdX : 0.0f, p.y, p.z});
    }
}

void InGame_PopupFailed::SetHoneyBoostGauge() {
    // The gauge's own drawing (grade, warning loop) belongs to the honey-boost
    // event; here it is only shown while the event runs.
    Show(_honeyBoostGauge, Play::IsHoneyBoostEnabled());
}

void InGame_PopupFailed::OnClickAdsButton() {
    // A second press while an ad is on its way would count two continues.
    if (waitingForAd_) return;
    auto popups = Play::Popups();
    if (popups) popups->ShowLoadingPopup();
    Play::FireAnalytics(GameEvent::RewardAdsImpressionEvent("failed_add_move", GamePlayDatas::currentPlayLevel));
    auto ads = _adsPoolMgr.Lock();
    if (!ads) {
        if (popups) popups->HideLoadingPopup();
        return;
    }
    // Set before the request, so that a callback run inside ShowRewardAd still has the last word
    // and clears it.
    waitingForAd_ = true;
    engine::WeakRef<InGame_PopupFailed> self(this);
    // The box and the booster manager are captured as handles of their own, so a finished ad still
    // grants its two moves when this component is already gone; only the waiting flag needs the
    // component.
    ads->ShowRewardAd([self, box = _ingamePopupItem, items = _gamePlayItemManager.Handle()](bool success, bool) {
        if (auto popups = Play::Popups()) popups->HideLoadingPopup();
        auto* me = self.Get();
        if (me) me->waitingForAd_ = false;
        if (!success) return;
        Play::FireAnalytics(GameEvent::RewardAdsFinishedEvent("failed_add_move"));
        if (auto live = box.lock()) live->AddMoreMove();
        GamePlayDatas::FailRewardAdsCount += 1;
        if (auto live = items.lock()) live->AddMoreMoveItem(2);
    });
}

}  // namespace FZ2
