/*
 * Sells registered products: a purchase passes from the confirmation window to a charge at the
 * store service and then to the listener. Initialize must come first, and until its queued
 * callback has run, lookups find nothing and purchases fail. A charged purchase is written to the
 * data folder before delivery and struck off once the listener answers Complete or
 * ConfirmPendingPurchase names it. What remains there is delivered again when a later store object
 * initialises. Failures wait in callbacks_ until Poll drains them, and busy_ admits one purchase
 * at a time.
 */
#include "platform/store/DesktopStorePurchasing.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/http/HttpSystem.h"
#include "platform/PlatformSettings.h"

namespace platform {

using engine::Log;
using Json = nlohmann::json;

// The switch has no default, so compilers that check enum switches can point out a reason added
// without a name. Values outside the enum fall through to "Unknown".
const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

// The arguments serve as defaults for the settings section. Trailing slashes go because Charge
// appends "/purchase"; an address left empty makes each charge fail as PurchasingUnavailable.
StoreOptions StoreOptions::FromSettings(std::string serviceUrl, std::string caFile) {
    const Json section = PlatformSettings::Section("store");
    StoreOptions o;
    o.serviceUrl = PlatformSettings::GetString(section, "store", "service", serviceUrl);
    o.caFile = PlatformSettings::GetString(section, "store", "ca_file", caFile);
    o.unavailable = PlatformSettings::GetBool(section, "store", "unavailable", false);
    while (!o.serviceUrl.empty() && o.serviceUrl.back() == '/') o.serviceUrl.pop_back();
    return o;
}

std::string StoreOptions::StoreOf(std::string_view serverUrl) {
    const size_t scheme = serverUrl.find("://");
    if (scheme == std::string_view::npos) return {};
    const size_t path = serverUrl.find('/', scheme + 3);
    std::string origin(serverUrl.substr(0, path));
    if (origin.size() <= scheme + 3) return {};
    return origin + "/store";
}

DesktopStorePurchasing::DesktopStorePurchasing(StoreOptions options) : options_(std::move(options)) {}
// Window answers, HTTP answers and queued callbacks can outlive the store; each checks this flag
// before using the object.
DesktopStorePurchasing::~DesktopStorePurchasing() { *alive_ = false; }

// The client set by hand comes first while it lives, then the engine's. Null when there is
// neither, which Charge reports as a failure.
std::shared_ptr<engine::HttpClient> DesktopStorePurchasing::Client() const {
    if (auto client = client_.lock()) return client;
    if (engine::Engine::HasInstance())
        if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) return http->ClientPtr();
    return nullptr;
}

// ---- Unfinished transactions ------------------------------------------------------

std::vector<StorePurchase> DesktopStorePurchasing::LoadUnfinished() {
    std::vector<StorePurchase> list;
    auto text = engine::DataFolder::ReadText(kTransactionsFile);
    // No file is the normal state when nothing is unfinished; Forget deletes it with the last
    // entry.
    if (!text) return list;
    Json stored = Json::parse(*text, nullptr, false);
    if (!stored.is_array()) {
        // Kept aside, never overwritten: it may hold a paid purchase.
        Log::Error(std::string("Desktop store: ") + kTransactionsFile + " is damaged; it is kept as " +
                   kTransactionsFile + ".damaged and left out");
        engine::DataFolder::Rename(kTransactionsFile, std::string(kTransactionsFile) + ".damaged");
        return list;
    }
    for (const auto& entry : stored) {
        // A missing key reads as null and so fails the text test. One bad entry is skipped without
        // losing the others.
        if (!entry.is_object() || !entry.value("transaction_id", Json()).is_string() ||
            !entry.value("product_id", Json()).is_string() || !entry.value("receipt", Json()).is_string()) {
            Log::Error("Desktop store: an unfinished transaction that cannot be read is left out");
            continue;
        }
        StorePurchase p;
        p.transactionId = entry["transaction_id"];
        // Just the product id is kept on disk, so a redelivered purchase has no currency code or
        // price, unlike the product WithID returns. Listeners should go by the ids and the
        // receipt.
        p.product.id = p.product.storeSpecificId = entry["product_id"];
        p.product.availableToPurchase = true;
        p.receipt = entry["receipt"];
        list.push_back(std::move(p));
    }
    return list;
}

