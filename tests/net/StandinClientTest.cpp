// The game-server client against the stand-in server over real HTTPS on
// loopback: what the server receives, every envelope branch through its
// fault switch, and the records the commands write.
#include <gtest/gtest.h>

#include "data/store/LocalDataManager.h"
#include "net/protocol/EconomyCommands.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "net/protocol/Protocol_m_json_game_map.h"
#include "net/protocol/SocialCommands.h"
#include "net/standin/StandinSession.h"
#include "support/StandinClientRig.h"

using namespace FZ2::Network;
using Tarnwick::LocalData::LocalDataManager;

namespace {

class StandinClientTest : public StandinClientRig {
protected:
    // A "gs" report whose callback says whether its answer was handled.
    void Report(const std::string& level, std::optional<bool>& outcome) {
        // The callback writes through a reference, so the caller's optional must outlive the Drain
        // that runs it. An empty optional means the callback has not run, which the tests keep
        // apart from false, an answer that was not handled.
        Protocol_m_json_game_data::Request("gs", level, "", "", "", "", "", "", "", "", "",
                                           [&outcome](bool ok) { outcome = ok; });
    }
    // Counts the reports the server stored, which can be fewer than the requests it logged: a
    // report that was refused once and then repeated gives two game_data requests but one row
    // here.
    int Reports(const std::string& pt) {
        return static_cast<int>(standin_->Query("SELECT id FROM reports WHERE pt=?1", {pt}).size());
    }
};

TEST_F(StandinClientTest, FieldOrderForAGuestAndForASocialLogin) {
    ASSERT_TRUE(Login());
    // The record is filled by hand with two properties, so the expected list shows the order: the
    // command's own fields first, as they were set, then the common ones, with order last.
    Data_Network info = MakeRecord("gameinfo", ReservationType::Reservation);
    info.Properties.Set("app_users", "");
    info.Properties.Set("ingame_items", "0,0,0,0,0");
    queue_->Regist_NetworkData(info);
    ASSERT_TRUE(Drain());
    auto guest = RequestsOf("gameinfo");
    ASSERT_EQ(guest.size(), 1u);
    EXPECT_EQ(guest[0]["field_names"],
              "app_users,ingame_items,identifier,device_id,device,userversion,provider,zip,signed_key,order");
    EXPECT_EQ(guest[0]["provider"], "DEVICE");
    EXPECT_EQ(guest[0]["signed_key_ok"], 1);
    // The login itself is in the log too. It goes out without a signed_key field, because the
    // login is what brings the key.
    EXPECT_EQ(RequestsOf("mobile_auth")[0]["field_names"],
              "bundle_id,identifier,device_id,device,userversion,provider,zip,order");

    env_->login->facebook = true;
    ASSERT_TRUE(Login());
    // The same info object goes in again after the social login. The second request carries the
    // new identity and an access_token, and no common field appears twice, so those fields are
    // neither fixed by MakeRecord nor left behind in info by the first registration.
    queue_->Regist_NetworkData(info);
    ASSERT_TRUE(Drain());
    auto social = RequestsOf("gameinfo");
    // The log keeps the guest's request, so the social one is the second row, at index 1.
    ASSERT_EQ(social.size(), 2u);
    EXPECT_EQ(social[1]["field_names"],
              "app_users,ingame_items,identifier,device_id,device,userversion,provider,access_token,zip,signed_key,order");
    EXPECT_EQ(social[1]["provider"], "FACEBOOK");
    EXPECT_EQ(social[1]["identifier"], "fb-1001");
    EXPECT_EQ(social[1]["signed_key_ok"], 1);
    // The server's log keeps no token either.
    EXPECT_EQ(social[1]["form"].get<std::string>().find("FBTOKEN-secret-77"), std::string::npos);
}

TEST_F(StandinClientTest, TheOrderCounterFollowsTheServer) {
    ASSERT_TRUE(Login());
    for (int level = 1; level <= 4; ++level) Protocol_m_json_game_data::RequestWhenGameStart(std::to_string(level));
    ASSERT_TRUE(Drain());
    auto rows = standin_->Query("SELECT order_sent, order_expected, order_ok FROM requests ORDER BY id");
    // Four reports and the login before them make five rows.
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]["order_ok"], 1);
        if (i > 0) {
            // The order numbers only have to rise; a step larger than one would pass, as long as
            // the server marks each row order_ok.
            EXPECT_GT(rows[i]["order_sent"].get<int>(), rows[i - 1]["order_sent"].get<int>());
        }
    }
    EXPECT_EQ(rows[0]["order_sent"], 100);
    auto account = standin_->Query("SELECT next_order FROM accounts");
    ASSERT_EQ(account.size(), 1u);
    // Client and server must agree on the number the next request will use. If the client's saved
    // counter drifted from the account's next_order, the next request would be out of step.
    EXPECT_EQ(NetworkManager::Load_NetworkOrder(), account[0]["next_order"].get<int>());
}

