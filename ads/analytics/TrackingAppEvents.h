#pragma once
// The start-up funnel: each boot step, scene change and popup becomes one
// event of the publisher's analytics client with a running order number
// ("order", 1 for the first step of the process) and the application
// version; the same name goes to the mobile analytics SDK (no parameters)
// once that SDK reports itself ready. Steps before Initialize (the
// publisher service starts it on the first session start) are dropped.
//
// Registered under Ports::IStartupFunnel and set as the shell's scene
// tracker (TrackingAppEventUtil::SetTracker) by the analytics install.
#include <functional>
#include <memory>
#include <string>

#include "ads/analytics/VoxtelAnalyticsManager.h"
#include "app/ports/NeighbourServices.h"
#include "app/scenes/TrackingAppEventUtil.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace FZ2::Analytics {

class StartupFunnel : public ITrackingAppEvents, public Ports::IStartupFunnel {
public:
    static constexpr size_t kMaxErrorText = 100;

    void Initialize(std::weak_ptr<Voxtel::Analytics::IVoxtelAnalyticsManager> client,
                    std::shared_ptr<platform::IAnalyticsSdk> sdk, std::function<bool()> sdkReady);
    bool IsInitialized() const { return initialized_; }
    int32_t NextOrder() const { return order_; }

    // The shell's scene reports.
    void LogGameReady() override;
    void LogSceneChangeStart(Game::SceneType scene) override;
    void LogSceneChangeSuccess(Game::SceneType scene) override;
    void LogSceneChangeFail(Game::SceneType scene) override;
    // The boot and the popups.
    void LogLoadSuccess(Ports::TrackingLoadType type) override;
    void LogLoadFail(Ports::TrackingLoadType type) override;
    void LogPopUpOpen(PopupType type) override;
    void LogPopUpExit(PopupType type) override;

    void LogProtocolRequest(const std::string& name) { Step("tracking_start_" + name); }
    void LogProtocolResponseSuccess(const std::string& name) { Step("tracking_success_" + name); }
    void LogProtocolResponseFail(const std::string& name) { Step("tracking_fail_" + name); }
    void LogTitleClickButtonPlay() { Step("tracking_title_click_button_play"); }
    void LogTitlePopupLogin() { Step("tracking_title_popup_login"); }
    void LogTitleClickFacebookLogin() { Step("tracking_title_click_button_login_FB"); }
    void LogTitleClickGuestLogin() { Step("tracking_title_click_button_login_Guest"); }
    void LogTitleClickAppleLogin() { Step("tracking_title_click_button_login_Apple"); }
    void SendTrackingException(const std::string& name, const std::string& errorMessage);

private:
    void Step(const std::string& eventName);
    void Send(const std::string& eventName, std::vector<Voxtel::Analytics::EventParam> params);

    bool initialized_ = false;
    std::weak_ptr<Voxtel::Analytics::IVoxtelAnalyticsManager> client_;
    std::shared_ptr<platform::IAnalyticsSdk> sdk_;
    std::function<bool()> sdkReady_;
    int32_t order_ = 1;
};

}  // namespace FZ2::Analytics
