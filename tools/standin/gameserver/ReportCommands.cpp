// The game's reports ("gs", "ge", "ui", "ot", "es", "ck") and the shared
// answer parts: the profile and the zones with their keys.
#include <algorithm>

#include "tools/standin/gameserver/GameServer.h"

namespace standin::gameserver {

namespace {

// Numbers and text are made alike, so that the callers compare strings alone: "gid":12 and
// "gid":"12" both give "12". An absent member, a fraction, a boolean or a nested value gives an
// empty string.
std::string Member(const nlohmann::json& r, const char* name) {
    auto it = r.find(name);
    if (it == r.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return {};
}

// The state of one gate as KeysOf works it out; nothing here is stored. slots has exactly open
// entries, and nextKeyIn stays 0 once the gate has all its keys.
struct ZoneKeys {
    int64_t open = 1;
    int64_t keys = 0;
    int64_t nextKeyIn = 0;
    std::vector<std::string> slots;
};

// Keys of a locked gate: friends' keys first, then one per waiting time since
// the first check at the gate, never more than the gate needs.
ZoneKeys KeysOf(Call& call, const Zone& zone) {
    ZoneKeys k;
    const nlohmann::json* row = call.tables.Row("SPEC_GAME_ZONE", static_cast<int32_t>(zone.zid));
    // A zone without a table row needs 3 keys at 3600 seconds each. The lower bound of 1 keeps a
    // zero in the table from making a gate that needs no key.
    k.open = std::max<int64_t>(1, row ? Tables::Int(*row, "open_key_cnt", 3) : 3);
    int64_t wait = row ? Tables::Int(*row, "key_waiting_time", 3600) : 3600;
    // wait is a divisor twice below, so zero must not get through.
    if (wait <= 0) wait = 1;
    const int64_t gifts = std::min<int64_t>(k.open, static_cast<int64_t>(zone.giftSenders.size()));
    int64_t timeKeys = 0;
    // A doorTime of 0 means the gate was not checked yet, so no time has run for it.
    if (zone.doorTime > 0 && call.now >= zone.doorTime) timeKeys = (call.now - zone.doorTime) / wait;
    if (zone.unlocked) {
        k.keys = k.open;
    } else {
        k.keys = std::min(k.open, gifts + timeKeys);
        // With a wait of 3600, doorTime 1000 and now 9000, 8000 seconds have passed: two time
        // keys, and the next one in 3600 - 800 = 2800. Before the first check the full wait is
        // shown.
        if (k.keys < k.open)
            k.nextKeyIn = zone.doorTime > 0 ? wait - ((call.now - zone.doorTime) % wait) : wait;
    }
    // One slot for each key needed: the sender's id for a gift, "-1" for a key that came by time,
    // "0" for one still to come. A gate of 3 with one gift and one time key gives the sender,
    // "-1", "0".
    for (int64_t i = 0; i < k.open; ++i) {
        if (i < gifts)
            k.slots.push_back(zone.giftSenders[static_cast<size_t>(i)]);
        else if (i < k.keys)
            k.slots.push_back("-1");
        else
            k.slots.push_back("0");
    }
    return k;
}

// The thresholds are tried from the highest down, so a score of 2500 against the defaults gives 2.
// The defaults stand when the level has no row or its row has no positive threshold.
int64_t StarsFor(Call& call, int64_t gid, int64_t score) {
    const nlohmann::json* row = call.tables.Row("SPEC_GAME_MAP_M", static_cast<int32_t>(gid));
    int64_t t[3] = {1000, 2000, 3000};
    if (row) {
        int64_t a = Tables::Int(*row, "star_point_1", 0), b = Tables::Int(*row, "star_point_2", 0),
                c = Tables::Int(*row, "star_point_3", 0);
        if (a > 0 || b > 0 || c > 0) t[0] = a, t[1] = b, t[2] = c;
    }
    return score >= t[2] ? 3 : score >= t[1] ? 2 : score >= t[0] ? 1 : 0;
}

// The tokens a won level pays for its stars: the level row's star_reward_1..3,
// as the game adds them on its completed popup (on every win, replays too).
int64_t TokensFor(Call& call, int64_t gid, int64_t stars) {
    if (stars < 1 || stars > 3) return 0;
    const nlohmann::json* row = call.tables.Row("SPEC_GAME_MAP_M", static_cast<int32_t>(gid));
    if (!row) return 0;
    return std::max<int64_t>(0, Tables::Int(*row, "star_reward_" + std::to_string(stars), 0));
}

// Each entry of the list is recorded before it is judged, so refused ones are on record too. A bad
// entry turns the shared result to "0" but does not stop the ones after it. One copy of the player
// is carried through the list and gathers the changes of all won levels.
OrderedJson GameData(Call& call) {
    const std::string raw = call.Field("game_data");
    auto list = ParseOutsideJson(raw);
    if (!list.is_array()) {
        call.Log("game_data is not a JSON list (or nested deeper than " + std::to_string(kMaxJsonDepth) +
                 "): recorded as it came");
        call.store.AddReport(&*call.account, nlohmann::json::object(), raw, call.now);
        return OrderedJson{{"event", OrderedJson::array()}, {"result", "0"}};
    }
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    bool playerChanged = false;
    OrderedJson zones = OrderedJson::array();
    std::string result = "1";
    OrderedJson event = OrderedJson::object();
    for (const auto& r : list) {
        if (!r.is_object()) {
            call.store.AddReport(&a, nlohmann::json::object(), r.dump(), call.now);
            result = "0";
            continue;
        }
        call.store.AddReport(&a, r, r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), call.now);
        const std::string pt = Member(r, "pt");
        const int64_t gid = TextInt(Member(r, "gid"), 0);
        int64_t newStars = 0;
        if (pt == "ge" && Member(r, "result") == "1" && gid > 0) {
            int64_t score = TextInt(Member(r, "score"), 0);
            Store::Result res{gid, std::max<int64_t>(0, score), StarsFor(call, gid, score)};
            // The old stars must be read before SaveResult raises the stored row. Going from 1
            // star to 3 gives 2 new ones; a replay with 2 stars after a 3 gives 0.
            int64_t starsBefore = 0;
            for (const auto& g : call.store.LoadResults(a.id))
                if (g.gid == gid) starsBefore = g.starPoint;
            newStars = std::max<int64_t>(0, res.starPoint - starsBefore);
            call.store.SaveResult(a.id, res);
            player.ticket += TokensFor(call, gid, res.starPoint);
            // Only a win on the player's current level moves the player on; replays of earlier
            // levels leave gid alone.
            if (gid == player.gid) player.gid = gid + 1;
            // The total is summed anew from the stored results, after the save, so a replay cannot
            // count its stars twice.
            player.starPoint = 0;
            for (const auto& g : call.store.LoadResults(a.id)) player.starPoint += g.starPoint;
            playerChanged = true;
        }
        if (pt == "ge" || pt == "es") {
            // LiveEventReport is given the call and not this copy of the player, so pending
            // changes are written before it runs.
            if (playerChanged) call.store.SavePlayer(a.id, player);
            playerChanged = false;
            OrderedJson e = LiveEventReport(call, r, pt, gid, newStars);
            // The answers of several entries are merged into one object; where keys repeat, the
            // later entry wins.
            for (auto& [k, v] : e.items()) event[k] = v;
        }
        if (pt == "ck") {
            const int64_t zid = TextInt(Member(r, "zid"), 0);
            if (zid <= 0) {
                result = "0";
                continue;
            }
            Zone zone = call.store.LoadZone(a.id, zid).value_or(Zone{zid, false, 0, {}});
            // The first check starts the waiting time. Later checks must leave doorTime as it is,
            // or the wait would begin again each time.
            if (zone.doorTime == 0) {
                zone.doorTime = call.now;
                call.store.SaveZone(a.id, zone);
            }
            zones.push_back(ZoneAnswer(call, zone));
        } else if (pt == "ot") {
            // Never answered with a zone: an open zone in the answer would
            // make the game report the unlock again.
            const int64_t zid = TextInt(Member(r, "zid"), 0);
            // A zone row comes from an earlier "ck" or from a key received as a gift; without one
            // there is nothing to unlock.
            auto zone = call.store.LoadZone(a.id, zid);
            if (!zone) {
                call.Log("unlock of zone " + std::to_string(zid) + " without a key check: refused");
                result = "0";
                continue;
            }
            ZoneKeys keys = KeysOf(call, *zone);
            if (keys.keys < keys.open) {
                call.Log("unlock of zone " + std::to_string(zid) + " with " + std::to_string(keys.keys) + " of " +
                         std::to_string(keys.open) + " keys: refused");
                result = "0";
                continue;
            }
            zone->unlocked = true;
            call.store.SaveZone(a.id, *zone);
        }
    }
    if (playerChanged) call.store.SavePlayer(a.id, player);
    // Without event data the answer holds an empty list, not an empty object, and game_zone is
    // left out altogether when no gate was checked.
    OrderedJson answer{{"event", event.empty() ? OrderedJson::array() : event}};
    if (!zones.empty()) answer["game_zone"] = zones;
    answer["result"] = result;
    return answer;
}

}  // namespace

OrderedJson ZoneAnswer(Call& call, const Zone& zone) {
    ZoneKeys k = KeysOf(call, zone);
    return OrderedJson{{"zid", std::to_string(zone.zid)},
                       {"stage_unlock", zone.unlocked ? "1" : "0"},
                       {"open_key_cnt", std::to_string(k.open)},
                       {"freekey_time", std::to_string(k.nextKeyIn)},
                       {"key_cnt", std::to_string(k.keys)},
                       {"send_uid", k.slots}};
}

int PendingMessageCount(Call& call) {
    // Messages are addressed to social-network ids, so an account of another provider has none to
    // count.
    if (!call.account || call.account->provider != "FACEBOOK") return 0;
    return static_cast<int>(call.store.PendingMessages(call.account->identifier).size());
}

// The values come from the player passed in, not from the database, so a caller hands over its
// changed copy to show the new state. The message count alone is read afresh.
OrderedJson MyInfo(Call& call, const Player& p) {
    return OrderedJson{{"uid", call.account->uid},
                       {"gid", std::to_string(p.gid)},
                       {"star_point", std::to_string(p.starPoint)},
                       {"ticket", std::to_string(p.ticket)},
                       {"max_heart", std::to_string(p.maxHeart)},
                       {"fb_credit", std::to_string(p.honey)},
                       {"like_app", std::to_string(p.likeApp)},
                       {"start_unix_time", std::to_string(p.startUnixTime)},
                       {"message", std::to_string(PendingMessageCount(call))},
                       {"wdate", std::to_string(p.wdate)},
                       {"user_type", p.userType}};
}

void AddReportCommands(CommandTable& t) { t["game_data"] = {true, GameData}; }

}  // namespace standin::gameserver
