/*
 * Builds and updates player records from the attribute texts of a parsed reply. The constructor
 * makes a whole record and reads more or fewer members by kind, while ApplyProfile overwrites an
 * existing record with just the texts that are present. Both look texts up by name and convert
 * numbers through ToNumber, which falls back to 0 instead of failing.
 */
#include "net/legacy/c_user.h"

#include <charconv>

#include "app/util/Log.h"

namespace FZ2::Legacy {
namespace {

template <class T>
T ToNumber(const std::string& text, const char* member) {
    // Absent members arrive here as empty text, so they give 0 without a warning.
    if (text.empty()) return 0;
    T value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars does not accept a leading plus sign.
    if (*begin == '+') ++begin;
    auto [at, error] = std::from_chars(begin, end, value);
    // The whole text must be used up and fit the type: "12a" stops at the "a", and "2147483648" is
    // out of range for 32 bits, so both give 0.
    if (error != std::errc() || at != end) {
        Voxtel::Util::Log::Warning(std::string("[c_user] \"") + member + "\" is not a whole number: \"" + text +
                                   "\"; 0 is used.");
        return 0;
    }
    return value;
}

std::string Text(const XmlMap& texts, const char* member) {
    auto it = texts.find(member);
    return it == texts.end() ? std::string() : it->second;
}

}  // namespace

int32_t ToInt32(const std::string& text, const char* member) { return ToNumber<int32_t>(text, member); }
int64_t ToInt64(const std::string& text, const char* member) { return ToNumber<int64_t>(text, member); }

c_user::c_user(int kind_, const XmlMap& t) : kind(kind_) {
    auto i32 = [&](const char* m) { return ToInt32(Text(t, m), m); };
    cid = Text(t, "cid");
    locale = Text(t, "locale");
    sex = Text(t, "sex");
    age = i32("age");
    exp = ToInt64(Text(t, "exp"), "exp");
    level = i32("level");
    coin = ToInt64(Text(t, "coin"), "coin");
    fb_fname = Text(t, "fb_fname");
    fb_name = Text(t, "fb_name");
    fb_imgsrc = Text(t, "fb_imgsrc");
    like_app = i32("like_app");
    lobby_freespin = i32("lobby_freespin");
    total_spend = i32("total_spend");
    total_gain = i32("total_gain");
    slot_last_mid = i32("slot_last_mid");
    vip_left_time = i32("vip_left_time");
    is_vip = i32("is_vip");
    achieve_count = i32("achieve_count");
    invite_success = i32("invite_success");
    freespin_reward_date = Text(t, "freespin_reward_date");
    reg_date = Text(t, "reg_date");
    last_access_date = Text(t, "last_access_date");
    visit_count = i32("visit_count");

    // The id is kept as text here, and the numeric mid stays 0.
    if (kind == kOther) {
        unique_id = Text(t, "mid");
        return;
    }
    if (kind == kFriend) {
        // Only the exact text "1" counts as true. The numeric collect_left_time and collect_chips
        // of a friend stay 0, as the texts under those names feed sendable and waiting instead.
        sendable = Text(t, "collect_left_time") == "1";
        waiting = Text(t, "collect_chips");
        return;
    }
    neighbor_count = i32("neighbor_count");
    mid = i32("mid");
    uid = Text(t, "uid");
    if (kind == kPlayer) like = i32("like");
    collect_left_time = i32("collect_left_time");
    collect_chips = i32("collect_chips");
    have_purchase = i32("have_purchase");
}

// Unlike in the constructor, an absent text leaves the member alone: with coin at 500, a reply
// without "coin" keeps 500, but an empty or malformed one sets 0. Members not listed here, such as
// cid, vip_left_time and the collect values, keep what they had.
void c_user::ApplyProfile(const XmlMap& t) {
    auto has = [&](const char* m) { return t.count(m) != 0; };
    auto i32 = [&](const char* m, int32_t& field) {
        if (has(m)) field = ToInt32(Text(t, m), m);
    };
    auto str = [&](const char* m, std::string& field) {
        if (has(m)) field = Text(t, m);
    };
    i32("mid", mid);
    str("uid", uid);
    str("locale", locale);
    str("sex", sex);
    i32("age", age);
    if (has("exp")) exp = ToInt64(Text(t, "exp"), "exp");
    i32("level", level);
    if (has("coin")) coin = ToInt64(Text(t, "coin"), "coin");
    str("fb_fname", fb_fname);
    str("fb_name", fb_name);
    str("fb_imgsrc", fb_imgsrc);
    i32("like_app", like_app);
    i32("lobby_freespin", lobby_freespin);
    i32("total_spend", total_spend);
    i32("total_gain", total_gain);
    i32("slot_last_mid", slot_last_mid);
    i32("is_vip", is_vip);
    i32("achieve_count", achieve_count);
    i32("invite_success", invite_success);
    str("freespin_reward_date", freespin_reward_date);
    str("reg_date", reg_date);
    str("last_access_date", last_access_date);
    i32("visit_count", visit_count);
}

}  // namespace FZ2::Legacy
