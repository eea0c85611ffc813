#pragma once
// The network-reachability checker: whether the game can reach the internet
// (its game server), verified rather than assumed. It reports one status at
// a time and raises StatusChanged whenever the status changes. Main thread
// only; the event is raised from the main thread.
#include <string>

#include "engine/core/Event.h"

namespace platform {

enum class ReachabilityStatus {
    Offline = 0,              // no connection (or the game server did not answer)
    PendingVerification = 1,  // a connection may exist; being verified
    Error = 2,                // verification could not be done; LastError() says why
    Mismatch = 3,             // something answered but not the expected server (captive portal)
    NetVerified = 4,          // the connection is verified
};

const char* ReachabilityStatusName(ReachabilityStatus status);

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual ReachabilityStatus Status() const = 0;
    // Why the last check failed (for the log); empty when it did not.
    virtual std::string LastError() const = 0;
    // Raised with the new status each time it changes.
    virtual engine::Event<ReachabilityStatus>& StatusChanged() = 0;
};

}  // namespace platform
