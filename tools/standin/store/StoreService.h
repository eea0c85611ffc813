#pragma once
// The platform store (Google Play as the desktop stand-in store meets it),
// under /store/. It charges a purchase and signs the purchase data; the game
// server checks the signature before it credits anything.
//
//   POST /store/purchase  {"product_id"}  ->  {"order_id", "json", "signature"}
//
// "json" is the signed purchase data {"orderId", "packageName", "productId",
// "purchaseTime", "purchaseState", "purchaseToken"}; "signature" is the
// Base64 HMAC-SHA256 of it under the store's key, made at the first start
// and kept in the database (so receipts stay valid across restarts). Every
// charged order is a row of `store_orders`.
#include <httplib.h>

#include <optional>
#include <string>

#include "tools/standin/core/Context.h"

namespace standin::store {

// The purchase data a receipt carries, once its signature checks out.
struct SignedPurchase {
    std::string orderId;
    std::string productId;
};

// Checks a receipt's signature against the store's key and reads its data;
// none when the store did not sign it (caller holds the database lock).
std::optional<SignedPurchase> VerifyReceipt(Database& db, const std::string& signedData, const std::string& signature);

class StoreService {
public:
    explicit StoreService(Context& ctx);
    void Register(httplib::Server& server);

private:
    Context& ctx_;
};

}  // namespace standin::store
