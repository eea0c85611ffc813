// The stand-in game server itself, over real HTTPS on loopback: login and
// signed keys, the order counter, the fault switch, tables by version, map
// rows, the version check and the admin endpoints.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>

#include "net/standin/StandinSession.h"
#include "support/StandinServer.h"

namespace {

std::string Gunzip(const std::string& data) {
    z_stream zs{};
    // 15 is zlib's largest window, and adding 16 makes it accept the gzip format only, so a body
    // that is not gzip fails instead of passing by chance.
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return {};
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[4096];
    int rc = Z_OK;
    // Each round empties up to 4096 bytes into out. The loop also ends on truncated input: with
    // nothing left to read, inflate returns Z_BUF_ERROR, not Z_OK.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof(buffer);
        rc = inflate(&zs, Z_NO_FLUSH);
        // avail_out is the space left unused, so the difference is what this round really
        // produced.
        out.append(buffer, sizeof(buffer) - zs.avail_out);
    }
    inflateEnd(&zs);
    // Output gathered before an error is thrown away, so half a body cannot pass for an answer.
    return rc == Z_STREAM_END ? out : std::string();
}

class StandinProtocolTest : public ::testing::Test {
protected:
    // Only the server is checked here. The tests log in themselves, since many of them depend on
    // which identity does so and count the accounts that result.
    void SetUp() override { ASSERT_TRUE(server.Ok()) << server.Error(); }
    StandinServer server;
};

TEST_F(StandinProtocolTest, GuestLoginCreatesTheAccountAndIssuesAKey) {
    StandinSession guest(server, "DEVICE", "guest-a");
    auto answer = guest.Login();
    EXPECT_EQ(answer["ca_command"], "");
    // The first request goes out with order 100, and network_result names the order to use next.
    EXPECT_EQ(answer["network_result"], "101");
    EXPECT_EQ(answer["is_first_login"], "1");
    EXPECT_EQ(answer["user_data"]["type"], "guest");
    const std::string key = answer["ca_mobile_auth"]["signed_key"];
    EXPECT_GE(key.size(), 32u);
    EXPECT_EQ(answer["user_data"]["signed_key"], key);
    EXPECT_EQ(answer["max_game_map"].get<int>(), 500);
    // The flag stays false when the table is not listed at all, so a missing entry fails just as a
    // wrong version does.
    bool mapVersion = false;
    for (const auto& pair : answer["data_version_info"])
        if (pair[0] == "spec_game_map_m") mapVersion = pair[1] == "9100";
    EXPECT_TRUE(mapVersion);

    auto rows = server.Query("SELECT provider, identifier, uid, signed_key_hash FROM accounts");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["provider"], "DEVICE");
    EXPECT_EQ(rows[0]["identifier"], "guest-a");
    // Only a hash of the key is kept.
    EXPECT_EQ(rows[0]["signed_key_hash"].get<std::string>().size(), 64u);
    EXPECT_NE(rows[0]["signed_key_hash"], key);

    // A second login is the same account with a fresh key.
    auto again = guest.Login();
    EXPECT_EQ(again["is_first_login"], "0");
    // The uid stays the same while the key is replaced: logging in again renews the access, not
    // the account.
    EXPECT_EQ(again["user_data"]["uid"], answer["user_data"]["uid"]);
    EXPECT_NE(again["ca_mobile_auth"]["signed_key"], key);
    EXPECT_EQ(server.Query("SELECT id FROM accounts").size(), 1u);
}

