#pragma once
// Reading numbers out of the text values of the game tables and records.
// A missing or malformed value falls back to the caller's default with a
// warning in the log (a bad table row must never stop the game).
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/records/RecordTypes.h"

namespace Tarnwick::LocalData {

// A plain decimal integer ("-12"); nullopt for anything else.
inline std::optional<int32_t> TryParseInt(std::string_view text) {
    int32_t v = 0;
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || begin == text.data() + text.size()) return std::nullopt;
    return v;
}

// A decimal number with a point as separator ("1500", "2.5"); nullopt else.
std::optional<double> TryParseDecimal(std::string_view text);

// The integer in a text value, or fallback (logged as a warning naming what
// when the value is present but malformed).
int32_t ParseIntOr(const Text& value, int32_t fallback, std::string_view what);
double ParseDecimalOr(const Text& value, double fallback, std::string_view what);

}  // namespace Tarnwick::LocalData
