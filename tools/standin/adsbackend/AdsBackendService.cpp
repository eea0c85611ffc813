/*
 * Serves configured ad items and grants rewards for them, keeping per-player cool-downs in the
 * database. The loadInfo handler reads the JSON document, adds time_remain from the player's
 * granted claims and returns it; requestAdReward reads the same document again and checks the
 * claim against it before writing a row to ab_claims. That table is the shared state: a granted
 * row written by one handler drives the countdown shown by the other. Handlers apply faults first,
 * then hold dbMutex for the rest of the request, because the record helper and the claim check
 * both rely on the caller holding it.
 */
#include "tools/standin/adsbackend/AdsBackendService.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/standin/core/Http.h"

namespace standin::adsbackend {

namespace {

using Json = nlohmann::ordered_json;

// The replace handler turns invalid UTF-8 into the replacement character instead of throwing. That
// matters because loadInfo echoes query values, which can hold arbitrary bytes.
void JsonAnswer(httplib::Response& res, const Json& body, int status = 200) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

// The editable document: {"monetization": {"items": {...}}, ...}; none
// (with a log line) when the file is missing or damaged.
std::optional<Json> ReadDocument(const Context& ctx) {
    std::ifstream in(ctx.options.adsItems);
    if (!in) {
        ctx.Log("adsbackend: cannot read " + ctx.options.adsItems);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error or an empty file gives a discarded value, which
    // the next test turns into nullopt.
    Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        ctx.Log("adsbackend: " + ctx.options.adsItems + " is not a JSON object");
        return std::nullopt;
    }
    return doc;
}

// Returns a pointer into doc, or nullptr when either level is missing or not an object. The
// pointer is valid only while doc is alive and unchanged, so callers keep the document in a local
// variable for as long as they use it.
const Json* ItemsOf(const Json& doc) {
    auto m = doc.find("monetization");
    if (m == doc.end() || !m->is_object()) return nullptr;
    auto items = m->find("items");
    return items != m->end() && items->is_object() ? &*items : nullptr;
}

// The item's cool-down in seconds. A missing time_total, or one that is not a JSON integer, gives
// 0, which callers treat as no cool-down: 300 gives 300, while 300.5 or "300" gives 0.
int64_t TimeTotal(const Json& item) {
    const auto& c = item.value("conditions", Json::object());
    const auto it = c.find("time_total");
    return it != c.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Unix seconds of the player's last granted claim of the item; 0 for none.
int64_t LastClaim(Database& db, const std::string& uid, const std::string& adsId) {
    // MAX without GROUP BY yields one row even when nothing matches, so a player without a granted
    // claim shows up as a NULL in column 0, not as a missing row. Refused claims have granted=0
    // and are left out, so retrying too early does not push the cool-down further out.
    auto q = db.Prepare("SELECT MAX(claimed_at) FROM ab_claims WHERE uid=?1 AND ads_id=?2 AND granted=1");
    q.BindAll(uid, adsId);
    return q.Step() ? q.Int(0) : 0;
}

bool OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed)
        if (value == a) return true;
    return false;
}

}  // namespace

