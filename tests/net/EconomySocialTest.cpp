// Economy and social commands against a local server: their fields and the
// records their answers write.
#include <gtest/gtest.h>

#include "data/store/LocalDataManager.h"
#include "net/protocol/EconomyCommands.h"
#include "net/protocol/SocialCommands.h"
#include "support/NetQueueRig.h"

using namespace FZ2::Network;
using Tarnwick::LocalData::LocalDataManager;

namespace {

// Keeps the first n field names, so a test can pin a command's own fields and their order without
// listing what follows. The std::min matters: resizing upwards would pad the list with empty names
// instead of leaving a short request short.
std::vector<std::string> Prefix(const NetRequest& r, size_t n) {
    auto names = r.Names();
    names.resize(std::min(n, names.size()));
    return names;
}

// Writes each recorded effect as one short word into a single list, so one comparison covers kind,
// number and order. PetPurchased(1) becomes "pet1". The list grows until a test clears it.
class RecordingEffects : public IProtocolEffects {
public:
    std::vector<std::string> calls;
    void RefreshTopBar() override { calls.push_back("topbar"); }
    void PlayPaySuccess() override { calls.push_back("pay"); }
    void PetPurchased(int32_t pet) override { calls.push_back("pet" + std::to_string(pet)); }
    void ClosePetTutorial() override { calls.push_back("tutorial-off"); }
    void DailyBonusOpened() override { calls.push_back("daily"); }
    void GateUnlockResult() override { calls.push_back("unlock-result"); }
    void GateKeyCheck() override { calls.push_back("key-check"); }
    bool MessageCentreAnswer(const Json& answer) override {
        calls.push_back("messages:" + std::to_string(answer["msg"].size()));
        return true;
    }
    // Hands out stage without adding to the call list. The value is unset until a test assigns it,
    // so a test that receives a key gift sets it before the request.
    std::optional<int32_t> StageForReceivedKey() override { return stage; }
    std::optional<int32_t> stage;
};

class EconomySocialTest : public NetQueueRig {
protected:
    // The values written here are the starting points for sums in the tests: 4 tokens, 3 hearts
    // with a limit of 5, and 2 waiting messages. Changing one shifts later expectations, such as
    // 19 tokens after three gifts of five.
    void SetUp() override {
        NetQueueRig::SetUp();
        effects_ = std::make_shared<RecordingEffects>();
        RegisterService<IProtocolEffects>(effects_);
        auto info = LocalDataManager::Load_USER_INFO();
        info->gid = 20;
        info->ticket = 4;
        info->max_heart = 5;
        info->fb_credit = "100";
        info->message = "2";
        LocalDataManager::Save_USER_INFO(info);
        auto local = LocalDataManager::Load_LOCAL_INFO();
        local->heart = 3;
        local->item_1 = local->item_2 = local->item_3 = local->item_4 = local->item_5 = 0;
        LocalDataManager::Save_LOCAL_INFO(local, true);
    }
    // Answers a command with the envelope and these members.
    void AnswerWith(const std::string& members) {
        // The reply is built when a request arrives, so the lambda holds its own copy of members;
        // a reference could dangle by then. The envelope carries the number after the request's
        // order. The handler keeps answering later requests until another one replaces it.
        Answer([members](const NetRequest& r) { return NetReply::Json(Envelope(std::stoi(r.Field("order")) + 1, members)); });
    }
    static std::shared_ptr<Tarnwick::LocalData::USER_INFO> Info() { return LocalDataManager::Load_USER_INFO(); }
    static std::shared_ptr<Tarnwick::LocalData::LOCAL_INFO> Local() { return LocalDataManager::Load_LOCAL_INFO(); }
    // Condenses a stored pet to "level/free_end_time", for example "1/3600". A dash marks an unset
    // field, which tells an incomplete entry from one that was not stored.
    static std::string Pet(const std::string& idx) {
        auto pets = LocalDataManager::Load_LOCAL_PET();
        if (!pets || !pets->LOCAL_PET_Dic) return "";
        auto* p = pets->LOCAL_PET_Dic->Find(idx);
        return p && *p ? (*p)->p_lv.value_or("-") + "/" + (*p)->free_end_time.value_or("-") : "";
    }
    static std::vector<std::string> FreePets() {
        std::vector<std::string> list;
        if (auto free = LocalDataManager::Load_USER_PET_FREE(); free && free->USER_PET_FREE_List)
            for (const auto& p : *free->USER_PET_FREE_List) list.push_back(p.value_or("?"));
        return list;
    }
    // Condenses a zone to "stage_unlock|key_cnt/open_key_cnt|senders", with a semicolon after each
    // sender. So "1|1/1|-1;" is an unlocked zone holding the one key it needs. Keys held come
    // before keys needed, the reverse of their order in the answers' JSON.
    static std::string Zone(const std::string& zid) {
        auto zones = LocalDataManager::Load_USER_GAME_ZONE();
        if (!zones || !zones->USER_GAME_ZONE_Dic) return "";
        auto* z = zones->USER_GAME_ZONE_Dic->Find(zid);
        if (!z || !*z) return "";
        std::string slots;
        for (const auto& s : (*z)->send_uid.value_or(std::vector<Tarnwick::LocalData::Text>{})) slots += s.value_or("?") + ";";
        return (*z)->stage_unlock.value_or("-") + "|" + (*z)->key_cnt.value_or("-") + "/" +
               (*z)->open_key_cnt.value_or("-") + "|" + slots;
    }
    std::shared_ptr<RecordingEffects> effects_;
};

// The request names item 13, yet everything checked here follows the answer. Item 9 raises item_1
// from 0 to 2, item 13 raises item_5 to 1, and item 2 adds a heart, 3 to 4. Item 99 changes none
// of the checked values. The new pet goes behind the one already in the free list.
TEST_F(EconomySocialTest, ExchangeHoneyWritesProfileGoodsZoneAndPet) {
    LocalDataManager::Save_USER_PET_FREE(Tarnwick::LocalData::USER_PET_FREE{std::vector<Tarnwick::LocalData::Text>{"1"}});
    AnswerWith(R"("result":"1","myinfo":{"uid":"u9","gid":"20","ticket":"7","fb_credit":"60","max_heart":"5"},)"
               R"("item":[{"iid":"9","cnt":"2"},{"iid":"13","cnt":"1"},{"iid":"2","cnt":"1"},{"iid":"99","cnt":"4"}],)"
               R"("pet":{"p_idx":"2","p_lv":"1","free_end_time":"0"})");
    std::optional<JSON_Exchange_Honey_Root> got;
    Protocol_m_json_exchange_honey::Request(40, "item", "13", "", "p3", [&](const auto& answer) { got = answer; });
    ASSERT_TRUE(Drain());
    const NetRequest r = Requests().at(0);
    EXPECT_EQ(r.script, "m_json_exchange_honey");
    EXPECT_EQ(r.Names().size(), 14u);
    EXPECT_EQ(Prefix(r, 6),
              (std::vector<std::string>{"gid", "target_type", "target_id", "p_idx", "stuck", "ab_test"}));
    // Taken from the profile's gid, not from the 40 passed as the first argument.
    EXPECT_EQ(r.Field("gid"), "20");
    EXPECT_EQ(r.Field("stuck"), "0");
    EXPECT_EQ(r.Field("ab_test"), "a");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, "1");
    EXPECT_EQ(Info()->fb_credit, "60");
    EXPECT_EQ(Info()->ticket, 7);
    EXPECT_EQ(Info()->uid, "u9");
    EXPECT_EQ(Local()->item_1, 2);
    EXPECT_EQ(Local()->item_5, 1);
    EXPECT_EQ(Local()->heart, 4);
    EXPECT_EQ(Pet("2"), "1/0");
    EXPECT_EQ(FreePets(), (std::vector<std::string>{"1", "2"}));
}