TEST_F(StandinProtocolTest, AccountsAreKeyedByProviderAndIdentifier) {
    StandinSession device(server, "DEVICE", "same-id");
    StandinSession social(server, "FACEBOOK", "same-id", "token-1");
    StandinSession apple(server, "APPLE", "same-id");
    // (An Apple id logs in once a sign-in proved it: see AppleSignInTest.)
    ASSERT_EQ(server.Execute("INSERT INTO apple_proven_users (user_id, proven_at) VALUES ('same-id', 0)"), 1);
    // The row inserted above has to be there before the Apple login, which would otherwise be
    // refused with 10002.
    auto a = device.Login(), b = social.Login(), c = apple.Login();
    EXPECT_NE(a["user_data"]["uid"], b["user_data"]["uid"]);
    EXPECT_NE(b["user_data"]["uid"], c["user_data"]["uid"]);
    EXPECT_EQ(b["user_data"]["type"], "fb");
    EXPECT_EQ(c["user_data"]["type"], "apple");
    // One identifier under three providers makes three accounts; a lookup by identifier alone
    // would merge them.
    EXPECT_EQ(server.Query("SELECT id FROM accounts").size(), 3u);
}

TEST_F(StandinProtocolTest, LoginRefusesWhatNamesNoAccount) {
    // Two kinds of refusal: 10001 when the identifier is empty or the provider unknown, and 10002
    // when the provider asks for proof that is missing, a token for Facebook or an earlier proven
    // sign-in for Apple.
    struct Case {
        const char* provider;
        const char* identifier;
        const char* token;
        const char* code;
    } cases[] = {{"DEVICE", "", "", "10001"},
                 {"SOMETHING", "x", "", "10001"},
                 {"FACEBOOK", "fb-1", "", "10002"},
                 {"APPLE", "apple-never-signed-in", "", "10002"}};
    for (const auto& c : cases) {
        StandinSession s(server, c.provider, c.identifier, c.token);
        EXPECT_EQ(s.Login()["ca_command"], c.code) << c.provider << " / " << c.identifier;
    }
    // A refused login must not leave an account behind.
    EXPECT_EQ(server.Query("SELECT id FROM accounts").size(), 0u);
}

TEST_F(StandinProtocolTest, SignedKeyIsCheckedOnEveryCommandButLoginAndDeletion) {
    StandinSession guest(server, "DEVICE", "guest-k");
    guest.Login();
    const std::string key = guest.SignedKey();
    // None leaves the field out of the form altogether, whereas Wrong sends a key that does not
    // match.
    enum class Key { None, Wrong, Right };
    struct Case {
        const char* script;
        Key key;
        bool served;
    } cases[] = {
        {"m_json_gameinfo.php", Key::None, false},       {"m_json_gameinfo.php", Key::Wrong, false},
        {"m_json_gameinfo.php", Key::Right, true},        {"m_json_game_data.php", Key::None, false},
        {"m_json_exchange_honey.php", Key::Wrong, false}, {"m_json_message.php", Key::None, false},
        {"m_json_set_withdraw.php", Key::None, true},     {"m_json_verify_identifier.php", Key::None, true},
    };
    for (const auto& c : cases) {
        // A separate session for each case, under the same identity but without a login. Logging
        // in would issue a new key, and the one kept in key would no longer be the right one.
        StandinSession s(server, "DEVICE", "guest-k");
        s.SetOrder(guest.Order());
        s.SetSignedKey(c.key == Key::Wrong ? "wrong" : key);
        // For None the session still holds the right key; the last argument keeps it from being
        // sent.
        auto answer = s.Send(c.script, {{"withdraw_mode", "chk"}}, c.key != Key::None);
        ASSERT_TRUE(answer.contains("network_result")) << c.script;
        // A bad key is reported through network_result "-1" while ca_command stays empty, so it
        // looks different from a command code.
        EXPECT_EQ(answer["ca_command"], "") << c.script;
        if (c.served) {
            EXPECT_NE(answer["network_result"], "-1") << c.script;
            // Only a served request uses up its order, so only then does the guest's counter move
            // on. After a refusal the next case sends the same number again.
            guest.SetOrder(s.Order());
        } else {
            EXPECT_EQ(answer["network_result"], "-1") << c.script;
        }
    }
    // Three requests without a key and two with a wrong one. The two commands that are served
    // without a key are not logged as failures.
    EXPECT_EQ(server.Query("SELECT command FROM requests WHERE signed_key_ok=0").size(), 5u);
    // A login always goes without a key.
    StandinSession again(server, "DEVICE", "guest-k");
    EXPECT_EQ(again.Login()["ca_command"], "");
    EXPECT_NE(again.SignedKey(), key);
}

