#pragma once
// The game's analytics: the handler that hears the event bus, the manager
// with one service per back end, the three services, and the game's
// loading stopwatches.
//
// AnalyticsHandler (registry key IAnalyticsHandler) listens for SessionStart
// and IAnalyticsEvent on the bus. The first SessionStart of the process
// starts the publisher's service: its client loads its settings, restores the
// backup, queues "registered" (once per installation), "session_start", and
// "registered_ingame" (once per installation). Every analytics event then
// logs itself to the manager, which hands it to the service it names. Store
// purchases go to the mobile analytics SDK (not restored ones) and to the
// attribution SDK.
//
// Collaborators (AnalyticsParts) are handed over once, at construction: the
// bus and the routine host are required (Missing is thrown otherwise), the
// HTTP client, the SDKs and the user are checked when the service starts
// (one Warning each when absent).
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/analytics/TrackingAppEvents.h"
#include "ads/analytics/VoxtelAnalyticsManager.h"
#include "app/events/AnalyticsManager.h"
#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/registry/LifecycleHooks.h"
#include "app/routines/TimelineManager.h"
#include "level/services/NeighbourServices.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AttributionSdk.h"

namespace FZ2::Analytics {

using Voxtel::Analytics::AnalyticsArgs;
using Voxtel::Analytics::AnalyticsServiceType;

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsArgs& args) = 0;
    virtual void LogIAPEvent(const std::string& eventName, const AnalyticsArgs& args, const AnalyticsPurchase& product,
                             bool isRestored) = 0;
};

// One service per kind; typed calls reach that service alone, a kind not
// registered does nothing.
class AnalyticsManager : public Voxtel::Analytics::IAnalyticsManager {
public:
    void RegisterService(AnalyticsServiceType type, std::shared_ptr<IAnalyticsService> service);
    void Initialize(AnalyticsServiceType type);
    void LogEvent(AnalyticsServiceType type, const std::string& eventName, const AnalyticsArgs& args) override;
    void LogIAPEvent(AnalyticsServiceType type, const std::string& eventName, const AnalyticsArgs& args,
                     const AnalyticsPurchase& product, bool isRestored);
    std::shared_ptr<IAnalyticsService> Service(AnalyticsServiceType type) const;

private:
    std::vector<std::pair<AnalyticsServiceType, std::shared_ptr<IAnalyticsService>>> services_;
};

// The dictionary as the publisher client's parameters, in order.
Voxtel::Analytics::EventParams ToEventParams(const AnalyticsArgs& args);

struct AnalyticsParts {
    std::shared_ptr<Voxtel::GameEvent::IGameEventManager> bus;
    std::weak_ptr<Voxtel::Util::ICoroutineManager> routines;
    std::weak_ptr<engine::HttpClient> http;
    std::shared_ptr<platform::IAnalyticsSdk> analyticsSdk;
    std::shared_ptr<platform::IAttributionSdk> attributionSdk;
    std::string revenueEventToken;  // the attribution account's revenue event
    // The user id and the device-level id, read once when the service starts.
    std::function<std::string()> userId;
    std::function<std::string()> deviceId;
    std::string configName = Voxtel::Analytics::VoxtelAnalyticsConfig::kAssetName;
    // The start-up funnel the publisher service starts (optional).
    std::shared_ptr<StartupFunnel> funnel;
    // Whether the mobile analytics SDK reports itself ready.
    std::function<bool()> analyticsSdkReady;

    struct Missing : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
};

class VoxtelAnalyticsService : public IAnalyticsService {
public:
    static constexpr const char* kRegisteredInGameKey = "registered_ingame";
    explicit VoxtelAnalyticsService(const AnalyticsParts& parts) : parts_(parts) {}
    void Initialize() override;
    void LogEvent(const std::string& eventName, const AnalyticsArgs& args) override;
    void LogIAPEvent(const std::string& eventName, const AnalyticsArgs& args, const AnalyticsPurchase& product,
                     bool isRestored) override;
    std::shared_ptr<Voxtel::Analytics::VoxtelAnalyticsManager> Client() const { return client_; }

private:
    const AnalyticsParts& parts_;
    std::shared_ptr<Voxtel::Analytics::VoxtelAnalyticsManager> client_;
};

