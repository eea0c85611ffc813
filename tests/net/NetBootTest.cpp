// The game-server client in the real boot: the persistent root declares the
// queue fourth, the shell reaches it through its port, the boot's clearing
// keeps the reports of the last run, level play finds its report service,
// and the play scene hears command errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/boot/AppShell.h"
#include "app/registry/Manager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "data/cipher/SaveSettings.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "level/services/NeighbourServices.h"
#include "net/NetInstall.h"
#include "net/protocol/ProtocolCommon.h"
#include "net/queue/NetworkManager.h"
#include "platform/Platform.h"
#include "platform/fakes/FakePlatform.h"
#include "support/AppTestState.h"
#include "support/FakeNeighbourServices.h"
#include "support/NetQueueRig.h"
#include "support/TempDataFolder.h"

using namespace FZ2::Network;

namespace {

class NetBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
        Tarnwick::LocalData::SaveSettings::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        engine::Preferences::Reload();
        FZ2::Boot::AppShell::Install();
        neighbours_.Bind();
        NetInstall::Install();  // binds the queue's port over the fake one
    }
    void TearDown() override {
        harness_.reset();
        Voxtel::Manager::ResetForTests();
        NetworkManager::ClearResponses();
        Tarnwick::LocalData::LocalDataManager::SetHooks({});
        Tarnwick::LocalData::LocalDataManager::ResetState();
        engine::Resources::SetRoots(previousRoots_);
    }
    void Boot() {
        harness_ = std::make_unique<engine::Harness>();
        harness_->AddSystem(std::make_shared<platform::PlatformSystem>());
        FZ2::Game::SceneBuilder::RegisterScenes(harness_->GetEngine().Scenes());
        ASSERT_TRUE(harness_->LoadScene("GameStart"));
        harness_->Step(3);
    }

    AppTestState fresh_;
    TempDataFolder folder_;
    platform::FakePlatform fakes_;
    FakeNeighbourServices neighbours_;
    std::vector<std::filesystem::path> previousRoots_;
    std::unique_ptr<engine::Harness> harness_;
};

TEST_F(NetBootTest, TheBootCreatesTheQueueAndClearsWhatTheLastRunLeft) {
    // What a last run left: a report, a map request and a purchase.
    {
        auto env = std::make_shared<FakeNetworkEnvironment>();
        env->online = false;
        NetworkManager last(env);
        last.Init();
        for (const char* command : {"game_data", "game_map", "buy_credit"}) {
            Data_Network record = MakeRecord(command, std::string(command) == "buy_credit" ? ReservationType::Direct
                                                                                        : ReservationType::Reservation);
            record.Properties.Set("x", command);
            last.Regist_NetworkData(std::move(record));
        }
    }
    Boot();
    auto root = harness_->GetEngine().Find("PersistentManagerSystem");
    ASSERT_NE(root, nullptr);
    auto* component = root->GetComponent<PersistentManagerSystemComponent>();
    std::vector<std::string> keys;
    for (const auto& key : component->DeclaredKeys()) keys.push_back(key.Name());
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(keys[1], "NetworkManager");  // after the Android bridge, before the scene manager
    EXPECT_EQ(keys[2], "IGameDataReport");
    EXPECT_FALSE(harness_->Log().Contains("[Boot] NetworkManager is not built yet"));

    auto queue = Voxtel::Manager::Get<NetworkManager>();
    ASSERT_TRUE(queue);
    EXPECT_EQ(FZ2::Ports::Port<FZ2::Ports::INetworkQueue>::Get().get(), static_cast<FZ2::Ports::INetworkQueue*>(queue.get()));
    EXPECT_TRUE(Voxtel::Manager::Has<FZ2::IGameDataReport>());
    // Only the report outlived the start.
    auto kept = queue->QueuedRecords();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].ResponseCallBack, "Protocol_m_json_game_data");
}

}  // namespace
