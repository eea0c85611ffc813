/*
 * Turns start-up milestones into named analytics events and hands each one to two receivers. The
 * scene, load and popup methods only build a name; Step adds the running order and version, and
 * Send does the delivery. SendTrackingException draws on the same order counter, while
 * LogGameReady skips it and reports elapsed time instead. Initialize has to come first, since the
 * reporting methods return early until it has run.
 */
#include "ads/analytics/TrackingAppEvents.h"

#include <cstdio>

#include "app/popups/PopupType.h"
#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "engine/core/Time.h"

namespace FZ2::Analytics {

using Voxtel::Analytics::EventParam;
using Voxtel::Util::Log;

void StartupFunnel::Initialize(std::weak_ptr<Voxtel::Analytics::IVoxtelAnalyticsManager> client,
                               std::shared_ptr<platform::IAnalyticsSdk> sdk, std::function<bool()> sdkReady) {
    client_ = std::move(client);
    sdk_ = std::move(sdk);
    sdkReady_ = std::move(sdkReady);
    initialized_ = true;
    Log::Info("[Analytics] The start-up funnel reports from now on.");
}

void StartupFunnel::Step(const std::string& eventName) {
    if (!initialized_) return;
    std::vector<EventParam> params;
    // Counted only past the guard above, so steps dropped before Initialize leave no gap and the
    // first one reported carries 1.
    params.emplace_back("order", order_++);
    params.emplace_back("version", StaticSet::AppVer);
    Send(eventName, std::move(params));
}

void StartupFunnel::SendTrackingException(const std::string& name, const std::string& errorMessage) {
    if (!initialized_) return;
    std::vector<EventParam> params;
    params.emplace_back("order", order_++);
    params.emplace_back("version", StaticSet::AppVer);
    // Cuts the text to its first 100 bytes; a shorter message passes whole.
    params.emplace_back("err_data", errorMessage.substr(0, kMaxErrorText));
    Send("tracking_error_" + name, std::move(params));
}

void StartupFunnel::LogGameReady() {
    if (!initialized_) return;
    char elapsed[32];
    // Two decimals, so 12.346 becomes "12.35". The result is sent as text, which keeps it clear of
    // EventParam's numeric rounding.
    std::snprintf(elapsed, sizeof elapsed, "%.2f", engine::Time::Current().UnscaledTimeSinceStart());
    std::vector<EventParam> params;
    params.emplace_back("elapsed_time", std::string(elapsed));
    params.emplace_back("version", StaticSet::AppVer);
    Send("game_ready", std::move(params));
}

void StartupFunnel::Send(const std::string& eventName, std::vector<EventParam> params) {
    // Funnel steps are information, not errors: they stay out of the error
    // log that the traffic log watches.
    Log::Info("Tracking: " + eventName);
    // The client is held weakly: once it is gone this branch is skipped and the SDK below still
    // gets the name.
    if (auto client = client_.lock()) client->LogEvent(eventName, std::move(params));
    // Readiness is asked anew for each event, so an SDK that comes up late joins from that event
    // on. The function is tested before the call because calling an empty std::function throws.
    if (sdk_ && sdkReady_ && sdkReady_()) sdk_->LogEvent(eventName);
}

void StartupFunnel::LogSceneChangeStart(Game::SceneType scene) {
    Step("tracking_start_scene_" + std::string(Game::SceneTypeName(scene)));
}
void StartupFunnel::LogSceneChangeSuccess(Game::SceneType scene) {
    Step("tracking_success_scene" + std::string(Game::SceneTypeName(scene)));
}
void StartupFunnel::LogSceneChangeFail(Game::SceneType scene) {
    Step("tracking_fail_scene" + std::string(Game::SceneTypeName(scene)));
}
void StartupFunnel::LogLoadSuccess(Ports::TrackingLoadType type) {
    Step(std::string("tracking_success_load_") + Ports::TrackingLoadTypeName(type));
}
void StartupFunnel::LogLoadFail(Ports::TrackingLoadType type) {
    Step(std::string("tracking_fail_load_") + Ports::TrackingLoadTypeName(type));
}
void StartupFunnel::LogPopUpOpen(PopupType type) { Step("tracking_open_popup_" + std::string(PopupTypeName(type))); }
void StartupFunnel::LogPopUpExit(PopupType type) { Step("tracking_exit_popup_" + std::string(PopupTypeName(type))); }

}  // namespace FZ2::Analytics
