/*
 * Keeps a list of pending notifications with at most one entry per id, and logs what happens to
 * it. Initialize has to come first: before it Schedule warns and returns 0, while Cancel and
 * CancelAll return silently. Entries leave the list by being cancelled or replaced, not by their
 * fireAt passing.
 */
#include "platform/notifications/DesktopLocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

// Follows the engine's clock while an engine exists, so the stored times match the game's own;
// without one the system clock is read.
double WallClockNow() {
    if (engine::Engine::HasInstance()) return engine::Engine::Instance().GetTime().WallClock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

bool DesktopLocalNotifications::Initialize() {
    if (!initialized_) {
        initialized_ = true;
        engine::Log::Info("Local notifications ready (desktop: the schedule is kept in memory and logged)");
    }
    return true;
}

int32_t DesktopLocalNotifications::Schedule(const LocalNotificationRequest& request) {
    if (!initialized_) {
        engine::Log::Warning("Local notification " + std::to_string(request.id) +
                             " not scheduled: the notification service is not initialised");
        return 0;
    }
    if (request.id <= 0) {
        engine::Log::Error("Local notification not scheduled: the id " + std::to_string(request.id) +
                           " is not above 0");
        return 0;
    }
    PendingNotification entry;
    entry.request = request;
    // The clamp changes the copy, so the warning can still print the caller's value. A delay of -5
    // is stored as 0, which makes fireAt equal to scheduledAt.
    if (entry.request.delaySeconds < 0) {
        engine::Log::Warning("Local notification " + std::to_string(request.id) + ": the delay " +
                             std::to_string(request.delaySeconds) + " s is below 0; it is shown at once");
        entry.request.delaySeconds = 0;
    }
    entry.scheduledAt = WallClockNow();
    entry.fireAt = entry.scheduledAt + static_cast<double>(entry.request.delaySeconds);

    // Erasing before adding keeps ids unique and moves a repeated id to the end: 1, 2, 3 with 1
    // scheduled again becomes 2, 3, 1.
    std::erase_if(pending_, [&](const PendingNotification& p) { return p.request.id == request.id; });
    pending_.push_back(entry);
    engine::Log::Info("Local notification " + std::to_string(request.id) + " scheduled in " +
                      std::to_string(entry.request.delaySeconds) + " s (profile \"" + request.profile +
                      "\"): \"" + request.title + "\" / \"" + request.text + "\"");
    return request.id;
}

void DesktopLocalNotifications::Cancel(int32_t id) {
    if (!initialized_) return;
    auto removed = std::erase_if(pending_, [&](const PendingNotification& p) { return p.request.id == id; });
    engine::Log::Info("Local notification " + std::to_string(id) +
                      (removed ? " cancelled" : " cancelled (none was pending)"));
}

void DesktopLocalNotifications::CancelAll() {
    if (!initialized_) return;
    // Logged before the clear, while the count is still there.
    engine::Log::Info("Local notifications: all cancelled (" + std::to_string(pending_.size()) +
                      " were pending)");
    pending_.clear();
}

// The result points into pending_, so use it before the next Schedule, Cancel or CancelAll, which
// may move or remove the entry.
const PendingNotification* DesktopLocalNotifications::Find(int32_t id) const {
    for (const auto& p : pending_)
        if (p.request.id == id) return &p;
    return nullptr;
}

}  // namespace platform
