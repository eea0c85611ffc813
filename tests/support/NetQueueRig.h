/*
 * A test asks for a command, the queue posts it as a form to the local server, and the handler
 * records the parsed request before it sends back the reply the test chose. The queue moves only
 * when the harness steps a frame, so a test has to call Drain or StepUntil after a request. The
 * handler runs on the server's own threads, and the request list and the answer function are the
 * state it shares with the test. Much of the rest is static (the current queue, the server URL,
 * the registry), so SetUp installs it and TearDown puts it back for the next test.
 */
#pragma once
// A headless rig for the game-server client: a fresh save store in a
// temporary data folder, a harness whose frames poll the HTTP client and
// tick the queue, a NetworkManager with a recording environment, and a
// local game server (cpp-httplib over HTTP) whose answers each test sets.
//
//   class MyTest : public NetQueueRig {};
//   TEST_F(MyTest, X) {
//       Answer([](const NetRequest& r) { return NetReply::Json(R"({"network_result":"101"})"); });
//       FZ2::Network::Protocol_m_json_game_data::RequestWhenGameStart("3");
//       ASSERT_TRUE(Drain());
//       EXPECT_EQ(Requests()[0].Field("game_data"), ...);
//   }
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/settings/BuildSet.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpSystem.h"
#include "net/NetInstall.h"
#include "net/protocol/ProtocolCommon.h"
#include "net/queue/AnswerBody.h"
#include "net/queue/NetworkManager.h"
#include "support/DataStoreFixture.h"
#include "support/HttpTestServer.h"

// The login state the identity fields follow.
class FakeLoginIdentity : public FZ2::Network::ILoginIdentity {
public:
    // Both logins start off while the ids and tokens are already filled in, so a test only has to
    // flip a flag to log in.
    bool facebook = false, apple = false;
    std::string fbId = "fb-1001", fbToken = "FBTOKEN-secret-77", appleId = "apple-2002", appleToken = "APPLETOKEN-secret-88";
    bool IsFacebookLogin() const override { return facebook; }
    std::string FacebookUserId() const override { return fbId; }
    std::string FacebookAccessToken() const override { return fbToken; }
    bool IsAppleLogin() const override { return apple; }
    std::string AppleUserId() const override { return appleId; }
    std::string AppleAccessToken() const override { return appleToken; }
};

// Records what the queue asks of the game around it.
class FakeNetworkEnvironment : public FZ2::Network::INetworkEnvironment {
public:
    bool online = true;
    bool iphone = false;
    bool worldMap = false;
    // Login() hands out this same object on each call, so a change made through env_->login shows
    // at the queue's next look.
    std::shared_ptr<FakeLoginIdentity> login = std::make_shared<FakeLoginIdentity>();
    bool loading = false;
    int connectLost = 0;
    int storageFull = 0;
    std::vector<int> notices;
    std::vector<int64_t> deleteLeft;
    int loginRequests = 0;
    std::function<bool()> onRequestLogin;  // empty: no login service
    std::vector<std::pair<std::string, std::string>> traffic;  // endpoint, request + answer dump

    bool IsOnline() override { return online; }
    // Differs from the stored id below, so a test can tell which of the two ended up in a request.
    std::string DeviceIdentifier() override { return "os-device-uid"; }
    std::string StoredDeviceId() override { return "pc-7f3a"; }
    bool IsIPhone() override { return iphone; }
    std::string Platform() override { return "android"; }
    std::string AppVersion() override { return "1.0.0"; }
    std::shared_ptr<FZ2::Network::ILoginIdentity> Login() override { return login; }
    void ShowLoading(bool show) override { loading = show; }
    void ShowLoadingCircle(bool) override {}
    bool IsWorldMap() override { return worldMap; }
    void OpenConnectLost() override { ++connectLost; }
    void ShowErrorNotice(int code) override { notices.push_back(code); }
    void ShowStorageFull() override { ++storageFull; }
    void OpenDeleteAccountLeft(int64_t remain) override { deleteLeft.push_back(remain); }
    void HideBackLoading() override {}
    void ClearFirstLoading() override {}
    bool RequestLogin() override {
        // Counted before the callback is looked at, so an attempt shows up even when none is set
        // and the result is false.
        ++loginRequests;
        return onRequestLogin ? onRequestLogin() : false;
    }
    void TrafficLog(const std::string& endpoint, const nlohmann::ordered_json& request,
                    const nlohmann::ordered_json& answer) override {
        // The two dumps are joined with no separator, as in {"a":1}{"b":2}: good for searching,
        // not for parsing as one document.
        traffic.emplace_back(endpoint, request.dump() + answer.dump());
    }
};

