// The stand-in's player state: reports and zones, economy and social
// commands, account deletion with its grace period.
#include <gtest/gtest.h>

#include "net/standin/StandinSession.h"
#include "support/StandinServer.h"

namespace {

using json = nlohmann::json;

class StandinPlayerTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and googletest then skips the test body, so no test runs
    // against a server that did not start or a guest that was not let in. An empty ca_command is
    // how a login reports success.
    void SetUp() override {
        ASSERT_TRUE(server.Ok()) << server.Error();
        ASSERT_EQ(guest.Login()["ca_command"], "");
    }
    // Looks the player up by the account's identifier alone, without the provider. With no match
    // it returns a null document: comparing a field of it merely fails the expectation, but
    // get<>() on such a field throws.
    json Player(const std::string& identifier = "guest-p") {
        auto rows = server.Query(
            "SELECT p.* FROM players p JOIN accounts a ON a.id=p.account_id WHERE a.identifier=?1", {identifier});
        return rows.empty() ? json() : rows[0];
    }
    // The server is declared before the guest because the session is constructed with it; members
    // are built in this order and destroyed in reverse.
    StandinServer server;
    StandinSession guest{server, "DEVICE", "guest-p"};
};

TEST_F(StandinPlayerTest, ReportsReachTheReportTable) {
    guest.GameData({{"pt", "gs"}, {"gid", "1"}});
    guest.GameData({{"pt", "ui"}, {"gid", "1"}, {"iid", "9"}, {"use_cnt", "1"}});
    auto ge = guest.GameData({{"pt", "ge"}, {"gid", "1"}, {"result", "1"}, {"result_reason", "1"},
                              {"score", "5000"}, {"move", "3"}});
    EXPECT_EQ(ge["ca_command"], "");
    EXPECT_TRUE(ge["event"].is_array());
    guest.GameData({{"pt", "es"}, {"evt_type", "boost"}});
    auto rows = server.Query("SELECT pt, gid, result, result_reason, score, move, iid, use_cnt, evt_type, uid "
                             "FROM reports ORDER BY id");
    // Only game_data reports make rows here, one per report in the order sent; the login before
    // them adds none. The ASSERT protects the indexing below.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["pt"], "gs");
    EXPECT_EQ(rows[0]["gid"], "1");
    EXPECT_EQ(rows[1]["iid"], "9");
    EXPECT_EQ(rows[2]["pt"], "ge");
    EXPECT_EQ(rows[2]["score"], "5000");
    EXPECT_EQ(rows[2]["move"], "3");
    EXPECT_EQ(rows[3]["evt_type"], "boost");
    // The test passes no uid in its report fields, so this shows that the stored row is tied to a
    // player all the same.
    EXPECT_FALSE(rows[0]["uid"].is_null());

    // The won level raised the level and holds the stars of its score.
    EXPECT_EQ(Player()["gid"], 2);
    // Of the four reports only the won "ge" leaves a result, hence a single row.
    auto results = server.Query("SELECT gid, best_score, star_point FROM game_results");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["best_score"], 5000);
    // The star count depends on the level's own score thresholds, which this test does not read,
    // so it asks only for at least one star.
    EXPECT_GE(results[0]["star_point"].get<int>(), 1);
    // The answer carries numbers as strings ("2", "5000") where the database rows above hold
    // integers. JSON comparison tells the two apart, so the type is part of what is checked. The
    // same request also stores the ingame_items it sends, which the next Player() call reads back.
    auto info = guest.Send("m_json_gameinfo.php", {{"app_users", ""}, {"ingame_items", "1,2,3,4,5"}});
    EXPECT_EQ(info["user"]["info"]["gid"], "2");
    EXPECT_EQ(info["user"]["game"][0]["best_score"], "5000");
    EXPECT_EQ(Player()["ingame_items"], "1,2,3,4,5");

    // A lost level and a replay change no level.
    guest.GameData({{"pt", "ge"}, {"gid", "2"}, {"result", "0"}, {"result_reason", "4"}, {"score", "10"}});
    guest.GameData({{"pt", "ge"}, {"gid", "1"}, {"result", "1"}, {"result_reason", "1"}, {"score", "100"}});
    EXPECT_EQ(Player()["gid"], 2);
    // The replay's 100 points are below the stored 5000, so the best score must stay; a plain
    // overwrite would show 100 here.
    EXPECT_EQ(server.Query("SELECT best_score FROM game_results WHERE gid=1")[0]["best_score"], 5000);
}

