#pragma once
// The game-server client against the stand-in server over real HTTPS: a
// fresh save store, a harness whose frames poll the HTTP client and tick
// the queue, a NetworkManager with a recording environment and the
// stand-in (tools/standin) on a free port, trusted through its test
// authority. Until the login command is built, the rig answers the login
// itself: its response takes the signed key and the map versions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/store/LocalDataManager.h"
#include "support/NetQueueRig.h"
#include "support/StandinServer.h"

class StandinClientRig : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        NetQueueRig::AppReset();
        Boot();
        engine::Preferences::Reload();
        standin_ = std::make_unique<StandinServer>();
        ASSERT_TRUE(standin_->Ok()) << standin_->Error();
        harness_ = std::make_unique<engine::Harness>();
        http_ = std::make_shared<engine::HttpSystem>();
        harness_->AddSystem(http_);
        env_ = std::make_shared<FakeNetworkEnvironment>();
        // The fake social login's user and token, as the social service issued them.
        ASSERT_TRUE(standin_->AddSocialUser(env_->login->fbId, env_->login->fbToken));
        env_->onRequestLogin = [this] {
            QueueLogin();
            return true;
        };
        queue_ = std::make_shared<FZ2::Network::NetworkManager>(env_, http_->ClientPtr());
        FZ2::Network::NetworkManager::SetCurrent(queue_);
        queue_->Init();
        harness_->BeforeFrame([this] {
            if (queue_) queue_->Tick();
        });
        FZ2::Network::NetworkManager::ClearResponses();
        FZ2::Network::NetInstall::RegisterResponses();
        FZ2::Network::NetworkManager::RegisterResponse("Protocol_m_json_mobile_auth", &LoginResponse);
        previousUrl_ = BuildSet::ServerURL;
        previousCa_ = BuildSet::ServerCAFile;
        BuildSet::ServerURL = standin_->GameServerUrl();
        BuildSet::ServerCAFile = StandinServer::CaFile();
        FZ2::Network::NetworkManager::Signed_Key.clear();
    }

    void TearDown() override {
        FZ2::Network::NetworkManager::SetCurrent({});
        if (queue_) queue_->Dispose();
        queue_.reset();
        harness_.reset();
        http_.reset();
        standin_.reset();
        FZ2::Network::NetworkManager::ClearResponses();
        FZ2::Network::NetworkManager::Signed_Key.clear();
        FZ2::Network::NetworkManager::RequestTimeoutSeconds = 20.0;
        BuildSet::ServerURL = previousUrl_;
        BuildSet::ServerCAFile = previousCa_;
        NetQueueRig::AppReset();
        DataStoreFixture::TearDown();
    }

    // The login answer as the login command will read it: the signed key
    // and the level map's server version and highest level.
    static void LoginResponse(FZ2::Network::NetworkAnswer& answer) {
        auto root = FZ2::Network::ParseAnswerObject(answer.text);
        FZ2::Network::NetworkManager::Signed_Key = root.at("ca_mobile_auth").at("signed_key").get<std::string>();
        std::vector<std::pair<std::string, std::string>> versions;
        for (const auto& pair : root.at("data_version_info"))
            versions.emplace_back(pair.at(0).get<std::string>(),
                                  pair.at(1).is_string() ? pair.at(1).get<std::string>() : pair.at(1).dump());
        Tarnwick::LocalData::LocalDataManager::ApplyServerTableVersions(versions, root.value("max_game_map", 0));
    }

    void QueueLogin() {
        FZ2::Network::NetworkManager::Signed_Key.clear();
        auto record = FZ2::Network::MakeRecord("auth", FZ2::Network::ReservationType::Reservation,
                                               FZ2::Network::RequestType::MobileAuth);
        record.ResponseCallBack = "Protocol_m_json_mobile_auth";
        record.Properties.Set("bundle_id", "com.frimpo.two");
        queue_->Regist_NetworkData(std::move(record));
    }

    // Logs in and waits for the key.
    bool Login() {
        QueueLogin();
        return Drain() && !FZ2::Network::NetworkManager::Signed_Key.empty();
    }

    bool Drain(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        return StepUntilReal(*harness_, [this] { return queue_->IsIdle() && !queue_->HasQueuedRecords(); }, limit);
    }
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        return StepUntilReal(*harness_, done, limit);
    }

    template <class TKey, class T>
    void RegisterService(std::shared_ptr<T> object) {
        Voxtel::Manager::CreateInstance();
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(),
                                                 Voxtel::ServiceInstance::Owned<TKey>(std::move(object)));
    }

    // The stand-in's log of requests of one command, oldest first.
    nlohmann::json RequestsOf(const std::string& command) {
        return standin_->Query("SELECT * FROM requests WHERE command=?1 ORDER BY id", {command});
    }
    // The player row of the account the rig plays.
    nlohmann::json Player() {
        auto rows = standin_->Query(
            "SELECT p.* FROM players p JOIN accounts a ON a.id=p.account_id WHERE a.identifier=?1 AND a.provider=?2",
            {env_->login->facebook ? env_->login->fbId : env_->DeviceIdentifier(),
             env_->login->facebook ? "FACEBOOK" : "DEVICE"});
        return rows.empty() ? nlohmann::json() : rows[0];
    }

    std::unique_ptr<StandinServer> standin_;
    std::unique_ptr<engine::Harness> harness_;
    std::shared_ptr<engine::HttpSystem> http_;
    std::shared_ptr<FakeNetworkEnvironment> env_;
    std::shared_ptr<FZ2::Network::NetworkManager> queue_;
    std::string previousUrl_, previousCa_;
};
