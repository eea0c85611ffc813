// The live events the game information carries: a honey boost, a piggy
// bank and a sales promotion, each set by the admin endpoint (or absent).
// The server keeps each player's boost grade and piggy points: a won level
// moves the grade up and a lost one down while the boost runs, the ad's
// step ("es" of type boost) moves it up, new stars fill the jar, and a
// verified purchase of the jar pays its points as honey and empties it.
#include "tools/standin/gameserver/GameServer.h"
#include "tools/standin/core/Admin.h"

#include <algorithm>

namespace standin::gameserver {

namespace {

// Each event is one JSON text under its name, so a missing row means the event is absent.
// live_event_sales has no unique key: a repeated purchase adds another row, and the reader only
// asks whether the count is above zero.
const char* kEventSchema = R"SQL(
CREATE TABLE IF NOT EXISTS live_events(
  name TEXT PRIMARY KEY,
  body TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS event_players(
  account_id INTEGER PRIMARY KEY,
  boost_grade INTEGER NOT NULL DEFAULT 0,
  piggy_points INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS live_event_sales(
  account_id INTEGER NOT NULL,
  product TEXT NOT NULL
);
)SQL";

// These names are both the members of the admin request and the primary keys of live_events. A
// name added here also needs its own branch in ValidEvent, whose last return takes every name
// other than the first two for a sale.
constexpr const char* kEventNames[] = {"boost", "piggybank", "sale_info"};

// The zero defaults stand for an account that has no row yet. Reports keep the grade between 0 and
// 3.
struct EventPlayer {
    int64_t grade = 0;
    int64_t points = 0;
};

EventPlayer LoadEventPlayer(Database& db, int64_t account) {
    auto s = db.Prepare("SELECT boost_grade, piggy_points FROM event_players WHERE account_id=?1");
    s.BindAll(account);
    if (!s.Step()) return {};
    return {s.Int(0), s.Int(1)};
}

// Both columns are overwritten on conflict, so a caller loads the whole record first and changes
// only the part it means to.
void SaveEventPlayer(Database& db, int64_t account, const EventPlayer& p) {
    auto s = db.Prepare(
        "INSERT INTO event_players(account_id, boost_grade, piggy_points) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(account_id) DO UPDATE SET boost_grade=excluded.boost_grade, piggy_points=excluded.piggy_points");
    s.BindAll(account, p.grade, p.points);
    s.Run();
}

// Parsing runs without exceptions: broken text gives a discarded value, which is not an object, so
// it counts as no event instead of failing the request.
std::optional<nlohmann::json> LoadEvent(Database& db, const char* name) {
    auto s = db.Prepare("SELECT body FROM live_events WHERE name=?1");
    s.BindAll(std::string(name));
    if (!s.Step()) return std::nullopt;
    auto body = nlohmann::json::parse(s.Text(0), nullptr, false);
    if (!body.is_object()) return std::nullopt;
    return body;
}

// Accepts 120 as well as "120". A missing member, a fraction, a boolean or null gives the
// fallback.
int64_t Num(const nlohmann::json& o, const char* name, int64_t fallback) {
    auto it = o.find(name);
    if (it == o.end()) return fallback;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) return TextInt(it->get<std::string>(), fallback);
    return fallback;
}

// Both ends are exclusive: with start_time 100 and end_time 200 the boost runs from 101 to 199. A
// missing end_time reads as 0, which keeps the boost off.
bool BoostRunning(const nlohmann::json& boost, int64_t now, int64_t gid) {
    return now > Num(boost, "start_time", 0) && now < Num(boost, "end_time", 0) && gid >= Num(boost, "min_level", 0);
}

// Each event's members are checked before anything is stored.
bool ValidEvent(const std::string& name, const nlohmann::json& e) {
    if (!e.is_object()) return false;
    // The contains test must come first, because operator[] on a const object may not be asked for
    // an absent key. 5.0 parses as a floating number and is refused.
    auto whole = [&](const char* m) { return e.contains(m) && e[m].is_number_integer(); };
    if (name == "boost") return whole("m_evt_idx") && whole("start_time") && whole("end_time") && whole("min_level");
    if (name == "piggybank")
        return whole("pid") && e.contains("price") && e["price"].is_number() && whole("start_gid") && whole("adding_point") &&
               whole("buyable_point") && whole("max_point");
    return e.contains("enabled") && e["enabled"].is_boolean() && whole("product_id") && whole("start_time") &&
           whole("end_time") && e.contains("product_name") && e["product_name"].is_string() && whole("min_version");
}

}  // namespace

void CreateLiveEventSchema(Database& db) { db.ExecScript(kEventSchema); }

// Needs call.account to be set. An event's presence alone decides whether it is sent; its start
// and end times are passed on but not tested here.
OrderedJson LiveEventBlock(Call& call, const Player& player) {
    OrderedJson block = OrderedJson::object();
    const EventPlayer p = LoadEventPlayer(call.ctx.db, call.account->id);
    if (auto boost = LoadEvent(call.ctx.db, "boost")) {
        // Dumping and parsing again moves the body into the ordered JSON type, so the player's own
        // member is appended after the stored ones.
        OrderedJson b = OrderedJson::parse(boost->dump());
        b["userinfo"] = {{"evt_grade", std::clamp<int64_t>(p.grade, 0, 3)}};
        block["boost"] = b;
    }
    if (auto piggy = LoadEvent(call.ctx.db, "piggybank")) {
        OrderedJson b = OrderedJson::parse(piggy->dump());
        b["mypoint"] = p.points;
        block["piggybank"] = b;
    }
    if (auto sale = LoadEvent(call.ctx.db, "sale_info")) {
        OrderedJson b = OrderedJson::parse(sale->dump());
        bool paid = false;
        auto s = call.ctx.db.Prepare("SELECT COUNT(*) FROM live_event_sales WHERE account_id=?1 AND product=?2");
        s.BindAll(call.account->id, sale->value("product_name", std::string()));
        // COUNT yields a row even when nothing matches, so an account without purchases reads 0
        // and stays unpaid.
        if (s.Step()) paid = s.Int(0) > 0;
        b["ev_paying_user"] = paid;
        // With end_time 1000 and now 940 this is 60; once the sale has ended it stays at 0.
        b["left_time"] = std::max<int64_t>(0, Num(*sale, "end_time", 0) - call.now);
        block["sale_info"] = b;
    }
    (void)player;
    return block;
}

OrderedJson LiveEventReport(Call& call, const nlohmann::json& report, const std::string& pt, int64_t gid,
                            int64_t newStars) {
    EventPlayer p = LoadEventPlayer(call.ctx.db, call.account->id);
    const EventPlayer before = p;
    const Player player = call.store.LoadPlayer(call.account->id);
    // The minimum level is compared with the stored player's gid, not with the gid argument, which
    // only the piggy bank's start_gid uses.
    if (auto boost = LoadEvent(call.ctx.db, "boost"); boost && BoostRunning(*boost, call.now, player.gid)) {
        // A won level at grade 1 gives 2, a win at 3 stays 3 and a loss at 0 stays 0. Every result
        // other than "1", a missing one included, counts as lost.
        if (pt == "ge") p.grade = std::clamp<int64_t>(p.grade + (report.value("result", "") == "1" ? 1 : -1), 0, 3);
        if (pt == "es" && report.value("evt_type", "") == "boost") p.grade = std::min<int64_t>(p.grade + 1, 3);
    }
    OrderedJson event = OrderedJson::object();
    if (auto piggy = LoadEvent(call.ctx.db, "piggybank")) {
        // Two new stars at an adding_point of 10 add 20 points. No upper limit is applied here;
        // max_point takes effect when the jar is paid out.
        if (pt == "ge" && newStars > 0 && gid >= Num(*piggy, "start_gid", 0))
            p.points += newStars * Num(*piggy, "adding_point", 0);
        event["piggybank"] = {{"mypoint", p.points}};
    }
    // Unchanged values are not written, so a report that moves nothing creates no row.
    if (p.grade != before.grade || p.points != before.points) SaveEventPlayer(call.ctx.db, call.account->id, p);
    return event;
}

// Pays and empties in one call, so a second call returns 0 until new stars arrive. With 130 points
// and a max_point of 100 it returns 100 and the stored points still become 0. The loaded grade is
// saved back unchanged.
int64_t TakePiggyBankHoney(Call& call) {
    EventPlayer p = LoadEventPlayer(call.ctx.db, call.account->id);
    int64_t honey = p.points;
    // The fallback is the honey itself, so an event without max_point sets no limit.
    if (auto piggy = LoadEvent(call.ctx.db, "piggybank")) honey = std::min(honey, Num(*piggy, "max_point", honey));
    p.points = 0;
    SaveEventPlayer(call.ctx.db, call.account->id, p);
    return std::max<int64_t>(0, honey);
}

void RecordSalePurchase(Call& call, const std::string& product) {
    auto sale = LoadEvent(call.ctx.db, "sale_info");
    // The product must equal the current sale's product_name, the same text LiveEventBlock later
    // counts by; other purchases leave no row.
    if (!sale || sale->value("product_name", std::string()) != product) return;
    auto s = call.ctx.db.Prepare("INSERT INTO live_event_sales(account_id, product) VALUES(?1, ?2)");
    s.BindAll(call.account->id, product);
    s.Run();
}

// The handler keeps a reference to ctx, which must therefore outlive the server.
void RegisterLiveEventAdmin(httplib::Server& server, Context& ctx) {
    // {"boost":{..}|null, "piggybank":{..}|null, "sale_info":{..}|null}: each
    // member given replaces that event (null ends it); others stay.
    server.Post("/standin/gameserver/events", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        auto body = ParseOutsideJson(req.body);
        if (!body.is_object()) {
            res.status = 400;
            res.set_content("{\"error\":\"a JSON object of boost, piggybank, sale_info\"}", "application/json");
            return;
        }
        // All given events are checked before the first write, so one bad event leaves the stored
        // ones as they were.
        for (const char* name : kEventNames)
            if (body.contains(name) && !body[name].is_null() && !ValidEvent(name, body[name])) {
                res.status = 400;
                res.set_content(nlohmann::json{{"error", std::string("the ") + name + " event misses a member"}}.dump(),
                                "application/json");
                return;
            }
        // The lock is taken before the transaction and, as locals end in reverse order, released
        // after it, so the transaction never outlives the lock.
        std::lock_guard lock(ctx.dbMutex);
        Transaction tx(ctx.db);
        for (const char* name : kEventNames) {
            if (!body.contains(name)) continue;
            if (body[name].is_null()) {
                auto s = ctx.db.Prepare("DELETE FROM live_events WHERE name=?1");
                s.BindAll(std::string(name));
                s.Run();
            } else {
                auto s = ctx.db.Prepare(
                    "INSERT INTO live_events(name, body) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET body=excluded.body");
                s.BindAll(std::string(name), body[name].dump());
                s.Run();
            }
        }
        tx.Commit();
        ctx.Log("[gameserver] live events set: " + body.dump());
        res.set_content("{}", "application/json");
    });
}

}  // namespace standin::gameserver