// A won level pays the tokens of its stars (the level row's star rewards) on
// every win, as the game adds them on its completed popup; a lost one pays
// nothing.
TEST_F(StandinPlayerTest, AWonLevelPaysTheTokensOfItsStars) {
    // The thresholds and rewards are read from the served level row instead of being written down
    // here, so the test follows the level data. The lambda below refers into this answer, which
    // therefore has to outlive it.
    auto map = guest.Send("m_json_game_map.php", {{"map_from", "1"}, {"map_to", "1"}});
    ASSERT_EQ(map["spec_game_map_m"].size(), 1u);
    const auto& row = map["spec_game_map_m"][0];
    auto at = [&row](size_t i) { return std::stoll(row[i].get<std::string>()); };
    // Columns 2 to 4 hold the scores for one, two and three stars, and columns 5 to 7 the tokens
    // paid for each. The cells are strings, hence the conversion in at().
    const long long t1 = at(2), t2 = at(3), t3 = at(4), r1 = at(5), r2 = at(6), r3 = at(7);
    // A threshold of at least 1 keeps the later score of t1 - 1 from going negative. The reward
    // check after it matters too: if all three rewards were zero, the cases would pass without
    // proving any payment.
    ASSERT_GT(t1, 0);
    ASSERT_GT(r1 + r2 + r3, 0) << "the level pays tokens";
    // A score equal to a threshold already earns its stars, and only the reward of the highest
    // star reached is paid: t2 pays r2, not r1 + r2. Going 1000 past t3 still pays r3. A win one
    // point short of t1 pays nothing, and neither does a loss with a three-star score.
    struct Case {
        const char* result;
        long long score;
        long long tokens;
    } cases[] = {{"1", t1, r1}, {"1", t2, r2}, {"1", t3, r3}, {"1", t3 + 1000, r3}, {"1", t1 - 1, 0}, {"0", t3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " " + std::to_string(c.score));
        // The balance is measured around each report, so a case checks its own payment and not
        // what earlier cases left behind.
        const long long before = Player()["ticket"].get<long long>();
        guest.GameData({{"pt", "ge"}, {"gid", "1"}, {"result", c.result}, {"result_reason", c.result[0] == '1' ? "1" : "3"},
                        {"score", std::to_string(c.score)}, {"move", "2"}});
        EXPECT_EQ(Player()["ticket"].get<long long>() - before, c.tokens);
    }
    auto info = guest.Send("m_json_gameinfo.php", {{"app_users", ""}, {"ingame_items", "1,2,3,4,5"}});
    // Four of the six cases pay: r1, r2, r3 and r3 again. The total can be compared directly
    // because a new player starts with no tokens.
    EXPECT_EQ(info["user"]["info"]["ticket"], std::to_string(r1 + r2 + r3 + r3)) << "the profile answer carries them";
}

TEST_F(StandinPlayerTest, MalformedReportsAreRecordedAndAnsweredWithoutAZone) {
    // The text goes through Send as a plain form field, since it has to arrive as broken JSON. The
    // command itself is accepted (empty ca_command); only the report's result is "0".
    auto answer = guest.Send("m_json_game_data.php", {{"game_data", "[{\"pt\":"}});
    EXPECT_EQ(answer["ca_command"], "");
    EXPECT_EQ(answer["result"], "0");
    EXPECT_EQ(server.Query("SELECT raw FROM reports")[0]["raw"], "[{\"pt\":");
}

