#pragma once
// One player of the older product (coins, chips and slots): the player
// (kind 0), a friend (kind 1) or another player (kind 2), built from the
// texts of an XML reply's attributes.
#include <cstdint>
#include <map>
#include <string>

namespace FZ2::Legacy {

using XmlMap = std::map<std::string, std::string>;

class c_user {
public:
    static constexpr int kPlayer = 0;
    static constexpr int kFriend = 1;
    static constexpr int kOther = 2;

    c_user() = default;
    // Reads the member texts by name; numbers are converted (exp and coin as
    // 64-bit), an absent text counts as empty (0), a text that is not a
    // number counts as 0 with a warning line. Every kind reads the profile
    // members; then kind 2 keeps "mid" as unique_id only; kind 1 reads
    // sendable ("collect_left_time" is "1") and waiting (the
    // "collect_chips" text) and stops; the others read neighbor_count, mid,
    // uid, (kind 0) like, then collect_left_time, collect_chips and
    // have_purchase.
    c_user(int kind, const XmlMap& texts);

    // Sets the profile members the my-info reply carries (mid, uid, locale,
    // sex, age, exp, level, coin, fb_fname, fb_name, fb_imgsrc, like_app,
    // lobby_freespin, total_spend, total_gain, slot_last_mid, is_vip,
    // achieve_count, invite_success, freespin_reward_date, reg_date,
    // last_access_date, visit_count) from the texts present.
    void ApplyProfile(const XmlMap& texts);

    int kind = kPlayer;
    int32_t mid = 0;
    std::string uid;
    std::string unique_id;
    std::string cid;
    std::string locale;
    std::string sex;
    int32_t age = 0;
    int64_t exp = 0;
    int32_t level = 0;
    int64_t coin = 0;
    std::string fb_fname;
    std::string fb_name;
    std::string fb_imgsrc;
    int32_t like_app = 0;
    int32_t lobby_freespin = 0;
    int32_t total_spend = 0;
    int32_t total_gain = 0;
    int32_t slot_last_mid = 0;
    int32_t vip_left_time = 0;
    int32_t is_vip = 0;
    int32_t achieve_count = 0;
    int32_t invite_success = 0;
    std::string freespin_reward_date;
    std::string reg_date;
    std::string last_access_date;
    int32_t visit_count = 0;
    int32_t neighbor_count = 0;
    int32_t like = 0;
    int32_t collect_left_time = 0;
    int32_t collect_chips = 0;
    int32_t have_purchase = 0;
    bool sendable = false;
    std::string waiting;
};

// Whole-number texts of the older replies: empty gives 0; a text that is not
// a number in range gives 0 with a warning line naming the member.
int32_t ToInt32(const std::string& text, const char* member);
int64_t ToInt64(const std::string& text, const char* member);

}  // namespace FZ2::Legacy
