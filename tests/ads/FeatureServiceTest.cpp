// The publisher's feature switches and traffic log against the stand-in ads
// backend over loopback HTTPS (one document answers both): what each answer
// lets through, the exchanges kept until the switches arrive, the error
// lines watched once they have, the redaction of every entry, the escaped
// query, and the answers that leave the service unloaded.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "ads/analytics/VoxtelFeature.h"
#include "app/util/Log.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/http/HttpSystem.h"
#include "support/HttpTestServer.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"

namespace {

using Json = nlohmann::ordered_json;

// The process id keeps test processes that run side by side from overwriting each other's
// document. The path is worked out once, so the server's option, WriteDocument and TearDown agree
// on it.
std::filesystem::path DocumentPath() {
    static const auto path = std::filesystem::temp_directory_path() /
                             ("feature_doc_" + std::to_string(::getpid()) + ".json");
    return path;
}

// Only the path is handed over when the server starts; the file itself is written later by each
// test, before its load.
StandinServer::Options WithDocument() {
    StandinServer::Options o;
    o.extraArgs = {"--ads-items", DocumentPath().string()};
    return o;
}

class FeatureServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        http_ = std::make_shared<engine::HttpSystem>();
        h_.AddSystem(http_);
        ASSERT_TRUE(standin_.Ok()) << standin_.Error();
    }
    void TearDown() override { std::filesystem::remove(DocumentPath()); }

    // The document's "res" (read again by the stand-in at every request).
    static void WriteDocument(const std::string& text) {
        // Truncating replaces the previous case's document whole, and the stream closes on return,
        // so the text is on disk before the next request reads it.
        std::ofstream out(DocumentPath(), std::ios::trunc);
        out << text;
    }
    std::shared_ptr<Voxtel::VoxtelFeature> Make(const std::string& uid, const std::string& name = "unknown") {
        Voxtel::VoxtelFeatureSettings settings;
        settings.liveUrl = settings.devUrl = standin_.BaseUrl() + "adsbackend/";
        settings.caFile = StandinServer::CaFile();
        settings.timeoutSeconds = 5.0;
        auto client = http_->ClientPtr();
        // The provider holds its own reference to the client, taken here, and does not reach back
        // into the fixture.
        auto feature = std::make_shared<Voxtel::VoxtelFeature>(settings, [client] { return client; });
        FZ2::Ports::VoxtelFeatureContext context;
        context.game = "fz2";
        context.uid = uid;
        context.id_device = "device-1";
        context.device = "Linux";
        context.version = "1.0.0";
        context.name = name;
        context.user_type = "guest";
        context.platform = "mobile";
        feature->INIT(context);
        return feature;
    }
    bool WaitFor(const std::function<bool()>& condition) {
        // The 20 seconds are a ceiling, well above the 5 second request time-out, so a request
        // that times out still comes back as an error and not as "no answer".
        return StepUntilReal(h_, condition, std::chrono::seconds(20));
    }
    // "loaded" or the error text.
    std::string Load(Voxtel::VoxtelFeature& feature) {
        // Stays empty until one of the two callbacks runs, which is how a load that never answers
        // is told apart from one that fails.
        std::optional<std::string> outcome;
        feature.LOAD_INFO([&] { outcome = "loaded"; }, [&](const std::string& e) { outcome = "error: " + e; });
        EXPECT_TRUE(WaitFor([&] { return outcome.has_value(); }));
        return outcome.value_or("no answer");
    }
    Json Entries(const std::string& uid) {
        // Filtering by player keeps the cases of one test apart, since they share a database. The
        // order by id makes the position of a row mean its order of arrival.
        return standin_.Query("SELECT endpoint, req, res, context FROM ab_timeline WHERE uid=?1 ORDER BY id", {uid});
    }
    // Steps until `count` entries of the player arrived, then a little more
    // (so that an entry too many would show).
    Json EntriesAfter(const std::string& uid, size_t count) {
        // With a count of 0 this is true at once, so for cases that expect nothing the loop below
        // is the whole test: 200 steps with half a millisecond between them, at least 0.1 s for a
        // stray entry to arrive.
        WaitFor([&] { return Entries(uid).size() >= count; });
        for (int i = 0; i < 200; ++i) {
            h_.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return Entries(uid);
    }
    static std::vector<std::string> Endpoints(const Json& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) out.push_back(row["endpoint"].get<std::string>());
        return out;
    }

    TempDataFolder data_;
    engine::Harness h_;
    StandinServer standin_{WithDocument()};
    std::shared_ptr<engine::HttpSystem> http_;
};

