// A level played headless on the real play scene reports its start and its
// end through the request queue, and both reach the stand-in's database.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "level/popups/InGame_PopupItem.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "support/LevelWholePlay.h"
#include "support/NetQueueRig.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"

namespace {

using FZ2::GamePlayDatas;
using namespace FZ2::Network;

TEST(PlayedLevelReportTest, StartAndEndOfAPlayedLevelReachTheServer) {
    TempDataFolder folder;
    StandinServer standin;
    ASSERT_TRUE(standin.Ok()) << standin.Error();
    LevelTest::WholePlay play;

    // The game's own reports instead of the recording fake.
    Voxtel::Manager::Instance()->RemoveInstance(Voxtel::TypeKey::Of<FZ2::IGameDataReport>());
    // The play sends its reports through the service held under the IGameDataReport key, so a
    // GameDataReport put there before Boot turns those reports into real queue records.
    Voxtel::Manager::Instance()->AddInstance(
        Voxtel::TypeKey::Of<FZ2::IGameDataReport>(),
        Voxtel::ServiceInstance::Owned<FZ2::IGameDataReport>(std::make_shared<GameDataReport>()));
    auto http = std::make_shared<engine::HttpSystem>();
    play.harness->AddSystem(http);
    auto env = std::make_shared<FakeNetworkEnvironment>();
    auto queue = std::make_shared<NetworkManager>(env, http->ClientPtr());
    NetworkManager::SetCurrent(queue);
    queue->Init();
    // One harness drives both the play and the queue: each frame first ticks the queue. The lambda
    // holds its own shared_ptr to the queue.
    play.harness->BeforeFrame([queue] { queue->Tick(); });
    NetworkManager::ClearResponses();
    FZ2::Network::NetInstall::RegisterResponses();
    // Takes just the key out of the login answer. at() throws when a member is absent, so a
    // changed answer shape cannot pass unnoticed.
    NetworkManager::RegisterResponse("Protocol_m_json_mobile_auth", [](NetworkAnswer& answer) {
        NetworkManager::Signed_Key =
            ParseAnswerObject(answer.text).at("ca_mobile_auth").at("signed_key").get<std::string>();
    });
    const std::string previousUrl = BuildSet::ServerURL, previousCa = BuildSet::ServerCAFile;
    BuildSet::ServerURL = standin.GameServerUrl();
    BuildSet::ServerCAFile = StandinServer::CaFile();
    // Both conditions are needed: a queue can be idle while a record still waits in it for a later
    // sending.
    auto drained = [&] { return queue->IsIdle() && !queue->HasQueuedRecords(); };

    // The login has to be through before the level starts, because the reports carry the key it
    // brings. The command is "auth" but its handler is registered under mobile_auth, hence the
    // name set by hand.
    auto login = MakeRecord("auth", ReservationType::Reservation, RequestType::MobileAuth);
    login.ResponseCallBack = "Protocol_m_json_mobile_auth";
    queue->Regist_NetworkData(std::move(login));
    ASSERT_TRUE(StepUntilReal(*play.harness, drained));
    ASSERT_FALSE(NetworkManager::Signed_Key.empty());

    ASSERT_TRUE(Tarnwick::LocalData::LocalDataManager::Save_LOCAL_PET_USE_INDEX(0));
    ASSERT_TRUE(play.Boot(51));
    auto outcome = play.PlayToTheEnd(120);
    ASSERT_TRUE(outcome.decided);
    ASSERT_FALSE(outcome.won);
    // The level is lost, and the offer popup then stands between the loss and the close. The test
    // declines it with the close button before it expects the end report.
    ASSERT_TRUE(play.harness->StepUntil(
        [] { return GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::PLUS_5; }, 600));
    play.content.level.offerCloseButton->GetComponent<engine::Button>()->Click();
    const int score = play.Score().Current_Score;
    ASSERT_TRUE(StepUntilReal(*play.harness, drained));

    // Ordering by id makes the start row 0 and the end row 1. The columns are compared as text, so
    // the score goes through to_string.
    auto rows = standin.Query("SELECT pt, gid, result, result_reason, score, move FROM reports ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["pt"], "gs");
    EXPECT_EQ(rows[0]["gid"], "51");
    EXPECT_EQ(rows[1]["pt"], "ge");
    EXPECT_EQ(rows[1]["gid"], "51");
    EXPECT_EQ(rows[1]["result"], "0");
    EXPECT_EQ(rows[1]["result_reason"], "4");
    EXPECT_EQ(rows[1]["score"], std::to_string(score));
    EXPECT_EQ(rows[1]["move"], "0");

    // The current queue, the handlers, the key and the server settings are static and outlive this
    // test, so they are put back for the next one.
    queue->Dispose();
    NetworkManager::SetCurrent({});
    NetworkManager::ClearResponses();
    NetworkManager::Signed_Key.clear();
    BuildSet::ServerURL = previousUrl;
    BuildSet::ServerCAFile = previousCa;
}

}  // namespace
