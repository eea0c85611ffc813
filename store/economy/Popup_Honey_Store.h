#pragma once
// The honey store (popup HoneyStore, template "Popup_Honey_Store"): packages
// (two of them featured from the player's purchase history), honey packs
// and token packs, the piggy bank's jar (shown while the piggy bank runs
// for the player; without it the sheet closes up), and free honey for a
// rewarded ad. Honey packs and
// packages are bought through the store (IAPManager); token packs are paid
// with honey (exchange_honey); the ad's honey comes with the ads backend's
// claim and is added on the device. Opened
// from the top bar and wherever honey or tokens fall short, optionally with
// a PopupPayload whose close callback runs when it closes.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/popups/PopupBase.h"
#include "store/economy/HoneyStorePiggyBankUI.h"
#include "store/economy/StorePopupBase.h"

namespace engine {
class UIText;
}

namespace FZ2 {

// The featured packages from the package price rows (p_idx, price text) and
// the purchase history's prices in cents (none: no history file).
struct FeaturedPackages {
    int a = 2, b = 3;
    static FeaturedPackages Pick(const std::vector<std::pair<int, std::string>>& priceRows,
                                 const std::optional<std::vector<int32_t>>& historyPrices);
    // A price text in cents as the store counts them: parsed and scaled in
    // single precision, truncated ("4.99" gives 498).
    static int32_t Cents(const std::string& price);
};

class Popup_Honey_Store : public StorePopupBase, public IPopupEnterState, public IPopupExitState {
public:
    static constexpr int kHoneyItems = 6;
    static constexpr int kTokenItems = 4;

    struct PackageItemUI {
        engine::ObjectRef root;
        engine::WeakRef<engine::UIText> title, contents, price;
        std::string productId;
    };
    struct HoneyItemUI {
        engine::ObjectRef root;
        engine::WeakRef<engine::UIText> amount, price;
        std::string productId;
    };
    struct TokenItemUI {
        engine::ObjectRef root;
        engine::WeakRef<engine::UIText> amount, price;
        int32_t productId = 0, priceHoney = 0;
    };
    std::array<PackageItemUI, 2> _polluxsPickPackageUIs;
    std::array<PackageItemUI, 2> _packageUIs;
    std::array<HoneyItemUI, kHoneyItems> _honeyItemUIs;
    std::array<TokenItemUI, kTokenItems> _toeknItemUIs;
    engine::ObjectRef _noAdsIfPurchaseMessage;
    engine::ObjectRef _honeyAdButton;
    engine::WeakRef<HoneyStorePiggyBankUI> _honeyStorePiggyBankUI;
    // The sheet's height with and without the piggy-bank section.
    static constexpr float kSheetHeight = 910.0f, kPiggyBankSectionHeight = 120.0f;
    // The ad event of the honey button (AdsEventType HONEY_SHOP).
    static constexpr int kHoneyShopAd = 4;

    void OnEnterState(const std::any& argument) override;
    void OnExitState() override;
    void Initialize();
    void OnCloseButtonClicked();
    void BuyProduct(const std::string& productId, engine::GameObject* from);
    void BuyTokens(const TokenItemUI& item);
    // The ad button: shown while its ad event allows an ad.
    void SetAdButton();
    void OnClickAdHoney();
    // The ad and its claim ended: `granted` honey is added (0: nothing).
    void OnAdFinished(bool success, int32_t honey);

    static void BuildTemplate(engine::GameObject& root);

private:
    void Wire(const StoreParts& parts);
    void FillPackage(PackageItemUI& ui, int packageIndex);
    // The piggy-bank section shown or left out: the sheet closes up around
    // its place (the parts above it move down, those below move up).
    void LayOutPiggyBankSection(bool shown);
    struct Placed {
        engine::ObjectRef object;
        float y = 0.0f;  // its place on the full sheet
    };
    std::vector<Placed> _sheetParts;
    engine::ObjectRef _sheet;
    float _piggyBankSectionY = 0.0f;
    std::function<void()> _closeCallback;
};

}  // namespace FZ2
