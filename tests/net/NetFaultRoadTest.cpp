// The game-server road under faults, against the stand-in over HTTPS: every
// level, gate and item report and every exchange arrives exactly once,
// whether the answer fails before the server acts or after it acted; the
// stale-key road stays bounded with one popup; a background request with no
// answer does not stall the queue.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/store/LocalDataManager.h"
#include "net/protocol/EconomyCommands.h"
#include "level/services/LevelOutcome.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "support/StandinClientRig.h"

using namespace FZ2::Network;
using Tarnwick::LocalData::LocalDataManager;

namespace {

struct FaultCase {
    const char* name;
    const char* fault;
    int count;            // how many sendings of each record meet it
    bool served;          // the server acts before the answer is lost
    double timeout = 20;  // the client's request time-out
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }

class NetFaultRoadTest : public StandinClientRig, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        StandinClientRig::SetUp();
        NetworkManager::RoundWaitSeconds = 0.5;
    }
    void TearDown() override {
        NetworkManager::RoundWaitSeconds = 30.0;
        StandinClientRig::TearDown();
    }
    int Reports(const std::string& pt) {
        return static_cast<int>(standin_->Query("SELECT id FROM reports WHERE pt=?1", {pt}).size());
    }
    // Each command meets the fault on its first sendings.
    void Arm(const FaultCase& c, const std::string& command) {
        ASSERT_TRUE(standin_->ArmFault(c.fault, c.count, command)) << c.fault;
    }
};

