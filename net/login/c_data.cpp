/*
 * Keeps two notice-window preferences and converts between Unix seconds and ticks of 100 ns.
 */
#include "net/login/c_data.h"

#include <charconv>

#include "engine/core/Preferences.h"

namespace {
// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerSecond = 10000000LL;
}  // namespace

void c_data::SetDontShowNoticeToday(int32_t value) { engine::Preferences::SetInt("DontShowNoticeToday", value); }

int32_t c_data::GetDontShowNoticeToday() { return engine::Preferences::GetInt("DontShowNoticeToday", 0); }

void c_data::SetLastNoticeTime(int64_t ticks) { engine::Preferences::SetString("LastNoticeTime", std::to_string(ticks)); }

// The whole text must be a number: "12x", " 12" or a value beyond 64 bits gives 0.
int64_t c_data::GetLastNoticeTime() {
    const std::string text = engine::Preferences::GetString("LastNoticeTime", "");
    int64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0;
    return ticks;
}

int64_t c_data::TicksFromUnix(int64_t seconds) { return kUnixEpochTicks + seconds * kTicksPerSecond; }

// The division drops part seconds. The 0 read for an absent time gives -62135596800, long before
// 1970.
int64_t c_data::UnixFromTicks(int64_t ticks) { return (ticks - kUnixEpochTicks) / kTicksPerSecond; }
