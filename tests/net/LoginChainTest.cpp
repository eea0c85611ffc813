// The login chain against the stand-in over HTTPS: a guest logs in from an
// empty data folder, downloads the newer tables, commits their versions,
// applies the game info and asks for the gate checks and map data; a
// restart logs in again without downloading. And the answers that must be
// refused before anything is written.
#include <gtest/gtest.h>

#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "net/account/AuthManager.h"
#include "net/LoginInstall.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/login/Protocol_m_json_mobile_auth.h"
#include "net/login/Protocol_m_json_schema_data.h"
#include "support/StandinClientRig.h"

using namespace FZ2::Network;
using Tarnwick::LocalData::LocalDataManager;

namespace {

// The form field of a logged request.
std::string FormField(const nlohmann::json& request, const std::string& name) {
    // The logged form is JSON text inside a JSON record, so it is parsed again here into an array
    // of name/value objects. The first entry with a matching name wins.
    auto fields = nlohmann::json::parse(request["form"].get<std::string>());
    for (const auto& f : fields)
        if (f["name"] == name) return f["value"].get<std::string>();
    // A missing field comes back as an empty string. A caller that parses the result as JSON then
    // gets a parse exception, not a failed expectation.
    return {};
}

// Fixture that puts one AuthManager in place as the current one and records the flag of each
// game-info response in responded_. The manager and the subscriptions are registered globally, so
// they have to be undone after each test.
class LoginChainTest : public StandinClientRig {
protected:
    void SetUp() override {
        StandinClientRig::SetUp();
        LoginInstall::RegisterResponses();
        auth_ = std::make_shared<AuthManager>();
        AuthManager::SetCurrent(auth_);
        // The callback reads auth_ when it is called, not when it is installed, so it needs auth_
        // to be set at that moment.
        env_->onRequestLogin = [this] {
            auth_->Try_Auth(true);
            return true;
        };
        // Clearing first keeps a handler left by an earlier test from being called along with this
        // one, which captures this fixture.
        Protocol_m_json_gameinfo::ClearResponded();
        respondedId_ = Protocol_m_json_gameinfo::SubscribeResponded([this](bool reload) { responded_.push_back(reload); });
    }
    // The subscribers capture the fixture or a test's locals, so they are dropped before those
    // objects can be used after their lifetime. The base teardown comes last, mirroring SetUp.
    void TearDown() override {
        Protocol_m_json_gameinfo::ClearResponded();
        Protocol_m_json_mobile_auth::ClearSubscribers();
        AuthManager::SetCurrent({});
        auth_.reset();
        StandinClientRig::TearDown();
    }

    // A restart: nothing in memory, the data folder kept.
    void Restart() {
        Kill();
        Boot();
        // The key is static and the process does not really end, so it is emptied by hand. auth_
        // and responded_ are fixture members and live through the restart.
        FZ2::Network::NetworkManager::Signed_Key.clear();
    }

