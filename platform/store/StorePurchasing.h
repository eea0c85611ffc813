#pragma once
// The platform store's purchasing module, as the game asks for it: register
// consumable products once, buy one, and hear about every purchase the store
// reports, including one left unfinished in an earlier run (delivered again
// right after the store has initialised).
//
//   store->Initialize({"honey_50", "pakage_rainbow"}, listener);   // once
//   store->InitiatePurchase("honey_50");
//   // listener->ProcessPurchase(purchase) answers Complete (the store
//   // consumes it now) or Pending (the store keeps it, and delivers it
//   // again at the next initialisation, until ConfirmPendingPurchase).
//
// The receipt is the store's JSON text {"Store", "TransactionID", "Payload"};
// on Google Play the payload is itself JSON {"json", "signature"}: the signed
// purchase data and the store's signature over it, which the game server
// checks.
//
// Every listener call arrives on the main thread from a later frame (Poll),
// never from inside the call that caused it. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2,
};

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// "PurchasingUnavailable", "UserCancelled", ... ("Unknown" for other values).
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

enum class PurchaseProcessingResult { Complete, Pending };

struct StoreProduct {
    std::string id;               // the game's product id
    std::string storeSpecificId;  // the id in the store (the same here)
    double localizedPrice = 0.0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    bool availableToPurchase = false;
};

struct StorePurchase {
    StoreProduct product;
    std::string transactionId;
    std::string receipt;  // {"Store", "TransactionID", "Payload"}
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class IStorePurchasing {
public:
    virtual ~IStorePurchasing() = default;
    // Registers the consumable products and starts the initialisation; the
    // listener hears OnInitialized or OnInitializeFailed later. The listener
    // is held weakly.
    virtual void Initialize(const std::vector<std::string>& consumableIds, std::weak_ptr<IStoreListener> listener) = 0;
    virtual bool IsInitialized() const = 0;
    // The product of that id, once initialised.
    virtual std::optional<StoreProduct> WithID(const std::string& id) const = 0;
    // Starts buying the product; the listener hears ProcessPurchase or
    // OnPurchaseFailed later.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes a purchase that ProcessPurchase left pending.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // The store's name as receipts carry it ("GooglePlay").
    virtual std::string StoreName() const = 0;
};

// The window in which the desktop store asks the player to confirm a
// purchase (the game's own dialog). `answered` runs once: true to buy.
class IPurchaseConfirmation {
public:
    virtual ~IPurchaseConfirmation() = default;
    virtual void Confirm(const StoreProduct& product, std::function<void(bool buy)> answered) = 0;
};

}  // namespace platform
