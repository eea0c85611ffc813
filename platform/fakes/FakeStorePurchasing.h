#pragma once
// A store whose answers a test gives: Initialize and InitiatePurchase are
// kept until the test answers them (CompleteInitialization,
// FailInitialization, Approve, Fail). Approved purchases carry
// Google-Play-shaped receipts; the ones ProcessPurchase left pending stay in
// `pending` (and are delivered again by Redeliver) until confirmed.
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/StorePurchasing.h"

namespace platform {

class FakeStorePurchasing : public IStorePurchasing {
public:
    std::vector<std::vector<std::string>> registrations;  // ids of every Initialize
    std::deque<std::string> asked;                        // InitiatePurchase calls not answered yet
    std::vector<StorePurchase> pending;                   // left pending by the game
    std::vector<std::string> confirmed;                   // ConfirmPendingPurchase calls
    int nextOrder = 1;

    void Initialize(const std::vector<std::string>& ids, std::weak_ptr<IStoreListener> listener) override {
        registrations.push_back(ids);
        ids_.insert(ids.begin(), ids.end());
        listener_ = std::move(listener);
    }
    bool IsInitialized() const override { return initialized_; }
    std::optional<StoreProduct> WithID(const std::string& id) const override {
        if (!initialized_ || !ids_.contains(id)) return std::nullopt;
        return Product(id);
    }
    void InitiatePurchase(const std::string& productId) override { asked.push_back(productId); }
    void ConfirmPendingPurchase(const std::string& transactionId) override {
        confirmed.push_back(transactionId);
        std::erase_if(pending, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    }
    std::string StoreName() const override { return "GooglePlay"; }

    void CompleteInitialization() {
        initialized_ = true;
        if (auto l = listener_.lock()) l->OnInitialized();
    }
    void FailInitialization(InitializationFailureReason reason, const std::string& message = "test") {
        if (auto l = listener_.lock()) l->OnInitializeFailed(reason, message);
    }
    // Answers the oldest InitiatePurchase with a purchase (its receipt made
    // from `signedData`, default a JSON naming the order and the product).
    PurchaseProcessingResult Approve(std::string signedData = {}, std::string signature = "test-signature") {
        if (asked.empty()) return PurchaseProcessingResult::Complete;
        const std::string id = asked.front();
        asked.pop_front();
        return Deliver(MakePurchase(id, std::move(signedData), std::move(signature)));
    }
    void Fail(PurchaseFailureReason reason) {
        if (asked.empty()) return;
        const std::string id = asked.front();
        asked.pop_front();
        if (auto l = listener_.lock()) l->OnPurchaseFailed(Product(id), reason);
    }
    // Delivers every pending purchase again, as after a restart.
    void Redeliver() {
        auto again = std::move(pending);
        pending.clear();
        for (auto& p : again) Deliver(p);
    }
    PurchaseProcessingResult Deliver(const StorePurchase& p) {
        auto l = listener_.lock();
        if (!l) return PurchaseProcessingResult::Complete;
        const auto result = l->ProcessPurchase(p);
        if (result == PurchaseProcessingResult::Pending) pending.push_back(p);
        return result;
    }
    StorePurchase MakePurchase(const std::string& id, std::string signedData = {},
                               std::string signature = "test-signature") {
        StorePurchase p;
        p.product = Product(id);
        p.transactionId = "GPA.test-" + std::to_string(nextOrder++);
        if (signedData.empty()) signedData = nlohmann::json{{"orderId", p.transactionId}, {"productId", id}}.dump();
        const nlohmann::json payload{{"json", signedData}, {"signature", signature}};
        p.receipt = nlohmann::json{{"Store", "GooglePlay"}, {"TransactionID", p.transactionId}, {"Payload", payload.dump()}}
                        .dump();
        return p;
    }
    static StoreProduct Product(const std::string& id) {
        StoreProduct p;
        p.id = p.storeSpecificId = id;
        p.availableToPurchase = true;
        return p;
    }

private:
    std::set<std::string> ids_;
    bool initialized_ = false;
    std::weak_ptr<IStoreListener> listener_;
};

}  // namespace platform
