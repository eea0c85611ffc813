// Game-data reports and the map-data command against a local server.
#include <gtest/gtest.h>

#include "app/registry/Manager.h"
#include "data/store/LocalDataManager.h"
#include "level/services/NeighbourServices.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "net/protocol/Protocol_m_json_game_map.h"
#include "support/NetQueueRig.h"

using namespace FZ2::Network;
using Tarnwick::LocalData::LocalDataManager;
using FZ2::LevelEndReason;
using FZ2::LevelOutcome;

namespace {

// Overrides a single effect, so the interface itself supplies the others. Keeping a list instead
// of the last value also shows how often the points were set.
class RecordingEffects : public IProtocolEffects {
public:
    std::vector<int32_t> piggy;
    void SetPiggyBankPoints(int32_t points) override { piggy.push_back(points); }
};

class GameDataTest : public NetQueueRig {
protected:
    void SetGid(int32_t gid) {
        auto info = LocalDataManager::Load_USER_INFO();
        info->gid = gid;
        LocalDataManager::Save_USER_INFO(info);
    }
    // Condenses a zone to "stage_unlock|key_cnt/open_key_cnt|senders", so "0|1/2|x;0;" is a locked
    // zone with one of two keys. A zone that is not stored gives an empty string.
    std::string Zone(const std::string& zid) {
        auto zones = LocalDataManager::Load_USER_GAME_ZONE();
        if (!zones || !zones->USER_GAME_ZONE_Dic) return "";
        auto* z = zones->USER_GAME_ZONE_Dic->Find(zid);
        if (!z || !*z) return "";
        const auto& item = **z;
        std::string slots;
        for (const auto& s : item.send_uid.value_or(std::vector<Tarnwick::LocalData::Text>{})) slots += s.value_or("?") + ";";
        return item.stage_unlock.value_or("-") + "|" + item.key_cnt.value_or("-") + "/" + item.open_key_cnt.value_or("-") +
               "|" + slots;
    }
};

// The comparison is with the exact JSON text, so an extra member, a changed order or a number in
// place of a string fails. In the "ge" case OutOfMoves is sent as result_reason "4", and 0 moves
// left is still written out.
TEST_F(GameDataTest, ReportsCarryOnlyTheirMembersInOrder) {
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* json;
    };
    const Case cases[] = {
        {"gs", [] { Protocol_m_json_game_data::RequestWhenGameStart("12"); }, R"([{"pt":"gs","gid":"12"}])"},
        {"ge", [] { Protocol_m_json_game_data::RequestWhenGameEnd(LevelOutcome::Loss(12, LevelEndReason::OutOfMoves, 3400, 0)); },
         R"([{"pt":"ge","gid":"12","result":"0","result_reason":"4","score":"3400","move":"0"}])"},
        {"ui", [] { Protocol_m_json_game_data::RequestWhenItemUse("12", "9", "1"); },
         R"([{"pt":"ui","gid":"12","iid":"9","use_cnt":"1"}])"},
        {"ot", [] { Protocol_m_json_game_data::RequestWhenStageUnlock("3"); }, R"([{"pt":"ot","zid":"3"}])"},
        {"es", [] { Protocol_m_json_game_data::RequestWhenShowADOnHoneyBoost({}); },
         R"([{"pt":"es","evt_type":"boost"}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests_.clear();
        c.send();
        ASSERT_TRUE(Drain());
        ASSERT_EQ(RequestCount(), 1u);
        EXPECT_EQ(Requests()[0].script, "m_json_game_data");
        EXPECT_EQ(Requests()[0].Field("game_data"), c.json);
        EXPECT_EQ(Requests()[0].Names().front(), "game_data");
    }
    // The key check stands apart from the table because its wdate is the current time and cannot
    // be compared as fixed text. The member count of 3 rules out extras, reading wdate as a string
    // pins its type, and the value may differ from the clock by up to 60 seconds.
    requests_.clear();
    Protocol_m_json_game_data::RequestWhenGateKeyCheck("4", {});
    ASSERT_TRUE(Drain());
    auto ck = nlohmann::ordered_json::parse(Requests()[0].Field("game_data"));
    ASSERT_EQ(ck.size(), 1u);
    EXPECT_EQ(ck[0].size(), 3u);
    EXPECT_EQ(ck[0]["pt"], "ck");
    EXPECT_EQ(ck[0]["zid"], "4");
    const long long wdate = std::stoll(ck[0]["wdate"].get<std::string>());
    EXPECT_NEAR(static_cast<double>(wdate), static_cast<double>(std::time(nullptr)), 60.0);
}

// A win raises gid when the level played equals the profile's gid: 12 becomes 13, while replaying
// level 12 at gid 40 changes nothing. Winning level 30 also moves the world map to the front-door
// state and sets isOnGate.
TEST_F(GameDataTest, AWonGameEndRaisesTheLevelOnlyAtTheFrontier) {
    struct Case {
        const char* name;
        int32_t gid;
        int level;
        bool won;
        int32_t gidAfter;
        bool frontDoor;
    };
    const Case cases[] = {
        {"win at the frontier", 12, 12, true, 13, false},
        {"win at a gate level", 30, 30, true, 31, true},
        {"replay", 40, 12, true, 40, false},
        {"loss", 12, 12, false, 12, false},
    };
    env_->online = false;  // only the local change matters here
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The map state and the gate flag persist between cases. Left alone, the gate win would
        // make the replay and the loss after it look like gate wins too.
        GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
        auto local = LocalDataManager::Load_LOCAL_INFO();
        local->isOnGate = false;
        SetGid(c.gid);
        Protocol_m_json_game_data::RequestWhenGameEnd(c.won ? LevelOutcome::Win(c.level, 5000, 3, 3, c.gid == c.level)
                                                            : LevelOutcome::Loss(c.level, LevelEndReason::OutOfMoves, 5000, 3));
        EXPECT_EQ(LocalDataManager::Load_USER_INFO()->gid, c.gidAfter);
        EXPECT_EQ(GameStartDatas::currentWorldMapState == WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR, c.frontDoor);
        EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->isOnGate, c.frontDoor);
    }
    // One report for each of the four cases, the loss and the replay included.
    EXPECT_EQ(queue_->QueuedRecords().size(), 4u);  // queued also while offline
}

