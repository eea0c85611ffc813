// The request queue against a local game server: field order, the order
// counter, every envelope branch, statuses, gzip, time-outs, the -1 road,
// offline rules, counters, callbacks and redaction.
#include <gtest/gtest.h>

#include "data/keyvalue/SaveTool.h"
#include "engine/core/Log.h"
#include "level/services/LevelOutcome.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "net/queue/Redaction.h"
#include "support/NetQueueRig.h"

using namespace FZ2::Network;

namespace {

// Adds counters to the queue rig. GoogleTest builds a new fixture for each test, so they start at
// zero there; a test that loops over cases has to clear them itself.
class QueueTransportTest : public NetQueueRig {
protected:
    // A record that counts its handler runs and its failures.
    uint32_t QueueCounted(const std::string& command, ReservationType kind = ReservationType::Reservation,
                          int32_t type = RequestType::Other) {
        // The handler is stored by name, and a record finds it through its ResponseCallBack, which
        // MakeRecord forms from the command in the same way. Queuing the same command twice
        // registers an equal handler again.
        NetworkManager::RegisterResponse("Protocol_m_json_" + command, [this](NetworkAnswer& a) {
            handled_.push_back(a.idx);
            lastText_ = a.text;
        });
        Data_Network record = MakeRecord(command, kind, type);
        // The command travels along as a field of its own, so that an Answer function can tell the
        // requests apart by reading "own".
        record.Properties.Set("own", command);
        RequestCallbacks callbacks;
        callbacks.onFailure = [this] { ++failures_; };
        // Gives back the index of the record in the queue, which is 1 for the first one of a fresh
        // folder.
        return queue_->Regist_NetworkData(std::move(record), std::move(callbacks));
    }
    std::vector<uint32_t> handled_;
    std::string lastText_;
    int failures_ = 0;
};

TEST_F(QueueTransportTest, GuestGameInfoCarriesTheFieldsInOrder) {
    Data_Network record = MakeRecord("gameinfo", ReservationType::Reservation);
    record.Properties.Set("app_users", "");
    record.Properties.Set("ingame_items", "0,0,0,0,0");
    queue_->Regist_NetworkData(std::move(record));
    ASSERT_TRUE(Drain());
    ASSERT_EQ(RequestCount(), 1u);
    const NetRequest r = Requests()[0];
    EXPECT_EQ(r.script, "m_json_gameinfo");
    // The order of the fields is part of the check: the record's own properties come first, then
    // the identity block, and signed_key and order close the list.
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"app_users", "ingame_items", "identifier", "device_id", "device",
                                                   "userversion", "provider", "zip", "signed_key", "order"}));
    EXPECT_EQ(r.Field("identifier"), "os-device-uid");
    EXPECT_EQ(r.Field("device_id"), "pc-7f3a");
    EXPECT_EQ(r.Field("device"), "android");
    EXPECT_EQ(r.Field("provider"), "DEVICE");
    EXPECT_EQ(r.Field("zip"), "0");
    EXPECT_EQ(r.Field("signed_key"), "key-1");
    EXPECT_EQ(r.Field("order"), "100");
}

// One login state and request type, with the identity fields the record must then carry.
struct IdentityCase {
    const char* name;
    bool facebook, apple;
    int32_t type;
    const char* identifier;
    const char* provider;
    const char* token;  // nullptr: no access_token field
};