// Keys follow from the time since the first check: one per full 1800 s, at most 3, and
// freekey_time is what is left until the next. At 3700 s, 3700 / 1800 gives 2 keys with 100 s
// over, so 1700 s remain. At 5405 s and at 18000 s the gate is full and the countdown stays 0. In
// send_uid a key earned by waiting shows as "-1" and an empty slot as "0".
TEST_F(StandinPlayerTest, KeyCheckDerivesKeysFromTheZoneWaitingTime) {
    // Gate 1 needs 3 keys, one each 1800 s.
    struct Step {
        int64_t offset;
        const char* keys;
        const char* freekey;
        std::vector<std::string> slots;
    } steps[] = {{0, "0", "1800", {"0", "0", "0"}},
                 {1000, "0", "800", {"0", "0", "0"}},
                 {1800, "1", "1800", {"-1", "0", "0"}},
                 {3600 + 100, "2", "1700", {"-1", "-1", "0"}},
                 {3 * 1800 + 5, "3", "0", {"-1", "-1", "-1"}},
                 {10 * 1800, "3", "0", {"-1", "-1", "-1"}}};
    for (const auto& step : steps) {
        // The offset is counted from real time and replaces the one before; it does not add up.
        // Were 1800 and 3700 summed, 5500 s would already give three keys in the fourth step.
        ASSERT_TRUE(server.SetClockOffset(step.offset));
        // This check in the first step also starts the waiting time. wdate is the same in each
        // step, so the changing countdown can only come from the server's clock.
        auto answer = guest.GameData({{"pt", "ck"}, {"zid", "1"}, {"wdate", "12345"}});
        ASSERT_EQ(answer["game_zone"].size(), 1u) << step.offset;
        const auto& zone = answer["game_zone"][0];
        EXPECT_EQ(zone["zid"], "1");
        EXPECT_EQ(zone["stage_unlock"], "0");
        EXPECT_EQ(zone["open_key_cnt"], "3");
        EXPECT_EQ(zone["key_cnt"], step.keys) << step.offset;
        // Real time runs on between the steps: a second or two less is fine.
        const int freekey = std::atoi(zone["freekey_time"].get<std::string>().c_str());
        // Elapsed real time can only shorten the countdown, so the expected value is the upper
        // bound and 3 s less the lower one. For a full gate both bounds are 0, which demands
        // exactly 0.
        const int expected = std::atoi(step.freekey);
        EXPECT_LE(freekey, expected) << step.offset;
        EXPECT_GE(freekey, expected == 0 ? 0 : expected - 3) << step.offset;
        EXPECT_EQ(zone["send_uid"], json(step.slots)) << step.offset;
    }
}

TEST_F(StandinPlayerTest, UnlockIsRefusedWithoutKeysAndNeverAnswersWithAZone) {
    // Three attempts at the same gate: before it has a zone, with a zone but no keys, and after
    // the waiting time. Only the last may succeed.
    auto early = guest.GameData({{"pt", "ot"}, {"zid", "2"}});
    EXPECT_EQ(early["result"], "0");  // no key check at this gate yet
    // The key check is what starts the wait at gate 2; the unlock attempt before it was refused
    // for lack of one.
    guest.GameData({{"pt", "ck"}, {"zid", "2"}, {"wdate", "1"}});
    auto refused = guest.GameData({{"pt", "ot"}, {"zid", "2"}});
    EXPECT_EQ(refused["result"], "0");
    EXPECT_FALSE(refused.contains("game_zone"));
    // Moves the clock 7200 s ahead, three waits of 2400 s, after which the same command is
    // accepted.
    ASSERT_TRUE(server.SetClockOffset(3 * 2400));
    auto opened = guest.GameData({{"pt", "ot"}, {"zid", "2"}});
    EXPECT_EQ(opened["result"], "1");
    EXPECT_FALSE(opened.contains("game_zone"));
    EXPECT_EQ(server.Query("SELECT stage_unlock FROM zones WHERE zid=2")[0]["stage_unlock"], 1);
    // Since the unlock answer carries no zone, the opened gate is looked for in the next profile
    // answer, as well as in the table.
    auto info = guest.Send("m_json_gameinfo.php", {});
    ASSERT_EQ(info["user"]["game_zone"].size(), 1u);
    EXPECT_EQ(info["user"]["game_zone"][0]["stage_unlock"], "1");
    EXPECT_GE(info["user"]["game_zone"][0]["send_uid"].size(), 1u);
}

