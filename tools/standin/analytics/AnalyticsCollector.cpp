/*
 * Accepts analytics events over PUT, checks the API key and then the shape of the body, and stores
 * the outcome in an_events. Faults are worked through before the normal checks and may delay the
 * request, drop it or answer it outright. Database access happens under dbMutex, while fault
 * delays are slept through without it. The stored columns are extracted leniently, so a malformed
 * body still leaves a row to inspect.
 */
#include "tools/standin/analytics/AnalyticsCollector.h"

#include <chrono>
#include <thread>

#include "tools/standin/core/Http.h"

namespace standin::analytics {

namespace {

using Json = nlohmann::json;

void CreateSchema(Database& db) {
    db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS an_keys (key TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS an_events (
  id INTEGER PRIMARY KEY AUTOINCREMENT, ev_name TEXT, user_id TEXT, p_user_id TEXT, body TEXT NOT NULL,
  key_ok INTEGER NOT NULL, status INTEGER NOT NULL, accepted INTEGER NOT NULL);
)");
    // OR IGNORE lets this run on each start without failing on the key that is already there, and
    // leaves other rows of an_keys alone.
    db.Prepare("INSERT OR IGNORE INTO an_keys (key) VALUES (?1)").BindAll(AnalyticsCollector::kLiveKey).Run();
}

// A text member or NULL.
DbValue TextOf(const Json& j, const char* key) {
    // Tolerates a value of any JSON type, because refused bodies are recorded through it too.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return nullptr;
    return it->get<std::string>();
}

// An event body as the service accepts it.
bool WellFormed(const Json& j) {
    if (!j.is_object() || !j.contains("ev_name") || !j["ev_name"].is_string() || j["ev_name"].get<std::string>().empty())
        return false;
    for (const char* key : {"user_id", "p_user_id"})
        if (!j.contains(key) || !(j[key].is_string() || j[key].is_null())) return false;
    if (!j.contains("params")) return false;
    if (j["params"].is_null()) return true;
    if (!j["params"].is_array()) return false;
    for (const auto& p : j["params"]) {
        if (!p.is_object() || !p.contains("key") || !p["key"].is_string()) return false;
        if (!p.contains("string_value") || !(p["string_value"].is_string() || p["string_value"].is_null()))
            return false;
        if (!p.contains("numeric_value") || !(p["numeric_value"].is_number() || p["numeric_value"].is_null()))
            return false;
    }
    return true;
}

}  // namespace

AnalyticsCollector::AnalyticsCollector(Context& ctx) : ctx_(ctx) {
    std::lock_guard lock(ctx_.dbMutex);
    CreateSchema(ctx_.db);
}

void AnalyticsCollector::Register(httplib::Server& server) {
    server.Put("/analytics/v1/events", [this](const httplib::Request& req, httplib::Response& res) {
        std::vector<Fault> faults;
        // A non-empty header takes precedence, and armed faults are then not taken, so they stay
        // armed for a later request. If the header does not parse, the request goes on without
        // faults.
        if (auto named = req.get_header_value("X-Standin-Fault"); !named.empty()) {
            if (auto parsed = Fault::ParseList(named)) faults = *parsed;
        } else {
            faults = ctx_.faults.Take("analytics_event");
        }
        const Json body = Json::parse(req.body, nullptr, false);
        // A body that is not JSON becomes null here, so TextOf yields NULL columns while the raw
        // text is still stored. The caller of record must hold dbMutex.
        const Json parsed = body.is_discarded() ? Json() : body;
        auto record = [&](bool keyOk, int status) {
            ctx_.db
                .Prepare("INSERT INTO an_events (ev_name, user_id, p_user_id, body, key_ok, status, accepted) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                .BindAll(TextOf(parsed, "ev_name"), TextOf(parsed, "user_id"), TextOf(parsed, "p_user_id"), req.body,
                         int64_t{keyOk ? 1 : 0}, int64_t{status}, int64_t{status == 200 ? 1 : 0})
                .Run();
        };
        // Faults run in list order. Slow falls through to the next one and then to normal
        // handling, so a delay can be combined with a drop or a status; those two end the request.
        for (const auto& f : faults) {
            switch (f.kind) {
                case Fault::Kind::Slow: std::this_thread::sleep_for(std::chrono::milliseconds(f.number)); break;
                case Fault::Kind::Drop: DropConnection(req); return;
                case Fault::Kind::HttpStatus: {
                    std::lock_guard lock(ctx_.dbMutex);
                    // The key has not been looked up at this point, so key_ok is stored as false
                    // whatever the header holds.
                    record(false, f.number);
                    res.status = f.number;
                    res.set_content(R"({"status":"error","error":"fault"})", "application/json");
                    return;
                }
                default: break;
            }
        }
        std::lock_guard lock(ctx_.dbMutex);
        const bool keyOk =
            ctx_.db.Prepare("SELECT 1 FROM an_keys WHERE key=?1").BindAll(req.get_header_value("x-api-key")).Step();
        int status = 200;
        std::string error;
        // The key is judged first, so a request with both an unknown key and a malformed body gets
        // 401, not 400.
        if (!keyOk) {
            status = 401;
            error = "unknown api key";
        } else if (body.is_discarded() || !WellFormed(body)) {
            status = 400;
            error = "malformed event";
        }
        record(keyOk, status);
        ctx_.Verbose("analytics event " + (body.is_object() ? body.value("ev_name", std::string()) : std::string()) +
                     " -> " + std::to_string(status));
        res.status = status;
        res.set_content(Json{{"status", status == 200 ? "ok" : "error"}, {"error", error}}.dump(), "application/json");
    });
}

}  // namespace standin::analytics
