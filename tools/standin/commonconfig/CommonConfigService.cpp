/*
 * Answers whether a switch is on for a game index and version, looking it up in cc_att. The
 * handler applies faults, decodes the form, parses packet_param as JSON and then queries under
 * dbMutex. Calls that get past the faults are logged to cc_calls with the raw packet text, whether
 * or not it was readable.
 */
#include "tools/standin/commonconfig/CommonConfigService.h"

#include <nlohmann/json.hpp>

#include "tools/standin/core/Http.h"

namespace standin::commonconfig {

namespace {

void Answer(httplib::Response& res, const nlohmann::json& body, int status = 200) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

CommonConfigService::CommonConfigService(Context& ctx) : ctx_(ctx) {
    std::lock_guard lock(ctx_.dbMutex);
    // OR IGNORE adds the default row only when it is missing, so a value changed in an existing
    // database is kept at the next start.
    ctx_.db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS cc_att (game_index TEXT NOT NULL, game_version TEXT NOT NULL, att_enable INTEGER NOT NULL,
  PRIMARY KEY (game_index, game_version));
INSERT OR IGNORE INTO cc_att (game_index, game_version, att_enable) VALUES ('3', '*', 1);
CREATE TABLE IF NOT EXISTS cc_calls (id INTEGER PRIMARY KEY AUTOINCREMENT, packet_param TEXT NOT NULL,
  status INTEGER NOT NULL);
)");
}

void CommonConfigService::Register(httplib::Server& server) {
    server.Post("/integration-backend/Api/CommonConfig.php", [this](const httplib::Request& req, httplib::Response& res) {
        if (!ApplyRequestFaults(ctx_, req, res, "common_config", "{\"return_code\":")) return;
        const FormFields form = ParseUrlEncoded(req.body);
        const std::string packet = form.Get("packet_param");
        const nlohmann::json param = ParseOutsideJson(packet);
        std::lock_guard lock(ctx_.dbMutex);
        auto record = [&](int status) {
            ctx_.db.Prepare("INSERT INTO cc_calls (packet_param, status) VALUES (?1, ?2)")
                .BindAll(packet, int64_t{status})
                .Run();
        };
        if (param.is_discarded() || !param.is_object() || !param.contains("game_index") ||
            !param["game_index"].is_string() || !param.contains("game_version") || !param["game_version"].is_string()) {
            record(400);
            return Answer(res, {{"return_code", "400"}}, 400);
        }
        const std::string index = param["game_index"].get<std::string>();
        const std::string version = param["game_version"].get<std::string>();
        // The ORDER BY expression is 0 for an exact version and 1 for the "*" row, so the exact
        // row sorts first and LIMIT 1 picks it. With rows "1.0.0" and "*" for index "3", version
        // "1.0.0" gets its own row and "2.0.0" falls back to "*".
        auto statement = ctx_.db.Prepare(
            "SELECT att_enable FROM cc_att WHERE game_index = ?1 AND game_version IN (?2, '*') "
            "ORDER BY game_version = '*' LIMIT 1");
        statement.BindAll(index, version);
        record(200);
        // An index with no matching row is a normal answer with HTTP 200, already recorded as
        // such; return_code alone tells the client.
        if (!statement.Step()) return Answer(res, {{"return_code", "1"}});
        Answer(res, {{"return_code", "0"}, {"return_data", {{"ATT_ENABLE", statement.Int(0)}}}});
    });
}

}  // namespace standin::commonconfig