TEST_F(StandinPlayerTest, ExchangesChargeTheServerBalance) {
    // Execute returns the number of rows changed. The statement has no WHERE, so 1 also confirms
    // that the guest is the only player.
    ASSERT_EQ(server.Execute("UPDATE players SET honey=100, ticket=20"), 1);
    // honey and ticket are the balances expected after the case, not its price, so the cases form
    // one running account and must keep their order. Honey goes 100, 82, 70, 70, 60, 60, 40 and
    // then stays; tokens go 20, 21, 11 and finally 6. A refusal is "0", a lack of honey "-1", and
    // both leave the balances alone.
    struct Case {
        const char* script;
        std::vector<std::pair<std::string, std::string>> fields;
        const char* result;
        int honey;
        int ticket;
    } cases[] = {
        // Ten lives for 18 honey.
        {"m_json_exchange_honey.php", {{"gid", "1"}, {"target_type", "item"}, {"target_id", "2"}}, "1", 82, 20},
        // A booster by its price row.
        {"m_json_exchange_honey.php",
         {{"gid", "1"}, {"target_type", "item"}, {"target_id", "7"}, {"p_idx", "1"}}, "1", 70, 20},
        // A price row of another booster sells nothing.
        {"m_json_exchange_honey.php",
         {{"gid", "1"}, {"target_type", "item"}, {"target_id", "8"}, {"p_idx", "1"}}, "0", 70, 20},
        // Tokens for honey.
        {"m_json_exchange_honey.php", {{"gid", "1"}, {"target_type", "token"}, {"target_id", "1"}}, "1", 60, 21},
        // A pet bought with tokens, then upgraded with honey.
        {"m_json_exchange_ticket.php", {{"gid", "1"}, {"target_type", "pet"}, {"target_id", "1"}, {"action", "buy"}},
         "1", 60, 11},
        {"m_json_exchange_honey.php", {{"gid", "1"}, {"target_type", "pet"}, {"target_id", "1"}, {"action", "upg"}},
         "1", 40, 11},
        // A second purchase of an owned pet is refused.
        {"m_json_exchange_honey.php", {{"gid", "1"}, {"target_type", "pet"}, {"target_id", "1"}, {"action", "buy"}},
         "0", 40, 11},
        // Not enough honey.
        {"m_json_exchange_honey.php", {{"gid", "1"}, {"target_type", "pet"}, {"target_id", "2"}, {"action", "buy"}},
         "-1", 40, 11},
        // A gate opened with tokens.
        {"m_json_exchange_ticket.php", {{"gid", "11"}, {"target_type", "key"}, {"target_id", "1"}}, "1", 40, 6},
    };
    for (const auto& c : cases) {
        // The extra fields go at the end of a copy. The checks below read target_type from
        // position 1 and target_id from position 2 of the case's own list, so each case has to
        // keep those two places.
        auto fields = c.fields;
        fields.emplace_back("stuck", "0");
        fields.emplace_back("ab_test", "a");
        auto answer = guest.Send(c.script, fields);
        std::string what = std::string(c.script) + " " + c.fields[1].second + " " + c.fields[2].second;
        EXPECT_EQ(answer["result"], c.result) << what;
        // Honey is called fb_credit in the answers and honey in the players table.
        EXPECT_EQ(answer["myinfo"]["fb_credit"], std::to_string(c.honey)) << what;
        EXPECT_EQ(answer["myinfo"]["ticket"], std::to_string(c.ticket)) << what;
        if (c.fields[1].second == "item" && std::string(c.result) == "1") {
            EXPECT_EQ(answer["item"][0]["iid"], c.fields[2].second);
        }
        if (c.fields[1].second == "key") {
            EXPECT_EQ(answer["game_zone"]["stage_unlock"], "1");
            // Paying tokens opens the gate without any waiting, and the answer then shows it with
            // its full number of keys.
            EXPECT_EQ(answer["game_zone"]["key_cnt"], answer["game_zone"]["open_key_cnt"]);
        }
    }
    EXPECT_EQ(Player()["honey"], 40);
    auto pets = server.Query("SELECT p_idx, p_lv FROM pets");
    // One row, because the refused purchase of pet 2 must leave nothing behind; level 2 comes from
    // the purchase of pet 1 and its one upgrade.
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(pets[0]["p_lv"], 2);
    EXPECT_EQ(server.Query("SELECT stage_unlock FROM zones WHERE zid=1")[0]["stage_unlock"], 1);
}