TEST_F(QueueTransportTest, IdentityFieldsFollowTheLoginAndTheRequestType) {
    // The request type decides as much as the login does. A Facebook login request names the Apple
    // account if there is one and otherwise the device; other requests put Facebook before Apple.
    // The Facebook token goes along in each Facebook row, the Apple token just with AppleLogin.
    const IdentityCase cases[] = {
        {"fb, fb_login", true, false, RequestType::FbLogin, "os-device-uid", "DEVICE", "FBTOKEN-secret-77"},
        {"fb+apple, fb_login", true, true, RequestType::FbLogin, "apple-2002", "APPLE", "FBTOKEN-secret-77"},
        {"fb, other", true, false, RequestType::Other, "fb-1001", "FACEBOOK", "FBTOKEN-secret-77"},
        {"fb+apple, other", true, true, RequestType::Other, "fb-1001", "FACEBOOK", "FBTOKEN-secret-77"},
        {"guest", false, false, RequestType::Other, "os-device-uid", "DEVICE", nullptr},
        {"guest, login", false, false, RequestType::MobileAuth, "os-device-uid", "DEVICE", nullptr},
        {"apple, apple_login", false, true, RequestType::AppleLogin, "os-device-uid", "DEVICE", "APPLETOKEN-secret-88"},
        {"apple, other", false, true, RequestType::Other, "apple-2002", "APPLE", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env_->login->facebook = c.facebook;
        env_->login->apple = c.apple;
        Data_Network record = MakeRecord("invite", ReservationType::Reservation, c.type);
        record.Properties.Set("ids", "x");
        // Fills the record directly and sends nothing. That is why signed_key and order, which a
        // sent request has at its end, are not in the list expected below.
        queue_->SetDefaultInfo(record);
        EXPECT_EQ(record.Properties.Get("identifier"), c.identifier);
        EXPECT_EQ(record.Properties.Get("provider"), c.provider);
        // A missing token must mean a missing field, not an empty one, so presence is checked
        // apart from the value.
        EXPECT_EQ(record.Properties.Contains("access_token"), c.token != nullptr);
        if (c.token) {
            EXPECT_EQ(record.Properties.Get("access_token"), c.token);
        }
        std::vector<std::string> expected = {"ids", "identifier", "device_id", "device", "userversion", "provider"};
        // access_token has a fixed place between provider and zip, so it is pushed before zip is.
        if (c.token) expected.push_back("access_token");
        expected.push_back("zip");
        EXPECT_EQ(record.Properties.Names(), expected);
    }
}

TEST_F(QueueTransportTest, OrderCounterFollowsTheAnswers) {
    // The server names the next order in network_result. From 100 the first answer gives 107; the
    // invite is sent with 107 and gets result 0, which makes it 108; the message is sent with 108
    // and its answer leaves 115.
    Answer([](const NetRequest& r) {
        if (r.Field("own") == "invite") return NetReply::Json(R"({"ca_command":"","network_result":"0"})");
        return NetReply::Json(Envelope(std::stoi(r.Field("order")) + 7));
    });
    QueueCounted("game_data");
    QueueCounted("invite");  // result 0: order + 1, handler not run
    QueueCounted("message");
    ASSERT_TRUE(Drain());
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Field("order"), "100");
    EXPECT_EQ(requests[1].Field("order"), "107");
    EXPECT_EQ(requests[2].Field("order"), "108");
    EXPECT_EQ(NetworkManager::Load_NetworkOrder(), 115);
    EXPECT_EQ(handled_.size(), 2u);
    EXPECT_EQ(failures_, 1);
}

// One server answer and all that the queue must do with it. In each row either the handler or the
// failure callback runs, not both.
struct EnvelopeCase {
    const char* name;
    std::string body;
    int32_t type;
    bool handlerRuns;
    bool fails;             // the failure callback runs
    // With a start of 100, the value 101 means that the sent order was counted up by one, and 57
    // or 58 that the answer's number was taken over.
    int orderAfter;         // NetworkOrder afterwards (started at 100)
    const char* event;      // CommandErrorEvent code, or nullptr
    int64_t deleteLeft;     // remain_sec shown, or -1
};

