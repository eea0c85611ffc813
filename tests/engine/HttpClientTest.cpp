/*
 * Runs HttpClient against a real server on this machine and checks what arrives on both sides.
 * Send returns an operation at once, and the tests then call Poll until it is done, since
 * callbacks run from Poll and not from Send or Abort. The first fixture offers routes that echo,
 * delay, redirect, compress or overfill an answer, and its tests compare the operation's result,
 * status, body and error with what the route sent. The second fixture counts client ports to show
 * that connections are reused. Tests that download to disk also create a TempDataFolder first.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "support/HttpTestServer.h"
#include "support/TempDataFolder.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Packs the text in one deflate call. That works because the output is sized from deflateBound,
// which needs the initialised stream, so Z_FINISH can complete without a second round. Adding 16
// to MAX_WBITS selects the gzip wrapper instead of the zlib one. The string is cut to total_out at
// the end, since the bound is larger than the real size.
std::string Gzip(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Ends a request by polling with a deadline.
void Wait(HttpClient& client, const HttpOperationPtr& op) {
    // ASSERT_TRUE leaves this function only, so after a missed deadline the calling test carries
    // on with its own checks and fails there as well. The URL tells which request hung.
    ASSERT_TRUE(PollUntil(client, [&] { return op->IsDone(); })) << op->Url();
}

// Gives each test its own running server and a fresh client. The routes are registered before
// Start, so no request can meet a half-filled table.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server_.Server();
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        // Sends back the request target as it came, query included and not decoded, so a test can
        // see the exact escaping.
        s.Get("/target", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.target, "text/plain");
        });
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        s.Get("/gzip", [](const httplib::Request& req, httplib::Response& res) {
            // Says whether the client asked for it, then sends gzip bytes.
            std::string asked = req.has_header("Accept-Encoding") ? req.get_header_value("Accept-Encoding") : "-";
            res.set_header("Content-Encoding", "gzip");
            res.set_header("X-Asked", asked);
            res.set_content(Gzip("{\"network_result\":1}"), "application/octet-stream");
        });
        // The time-out, abort and destruction tests depend on this answer staying away until they
        // have seen their request end in another way.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server_.Hold();
            res.set_content("late", "text/plain");
        });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // A 204 answer carries no body by the HTTP standard, so none is set.
            if (res.status != 204) res.set_content("status body " + std::string(req.matches[1]), "text/plain");
        });
        // Joins method, content type, key and body with bars, so a single string comparison covers
        // all four.
        s.Put("/event", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("x-api-key") + "|" + req.body,
                            "text/plain");
        });
        s.Post("/json", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        s.Post("/multipart", [](const httplib::Request&, httplib::Response& res,
                                const httplib::ContentReader& reader) {
            std::string names;
            std::vector<std::string> contents;
            // The first callback runs at the head of a part and opens an empty string for it. The
            // second may run several times for one part, so it appends to the last string. Names
            // and contents are joined only after the reader returns.
            reader(
                [&](const httplib::MultipartFormData& part) {
                    names += part.name + (part.filename.empty() ? "" : "(" + part.filename + "," +
                                                                           part.content_type + ")") + ";";
                    contents.emplace_back();
                    return true;
                },
                [&](const char* data, size_t size) {
                    contents.back().append(data, size);
                    return true;
                });
            std::string out = names + "|";
            for (const auto& c : contents) out += c + ";";
            res.set_content(out, "text/plain");
        });
        s.Get("/together", [this](const httplib::Request&, httplib::Response& res) {
            // Answers only once three requests are inside the server at once.
            bool all = server_.ArriveAndWait(3);
            res.set_content(all ? "together" : "alone", "text/plain");
        });
        // 8 MB, announced by its length or sent in chunks of no length.
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(8u << 20, 'b'), "text/plain");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again and again with the number of bytes sent so far. At 64
            // KB a time it writes 128 chunks, then finds the offset at 8 MB and ends the body. A
            // failed write, as when the client hangs up, is passed on and stops the transfer.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= (8u << 20)) {
                    sink.done();
                    return true;
                }
                const std::string chunk(64u << 10, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        ASSERT_TRUE(server_.Start());
    }

    // Declared before the client, so it is destroyed after it and the client never outlives the
    // server it talks to.
    HttpTestServer server_;
    HttpClient client_;
};

TEST_F(HttpClientTest, UrlencodedFormFieldsArriveInInsertionOrder) {
    auto op = client_.Send(HttpRequest::PostForm(server_.Url("/echo"), HttpForm()
                                                                           .Add("zeta", "1")
                                                                           .Add("alpha", "a b&c=d")
                                                                           .Add("mid", "")
                                                                           .Add("alpha", "second")));
    Wait(client_, op);
    EXPECT_EQ(op->Result(), HttpResult::Success);
    EXPECT_EQ(op->Status(), 200);
    // A space becomes %20 and not a plus, and the & and = inside a value are escaped so they
    // cannot split the field. The empty value keeps its equals sign, and the repeated alpha is
    // sent twice instead of being merged.
    EXPECT_EQ(op->Text(), "zeta=1&alpha=a%20b%26c%3Dd&mid=&alpha=second");
}

TEST_F(HttpClientTest, MultipartFormFieldsArriveInInsertionOrder) {
    Bytes png = {0x89, 'P', 'N', 'G'};
    // PostForm is the same call as for plain fields. Adding a file part is what turns the body
    // into multipart.
    auto op = client_.Send(HttpRequest::PostForm(server_.Url("/multipart"), HttpForm()
                                                                                .Add("zeta", "1")
                                                                                .AddFile("pic", png, "a.png", "image/png")
                                                                                .Add("alpha", "two")));
    Wait(client_, op);
    ASSERT_EQ(op->Result(), HttpResult::Success) << op->Error();
    // Names come before the bar and contents after it, both in the order added. The first byte,
    // 0x89, is not valid text, so it also shows that file bytes pass through unchanged.
    EXPECT_EQ(op->Text(), "zeta;pic(a.png,image/png);alpha;|1;\x89PNG;two;");
}

TEST_F(HttpClientTest, MultipartCanBeAskedForWithoutFileParts) {
    auto op = client_.Send(HttpRequest::PostForm(
        server_.Url("/multipart"), HttpForm().Add("b", "x").Add("a", "y").UseMultipart()));
    Wait(client_, op);
    // No brackets follow the names, because the route adds them only for parts that have a file
    // name.
    EXPECT_EQ(op->Text(), "b;a;|x;y;");
}

TEST_F(HttpClientTest, QueryIsAppendedInOrderAndEscaped) {
    struct Case {
        std::string path;
        std::string expected;
    };
    // The second path already has a query, so the new fields are joined with & instead of a second
    // question mark. The plus in the value must go out as %2B, since many servers read a bare plus
    // as a space.
    for (const Case& c : {Case{"/target", "/target?uid=7&game=fz2&user_type=a%2Bb%20c"},
                          Case{"/target?x=1", "/target?x=1&uid=7&game=fz2&user_type=a%2Bb%20c"}}) {
        auto op = client_.Send(HttpRequest::Get(
            server_.Url(c.path), HttpForm().Add("uid", "7").Add("game", "fz2").Add("user_type", "a+b c")));
        Wait(client_, op);
        EXPECT_EQ(op->Text(), c.expected);
    }
}

TEST_F(HttpClientTest, GetCanCarryAnUrlencodedFormBody) {
    // Captures the request as raw bytes, so the request line, the headers and the body can each be
    // checked as sent.
    HttpRawCaptureServer raw;
    ASSERT_GT(raw.Port(), 0);
    auto op = client_.Send(HttpRequest::GetWithForm(
        raw.Url("/mobile_xpromo/list.php"),
        HttpForm().Add("from", "fz2").Add("display", "all").Add("platform", "android")));
    Wait(client_, op);
    ASSERT_EQ(op->Result(), HttpResult::Success) << op->Error();
    EXPECT_EQ(op->Text(), "ok");
    std::string request = raw.Request();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test. The request line has no question mark, so the fields did not go into the
    // query.
    EXPECT_EQ(request.rfind("GET /mobile_xpromo/list.php HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // The empty line ends the headers, so a match right after it proves that the fields travel as
    // the body.
    EXPECT_NE(request.find("\r\n\r\nfrom=fz2&display=all&platform=android"), std::string::npos) << request;
}

TEST_F(HttpClientTest, GzipBodiesComeBackAsTheBytesSent) {
    // Asked for per request: the bytes are still not unpacked.
    auto asked = client_.Send(HttpRequest::Get(server_.Url("/gzip")).Header("Accept-Encoding", "gzip"));
    // Not asked for: no Accept-Encoding goes out.
    auto plain = client_.Send(HttpRequest::Get(server_.Url("/gzip")));
    Wait(client_, asked);
    Wait(client_, plain);
    std::string gz = Gzip("{\"network_result\":1}");
    // Both answers must equal the packed bytes, whether or not the request asked for gzip. A
    // client that unpacked on its own would return the JSON text here.
    for (const auto& op : {asked, plain}) {
        ASSERT_EQ(op->Result(), HttpResult::Success) << op->Error();
        EXPECT_EQ(op->Text(), gz);
        ASSERT_GE(op->Body().size(), 2u);
        // 0x1f 0x8b is the signature at the start of gzip data.
        EXPECT_EQ(op->Body()[0], 0x1f);
        EXPECT_EQ(op->Body()[1], 0x8b);
        // The server sends the name with capitals and it is asked for in lower case, so the lookup
        // has to ignore case.
        EXPECT_EQ(op->ResponseHeader("content-encoding"), "gzip");
    }
    EXPECT_EQ(asked->ResponseHeader("X-Asked"), "gzip");
    // The route answers with a dash when the header is absent, so this shows that the client adds
    // none of its own.
    EXPECT_EQ(plain->ResponseHeader("X-Asked"), "-");
}

TEST_F(HttpClientTest, AnAnswerAboveTheCapIsRefusedWhileItDownloads) {
    // The two routes reach the cap differently. The first announces 8 MB in its head, while the
    // second gives no length, so the excess shows only by counting the bytes that arrive.
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        auto op = client_.Send(HttpRequest::Get(server_.Url(path)).MaxBodyBytes(1u << 20));
        Wait(client_, op);
        EXPECT_EQ(op->Result(), HttpResult::DataProcessingError);
        EXPECT_TRUE(op->BodyTooLarge());
        // The part kept must not pass the cap either, so a huge answer cannot fill the memory
        // before it is refused.
        EXPECT_LE(op->Body().size(), 1u << 20);
        EXPECT_NE(op->Error().find("larger than"), std::string::npos) << op->Error();
    }
    // Under the cap, and without one, the whole body comes.
    auto whole = client_.Send(HttpRequest::Get(server_.Url("/big")).MaxBodyBytes(8u << 20));
    Wait(client_, whole);
    EXPECT_EQ(whole->Result(), HttpResult::Success);
    EXPECT_FALSE(whole->BodyTooLarge());
    // The cap here equals the size of the body, so the limit is inclusive: exactly 8 MB still
    // passes.
    EXPECT_EQ(whole->Body().size(), 8u << 20);
}

TEST_F(HttpClientTest, TimeOutEndsAsTimedOut) {
    int calls = 0;
    HttpResult seen = HttpResult::InProgress;
    auto op = client_.Send(HttpRequest::Get(server_.Url("/slow")).Timeout(0.2), [&](const HttpOperation& o) {
        ++calls;
        seen = o.Result();
    });
    Wait(client_, op);
    EXPECT_EQ(op->Result(), HttpResult::TimedOut);
    EXPECT_TRUE(op->Failed());
    EXPECT_FALSE(op->Error().empty());
    // No answer head came before the time ran out, so there is no status to report.
    EXPECT_EQ(op->Status(), 0);
    // Wait returns as soon as the operation is done, so the callback must have run by then, in the
    // polls that ended it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, HttpResult::TimedOut);
}

TEST_F(HttpClientTest, StatusDecidesBetweenSuccessAndProtocolError) {
    struct Case {
        int status;
        HttpResult result;
    };
    // Any 2xx status here is a success, including 204 with its empty body. The 4xx and 5xx ones
    // are protocol errors, even though the exchange itself worked.
    for (const Case& c : {Case{200, HttpResult::Success}, Case{201, HttpResult::Success},
                          Case{204, HttpResult::Success}, Case{404, HttpResult::ProtocolError},
                          Case{500, HttpResult::ProtocolError}, Case{503, HttpResult::ProtocolError},
                          Case{504, HttpResult::ProtocolError}}) {
        auto op = client_.Send(HttpRequest::Get(server_.Url("/status/" + std::to_string(c.status))));
        Wait(client_, op);
        EXPECT_EQ(op->Result(), c.result) << c.status;
        EXPECT_EQ(op->Status(), c.status);
        EXPECT_EQ(op->Failed(), c.result != HttpResult::Success);
        if (c.status != 204) {
            // Checked for the error statuses too: a protocol error still hands over the body,
            // which may explain the failure.
            EXPECT_EQ(op->Text(), "status body " + std::to_string(c.status));
        }
        if (c.result == HttpResult::ProtocolError) {
            EXPECT_EQ(op->Error(), "HTTP " + std::to_string(c.status));
        }
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsConnectionError) {
    // Starting and stopping a server yields a port that was free a moment ago and that nobody
    // listens on now. A fixed number could belong to some other program.
    HttpTestServer closed;
    ASSERT_TRUE(closed.Start());
    std::string url = closed.Url("/hello");
    closed.Stop();
    auto op = client_.Send(HttpRequest::Get(url));
    Wait(client_, op);
    EXPECT_EQ(op->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(op->Status(), 0);
    EXPECT_FALSE(op->Error().empty());
    EXPECT_TRUE(op->Body().empty());
}

TEST_F(HttpClientTest, JsonPutAndPostCarryTheirHeaders) {
    auto put = client_.Send(HttpRequest::PutJson(server_.Url("/event"), R"({"event":"registered"})")
                                .Header("x-api-key", "secret-key"));
    // All three requests are under way together, and waiting for them in turn is enough because
    // each Poll serves the whole client.
    auto post = client_.Send(HttpRequest::PostJson(server_.Url("/json"), R"({"context":{}})"));
    // A caller's Content-Type replaces the one the request sets itself.
    auto custom = client_.Send(
        HttpRequest::PostJson(server_.Url("/json"), "{}").Header("Content-Type", "application/json; charset=utf-8"));
    Wait(client_, put);
    Wait(client_, post);
    Wait(client_, custom);
    EXPECT_EQ(put->Text(), R"(PUT|application/json|secret-key|{"event":"registered"})");
    EXPECT_EQ(post->Text(), R"(application/json|{"context":{}})");
    // The caller's value stands alone. Had both headers been sent, the route would not be sure to
    // see this one.
    EXPECT_EQ(custom->Text(), "application/json; charset=utf-8|{}");
}

TEST_F(HttpClientTest, HeadersWithLineBreaksAreRefused) {
    LogCapture log;
    // Written out as it is, this value would end its own line and add X-Injected as a separate
    // header. The whole request is refused instead of being sent with the value trimmed.
    auto op = client_.Send(HttpRequest::Get(server_.Url("/hello")).Header("X-Bad", "a\r\nX-Injected: 1"));
    Wait(client_, op);
    EXPECT_EQ(op->Result(), HttpResult::DataProcessingError);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
    auto op = client_.Send(HttpRequest::Get(server_.Url("/redirect")));
    Wait(client_, op);
    EXPECT_EQ(op->Result(), HttpResult::Success);
    // The caller sees the status of the final answer, not that of the redirect.
    EXPECT_EQ(op->Status(), 200);
    EXPECT_EQ(op->Text(), "hello world");
}

TEST_F(HttpClientTest, DownloadReplacesTheFileOnlyOnSuccess) {
    TempDataFolder folder;
    ASSERT_TRUE(DataFolder::WriteText("cache/pic.png", "old"));

    // The 500 answer has a body of its own, which must not end up in the file.
    auto failed = client_.Send(HttpRequest::Get(server_.Url("/status/500")).DownloadToDataFolder("cache/pic.png"));
    Wait(client_, failed);
    EXPECT_EQ(failed->Result(), HttpResult::ProtocolError);
    EXPECT_EQ(*DataFolder::ReadText("cache/pic.png"), "old");

    auto ok = client_.Send(HttpRequest::Get(server_.Url("/hello")).DownloadToDataFolder("cache/pic.png"));
    Wait(client_, ok);
    ASSERT_EQ(ok->Result(), HttpResult::Success) << ok->Error();
    // The bytes went to the file, so the operation holds none of them in memory.
    EXPECT_TRUE(ok->Body().empty());
    EXPECT_EQ(*DataFolder::ReadText("cache/pic.png"), "hello world");

    // Any path, with missing folders created.
    auto deep = folder.Path() / "voxtel_1234567" / "banner.png";
    auto any = client_.Send(HttpRequest::Get(server_.Url("/hello")).DownloadTo(deep));
    Wait(client_, any);
    EXPECT_EQ(any->Result(), HttpResult::Success);
    auto written = ReadFile(deep);
    ASSERT_TRUE(written);
    EXPECT_EQ(std::string(written->begin(), written->end()), "hello world");

    // No temporary file is left behind by either outcome.
    size_t files = 0;
    // The walk covers the whole folder. Temporary files have names that begin with a dot, so one
    // left by the failed or the finished downloads would show here.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (e.is_regular_file()) ++files;
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    }
    // These are pic.png and banner.png. The failed download has added nothing.
    EXPECT_EQ(files, 2u);
}

TEST_F(HttpClientTest, AnswersOverTheSizeLimitAreRefusedAndKeepNothing) {
    TempDataFolder folder;
    ASSERT_TRUE(DataFolder::WriteText("cache/pic.png", "old"));
    struct Case {
        int64_t limit;
        HttpResult result;
    };
    // The body hello world has 11 bytes. A limit of 5 refuses it, 11 just lets it through, and 0
    // means no limit. The refused case must come first, because it expects the old file, which the
    // later ones replace.
    for (const Case& c : {Case{5, HttpResult::DataProcessingError}, Case{11, HttpResult::Success},
                          Case{0, HttpResult::Success}}) {
        auto inMemory = client_.Send(HttpRequest::Get(server_.Url("/hello")).MaxBodyBytes(c.limit));
        Wait(client_, inMemory);
        EXPECT_EQ(inMemory->Result(), c.result) << c.limit;
        // The same limit is tried again with a file as the target, as those bytes take another way
        // than a body kept in memory.
        auto toFile = client_.Send(
            HttpRequest::Get(server_.Url("/hello")).DownloadToDataFolder("cache/pic.png").MaxBodyBytes(c.limit));
        Wait(client_, toFile);
        EXPECT_EQ(toFile->Result(), c.result) << c.limit;
        if (c.result != HttpResult::Success) {
            EXPECT_NE(inMemory->Error().find("larger than the limit of 5 bytes"), std::string::npos)
                << inMemory->Error();
            EXPECT_EQ(*DataFolder::ReadText("cache/pic.png"), "old");
        } else {
            EXPECT_EQ(inMemory->Text(), "hello world");
            EXPECT_EQ(*DataFolder::ReadText("cache/pic.png"), "hello world");
        }
    }
}

TEST_F(HttpClientTest, DownloadOutsideTheDataFolderIsRefused) {
    TempDataFolder folder;
    LogCapture log;
    int calls = 0;
    auto op = client_.Send(HttpRequest::Get(server_.Url("/hello")).DownloadToDataFolder("../escape.png"),
                           [&](const HttpOperation&) { ++calls; });
    // Refused at once, reported through the callback like any other end.
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Result(), HttpResult::DataProcessingError);
    // The operation is already done, yet the callback waits for the next Poll. Callers can
    // therefore rely on Send returning before their callback runs, even for a request refused at
    // once.
    EXPECT_EQ(calls, 0);
    client_.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "escape.png"));
}

TEST_F(HttpClientTest, SeveralRequestsAreInFlightAtOnce) {
    std::vector<std::string> answers;
    std::vector<HttpOperationPtr> ops;
    for (int i = 0; i < 3; ++i)
        ops.push_back(client_.Send(HttpRequest::Get(server_.Url("/together")),
                                   [&](const HttpOperation& o) { answers.push_back(o.Text()); }));
    // Requests count as in flight from Send on, before the first Poll.
    EXPECT_EQ(client_.InFlight(), 3u);
    // Waits for the callbacks and not for IsDone, since it is the callbacks that fill the list. A
    // client that sent its requests one after another could not get the answer together, because
    // the route needs all three inside at once.
    ASSERT_TRUE(PollUntil(client_, [&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"together", "together", "together"}));
    EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(HttpClientTest, CallbacksMaySendTheNextRequest) {
    std::vector<std::string> order;
    // Held in a std::function so that the lambda can call itself by name. The inner callback
    // copies left, because that parameter is gone by the time the answer arrives; the other
    // captures are locals of the test and still alive then.
    std::function<void(int)> sendNext = [&](int left) {
        client_.Send(HttpRequest::Get(server_.Url("/hello")), [&, left](const HttpOperation& o) {
            order.push_back(o.Text() + std::to_string(left));
            if (left > 1) sendNext(left - 1);
        });
    };
    sendNext(3);
    ASSERT_TRUE(PollUntil(client_, [&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"hello world3", "hello world2", "hello world1"}));
}

TEST_F(HttpClientTest, AbortEndsTheRequestAndCallsBackOnce) {
    std::vector<HttpResult> seen;
    auto slow = client_.Send(HttpRequest::Get(server_.Url("/slow")),
                             [&](const HttpOperation& o) { seen.push_back(o.Result()); });
    auto other = client_.Send(HttpRequest::Get(server_.Url("/hello")));
    // One Poll gives both requests a chance to get going, so the abort meets a transfer under way
    // and not just a queued one.
    client_.Poll();
    slow->Abort();
    EXPECT_TRUE(slow->IsDone());
    EXPECT_EQ(slow->Result(), HttpResult::Aborted);
    EXPECT_TRUE(slow->Failed());
    EXPECT_TRUE(seen.empty());  // never from inside Abort
    // Aborting one request must not disturb another on the same client. These polls also deliver
    // the callback of the aborted one.
    Wait(client_, other);
    EXPECT_EQ(other->Result(), HttpResult::Success);
    slow->Abort();  // a second abort changes nothing
    client_.Poll();
    // One entry in total: neither the second Abort nor the extra Poll calls back again.
    EXPECT_EQ(seen, std::vector<HttpResult>{HttpResult::Aborted});
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWithoutCallbacks) {
    TempDataFolder folder;
    int calls = 0;
    // Declared outside the block so the operations outlive their client and can still be asked for
    // their result.
    HttpOperationPtr slow, download;
    {
        HttpClient client;
        slow = client.Send(HttpRequest::Get(server_.Url("/slow")), [&](const HttpOperation&) { ++calls; });
        download = client.Send(HttpRequest::Get(server_.Url("/slow")).DownloadToDataFolder("late.png"),
                               [&](const HttpOperation&) { ++calls; });
        // The callbacks are not to run here, as neither answer has arrived, and the destructor at
        // the end of the block must not run them either.
        client.Poll();
    }
    EXPECT_EQ(slow->Result(), HttpResult::Aborted);
    EXPECT_EQ(download->Result(), HttpResult::Aborted);
    EXPECT_EQ(calls, 0);
    slow->Abort();  // the client is gone: harmless
    // Neither late.png nor a temporary file for it remains, so a download cut off by the
    // destructor cleans up after itself.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(HttpClientTest, ACallbackMayDestroyTheClient) {
    auto client = std::make_unique<HttpClient>();
    int calls = 0;
    // The reset runs inside Poll of the very client it destroys. Poll must therefore not touch its
    // own members once a callback has returned, unless it first learns that the client still
    // exists.
    auto first = client->Send(HttpRequest::Get(server_.Url("/hello")), [&](const HttpOperation&) {
        ++calls;
        client.reset();
    });
    auto second = client->Send(HttpRequest::Get(server_.Url("/slow")), [&](const HttpOperation&) { ++calls; });
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // Polls by hand because PollUntil takes a reference, which would dangle after the reset. The
    // pointer is tested before each round for the same reason.
    while (client && std::chrono::steady_clock::now() < deadline) {
        client->Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(client, nullptr);
    // The slow request was still open when the client went, so it ends as aborted and its callback
    // is never called.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second->Result(), HttpResult::Aborted);
}

TEST_F(HttpClientTest, OperationIsAnAsyncOperation) {
    auto op = client_.Send(HttpRequest::Get(server_.Url("/hello")));
    // Both pointers share one object, so polling for op also moves what the base pointer sees.
    AsyncOperationPtr async = op;
    EXPECT_FALSE(async->IsDone());
    // Progress stays below 1 until the request has ended, so a caller can tell a finished
    // operation from a nearly finished one.
    EXPECT_LT(async->Progress(), 1.0f);
    Wait(client_, op);
    EXPECT_TRUE(async->IsDone());
    EXPECT_FALSE(async->Failed());
    EXPECT_EQ(async->Progress(), 1.0f);
    EXPECT_TRUE(async->Error().empty());
}

// Several requests to one host over kept-alive connections: each one ends,
// however it was sent, and the connections are reused instead of reopened.
// Run twice: with the answer's head and body leaving together, and with the
// body held back until the client acknowledges the head (the server's Nagle
// waiting for the client's delayed ACK), so answers come split.
class HttpKeepAliveTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        auto& s = server_.Server();
        // A parameter of true leaves Nagle's algorithm on, which gives the split answers; false
        // sends small writes at once.
        s.set_tcp_nodelay(!GetParam());
        // The server's default closes a connection after five requests.
        s.set_keep_alive_max_count(100);
        s.Get("/conn", [this](const httplib::Request& req, httplib::Response& res) {
            // One client port per connection the client opened.
            std::lock_guard lock(mutex_);
            // A set keeps one entry per port, so its size is the number of connections however
            // many requests came over each.
            ports_.insert(req.remote_port);
            res.set_content("n" + std::to_string(++hits_), "text/plain");
        });
        ASSERT_TRUE(server_.Start());
    }

    // Takes the lock because the route handler fills the set on a server thread while the test
    // reads it.
    size_t Connections() {
        std::lock_guard lock(mutex_);
        return ports_.size();
    }
    int Hits() {
        std::lock_guard lock(mutex_);
        return hits_;
    }

    // Well below the requests' own 30 s time-out, so a request left hanging
    // shows as a failed wait.
    static constexpr std::chrono::milliseconds kWait = 5s;

    // Guards ports_ and hits_. All three stand before the server, so they are destroyed after it
    // and a handler that is still running finds them alive.
    std::mutex mutex_;
    std::set<int> ports_;
    int hits_ = 0;
    HttpTestServer server_;
    HttpClient client_;  // goes before the server, closing its connections
};

TEST_P(HttpKeepAliveTest, RequestsSentFromCallbacksEndOnOneConnection) {
    std::vector<std::string> answers;
    std::function<void(int)> sendNext = [&](int left) {
        client_.Send(HttpRequest::Get(server_.Url("/conn")), [&, left](const HttpOperation& o) {
            // The result's name is put in front, so a request that failed shows as such in the
            // comparison instead of as an empty text.
            answers.push_back(std::string(HttpResultName(o.Result())) + " " + o.Text());
            if (left > 1) sendNext(left - 1);
        });
    };
    sendNext(4);
    ASSERT_TRUE(PollUntil(client_, [&] { return answers.size() == 4; }, kWait)) << answers.size() << " ended";
    EXPECT_EQ(answers, (std::vector<std::string>{"Success n1", "Success n2", "Success n3", "Success n4"}));
    // Each new request is sent from inside the callback of the one before. A single port means
    // that the finished connection was already free for reuse at that moment.
    EXPECT_EQ(Connections(), 1u);
    EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_P(HttpKeepAliveTest, RequestsSentLaterFromTheLoopEndOnOneConnection) {
    for (int i = 1; i <= 4; ++i) {
        auto op = client_.Send(HttpRequest::Get(server_.Url("/conn")));
        ASSERT_TRUE(PollUntil(client_, [&] { return op->IsDone(); }, kWait)) << "request " << i;
        EXPECT_EQ(op->Result(), HttpResult::Success) << op->Error();
        // The route numbers its answers, so n1 to n4 show that each request reached the server
        // exactly once and was not quietly repeated.
        EXPECT_EQ(op->Text(), "n" + std::to_string(i));
        // A few frames with nothing in flight before the next request.
        for (int frame = 0; frame < 5; ++frame) {
            client_.Poll();
            std::this_thread::sleep_for(1ms);
        }
    }
    // The idle polls in between must neither close the kept connection nor lose track of it, or a
    // second port would appear.
    EXPECT_EQ(Connections(), 1u);
}

TEST_P(HttpKeepAliveTest, ParallelRequestsAllEndAndLaterOnesReuseTheConnections) {
    constexpr size_t kParallel = 4;
    for (int wave = 1; wave <= 3; ++wave) {
        std::vector<HttpOperationPtr> ops;
        for (size_t i = 0; i < kParallel; ++i) ops.push_back(client_.Send(HttpRequest::Get(server_.Url("/conn"))));
        // Holds in the later waves only if the finished requests of the earlier wave are no longer
        // counted.
        EXPECT_EQ(client_.InFlight(), kParallel);
        auto allDone = [&] {
            return std::all_of(ops.begin(), ops.end(), [](const HttpOperationPtr& op) { return op->IsDone(); });
        };
        ASSERT_TRUE(PollUntil(client_, allDone, kWait)) << "wave " << wave;
        // Being done is not enough, since a failed request is done as well, so each result is
        // checked too.
        for (const auto& op : ops) EXPECT_EQ(op->Result(), HttpResult::Success) << op->Error();
    }
    // The later waves went over connections the first one opened.
    EXPECT_LE(Connections(), kParallel);
    // Three waves of four requests. The connection count above is an upper limit and not an exact
    // number, because a quick answer can free its connection for another request of the same wave.
    EXPECT_EQ(Hits(), 12);
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpKeepAliveTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The returned text becomes part of the test's name, which may hold
                             // letters, digits and underscores but no spaces.
                             return info.param ? "BodyAfterTheHeadIsAcknowledged" : "HeadAndBodyTogether";
                         });

}  // namespace
