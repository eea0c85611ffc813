#pragma once
// The game server: every command under /frimpo2_m/m_json_<command>.php and
// the version check. Each request goes through one road: the fault switch,
// the signed key, the command's handler, the order counter, the envelope.
#include <httplib.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/standin/core/Context.h"
#include "tools/standin/core/Http.h"
#include "tools/standin/gameserver/Store.h"
#include "tools/standin/gameserver/Tables.h"

namespace standin::gameserver {

// One command being answered.
struct Call {
    Context& ctx;
    const Tables& tables;
    Store& store;
    std::string command;
    const FormFields& form;
    int64_t now = 0;
    // The calling account: found by the signed key's check, or set by the
    // login handlers.
    std::optional<Account> account;
    // A handler may answer with a command code instead ("10007" ...), and
    // add members after it.
    std::string caCommand;
    // A secret of the answer (the login's new key) that no log line shows.
    std::string secret;

    std::string Field(const std::string& name) const { return form.Get(name); }
    void Log(const std::string& line) const { ctx.Log("[gameserver] " + command + ": " + line); }
};

// The handler returns the answer's members after the envelope.
using Handler = std::function<OrderedJson(Call&)>;

struct CommandSpec {
    bool needsSignedKey = true;
    Handler handler;
};

using CommandTable = std::map<std::string, CommandSpec>;

void AddLoginCommands(CommandTable& table);
void AddReportCommands(CommandTable& table);
void AddEconomyCommands(CommandTable& table);
void AddSocialCommands(CommandTable& table);
// buy_credit: purchases checked against the store's signature.
void AddPurchaseCommands(CommandTable& table);
// The loopback set-up of the friends layer (pending messages).
void RegisterSocialAdmin(httplib::Server& server, Context& ctx, Store& store);

// The live events (LiveEvents.cpp): their tables, gameinfo's event block,
// what a report does to the player's boost grade and piggy points (the
// answer's event block), the jar's honey taken by its purchase, a bought
// sale, and the admin endpoint that sets the events.
void CreateLiveEventSchema(Database& db);
OrderedJson LiveEventBlock(Call& call, const Player& player);
OrderedJson LiveEventReport(Call& call, const nlohmann::json& report, const std::string& pt, int64_t gid, int64_t newStars);
int64_t TakePiggyBankHoney(Call& call);
void RecordSalePurchase(Call& call, const std::string& product);
void RegisterLiveEventAdmin(httplib::Server& server, Context& ctx);

// Shared answer parts.
OrderedJson MyInfo(Call& call, const Player& player);
OrderedJson ZoneAnswer(Call& call, const Zone& zone);
int PendingMessageCount(Call& call);
// The day of the daily reward due (or taken today).
int64_t DailyRewardDay(Call& call, const Player& player);
// The number of a text field, or the fallback when it is not a whole number.
int64_t FieldInt(const Call& call, const std::string& name, int64_t fallback);
int64_t TextInt(const std::string& text, int64_t fallback);

// The version check's answer, set by the admin endpoint.
struct VersionAnswer {
    bool state = true;
    std::string message;
    std::string forceUpdate;
};

class GameServer {
public:
    GameServer(Context& ctx, const Tables& tables);
    void Register(httplib::Server& server);
    void SetVersionAnswer(VersionAnswer answer);

private:
    void HandleCommand(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader);
    void HandleVersion(const httplib::Request& req, httplib::Response& res);

    Context& ctx_;
    const Tables& tables_;
    Store store_;
    CommandTable commands_;
    std::mutex versionMutex_;
    VersionAnswer version_;
};

}  // namespace standin::gameserver