TEST_F(StandinPlayerTest, BuyCreditPaysEachSignedReceiptOnce) {
    // Receipts the store service charged and signed.
    auto charge = [&](const std::string& product) {
        auto res = server.Client()->Post("/store/purchase", json{{"product_id", product}}.dump(), "application/json");
        return res && res->status == 200 ? json::parse(res->body) : json();
    };
    // An empty signature means the receipt's own one is sent, so a case passes text only to
    // replace it. value() throws on a null document, so receipt must be an object; the case
    // without a receipt therefore passes an empty one.
    auto buy = [&](StandinSession& who, const std::string& type, const std::string& hid, const json& receipt,
                   const std::string& retry, std::string signature = "") {
        if (signature.empty()) signature = receipt.value("signature", "");
        return who.Send("m_json_buy_credit.php", {{"buy_type", type},
                                                  {"hid", hid},
                                                  {"is_retry", retry},
                                                  {"signature", signature},
                                                  {"signed_data", receipt.value("json", "")}});
    };
    const json honey60 = charge("fz2_honey_60");
    // charge() returns null when the store does not answer 200, and this stops the test before
    // buy() would throw on it.
    ASSERT_TRUE(honey60.contains("signature"));
    auto first = buy(guest, "honey", "1", honey60, "0");
    EXPECT_EQ(first["verified"], "1");
    EXPECT_EQ(first["myinfo"]["fb_credit"], "110");  // 50 + 60
    ASSERT_EQ(first["purchase_list"].size(), 1u);
    EXPECT_EQ(first["purchase_list"][0]["price"], 99);
    auto retry = buy(guest, "honey", "1", honey60, "1");
    EXPECT_EQ(retry["verified"], "1") << "sent again: verified, nothing added";
    EXPECT_EQ(retry["myinfo"]["fb_credit"], "110");
    EXPECT_EQ(retry["purchase_list"].size(), 1u);

    // A second charge of the same product gives a receipt not yet credited. The cases below are
    // thus refused for their mismatch and not because the receipt was used before.
    const json another = charge("fz2_honey_60");
    struct Refused {
        const char* name;
        std::string type, hid, signature;
        json receipt;
    };
    const Refused refused[] = {
        {"no receipt", "honey", "1", "", json::object()},
        {"a signature the store did not make", "honey", "1", "Zm9yZ2Vk", another},
        {"the receipt of another product", "honey", "2", "", another},
        {"a package with a honey receipt", "package", "2", "", another},
        {"an unknown product", "honey", "999", "", another},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(buy(guest, r.type, r.hid, r.receipt, "0", r.signature)["verified"], "0");
    }
    // Here the receipt and signature are genuine but already credited to the first guest. Marking
    // the request as a retry must not let another account have it.
    StandinSession other{server, "DEVICE", "guest-other"};
    ASSERT_EQ(other.Login()["ca_command"], "");
    EXPECT_EQ(buy(other, "honey", "1", honey60, "1")["verified"], "0") << "another account's order";
    // Still 50 + 60: none of the refusals changed the balance.
    EXPECT_EQ(Player()["honey"], 110);

    const json package = charge("fz2_120_honey_shop_package");
    // is_retry is "1" although this receipt is sent for the first time, as when the first attempt
    // never arrived; it is paid all the same.
    EXPECT_EQ(buy(guest, "package", "3", package, "1")["verified"], "1");
    auto info = guest.Send("m_json_gameinfo.php", {});
    EXPECT_EQ(info["user"]["is_paying_user"], "1");
    // The store keeps an order per charge, credited or not: the first honey receipt, the unused
    // second one and the package.
    EXPECT_EQ(server.Query("SELECT order_id FROM store_orders").size(), 3u);
}

TEST_F(StandinPlayerTest, DailyRewardOncePerDay) {
    auto first = guest.Send("m_json_daily_reward.php", {});
    EXPECT_EQ(first["daily_reward"]["days"], "1");
    EXPECT_EQ(first["daily_reward"]["r_get"], "1");
    EXPECT_EQ(first["daily_reward"]["r_type"], "heart");
    EXPECT_EQ(first["daily_reward"]["r_cnt"], "2");
    // A second request on the same day is answered, but without r_type, which is how the answer
    // says that nothing was given.
    auto again = guest.Send("m_json_daily_reward.php", {});
    EXPECT_FALSE(again["daily_reward"].contains("r_type"));
    // One day later the profile announces day 2 with r_get "0". Reading it does not collect the
    // reward, so the request after it still gets the item.
    ASSERT_TRUE(server.SetClockOffset(86400));
    auto info = guest.Send("m_json_gameinfo.php", {});
    EXPECT_EQ(info["user"]["daily_reward"]["days"], "2");
    EXPECT_EQ(info["user"]["daily_reward"]["r_get"], "0");
    auto second = guest.Send("m_json_daily_reward.php", {});
    EXPECT_EQ(second["daily_reward"]["days"], "2");
    EXPECT_EQ(second["daily_reward"]["r_type"], "item");
}

