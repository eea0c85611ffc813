// Login, table download, game info, map data, account binding, migration
// and deletion.
#include <algorithm>
#include <optional>

#include "tools/standin/gameserver/GameServer.h"
#include "tools/standin/notices/NoticeService.h"
#include "tools/standin/social/AppleSignIn.h"
#include "tools/standin/social/SocialService.h"

namespace standin::gameserver {

namespace {

// Passed to CreateAccount only, so later logins do not grant it again.
constexpr int64_t kStartHoney = 50;
// Seven days, 604800 seconds, between two logins make the welcome-back due.
constexpr int64_t kWelcomeBackSeconds = 7 * 24 * 3600;

// Whole days since the epoch: 86399 is day 0 and 86400 is day 1, so the day changes at midnight
// UTC.
int64_t UtcDay(int64_t now) { return now / 86400; }

bool ValidProvider(const std::string& p) { return p == "DEVICE" || p == "FACEBOOK" || p == "APPLE"; }

// Refusals come first and answer through caCommand, before any account is created or key issued.
// After them the handler finds or creates the account, updates its login record, replaces its
// signed key and builds the answer from the updated record.
OrderedJson MobileAuth(Call& call) {
    const std::string provider = call.Field("provider");
    const std::string identifier = call.Field("identifier");
    if (!ValidProvider(provider) || identifier.empty()) {
        call.Log("refused: provider \"" + provider + "\" or an empty identifier");
        call.caCommand = "10001";
        return OrderedJson::object();
    }
    if (provider == "FACEBOOK" && call.Field("access_token").empty()) {
        call.Log("refused: a social login without an access token");
        call.caCommand = "10002";
        return OrderedJson::object();
    }
    // UserOfToken may return nothing, and an empty optional differs from every identifier, so an
    // unknown token is refused by the same comparison.
    if (provider == "FACEBOOK" && standin::social::UserOfToken(call.ctx.db, call.Field("access_token")) != identifier) {
        // The token must be one the social service issued to that very user.
        call.Log("refused: the access token is not social user " + identifier + "'s");
        call.caCommand = "10002";
        return OrderedJson::object();
    }
    if (provider == "APPLE" && !call.account && !standin::social::IsAppleUserProven(call.ctx.db, identifier)) {
        // A new Apple account needs an identity token the Apple service
        // issued to that user, checked by apple_login first.
        call.Log("refused: Apple user " + identifier + " was never proven by a sign-in");
        call.caCommand = "10002";
        return OrderedJson::object();
    }
    // This stands before account creation and key issue, so an account pending deletion gets
    // neither. With the deletion at 1000 and now at 400 the answer says "600"; a time already past
    // says "0".
    if (auto at = call.store.DeletionTime(provider, identifier)) {
        call.Log("account pending deletion");
        call.caCommand = "10007";
        return OrderedJson{{"remain_sec", std::to_string(std::max<int64_t>(0, *at - call.now))}};
    }
    if (!call.account)
        call.account = call.store.CreateAccount(provider, identifier, call.Field("device_id"), call.now, kStartHoney);
    // A reference into call.account, so the changes below are also seen by whatever uses the call
    // after this handler.
    Account& a = *call.account;
    // Must be read before loginCount is raised below, or no login would count as the first.
    const bool firstLogin = a.loginCount == 0;
    Player player = call.store.LoadPlayer(a.id);
    // Compares with the old lastLoginAt, so it has to run before that field is overwritten. A last
    // login eight days ago is 691200 seconds back and sets the flag; one six days ago does not.
    if (!firstLogin && a.lastLoginAt > 0 && call.now - a.lastLoginAt >= kWelcomeBackSeconds) {
        player.welcomeDue = 1;
        call.store.SavePlayer(a.id, player);
    }
    // The old time is kept before the next line replaces it; swapping the two would lose it.
    a.previousLoginAt = a.lastLoginAt;
    a.lastLoginAt = call.now;
    a.loginCount += 1;
    // A login without a device id keeps the stored one, because SetWithdraw compares accounts by
    // it.
    if (!call.Field("device_id").empty()) a.deviceId = call.Field("device_id");
    const std::string signedKey = RandomHex(24);
    // The record holds only the hash; the key itself leaves in the answer and in call.secret. Each
    // login replaces the hash, so the previous key no longer matches it.
    a.signedKeyHash = Sha256Hex(signedKey);
    call.store.SaveLogin(a);
    call.secret = signedKey;

    OrderedJson versions = OrderedJson::array();
    // One number serves for all tables, so raising it makes each of them stale for a client that
    // names them in schema_data.
    const std::string v = std::to_string(call.tables.Version());
    for (const char* name : {"spec_option", "spec_game_zone_m", "spec_honey_price", "spec_item_m",
                             "spec_daily_reward_m", "spec_pet_m", "spec_pet_level_m", "spec_package_price_m",
                             "spec_package_item_m", "spec_item_price_m", "spec_token_price_m", "spec_game_map_m"})
        versions.push_back(OrderedJson::array({name, v}));
    // An Apple account is reported as "apple" even when a Facebook user is bound to it, while
    // is_fb_login is then still 1.
    const bool fb = a.provider == "FACEBOOK" || a.fbBound;
    const std::string type = a.provider == "APPLE" ? "apple" : fb ? "fb" : "guest";
    // The next order lies above both the stored and the sent one: stored 7 and sent 9 give 10,
    // stored 7 and sent 3 give 8. A text that is no whole number falls back to the stored 7 and
    // gives 8.
    const int64_t sent = TextInt(call.Field("order"), a.nextOrder);
    const int64_t next = std::max(a.nextOrder, sent) + 1;
    return OrderedJson{
        {"ca_mobile_auth", {{"signed_key", signedKey}}},
        {"user_data",
         {{"type", type},
          {"uid", a.uid},
          {"ca_uid", a.uid},
          {"is_fb_login", fb ? 1 : 0},
          {"signed_key", signedKey},
          {"is_sp_based", "0"},
          {"order", next},
          {"is_first_login", firstLogin ? 1 : 0}}},
        {"data_version_info", versions},
        {"is_first_login", firstLogin ? "1" : "0"},
        {"show_apple_login_warning", 0},
        {"withdraw_btn", 1},
        {"withdraw_day", static_cast<int>(call.ctx.options.deletionGraceSeconds / 86400)},
        {"max_game_map", call.tables.MaxLevel()},
    };
}

// The client sends its own version for each table, and only tables with an older version than the
// server's are returned. A request that cannot be read is treated as naming no table, so it still
// gets a well-formed answer.
OrderedJson SchemaData(Call& call) {
    auto asked = ParseOutsideJson(call.Field("data_version"));
    if (!asked.is_object()) {
        call.Log("data_version is not a JSON object; nothing served");
        asked = nlohmann::json::object();
    }
    // A table the client does not name is not stale and is left out. A version given as neither
    // number nor numeric text counts as 0, which is older than any positive server version.
    auto stale = [&](const std::string& name) {
        auto it = asked.find(name);
        if (it == asked.end()) return false;
        int64_t local = it->is_number_integer() ? it->get<int64_t>()
                        : it->is_string()       ? TextInt(it->get<std::string>(), 0)
                                                : 0;
        return local < call.tables.Version();
    };
    OrderedJson data = OrderedJson::object();
    for (const auto& name : Tables::DataTableNames())
        if (stale(name)) data[name] = call.tables.DataRows(name);
    OrderedJson statics = OrderedJson::object();
    // The client asks for this table as spec_honey_price but receives it as spec_honey_price_m;
    // the two names must not be merged.
    if (stale("spec_honey_price")) statics["spec_honey_price_m"] = call.tables.Static("spec_honey_price_m");
    // Sent on every request, whatever versions the client names.
    statics["respin"] = call.tables.Static("respin");
    if (stale("spec_pet_m")) statics["spec_pet_m"] = call.tables.Static("spec_pet_m");
    if (stale("spec_pet_level_m")) statics["spec_pet_level_m"] = call.tables.Static("spec_pet_level_m");
    return OrderedJson{{"data", data}, {"static", statics}};
}

// Cuts at commas, trims blanks, and drops empty and repeated ids while keeping the order of first
// appearance: "12, 7,,12" gives 12 and 7.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    // The bound includes size() so that a text ending in a comma gets one more round; its empty
    // last piece is dropped and the missing comma ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string id = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The client joins the ids with ", ".
        while (!id.empty() && id.front() == ' ') id.erase(id.begin());
        while (!id.empty() && id.back() == ' ') id.pop_back();
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Reads the account's stored state and puts it into one answer. Its only write is the ingame_items
// field, and it needs call.account to be set.
OrderedJson GameInfo(Call& call) {
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    // Saved only when the field was sent, so a request without it keeps the stored items. The
    // answer below is built from the updated player.
    if (call.form.Has("ingame_items")) {
        player.ingameItems = call.Field("ingame_items");
        call.store.SavePlayer(a.id, player);
    }
    OrderedJson games = OrderedJson::array();
    for (const auto& r : call.store.LoadResults(a.id))
        games.push_back({{"gid", std::to_string(r.gid)},
                         {"best_score", std::to_string(r.bestScore)},
                         {"star_point", std::to_string(r.starPoint)}});
    OrderedJson zones = OrderedJson::array();
    for (const auto& z : call.store.LoadZones(a.id)) zones.push_back(ZoneAnswer(call, z));
    OrderedJson friends = OrderedJson::array();
    // The account's own provider decides, so a guest or Apple account that is merely bound to
    // Facebook gets an empty friends list.
    if (a.provider == "FACEBOOK") {
        for (const auto& id : SplitIds(call.Field("app_users"))) {
            auto f = call.store.FindAccount("FACEBOOK", id);
            // The player's own id in the list is skipped, so nobody appears as their own friend.
            if (f && f->id == a.id) continue;
            int64_t gid = 0, stars = 0;
            if (f) {
                Player fp = call.store.LoadPlayer(f->id);
                gid = fp.gid;
                stars = fp.starPoint;
            } else {
                // A seeded player of the social service who never logged in here.
                gid = standin::social::SeededLevelOf(call.ctx.db, id);
                // Two stars are assumed for each level: a seeded level of 15 shows 30.
                stars = gid * 2;
            }
            // Players without a level, whether stored or seeded, are left out.
            if (gid <= 0) continue;
            friends.push_back({{"uid", id},
                               {"gid", std::to_string(gid)},
                               {"star_point", std::to_string(stars)},
                               {"fb_name", ""},
                               {"fb_imgsrc", ""}});
        }
    }
    OrderedJson pets = OrderedJson::array();
    for (const auto& stored : call.store.LoadPets(a.id)) {
        // The same call.now is used for the pet's state and for its trial seconds, so both
        // describe one moment.
        const Store::Pet p = stored.At(call.now);
        pets.push_back({{"p_idx", std::to_string(p.index)},
                        {"p_lv", std::to_string(p.level)},
                        {"free_end_time", std::to_string(p.TrialSecondsLeft(call.now))}});
    }
    OrderedJson purchases = OrderedJson::array();
    // Kept in a variable because its emptiness also decides is_paying_user further down.
    auto bought = call.store.LoadPurchases(a.id);
    for (const auto& p : bought) purchases.push_back({{"sid", p.sid}, {"price", p.price}, {"type", p.type}});
    OrderedJson petFree = OrderedJson::array();
    for (int64_t p : call.store.LoadPetFree(a.id)) petFree.push_back(std::to_string(p));
    // Compares day numbers, not elapsed time: a reward taken at 23:59 UTC no longer counts as
    // claimed two minutes later.
    const bool claimedToday = player.dailyClaimedDay == UtcDay(call.now);
    const int64_t dailyDay = DailyRewardDay(call, player);
    const bool fb = a.provider == "FACEBOOK" || a.fbBound;

    OrderedJson products = OrderedJson::array();
    products.push_back({{"product_id", 1}, {"product_type", "item"}, {"sale_item1_id", "9"}, {"sale_item1_cnt", "1"},
                        {"sale_item2_id", "7"}, {"sale_item2_cnt", "1"}, {"token_price", 5},
                        {"purchase_left_time", 0}, {"enable_ad", false}});
    products.push_back({{"product_id", 2}, {"product_type", "item"}, {"sale_item1_id", "8"}, {"sale_item1_cnt", "2"},
                        {"sale_item2_id", "10"}, {"sale_item2_cnt", "1"}, {"token_price", 8},
                        {"purchase_left_time", 0}, {"enable_ad", false}});
    return OrderedJson{
        {"user",
         {{"info", MyInfo(call, player)},
          {"game", games},
          {"game_zone", zones},
          {"app_friends", friends},
          {"daily_reward", {{"days", std::to_string(dailyDay)}, {"r_get", claimedToday ? "1" : "0"}}},
          {"pet", pets},
          {"purchase_list", purchases},
          {"pet_free", petFree},
          {"pack_chk", player.packChk},
          {"is_paying_user", bought.empty() ? "0" : "1"}}},
        {"is_fb_login", fb ? "1" : "0"},
        {"event", LiveEventBlock(call, player)},
        {"notice", notices::NoticeService::NoticeBlock(call.ctx)},
        {"welcome", player.welcomeDue ? 1 : 0},
        // The rewarded-ad offers: whether the player has watched one, and the
        // limited terms (the world map's free booster three times a cycle).
        {"ad_reward",
         {{"watched", "0"},
          {"user_reward",
           {{"6", {{"reward_id", "6"}, {"condition", "count"}, {"condition_cnt", 3}, {"leftCount", 3}}},
            {"10", {{"reward_id", "10"}, {"condition", "unlimited"}, {"condition_cnt", 0}, {"leftCount", 0}}}}}}},
        {"respin", {{"free_spin", player.spinFreeAt <= call.now ? 1 : 0},
                    {"cool_time", std::max<int64_t>(0, player.spinFreeAt - call.now)}}},
        {"token_shop", {{"enabled", true}, {"product_list", products}}},
    };
}

// Serves an inclusive range of levels. map_from is raised to at least 1 and map_to lowered to the
// highest level before the length is tested, so a large map_to is first cut to what exists.
OrderedJson GameMap(Call& call) {
    int64_t from = std::max<int64_t>(1, FieldInt(call, "map_from", 1));
    int64_t to = std::min<int64_t>(FieldInt(call, "map_to", 0), call.tables.MaxLevel());
    // Both ends count, so a difference of 400 is 401 levels: with at least 900 levels, a request
    // for 1 to 900 is cut to 1 to 401.
    if (to - from > 400) {
        call.Log("range " + std::to_string(from) + ".." + std::to_string(to) + " cut to 401 levels");
        to = from + 400;
    }
    return OrderedJson{{"spec_game_map_m", call.tables.LevelRows(static_cast<int32_t>(from), static_cast<int32_t>(to))}};
}

OrderedJson FbLogin(Call& call) {
    // Binds the social account named by the token to the calling account:
    // the social service says whose the token is, and it must be the user
    // the request names.
    const std::string token = call.Field("access_token");
    if (token.empty()) {
        call.Log("no access token");
        return OrderedJson{{"state", "fail"}};
    }
    // The user comes from the token itself and not from a form field, so the request cannot simply
    // claim one.
    auto owner = standin::social::UserOfToken(call.ctx.db, token);
    if (!owner) {
        call.Log("the access token is not one the social service issued");
        return OrderedJson{{"state", "fail"}};
    }
    // Only an account that itself logs in through Facebook is compared with the token's user. For
    // a guest or Apple account the owner is written to the log, and the binding is stored as a
    // plain flag.
    if (call.account->provider == "FACEBOOK" && call.account->identifier != *owner) {
        call.Log("the access token belongs to social user " + *owner + ", not to " + call.account->identifier);
        return OrderedJson{{"state", "fail"}};
    }
    call.store.SetFbBound(call.account->id, true);
    // The copy held by the call is changed together with the stored flag, so later steps of this
    // request see the binding as well.
    call.account->fbBound = true;
    call.Log("bound to social user " + *owner);
    return OrderedJson{{"state", "success"}};
}

OrderedJson AppleLogin(Call& call) {
    // The identity token must be an unexpired one the Apple service issued;
    // its user may then log in under the Apple id (the client's next login).
    const std::string token = call.Field("access_token");
    if (token.empty()) {
        call.Log("no identity token");
        return OrderedJson{{"state", "fail"}};
    }
    auto owner = standin::social::AppleUserOfToken(call.ctx.db, token, call.now);
    if (!owner) {
        call.Log("refused: the identity token is not an unexpired one the Apple service issued");
        return OrderedJson{{"state", "fail"}};
    }
    // This mark is what MobileAuth asks for through IsAppleUserProven. The calling account is not
    // changed here; the Apple account comes into being at its own login.
    standin::social::MarkAppleUserProven(call.ctx.db, *owner, call.now);
    call.Log("Apple user " + *owner + " proven");
    return OrderedJson{{"state", "success"}};
}

OrderedJson VerifyIdentifier(Call& call) {
    // The migration of old guest accounts: the stand-in keeps none, so every
    // request ends without a migration (and is logged, since its key can be
    // computed by anyone who knows a uid).
    int status = 101;
    // The uid is tested first, so a request lacking both fields gets 102; 103 means that only the
    // auth_key is absent, and 101 that both were given.
    if (call.Field("uid").empty())
        status = 102;
    else if (call.Field("auth_key").empty())
        status = 103;
    call.Log("migration request for uid \"" + call.Field("uid") + "\" from device \"" + call.Field("device_id") +
             "\": status " + std::to_string(status));
    return OrderedJson{{"status", status}, {"service_provider", ""}, {"device_id", ""}, {"identifier", ""}};
}

// The account a deletion request names: by (provider, identifier), and a
// guest also by the device id its logins come from.
std::optional<Account> NamedAccount(Call& call, const std::string& provider, const std::string& id) {
    // The exact identifier wins; the device id is tried only for a guest and only when no account
    // has that identifier.
    if (auto a = call.store.FindAccount(provider, id)) return a;
    if (provider == "DEVICE") return call.store.FindGuestByDevice(id);
    return std::nullopt;
}

// Three modes: "chk" reports, "set" schedules a deletion and "rmv" cancels it. Both changing modes
// first collect and check all named accounts and only then touch the store, so one bad name leaves
// the others unchanged.
OrderedJson SetWithdraw(Call& call) {
    const std::string mode = call.Field("withdraw_mode");
    const int64_t grace = call.ctx.options.deletionGraceSeconds;
    const std::pair<const char*, const char*> named[] = {
        {"guest_identifier", "DEVICE"}, {"apple_identifier", "APPLE"}, {"facebook_identifier", "FACEBOOK"}};
    auto answer = [](const std::string& code, const std::string& msg, int64_t remain) {
        return OrderedJson{{"return_code", code}, {"return_msg", msg}, {"remain_sec", std::to_string(remain)}};
    };
    if (mode == "chk") {
        auto account = NamedAccount(call, call.Field("chk_provider"), call.Field("chk_identifier"));
        // Looks up by the found account's own identifier, since NamedAccount may have matched a
        // guest by its device id. An unknown account and one without a pending deletion both get
        // code "0".
        auto at = account ? call.store.DeletionTime(account->provider, account->identifier) : std::nullopt;
        if (!at) return answer("0", "", 0);
        return answer("3001", "pending deletion", std::max<int64_t>(0, *at - call.now));
    }
    if (mode != "set" && mode != "rmv") return answer("1", "unknown withdraw_mode", 0);

    // "rmv" may come before any login (a login of an account pending
    // deletion is refused), so it names accounts by identifiers alone: it can
    // only keep an account. "set" deletes: it needs what a login proves, the
    // signed key the calling account's login issued, and then names only
    // accounts of that account's device. Every account named must exist and
    // belong to the calling device (its last login came from this device
    // id); otherwise nothing is done and the request is logged.
    std::string device = call.Field("device_id");
    if (mode == "set") {
        const std::string key = call.Field("signed_key");
        // The command table lets this command in without a signed key, so the key is checked here.
        // An empty key or an empty stored hash fails before the hashes are compared.
        const bool proven = call.account && !key.empty() && !call.account->signedKeyHash.empty() &&
                            Sha256Hex(key) == call.account->signedKeyHash;
        if (!proven) {
            call.Log("refused set: no signed key of the calling account");
            return answer("4", "a deletion needs the account's login", 0);
        }
        // The stored device replaces the one from the form, so for "set" the device_id field has
        // no influence on which accounts may be named.
        device = call.account->deviceId;
    }
    std::vector<Account> accounts;
    for (auto [field, provider] : named) {
        const std::string id = call.Field(field);
        // A field left empty names no account, so a request may name one, two or three of them.
        if (id.empty()) continue;
        auto owner = NamedAccount(call, provider, id);
        std::string why;
        if (!owner)
            why = std::string(provider) + " account \"" + id + "\" is unknown";
        else if (device.empty() || owner->deviceId != device)
            why = std::string(provider) + " account \"" + id + "\" does not belong to device \"" + device + "\"";
        // Returns on the first account that fails, before anything was requested or cancelled for
        // those already collected.
        if (!why.empty()) {
            call.Log("refused " + mode + ": " + why);
            return answer("2", "account not of this device", 0);
        }
        accounts.push_back(*owner);
    }
    if (mode == "set") {
        // Stores the time of the request and the time the deletion falls due: at now 1000 with a
        // grace of 600 that is 1600, and the answer gives the full 600 seconds.
        for (const auto& a : accounts) call.store.RequestDeletion(a.provider, a.identifier, call.now, call.now + grace);
        call.Log("deletion requested for " + std::to_string(accounts.size()) + " account(s)");
        if (accounts.empty()) return answer("1", "no account named", 0);
        return answer("0", "", grace);
    }
    // Counts only cancellations the store confirmed, and only for the log: "rmv" answers "0" even
    // when nothing was pending or no account was named.
    int n = 0;
    for (const auto& a : accounts)
        if (call.store.CancelDeletion(a.provider, a.identifier)) ++n;
    call.Log("deletion cancelled for " + std::to_string(n) + " account(s)");
    return answer("0", "", 0);
}

}  // namespace

// The flag is needsSignedKey. mobile_auth cannot need the key it is about to issue, and
// set_withdraw checks it only for "set". GameInfo and FbLogin use call.account without testing it,
// so they rely on the key check having found the account.
void AddLoginCommands(CommandTable& t) {
    t["mobile_auth"] = {false, MobileAuth};
    t["schema_data"] = {true, SchemaData};
    t["gameinfo"] = {true, GameInfo};
    t["game_map"] = {true, GameMap};
    t["fb_login"] = {true, FbLogin};
    t["apple_login"] = {true, AppleLogin};
    t["verify_identifier"] = {false, VerifyIdentifier};
    t["set_withdraw"] = {false, SetWithdraw};
}

}  // namespace standin::gameserver
