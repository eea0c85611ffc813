#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "platform/Platform.h"
#include "platform/fakes/FakeReachability.h"
#include "platform/reachability/DesktopReachability.h"
#include "support/PlatformTcpListener.h"

using platform::DesktopReachability;
using platform::ReachabilityOptions;
using platform::ReachabilityStatus;
using platform::ServerAddress;

namespace {

// Polls in real time until the condition holds or 10 s pass (the probes are
// real connections).
bool PollUntil(platform::IPollable& pollable, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        pollable.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

struct Recorder {
    std::vector<ReachabilityStatus> seen;
    void Attach(platform::IReachability& r) {
        r.StatusChanged().Subscribe([this](ReachabilityStatus s) { seen.push_back(s); });
    }
};

ReachabilityOptions Local(uint16_t port, double* clock) {
    ReachabilityOptions options;
    options.server = "http://127.0.0.1:" + std::to_string(port) + "/frimpo2_m/";
    options.pollSeconds = 5.0;
    options.timeoutSeconds = 2.0;
    options.clock = [clock] { return *clock; };
    return options;
}

}  // namespace

TEST(ServerAddressTest, HostAndPortOfTheSettingForms) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    };
    const Case cases[] = {
        {"https://game.example.com/frimpo2_m/", true, "game.example.com", 443},
        {"http://game.example.com/frimpo2_m/", true, "game.example.com", 80},
        {"HTTPS://Game.Example.com:8443/x?y#z", true, "Game.Example.com", 8443},
        {"https://user:secret@host.example:444/", true, "host.example", 444},
        {"game.example.com", true, "game.example.com", 443},
        {"127.0.0.1:8080", true, "127.0.0.1", 8080},
        {"  localhost  ", true, "localhost", 443},
        {"https://[::1]:9443/frimpo2_m/", true, "::1", 9443},
        {"[::1]", true, "::1", 443},
        {"", false, "", 0},
        {"https://", false, "", 0},
        {"https:///frimpo2_m/", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:80x", false, "", 0},
        {"bad host", false, "", 0},
        {"[::1", false, "", 0},
        {"[not-ipv6]:80", false, "", 0},
    };
    for (const auto& c : cases) {
        auto address = ServerAddress::Parse(c.text);
        ASSERT_EQ(address.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
    }
}

TEST(DesktopReachabilityTest, AListeningHostIsVerified) {
    PlatformTcpListener listener;
    ASSERT_TRUE(listener.Listening());
    std::string port = std::to_string(listener.Port());
    // An address literal, and a name that goes through the resolver.
    for (std::string server : {"http://127.0.0.1:" + port + "/frimpo2_m/", "localhost:" + port}) {
        double clock = 100.0;
        engine::LogCapture log;
        auto options = Local(listener.Port(), &clock);
        options.server = server;
        DesktopReachability reachability(options);
        Recorder recorder;
        recorder.Attach(reachability);

        EXPECT_EQ(reachability.Status(), ReachabilityStatus::PendingVerification);
        ASSERT_TRUE(PollUntil(reachability,
                              [&] { return reachability.Status() != ReachabilityStatus::PendingVerification; }))
            << server;
        EXPECT_EQ(reachability.Status(), ReachabilityStatus::NetVerified) << server << ": " << reachability.LastError();
        EXPECT_EQ(reachability.LastError(), "");
        EXPECT_EQ(recorder.seen, std::vector<ReachabilityStatus>{ReachabilityStatus::NetVerified});
        EXPECT_TRUE(log.Contains("Network reachability: NetVerified (" + reachability.Address()->host + ":" + port));
    }
}

TEST(DesktopReachabilityTest, AClosedPortIsOfflineWithTheReason) {
    double clock = 0.0;
    DesktopReachability reachability(Local(PlatformTcpListener::ClosedPort(), &clock));
    Recorder recorder;
    recorder.Attach(reachability);
    ASSERT_TRUE(PollUntil(reachability, [&] { return reachability.Status() != ReachabilityStatus::PendingVerification; }));
    EXPECT_EQ(reachability.Status(), ReachabilityStatus::Offline);
    EXPECT_FALSE(reachability.LastError().empty());
    EXPECT_EQ(recorder.seen, std::vector<ReachabilityStatus>{ReachabilityStatus::Offline});
}

TEST(DesktopReachabilityTest, ProbesRepeatAfterThePollIntervalAndReportChanges) {
    auto listener = std::make_unique<PlatformTcpListener>();
    ASSERT_TRUE(listener->Listening());
    double clock = 0.0;
    DesktopReachability reachability(Local(listener->Port(), &clock));
    Recorder recorder;
    recorder.Attach(reachability);
    ASSERT_TRUE(PollUntil(reachability, [&] { return reachability.Status() == ReachabilityStatus::NetVerified; }));

    // The server goes away; nothing is probed before the interval is over.
    listener.reset();
    for (int i = 0; i < 20; ++i) reachability.Poll();
    EXPECT_FALSE(reachability.ProbeRunning());
    EXPECT_EQ(reachability.Status(), ReachabilityStatus::NetVerified);

    clock += 5.0;
    ASSERT_TRUE(PollUntil(reachability, [&] { return reachability.Status() == ReachabilityStatus::Offline; }));
    // An unchanged status raises nothing.
    clock += 5.0;
    ASSERT_TRUE(PollUntil(reachability, [&] {
        reachability.Poll();
        return !reachability.ProbeRunning();
    }));
    EXPECT_EQ(recorder.seen, (std::vector<ReachabilityStatus>{ReachabilityStatus::NetVerified,
                                                             ReachabilityStatus::Offline}));
}

TEST(DesktopReachabilityTest, ForceOfflineReportsOfflineWithoutProbing) {
    PlatformTcpListener listener;
    ASSERT_TRUE(listener.Listening());
    double clock = 0.0;
    auto options = Local(listener.Port(), &clock);
    options.forceOffline = true;
    DesktopReachability reachability(options);
    Recorder recorder;
    recorder.Attach(reachability);

    reachability.Poll();
    EXPECT_EQ(reachability.Status(), ReachabilityStatus::Offline);
    EXPECT_FALSE(reachability.ProbeRunning());
    EXPECT_NE(reachability.LastError().find("force_offline"), std::string::npos);
    reachability.Poll();
    EXPECT_EQ(recorder.seen, std::vector<ReachabilityStatus>{ReachabilityStatus::Offline});

    // Turned off while running: verification starts again at once.
    reachability.SetForceOffline(false);
    EXPECT_EQ(reachability.Status(), ReachabilityStatus::PendingVerification);
    ASSERT_TRUE(PollUntil(reachability, [&] { return reachability.Status() == ReachabilityStatus::NetVerified; }));
    EXPECT_EQ(recorder.seen, (std::vector<ReachabilityStatus>{ReachabilityStatus::Offline,
                                                             ReachabilityStatus::PendingVerification,
                                                             ReachabilityStatus::NetVerified}));
}

TEST(DesktopReachabilityTest, AnUnusableAddressIsAnErrorNotACrash) {
    engine::LogCapture log;
    ReachabilityOptions options;
    options.server = "https:///frimpo2_m/";
    DesktopReachability reachability(options);
    EXPECT_TRUE(log.Contains("has no usable host and port", engine::LogLevel::Error));
    reachability.Poll();
    EXPECT_EQ(reachability.Status(), ReachabilityStatus::Error);
    EXPECT_FALSE(reachability.LastError().empty());
    EXPECT_FALSE(reachability.ProbeRunning());

    // A checker made without any address (a partial install) is an error too,
    // without an error line of its own.
    engine::LogCapture quiet;
    DesktopReachability unset(ReachabilityOptions{});
    unset.Poll();
    EXPECT_EQ(unset.Status(), ReachabilityStatus::Error);
    EXPECT_EQ(unset.LastError(), "no game server address is set");
    EXPECT_EQ(quiet.Count(engine::LogLevel::Error), 0u);
}

TEST(DesktopReachabilityTest, AThrowingListenerIsLoggedAndOthersStillHear) {
    PlatformTcpListener listener;
    double clock = 0.0;
    DesktopReachability reachability(Local(listener.Port(), &clock));
    engine::LogCapture log;
    reachability.StatusChanged().Subscribe([](ReachabilityStatus) { throw std::runtime_error("listener broke"); });
    ASSERT_TRUE(PollUntil(reachability, [&] { return reachability.Status() == ReachabilityStatus::NetVerified; }));
    EXPECT_TRUE(log.Contains("listener broke", engine::LogLevel::Error));
    EXPECT_FALSE(reachability.ProbeRunning());
}

TEST(DesktopReachabilityTest, OptionsComeFromThePlatformSettings) {
    engine::Settings::Clear();
    engine::Settings::Register("Platform", {{"reachability",
                                             {{"server", "game.example.com:8443"},
                                              {"force_offline", true},
                                              {"poll_seconds", 12},
                                              {"timeout_seconds", "soon"}}}});
    engine::LogCapture log;
    auto options = ReachabilityOptions::FromSettings("https://localhost/frimpo2_m/");
    EXPECT_EQ(options.server, "game.example.com:8443");
    EXPECT_TRUE(options.forceOffline);
    EXPECT_DOUBLE_EQ(options.pollSeconds, 12.0);
    EXPECT_DOUBLE_EQ(options.timeoutSeconds, 3.0);
    EXPECT_TRUE(log.Contains("reachability.timeout_seconds is not a number", engine::LogLevel::Error));

    // Intervals that would probe without pause or never time out fall back.
    options.pollSeconds = 0;
    options.timeoutSeconds = -1;
    DesktopReachability fallback(options);
    EXPECT_TRUE(log.Contains("poll_seconds must be above 0", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("timeout_seconds must be above 0", engine::LogLevel::Warning));

    engine::Settings::Clear();
    auto defaults = ReachabilityOptions::FromSettings("https://localhost/frimpo2_m/");
    EXPECT_EQ(defaults.server, "https://localhost/frimpo2_m/");
    EXPECT_FALSE(defaults.forceOffline);
}

TEST(DesktopReachabilityTest, TheFrameLoopDrivesTheInstalledChecker) {
    PlatformTcpListener listener;
    ASSERT_TRUE(listener.Listening());
    double clock = 0.0;
    auto reachability = std::make_shared<DesktopReachability>(Local(listener.Port(), &clock));
    platform::Services services;
    services.reachability = reachability;
    platform::ScopedPlatform scope(services);

    engine::Harness harness;
    harness.AddSystem(std::make_shared<platform::PlatformSystem>());
    bool heardInFrame = false;
    platform::Platform::Get().reachability->StatusChanged().Subscribe(
        [&](ReachabilityStatus) { heardInFrame = harness.GetEngine().InFrame(); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reachability->Status() != ReachabilityStatus::NetVerified && std::chrono::steady_clock::now() < deadline) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(reachability->Status(), ReachabilityStatus::NetVerified);
    EXPECT_TRUE(heardInFrame);
}

TEST(FakeReachabilityTest, ChangesRaiseTheEventOnce) {
    platform::FakeReachability fake;
    Recorder recorder;
    recorder.Attach(fake);
    fake.SetStatus(ReachabilityStatus::NetVerified);
    fake.SetStatus(ReachabilityStatus::NetVerified);
    fake.SetStatus(ReachabilityStatus::Error, "dns");
    EXPECT_EQ(fake.LastError(), "dns");
    EXPECT_EQ(recorder.seen, (std::vector<ReachabilityStatus>{ReachabilityStatus::NetVerified,
                                                             ReachabilityStatus::Error}));
}