// The game counts a trial down from the seconds it is told; once they have
// run out the pet is not owned and can be bought.
TEST_F(StandinPlayerTest, APetTrialIsToldInSecondsLeftAndEndsOwnershipWhenOver) {
    ASSERT_EQ(guest.Send("m_json_pet_free.php", {{"p_idx", "1"}})["result"], "1");
    ASSERT_TRUE(server.SetClockOffset(3600));
    // auto copies the pet list out of the temporary answer, so it stays valid after this
    // statement.
    auto pets = guest.Send("m_json_gameinfo.php", {})["user"]["pet"];
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(pets[0]["p_lv"], "1");
    const int64_t left = std::stoll(pets[0]["free_end_time"].get<std::string>());
    EXPECT_LE(left, 86400 - 3600);
    EXPECT_GE(left, 86400 - 3600 - 5) << "the server's clock runs on meanwhile";
    auto early = guest.Send("m_json_exchange_honey.php",
                            {{"target_type", "pet"}, {"target_id", "1"}, {"action", "upg"}, {"gid", "1"}});
    EXPECT_EQ(early["result"], "0") << "a pet on trial is not upgraded";

    // One second past the 86400 s trial. The pet stays in the list, but at level 0.
    ASSERT_TRUE(server.SetClockOffset(86400 + 1));
    pets = guest.Send("m_json_gameinfo.php", {})["user"]["pet"];
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(pets[0]["p_lv"], "0");
    EXPECT_EQ(pets[0]["free_end_time"], "0");
    ASSERT_EQ(server.Execute("UPDATE players SET honey=100"), 1);
    auto bought = guest.Send("m_json_exchange_honey.php",
                             {{"target_type", "pet"}, {"target_id", "1"}, {"action", "buy"}, {"gid", "1"}});
    EXPECT_EQ(bought["result"], "1");
    EXPECT_EQ(bought["pet"]["p_lv"], "1");
    // A bought pet and an expired trial both show free_end_time "0"; p_lv tells them apart, 1 for
    // owned and 0 for not owned. The price is 50, which leaves 50 of the 100 honey set above.
    EXPECT_EQ(bought["pet"]["free_end_time"], "0");
    EXPECT_EQ(bought["myinfo"]["fb_credit"], "50");
}

TEST_F(StandinPlayerTest, PetTrialSpinTokenShopAdRewardAndWelcome) {
    auto trial = guest.Send("m_json_pet_free.php", {{"p_idx", "1"}});
    EXPECT_EQ(trial["result"], "1");
    EXPECT_EQ(trial["pet"]["p_lv"], "1");
    EXPECT_EQ(trial["pet"]["free_end_time"], "86400") << "the seconds of trial left, as the game counts them";
    EXPECT_EQ(guest.Send("m_json_pet_free.php", {{"p_idx", "1"}})["result"], "0");  // once
    EXPECT_EQ(guest.Send("m_json_pet_free.php", {{"p_idx", "2"}})["result"], "0");  // no trial
    auto info = guest.Send("m_json_gameinfo.php", {});
    EXPECT_EQ(info["user"]["pet_free"], json::array({"1"}));

    auto spin = guest.Send("m_json_spin.php", {{"spin_type", "1"}, {"charge", "0"}});
    // result is a number in the spin, token shop and welcome answers but a string in the pet ones.
    // A JSON number never equals a string, so the expectations differ on purpose.
    EXPECT_EQ(spin["result"], 1);
    EXPECT_GT(spin["cool_time"].get<int64_t>(), 0);
    // The free spin is refused while the cool_time just reported is running.
    EXPECT_EQ(guest.Send("m_json_spin.php", {{"spin_type", "1"}, {"charge", "0"}})["result"], 0);

    // A fixed balance makes the sums below independent of what the spin did: the product costs 5,
    // so 6 leaves 1, a second purchase fails, and the ad's single token makes 2.
    ASSERT_EQ(server.Execute("UPDATE players SET ticket=6"), 1);
    auto shop = guest.Send("m_json_token_shop.php", {{"product_id", "1"}, {"pt", "buy"}});
    EXPECT_EQ(shop["result"], 1);
    EXPECT_EQ(shop["ticket"], 1);
    EXPECT_EQ(guest.Send("m_json_token_shop.php", {{"product_id", "1"}, {"pt", "buy"}})["result"], 0);

    auto ad = guest.Send("m_json_ad_reward.php", {{"reward_id", "1"}, {"ad_watched", "1"}});
    EXPECT_EQ(ad["ca_command"], "");
    EXPECT_EQ(ad["ticket"], 2);

    EXPECT_EQ(guest.Send("m_json_welcome.php", {{"ad_show", "0"}})["result"], 0);  // not due
    // Eight days later the guest logs in again, and only then does the profile announce the
    // welcome reward. It can be claimed once.
    ASSERT_TRUE(server.SetClockOffset(8 * 86400));
    guest.Login();
    EXPECT_EQ(guest.Send("m_json_gameinfo.php", {})["welcome"], 1);
    auto welcome = guest.Send("m_json_welcome.php", {{"ad_show", "1"}});
    EXPECT_EQ(welcome["result"], 1);
    EXPECT_EQ(guest.Send("m_json_welcome.php", {{"ad_show", "1"}})["result"], 0);
}

