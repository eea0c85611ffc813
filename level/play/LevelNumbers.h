#pragma once
// Reading the numbers of the level record's texts. The level table holds
// every number as text; a text that is not a number of the asked kind is
// logged once per call as a warning naming the field, and reads as the
// fallback, so a damaged row never stops play.
#include <optional>
#include <string>
#include <string_view>

namespace FZ2 {

class LevelNumbers {
public:
    // A decimal number with a point as separator ("1500", "1500.5", " 7 ").
    // Empty: 0 without a warning.
    static float ParseFloat(std::string_view text, std::string_view field);
    // A whole number (optional sign, surrounding spaces allowed); none when
    // the text is not one.
    static std::optional<int> TryParseInt(std::string_view text);
    // A whole number, or `fallback` with a warning naming the field.
    static int ParseInt(std::string_view text, std::string_view field, int fallback = 0);
};

}  // namespace FZ2