TEST_F(QueueTransportTest, EveryEnvelopeBranch) {
    // network_result may be text or a number. A result of 0, a missing one and a numeric error
    // code all count the order up by one; VerifyIdentifier runs its handler in spite of result 0
    // and keeps 100. A code that is no number leaves the counter alone. The codes 20008, 30000 and
    // 30002 fail the record without an event, while an unlisted code such as 45678 is passed on.
    const EnvelopeCase cases[] = {
        {"handled", R"({"ca_command":"","network_result":"57"})", 0, true, false, 57, nullptr, -1},
        {"handled, number", R"({"network_result":58})", 0, true, false, 58, nullptr, -1},
        {"result 0", R"({"ca_command":"","network_result":"0"})", 0, false, true, 101, nullptr, -1},
        {"result missing", R"({"ca_command":""})", 0, false, true, 101, nullptr, -1},
        {"verify forces 100", R"({"ca_command":"","network_result":"0"})", RequestType::VerifyIdentifier, true, false,
         100, nullptr, -1},
        {"code 10001", R"({"ca_command":"10001"})", 0, false, true, 101, "10001", -1},
        {"code 10006", R"({"ca_command":"10006"})", 0, false, true, 101, "10006", -1},
        {"code 20001", R"({"ca_command":"20001"})", 0, false, true, 101, "20001", -1},
        {"code 20007", R"({"ca_command":"20007"})", 0, false, true, 101, "20007", -1},
        {"code 10007", R"({"ca_command":"10007","remain_sec":"3600"})", 0, false, true, 101, "10007", 3600},
        {"code 20008", R"({"ca_command":"20008"})", 0, false, true, 101, nullptr, -1},
        {"code 30000", R"({"ca_command":"30000"})", 0, false, true, 101, nullptr, -1},
        {"code 30002", R"({"ca_command":"30002"})", 0, false, true, 101, nullptr, -1},
        {"unlisted code", R"({"ca_command":"45678"})", 0, false, true, 101, "45678", -1},
        {"code not a number", R"({"ca_command":"oops"})", 0, false, true, 100, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is saved and carries over from one case to the next: without this reset the
        // second case would start at the 57 the first one left.
        NetworkManager::SaveNetworkOrder(100);
        handled_.clear();
        failures_ = 0;
        env_->deleteLeft.clear();
        std::vector<std::string> events;
        // The callback refers to events, which lives for one pass of the loop, so the subscription
        // must end within the same pass.
        auto sub = queue_->SubscribeCommandError([&](const std::string& code) { events.push_back(code); });
        const std::string body = c.body;
        Answer([body](const NetRequest&) { return NetReply::Json(body); });
        QueueCounted("message", ReservationType::Reservation, c.type);
        ASSERT_TRUE(Drain());
        queue_->UnsubscribeCommandError(sub);
        // A count and not a flag, so a handler that ran twice for one answer would fail the test
        // as well.
        EXPECT_EQ(handled_.size(), c.handlerRuns ? 1u : 0u);
        EXPECT_EQ(failures_, c.fails ? 1 : 0);
        EXPECT_EQ(NetworkManager::Load_NetworkOrder(), c.orderAfter);
        if (c.event) {
            EXPECT_EQ(events, std::vector<std::string>{c.event});
        } else {
            EXPECT_TRUE(events.empty());
        }
        if (c.deleteLeft >= 0) {
            // remain_sec comes as the text "3600" and must reach the environment as the number
            // 3600, once.
            EXPECT_EQ(env_->deleteLeft, std::vector<int64_t>{c.deleteLeft});
        } else {
            EXPECT_TRUE(env_->deleteLeft.empty());
        }
    }
}

TEST_F(QueueTransportTest, GzipAndPlainAnswersBothReachTheHandler) {
    for (bool gzip : {true, false}) {
        SCOPED_TRACE(gzip ? "gzip" : "plain");
        Answer([gzip](const NetRequest& r) {
            // The payload is a plain word, so finding it in the handler's text shows that a packed
            // answer was unpacked before the handler saw it.
            NetReply reply = NetReply::Json(Envelope(std::stoi(r.Field("order")) + 1, R"("payload":"bees")"));
            reply.gzip = gzip;
            return reply;
        });
        // lastText_ keeps the text of the round before, so it is the fresh count of one that
        // proves the handler ran in this round.
        handled_.clear();
        QueueCounted("message");
        ASSERT_TRUE(Drain());
        ASSERT_EQ(handled_.size(), 1u);
        EXPECT_NE(lastText_.find("bees"), std::string::npos);
    }
}

TEST_F(QueueTransportTest, OtherStatusDropsTheRecordAndCallsBack) {
    // The invite meets a 500 and the message behind it a good answer, which shows that the failed
    // record does not hold up the next.
    Answer([](const NetRequest& r) {
        return r.Field("own") == "invite" ? NetReply::Status(500) : NetReply::Json(DefaultAnswer(r));
    });
    QueueCounted("invite");
    QueueCounted("message");
    ASSERT_TRUE(Drain());
    // Two records and two requests: the invite was not sent a second time after the 500, unlike a
    // record that meets a 504.
    EXPECT_EQ(RequestCount(), 2u);
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(handled_.size(), 1u);
}

TEST_F(QueueTransportTest, Http504IsRetriedThenSucceeds) {
    std::atomic<int> calls{0};
    // The 504 goes to the first call alone; the second sending of the same record gets the normal
    // answer.
    Answer([&](const NetRequest& r) { return ++calls == 1 ? NetReply::Status(504) : NetReply::Json(DefaultAnswer(r)); });
    QueueCounted("game_data");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestCount(), 2u);
    EXPECT_EQ(handled_.size(), 1u);
    // A try that is followed by another one is not reported: the failure callback waits until the
    // record is given up.
    EXPECT_EQ(failures_, 0);
}

TEST_F(QueueTransportTest, Http504AndUnreadableAnswersFailAfterBoundedRetries) {
    // Two ways to get no usable answer: a 504 status, and a status 200 whose body is not JSON.
    // Both take the same bounded road.
    for (const NetReply& reply : {NetReply::Status(504), NetReply::Json("<html>busy</html>")}) {
        SCOPED_TRACE(reply.body);
        // The rig collects requests across the rounds, so the list has to be emptied for the count
        // below to hold for one reply.
        requests_.clear();
        failures_ = 0;
        handled_.clear();
        env_->notices.clear();
        Answer([reply](const NetRequest&) { return reply; });
        QueueCounted("invite");
        QueueCounted("message");
        ASSERT_TRUE(Drain());
        // 1 + kMaxRetries tries of each record, then it fails; nothing stays stuck.
        EXPECT_EQ(RequestCount(), 2u * (1 + NetworkManager::kMaxRetries));
        // One failure for each record, whatever the number of tries. With a kMaxRetries of 3, for
        // example, each record would be sent 4 times and the two together 8 times.
        EXPECT_EQ(failures_, 2);
        EXPECT_TRUE(handled_.empty());
        if (reply.status == 200) {
            // The notice comes once for each record given up, not once for each try. It is checked
            // for the unreadable answer, not for the 504.
            EXPECT_EQ(env_->notices, (std::vector<int>{50004, 50004}));
        }
    }
}