// Creates the tables if they are absent, so rows in an existing database survive a restart. The
// service keeps a reference to ctx, which must therefore outlive it.
AdsBackendService::AdsBackendService(Context& ctx) : ctx_(ctx) {
    std::lock_guard lock(ctx_.dbMutex);
    ctx_.db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS ab_claims (
  id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL, ads_id TEXT NOT NULL, claimed_at INTEGER NOT NULL,
  granted INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS ab_timeline (
  id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT, context TEXT NOT NULL, endpoint TEXT NOT NULL, req TEXT NOT NULL,
  res TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS ab_calls (
  id INTEGER PRIMARY KEY AUTOINCREMENT, endpoint TEXT NOT NULL, uid TEXT, query TEXT, body TEXT, status INTEGER);
)");
}

// The handlers capture this, so the service must outlive the server's use of them. They take the
// two helper lambdas by copy, because those are locals that are gone once Register returns.
void AdsBackendService::Register(httplib::Server& server) {
    // False when the request was answered by a fault.
    auto applyFaults = [this](const httplib::Request& req, httplib::Response& res, const std::string& command) {
        return ApplyRequestFaults(ctx_, req, res, command, "{\"req\":");
    };
    // Does not lock by itself: the caller must already hold dbMutex. The query is stored as raw,
    // undecoded text, so a target ending in "loadInfo?uid=7&game=fz2" stores "uid=7&game=fz2";
    // without a question mark it stores an empty string.
    auto record = [this](const std::string& endpoint, const std::string& uid, const httplib::Request& req,
                         int status) {
        const auto mark = req.target.find('?');
        ctx_.db.Prepare("INSERT INTO ab_calls (endpoint, uid, query, body, status) VALUES (?1, ?2, ?3, ?4, ?5)")
            .BindAll(endpoint, uid, mark == std::string::npos ? std::string() : req.target.substr(mark + 1), req.body,
                     int64_t{status})
            .Run();
    };

    server.Get("/adsbackend/loadInfo", [=, this](const httplib::Request& req, httplib::Response& res) {
        // Runs before dbMutex is taken, so work done for a fault does not keep other handlers
        // waiting for the database.
        if (!applyFaults(req, res, "ads_loadinfo")) return;
        const std::string uid = req.get_param_value("uid");
        const std::string game = req.get_param_value("game");
        const std::string serverType = req.get_param_value("server_type");
        const std::string userType = req.get_param_value("user_type");
        std::lock_guard lock(ctx_.dbMutex);
        if (uid.empty() || game != "fz2" || req.get_param_value("platform") != "mobile" ||
            !OneOf(serverType, {"dev", "live"}) || !OneOf(userType, {"fb", "guest"})) {
            record("loadInfo", uid, req, 400);
            return JsonAnswer(res, {{"error", "bad context"}}, 400);
        }
        auto doc = ReadDocument(ctx_);
        if (!doc) {
            record("loadInfo", uid, req, 500);
            return JsonAnswer(res, {{"error", "no configuration"}}, 500);
        }
        // The countdowns are written into this in-memory copy; the file itself is not changed.
        Json answerRes = *doc;
        // Checking first guarantees that both keys exist, so the operator[] calls below find the
        // items and do not insert empty members into the answer.
        if (ItemsOf(answerRes)) {
            Json* items = &answerRes["monetization"]["items"];
            const int64_t now = ctx_.clock.Now();
            for (auto& [key, item] : items->items()) {
                const int64_t total = TimeTotal(item);
                if (total <= 0 || !item.contains("conditions")) continue;
                const int64_t last = LastClaim(ctx_.db, uid, key);
                // With a claim at 1000 and a total of 300, a request at 1100 gets 200 and one at
                // 1400 gets 0 instead of -100. A player with no granted claim gets 0 as well,
                // meaning the item can be claimed now.
                item["conditions"]["time_remain"] = last > 0 ? std::max<int64_t>(0, last + total - now) : 0;
            }
        }
        Json answer;
        answer["req"] = {{"game", game}, {"platform", "mobile"}, {"server_type", serverType}, {"uid", uid},
                         {"user_type", userType}};
        // The feature service's query carries more of the player; echoed too.
        for (const char* key : {"name", "id_fb", "id_apple", "id_device", "device", "version"})
            if (req.has_param(key)) answer["req"][key] = req.get_param_value(key);
        answer["res"] = std::move(answerRes);
        record("loadInfo", uid, req, 200);
        JsonAnswer(res, answer);
    });

    // The feature service's traffic log: one form post per entry (context,
    // endpoint, req, res, each a JSON text but the endpoint).
    server.Post("/adsbackend/sendTimelineLog", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (!applyFaults(req, res, "timeline_log")) return;
        std::lock_guard lock(ctx_.dbMutex);
        const std::string contextText = req.get_param_value("context");
        const Json context = Json::parse(contextText, nullptr, false);
        // Text that does not parse, or parses to something other than an object, leaves uid empty
        // and so ends in the 400 below. The context column keeps the text as received, not a
        // re-serialised form.
        const std::string uid = context.is_object() ? context.value("uid", "") : "";
        if (uid.empty() || !req.has_param("endpoint") || !req.has_param("req") || !req.has_param("res")) {
            record("sendTimelineLog", uid, req, 400);
            return JsonAnswer(res, {{"result", "error"}, {"error", "not an entry"}}, 400);
        }
        ctx_.db.Prepare("INSERT INTO ab_timeline (uid, context, endpoint, req, res) VALUES (?1, ?2, ?3, ?4, ?5)")
            .BindAll(uid, contextText, req.get_param_value("endpoint"), req.get_param_value("req"),
                     req.get_param_value("res"))
            .Run();
        record("sendTimelineLog", uid, req, 200);
        JsonAnswer(res, {{"result", "ok"}});
    });

    server.Post("/adsbackend/requestAdReward", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (!applyFaults(req, res, "ads_reward")) return;
        const Json body = Json::parse(req.body, nullptr, false);
        std::lock_guard lock(ctx_.dbMutex);
        // Records the call and then answers, so it must run with dbMutex held. The uid is passed
        // in because the first refusal happens before one has been read.
        auto refuse = [&](int status, const std::string& uid, const std::string& why) {
            record("requestAdReward", uid, req, status);
            JsonAnswer(res, {{"result", "error"}, {"error", why}}, status);
        };
        if (body.is_discarded() || !body.is_object() || !body.contains("context") || !body["context"].is_object() ||
            !body.contains("req") || !body["req"].is_object())
            return refuse(400, "", "not a claim");
        const Json& context = body["context"];
        const std::string uid = context.value("uid", "");
        if (uid.empty() || context.value("game", "") != "fz2") return refuse(400, uid, "bad context");
        const Json& claimed = body["req"];
        // An absent info becomes an empty object here, and an info that is not an object gives an
        // empty adsId, so neither case throws on the lookup of "id".
        const Json info = claimed.value("info", Json::object());
        const std::string adsId = info.is_object() ? info.value("id", "") : "";
        auto doc = ReadDocument(ctx_);
        const Json* items = doc ? ItemsOf(*doc) : nullptr;
        if (!items) return refuse(500, uid, "no configuration");
        auto issued = items->find(adsId);
        // The claim must name an item as this server issues it.
        if (issued == items->end() || issued->value("info", Json()) != info ||
            issued->value("rewards", Json()) != claimed.value("rewards", Json()))
            return refuse(400, uid, "unknown item");
        // An item without an "active" member counts as inactive.
        if (!issued->value("info", Json::object()).value("active", false)) return refuse(400, uid, "inactive item");
        const int64_t now = ctx_.clock.Now();
        const int64_t total = TimeTotal(*issued);
        const int64_t last = LastClaim(ctx_.db, uid, adsId);
        // The end of the cool-down is exclusive: with a claim at 1000 and a total of 300, a claim
        // at 1299 is refused and one at 1300 is granted, the same moment at which loadInfo reaches
        // 0. The lock spans this test and the insert below, so two simultaneous claims handled
        // here cannot both pass.
        if (total > 0 && last > 0 && now < last + total) {
            ctx_.db.Prepare("INSERT INTO ab_claims (uid, ads_id, claimed_at, granted) VALUES (?1, ?2, ?3, 0)")
                .BindAll(uid, adsId, now)
                .Run();
            return refuse(409, uid, "cool-down");
        }
        ctx_.db.Prepare("INSERT INTO ab_claims (uid, ads_id, claimed_at, granted) VALUES (?1, ?2, ?3, 1)")
            .BindAll(uid, adsId, now)
            .Run();
        // Must be read before record runs, since that inserts into ab_calls and would change the
        // last insert id.
        const int64_t claimNo = ctx_.db.LastInsertId();
        Json answer;
        answer["result"] = "ok";
        // The claim's row id makes the reward key distinct for each grant: item "gems" granted as
        // row 17 gives "gems-17".
        answer["res"] = {{"user_id", uid},
                         {"rewards", Json::array({{{"reward_key", adsId + "-" + std::to_string(claimNo)},
                                                   {"content", issued->value("rewards", Json::array())}}})}};
        record("requestAdReward", uid, req, 200);
        JsonAnswer(res, answer);
    });
}

}  // namespace standin::adsbackend
