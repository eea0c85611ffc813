/*
 * Carries a purchase from the buy button to the server's confirmation. BuyProduct remembers the
 * buyer and starts the store's dialog; ProcessPurchase writes the paid purchase to disk and
 * Confirm sends its receipt through the provider, which credits the player once the server
 * verifies it. OnProductReceived then strikes the record off, finishes the purchase in the store
 * and answers the buyer. A purchase without an answer stays on disk until ResendOutstanding sends
 * it again. Wire comes first, then InitPurchase, and the manager must be owned by a shared_ptr
 * because it hands out weak references to itself.
 */
#include "store/purchase/IAPManager.h"

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/settings/BuildSet.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "platform/Platform.h"
#include "store/purchase/StoreEvents.h"

namespace FZ2::IAP {

using Json = nlohmann::ordered_json;
using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// Both the registration with the store and GetProductType use this list. A new package also needs
// its index in the IAPManager constructor, or ProcessPurchase takes it for an unknown product. The
// piggy bank is left out because it has a kind of its own.
constexpr const char* kPackageIds[] = {IAPProductIds::StarterPack, IAPProductIds::PackageHoney60,
                                       IAPProductIds::PackageHoney120, IAPProductIds::PackageHoney250,
                                       IAPProductIds::PackageHoney900};

// A text or a whole number of a JSON row, as text.
std::string TextOf(const Json& row, const char* name) {
    // The number 9 and the text "9" both give "9". A missing member or another type gives an empty
    // text, which callers treat as absent.
    if (!row.is_object() || !row.contains(name)) return {};
    const Json& v = row[name];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    return {};
}

// The whole text must be a number: "12" gives 12, while "12a" stops after two of three characters
// and gives nothing. Empty or overlong numbers make stol throw, which also ends as nothing. The
// range check matters where long is wider than 32 bits.
std::optional<int32_t> ParseIndex(const std::string& text) {
    try {
        size_t used = 0;
        const long v = std::stol(text, &used);
        if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// ---- PurchaseConsumeManager ---------------------------------------------------------------

std::vector<UnconsumedPurcahseList> PurchaseConsumeManager::Outstanding() const {
    // The file is read afresh on each call and is the only copy of the list, so there is no cache
    // to keep in step.
    std::vector<UnconsumedPurcahseList> list;
    auto text = engine::DataFolder::ReadText(FileName());
    if (!text) return list;
    // With exceptions switched off, broken text parses to a discarded value. That is not an array,
    // so it takes the same path as JSON of the wrong shape.
    Json stored = Json::parse(*text, nullptr, false);
    if (!stored.is_array()) {
        // Kept aside for support, never overwritten: it may name a paid purchase.
        Log::Error("PurchaseConsumeManager / " + FileName() + " is damaged; kept as " + FileName() + ".damaged");
        engine::DataFolder::Rename(FileName(), FileName() + ".damaged");
        return list;
    }
    for (const auto& entry : stored) {
        UnconsumedPurcahseList r{TextOf(entry, "hID"), TextOf(entry, "sProductID"), TextOf(entry, "sReceipt"),
                                 TextOf(entry, "sTransactionID")};
        // Both are needed later: hID goes to the server as the data index, and the transaction id
        // is what ConsumeItem matches on.
        if (r.hID.empty() || r.sTransactionID.empty()) {
            Log::Error("PurchaseConsumeManager / an outstanding purchase that cannot be read is left out");
            continue;
        }
        list.push_back(std::move(r));
    }
    return list;
}

bool PurchaseConsumeManager::Save(const std::vector<UnconsumedPurcahseList>& list) {
    // An empty list is stored as no file at all. Deleting fails when there was none, so a file
    // that does not exist also counts as success.
    if (list.empty()) return engine::DataFolder::Delete(FileName()) || !engine::DataFolder::Exists(FileName());
    Json out = Json::array();
    for (const auto& r : list)
        out.push_back({{"hID", r.hID}, {"sProductID", r.sProductID}, {"sReceipt", r.sReceipt},
                       {"sTransactionID", r.sTransactionID}});
    return engine::DataFolder::WriteText(FileName(), out.dump(1) + "\n");
}

bool PurchaseConsumeManager::IsContainedUnconsumedItem() const { return !Outstanding().empty(); }

void PurchaseConsumeManager::AddPurchaseItem(const std::string& hID, const platform::StorePurchase& purchase) {
    auto list = Outstanding();
    // The store may deliver the same transaction again. Removing the old entry first keeps one per
    // transaction id, with the latest receipt.
    std::erase_if(list, [&](const auto& r) { return r.sTransactionID == purchase.transactionId; });
    list.push_back({hID, purchase.product.id, purchase.receipt, purchase.transactionId});
    if (!Save(list))
        Log::Error("PurchaseConsumeManager / purchase " + purchase.transactionId +
                   " could not be written down; the store keeps it unfinished");
}

void PurchaseConsumeManager::ConsumeItem(const std::string& transactionId) {
    auto list = Outstanding();
    const auto before = list.size();
    std::erase_if(list, [&](const auto& r) { return r.sTransactionID == transactionId; });
    // An unknown transaction neither rewrites the file nor raises the event.
    if (list.size() == before) return;
    // If the write fails the entry is still on disk, and a later ResendOutstanding picks it up
    // again.
    if (!Save(list)) Log::Warning("PurchaseConsumeManager / purchase " + transactionId + " could not be struck off");
    OnItemConsumed.Raise();
}

// ---- IAPPurchaseProvider ------------------------------------------------------------------

void IAPPurchaseProvider::Wire(const StoreParts& parts) { topBar_ = parts.topBar; }

// Splits a store receipt into the fields the server request takes, which differ by platform. The
// receipt is normally JSON with the store's own part as text under "Payload". `supported` stays
// false when no usable form was found, and the caller must then send nothing.
ReceiptFields IAPPurchaseProvider::ReceiptFor(const std::string& productId, const std::string& receipt) {
    ReceiptFields f;
    const Json whole = Json::parse(receipt, nullptr, false);
    const std::string payload = whole.is_object() ? TextOf(whole, "Payload") : std::string();
    switch (BuildSet::CurrentPlatformType) {
        case BuildSet::PlatformType::android: {
            // The payload is itself JSON text, so it is parsed a second time. An empty or broken
            // one becomes a discarded value and is refused here.
            const Json google = Json::parse(payload, nullptr, false);
            if (!google.is_object() || TextOf(google, "json").empty() || TextOf(google, "signature").empty()) {
                Log::Error("IAPPurchaseProvider / the Google Play receipt of " + productId + " cannot be read");
                return f;
            }
            f.signedData = TextOf(google, "json");
            f.signature = TextOf(google, "signature");
            f.supported = true;
            return f;
        }
        case BuildSet::PlatformType::amazon:
            // The payload travels in the signature field here, and signedData stays empty.
            f.signature = payload;
            f.supported = !payload.empty();
            return f;
        case BuildSet::PlatformType::ios: {
            // A receipt that does not mention "Payload" is taken whole, as the bare receipt.
            std::string apple = receipt.find("Payload") != std::string::npos ? payload : receipt;
            // Braces are not in the Base64 alphabet, so finding both means the text is still plain
            // and has to be encoded. Text already encoded passes through unchanged.
            if (apple.find('{') != std::string::npos && apple.find('}') != std::string::npos) {
                static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
                std::string out;
                // `bits` is the number of bits waiting in `val`, less six, so a character can be
                // written whenever it reaches 0. For "{}", the first byte brings it to 2 and
                // writes "e", the second to 4 and writes "3", leaving it at -2.
                int val = 0, bits = -6;
                for (unsigned char c : apple) {
                    val = (val << 8) + c;
                    bits += 8;
                    while (bits >= 0) {
                        out.push_back(kAlphabet[(val >> bits) & 0x3F]);
                        bits -= 6;
                    }
                }
                // Leftover bits are filled with zeros on the right to make a last character. In
                // the "{}" example four bits remain and give "0"; the padding then completes
                // "e30=".
                if (bits > -6) out.push_back(kAlphabet[((val << 8) >> (bits + 8)) & 0x3F]);
                while (out.size() % 4) out.push_back('=');
                apple = out;
            }
            f.iapItem = productId;
            f.receipt = apple;
            f.supported = true;
            return f;
        }
    }
    // Any other platform ends here with `supported` false.
    return f;
}

bool IAPPurchaseProvider::RequestToReceiveProduct(const std::string& kind, const std::string& dataIndex,
                                                  const std::string& productId, const std::string& receipt,
                                                  Finished finished) {
    const ReceiptFields fields = ReceiptFor(productId, receipt);
    // On false nothing was sent and `finished` will not be called, so the caller has to end the
    // purchase itself.
    if (!fields.supported) return false;
    Network::Protocol_m_json_buy_credit::Request(
        productId,
        [this, dataIndex, kind, finished](const std::optional<Network::JSON_Buy_Credit>& answer) {
            // Three outcomes are kept apart: empty means no answer came, false that the server
            // refused, true that it verified. OnProductReceived keeps the purchase for another try
            // only in the first case.
            std::optional<bool> verified;
            if (answer) verified = Response(*answer, dataIndex, kind);
            if (finished) finished(dataIndex, verified);
        },
        dataIndex, fields.signature, fields.signedData, fields.iapItem, fields.receipt, kind, true);
    return true;
}

// Applies a verified answer to the saved data. A package's lives and boosters are added on top of
// what the player has, so applying the same answer twice would grant them twice; the honey balance
// is replaced by the server's figure.
bool IAPPurchaseProvider::Response(const Network::JSON_Buy_Credit& answer, const std::string& dataIndex,
                                   const std::string& kind) {
    if (answer.verified != "1") {
        Log::Warning("IAPPurchaseProvider / the server did not verify purchase " + dataIndex + " (" + kind + ")");
        return false;
    }
    if (kind == IAPProductTypes::Package) {
        auto table = LocalDataManager::Load_SPEC_PACKAGE_ITEM_M();
        auto local = LocalDataManager::Load_LOCAL_INFO();
        if (table && local && table->SSPEC_PACKAGE_ITEM_M_Dic) {
            for (const auto& [key, entry] : *table->SSPEC_PACKAGE_ITEM_M_Dic) {
                // A package may span several rows with the same p_idx, one for each kind of
                // content, so the loop goes on after a match.
                if (!entry || entry->p_idx.value_or("") != dataIndex) continue;
                const auto amount = ParseIndex(entry->pi_amount.value_or("")).value_or(0);
                const std::string type = entry->pi_type.value_or("");
                const std::string item = entry->pi_iid.value_or("");
                if (type == "heart") {
                    local->AddHeart(amount);
                } else if (type == "item") {
                    // The table's item ids do not follow the order of the booster fields, so they
                    // are matched one by one. An id not listed adds nothing.
                    if (item == "9") local->item_1 += amount;
                    else if (item == "7") local->item_2 += amount;
                    else if (item == "8") local->item_3 += amount;
                    else if (item == "10") local->item_4 += amount;
                    else if (item == "13") local->item_5 += amount;
                }
            }
            // Saved once after the loop, so the package's rows are written together.
            LocalDataManager::Save_LOCAL_INFO(local, true);
        } else {
            Log::Warning("IAPPurchaseProvider / no package table or local record: package " + dataIndex +
                         " adds no lives or boosters");
        }
    }
    // fb_credit is the new total and not an increase. An answer without it leaves the saved
    // balance and the top bar as they are.
    if (answer.myinfo && answer.myinfo->fb_credit && !answer.myinfo->fb_credit->empty()) {
        if (auto info = LocalDataManager::Load_USER_INFO()) {
            if (kind == IAPProductTypes::PiggyBank) {
                const int32_t before = ParseIndex(info->fb_credit.value_or("0")).value_or(0);
                // Only the log needs the difference: 120 before and 180 after gives 60. An
                // unreadable new total falls back to the old one and logs 0.
                const int32_t after = ParseIndex(*answer.myinfo->fb_credit).value_or(before);
                Log::Info("HardCurrencyEarned / piggybank / pigybank / " + std::to_string(after - before));
            }
            info->fb_credit = *answer.myinfo->fb_credit;
            LocalDataManager::Save_USER_INFO(info);
        }
        if (auto bar = topBar_.lock()) bar->Reprint();
    }
    return true;
}

// ---- IAPManager ---------------------------------------------------------------------------

IAPManager::IAPManager() {
    // Maps a store product id to the index the server knows it by. The fixed products are entered
    // here; InitPurchase adds the honey products from the server's price rows.
    dicProductID = {{IAPProductIds::StarterPack, IAPProductIds::StarterPackDataIndex},
                    {IAPProductIds::PackageHoney60, IAPProductIds::PackageHoney60DataIndex},
                    {IAPProductIds::PackageHoney120, IAPProductIds::PackageHoney120DataIndex},
                    {IAPProductIds::PackageHoney250, IAPProductIds::PackageHoney250DataIndex},
                    {IAPProductIds::PackageHoney900, IAPProductIds::PackageHoney900DataIndex},
                    {IAPProductIds::PackagePiggyBank, IAPProductIds::PackagePiggyBankIndex}};
}

// The provider and the purchase record are held weakly despite coming in as shared pointers, so
// their owner has to keep them alive.
void IAPManager::Wire(const StoreParts& parts, std::shared_ptr<IAPPurchaseProvider> provider,
                      std::shared_ptr<PurchaseConsumeManager> consume) {
    constexpr const char* self = "IAPManager";
    store_ = StoreParts::Require(parts.store, self, "platform store");
    popups_ = StoreParts::Require(parts.popups, self, "popup manager");
    provider_ = StoreParts::Require(std::weak_ptr<IAPPurchaseProvider>(provider), self, "purchase provider");
    consume_ = StoreParts::Require(std::weak_ptr<PurchaseConsumeManager>(consume), self, "record of outstanding purchases");
    events_ = parts.events;
    if (events_.expired()) Log::Warning("IAPManager is built without the event bus: purchases are not reported to analytics.");
    appEvents_.Wire(parts.appEvents, self, "app events");
}

void IAPManager::AppEvent(const std::string& product, const std::string& step, const std::string& result) const {
    if (auto events = appEvents_.Lock()) events->AppEvent_Purchase(product, step, result);
}

// Any id that is neither a package nor the piggy bank counts as honey, even an unknown one. The
// kind goes to the server and decides what Response adds locally.
std::string IAPManager::GetProductType(const std::string& productId) {
    for (const char* id : kPackageIds)
        if (productId == id) return IAPProductTypes::Package;
    if (productId == IAPProductIds::PackagePiggyBank) return IAPProductTypes::PiggyBank;
    return IAPProductTypes::Honey;
}

std::string IAPManager::GetLocalizedPrice(const std::string& productId) const {
    auto store = store_.lock();
    auto product = store ? store->WithID(productId) : std::nullopt;
    // The text "None" stands for a missing store, an unknown product or an empty price, so callers
    // always get something to print.
    return product && !product->localizedPriceString.empty() ? product->localizedPriceString : "None";
}

void IAPManager::InitPurchase(const Json& honeyRows) {
    if (_productInitialized) return;
    auto store = store_.lock();
    // Returning before the flag is set lets a later call try again.
    if (!store) {
        Log::Warning("IAPManager / no platform store: the products are not registered");
        return;
    }
    std::vector<std::string> ids;
    if (honeyRows.is_array())
        for (const auto& row : honeyRows) {
            const std::string id = TextOf(row, "product_id");
            const auto hid = ParseIndex(TextOf(row, "hid"));
            // An id already in the map is refused, so the first of two equal rows wins and a price
            // row cannot change the index of a fixed product.
            if (id.empty() || !hid || dicProductID.contains(id)) {
                Log::Warning("IAPManager / a honey price row without a usable product id or hid is left out");
                continue;
            }
            dicProductID[id] = *hid;
            ids.push_back(id);
        }
    for (const char* id : kPackageIds) ids.emplace_back(id);
    ids.emplace_back(IAPProductIds::PackagePiggyBank);
    store->Initialize(ids, weak_from_this());
    // The flag says that the products were handed over, not that the store is ready. BuyProduct
    // asks the store itself for that.
    _productInitialized = true;
}

void IAPManager::OnInitialized() {
    isStoreInitialized_ = true;
    Log::Info("IAPManager / the store is ready");
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) {
    using R = platform::InitializationFailureReason;
    using P = platform::PurchaseFailureReason;
    std::string prefix = "IAP initialization was failed by unknown reason. \n M : ";
    // The buyer gets a more exact reason only for the two cases that have a matching purchase
    // failure; the others stay Unknown.
    P passed = P::Unknown;
    if (reason == R::PurchasingUnavailable) prefix = "IAP disabled! \n M : ", passed = P::PurchasingUnavailable;
    if (reason == R::NoProductsAvailable)
        prefix = "No products available for purchase! \n M : ", passed = P::ProductUnavailable;
    if (reason == R::AppNotKnown) prefix = "Is your App correctly uploaded on the relevant publisher console? \n M : ";
    Log::Error(prefix + (message.empty() ? "None" : message));
    if (buyer_) {
        // Moving out of an optional does not empty it, hence the reset. The state is cleared
        // before the callback runs, so a callback that starts another purchase does not find this
        // one still in place. The other places that end a purchase keep the same order.
        auto buyer = std::move(*buyer_);
        buyer_.reset();
        m_PurchaseInProgress = false;
        if (buyer.fail) buyer.fail(passed);
    }
}

void IAPManager::ShowMessage(const std::string& title, const std::string& text) {
    if (auto popups = popups_.lock()) popups->Show_MsgPopup_OK(title, text, nullptr, true);
}

void IAPManager::HideLoading() {
    if (auto popups = popups_.lock()) popups->HideLoadingPopup(LoadingType::None);
}

// A refusal calls `fail` before this method returns. Otherwise one of the two callbacks is called
// later, after the store or the server has answered.
void IAPManager::BuyProduct(const std::string& productId, SuccessCallback success, FailCallback fail) {
    auto store = store_.lock();
    if (!store || !store->IsInitialized()) {
        Log::Warning("Store isn't initialized");
        ShowMessage("Error", "Sorry.\nThe product is not ready yet.");
        if (fail) fail(platform::PurchaseFailureReason::Unknown);
        return;
    }
    // The purchase already running keeps its buyer; only the new caller is told, and no message is
    // shown.
    if (IsBusy()) {
        Log::Warning("m_PurchaseInProgress == true : purchasement in progress");
        if (fail) fail(platform::PurchaseFailureReason::Unknown);
        return;
    }
    const auto product = store->WithID(productId);
    if (!product) {
        Log::Error("IAPManager / the store has no product " + productId);
        ShowMessage("Error", "Sorry.\nThe product is not ready yet.");
        if (fail) fail(platform::PurchaseFailureReason::ProductUnavailable);
        return;
    }
    if (auto bus = events_.lock()) bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::PurchaseInitiatedEvent(*product));
    AppEvent(productId, "click_purchase", "none");
    if (auto popups = popups_.lock()) popups->ShowLoadingPopup(LoadingType::None);
    m_PurchaseInProgress = true;
    // The buyer is in place before the store is called, so an immediate store callback already
    // finds it. Its transaction id stays empty until ProcessPurchase learns it.
    buyer_ = Buyer{productId, {}, std::move(success), std::move(fail)};
    Log::Info("PurchaseInitiated / " + productId);
    store->InitiatePurchase(productId);
}

// Called for the purchase just made and also for unfinished ones the store delivers again, for
// which no buyer may be waiting.
platform::PurchaseProcessingResult IAPManager::ProcessPurchase(const platform::StorePurchase& purchase) {
    const std::string& productId = purchase.product.id;
    // The product id is the only link to the buyer at this point. Clearing the progress flag next
    // means a second delivery of the same product is not taken for the buyer's; from then on the
    // transaction id identifies it.
    const bool forBuyer = buyer_ && m_PurchaseInProgress && buyer_->productId == productId;
    if (forBuyer) m_PurchaseInProgress = false;
    auto index = dicProductID.find(productId);
    if (index == dicProductID.end()) {
        // Kept unfinished in the store: it comes again once the product is known.
        Log::Error("IAPManager / a purchase of the unknown product " + productId + " is kept for later");
        if (forBuyer) {
            auto buyer = std::move(*buyer_);
            buyer_.reset();
            HideLoading();
            if (buyer.fail) buyer.fail(platform::PurchaseFailureReason::Unknown);
        }
        return platform::PurchaseProcessingResult::Pending;
    }
    AppEvent(productId, "purchase end", "success");
    if (forBuyer) buyer_->transactionId = purchase.transactionId;
    UnconsumedPurcahseList record{std::to_string(index->second), productId, purchase.receipt, purchase.transactionId};
    // Written down before the request goes out, so that if the game stops before the answer, the
    // receipt is still there for ResendOutstanding.
    if (auto consume = consume_.lock()) consume->AddPurchaseItem(record.hID, purchase);
    Confirm(record);
    OnPurchased.Raise();
    platform::AnalyticsParameters parameters;
    parameters.push_back({"product_id", productId});
    platform::Platform::Get().analytics->LogPurchase(parameters);
    // Finished once the server has answered (OnProductReceived).
    return platform::PurchaseProcessingResult::Pending;
}

void IAPManager::Confirm(const UnconsumedPurcahseList& record) {
    // One request per transaction at a time. A repeated delivery and ResendOutstanding can both
    // get here with the same purchase, and two verified answers would credit a package twice.
    if (inFlight_.contains(record.sTransactionID)) return;
    auto provider = provider_.lock();
    if (!provider) return;
    // Entered before the request, because OnProductReceived removes it again and might run before
    // the call returns.
    inFlight_.insert(record.sTransactionID);
    // The pending request holds the manager weakly and so does not keep it alive; an answer that
    // arrives after it has gone is not passed on.
    std::weak_ptr<IAPManager> weak = weak_from_this();
    const bool sent = provider->RequestToReceiveProduct(
        GetProductType(record.sProductID), record.hID, record.sProductID, record.sReceipt,
        [weak, record](const std::string&, std::optional<bool> verified) {
            if (auto self = weak.lock()) self->OnProductReceived(record, verified);
        });
    if (sent) return;
    // No receipt form for this store: kept on disk and in the store, and the
    // player is told instead of waiting under the loading popup.
    inFlight_.erase(record.sTransactionID);
    HideLoading();
    ShowMessage("Error", "Sorry.\nPurchases can't be confirmed\nin this version of the game.");
    // Only the buyer of this very transaction is told. A resent older purchase must not end one
    // that is still running.
    if (buyer_ && buyer_->transactionId == record.sTransactionID) {
        auto buyer = std::move(*buyer_);
        buyer_.reset();
        if (buyer.fail) buyer.fail(platform::PurchaseFailureReason::Unknown);
    }
}

void IAPManager::ResendOutstanding() {
    auto consume = consume_.lock();
    if (!consume) return;
    // Outstanding returns a fresh list, so entries struck off while the loop runs do not disturb
    // it.
    for (const auto& record : consume->Outstanding()) {
        // Confirm makes the same check; here it keeps the log from reporting a resend that does
        // not happen.
        if (inFlight_.contains(record.sTransactionID)) continue;
        Log::Info("IAPManager / the confirmation of purchase " + record.sTransactionID + " is sent again");
        Confirm(record);
    }
}

void IAPManager::OnProductReceived(const UnconsumedPurcahseList& record, std::optional<bool> verified) {
    // Removed whatever the outcome, or a purchase without an answer could not be sent again while
    // the game runs.
    inFlight_.erase(record.sTransactionID);
    // Verified and refused both settle the purchase, so it is struck off and finished in the
    // store. Without an answer both records stay.
    if (verified) {
        if (*verified) AppEvent("package", "recieve_item", "normal_recieved");
        // The disk record goes first. If the game stops between the two steps, the store still
        // holds the purchase as unfinished.
        if (auto consume = consume_.lock()) consume->ConsumeItem(record.sTransactionID);
        if (auto store = store_.lock()) store->ConfirmPendingPurchase(record.sTransactionID);
    } else {
        Log::Warning("IAPManager / purchase " + record.sTransactionID + " got no answer; it is sent again later");
    }
    // Resent purchases normally end here without a word to the player. A buyer still in the
    // store's dialog has no transaction id yet and is left waiting.
    if (!buyer_ || buyer_->transactionId != record.sTransactionID) return;
    auto buyer = std::move(*buyer_);
    buyer_.reset();
    if (!verified) {
        HideLoading();
        ShowMessage("Notice", "Your purchase could not be\nconfirmed yet. It will be\nconfirmed the next time\nyou play online.");
        if (buyer.fail) buyer.fail(platform::PurchaseFailureReason::Unknown);
        return;
    }
    if (!*verified) ShowMessage("Notice", "Sorry.\nYour purchase could not\nbe confirmed.");
    // A refusal also arrives through `success`, with false, so the callback must check its
    // argument. `fail` is for purchases that got no decision.
    if (buyer.success) buyer.success(*verified);
}

void IAPManager::OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) {
    Log::Warning("Purchase failed: " + product.id + ", Reason: " + platform::PurchaseFailureReasonName(reason));
    AppEvent(product.id, "purchase_end", std::string("failed : ") + platform::PurchaseFailureReasonName(reason));
    // Once ProcessPurchase has cleared the flag, the buyer is waiting for the server, and a late
    // failure from the store must not end that wait.
    if (!buyer_ || !m_PurchaseInProgress) return;
    m_PurchaseInProgress = false;
    auto buyer = std::move(*buyer_);
    buyer_.reset();
    if (buyer.fail) buyer.fail(reason);
}

}  // namespace FZ2::IAP