TEST_P(NetFaultRoadTest, EveryReportAndExchangeArrivesExactlyOnce) {
    const FaultCase& c = GetParam();
    ASSERT_TRUE(Login());
    ASSERT_EQ(standin_->Execute("UPDATE players SET honey=1000, ticket=0"), 1);
    NetworkManager::RequestTimeoutSeconds = c.timeout;

    Arm(c, "game_data");
    Protocol_m_json_game_data::RequestWhenGameStart("1");
    ASSERT_TRUE(Drain(std::chrono::seconds(40)));
    Arm(c, "game_data");
    Protocol_m_json_game_data::RequestWhenGameEnd(FZ2::LevelOutcome::Win(1, 999999, 3, 5, false));
    ASSERT_TRUE(Drain(std::chrono::seconds(40)));
    Arm(c, "game_data");
    std::optional<bool> checked;
    Protocol_m_json_game_data::RequestWhenGateKeyCheck("1", [&](bool ok) { checked = ok; });
    ASSERT_TRUE(Drain(std::chrono::seconds(40)));

    const int itemsBefore = LocalDataManager::Load_LOCAL_INFO()->item_1;
    Arm(c, "exchange_honey");
    Protocol_m_json_exchange_honey::Request(0, "item", "9", "", "", [](const auto&) {});
    ASSERT_TRUE(Drain(std::chrono::seconds(40)));

    EXPECT_EQ(Reports("gs"), 1);
    EXPECT_EQ(Reports("ge"), 1);
    EXPECT_EQ(Reports("ck"), 1);
    EXPECT_EQ(checked, std::optional<bool>(true));
    EXPECT_EQ(standin_->Query("SELECT gid FROM game_results").size(), 1u);
    // The honey was spent once and the booster came once: as much as one
    // clean exchange spends and brings.
    const int honey = Player()["honey"].get<int>();
    const int items = LocalDataManager::Load_LOCAL_INFO()->item_1;
    EXPECT_EQ(std::stoi(LocalDataManager::Load_USER_INFO()->fb_credit.value_or("0")), honey);
    Protocol_m_json_exchange_honey::Request(0, "item", "9", "", "", [](const auto&) {});
    ASSERT_TRUE(Drain());
    const int cleanHoney = Player()["honey"].get<int>();
    const int cleanItems = LocalDataManager::Load_LOCAL_INFO()->item_1;
    EXPECT_GT(honey - cleanHoney, 0);
    EXPECT_EQ(1000 - honey, honey - cleanHoney);
    EXPECT_EQ(items - itemsBefore, cleanItems - items);
    if (c.served) {
        // The server had acted each time: every resend was answered as a replay.
        EXPECT_EQ(standin_->Query("SELECT command FROM requests WHERE note='replay'").size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NetFaultRoadTest,
    ::testing::Values(FaultCase{"http500", "http:500", 1, false}, FaultCase{"http504", "http:504", 1, false},
                      FaultCase{"unreadable", "malformed", 1, false}, FaultCase{"dropped", "drop", 1, false},
                      FaultCase{"timeout", "slow:1500", 1, false, 0.5},
                      FaultCase{"staleKeyThreeTimes", "result:-1", 3, false},
                      FaultCase{"commandNotANumber", "ca:oops", 1, false},
                      FaultCase{"servedThen500", "applied,http:500", 1, true},
                      FaultCase{"servedThenUnreadable", "applied,malformed", 1, true},
                      FaultCase{"servedThenDropped", "applied,drop", 1, true},
                      FaultCase{"servedThenTimeout", "applied,slow:1500", 1, true, 0.5}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class NetStaleKeyRoadTest : public NetFaultRoadTest {};

TEST_F(NetStaleKeyRoadTest, AKeyThatNeverWorksGivesOnePopupAndBoundedRequests) {
    ASSERT_TRUE(Login());
    ASSERT_TRUE(standin_->ArmFault("result:-1", 1000, "game_data"));
    std::optional<bool> outcome;
    Protocol_m_json_game_data::Request("gs", "7", "", "", "", "", "", "", "", "", "",
                                       [&](bool ok) { outcome = ok; });
    // Twenty seconds of the game's clock against a server that refuses
    // every key: rounds after 0.5, 1, 2, 4 and 8 s, each of four sendings
    // and three logins (each failed login counted once).
    const double start = harness_->GetTime().UnscaledTimeSinceStart();
    StepUntil([&] { return harness_->GetTime().UnscaledTimeSinceStart() - start >= 20.0; }, std::chrono::seconds(90));
    ASSERT_GE(harness_->GetTime().UnscaledTimeSinceStart() - start, 20.0);
    EXPECT_EQ(env_->connectLost, 1);
    const size_t reports = RequestsOf("game_data").size();
    const size_t logins = RequestsOf("mobile_auth").size() - 1;
    // (Fewer when the sendings themselves take long.)
    EXPECT_GE(reports, 4u * 2u);
    EXPECT_LE(reports, 4u * 7u);
    EXPECT_LE(logins, NetworkManager::kMaxLoginAttempts * 7u);
    EXPECT_GE(logins, NetworkManager::kMaxLoginAttempts * 2u);
    // The report is kept, and arrives once the server takes the key again.
    EXPECT_FALSE(outcome.has_value());
    ASSERT_TRUE(standin_->ClearFaults());
    ASSERT_TRUE(Drain(std::chrono::seconds(20)));
    EXPECT_EQ(outcome, std::optional<bool>(true));
    EXPECT_EQ(Reports("gs"), 1);
    EXPECT_EQ(env_->connectLost, 1);
}

TEST_F(NetStaleKeyRoadTest, ALoginRefusedForAPendingDeletionKeepsTheReportAndOpensOnePopup) {
    ASSERT_TRUE(Login());
    NetworkManager::Signed_Key = "not-the-key";
    ASSERT_TRUE(standin_->ArmFault("ca:10007", 1000, "auth"));
    Protocol_m_json_game_data::RequestWhenGameStart("2");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    StepUntil([&] { return std::chrono::steady_clock::now() >= until; }, std::chrono::seconds(5));
    EXPECT_EQ(env_->deleteLeft.size(), 1u);
    EXPECT_EQ(RequestsOf("mobile_auth").size(), 2u);
    const auto queued = queue_->QueuedRecords();
    EXPECT_EQ(std::count_if(queued.begin(), queued.end(),
                            [](const Data_Network& r) { return r.ResponseCallBack == "Protocol_m_json_game_data"; }),
              1);
    // The player cancels the deletion and logs in: the report goes out.
    ASSERT_TRUE(standin_->ClearFaults());
    QueueLogin();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Reports("gs"), 1);
    EXPECT_EQ(env_->deleteLeft.size(), 1u);
}

TEST_F(NetStaleKeyRoadTest, ABackgroundRequestWithoutAnswerDoesNotStallTheQueue) {
    ASSERT_TRUE(Login());
    // The game info's first sendings are lost; nothing else is queued.
    ASSERT_TRUE(standin_->ArmFault("drop", 4, "gameinfo"));
    Data_Network info = MakeRecord("gameinfo", ReservationType::Reservation);
    info.Properties.Set("app_users", "");
    info.Properties.Set("ingame_items", "0,0,0,0,0");
    info.ResponseCallBack = "Protocol_m_json_gameinfo_probe";
    bool answered = false;
    NetworkManager::RegisterResponse("Protocol_m_json_gameinfo_probe", [&](NetworkAnswer&) { answered = true; });
    queue_->Regist_NetworkData(std::move(info));
    ASSERT_TRUE(Drain(std::chrono::seconds(20)));
    EXPECT_TRUE(answered);
    EXPECT_EQ(RequestsOf("gameinfo").size(), 5u);
    EXPECT_EQ(env_->connectLost, 0);
}

}  // namespace

namespace {

class NetReplayAfterRestartTest : public NetFaultRoadTest {
protected:
    // The process ends and a new one starts on the same data folder: the
    // boot keeps the reports the server may not have had, and logs in.
    void Restart() {
        queue_->Dispose();
        queue_ = std::make_shared<NetworkManager>(env_, http_->ClientPtr());
        NetworkManager::SetCurrent(queue_);
        queue_->Init();
        queue_->AllDelete_NetworkData();
    }
};

TEST_F(NetReplayAfterRestartTest, AReportServedBeforeARestartIsAnsweredAsAReplayAndPaysOnce) {
    ASSERT_TRUE(Login());
    ASSERT_TRUE(standin_->ArmFault("applied,http:502", 1, "game_data"));
    Protocol_m_json_game_data::RequestWhenGameEnd(FZ2::LevelOutcome::Win(1, 999999, 3, 5, false));
    // The server served the won level; its answer was lost and the game ends
    // before it sends the report again.
    ASSERT_TRUE(StepUntil([&] { return RequestsOf("game_data").size() == 1u && queue_->IsIdle(); }));
    const int ticketsPaid = Player()["ticket"].get<int>();
    const int32_t order = queue_->QueuedRecords().at(0).Order;
    ASSERT_NE(order, 0);
    Restart();
    ASSERT_EQ(queue_->QueuedRecords().size(), 1u);
    EXPECT_EQ(queue_->QueuedRecords()[0].Order, order);
    ASSERT_TRUE(Login());
    ASSERT_TRUE(Drain());
    auto rows = RequestsOf("game_data");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["order_sent"], order);
    EXPECT_EQ(rows[1]["note"], "replay");
    EXPECT_EQ(Reports("ge"), 1);
    EXPECT_EQ(Player()["ticket"].get<int>(), ticketsPaid);
    // The game goes on in step with the server.
    Protocol_m_json_game_data::RequestWhenGameStart("2");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestsOf("game_data").back()["order_ok"], 1);
}

TEST_F(NetReplayAfterRestartTest, AnExchangeCutShortByTheEndOfTheGameIsCompletedAtTheNextStartOnce) {
    ASSERT_TRUE(Login());
    ASSERT_EQ(standin_->Execute("UPDATE players SET honey=1000"), 1);
    const int itemsBefore = LocalDataManager::Load_LOCAL_INFO()->item_1;
    // The server takes the honey; the game ends before the answer comes.
    ASSERT_TRUE(standin_->ArmFault("applied,slow:4000", 1, "exchange_honey"));
    std::optional<JSON_Exchange_Honey_Root> answered;
    Protocol_m_json_exchange_honey::Request(0, "item", "9", "", "", [&](const auto& a) { answered = a; });
    ASSERT_TRUE(StepUntil([&] { return Player()["honey"].get<int>() < 1000; }));
    const int honeyAfter = Player()["honey"].get<int>();
    Restart();
    // The next start completes it: the booster arrives, the honey is not taken again.
    ASSERT_EQ(queue_->QueuedRecords().size(), 1u);
    EXPECT_EQ(queue_->QueuedRecords()[0].mReservationType, ReservationType::Reservation);
    ASSERT_TRUE(Login());
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(answered.has_value());  // the screen that asked is gone with the old run
    EXPECT_EQ(Player()["honey"].get<int>(), honeyAfter);
    EXPECT_GT(LocalDataManager::Load_LOCAL_INFO()->item_1, itemsBefore);
    EXPECT_EQ(std::stoi(LocalDataManager::Load_USER_INFO()->fb_credit.value_or("0")), honeyAfter);
    EXPECT_EQ(standin_->Query("SELECT id FROM requests WHERE command='exchange_honey' AND note='replay'").size(), 1u);
    // An exchange that never left is dropped at the next start: nothing was taken.
    env_->online = false;
    Protocol_m_json_exchange_honey::Request(0, "item", "9", "", "", [](const auto&) {});
    env_->online = true;
    Restart();
    EXPECT_TRUE(queue_->QueuedRecords().empty());
}

}  // namespace
