#pragma once
// The life store (popup LifeStore, template "Popup_Life_Store"): lives for
// honey in three sizes (item rows 1 to 3, charged at their normal price by
// exchange_honey; the server says how many lives), asking friends, and a
// life for a rewarded ad while the life-shop offer is open (ad event
// LIFE_SHOP). Too little honey opens the honey store over it.
//
// Two layouts of the three offers: `lifeBoxBasic`, and `lifeBoxAds` with
// the ad button (Btn_ShowAds); the offer's rule, asked each time the store
// opens, picks one. A watched ad opens the result popup Popup_LifeAds
// (template "Popup_AD_Life_Result"), whose button claims the life.
//
// Collaborators (StoreParts): the popups and connectivity (required), the ad
// offers and the app events (optional: without the offers the basic layout
// shows; each absence is said once).
#include <array>

#include "store/economy/StorePopupBase.h"

namespace engine {
class UIText;
}

namespace FZ2 {

class Popup_Life_Store : public StorePopupBase, public IPopupEnterState {
public:
    // The ad event of the life store's offer (AdsEventType LIFE_SHOP).
    static constexpr int kLifeShopAd = 13;
    static constexpr const char* kLifeShopAdName = "LIFE_SHOP";

    struct Offer {
        engine::ObjectRef box;  // "Box_Life_0N", its "Img_Life_0N" is where the hearts start
        engine::WeakRef<engine::UIText> price;
        engine::WeakRef<engine::UIText> lives;
    };
    // The offers of the basic layout and of the ad layout.
    std::array<Offer, 3> offers;
    std::array<Offer, 3> adOffers;
    engine::ObjectRef lifeBoxBasic;
    engine::ObjectRef lifeBoxAds;
    engine::ObjectRef btnShowAds;
    // Where the flying hearts of each offer start (in the layout shown).
    std::array<engine::ObjectRef, 3> lifeEffectStartPoint;

    void OnEnterState(const std::any& argument) override;
    // Buys offer 1, 2 or 3 (Btn_5Lives, Btn_10Lives, Btn_15Lives).
    void OnClickBuy(int offer);
    void OnClickAsk();
    void OnCloseButtonClicked();
    // Btn_ShowAds: the offer's ad; then the result popup or nothing.
    void OnClickShowAds();
    void OnWatchedAd();
    void OnFailedAd(bool cancelled);
    bool IsAdLayout() const { return adLayout_; }
    // The honey price of item row 1 to 3 (nullopt without a row).
    static std::optional<int32_t> PriceOf(int row);

    static void BuildTemplate(engine::GameObject& root);

private:
    bool adLayout_ = false;
    bool watching_ = false;  // an ad of this opening is on its way
};

// The life-store ad's result (popup LifeAds, template "Popup_AD_Life_Result"):
// its button claims the life (the ads backend's claim, then the game
// server's ad_reward); an accepted claim flies one heart to the top bar and
// closes every popup. A plain PopupPayload's close callback runs once, when
// the popup closes.
class Popup_LifeAds : public StorePopupBase, public IPopupEnterState, public IPopupExitState {
public:
    engine::ObjectRef lifeEffectStartPoint_Ads;

    void OnEnterState(const std::any& argument) override;
    void OnExitState() override;
    // The claim button.
    void OnClick();
    void OnCloseButtonClicked();
    bool IsClaiming() const { return claiming_; }

    static void BuildTemplate(engine::GameObject& root);

private:
    void OnClaimed();
    std::function<void()> _closeCallback;
    bool claiming_ = false;
};

}  // namespace FZ2
