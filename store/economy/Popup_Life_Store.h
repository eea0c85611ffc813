#pragma once
// The life store (popup LifeStore, template "Popup_Life_Store"): lives for
// honey in three sizes (item rows 1 to 3, charged at their normal price by
// exchange_honey; the server says how many lives), and asking friends. Too
// little honey opens the honey store over it.
#include <array>

#include "store/economy/StorePopupBase.h"

namespace engine {
class UIText;
}

namespace FZ2 {

class Popup_Life_Store : public StorePopupBase, public IPopupEnterState {
public:
    struct Offer {
        engine::ObjectRef box;  // "Box_Life_0N", its "Img_Life_0N" is where the hearts start
        engine::WeakRef<engine::UIText> price;
        engine::WeakRef<engine::UIText> lives;
    };
    std::array<Offer, 3> offers;

    void OnEnterState(const std::any& argument) override;
    // Buys offer 1, 2 or 3 (Btn_5Lives, Btn_10Lives, Btn_15Lives).
    void OnClickBuy(int offer);
    void OnClickAsk();
    void OnCloseButtonClicked();
    // The honey price of item row 1 to 3 (nullopt without a row).
    static std::optional<int32_t> PriceOf(int row);

    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace FZ2
