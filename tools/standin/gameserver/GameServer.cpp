/*
 * Answers the game's form commands and its version check, and can spoil the answers on purpose
 * with faults named by the request or armed beforehand. A command passes through a fixed path: its
 * form is read, its faults are sorted, and then, under the database lock and in one transaction,
 * the account, key and order are checked, the handler runs, and the answer and the log are stored.
 * The answer goes out after the lock is released. An answer kept under its order number lets a
 * repeated request be answered again without being applied twice. The version answer is separate
 * state with its own lock.
 */
#include "tools/standin/gameserver/GameServer.h"

#include <chrono>
#include <set>
#include <thread>

#include "tools/standin/core/Admin.h"

namespace standin::gameserver {

namespace {

// The values of these fields are replaced before the form is written to the request log. Their
// names are still logged. A new field that carries a key or token must be added here.
const std::set<std::string> kSecretFields{"access_token", "signed_key",           "receipt",  "signature",
                                          "signed_data",  "facebook_access_token", "auth_key"};

std::string Join(const std::vector<Fault>& faults) {
    std::string text;
    for (const auto& f : faults) text += (text.empty() ? "" : ",") + f.text;
    return text;
}

// A digest of what a request asks: every field but the ones that change
// from one sending to the next (the signed key after a fresh login, the
// order, a refreshed social token, the fault switch).
std::string Fingerprint(const FormFields& form) {
    static const std::set<std::string> kVolatile{"signed_key", "order", "standin_fault", "access_token",
                                                 "facebook_access_token"};
    std::string text;
    for (const auto& [name, value] : form.All()) {
        if (kVolatile.count(name)) continue;
        // The lengths keep different forms from giving the same text. A field a with the value
        // b=1; becomes "1:a=4:b=1;;", which can't be mistaken for two fields.
        text += std::to_string(name.size()) + ":" + name + "=" + std::to_string(value.size()) + ":" + value + ";";
    }
    return Sha256Hex(text);
}

// Empty when no order was sent or when the text isn't a whole number. The smallest 64-bit value
// marks the failure, so that number itself also reads as no order.
std::optional<int64_t> ParseOrder(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int64_t v = TextInt(text, INT64_MIN);
    if (v == INT64_MIN) return std::nullopt;
    return v;
}

}  // namespace

// The whole text has to be a number: "12" gives 12, while "12x", an empty text or a number too
// large for 64 bits gives the fallback. stoll reports bad and overflowing input by throwing, hence
// the catch.
int64_t TextInt(const std::string& text, int64_t fallback) {
    if (text.empty()) return fallback;
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        return used == text.size() ? v : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

int64_t FieldInt(const Call& call, const std::string& name, int64_t fallback) {
    return TextInt(call.Field(name), fallback);
}

// The tables are created under the database lock before a command can reach them. The command
// table is filled here, and HandleCommand only looks things up in it.
GameServer::GameServer(Context& ctx, const Tables& tables) : ctx_(ctx), tables_(tables), store_(ctx.db) {
    {
        std::lock_guard lock(ctx_.dbMutex);
        store_.CreateSchema();
        CreateLiveEventSchema(ctx_.db);
    }
    AddLoginCommands(commands_);
    AddReportCommands(commands_);
    AddEconomyCommands(commands_);
    AddPurchaseCommands(commands_);
    AddSocialCommands(commands_);
}

void GameServer::SetVersionAnswer(VersionAnswer answer) {
    std::lock_guard lock(versionMutex_);
    version_ = std::move(answer);
}

void GameServer::Register(httplib::Server& server) {
    // The captured part of the path is the command's name. The form with a content reader is used
    // so that ReadForm can take the body itself.
    server.Post(R"(/frimpo2_m/m_json_([a-z_]+)\.php)",
                [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                    HandleCommand(req, res, reader);
                });
    RegisterSocialAdmin(server, ctx_, store_);
    RegisterLiveEventAdmin(server, ctx_);
    server.Get("/frimpo2_m/m_json_version.php",
               [this](const httplib::Request& req, httplib::Response& res) { HandleVersion(req, res); });
    // What the version check answers: {"state":false,"message":"..","force_update":"0"}.
    server.Post("/standin/gameserver/version", [this](const httplib::Request& req, httplib::Response& res) {
        if (RefuseRemote(req, res)) return;
        auto body = ParseOutsideJson(req.body);
        // A missing state counts as true, while one that isn't a boolean is refused. The object
        // check must come first, since value() throws on other kinds of JSON.
        if (!body.is_object() || !body.value("state", nlohmann::json(true)).is_boolean()) {
            res.status = 400;
            res.set_content("{\"error\":\"a JSON object with state, message, force_update\"}", "application/json");
            return;
        }
        VersionAnswer answer;
        answer.state = body.value("state", true);
        answer.message = body.value("message", "");
        answer.forceUpdate = body.value("force_update", "");
        SetVersionAnswer(answer);
        res.set_content("{}", "application/json");
    });
}

void GameServer::HandleVersion(const httplib::Request& req, httplib::Response& res) {
    std::vector<Fault> faults;
    // A fault named in the header wins, and the armed ones are then not taken, so they stay for a
    // later request.
    if (auto header = req.get_header_value("X-Standin-Fault"); !header.empty()) {
        auto parsed = Fault::ParseList(header);
        if (!parsed) {
            res.status = 400;
            res.set_content("unknown fault", "text/plain");
            return;
        }
        faults = *parsed;
    } else {
        faults = ctx_.faults.Take("version");
    }
    bool gzip = false;
    // Faults act in the order they are listed. A delay before a drop is waited out, but one after
    // it is never reached, because drop, status and malformed end the request at once.
    for (const auto& f : faults) {
        switch (f.kind) {
            case Fault::Kind::Slow: std::this_thread::sleep_for(std::chrono::milliseconds(f.number)); break;
            case Fault::Kind::Drop: DropConnection(req); return;
            case Fault::Kind::HttpStatus: res.status = f.number; return;
            case Fault::Kind::Malformed: res.set_content("{\"state\":", "text/html"); return;
            case Fault::Kind::Gzip: gzip = f.number != 0; break;
            default: break;
        }
    }
    VersionAnswer answer;
    {
        // Copied under the lock, so the answer is built from one consistent state even if a test
        // changes it meanwhile.
        std::lock_guard lock(versionMutex_);
        answer = version_;
    }
    OrderedJson body{{"state", answer.state}, {"message", answer.message}, {"force_update", answer.forceUpdate}};
    ctx_.Verbose("[gameserver] version: device=" + req.get_param_value("device") +
                 " version=" + req.get_param_value("version") + " userversion=" + req.get_param_value("userversion"));
    SetBody(res, body.dump(), gzip);
}

void GameServer::HandleCommand(const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) {
    // The same name finds the handler, takes the armed faults and is stored in the log.
    const std::string command = FaultCommandName(req.matches[1].str());
    auto spec = commands_.find(command);
    if (spec == commands_.end()) {
        res.status = 404;
        res.set_content("no such script", "text/plain");
        return;
    }
    auto form = ReadForm(req, reader);
    if (!form) {
        res.status = 400;
        res.set_content("unreadable form", "text/plain");
        return;
    }

    // The faults of this request: named by it, else armed beforehand.
    std::vector<Fault> faults;
    // The header comes before the form field, and armed faults are taken only if both are empty.
    std::string named = req.get_header_value("X-Standin-Fault");
    if (named.empty()) named = form->Get("standin_fault");
    if (!named.empty()) {
        auto parsed = Fault::ParseList(named);
        if (!parsed) {
            res.status = 400;
            res.set_content("unknown fault: " + named, "text/plain");
            return;
        }
        faults = *parsed;
    } else {
        faults = ctx_.faults.Take(command);
    }

    const Fault* answerFault = nullptr;  // the one fault that replaces the answer
    bool gzip = false;
    bool applied = false;  // the command is served before the answer fault strikes
    int slowMs = 0;
    // Delays add up, so 200 and 300 make 500 ms. The last gzip fault decides, and of the faults
    // that replace the answer only the first is kept. The pointer leads into the list, which must
    // not change after this.
    for (const auto& f : faults) {
        if (f.kind == Fault::Kind::Slow)
            slowMs += f.number;
        else if (f.kind == Fault::Kind::Gzip)
            gzip = f.number != 0;
        else if (f.kind == Fault::Kind::Applied)
            applied = true;
        else if (!answerFault)
            answerFault = &f;
    }
    // A lost answer (drop, status, unreadable body) of a served command.
    const bool losesAnswer = applied && answerFault &&
                             (answerFault->kind == Fault::Kind::Drop || answerFault->kind == Fault::Kind::HttpStatus ||
                              answerFault->kind == Fault::Kind::Malformed);
    // Waits before the database lock is taken, so a slow request doesn't hold up the others.
    if (!applied && slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));

    Store::RequestLog log;
    log.command = command;
    log.provider = form->Get("provider");
    log.identifier = form->Get("identifier");
    log.faults = Join(faults);
    {
        nlohmann::json fields = nlohmann::json::array();
        std::string names;
        for (const auto& [name, value] : form->All()) {
            names += (names.empty() ? "" : ",") + name;
            fields.push_back({{"name", name}, {"value", kSecretFields.count(name) ? "<redacted>" : value}});
        }
        log.fieldNames = names;
        // The replace handler matters because dump throws on text that isn't valid UTF-8, and a
        // form value may hold such bytes.
        log.formJson = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    const auto orderSent = ParseOrder(form->Get("order"));
    log.orderSent = orderSent;

    std::string body;
    // Kept outside the block because the call object that holds it is gone by the time the trace
    // is written.
    std::string secret;
    {
        // Held from the lookup of a served answer to its storing. Two copies of one request
        // arriving together are therefore handled one after the other, and the second finds the
        // first one's answer.
        std::lock_guard lock(ctx_.dbMutex);
        const int64_t now = ctx_.clock.Now();
        log.receivedAt = now;
        try {
            Transaction transaction(ctx_.db);
            store_.SweepDeletions(now);

            // The request is lost before it is served: it is logged, with status 0 for a drop, but
            // no handler runs and the order doesn't move. Sent again, it is handled as new.
            if (!applied && answerFault &&
                (answerFault->kind == Fault::Kind::Drop || answerFault->kind == Fault::Kind::HttpStatus)) {
                log.status = answerFault->kind == Fault::Kind::Drop ? 0 : answerFault->number;
                store_.LogRequest(log);
                transaction.Commit();
                if (answerFault->kind == Fault::Kind::Drop) {
                    DropConnection(req);
                    res.status = 500;
                } else {
                    res.status = answerFault->number;
                }
                ctx_.Verbose("[gameserver] " + command + ": fault " + answerFault->text);
                return;
            }

            Call call{ctx_, tables_, store_, command, *form, now, std::nullopt, {}, {}};
            // May find nothing. That is fine for a command that needs no key, and its handler can
            // set the account itself.
            call.account = store_.FindAccount(log.provider, log.identifier);
            if (call.account) log.accountId = call.account->id;

            // The signed key: issued by the login, required by every other
            // command but the ones that may come before a login.
            bool keyRefused = false;
            if (spec->second.needsSignedKey) {
                const std::string key = form->Get("signed_key");
                // Only the hash of the key is stored, so the sent key is hashed for the
                // comparison. An account without a stored hash is refused, as is an empty key.
                bool ok = call.account && !call.account->signedKeyHash.empty() && !key.empty() &&
                          Sha256Hex(key) == call.account->signedKeyHash;
                log.signedKeyOk = ok ? 1 : 0;
                if (!ok) {
                    keyRefused = true;
                    call.Log(std::string("refused: ") + (key.empty() ? "no signed_key" : "wrong signed_key") +
                             (call.account ? "" : " (no such account)"));
                }
            }

            // Looks at the account when it is called, not when it is defined, so it uses one that
            // the handler has just set. With 105 stored, a sent 105 gives 106, a sent 110 gives
            // 111 and a sent 103 gives 106. Without an account the count starts from 100.
            auto advanceOrder = [&]() -> int64_t {
                // The next order: one past the larger of the sent and the stored.
                int64_t stored = call.account ? call.account->nextOrder : 100;
                int64_t sent = orderSent.value_or(stored);
                log.orderExpected = stored;
                log.orderOk = orderSent && *orderSent == stored ? 1 : 0;
                int64_t next = std::max(stored, sent) + 1;
                // 0 and -1 are skipped because network_result carries the next order, and -1 is
                // also the answer to a refused key. With both numbers at -2 the sum is -1, so 1 is
                // used.
                if (next == 0 || next == -1) next = 1;
                if (call.account) {
                    store_.SetNextOrder(call.account->id, next);
                    call.account->nextOrder = next;
                }
                return next;
            };

            // A request this account already had served under the same order
            // is a replay (its answer was lost, or the game sent it again
            // after a restart): it gets the answer it got, with the order the
            // account is at now, and nothing is applied again.
            std::optional<Store::ServedKey> servedKey;
            // A replay needs a known account, a sent order and a key that wasn't refused. The
            // fingerprint is part of the identity, so another request under the same order number
            // isn't taken for a repeat.
            if (call.account && orderSent && !keyRefused)
                servedKey = Store::ServedKey{call.account->id, command, *orderSent, Fingerprint(*form)};
            std::optional<std::string> replayed;
            // A fault that replaces the answer skips the lookup unless the command is to be served
            // first.
            if (servedKey && (!answerFault || applied)) replayed = store_.FindServed(*servedKey);

            OrderedJson answer = OrderedJson::object();
            if (replayed) {
                answer = OrderedJson::parse(*replayed);
                // The kept answer holds the order from its first sending, so the current one is
                // put in. advanceOrder isn't called: a replay leaves the account's order alone.
                answer["network_result"] = std::to_string(call.account->nextOrder);
                log.orderExpected = call.account->nextOrder;
                log.orderOk = 0;
                log.note = "replay";
                call.Log("order " + std::to_string(*orderSent) + " was served already: answered again, applied once");
            } else if (!applied && answerFault && answerFault->kind == Fault::Kind::Malformed) {
                // The handler doesn't run and the order stays. Because the body is set here, the
                // empty answer object isn't written over it below.
                body = "{\"ca_command\":\"\",\"network_result\":";  // cut short: not JSON
            } else if (answerFault && answerFault->kind == Fault::Kind::CaCommand) {
                answer["ca_command"] = answerFault->code;
                // The handler is skipped, but the order still moves on, as it would for a served
                // command.
                answer["network_result"] = std::to_string(advanceOrder());
                if (answerFault->code == "10007")
                    answer["remain_sec"] = std::to_string(ctx_.options.deletionGraceSeconds);
            } else if (answerFault && answerFault->kind == Fault::Kind::Result) {
                answer["ca_command"] = "";
                answer["network_result"] = answerFault->code;
                // Only the code "0" moves the order on. Any other result leaves the account where
                // it was.
                if (answerFault->code == "0") advanceOrder();
            } else if (keyRefused) {
                answer["ca_command"] = "";
                // A refused key neither runs the handler nor advances the order.
                answer["network_result"] = "-1";
            } else {
                // Must come before advanceOrder, because a handler may set the account whose order
                // is to be advanced. The account id for the log is read again for the same reason.
                OrderedJson members = spec->second.handler(call);
                secret = call.secret;
                if (call.account) log.accountId = call.account->id;
                answer["ca_command"] = call.caCommand;
                answer["network_result"] = std::to_string(advanceOrder());
                // Copied last, so a handler that returns ca_command or network_result itself
                // overrides the values set above.
                for (auto& [k, v] : members.items()) answer[k] = v;
                // An answer with a secret (a login's new key) is never kept:
                // a login is served afresh every time.
                if (servedKey && secret.empty())
                    store_.SaveServed(*servedKey, answer.dump(-1, ' ', false, OrderedJson::error_handler_t::replace),
                                      now);
            }
            if (body.empty()) body = answer.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
            if (answer.contains("network_result")) log.networkResult = answer["network_result"].get<std::string>();
            if (answer.contains("ca_command")) log.caCommand = answer["ca_command"].get<std::string>();
            // The log shows what the game will see, which is status 0 for a dropped connection,
            // although the command itself was carried out.
            if (losesAnswer) {
                log.status = answerFault->kind == Fault::Kind::Drop ? 0
                             : answerFault->kind == Fault::Kind::HttpStatus ? answerFault->number
                                                                            : 200;
                log.note += std::string(log.note.empty() ? "" : ",") + "answer lost";
            }
            store_.LogRequest(log);
            transaction.Commit();
        } catch (const std::exception& e) {
            // An exception skips the commit, and with it the request's log row, which is written
            // in the same transaction.
            ctx_.Log("[gameserver] " + command + ": failed: " + e.what());
            res.status = 500;
            res.set_content("internal error", "text/plain");
            return;
        }
    }
    if (ctx_.options.verbose) {
        std::string shown = body.size() > 300 ? body.substr(0, 300) + "..." : body;
        for (size_t at; !secret.empty() && (at = shown.find(secret)) != std::string::npos;)
            shown.replace(at, secret.size(), "<redacted>");
        ctx_.Log("[gameserver] " + command + " -> " + shown);
    }
    // Served, then the answer is late or lost on the way.
    if (applied && slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
    // The changes are already committed at this point. If the game repeats the request with the
    // same order, it gets the kept answer, provided one was stored.
    if (losesAnswer) {
        ctx_.Verbose("[gameserver] " + command + ": served, then fault " + answerFault->text);
        if (answerFault->kind == Fault::Kind::Drop) {
            DropConnection(req);
            res.status = 500;
        } else if (answerFault->kind == Fault::Kind::HttpStatus) {
            res.status = answerFault->number;
        } else {
            res.set_content("{\"ca_command\":\"\",\"network_result\":", "text/html");
        }
        return;
    }
    SetBody(res, std::move(body), gzip);
}

}  // namespace standin::gameserver
