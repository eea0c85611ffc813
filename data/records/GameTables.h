#pragma once
// The game tables defined by the game server (levels, gates, options, items
// and their prices, daily rewards, packages) and the old version record.
// They are stored as Protocol Buffers (LocalData_Serializer); the field
// numbers below are part of every table file already written and of the
// packed seed copies. Every value but the row id is text, also where it
// holds a number; readers convert it (see TableValues.h).
#include "data/records/RecordTypes.h"

namespace Tarnwick::LocalData {

struct SPEC_OPTION_ITEM {
    int32_t oid = 0;
    Text key;    // option name, matched exactly
    Text value;  // option value
    bool operator==(const SPEC_OPTION_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(1, "oid", &SPEC_OPTION_ITEM::oid);
        f(2, "key", &SPEC_OPTION_ITEM::key);
        f(3, "value", &SPEC_OPTION_ITEM::value);
    }
};

struct SPEC_GAME_MAP_M_ITEM {
    int32_t gid = 0;     // level number, from 1
    Text balls;          // move budget, integer
    Text star_point_1;   // score thresholds of one to three stars, decimal numbers
    Text star_point_2;
    Text star_point_3;
    Text star_reward_1;  // tokens for one to three stars, integers
    Text star_reward_2;
    Text star_reward_3;
    Text bgm_bid;        // background-music id
    Text map_data;       // the layout of the level's bubble field
    Text cluster_count;  // cluster setting, integer
    Text color_count;    // colour shares, comma-separated
    Text pot_count;      // goal parameters of the game mode
    Text controller;     // game mode, integer
    bool operator==(const SPEC_GAME_MAP_M_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_GAME_MAP_M_ITEM;
        f(1, "gid", &T::gid);
        f(2, "balls", &T::balls);
        f(3, "star_point_1", &T::star_point_1);
        f(4, "star_point_2", &T::star_point_2);
        f(5, "star_point_3", &T::star_point_3);
        f(6, "star_reward_1", &T::star_reward_1);
        f(7, "star_reward_2", &T::star_reward_2);
        f(8, "star_reward_3", &T::star_reward_3);
        f(9, "bgm_bid", &T::bgm_bid);
        f(10, "map_data", &T::map_data);
        f(11, "cluster_count", &T::cluster_count);
        f(12, "color_count", &T::color_count);
        f(13, "pot_count", &T::pot_count);
        f(14, "controller", &T::controller);
    }
};

// One gate: the gate between stage zid and stage zid + 1. The record declares
// key_price, key_t_price, key_waiting_time in that order, but the stored
// field numbers (and the server's columns) put key_waiting_time at 6 before
// key_t_price at 7. Fields() lists them by number.
struct SPEC_GAME_ZONE_ITEM {
    int32_t zid = 0;
    Text z_reward;
    Text tid;
    Text open_key_cnt;
    Text key_price;         // honey to open the gate at once, integer
    Text key_t_price;       // tokens to open the gate at once, integer
    Text key_waiting_time;  // seconds per free key, integer; 0 counts as 1
    bool operator==(const SPEC_GAME_ZONE_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_GAME_ZONE_ITEM;
        f(1, "zid", &T::zid);
        f(2, "z_reward", &T::z_reward);
        f(3, "tid", &T::tid);
        f(4, "open_key_cnt", &T::open_key_cnt);
        f(5, "key_price", &T::key_price);
        f(6, "key_waiting_time", &T::key_waiting_time);
        f(7, "key_t_price", &T::key_t_price);
    }
};

struct SPEC_HONEY_PRICE_ITEM {
    int32_t hid = 0;
    Text h_grp, honey, price, discount_rate, origin_honey, image_url, on_sale;
    bool operator==(const SPEC_HONEY_PRICE_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_HONEY_PRICE_ITEM;
        f(1, "hid", &T::hid);
        f(2, "h_grp", &T::h_grp);
        f(3, "honey", &T::honey);
        f(4, "price", &T::price);
        f(5, "discount_rate", &T::discount_rate);
        f(6, "origin_honey", &T::origin_honey);
        f(7, "image_url", &T::image_url);
        f(8, "on_sale", &T::on_sale);
    }
};

// Item ids: 1, 2, 3 packs of 5, 10, 15 lives; 7 long aim guide; 8 hammer;
// 9 rainbow bubble; 10 swatter; 11 five extra bubbles; 13 fireball.
struct SPEC_ITEM_ITEM {
    int32_t iid = 0;
    Text item_type, item_sort, unlock_star_point;
    Text unlock_level;  // level from which the booster is offered, integer
    Text item_name;
    Text desription;  // (spelled so in every stored table)
    Text message, suggest_msg, valid_time, price_type;
    Text normal_price;  // honey price of the item's own offer, integer
    Text normal_cnt;    // units of the item's own offer
    Text sale_price;    // honey price while on sale, integer
    Text sale_cnt, img;
    Text p_grp;   // "0": sold through its own offer; else the SPEC_ITEM_PRICE_M group
    Text onsale;  // "0": normal offer; anything else: sale offer
    bool operator==(const SPEC_ITEM_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_ITEM_ITEM;
        f(1, "iid", &T::iid);
        f(2, "item_type", &T::item_type);
        f(3, "item_sort", &T::item_sort);
        f(4, "unlock_star_point", &T::unlock_star_point);
        f(5, "unlock_level", &T::unlock_level);
        f(6, "item_name", &T::item_name);
        f(7, "desription", &T::desription);
        f(8, "message", &T::message);
        f(9, "suggest_msg", &T::suggest_msg);
        f(10, "valid_time", &T::valid_time);
        f(11, "price_type", &T::price_type);
        f(12, "normal_price", &T::normal_price);
        f(13, "normal_cnt", &T::normal_cnt);
        f(14, "sale_price", &T::sale_price);
        f(15, "sale_cnt", &T::sale_cnt);
        f(16, "img", &T::img);
        f(17, "p_grp", &T::p_grp);
        f(18, "onsale", &T::onsale);
    }
};

struct SPEC_DAILY_REWARD_ITEM {
    int32_t dr_idx = 0;  // day number
    Text r_day;          // day of the bonus run, integer
    Text r_type;         // "item", "heart", "honey" or "ticket"
    Text r_idx;          // item id for "item"
    Text r_cnt;          // amount, integer
    bool operator==(const SPEC_DAILY_REWARD_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_DAILY_REWARD_ITEM;
        f(1, "dr_idx", &T::dr_idx);
        f(2, "r_day", &T::r_day);
        f(3, "r_type", &T::r_type);
        f(4, "r_idx", &T::r_idx);
        f(5, "r_cnt", &T::r_cnt);
    }
};

struct SPEC_PET_ITEM {
    int32_t p_idx = 0;
    Text p_name, p_type, max_lv, buy_honey, buy_ticket, is_open, is_free, is_free_time;
    bool operator==(const SPEC_PET_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_PET_ITEM;
        f(1, "p_idx", &T::p_idx);
        f(2, "p_name", &T::p_name);
        f(3, "p_type", &T::p_type);
        f(4, "max_lv", &T::max_lv);
        f(5, "buy_honey", &T::buy_honey);
        f(6, "buy_ticket", &T::buy_ticket);
        f(7, "is_open", &T::is_open);
        f(8, "is_free", &T::is_free);
        f(9, "is_free_time", &T::is_free_time);
    }
};

struct SPEC_PET_LEVEL_ITEM {
    int32_t pl_idx = 0;
    Text p_idx, p_lv, pl_skill_type, pl_skill_effect, pl_upg_honey, pl_upg_ticket, pl_desc;
    bool operator==(const SPEC_PET_LEVEL_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_PET_LEVEL_ITEM;
        f(1, "pl_idx", &T::pl_idx);
        f(2, "p_idx", &T::p_idx);
        f(3, "p_lv", &T::p_lv);
        f(4, "pl_skill_type", &T::pl_skill_type);
        f(5, "pl_skill_effect", &T::pl_skill_effect);
        f(6, "pl_upg_honey", &T::pl_upg_honey);
        f(7, "pl_upg_ticket", &T::pl_upg_ticket);
        f(8, "pl_desc", &T::pl_desc);
    }
};

struct SPEC_PACKAGE_PRICE_ITEM {
    int32_t p_idx = 0;  // package id; 1 is the starter pack
    Text price;         // dollars and cents, decimal with a point
    Text ori_price, sale_price, discount_rate;
    Text is_view;  // "1" shows the package in the store
    bool operator==(const SPEC_PACKAGE_PRICE_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_PACKAGE_PRICE_ITEM;
        f(1, "p_idx", &T::p_idx);
        f(2, "price", &T::price);
        f(3, "ori_price", &T::ori_price);
        f(4, "sale_price", &T::sale_price);
        f(5, "discount_rate", &T::discount_rate);
        f(6, "is_view", &T::is_view);
    }
};

struct SPEC_PACKAGE_ITEM_M_ITEM {
    int32_t pi_idx = 0;
    Text p_idx;      // package id, decimal text
    Text pi_type;    // "honey", "heart" or "item"
    Text pi_iid;     // item id for "item"
    Text pi_amount;  // amount, integer
    bool operator==(const SPEC_PACKAGE_ITEM_M_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_PACKAGE_ITEM_M_ITEM;
        f(1, "pi_idx", &T::pi_idx);
        f(2, "p_idx", &T::p_idx);
        f(3, "pi_type", &T::pi_type);
        f(4, "pi_iid", &T::pi_iid);
        f(5, "pi_amount", &T::pi_amount);
    }
};

struct SPEC_ITEM_PRICE_M_ITEM {
    int32_t p_idx = 0;  // offer id, sent as "p_idx" when bought
    Text p_grp, price_type, normal_price, normal_cnt, sale_price, sale_cnt;
    bool operator==(const SPEC_ITEM_PRICE_M_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = SPEC_ITEM_PRICE_M_ITEM;
        f(1, "p_idx", &T::p_idx);
        f(2, "p_grp", &T::p_grp);
        f(3, "price_type", &T::price_type);
        f(4, "normal_price", &T::normal_price);
        f(5, "normal_cnt", &T::normal_cnt);
        f(6, "sale_price", &T::sale_price);
        f(7, "sale_cnt", &T::sale_cnt);
    }
};

// Table records: one dictionary, absent until someone fills the table.
// Dic() names it for the generic codecs; kTypeKey is the record's key in
// LocalData_Serializer's type model.
#define FRIMPO_TABLE_RECORD(Name, DicName, ItemType, TypeKey, EntryKey) \
    struct Name {                                                        \
        using Item = ItemType;                                           \
        static constexpr int kTypeKey = TypeKey;                         \
        static constexpr int kEntryTypeKey = EntryKey;                   \
        std::optional<Table<ItemType>> DicName;                          \
        static constexpr auto Dic() { return &Name::DicName; }           \
        bool operator==(const Name&) const = default;                    \
        template <typename F>                                            \
        static void Fields(F&& f) {                                      \
            f(1, #DicName, &Name::DicName);                              \
        }                                                                \
    };

FRIMPO_TABLE_RECORD(SPEC_OPTION, SPEC_OPTION_Dic, SPEC_OPTION_ITEM, 1, 22)
FRIMPO_TABLE_RECORD(SPEC_GAME_MAP_M, SPEC_GAME_MAP_M_Dic, SPEC_GAME_MAP_M_ITEM, 3, 23)
FRIMPO_TABLE_RECORD(SPEC_GAME_ZONE, SPEC_GAME_ZONE_Dic, SPEC_GAME_ZONE_ITEM, 5, 24)
FRIMPO_TABLE_RECORD(SPEC_HONEY_PRICE, SPEC_HONEY_PRICE_Dic, SPEC_HONEY_PRICE_ITEM, 7, 25)
FRIMPO_TABLE_RECORD(SPEC_ITEM, SPEC_ITEM_Dic, SPEC_ITEM_ITEM, 9, 26)
FRIMPO_TABLE_RECORD(SPEC_DAILY_REWARD, SPEC_DAILY_REWARD_ITEM_Dic, SPEC_DAILY_REWARD_ITEM, 11, 27)
FRIMPO_TABLE_RECORD(SPEC_PET, SPEC_PET_ITEM_Dic, SPEC_PET_ITEM, 13, 28)
FRIMPO_TABLE_RECORD(SPEC_PET_LEVEL, SPEC_PET_LEVEL_ITEM_Dic, SPEC_PET_LEVEL_ITEM, 15, 29)
FRIMPO_TABLE_RECORD(SPEC_PACKAGE_PRICE, SPEC_PACKAGE_PRICE_Dic, SPEC_PACKAGE_PRICE_ITEM, 17, 30)
// The package contents' dictionary is spelled with a doubled S.
FRIMPO_TABLE_RECORD(SPEC_PACKAGE_ITEM_M, SSPEC_PACKAGE_ITEM_M_Dic, SPEC_PACKAGE_ITEM_M_ITEM, 18, 31)
FRIMPO_TABLE_RECORD(SPEC_ITEM_PRICE_M, SPEC_ITEM_PRICE_M_Dic, SPEC_ITEM_PRICE_M_ITEM, 19, 32)

#undef FRIMPO_TABLE_RECORD

// The old version record of older builds (eleven table versions); read once
// to convert it into FZ2::Data::DataVersionInfo.
struct DATA_VERSION_INFO {
    static constexpr int kTypeKey = 0;
    int32_t spec_option = 0, spec_game_map_m = 0, spec_game_zone = 0, spec_honey_price = 0, spec_item = 0,
            spec_daily_reward = 0, spec_pet_m = 0, spec_pet_level_m = 0, spec_package_price_m = 0,
            spec_package_item_m = 0, spec_item_price_m = 0;
    bool operator==(const DATA_VERSION_INFO&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = DATA_VERSION_INFO;
        f(1, "spec_option", &T::spec_option);
        f(2, "spec_game_map_m", &T::spec_game_map_m);
        f(3, "spec_game_zone", &T::spec_game_zone);
        f(4, "spec_honey_price", &T::spec_honey_price);
        f(5, "spec_item", &T::spec_item);
        f(6, "spec_daily_reward", &T::spec_daily_reward);
        f(7, "spec_pet_m", &T::spec_pet_m);
        f(8, "spec_pet_level_m", &T::spec_pet_level_m);
        f(9, "spec_package_price_m", &T::spec_package_price_m);
        f(10, "spec_package_item_m", &T::spec_package_item_m);
        f(11, "spec_item_price_m", &T::spec_item_price_m);
    }
};

}  // namespace Tarnwick::LocalData
