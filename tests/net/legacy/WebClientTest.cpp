// The old web client, the share follow-up and the XML poster against
// loopback servers, on the harness's stepped clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/BuildSet.h"
#include "app/settings/StaticSet.h"
#include "engine/core/Harness.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpSystem.h"
#include "net/legacy/LegacyGlobals.h"
#include "net/legacy/Protocol_opengraph.h"
#include "net/legacy/WebClient.h"
#include "net/legacy/c_network.h"
#include "net/legacy/c_xml.h"
#include "platform/fakes/FakePlatform.h"
#include "support/HttpTestServer.h"
#include "support/TempDataFolder.h"

using namespace FZ2::Legacy;

namespace {

// Packs a text as gzip in memory, in one call. The same text gives the same bytes each time, and
// one test relies on this when it compares an answer that was not unpacked with a second call.
std::string Gzip(const std::string& text) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
    // format.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the result can take, so a single deflate with Z_FINISH
    // is enough and no output loop is needed.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    // next_in may be declared without const, hence the cast; deflate only reads the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Records the progress messages it is sent.
class ProgressProbe : public engine::Component {
public:
    std::vector<int> values;

protected:
    void Awake() override {
        // The message name must match the one given to WebClient::Request. The argument has to
        // hold an int, or std::any_cast throws.
        RegisterMessage("OnProgress",
                        [this](const engine::MessageArg& arg) { values.push_back(std::any_cast<int>(arg)); });
    }
};

// Sets up a loopback server with one route for each behaviour, a harness whose clock moves only
// when stepped, a probe for progress messages and the web client. The legacy classes keep their
// state in statics, so these are reset before and after each test.
class LegacyWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Clear();
        server_.Server().Post("/api", [this](const httplib::Request& req, httplib::Response& res) {
            ++posts_;
            lastBody_ = req.body;
            // The answer repeats the name field, so a test can tell which request it belongs to.
            res.set_content("answer:" + req.get_param_value("name"), "text/plain");
        });
        server_.Server().Post("/gz", [](const httplib::Request&, httplib::Response& res) {
            // The body is packed but no content encoding is declared, so the bytes arrive still
            // packed and the legacy code has to unpack them itself.
            res.set_content(Gzip("<R coin=\"321\"/>"), "application/octet-stream");
        });
        server_.Server().Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can see that the request has arrived while its
            // answer is still held back.
            ++posts_;
            // Holds the answer until ReleaseHeld is called or the time is up.
            server_.Hold(std::chrono::seconds(20));
            res.set_content("too late", "text/plain");
        });
        server_.Server().Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server_.Server().Get("/share", [this](const httplib::Request& req, httplib::Response& res) {
            // Without a "to" parameter the link leads to this server's own /og. A "to" that is
            // present but empty gives an empty link, which one test uses.
            std::string url = req.has_param("to") ? req.get_param_value("to") : server_.Url("/og");
            res.set_content(nlohmann::json{{"url", url}}.dump(), "application/json");
        });
        server_.Server().Get("/sharegz", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(Gzip(nlohmann::json{{"url", server_.Url("/og")}}.dump()), "application/octet-stream");
        });
        server_.Server().Post("/og", [this](const httplib::Request& req, httplib::Response& res) {
            ++ogPosts_;
            lastBody_ = req.body;
            res.set_content("{}", "application/json");
        });
        ASSERT_TRUE(server_.Start());
        harness_.AddSystem(std::make_shared<engine::HttpSystem>());
        probeObject_ = harness_.CreateObject("Progress");
        probe_ = probeObject_->AddComponent<ProgressProbe>();
        web_ = harness_.CreateObject("Web")->AddComponent<WebClient>();
        // Each test begins with the legacy statics in their starting state, whatever ran before
        // it.
        c_gv::Reset();
        c_xml::Reset();
        c_network::Reset();
    }
    void TearDown() override {
        // A handler may still be waiting in Hold; letting it go first keeps the server's shutdown
        // from waiting for it.
        server_.ReleaseHeld();
        engine::Settings::Clear();
        c_gv::Reset();
        c_xml::Reset();
        c_network::Reset();
        // One test turns this switch off, and the later ones expect packed answers to be unpacked.
        StaticSet::PacketCompressd = true;
    }
    // The client belongs to the HttpSystem, so this works only after SetUp has added that system.
    engine::HttpClient& Http() { return harness_.GetEngine().GetSystem<engine::HttpSystem>()->Client(); }

    // Members are destroyed in reverse order of declaration, so this one has to stay above
    // harness_.
    HttpTestServer server_;  // outlives the harness's HTTP client
    engine::Harness harness_;
    engine::GameObject* probeObject_ = nullptr;
    ProgressProbe* probe_ = nullptr;
    WebClient* web_ = nullptr;
    // Raised on the server's threads and read by the test, hence atomic.
    std::atomic<int> posts_{0};
    std::atomic<int> ogPosts_{0};
    std::string lastBody_;
};