TEST_F(StandinProtocolTest, OrderCounterAnswersTheNextOrderAndRecordsMismatches) {
    StandinSession guest(server, "DEVICE", "guest-o");
    EXPECT_EQ(guest.Login()["network_result"], "101");
    EXPECT_EQ(guest.Send("m_json_gameinfo.php", {})["network_result"], "102");
    EXPECT_EQ(guest.Send("m_json_gameinfo.php", {})["network_result"], "103");
    // A client that lost count is served and answered past the larger order.
    guest.SetOrder(150);
    // The next order is one more than the larger of the order sent and the order expected. Sent
    // 150 with 103 expected gives 151; sent 120 with 151 expected gives 152. The count therefore
    // never goes back, even for a client that is behind.
    EXPECT_EQ(guest.Send("m_json_gameinfo.php", {})["network_result"], "151");
    guest.SetOrder(120);
    EXPECT_EQ(guest.Send("m_json_gameinfo.php", {})["network_result"], "152");
    auto rows = server.Query("SELECT order_sent, order_expected, order_ok FROM requests ORDER BY id");
    // The login and four profile requests, so rows[3] and rows[4] are the two with a wrong order.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]["order_ok"], 1);
    EXPECT_EQ(rows[2]["order_ok"], 1);
    EXPECT_EQ(rows[3]["order_sent"], 150);
    EXPECT_EQ(rows[3]["order_expected"], 103);
    EXPECT_EQ(rows[3]["order_ok"], 0);
    EXPECT_EQ(rows[4]["order_ok"], 0);
    EXPECT_EQ(server.Query("SELECT next_order FROM accounts")[0]["next_order"], 152);
}

TEST_F(StandinProtocolTest, RequestLogKeepsFieldOrderAndRedactsSecrets) {
    StandinSession social(server, "FACEBOOK", "fb-77", "secret-token");
    social.Login();
    social.Send("m_json_gameinfo.php", {{"app_users", ""}, {"ingame_items", "0,0,0,0,0"}});
    auto rows = server.Query("SELECT field_names, form FROM requests WHERE command='gameinfo'");
    ASSERT_EQ(rows.size(), 1u);
    // The caller's own fields come first and those added by the session follow, with order last.
    // The log has to keep the sequence in which they arrived, not a sorted one.
    EXPECT_EQ(rows[0]["field_names"],
              "app_users,ingame_items,identifier,device_id,device,userversion,provider,access_token,zip,signed_key,"
              "order");
    const std::string form = rows[0]["form"];
    EXPECT_EQ(form.find("secret-token"), std::string::npos);
    EXPECT_EQ(form.find(social.SignedKey()), std::string::npos);
    // The marker shows that the secret fields are kept with their values replaced, and were not
    // simply dropped from the log.
    EXPECT_NE(form.find("<redacted>"), std::string::npos);
}

