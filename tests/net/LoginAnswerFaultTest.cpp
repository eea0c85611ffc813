// Login-chain answers that do not fit, against a local server: a game-info
// answer that lacks its profile or names a zone without senders is refused
// before anything is written; a table whose rows are short keeps the stored
// table and its version, while the other tables of the same download are
// stored and committed.
#include <gtest/gtest.h>

#include "data/store/LocalDataManager.h"
#include "level/records/LevelOutcomeBook.h"
#include "net/LoginInstall.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/login/Protocol_m_json_schema_data.h"
#include "support/LevelFakes.h"
#include "support/NetQueueRig.h"

using namespace FZ2::Network;
using Tarnwick::LocalData::LocalDataManager;

namespace {

class LoginAnswerFaultTest : public NetQueueRig {
protected:
    void SetUp() override {
        NetQueueRig::SetUp();
        LoginInstall::RegisterResponses();
        Protocol_m_json_gameinfo::ClearResponded();
        Protocol_m_json_gameinfo::SubscribeResponded([this](bool reload) { responded_.push_back(reload); });
    }
    void TearDown() override {
        Protocol_m_json_gameinfo::ClearResponded();
        NetQueueRig::TearDown();
    }

    // Every command gets the envelope; the named one also `members`.
    void AnswerWith(const std::string& script, const std::string& members) {
        Answer([script, members](const NetRequest& r) {
            const int order = std::stoi(r.Field("order").empty() ? "100" : r.Field("order")) + 1;
            return NetReply::Json(Envelope(order, r.script == script ? members : ""));
        });
    }
    int Sent(const std::string& script) {
        int n = 0;
        for (const auto& r : Requests()) n += r.script == script;
        return n;
    }

