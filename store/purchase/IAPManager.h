#pragma once
// Store purchases: honey packs, the four honey-shop packages, the starter
// package and the piggy-bank jar, paid through the platform store and
// confirmed by the game server from the store's receipt. Three services of
// the persistent registry, all on the main thread:
//
// - IAPManager: registers the products with the store once per process,
//   runs one purchase at a time and hears the store's callbacks.
// - IAPPurchaseProvider: turns a receipt into the game server's
//   confirmation (buy_credit) and applies the answer (honey balance,
//   package hearts and boosters).
// - PurchaseConsumeManager: the purchases whose confirmation is outstanding.
//
// A paid purchase is never lost:
// - the purchase is written to the data folder ("UnconsumedItemsKey.json")
//   before its confirmation is asked for, and the store's transaction is
//   left pending (not consumed);
// - the transaction is finished, and the record struck off, only once the
//   server has answered (verified or refused);
// - a purchase without an answer (offline, killed, timed out) is sent again
//   after the next login, with is_retry "1"; the server credits each store
//   order once, so sending again is safe.
//
// One purchase at a time: BuyProduct is refused from the start of a
// purchase until its confirmation has been answered, so a second buyer can
// never take the first one's callbacks; a purchase that arrives without
// its buyer (one from an earlier run) calls no buyer. An unverified
// confirmation reaches the buyer as verified == false: buyers treat it as a
// failure (no success effect).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ports/NeighbourServices.h"
#include "app/registry/Wiring.h"
#include "level/services/NeighbourServices.h"
#include "engine/core/Event.h"
#include "app/registry/LifecycleHooks.h"
#include "net/protocol/EconomyCommands.h"
#include "platform/store/StorePurchasing.h"
#include "store/services/StoreParts.h"

namespace FZ2::IAP {

struct IAPProductIds {
    static constexpr const char* StarterPack = "pakage_rainbow";
    static constexpr const char* PackageHoney60 = "fz2_60_honey_shop_package";
    static constexpr const char* PackageHoney120 = "fz2_120_honey_shop_package";
    static constexpr const char* PackageHoney250 = "fz2_250_honey_shop_package";
    static constexpr const char* PackageHoney900 = "fz2_900_honey_shop_package";
    static constexpr const char* PackagePiggyBank = "fz2_499_piggy_bank";
    static constexpr int StarterPackDataIndex = 1;
    static constexpr int PackageHoney60DataIndex = 2;
    static constexpr int PackageHoney120DataIndex = 3;
    static constexpr int PackageHoney250DataIndex = 4;
    static constexpr int PackageHoney900DataIndex = 5;
    static constexpr int PackagePiggyBankIndex = 1;
};

struct IAPProductTypes {
    static constexpr const char* Honey = "honey";
    static constexpr const char* Package = "package";
    static constexpr const char* PiggyBank = "piggybank";
};

// One purchase whose confirmation is outstanding.
struct UnconsumedPurcahseList {
    std::string hID;            // confirmation index
    std::string sProductID;     // store product id
    std::string sReceipt;       // store receipt
    std::string sTransactionID;  // the store's transaction (finished once answered)
};

class IPurchaseConsumeManager {
public:
    virtual ~IPurchaseConsumeManager() = default;
    virtual bool IsContainedUnconsumedItem() const = 0;
    virtual void AddPurchaseItem(const std::string& hID, const platform::StorePurchase& purchase) = 0;
    virtual void ConsumeItem(const std::string& transactionId) = 0;
};

class PurchaseConsumeManager : public IPurchaseConsumeManager {
public:
    static constexpr const char* LocalDataKeyName = "UnconsumedItemsKey";
    // The data-folder file of the outstanding purchases.
    static std::string FileName() { return std::string(LocalDataKeyName) + ".json"; }

    bool IsContainedUnconsumedItem() const override;
    // Keeps the purchase on disk (replacing a record of the same
    // transaction); false (logged) when it could not be written.
    void AddPurchaseItem(const std::string& hID, const platform::StorePurchase& purchase) override;
    // Strikes the purchase of that transaction off.
    void ConsumeItem(const std::string& transactionId) override;
    std::vector<UnconsumedPurcahseList> Outstanding() const;

