#pragma once
// The player's own records: profile, local lives and boosters, results per
// level, gates, friends, daily bonus, pets and purchases. USER_INFO is
// stored as Protocol Buffers (field numbers below); every other record as one
// JSON object with exactly these member names in this order. Most counts and
// times are text, also where they hold numbers; the integer fields of
// USER_INFO, LOCAL_INFO and PurchaseHistory are the exceptions. Times are
// whole seconds.
#include "data/records/RecordTypes.h"

namespace Tarnwick::LocalData {

struct USER_INFO {
    static constexpr int kTypeKey = 21;
    Text uid;             // the player's user id on the game server
    int32_t gid = 0;      // frontier level: the highest level that is open
    int32_t star_point = 0;
    int32_t ticket = 0;     // tokens
    int32_t max_heart = 0;  // lives at which the refill stops
    Text fb_credit;         // honey, integer in decimal text
    int32_t like_app = 0;
    Text start_unix_time;
    Text message;  // unread messages, integer
    bool operator==(const USER_INFO&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = USER_INFO;
        f(1, "uid", &T::uid);
        f(2, "gid", &T::gid);
        f(3, "star_point", &T::star_point);
        f(4, "ticket", &T::ticket);
        f(5, "max_heart", &T::max_heart);
        f(6, "fb_credit", &T::fb_credit);
        f(7, "like_app", &T::like_app);
        f(8, "start_unix_time", &T::start_unix_time);
        f(9, "message", &T::message);
    }
};

// Lives and boosters on this device. item_1 to item_5 count the items 9
// (rainbow), 7 (long aim guide), 8 (hammer), 10 (swatter) and 13 (fireball).
struct LOCAL_INFO {
    Text player_id;  // social-network user id, "-1" when not logged in there
    Text uid;
    int32_t heart = 0;
    int32_t heart_process_time = 0;    // seconds until the next life
    int32_t heart_unlimited_time = 0;  // seconds of unlimited lives left
    int32_t item_1 = 0, item_2 = 0, item_3 = 0, item_4 = 0, item_5 = 0;
    bool isOnGate = false;  // the player stands before a closed gate

    // True when a level may start: a life or unlimited time is left.
    bool IsAbleToStart() const { return heart > 0 || heart_unlimited_time > 0; }
    // Spends a life unless unlimited time runs; false when there is none.
    bool UseHeart() {
        if (heart_unlimited_time > 0) return true;
        if (heart > 0) {
            --heart;
            return true;
        }
        return false;
    }
    // No upper bound: the lives timer simply stops above max_heart.
    void AddHeart(int32_t count) { heart += count; }
    void SetHeart(int32_t count) { heart = count; }
    void AddFreeHeartTime(int32_t seconds) { heart_unlimited_time += seconds; }

    bool operator==(const LOCAL_INFO&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = LOCAL_INFO;
        f(0, "player_id", &T::player_id);
        f(0, "uid", &T::uid);
        f(0, "heart", &T::heart);
        f(0, "heart_process_time", &T::heart_process_time);
        f(0, "heart_unlimited_time", &T::heart_unlimited_time);
        f(0, "item_1", &T::item_1);
        f(0, "item_2", &T::item_2);
        f(0, "item_3", &T::item_3);
        f(0, "item_4", &T::item_4);
        f(0, "item_5", &T::item_5);
        f(0, "isOnGate", &T::isOnGate);
    }
};

struct USER_GAME_ITEM {
    Text gid, best_score, star_point;
    bool operator==(const USER_GAME_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "gid", &USER_GAME_ITEM::gid);
        f(0, "best_score", &USER_GAME_ITEM::best_score);
        f(0, "star_point", &USER_GAME_ITEM::star_point);
    }
};

// Results per level, keyed by the level number in decimal.
struct USER_GAME {
    std::optional<TextDictionary<USER_GAME_ITEM>> USER_GAME_Dic;
    bool operator==(const USER_GAME&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "USER_GAME_Dic", &USER_GAME::USER_GAME_Dic);
    }
};

struct USER_GAME_ZONE_ITEM {
    Text zid;
    Text stage_unlock;  // "1" when the gate is open
    Text open_key_cnt;  // keys that open the gate
    Text freekey_time;  // seconds until the next free key
    Text key_cnt;       // keys collected
    std::optional<std::vector<Text>> send_uid;  // one slot per key: sender, "0" empty, "-1" by the game
    bool operator==(const USER_GAME_ZONE_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = USER_GAME_ZONE_ITEM;
        f(0, "zid", &T::zid);
        f(0, "stage_unlock", &T::stage_unlock);
        f(0, "open_key_cnt", &T::open_key_cnt);
        f(0, "freekey_time", &T::freekey_time);
        f(0, "key_cnt", &T::key_cnt);
        f(0, "send_uid", &T::send_uid);
    }
};

