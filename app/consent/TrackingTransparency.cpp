/*
 * Decides whether and when the tracking prompt may appear, and brings its answer back into the
 * frame loop. Initialize settles whether prompting is enabled, Request shows the prompt and holds
 * the callback, and OnAnswered leaves a mark that Tick picks up to run that callback. ATTManager
 * drives this order from its scene: it initializes the service, waits for the title scene, then
 * requests and ticks. The status and the mark are atomic because the answer may come from outside
 * the frame loop.
 */
#include "app/consent/TrackingTransparency.h"

#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"

using Voxtel::Util::Log;

void MockUpAppTrackingTransparencyManager::Initialize(std::function<void()> callback) {
    if (callback) callback();
}

void MockUpAppTrackingTransparencyManager::Request(std::function<void()> callback) {
    Log::Info("Request App Tracking Transparency (ATT)");
    if (callback) callback();
}

std::string AppIndexByBundleName::GetAppIndex(const std::string& bundleIdentifier) {
    const std::pair<std::string, const char*> table[] = {
        {GetLantervoBundleIdentifier(), "1"}, {GetDrimbellBundleIdentifier(), "2"},
        {GetFrimpo2BundleIdentifier(), "3"},  {GetQuoshBundleIdentifier(), "4"},
        {GetFenwarrenBundleIdentifier(), "5"}, {GetGravenor1BundleIdentifier(), "6"},
        {GetGravenor2BundleIdentifier(), "7"},
    };
    // The match is exact and case-sensitive. An unlisted identifier gives an empty index, which
    // makes Initialize disable prompting.
    for (const auto& [bundle, index] : table)
        if (bundle == bundleIdentifier) return index;
    return {};
}

AppTrackingTransparencyManager::AppTrackingTransparencyManager(std::shared_ptr<ITrackingAuthorizationPrompt> prompt,
                                                               ServerSwitch serverSwitch, std::string bundleIdentifier,
                                                               std::string version)
    : prompt_(std::move(prompt)),
      serverSwitch_(std::move(serverSwitch)),
      bundleIdentifier_(std::move(bundleIdentifier)),
      version_(version.empty() ? StaticSet::AppVer : std::move(version)) {}

// Clears the shared flag so that a late server answer does not touch this object, and drops the
// prompt subscription, whose handler captures `this`.
AppTrackingTransparencyManager::~AppTrackingTransparencyManager() {
    *alive_ = false;
    if (prompt_ && answerSubscription_ != 0) prompt_->Answered().Unsubscribe(answerSubscription_);
}

void AppTrackingTransparencyManager::RefreshStatus() {
    if (prompt_) _currentStatus = prompt_->Status();
}

void AppTrackingTransparencyManager::Initialize(std::function<void()> callback) {
    const std::string appIndex = AppIndexByBundleName::GetAppIndex(bundleIdentifier_);
    if (appIndex.empty()) {
        Log::Error("[AppTrackingTransparency] The app index is empty. Can't find it with bundle identifier. " +
                   bundleIdentifier_);
        _isEnabled = false;
        if (callback) callback();
        return;
    }
    RefreshStatus();
    // The server is asked only while the status is undetermined and no answer has arrived.
    // Otherwise the callback runs at once and _isEnabled keeps its value, which starts as false,
    // so without a server switch Request does not prompt.
    if (_currentStatus == TrackingAuthorizationStatus::NOT_DETERMINED && !_serverUpdated && serverSwitch_) {
        std::weak_ptr<bool> alive = alive_;
        serverSwitch_(appIndex, version_, [this, alive, callback](bool enabled) {
            auto isAlive = alive.lock();
            // When the manager is gone the answer is dropped, and the caller's callback does not
            // run.
            if (!isAlive || !*isAlive) return;
            _serverUpdated = true;
            _isEnabled = enabled;
            if (callback) callback();
        });
        return;
    }
    if (callback) callback();
}

bool AppTrackingTransparencyManager::IsDetermined() {
    return _currentStatus != TrackingAuthorizationStatus::NOT_DETERMINED;
}

bool AppTrackingTransparencyManager::IsDenied() {
    // Loaded once, so both comparisons see the same value even if OnAnswered writes in between.
    const auto status = _currentStatus.load();
    return status == TrackingAuthorizationStatus::RESTRICTED || status == TrackingAuthorizationStatus::DENIED;
}

