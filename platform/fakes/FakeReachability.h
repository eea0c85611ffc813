#pragma once
// A reachability checker for tests: the test sets the status; a change
// raises StatusChanged, as the real checker does.
#include <string>

#include "platform/reachability/Reachability.h"

namespace platform {

class FakeReachability : public IReachability {
public:
    explicit FakeReachability(ReachabilityStatus initial = ReachabilityStatus::PendingVerification)
        : status_(initial) {}

    ReachabilityStatus Status() const override { return status_; }
    std::string LastError() const override { return lastError_; }
    engine::Event<ReachabilityStatus>& StatusChanged() override { return changed_; }

    // Sets the status (and the error text); raises the event when it changed.
    void SetStatus(ReachabilityStatus status, std::string error = {}) {
        lastError_ = std::move(error);
        if (status == status_) return;
        status_ = status;
        changed_.Raise(status);
    }

private:
    ReachabilityStatus status_;
    std::string lastError_;
    engine::Event<ReachabilityStatus> changed_;
};

}  // namespace platform