TEST_F(LegacyWebTest, PostsTheFormAndDeliversTheAnswerWithProgress) {
    std::vector<std::string> answers;
    auto record = web_->Request(server_.Url("/api"), {{"name", "frimpo"}, {"level", "3"}},
                                [&](const std::string& text) { answers.push_back(text); }, "Progress", "OnProgress");
    EXPECT_EQ(record->mReservationType, ReservationType::Reservation);
    // The 1 is sent from within Request, before a frame has run; the 2 follows with the answer.
    EXPECT_EQ(probe_->values, (std::vector<int>{1})) << "started at once";
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return !answers.empty(); }));
    EXPECT_EQ(answers, (std::vector<std::string>{"answer:frimpo"}));
    EXPECT_EQ(probe_->values, (std::vector<int>{1, 2}));
    EXPECT_EQ(record->Error, 0);
    // Nothing is kept for a resend after a success.
    EXPECT_FALSE(web_->dataNetworkForReConnect);
    EXPECT_NE(lastBody_.find("level=3"), std::string::npos);
}

TEST_F(LegacyWebTest, ProgressNeedsBothNames) {
    bool answered = false;
    // The object name is valid but the message name is empty, so not even the first progress
    // message is sent.
    web_->Request(server_.Url("/api"), {}, [&](const std::string&) { answered = true; }, "Progress", "");
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return answered; }));
    EXPECT_TRUE(probe_->values.empty());
}

TEST_F(LegacyWebTest, CompressedAnswersAreUnpackedAndPlainOnesPassThrough) {
    std::string packed, plain;
    web_->Request(server_.Url("/gz"), {}, [&](const std::string& text) { packed = text; });
    web_->Request(server_.Url("/api"), {{"name", "x"}}, [&](const std::string& text) { plain = text; });
    // Both requests run at the same time and may finish in either order, so the wait is for both
    // texts.
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return !packed.empty() && !plain.empty(); }));
    EXPECT_EQ(packed, "<R coin=\"321\"/>");
    EXPECT_EQ(plain, "answer:x") << "not gzip: the text as it came";

    StaticSet::PacketCompressd = false;
    std::string raw;
    web_->Request(server_.Url("/gz"), {}, [&](const std::string& text) { raw = text; });
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return !raw.empty(); }));
    // The packed bytes must arrive unchanged, so they are compared with the same text packed
    // again.
    EXPECT_EQ(raw, Gzip("<R coin=\"321\"/>")) << "with the switch off the body is not unpacked";
}