TEST_F(StandinPlayerTest, FriendsSendAndReceiveGifts) {
    StandinSession ann(server, "FACEBOOK", "fb-ann", "token-ann");
    StandinSession bob(server, "FACEBOOK", "fb-bob", "token-bob");
    ann.Login();
    bob.Login();
    // Bob asks Ann for a life, Ann sends lives and a key and tokens to Bob.
    EXPECT_EQ(bob.Send("m_json_gift_send.php", {{"action_type", "req"}, {"send_type", "heart"}, {"s_uid", "fb-ann"}})
                  ["send_uid"],
              json::array({"fb-ann"}));
    auto annMessages = ann.Send("m_json_message.php", {});
    // s_uid names the receiver in a request, and send_uid names the sender in the message that
    // arrives.
    ASSERT_EQ(annMessages["msg"].size(), 1u);
    EXPECT_EQ(annMessages["msg"][0]["action"], "req");
    EXPECT_EQ(annMessages["msg"][0]["send_uid"], json::array({"fb-bob"}));
    // Sending the heart also settles Bob's request for one, which is why Ann's list is empty
    // afterwards.
    for (const char* type : {"heart", "key", "ticket"})
        ann.Send("m_json_gift_send.php", {{"action_type", "send"}, {"send_type", type}, {"s_uid", "fb-bob"}});
    EXPECT_TRUE(ann.Send("m_json_message.php", {})["msg"].empty());  // the request was answered
    auto bobInfo = bob.Send("m_json_gameinfo.php", {});
    EXPECT_EQ(bobInfo["user"]["info"]["message"], "3");
    EXPECT_EQ(bob.Send("m_json_message.php", {})["msg"].size(), 3u);

    auto tokens = bob.Send("m_json_gift_get.php", {{"action_type", "rev"}, {"send_type", "ticket"}, {"s_uid", "fb-ann"}});
    EXPECT_EQ(tokens["myinfo"]["ticket"], "5");
    auto key = bob.Send("m_json_gift_get.php", {{"action_type", "rev"}, {"send_type", "key"}, {"s_uid", "fb-ann"}});
    EXPECT_EQ(key["game_zone"]["key_cnt"], "1");
    // A key from a friend fills its slot with the friend's uid, where a key earned by waiting
    // shows "-1".
    EXPECT_EQ(key["game_zone"]["send_uid"][0], "fb-ann");
    // A gift nobody sent is not received.
    auto twice = bob.Send("m_json_gift_get.php", {{"action_type", "rev"}, {"send_type", "ticket"}, {"s_uid", "fb-ann"}});
    // The first call used up the gift, so the balance stays at 5 when it is asked for again.
    EXPECT_EQ(twice["myinfo"]["ticket"], "5");
    EXPECT_EQ(bob.Send("m_json_message.php", {})["msg"].size(), 1u);  // the heart is left

    ann.GameData({{"pt", "ge"}, {"gid", "1"}, {"result", "1"}, {"result_reason", "1"}, {"score", "900"}});
    bob.GameData({{"pt", "ge"}, {"gid", "1"}, {"result", "1"}, {"result_reason", "1"}, {"score", "1500"}});
    auto rank = ann.Send("m_json_game_rank.php", {{"gid", "1"}, {"app_users", "fb-bob,fb-ann"}});
    ASSERT_EQ(rank["rank"].size(), 2u);
    EXPECT_EQ(rank["rank"][0]["uid"], "fb-bob");
    EXPECT_EQ(rank["rank"][0]["score"], "1500");
    auto friends = ann.Send("m_json_gameinfo.php", {{"app_users", "fb-bob"}});
    ASSERT_EQ(friends["user"]["app_friends"].size(), 1u);
    // Bob's win on level 1 moved him on to level 2, and Ann sees that through the friends list.
    EXPECT_EQ(friends["user"]["app_friends"][0]["gid"], "2");

    EXPECT_EQ(ann.Send("m_json_invite.php", {{"ids", "fb-x,fb-y"}})["ca_command"], "");
    EXPECT_EQ(server.Query("SELECT ids FROM invites")[0]["ids"], "fb-x,fb-y");
    // A guest has no friends layer.
    EXPECT_TRUE(guest.Send("m_json_message.php", {})["msg"].empty());
}

