#pragma once
// The catalogue of the game tables: every table the game server defines and
// the store keeps, listed once. The store's cache, first-run seeding, load
// order, version bookkeeping and server-answer writes, and tools/seedpack
// (which packs the seed copies) all walk this list. Adding a table: its
// record type and codec line (data/codec/*Codecs.cpp), its DefineKey file
// name and version field, one line here, its seed file
// data/seed/<table>.json, and the store's named Load_/Save_/CheckFirst_
// wrappers (one line each in LocalDataManager).
//
// Order: the order of the first-run pass (LocalDataManager::InitData).
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "data/keyvalue/DefineKey.h"
#include "data/records/GameTables.h"
#include "data/records/PetTables.h"
#include "data/records/VersionRecords.h"

namespace Tarnwick::LocalData {

// How a table is stored (see LocalDataManager.h for the roads).
enum class TableRoad {
    Proto,     // enciphered record file, Protocol Buffers payload (a game table)
    Json,      // enciphered record file, JSON payload (a price list)
    KeyValue,  // plain key-value file holding the record's JSON text (a pet table)
};

template <typename T>
struct TableEntry {
    using Type = T;
    const char* table;     // seed name: data/seed/<table>.json
    const char* wireName;  // the game server's name, in version lists and downloads
    const char* fileName;  // DefineKey name of the file (a key for KeyValue tables)
    // The table's entry in the version record; null for the level table,
    // whose versions are kept per level (DataVersionInfoForGameMap).
    int32_t FZ2::Data::DataVersionInfo::*version;
    TableRoad road;
};

namespace catalogue_detail {
using FZ2::Data::DataVersionInfo;
using K = DefineKey;
}  // namespace catalogue_detail

inline constexpr auto kGameTables = [] {
    using namespace catalogue_detail;
    using V = DataVersionInfo;
    using R = TableRoad;
    return std::make_tuple(
        TableEntry<SPEC_ITEM>{"SPEC_ITEM", "spec_item_m", K::FileName_SPEC_ITEM, &V::spec_item, R::Proto},
        TableEntry<FZ2::Data::HoneyPriceDataTable>{"SPEC_HONEY_PRICE_M", "spec_honey_price",
                                                   K::FileName_SPEC_HONEY_PRICE_M, &V::spec_honey_price, R::Json},
        TableEntry<SPEC_GAME_ZONE>{"SPEC_GAME_ZONE", "spec_game_zone_m", K::FileName_SPEC_GAME_ZONE,
                                   &V::spec_game_zone, R::Proto},
        TableEntry<SPEC_GAME_MAP_M>{"SPEC_GAME_MAP_M", "spec_game_map_m", K::FileName_SPEC_GAME_MAP_M, nullptr,
                                    R::Proto},
        TableEntry<SPEC_OPTION>{"SPEC_OPTION", "spec_option", K::FileName_SPEC_OPTION, &V::spec_option, R::Proto},
        TableEntry<SPEC_DAILY_REWARD>{"SPEC_DAILY_REWARD", "spec_daily_reward_m", K::FileName_SPEC_DAILY_REWARD,
                                      &V::spec_daily_reward, R::Proto},
        TableEntry<SPEC_PACKAGE_PRICE>{"SPEC_PACKAGE_PRICE", "spec_package_price_m", K::FileName_SPEC_PACKAGE_PRICE,
                                       &V::spec_package_price_m, R::Proto},
        TableEntry<SPEC_PACKAGE_ITEM_M>{"SPEC_PACKAGE_ITEM_M", "spec_package_item_m",
                                        K::FileName_SPEC_PACKAGE_ITEM_M, &V::spec_package_item_m, R::Proto},
        TableEntry<SPEC_ITEM_PRICE_M>{"SPEC_ITEM_PRICE_M", "spec_item_price_m", K::FileName_SPEC_ITEM_PRICE_M,
                                      &V::spec_item_price_m, R::Proto},
        TableEntry<FZ2::Data::TokenPriceDataTable>{"SPEC_TOKEN_PRICE_M", "spec_token_price_m",
                                                   K::FileName_SPEC_TOKEN_PRICE_M, &V::spec_token_price_m, R::Json},
        TableEntry<FZ2::Network::SPEC_PetContainer>{"SPEC_PET", "spec_pet_m", K::FileName_SPEC_PET, &V::spec_pet_m,
                                                    R::KeyValue},
        TableEntry<FZ2::Network::SPEC_PetLevelContainer>{"SPEC_PET_LEVEL", "spec_pet_level_m",
                                                         K::FileName_SPEC_PET_LEVEL, &V::spec_pet_level_m,
                                                         R::KeyValue});
}();

// Calls f(entry) for every table, in catalogue order.
template <typename F>
constexpr void ForEachGameTable(F&& f) {
    std::apply([&](const auto&... entry) { (f(entry), ...); }, kGameTables);
}

// The entry of table type T.
template <typename T>
constexpr const TableEntry<T>& GameTable() {
    return std::get<TableEntry<T>>(kGameTables);
}

// One value per table, indexed by the table's type (the store's cache).
template <template <typename> class Slot>
struct PerGameTable {
    template <typename Tuple>
    struct Of;
    template <typename... E>
    struct Of<std::tuple<E...>> {
        using type = std::tuple<Slot<typename E::Type>...>;
    };
    using type = typename Of<std::remove_cv_t<decltype(kGameTables)>>::type;
};

}  // namespace Tarnwick::LocalData