// The key check brings zone 3 with all three keys but still locked, which sets off an "ot" report
// without a further call from the test. The answer to that report shows the zone unlocked, and
// this must not set off another. Zone 4 has one of two keys and stays locked.
TEST_F(GameDataTest, ZoneAnswersAreStoredAndAnUnlockIsReportedOnce) {
    auto effects = std::make_shared<RecordingEffects>();
    RegisterService<IProtocolEffects>(effects);
    Answer([](const NetRequest& r) {
        const int next = std::stoi(r.Field("order")) + 1;
        // The handler tells the reports apart by their quoted pt value inside the game_data text.
        // A report of another kind gets a plain envelope.
        if (r.Field("game_data").find("\"ck\"") != std::string::npos)
            return NetReply::Json(Envelope(next, R"("event":[],"game_zone":[)"
                                                 R"({"zid":"3","stage_unlock":"0","open_key_cnt":"3","freekey_time":"120","key_cnt":"3","send_uid":["a","b","c","d"]},)"
                                                 R"({"zid":"4","stage_unlock":"0","open_key_cnt":"2","freekey_time":"60","key_cnt":"1","send_uid":["x","0"]}])"));
        if (r.Field("game_data").find("\"ot\"") != std::string::npos)
            // A server that answers the unlock with the unlocked zone again.
            return NetReply::Json(Envelope(next, R"("game_zone":[{"zid":"3","stage_unlock":"1","open_key_cnt":"3","freekey_time":"0","key_cnt":"3","send_uid":["a","b","c"]}],"event":{"piggybank":{"point_add":5,"mypoint":70}})"));
        return NetReply::Json(Envelope(next));
    });
    bool called = false;
    Protocol_m_json_game_data::RequestWhenGateKeyCheck("3", [&](bool ok) { called = ok; });
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(called);
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);  // ck, then one ot; no loop
    EXPECT_EQ(requests[1].Field("game_data"), R"([{"pt":"ot","zid":"3"}])");
    EXPECT_EQ(Zone("3"), "1|3/3|a;b;c;");
    EXPECT_EQ(Zone("4"), "0|1/2|x;0;");
    EXPECT_EQ(GameStartDatas::key_process_time, 0);
    // The effect receives the new total, mypoint, and not the 5 in point_add.
    EXPECT_EQ(effects->piggy, std::vector<int32_t>{70});
}

