/*
 * Keeps the game server's state in SQLite, from accounts and progress to purchases, messages, logs
 * and saved answers. On a new database CreateSchema has to run first, since every other method
 * works on its tables. Each method prepares its own statement and hands back plain structs, so a
 * change to a loaded player or zone lasts only once it is saved. Columns are read by position,
 * which ties each SELECT list to the code that reads it. No method opens a transaction; a caller
 * whose steps must hold together has to provide one.
 */
#include "tools/standin/gameserver/Store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace standin::gameserver {

namespace {

// IF NOT EXISTS lets the script run again on a filled database, but it also means that a column
// added here does not reach a table that already exists. Tables that reference accounts with a
// cascade lose their rows with the account, provided foreign keys are switched on for the
// connection. Messages, invites, reports and requests have no such reference and stay.
// AUTOINCREMENT keeps the id of a deleted account from being given out again, which matters
// because the uid is built from it.
const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  provider TEXT NOT NULL,
  identifier TEXT NOT NULL,
  uid TEXT NOT NULL UNIQUE,
  device_id TEXT NOT NULL DEFAULT '',
  signed_key_hash TEXT NOT NULL DEFAULT '',
  next_order INTEGER NOT NULL DEFAULT 100,
  created_at INTEGER NOT NULL,
  last_login_at INTEGER NOT NULL DEFAULT 0,
  previous_login_at INTEGER NOT NULL DEFAULT 0,
  login_count INTEGER NOT NULL DEFAULT 0,
  fb_bound INTEGER NOT NULL DEFAULT 0,
  UNIQUE(provider, identifier));