// One fault and what must come of it. The column sent counts attempts, not reports: 2 together
// with handled true means the first attempt failed and the repeat was answered.
struct FaultCase {
    const char* fault;
    bool handled;          // the report's answer reached its response
    const char* event;     // CommandErrorEvent, or nullptr
    size_t sent;           // requests of the report the server saw
    // True when env_->deleteLeft must hold one entry after the report; in the table only ca:10007
    // asks for that.
    bool deleteLeft;
};

TEST_F(StandinClientTest, EveryEnvelopeBranchThroughTheFaultSwitch) {
    ASSERT_TRUE(Login());
    // The ca: rows fall into two groups: 10001, 10006, 20003, 10007 and 55555 raise an event with
    // the same code, while 20008, 30000 and 30002 end the report without one. The http, malformed
    // and drop rows lose one attempt and succeed on the next; the gzip rows are answered the first
    // time.
    const FaultCase cases[] = {
        {"ca:10001", false, "10001", 1, false},
        {"ca:10006", false, "10006", 1, false},
        {"ca:20003", false, "20003", 1, false},
        {"ca:10007", false, "10007", 1, true},
        {"ca:20008", false, nullptr, 1, false},
        {"ca:30000", false, nullptr, 1, false},
        {"ca:30002", false, nullptr, 1, false},
        {"ca:55555", false, "55555", 1, false},
        {"result:0", false, nullptr, 1, false},
        {"http:500", true, nullptr, 2, false},  // a report outlives a server error
        {"http:504", true, nullptr, 2, false},
        {"malformed", true, nullptr, 2, false},
        {"drop", true, nullptr, 2, false},
        {"gzip:on", true, nullptr, 1, false},
        {"gzip:off", true, nullptr, 1, false},
    };
    // Each case reports its own level, 1 to 15, and the closing report uses 99, so no two reports
    // are alike.
    int level = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> events;
        // env_ lives through the whole loop, so an entry from the ca:10007 case would otherwise be
        // counted in the cases after it.
        env_->deleteLeft.clear();
        auto sub = queue_->SubscribeCommandError([&](const std::string& code) { events.push_back(code); });
        // The request log grows from case to case, so each case counts only the rows added since
        // this point.
        const size_t before = RequestsOf("game_data").size();
        // The fault is armed for one game_data request, so a repeated attempt meets a server that
        // works again.
        ASSERT_TRUE(standin_->ArmFault(c.fault, 1, "game_data"));
        std::optional<bool> outcome;
        Report(std::to_string(level++), outcome);
        ASSERT_TRUE(Drain());
        // The handler holds a reference to this round's events vector, so it has to be removed
        // before the vector goes out of scope.
        queue_->UnsubscribeCommandError(sub);
        // The callback must run for failures as well; without a value the next line could not read
        // the outcome.
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, c.handled);
        EXPECT_EQ(RequestsOf("game_data").size() - before, c.sent);
        if (c.event) {
            // Comparing the whole vector also rejects a code that was raised twice.
            EXPECT_EQ(events, std::vector<std::string>{c.event});
        } else {
            EXPECT_TRUE(events.empty());
        }
        EXPECT_EQ(env_->deleteLeft.size(), c.deleteLeft ? 1u : 0u);
    }
    // The queue is still in step with the server afterwards.
    std::optional<bool> last;
    Report("99", last);
    ASSERT_TRUE(Drain());
    // Comparing with an optional that holds true fails both for false and for a callback that
    // never ran.
    EXPECT_EQ(last, std::optional<bool>(true));
    EXPECT_EQ(RequestsOf("game_data").back()["order_ok"], 1);
}

