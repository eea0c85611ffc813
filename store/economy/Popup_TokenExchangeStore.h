#pragma once
// The token exchange store (popup TokenExchangePopup, template
// "Popup_TokenExchangeStore"): tokens for boosters, with a daily deal that
// can be bought once per server-set cool-down. The shop's products come
// from the game-info answer (TokenShopInfoManager); every trade is the
// token_shop command. The products are found by their product id, never by
// their place in the list, so a short or reordered list shows what it holds
// and hides the rest.
#include <array>

#include "engine/core/Routine.h"
#include "store/economy/StorePopupBase.h"
#include "store/economy/TokenShopInfoManager.h"

namespace engine {
class UIText;
class Button;
}

namespace FZ2 {

class Popup_TokenExchangeStore : public StorePopupBase, public IPopupEnterState, public IRequireNetoworkConnection {
public:
    static constexpr int kProducts = 5;  // 1 the daily deal, 2..5 rainbow, long guide, dipper, swatter

    struct ProductUI {
        engine::ObjectRef root;
        engine::WeakRef<engine::Button> button;
        engine::WeakRef<engine::UIText> price, count1, count2;
    };
    std::array<ProductUI, kProducts> products;
    engine::WeakRef<engine::UIText> textDailyDealTimer;
    engine::ObjectRef buttonDailyDealPurchase;
    engine::ObjectRef buttondailyDealAD;
    engine::ObjectRef soldOutImg;

    void Wire(const StoreParts& parts);
    void OnEnterState(const std::any& argument) override;
    void OnClickProduct(int32_t productId);
    // The cool-down reset by a rewarded ad (ad event RESET_TOKEN_SHOP_TIMER).
    void OnResetTimerClicked();
    static constexpr int kResetAd = 21;
    static constexpr const char* kResetAdName = "RESET_TOKEN_SHOP_TIMER";
    void OnCloseButtonClicked();
    void SetPackageInfo(int64_t timeLeft, bool adFlag);
    void SetTimeText(int64_t timeLeft);
    // "HH:MM:SS" with whole hours (24 and more possible).
    static std::string FormatTimeLeft(int64_t seconds);
    bool duringEffect = false;

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnDisable() override;

private:
    void Buy(int32_t productId, const std::string& tradeType);
    void Grant(int32_t productId, int64_t timeLeft);
    void OnReset(int64_t timeLeft);
    engine::Routine CoCountdown();
    engine::Routine CoEffect();
    engine::RoutineHandle resetTimer_;
    engine::RoutineHandle effect_;
    std::weak_ptr<TokenShopInfoManager> shop_;
};

}  // namespace FZ2
