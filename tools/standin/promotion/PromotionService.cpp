/*
 * Answers the promotion list, its pictures, the view and hit reports and a simple store page. The
 * list route builds addresses that lead back to the picture and store routes here, so one list
 * answer is enough for a client to reach the rest. Promotions and picture descriptions are rows in
 * the database; the pictures themselves are drawn anew for each request. The constructor creates
 * and seeds the tables, and the routes that query them hold the database lock while they do.
 */
#include "tools/standin/promotion/PromotionService.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "tools/standin/core/Http.h"
#include "tools/standin/social/SocialService.h"

namespace standin::promotion {

namespace {

void CreateSchema(Database& db) {
    // Runs at every start. INSERT OR IGNORE skips a seed row whose key exists, so edits to
    // promotion 7 or to a picture are kept; a seed row that was deleted comes back at the next
    // start.
    db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS promotions (
  id INTEGER PRIMARY KEY, destination_app TEXT NOT NULL, store_id TEXT NOT NULL, platform TEXT NOT NULL DEFAULT '',
  enabled INTEGER NOT NULL DEFAULT 1, icon TEXT NOT NULL, image TEXT NOT NULL);
INSERT OR IGNORE INTO promotions (id, destination_app, store_id, platform, enabled, icon, image)
  VALUES (7, 'FPOP', 'com.frimpo.pop', '', 1, 'pop_icon', 'pop_banner');
CREATE TABLE IF NOT EXISTS promo_pictures (
  name TEXT PRIMARY KEY, width INTEGER NOT NULL, height INTEGER NOT NULL, rgb INTEGER NOT NULL, round INTEGER NOT NULL);
INSERT OR IGNORE INTO promo_pictures (name, width, height, rgb, round)
  VALUES ('pop_icon', 96, 96, 16737894, 1), ('pop_banner', 400, 330, 6724095, 0);
CREATE TABLE IF NOT EXISTS promo_requests (
  id INTEGER PRIMARY KEY AUTOINCREMENT, origin TEXT NOT NULL, display TEXT NOT NULL, platform TEXT NOT NULL,
  data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS promo_logs (
  id INTEGER PRIMARY KEY AUTOINCREMENT, origin TEXT, banner_id TEXT, target TEXT, platform TEXT, action TEXT,
  action_source TEXT, device_key TEXT);
)");
}

// Replaces the characters that would be read as markup in element text or in a double-quoted
// attribute. It works in one pass over the input, so the ampersands it adds are not escaped again:
// a<b&c becomes a&lt;b&amp;c.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The promoted game's picture: its colour, lighter towards the top, with
// a cluster of shiny bubbles; a round picture is clear outside its circle.
std::string PromotionPicture(int width, int height, uint32_t rgb, bool round) {
    struct Bubble {
        float x, y, r;  // in fractions of the smaller side, from the centre
        uint32_t rgb;
    };
    static constexpr Bubble kBubbles[] = {
        {-0.22f, 0.12f, 0.16f, 0xff4d4d}, {0.0f, 0.16f, 0.16f, 0xffd23f}, {0.22f, 0.12f, 0.16f, 0x4dc3ff},
        {-0.11f, -0.12f, 0.16f, 0x6ee06e}, {0.11f, -0.12f, 0.16f, 0xc77dff},
    };
    // Measuring in units of the smaller side keeps the bubbles round in a picture that isn't
    // square. In the 400 by 330 banner the side is 330, so u runs from about -0.61 to 0.60 while v
    // stays within half a unit of the centre.
    const float side = static_cast<float>(std::min(width, height));
    std::string rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) - width / 2.0f) / side;
            // The sign is turned round against the row number, so a positive v lies above the
            // centre.
            const float v = (height / 2.0f - static_cast<float>(y)) / side;
            // Each channel moves this share of the way to white: 0.25 in the top row, 0.125
            // halfway down, almost nothing at the bottom. A channel of 0.4 becomes 0.55 in the top
            // row.
            const float lift = 0.25f * (1.0f - static_cast<float>(y) / static_cast<float>(height));
            float c[3] = {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f};
            for (float& k : c) k += (1.0f - k) * lift;
            for (const Bubble& b : kBubbles) {
                const float du = u - b.x, dv = v - b.y;
                const float d = std::sqrt(du * du + dv * dv);
                // A pixel within several bubbles takes the colour of the last one in the table,
                // because each hit overwrites c rather than blending with it.
                if (d > b.r) continue;
                // The highlight is centred up and to the left, 0.35 of the radius away on both
                // axes, and fades to nothing at 0.45 of the radius from that point. The bubble's
                // own centre is about 0.49 radii away, so it gets no shine.
                const float shine = std::max(0.0f, 1.0f - std::hypot(du + b.r * 0.35f, dv - b.r * 0.35f) / (b.r * 0.45f));
                const float bc[3] = {((b.rgb >> 16) & 0xff) / 255.0f, ((b.rgb >> 8) & 0xff) / 255.0f, (b.rgb & 0xff) / 255.0f};
                // The outer tenth of the radius is darkened to give the bubble a rim.
                const float edge = d > b.r * 0.9f ? 0.7f : 1.0f;
                for (int k = 0; k < 3; ++k) c[k] = std::min(1.0f, bc[k] * edge + shine * 0.8f);
            }
            // The circle touches the sides of a square picture. A corner of the 96 by 96 icon lies
            // about 0.71 from the centre, beyond 0.5, and gets alpha 0; its colour bytes are still
            // written.
            const bool inside = !round || std::hypot(u, v) <= 0.5f;
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            for (int k = 0; k < 3; ++k) rgba[at + static_cast<size_t>(k)] = static_cast<char>(std::lround(c[k] * 255.0f));
            rgba[at + 3] = static_cast<char>(inside ? 255 : 0);
        }
    }
    return social::EncodePng(width, height, rgba);
}