// Replaces the whole file, so callers pass the full list: load, change, then save. False means the
// text was not written.
bool DesktopStorePurchasing::SaveUnfinished(const std::vector<StorePurchase>& list) {
    Json out = Json::array();
    for (const auto& p : list)
        out.push_back({{"transaction_id", p.transactionId}, {"product_id", p.product.id}, {"receipt", p.receipt}});
    return engine::DataFolder::WriteText(kTransactionsFile, out.dump(1) + "\n");
}

// Finishes a transaction by taking it off the disk, for both Deliver and ConfirmPendingPurchase.
void DesktopStorePurchasing::Forget(const std::string& transactionId) {
    auto list = LoadUnfinished();
    const auto before = list.size();
    std::erase_if(list, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    // An unknown or already finished id changes nothing, so confirming twice does no harm and
    // writes no file.
    if (list.size() == before) return;
    if (list.empty()) {
        engine::DataFolder::Delete(kTransactionsFile);
    } else if (!SaveUnfinished(list)) {
        Log::Warning("Desktop store: finished transaction " + transactionId + " could not be struck off");
    }
}

// ---- The store ---------------------------------------------------------------------

void DesktopStorePurchasing::Initialize(const std::vector<std::string>& consumableIds,
                                        std::weak_ptr<IStoreListener> listener) {
    // One registration per object: this flag stays set even when the initialisation fails, so a
    // second call never retries it.
    if (initializeCalled_) {
        Log::Warning("Desktop store: initialised a second time; the first registration holds");
        return;
    }
    initializeCalled_ = true;
    listener_ = std::move(listener);
    products_.insert(consumableIds.begin(), consumableIds.end());
    std::weak_ptr<bool> alive = alive_;
    // Queued so that the listener hears the outcome from Poll and not from inside Initialize. The
    // listener and the options are read when the callback runs.
    callbacks_.Post([this, alive] {
        if (auto live = alive.lock(); !live || !*live) return;
        auto listener = listener_.lock();
        if (!listener) return;
        if (options_.unavailable) {
            listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                         "purchases are switched off on this computer");
            return;
        }
        if (products_.empty()) {
            listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "no product registered");
            return;
        }
        // Set before the listener is told, so that it can already look up products and start a
        // purchase from OnInitialized. The loop below walks a list loaded beforehand, so Deliver
        // may rewrite the file meanwhile.
        initialized_ = true;
        listener->OnInitialized();
        // What an earlier run left unfinished comes again now.
        for (const auto& purchase : LoadUnfinished()) {
            Log::Info("Desktop store: unfinished transaction " + purchase.transactionId + " of " + purchase.product.id +
                      " delivered again");
            Deliver(purchase);
        }
    });
}

std::optional<StoreProduct> DesktopStorePurchasing::WithID(const std::string& id) const {
    // Unregistered ids are refused, and so is every id until the queued initialisation has
    // succeeded.
    if (!initialized_ || !products_.contains(id)) return std::nullopt;
    StoreProduct p;
    p.id = p.storeSpecificId = id;
    p.availableToPurchase = true;
    p.isoCurrencyCode = "USD";
    return p;
}

// Reports a failure from the next Poll, never from inside the call that caused it. The product is
// copied, since the caller's may be gone by then.
void DesktopStorePurchasing::Fail(const StoreProduct& product, PurchaseFailureReason reason) {
    std::weak_ptr<bool> alive = alive_;
    callbacks_.Post([this, alive, product, reason] {
        if (auto live = alive.lock(); !live || !*live) return;
        if (auto listener = listener_.lock()) listener->OnPurchaseFailed(product, reason);
    });
}

