// The gate's token exchange through the game-server client against a local
// server: the gate popup hears the answer's own result, and nothing else is
// sent behind the exchange, so a refusal's popup (connection lost, honey
// store) is the last word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/store/LocalDataManager.h"
#include "map/flow/NetGateCommands.h"
#include "support/NetQueueRig.h"

using Tarnwick::LocalData::LocalDataManager;

namespace {

class GateExchangeTest : public NetQueueRig {};

TEST_F(GateExchangeTest, TheTokenExchangeReportsTheAnswersOwnResult) {
    struct Case {
        const char* name;
        std::string members;  // the answer
        const char* result;   // what the gate popup hears
    };
    const Case cases[] = {
        {"opened", R"("result":"1","myinfo":{"ticket":"2"},"game_zone":{"open_key_cnt":"1","key_cnt":"1","send_uid":["-1"]})",
         "1"},
        {"not enough tokens", R"("result":"-1","myinfo":{"ticket":"2"})", "-1"},
        {"refused", R"("result":"0")", "0"},
    };
    auto info = LocalDataManager::Load_USER_INFO();
    info->gid = 11;
    info->ticket = 40;
    LocalDataManager::Save_USER_INFO(info);
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string members = c.members;
        Answer([members](const NetRequest& r) { return NetReply::Json(Envelope(std::stoi(r.Field("order")) + 1, members)); });
        std::vector<std::string> heard;
        FZ2::NetGateCommands().ExchangeTicket("key", "1", [&heard](const std::string& result) { heard.push_back(result); });
        ASSERT_TRUE(Drain());
        ASSERT_TRUE(Drain()) << "and nothing queued behind it";
        EXPECT_EQ(heard, std::vector<std::string>{c.result});
        const auto requests = Requests();
        ASSERT_EQ(requests.size(), sent + 1) << "only the exchange went out";
        EXPECT_EQ(requests.back().script, "m_json_exchange_ticket");
        EXPECT_EQ(requests.back().Field("target_id"), "1");
        sent = requests.size();
    }
}

}  // namespace
