#pragma once
// Number formats the game's texts use.
#include <cstdint>
#include <string>

namespace engine {

// "#,##0": whole number with thousands separators: 1234567 -> "1,234,567",
// -1234 -> "-1,234".
std::string FormatThousands(int64_t value);
// "N2": two decimals with thousands separators, halves rounded away from
// zero: 1234.5 -> "1,234.50", 0.125 -> "0.13". Non-finite values give "NaN",
// "Infinity" or "-Infinity".
std::string FormatN2(double value);
// "{0:00}:{1:00}:{2:00}": each field at least two digits: (1, 2, 3) ->
// "01:02:03", (100, 0, 5) -> "100:00:05".
std::string FormatClock(int64_t hours, int64_t minutes, int64_t seconds);
// The same from a number of seconds (negative counts as 0).
std::string FormatClockSeconds(int64_t totalSeconds);
// "{0:D2}": at least two digits: 5 -> "05", 123 -> "123", -5 -> "-05".
std::string FormatD2(int64_t value);

}  // namespace engine
