// The request queue's own cost on loopback against a local server.
//
// BM_RequestThroughQueue: the game's CPU per request through the queue
// (write the enciphered record, send, receive, unpack and read the answer,
// run the handler, delete the record), measured as the main thread's CPU
// time, so the wait for the network is not counted. Target: median at most
// 0.5 ms (counter "median_cpu_ms", user and system time; "median_user_ms"
// is the user part alone: most of the system part is the one enciphered
// record file written atomically, fsync included, and deleted per request).
// BM_ThousandReportsDrainInOrder: 1,000 reports queued while offline, then
// drained; counters "lost" (must be 0) and "in_order" (must be 1).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "data/store/LocalDataManager.h"
#include "app/settings/BuildSet.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpSystem.h"
#include "net/NetInstall.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "net/queue/NetworkManager.h"

using namespace FZ2::Network;

namespace {

// User and system CPU of the calling thread.
std::pair<double, double> ThreadUserSystem() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class BenchEnvironment : public INetworkEnvironment {
public:
    bool online = true;
    bool IsOnline() override { return online; }
    std::string DeviceIdentifier() override { return "bench-device"; }
    std::string StoredDeviceId() override { return "bench-device"; }
    bool IsIPhone() override { return false; }
    std::string Platform() override { return "android"; }
    std::string AppVersion() override { return "1.0.0"; }
    std::shared_ptr<ILoginIdentity> Login() override { return nullptr; }
    void ShowLoading(bool) override {}
    void ShowLoadingCircle(bool) override {}
    bool IsWorldMap() override { return false; }
    void OpenConnectLost() override {}
    void ShowErrorNotice(int) override {}
    void ShowStorageFull() override {}
    void OpenDeleteAccountLeft(int64_t) override {}
    void HideBackLoading() override {}
    void ClearFirstLoading() override {}
    bool RequestLogin() override { return false; }
    bool WantsTrafficLog() override { return false; }
    void TrafficLog(const std::string&, const nlohmann::ordered_json&, const nlohmann::ordered_json&) override {}
};

// A data folder, a harness, a local server and the queue.
class Rig {
public:
    Rig() {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("frimpo2-netbench-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        previous_ = engine::DataFolder::Root();
        engine::DataFolder::SetRoot(folder_);
        engine::Preferences::Reload();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_max_count(100000);
        server_.Post(R"(/frimpo2_m/(.*)\.php)", [this](const httplib::Request& req, httplib::Response& res) {
            int order = 100;
            const auto at = req.body.rfind("order=");
            if (at != std::string::npos) order = std::atoi(req.body.c_str() + at + 6);
            {
                std::lock_guard lock(mutex_);
                const auto gid = req.body.find("%22gid%22%3A%22");
                if (gid != std::string::npos) received_.push_back(std::atoi(req.body.c_str() + gid + 15));
            }
            res.set_content(R"({"ca_command":"","network_result":")" + std::to_string(order + 1) + R"(","event":[]})",
                            "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        BuildSet::ServerURL = "http://127.0.0.1:" + std::to_string(port_) + "/frimpo2_m/";
        harness_ = std::make_unique<engine::Harness>();
        http_ = std::make_shared<engine::HttpSystem>();
        harness_->AddSystem(http_);
        env_ = std::make_shared<BenchEnvironment>();
        queue_ = std::make_shared<NetworkManager>(env_, http_->ClientPtr());
        NetworkManager::SetCurrent(queue_);
        NetworkManager::ClearResponses();
        NetInstall::RegisterResponses();
        NetworkManager::Signed_Key = "bench-key";
        queue_->Init();
    }
    ~Rig() {
        NetworkManager::SetCurrent({});
        queue_->Dispose();
        queue_.reset();
        harness_.reset();
        http_.reset();
        server_.stop();
        thread_.join();
        NetworkManager::ClearResponses();
        engine::DataFolder::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Moves the transfers on and ticks the queue until it is empty; returns
    // the main thread's CPU seconds spent in the queue and the client, and
    // adds the user part to `user`.
    double DrainCpu(double* user = nullptr) {
        double cpu = 0;
        while (!(queue_->IsIdle() && !queue_->HasQueuedRecords())) {
            const double start = ThreadCpuSeconds();
            const auto startSplit = ThreadUserSystem();
            http_->Client().Poll();
            queue_->Tick();
            cpu += ThreadCpuSeconds() - start;
            if (user) *user += ThreadUserSystem().first - startSplit.first;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the frame loop polls once a frame
        }
        return cpu;
    }

    std::vector<int> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    void ClearReceived() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }

    std::shared_ptr<BenchEnvironment> env_;
    std::shared_ptr<NetworkManager> queue_;

private:
    std::filesystem::path folder_, previous_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<int> received_;
    std::unique_ptr<engine::Harness> harness_;
    std::shared_ptr<engine::HttpSystem> http_;
};

void BM_RequestThroughQueue(benchmark::State& state) {
    Rig rig;
    std::vector<double> samples, userSamples;
    int level = 1;
    // One warm-up request opens the connection.
    Protocol_m_json_game_data::RequestWhenGameStart("0");
    rig.DrainCpu();
    const auto before = ThreadUserSystem();
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        const auto startSplit = ThreadUserSystem();
        Protocol_m_json_game_data::RequestWhenGameStart(std::to_string(level++));
        const double queued = ThreadCpuSeconds() - start;
        double user = ThreadUserSystem().first - startSplit.first;
        const double cpu = queued + rig.DrainCpu(&user);
        samples.push_back(cpu);
        userSamples.push_back(user);
        state.SetIterationTime(cpu);
    }
    const auto after = ThreadUserSystem();
    std::sort(samples.begin(), samples.end());
    std::sort(userSamples.begin(), userSamples.end());
    if (!samples.empty()) state.counters["median_cpu_ms"] = samples[samples.size() / 2] * 1000.0;
    if (!userSamples.empty()) state.counters["median_user_ms"] = userSamples[userSamples.size() / 2] * 1000.0;
    // The thread's user and system (file writes, sockets) CPU per request,
    // the waits between polls included.
    const double n = static_cast<double>(state.iterations());
    state.counters["user_ms"] = (after.first - before.first) * 1000.0 / n;
    state.counters["system_ms"] = (after.second - before.second) * 1000.0 / n;
}
BENCHMARK(BM_RequestThroughQueue)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_ThousandReportsDrainInOrder(benchmark::State& state) {
    Rig rig;
    double lost = 0, inOrder = 1;
    for (auto _ : state) {
        state.PauseTiming();
        rig.ClearReceived();
        rig.env_->online = false;
        for (int i = 1; i <= 1000; ++i) Protocol_m_json_game_data::RequestWhenGameStart(std::to_string(i));
        rig.env_->online = true;
        state.ResumeTiming();
        rig.queue_->FlushProtocols();
        rig.DrainCpu();
        state.PauseTiming();
        auto received = rig.Received();
        lost = 1000.0 - static_cast<double>(received.size());
        for (size_t i = 0; i < received.size(); ++i)
            if (received[i] != static_cast<int>(i) + 1) inOrder = 0;
        state.ResumeTiming();
    }
    state.counters["lost"] = lost;
    state.counters["in_order"] = inOrder;
}
BENCHMARK(BM_ThousandReportsDrainInOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