// One request as the local server saw it: the script and the form fields in
// the order they came.
struct NetRequest {
    std::string script;  // "m_json_game_data"
    std::vector<std::pair<std::string, std::string>> fields;
    // Gives the first field of that name. A missing field and an empty one both come back as "",
    // so use Has to tell them apart.
    std::string Field(const std::string& name) const {
        for (const auto& [n, v] : fields)
            if (n == name) return v;
        return {};
    }
    bool Has(const std::string& name) const {
        for (const auto& [n, v] : fields)
            if (n == name) return true;
        return false;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [n, v] : fields) names.push_back(n);
        return names;
    }
};

struct NetReply {
    int status = 200;
    std::string body;
    bool gzip = false;
    bool hold = false;  // never answer until the server stops (time-outs)
    // Fills the members by position, so status and body must stay the first two, in this order.
    static NetReply Json(std::string body) { return NetReply{200, std::move(body)}; }
    static NetReply Status(int status) { return NetReply{status, ""}; }
};

// Decodes form encoding: "a%20b+c" becomes "a b c". A percent sign without two characters after
// it, as in "%4", is kept as it stands; where there are two, hex digits are expected.
inline std::string UrlDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            // Skips the two digits; the loop's own step then passes the percent sign.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Splits first and decodes afterwards, so an encoded & or = inside a value survives:
// "a=1&b&c=x%3Dy" gives (a, 1), (b, empty), (c, x=y). Repeated names are kept in order of arrival.
inline std::vector<std::pair<std::string, std::string>> ParseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (!pair.empty())
            fields.emplace_back(UrlDecode(pair.substr(0, eq)), eq == std::string::npos ? "" : UrlDecode(pair.substr(eq + 1)));
        // After the last pair, end is the body's size, so start lands one past it and the loop
        // ends. A trailing & leaves start equal to the size, which gives one more turn with an
        // empty pair that is skipped.
        start = end + 1;
    }
    return fields;
}

class NetQueueRig : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        AppReset();
        Boot();
        engine::Preferences::Reload();
        harness_ = std::make_unique<engine::Harness>();
        http_ = std::make_shared<engine::HttpSystem>();
        harness_->AddSystem(http_);
        env_ = std::make_shared<FakeNetworkEnvironment>();
        queue_ = std::make_shared<FZ2::Network::NetworkManager>(env_, http_->ClientPtr());
        FZ2::Network::NetworkManager::SetCurrent(queue_);
        queue_->Init();
        // The queue is checked because TearDown lets go of it before the harness that holds this
        // callback.
        harness_->BeforeFrame([this] {
            if (queue_) queue_->Tick();
        });
        FZ2::Network::NetworkManager::ClearResponses();
        FZ2::Network::NetInstall::RegisterResponses();
        // The captured part of the path is the script name: a post to
        // /frimpo2_m/m_json_game_data.php is recorded as "m_json_game_data".
        server_.Server().Post(R"(/frimpo2_m/(.*)\.php)", [this](const httplib::Request& req, httplib::Response& res) {
            NetRequest request;
            request.script = req.matches[1];
            request.fields = ParseForm(req.body);
            std::function<NetReply(const NetRequest&)> answer;
            {
                // The answer is copied under the lock but called after it is released: an answer
                // that itself calls Requests() or Answer() would otherwise lock the same mutex
                // twice. The request is stored first, so it is counted even if its reply is held.
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
                answer = answer_;
            }
            NetReply reply = answer ? answer(request) : NetReply::Json(DefaultAnswer(request));
            if (reply.hold) {
                server_.Hold(std::chrono::seconds(20));
                return;
            }
            res.status = reply.status;
            res.set_content(reply.gzip ? FZ2::Network::GzipText(reply.body) : reply.body, "application/json");
        });
        ASSERT_TRUE(server_.Start());
        // Kept so that TearDown can restore it, as the URL is static and outlives the test.
        previousUrl_ = BuildSet::ServerURL;
        BuildSet::ServerURL = server_.Url("/frimpo2_m/");
        FZ2::Network::NetworkManager::Signed_Key = "key-1";
        StaticSet::IS_LOG_NETWORK = false;
    }

    void TearDown() override {
        // Held handlers are let go first, so that none is still waiting when the server is stopped
        // further down.
        server_.ReleaseHeld();
        // Taken out of the static slot before it is disposed, so nothing can reach a disposed
        // queue through it.
        FZ2::Network::NetworkManager::SetCurrent({});
        if (queue_) queue_->Dispose();
        queue_.reset();
        harness_.reset();
        http_.reset();
        // The handler uses the mutex, the request list and the answer, which are destroyed before
        // server_ because they are declared after it. The server is therefore stopped here, while
        // they still exist.
        server_.Stop();
        FZ2::Network::NetworkManager::ClearResponses();
        FZ2::Network::NetworkManager::Signed_Key.clear();
        // Static too, so a test that shortens the time-out does not pass it on to the next one.
        FZ2::Network::NetworkManager::RequestTimeoutSeconds = 20.0;
        BuildSet::ServerURL = previousUrl_;
        StaticSet::IS_LOG_NETWORK = false;
        AppReset();
        DataStoreFixture::TearDown();
    }

