#pragma once
// The desktop stand-in of the platform store. A purchase is confirmed by the
// player in a window of the game (the IPurchaseConfirmation the game
// installs: buy or cancel); a confirmed one is charged by the loopback store
// service ("<store>/purchase"), which answers the signed purchase data and
// its signature, as Google Play does. The receipt is Google-Play shaped:
//
//   {"Store":"GooglePlay","TransactionID":"<order>","Payload":"{\"json\":\"..\",\"signature\":\"..\"}"}
//
// Unfinished transactions (charged, not yet finished by the game) are kept
// in the data folder ("platform/store_transactions.json", written before
// the game hears of the purchase) and delivered again after the next
// initialisation, until the game answers Complete or confirms them.
//
// Settings asset "Platform", section "store": {"service": "https://127.0.0.1:47613/store",
// "ca_file": "..", "unavailable": false} (defaults: the store service beside
// the game server and the game server's authority; "unavailable" makes
// every initialisation fail as a device without a store would).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/HttpClient.h"
#include "platform/Pollable.h"
#include "platform/store/StorePurchasing.h"

namespace platform {

struct StoreOptions {
    std::string serviceUrl;  // without a trailing "/"
    std::string caFile;
    bool unavailable = false;
    double timeoutSeconds = 10.0;
    static StoreOptions FromSettings(std::string serviceUrl, std::string caFile);
    // "<scheme>://<host>[:port]/store" of a server address; "" when it has no host.
    static std::string StoreOf(std::string_view serverUrl);
};

class DesktopStorePurchasing : public IStorePurchasing, public IPollable {
public:
    static constexpr const char* kTransactionsFile = "platform/store_transactions.json";
    static constexpr const char* kStoreName = "GooglePlay";

    explicit DesktopStorePurchasing(StoreOptions options);
    ~DesktopStorePurchasing() override;

    void Initialize(const std::vector<std::string>& consumableIds, std::weak_ptr<IStoreListener> listener) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<StoreProduct> WithID(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    std::string StoreName() const override { return kStoreName; }
    void Poll() override { callbacks_.Drain(); }

    void SetConfirmation(std::weak_ptr<IPurchaseConfirmation> window) { confirmation_ = std::move(window); }
    void SetHttpClient(std::weak_ptr<engine::HttpClient> client) { client_ = std::move(client); }
    const StoreOptions& Options() const { return options_; }

    // The unfinished transactions kept in the data folder.
    static std::vector<StorePurchase> LoadUnfinished();

private:
    std::shared_ptr<engine::HttpClient> Client() const;
    void Charge(const StoreProduct& product);
    void Deliver(const StorePurchase& purchase);
    void Fail(const StoreProduct& product, PurchaseFailureReason reason);
    static bool SaveUnfinished(const std::vector<StorePurchase>& list);
    static void Forget(const std::string& transactionId);

    StoreOptions options_;
    std::weak_ptr<IStoreListener> listener_;
    std::weak_ptr<IPurchaseConfirmation> confirmation_;
    std::weak_ptr<engine::HttpClient> client_;
    std::set<std::string> products_;
    bool initializeCalled_ = false;
    bool initialized_ = false;
    bool busy_ = false;  // a confirmation window or a charge is under way
    CallbackQueue callbacks_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
