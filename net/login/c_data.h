#pragma once
// Small saved settings and flags of the older framework that the game's
// roads still share: the welcome-back flag the game-info answer sets, and
// the notice window's "don't show today" preferences.
#include <cstdint>
#include <string>

class c_data {
public:
    // The server says the player returns after a long absence.
    inline static bool isWelcomeBack = false;

    // Preference "DontShowNoticeToday": 1 while the notice window's box is
    // ticked, 0 or absent otherwise.
    static void SetDontShowNoticeToday(int32_t value);
    static int32_t GetDontShowNoticeToday();
    // Preference "LastNoticeTime": a time as ticks of 100 ns since
    // 0001-01-01, in decimal digits. Absent or unreadable: 0.
    static void SetLastNoticeTime(int64_t ticks);
    static int64_t GetLastNoticeTime();
    // Ticks of a Unix time (seconds) and back.
    static int64_t TicksFromUnix(int64_t seconds);
    static int64_t UnixFromTicks(int64_t ticks);
};
