// buy_credit: a store purchase confirmed from its receipt. Only a receipt the
// store signed (store/StoreService.h) for the product the request names is
// credited, and each store order once, however often it is sent: a repeat
// from the same account is answered verified with nothing added (the client
// may have lost the first answer), one from another account is refused.
#include "tools/standin/gameserver/GameServer.h"
#include "tools/standin/store/StoreService.h"

namespace standin::gameserver {

namespace {

// Price in cents from a text such as "0.99".
int64_t Cents(const std::string& price) {
    try {
        size_t used = 0;
        double v = std::stod(price, &used);
        if (used != price.size() || v < 0) return 0;
        return static_cast<int64_t>(v * 100.0 + 0.5);
    } catch (const std::exception&) {
        return 0;
    }
}

// The store product of a package index ("package") or of the piggy bank.
std::string PackageProduct(const std::string& buyType, int64_t hid) {
    if (buyType == "piggybank") return hid == 1 ? "fz2_499_piggy_bank" : "";
    switch (hid) {
        case 1: return "pakage_rainbow";
        case 2: return "fz2_60_honey_shop_package";
        case 3: return "fz2_120_honey_shop_package";
        case 4: return "fz2_250_honey_shop_package";
        case 5: return "fz2_900_honey_shop_package";
        default: return "";
    }
}

// The account that was credited for a store order, or -1.
int64_t CreditedAccount(Call& call, const std::string& hash) {
    auto s = call.ctx.db.Prepare("SELECT account_id FROM purchases WHERE receipt_hash=?1");
    s.BindAll(hash);
    return s.Step() ? s.Int(0) : -1;
}

OrderedJson BuyCredit(Call& call) {
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    std::string buyType = call.Field("buy_type");
    if (buyType.empty()) buyType = "honey";
    const int64_t hid = FieldInt(call, "hid", -1);
    std::string verified = "0";

    // The stand-in store issues Google Play receipts only.
    const auto signedPurchase = store::VerifyReceipt(call.ctx.db, call.Field("signed_data"), call.Field("signature"));
    int64_t honey = 0, tickets = 0, price = -1;
    std::string product;
    if (buyType == "honey") {
        if (const auto* row = call.tables.Row("SPEC_HONEY_PRICE_M", static_cast<int32_t>(hid))) {
            honey = Tables::Int(*row, "honey", 0);
            price = Cents(Tables::Text(*row, "price"));
            product = Tables::Text(*row, "product_id");
        }
    } else if (const auto* row = call.tables.Row("SPEC_PACKAGE_PRICE", static_cast<int32_t>(hid));
               row && !PackageProduct(buyType, hid).empty()) {
        price = Cents(Tables::Text(*row, "price"));
        product = PackageProduct(buyType, hid);
        if (buyType == "package")
            for (const auto& item : call.tables.RowsOf("SPEC_PACKAGE_ITEM_M")) {
                if (Tables::Int(item, "p_idx", -1) != hid) continue;
                if (Tables::Text(item, "pi_type") == "honey") honey += Tables::Int(item, "pi_amount", 0);
                if (Tables::Text(item, "pi_type") == "ticket") tickets += Tables::Int(item, "pi_amount", 0);
            }
    }

    if (!signedPurchase) {
        call.Log("a receipt the store did not sign: not verified");
    } else if (price < 0 || signedPurchase->productId != product) {
        call.Log("the receipt is for " + signedPurchase->productId + ", not for " + buyType + " " +
                 std::to_string(hid) + ": not verified");
    } else {
        const std::string hash = Sha256Hex("order:" + signedPurchase->orderId);
        const int64_t credited = CreditedAccount(call, hash);
        if (credited == a.id) {
            call.Log("order " + signedPurchase->orderId + " was already credited: verified again, nothing added");
            verified = "1";
        } else if (credited >= 0) {
            call.Log("order " + signedPurchase->orderId + " was credited to another account: not verified");
        } else {
            // The piggy bank pays the honey in its jar and starts empty again.
            if (buyType == "piggybank") honey = TakePiggyBankHoney(call);
            if (call.store.AddPurchase(a.id, buyType, hid, price, hash, honey, call.now)) {
                player.honey += honey;
                player.ticket += tickets;
                call.store.SavePlayer(a.id, player);
                RecordSalePurchase(call, product);
                verified = "1";
            }
        }
    }
    OrderedJson purchases = OrderedJson::array();
    for (const auto& p : call.store.LoadPurchases(a.id))
        purchases.push_back({{"sid", p.sid}, {"price", p.price}, {"type", p.type}});
    return OrderedJson{{"myinfo", MyInfo(call, player)}, {"verified", verified}, {"purchase_list", purchases}};
}

}  // namespace

void AddPurchaseCommands(CommandTable& t) { t["buy_credit"] = {true, BuyCredit}; }

}  // namespace standin::gameserver
