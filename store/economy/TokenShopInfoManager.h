#pragma once
// The token shop as the last game-info answer describes it: its switch,
// its products (the first is the daily deal) and the daily deal's deadline
// in UTC, on the engine's wall clock (the harness's virtual clock in tests).
// GameDataManager holds the process-wide instance.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace FZ2 {

struct JSON_TokenShop_ProductList {
    int32_t product_id = 0;
    std::string product_type;
    int32_t sale_item1_id = 0, sale_item1_cnt = 0, sale_item2_id = 0, sale_item2_cnt = 0, token_price = 0;
    int64_t purchase_left_time = 0;
    bool enable_ad = false;
};

struct JSON_GameInfo_Token_Shop {
    bool enabled = false;
    std::vector<JSON_TokenShop_ProductList> product_list;
    // Reads the game-info member; products that cannot be read are left
    // out (logged).
    static JSON_GameInfo_Token_Shop Read(const nlohmann::ordered_json& shop);
};

class TokenShopInfoManager {
public:
    void InitTokenShopInfo(const JSON_GameInfo_Token_Shop& info);
    bool IsOpened() const { return shopInfo_ && shopInfo_->enabled; }
    void SetDailyPurchaseTime(int64_t seconds);
    // The products, with the daily deal's time left brought up to now.
    const std::vector<JSON_TokenShop_ProductList>& GetShopInfo();
    // Deadline minus now, in seconds (negative once passed).
    double DailyPurchaseTimeLeft() const;
    const JSON_TokenShop_ProductList* GetRewardInfo(int32_t productId) const;
    void SetEnableAD(bool enable);
    void RegistEvent(std::function<void()> handler) { reservedAction_.push_back(std::move(handler)); }
    void Clear();

private:
    std::optional<JSON_GameInfo_Token_Shop> shopInfo_;
    double dtDailyPurchaseTimeLeft_ = 0.0;  // UTC seconds
    std::vector<std::function<void()>> reservedAction_;
};

// The process-wide holder of the token-shop information.
class GameDataManager {
public:
    static const std::shared_ptr<TokenShopInfoManager>& TokenShopInfo();
};

// Seconds since 1970 UTC on the engine's clock.
double StoreUtcNow();

}  // namespace FZ2
