/*
 * Turns level texts into numbers by trimming them and then requiring std::from_chars to use up
 * every remaining character, so a partly numeric text counts as no number.
 */
#include "level/play/LevelNumbers.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace FZ2 {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

float LevelNumbers::ParseFloat(std::string_view text, std::string_view field) {
    std::string_view t = Trim(text);
    if (t.empty()) return 0.0f;
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed first.
    if (t.front() == '+') t.remove_prefix(1);
    float value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::fixed);
    // The fixed format stops "1e5" at the e, and "12abc" at the a, so both read as 0. The finite
    // test is needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) {
        engine::Log::Warning("[Level] " + std::string(field) + " \"" + std::string(text) + "\" is not a number; 0 is used");
        return 0.0f;
    }
    return value;
}

std::optional<int> LevelNumbers::TryParseInt(std::string_view text) {
    std::string_view t = Trim(text);
    if (t.empty()) return std::nullopt;
    if (t.front() == '+') t.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "12.5" stops at the point, and "3000000000" is out of range for a 32-bit int; neither gives
    // a value.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return value;
}

int LevelNumbers::ParseInt(std::string_view text, std::string_view field, int fallback) {
    // Unlike ParseFloat, an empty text warns here.
    if (auto value = TryParseInt(text)) return *value;
    engine::Log::Warning("[Level] " + std::string(field) + " \"" + std::string(text) + "\" is not a whole number; " +
                         std::to_string(fallback) + " is used");
    return fallback;
}

}  // namespace FZ2
