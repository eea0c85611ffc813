#pragma once
// The tracking-permission service: paces the platform's tracking-permission
// prompt. The persistent registry registers MockUpAppTrackingTransparencyManager
// (it never prompts); AppTrackingTransparencyManager is the implementation
// over a platform prompt, for platforms that have one (this desktop build
// has none), gated by the publisher's server switch and the app's index.
// ATTManager (a scene component) initialises the service once and asks
// for the prompt once the title scene is active.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/registry/LifecycleHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The platform prompt's authorisation status.
enum class TrackingAuthorizationStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

class IAppTrackingTransparencyManager : public Voxtel::ITick {
public:
    virtual void RefreshStatus() = 0;
    virtual void Initialize(std::function<void()> callback = {}) = 0;
    virtual bool IsDetermined() = 0;
    virtual bool IsEnabled() = 0;
    virtual bool IsDenied() = 0;
    // Every third opportunity (per installation) is true, while the prompt
    // is enabled and the status undetermined.
    virtual bool CountUpToRequest() = 0;
    virtual void Request(std::function<void()> callback = {}) = 0;
};

// Never prompts: Initialize calls back at once; Request writes "Request App
// Tracking Transparency (ATT)" and calls back; nothing is determined,
// enabled or denied; CountUpToRequest is true.
class MockUpAppTrackingTransparencyManager : public IAppTrackingTransparencyManager {
public:
    static constexpr const char* ATTRequestCountKey = "ATTRequestCount";
    static constexpr int ATTRequestCount = 3;

    void Tick() override {}
    void RefreshStatus() override {}
    void Initialize(std::function<void()> callback = {}) override;
    bool IsDetermined() override { return false; }
    bool IsEnabled() override { return false; }
    bool IsDenied() override { return false; }
    bool CountUpToRequest() override { return true; }
    void Request(std::function<void()> callback = {}) override;

private:
    [[maybe_unused]] bool _isEnabled = false;  // nothing sets it
};

// The platform's tracking-permission prompt.
class ITrackingAuthorizationPrompt {
public:
    virtual ~ITrackingAuthorizationPrompt() = default;
    virtual TrackingAuthorizationStatus Status() = 0;
    // Shows the prompt; the answer is raised on Answered (possibly outside
    // the frame loop).
    virtual void RequestAuthorization() = 0;
    virtual engine::Event<>& Answered() = 0;
};

// The application's bundle identifier to the index the publisher's server
// switch knows.
class AppIndexByBundleName {
public:
    static std::string GetLantervoBundleIdentifier() { return "com.tarnwick.lantervo"; }
    static std::string GetDrimbellBundleIdentifier() { return "com.tarnwick.drimbell"; }
    static std::string GetFrimpo2BundleIdentifier() { return "com.tarnwick.frimpo2m"; }
    static std::string GetQuoshBundleIdentifier() { return "com.tarnwick.quosh"; }
    static std::string GetFenwarrenBundleIdentifier() { return "com.voxtel.fenwarren"; }
    static std::string GetGravenor1BundleIdentifier() { return "com.quellbrook.gravenor"; }
    static std::string GetGravenor2BundleIdentifier() { return "com.quellbrook.gravenor2"; }

    // This game's bundle identifier (row 3).
    inline static std::string BundleIdentifier = "com.tarnwick.frimpo2m";

    // The index of `bundleIdentifier` ("1" to "7"), "" when it is not listed.
    static std::string GetAppIndex(const std::string& bundleIdentifier);
    static std::string GetAppIndex() { return GetAppIndex(BundleIdentifier); }
};

class AppTrackingTransparencyManager : public IAppTrackingTransparencyManager {
public:
    static constexpr const char* ATTRequestCountKey = "ATTRequestCount";
    static constexpr int ATTRequestCount = 3;

    // The publisher's server switch (AppTrackingTransparencyServerRequest.Send):
    // (app index, application version, callback with enabled).
    using ServerSwitch =
        std::function<void(const std::string& appIndex, const std::string& version, std::function<void(bool)> done)>;

    AppTrackingTransparencyManager(std::shared_ptr<ITrackingAuthorizationPrompt> prompt, ServerSwitch serverSwitch,
                                   std::string bundleIdentifier = AppIndexByBundleName::BundleIdentifier,
                                   std::string version = {});
    ~AppTrackingTransparencyManager() override;

    void Tick() override;
    void RefreshStatus() override;
    void Initialize(std::function<void()> callback = {}) override;
    bool IsDetermined() override;
    bool IsEnabled() override { return _isEnabled; }
    bool IsDenied() override;
    bool CountUpToRequest() override;
    void Request(std::function<void()> callback = {}) override;
    // Runs the pending callback, if any, and forgets it.
    void InvokeDelayedRequestDone();

private:
    void OnAnswered();

    std::shared_ptr<ITrackingAuthorizationPrompt> prompt_;
    ServerSwitch serverSwitch_;
    std::string bundleIdentifier_;
    std::string version_;
    bool _isEnabled = false;
    std::atomic<TrackingAuthorizationStatus> _currentStatus{TrackingAuthorizationStatus::NOT_DETERMINED};
    bool _serverUpdated = false;
    std::function<void()> _requestCallback;
    std::atomic<bool> _receivedResult{false};
    engine::Event<>::Id answerSubscription_ = 0;
    // Shared with the server switch's answer, which may come after this
    // manager is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Drives the tracking-permission service from a scene object: initialises
// it on its first frame, ticks it every frame, refreshes its status on
// regaining focus, and asks for the prompt once the title scene is (or
// becomes) active.
class ATTManager : public engine::Component {
protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void OnInitialized();
    void Unsubscribe();

    std::weak_ptr<IAppTrackingTransparencyManager> _appTrackingTransparencyManager;
    uint64_t sceneSubscription_ = 0;
    bool subscribed_ = false;
};
