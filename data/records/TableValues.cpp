/*
 * Turns the text values of tables and records into numbers, giving the fallback silently when a
 * value is absent and with a logged warning when it is malformed.
 */
#include "data/records/TableValues.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace Tarnwick::LocalData {

std::optional<double> TryParseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double v = 0;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    // Fixed format stops at an exponent, so "1e3" leaves p short of the end and is refused. "inf"
    // and "nan" do parse, and the isfinite test below refuses them.
    auto [p, ec] = std::from_chars(begin, text.data() + text.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

int32_t ParseIntOr(const Text& value, int32_t fallback, std::string_view what) {
    if (!value) return fallback;
    if (auto v = TryParseInt(*value)) return *v;
    engine::Log::Warning("Not an integer in " + std::string(what) + ": \"" + *value + "\"; using " +
                         std::to_string(fallback));
    return fallback;
}

double ParseDecimalOr(const Text& value, double fallback, std::string_view what) {
    if (!value) return fallback;
    if (auto v = TryParseDecimal(*value)) return *v;
    engine::Log::Warning("Not a number in " + std::string(what) + ": \"" + *value + "\"; using " +
                         std::to_string(fallback));
    return fallback;
}

}  // namespace Tarnwick::LocalData