// The server never answers while the clock runs on: at 15 s the request is
// abandoned, kept for a resend, and the answer that comes later is dropped.
TEST_F(LegacyWebTest, ARequestStillRunningAfter15SecondsIsAbandoned) {
    int delivered = 0;
    auto record = web_->Request(server_.Url("/slow"), {{"name", "late"}},
                                [&](const std::string&) { ++delivered; }, "Progress", "OnProgress");
    // Poll the transfer without running frames, so the stepped clock stays put
    // however long the loopback takes on a busy machine.
    ASSERT_TRUE(PollUntil(Http(), [&] { return posts_ == 1; })) << "the request reached the server";
    // Up to the 15th second nothing has happened (the harness's clock, not real time).
    harness_.Advance(14.9 - harness_.GetTime().UnscaledTimeSinceStart());
    EXPECT_EQ(record->Error, 0);
    EXPECT_FALSE(web_->dataNetworkForReConnect);
    // This takes the clock to 15.1 s, just past the limit.
    harness_.Advance(0.2);
    // The error values seen in these tests: 0 for none, 1 for a failed request, 2 for one
    // abandoned after 15 seconds.
    EXPECT_EQ(record->Error, 2) << "abandoned in flight";
    EXPECT_EQ(web_->dataNetworkForReConnect, record);
    EXPECT_TRUE(harness_.Log().Contains("within 15 s", engine::LogLevel::Warning));
    EXPECT_EQ(Http().InFlight(), 1u) << "the loader is still waiting for its answer";

    // The answer finally comes: it is dropped.
    server_.ReleaseHeld();
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return Http().InFlight() == 0; }));
    // A few more frames give a late delivery the chance to show itself before the count is
    // checked.
    harness_.Step(3);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(record->Error, 2);
    EXPECT_EQ(probe_->values, (std::vector<int>{1})) << "never reported done";
}

// A resend started while the abandoned attempt still waits: only the resend's
// answer is delivered.
TEST_F(LegacyWebTest, AResendAfterAnAbandonDeliversOnlyTheNewAnswer) {
    std::vector<std::string> delivered;
    auto record = web_->Request(server_.Url("/slow"), {{"name", "again"}},
                                [&](const std::string& text) { delivered.push_back(text); });
    ASSERT_TRUE(PollUntil(Http(), [&] { return posts_ == 1; }));
    harness_.Advance(15.1 - harness_.GetTime().UnscaledTimeSinceStart());
    ASSERT_EQ(record->Error, 2);
    // The kept record is the same object as this one, so changing its address sends the resend to
    // a route that answers.
    record->ApiURL = server_.Url("/api");
    web_->Click_Reconnect();
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return !delivered.empty(); }));
    // The first attempt is let go only after the new answer has come, so its late answer arrives
    // when the record is already settled.
    server_.ReleaseHeld();
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return Http().InFlight() == 0; }));
    harness_.Step(3);
    // Exactly one entry, and its "answer:" prefix shows that it came from /api, not from the slow
    // route.
    EXPECT_EQ(delivered, (std::vector<std::string>{"answer:again"}));
    // The resend cleared the error, and the end of the abandoned attempt must not set it again.
    EXPECT_EQ(record->Error, 0);
}

TEST_F(LegacyWebTest, FailuresAreKeptForAResendWhichDeliversAgain) {
    int delivered = 0;
    auto* popup = harness_.CreateObject("ReconnectPopup");
    web_->ReConnectUI = popup;
    auto record = web_->Request(server_.Url("/broken"), {}, [&](const std::string&) { ++delivered; });
    // The callback is not called on a failure, so the wait has to watch the record's error.
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return record->Error != 0; }));
    EXPECT_EQ(record->Error, 1);
    EXPECT_EQ(web_->dataNetworkForReConnect, record);
    EXPECT_EQ(delivered, 0);

    // The resend goes to the same address; point it at a working one to see it delivered.
    record->ApiURL = server_.Url("/api");
    web_->Click_Reconnect();
    // The popup is hidden by the click itself, before the resend has finished.
    EXPECT_FALSE(popup->ActiveSelf());
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return delivered == 1; }));
    // The record is used again for the resend, so its old error must be gone after the success.
    EXPECT_EQ(record->Error, 0);
}

TEST_F(LegacyWebTest, ARefusedConnectionFailsWithError1) {
    HttpTestServer closed;
    ASSERT_TRUE(closed.Start());
    // The server is started only to get a free port and then stopped, so nothing listens at this
    // address and the connection is refused.
    std::string url = closed.Url("/api");
    closed.Stop();
    auto record = web_->Request(url, {}, [](const std::string&) { ADD_FAILURE() << "nothing to deliver"; });
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return record->Error != 0; }));
    EXPECT_EQ(record->Error, 1);
    EXPECT_EQ(web_->dataNetworkForReConnect, record);
}