bool AppTrackingTransparencyManager::CountUpToRequest() {
    if (IsDetermined() || !IsEnabled()) return false;
    const int count = engine::Preferences::GetInt(ATTRequestCountKey, 0);
    // With ATTRequestCount 3 the stored count goes 0, 1, 2 and back to 0, and the call that finds
    // 2 returns true. Calls made while disabled or determined do not count.
    const bool due = count == ATTRequestCount - 1;
    engine::Preferences::SetInt(ATTRequestCountKey, due ? 0 : count + 1);
    engine::Preferences::Save();
    return due;
}

void AppTrackingTransparencyManager::Request(std::function<void()> callback) {
    // The platform is asked again because the cached status may be out of date. A pending
    // _requestCallback also blocks the prompt, and the second caller is then called back at once.
    const bool canPrompt = prompt_ && _currentStatus == TrackingAuthorizationStatus::NOT_DETERMINED && _isEnabled &&
                           !_requestCallback && prompt_->Status() == TrackingAuthorizationStatus::NOT_DETERMINED;
    if (!canPrompt) {
        if (callback) callback();
        return;
    }
    // An empty callback is replaced by one that does nothing, because a non-empty _requestCallback
    // is what marks a request as pending.
    _requestCallback = callback ? std::move(callback) : [] {};
    // Subscribed before the prompt is shown, so an immediate answer is not missed.
    answerSubscription_ = prompt_->Answered().Subscribe([this] { OnAnswered(); });
    prompt_->RequestAuthorization();
}

void AppTrackingTransparencyManager::OnAnswered() {
    // May come from outside the frame loop: only the status and the mark.
    _currentStatus = prompt_->Status();
    // Set after the status, so a Tick that takes the mark already reads the new status.
    _receivedResult = true;
}

void AppTrackingTransparencyManager::Tick() {
    // The exchange takes the mark and clears it in one step, so one answer is handled once.
    if (!_receivedResult.exchange(false)) return;
    if (prompt_ && answerSubscription_ != 0) {
        prompt_->Answered().Unsubscribe(answerSubscription_);
        answerSubscription_ = 0;
    }
    InvokeDelayedRequestDone();
}

void AppTrackingTransparencyManager::InvokeDelayedRequestDone() {
    // Moved out and cleared before the call, so the callback can make a new request without
    // finding the old one still pending.
    auto callback = std::move(_requestCallback);
    _requestCallback = nullptr;
    if (callback) callback();
}

void ATTManager::Start() {
    auto service = Voxtel::Manager::Get<IAppTrackingTransparencyManager>();
    // Stored before Initialize, which may call back at once; OnInitialized then already needs it.
    _appTrackingTransparencyManager = service;
    if (!service) return;
    engine::WeakRef<engine::Component> self(this);
    service->Initialize([self] {
        if (auto* component = self.Get()) static_cast<ATTManager*>(component)->OnInitialized();
    });
}

void ATTManager::OnInitialized() {
    auto scenes = Voxtel::Manager::Get<FZ2::Game::SceneManager>();
    // Without a scene manager the active scene's name decides.
    const bool onTitle = scenes ? scenes->IsCurrentScene(FZ2::Game::SceneType::Title)
                                : engine::Engine::Instance().Scenes().ActiveName() == "Title";
    if (onTitle) {
        if (auto service = _appTrackingTransparencyManager.lock()) service->Request();
        return;
    }
    subscribed_ = true;
    sceneSubscription_ = engine::Engine::Instance().Scenes().ActiveSceneChanged().Subscribe(
        [this](const std::string&, const std::string& next) {
            if (next != "Title") return;
            // Removed before the request, so a later return to the title scene does not ask again.
            Unsubscribe();
            if (auto service = _appTrackingTransparencyManager.lock()) service->Request();
        });
}

void ATTManager::Unsubscribe() {
    // Both the scene handler and OnDestroy come here, and the flag makes the second call do
    // nothing. The engine is checked because it may already be gone at shutdown.
    if (!subscribed_) return;
    subscribed_ = false;
    if (engine::Engine::HasInstance()) engine::Engine::Instance().Scenes().ActiveSceneChanged().Unsubscribe(sceneSubscription_);
}

void ATTManager::Update() {
    if (auto service = _appTrackingTransparencyManager.lock()) service->Tick();
}

void ATTManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    // The permission may have changed while the application was in the background, so the cached
    // status is read again.
    if (auto service = _appTrackingTransparencyManager.lock()) service->RefreshStatus();
}

void ATTManager::OnDestroy() { Unsubscribe(); }