// Each body has one defect, and each must end the same way: no zone stored, one notice and a false
// callback. The send_uid list may be longer than open_key_cnt, as with four senders for three keys
// in the test above, but one sender for three keys is refused.
TEST_F(GameDataTest, AnUnreadableZoneAnswerWritesNothing) {
    const char* bodies[] = {
        R"("game_zone":[{"zid":"3","open_key_cnt":"3","freekey_time":"1","key_cnt":"3","send_uid":["a"]}])",  // short send_uid
        R"("game_zone":[{"zid":"3","open_key_cnt":"x","freekey_time":"1","key_cnt":"3","send_uid":["a","b","c"]}])",
        R"("game_zone":{"zid":"3"})",
        R"("game_zone":[{"zid":"3","open_key_cnt":["1"],"freekey_time":"1","key_cnt":"3","send_uid":[]}])",
        R"("event":{"piggybank":{"mypoint":"lots"}})",
    };
    for (const char* members : bodies) {
        SCOPED_TRACE(members);
        env_->notices.clear();
        const std::string body = Envelope(101, members);
        Answer([body](const NetRequest&) { return NetReply::Json(body); });
        // Starts as true so that a callback that does not run fails the test as well.
        bool result = true;
        Protocol_m_json_game_data::RequestWhenGateKeyCheck("3", [&](bool ok) { result = ok; });
        ASSERT_TRUE(Drain());
        EXPECT_FALSE(result);
        EXPECT_EQ(Zone("3"), "");
        EXPECT_EQ(env_->notices, std::vector<int>{50006});
    }
}

// Fetches the report service through the registry and expects the same text as the direct calls
// give. Quit is sent as result_reason "2".
TEST_F(GameDataTest, LevelPlayReportsThroughItsPort) {
    RegisterService<FZ2::IGameDataReport>(std::make_shared<GameDataReport>());
    auto report = Voxtel::Manager::Get<FZ2::IGameDataReport>();
    ASSERT_TRUE(report);
    report->RequestWhenGameStart("8");
    report->RequestWhenGameEnd(LevelOutcome::Loss(8, LevelEndReason::Quit, 100, 7));
    ASSERT_TRUE(Drain());
    ASSERT_EQ(RequestCount(), 2u);
    EXPECT_EQ(Requests()[0].Field("game_data"), R"([{"pt":"gs","gid":"8"}])");
    EXPECT_EQ(Requests()[1].Field("game_data"),
              R"([{"pt":"ge","gid":"8","result":"0","result_reason":"2","score":"100","move":"7"}])");
}

// ---- game_map --------------------------------------------------------------------

class GameMapTest : public GameDataTest {
protected:
    void SetMaxLevel(int32_t maxLevel, int32_t serverVersion = 9200) {
        auto versions = LocalDataManager::LoadDataVersionInfoForGameMap();
        versions->MaxLevel = maxLevel;
        versions->ServerVersion = serverVersion;
        LocalDataManager::SaveDataVersionInfoForGameMap(versions);
    }
    // Builds one map row as a positional array of 14 strings, in which gid and balls are the two
    // that vary. The comma in "a,5" belongs to a single value.
    static std::string Row(int gid, const std::string& balls) {
        return "[\"" + std::to_string(gid) + "\",\"" + balls +
               R"(","0","0","0","1","2","3","5","MAPDATA","3","4","a,5","1"])";
    }
};