// A refused exchange still reaches the callback and still stores its zone, filed under the
// requested target 4. One key of three needed leaves it locked, and the single sender is filled up
// with "0" to three slots. The items in the same answer are not granted.
TEST_F(EconomySocialTest, ExchangeHoneyKeyStoresTheZoneUnderTheTargetWhateverTheResult) {
    AnswerWith(R"("result":"-1","game_zone":{"zid":"","open_key_cnt":"3","key_cnt":"1","send_uid":["u1"]},"item":[{"iid":"9","cnt":"5"}])");
    std::optional<JSON_Exchange_Honey_Root> got;
    Protocol_m_json_exchange_honey::Request(10, "key", "4", "", "", [&](const auto& answer) { got = answer; });
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, "-1");
    EXPECT_EQ(Zone("4"), "-|1/3|u1;0;0;");  // locked, stage_unlock left empty
    EXPECT_EQ(Local()->item_1, 0);         // nothing granted on "-1"
}

// The three exchanges run on one profile and build on each other: the token count of 1 checked at
// the end was written by the first answer. The effects list is emptied between steps so that it
// holds one exchange's effects.
TEST_F(EconomySocialTest, ExchangeTicketOutcomes) {
    AnswerWith(R"("result":"1","myinfo":{"ticket":"1"},"pet":{"p_idx":"1","p_lv":"2","free_end_time":"0"})");
    LocalDataManager::Save_USER_PET_FREE(Tarnwick::LocalData::USER_PET_FREE{std::vector<Tarnwick::LocalData::Text>{"1", "3"}});
    env_->worldMap = true;
    Protocol_m_json_exchange_ticket::Request("pet", "1", "upg");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Requests()[0].Field("action"), "upg");
    EXPECT_EQ(Info()->ticket, 1);
    EXPECT_EQ(Pet("1"), "2/0");
    // Pet 1 was first and is now last: a pet already listed moves to the end instead of appearing
    // twice.
    EXPECT_EQ(FreePets(), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(effects_->calls, (std::vector<std::string>{"pay", "topbar", "pet1"}));

    effects_->calls.clear();
    // This answer has neither a result nor a stage_unlock, and it is still carried out. The stored
    // "1" follows from the keys, one held and one needed; with one of three, as in the honey
    // exchange for zone 4, the field stays unset.
    AnswerWith(R"("game_zone":{"open_key_cnt":"1","key_cnt":"1","send_uid":["-1"]})");
    Protocol_m_json_exchange_ticket::Request("key", "6", "");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Zone("6"), "1|1/1|-1;");
    EXPECT_EQ(GameStartDatas::stage_unlock, std::optional<std::string>("1"));
    EXPECT_EQ(effects_->calls, (std::vector<std::string>{"pay", "topbar", "unlock-result"}));

    effects_->calls.clear();
    AnswerWith(R"("result":"-1","myinfo":{"ticket":"99"})");
    Protocol_m_json_exchange_ticket::Request("key", "7", "");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Info()->ticket, 1);  // "-1" stops before anything is written
    EXPECT_TRUE(effects_->calls.empty());
}