    std::shared_ptr<AuthManager> auth_;
    std::vector<bool> responded_;
    uint64_t respondedId_ = 0;
};

TEST_F(LoginChainTest, AGuestLogsInDownloadsTheTablesAndGetsTheGameInfo) {
    const auto before = *LocalDataManager::Load_DATA_VERSION_INFO();
    // Precondition: the stored version must be below the 9100 expected later, or the test would
    // prove no download.
    ASSERT_LT(before.spec_option, 9100);

    auth_->Try_Auth(true);
    ASSERT_TRUE(Drain());

    // The chain as the server saw it.
    ASSERT_EQ(RequestsOf("mobile_auth").size(), 1u);
    auto schema = RequestsOf("schema_data");
    ASSERT_EQ(schema.size(), 1u);
    // The field's value is JSON text too. It carries the versions stored before the login, not the
    // newer ones.
    auto asked = nlohmann::json::parse(FormField(schema[0], "data_version"));
    EXPECT_EQ(asked["spec_option"], before.spec_option);
    // Request keys and struct fields differ in places: spec_item_m on the wire is spec_item in the
    // version record.
    EXPECT_EQ(asked["spec_item_m"], before.spec_item);
    EXPECT_EQ(asked["spec_pet_m"], before.spec_pet_m);
    EXPECT_FALSE(asked.contains("spec_game_map_m"));
    ASSERT_EQ(RequestsOf("gameinfo").size(), 1u);
    EXPECT_EQ(RequestsOf("game_map").size(), 1u);
    EXPECT_EQ(schema[0]["signed_key_ok"], 1);

    // Versions committed, staged copy equal.
    auto committed = *LocalDataManager::Load_DATA_VERSION_INFO();
    EXPECT_EQ(committed.spec_option, 9100);
    EXPECT_EQ(committed.spec_item, 9100);
    EXPECT_EQ(committed.spec_game_zone, 9100);
    EXPECT_EQ(committed.spec_token_price_m, 9100);
    EXPECT_EQ(committed.spec_pet_m, 9100);
    // Comparing whole records also catches a table that is not listed above and was left staged
    // only.
    EXPECT_EQ(committed, *LocalDataManager::Pre_Load_DATA_VERSION_INFO());
    EXPECT_EQ(LocalDataManager::LoadDataVersionInfoForGameMap()->ServerVersion, 9100);
    EXPECT_TRUE(Protocol_m_json_gameinfo::IsGameMapCurrent(1));

    // The profile is the server's account.
    auto account = standin_->Query("SELECT a.uid, p.honey, p.gid, p.max_heart FROM accounts a JOIN players p ON p.account_id=a.id "
                                   "WHERE a.provider='DEVICE'");
    ASSERT_EQ(account.size(), 1u);
    auto info = LocalDataManager::Load_USER_INFO();
    EXPECT_EQ(info->uid.value_or(""), account[0]["uid"].get<std::string>());
    // The honey column is a number while fb_credit is optional text, hence the conversion.
    EXPECT_EQ(info->fb_credit.value_or(""), std::to_string(account[0]["honey"].get<int>()));
    EXPECT_EQ(info->gid, account[0]["gid"].get<int>());
    EXPECT_EQ(info->max_heart, account[0]["max_heart"].get<int>());
    ASSERT_EQ(responded_.size(), 1u);
    EXPECT_TRUE(responded_[0]);  // the first game info after a login with data
    EXPECT_FALSE(FZ2::FlagStatus::IS_NEED_RELOAD_AFTER_AUTH());
    EXPECT_EQ(auth_->AuthType, AuthManager::AUTH_TYPE::GUEST);
    EXPECT_FALSE(NetworkManager::Signed_Key.empty());

    // A restart logs in again and downloads nothing.
    Restart();
    auth_->Try_Auth(true);
    ASSERT_TRUE(Drain());
    schema = RequestsOf("schema_data");
    // The request log runs on across the restart, so index 1 is the second login's request.
    ASSERT_EQ(schema.size(), 2u);
    EXPECT_EQ(FormField(schema[1], "data_version"), "{}");
    EXPECT_EQ(RequestsOf("gameinfo").size(), 2u);
    EXPECT_EQ(standin_->Query("SELECT id FROM accounts").size(), 1u);
    EXPECT_EQ(LocalDataManager::Load_DATA_VERSION_INFO()->spec_option, 9100);
    // The count covers both logins; the second flag's value is left unchecked.
    ASSERT_EQ(responded_.size(), 2u);
}

TEST_F(LoginChainTest, WithoutDataTheChainStopsAfterTheLoginAndCallsItsSubscribersOnce) {
    int calls = 0;
    Protocol_m_json_mobile_auth::SubscribeResponse([&](bool applied) {
        EXPECT_TRUE(applied);
        ++calls;
    });
    auth_->Try_Auth(false);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(RequestsOf("schema_data").empty());
    // Staged, not committed.
    EXPECT_EQ(LocalDataManager::Pre_Load_DATA_VERSION_INFO()->spec_option, 9100);
    // Committing here would make the tables look current although none were downloaded.
    EXPECT_LT(LocalDataManager::Load_DATA_VERSION_INFO()->spec_option, 9100);
    auth_->Try_Auth(false);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(calls, 1);  // one-shot
}

TEST_F(LoginChainTest, OfflineTheLoginIsNotSent) {
    env_->online = false;
    auth_->Try_Auth(true);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(RequestsOf("mobile_auth").empty());
}

TEST_F(LoginChainTest, ServerAuthTypesAreReadWithoutCase) {
    struct Case {
        const char* type;
        AuthManager::AUTH_TYPE expected;
    } cases[] = {{"FB", AuthManager::AUTH_TYPE::FACEBOOK}, {"fb", AuthManager::AUTH_TYPE::FACEBOOK},
                 {"Apple", AuthManager::AUTH_TYPE::APPLE}, {"", AuthManager::AUTH_TYPE::GUEST},
                 {"device", AuthManager::AUTH_TYPE::GUEST}};
    for (const auto& c : cases) {
        auth_->SetUserAuthType(c.type, 1);
        EXPECT_EQ(auth_->AuthType, c.expected) << c.type;
    }
    // The last case, "device", leaves AuthType at GUEST, yet the flag is still true, so it does
    // not simply follow the latest type. The cases share one manager, so their order matters.
    EXPECT_TRUE(auth_->Is_Connect_FB);
}

}  // namespace