TEST_F(StandinClientTest, GzipAndPlainMapAnswersMergeAlike) {
    ASSERT_TRUE(Login());
    for (const char* fault : {"gzip:on", "gzip:off"}) {
        SCOPED_TRACE(fault);
        // The fault forces the encoding of one answer, so the same level 5 request is read once
        // packed and once plain through the same merge.
        ASSERT_TRUE(standin_->ArmFault(fault, 1, "game_map"));
        std::optional<bool> merged;
        Protocol_m_json_game_map::Request(5, [&](bool ok) { merged = ok; });
        ASSERT_TRUE(Drain());
        EXPECT_EQ(merged, std::optional<bool>(true));
        // The logged row names the fault it met. Without this check both rounds could pass on the
        // server's usual encoding.
        EXPECT_NE(RequestsOf("game_map").back()["faults"].get<std::string>().find(fault), std::string::npos);
    }
}

TEST_F(StandinClientTest, Http504ThenSuccess) {
    ASSERT_TRUE(Login());
    ASSERT_TRUE(standin_->ArmFault("http:504", 1, "game_data"));
    std::optional<bool> outcome;
    Report("3", outcome);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(outcome, std::optional<bool>(true));
    auto rows = RequestsOf("game_data");
    // Each attempt has a row of its own, in the order sent: the 504 first, then the repeat with
    // 200.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["status"], 504);
    EXPECT_EQ(rows[1]["status"], 200);
    // Two requests but one stored report: the attempt answered with 504 left nothing behind that
    // the repeat could double.
    EXPECT_EQ(Reports("gs"), 1);
}

TEST_F(StandinClientTest, ASlowAnswerTimesOut) {
    ASSERT_TRUE(Login());
    // Set after the login, so the login keeps the usual limit. The slow fault holds an answer
    // longer than half a second, and the limit stays in force for the welcome request further
    // down.
    NetworkManager::RequestTimeoutSeconds = 0.5;
    // A background report is sent again after the time-out.
    ASSERT_TRUE(standin_->ArmFault("slow:3000", 1, "game_data"));
    std::optional<bool> outcome;
    Report("4", outcome);
    ASSERT_TRUE(Drain());
    // The fault was armed for one request, so the repeat is answered in time and the caller sees a
    // success.
    EXPECT_EQ(outcome, std::optional<bool>(true));
    // The server logs the slow request when its own wait is over.
    EXPECT_TRUE(StepUntil([&] { return RequestsOf("game_data").size() == 2u; }, std::chrono::seconds(10)));
    EXPECT_TRUE(harness_->Log().Contains("resp == null", engine::LogLevel::Error));
    // A request the player waits for fails with the connection-lost popup.
    ASSERT_TRUE(standin_->ArmFault("slow:3000", 1, "welcome"));
    std::optional<bool> welcomed;
    Protocol_m_json_welcome::Request("0", [&](bool ok, int32_t) { welcomed = ok; });
    // The callback has to run although no answer arrived in time; that call is what ends the wait.
    ASSERT_TRUE(StepUntil([&] { return welcomed.has_value(); }));
    EXPECT_FALSE(*welcomed);
    // The counter covers the whole test, so exactly 1 also shows that the report which timed out
    // earlier raised no popup.
    EXPECT_EQ(env_->connectLost, 1);
}

TEST_F(StandinClientTest, AStaleKeyIsRenewedByALoginSentAhead) {
    ASSERT_TRUE(Login());
    // This must follow Login, since a login brings a valid key and would replace the wrong one.
    NetworkManager::Signed_Key = "not-the-key";
    std::optional<bool> outcome;
    Report("6", outcome);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(outcome, std::optional<bool>(true));
    auto rows = standin_->Query("SELECT command, signed_key_ok, network_result FROM requests ORDER BY id");
    // The four rows are the first login, the report refused for its key, the login sent ahead of
    // the repeat, and the report again with the new key.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1]["command"], "game_data");
    EXPECT_EQ(rows[1]["network_result"], "-1");
    EXPECT_EQ(rows[2]["command"], "mobile_auth");
    EXPECT_EQ(rows[3]["command"], "game_data");
    EXPECT_EQ(rows[3]["signed_key_ok"], 1);
    // The refused attempt was logged as a request but not stored as a report.
    EXPECT_EQ(Reports("gs"), 1);
}

