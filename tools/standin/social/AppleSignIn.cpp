/*
 * Issues short-lived identity tokens, resolves a presented token to its user, and remembers which
 * users have been proven. The route stores a hash of each token with its expiry, and
 * AppleUserOfToken hashes what it is given to find that row again. Proof is kept in a table of its
 * own, so it outlasts the token that led to it. CreateAppleSchema has to run before the other
 * functions touch the database.
 */
#include "tools/standin/social/AppleSignIn.h"

#include "tools/standin/core/Admin.h"
#include "tools/standin/core/Http.h"
#include "tools/standin/gameserver/Store.h"

namespace standin::social {

using Json = nlohmann::json;

namespace {

void Answer(httplib::Response& res, const Json& body, int status = 200) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

void CreateAppleSchema(Database& db) {
    db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS apple_tokens (
  token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS apple_proven_users (
  user_id TEXT PRIMARY KEY, proven_at INTEGER NOT NULL);
)");
}

std::optional<std::string> AppleUserOfToken(Database& db, const std::string& token, int64_t now) {
    if (token.empty()) return std::nullopt;
    auto s = db.Prepare("SELECT user_id FROM apple_tokens WHERE token_hash=?1 AND expires_at>?2");
    // The expiry second itself no longer counts: a token issued at 1000 expires at 1600, works at
    // 1599 and is refused at 1600.
    s.BindAll(gameserver::Sha256Hex(token), now);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

void MarkAppleUserProven(Database& db, const std::string& userId, int64_t now) {
    // A second proof of the same user is ignored, so proven_at keeps the time of the first.
    auto s = db.Prepare("INSERT OR IGNORE INTO apple_proven_users (user_id, proven_at) VALUES (?1,?2)");
    s.BindAll(userId, now);
    s.Run();
}

bool IsAppleUserProven(Database& db, const std::string& userId) {
    auto s = db.Prepare("SELECT 1 FROM apple_proven_users WHERE user_id=?1");
    s.BindAll(userId);
    return s.Step();
}

void RegisterAppleSignIn(httplib::Server& server, Context& ctx) {
    server.Post("/apple/auth/token", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        auto body = ParseOutsideJson(req.body);
        // The user id must be a string of 1 to 128 bytes. The type is tested before the value is
        // read, because reading another type as a string would throw.
        if (!body.is_object() || !body.contains("user_id") || !body["user_id"].is_string() ||
            body["user_id"].get<std::string>().empty() || body["user_id"].get<std::string>().size() > 128)
            return Answer(res, {{"error", "a JSON object with user_id"}}, 400);
        const std::string user = body["user_id"];
        // The plain token exists only in this call and its answer; the table gets the hash and the
        // log line names just the user.
        const std::string token = gameserver::RandomHex(32);
        std::lock_guard lock(ctx.dbMutex);
        const int64_t now = ctx.clock.Now();
        auto s = ctx.db.Prepare("INSERT INTO apple_tokens (token_hash, user_id, expires_at) VALUES (?1,?2,?3)");
        s.BindAll(gameserver::Sha256Hex(token), user, now + kAppleTokenSeconds);
        s.Run();
        ctx.Log("[apple] identity token issued to " + user);
        Answer(res, {{"id_token", token}, {"user_id", user}, {"expires_in", kAppleTokenSeconds}});
    });
}

}  // namespace standin::social
