#pragma once
// Local notifications on the desktop: there is no notification centre to hand
// them to, so the schedule is kept in memory and every schedule and cancel
// writes an information line ("Local notification 3 scheduled in 86400 s:
// ..."). Nothing is ever shown. The schedule can be read back (tests, the
// developer console).
#include <cstdint>
#include <vector>

#include "platform/notifications/LocalNotifications.h"

namespace platform {

struct PendingNotification {
    LocalNotificationRequest request;  // delay already clamped to 0 or more
    // Wall-clock seconds since 1970 (the engine's clock when one runs) when
    // it was scheduled, and when it would be shown.
    double scheduledAt = 0.0;
    double fireAt = 0.0;
};

class DesktopLocalNotifications : public ILocalNotifications {
public:
    bool Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    int32_t Schedule(const LocalNotificationRequest& request) override;
    void Cancel(int32_t id) override;
    void CancelAll() override;

    // The pending notifications in the order they were (last) scheduled.
    const std::vector<PendingNotification>& Pending() const { return pending_; }
    // The pending notification of that id, or null.
    const PendingNotification* Find(int32_t id) const;

private:
    bool initialized_ = false;
    std::vector<PendingNotification> pending_;
};

}  // namespace platform
