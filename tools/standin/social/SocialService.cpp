/*
 * Plays the social network: sign-in dialog, profiles, friends, permissions, pictures and app
 * requests, all kept in the shared database. The dialog's grant stores a token's hash and sets the
 * user's permissions; later graph calls send the token in a header, and one wrapper turns it into
 * the user id that the handlers work with. The constructor must create and seed the tables before
 * Register's routes are used. The PNG code here also draws pictures for other services, and the
 * token and level lookups take a database so that callers outside the class can use them.
 */
#include "tools/standin/social/SocialService.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <regex>

#include "tools/standin/core/Admin.h"
#include "tools/standin/core/Http.h"
#include "tools/standin/gameserver/Store.h"

namespace standin::social {

namespace {

using Json = nlohmann::json;
using gameserver::RandomHex;
using gameserver::Sha256Hex;

// Together with Ada, who comes from kFriendships, Max (100009) ends up with 1206 friends.
constexpr int64_t kCrowdFriends = 1205;
// The side in pixels that the friends list writes into its picture addresses, and the size drawn
// when a picture request has no usable width.
constexpr int kPictureSize = 50;

// One user to put into social_users. A level of 0 marks someone who has no seeded progress, as the
// invitable-friends query reads it.
struct SeedUser {
    const char* id;
    const char* name;
    const char* firstName;
    int64_t level;
};
// The users of the sign-in dialog.
constexpr SeedUser kSignInUsers[] = {
    {"100001", "Ada Lovelace", "Ada", 0},   {"100002", "Ben Carter", "Ben", 14}, {"100003", "Cleo Ng", "Cleo", 27},
    {"100004", "Dara Singh", "Dara", 8},    {"100009", "Max Crowd", "Max", 3},
};
// Who is whose friend (both ways).
constexpr std::pair<const char*, const char*> kFriendships[] = {
    {"100001", "100002"}, {"100001", "100003"}, {"100001", "100004"}, {"100002", "100003"}, {"100009", "100001"},
};

// Creates the tables and fills in the starting users and friendships. Every seed insert ignores
// rows that exist, so running it again on a used database keeps names and levels that were changed
// since.
void CreateSchema(Database& db) {
    db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS social_users (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, first_name TEXT NOT NULL,
  sign_in INTEGER NOT NULL DEFAULT 0, seeded_level INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS social_friends (
  user_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY (user_id, friend_id));
CREATE TABLE IF NOT EXISTS social_tokens (
  token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS social_permissions (
  user_id TEXT NOT NULL, permission TEXT NOT NULL, status TEXT NOT NULL, PRIMARY KEY (user_id, permission));
CREATE TABLE IF NOT EXISTS social_requests (
  id INTEGER PRIMARY KEY AUTOINCREMENT, from_id TEXT NOT NULL, to_ids TEXT NOT NULL,
  title TEXT, message TEXT, filters TEXT, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS social_calls (
  id INTEGER PRIMARY KEY AUTOINCREMENT, method TEXT, address TEXT, user_id TEXT, status INTEGER,
  had_header_token INTEGER);
)");
    // The seeding makes 3630 inserts: 1210 users and two rows for each of 1210 friendships. One
    // transaction commits them together instead of one by one.
    Transaction tx(db);
    auto addUser = db.Prepare(
        "INSERT OR IGNORE INTO social_users (id, name, first_name, sign_in, seeded_level) VALUES (?1, ?2, ?3, ?4, ?5)");
    auto addFriend = db.Prepare("INSERT OR IGNORE INTO social_friends (user_id, friend_id) VALUES (?1, ?2)");
    // Friendship is stored as two rows because the queries search by user_id only; with a single
    // row just one of the two would see the other. A statement must be reset after it has run
    // before SQLite accepts new values for it.
    auto befriend = [&](const std::string& a, const std::string& b) {
        addFriend.BindAll(a, b).Run();
        addFriend.Reset();
        addFriend.BindAll(b, a).Run();
        addFriend.Reset();
    };
    for (const auto& u : kSignInUsers) {
        addUser.BindAll(u.id, u.name, u.firstName, int64_t{1}, u.level).Run();
        addUser.Reset();
    }
    for (const auto& [a, b] : kFriendships) befriend(a, b);
    // Max has more friends who play than one page lists.
    for (int64_t i = 1; i <= kCrowdFriends; ++i) {
        // The ids run from 300001 to 301205. All have six digits, so sorting them as text, as the
        // friends list does, gives their numeric order too.
        const std::string id = std::to_string(300000 + i);
        // The level runs from 1 to 400 and is never 0 (i = 399 gives 400, i = 400 gives 1), so
        // these users count as players. Their sign_in of 0 keeps them out of the dialog.
        addUser.BindAll(id, "Crowd Player " + std::to_string(i), "Crowd" + std::to_string(i), int64_t{0}, i % 400 + 1)
            .Run();
        addUser.Reset();
        befriend("100009", id);
    }
    tx.Commit();
}

void JsonAnswer(httplib::Response& res, const Json& body, int status = 200) {
    res.status = status;
    // With the replace handler, bytes that aren't valid UTF-8 become replacement characters. The
    // default handler would throw in the middle of the answer, and names or ids sent by a client
    // can contain such bytes.
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

// The common error body of the graph calls. The codes used below are 100 for a bad request, 190
// for a missing or unknown token, 200 for a permission that isn't granted and 803 for an unknown
// user.
Json GraphError(const std::string& message, int code) {
    return Json{{"error", {{"message", message}, {"type", "OAuthException"}, {"code", code}}}};
}

// "Bearer <token>" of the Authorization header, or "".
std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // The size test also turns away a header that has the prefix and nothing after it, so a
    // non-empty result means at least one character of token. The prefix is compared with its
    // exact case.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    return header.substr(prefix.size());
}

// The address as the log may show it: path and the names of the query's
// parameters (values of known secrets never appear).
std::string ShownAddress(const httplib::Request& req) {
    std::string shown = req.path;
    char sep = '?';
    for (const auto& [name, value] : req.params) {
        // Only access_token has its value replaced; other parameters appear as sent, so a call for
        // the second page reads like /graph/me/friends?limit=25&offset=25.
        shown += sep + name + "=" + (name == "access_token" ? std::string("<refused>") : value);
        sep = '&';
    }
    return shown;
}

// An FNV-1a hash of the id, so a user has the same colour in every run without it being stored.
uint32_t ColourOf(const std::string& id) {
    uint32_t h = 2166136261u;
    for (unsigned char c : id) h = (h ^ c) * 16777619u;
    // Bright enough to see on the map.
    return ((h & 0x7f7f7f) | 0x404040);
}

// Appends one PNG chunk: data length, type, data, checksum. The length counts the data alone,
// while the checksum covers type and data, which is why these two are joined first. The type must
// have four characters, as exactly four are read. An empty chunk such as IEND takes 12 bytes.
void Chunk(std::string& out, const char* type, const std::string& data) {
    auto be32 = [&out](uint32_t v) {
        // PNG numbers are stored with the highest byte first, whatever the machine's own order: 96
        // is written as 0, 0, 0, 96.
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
    };
    be32(static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

// Draws a square in the given 0xRRGGBB colour with a lighter square in its middle, fully opaque.
// For 16753920 the channels are 255, 165 and 0, and the middle moves each a third of the way to
// white: 255, 225 and 170.
std::string MakePicturePng(int size, uint32_t rgb) {
    std::string rgba;
    const uint8_t r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Both limits are exclusive: at size 96 the lighter part covers pixels 25 to 71 in
            // each direction.
            const bool centre = x > size / 4 && x < size * 3 / 4 && y > size / 4 && y < size * 3 / 4;
            rgba.push_back(static_cast<char>(centre ? 255 - (255 - r) / 3 : r));
            rgba.push_back(static_cast<char>(centre ? 255 - (255 - g) / 3 : g));
            rgba.push_back(static_cast<char>(centre ? 255 - (255 - b) / 3 : b));
            rgba.push_back(static_cast<char>(255));
        }
    }
    return EncodePng(size, size, rgba);
}

// Packs raw pixels into a complete PNG. The buffer must hold width times height pixels of four
// bytes each, red, green, blue and alpha, with the top row first and no padding between rows.
std::string EncodePng(int width, int height, const std::string& rgba) {
    std::string raw;
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        // PNG wants a filter byte in front of every row, which is the extra 1 per row in the
        // reserve above.
        raw.push_back(0);  // no filter
        raw.append(rgba, static_cast<size_t>(y) * static_cast<size_t>(width) * 4, static_cast<size_t>(width) * 4);
    }
    // The buffer starts at zlib's worst case. compress2 then overwrites packedSize with the length
    // it really used, and the resize below cuts off the rest, which would otherwise end up in the
    // IDAT chunk as stray zeros.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    for (uint32_t v : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<char>((v >> s) & 0xff));
    // The explicit length matters: read as a plain C string, the literal would end at its first
    // zero byte. With all five bytes the header has the 13 that PNG requires, eight for the two
    // dimensions and five here.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

// Finds the owner by the token's hash, since the plain token is not in the table. Only the row's
// existence counts; created_at is not consulted, so unlike an Apple token this one has no expiry.
std::optional<std::string> UserOfToken(Database& db, const std::string& token) {
    if (token.empty()) return std::nullopt;
    auto s = db.Prepare("SELECT user_id FROM social_tokens WHERE token_hash=?1");
    s.BindAll(Sha256Hex(token));
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

// Gives 0 both for an unknown user and for a known one seeded at 0, so a caller can't tell the two
// apart.
int64_t SeededLevelOf(Database& db, const std::string& userId) {
    auto s = db.Prepare("SELECT seeded_level FROM social_users WHERE id=?1");
    s.BindAll(userId);
    return s.Step() ? s.Int(0) : 0;
}

SocialService::SocialService(Context& ctx) : ctx_(ctx) {
    // The lock covers the whole seeding, as for any other use of the shared database.
    std::lock_guard lock(ctx_.dbMutex);
    CreateSchema(ctx_.db);
}

// Sets up two kinds of route. Those wrapped in graph act for the user whose token is in the
// header; the dialog and the test set-up have no token yet, so they call RefuseRemote first and
// take the lock themselves. The wrapper's lambdas keep this service's address, so it has to
// outlive the server's use of them.
void SocialService::Register(httplib::Server& server) {
    // One road for every graph call: no token in the address, the header's
    // token names the user, the call is recorded (without the token).
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, const std::string& user)>;
    auto graph = [this](Handler handler) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            // The lock is held for the whole call, including the handler and the call record.
            // Handlers therefore use ctx_.db directly and don't lock again.
            std::lock_guard lock(ctx_.dbMutex);
            const std::string token = BearerToken(req);
            std::string user;
            // Tested before the header, so a call with a token in both places is refused with 400
            // even if the header's token is good.
            if (req.has_param("access_token")) {
                ctx_.Log("[social] refused " + req.path + ": a token in the address (tokens go in the header)");
                JsonAnswer(res, GraphError("Send the access token in the Authorization header", 100), 400);
            } else if (auto owner = UserOfToken(ctx_.db, token)) {
                user = *owner;
                handler(req, res, user);
            } else {
                ctx_.Log("[social] refused " + req.path + ": " + (token.empty() ? "no token" : "an unknown token"));
                JsonAnswer(res, GraphError("Invalid OAuth access token", 190), 401);
            }
            // (A handler that only sets the body leaves the status to the server: 200.)
            if (res.status == -1) res.status = 200;
            // Written after the handler so that the final status is known. Refused calls are
            // recorded as well, with an empty user; had_header_token then tells a call with an
            // unknown token (1) from one without any (0). A handler that throws skips this row.
            auto s = ctx_.db.Prepare(
                "INSERT INTO social_calls (method, address, user_id, status, had_header_token) VALUES (?1,?2,?3,?4,?5)");
            s.BindAll(req.method, ShownAddress(req), user, static_cast<int64_t>(res.status),
                      static_cast<int64_t>(token.empty() ? 0 : 1));
            s.Run();
            ctx_.Verbose("[social] " + req.method + " " + ShownAddress(req) + " user " + (user.empty() ? "-" : user) +
                         " -> " + std::to_string(res.status));
        };
    };

    server.Get("/graph/me", graph([this](const httplib::Request&, httplib::Response& res, const std::string& user) {
        auto s = ctx_.db.Prepare("SELECT id, name, first_name FROM social_users WHERE id=?1");
        s.BindAll(user);
        // A token row can name a user that social_users doesn't have, as the two tables are not
        // tied together by a foreign key.
        if (!s.Step()) return JsonAnswer(res, GraphError("Unknown user", 803), 404);
        JsonAnswer(res, {{"id", s.Text(0)}, {"name", s.Text(1)}, {"first_name", s.Text(2)}});
    }));

    server.Get("/graph/me/permissions",
               graph([this](const httplib::Request&, httplib::Response& res, const std::string& user) {
                   // Declined permissions are listed too, each with its status. A user who has no
                   // rows yet gets an empty list.
                   auto s = ctx_.db.Prepare(
                       "SELECT permission, status FROM social_permissions WHERE user_id=?1 ORDER BY permission");
                   s.BindAll(user);
                   Json data = Json::array();
                   while (s.Step()) data.push_back({{"permission", s.Text(0)}, {"status", s.Text(1)}});
                   JsonAnswer(res, {{"data", data}});
               }));

    server.Get("/graph/me/friends", graph([this](const httplib::Request& req, httplib::Response& res,
                                                 const std::string& user) {
        auto granted = ctx_.db.Prepare(
            "SELECT 1 FROM social_permissions WHERE user_id=?1 AND permission='user_friends' AND status='granted'");
        granted.BindAll(user);
        // A declined permission and one that was never asked for both end here, because the query
        // looks for the granted status only.
        if (!granted.Step()) return JsonAnswer(res, GraphError("The user_friends permission is not granted", 200), 403);
        // Reads a whole number from the query. Text that doesn't start with a number, or a number
        // too large for the type, gives the fallback; digits followed by other text count up to
        // that text, so "25x" is 25.
        auto number = [&req](const char* name, int64_t fallback) {
            if (!req.has_param(name)) return fallback;
            try {
                return static_cast<int64_t>(std::stoll(req.get_param_value(name)));
            } catch (const std::exception&) {
                return fallback;
            }
        };
        const int64_t offset = std::max<int64_t>(0, number("offset", 0));
        // A negative limit becomes 0 and a large one is cut to the page maximum, so the size of an
        // answer stays bounded whatever the client asks for.
        const int64_t limit = std::clamp<int64_t>(number("limit", 25), 0, kMaxFriendsPage);
        // Counted apart from the page, so the summary gives the full number of friends whatever
        // limit and offset are.
        auto total = ctx_.db.Prepare("SELECT COUNT(*) FROM social_friends WHERE user_id=?1");
        total.BindAll(user);
        total.Step();
        const int64_t count = total.Int(0);
        // The fixed order by id is what makes paging work: without it, two calls with different
        // offsets could repeat some friends and leave out others.
        auto s = ctx_.db.Prepare(
            "SELECT u.id, u.name, u.first_name FROM social_friends f JOIN social_users u ON u.id=f.friend_id "
            "WHERE f.user_id=?1 ORDER BY u.id LIMIT ?2 OFFSET ?3");
        s.BindAll(user, limit, offset);
        // Built from the request's Host header, so the picture addresses lead back to the name and
        // port the client really used.
        const std::string base = "https://" + req.get_header_value("Host") + "/graph/";
        Json data = Json::array();
        while (s.Step()) {
            const std::string id = s.Text(0);
            data.push_back({{"id", id},
                            {"name", s.Text(1)},
                            {"first_name", s.Text(2)},
                            {"picture",
                             {{"data",
                               {{"is_silhouette", false},
                                {"url", base + id + "/picture?width=" + std::to_string(kPictureSize) +
                                            "&height=" + std::to_string(kPictureSize)}}}}}});
        }
        Json answer{{"data", data}, {"summary", {{"total_count", count}}}};
        // Present only while friends remain. For Max's 1206 friends, offset 0 with limit 25 gives
        // next_offset 25; at offset 1200 the sum is 1225, so there is no paging member and the
        // client knows it is done.
        if (offset + limit < count) answer["paging"] = {{"next_offset", offset + limit}};
        JsonAnswer(res, answer);
    }));

    server.Get(R"(/graph/([0-9]+)/picture)",
               graph([this](const httplib::Request& req, httplib::Response& res, const std::string&) {
                   const std::string id = req.matches[1];
                   auto s = ctx_.db.Prepare("SELECT 1 FROM social_users WHERE id=?1");
                   s.BindAll(id);
                   if (!s.Step()) return JsonAnswer(res, GraphError("Unknown user", 803), 404);
                   int size = kPictureSize;
                   if (req.has_param("width")) {
                       try {
                           // The picture is square, so width alone decides its size, held between
                           // 8 and 200; a height in the address is ignored. A width that can't be
                           // read leaves the default of 50.
                           size = std::clamp(std::stoi(req.get_param_value("width")), 8, 200);
                       } catch (const std::exception&) {
                       }
                   }
                   res.set_content(MakePicturePng(size, ColourOf(id)), "image/png");
               }));

    server.Get(R"(/graph/([0-9]+))", graph([this](const httplib::Request& req, httplib::Response& res,
                                                   const std::string&) {
        auto s = ctx_.db.Prepare("SELECT id, name, first_name FROM social_users WHERE id=?1");
        // Works for any user in the table, friend or not, and gives the id and first name only.
        s.BindAll(std::string(req.matches[1]));
        if (!s.Step()) return JsonAnswer(res, GraphError("Unknown user", 803), 404);
        JsonAnswer(res, {{"id", s.Text(0)}, {"first_name", s.Text(2)}});
    }));

    // The friends who don't play yet (the invitation dialog's list).
    server.Get("/graph/me/invitable_friends",
               graph([this](const httplib::Request&, httplib::Response& res, const std::string& user) {
                   // None of the seeded users qualify: dialog users have sign_in 1 and the crowd
                   // has levels from 1 up. The list stays empty until the test set-up adds friends
                   // at level 0, which is its default.
                   auto s = ctx_.db.Prepare(
                       "SELECT u.id, u.name FROM social_friends f JOIN social_users u ON u.id=f.friend_id "
                       "WHERE f.user_id=?1 AND u.seeded_level=0 AND u.sign_in=0 ORDER BY u.id LIMIT ?2");
                   s.BindAll(user, static_cast<int64_t>(kMaxFriendsPage));
                   Json data = Json::array();
                   while (s.Step()) data.push_back({{"id", s.Text(0)}, {"name", s.Text(1)}});
                   JsonAnswer(res, {{"data", data}});
               }));

    // App requests: {"message","title","to":[ids],"filters"}; the recipients
    // must be friends of the sender.
    server.Post("/graph/apprequests",
                graph([this](const httplib::Request& req, httplib::Response& res, const std::string& user) {
                    auto body = ParseOutsideJson(req.body);
                    if (!body.is_object() || !body.contains("to") || !body["to"].is_array())
                        return JsonAnswer(res, GraphError("A JSON body with a \"to\" list", 100), 400);
                    auto isFriend =
                        ctx_.db.Prepare("SELECT 1 FROM social_friends WHERE user_id=?1 AND friend_id=?2");
                    Json to = Json::array();
                    std::string joined;
                    for (const auto& id : body["to"]) {
                        // Entries that aren't strings and ids that aren't friends are passed over
                        // without an error, so one wrong recipient doesn't stop the rest. The
                        // request fails only if nobody is left.
                        if (!id.is_string()) continue;
                        isFriend.BindAll(user, id.get<std::string>());
                        const bool ok = isFriend.Step();
                        isFriend.Reset();
                        if (!ok) continue;
                        to.push_back(id);
                        // The table keeps the accepted ids as one text, such as 100002,100003,
                        // while the answer returns them as a list.
                        joined += (joined.empty() ? "" : ",") + id.get<std::string>();
                    }
                    if (to.empty()) return JsonAnswer(res, GraphError("No recipient is a friend", 100), 400);
                    auto s = ctx_.db.Prepare(
                        "INSERT INTO social_requests (from_id, to_ids, title, message, filters, created_at) "
                        "VALUES (?1,?2,?3,?4,?5,?6)");
                    s.BindAll(user, joined, body.value("title", ""), body.value("message", ""),
                              body.value("filters", Json::array()).dump(), ctx_.clock.Now());
                    s.Run();
                    // The id has to be read now: after this handler returns, the wrapper inserts
                    // its own row into social_calls, and the last insert id would be that row's.
                    JsonAnswer(res, {{"request", std::to_string(ctx_.db.LastInsertId())}, {"to", to}});
                }));

    // ---- Test set-up (loopback only): a user with a known token, friends
    // and the friends permission: {"id","name","first_name","token",
    // "friends":[ids],"level":N,"friends_permission":true}, and
    // "seed_friends":{"prefix":"7000","count":120} for that many more
    // friends who play (ids prefix + 1..count, names "Friend N").
    server.Post("/standin/social/users", [this](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        auto body = ParseOutsideJson(req.body);
        if (!body.is_object() || !body.contains("id") || !body["id"].is_string())
            return JsonAnswer(res, {{"error", "a JSON object with id"}}, 400);
        const std::string id = body["id"];
        std::lock_guard lock(ctx_.dbMutex);
        // User, token, permissions and friends are committed together at the end, so the set-up
        // takes effect as a whole.
        Transaction tx(ctx_.db);
        // For an existing user this overwrites name, first name and level, also with the defaults
        // when the body leaves them out: the id for both names and 0 for the level. sign_in is not
        // touched, so a dialog user stays in the dialog.
        auto user = ctx_.db.Prepare(
            "INSERT INTO social_users (id, name, first_name, sign_in, seeded_level) VALUES (?1,?2,?3,0,?4) "
            "ON CONFLICT(id) DO UPDATE SET name=excluded.name, first_name=excluded.first_name, "
            "seeded_level=excluded.seeded_level");
        user.BindAll(id, body.value("name", id), body.value("first_name", id), body.value("level", int64_t{0})).Run();
        // A token that is already stored moves to this user, since its hash is the key. Other
        // tokens of the user stay valid.
        if (auto token = body.value("token", std::string()); !token.empty()) {
            auto add = ctx_.db.Prepare(
                "INSERT OR REPLACE INTO social_tokens (token_hash, user_id, created_at) VALUES (?1,?2,?3)");
            add.BindAll(Sha256Hex(token), id, ctx_.clock.Now()).Run();
        }
        auto perm = ctx_.db.Prepare(
            "INSERT INTO social_permissions (user_id, permission, status) VALUES (?1,?2,?3) "
            "ON CONFLICT(user_id, permission) DO UPDATE SET status=excluded.status");
        perm.BindAll(id, "public_profile", "granted").Run();
        perm.Reset();
        // Granted unless the body says false, so a test has to ask for the declined case.
        perm.BindAll(id, "user_friends", body.value("friends_permission", true) ? "granted" : "declined").Run();
        auto addFriend = ctx_.db.Prepare("INSERT OR IGNORE INTO social_friends (user_id, friend_id) VALUES (?1,?2)");
        if (auto seed = body.find("seed_friends"); seed != body.end() && seed->is_object()) {
            const std::string prefix = seed->value("prefix", std::string("7000"));
            const int64_t count = std::clamp<int64_t>(seed->value("count", int64_t{0}), 0, kMaxFriendsPage);
            auto friendUser = ctx_.db.Prepare(
                "INSERT OR IGNORE INTO social_users (id, name, first_name, sign_in, seeded_level) VALUES (?1,?2,?3,0,?4)");
            for (int64_t i = 1; i <= count; ++i) {
                char number[24];
                // Padded to at least three digits, so with prefix 7000 the ids run 7000001,
                // 7000002 and so on to 7000120; text order then matches number order up to 999.
                std::snprintf(number, sizeof number, "%03lld", static_cast<long long>(i));
                const std::string fid = prefix + number;
                // Levels go from 1 to 30 and start again (29 gives 30, 30 gives 1), so no seeded
                // friend has the level 0 that would make them invitable.
                friendUser.BindAll(fid, "Friend " + std::to_string(i), "F" + std::to_string(i), i % 30 + 1).Run();
                friendUser.Reset();
                for (auto [a, b] : {std::pair{id, fid}, std::pair{fid, id}}) {
                    addFriend.BindAll(a, b).Run();
                    addFriend.Reset();
                }
            }
        }
        if (auto it = body.find("friends"); it != body.end() && it->is_array())
            for (const auto& f : *it) {
                // Links may repeat those made above or by an earlier call; the insert ignores
                // pairs that exist.
                if (!f.is_string()) continue;
                for (auto [a, b] : {std::pair{id, f.get<std::string>()}, std::pair{f.get<std::string>(), id}}) {
                    addFriend.BindAll(a, b).Run();
                    addFriend.Reset();
                }
            }
        tx.Commit();
        JsonAnswer(res, Json::object());
    });

    // ---- The sign-in dialog (loopback only): the users to choose from, and
    // the grant that hands out a token.
    server.Get("/graph/dialog/users", [this](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        std::lock_guard lock(ctx_.dbMutex);
        auto s = ctx_.db.Prepare("SELECT id, name FROM social_users WHERE sign_in=1 ORDER BY id");
        Json users = Json::array();
        while (s.Step()) users.push_back({{"id", s.Text(0)}, {"name", s.Text(1)}});
        JsonAnswer(res, {{"users", users}});
    });
    server.Post("/graph/dialog/oauth", [this](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        auto body = ParseOutsideJson(req.body);
        if (!body.is_object() || !body.contains("user_id") || !body["user_id"].is_string())
            return JsonAnswer(res, {{"error", "a JSON object with user_id and scope"}}, 400);
        const std::string user = body["user_id"];
        std::lock_guard lock(ctx_.dbMutex);
        // Only users marked for the dialog can sign in here. A crowd player or one made by the
        // test set-up exists in the table but still gets 404.
        auto known = ctx_.db.Prepare("SELECT 1 FROM social_users WHERE id=?1 AND sign_in=1");
        known.BindAll(user);
        if (!known.Step()) return JsonAnswer(res, {{"error", "no such user"}}, 404);
        std::vector<std::string> scope;
        // A missing scope, or one that isn't a list, is read as an empty one, which leaves the
        // friends permission declined.
        if (auto it = body.find("scope"); it != body.end() && it->is_array())
            for (const auto& p : *it)
                if (p.is_string()) scope.push_back(p);
        const bool friends = std::find(scope.begin(), scope.end(), "user_friends") != scope.end();
        Transaction tx(ctx_.db);
        auto perm = ctx_.db.Prepare(
            "INSERT INTO social_permissions (user_id, permission, status) VALUES (?1,?2,?3) "
            "ON CONFLICT(user_id, permission) DO UPDATE SET status=excluded.status");
        perm.BindAll(user, "public_profile", "granted").Run();
        perm.Reset();
        // Permissions belong to the user, not to the token. Signing in again without user_friends
        // therefore also takes the friends list away from tokens handed out earlier.
        perm.BindAll(user, "user_friends", friends ? "granted" : "declined").Run();
        const std::string token = RandomHex(24);
        auto add = ctx_.db.Prepare("INSERT INTO social_tokens (token_hash, user_id, created_at) VALUES (?1,?2,?3)");
        // Only the hash is stored, so the answer below is the one place where the client can get
        // the token.
        add.BindAll(Sha256Hex(token), user, ctx_.clock.Now()).Run();
        tx.Commit();
        ctx_.Log("[social] sign-in of user " + user + (friends ? " with" : " without") + " the friends permission");
        Json granted = Json::array({"public_profile"});
        Json declined = Json::array();
        (friends ? granted : declined).push_back("user_friends");
        JsonAnswer(res, {{"access_token", token}, {"user_id", user}, {"granted", granted}, {"declined", declined}});
    });
}

}  // namespace standin::social