TEST_F(LegacyWebTest, ReconnectWithoutAKeptRequestOnlyHidesThePopup) {
    auto* popup = harness_.CreateObject("ReconnectPopup");
    web_->ReConnectUI = popup;
    web_->Click_Reconnect();
    EXPECT_FALSE(popup->ActiveSelf());
    // With no request kept, the click must not send anything.
    EXPECT_EQ(Http().InFlight(), 0u);
}

TEST_F(LegacyWebTest, ClosePopupQuits) {
    web_->Click_ClosePopUp();
    EXPECT_TRUE(harness_.GetEngine().QuitRequested());
}

TEST_F(LegacyWebTest, WriteTextToFileReplacesTheFile) {
    TempDataFolder folder;
    auto path = folder.Path() / "out.txt";
    const std::string second = "h\xC3\xA9 second";
    ASSERT_TRUE(WebClient::WriteTextToFile(path, "first"));
    ASSERT_TRUE(WebClient::WriteTextToFile(path, second));
    EXPECT_EQ(engine::ReadFile(path), engine::Bytes(second.begin(), second.end()));
    // The parent here is a file, so nothing can be created below it; the call must return false
    // and leave that file alone.
    EXPECT_FALSE(WebClient::WriteTextToFile(path / "not a folder", "x"));
    EXPECT_EQ(engine::ReadFile(path), engine::Bytes(second.begin(), second.end())) << "the old file stays";
}

TEST_F(LegacyWebTest, ReadTextReadsThePackedTestFile) {
    TempDataFolder folder;
    ASSERT_TRUE(engine::WriteFileAtomic(folder.Path() / "test.txt", "packed", 6));
    // The resource roots are shared by the whole process. They are saved here and put back before
    // the check, so a failing check cannot leave the temporary folder in place.
    auto previous = engine::Resources::Roots();
    engine::Resources::SetRoots({folder.Path()});
    auto* reader = harness_.CreateObject("Reader")->AddComponent<WebClient_Test>();
    harness_.Step(2);
    engine::Resources::SetRoots(previous);
    EXPECT_EQ(reader->LastText(), "packed");
}

// ---- Share follow-up ----------------------------------------------------

class ShareTest : public LegacyWebTest {
protected:
    // Runs one GET to its end and returns the finished operation, which holds both the request and
    // the answer that Arrived_Callback takes. It uses EXPECT because ASSERT needs a function that
    // returns void.
    engine::HttpOperationPtr Fetch(const std::string& path) {
        auto op = Http().Send(engine::HttpRequest::Get(server_.Url(path)));
        EXPECT_TRUE(StepUntilReal(harness_, [&] { return op->IsDone(); }));
        return op;
    }
};

TEST_F(ShareTest, FollowsALinkOnTheConfiguredHost) {
    // The links lead to the loopback server, so its address has to be named as the allowed host.
    engine::Settings::Register("LegacyNetwork", {{"opengraph_host", "127.0.0.1"}});
    Protocol_opengraph share;
    for (const char* path : {"/share", "/sharegz"}) {
        auto answer = Fetch(path);
        // The result is the follow-up operation, or empty when nothing is sent. The packed answer
        // from /sharegz must lead to the same link as the plain one.
        auto follow = share.Arrived_Callback(answer->Request(), *answer);
        ASSERT_TRUE(follow) << path;
        ASSERT_TRUE(StepUntilReal(harness_, [&] { return follow->IsDone(); }));
        EXPECT_EQ(follow->Request().method, engine::HttpMethod::Post);
    }
    // One post for each of the two answers.
    EXPECT_EQ(ogPosts_, 2);
    EXPECT_EQ(lastBody_, "") << "a POST with no fields";
}