    std::vector<bool> responded_;
};

const char* kGoodUser =
    R"("user":{"info":{"uid":"u-77","gid":"23","star_point":"40","ticket":"3","max_heart":"5","fb_credit":"120",)"
    R"("like_app":"0","start_unix_time":"1700000000","message":"4"},)"
    R"("game":[{"gid":"1","best_score":"100","star_point":"1"},{"gid":"1","best_score":"900","star_point":"3"}],)"
    R"("game_zone":[{"zid":"1","stage_unlock":"1","open_key_cnt":"3","freekey_time":"0","key_cnt":"3","send_uid":["a","b","c"]},)"
    R"({"zid":"2","stage_unlock":"0","open_key_cnt":"3","freekey_time":"0","key_cnt":"1","send_uid":["0","0","0"]}],)"
    R"("pet":[{"p_idx":"1","p_lv":"2","free_end_time":"0"}],"pet_free":["2","2","5"],"pack_chk":"1",)"
    R"("purchase_list":[{"sid":4,"price":199,"type":"honey"}],"is_paying_user":"1"})";

TEST_F(LoginAnswerFaultTest, AGoodAnswerIsAppliedFieldByField) {
    AnswerWith("m_json_gameinfo", std::string(kGoodUser) + R"(,"is_fb_login":"0","welcome":1)");
    Protocol_m_json_gameinfo::Request("");
    ASSERT_TRUE(Drain());
    auto info = LocalDataManager::Load_USER_INFO();
    EXPECT_EQ(info->uid.value_or(""), "u-77");
    EXPECT_EQ(info->gid, 23);
    EXPECT_EQ(info->fb_credit.value_or(""), "120");
    // The badge shows the server's unread count plus one.
    EXPECT_EQ(info->message.value_or(""), "5");
    auto games = LocalDataManager::Load_USER_GAME();
    ASSERT_EQ(games->USER_GAME_Dic->Count(), 1u);
    EXPECT_EQ((*games->USER_GAME_Dic->Find("1"))->best_score.value_or(""), "900");
    auto zones = LocalDataManager::Load_USER_GAME_ZONE();
    auto& zone1 = *zones->USER_GAME_ZONE_Dic->Find("1");
    EXPECT_EQ(zone1->open_key_cnt.value_or(""), "1");
    EXPECT_EQ(zone1->key_cnt.value_or(""), "0");
    ASSERT_EQ(zone1->send_uid->size(), 1u);
    EXPECT_EQ(zone1->send_uid->front().value_or(""), "a");
    auto free = LocalDataManager::Load_USER_PET_FREE();
    ASSERT_EQ(free->USER_PET_FREE_List->size(), 2u);
    EXPECT_EQ((*free->USER_PET_FREE_List)[1].value_or(""), "5");
    EXPECT_EQ(LocalDataManager::Load_USER_PACK_CHK(), "1");
    ASSERT_EQ(LocalDataManager::LoadPurchseHistory()->size(), 1u);
    // One gate check, for the locked zone; the map data asked for.
    int checks = 0;
    for (const auto& r : Requests())
        if (r.script == "m_json_game_data") {
            ++checks;
            EXPECT_NE(r.Field("game_data").find("\"zid\":\"2\""), std::string::npos) << r.Field("game_data");
        }
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(Sent("m_json_game_map"), 1);
    ASSERT_EQ(responded_.size(), 1u);
    EXPECT_TRUE(responded_[0]);  // the level rose
}

TEST_F(LoginAnswerFaultTest, AnAnswerThatDoesNotFitWritesNothing) {
    struct Case {
        const char* name;
        std::string members;
    } cases[] = {
        {"no user", R"("is_fb_login":"0")"},
        {"no user.info", R"("user":{"game":[{"gid":"5","best_score":"1","star_point":"1"}]})"},
        {"zone with an empty send_uid",
         R"("user":{"info":{"uid":"u-9","gid":"40","fb_credit":"999"},"game":[{"gid":"5","best_score":"1","star_point":"1"}],)"
         R"("game_zone":[{"zid":"3","stage_unlock":"0","send_uid":[]}]})"},
        {"zone without send_uid",
         R"("user":{"info":{"uid":"u-9","gid":"40","fb_credit":"999"},"game_zone":[{"zid":"3","stage_unlock":"0"}]})"},
        {"gid not a number", R"("user":{"info":{"uid":"u-9","gid":"forty"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto infoBefore = *LocalDataManager::Load_USER_INFO();
        auto gamesBefore = LocalDataManager::Load_USER_GAME();
        const size_t gamesCount = gamesBefore && gamesBefore->USER_GAME_Dic ? gamesBefore->USER_GAME_Dic->Count() : 0;
        const size_t sentBefore = RequestCount();
        AnswerWith("m_json_gameinfo", c.members);
        Protocol_m_json_gameinfo::Request("");
        ASSERT_TRUE(Drain());
        const auto infoAfter = *LocalDataManager::Load_USER_INFO();
        EXPECT_EQ(infoAfter.uid, infoBefore.uid);
        EXPECT_EQ(infoAfter.gid, infoBefore.gid);
        EXPECT_EQ(infoAfter.fb_credit, infoBefore.fb_credit);
        auto gamesAfter = LocalDataManager::Load_USER_GAME();
        EXPECT_EQ(gamesAfter && gamesAfter->USER_GAME_Dic ? gamesAfter->USER_GAME_Dic->Count() : 0, gamesCount);
        EXPECT_EQ(RequestCount(), sentBefore + 1);  // no gate check, no map data
        EXPECT_TRUE(responded_.empty());
    }
}

TEST_F(LoginAnswerFaultTest, AShortRowFailsItsTableOnlyAndItsVersionStaysStaged) {
    const auto before = *LocalDataManager::Load_DATA_VERSION_INFO();
    const auto itemsBefore = *LocalDataManager::Load_SPEC_ITEM();
    LocalDataManager::ApplyServerTableVersions({{"spec_option", "9500"}, {"spec_item_m", "9500"}, {"spec_daily_reward_m", "9500"}}, 0);
    AnswerWith("m_json_schema_data",
               R"("data":{"spec_option":[["1","MAX_LEVEL","300"],["2","BONUS_TERM","600"]],)"
               R"("spec_item_m":[["7","1","2"]],)"
               R"("spec_daily_reward_m":[["1","1","honey"],["x","2","heart","0","1"]]})");
    Protocol_m_json_schema_data::Request(1, R"({"spec_option":9000,"spec_item_m":9000,"spec_daily_reward_m":9000})");
    ASSERT_TRUE(Drain());

    // The good table is stored and committed.
    EXPECT_EQ(LocalDataManager::GetOptionValue("MAX_LEVEL").value_or(""), "300");
    auto committed = *LocalDataManager::Load_DATA_VERSION_INFO();
    EXPECT_EQ(committed.spec_option, 9500);
    // The short rows and the key that is not a number: tables kept, versions not committed.
    EXPECT_EQ(*LocalDataManager::Load_SPEC_ITEM(), itemsBefore);
    EXPECT_EQ(committed.spec_item, before.spec_item);
    EXPECT_EQ(committed.spec_daily_reward, before.spec_daily_reward);
    auto staged = *LocalDataManager::Pre_Load_DATA_VERSION_INFO();
    EXPECT_EQ(staged.spec_item, 9500);
    EXPECT_EQ(Protocol_m_json_schema_data::LastFailedTables,
              (std::vector<std::string>{"spec_item_m", "spec_daily_reward_m"}));
    // The game info follows all the same.
    EXPECT_EQ(Sent("m_json_gameinfo"), 1);
}

TEST_F(LoginAnswerFaultTest, AnUnreadableDownloadCommitsNothing) {
    const auto before = *LocalDataManager::Load_DATA_VERSION_INFO();
    LocalDataManager::ApplyServerTableVersions({{"spec_option", "9500"}}, 0);
    Answer([](const NetRequest& r) {
        return NetReply::Json(r.script == "m_json_schema_data" ? R"({"ca_command":"","network_result":"101","data":)"
                                                                : DefaultAnswer(r));
    });
    Protocol_m_json_schema_data::Request(1, R"({"spec_option":9000})");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(*LocalDataManager::Load_DATA_VERSION_INFO(), before);
    EXPECT_EQ(Sent("m_json_gameinfo"), 0);
}

}  // namespace

// Game info that arrives while a won level's report waits for its answer
// does not take the win back: the better result and the level after it stay;
// once the server has acknowledged the report, its answers hold again.
TEST_F(LoginAnswerFaultTest, GameInfoKeepsAWinTheServerHasNotAcknowledged) {
    LevelTest::FakeGameDataReport reports;  // the report waits (never sent)
    const auto won = FZ2::LevelOutcome::Win(23, 5000, 3, 4, true);
    FZ2::LevelOutcomeBook::Hold(won);
    FZ2::LevelOutcomeBook::Apply(won, &reports);
    ASSERT_EQ(reports.ends.size(), 1u);
    auto user = LocalDataManager::Load_USER_INFO();
    user->gid = 24;  // as the report's queueing advanced it
    LocalDataManager::Save_USER_INFO(user);

    // kGoodUser: the server stands on level 23 and knows only level 1.
    AnswerWith("m_json_gameinfo", std::string(kGoodUser) + R"(,"is_fb_login":"0")");
    Protocol_m_json_gameinfo::Request("");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->gid, 24);
    auto games = LocalDataManager::Load_USER_GAME();
    ASSERT_TRUE(games->USER_GAME_Dic->Find("23"));
    EXPECT_EQ((*games->USER_GAME_Dic->Find("23"))->star_point.value_or(""), "3");
    EXPECT_EQ((*games->USER_GAME_Dic->Find("23"))->best_score.value_or(""), "5000");
    EXPECT_EQ((*games->USER_GAME_Dic->Find("1"))->best_score.value_or(""), "900") << "the server's results are taken";

    // Acknowledged: the server's answer is the truth again.
    FZ2::LevelOutcomeBook::Acknowledged(23, 5000);
    Protocol_m_json_gameinfo::Request("");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->gid, 23);
    EXPECT_FALSE(LocalDataManager::Load_USER_GAME()->USER_GAME_Dic->Find("23"));
}

// A won level's report whose answer was lost, while the server had it: the
// server's own result shows it, and the win is no longer kept apart.
TEST_F(LoginAnswerFaultTest, AWinTheServerAlreadyHoldsIsNoLongerKept) {
    LevelTest::FakeGameDataReport reports;
    const auto won = FZ2::LevelOutcome::Win(1, 900, 3, 0, false);
    FZ2::LevelOutcomeBook::Hold(won);
    FZ2::LevelOutcomeBook::Apply(won, &reports);
    AnswerWith("m_json_gameinfo", std::string(kGoodUser) + R"(,"is_fb_login":"0")");
    Protocol_m_json_gameinfo::Request("");
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(FZ2::LevelOutcomeBook::Entries().empty());
}