    engine::Event<> OnItemConsumed;

private:
    static bool Save(const std::vector<UnconsumedPurcahseList>& list);
};

// The receipt fields of the confirmation request, per store.
struct ReceiptFields {
    bool supported = false;
    std::string signature, signedData, iapItem, receipt;
};

class IAPPurchaseProvider {
public:
    // verified: the server's verdict; nullopt when no answer came (the
    // purchase stays outstanding).
    using Finished = std::function<void(const std::string& dataIndex, std::optional<bool> verified)>;

    void Wire(const StoreParts& parts);

    // The receipt forms of the build's store (BuildSet::CurrentPlatformType).
    static ReceiptFields ReceiptFor(const std::string& productId, const std::string& receipt);
    // Sends the confirmation; false when the build's store has no receipt
    // form (nothing is sent; the purchase stays outstanding).
    bool RequestToReceiveProduct(const std::string& kind, const std::string& dataIndex, const std::string& productId,
                                 const std::string& receipt, Finished finished);
    // Applies a confirmation answer; the verdict.
    bool Response(const Network::JSON_Buy_Credit& answer, const std::string& dataIndex, const std::string& kind);

private:
    std::weak_ptr<IStoreTopBar> topBar_;
};

class IAPManager : public platform::IStoreListener,
                   public Ports::IStorePurchasing,
                   public std::enable_shared_from_this<IAPManager> {
public:
    using SuccessCallback = std::function<void(bool verified)>;
    using FailCallback = std::function<void(platform::PurchaseFailureReason)>;

    IAPManager();

    // The store, the popups, the provider and the record of outstanding
    // purchases (all required).
    void Wire(const StoreParts& parts, std::shared_ptr<IAPPurchaseProvider> provider,
              std::shared_ptr<PurchaseConsumeManager> consume);

    // Registers the honey rows and the fixed products with the store, once
    // per process (later calls return at once).
    void InitPurchase(const nlohmann::ordered_json& honeyRows);
    bool ProductsRegistered() const { return _productInitialized; }
    void BuyProduct(const std::string& productId, SuccessCallback success, FailCallback fail);
    static std::string GetProductType(const std::string& productId);
    std::string GetLocalizedPrice(const std::string& productId) const;
    bool IsStoreInitialized() const override { return isStoreInitialized_; }
    // Sends the confirmation of every outstanding purchase that is not on
    // its way (after a login: the ones an earlier run left).
    void ResendOutstanding();
    bool IsBusy() const { return m_PurchaseInProgress || !inFlight_.empty(); }

    engine::Event<> OnPurchased;

    // platform::IStoreListener
    void OnInitialized() override;
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::StorePurchase& purchase) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) override;

private:
    struct Buyer {
        std::string productId;
        std::string transactionId;  // bound when the store reports the purchase
        SuccessCallback success;
        FailCallback fail;
    };
    void Confirm(const UnconsumedPurcahseList& record);
    void OnProductReceived(const UnconsumedPurcahseList& record, std::optional<bool> verified);
    void ShowMessage(const std::string& title, const std::string& text);
    void HideLoading();
    // "MOBILE_PURCHASE" (product, step, result).
    void AppEvent(const std::string& product, const std::string& step, const std::string& result) const;

    std::map<std::string, int32_t> dicProductID;
    bool _productInitialized = false;
    bool isStoreInitialized_ = false;
    bool m_PurchaseInProgress = false;  // from BuyProduct to the store's result
    std::optional<Buyer> buyer_;
    std::set<std::string> inFlight_;  // transactions whose confirmation is on its way
    std::weak_ptr<platform::IStorePurchasing> store_;
    std::weak_ptr<PopupManager> popups_;
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> events_;
    Wiring::Optional<IFacebookAppEventManager> appEvents_;  // optional: one Warning without it
    std::weak_ptr<IAPPurchaseProvider> provider_;
    std::weak_ptr<PurchaseConsumeManager> consume_;
};

}  // namespace FZ2::IAP