// One exchange before the answer, one after, one error line after: what
// reaches the service for each answer.
TEST_F(FeatureServiceTest, TheSwitchesDecideWhatReachesTheTrafficLog) {
    struct Case {
        const char* name;
        const char* document;
        const char* outcome;  // "loaded" or the start of the error
        std::vector<std::string> endpoints;
    };
    // An absent timeline and one that is not allowed both load but let nothing through. A switch
    // of the wrong type is not read as false: it fails the load, and the service stays unloaded.
    const std::vector<Case> cases = {
        {"no_timeline", R"({"monetization": {"items": {}}})", "loaded", {}},
        {"allow_false", R"({"timeline": {"allow": false, "aggressive": false}})", "loaded", {}},
        {"allow_true", R"({"timeline": {"allow": true, "aggressive": false}})", "loaded",
         {"https://game/before", "https://game/after", "client error"}},
        // The exchange after the answer is dropped without flushing; the
        // error line then flushes the kept one first.
        {"aggressive", R"({"timeline": {"allow": true, "aggressive": true}})", "loaded",
         {"https://game/before", "client error"}},
        {"malformed_switch", R"({"timeline": {"allow": "yes"}})", "error", {}},
        {"timeline_not_object", R"({"timeline": [true]})", "error", {}},
        {"not_json", "this is not json", "error", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDocument(c.document);
        // A fresh id for each case, such as "u-allow_true", so that rows sent by earlier cases do
        // not count.
        const std::string uid = std::string("u-") + c.name;
        auto feature = Make(uid);
        // Recorded before the switches are known, so it can only be kept. Whether it is ever sent
        // depends on the answer.
        feature->Record("https://game/before", Json{{"cmd", "before"}}, Json{{"network_result", 0}});
        EXPECT_EQ(feature->KeptCount(), 1u);
        const std::string outcome = Load(*feature);
        // rfind with position 0 tests for a prefix, so "error" matches whatever message follows
        // it, while "loaded" is the full text that Load returns.
        EXPECT_EQ(outcome.rfind(c.outcome, 0), 0u) << outcome;
        EXPECT_EQ(feature->IsLoaded(), std::string(c.outcome) == "loaded");
        feature->Record("https://game/after", Json{{"cmd", "after"}}, Json{{"network_result", 0}});
        Voxtel::Util::Log::Error("Something went wrong in " + std::string(c.name));
        // The error line goes out through Tick, so it has to run after the line is logged and
        // before the entries are counted.
        feature->Tick();
        const Json rows = EntriesAfter(uid, c.endpoints.size());
        EXPECT_EQ(Endpoints(rows), c.endpoints) << rows.dump(1);
        for (const auto& row : rows) {
            const auto context = Json::parse(row["context"].get<std::string>());
            EXPECT_EQ(context["uid"], uid);
            EXPECT_EQ(context["platform"], "mobile");
            // Make sets no server type; the service fills this one in itself.
            EXPECT_EQ(context["server_type"], "live");
            if (row["endpoint"] == "client error") {
                // The request, answer and context columns hold JSON as text, so each has to be
                // parsed again after the row is read.
                const auto req = Json::parse(row["req"].get<std::string>());
                EXPECT_EQ(req["log"], "Something went wrong in " + std::string(c.name));
                // An error line has no answer of its own, so the column holds an empty object.
                EXPECT_EQ(row["res"], "{}");
            }
        }
    }
}

// An error written before the switches arrived is never sent; one written
// while the service itself logs is not sent again.
TEST_F(FeatureServiceTest, ErrorsAreWatchedOnlyFromTheAnswerOn) {
    WriteDocument(R"({"timeline": {"allow": true, "aggressive": false}})");
    auto feature = Make("u-errors");
    Voxtel::Util::Log::Error("before the answer");
    ASSERT_EQ(Load(*feature), "loaded");
    // This tick comes before the second error on purpose: had the service queued the earlier line,
    // it would go out here and show up as an extra row.
    feature->Tick();
    Voxtel::Util::Log::Error("after the answer");
    Voxtel::Util::Log::Warning("only a warning");
    feature->Tick();
    const Json rows = EntriesAfter("u-errors", 1);
    // One row out of three logged lines: the first came too early and the warning is not an error.
    ASSERT_EQ(rows.size(), 1u) << rows.dump(1);
    EXPECT_EQ(Json::parse(rows[0]["req"].get<std::string>())["log"], "after the answer");
}

// Tokens, signed keys, receipts and signatures never leave the device, in an
// exchange (at any depth) or inside an error line.
TEST_F(FeatureServiceTest, NoSecretReachesTheTrafficLog) {
    WriteDocument(R"({"timeline": {"allow": true, "aggressive": false}})");
    auto feature = Make("u-secrets");
    ASSERT_EQ(Load(*feature), "loaded");
    // The secrets sit at different depths: inside PostData, and inside an object within an array
    // within another object. A redaction that looked only at the top level would miss them.
    const Json purchase = {{"cmd", "buy_credit"},
                           {"PostData", {{"access_token", "TOKEN-123"}, {"receipt", "RECEIPT-456"}}},
                           {"nested", {{"items", Json::array({{{"signature", "SIG-789"}}})}}}};
    const Json answer = {{"network_result", 0}, {"signed_key", "KEY-000"}, {"honey", 120}};
    feature->Record("https://game/m_json_buy_credit.php?access_token=TOKEN-123", purchase, answer);
    // The same secrets inside free text, once as a quoted JSON pair and once as key=value, because
    // an error line is not parsed JSON and needs both forms recognised.
    Voxtel::Util::Log::Error(R"(Login failed: {"access_token":"TOKEN-123"} auth_key=KEY-000)");
    feature->Tick();
    const Json rows = EntriesAfter("u-secrets", 2);
    ASSERT_EQ(rows.size(), 2u) << rows.dump(1);
    // Searching the dump of whole rows covers the endpoint column too, where the token was part of
    // the address's query.
    const std::string all = rows.dump();
    for (const char* secret : {"TOKEN-123", "RECEIPT-456", "SIG-789", "KEY-000"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in " << all;
    const auto req = Json::parse(rows[0]["req"].get<std::string>());
    // The value is replaced and the key stays, so the log still shows that a receipt was sent.
    EXPECT_EQ(req["PostData"]["receipt"], "<redacted>");
    // Plain values pass unchanged, so redacting everything would not pass this test.
    EXPECT_EQ(Json::parse(rows[0]["res"].get<std::string>())["honey"], 120);
}

// The query's values are escaped, so a name with "&" or "=" cannot add or
// change a pair; a second load after a successful one asks nothing.
TEST_F(FeatureServiceTest, TheQueryIsEscapedAndASecondLoadAnswersAtOnce) {
    WriteDocument(R"({"timeline": {"allow": true, "aggressive": false}})");
    // Unescaped, this name would end at "Bee " and bring in a second uid. Escaped, the space
    // becomes %20, & becomes %26 and = becomes %3D, so it stays one value.
    auto feature = Make("u-query", "Bee & Co=1&uid=other");
    ASSERT_EQ(Load(*feature), "loaded");
    // Looking the call up by "u-query" also shows that the server read the real player id and not
    // the "other" hidden in the name.
    const Json calls = standin_.Query("SELECT uid, query FROM ab_calls WHERE endpoint='loadInfo' AND uid=?1", {"u-query"});
    ASSERT_EQ(calls.size(), 1u) << standin_.Query("SELECT uid, query FROM ab_calls").dump(1);
    const std::string query = calls[0]["query"];
    // The comparison is on the raw query, so the order of the pairs counts: game, name, platform,
    // server_type and uid come first, then the remaining fields.
    EXPECT_EQ(query.rfind("game=fz2&name=Bee%20%26%20Co%3D1%26uid%3Dother&platform=mobile&server_type=live&uid=u-query", 0), 0u)
        << query;
    EXPECT_NE(query.find("&id_device=device-1&device=Linux&version=1.0.0&user_type=guest"), std::string::npos) << query;

    bool again = false;
    // The harness is not stepped before the check, so the callback must run inside LOAD_INFO
    // itself.
    feature->LOAD_INFO([&] { again = true; }, [](const std::string&) {});
    EXPECT_TRUE(again);
    // Once the switches are loaded, a further INIT leaves the context alone; the empty one passed
    // here does not wipe the player id.
    feature->INIT({});
    EXPECT_EQ(feature->Context().uid, "u-query");
    EXPECT_EQ(standin_.Query("SELECT 1 FROM ab_calls WHERE endpoint='loadInfo' AND uid='u-query'").size(), 1u);
}

// A hung service ends in the error callback after the time-out; nothing is
// loaded, and the exchanges stay kept (bounded).
TEST_F(FeatureServiceTest, AHungLoadEndsInAnErrorAndTheKeptListIsBounded) {
    WriteDocument(R"({"timeline": {"allow": true, "aggressive": false}})");
    // Holds back one answer for 3 seconds while the client below gives up after 0.5. The document
    // itself would load, so the error can come only from the delay.
    ASSERT_TRUE(standin_.ArmFault("slow:3000", 1, "ads_loadinfo"));
    Voxtel::VoxtelFeatureSettings settings;
    settings.liveUrl = standin_.BaseUrl() + "adsbackend/";
    settings.caFile = StandinServer::CaFile();
    settings.timeoutSeconds = 0.5;
    auto client = http_->ClientPtr();
    Voxtel::VoxtelFeature feature(settings, [client] { return client; });
    FZ2::Ports::VoxtelFeatureContext context;
    context.uid = "u-hung";
    context.game = "fz2";
    context.user_type = "guest";
    feature.INIT(context);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Load(feature).rfind("error", 0), 0u);
    // Ending before the 3 seconds are over shows that the time-out closed the load, and not the
    // late answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(feature.IsLoaded());

    engine::LogCapture log;
    // Five more than fit. The count stops at the limit, and the overflow is reported by one
    // warning in all, not one for each exchange dropped.
    for (size_t i = 0; i < Voxtel::VoxtelFeature::KeepLimit + 5; ++i)
        feature.Record("https://game/" + std::to_string(i), Json::object(), Json::object());
    EXPECT_EQ(feature.KeptCount(), Voxtel::VoxtelFeature::KeepLimit);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(FeatureDocument, ReadsTheSwitchesOrRefusesTheDocument) {
    struct Row {
        const char* body;
        bool ok;
        bool hasTimeline;
        bool allow;
        bool aggressive;
    };
    // A missing "aggressive" reads as false, and a null or absent timeline means no switches, yet
    // the document is accepted. It is refused when "res" is missing or not an object, when a
    // switch is not a boolean (1 is not true), or when the body is no JSON object.
    const Row rows[] = {
        {R"({"req": {}, "res": {"timeline": {"allow": true, "aggressive": true}}})", true, true, true, true},
        {R"({"res": {"timeline": {"allow": true}}})", true, true, true, false},
        {R"({"res": {"timeline": null}})", true, false, false, false},
        {R"({"res": {}})", true, false, false, false},
        {R"({"req": {}})", false, false, false, false},
        {R"({"res": "off"})", false, false, false, false},
        {R"({"res": {"timeline": {"allow": 1}}})", false, false, false, false},
        {"[1, 2]", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.body);
        std::string error;
        auto data = Voxtel::ReadFeatureDocument(r.body, error);
        ASSERT_EQ(data.has_value(), r.ok) << error;
        if (!data) {
            // A refusal must come with a reason, which is what a caller has to report.
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_EQ(data->timeline.has_value(), r.hasTimeline);
        // Without a timeline there are no switches to compare, and reading them would dereference
        // an empty optional.
        if (!r.hasTimeline) continue;
        EXPECT_EQ(data->timeline->allow, r.allow);
        EXPECT_EQ(data->timeline->aggressive, r.aggressive);
    }
}

}  // namespace
