/*
 * Builds display strings for whole numbers, two-decimal numbers and clock times. The integer paths
 * split a value into an unsigned magnitude and a sign, shape the bare digits by grouping or
 * padding, and put the minus on last. FormatN2 works on printed digits instead of arithmetic, so
 * its rounding follows the stored value of the double.
 */
#include "engine/render/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// Digits of an unsigned magnitude with a comma every three digits.
std::string GroupDigits(const std::string& digits) {
    std::string out;
    size_t n = digits.size();
    // A comma follows a digit when the number of digits still to come is a nonzero multiple of
    // three: in "1234567" after the 1 (six left) and the 4 (three left), but not after the 7.
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string Magnitude(int64_t value) {
    // Through unsigned so INT64_MIN has a magnitude too.
    uint64_t m = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // INT64_MIN comes out as 9223372036854775808, which int64_t cannot hold.
    return std::to_string(m);
}

// "-" + text, built by appending (GCC 12 warns falsely on operator+ here).
std::string WithSign(bool negative, const std::string& text) {
    std::string out;
    out.reserve(text.size() + 1);
    if (negative) out.push_back('-');
    out.append(text);
    return out;
}

std::string TwoDigits(int64_t value) {
    std::string digits = Magnitude(value);
    // Padding comes before the sign, so the minus does not count towards the two digits.
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return WithSign(value < 0, digits);
}

}  // namespace

std::string FormatThousands(int64_t value) {
    return WithSign(value < 0, GroupDigits(Magnitude(value)));
}

std::string FormatN2(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // The exact decimal expansion of the double, then rounding half away from
    // zero at the second decimal on those digits (so 0.125 -> 0.13, while
    // 2.675, stored as 2.67499..., -> 2.67).
    char buffer[512];
    // The largest double has 309 whole digits; with the dot, 60 decimals and the terminator that
    // is 371 characters, within the buffer.
    std::snprintf(buffer, sizeof buffer, "%.60f", std::fabs(value));
    std::string text(buffer);
    size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string decimals = text.substr(dot + 1, 2);
    bool roundUp = text.size() > dot + 3 && text[dot + 3] >= '5';
    // The dot is left out so that a carry can run from the decimals into the whole part. 999.999
    // gives "99999", which rounds up to "00000"; the leading 1 added below makes it "100000",
    // shown as "1,000.00".
    std::string digits = whole + decimals;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0) {
            if (digits[i] == '9') {
                digits[i] = '0';
                --i;
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    std::string intPart = digits.substr(0, digits.size() - 2);
    std::string frac = digits.substr(digits.size() - 2);
    // A negative value that rounds to nothing loses its sign: -0.001 gives "0.00".
    bool zero = intPart.find_first_not_of('0') == std::string::npos && frac == "00";
    std::string out = GroupDigits(intPart);
    out.push_back('.');
    out.append(frac);
    return WithSign(value < 0 && !zero, out);
}

std::string FormatClock(int64_t hours, int64_t minutes, int64_t seconds) {
    std::string out = TwoDigits(hours);
    out.push_back(':');
    out.append(TwoDigits(minutes));
    out.push_back(':');
    out.append(TwoDigits(seconds));
    return out;
}

std::string FormatClockSeconds(int64_t totalSeconds) {
    if (totalSeconds < 0) totalSeconds = 0;
    // Hours are not wrapped at a day: 3725 gives 1, 2 and 5, and 360000 gives 100 hours.
    return FormatClock(totalSeconds / 3600, totalSeconds / 60 % 60, totalSeconds % 60);
}

std::string FormatD2(int64_t value) { return TwoDigits(value); }

}  // namespace engine