// The purchases give sid and price once as JSON numbers and once as strings, and both forms must
// be readable. The history keeps the answer's order, so index 1 is SID 4 at price 99. The false
// that ends the call becomes is_retry "0".
TEST_F(EconomySocialTest, BuyCreditSendsTheStoreFieldsAndKeepsThePurchaseHistory) {
    AnswerWith(R"("verified":"1","purchase_list":[{"sid":3,"price":499,"type":"honey"},{"sid":"4","price":"99","type":"pack"}])");
    std::optional<JSON_Buy_Credit> got;
    Protocol_m_json_buy_credit::Request("fz2_60", [&](const auto& a) { got = a; }, "h2", "SIG", "DATA", "", "", "", false);
    ASSERT_TRUE(Drain());
    const NetRequest r = Requests().at(0);
    EXPECT_EQ(Prefix(r, 5),
              (std::vector<std::string>{"buy_type", "hid", "is_retry", "signature", "signed_data"}));
    EXPECT_EQ(r.Field("buy_type"), "honey");
    EXPECT_EQ(r.Field("is_retry"), "0");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->verified, "1");
    auto history = LocalDataManager::LoadPurchseHistory();
    ASSERT_TRUE(history);
    ASSERT_EQ(history->size(), 2u);
    EXPECT_EQ((*history)[1]->SID, 4);
    EXPECT_EQ((*history)[1]->Price, 99);
}