TEST_F(StandinClientTest, OfflineDirectRequestsAreDroppedAndReservationsWait) {
    ASSERT_TRUE(Login());
    env_->online = false;
    std::optional<bool> welcomed;
    // Starts with a value on purpose. The callback must assign an empty answer for the later check
    // to pass; had it started empty, a callback that never ran would look the same.
    std::optional<JSON_Exchange_Honey_Root> exchanged = JSON_Exchange_Honey_Root{};
    Protocol_m_json_exchange_honey::Request(10, "item", "9", "", "", [&](const auto& a) { exchanged = a; });
    Protocol_m_json_game_data::RequestWhenGameStart("2");
    Protocol_m_json_game_data::RequestWhenItemUse("2", "9", "1");
    // Checked before any Drain: offline, the direct request is answered at once, and with nothing.
    EXPECT_FALSE(exchanged.has_value());
    // Only the exchange raises the popup; the two reports made offline wait silently.
    EXPECT_EQ(env_->connectLost, 1);
    EXPECT_EQ(queue_->QueuedRecords().size(), 2u);  // the two reports (the disabled exchange is gone)
    env_->online = true;
    // The waiting reports are set going again once the client is online; the exchange is not
    // revived, as its empty request log shows below.
    queue_->FlushProtocols();
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(RequestsOf("exchange_honey").empty());
    EXPECT_EQ(Reports("gs"), 1);
    EXPECT_EQ(Reports("ui"), 1);
    EXPECT_EQ(env_->connectLost, 1);
}

TEST_F(StandinClientTest, MapDataMergesRowsAndMarksVersions) {
    ASSERT_TRUE(Login());
    auto versions = LocalDataManager::LoadDataVersionInfoForGameMap();
    ASSERT_GT(versions->MaxLevel, 0);
    // Copied out before the request, because versions is loaded anew afterwards and the marks must
    // equal the version known beforehand.
    const int32_t serverVersion = versions->ServerVersion;
    std::optional<bool> merged;
    Protocol_m_json_game_map::Request(50, [&](bool ok) { merged = ok; });
    ASSERT_TRUE(Drain());
    EXPECT_EQ(merged, std::optional<bool>(true));
    auto request = RequestsOf("game_map");
    ASSERT_EQ(request.size(), 1u);
    const std::string form = request[0]["form"];
    // The logged form is JSON text with name and value pairs, so a plain text search is enough to
    // show that a request for level 50 asks from level 1.
    EXPECT_NE(form.find(R"({"name":"map_from","value":"1"})"), std::string::npos) << form;
    versions = LocalDataManager::LoadDataVersionInfoForGameMap();
    ASSERT_TRUE(versions->EachStageVersionDictionary);
    // The last level expected in the answer: 150, or the highest level if there are fewer. With
    // MaxLevel 120 it is 120, with 400 it is 150.
    const int32_t top = std::min(150, versions->MaxLevel);
    // The first level, the requested one and the last stand for the whole range; each needs its
    // version mark and its row in the map table.
    for (int32_t level : {1, 50, top}) {
        SCOPED_TRACE(level);
        auto* mark = versions->EachStageVersionDictionary->Find(level);
        ASSERT_TRUE(mark);
        EXPECT_EQ(*mark, serverVersion);
        auto table = LocalDataManager::Load_SPEC_GAME_MAP_M();
        ASSERT_TRUE(table->SPEC_GAME_MAP_M_Dic->Find(level));
    }
    // Level 151 lies just past the range, so it must have no mark or a mark of another version.
    // Marking it would claim data that was not fetched.
    if (versions->MaxLevel > 151) {
        auto* outside = versions->EachStageVersionDictionary->Find(151);
        EXPECT_TRUE(outside == nullptr || *outside != serverVersion);
    }
}