TEST_F(ShareTest, RefusesLinksToAnyOtherHostWithALogLine) {
    // Default: only the game server's host (here localhost), not 127.0.0.1.
    struct ServerUrl {
        std::string previous = BuildSet::ServerURL;
        ServerUrl() { BuildSet::ServerURL = "https://localhost/frimpo2_m/"; }
        ~ServerUrl() { BuildSet::ServerURL = previous; }
    } serverUrl;
    Protocol_opengraph share;
    auto answer = Fetch("/share");
    EXPECT_FALSE(share.Arrived_Callback(answer->Request(), *answer));
    EXPECT_TRUE(harness_.Log().Contains("Refused to post", engine::LogLevel::Warning));

    engine::Settings::Register("LegacyNetwork", {{"opengraph_host", "127.0.0.1"}});
    // Another host, the allowed one as a user part before an @, a file link, the allowed host
    // under the wrong scheme, and a longer host name that only begins with the allowed one.
    for (std::string to : {"http://evil.example/og", "http://127.0.0.1@evil.example/og",
                           "file:///etc/passwd", "ftp://127.0.0.1/og", "http://127.0.0.1.evil.example/og"}) {
        // Cleared each round, so the warning found below belongs to this link.
        harness_.Log().Clear();
        // Escaping keeps the whole link together as one query value.
        auto bad = Fetch("/share?to=" + engine::UrlEscape(to));
        EXPECT_FALSE(share.Arrived_Callback(bad->Request(), *bad)) << to;
        EXPECT_TRUE(harness_.Log().Contains("Refused to post", engine::LogLevel::Warning)) << to;
    }
    // A post sent by mistake would need some frames to go out, so a few are run before counting.
    harness_.Step(3);
    EXPECT_EQ(ogPosts_, 0);
}

TEST_F(ShareTest, OtherStatusesAndBadAnswersDoNothing) {
    engine::Settings::Register("LegacyNetwork", {{"opengraph_host", "127.0.0.1"}});
    Protocol_opengraph share;
    auto missing = Fetch("/nowhere");  // 404
    EXPECT_FALSE(share.Arrived_Callback(missing->Request(), *missing));
    // The answer here has status 200 but is plain text, so it gets past the status check and fails
    // as JSON.
    auto notJson = Http().Send(engine::HttpRequest::PostForm(server_.Url("/api"), engine::HttpForm()));
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return notJson->IsDone(); }));
    EXPECT_FALSE(share.Arrived_Callback(notJson->Request(), *notJson));
    EXPECT_TRUE(harness_.Log().Contains("not a JSON object", engine::LogLevel::Warning));
    auto empty = Fetch("/share?to=");
    EXPECT_FALSE(share.Arrived_Callback(empty->Request(), *empty)) << "an empty url is not followed";
    share.Request(1, 2, 3);  // does nothing
    EXPECT_EQ(ogPosts_, 0);
}

// ---- The XML poster and the reachability poll ---------------------------

