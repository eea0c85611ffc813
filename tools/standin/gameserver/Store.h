#pragma once
// The game server's data model in SQLite: accounts keyed by (provider,
// identifier), the player state of each, and the logs tests read (requests,
// reports). Every function runs inside the caller's transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/standin/core/Database.h"

namespace standin::gameserver {

using OrderedJson = nlohmann::ordered_json;

struct Account {
    int64_t id = 0;
    std::string provider;
    std::string identifier;
    std::string uid;
    std::string deviceId;
    std::string signedKeyHash;  // SHA-256 of the signed key: the key itself is not kept
    int64_t nextOrder = 100;
    int64_t createdAt = 0;
    int64_t lastLoginAt = 0;
    int64_t previousLoginAt = 0;
    int64_t loginCount = 0;
    bool fbBound = false;
};

struct Player {
    int64_t gid = 1;
    int64_t starPoint = 0;
    int64_t ticket = 0;
    int64_t maxHeart = 5;
    int64_t honey = 0;
    int64_t likeApp = 0;
    int64_t startUnixTime = 0;
    int64_t wdate = 0;
    std::string userType = "0";
    std::string packChk = "0";
    std::string ingameItems;
    int64_t dailyDays = 1;
    int64_t dailyClaimedDay = -1;  // UTC day number of the last claim
    int64_t welcomeDue = 0;
    int64_t spinFreeAt = 0;  // Unix time of the next free spin
};

struct Zone {
    int64_t zid = 0;
    bool unlocked = false;
    int64_t doorTime = 0;        // the first key check at this gate
    std::vector<std::string> giftSenders;  // friends who sent a key
};

class Store {
public:
    explicit Store(Database& db) : db_(db) {}

    // Creates the tables when absent.
    void CreateSchema();

    std::optional<Account> FindAccount(const std::string& provider, const std::string& identifier);
    std::optional<Account> FindAccountByUid(const std::string& uid);
    // The guest account whose last login came from that device id.
    std::optional<Account> FindGuestByDevice(const std::string& deviceId);
    // A new account with its default player state.
    Account CreateAccount(const std::string& provider, const std::string& identifier, const std::string& deviceId,
                          int64_t now, int64_t startHoney);
    void SaveLogin(const Account& account);
    void SetNextOrder(int64_t accountId, int64_t next);
    void SetFbBound(int64_t accountId, bool bound);
    void DeleteAccount(int64_t accountId);

    Player LoadPlayer(int64_t accountId);
    void SavePlayer(int64_t accountId, const Player& player);

    std::vector<Zone> LoadZones(int64_t accountId);
    std::optional<Zone> LoadZone(int64_t accountId, int64_t zid);
    void SaveZone(int64_t accountId, const Zone& zone);

    struct Pet {
        int64_t index = 0;
        int64_t level = 0;
        int64_t freeEndTime = 0;  // when a free trial ends (Unix seconds), 0: none

        // The pet as it stands at `now`: a trial that has run out leaves it
        // not owned.
        Pet At(int64_t now) const {
            if (freeEndTime > 0 && freeEndTime <= now) return Pet{index, 0, 0};
            return *this;
        }
        // The game counts a trial down itself: it is told the seconds left.
        int64_t TrialSecondsLeft(int64_t now) const { return freeEndTime > now ? freeEndTime - now : 0; }
    };
    std::vector<Pet> LoadPets(int64_t accountId);
    std::optional<Pet> LoadPet(int64_t accountId, int64_t index);
    void SavePet(int64_t accountId, const Pet& pet);
    std::vector<int64_t> LoadPetFree(int64_t accountId);
    void AddPetFree(int64_t accountId, int64_t index);

    struct Result {
        int64_t gid = 0;
        int64_t bestScore = 0;
        int64_t starPoint = 0;
    };
    std::vector<Result> LoadResults(int64_t accountId);
    void SaveResult(int64_t accountId, const Result& result);

    struct Purchase {
        int64_t sid = 0;
        int64_t price = 0;
        std::string type;
    };
    std::vector<Purchase> LoadPurchases(int64_t accountId);
    // False when the receipt was seen before (nothing is added).
    bool AddPurchase(int64_t accountId, const std::string& type, int64_t hid, int64_t price,
                     const std::string& receiptHash, int64_t honey, int64_t now);
    bool ReceiptSeen(const std::string& receiptHash);

    // Deletion requests with their grace period.
    void RequestDeletion(const std::string& provider, const std::string& identifier, int64_t now, int64_t deleteAt);
    std::optional<int64_t> DeletionTime(const std::string& provider, const std::string& identifier);
    bool CancelDeletion(const std::string& provider, const std::string& identifier);
    // Deletes every account whose grace period is over.
    void SweepDeletions(int64_t now);

    // Friends' messages (gifts and requests).
    void AddMessage(const std::string& to, const std::string& from, const std::string& action,
                    const std::string& type, int64_t now);
    struct Message {
        int64_t id = 0;
        std::string from, action, type;
    };
    std::vector<Message> PendingMessages(const std::string& to);
    // Marks the pending messages of `type` from `from` to `to` read; how many.
    int ConsumeMessages(const std::string& to, const std::string& from, const std::string& action,
                        const std::string& type, int64_t now);
    void AddInvite(int64_t accountId, const std::string& ids, int64_t now);

    // The request log and the report table.
    struct RequestLog {
        std::string command, provider, identifier, fieldNames, formJson, faults, networkResult, caCommand, note;
        int64_t accountId = 0;
        std::optional<int64_t> orderSent, orderExpected;
        int orderOk = -1, signedKeyOk = -1, status = 200;
        int64_t receivedAt = 0;
    };
    void LogRequest(const RequestLog& log);

    // What a served request is known by, to tell a replay: the account, the
    // command, the order it was sent with and a digest of its fields.
    struct ServedKey {
        int64_t accountId = 0;
        std::string command;
        int64_t order = 0;
        std::string fingerprint;
    };
    static constexpr int64_t kServedKept = 256;  // answers kept per account
    std::optional<std::string> FindServed(const ServedKey& key);
    void SaveServed(const ServedKey& key, const std::string& answer, int64_t now);
    void AddReport(const Account* account, const nlohmann::json& report, const std::string& raw, int64_t now);

private:
    Database& db_;
};

// A new random key or id as lower-case hex (OpenSSL's random source).
std::string RandomHex(size_t bytes);
// SHA-256 of a text as lower-case hex.
std::string Sha256Hex(const std::string& text);

}  // namespace standin::gameserver
