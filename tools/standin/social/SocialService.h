#pragma once
// The social network's graph service and its sign-in dialog, under /graph/.
//
// Users, their access tokens (kept as SHA-256 hashes), granted permissions,
// friends who play (one page of at most 1,000), profile pictures (small PNGs
// made from the user id) and app requests, all in the stand-in's database.
//
// Every graph call names its user by the token in the header
// "Authorization: Bearer <token>", never in the address, so that no access
// log, proxy or log line of ours ever holds a token. A token in the address
// ("access_token=...") is refused.
#include <httplib.h>

#include <optional>
#include <string>

#include "tools/standin/core/Context.h"

namespace standin::social {

// The social user a token belongs to, or none (caller holds the database lock).
std::optional<std::string> UserOfToken(Database& db, const std::string& token);
// Whether the social user plays the game, and the level the stand-in gives a
// seeded player that never logged in to the game server (0 when none).
int64_t SeededLevelOf(Database& db, const std::string& userId);

class SocialService {
public:
    explicit SocialService(Context& ctx);
    void Register(httplib::Server& server);

    // The most friends one answer lists.
    static constexpr int kMaxFriendsPage = 1000;

private:
    Context& ctx_;
};

// A PNG of size x size pixels in one colour with a lighter centre square
// (the stand-in's profile picture).
std::string MakePicturePng(int size, uint32_t rgb);
// A PNG of width x height RGBA pixels (rows top first).
std::string EncodePng(int width, int height, const std::string& rgba);

}  // namespace standin::social