TEST_F(StandinClientTest, EconomyCommandsWriteTheirRecords) {
    ASSERT_TRUE(Login());
    // Execute gives the number of rows changed, so 1 also shows that the login created exactly one
    // player, and the update needs no WHERE.
    ASSERT_EQ(standin_->Execute("UPDATE players SET honey=1000, ticket=50"), 1);

    // Honey for a booster.
    std::optional<JSON_Exchange_Honey_Root> item;
    Protocol_m_json_exchange_honey::Request(0, "item", "9", "", "", [&](const auto& a) { item = a; });
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(item && item->result == "1") << (item ? item->result : "none");
    // fb_credit is optional text, and the default "0" keeps std::stoi from throwing on a missing
    // value. The comparison with the server's honey then checks the amount itself.
    const int honeyAfterItem = std::stoi(LocalDataManager::Load_USER_INFO()->fb_credit.value_or("0"));
    EXPECT_LT(honeyAfterItem, 1000);
    EXPECT_EQ(honeyAfterItem, Player()["honey"].get<int>());
    EXPECT_GT(LocalDataManager::Load_LOCAL_INFO()->item_1, 0);

    // Honey for a pet.
    std::optional<JSON_Exchange_Honey_Root> pet;
    Protocol_m_json_exchange_honey::Request(0, "pet", "1", "buy", "", [&](const auto& a) { pet = a; });
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(pet && pet->result == "1") << (pet ? pet->result : "none");
    auto pets = LocalDataManager::Load_LOCAL_PET();
    // Record, dictionary and entry are checked in turn, since the next line reads through all
    // three.
    ASSERT_TRUE(pets && pets->LOCAL_PET_Dic && pets->LOCAL_PET_Dic->Find("1"));
    EXPECT_EQ((*pets->LOCAL_PET_Dic->Find("1"))->p_lv, "1");

    // Tokens for a gate key.
    Protocol_m_json_exchange_ticket::Request("key", "1", "");
    ASSERT_TRUE(Drain());
    auto zones = LocalDataManager::Load_USER_GAME_ZONE();
    ASSERT_TRUE(zones && zones->USER_GAME_ZONE_Dic && zones->USER_GAME_ZONE_Dic->Find("1"));
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, Player()["ticket"].get<int>());

    // A purchase, with the data and signature the store service issued;
    // a forged signature is refused.
    auto charged = standin_->Client()->Post("/store/purchase", R"({"product_id":"fz2_honey_60"})", "application/json");
    ASSERT_TRUE(charged && charged->status == 200);
    const auto receipt = nlohmann::json::parse(charged->body);
    const std::string signedData = receipt["json"];
    std::optional<JSON_Buy_Credit> bought, forged;
    // Both requests carry the same signed data and differ only in the signature, so the different
    // verified values come from the signature alone.
    Protocol_m_json_buy_credit::Request("fz2_honey_60", [&](const auto& a) { forged = a; }, "1", "Zm9yZ2Vk", signedData,
                                        "", "", "honey", false);
    Protocol_m_json_buy_credit::Request("fz2_honey_60", [&](const auto& a) { bought = a; }, "1",
                                        receipt["signature"].get<std::string>(), signedData, "", "", "honey", false);
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(forged && bought);
    EXPECT_EQ(forged->verified, "0");
    EXPECT_EQ(bought->verified, "1");
    auto history = LocalDataManager::LoadPurchseHistory();
    ASSERT_TRUE(history);
    // Two answers came back, but only the verified purchase enters the history.
    EXPECT_EQ(history->size(), 1u);
    EXPECT_EQ(RequestsOf("buy_credit")[0]["form"].get<std::string>().find(signedData), std::string::npos);

    // The daily reward, the pet trial, the welcome gift, a spin and the token shop.
    Protocol_m_json_daily_reward::Request();
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(LocalDataManager::Load_USER_DAILY_REWARD()->days.has_value());
    Protocol_m_json_pet_free::Request("2");
    ASSERT_TRUE(Drain());
    // These four commands may be granted or refused, so the test asks only that each callback ran;
    // the loop below checks that the server took each request.
    std::optional<bool> welcome, spun, shopped;
    Protocol_m_json_welcome::Request("1", [&](bool ok, int32_t) { welcome = ok; });
    Protocol_m_json_spin::Request("1", "0", [&](bool ok, int32_t, int32_t, int64_t) { spun = ok; });
    Protocol_m_json_token_shop::Request(1, "reset", [&](int32_t, int32_t, bool ok) { shopped = ok; });
    std::optional<bool> adReward;
    Protocol_m_json_ad_reward::Request("1", "1", [&](const auto& a) { adReward = a.has_value(); });
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(welcome.has_value());
    EXPECT_TRUE(spun.has_value());
    EXPECT_TRUE(shopped.has_value());
    EXPECT_TRUE(adReward.has_value());
    for (const char* command : {"daily_reward", "pet_free", "welcome", "spin", "token_shop", "ad_reward"}) {
        SCOPED_TRACE(command);
        auto rows = RequestsOf(command);
        // Exactly one row per command also shows that none of them had to be sent again.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["status"], 200);
        EXPECT_EQ(rows[0]["signed_key_ok"], 1);
    }
}