TEST_F(StandinProtocolTest, EachFaultAnswersAsNamed) {
    StandinSession guest(server, "DEVICE", "guest-f");
    guest.Login();
    // In the two expected strings nullptr skips the check, while an empty string demands an empty
    // value. The result faults use this: they set network_result and leave ca_command empty.
    struct Case {
        const char* fault;
        int status;             // 0: no answer at all
        const char* caCommand;  // nullptr: not checked
        const char* networkResult;
        bool json;
    } cases[] = {
        {"ca:10001", 200, "10001", nullptr, true},   {"ca:10006", 200, "10006", nullptr, true},
        {"ca:10007", 200, "10007", nullptr, true},   {"ca:20001", 200, "20001", nullptr, true},
        {"ca:20008", 200, "20008", nullptr, true},   {"ca:30002", 200, "30002", nullptr, true},
        {"ca:99999", 200, "99999", nullptr, true},   {"ca:abc", 200, "abc", nullptr, true},
        {"result:0", 200, "", "0", true},            {"result:-1", 200, "", "-1", true},
        {"http:504", 504, nullptr, nullptr, false},  {"http:500", 500, nullptr, nullptr, false},
        {"malformed", 200, nullptr, nullptr, false}, {"drop", 0, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        // The form is posted directly so that the raw status and body can be seen. Order 100 is
        // already used up by the login, but a wrong order does not stop a request from being
        // answered.
        auto res = server.PostForm("m_json_gameinfo.php",
                                   {{"identifier", "guest-f"}, {"provider", "DEVICE"},
                                    {"signed_key", guest.SignedKey()}, {"order", "100"}},
                                   {{"X-Standin-Fault", c.fault}});
        if (c.status == 0) {
            // With a dropped connection there is no response at all, and the result converts to
            // false.
            EXPECT_FALSE(res) << c.fault;
            continue;
        }
        ASSERT_TRUE(res) << c.fault;
        EXPECT_EQ(res->status, c.status) << c.fault;
        // With exceptions switched off, text that does not parse gives a discarded value, which
        // the malformed and http cases expect.
        auto j = nlohmann::json::parse(res->body, nullptr, false);
        EXPECT_EQ(!j.is_discarded(), c.json) << c.fault << ": " << res->body;
        if (!c.json) continue;
        if (c.caCommand) {
            EXPECT_EQ(j["ca_command"], c.caCommand) << c.fault;
        }
        if (c.networkResult) {
            EXPECT_EQ(j["network_result"], c.networkResult) << c.fault;
        }
        if (std::string(c.fault) == "ca:10007") {
            // The fault gives a remaining time of 14 days, 1209600 s, as a string.
            EXPECT_EQ(j["remain_sec"], std::to_string(14 * 24 * 3600));
        }
        if (c.caCommand && std::string(c.caCommand) != "") {
            // An answer with a command code must not carry any profile data beside it.
            EXPECT_FALSE(j.contains("user")) << c.fault;
        }
    }
}

TEST_F(StandinProtocolTest, GzipAndPlainAnswers) {
    StandinSession guest(server, "DEVICE", "guest-z");
    guest.Login();
    for (const char* fault : {"gzip:on", "gzip:off"}) {
        auto res = server.PostForm("m_json_gameinfo.php",
                                   {{"identifier", "guest-z"}, {"provider", "DEVICE"},
                                    {"signed_key", guest.SignedKey()}, {"order", std::to_string(guest.Order())}},
                                   {{"X-Standin-Fault", fault}});
        ASSERT_TRUE(res);
        const bool gzip = std::string(fault) == "gzip:on";
        // The body arrives still compressed in this request, so the test unpacks it itself. For
        // gzip:off it must be readable as it is.
        std::string text = gzip ? Gunzip(res->body) : res->body;
        auto j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << fault;
        EXPECT_EQ(j["ca_command"], "");
        EXPECT_TRUE(j["user"].contains("info"));
        // get_header_value returns an empty string for a missing header, so the plain answer must
        // not name an encoding.
        EXPECT_EQ(res->get_header_value("Content-Encoding"), gzip ? "gzip" : "");
        // The post went round the session, so the next order is copied back into it; the second
        // round sends guest.Order() again.
        guest.SetOrder(std::atoi(j["network_result"].get<std::string>().c_str()));
    }
}

TEST_F(StandinProtocolTest, SlowAnswerTakesItsTime) {
    StandinSession guest(server, "DEVICE", "guest-s");
    guest.Login();
    auto start = std::chrono::steady_clock::now();
    auto answer = guest.Send("m_json_gameinfo.php", {}, true, {{"X-Standin-Fault", "slow:300"}});
    auto elapsed = std::chrono::steady_clock::now() - start;
    // Only the lower bound is checked, as an upper one would depend on how busy the machine is.
    EXPECT_GE(elapsed, std::chrono::milliseconds(300));
    EXPECT_EQ(answer["ca_command"], "");
    EXPECT_TRUE(answer.contains("user"));
}

TEST_F(StandinProtocolTest, ArmedFaultsServeTheNextRequestsOfTheirCommand) {
    StandinSession guest(server, "DEVICE", "guest-arm");
    guest.Login();
    // The count is used up only by requests of the named command. The game_data request in between
    // gets 200, and both 504 answers are still to come.
    ASSERT_TRUE(server.ArmFault("http:504", 2, "gameinfo"));
    guest.Send("m_json_game_data.php", {{"game_data", R"([{"pt":"gs","gid":"1"}])"}});
    EXPECT_EQ(guest.LastStatus(), 200);  // another command is not touched
    guest.Send("m_json_gameinfo.php", {});
    EXPECT_EQ(guest.LastStatus(), 504);
    guest.Send("m_json_gameinfo.php", {});
    EXPECT_EQ(guest.LastStatus(), 504);
    auto answer = guest.Send("m_json_gameinfo.php", {});
    EXPECT_EQ(guest.LastStatus(), 200);
    EXPECT_TRUE(answer.contains("user"));

    // Several faults can be armed together, separated by commas. With no command named, the next
    // request takes them, here a profile request.
    ASSERT_TRUE(server.ArmFault("result:-1,gzip:off", 1));
    EXPECT_EQ(guest.Send("m_json_gameinfo.php", {})["network_result"], "-1");
    // Five are armed and cleared before any request could use one, so the next answer is normal.
    ASSERT_TRUE(server.ArmFault("ca:10003", 5));
    ASSERT_TRUE(server.ClearFaults());
    EXPECT_EQ(guest.Send("m_json_gameinfo.php", {})["ca_command"], "");
    EXPECT_FALSE(server.ArmFault("nonsense", 1)) << "an unknown fault is refused";
}

TEST_F(StandinProtocolTest, CommandCodesAndResultZeroUseUpTheOrderButMinusOneDoesNot) {
    StandinSession guest(server, "DEVICE", "guest-oc");
    guest.Login();  // next 101
    ASSERT_TRUE(server.ArmFault("ca:10001", 1));
    // The request with order 101 was answered with a command code and still counted, so the next
    // order is 102.
    EXPECT_EQ(guest.Send("m_json_gameinfo.php", {})["network_result"], "102");
    ASSERT_TRUE(server.ArmFault("result:0", 1));
    guest.Send("m_json_gameinfo.php", {});
    // The answer to order 102 carried "0" in place of the next order, so the test moves the
    // session on to 103 by hand.
    guest.SetOrder(guest.Order() + 1);  // the game counts a dropped record
    ASSERT_TRUE(server.ArmFault("result:-1", 1));
    guest.Send("m_json_gameinfo.php", {});
    // The "-1" answer did not use up order 103. It is sent again here, accepted as expected, and
    // answered with 104.
    EXPECT_EQ(guest.Send("m_json_gameinfo.php", {})["network_result"], "104");
    auto rows = server.Query("SELECT order_ok FROM requests WHERE command='gameinfo' ORDER BY id");
    // Rows with a null order_ok are passed over because no order was judged for them; every other
    // one must have matched.
    for (const auto& r : rows)
        if (!r["order_ok"].is_null()) {
            EXPECT_EQ(r["order_ok"], 1);
        }
}

TEST_F(StandinProtocolTest, TablesAreServedWhenTheLocalVersionIsOlder) {
    StandinSession guest(server, "DEVICE", "guest-t");
    guest.Login();
    // A table is sent only when the client's version is older than the server's: the entries at
    // 9000 are served, while the one at 9100 and the one at 9200 are not.
    nlohmann::json stale{{"spec_option", 9000},         {"spec_game_zone_m", 9000}, {"spec_item_m", 9100},
                         {"spec_honey_price", 9000},    {"spec_pet_m", 9000},       {"spec_pet_level_m", 9200},
                         {"spec_token_price_m", 9000}};
    auto answer = guest.Send("m_json_schema_data.php", {{"schema", "1"}, {"data_version", stale.dump()}});
    ASSERT_TRUE(answer.contains("data"));
    const auto& data = answer["data"];
    EXPECT_TRUE(data.contains("spec_option"));
    EXPECT_TRUE(data.contains("spec_game_zone_m"));
    EXPECT_FALSE(data.contains("spec_item_m"));
    EXPECT_FALSE(data.contains("spec_daily_reward_m"));  // not asked for
    EXPECT_FALSE(data.contains("spec_game_map_m"));      // map rows come by game_map
    // Positional rows: the gate's sixth column is its waiting time.
    const auto& gate1 = data["spec_game_zone_m"][0];
    // The size is checked first because the columns are then read by position.
    ASSERT_EQ(gate1.size(), 7u);
    EXPECT_EQ(gate1[0], "1");
    EXPECT_EQ(gate1[3], "3");
    EXPECT_EQ(gate1[5], "1800");
    EXPECT_EQ(gate1[6], "5");
    EXPECT_EQ(data["spec_token_price_m"][0], nlohmann::json::array({"1", "1", "10", "1"}));
    const auto& statics = answer["static"];
    // Tables under "static" come as rows with named fields, unlike the positional rows under
    // "data". The client asks for spec_honey_price and finds it as spec_honey_price_m.
    EXPECT_TRUE(statics.contains("spec_honey_price_m"));
    EXPECT_EQ(statics["spec_honey_price_m"][0]["product_id"], "fz2_honey_60");
    EXPECT_EQ(statics["spec_pet_m"][0]["p_idx"], 1);
    EXPECT_FALSE(statics.contains("spec_pet_level_m"));
    EXPECT_TRUE(statics["respin"].contains("spec_respin"));

    auto none = guest.Send("m_json_schema_data.php", {{"schema", "1"}, {"data_version", "{}"}});
    EXPECT_TRUE(none["data"].empty());
    // A version list that does not parse is treated like an empty one: the command succeeds and
    // sends no tables.
    auto bad = guest.Send("m_json_schema_data.php", {{"schema", "1"}, {"data_version", "{not json"}});
    EXPECT_EQ(bad["ca_command"], "");
    EXPECT_TRUE(bad["data"].empty());
}

TEST_F(StandinProtocolTest, GameMapServesTheAskedRangeOfLevelRows) {
    StandinSession guest(server, "DEVICE", "guest-m");
    guest.Login();
    // Both ends of the range are included, so 350 to 500 is 151 rows. The range is cut to the
    // levels that exist, 1 to 500: 495 to 600 gives 6 rows, and -5 to 3 gives 3 starting at level
    // 1. A reversed range or one that is not numeric gives none.
    struct Case {
        const char* from;
        const char* to;
        size_t rows;
        const char* first;
    } cases[] = {{"1", "150", 150, "1"}, {"350", "500", 151, "350"}, {"1", "0", 0, nullptr},
                 {"495", "600", 6, "495"}, {"-5", "3", 3, "1"}, {"x", "y", 0, nullptr}};
    for (const auto& c : cases) {
        auto answer = guest.Send("m_json_game_map.php", {{"map_from", c.from}, {"map_to", c.to}});
        // The table's key has to be present even when no rows match.
        ASSERT_TRUE(answer.contains("spec_game_map_m")) << c.from;
        const auto& rows = answer["spec_game_map_m"];
        EXPECT_EQ(rows.size(), c.rows) << c.from << ".." << c.to;
        if (c.first && !rows.empty()) {
            EXPECT_EQ(rows[0][0], c.first);
            EXPECT_EQ(rows[0].size(), 14u);
        }
    }
}

TEST_F(StandinProtocolTest, VersionCheckAnswersWhatIsSet) {
    auto client = server.Client();
    auto res = client->Get("/frimpo2_m/m_json_version.php?device=android&version=1&userversion=1.0.0");
    ASSERT_TRUE(res);
    auto j = nlohmann::json::parse(res->body);
    EXPECT_EQ(j["state"], true);
    // The doubled backslash puts a backslash and the letter n into the message, two characters and
    // not a line break. They must come back unchanged.
    ASSERT_TRUE(server.SetVersionAnswer(false, "A new version\\nis out", "0"));
    res = client->Get("/frimpo2_m/m_json_version.php?device=android&version=1&userversion=1.0.0");
    ASSERT_TRUE(res);
    j = nlohmann::json::parse(res->body);
    EXPECT_EQ(j["state"], false);
    EXPECT_EQ(j["force_update"], "0");
    EXPECT_EQ(j["message"], "A new version\\nis out");
}

TEST_F(StandinProtocolTest, AdminQueryIsReadOnlyAndBindsParameters) {
    // The identifier holds quotes and a whole SQL statement. It has to survive both the login and
    // the bound ?1 below as plain text.
    StandinSession guest(server, "DEVICE", "it's'; DROP TABLE accounts;--");
    guest.Login();
    auto rows = server.Query("SELECT identifier FROM accounts WHERE identifier=?1",
                             {"it's'; DROP TABLE accounts;--"});
    ASSERT_EQ(rows.size(), 1u);
    auto client = server.Client();
    // The query endpoint refuses a statement that writes, and the count afterwards shows that the
    // account is still there. Changes go through Execute instead, which binds its parameters too.
    auto res = client->Post("/standin/query", R"({"sql":"DELETE FROM accounts"})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(server.Query("SELECT id FROM accounts").size(), 1u);
    EXPECT_EQ(server.Execute("UPDATE players SET honey=?1", {777}), 1);
    EXPECT_EQ(server.Query("SELECT honey FROM players")[0]["honey"], 777);
}

TEST_F(StandinProtocolTest, UnknownScriptsAndUnreadableFormsAreRefused) {
    auto res = server.PostForm("m_json_nothing.php", {{"a", "b"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    // The script is a known one here, so the 400 comes from the fault name the server does not
    // know.
    res = server.PostForm("m_json_gameinfo.php", {{"a", "b"}}, {{"X-Standin-Fault", "bogus"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    // A body above the limit is refused without a crash.
    std::string huge(5 * 1024 * 1024, 'x');
    res = server.PostForm("m_json_gameinfo.php", {{"app_users", huge}});
    // The server may close the connection while the 5 MiB body is still being sent, and then there
    // is no response to judge. If there is one, it must be an error.
    if (res) {
        EXPECT_GE(res->status, 400);
    }
    // And the server goes on serving.
    res = server.PostForm("m_json_nothing.php", {{"a", "b"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

TEST_F(StandinProtocolTest, MultipartFormsKeepTheirFieldOrder) {
    auto client = server.Client();
    // A multipart login in place of the usual form encoding. The two empty strings are the file
    // name and content type, left out because these are plain fields.
    httplib::MultipartFormDataItems items{{"bundle_id", "x", "", ""},   {"identifier", "mp-1", "", ""},
                                          {"device_id", "d", "", ""},   {"provider", "DEVICE", "", ""},
                                          {"zip", "0", "", ""},         {"order", "100", "", ""}};
    auto res = client->Post("/frimpo2_m/m_json_auth.php", items);
    ASSERT_TRUE(res);
    auto j = nlohmann::json::parse(res->body, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << res->body;
    EXPECT_EQ(j["network_result"], "101");
    auto rows = server.Query("SELECT field_names FROM requests");
    ASSERT_EQ(rows.size(), 1u);
    // The names are logged in the order the parts were sent; a container sorted by name would put
    // device_id before identifier.
    EXPECT_EQ(rows[0]["field_names"], "bundle_id,identifier,device_id,provider,zip,order");
}

}  // namespace
