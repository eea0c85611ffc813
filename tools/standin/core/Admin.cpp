/*
 * Lets local tests control the running server: arm and clear faults, run SQL, move the clock and
 * check readiness. Handlers first call RefuseRemote, and those that take a body then call
 * JsonBody; both send the error answer themselves, so the handler just returns. Changes go into
 * the shared Context, where the other services pick them up. The SQL handlers hold dbMutex
 * throughout, so a statement does not interleave with a service that holds the same lock.
 */
#include "tools/standin/core/Admin.h"

namespace standin {

namespace {

void JsonAnswer(httplib::Response& res, const nlohmann::json& body, int status = 200) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// An empty result means the 400 has already been written to res; the caller must return without
// answering again.
std::optional<nlohmann::json> JsonBody(const httplib::Request& req, httplib::Response& res) {
    auto body = ParseOutsideJson(req.body);
    if (body.is_discarded() || !body.is_object()) {
        JsonAnswer(res, {{"error", "the body must be a JSON object"}}, 400);
        return std::nullopt;
    }
    return body;
}

// Binds a JSON array of parameters: strings, integers, floats, null.
bool BindParams(Statement& s, const nlohmann::json& params, std::string& error) {
    // Absent params arrive here as null and bind nothing.
    if (params.is_null()) return true;
    if (!params.is_array()) {
        error = "params must be an array";
        return false;
    }
    // SQLite numbers its parameters from 1, so the first array element goes to ?1.
    int i = 1;
    for (const auto& p : params) {
        if (p.is_string())
            s.Bind(i, p.get<std::string>());
        else if (p.is_number_integer())
            s.Bind(i, p.get<int64_t>());
        else if (p.is_number())
            s.Bind(i, p.get<double>());
        else if (p.is_null())
            s.BindNull(i);
        else if (p.is_boolean())
            s.Bind(i, p.get<bool>() ? int64_t{1} : int64_t{0});
        else {
            error = "a parameter must be text, a number or null";
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace

bool RefuseRemote(const httplib::Request& req, httplib::Response& res) {
    if (IsLoopback(req.remote_addr)) return false;
    JsonAnswer(res, {{"error", "loopback only"}}, 403);
    return true;
}

// The handlers hold ctx by reference, so it must outlive the server. The service list is copied
// into the ping handler.
void RegisterAdmin(httplib::Server& server, Context& ctx, std::vector<std::string> services) {
    server.Get("/standin/ping", [services](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        JsonAnswer(res, {{"standin", "frimpo_standin"}, {"services", services}});
    });
    server.Get("/standin/faults", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        JsonAnswer(res, {{"armed", ctx.faults.Describe()}});
    });
    server.Post("/standin/faults", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        std::string text = body->value("fault", "");
        auto faults = Fault::ParseList(text);
        int count = body->value("count", 1);
        // A fault text that does not parse and a count below 1 share this answer, and nothing is
        // armed in either case. A missing count means 1.
        if (!faults || count < 1) {
            JsonAnswer(res, {{"error", "unknown fault or a count below 1: " + text}}, 400);
            return;
        }
        ctx.faults.Arm(*faults, count, body->value("command", ""));
        ctx.Verbose("[admin] armed " + text + " x" + std::to_string(count));
        JsonAnswer(res, {{"armed", ctx.faults.Describe()}});
    });
    server.Delete("/standin/faults", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        ctx.faults.Clear();
        JsonAnswer(res, {{"armed", nlohmann::json::array()}});
    });
    // Builds the handler for both SQL endpoints. The flag is captured by value because the
    // parameter is gone by the time a request arrives.
    auto runSql = [&ctx](bool writing) {
        return [&ctx, writing](const httplib::Request& req, httplib::Response& res) {
            if (RefuseRemote(req, res)) return;
            auto body = JsonBody(req, res);
            if (!body) return;
            std::string sql = body->value("sql", "");
            std::lock_guard lock(ctx.dbMutex);
            try {
                // The early returns and exceptions below leave the scope without reaching Commit;
                // only a statement whose rows were all collected gets there.
                Transaction transaction(ctx.db);
                auto statement = ctx.db.Prepare(sql);
                // Preparing a statement does not run it, so a writing statement sent to
                // /standin/query is turned away here before it has touched any data.
                if (!writing && !statement.ReadOnly()) {
                    JsonAnswer(res, {{"error", "/standin/query runs read-only statements only"}}, 400);
                    return;
                }
                std::string error;
                if (!BindParams(statement, body->contains("params") ? (*body)["params"] : nlohmann::json(), error)) {
                    JsonAnswer(res, {{"error", error}}, 400);
                    return;
                }
                // This is where the statement runs, so the parameters must be bound beforehand and
                // the change count read afterwards. The query endpoint reports 0 changes.
                auto rows = Database::Rows(statement);
                int changes = writing ? ctx.db.Changes() : 0;
                transaction.Commit();
                JsonAnswer(res, {{"rows", rows}, {"changes", changes}});
            } catch (const std::exception& e) {
                JsonAnswer(res, {{"error", e.what()}}, 400);
            }
        };
    };
    server.Post("/standin/query", runSql(false));
    server.Post("/standin/execute", runSql(true));
    server.Post("/standin/clock", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        // Fractions and numeric strings are refused: 90 is accepted, 90.5 and "90" are not.
        if (!body->contains("offset") || !(*body)["offset"].is_number_integer()) {
            JsonAnswer(res, {{"error", "offset must be whole seconds"}}, 400);
            return;
        }
        ctx.clock.SetOffset((*body)["offset"].get<int64_t>());
        JsonAnswer(res, {{"offset", ctx.clock.Offset()}, {"now", ctx.clock.Now()}});
    });
}

}  // namespace standin
