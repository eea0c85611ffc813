/*
 * Runs HTTP requests through a client that the engine's frame loop polls, against a local server
 * answering /hello. Routines send a request, suspend on it and write the outcome into an object
 * shared with the test, which keeps stepping frames until that object or the routine's handle says
 * the work is over. The callback test takes the same path without a routine. The server has to be
 * started before a URL is built from it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Routine.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpSystem.h"
#include "support/HttpTestServer.h"

using namespace engine;

namespace {

struct Seen {
    std::string text;
    HttpResult result = HttpResult::InProgress;
    bool ended = false;
};

// Awaits a request the way the game's download routines do.
Routine Fetch(HttpClient* http, std::string url, std::shared_ptr<Seen> seen) {
    HttpOperationPtr op = http->Send(HttpRequest::Get(std::move(url)));
    // op lives in the coroutine frame, so it can still be read after the suspension.
    co_await op;
    seen->text = op->Text();
    seen->result = op->Result();
    // Set last, because the test stops waiting on this flag and then reads the other two fields.
    seen->ended = true;
}

class HttpSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        ASSERT_TRUE(server_.Start());
        harness_.AddSystem(std::make_shared<HttpSystem>());
    }
    HttpClient& Http() { return harness_.GetEngine().GetSystem<HttpSystem>()->Client(); }

    // Declared before the harness and so destroyed after it.
    HttpTestServer server_;
    Harness harness_;
};

TEST_F(HttpSystemTest, ARoutineAwaitsARequestPolledByTheFrameLoop) {
    // Shared with the routine: if the wait fails, the test's locals go before the harness does.
    auto seen = std::make_shared<Seen>();
    harness_.GetEngine().StartRoutine(Fetch(&Http(), server_.Url("/hello"), seen));
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return seen->ended; }));
    EXPECT_EQ(seen->text, "hello");
    EXPECT_EQ(seen->result, HttpResult::Success);
}

// Requests one after another from a routine, as the picture downloads do:
// each later one goes over the connection the first one left open.
Routine FetchInTurn(HttpClient* http, std::string url, int count, std::shared_ptr<std::vector<std::string>> seen) {
    for (int i = 0; i < count; ++i) {
        HttpOperationPtr op = http->Send(HttpRequest::Get(url));
        co_await op;
        seen->push_back(std::string(HttpResultName(op->Result())) + " " + op->Text());
        co_await WaitSeconds(0.05);  // a few idle frames before the next
    }
}

TEST_F(HttpSystemTest, ARoutineAwaitsRequestsInTurnOverAKeptAliveConnection) {
    auto seen = std::make_shared<std::vector<std::string>>();
    auto handle = harness_.GetEngine().StartRoutine(FetchInTurn(&Http(), server_.Url("/hello"), 3, seen));
    // Waiting for the routine to end, not for three results, also stops when it ends early; the
    // message then tells how far it got.
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return !handle.IsRunning(); }, std::chrono::seconds(5)))
        << seen->size() << " ended";
    EXPECT_EQ(*seen, (std::vector<std::string>{"Success hello", "Success hello", "Success hello"}));
}

TEST_F(HttpSystemTest, CallbacksRunInsideFrames) {
    bool inFrame = false;
    int calls = 0;
    Http().Send(HttpRequest::Get(server_.Url("/hello")), [&](const HttpOperation& op) {
        ++calls;
        // Sampled during the call, as the answer means nothing once the frame is over.
        inFrame = harness_.GetEngine().InFrame() && op.Succeeded();
    });
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return calls == 1; }));
    EXPECT_TRUE(inFrame);
}

TEST(HttpSystemClientTest, ASharedClientIsPolledAndNullMakesOne) {
    auto client = std::make_shared<HttpClient>();
    HttpSystem shared(client);
    EXPECT_EQ(&shared.Client(), client.get());
    HttpSystem own(nullptr);
    EXPECT_NE(own.ClientPtr(), nullptr);
}

}  // namespace