class FirebaseAnalyticsService : public IAnalyticsService {
public:
    explicit FirebaseAnalyticsService(std::shared_ptr<platform::IAnalyticsSdk> sdk) : sdk_(std::move(sdk)) {}
    void Initialize() override {}
    void LogEvent(const std::string& eventName, const AnalyticsArgs& args) override;
    void LogIAPEvent(const std::string& eventName, const AnalyticsArgs& args, const AnalyticsPurchase& product,
                     bool isRestored) override;
    static platform::AnalyticsParameters Convert(const AnalyticsArgs& args);

private:
    std::shared_ptr<platform::IAnalyticsSdk> sdk_;
};

class AdjustAnalyticsService : public IAnalyticsService {
public:
    AdjustAnalyticsService(std::shared_ptr<platform::IAttributionSdk> sdk, std::string revenueToken)
        : sdk_(std::move(sdk)), revenueToken_(std::move(revenueToken)) {}
    void Initialize() override {}
    void LogEvent(const std::string&, const AnalyticsArgs&) override {}
    void LogIAPEvent(const std::string& eventName, const AnalyticsArgs& args, const AnalyticsPurchase& product,
                     bool isRestored) override;

private:
    std::shared_ptr<platform::IAttributionSdk> sdk_;
    std::string revenueToken_;
};

class AnalyticsHandler : public IAnalyticsHandler, public Voxtel::IPreInitializable, public Voxtel::IDisposable {
public:
    using PartsProvider = std::function<AnalyticsParts()>;
    // The collaborators are taken from `provider` once, at PreInitialize.
    explicit AnalyticsHandler(PartsProvider provider);
    ~AnalyticsHandler() override;

    // Takes the collaborators (Missing without the bus or the routine host),
    // subscribes to the bus and registers the three services.
    void PreInitialize() override;
    // Unsubscribes.
    void Dispose() override;

    void LogIAPEvent(const AnalyticsArgs& args, const AnalyticsPurchase& product, bool isRestored) override;

    void OnLogEvent(const GameEvent::IAnalyticsEvent& event);
    void OnSessionStart(const GameEvent::SessionStart& event);

    AnalyticsManager& Manager() { return manager_; }
    // The publisher client once the service has started, else null.
    std::shared_ptr<Voxtel::Analytics::VoxtelAnalyticsManager> PublisherClient() const;

private:
    PartsProvider provider_;
    AnalyticsParts parts_;
    AnalyticsManager manager_;
    Voxtel::GameEvent::EventListener<GameEvent::SessionStart> sessionListener_;
    Voxtel::GameEvent::EventListener<GameEvent::IAnalyticsEvent> eventListener_;
    bool subscribed_ = false;
    bool sessionStarted_ = false;
};

// The game's loading stopwatches (registry key ITimelineController).
class TimelineController : public ITimelineController {
public:
    explicit TimelineController(std::function<int32_t()> clock = {}) : manager_(std::move(clock)) {}
    void StartStopwatch(const std::string& name, const std::vector<std::string>& tags) override {
        manager_.StartTimeline(name, tags);
    }
    void EndStopwatch(const std::string& name) override { manager_.EndTimeline(name); }
    bool IsRunning(const std::string& name) const override { return manager_.IsRunning(name); }
    long long GetElapsedTime(const std::string& name) const override { return manager_.GetElapsedTime(name); }
    // On once the world map has been reached in this run.
    void SetInitializeCheck(bool on) { isInitialize_ = on; }
    bool GetInitializeCheck() const { return isInitialize_; }

private:
    Voxtel::Util::TimelineManager manager_;
    bool isInitialize_ = false;
};

}  // namespace FZ2::Analytics