// Six commands wait while the server answers 500. The purchase is first in the queue, so its
// failed round decides for the five behind it. Failure arrives as an empty optional or a false
// flag, depending on the command, and either adds one to the count.
TEST_F(EconomySocialTest, DroppedEconomyRequestsCallBackWithFailure) {
    Answer([](const NetRequest&) { return NetReply::Status(500); });
    int failures = 0;
    Protocol_m_json_buy_credit::Request("p", [&](const auto& a) { failures += !a; }, "h", "", "", "", "", "honey", true);
    Protocol_m_json_exchange_honey::Request(1, "item", "1", "", "", [&](const auto& a) { failures += !a; });
    Protocol_m_json_ad_reward::Request("r1", "1", [&](const auto& a) { failures += !a; });
    Protocol_m_json_spin::Request("1", "0", [&](bool ok, int32_t, int32_t, int64_t) { failures += !ok; });
    Protocol_m_json_token_shop::Request(3, "buy", [&](int32_t, int32_t, bool ok) { failures += !ok; });
    Protocol_m_json_welcome::Request("0", [&](bool ok, int32_t) { failures += !ok; });
    // The first is tried for a round, then every waiting player is told.
    ASSERT_TRUE(StepUntil([&] { return failures == 6; }));
    EXPECT_EQ(RequestCount(), 1u + NetworkManager::kMaxRetries);
    EXPECT_EQ(env_->connectLost, 1);
    // The purchase that reached the server goes on in the background; the
    // exchanges that never went are dropped.
    auto queued = queue_->QueuedRecords();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued[0].ResponseCallBack, "Protocol_m_json_buy_credit");
    EXPECT_EQ(queued[0].mReservationType, ReservationType::Reservation);
    for (size_t i = 1; i < queued.size(); ++i) EXPECT_EQ(queued[i].mReservationType, ReservationType::Disable);
}

TEST_F(EconomySocialTest, OnlineOnlyCommandsCallBackWithFailureOffline) {
    env_->online = false;
    int failures = 0;
    Protocol_m_json_ad_reward::Request("r1", "1", [&](const auto& a) { failures += !a; });
    Protocol_m_json_spin::Request("1", "0", [&](bool ok, int32_t, int32_t, int64_t) { failures += !ok; });
    Protocol_m_json_token_shop::Request(3, "buy", [&](int32_t, int32_t, bool ok) { failures += !ok; });
    Protocol_m_json_welcome::Request("0", [&](bool ok, int32_t) { failures += !ok; });
    // Counted without a Drain, so the four callbacks must have run inside the Request calls. A
    // caller has to be ready for its callback before Request returns.
    EXPECT_EQ(failures, 4);
    EXPECT_TRUE(queue_->QueuedRecords().empty());
}

TEST_F(EconomySocialTest, AnswerOnlyCommandsHandTheirAnswersBack) {
    Answer([](const NetRequest& r) {
        const int next = std::stoi(r.Field("order")) + 1;
        if (r.script == "m_json_ad_reward") return NetReply::Json(Envelope(next, R"("ticket":12,"reward_spin_idx":3)"));
        if (r.script == "m_json_spin")
            return NetReply::Json(Envelope(next, R"("result":1,"fb_credit":55,"reward_spin_idx":2,"cool_time":86400)"));
        if (r.script == "m_json_token_shop") return NetReply::Json(Envelope(next, R"("result":0,"ticket":9,"purchase_left_time":30)"));
        return NetReply::Json(Envelope(next, R"("result":1,"fb_credit":77)"));
    });
    std::vector<std::string> got;
    Protocol_m_json_ad_reward::Request("r1", "1", [&](const auto& a) { got.push_back("ad:" + std::to_string(a ? a->ticket : -1)); });
    Protocol_m_json_spin::Request("1", "1", [&](bool ok, int32_t credit, int32_t idx, int64_t cool) {
        got.push_back("spin:" + std::to_string(ok) + "," + std::to_string(credit) + "," + std::to_string(idx) + "," + std::to_string(cool));
    });
    Protocol_m_json_token_shop::Request(3, "reset", [&](int32_t ticket, int32_t left, bool ok) {
        got.push_back("token:" + std::to_string(ticket) + "," + std::to_string(left) + "," + std::to_string(ok));
    });
    Protocol_m_json_welcome::Request("1", [&](bool ok, int32_t credit) { got.push_back("welcome:" + std::to_string(ok) + "," + std::to_string(credit)); });
    ASSERT_TRUE(Drain());
    // The token shop's result of 0 makes its flag false, but the 9 tokens and the remaining time
    // of 30 are still handed over. The list also shows that answers come back in the order of the
    // requests.
    EXPECT_EQ(got, (std::vector<std::string>{"ad:12", "spin:1,55,2,86400", "token:9,30,0", "welcome:1,77"}));
    auto requests = Requests();
    EXPECT_EQ(requests[0].Field("reward_id"), "r1");
    EXPECT_EQ(requests[1].Field("charge"), "1");
    EXPECT_EQ(requests[2].Field("product_id"), "3");
    EXPECT_EQ(requests[2].Field("pt"), "reset");
    EXPECT_EQ(requests[3].Field("ad_show"), "1");
}

