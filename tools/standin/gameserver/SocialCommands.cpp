// The friends layer: rankings, gifts and requests, invitations, the message
// centre. Only accounts of the social network take part; friends are named by
// their social-network ids.
#include <algorithm>
#include <map>

#include "tools/standin/core/Admin.h"
#include "tools/standin/gameserver/GameServer.h"
#include "tools/standin/social/SocialService.h"

namespace standin::gameserver {

namespace {

// Splits a comma list, trims spaces, and drops empty and repeated ids while keeping the order: "a,
// b,,a" gives a and b. Callers rely on this to handle each friend once per request.
std::vector<std::string> Ids(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    // start may equal the size after a trailing comma. substr then gives an empty id, no further
    // comma is found and the loop ends.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string id = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!id.empty() && id.front() == ' ') id.erase(id.begin());
        while (!id.empty() && id.back() == ' ') id.pop_back();
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Reads the account without a check, so it needs a call that has one. On false the commands still
// send their usual answer, only with nothing in it.
bool Social(Call& call) {
    if (call.account->provider == "FACEBOOK") return true;
    call.Log("not a social-network account: nothing done");
    return false;
}

bool KnownType(const std::string& type) { return type == "heart" || type == "ticket" || type == "key"; }

// The gate in front of the player, or the next one.
int64_t HeadmostZone(const Player& player) {
    // Ten levels make a stage: gid 1 to 10 give 1 and gid 15 gives 2. At gid 21 the stage is 3,
    // but the player stands at the gate behind level 20, so the zone is 2.
    const int64_t stage = (player.gid - 1) / 10 + 1;
    // Level 1 also ends in 1 but has no gate before it, hence the test for gid above 1.
    const bool atGate = player.gid > 1 && player.gid % 10 == 1;
    return atGate ? stage - 1 : stage;
}

OrderedJson GameRank(Call& call) {
    const std::string gid = call.Field("gid");
    OrderedJson rank = OrderedJson::array();
    if (Social(call)) {
        std::vector<std::pair<std::string, int64_t>> scores;
        auto ids = Ids(call.Field("app_users"));
        // The asking player is ranked too, even when the request does not list them.
        if (std::find(ids.begin(), ids.end(), call.account->identifier) == ids.end())
            ids.push_back(call.account->identifier);
        for (const auto& id : ids) {
            auto f = call.store.FindAccount("FACEBOOK", id);
            if (!f) {
                // A seeded friend who never logged in here: a score of its
                // own for each level below its seeded level.
                const int64_t level = standin::social::SeededLevelOf(call.ctx.db, id);
                const int64_t asked = TextInt(gid, 0);
                if (level > asked && asked > 0) {
                    // An FNV-1a hash of the id and level gives the same score on every request
                    // without storing anything. Scores run from 1000 to 90990 in steps of 10.
                    uint32_t h = 2166136261u;
                    for (unsigned char c : id + ":" + gid) h = (h ^ c) * 16777619u;
                    scores.emplace_back(id, 1000 + static_cast<int64_t>(h % 9000) * 10);
                }
                continue;
            }
            for (const auto& r : call.store.LoadResults(f->id))
                if (std::to_string(r.gid) == gid) scores.emplace_back(id, r.bestScore);
        }
        // The stable sort leaves equal scores in the order of the request, so the ranking does not
        // change between two identical calls.
        std::stable_sort(scores.begin(), scores.end(), [](auto& x, auto& y) { return x.second > y.second; });
        for (auto& [id, score] : scores) rank.push_back({{"uid", id}, {"score", std::to_string(score)}});
    }
    return OrderedJson{{"rank", rank}, {"gid", gid}};
}

OrderedJson GiftSend(Call& call) {
    OrderedJson sent = OrderedJson::array();
    const std::string action = call.Field("action_type");
    const std::string type = call.Field("send_type");
    if (Social(call) && (action == "req" || action == "send") && KnownType(type)) {
        for (const auto& to : Ids(call.Field("s_uid"))) {
            // A player cannot send to themselves; such an id is passed over and is missing from
            // the answer's send_uid.
            if (to == call.account->identifier) continue;
            call.store.AddMessage(to, call.account->identifier, action, type, call.now);
            // Sending what a friend asked for answers the request.
            if (action == "send") call.store.ConsumeMessages(call.account->identifier, to, "req", type, call.now);
            sent.push_back(to);
        }
    } else {
        call.Log("refused: action \"" + action + "\", type \"" + type + "\"");
    }
    return OrderedJson{{"send_uid", sent}};
}

OrderedJson GiftGet(Call& call) {
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    OrderedJson zoneAnswer = OrderedJson::object();
    const std::string type = call.Field("send_type");
    if (Social(call) && call.Field("action_type") == "rev" && KnownType(type)) {
        // Counts friends, not messages: ConsumeMessages uses up all matching gifts of one friend
        // at once, and together they count as one.
        int64_t senders = 0;
        std::optional<Zone> zone;
        for (const auto& from : Ids(call.Field("s_uid"))) {
            // Only a gift that was sent is received.
            if (call.store.ConsumeMessages(a.identifier, from, "send", type, call.now) == 0) {
                call.Log("no " + type + " from " + from + " to receive");
                continue;
            }
            ++senders;
            if (type == "key") {
                const int64_t zid = HeadmostZone(player);
                // The zone is loaded for the first key and then kept, so several keys in one
                // request add up in the same copy. If there is no row yet, the gate's waiting time
                // starts with this gift.
                if (!zone) zone = call.store.LoadZone(a.id, zid).value_or(Zone{zid, false, call.now, {}});
                zone->giftSenders.push_back(from);
            }
        }
        // Three friends' tickets give 15. A received heart changes nothing in the stored player;
        // its message is just marked as used.
        if (type == "ticket") player.ticket += 5 * senders;
        if (zone) {
            call.store.SaveZone(a.id, *zone);
            zoneAnswer = ZoneAnswer(call, *zone);
        }
        call.store.SavePlayer(a.id, player);
    }
    return OrderedJson{{"myinfo", MyInfo(call, player)}, {"game_zone", zoneAnswer}};
}

OrderedJson Invite(Call& call) {
    // The ids are stored as the text that was sent, without splitting or checking.
    if (Social(call)) call.store.AddInvite(call.account->id, call.Field("ids"), call.now);
    return OrderedJson::object();
}

// Gathers the pending messages into one entry for each pair of action and type, naming each sender
// once. Two heart gifts from a and one from b become a single entry with a and b.
OrderedJson Message(Call& call) {
    OrderedJson list = OrderedJson::array();
    if (Social(call)) {
        // The map sorts its keys, so this list remembers in which order the groups first appeared.
        std::vector<std::pair<std::string, std::string>> order;
        std::map<std::pair<std::string, std::string>, std::vector<std::string>> groups;
        for (const auto& m : call.store.PendingMessages(call.account->identifier)) {
            auto key = std::make_pair(m.action, m.type);
            if (!groups.count(key)) order.push_back(key);
            auto& from = groups[key];
            if (std::find(from.begin(), from.end(), m.from) == from.end()) from.push_back(m.from);
        }
        for (const auto& key : order)
            list.push_back({{"action", key.first}, {"type", key.second}, {"send_uid", groups[key]}});
    }
    return OrderedJson{{"msg", list}};
}

}  // namespace

// The handler keeps references to ctx and store, so both must outlive the server.
void RegisterSocialAdmin(httplib::Server& server, Context& ctx, Store& store) {
    // Test set-up (loopback only): pending messages for a player,
    // {"to":"<social id>","from":["id",..],"action":"send"|"req","type":"heart"|"key"|"ticket"}.
    server.Post("/standin/gameserver/messages", [&ctx, &store](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        // Parsing without exceptions yields a discarded value on bad JSON. That is no object, so
        // the test below ends in a 400; is_object has to come first because value() throws on
        // anything else.
        auto body = nlohmann::json::parse(req.body, nullptr, false);
        const bool ok = body.is_object() && body.value("to", nlohmann::json()).is_string() &&
                        body.value("from", nlohmann::json()).is_array() &&
                        (body.value("action", "") == "send" || body.value("action", "") == "req") &&
                        KnownType(body.value("type", ""));
        if (!ok) {
            res.status = 400;
            res.set_content("{\"error\":\"to, from, action, type\"}", "application/json");
            return;
        }
        // The lock is taken before the transaction and, as locals are destroyed in reverse order,
        // released after it. Other holders of dbMutex therefore do not run in the middle of it.
        std::lock_guard lock(ctx.dbMutex);
        Transaction tx(ctx.db);
        for (const auto& from : body["from"])
            if (from.is_string())
                store.AddMessage(body["to"], from.get<std::string>(), body["action"], body["type"], ctx.clock.Now());
        tx.Commit();
        res.set_content("{}", "application/json");
    });
}

void AddSocialCommands(CommandTable& t) {
    t["game_rank"] = {true, GameRank};
    t["gift_send"] = {true, GiftSend};
    t["gift_get"] = {true, GiftGet};
    t["invite"] = {true, Invite};
    t["message"] = {true, Message};
}

}  // namespace standin::gameserver
