#pragma once
// The local-notification package: notifications the operating system shows
// later, while the game is away ("one life is back", "come back for your
// daily bonus"). Scheduled by id with a delay, a title, a text and a
// notification profile (the channel); cancelled one by one or all at once.
// Main thread only.
#include <cstdint>
#include <string>

namespace platform {

struct LocalNotificationRequest {
    // Chosen by the caller, above 0; scheduling an id again replaces the
    // pending notification of that id.
    int32_t id = 0;
    // Seconds from now until it is shown; below 0 counts as 0.
    int64_t delaySeconds = 0;
    std::string title;
    std::string text;
    // The notification profile (channel) it is shown under, e.g. "default".
    std::string profile;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // Prepares the package (ids given by the caller, received notifications
    // not handled). True when it is ready; until then scheduling and
    // cancelling do nothing. Calling it again when ready is harmless.
    virtual bool Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // Schedules the notification; returns its id, or 0 when nothing was
    // scheduled (not initialised, or an id of 0 or below).
    virtual int32_t Schedule(const LocalNotificationRequest& request) = 0;
    // Cancels the pending notification of that id (none pending: nothing).
    virtual void Cancel(int32_t id) = 0;
    // Cancels every pending notification.
    virtual void CancelAll() = 0;
};

}  // namespace platform