// Accepted rows change one thing: two hearts lift 3 to 5, item 9 lifts item_1 to 1, and the token
// row takes the 8 from myinfo rather than adding its 1 to 4. For hearts and items the tokens stay
// 4 although myinfo says 8. A count of 9 on day 1, or day 77, is refused.
TEST_F(EconomySocialTest, DailyRewardGrantsOnlyWhatTheTableRowNames) {
    struct Case {
        const char* name;
        const char* reward;
        int hearts, item1, ticket;
        bool granted;
    };
    const Case cases[] = {
        {"hearts", R"({"days":"1","r_get":"1","r_type":"heart","r_idx":"0","r_cnt":"2"})", 5, 0, 4, true},
        {"rainbow", R"({"days":"2","r_get":"1","r_type":"item","r_idx":"9","r_cnt":"1"})", 3, 1, 4, true},
        {"tokens from myinfo", R"({"days":"5","r_get":"1","r_type":"ticket","r_idx":"0","r_cnt":"1"})", 3, 0, 8, true},
        {"count differs", R"({"days":"1","r_get":"1","r_type":"heart","r_idx":"0","r_cnt":"9"})", 3, 0, 4, false},
        {"unknown day", R"({"days":"77","r_get":"1","r_type":"heart","r_idx":"0","r_cnt":"2"})", 3, 0, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a round of the loop. Without this reset a grant from one case would
        // carry over into the next one's numbers.
        auto local = Local();
        local->heart = 3;
        local->item_1 = 0;
        LocalDataManager::Save_LOCAL_INFO(local, true);
        auto info = Info();
        info->ticket = 4;
        LocalDataManager::Save_USER_INFO(info);
        effects_->calls.clear();
        AnswerWith(std::string(R"("myinfo":{"ticket":"8","gid":"20","star_point":"0","max_heart":"5","like_app":"0"},"daily_reward":)") + c.reward);
        Protocol_m_json_daily_reward::Request();
        ASSERT_TRUE(Drain());
        EXPECT_EQ(Local()->heart, c.hearts);
        EXPECT_EQ(Local()->item_1, c.item1);
        EXPECT_EQ(Info()->ticket, c.ticket);
        EXPECT_EQ(effects_->calls, c.granted ? std::vector<std::string>{"daily"} : std::vector<std::string>{});
        // The row is saved in the refused cases too, so r_get "1" repeats the answer and does not
        // prove that anything was granted.
        auto saved = LocalDataManager::Load_USER_DAILY_REWARD();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->r_get, "1");
    }
}

// The first answer stores the pet with its end time, lists it as free and closes the tutorial
// before the pet effect runs. The second, with result 0, has to set the disconnected flag.
TEST_F(EconomySocialTest, PetFreeTrialStoresThePet) {
    AnswerWith(R"("result":"1","pet":{"p_idx":"1","p_lv":"1","free_end_time":"3600"})");
    Protocol_m_json_pet_free::Request("1");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Requests()[0].Field("p_idx"), "1");
    EXPECT_EQ(Pet("1"), "1/3600");
    EXPECT_EQ(FreePets(), std::vector<std::string>{"1"});
    EXPECT_EQ(effects_->calls, (std::vector<std::string>{"tutorial-off", "pet1"}));
    AnswerWith(R"("result":"0")");
    Protocol_m_json_pet_free::Request("1");
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(GameStartDatas::isPetTutorialDisconnected);
}

