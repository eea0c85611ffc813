/*
 * Builds the notice block for the game server's answers and serves the notice pictures, both
 * straight from database tables, so a changed row shows in the next answer. The constructor
 * creates and seeds the tables, which has to happen before either of the other two methods queries
 * them. The constructor and the picture route take the database lock themselves, while NoticeBlock
 * relies on its caller for it.
 */
#include "tools/standin/notices/NoticeService.h"

#include "tools/standin/core/Http.h"
#include "tools/standin/social/SocialService.h"

namespace standin::notices {

namespace {

void CreateSchema(Database& db) {
    // The CHECK on id allows notice_settings a single row. INSERT OR IGNORE leaves existing rows
    // alone, so a setting or colour changed earlier survives a restart with the same database.
    db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS notice_settings (id INTEGER PRIMARY KEY CHECK (id = 1), enabled INTEGER NOT NULL);
INSERT OR IGNORE INTO notice_settings (id, enabled) VALUES (1, 0);
CREATE TABLE IF NOT EXISTS notices (
  seq INTEGER PRIMARY KEY, title_img TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '',
  notice_type INTEGER NOT NULL DEFAULT 0, lines INTEGER NOT NULL DEFAULT 1, link_url TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS notice_pictures (name TEXT PRIMARY KEY, rgb INTEGER NOT NULL);
INSERT OR IGNORE INTO notice_pictures (name, rgb) VALUES ('welcome', 16753920), ('event', 3050327), ('update', 6737151);
CREATE TABLE IF NOT EXISTS notice_downloads (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, status INTEGER NOT NULL);
)");
}

}  // namespace

NoticeService::NoticeService(Context& ctx) : ctx_(ctx) {
    std::lock_guard lock(ctx_.dbMutex);
    CreateSchema(ctx_.db);
}

nlohmann::ordered_json NoticeService::NoticeBlock(Context& ctx) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    bool enabled = false;
    {
        auto settings = ctx.db.Prepare("SELECT enabled FROM notice_settings WHERE id = 1");
        const auto rows = Database::Rows(settings);
        // A missing settings row counts as switched off, like a stored 0.
        enabled = !rows.empty() && rows[0].value("enabled", int64_t{0}) != 0;
    }
    auto statement =
        ctx.db.Prepare("SELECT seq, title_img, description, notice_type, lines, link_url FROM notices ORDER BY seq");
    for (const auto& row : Database::Rows(statement))
        list.push_back({{"seq", row.value("seq", int64_t{0})},
                        {"title_img", row.value("title_img", std::string())},
                        {"description", row.value("description", std::string())},
                        {"notice_type", row.value("notice_type", int64_t{0})},
                        {"lines", row.value("lines", int64_t{1})},
                        {"link_url", row.value("link_url", std::string())}});
    // The list is filled even when enabled is false, so the flag alone tells the reader whether
    // the notices are on.
    return {{"enabled", enabled}, {"list", list}};
}

void NoticeService::Register(httplib::Server& server) {
    server.Get(R"(/notices/img/([A-Za-z0-9_-]+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1].str();
        std::lock_guard lock(ctx_.dbMutex);
        auto statement = ctx_.db.Prepare("SELECT rgb FROM notice_pictures WHERE name = ?1");
        statement.BindAll(name);
        const auto rows = Database::Rows(statement);
        const int status = rows.empty() ? 404 : 200;
        // Recorded before the answer is chosen, so a request for an unknown name leaves a row as
        // well, with status 404.
        ctx_.db.Prepare("INSERT INTO notice_downloads (name, status) VALUES (?1, ?2)").BindAll(name, int64_t{status}).Run();
        if (rows.empty()) {
            res.status = 404;
            res.set_content("no such picture", "text/plain");
            return;
        }
        const auto rgb = static_cast<uint32_t>(rows[0].value("rgb", int64_t{0}));
        res.set_content(social::MakePicturePng(96, rgb), "image/png");
    });
}

}  // namespace standin::notices
