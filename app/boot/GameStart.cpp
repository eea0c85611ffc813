/*
 * Takes the game from its first frame to the title as a chain of steps: age gate, start data,
 * feature service, splash, consent, title load. step_ is the state they share; each answer or
 * timeout acts only while step_ still names the step it belongs to, so the first one wins and
 * later ones are dropped. Waiting steps therefore set step_ before they call a service, which may
 * answer within the call. Services that are absent or fail are logged and the boot goes on, except
 * that without a scene service no title can load. Outcomes go to the startup funnel.
 */
#include "app/boot/GameStart.h"

#include <sys/utsname.h>

#include <exception>
#include <string>

#include "app/boot/CameraManager.h"
#include "app/boot/SplashScreen.h"
#include "app/boot/c_gv.h"
#include "app/bridges/AndroidNativeManager.h"
#include "app/consent/ConsentManager.h"
#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/identity/DeviceUID.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/state/GameStartDataSetter.h"
#include "app/ui/SafeArea.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Random.h"
#include "platform/Platform.h"

using FZ2::Ports::Port;
using FZ2::Ports::TrackingLoadType;
using Voxtel::Util::Log;

namespace {

// Without a registered funnel the outcome is dropped silently, so callers need no check of their
// own.
void Report(TrackingLoadType type, bool succeeded) {
    auto funnel = Port<FZ2::Ports::IStartupFunnel>::Get();
    if (!funnel) return;
    if (succeeded) {
        funnel->LogLoadSuccess(type);
    } else {
        funnel->LogLoadFail(type);
    }
}

// Runs one start-up step and reports its outcome: false (and a log line)
// when its service is missing or it threw.
void RunStep(TrackingLoadType type, const char* what, const std::function<bool()>& step) {
    // Stays false if step throws before it returns, so an exception and a false answer are both
    // reported as a failed load.
    bool ran = false;
    try {
        ran = step();
        if (!ran) Log::Info(std::string("[GameStart] ") + what + " is not built yet; the boot goes on without it.");
    } catch (const std::exception& e) {
        Log::Error(std::string("[GameStart] ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("[GameStart] ") + what + " failed");
    }
    Report(type, ran);
}

std::string OperatingSystemDescription() {
    struct utsname name {};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

// Reports the start scene once its load has ended: the scene service raises
// two events per change, the second with the outcome.
void ReportStartSceneOutcome(const std::shared_ptr<FZ2::Game::SceneManager>& scenes) {
    // Shared between this function and the handler, because the handler needs its own subscription
    // id, which is known only after Subscribe has returned.
    struct State {
        int events = 0;
        engine::Event<FZ2::Game::SceneType, bool>::Id id = 0;
    };
    auto state = std::make_shared<State>();
    // The scene service holds the handler; a strong pointer inside it would make the service keep
    // itself alive.
    std::weak_ptr<FZ2::Game::SceneManager> weakScenes = scenes;
    state->id = scenes->SceneChangedEvent().Subscribe([state, weakScenes](FZ2::Game::SceneType, bool loaded) {
        // The first event only announces the change. The second carries the outcome, is reported,
        // and ends the subscription so that later scene changes are not counted as the start
        // scene.
        if (++state->events < 2) return;
        Report(TrackingLoadType::LoadStartScene, loaded);
        if (auto manager = weakScenes.lock()) manager->SceneChangedEvent().Unsubscribe(state->id);
    });
}

}  // namespace

FZ2::Ports::VoxtelFeatureContext GameStart::MakeFeatureContext() {
    FZ2::Ports::VoxtelFeatureContext context;
    auto social = Port<FZ2::Ports::ISocialAccount>::Get();
    // True only when social is not null, which is why the fields below may use the pointer without
    // another check. Without an account service the player is a guest named "unknown".
    const bool loggedIn = social && social->IsLogin();
    context.game = "fz2";
    context.uid = std::to_string(Tarnwick::LocalData::LocalDataManager::UserId());
    context.id_device = DeviceUID::GetDeviceUniqueIdentifier(false);
    context.id_fb = loggedIn ? social->UserId() : "";
    context.id_apple = "";
    context.device = OperatingSystemDescription();
    context.version = StaticSet::AppVer;
    context.name = loggedIn ? social->UserName() : "unknown";
    context.user_type = loggedIn ? "fb" : "guest";
    context.platform = "mobile";
    return context;
}

void GameStart::Awake() {
    // Turns the tall-screen layout on for screens more than twice as high as wide: 1080 x 2340
    // gives 0.46 and sets it, 1080 x 1920 gives 0.56 and does not. The height test prevents a
    // division by zero.
    if (auto cameras = Voxtel::Manager::Get<CameraManager>())
        if (auto* camera = cameras->MainCamera2d.Get())
            if (camera->PixelHeight() > 0.0f && camera->PixelWidth() / camera->PixelHeight() < 0.5f)
                iPhoneXUIPositionSetter::isEnable = true;

    // The answer is written to a static and captures nothing of this object, so it may come after
    // the boot scene is gone.
    if (const auto& advertising = platform::Platform::Get().advertisingId)
        advertising->RequestAdvertisingId(
            [](const platform::AdvertisingIdAnswer& answer) { c_gv::AdvertisingID = answer.id; });

    if (auto queue = Port<FZ2::Ports::INetworkQueue>::Get()) {
        queue->AllDelete_NetworkData();
    } else {
        Log::Info("[GameStart] The game server's request queue is not built yet; there is nothing to clear.");
    }

    GameStartDatas::userType = engine::Random::Shared().Range(0, 2);
}

void GameStart::Start() {
    if (auto bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>()) {
        bus->Fire(FZ2::GameEvent::SessionStart{});
    } else {
        Log::Warning("[GameStart] No event bus: the session start is not announced.");
    }

    // Set before the gate is started, since OnAgeGateComplete ignores any answer that comes in
    // another step.
    step_ = Step::WaitingForAgeGate;
    auto* gate = _policyManager.Get();
    if (!gate) {
        Log::Error("[GameStart] No age and policy gate in the boot scene; the boot goes on.");
        OnAgeGateComplete(true);
        return;
    }
    // The gate may answer after this component is destroyed; the weak reference then gives null
    // and the answer is dropped.
    engine::WeakRef<engine::Component> self(this);
    StartTimeout(ageGateTimeoutSeconds, Step::WaitingForAgeGate, [this] {
        Log::Error("[GameStart] The age and policy gate did not answer in time; the boot goes on.");
        OnAgeGateComplete(true);
    });
    gate->Init(
        [self](bool, int, const std::optional<PolicyJsonData>&) {
            if (auto* boot = static_cast<GameStart*>(self.Get())) boot->OnAgeGateComplete(false);
        },
        nullptr);
}

void GameStart::OnAgeGateComplete(bool timedOut) {
    if (step_ != Step::WaitingForAgeGate) return;  // a second or late answer
    // Moves on before the work below, so that the gate's answer and its timeout cannot both run
    // it. An absent gate is reported as a failure, just like a timeout.
    step_ = Step::StartDataSet;
    Report(TrackingLoadType::COPPA, !timedOut);
    CheckPermissions();
    SetStartData();
    ConnectFeatureService();
}

void GameStart::CheckPermissions() {
    auto android = Voxtel::Manager::Get<FZ2::AndroidNativeManager>();
    if (!android) {
        Log::Info("[GameStart] The Android bridge is not declared; the permission check is skipped.");
        Report(TrackingLoadType::PermissionCheck, false);
        return;
    }
    // Nobody waits for the answer; it may come after the boot scene is gone.
    android->CallJavaFunc(FZ2::AndroidNativeManager::AndroidNativeDataType::Permissions,
                          [](const platform::BridgeAnswer& answer) {
                              if (!answer.ok) {
                                  Log::Info("[GameStart] No permission state from the Android side: " + answer.error);
                                  Report(TrackingLoadType::PermissionCheck, false);
                                  return;
                              }
                              // An answer with fewer results than expected reads as empty strings,
                              // which count as not granted.
                              auto result = [&answer](size_t i) {
                                  return i < answer.results.size() ? answer.results[i] : std::string();
                              };
                              // Needs "true" in the first and third results and anything but
                              // "true" in the second: true, false, true is granted; true, true,
                              // true is not.
                              const bool granted = result(0) == "true" && result(1) != "true" && result(2) == "true";
                              if (!granted && !FZ2::AndroidNativeManager::HaveAskedPermission()) {
                                  if (auto bridge = Voxtel::Manager::Get<FZ2::AndroidNativeManager>()) {
                                      bridge->CallJavaFunc(
                                          FZ2::AndroidNativeManager::AndroidNativeDataType::RequestPermissions,
                                          nullptr);
                                      // Marked as soon as the request is sent, whatever the player
                                      // then chooses, so later checks do not ask again.
                                      FZ2::AndroidNativeManager::SetAskedPermission();
                                  }
                              }
                              // Success means the permission state was read, not that the
                              // permission was granted.
                              Report(TrackingLoadType::PermissionCheck, true);
                          });
}

void GameStart::SetStartData() {
    bool startDataSet = false;
    RunStep(TrackingLoadType::SetGameStartDataSetter, "The start-data service", [&startDataSet] {
        auto setter = Voxtel::Manager::Get<GameStartDataSetter>();
        if (!setter) return false;
        setter->Force_Start();
        // Reached only when Force_Start returned normally. If it throws, RunStep catches the
        // exception, the flag stays false and the block at the end leaves saving off.
        startDataSet = true;
        return true;
    });
    RunStep(TrackingLoadType::SetPetFreeTimeManager, "The pets' free-trial timer", [] {
        auto timer = Port<FZ2::Ports::IPetFreeTime>::Get();
        if (!timer) return false;
        timer->CheckPetFreeTime();
        return true;
    });
    RunStep(TrackingLoadType::HeartTimeManager, "The lives timer", [] {
        auto timer = Port<FZ2::Ports::IHeartTime>::Get();
        if (!timer) return false;
        timer->CheckHeartTime();
        return true;
    });
    // Saving start data that were never read would overwrite the player's
    // gate timers with empty values.
    if (startDataSet) {
        GameStartDatas::isStartingCompleted = true;
    } else {
        Log::Error("[GameStart] The start data were not set; they will not be saved in this run.");
    }
}

void GameStart::ConnectFeatureService() {
    // Set ahead of the calls below, because LOAD_INFO may answer before it returns and
    // OnFeatureServiceDone accepts answers only in this step.
    step_ = Step::WaitingForFeatureService;
    auto feature = Port<FZ2::Ports::IVoxtelFeature>::Get();
    if (!feature) {
        Log::Info("[GameStart] The publisher's feature service is not built yet; the boot goes on without it.");
        Report(TrackingLoadType::ConnectVoxtelFeature, false);
        OnFeatureServiceDone();
        return;
    }
    // The timeout function runs only if this step is still waiting, so its failure report cannot
    // follow a report from the service.
    StartTimeout(featureServiceTimeoutSeconds, Step::WaitingForFeatureService, [this] {
        Log::Error("[GameStart] The publisher's feature service did not answer in time; the boot goes on.");
        Report(TrackingLoadType::ConnectVoxtelFeature, false);
        OnFeatureServiceDone();
    });
    engine::WeakRef<engine::Component> self(this);
    // Both callbacks share this function, and the first call moves step_ on. A success followed by
    // an error thus gives one report and one move to the next step.
    auto answered = [self](bool loaded, const std::string& error) {
        auto* boot = static_cast<GameStart*>(self.Get());
        if (!boot || boot->step_ != Step::WaitingForFeatureService) return;  // late or second answer
        if (!loaded) Log::Warning("[GameStart] The publisher's feature service answered with an error: " + error);
        Report(TrackingLoadType::ConnectVoxtelFeature, loaded);
        boot->OnFeatureServiceDone();
    };
    try {
        feature->INIT(MakeFeatureContext());
        feature->LOAD_INFO([answered] { answered(true, {}); },
                           [answered](const std::string& error) { answered(false, error); });
    } catch (const std::exception& e) {
        Log::Error(std::string("[GameStart] Starting the publisher's feature service failed: ") + e.what());
        // LOAD_INFO may have answered before it threw. The step has then moved on, and a second
        // report would contradict the first.
        if (step_ == Step::WaitingForFeatureService) {
            Report(TrackingLoadType::ConnectVoxtelFeature, false);
            OnFeatureServiceDone();
        }
    }
}

void GameStart::OnFeatureServiceDone() {
    if (step_ != Step::WaitingForFeatureService) return;
    MoveToStartScene();
}

void GameStart::MoveToStartScene() {
    // CheckConsent accepts only this step, so it must be set before either path below calls it.
    step_ = Step::WaitingForSplash;
    auto* splash = _splashScreen.Get();
    // A splash that has already ended is not waited for, as its end callback would come too late
    // to be set. Otherwise that callback is what carries the boot on.
    if (!splash || splash->IsFinished()) {
        CheckConsent();
        return;
    }
    engine::WeakRef<engine::Component> self(this);
    splash->EndSplashScreenAnimationCallback = [self] {
        if (auto* boot = static_cast<GameStart*>(self.Get())) boot->CheckConsent();
    };
}

void GameStart::CheckConsent() {
    if (step_ != Step::WaitingForSplash) return;
    step_ = Step::WaitingForConsent;
    // Started before the check, so that an answer given within the call finds the step already set
    // and the timer simply expires unused.
    StartTimeout(consentTimeoutSeconds, Step::WaitingForConsent, [this] {
        Log::Error("[GameStart] The consent check did not answer in time; the title loads.");
        OnConsentDone(true);
    });
    engine::WeakRef<engine::Component> self(this);
    ConsentManager::CheckConsentInformation([self] {
        if (auto* boot = static_cast<GameStart*>(self.Get())) boot->OnConsentDone(false);
    });
}

// An answer and a timeout have the same effect: the title loads.
void GameStart::OnConsentDone(bool timedOut) {
    (void)timedOut;
    if (step_ != Step::WaitingForConsent) return;
    // Set before the load, so that a consent answer arriving after the timeout cannot start the
    // title a second time.
    step_ = Step::TitleLoadStarted;
    auto scenes = Voxtel::Manager::Get<FZ2::Game::SceneManager>();
    if (!scenes) {
        Log::Error("[GameStart] No scene service: the title cannot be loaded.");
        Report(TrackingLoadType::LoadStartScene, false);
        return;
    }
    // Subscribes before the load starts. If the first of the two events were missed, the outcome
    // would be counted as the first and never reported.
    ReportStartSceneOutcome(scenes);
    scenes->LoadStartScene();
}

// Timers are not cancelled when their step is answered; each runs to its end and then checks
// whether it still matters.
void GameStart::StartTimeout(float seconds, Step waitingStep, std::function<void()> onTimeout) {
    StartRoutine(TimeoutRoutine(seconds, waitingStep, std::move(onTimeout)));
}

// The parameters are taken by value because the routine outlives the call that made it; references
// would dangle after the first wait.
engine::Routine GameStart::TimeoutRoutine(float seconds, Step waitingStep, std::function<void()> onTimeout) {
    co_await engine::WaitSeconds(seconds);
    // Steps only move forward, so comparing them is enough: an age gate timer that wakes during
    // WaitingForConsent does nothing.
    if (step_ == waitingStep && onTimeout) onTimeout();
}
