/*
 * Answers a country lookup and a consent-status query from small database tables. Both handlers
 * follow the same path under dbMutex: decide the status, write the request's fields and that
 * status to consent_calls, then answer. Because settings are read at request time, a change to the
 * tables takes effect on the next call.
 */
#include "tools/standin/consent/ConsentService.h"

#include <nlohmann/json.hpp>

#include "tools/standin/core/Http.h"

namespace standin::consent {

namespace {

void CreateSchema(Database& db) {
    // The CHECK on geo_settings limits it to a single row with id 1, and OR IGNORE keeps values
    // already set there. gdpr_status has no such limit, which is why its query picks one row
    // explicitly.
    db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS geo_settings (id INTEGER PRIMARY KEY CHECK (id = 1), country_code TEXT NOT NULL, api_key TEXT NOT NULL);
INSERT OR IGNORE INTO geo_settings (id, country_code, api_key) VALUES (1, 'FR', 'frimpoStandin01');
CREATE TABLE IF NOT EXISTS gdpr_status (id INTEGER PRIMARY KEY, status INTEGER NOT NULL, text_1 TEXT NOT NULL DEFAULT '',
  text_2 TEXT NOT NULL DEFAULT '');
INSERT OR IGNORE INTO gdpr_status (id, status) VALUES (1, 1);
CREATE TABLE IF NOT EXISTS consent_calls (id INTEGER PRIMARY KEY AUTOINCREMENT, endpoint TEXT NOT NULL, fields TEXT NOT NULL,
  status INTEGER NOT NULL);
)");
}

void Answer(httplib::Response& res, const nlohmann::json& body, int status = 200) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

ConsentService::ConsentService(Context& ctx) : ctx_(ctx) {
    std::lock_guard lock(ctx_.dbMutex);
    CreateSchema(ctx_.db);
}

void ConsentService::Register(httplib::Server& server) {
    server.Get("/geo/json/", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(ctx_.dbMutex);
        auto statement = ctx_.db.Prepare("SELECT country_code, api_key FROM geo_settings WHERE id = 1");
        const auto rows = Database::Rows(statement);
        const std::string country = rows.empty() ? "" : rows[0].value("country_code", std::string());
        const std::string key = rows.empty() ? "" : rows[0].value("api_key", std::string());
        int status = 200;
        // Both parameters must match, so a different fields value is refused with 401 just like a
        // wrong key. This test comes first: a request that fails it gets 401 even when the country
        // is empty, and 500 is reached only by a request with matching parameters.
        if (req.get_param_value("key") != key || req.get_param_value("fields") != "49155")
            status = 401;
        else if (country.empty())
            status = 500;
        // Stores what the caller sent rather than the configured values, so a refused call shows
        // what was wrong with it.
        const nlohmann::json fields = {{"fields", req.get_param_value("fields")}, {"key", req.get_param_value("key")}};
        ctx_.db.Prepare("INSERT INTO consent_calls (endpoint, fields, status) VALUES ('geo', ?1, ?2)")
            .BindAll(fields.dump(), int64_t{status})
            .Run();
        if (status != 200) return Answer(res, {{"status", "fail"}}, status);
        Answer(res, {{"status", "success"}, {"countryCode", country}});
    });
    server.Post("/common/gdpr_info", [this](const httplib::Request& req, httplib::Response& res) {
        const FormFields form = ParseUrlEncoded(req.body);
        nlohmann::json fields = nlohmann::json::object();
        // All form fields are kept, not just the one checked below. If a name appears twice in the
        // sequence, the later value replaces the earlier one.
        for (const auto& [name, value] : form.All()) fields[name] = value;
        std::lock_guard lock(ctx_.dbMutex);
        // Only deviceID is required; other fields may be missing without affecting the answer.
        const int status = form.Get("deviceID").empty() ? 400 : 200;
        ctx_.db.Prepare("INSERT INTO consent_calls (endpoint, fields, status) VALUES ('gdpr_info', ?1, ?2)")
            .BindAll(fields.dump(), int64_t{status})
            .Run();
        if (status != 200) return Answer(res, {{"error", "deviceID is required"}}, status);
        // If several rows exist, the one with the lowest id answers.
        auto statement = ctx_.db.Prepare("SELECT id, status, text_1, text_2 FROM gdpr_status ORDER BY id LIMIT 1");
        const auto rows = Database::Rows(statement);
        if (rows.empty()) return Answer(res, {{"error", "no status"}}, 500);
        Answer(res, {{"id", rows[0].value("id", int64_t{0})},
                     {"status", rows[0].value("status", int64_t{0})},
                     {"text_1", rows[0].value("text_1", std::string())},
                     {"text_2", rows[0].value("text_2", std::string())}});
    });
}

}  // namespace standin::consent