TEST(StandinDeletionTest, DeletionKeepsAGracePeriod) {
    StandinServer::Options options;
    // A grace period of one hour, set here so that the clock offsets below can land clearly inside
    // it and just past it.
    options.deletionGraceSeconds = 3600;
    StandinServer server(options);
    ASSERT_TRUE(server.Ok()) << server.Error();
    StandinSession guest(server, "DEVICE", "guest-del");
    guest.Login();
    // The last argument, false, sends the request without a signed key: the deletion state can be
    // asked for without a valid login.
    auto chk = [&] {
        return guest.Send("m_json_set_withdraw.php",
                          {{"withdraw_mode", "chk"}, {"chk_provider", "DEVICE"}, {"chk_identifier", "guest-del"}},
                          false);
    };
    EXPECT_EQ(chk()["return_code"], "0");
    auto set = guest.Send("m_json_set_withdraw.php", {{"withdraw_mode", "set"}, {"guest_identifier", "guest-del"}});
    EXPECT_EQ(set["return_code"], "0");
    ASSERT_TRUE(server.SetClockOffset(600));
    auto pending = chk();
    // The clock moved 600 s (and a moment of real time) since the request.
    auto remain = [](const json& j) { return std::atoi(j["remain_sec"].get<std::string>().c_str()); };
    EXPECT_EQ(pending["return_code"], "3001");
    // 3600 - 600 leaves 3000 s. Real time may take a little more, so up to 10 s less is accepted.
    EXPECT_LE(remain(pending), 3000);
    EXPECT_GE(remain(pending), 2990);
    auto login = guest.Login();
    // During the grace period a login is refused with its own code and the same countdown, but the
    // account still exists and the deletion can be withdrawn.
    EXPECT_EQ(login["ca_command"], "10007");
    EXPECT_LE(remain(login), 3000);
    EXPECT_GE(remain(login), 2990);

    EXPECT_EQ(guest.Send("m_json_set_withdraw.php", {{"withdraw_mode", "rmv"}, {"guest_identifier", "guest-del"}},
                         false)["return_code"],
              "0");
    EXPECT_EQ(chk()["return_code"], "0");
    EXPECT_EQ(guest.Login()["ca_command"], "");

    // Once the grace period is over the account is gone; a login starts afresh.
    guest.Send("m_json_set_withdraw.php", {{"withdraw_mode", "set"}, {"guest_identifier", "guest-del"}});
    // The second request was made at offset 600, so its grace period ends at 600 + 3600; this is
    // one second later.
    ASSERT_TRUE(server.SetClockOffset(600 + 3601));
    EXPECT_EQ(chk()["return_code"], "0");
    EXPECT_EQ(server.Query("SELECT id FROM accounts").size(), 0u);
    EXPECT_EQ(guest.Login()["is_first_login"], "1");
}

}  // namespace