void DesktopStorePurchasing::InitiatePurchase(const std::string& productId) {
    // A bare product with the id alone, so that the failure can name what was asked for even when
    // it is not registered.
    StoreProduct product;
    product.id = product.storeSpecificId = productId;
    auto found = WithID(productId);
    if (!found) {
        Fail(product, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // Covers the whole stretch from the open window to the service's answer, so a second tap
    // cannot start a second charge.
    if (busy_) {
        Fail(*found, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    auto window = confirmation_.lock();
    if (!window) {
        Log::Warning("Desktop store: no window to confirm the purchase in");
        Fail(*found, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    // Set before the window opens, because its answer clears the flag and must not be overtaken.
    // Every way out from here has to clear it, or each later purchase fails as
    // ExistingPurchasePending.
    busy_ = true;
    std::weak_ptr<bool> alive = alive_;
    window->Confirm(*found, [this, alive, product = *found](bool buy) {
        if (auto live = alive.lock(); !live || !*live) return;
        if (!buy) {
            busy_ = false;
            Fail(product, PurchaseFailureReason::UserCancelled);
            return;
        }
        // busy_ stays set here; Charge clears it.
        Charge(product);
    });
}

// Expects busy_ to be set, and clears it either at once, when there is no service, or when the
// request is answered.
void DesktopStorePurchasing::Charge(const StoreProduct& product) {
    auto client = Client();
    if (!client || options_.serviceUrl.empty()) {
        Log::Warning("Desktop store: no store service is configured");
        busy_ = false;
        Fail(product, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    Json body{{"product_id", product.id}};
    auto request = engine::HttpRequest::PostJson(options_.serviceUrl + "/purchase", body.dump())
                       .Timeout(options_.timeoutSeconds)
                       .TrustCa(options_.caFile);
    std::weak_ptr<bool> alive = alive_;
    client->Send(std::move(request), [this, alive, product](const engine::HttpOperation& op) {
        if (auto live = alive.lock(); !live || !*live) return;
        // Cleared before any outcome is reported, so the listener may start the next purchase from
        // within ProcessPurchase.
        busy_ = false;
        if (!op.Succeeded()) {
            Log::Warning("Desktop store: the store service did not charge " + product.id + " (" +
                         std::string(engine::HttpResultName(op.Result())) + ")");
            // Every unsuccessful request gets this one reason; the log line tells what really
            // happened.
            Fail(product, PurchaseFailureReason::PaymentDeclined);
            return;
        }
        // Text that cannot be parsed gives a discarded value instead of an exception, and the
        // check below turns it away.
        Json answer = Json::parse(op.Text(), nullptr, false);
        if (!answer.is_object() || !answer.value("order_id", Json()).is_string() ||
            !answer.value("json", Json()).is_string() || !answer.value("signature", Json()).is_string()) {
            Log::Warning("Desktop store: the store service's answer cannot be read");
            Fail(product, PurchaseFailureReason::Unknown);
            return;
        }
        StorePurchase purchase;
        purchase.product = product;
        purchase.transactionId = answer["order_id"];
        // The signed data stays a text inside the payload, and the payload a text inside the
        // receipt. Parsing and rebuilding it could change spacing or key order, and the signature
        // would no longer match.
        const Json payload{{"json", answer["json"]}, {"signature", answer["signature"]}};
        purchase.receipt =
            Json{{"Store", kStoreName}, {"TransactionID", purchase.transactionId}, {"Payload", payload.dump()}}.dump();
        // Charged: kept before anyone hears of it, so that a crash cannot
        // lose it.
        auto list = LoadUnfinished();
        // Added to what is already stored, since SaveUnfinished overwrites the file and earlier
        // pending purchases must survive.
        list.push_back(purchase);
        if (!SaveUnfinished(list))
            Log::Error("Desktop store: transaction " + purchase.transactionId + " could not be kept on disk");
        Deliver(purchase);
    });
}

void DesktopStorePurchasing::Deliver(const StorePurchase& purchase) {
    auto listener = listener_.lock();
    // Without a listener the transaction stays on disk for a later initialisation.
    if (!listener) return;
    // A Pending answer leaves the entry in the file until ConfirmPendingPurchase is called with
    // its id.
    if (listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) Forget(purchase.transactionId);
}

void DesktopStorePurchasing::ConfirmPendingPurchase(const std::string& transactionId) { Forget(transactionId); }

}  // namespace platform
