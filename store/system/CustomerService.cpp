/*
 * Opens support screens once the SDK is ready and runs the caller's close step after the screen is
 * gone. Open goes straight to OpenNow when the SDK is initialised; otherwise it starts the
 * initialisation and leaves the waiting to a routine that ends in OpenNow. OpenNow sets the hidden
 * fields, opens the screen and, when a close step was given, starts a second routine that polls
 * until the screen has closed. The manager has to be owned by a shared_ptr, because the waiting
 * routine holds it weakly.
 */
#include "store/system/CustomerService.h"

#include "app/util/Log.h"
#include "engine/core/Engine.h"

namespace FZ2::CS {

using Voxtel::Util::Log;

namespace {
// A source that was not given reads as empty text here and as false in Ask, so a partly filled
// identity still yields a full list of fields.
std::string Read(const std::function<std::string()>& source) { return source ? source() : std::string(); }
bool Ask(const std::function<bool()>& source) { return source && source(); }
}  // namespace

std::string ZendeskCustomerServiceUtils::GetLogInStateText(bool appleLogin, bool socialLogin) {
    // Apple is tested first, so a player logged in to both is reported as "Apple".
    if (appleLogin) return "Apple";
    if (socialLogin) return "Facebook";
    return "Guest";
}

ZendeskCustomerServiceManager::ZendeskCustomerServiceManager(std::weak_ptr<platform::ISupportSdk> sdk,
                                                             SupportIdentity identity,
                                                             PrefabSource prefab)
    : sdk_(std::move(sdk)), prefabSource_(std::move(prefab)), identity_(std::move(identity)) {}

void ZendeskCustomerServiceManager::Initialize() {
    if (!prefabSource_) return;
    prefab_ = prefabSource_();
    // Warns when neither way to an SDK exists; a missing template is no matter when the SDK was
    // handed in.
    if (prefab_.expired() && sdk_.expired())
        Log::Warning("[ZendeskCustomerServiceManager] no support screen template; support does not open");
}

ZendeskCustomerServiceManager::~ZendeskCustomerServiceManager() {
    // The handles are stopped so that no wait or close watch started here runs on after the
    // manager.
    for (auto& routine : routines_) routine.Stop();
}

// Built anew at each opening, so a login or user change since the last one is included.
std::vector<platform::SupportField> ZendeskCustomerServiceManager::HiddenFields() const {
    return {
        {47725148, "fz2"},
        {47322568, ZendeskCustomerServiceUtils::GetPlatform()},
        {900012297206, Read(identity_.userId)},
        {900012297226, Read(identity_.deviceId)},
        {1900001069968, Read(identity_.osDescription)},
        {900012297246, Read(identity_.appVersion)},
        {900013188403, ZendeskCustomerServiceUtils::GetLogInStateText(Ask(identity_.appleLogin), Ask(identity_.socialLogin))},
    };
}

void ZendeskCustomerServiceManager::Prune() {
    // Called before a new handle is added, which keeps the list from growing with each opening.
    std::erase_if(routines_, [](const engine::RoutineHandle& routine) { return !routine.IsRunning(); });
}

void ZendeskCustomerServiceManager::Open(platform::SupportScreen screen, CloseCallback closeCallback) {
    // The SDK's screen object is made at the first opening, and again should the SDK have expired
    // since.
    if (sdk_.expired())
        if (auto prefab = prefab_.lock()) sdk_ = prefab->InstantiatePrefab();
    auto sdk = sdk_.lock();
    if (!sdk) {
        Log::Warning("[ZendeskCustomerServiceManager] no support SDK; support does not open");
        if (closeCallback) closeCallback();
        return;
    }
    if (sdk->Status() == platform::SupportInitStatus::Initialised) return OpenNow(screen, std::move(closeCallback));
    // Init runs once for openings that overlap; a later one skips it and waits in its own routine.
    if (!started_) {
        started_ = true;
        sdk->Init();
        // An SDK that gets ready within Init opens its screen without a routine.
        if (sdk->Status() == platform::SupportInitStatus::Initialised) return OpenNow(screen, std::move(closeCallback));
    }
    if (!engine::Engine::HasInstance()) {
        Log::Warning("[ZendeskCustomerServiceManager] no engine to wait on; support does not open");
        if (closeCallback) closeCallback();
        return;
    }
    Prune();
    routines_.push_back(engine::Engine::Instance().StartRoutine(WaitForInit(weak_from_this(), screen, std::move(closeCallback))));
}

engine::Routine ZendeskCustomerServiceManager::WaitForInit(std::weak_ptr<ZendeskCustomerServiceManager> self,
                                                           platform::SupportScreen screen, CloseCallback closeCallback) {
    double waited = 0.0;
    while (true) {
        auto live = self.lock();
        if (!live) co_return;
        auto sdk = live->sdk_.lock();
        // An SDK that has vanished counts as failed, which ends the wait at once.
        const auto status = sdk ? sdk->Status() : platform::SupportInitStatus::Failed;
        if (status == platform::SupportInitStatus::Initialised) {
            live->OpenNow(screen, std::move(closeCallback));
            co_return;
        }
        if (status == platform::SupportInitStatus::Failed || waited >= kInitTimeoutSeconds) {
            Log::Warning("[ZendeskCustomerServiceManager] the support SDK did not get ready; support does not open");
            live->started_ = false;  // the next opening tries again
            if (closeCallback) closeCallback();
            co_return;
        }
        // Lets go of the manager before sleeping, so the wait does not keep it alive.
        live.reset();
        constexpr double kStep = 0.1;
        co_await engine::WaitSecondsUnscaled(kStep);
        // Adds up the nominal steps, not measured time: the limit of 10 seconds is about a hundred
        // steps of 0.1.
        waited += kStep;
    }
}

void ZendeskCustomerServiceManager::OpenNow(platform::SupportScreen screen, CloseCallback closeCallback) {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    // The fields are set before the screen opens, so that its ticket can carry them.
    sdk->SetInvisibleCustomFields(HiddenFields());
    sdk->Open(screen);
    if (!closeCallback) return;
    // The screen is not up after Open, so there is no closing to watch and the step runs now.
    if (!sdk->IsShowing(screen)) {
        closeCallback();
        return;
    }
    if (!engine::Engine::HasInstance()) return;
    Prune();
    routines_.push_back(engine::Engine::Instance().StartRoutine(WatchClose(sdk_, screen, std::move(closeCallback))));
}

engine::Routine ZendeskCustomerServiceManager::WatchClose(std::weak_ptr<platform::ISupportSdk> sdk,
                                                          platform::SupportScreen screen, CloseCallback closeCallback) {
    while (true) {
        auto live = sdk.lock();
        // An SDK that is gone counts as a closed screen, so the caller's step still runs.
        if (!live || !live->IsShowing(screen)) break;
        live.reset();
        co_await engine::NextFrame{};
    }
    if (closeCallback) closeCallback();
}

}  // namespace FZ2::CS