TEST_F(QueueTransportTest, EveryRequestHasATimeOut) {
    // The server holds its reply back, so the time-out alone can end the request. A short one
    // keeps the test quick.
    NetworkManager::RequestTimeoutSeconds = 0.3;
    Answer([](const NetRequest&) {
        NetReply r;
        r.hold = true;
        return r;
    });
    QueueCounted("exchange_honey", ReservationType::Direct);
    // Waits for the failure callback and not for an empty queue, since the exchange is expected to
    // stay queued after it.
    ASSERT_TRUE(StepUntil([&] { return failures_ == 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(queue_->IsIdle());
    EXPECT_EQ(env_->connectLost, 1);
    // The exchange was sent and may have been served: the player stops
    // waiting, and it goes on in the background with the order it was sent with.
    ASSERT_EQ(queue_->QueuedRecords().size(), 1u);
    EXPECT_EQ(queue_->QueuedRecords()[0].mReservationType, ReservationType::Reservation);
    EXPECT_EQ(queue_->QueuedRecords()[0].Order, 100);
}

TEST_F(QueueTransportTest, NoAnswerLeavesABackgroundRecordForTheNextFlush) {
    server_.Stop();  // nothing listens any more
    QueueCounted("game_data");
    // Idle with a record still queued is the resting state after the quick retries: nothing is
    // under way and nothing was given up.
    ASSERT_TRUE(StepUntil([&] { return queue_->IsIdle() && !queue_->QueuedRecords().empty(); }));
    // Retried a few times, then it waits; the record is not lost.
    harness_->Advance(10);
    EXPECT_TRUE(queue_->IsIdle());
    ASSERT_EQ(queue_->QueuedRecords().size(), 1u);
    // The record may still arrive, so its failure callback must not run yet, and a background
    // record opens no popup for the lost connection.
    EXPECT_EQ(failures_, 0);
    EXPECT_EQ(env_->connectLost, 0);
}

TEST_F(QueueTransportTest, OfflineDisablesDirectRecordsAndKeepsReservations) {
    // Offline, the two kinds part ways. The direct exchange, which a player waits for, fails
    // inside the registering call, as the counts are checked before any frame runs. The two
    // reservations are stored without a popup.
    env_->online = false;
    QueueCounted("exchange_honey", ReservationType::Direct);
    QueueCounted("game_data");
    QueueCounted("gift_send");
    EXPECT_EQ(env_->connectLost, 1);
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_TRUE(queue_->IsIdle());
    env_->online = true;
    // Setting the flag does not start the queue here; the flush sends what was stored while
    // offline.
    queue_->FlushProtocols();
    ASSERT_TRUE(Drain());
    auto requests = Requests();
    // The direct record is not sent later: its failure was already reported, so sending it now
    // would carry out a request the caller believes has failed.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].script, "m_json_game_data");
    EXPECT_EQ(requests[1].script, "m_json_gift_send");
    EXPECT_EQ(env_->connectLost, 1);
}

TEST_F(QueueTransportTest, StaleKeySendsTheLoginAheadAndResendsWithTheNewKey) {
    NetworkManager::RegisterResponse("Protocol_m_json_mobile_auth",
                                     [](NetworkAnswer&) { NetworkManager::Signed_Key = "key-fresh"; });
    // The queue asks the environment for a login and the environment answers by queuing one.
    // Although it is registered after the report, it must go out ahead of it, or the report would
    // meet the same refusal again.
    env_->onRequestLogin = [this] {
        Data_Network login = MakeRecord("auth", ReservationType::Reservation, RequestType::MobileAuth);
        login.ResponseCallBack = "Protocol_m_json_mobile_auth";
        queue_->Regist_NetworkData(std::move(login));
        return true;
    };
    Answer([](const NetRequest& r) {
        // A result of -1 refuses the key. The server goes on refusing the report until it carries
        // the key that the login handler stores.
        if (r.script == "m_json_game_data" && r.Field("signed_key") != "key-fresh")
            return NetReply::Json(R"({"ca_command":"","network_result":"-1"})");
        return NetReply::Json(DefaultAnswer(r));
    });
    QueueCounted("game_data");
    ASSERT_TRUE(Drain());
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].script, "m_json_game_data");
    EXPECT_EQ(requests[1].script, "m_json_auth");
    // The login brings the new key and so must not carry the old one.
    EXPECT_FALSE(requests[1].Has("signed_key"));
    EXPECT_EQ(requests[2].script, "m_json_game_data");
    EXPECT_EQ(requests[2].Field("signed_key"), "key-fresh");
    EXPECT_EQ(handled_.size(), 1u);
    // The refusal is not a failure of the report: the same record is sent again and its handler
    // runs once.
    EXPECT_EQ(failures_, 0);
}

TEST_F(QueueTransportTest, StaleKeyRoadEndsWhenLoginsBringNoWorkingKey) {
    // Each login brings a different key, yet the server refuses the invite with all of them. A new
    // key alone must therefore not reset the count of attempts, or the road would have no end.
    int logins = 0;
    NetworkManager::RegisterResponse("Protocol_m_json_mobile_auth",
                                     [&](NetworkAnswer&) { NetworkManager::Signed_Key = "key-" + std::to_string(++logins); });
    env_->onRequestLogin = [this] {
        Data_Network login = MakeRecord("auth", ReservationType::Reservation, RequestType::MobileAuth);
        login.ResponseCallBack = "Protocol_m_json_mobile_auth";
        queue_->Regist_NetworkData(std::move(login));
        return true;
    };
    Answer([](const NetRequest& r) {
        if (r.script == "m_json_invite") return NetReply::Json(R"({"ca_command":"","network_result":"-1"})");
        return NetReply::Json(DefaultAnswer(r));
    });
    QueueCounted("invite");
    QueueCounted("message");
    ASSERT_TRUE(Drain());
    // The invite fails once, after the last login attempt, and a single popup tells of it.
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(env_->connectLost, 1);
    // Each login that brings no working key counts once.
    EXPECT_EQ(env_->loginRequests, NetworkManager::kMaxLoginAttempts);
    EXPECT_EQ(handled_.size(), 1u);  // the record behind it still went out
    EXPECT_EQ(Requests().back().script, "m_json_message");
}

TEST_F(QueueTransportTest, StaleKeyWithoutLoginServiceFailsAtOnce) {
    Answer([](const NetRequest&) { return NetReply::Json(R"({"ca_command":"","network_result":"-1"})"); });
    // This test sets no onRequestLogin, so no login can follow the -1. The record fails after its
    // one request instead of waiting for a key.
    QueueCounted("invite");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(env_->connectLost, 1);
    EXPECT_EQ(RequestCount(), 1u);
}

TEST_F(QueueTransportTest, CountersSkipFrom4294967295To1) {
    // SaveNetIdx holds the index given out last and SendNetIdx the one to be sent next. These
    // values make the next record take the highest index, and the one after it wrap.
    FZ2::SaveTool::SaveEncrypt("SaveNetIdx", NetworkManager::kMaxIdx - 1);
    FZ2::SaveTool::SaveEncrypt("SendNetIdx", NetworkManager::kMaxIdx);
    // The queue works from its own copy of the counters, so the values written to the files take
    // effect after a reload.
    queue_->ReloadQueue();
    env_->online = false;
    EXPECT_EQ(QueueCounted("game_data"), NetworkManager::kMaxIdx);
    // After the highest index comes 1, because 0 is skipped. Plain uint32_t arithmetic would give
    // 0 here.
    EXPECT_EQ(QueueCounted("game_data"), 1u);
    EXPECT_EQ(queue_->QueuedRecords().size(), 2u);
    env_->online = true;
    queue_->FlushProtocols();
    ASSERT_TRUE(Drain());
    // The sending follows the counter and not the size of the index, so the record with the
    // highest index goes out before number 1. The next to send is then 2.
    EXPECT_EQ(handled_, (std::vector<uint32_t>{NetworkManager::kMaxIdx, 1u}));
    EXPECT_EQ(queue_->SendNetIdx(), 2u);
}

TEST_F(QueueTransportTest, FirstRecordOfAFreshInstallIsNumberOne) {
    // With no counters saved, the indexes begin at 1 and the order at 100, two separate numbers:
    // the index places a record in the queue, the order is what the server sees.
    EXPECT_EQ(QueueCounted("game_data"), 1u);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Requests()[0].Field("order"), "100");
}

