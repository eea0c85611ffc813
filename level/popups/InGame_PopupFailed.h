#pragma once
// InGame_PopupFailed: the buttons of the out-of-moves offer (a rewarded-ad
// continue of two moves, at most two per level start, and the honey button)
// and the honey-boost gauge shown on it. Shown() runs when the offer opens.
// Main thread only.
//
// Wire requires the item box; it goes on without the boosters and the ad
// rules and pool (one Warning each).
#include "app/registry/Wiring.h"
#include "engine/core/Component.h"

namespace FZ2 {

class InGame_PopupItem;
class IGamePlay_ItemManager;
class IAdsDataMgr;
class IAdsPoolMgr;
struct LevelParts;

class InGame_PopupFailed : public engine::Component {
public:
    static constexpr int kMaxAdContinues = 2;
    static constexpr float kHoneyButtonBesideAdX = -1.12f;

    engine::ObjectRef _buttonRewardAds;
    engine::ObjectRef _buttonHoney;
    engine::ObjectRef _honeyBoostGauge;

    void Wire(const LevelParts& parts);
    // The offer was shown: SetButton and SetHoneyBoostGauge.
    void Shown();
    void SetButton();
    void SetHoneyBoostGauge();
    void OnClickAdsButton();

private:
    bool RewardAdsEnabled() const;

    std::weak_ptr<InGame_PopupItem> _ingamePopupItem;
    Wiring::Optional<IGamePlay_ItemManager> _gamePlayItemManager;
    Wiring::Optional<IAdsDataMgr> _adsDataMgr;
    Wiring::Optional<IAdsPoolMgr> _adsPoolMgr;
    bool waitingForAd_ = false;
};

}  // namespace FZ2
