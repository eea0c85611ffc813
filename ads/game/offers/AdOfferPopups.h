#pragma once
// The rewarded-ad offer popups and their results. ADConditionManager opens
// an offer popup with an AdPopupPayload and a result popup with a plain
// PopupPayload; the popups run the offer's road: the ad, the reward claim
// (granted only when the ads backend accepted it), the game server's
// ad_reward report, the result popup.
//
//   Popup_AD_DefaultPopup      the offer popups (pretty please, surprise gift,
//                              don't leave, don't worry line / rainbow)
//   Popup_AD_RewardResult      every result popup
//   Popup_AD_BonusItem         the world map's free booster (17)
//   Popup_AD_WelcomeBackPopup  the returning player's gift, with or without an ad
//
// The close callback of the opening screen runs exactly once per opening:
// when the offer popup closes (its button, the framework when the result
// popup replaces it, a failed ad), or at once when there is no result popup.
//
// Collaborators: the store's parts (popups, connectivity, top bar) and the
// offer rules (OfferPopupParts), handed over when the template is spawned.
#include <functional>
#include <memory>
#include <string>

#include "ads/game/offers/ADConditionManager.h"
#include "store/economy/StorePopupBase.h"

namespace engine {
class UIText;
}

namespace FZ2 {

struct OfferPopupParts {
    std::weak_ptr<ADConditionManager> conditions;  // required
    // The player's social-network name for the welcome-back greeting ("" for a guest).
    std::function<std::string()> userName;
    static OfferPopupParts& Active();
};

class Popup_AD_DefaultPopup : public StorePopupBase, public IPopupEnterState, public IPopupExitState {
public:
    void WireOffer(const StoreParts& store, const OfferPopupParts& parts, const char* self);

    void OnEnterState(const std::any& payload) override;
    void OnExitState() override;
    virtual void OnClickShowAD();
    virtual void OnRewardCallBack();
    virtual void OnFailedCallBack(bool isUserCancel);

    // The close button (and the exit step): once per opening.
    void OnClose();
    bool IsNetVerified();
    void InvokeCloseCallback();

    AdsEventType AdType() const { return _adType; }
    bool IsExiting() const { return _isExiting; }
    // The offer's step as the social network's ad app event ("MOBILE_AD").
    void Report(Analytics::EnumADState step) const;

    // An offer popup: title, what the ad gives, the watch button, the close button.
    static void BuildTemplate(engine::GameObject& root, const char* title, const char* text, const char* watch);

protected:
    std::shared_ptr<ADConditionManager> Conditions() const { return conditions_.lock(); }

    AdsEventType _adType = AdsEventType::NONE;
    ::PopupType _popupType = ::PopupType::None;
    std::function<void()> _resultPopupCloseCallback;
    bool _isExiting = false;
    bool waiting_ = false;  // an ad or a claim of this opening is on its way
    std::weak_ptr<ADConditionManager> conditions_;
    const OfferPopupParts* offerParts_ = nullptr;
};

class Popup_AD_RewardResult : public StorePopupBase, public IPopupEnterState, public IPopupExitState {
public:
    void OnEnterState(const std::any& payload) override;
    void OnExitState() override;
    void OnClick();

    engine::WeakRef<engine::UIText> rewardText;
    static void BuildTemplate(engine::GameObject& root, const char* title);

private:
    std::function<void()> _closeCallback;
    std::weak_ptr<ADConditionManager> conditions_;
};

class Popup_AD_BonusItem : public StorePopupBase {
public:
    void OnClickShowAD();
    void OnWatchedAd();
    void OnFailedAd(bool isCanceled);
    void OpenConnectionLostPopup();
    void OnClose();

    static void BuildTemplate(engine::GameObject& root);

private:
    std::weak_ptr<ADConditionManager> conditions_;
};

class Popup_AD_WelcomeBackPopup : public Popup_AD_DefaultPopup, public IRequireNetoworkConnection {
public:
    static constexpr int32_t kHeartSecondsWithAd = 86400;
    static constexpr int32_t kHeartSecondsWithoutAd = 43200;
    static constexpr const char* kOutOfAdsText = "Sorry, we ran out of all the ads.";

    void OnEnterState(const std::any& payload) override;
    void SetButtonContainer(bool ads);
    bool IsAvailable();
    void OnGetRewardWithoutAD();
    void OnClickShowAD() override;
    void OnRewardCallBack() override;
    void OnFailedCallBack(bool isUserCancel) override;
    void HandleAdRewardError();
    void SetReward(bool adWatched, int honey);
    void ShowRewardEffect();

    engine::ObjectRef trHoneyEffectStartPos;
    engine::ObjectRef AdsButtonsContainer;
    engine::ObjectRef GetButtonContainer;
    engine::WeakRef<engine::UIText> textScript;
    std::string msgBase;

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
};

namespace AdOfferPopups {
// The offer and result templates in the general pool.
void RegisterTemplates();
}  // namespace AdOfferPopups

}  // namespace FZ2