TEST_F(QueueTransportTest, DisabledAndDamagedRecordsAtTheHeadAreSkipped) {
    env_->online = false;
    QueueCounted("exchange_honey", ReservationType::Direct);  // disabled while offline
    QueueCounted("game_data");
    // Puts a damaged record at index 3, behind the disabled exchange at 1 and the report at 2.
    FZ2::SaveTool::SaveEncrypt(NetworkManager::RecordKey(3), "{not json");
    // The counter has to cover the record written by hand. Left at 2, it would give index 3 to the
    // message and overwrite the damaged one; now the message becomes number 4.
    FZ2::SaveTool::SaveEncrypt("SaveNetIdx", 3u);
    queue_->ReloadQueue();
    QueueCounted("message");
    env_->online = true;
    queue_->FlushProtocols();
    ASSERT_TRUE(Drain());
    auto requests = Requests();
    // Indexes 1 and 3 are passed over and 2 and 4 are sent. A record that cannot be read must not
    // block those behind it, but it is logged as an error.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].script, "m_json_game_data");
    EXPECT_EQ(requests[1].script, "m_json_message");
    EXPECT_TRUE(harness_->Log().Contains("damaged", engine::LogLevel::Error));
}

TEST_F(QueueTransportTest, QueuedRecordsAreEnciphered) {
    env_->online = false;
    Data_Network record = MakeRecord("buy_credit", ReservationType::Reservation);
    record.Properties.Set("receipt", "RECEIPT-PLAINTEXT-123");
    queue_->Regist_NetworkData(std::move(record));
    // The record's key is turned into its file name by SaveTool, so the test reads the raw bytes
    // of the very file the queue wrote.
    const auto path = folder_->Path() / FZ2::SaveTool::FileNameOf(NetworkManager::RecordKey(1));
    ASSERT_TRUE(std::filesystem::exists(path));
    auto raw = engine::ReadFile(path);
    ASSERT_TRUE(raw);
    std::string bytes(raw->begin(), raw->end());
    // Neither the value nor the command may be found in the bytes: the whole record is enciphered,
    // not just its sensitive fields.
    EXPECT_EQ(bytes.find("RECEIPT-PLAINTEXT-123"), std::string::npos);
    EXPECT_EQ(bytes.find("buy_credit"), std::string::npos);
    // Reading it through the queue gives the receipt back unchanged, so the search above did not
    // pass merely because the receipt was missing from the record.
    auto loaded = queue_->Load_NetworkData(1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Properties.Get("receipt"), "RECEIPT-PLAINTEXT-123");
}