// The range runs from level - 100, but at least 1, to level + 100, but at most MaxLevel. Level 450
// of 500 gives 350 to 500, and level 101 gives 1 to 201. With a MaxLevel of 0 the range is 1 to 0,
// and the request is still sent.
TEST_F(GameMapTest, ScopeIsAHundredLevelsEachSide) {
    struct Case {
        int32_t level, maxLevel;
        const char *from, *to;
    };
    const Case cases[] = {{50, 500, "1", "150"}, {450, 500, "350", "500"}, {101, 500, "1", "201"},
                          {101, 150, "1", "150"}, {60, 0, "1", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetMaxLevel(c.maxLevel);
        requests_.clear();
        Protocol_m_json_game_map::Request(c.level);
        ASSERT_TRUE(Drain());
        ASSERT_EQ(RequestCount(), 1u);
        EXPECT_EQ(Requests()[0].script, "m_json_game_map");
        EXPECT_EQ(Requests()[0].Field("map_from"), c.from);
        EXPECT_EQ(Requests()[0].Field("map_to"), c.to);
        EXPECT_EQ(Protocol_m_json_game_map::RequestLevel, c.level);
    }
}

// Rows are merged into the table by gid, so level 3, left out of the answer, keeps its row and
// does not get version 9300. Level 5 arrives with 20 + 5 = 25 balls. Level 700 is stored although
// it lies above both MaxLevel and the range asked for.
TEST_F(GameMapTest, RowsAreMergedAndMarkedWithTheServerVersion) {
    SetMaxLevel(500, 9300);
    auto before = LocalDataManager::Load_SPEC_GAME_MAP_M();
    const size_t rowsBefore = before->SPEC_GAME_MAP_M_Dic ? before->SPEC_GAME_MAP_M_Dic->Count() : 0;
    ASSERT_GT(rowsBefore, 3u);
    const auto untouched = *before->SPEC_GAME_MAP_M_Dic->Find(3);
    std::string rows;
    for (int gid = 1; gid <= 12; ++gid) {
        if (gid == 3) continue;
        rows += (rows.empty() ? "" : ",") + Row(gid, std::to_string(20 + gid));
    }
    rows += "," + Row(700, "77");
    const std::string body = Envelope(101, "\"spec_game_map_m\":[" + rows + "]");
    Answer([body](const NetRequest&) { return NetReply::Json(body); });
    bool merged = false;
    Protocol_m_json_game_map::Request(5, [&](bool ok) { merged = ok; });
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(merged);
    auto table = LocalDataManager::Load_SPEC_GAME_MAP_M();
    EXPECT_EQ((*table->SPEC_GAME_MAP_M_Dic->Find(5))->balls, "25");
    EXPECT_EQ((*table->SPEC_GAME_MAP_M_Dic->Find(700))->balls, "77");
    EXPECT_EQ(*table->SPEC_GAME_MAP_M_Dic->Find(3), untouched);
    auto versions = LocalDataManager::LoadDataVersionInfoForGameMap();
    ASSERT_TRUE(versions->EachStageVersionDictionary);
    EXPECT_EQ(*versions->EachStageVersionDictionary->Find(5), 9300);
    EXPECT_EQ(*versions->EachStageVersionDictionary->Find(700), 9300);
    auto* three = versions->EachStageVersionDictionary->Find(3);
    EXPECT_TRUE(three == nullptr || *three != 9300);
    EXPECT_TRUE(gameMapVersionData_);  // the run's current map versions were handed on
}

// True tells the caller that the answer was handled, not that rows changed.
TEST_F(GameMapTest, AnAnswerWithoutRowsChangesNothingAndStillCallsBack) {
    SetMaxLevel(500);
    const auto before = *LocalDataManager::Load_SPEC_GAME_MAP_M();
    bool merged = false;
    Protocol_m_json_game_map::Request(5, [&](bool ok) { merged = ok; });
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(merged);
    EXPECT_EQ(*LocalDataManager::Load_SPEC_GAME_MAP_M(), before);
}

// Each answer puts a good row for level 4 before the bad one. The table must still equal its
// earlier copy, so the rows have to be checked completely before the first is saved. One bad row
// therefore rejects the whole answer, with a single failure callback.
TEST_F(GameMapTest, ABadRowSavesNothingAndCallsBackWithFailure) {
    SetMaxLevel(500, 9400);
    const char* rows[] = {
        R"(["5","30","0"])",                                                  // short
        R"(["five","30","0","0","0","1","2","3","5","M","3","4","a,5","1"])",  // gid not a number
        R"(["5",{"x":1},"0","0","0","1","2","3","5","M","3","4","a,5","1"])",  // wrong type
        R"("not a row")",
    };
    for (const char* bad : rows) {
        SCOPED_TRACE(bad);
        const auto before = *LocalDataManager::Load_SPEC_GAME_MAP_M();
        const std::string body = Envelope(101, "\"spec_game_map_m\":[" + Row(4, "99") + "," + bad + "]");
        Answer([body](const NetRequest&) { return NetReply::Json(body); });
        int calls = 0;
        bool merged = true;
        Protocol_m_json_game_map::Request(5, [&](bool ok) {
            ++calls;
            merged = ok;
        });
        ASSERT_TRUE(Drain());
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(merged);
        EXPECT_EQ(*LocalDataManager::Load_SPEC_GAME_MAP_M(), before);
    }
}

// Unlike the game-end reports, which are queued while offline, a map request is given up at once:
// the callback runs with false inside Request, and the returned 0 means that nothing was queued.
TEST_F(GameMapTest, OfflineTheRequestIsDroppedWithAFailureCallback) {
    env_->online = false;
    int calls = 0;
    bool merged = true;
    EXPECT_EQ(Protocol_m_json_game_map::Request(5, [&](bool ok) {
                  ++calls;
                  merged = ok;
              }),
              0u);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(merged);
    EXPECT_TRUE(queue_->QueuedRecords().empty());
}

}  // namespace
