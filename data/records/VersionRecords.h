/*
 * Holds the locally known table versions, one number per table plus one per level, and the honey
 * and token price lists. The store reads these records from JSON, compares the versions with those
 * the server reports, and writes them back. Every field number is 0, because none of these records
 * has a Protocol Buffers layout.
 */
#pragma once
// The table-version records and the two price lists that travel as JSON.
#include "data/records/RecordTypes.h"

namespace FZ2::Data {

using Tarnwick::LocalData::OrderedMap;
using Tarnwick::LocalData::Text;

// The local version of every game table (first run: 9000 each).
struct DataVersionInfo {
    int32_t spec_option = 0, spec_game_map_m = 0, spec_game_zone = 0, spec_honey_price = 0, spec_item = 0,
            spec_daily_reward = 0, spec_pet_m = 0, spec_pet_level_m = 0, spec_package_price_m = 0,
            spec_package_item_m = 0, spec_item_price_m = 0, spec_token_price_m = 0;
    bool operator==(const DataVersionInfo&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = DataVersionInfo;
        // LoadDataVersionInfo pairs these names with those of the older version record, so an
        // entry renamed here would stay 0 after a conversion.
        f(0, "spec_option", &T::spec_option);
        f(0, "spec_game_map_m", &T::spec_game_map_m);
        f(0, "spec_game_zone", &T::spec_game_zone);
        f(0, "spec_honey_price", &T::spec_honey_price);
        f(0, "spec_item", &T::spec_item);
        f(0, "spec_daily_reward", &T::spec_daily_reward);
        f(0, "spec_pet_m", &T::spec_pet_m);
        f(0, "spec_pet_level_m", &T::spec_pet_level_m);
        f(0, "spec_package_price_m", &T::spec_package_price_m);
        f(0, "spec_package_item_m", &T::spec_package_item_m);
        f(0, "spec_item_price_m", &T::spec_item_price_m);
        f(0, "spec_token_price_m", &T::spec_token_price_m);
    }
};

// The level map's versions: a level's row is current when its entry equals
// ServerVersion.
struct DataVersionInfoForGameMap {
    int32_t ServerVersion = 0;
    int32_t MaxLevel = 0;
    // Level id to the server version its row was stored under. With ServerVersion 9002, a level
    // entered as 9000 is out of date, and so is a level without an entry.
    std::optional<OrderedMap<int32_t, int32_t>> EachStageVersionDictionary;
    bool operator==(const DataVersionInfoForGameMap&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = DataVersionInfoForGameMap;
        f(0, "ServerVersion", &T::ServerVersion);
        f(0, "MaxLevel", &T::MaxLevel);
        f(0, "EachStageVersionDictionary", &T::EachStageVersionDictionary);
    }
};

struct HoneyPriceData {
    int32_t HId = 0;
    Text Honey, Price, DiscountRate, OriginHoney;
    Text ProductId;  // the store's product id of the honey pack
    bool operator==(const HoneyPriceData&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = HoneyPriceData;
        f(0, "hid", &T::HId);
        f(0, "honey", &T::Honey);
        f(0, "price", &T::Price);
        f(0, "discount_rate", &T::DiscountRate);
        f(0, "origin_honey", &T::OriginHoney);
        f(0, "product_id", &T::ProductId);
    }
};

struct HoneyPriceDataTable {
    // The list starts present and empty, so rows can be appended to a new table without creating
    // it first.
    std::optional<std::vector<std::optional<HoneyPriceData>>> List = std::vector<std::optional<HoneyPriceData>>{};
    bool operator==(const HoneyPriceDataTable&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "List", &HoneyPriceDataTable::List);
    }
};

struct TokenPriceData {
    // The declaration order matters: TokenTableFromRows fills this record by position, so the row
    // "7", "100", "5", "2" becomes product 7, 100 tokens, price 5, show order 2.
    int32_t ProductId = 0, Token = 0, Price = 0, ShowOrder = 0;
    bool operator==(const TokenPriceData&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = TokenPriceData;
        f(0, "pid", &T::ProductId);
        f(0, "token", &T::Token);
        f(0, "price", &T::Price);
        f(0, "show_order", &T::ShowOrder);
    }
};

struct TokenPriceDataTable {
    std::optional<std::vector<std::optional<TokenPriceData>>> List = std::vector<std::optional<TokenPriceData>>{};
    bool operator==(const TokenPriceDataTable&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "List", &TokenPriceDataTable::List);
    }
};

}  // namespace FZ2::Data