TEST_F(LegacyWebTest, PosterSendsOnePreparedPostAndParsesTheReply) {
    server_.Server().Post("/myinfo", [](const httplib::Request&, httplib::Response& res) {
        const char* reply = R"(<RESULT coin="77" level="3" signed_key="hush"><MESSAGEINFO><M/></MESSAGEINFO></RESULT>)";
        res.set_content(Gzip(reply), "application/octet-stream");
    });
    harness_.CreateObject("Network")->AddComponent<c_network>();
    // Set to true first, so that the check below can see setPost clear it.
    c_gv::bConnect = true;
    // This only prepares the post; it is sent by the c_network component in the next frame.
    c_network::setPost(server_.Url("/myinfo"), {{"mid", "1"}}, 0, true);
    EXPECT_TRUE(c_network::bNetwork);
    EXPECT_FALSE(c_gv::bConnect) << "preparing clears the connect flag";
    c_network::setPost(server_.Url("/api"), {}, 11, false);
    // The type is still 0 from the first call and not 11 from the second, which shows that the
    // first post was not overwritten.
    EXPECT_EQ(c_network::post_type, 0) << "a second post is ignored while one is prepared";

    // Set to true first, so that the later check shows that the reply clears it.
    c_gv::bLoading = true;
    harness_.Step();
    EXPECT_FALSE(c_network::bNetwork);
    // One frame moves the post from prepared to sent: bNetwork goes off and bConnect goes on until
    // the reply has been dealt with.
    EXPECT_TRUE(c_gv::bConnect);
    EXPECT_TRUE(harness_.Log().Contains("POST"));
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return !c_gv::bConnect; }));
    EXPECT_EQ(c_gv::myInfo.coin, 77);
    // The reply holds a single M element inside MESSAGEINFO, which counts as one mail.
    EXPECT_EQ(c_gv::iNumOfMail, 1);
    EXPECT_FALSE(c_gv::bLoading);
    EXPECT_EQ(c_gv::NETWORK_KEY_OR, "hush");
    EXPECT_TRUE(harness_.Log().Contains("WWW Ok!: <RESULT coin=\"77\""));
    EXPECT_FALSE(harness_.Log().Contains("hush")) << "the signed key stays out of the log";
}

TEST_F(LegacyWebTest, PosterLogsErrorsAndFreesTheLine) {
    harness_.CreateObject("Network")->AddComponent<c_network>();
    // A marker value: it must still be 5 after both failures, since neither reply may change the
    // player's data.
    c_gv::myInfo.coin = 5;
    c_network::setPost(server_.Url("/broken"), {}, 11, false);
    harness_.Step();
    // bConnect goes off after an error too; if it stayed on, this wait would never end.
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return !c_gv::bConnect; }));
    EXPECT_TRUE(harness_.Log().Contains("WWW Error: "));
    EXPECT_EQ(c_gv::myInfo.coin, 5);

    c_network::setPost(server_.Url("/api"), {{"name", "n"}}, 11, true);  // says gzip, is not
    harness_.Step();
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return !c_gv::bConnect; }));
    EXPECT_TRUE(harness_.Log().Contains("WWW Error: the reply is not gzip"));
    EXPECT_EQ(c_gv::myInfo.coin, 5);
}

TEST_F(LegacyWebTest, ReachabilityIsPolledEverySecond) {
    platform::FakePlatform fakes;
    fakes.reachability->SetStatus(platform::ReachabilityStatus::NetVerified);
    harness_.CreateObject("Check")->AddComponent<c_chk_net>();
    // The first poll happens in the first frame, without waiting for a second to pass.
    harness_.Step();
    EXPECT_TRUE(c_gv::bNetConn);
    auto first = c_gv::tNettime;
    fakes.reachability->SetStatus(platform::ReachabilityStatus::Offline);
    harness_.Advance(0.9);
    EXPECT_TRUE(c_gv::bNetConn) << "not polled again within the second";
    EXPECT_EQ(c_gv::tNettime, first);
    // Together with the 0.9 s before, this makes 1.1 s since the first poll, so the second one is
    // due.
    harness_.Advance(0.2);
    EXPECT_FALSE(c_gv::bNetConn);
    EXPECT_GT(c_gv::tNettime, first);

    struct Case {
        platform::ReachabilityStatus status;
        bool connected;
    };
    // Of these five states only Offline and Error count as not connected; a network still waiting
    // for verification, or one with a mismatch, counts as connected.
    for (Case c : {Case{platform::ReachabilityStatus::Offline, false}, Case{platform::ReachabilityStatus::Error, false},
                   Case{platform::ReachabilityStatus::PendingVerification, true},
                   Case{platform::ReachabilityStatus::Mismatch, true},
                   Case{platform::ReachabilityStatus::NetVerified, true}}) {
        fakes.reachability->SetStatus(c.status);
        // The function is called directly and must follow the status at once, without a frame or
        // the one-second wait.
        EXPECT_EQ(c_chk_net::bConnNet(), c.connected) << platform::ReachabilityStatusName(c.status);
    }
}

}  // namespace