public:
    static void AppReset() {
        Voxtel::Manager::ResetForTests();
        GameStartDatas::ResetForTests();
        FZ2::Ports::ResetAllPorts();
    }

protected:

    // The answer every command gets unless the test says otherwise: the
    // envelope with the next order.
    static std::string DefaultAnswer(const NetRequest& request) {
        // Stays in use when the order field is missing or not a number, since stoi throws then:
        // the answer carries "101". An order of "7" is answered with "8".
        int order = 100;
        try {
            order = std::stoi(request.Field("order"));
        } catch (...) {
        }
        return R"({"ca_command":"","network_result":")" + std::to_string(order + 1) + "\"}";
    }
    // Uses the order as given, without adding one. The members are raw JSON text with no leading
    // comma or braces: order 5 with "a":1 gives {"ca_command":"","network_result":"5","a":1}.
    static std::string Envelope(int order, const std::string& members = "") {
        return R"({"ca_command":"","network_result":")" + std::to_string(order) + "\"" +
               (members.empty() ? "" : "," + members) + "}";
    }

    // Applies to requests that arrive from now on; an empty function brings back the default
    // answer. The function runs on a server thread, so data it shares with the test needs its own
    // guard.
    void Answer(std::function<NetReply(const NetRequest&)> answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    // Returns a copy, so a test can walk through it while the server adds more.
    std::vector<NetRequest> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    size_t RequestCount() {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

    // Steps frames until the queue is idle and empty (or the limit passes).
    bool Drain(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        // Both checks are needed, as the queue can be idle between two commands with records still
        // waiting. They also hold before anything was asked for, so make the request first.
        return StepUntilReal(*harness_, [this] { return queue_->IsIdle() && !queue_->HasQueuedRecords(); }, limit);
    }
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return StepUntilReal(*harness_, done, limit);
    }

    // Registers an object under a key of the service registry.
    template <class TKey, class T>
    void RegisterService(std::shared_ptr<T> object) {
        // SetUp's AppReset resets the registry, so one is created here before Instance() is used.
        Voxtel::Manager::CreateInstance();
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(),
                                                 Voxtel::ServiceInstance::Owned<TKey>(std::move(object)));
    }

    FZ2::Network::Data_Network Record(const std::string& command, FZ2::Network::ReservationType kind =
                                                                      FZ2::Network::ReservationType::Reservation) {
        return FZ2::Network::MakeRecord(command, kind);
    }

    HttpTestServer server_;
    std::unique_ptr<engine::Harness> harness_;
    std::shared_ptr<engine::HttpSystem> http_;
    std::shared_ptr<FakeNetworkEnvironment> env_;
    std::shared_ptr<FZ2::Network::NetworkManager> queue_;
    // Guards requests_ and answer_, which the test and the server's threads both use.
    std::mutex mutex_;
    std::vector<NetRequest> requests_;
    std::function<NetReply(const NetRequest&)> answer_;
    std::string previousUrl_;
};
