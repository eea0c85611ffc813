#pragma once
// Customer support: one service over the support SDK (platform/support).
// The SDK is initialised when support is first opened; the wanted screen
// opens once it reports it is ready, with hidden ticket fields that
// identify the player and the device; a close step given by the caller runs
// once when the player has closed the screen.
//
//   support->OpenHelpCenter([] { ShowBannerAgain(); });
//
// Faults: the initialisation wait is bounded (kInitTimeoutSeconds); an SDK
// that never gets ready is logged, its screen does not open and the close
// step runs, so the caller's screen (the banner under the settings) comes
// back. A second opening while the first waits waits with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "app/registry/LifecycleHooks.h"
#include "platform/support/SupportSdk.h"

namespace FZ2::CS {

class ICustomerServiceManager {
public:
    using CloseCallback = std::function<void()>;
    virtual ~ICustomerServiceManager() = default;
    virtual void OpenSupport(CloseCallback closeCallback) = 0;
    virtual void OpenHelpCenter(CloseCallback closeCallback) = 0;
    virtual void OpenCreateRequest(CloseCallback closeCallback) = 0;
};

// What the hidden fields are read from at the moment a screen opens.
struct SupportIdentity {
    std::function<std::string()> userId;
    std::function<std::string()> deviceId;
    std::function<std::string()> osDescription;
    std::function<std::string()> appVersion;
    std::function<bool()> appleLogin;
    std::function<bool()> socialLogin;
};

class ZendeskCustomerServiceUtils {
public:
    // "Apple" when Apple is logged in, else "Facebook" when the social
    // network is, else "Guest".
    static std::string GetLogInStateText(bool appleLogin, bool socialLogin);
    static std::string GetPlatform() { return "android"; }
};

// The support screen's template holder (registry slot ZendeskPrefabInfo):
// InstantiatePrefab makes the support SDK's screen object the first time
// support opens (on the desktop the page the stand-in SDK shows) and hands
// back the SDK.
class ZendeskPrefabInfo {
public:
    using Prefab = std::function<std::shared_ptr<platform::ISupportSdk>()>;
    explicit ZendeskPrefabInfo(Prefab prefab) : prefab_(std::move(prefab)) {}
    std::shared_ptr<platform::ISupportSdk> InstantiatePrefab() { return prefab_ ? prefab_() : nullptr; }

private:
    Prefab prefab_;
};

class ZendeskCustomerServiceManager : public ICustomerServiceManager,
                                      public Voxtel::IInitializable,
                                      public std::enable_shared_from_this<ZendeskCustomerServiceManager> {
public:
    static constexpr double kInitTimeoutSeconds = 10.0;

    using PrefabSource = std::function<std::weak_ptr<ZendeskPrefabInfo>()>;
    // The SDK, or (prefab given) where the initialise hook takes the
    // template holder that makes the SDK's screen object at the first
    // opening.
    ZendeskCustomerServiceManager(std::weak_ptr<platform::ISupportSdk> sdk, SupportIdentity identity,
                                  PrefabSource prefab = {});

    // Takes the registered template holder.
    void Initialize() override;
    ~ZendeskCustomerServiceManager() override;

    void OpenSupport(CloseCallback closeCallback) override { Open(platform::SupportScreen::Support, std::move(closeCallback)); }
    void OpenHelpCenter(CloseCallback closeCallback) override {
        Open(platform::SupportScreen::HelpCenter, std::move(closeCallback));
    }
    void OpenCreateRequest(CloseCallback closeCallback) override {
        Open(platform::SupportScreen::CreateRequest, std::move(closeCallback));
    }

    // The hidden fields as they would be sent now.
    std::vector<platform::SupportField> HiddenFields() const;

private:
    void Open(platform::SupportScreen screen, CloseCallback closeCallback);
    void OpenNow(platform::SupportScreen screen, CloseCallback closeCallback);
    // Forgets the handles of routines that have ended.
    void Prune();
    static engine::Routine WaitForInit(std::weak_ptr<ZendeskCustomerServiceManager> self, platform::SupportScreen screen,
                                       CloseCallback closeCallback);
    static engine::Routine WatchClose(std::weak_ptr<platform::ISupportSdk> sdk, platform::SupportScreen screen,
                                      CloseCallback closeCallback);

    std::weak_ptr<platform::ISupportSdk> sdk_;
    PrefabSource prefabSource_;
    std::weak_ptr<ZendeskPrefabInfo> prefab_;
    SupportIdentity identity_;
    bool started_ = false;
    std::vector<engine::RoutineHandle> routines_;
};

}  // namespace FZ2::CS