TEST_F(QueueTransportTest, RecordFilesCarryNoAccessTokenAndTheRequestStillDoes) {
    env_->login->facebook = true;
    env_->online = false;
    queue_->Regist_NetworkData(MakeRecord("invite", ReservationType::Reservation));
    const auto path = folder_->Path() / FZ2::SaveTool::FileNameOf(NetworkManager::RecordKey(1));
    namespace fs = std::filesystem;
    // The mask leaves the nine read, write and execute bits and drops special ones such as the
    // sticky bit. The file is for its owner alone, and so is the folder.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder_->Path()).permissions() & fs::perms::all, fs::perms::owner_all);
    // What the file holds, as a new run reads it.
    const std::string text =
        FZ2::SaveTool::LoadEncrypt<std::optional<std::string>>(NetworkManager::RecordKey(1)).value_or("");
    EXPECT_EQ(text.find("FBTOKEN-secret-77"), std::string::npos) << text;
    // The name of the field stays in the file without the token. It keeps the field's place, so
    // that the sent request has access_token between provider and zip as usual.
    EXPECT_NE(text.find("access_token"), std::string::npos);
    // Reads the record back from its file, so the token in the request below has to come from the
    // login and not from the record first registered.
    queue_->ReloadQueue();
    env_->online = true;
    queue_->FlushProtocols();
    ASSERT_TRUE(Drain());
    ASSERT_EQ(RequestCount(), 1u);
    EXPECT_EQ(Requests()[0].Field("access_token"), "FBTOKEN-secret-77");
    EXPECT_EQ(Requests()[0].Names(), (std::vector<std::string>{"identifier", "device_id", "device", "userversion",
                                                                "provider", "access_token", "zip", "signed_key",
                                                                "order"}));
}

TEST_F(QueueTransportTest, AFullDiskKeepsTheRecordsInMemoryAndSaysSoOnce) {
    env_->online = false;
    engine::DataFolder::SimulateDiskFull(true);
    // Three reports are queued while none can be written. The player is told at the first failure
    // and not again for the other two.
    for (const char* level : {"4", "5", "6"}) Protocol_m_json_game_data::RequestWhenGameEnd(FZ2::LevelOutcome::Win(std::stoi(level), 900, 3, 3, false));
    EXPECT_EQ(env_->storageFull, 1);
    ASSERT_EQ(queue_->QueuedRecords().size(), 3u);
    // No file exists, yet all three records are listed, so the queue must not take a missing file
    // for a missing record.
    EXPECT_FALSE(FZ2::SaveTool::Exists(NetworkManager::RecordKey(1)));
    // Room again: the files are written within a few seconds.
    engine::DataFolder::SimulateDiskFull(false);
    // One second past the retry interval is enough for the queue to try the unsaved records again;
    // no new record is needed to set it off.
    harness_->Advance(NetworkManager::kUnsavedRetryInterval + 1);
    for (uint32_t idx : {1u, 2u, 3u}) EXPECT_TRUE(FZ2::SaveTool::Exists(NetworkManager::RecordKey(idx))) << idx;
    // A full disk while online: the report goes out all the same.
    engine::DataFolder::SimulateDiskFull(true);
    env_->online = true;
    // Registering a record while online also sends the three that waited, which is why no flush is
    // called here.
    Protocol_m_json_game_data::RequestWhenGameEnd(FZ2::LevelOutcome::Win(7, 900, 3, 3, false));
    ASSERT_TRUE(Drain());
    engine::DataFolder::SimulateDiskFull(false);
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Request i must carry level 4 + i, so levels 4, 5, 6 and 7 leave in the order they were
    // registered, across both spells of a full disk.
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_NE(requests[i].Field("game_data").find("\"gid\":\"" + std::to_string(4 + i) + "\""), std::string::npos)
            << requests[i].Field("game_data");
    EXPECT_EQ(env_->storageFull, 2);  // a new episode of a full disk is told again
}

