/*
 * Carries a tap on the button through to the reward. Awake subscribes the tap, Start wires the
 * collaborators, and Click hides the button, shows the loading popup, fires the impression event
 * and requests the ad. The ad's callback then hides the popup and, on success, fires the finished
 * event and adds the moves.
 */
#include "ads/game/AdsItem.h"

#include "app/ports/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "level/services/LevelEvents.h"
#include "level/services/PlayPopups.h"
#include "level/services/PlayServices.h"

namespace FZ2 {

void AdsItem::Awake() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
        // The subscription holds a weak reference, so a tap that arrives after this component is
        // gone does nothing.
        engine::WeakRef<AdsItem> self(this);
        button->OnClick().Subscribe([self] {
            if (auto* me = self.Get()) me->Click();
        });
    }
}

void AdsItem::Start() {
    if (!wired_) Wire(provider_ ? provider_() : AdsItemParts{});
}

void AdsItem::Wire(AdsItemParts parts) {
    // All checks run before anything is stored, so a throw leaves wired_ false and parts_
    // unchanged.
    if (!parts.ads.lock()) throw AdsItemParts::Missing("ad service");
    if (!parts.popups.lock()) throw AdsItemParts::Missing("play popups");
    if (!parts.items.lock()) throw AdsItemParts::Missing("booster manager");
    if (!parts.fire) throw AdsItemParts::Missing("event bus");
    if (!parts.level) throw AdsItemParts::Missing("play level");
    parts_ = std::move(parts);
    wired_ = true;
}

void AdsItem::Click() {
    if (!wired_) Start();
    // One use per level: the button stays hidden until the next level start.
    GetGameObject()->SetActive(false);
    auto ads = parts_.ads.lock();
    if (!ads || !ads->IsEnableRewardAd()) return;
    auto popups = parts_.popups.lock();
    if (popups) popups->ShowLoadingPopup();
    parts_.fire(GameEvent::RewardAdsImpressionEvent(kPurpose, parts_.level()));
    // The callback captures a copy of the parts instead of this, so it can finish after the item
    // is destroyed; the weak pointers in it keep no service alive.
    AdsItemParts parts = parts_;
    ads->ShowRewardAd([parts](bool success, bool, Voxtel::Ads::AdType) {
        if (auto p = parts.popups.lock()) p->HideLoadingPopup();
        if (!success) return;
        parts.fire(GameEvent::RewardAdsFinishedEvent(kPurpose));
        if (auto items = parts.items.lock()) items->AddMove(kMoves, nullptr);
    });
}

}  // namespace FZ2