// A query field, or NULL when the request has no such field.
DbValue Field(const httplib::Request& req, const char* name) {
    // Keeps an absent field apart from an empty one: a request with "target=" stores an empty
    // text, one without target stores NULL.
    if (!req.has_param(name)) return nullptr;
    return req.get_param_value(name);
}

}  // namespace

PromotionService::PromotionService(Context& ctx) : ctx_(ctx) {
    std::lock_guard lock(ctx_.dbMutex);
    CreateSchema(ctx_.db);
}

void PromotionService::Register(httplib::Server& server) {
    server.Get("/mobile_xpromo/list.php", [this](const httplib::Request& req, httplib::Response& res) {
        // Faults are applied before the lock and the request record, so a call that ends here
        // leaves no row in promo_requests.
        if (!ApplyRequestFaults(ctx_, req, res, "promotion_list", "[{\"id\":")) return;
        const std::string from = req.get_param_value("from");
        const std::string display = req.get_param_value("display");
        const std::string platform = req.get_param_value("platform");
        const std::string data = req.get_param_value("data");
        const std::string base = "https://" + req.get_header_value("Host") + "/mobile_xpromo/";
        std::lock_guard lock(ctx_.dbMutex);
        // Recorded before "from" is checked, so a request that is refused with 400 can still be
        // seen in the table.
        ctx_.db.Prepare("INSERT INTO promo_requests (origin, display, platform, data) VALUES (?1, ?2, ?3, ?4)")
            .BindAll(from, display, platform, data)
            .Run();
        if (from.empty()) {
            res.status = 400;
            res.set_content("from is required", "text/plain");
            return;
        }
        // A promotion with an empty platform matches every request, including one that names no
        // platform. A promotion for a certain platform needs an exact match.
        auto statement = ctx_.db.Prepare(
            "SELECT id, destination_app, store_id, icon, image FROM promotions WHERE enabled = 1 "
            "AND destination_app <> ?1 AND (platform = '' OR platform = ?2) ORDER BY id");
        statement.BindAll(from, platform);
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BANNERS>\n";
        for (const auto& row : Database::Rows(statement)) {
            const std::string storeId = row.value("store_id", std::string());
            // The XML loop below uses these keys as element names and reads each value as a
            // string, so the number id is turned into text here; a value of another type would
            // make get throw. The ordered type keeps the fields in this order in both formats.
            nlohmann::ordered_json entry = {{"id", std::to_string(row.value("id", int64_t{0}))},
                                            {"destination_app", row.value("destination_app", std::string())},
                                            {"store_url", base + "store/" + storeId},
                                            {"store_id", storeId},
                                            {"icon_url", base + "img/" + row.value("icon", std::string()) + ".png"},
                                            {"image_url", base + "img/" + row.value("image", std::string()) + ".png"}};
            xml += "  <BANNER>";
            for (const auto& [key, value] : entry.items())
                xml += "<" + key + ">" + XmlEscape(value.get<std::string>()) + "</" + key + ">";
            xml += "</BANNER>\n";
            list.push_back(std::move(entry));
        }
        xml += "</BANNERS>\n";
        if (data == "xml")
            res.set_content(xml, "application/xml");
        else
            res.set_content(list.dump(), "application/json");
    });
    server.Get("/mobile_xpromo/log.php", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string action = req.get_param_value("action");
        // Only the action is checked. A refused report is not stored, whereas the other fields may
        // be missing and are then stored as NULL.
        if (action != "impression" && action != "hit") {
            res.status = 400;
            res.set_content("action must be impression or hit", "text/plain");
            return;
        }
        std::lock_guard lock(ctx_.dbMutex);
        ctx_.db
            .Prepare("INSERT INTO promo_logs (origin, banner_id, target, platform, action, action_source, device_key) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
            .BindAll(Field(req, "origin"), Field(req, "id"), Field(req, "target"), Field(req, "platform"), action,
                     Field(req, "action_source"), Field(req, "device_key"))
            .Run();
        res.set_content("{\"result\":1}", "application/json");
    });
    server.Get(R"(/mobile_xpromo/img/([A-Za-z0-9_-]+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!ApplyRequestFaults(ctx_, req, res, "promotion_picture", "\x89PNG")) return;
        const std::string name = req.matches[1].str();
        std::lock_guard lock(ctx_.dbMutex);
        auto statement = ctx_.db.Prepare("SELECT width, height, rgb, round FROM promo_pictures WHERE name = ?1");
        statement.BindAll(name);
        const auto rows = Database::Rows(statement);
        if (rows.empty()) {
            res.status = 404;
            res.set_content("no such picture", "text/plain");
            return;
        }
        // The bounds hold whatever the table contains: at least 1 keeps the drawing code from
        // dividing by zero, and at most 1024 limits the pixel buffer to 4 MiB.
        const int width = static_cast<int>(std::clamp<int64_t>(rows[0].value("width", int64_t{96}), 1, 1024));
        const int height = static_cast<int>(std::clamp<int64_t>(rows[0].value("height", int64_t{96}), 1, 1024));
        const auto rgb = static_cast<uint32_t>(rows[0].value("rgb", int64_t{0}));
        res.set_content(PromotionPicture(width, height, rgb, rows[0].value("round", int64_t{0}) != 0), "image/png");
    });
    // The page is made from the address alone, without a look at the promotions table, so any id
    // that fits the pattern gets one.
    server.Get(R"(/mobile_xpromo/store/([A-Za-z0-9_.-]+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("<!doctype html><title>Frimpo games</title><h1>" + XmlEscape(req.matches[1].str()) +
                            "</h1><p>This game's store page.</p>",
                        "text/html");
    });
}

}  // namespace standin::promotion