CREATE TABLE IF NOT EXISTS players(
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  gid INTEGER NOT NULL DEFAULT 1,
  star_point INTEGER NOT NULL DEFAULT 0,
  ticket INTEGER NOT NULL DEFAULT 0,
  max_heart INTEGER NOT NULL DEFAULT 5,
  honey INTEGER NOT NULL DEFAULT 0,
  like_app INTEGER NOT NULL DEFAULT 0,
  start_unix_time INTEGER NOT NULL DEFAULT 0,
  wdate INTEGER NOT NULL DEFAULT 0,
  user_type TEXT NOT NULL DEFAULT '0',
  pack_chk TEXT NOT NULL DEFAULT '0',
  ingame_items TEXT NOT NULL DEFAULT '',
  daily_days INTEGER NOT NULL DEFAULT 1,
  daily_claimed_day INTEGER NOT NULL DEFAULT -1,
  welcome_due INTEGER NOT NULL DEFAULT 0,
  spin_free_at INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS game_results(
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  gid INTEGER NOT NULL,
  best_score INTEGER NOT NULL DEFAULT 0,
  star_point INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(account_id, gid));
CREATE TABLE IF NOT EXISTS zones(
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  zid INTEGER NOT NULL,
  stage_unlock INTEGER NOT NULL DEFAULT 0,
  door_time INTEGER NOT NULL DEFAULT 0,
  gift_senders TEXT NOT NULL DEFAULT '[]',
  PRIMARY KEY(account_id, zid));
CREATE TABLE IF NOT EXISTS pets(
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  p_idx INTEGER NOT NULL,
  p_lv INTEGER NOT NULL DEFAULT 0,
  free_end_time INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(account_id, p_idx));
CREATE TABLE IF NOT EXISTS pet_free(
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  p_idx INTEGER NOT NULL,
  PRIMARY KEY(account_id, p_idx));
CREATE TABLE IF NOT EXISTS purchases(
  sid INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  type TEXT NOT NULL,
  hid INTEGER NOT NULL,
  price INTEGER NOT NULL,
  honey INTEGER NOT NULL,
  receipt_hash TEXT NOT NULL UNIQUE,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS messages(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  to_identifier TEXT NOT NULL,
  from_identifier TEXT NOT NULL,
  action TEXT NOT NULL,
  type TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  consumed_at INTEGER);
CREATE TABLE IF NOT EXISTS invites(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL,
  ids TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS deletions(
  provider TEXT NOT NULL,
  identifier TEXT NOT NULL,
  requested_at INTEGER NOT NULL,
  delete_at INTEGER NOT NULL,
  PRIMARY KEY(provider, identifier));
CREATE TABLE IF NOT EXISTS reports(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER,
  uid TEXT, provider TEXT, identifier TEXT,
  pt TEXT, gid TEXT, result TEXT, result_reason TEXT, score TEXT, move TEXT,
  iid TEXT, use_cnt TEXT, zid TEXT, wdate TEXT, evt_type TEXT,
  raw TEXT NOT NULL,
  received_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS requests(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  command TEXT NOT NULL,
  provider TEXT, identifier TEXT, account_id INTEGER,
  order_sent INTEGER, order_expected INTEGER, order_ok INTEGER, signed_key_ok INTEGER,
  field_names TEXT NOT NULL,
  form TEXT NOT NULL,
  faults TEXT NOT NULL,
  status INTEGER NOT NULL,
  network_result TEXT, ca_command TEXT, note TEXT,
  received_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS served(
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  command TEXT NOT NULL,
  order_sent INTEGER NOT NULL,
  fingerprint TEXT NOT NULL,
  answer TEXT NOT NULL,
  served_at INTEGER NOT NULL,
  PRIMARY KEY(account_id, command, order_sent, fingerprint));
)SQL";

// Needs a statement that stands on a row and selects exactly kAccountColumns in that order. A
// column put in the middle of the list shifts every index after it.
Account ReadAccount(Statement& s) {
    Account a;
    a.id = s.Int(0);
    a.provider = s.Text(1);
    a.identifier = s.Text(2);
    a.uid = s.Text(3);
    a.deviceId = s.Text(4);
    a.signedKeyHash = s.Text(5);
    a.nextOrder = s.Int(6);
    a.createdAt = s.Int(7);
    a.lastLoginAt = s.Int(8);
    a.previousLoginAt = s.Int(9);
    a.loginCount = s.Int(10);
    a.fbBound = s.Int(11) != 0;
    return a;
}

// Shared by the three account lookups, so that one reader fits them all. New columns go at the end
// here and in ReadAccount together.
constexpr const char* kAccountColumns =
    "id, provider, identifier, uid, device_id, signed_key_hash, next_order, created_at, last_login_at, "
    "previous_login_at, login_count, fb_bound";

}  // namespace

// Each byte gives two lowercase digits, so 8 bytes make a text of 16 characters.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // RAND_bytes reports success with 1 alone. Going on after a failure would return the zeros the
    // buffer was filled with, the same text each time.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("The random source failed");
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : buffer) {
        // The high half of the byte comes first: 0xAF is written as "af".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Gives 64 lowercase hex digits, the same for the same text every time. BuyCredit relies on that
// to find an order again by its hash, so a change of prefix, case or algorithm would make stored
// orders look new.
std::string Sha256Hex(const std::string& text) {
    // The buffer has room for the largest digest OpenSSL knows; length then says how much of it
    // was filled, 32 bytes for SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

void Store::CreateSchema() { db_.ExecScript(kSchema); }

// The table allows one row for a pair of provider and identifier, so the first step settles the
// search. The same identifier under another provider is a different account.
std::optional<Account> Store::FindAccount(const std::string& provider, const std::string& identifier) {
    auto s = db_.Prepare(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE provider=?1 AND identifier=?2");
    s.BindAll(provider, identifier);
    if (!s.Step()) return std::nullopt;
    return ReadAccount(s);
}

// device_id is not unique, so a device may have several guest accounts; the one that logged in
// last is chosen. Accounts of other providers are left out even if they were used on the same
// device.
std::optional<Account> Store::FindGuestByDevice(const std::string& deviceId) {
    auto s = db_.Prepare(std::string("SELECT ") + kAccountColumns +
                         " FROM accounts WHERE provider='DEVICE' AND device_id=?1 ORDER BY last_login_at DESC LIMIT 1");
    s.BindAll(deviceId);
    if (!s.Step()) return std::nullopt;
    return ReadAccount(s);
}

std::optional<Account> Store::FindAccountByUid(const std::string& uid) {
    auto s = db_.Prepare(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE uid=?1");
    s.BindAll(uid);
    if (!s.Step()) return std::nullopt;
    return ReadAccount(s);
}

// Writes the account, its uid and its player row in three steps. A pair of provider and identifier
// that exists already breaks the UNIQUE rule, so look it up first. Run it inside a transaction:
// LoadPlayer throws for an account whose player row was not written.
Account Store::CreateAccount(const std::string& provider, const std::string& identifier, const std::string& deviceId,
                             int64_t now, int64_t startHoney) {
    // The uid is a number as the game expects; the row id keeps it unique.
    auto insert = db_.Prepare(
        "INSERT INTO accounts(provider, identifier, uid, device_id, created_at) VALUES(?1, ?2, ?3, ?4, ?5)");
    // The final uid needs the row id, which exists only after the insert, while the column must be
    // filled and unique at once. A random placeholder bridges the gap.
    insert.BindAll(provider, identifier, "pending-" + RandomHex(8), deviceId, now);
    insert.Run();
    int64_t id = db_.LastInsertId();
    auto setUid = db_.Prepare("UPDATE accounts SET uid=?1 WHERE id=?2");
    // Row 7 becomes uid "100007".
    setUid.BindAll(std::to_string(100000 + id), id);
    setUid.Run();
    // Columns not named here start with the schema's defaults, such as level 1, 5 hearts and no
    // tickets. The third parameter fills both times, so they begin equal.
    auto player = db_.Prepare(
        "INSERT INTO players(account_id, honey, start_unix_time, wdate) VALUES(?1, ?2, ?3, ?3)");
    player.BindAll(id, startHoney, now);
    player.Run();
    // Reading the row back brings in the defaults set by the database, next_order 100 among them.
    // The lookup uses the uid written just above.
    return *FindAccountByUid(std::to_string(100000 + id));
}

// Writes the login fields and nothing else. next_order and fb_bound have setters of their own, so
// an older copy of the account saved here does not set them back.
void Store::SaveLogin(const Account& a) {
    auto s = db_.Prepare(
        "UPDATE accounts SET device_id=?1, signed_key_hash=?2, last_login_at=?3, previous_login_at=?4, login_count=?5 "
        "WHERE id=?6");
    s.BindAll(a.deviceId, a.signedKeyHash, a.lastLoginAt, a.previousLoginAt, a.loginCount, a.id);
    s.Run();
}

void Store::SetNextOrder(int64_t accountId, int64_t next) {
    auto s = db_.Prepare("UPDATE accounts SET next_order=?1 WHERE id=?2");
    s.BindAll(next, accountId);
    s.Run();
}

void Store::SetFbBound(int64_t accountId, bool bound) {
    auto s = db_.Prepare("UPDATE accounts SET fb_bound=?1 WHERE id=?2");
    // Stored as 1 or 0, and ReadAccount takes any value but 0 as true.
    s.BindAll(bound ? 1 : 0, accountId);
    s.Run();
}

// The schema's cascades remove the player, results, zones, pets, purchases and saved answers along
// with this row. A pending entry in deletions is not touched. An unknown id deletes nothing and
// raises no error here.
void Store::DeleteAccount(int64_t accountId) {
    auto s = db_.Prepare("DELETE FROM accounts WHERE id=?1");
    s.BindAll(accountId);
    s.Run();
}

Player Store::LoadPlayer(int64_t accountId) {
    auto s = db_.Prepare(
        "SELECT gid, star_point, ticket, max_heart, honey, like_app, start_unix_time, wdate, user_type, pack_chk, "
        "ingame_items, daily_days, daily_claimed_day, welcome_due, spin_free_at FROM players WHERE account_id=?1");
    s.BindAll(accountId);
    // CreateAccount writes the player row together with the account, so a missing one means
    // damaged data or a wrong id. Throwing keeps a caller from going on with a blank player.
    if (!s.Step()) throw std::runtime_error("An account without player state");
    Player p;
    p.gid = s.Int(0);
    p.starPoint = s.Int(1);
    p.ticket = s.Int(2);
    p.maxHeart = s.Int(3);
    p.honey = s.Int(4);
    p.likeApp = s.Int(5);
    p.startUnixTime = s.Int(6);
    p.wdate = s.Int(7);
    p.userType = s.Text(8);
    p.packChk = s.Text(9);
    p.ingameItems = s.Text(10);
    p.dailyDays = s.Int(11);
    p.dailyClaimedDay = s.Int(12);
    p.welcomeDue = s.Int(13);
    p.spinFreeAt = s.Int(14);
    return p;
}

// Overwrites the whole row, so the last save wins: a copy loaded before another save would undo
// that save. Load, change and save without a second copy in between. An UPDATE creates no row, so
// for an unknown account nothing is stored.
void Store::SavePlayer(int64_t accountId, const Player& p) {
    auto s = db_.Prepare(
        "UPDATE players SET gid=?1, star_point=?2, ticket=?3, max_heart=?4, honey=?5, like_app=?6, "
        "start_unix_time=?7, wdate=?8, user_type=?9, pack_chk=?10, ingame_items=?11, daily_days=?12, "
        "daily_claimed_day=?13, welcome_due=?14, spin_free_at=?15 WHERE account_id=?16");
    // The order has to match the numbered parameters, with accountId last as ?16. Two swapped
    // integers would be accepted without complaint and end up in each other's columns.
    s.BindAll(p.gid, p.starPoint, p.ticket, p.maxHeart, p.honey, p.likeApp, p.startUnixTime, p.wdate, p.userType,
              p.packChk, p.ingameItems, p.dailyDays, p.dailyClaimedDay, p.welcomeDue, p.spinFreeAt, accountId);
    s.Run();
}

namespace {

// Expects zid, stage_unlock, door_time and gift_senders in this order, as both zone queries select
// them.
Zone ReadZone(Statement& s) {
    Zone z;
    z.zid = s.Int(0);
    z.unlocked = s.Int(1) != 0;
    z.doorTime = s.Int(2);
    // Text that is not valid JSON gives a discarded value instead of an exception. The zone then
    // loads without gift senders, and entries that are not strings are passed over.
    auto senders = nlohmann::json::parse(s.Text(3), nullptr, false);
    if (senders.is_array())
        for (const auto& v : senders)
            if (v.is_string()) z.giftSenders.push_back(v.get<std::string>());
    return z;
}

}  // namespace

std::vector<Zone> Store::LoadZones(int64_t accountId) {
    auto s = db_.Prepare(
        "SELECT zid, stage_unlock, door_time, gift_senders FROM zones WHERE account_id=?1 ORDER BY zid");
    s.BindAll(accountId);
    std::vector<Zone> zones;
    while (s.Step()) zones.push_back(ReadZone(s));
    return zones;
}

// An empty result means the player has no record of this gate, which callers treat differently
// from a zone that is stored but still locked.
std::optional<Zone> Store::LoadZone(int64_t accountId, int64_t zid) {
    auto s = db_.Prepare(
        "SELECT zid, stage_unlock, door_time, gift_senders FROM zones WHERE account_id=?1 AND zid=?2");
    s.BindAll(accountId, zid);
    if (!s.Step()) return std::nullopt;
    return ReadZone(s);
}

// Inserts the zone or replaces all its values, the sender list included. To add one sender, load
// the zone first, append to it and save; a zone built from scratch would wipe the earlier gifts.
void Store::SaveZone(int64_t accountId, const Zone& z) {
    auto s = db_.Prepare(
        "INSERT INTO zones(account_id, zid, stage_unlock, door_time, gift_senders) VALUES(?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT(account_id, zid) DO UPDATE SET stage_unlock=?3, door_time=?4, gift_senders=?5");
    // The senders go into one column as a JSON list, such as ["12","34"], which ReadZone takes
    // apart again in the same order.
    s.BindAll(accountId, z.zid, z.unlocked ? 1 : 0, z.doorTime, nlohmann::json(z.giftSenders).dump());
    s.Run();
}

std::vector<Store::Pet> Store::LoadPets(int64_t accountId) {
    auto s = db_.Prepare("SELECT p_idx, p_lv, free_end_time FROM pets WHERE account_id=?1 ORDER BY p_idx");
    s.BindAll(accountId);
    std::vector<Pet> pets;
    while (s.Step()) pets.push_back({s.Int(0), s.Int(1), s.Int(2)});
    return pets;
}

// No row gives an empty result, which keeps a pet without a record apart from one stored at level
// 0.
std::optional<Store::Pet> Store::LoadPet(int64_t accountId, int64_t index) {
    auto s = db_.Prepare("SELECT p_idx, p_lv, free_end_time FROM pets WHERE account_id=?1 AND p_idx=?2");
    s.BindAll(accountId, index);
    if (!s.Step()) return std::nullopt;
    return Pet{s.Int(0), s.Int(1), s.Int(2)};
}

// The given values replace the stored ones even when they are lower, unlike SaveResult, which
// keeps the better of the two.
void Store::SavePet(int64_t accountId, const Pet& pet) {
    auto s = db_.Prepare(
        "INSERT INTO pets(account_id, p_idx, p_lv, free_end_time) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(account_id, p_idx) DO UPDATE SET p_lv=?3, free_end_time=?4");
    s.BindAll(accountId, pet.index, pet.level, pet.freeEndTime);
    s.Run();
}

std::vector<int64_t> Store::LoadPetFree(int64_t accountId) {
    // Sorted by rowid, so the list keeps the order in which the pets were added, not that of their
    // numbers.
    auto s = db_.Prepare("SELECT p_idx FROM pet_free WHERE account_id=?1 ORDER BY rowid");
    s.BindAll(accountId);
    std::vector<int64_t> list;
    while (s.Step()) list.push_back(s.Int(0));
    return list;
}

void Store::AddPetFree(int64_t accountId, int64_t index) {
    // A pet already on the list is ignored and keeps its first place, so adding it again does no
    // harm.
    auto s = db_.Prepare("INSERT OR IGNORE INTO pet_free(account_id, p_idx) VALUES(?1, ?2)");
    s.BindAll(accountId, index);
    s.Run();
}

std::vector<Store::Result> Store::LoadResults(int64_t accountId) {
    auto s = db_.Prepare("SELECT gid, best_score, star_point FROM game_results WHERE account_id=?1 ORDER BY gid");
    s.BindAll(accountId);
    std::vector<Result> list;
    while (s.Step()) list.push_back({s.Int(0), s.Int(1), s.Int(2)});
    return list;
}

// Score and stars are kept as separate bests. A stored 5000 with 2 stars followed by a run of 4000
// with 3 stars leaves 5000 and 3, so a row may combine two different runs. Inside max() the bare
// column name means the value already stored.
void Store::SaveResult(int64_t accountId, const Result& r) {
    auto s = db_.Prepare(
        "INSERT INTO game_results(account_id, gid, best_score, star_point) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(account_id, gid) DO UPDATE SET best_score=max(best_score, ?3), star_point=max(star_point, ?4)");
    s.BindAll(accountId, r.gid, r.bestScore, r.starPoint);
    s.Run();
}

// sid grows with each purchase, so the list runs from the oldest to the newest.
std::vector<Store::Purchase> Store::LoadPurchases(int64_t accountId) {
    auto s = db_.Prepare("SELECT sid, price, type FROM purchases WHERE account_id=?1 ORDER BY sid");
    s.BindAll(accountId);
    std::vector<Purchase> list;
    while (s.Step()) list.push_back({s.Int(0), s.Int(1), s.Text(2)});
    return list;
}

// Looks across all accounts, because a receipt may be used once in the whole store and not once
// per player.
bool Store::ReceiptSeen(const std::string& receiptHash) {
    auto s = db_.Prepare("SELECT 1 FROM purchases WHERE receipt_hash=?1");
    s.BindAll(receiptHash);
    return s.Step();
}

// Returns false and writes nothing when the hash is known; the caller must add honey and tickets
// only on true. The check and the insert are two statements, so between separate connections it is
// the UNIQUE column that holds the rule.
bool Store::AddPurchase(int64_t accountId, const std::string& type, int64_t hid, int64_t price,
                        const std::string& receiptHash, int64_t honey, int64_t now) {
    if (ReceiptSeen(receiptHash)) return false;
    auto s = db_.Prepare(
        "INSERT INTO purchases(account_id, type, hid, price, honey, receipt_hash, created_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    s.BindAll(accountId, type, hid, price, honey, receiptHash, now);
    s.Run();
    return true;
}

void Store::RequestDeletion(const std::string& provider, const std::string& identifier, int64_t now,
                            int64_t deleteAt) {
    // A repeated request leaves the first row as it stands. If deletion was set for day 10 and is
    // asked for again on day 5, it stays day 10. A new date needs CancelDeletion first.
    auto s = db_.Prepare(
        "INSERT INTO deletions(provider, identifier, requested_at, delete_at) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(provider, identifier) DO NOTHING");
    s.BindAll(provider, identifier, now, deleteAt);
    s.Run();
}

// Gives the planned time even if it has already passed, since the entry stays until SweepDeletions
// removes it. An empty result means no deletion is pending.
std::optional<int64_t> Store::DeletionTime(const std::string& provider, const std::string& identifier) {
    auto s = db_.Prepare("SELECT delete_at FROM deletions WHERE provider=?1 AND identifier=?2");
    s.BindAll(provider, identifier);
    if (!s.Step()) return std::nullopt;
    return s.Int(0);
}

// Returns true if a request was there to withdraw, and false for a second cancel or a pair that
// never asked.
bool Store::CancelDeletion(const std::string& provider, const std::string& identifier) {
    auto s = db_.Prepare("DELETE FROM deletions WHERE provider=?1 AND identifier=?2");
    s.BindAll(provider, identifier);
    s.Run();
    // Changes() speaks of the latest statement, so nothing may run between the delete and this
    // line.
    return db_.Changes() > 0;
}

void Store::SweepDeletions(int64_t now) {
    // The accounts go first because they are found through the deletions rows. Were those cleared
    // first, no account would match and the players would stay.
    auto accounts = db_.Prepare(
        "DELETE FROM accounts WHERE EXISTS (SELECT 1 FROM deletions d WHERE d.provider=accounts.provider AND "
        "d.identifier=accounts.identifier AND d.delete_at<=?1)");
    accounts.BindAll(now);
    accounts.Run();
    // Uses the same time and the same inclusive limit as above, so the requests cleared are those
    // just carried out. With now at 1000, an entry due at 1000 goes and one due at 1001 waits.
    auto done = db_.Prepare("DELETE FROM deletions WHERE delete_at<=?1");
    done.BindAll(now);
    done.Run();
}

// Each call adds a row, even if an equal message is still pending. The receiver is stored as an
// identifier without reference to an account, so a message can wait for a player who has not
// logged in yet.
void Store::AddMessage(const std::string& to, const std::string& from, const std::string& action,
                       const std::string& type, int64_t now) {
    auto s = db_.Prepare(
        "INSERT INTO messages(to_identifier, from_identifier, action, type, created_at) VALUES(?1, ?2, ?3, ?4, ?5)");
    s.BindAll(to, from, action, type, now);
    s.Run();
}

// Consumed messages stay in the table with their time and are only left out here. The order by id
// gives the oldest first, which the message centre uses to arrange its groups.
std::vector<Store::Message> Store::PendingMessages(const std::string& to) {
    auto s = db_.Prepare(
        "SELECT id, from_identifier, action, type FROM messages WHERE to_identifier=?1 AND consumed_at IS NULL "
        "ORDER BY id");
    s.BindAll(to);
    std::vector<Message> list;
    while (s.Step()) list.push_back({s.Int(0), s.Text(1), s.Text(2), s.Text(3)});
    return list;
}

// Marks all matching pending messages at once and returns how many there were. GiftGet takes 0 as
// a sign that there is no gift to receive, and a second call finds nothing, so a gift is not paid
// twice. The receiver comes first: when a player answers a friend's request, to is the player and
// from the friend who asked.
int Store::ConsumeMessages(const std::string& to, const std::string& from, const std::string& action,
                           const std::string& type, int64_t now) {
    auto s = db_.Prepare(
        "UPDATE messages SET consumed_at=?1 WHERE to_identifier=?2 AND from_identifier=?3 AND action=?4 AND "
        "type=?5 AND consumed_at IS NULL");
    s.BindAll(now, to, from, action, type);
    s.Run();
    return db_.Changes();
}

void Store::AddInvite(int64_t accountId, const std::string& ids, int64_t now) {
    auto s = db_.Prepare("INSERT INTO invites(account_id, ids, created_at) VALUES(?1, ?2, ?3)");
    s.BindAll(accountId, ids, now);
    s.Run();
}

// Values that were not known for a request are written as NULL, so they stay distinct from a real
// 0 or a failed check.
void Store::LogRequest(const RequestLog& l) {
    auto s = db_.Prepare(
        "INSERT INTO requests(command, provider, identifier, account_id, order_sent, order_expected, order_ok, "
        "signed_key_ok, field_names, form, faults, status, network_result, ca_command, note, received_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    s.Bind(1, l.command).Bind(2, l.provider).Bind(3, l.identifier);
    // Row ids start at 1, so 0 stands for a request without an account.
    if (l.accountId) s.Bind(4, l.accountId); else s.BindNull(4);
    if (l.orderSent) s.Bind(5, *l.orderSent); else s.BindNull(5);
    if (l.orderExpected) s.Bind(6, *l.orderExpected); else s.BindNull(6);
    // A negative flag becomes NULL, while 0 and 1 are stored as they are. A query for order_ok=0
    // thus finds failed checks and not those without a verdict.
    if (l.orderOk >= 0) s.Bind(7, l.orderOk); else s.BindNull(7);
    if (l.signedKeyOk >= 0) s.Bind(8, l.signedKeyOk); else s.BindNull(8);
    s.Bind(9, l.fieldNames).Bind(10, l.formJson).Bind(11, l.faults).Bind(12, l.status);
    s.Bind(13, l.networkResult).Bind(14, l.caCommand).Bind(15, l.note).Bind(16, l.receivedAt);
    s.Run();
}

// All four parts of the key must match. The same order number with another fingerprint is a
// different request and finds nothing, so it does not get an answer meant for something else.
std::optional<std::string> Store::FindServed(const ServedKey& key) {
    auto s = db_.Prepare(
        "SELECT answer FROM served WHERE account_id=?1 AND command=?2 AND order_sent=?3 AND fingerprint=?4");
    s.BindAll(key.accountId, key.command, key.order, key.fingerprint);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

// Saving the same key again replaces the answer. REPLACE removes the old row and inserts a new
// one, so the answer also counts as new when the older ones are pruned.
void Store::SaveServed(const ServedKey& key, const std::string& answer, int64_t now) {
    auto s = db_.Prepare(
        "INSERT OR REPLACE INTO served(account_id, command, order_sent, fingerprint, answer, served_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    s.BindAll(key.accountId, key.command, key.order, key.fingerprint, answer, now);
    s.Run();
    // Only the newest answers of an account are kept: a replay comes soon
    // after the request it repeats.
    auto prune = db_.Prepare(
        "DELETE FROM served WHERE account_id=?1 AND rowid NOT IN "
        "(SELECT rowid FROM served WHERE account_id=?1 ORDER BY served_at DESC, rowid DESC LIMIT ?2)");
    // The limit holds for the account as a whole and not for each command. Among equal times the
    // higher rowid counts as newer, so the answer just saved comes first among those of its own
    // time.
    prune.BindAll(key.accountId, kServedKept);
    prune.Run();
}

// Stores a report twice over: chosen members in columns for searching, and the full text in raw.
// If r is an empty object, as for input that could not be used, all the member columns are NULL
// and raw alone tells what came.
void Store::AddReport(const Account* account, const nlohmann::json& r, const std::string& raw, int64_t now) {
    auto s = db_.Prepare(
        "INSERT INTO reports(account_id, uid, provider, identifier, pt, gid, result, result_reason, score, move, iid, "
        "use_cnt, zid, wdate, evt_type, raw, received_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
    if (account) {
        s.Bind(1, account->id).Bind(2, account->uid).Bind(3, account->provider).Bind(4, account->identifier);
    } else {
        s.BindNull(1).BindNull(2).BindNull(3).BindNull(4);
    }
    // Parameters 1 to 4 belong to the account, so the members take 5 for "pt" up to 15 for
    // "evt_type". A member added to the list must also be added to the SQL at the same place, and
    // the fixed 16 and 17 below move up with it.
    int i = 5;
    for (const char* member : {"pt", "gid", "result", "result_reason", "score", "move", "iid", "use_cnt", "zid",
                               "wdate", "evt_type"}) {
        // The columns are text, so an integer 3 is stored as "3" like the string. Other kinds of
        // value become NULL here and can still be read in raw.
        auto it = r.find(member);
        if (it != r.end() && it->is_string())
            s.Bind(i, it->get<std::string>());
        else if (it != r.end() && it->is_number_integer())
            s.Bind(i, std::to_string(it->get<int64_t>()));
        else
            s.BindNull(i);
        ++i;
    }
    s.Bind(16, raw).Bind(17, now);
    s.Run();
}

}  // namespace standin::gameserver