// The first four bodies report success but hold one unreadable part, such as a word for a number
// or a pet without p_idx; in the last, the result itself is an array. An answer has to be read
// completely before anything is written. The callback still runs once, with failure, and the queue
// empties.
TEST_F(EconomySocialTest, MalformedEconomyAnswersWriteNothing) {
    const char* bodies[] = {
        R"("result":"1","myinfo":{"ticket":"many"})",
        R"("result":"1","item":[{"iid":"9","cnt":{"n":2}}])",
        R"("result":"1","item":"lots")",
        R"("result":"1","pet":{"p_lv":"3"})",
        R"("result":["1"])",
    };
    for (const char* members : bodies) {
        SCOPED_TRACE(members);
        AnswerWith(members);
        int failures = 0;
        Protocol_m_json_exchange_honey::Request(1, "item", "9", "", "", [&](const auto& a) { failures += !a; });
        ASSERT_TRUE(Drain());
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(Info()->ticket, 4);
        EXPECT_EQ(Local()->item_1, 0);
    }
}

// ---- Social ----------------------------------------------------------------

TEST_F(EconomySocialTest, SocialCommandsNeedTheSocialLogin) {
    // A return value of 0 means that nothing was queued. The token check covers the part of
    // gift_get that runs inside Request: two token gifts would otherwise lift 4 to 14 without the
    // login.
    EXPECT_EQ(Protocol_m_json_game_rank::Request("5"), 0u);
    EXPECT_EQ(Protocol_m_json_gift_get::Request("a,b", "rev", "ticket"), 0u);
    EXPECT_EQ(Protocol_m_json_gift_send::Request("a", "req", "heart"), 0u);
    EXPECT_EQ(Protocol_m_json_invite::Request("x"), 0u);
    EXPECT_EQ(Protocol_m_json_message::Request(), 0u);
    EXPECT_EQ(Info()->ticket, 4);
    EXPECT_EQ(RequestCount(), 0u);
}

// Request applies a gift locally at once; the answer's profile is copied later for hearts but not
// for tokens. Five hearts on top of 3 stop at the limit of 5, before the answer raises that limit
// to 6. The message count falls by one per call, not per sender: 2, 1, 0.
TEST_F(EconomySocialTest, GiftsAreAppliedAtOnceAndTheHeartAnswerIsCopied) {
    env_->login->facebook = true;
    // Five lives with two of room: two added.
    AnswerWith(R"("myinfo":{"uid":"u1","gid":"20","star_point":"3","ticket":"4","max_heart":"6","fb_credit":"100","like_app":"0","start_unix_time":"1"})");
    Protocol_m_json_gift_get::Request("a,b,c,d,e", "rev", "heart");
    EXPECT_EQ(Local()->heart, 5);
    EXPECT_EQ(Info()->message, "1");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Info()->max_heart, 6);  // the heart answer's profile
    const NetRequest r = Requests().at(0);
    EXPECT_EQ(Prefix(r, 3),
              (std::vector<std::string>{"action_type", "send_type", "s_uid"}));
    EXPECT_EQ(r.Field("s_uid"), "a,b,c,d,e");
    EXPECT_EQ(r.Field("provider"), "FACEBOOK");

    // Three token gifts: fifteen tokens; the answer is not read.
    AnswerWith(R"("myinfo":{"ticket":"0"})");
    Protocol_m_json_gift_get::Request("a,b,c", "rev", "ticket");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Info()->ticket, 19);

    // A key for a zone without entry: one key opens it.
    effects_->stage = 2;
    Protocol_m_json_gift_get::Request("a", "rev", "key");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Zone("2"), "1|1/1|-1;");
    EXPECT_EQ(Info()->message, "0");  // never below 0
}

// Offline, both requests wait in the queue together, and the tokens rise at once from 4 to 9. If
// the two shared one remembered send type, the later "ticket" would also govern the heart answer.
// Its profile would then not be copied, leaving the heart limit at 5 and the tokens at 9.
TEST_F(EconomySocialTest, TwoGiftsKeepTheirOwnSendTypes) {
    env_->login->facebook = true;
    AnswerWith(R"("myinfo":{"uid":"u1","gid":"20","star_point":"3","ticket":"50","max_heart":"9","fb_credit":"1","like_app":"0","start_unix_time":"1"})");
    env_->online = false;
    Protocol_m_json_gift_get::Request("a", "rev", "heart");
    Protocol_m_json_gift_get::Request("b", "rev", "ticket");
    EXPECT_EQ(Info()->ticket, 9);
    env_->online = true;
    queue_->FlushProtocols();
    ASSERT_TRUE(Drain());
    // The heart answer copied its profile; the token answer (read by its own
    // type) did not overwrite the local tokens again.
    EXPECT_EQ(Info()->max_heart, 9);
    EXPECT_EQ(Info()->ticket, 50);
}

