#pragma once
// The local-notification wrapper over the platform's notification package
// (platform::Platform::Get().notifications). Initialised once by Main's
// constructor; until it is, scheduling returns 0 and cancelling does
// nothing. Main thread only.
#include <cstdint>
#include <string>

class LocalNotification {
public:
    // Prepares the package (ids given by the caller, received notifications
    // not handled). On failure logs "Failed to initialize the notification
    // manager." and stays uninitialised.
    static void Initialize();
    static bool IsInitialized() { return _initialized; }

    // Schedules a notification `delayMs` seconds from now (seconds, whatever
    // the name says) with the title, text, id and profile; returns `id`, or
    // 0 when nothing was scheduled.
    static int32_t SendNotification(int32_t id, int64_t delayMs, const std::string& title, const std::string& message,
                                    const std::string& profileName);
    static void CancelPendingNotification(int32_t id);
    static void CancelAllPendingNotifications();

    // Back to uninitialised (tests).
    static void ResetForTests() { _initialized = false; }

private:
    inline static bool _initialized = false;
};