// The gates, keyed by the gate's stage number in decimal.
struct USER_GAME_ZONE {
    std::optional<TextDictionary<USER_GAME_ZONE_ITEM>> USER_GAME_ZONE_Dic;
    bool operator==(const USER_GAME_ZONE&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "USER_GAME_ZONE_Dic", &USER_GAME_ZONE::USER_GAME_ZONE_Dic);
    }
};

struct USER_APP_FRIENDS_ITEM {
    Text uid, gid, star_point, fb_name, fb_imgsrc;
    bool operator==(const USER_APP_FRIENDS_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = USER_APP_FRIENDS_ITEM;
        f(0, "uid", &T::uid);
        f(0, "gid", &T::gid);
        f(0, "star_point", &T::star_point);
        f(0, "fb_name", &T::fb_name);
        f(0, "fb_imgsrc", &T::fb_imgsrc);
    }
};

// Friends who also play, keyed by user id.
struct USER_APP_FRIENDS {
    std::optional<TextDictionary<USER_APP_FRIENDS_ITEM>> USER_APP_FRIENDS_Dic;
    bool operator==(const USER_APP_FRIENDS&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "USER_APP_FRIENDS_Dic", &USER_APP_FRIENDS::USER_APP_FRIENDS_Dic);
    }
};

struct USER_DAILY_REWARD {
    Text days;   // current day of the bonus run
    Text r_get;  // "0" while today's reward is not collected
    bool operator==(const USER_DAILY_REWARD&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "days", &USER_DAILY_REWARD::days);
        f(0, "r_get", &USER_DAILY_REWARD::r_get);
    }
};

// Pets whose free trial was started, as decimal ids without repeats.
struct USER_PET_FREE {
    std::optional<std::vector<Text>> USER_PET_FREE_List;
    bool operator==(const USER_PET_FREE&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "USER_PET_FREE_List", &USER_PET_FREE::USER_PET_FREE_List);
    }
};

struct LOCAL_PET_ITEM {
    Text p_idx;
    Text p_lv;           // "0": not owned
    Text free_end_time;  // seconds of free trial left, "0" when none runs
    bool operator==(const LOCAL_PET_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "p_idx", &LOCAL_PET_ITEM::p_idx);
        f(0, "p_lv", &LOCAL_PET_ITEM::p_lv);
        f(0, "free_end_time", &LOCAL_PET_ITEM::free_end_time);
    }
};

// The pets on this device (not per user), keyed by pet id in decimal.
struct LOCAL_PET {
    std::optional<TextDictionary<LOCAL_PET_ITEM>> LOCAL_PET_Dic;
    bool operator==(const LOCAL_PET&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "LOCAL_PET_Dic", &LOCAL_PET::LOCAL_PET_Dic);
    }
};

struct FB_FRIENDS_ITEM {
    Text id, name, first_name, url;
    bool operator==(const FB_FRIENDS_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "id", &FB_FRIENDS_ITEM::id);
        f(0, "name", &FB_FRIENDS_ITEM::name);
        f(0, "first_name", &FB_FRIENDS_ITEM::first_name);
        f(0, "url", &FB_FRIENDS_ITEM::url);
    }
};
using FB_INVITABLE_FRIENDS_ITEM = FB_FRIENDS_ITEM;

// Social-network friends, keyed by their social-network id.
struct FB_FRIENDS {
    std::optional<TextDictionary<FB_FRIENDS_ITEM>> FB_FRIENDS_Dic;
    bool operator==(const FB_FRIENDS&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "FB_FRIENDS_Dic", &FB_FRIENDS::FB_FRIENDS_Dic);
    }
};

struct FB_INVITABLE_FRIENDS {
    std::optional<TextDictionary<FB_INVITABLE_FRIENDS_ITEM>> FB_INVITABLE_FRIENDS_Dic;
    bool operator==(const FB_INVITABLE_FRIENDS&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "FB_INVITABLE_FRIENDS_Dic", &FB_INVITABLE_FRIENDS::FB_INVITABLE_FRIENDS_Dic);
    }
};

struct GAME_RANK_ITEM {
    Text uid, score;
    bool operator==(const GAME_RANK_ITEM&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "uid", &GAME_RANK_ITEM::uid);
        f(0, "score", &GAME_RANK_ITEM::score);
    }
};

// The ranking of one level, keyed by user id.
struct GAME_RANK {
    std::optional<TextDictionary<GAME_RANK_ITEM>> GAME_RANK_Dic;
    bool operator==(const GAME_RANK&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "GAME_RANK_Dic", &GAME_RANK::GAME_RANK_Dic);
    }
};

struct PurchaseHistory {
    int32_t SID = 0;
    int32_t Price = 0;  // hundredths of a dollar
    Text Type;
    bool operator==(const PurchaseHistory&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "SID", &PurchaseHistory::SID);
        f(0, "Price", &PurchaseHistory::Price);
        f(0, "Type", &PurchaseHistory::Type);
    }
};

using PurchaseHistoryList = std::vector<std::optional<PurchaseHistory>>;

}  // namespace Tarnwick::LocalData
