#pragma once
// The boot controller of the boot scene: walks the start-up steps from the
// process start to the title scene, each reported to the start-up funnel.
//
// Creation (after the persistent root made and pre-initialised its
// services): the tall-screen flag, the advertising id (stored in
// c_gv::AdvertisingID when it arrives), the game server's queue of last
// run's requests cleared, the A/B group drawn.
// First frame: SessionStart on the event bus, then the age and policy gate.
// When the gate completes: the Android permission check (not awaited), the
// start data, the pet and heart timers, the publisher's feature service;
// then the splash (the title never loads before the splash's time is over),
// the consent check, and the title scene.
//
// Sound behaviour where the phone build this follows was fragile:
// - a funnel step is reported when its outcome is known: succeeded when it
//   ran, failed when it threw, its service is missing, its answer was an
//   error or it timed out (the permission check when the Android side
//   answers; the feature service on its answer; the start scene once the
//   title has loaded);
// - the gate, the feature service and the consent check each have a time-out
//   (a log line, and the boot goes on), so a callback that never comes does
//   not hold the boot for ever; a late callback after its time-out is
//   ignored, as is any second call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/consent/PolicyManager.h"
#include "app/ports/NeighbourServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SplashScreen;

class GameStart : public engine::Component {
public:
    enum class Step {
        Created,
        WaitingForAgeGate,
        StartDataSet,
        WaitingForFeatureService,
        WaitingForSplash,
        WaitingForConsent,
        TitleLoadStarted,
    };

    // How long the boot waits for each callback before it goes on.
    float ageGateTimeoutSeconds = 30.0f;
    float featureServiceTimeoutSeconds = 10.0f;
    float consentTimeoutSeconds = 60.0f;

    GameStart(engine::WeakRef<PolicyManager> policyManager, engine::WeakRef<SplashScreen> splashScreen)
        : _policyManager(policyManager), _splashScreen(splashScreen) {}

    Step CurrentStep() const { return step_; }

    // The feature service's context as the boot builds it.
    static FZ2::Ports::VoxtelFeatureContext MakeFeatureContext();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnAgeGateComplete(bool timedOut);
    void CheckPermissions();
    void SetStartData();
    void ConnectFeatureService();
    void OnFeatureServiceDone();
    void MoveToStartScene();
    void CheckConsent();
    void OnConsentDone(bool timedOut);

    // Runs `onTimeout` after `seconds` of game time unless the step moved on.
    void StartTimeout(float seconds, Step waitingStep, std::function<void()> onTimeout);
    engine::Routine TimeoutRoutine(float seconds, Step waitingStep, std::function<void()> onTimeout);

    engine::WeakRef<PolicyManager> _policyManager;
    engine::WeakRef<SplashScreen> _splashScreen;
    Step step_ = Step::Created;
};
