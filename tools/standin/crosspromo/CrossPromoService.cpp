/*
 * Serves a small ad service over HTTP, with its apps, ads, ratios and logs of calls in the shared
 * database. A client opens a session, requests an ad of one kind, fetches its picture or video,
 * then reports what the user did. The request step notes which ad went to which user, and a report
 * is accepted only for such a pair, so the order of these calls matters. Most handlers apply
 * faults first, then take the database lock, check the key and record the call before answering.
 * Refused calls are recorded as well, with their status and accepted set to 0.
 */
#include "tools/standin/crosspromo/CrossPromoService.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "tools/standin/core/Http.h"
#include "tools/standin/social/SocialService.h"

namespace standin::crosspromo {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Can run at each start on the same file: existing tables and rows are kept, so the served
// counters and any edited ads or ratios survive. It follows that changing a seed value below does
// not alter a database that already has that row.
void CreateSchema(Database& db) {
    db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS xp_apps (key TEXT PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS xp_ratios (
  id INTEGER PRIMARY KEY CHECK (id = 1), banner INTEGER NOT NULL, interstitial INTEGER NOT NULL,
  reward INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS xp_ads (
  ad_id INTEGER PRIMARY KEY, placement_type TEXT NOT NULL, member TEXT NOT NULL,
  destination_app_name TEXT NOT NULL DEFAULT '', landing_type TEXT NOT NULL DEFAULT 'store',
  landing_destination TEXT NOT NULL DEFAULT '', impression_postback TEXT NOT NULL DEFAULT '',
  skippable_after INTEGER NOT NULL DEFAULT 0, start_as_muted INTEGER NOT NULL DEFAULT 0,
  resource_type TEXT NOT NULL, resource_url TEXT NOT NULL, active INTEGER NOT NULL DEFAULT 1,
  served INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS xp_served (user_id TEXT NOT NULL, ad_id INTEGER NOT NULL, PRIMARY KEY (user_id, ad_id));
CREATE TABLE IF NOT EXISTS xp_calls (
  id INTEGER PRIMARY KEY AUTOINCREMENT, endpoint TEXT NOT NULL, method TEXT NOT NULL, key TEXT, user_id TEXT,
  ad_type TEXT, ad_id TEXT, query TEXT, body TEXT, status INTEGER, accepted INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS xp_downloads (
  id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL, query TEXT, bytes INTEGER, status INTEGER);
)");
    // The seed rows go in together or not at all; an exception before Commit rolls them back.
    Transaction tx(db);
    for (const char* key : {CrossPromoService::kLiveAndroidKey, CrossPromoService::kLiveIosKey,
                            CrossPromoService::kDevAndroidKey, CrossPromoService::kDevIosKey})
        db.Prepare("INSERT OR IGNORE INTO xp_apps (key, name) VALUES (?1, 'Frimpo 2')").BindAll(key).Run();
    db.Prepare("INSERT OR IGNORE INTO xp_ratios (id, banner, interstitial, reward) VALUES (1, 100, 100, 100)").Run();
    struct SeedAd {
        int64_t id;
        const char* placement;
        const char* name;
        const char* type;
        const char* url;
        int64_t skippable;
        int64_t muted;
    };
    // An ad's number is its identity for the INSERT OR IGNORE below, so a new entry needs a number
    // of its own or it is silently skipped.
    constexpr SeedAd kAds[] = {
        {101, "banner", "Frimpo Farm", "image", "/xpromo/res/banner-101.png", 0, 0},
        {102, "banner", "Frimpo Space", "image", "/xpromo/res/banner-102.png", 30, 0},
        {201, "interstitial", "Frimpo Farm", "image", "/xpromo/res/interstitial-201.png", 5, 0},
        {301, "reward", "Frimpo Space", "video", "/xpromo/res/reward-301.mp4", 15, 1},
    };
    // ?2 fills both placement_type and member, so a seeded ad is looked up and answered under the
    // same name. The columns not listed, such as active and served, take their schema defaults.
    auto add = db.Prepare(
        "INSERT OR IGNORE INTO xp_ads (ad_id, placement_type, member, destination_app_name, landing_destination, "
        "impression_postback, skippable_after, start_as_muted, resource_type, resource_url) "
        "VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const auto& ad : kAds) {
        const std::string landing = std::string("market://details?id=com.frimpo.") + std::to_string(ad.id);
        const std::string postback = "/xpromo/postback/" + std::to_string(ad.id);
        // The values must follow the order of the numbered parameters. Ad 101 gets the postback
        // "/xpromo/postback/101", a relative address that is completed when the ad is served.
        add.BindAll(ad.id, ad.placement, ad.name, landing, postback, ad.skippable, ad.muted, ad.type, ad.url).Run();
        // SQLite refuses new bindings on a statement that was stepped and not reset, so the next
        // round would throw without this.
        add.Reset();
    }
    tx.Commit();
}

void JsonAnswer(httplib::Response& res, const Json& body, int status = 200) {
    res.status = status;
    // With the replace handler, text that is not valid UTF-8 gets replacement characters; by
    // default dump would throw.
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

std::string QueryOf(const httplib::Request& req) {
    // Keeps the query exactly as sent, still encoded, for the logs: "/a?x=%20" gives "x=%20".
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

// A relative address of the database made absolute on the request's host.
std::string Absolute(const httplib::Request& req, const std::string& address) {
    // An empty address stays empty and one with a scheme is left alone; the rest are expected to
    // start with "/", as nothing is put between host and address.
    if (address.empty() || address.find("://") != std::string::npos) return address;
    return "https://" + req.get_header_value("Host") + address;
}

uint32_t ColourOf(const std::string& text) {
    // 32-bit FNV-1a: the product wraps on overflow by design, and the same text gives the same
    // colour on every run.
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    // Clears the top bit of each of the three bytes and sets the next, which keeps each between
    // 0x40 and 0x7f: 0x85 becomes 0x05, then 0x45.
    return (h & 0x7f7f7f) | 0x404040;
}

}  // namespace

CrossPromoService::CrossPromoService(Context& ctx) : ctx_(ctx) {
    // Other users of the context may already be at work on the database, so the set-up takes the
    // lock like any request.
    std::lock_guard lock(ctx_.dbMutex);
    CreateSchema(ctx_.db);
}

void CrossPromoService::Register(httplib::Server& server) {
    // The faults of one request (named by it, else armed); false when the
    // request was answered by a fault.
    auto applyFaults = [this](const httplib::Request& req, httplib::Response& res, const std::string& command) {
        // The last argument is the body for a malformed fault: JSON cut off after its first key.
        return ApplyRequestFaults(ctx_, req, res, command, "{\"data\":");
    };

    // Records one call (the caller holds the lock).
    auto record = [this](const httplib::Request& req, const std::string& endpoint, const std::string& key,
                         const std::string& user, const std::string& adType, const std::string& adId, int status,
                         bool accepted) {
        // Must not take dbMutex itself: the caller has it, and a std::mutex locked twice by one
        // thread is undefined behaviour. What the client sent goes in as bound values only, never
        // as part of the SQL.
        ctx_.db
            .Prepare(
                "INSERT INTO xp_calls (endpoint, method, key, user_id, ad_type, ad_id, query, body, status, accepted) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
            .BindAll(endpoint, req.method, key, user, adType, adId, QueryOf(req), req.body, status,
                     int64_t{accepted ? 1 : 0})
            .Run();
    };

    auto knownKey = [this](const std::string& key) {
        // Reads the database, so the caller must hold the lock here too.
        return ctx_.db.Prepare("SELECT 1 FROM xp_apps WHERE key=?1").BindAll(key).Step();
    };

    server.Get("/xpromo/v1/session", [=, this](const httplib::Request& req, httplib::Response& res) {
        // Faults come before the lock, so a slow one does not hold up the other requests. The
        // handlers capture by copy because the helper lambdas are locals of Register; they also
        // keep `this`, so the service must outlive the server.
        if (!applyFaults(req, res, "xpromo_session")) return;
        std::lock_guard lock(ctx_.dbMutex);
        const std::string key = req.get_param_value("key"), user = req.get_param_value("user_id");
        if (!knownKey(key)) {
            // The key is recorded as sent, so the log shows which unknown key was tried.
            record(req, "session", key, user, "", "", 401, false);
            JsonAnswer(res, {{"error", "unknown application key"}}, 401);
            return;
        }
        auto s = ctx_.db.Prepare("SELECT banner, interstitial, reward FROM xp_ratios WHERE id=1");
        // The ordered type keeps the fields as inserted; plain nlohmann::json would sort them by
        // name. Without a ratios row, data stays an empty object.
        OrderedJson data = OrderedJson::object();
        if (s.Step()) {
            data["banner_placement_ratio"] = s.Int(0);
            data["interstitial_placement_ratio"] = s.Int(1);
            data["reward_placement_ratio"] = s.Int(2);
        }
        record(req, "session", key, user, "", "", 200, true);
        res.set_content(OrderedJson{{"data", data}}.dump(), "application/json");
    });

    server.Get("/xpromo/v1/request", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (!applyFaults(req, res, "xpromo_request")) return;
        std::lock_guard lock(ctx_.dbMutex);
        const std::string key = req.get_param_value("key"), user = req.get_param_value("user_id");
        const std::string adType = req.get_param_value("ad_type");
        if (!knownKey(key)) {
            record(req, "request", key, user, adType, "", 401, false);
            JsonAnswer(res, {{"error", "unknown application key"}}, 401);
            return;
        }
        // The active ad of the kind served least so far (banners take turns).
        auto s = ctx_.db.Prepare(
            "SELECT ad_id, member, destination_app_name, landing_type, landing_destination, impression_postback, "
            "placement_type, skippable_after, start_as_muted, resource_type, resource_url FROM xp_ads "
            "WHERE placement_type=?1 AND active=1 ORDER BY served, ad_id LIMIT 1");
        // With both banners at 0 the tie goes to the lower number, 101; its counter becomes 1, so
        // 102 is next, and then 101 again at 1 to 1.
        s.BindAll(adType);
        // All three kinds are present from the start and one may be filled below. When no active
        // ad fits, or ad_type is unknown, the answer is still 200 with three nulls.
        OrderedJson data{{"banner", nullptr}, {"interstitial", nullptr}, {"reward", nullptr}};
        std::string adId;
        if (s.Step()) {
            adId = std::to_string(s.Int(0));
            // The member column picks the key to fill, while placement_type is only reported
            // inside the ad.
            data[s.Text(1)] = OrderedJson{{"ad_id", s.Int(0)},
                                          {"destination_app_name", s.Text(2)},
                                          {"landing_type", s.Text(3)},
                                          {"landing_destination", s.Text(4)},
                                          {"impression_postback", Absolute(req, s.Text(5))},
                                          {"placement_type", s.Text(6)},
                                          {"skippable_after", s.Int(7)},
                                          {"start_as_muted", s.Int(8)},
                                          {"resource_type", s.Text(9)},
                                          {"resource_url", Absolute(req, s.Text(10))}};
            // The statement s still stands on its row and is not stepped again, so its columns can
            // be read after this update.
            ctx_.db.Prepare("UPDATE xp_ads SET served=served+1 WHERE ad_id=?1").BindAll(s.Int(0)).Run();
            // The pair is what reports are checked against later. A user who gets the same ad
            // again keeps the one row.
            ctx_.db.Prepare("INSERT OR IGNORE INTO xp_served (user_id, ad_id) VALUES (?1, ?2)")
                .BindAll(user, s.Int(0))
                .Run();
        }
        record(req, "request", key, user, adType, adId, 200, true);
        res.set_content(OrderedJson{{"data", data}}.dump(), "application/json");
    });

    // Reports: the key must be one issued, the ad one handed to that user.
    server.Put(R"(/xpromo/v1/(loaded|impression|skip|finish|click))",
               [=, this](const httplib::Request& req, httplib::Response& res) {
                   if (!applyFaults(req, res, "xpromo_report")) return;
                   // The path pattern admits five names only, so this is one of them and becomes
                   // the endpoint in the log.
                   const std::string endpoint = req.matches[1].str();
                   std::lock_guard lock(ctx_.dbMutex);
                   auto body = Json::parse(req.body, nullptr, false);
                   // Parsing does not throw here, so bad JSON arrives as a discarded value. Arrays
                   // and plain values are refused too, because the lookups by name below need an
                   // object.
                   if (body.is_discarded() || !body.is_object()) {
                       // No field could be read, so they are logged empty; the raw body is still
                       // stored by record.
                       record(req, endpoint, "", "", "", "", 400, false);
                       JsonAnswer(res, {{"error", "the body must be a JSON object"}}, 400);
                       return;
                   }
                   const std::string key = body.value("key", "");
                   // Indexing a missing name adds a null, which is not a string, so a missing,
                   // null or numeric user_id becomes "".
                   const std::string user = body["user_id"].is_string() ? body["user_id"].get<std::string>() : "";
                   const std::string adId = body.value("ad_id", "");
                   if (!knownKey(key)) {
                       record(req, endpoint, key, user, "", adId, 401, false);
                       JsonAnswer(res, {{"error", "unknown application key"}}, 401);
                       return;
                   }
                   // ad_id arrives as text but the column is INTEGER, so SQLite converts it for
                   // the comparison and "101" matches 101. The user must match as well: an ad
                   // handed to someone else is refused.
                   const bool issued = ctx_.db.Prepare("SELECT 1 FROM xp_served WHERE user_id=?1 AND ad_id=?2")
                                           .BindAll(user, adId)
                                           .Step();
                   if (!issued) {
                       record(req, endpoint, key, user, "", adId, 400, false);
                       JsonAnswer(res, {{"error", "no such ad was handed to this user"}}, 400);
                       return;
                   }
                   record(req, endpoint, key, user, "", adId, 200, true);
                   JsonAnswer(res, {{"status", "ok"}});
               });

    server.Put(R"(/xpromo/postback/(.*))", [=, this](const httplib::Request& req, httplib::Response& res) {
        // Needs neither a key nor a known ad, and applies no faults: whatever follows the prefix
        // is logged as the ad and answered with 200.
        std::lock_guard lock(ctx_.dbMutex);
        record(req, "postback", "", "", "", req.matches[1].str(), 200, true);
        JsonAnswer(res, {{"status", "ok"}});
    });

    // Files: pictures (.png) and the stand-in's video files (.mp4); the query
    // "bytes=N" serves N bytes instead (a file over the client's limit).
    server.Get(R"(/xpromo/res/(.*))", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (!applyFaults(req, res, "xpromo_res")) {
            // A download stopped by a fault is logged with 0 bytes and the status the fault left:
            // "http:503" gives a row with 503. The lock is taken only now, after any wait.
            std::lock_guard lock(ctx_.dbMutex);
            ctx_.db.Prepare("INSERT INTO xp_downloads (path, query, bytes, status) VALUES (?1, ?2, 0, ?3)")
                .BindAll(req.path, QueryOf(req), int64_t{res.status})
                .Run();
            return;
        }
        const std::string name = req.matches[1].str();
        std::string body;
        std::string type = "application/octet-stream";
        if (req.has_param("bytes")) {
            // The size is held between 0 and 2^28 = 268435456 bytes, so "bytes=-5" gives an empty
            // body. This branch comes first and applies whatever the file name is.
            body.assign(static_cast<size_t>(std::max(0L, std::min(std::stol(req.get_param_value("bytes")), 1L << 28))),
                        'x');
        } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mp4") == 0) {
            // Any name ending in ".mp4" gets this one file, read again for each request, so a
            // replaced file is served without a restart. The name is never used as a path.
            std::ifstream in(ctx_.options.video, std::ios::binary);
            if (!in) {
                ctx_.Log("crosspromo: cannot read the video " + ctx_.options.video + "; answering 404");
                res.status = 404;
                std::lock_guard lock(ctx_.dbMutex);
                ctx_.db.Prepare("INSERT INTO xp_downloads (path, query, bytes, status) VALUES (?1, ?2, 0, 404)")
                    .BindAll(req.path, QueryOf(req))
                    .Run();
                return;
            }
            body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            type = "video/mp4";
        } else {
            // Any other name gets a drawn picture whose colour comes from the name, so different
            // ads can usually be told apart and the same one looks alike each time.
            body = social::MakePicturePng(64, ColourOf(name));
            type = "image/png";
        }
        {
            // The lock covers only the insert; reading the file and drawing the picture are done
            // by then and do not block other requests.
            std::lock_guard lock(ctx_.dbMutex);
            ctx_.db.Prepare("INSERT INTO xp_downloads (path, query, bytes, status) VALUES (?1, ?2, ?3, 200)")
                .BindAll(req.path, QueryOf(req), static_cast<int64_t>(body.size()))
                .Run();
        }
        res.set_content(body, type.c_str());
    });
}

}  // namespace standin::crosspromo
