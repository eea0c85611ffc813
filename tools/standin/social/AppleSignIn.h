#pragma once
// Sign in with Apple's identity service, under /apple/.
//
// POST /apple/auth/token {"user_id": "..."} issues an identity token for
// that Apple user, as Apple does when the player signs in on the phone
// (loopback callers only: it is the desktop's sign-in sheet). Tokens are
// kept as SHA-256 hashes and expire after kTokenSeconds, as Apple's do.
// The game server's apple_login checks a token here and records the Apple
// user as proven; a login under an Apple user id is then accepted.
#include <httplib.h>

#include <optional>
#include <string>

#include "tools/standin/core/Context.h"

namespace standin::social {

constexpr int64_t kAppleTokenSeconds = 600;

// The tables (caller holds the database lock).
void CreateAppleSchema(Database& db);
// The Apple user an unexpired token was issued to, or none.
std::optional<std::string> AppleUserOfToken(Database& db, const std::string& token, int64_t now);
// Records that a verified sign-in proved this Apple user to the game server.
void MarkAppleUserProven(Database& db, const std::string& userId, int64_t now);
bool IsAppleUserProven(Database& db, const std::string& userId);

void RegisterAppleSignIn(httplib::Server& server, Context& ctx);

}  // namespace standin::social
