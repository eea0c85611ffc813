#pragma once
// The publisher's feature service: per-player switches asked for once at
// boot (loadInfo), and the traffic log they govern (sendTimelineLog): every
// game-server exchange and every error line of the log, sent to the service
// so that the publisher can trace one player's failures.
//
//   auto feature = std::make_shared<Voxtel::VoxtelFeature>(settings, httpProvider);
//   feature->INIT(context);                        // the boot's description of the player
//   feature->LOAD_INFO(onLoad, onError);           // exactly one of them runs, once
//   feature->Record(endpoint, request, answer);    // the game-server queue's exchanges
//
// What the switches let through:
//
//   answer                          exchanges   client errors
//   no "timeline"                   no          no
//   allow false                     no          no
//   allow true, aggressive false    yes         yes
//   allow true, aggressive true     no          yes
//
// Exchanges made before the answer are kept (at most KeepLimit, the oldest
// dropped with one Warning) and go out, with the context, before the first
// entry that passes. Error lines are watched only once the switches have
// arrived, queued by the log listener (any thread) and sent on the next
// Tick (main thread); a line written while an entry is built or sent is
// not forwarded again.
//
// Fault model: loadInfo has a time-out and ends in exactly one callback; a
// body that is not a feature document is an error (logged, not loaded, never
// retried in this process). Posts are fire-and-forget, one at a time so that
// entries arrive in order (at most KeepLimit wait; the oldest are dropped). Every entry is
// redacted before it leaves (access tokens, signed keys, receipts and
// signatures, at any depth of the JSON and inside error text); the query's
// values are URL-encoded. Nothing thrown while building or sending an entry
// reaches the caller.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ports/NeighbourServices.h"
#include "app/registry/LifecycleHooks.h"
#include "net/queue/NetworkEnvironment.h"

namespace engine {
class HttpClient;
}

namespace Voxtel {

struct VoxtelFeatureContext {
    static constexpr const char* SOURCE_WEB = "web";
    static constexpr const char* SOURCE_MOBILE = "mobile";
    static constexpr const char* TYPE_DEV = "dev";
    static constexpr const char* TYPE_LIVE = "live";
    static constexpr const char* USER_GUEST = "guest";
    static constexpr const char* USER_FB = "fb";
    static constexpr const char* USER_APPLE = "apple";

    std::string origin, container, uid, id_device, id_apple, id_fb, game, platform, country, server_type, user_type,
        name, device, version;

    // Every member, in declaration order.
    nlohmann::ordered_json ToJson() const;
    static VoxtelFeatureContext From(const FZ2::Ports::VoxtelFeatureContext& boot);
};

struct VoxtelTimelineData {
    bool allow = false;
    bool aggressive = false;
};

struct VoxtelFeatureData {
    std::optional<VoxtelTimelineData> timeline;
};

// Where the service is: the ads backend's hosts ("loadInfo" and
// "sendTimelineLog" are appended to the base address, which ends in "/").
struct VoxtelFeatureSettings {
    std::string liveUrl;
    std::string devUrl;
    bool live = true;
    std::string caFile;
    double timeoutSeconds = 10.0;
    // Reads the ads backend's addresses (AdsBackendSettings) and the live
    // switch (StaticSet::IS_LIVE_SERVER).
    static VoxtelFeatureSettings Load();
};

// Reads a loadInfo body: {"req": {...}, "res": {"timeline": {"allow": b, "aggressive": b}}};
// none (with `error` set) when it is not such a document or has no "res".
std::optional<VoxtelFeatureData> ReadFeatureDocument(const std::string& body, std::string& error);

class VoxtelFeature : public FZ2::Ports::IVoxtelFeature,
                      public FZ2::Network::INetworkTrafficLog,
                      public Voxtel::ITick {
public:
    static constexpr const char* ClientErrorEndpoint = "client error";
    static constexpr size_t KeepLimit = 200;
    static constexpr size_t PendingErrorLimit = 100;

    using HttpProvider = std::function<std::shared_ptr<engine::HttpClient>()>;

    VoxtelFeature(VoxtelFeatureSettings settings, HttpProvider http);
    ~VoxtelFeature() override;
    VoxtelFeature(const VoxtelFeature&) = delete;
    VoxtelFeature& operator=(const VoxtelFeature&) = delete;

    // IVoxtelFeature.
    void INIT(const FZ2::Ports::VoxtelFeatureContext& context) override;
    void LOAD_INFO(std::function<void()> onLoad, std::function<void(const std::string& error)> onError) override;
    // INetworkTrafficLog: one game-server exchange.
    void Record(const std::string& endpoint, const nlohmann::ordered_json& request,
                const nlohmann::ordered_json& answer) override;
    // Sends the error lines the log listener queued.
    void Tick() override;

    bool IsLoaded() const { return isLoaded_; }
    const VoxtelFeatureData& Info() const { return info_; }
    const VoxtelFeatureContext& Context() const { return context_; }
    size_t KeptCount() const { return keeps_.size(); }
    // The base address for the context's server type; sets context.server_type.
    std::string GetServerUrl(VoxtelFeatureContext& context) const;
    // loadInfo's query, in the service's order, values URL-encoded.
    static std::string LoadInfoQuery(const VoxtelFeatureContext& context);

private:
    using Entry = std::map<std::string, std::string>;
    void OnLoadInfo(bool delivered, const std::string& body);
    void InstallErrorHook();
    void SendTimelineLog(const std::string& endpoint, const nlohmann::ordered_json& request,
                         const nlohmann::ordered_json& answer);
    void KeepTimelineLog(const std::string& endpoint, const nlohmann::ordered_json& request,
                         const nlohmann::ordered_json& answer);
    void Post(const Entry& entry);
    void PostNext();
    void ClientError(const std::string& message);

    VoxtelFeatureSettings settings_;
    HttpProvider http_;
    bool initialized_ = false;
    bool isLoaded_ = false;
    bool loading_ = false;
    VoxtelFeatureContext context_;
    VoxtelFeatureData info_;
    // The timeline's switches (set from the answer).
    bool active_ = false, allow_ = false, aggressive_ = false;
    std::deque<Entry> keeps_;
    bool keepOverflowReported_ = false;
    // Entries waiting to be posted, one request at a time.
    std::deque<Entry> outbox_;
    bool posting_ = false;
    bool outboxOverflowReported_ = false;

    uint64_t logListener_ = 0;
    std::shared_ptr<std::mutex> pendingMutex_ = std::make_shared<std::mutex>();
    std::shared_ptr<std::deque<std::string>> pendingErrors_ = std::make_shared<std::deque<std::string>>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Voxtel