TEST_F(StandinClientTest, SocialCommandsWriteTheirRecords) {
    // Must be set before Login, because the gifts below are addressed to the social identifier
    // fb-1001.
    env_->login->facebook = true;
    ASSERT_TRUE(Login());
    // A second player on the same server, with its own identity and token, who sends without going
    // through the game's queue.
    StandinSession friendSession(*standin_, "FACEBOOK", "friend-7", "friend-token");
    ASSERT_EQ(friendSession.Login()["ca_command"], "");
    // The friend sends a life and a token gift.
    friendSession.Send("m_json_gift_send.php", {{"action_type", "send"}, {"send_type", "heart"}, {"s_uid", "fb-1001"}});
    friendSession.Send("m_json_gift_send.php", {{"action_type", "send"}, {"send_type", "ticket"}, {"s_uid", "fb-1001"}});

    // Takes the place of the effects service and keeps the message answer, so the test can look
    // into it.
    class MessageCentre : public IProtocolEffects {
    public:
        Json answer;
        bool MessageCentreAnswer(const Json& a) override {
            answer = a;
            return true;
        }
    };
    auto centre = std::make_shared<MessageCentre>();
    // Registered before the request, so that the answer finds it; the test keeps its own shared
    // pointer to read the answer afterwards.
    RegisterService<IProtocolEffects>(centre);
    Protocol_m_json_message::Request();
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(centre->answer.contains("msg"));
    EXPECT_EQ(centre->answer["msg"].size(), 2u);

    auto local = LocalDataManager::Load_LOCAL_INFO();
    // Known starting values: the gifts must take heart from 1 to 2, below the maximum of 5, and
    // ticket from 0 to 5.
    local->heart = 1;
    auto info = LocalDataManager::Load_USER_INFO();
    info->max_heart = 5;
    info->ticket = 0;
    LocalDataManager::Save_USER_INFO(info);
    Protocol_m_json_gift_get::Request("friend-7", "rev", "heart");
    Protocol_m_json_gift_get::Request("friend-7", "rev", "ticket");
    // Read before Drain: the client credits a gift at once, without waiting for the server.
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 2);
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, 5);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Player()["ticket"], 5);  // the server counted the same gift
    // Both of the friend's messages must be marked consumed, or the same gifts would be offered
    // again.
    EXPECT_TRUE(standin_->Query("SELECT id FROM messages WHERE consumed_at IS NULL AND to_identifier='fb-1001'").empty());

    Protocol_m_json_gift_send::Request("friend-7", "req", "key");
    Protocol_m_json_invite::Request("friend-8,friend-9");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(standin_->Query("SELECT id FROM messages WHERE to_identifier='friend-7' AND action='req'").size(), 1u);
    // The invited ids are stored as one text, in the order given.
    EXPECT_EQ(standin_->Query("SELECT ids FROM invites")[0]["ids"], "friend-8,friend-9");

    // Rankings: the friend's score on level 1.
    friendSession.GameData({{"pt", "ge"}, {"gid", "1"}, {"result", "1"}, {"result_reason", "1"}, {"score", "4200"}, {"move", "2"}});
    Tarnwick::LocalData::FB_FRIENDS friends;
    // The dictionary is optional and starts empty, so it has to be created before Set can be
    // reached through it.
    friends.FB_FRIENDS_Dic.emplace();
    Tarnwick::LocalData::FB_FRIENDS_ITEM f;
    f.id = "friend-7";
    friends.FB_FRIENDS_Dic->Set("friend-7", f);
    LocalDataManager::Save_FB_FRIENDS(friends);
    Protocol_m_json_game_rank::Request("1");
    ASSERT_TRUE(Drain());
    auto rank = LocalDataManager::Load_GAME_RANK(1);
    ASSERT_TRUE(rank && rank->GAME_RANK_Dic);
    ASSERT_TRUE(rank->GAME_RANK_Dic->Find("friend-7"));
    // The score comes back as text, the same "4200" the friend reported.
    EXPECT_EQ((*rank->GAME_RANK_Dic->Find("friend-7"))->score, "4200");
}

}  // namespace
