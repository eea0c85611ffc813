/*
 * Reads the token shop out of the server's JSON and keeps it with a running countdown for the
 * daily deal. Read builds the plain data, InitTokenShopInfo stores it and releases the handlers
 * that waited for it, and the getters answer from that stored copy. The countdown is held as an
 * absolute deadline, from which the seconds left are worked out when asked. Until the first
 * InitTokenShopInfo, and again after Clear, the getters find no shop.
 */
#include "store/economy/TokenShopInfoManager.h"

#include <cmath>

#include "app/util/Log.h"
#include "engine/core/Engine.h"

namespace FZ2 {

using Voxtel::Util::Log;

double StoreUtcNow() {
    if (engine::Engine::HasInstance()) return engine::Engine::Instance().GetTime().WallClock();
    // Without an engine the system clock stands in, in whole seconds.
    return static_cast<double>(std::time(nullptr));
}

JSON_GameInfo_Token_Shop JSON_GameInfo_Token_Shop::Read(const nlohmann::ordered_json& shop) {
    JSON_GameInfo_Token_Shop info;
    if (!shop.is_object()) return info;
    info.enabled = shop.value("enabled", false) == true;
    const auto list = shop.find("product_list");
    if (list == shop.end() || !list->is_array()) return info;
    // A missing or null member counts as 0 and the text "15" as 15. A fraction, or text that does
    // not start with a number, throws, which drops the whole row below.
    auto number = [](const nlohmann::ordered_json& row, const char* name) -> int64_t {
        const auto it = row.find(name);
        if (it == row.end() || it->is_null()) return 0;
        if (it->is_number_integer()) return it->get<int64_t>();
        if (it->is_string()) return std::stoll(it->get<std::string>());
        throw std::invalid_argument(std::string(name) + " is not a number");
    };
    for (const auto& row : *list) {
        // The try sits inside the loop so that one bad row costs only itself.
        try {
            if (!row.is_object()) throw std::invalid_argument("not an object");
            JSON_TokenShop_ProductList p;
            p.product_id = static_cast<int32_t>(number(row, "product_id"));
            p.product_type = row.value("product_type", std::string());
            p.sale_item1_id = static_cast<int32_t>(number(row, "sale_item1_id"));
            p.sale_item1_cnt = static_cast<int32_t>(number(row, "sale_item1_cnt"));
            p.sale_item2_id = static_cast<int32_t>(number(row, "sale_item2_id"));
            p.sale_item2_cnt = static_cast<int32_t>(number(row, "sale_item2_cnt"));
            p.token_price = static_cast<int32_t>(number(row, "token_price"));
            p.purchase_left_time = number(row, "purchase_left_time");
            p.enable_ad = row.value("enable_ad", false) == true;
            info.product_list.push_back(std::move(p));
        } catch (const std::exception& e) {
            Log::Warning(std::string("TokenShopInfoManager / a token-shop product is left out: ") + e.what());
        }
    }
    return info;
}

void TokenShopInfoManager::InitTokenShopInfo(const JSON_GameInfo_Token_Shop& info) {
    shopInfo_ = info;
    // The list is moved out before the handlers run, so one that registers again lands in the
    // fresh list and not in the one being walked. When the shop is disabled the waiting handlers
    // are dropped without being called.
    auto waiting = std::move(reservedAction_);
    reservedAction_.clear();
    if (info.enabled)
        for (auto& handler : waiting)
            if (handler) handler();
    if (!shopInfo_->product_list.empty()) SetDailyPurchaseTime(shopInfo_->product_list.front().purchase_left_time);
}

void TokenShopInfoManager::SetDailyPurchaseTime(int64_t seconds) {
    if (!shopInfo_ || shopInfo_->product_list.empty()) return;
    shopInfo_->product_list.front().purchase_left_time = seconds;
    // With the clock at 1000 and 3600 seconds given, the deadline is 4600; at 1600
    // DailyPurchaseTimeLeft answers 3000.
    dtDailyPurchaseTimeLeft_ = StoreUtcNow() + static_cast<double>(seconds);
}

double TokenShopInfoManager::DailyPurchaseTimeLeft() const { return dtDailyPurchaseTimeLeft_ - StoreUtcNow(); }

// The reference points into the stored shop, so don't hold it across InitTokenShopInfo or Clear.
const std::vector<JSON_TokenShop_ProductList>& TokenShopInfoManager::GetShopInfo() {
    static const std::vector<JSON_TokenShop_ProductList> none;
    if (!shopInfo_) return none;
    if (!shopInfo_->product_list.empty()) {
        auto& deal = shopInfo_->product_list.front();
        deal.purchase_left_time = static_cast<int64_t>(std::trunc(DailyPurchaseTimeLeft()));
        if (deal.purchase_left_time == 0) deal.enable_ad = true;
    }
    return shopInfo_->product_list;
}

// The pointer has the same short life as GetShopInfo's list. The time left is not brought up to
// date here.
const JSON_TokenShop_ProductList* TokenShopInfoManager::GetRewardInfo(int32_t productId) const {
    if (!shopInfo_) return nullptr;
    for (const auto& p : shopInfo_->product_list)
        if (p.product_id == productId) return &p;
    return nullptr;
}

void TokenShopInfoManager::SetEnableAD(bool enable) {
    if (shopInfo_ && !shopInfo_->product_list.empty()) shopInfo_->product_list.front().enable_ad = enable;
}

void TokenShopInfoManager::Clear() {
    shopInfo_.reset();
    reservedAction_.clear();
    dtDailyPurchaseTimeLeft_ = 0.0;
}

const std::shared_ptr<TokenShopInfoManager>& GameDataManager::TokenShopInfo() {
    static const auto instance = std::make_shared<TokenShopInfoManager>();
    return instance;
}

}  // namespace FZ2