TEST_F(QueueTransportTest, SecretsNeverReachTheLogOrTheTrafficLog) {
    // Turns the network logging on, so that the searches below have the dumps of requests and
    // answers to look through.
    StaticSet::IS_LOG_NETWORK = true;
    env_->login->facebook = true;
    Answer([](const NetRequest& r) {
        // The answer holds a key too, as text from the server must be redacted like the fields
        // that are sent.
        return NetReply::Json(Envelope(std::stoi(r.Field("order")) + 1, R"("signed_key":"SERVERKEY-secret-99")"));
    });
    Data_Network record = MakeRecord("buy_credit", ReservationType::Direct);
    record.Properties.Set("receipt", "RECEIPT-secret-1");
    record.Properties.Set("signature", "SIG-secret-2");
    queue_->Regist_NetworkData(std::move(record));
    NetworkManager::Signed_Key = "KEY-secret-3";
    ASSERT_TRUE(Drain());
    // A failing record logs its whole record.
    Answer([](const NetRequest&) { return NetReply::Status(500); });
    Data_Network again = MakeRecord("invite", ReservationType::Direct);
    again.Properties.Set("receipt", "RECEIPT-secret-1");
    queue_->Regist_NetworkData(std::move(again));
    ASSERT_TRUE(Drain());
    ASSERT_EQ(RequestCount(), 2u);
    // Redaction belongs to the logs alone: the server still gets the real receipt.
    EXPECT_EQ(Requests()[0].Field("receipt"), "RECEIPT-secret-1");  // sent as it is
    for (const auto& line : harness_->Log().Lines())
        for (const char* secret : {"RECEIPT-secret-1", "SIG-secret-2", "KEY-secret-3", "FBTOKEN-secret-77", "SERVERKEY-secret-99"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    // An empty traffic log would let the loop below pass without checking anything.
    ASSERT_FALSE(env_->traffic.empty());
    for (const auto& [endpoint, dump] : env_->traffic)
        for (const char* secret : {"RECEIPT-secret-1", "SIG-secret-2", "KEY-secret-3", "FBTOKEN-secret-77", "SERVERKEY-secret-99"})
            EXPECT_EQ(dump.find(secret), std::string::npos) << dump;
    // The marker shows that lines with such fields were written and covered, not simply left out.
    EXPECT_TRUE(harness_->Log().Contains("<redacted>"));
}

TEST_F(QueueTransportTest, RedactTextCoversJsonAndFormPairs) {
    // The value is replaced and its quotes stay, so the logged text keeps its JSON shape and the
    // harmless field x stays readable.
    EXPECT_EQ(RedactText(R"({"access_token":"abc","x":"1"})"), R"({"access_token":"<redacted>","x":"1"})");
    // In a form the value ends at the next &, so the pair b=2 behind it must survive.
    EXPECT_EQ(RedactText("a=1&signed_key=xyz&b=2"), "a=1&signed_key=<redacted>&b=2");
    // Blanks around the colon are allowed, and an escaped quote does not end the value. Stopping
    // at it would leave the rest of the receipt, q, in the log.
    EXPECT_EQ(RedactText(R"("receipt" : "r\"q")"), R"("receipt" : "<redacted>")");
    // The whole name has to match: my_receipt_no merely contains "receipt" and is left as it is.
    EXPECT_EQ(RedactText("my_receipt_no=5"), "my_receipt_no=5");
}

TEST_F(QueueTransportTest, EachRequestKeepsItsOwnCallback) {
    std::vector<std::string> calls;
    Answer([](const NetRequest& r) {
        // All these requests share one command and one response name, so the server picks out the
        // second gate check by the zid inside its JSON.
        if (r.Field("game_data").find("\"zid\":\"2\"") != std::string::npos)
            return NetReply::Json(R"({"ca_command":"","network_result":"0"})");
        return NetReply::Json(DefaultAnswer(r));
    });
    // A request without a callback goes first; it must not shift the callbacks of those behind it.
    Protocol_m_json_game_data::RequestWhenGameStart("5");
    Protocol_m_json_game_data::RequestWhenGateKeyCheck("1", [&](bool ok) { calls.push_back(std::string("ck1:") + (ok ? "ok" : "fail")); });
    Protocol_m_json_game_data::RequestWhenGateKeyCheck("2", [&](bool ok) { calls.push_back(std::string("ck2:") + (ok ? "ok" : "fail")); });
    Protocol_m_json_game_data::RequestWhenShowADOnHoneyBoost([&](bool ok) { calls.push_back(std::string("es:") + (ok ? "ok" : "fail")); });
    ASSERT_TRUE(Drain());
    // Three callbacks, each with its own result and in the order of sending. The failed check for
    // gate 2 touches neither gate 1 nor the request after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"ck1:ok", "ck2:fail", "es:ok"}));
}

TEST_F(QueueTransportTest, HugeAndMalformedAnswersFailTheRecordCleanly) {
    // Ten bytes over the limit is enough. The text is not JSON either, so the log line checked at
    // the end is what shows that the size was the reason.
    const std::string huge(kMaxAnswerBytes + 10, 'x');
    Answer([&](const NetRequest& r) {
        if (r.Field("own") == "invite") return NetReply::Json(huge);
        return NetReply::Json(DefaultAnswer(r));
    });
    QueueCounted("invite");
    QueueCounted("message");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(failures_, 1);
    // The message behind the oversized answer is still handled.
    EXPECT_EQ(handled_.size(), 1u);
    EXPECT_TRUE(harness_->Log().Contains("larger than the game accepts", engine::LogLevel::Error));
}

TEST_F(QueueTransportTest, AHandlerThatThrowsFailsOnlyItsRecord) {
    NetworkManager::RegisterResponse("Protocol_m_json_invite", [](NetworkAnswer&) { throw AnswerError("bad rows"); });
    QueueCounted("message");
    // Registered without QueueCounted, which would put its counting handler in the place of the
    // one that throws.
    Data_Network record = MakeRecord("invite", ReservationType::Reservation);
    int failed = 0;
    RequestCallbacks callbacks;
    callbacks.onFailure = [&] { ++failed; };
    queue_->Regist_NetworkData(std::move(record), std::move(callbacks));
    NetworkManager::RegisterResponse("Protocol_m_json_welcome", [this](NetworkAnswer& a) { handled_.push_back(a.idx); });
    queue_->Regist_NetworkData(MakeRecord("welcome", ReservationType::Reservation));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(failed, 1);
    // One run for the message ahead of the throwing record and one for the welcome behind it: the
    // exception ends that record and leaves the queue working.
    EXPECT_EQ(handled_.size(), 2u);
    EXPECT_TRUE(harness_->Log().Contains("::::::::: HERE :::::::::::", engine::LogLevel::Error));
}

TEST_F(QueueTransportTest, BootClearingKeepsTheReportsOfTheLastRun) {
    // Offline, so that nothing is sent and the files of the first run are still there for the
    // second.
    env_->online = false;
    QueueCounted("gameinfo");
    QueueCounted("exchange_honey", ReservationType::Direct);
    Protocol_m_json_game_data::RequestWhenGameStart("7");
    Data_Network gift = MakeRecord("gift_get", ReservationType::Reservation);
    gift.Properties.Set("send_type", "heart");
    queue_->Regist_NetworkData(std::move(gift));
    QueueCounted("game_rank");
    // A new run.
    queue_ = std::make_shared<NetworkManager>(env_, http_->ClientPtr());
    NetworkManager::SetCurrent(queue_);
    queue_->Init();
    // Despite its name this does not empty the queue: the level report and the gift stay, while
    // the game info, the disabled exchange and the ranking go.
    queue_->AllDelete_NetworkData();
    auto kept = queue_->QueuedRecords();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].ResponseCallBack, "Protocol_m_json_game_data");
    EXPECT_EQ(kept[1].ResponseCallBack, "Protocol_m_json_gift_get");
    // The kept records move up to close the gaps. They were numbers 3 and 4 of five and are now 1
    // and 2, still in their old order.
    EXPECT_EQ(kept[0].Idx, 1u);
    EXPECT_EQ(kept[1].Idx, 2u);
    env_->online = true;
    queue_->FlushProtocols();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestCount(), 2u);
}

TEST_F(QueueTransportTest, CommandErrorDuringPlayReachesTheSubscriber) {
    std::vector<std::string> codes;
    auto sub = queue_->SubscribeCommandError([&](const std::string& code) { codes.push_back(code); });
    // The answer has both an error code and result 0. The code must reach the subscriber as text,
    // and a single time.
    Answer([](const NetRequest&) { return NetReply::Json(R"({"ca_command":"10003","network_result":"0"})"); });
    Protocol_m_json_game_data::RequestWhenGameStart("3");
    ASSERT_TRUE(Drain());
    // Ends the subscription while codes, which the callback writes to, still exists.
    queue_->UnsubscribeCommandError(sub);
    EXPECT_EQ(codes, std::vector<std::string>{"10003"});
}

}  // namespace
