/*
 * Keeps one flag between the game and the platform's notification package: Initialize sets it from
 * the package's own result, and scheduling and cancelling test it before they touch the package.
 */
#include "app/bridges/LocalNotification.h"

#include "app/util/Log.h"
#include "platform/Platform.h"

void LocalNotification::Initialize() {
    const auto& notifications = platform::Platform::Get().notifications;
    _initialized = notifications && notifications->Initialize();
    if (!_initialized) Voxtel::Util::Log::Error("Failed to initialize the notification manager.");
}

int32_t LocalNotification::SendNotification(int32_t id, int64_t delayMs, const std::string& title,
                                            const std::string& message, const std::string& profileName) {
    if (!_initialized) return 0;
    platform::LocalNotificationRequest request;
    request.id = id;
    request.delaySeconds = delayMs;
    request.title = title;
    request.text = message;
    request.profile = profileName;
    // The service pointer is not tested again, since the flag is true only if the service existed
    // at Initialize; it has to stay in place from then on.
    if (platform::Platform::Get().notifications->Schedule(request) == 0) return 0;
    return id;
}

void LocalNotification::CancelPendingNotification(int32_t id) {
    if (_initialized) platform::Platform::Get().notifications->Cancel(id);
}

void LocalNotification::CancelAllPendingNotifications() {
    if (_initialized) platform::Platform::Get().notifications->CancelAll();
}