// The event is raised inside Request, once per call, before anything is drained. From 2, the
// message count ends at 0 after three calls and does not turn negative.
TEST_F(EconomySocialTest, GiftSendLowersTheMessageCountAndRaisesItsEvent) {
    env_->login->facebook = true;
    int raised = 0;
    auto id = Protocol_m_json_gift_send::RequestedEvent.Subscribe([&] { ++raised; });
    Protocol_m_json_gift_send::Request("x,y", "req", "key");
    Protocol_m_json_gift_send::Request("x", "send", "heart");
    Protocol_m_json_gift_send::Request("x", "send", "ticket");
    // The handler refers to a local variable while the event outlives this test, so it has to be
    // removed before the test ends.
    Protocol_m_json_gift_send::RequestedEvent.Unsubscribe(id);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(Info()->message, "0");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestCount(), 3u);
    EXPECT_EQ(Requests()[0].Field("action_type"), "req");
}

// The request lists the saved friends and then the player's own id. The answer names f1 twice and
// f2 not at all. Entries are keyed by uid, so the later 400 replaces 300 and two entries remain,
// f1 and me. The loading flag goes up inside Request and is down again once the answer is handled.
TEST_F(EconomySocialTest, GameRankStoresTheRanking) {
    env_->login->facebook = true;
    Tarnwick::LocalData::FB_FRIENDS friends;
    friends.FB_FRIENDS_Dic.emplace();
    Tarnwick::LocalData::FB_FRIENDS_ITEM f1, f2;
    f1.id = "f1";
    f2.id = "f2";
    friends.FB_FRIENDS_Dic->Set("f1", f1);
    friends.FB_FRIENDS_Dic->Set("f2", f2);
    LocalDataManager::Save_FB_FRIENDS(friends);
    auto local = Local();
    local->player_id = "me";
    AnswerWith(R"("gid":"5","rank":[{"uid":"f1","score":"300"},{"uid":"me","score":"200"},{"uid":"f1","score":"400"}])");
    int loaded = 0;
    auto id = Protocol_m_json_game_rank::OnGameRankLoaded.Subscribe([&] { ++loaded; });
    Protocol_m_json_game_rank::Request("5");
    EXPECT_TRUE(StaticSet::IS_RANKING_LOADING);
    ASSERT_TRUE(Drain());
    Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(id);
    EXPECT_EQ(Requests()[0].Field("app_users"), "f1,f2,me");
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(StaticSet::IS_RANKING_LOADING);
    auto rank = LocalDataManager::Load_GAME_RANK(5);
    ASSERT_TRUE(rank && rank->GAME_RANK_Dic);
    EXPECT_EQ(rank->GAME_RANK_Dic->Count(), 2u);
    EXPECT_EQ((*rank->GAME_RANK_Dic->Find("f1"))->score, "400");
}

// No friends are saved before this request, unlike in the ranking test, so there is no list for
// the player's own id to join.
TEST_F(EconomySocialTest, GameRankWithoutFriendsSendsNoUsers) {
    env_->login->facebook = true;
    Protocol_m_json_game_rank::Request("5");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Requests()[0].Field("app_users"), "");
}

TEST_F(EconomySocialTest, MessagesAndInvitesGoOut) {
    env_->login->facebook = true;
    AnswerWith(R"("msg":[{"action":"req","type":"heart","send_uid":["a"]},{"action":"send","type":"key","send_uid":["b","c"]}])");
    StaticSet::IS_MESSAGE_LOADING = true;
    Protocol_m_json_message::Request();
    Protocol_m_json_invite::Request("i1,i2");
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(StaticSet::IS_MESSAGE_LOADING);
    // The number counts entries in msg, not the three senders they name. The invite is answered
    // with the same body and adds no effect.
    EXPECT_EQ(effects_->calls, std::vector<std::string>{"messages:2"});
    EXPECT_EQ(Requests()[1].Field("ids"), "i1,i2");
}

}  // namespace
