#pragma once
// The connectivity service: keeps the reachability checker's last status,
// which every network road asks before sending (IsOnline), and repairs the
// screens when it changes. Declared seventh in the persistent registry;
// its initialise hook subscribes to the checker of the installed platform
// layers (platform::Platform::Get().reachability).
//
// IsOnline() is true exactly while the checker reports NetVerified: the game
// counts as offline from start-up until the connection is verified, and
// again whenever anything else is reported.
//
// On a change outside the title and boot scenes:
// - verified while the store purchasing service was never set up (the game
//   started offline): the loading popup, the world map's start-up popups
//   once more, and a fresh login;
// - offline on the world map: the friend and message lists close into the
//   connection-lost popup; the gate-unlock and congratulation popups refresh
//   their buttons; in every scene the request queue is restarted when idle
//   and the loading circle and loading popup are hidden;
// - verified on the world map: the same popups refresh; the queue restarts.
// Main thread only.
#include <memory>

#include "app/registry/LifecycleHooks.h"
#include "engine/core/Event.h"
#include "platform/reachability/Reachability.h"

namespace FZ2 {

// A popup whose buttons depend on the connection (the gate-unlock and
// congratulation popups implement it; the connectivity service calls it
// while the popup is open on the world map).
class IConnectionDependentPopup {
public:
    virtual ~IConnectionDependentPopup() = default;
    virtual void SetButtons() = 0;
};

class IRVManager : public Voxtel::IInitializable {
public:
    using Status = platform::ReachabilityStatus;

    IRVManager() = default;
    ~IRVManager() override;
    IRVManager(const IRVManager&) = delete;
    IRVManager& operator=(const IRVManager&) = delete;

    // Subscribes to the checker's status changes and takes its present
    // status when it already reported one.
    void Initialize() override;

    bool IsOnline() const { return CurrentNetStatus == Status::NetVerified; }
    bool IsPendingVerification() const { return CurrentNetStatus == Status::PendingVerification; }
    // Repairs the screens for the current status (see the header comment).
    void CheckCurrentNetStatus();
    // The checker's report.
    void netStatusChanged(Status newStatus);

    // The last status the checker reported; Error until the first report.
    Status CurrentNetStatus = Status::Error;

private:
    std::shared_ptr<platform::IReachability> reachability_;
    engine::Event<Status>::Id subscription_ = 0;
};

}  // namespace FZ2
