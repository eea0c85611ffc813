#pragma once
// A local-notification package for tests: keeps the schedule and every call
// in order, so a test can check what was scheduled and that everything was
// cancelled first. Initialize answers `initializeResult` (true unless a test
// makes it fail); like the real package, it schedules nothing until then.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/notifications/LocalNotifications.h"

namespace platform {

class FakeLocalNotifications : public ILocalNotifications {
public:
    struct Call {
        enum class Kind { Schedule, Cancel, CancelAll } kind;
        LocalNotificationRequest request;  // Schedule; `request.id` also for Cancel
    };

    bool initializeResult = true;

    bool Initialize() override {
        ++initializeCalls;
        initialized_ = initialized_ || initializeResult;
        return initialized_;
    }
    bool IsInitialized() const override { return initialized_; }

    int32_t Schedule(const LocalNotificationRequest& request) override {
        calls.push_back({Call::Kind::Schedule, request});
        if (!initialized_ || request.id <= 0) return 0;
        auto entry = request;
        entry.delaySeconds = std::max<int64_t>(0, entry.delaySeconds);
        std::erase_if(pending_, [&](const auto& p) { return p.id == request.id; });
        pending_.push_back(entry);
        return request.id;
    }
    void Cancel(int32_t id) override {
        LocalNotificationRequest r;
        r.id = id;
        calls.push_back({Call::Kind::Cancel, r});
        if (initialized_) std::erase_if(pending_, [&](const auto& p) { return p.id == id; });
    }
    void CancelAll() override {
        calls.push_back({Call::Kind::CancelAll, {}});
        if (initialized_) pending_.clear();
    }

    const std::vector<LocalNotificationRequest>& Pending() const { return pending_; }
    const LocalNotificationRequest* Find(int32_t id) const {
        for (const auto& p : pending_)
            if (p.id == id) return &p;
        return nullptr;
    }

    int initializeCalls = 0;
    std::vector<Call> calls;

private:
    bool initialized_ = false;
    std::vector<LocalNotificationRequest> pending_;
};

}  // namespace platform
