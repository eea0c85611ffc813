/*
 * Provides the board's text splitting, strict integer reading, digit grouping, cell placement and
 * JSON conversion, keeping no state between calls. The list and coordinate readers share one path:
 * Split cuts the text and ParseInt accepts or rejects each part, so one bad part among those read
 * makes the whole result empty. Reading JSON lets exceptions through to the caller, while writing
 * it catches them and logs a line.
 */
#include "board/core/GameUtils.h"

#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "board/core/LevelRecord.h"

namespace FZ2 {

namespace {
// The result has one part more than there are separators: "a,,b" gives "a", "" and "b", and "a,"
// gives "a" and "".
std::vector<std::string> Split(std::string_view str, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = str.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(str.substr(start));
            return parts;
        }
        parts.emplace_back(str.substr(start, at - start));
        // After a trailing separator, start equals the text's length. There find returns npos and
        // substr gives an empty part instead of throwing.
        start = at + 1;
    }
}
}  // namespace

const char* GameUtils::CreatureSprite(int insect) {
    // The position in the array is the insect number, so a name inserted before the end would
    // shift the pictures of those after it.
    static constexpr const char* kCreatureSprites[] = {
        "",
        "Bubble_character_01_Fly",
        "Bubble_character_02_RhinoBeetle",
        "Bubble_character_03_Ant",
        "Bubble_character_04_Scolpion",
        "Bubble_character_05_Ceterpillar",
        "Bubble_character_06_FlyBug",
        "Bubble_character_07_Spider",
        "Bubble_character_08_LadyBug",
        "Bubble_character_09_Cicada",
        "Bubble_character_10_ButterFly",
        "Bubble_character_11_Mosquito",
        "Bubble_character_12_FireFly",
        "Bubble_character_13_StinkBug",
        "Bubble_character_14_Moth",
        "Bubble_character_15_DungBeetle",
        "Bubble_character_16_Mite",
        "Bubble_character_17_Stickbug",
        "Bubble_character_18_Dragonfly",
    };
    constexpr int count = static_cast<int>(std::size(kCreatureSprites));
    if (insect < 0 || insect >= count) return nullptr;
    return kCreatureSprites[insect];
}

std::vector<std::string> GameUtils::Convert_Str_Y(std::string_view str) { return Split(str, '/'); }
std::vector<std::string> GameUtils::Convert_Str_X(std::string_view str) { return Split(str, ','); }
std::vector<std::string> GameUtils::Convert_Str_Comma(std::string_view str) { return Split(str, ','); }
std::vector<std::string> GameUtils::Convert_Str_Colon(std::string_view str) { return Split(str, ':'); }
std::vector<std::string> GameUtils::Convert_Str_ClearCondition(std::string_view str) { return Split(str, ':'); }

std::optional<int> GameUtils::ParseInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Rejects an empty text and a lone sign, which the digit loop would otherwise pass as 0.
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value small enough that long long cannot overflow on a
        // long text. One above the int maximum is let through because "-2147483648" needs it; the
        // same digits without the minus are refused by the range test after the loop.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::array<int, 3>> GameUtils::Convert_Str_iXYType(std::string_view str) {
    const auto parts = Split(str, '_');
    // Only too few parts fail. Extra ones are ignored unread, so "3_4_2_x" gives 3, 4 and 2.
    if (parts.size() < 3) return std::nullopt;
    std::array<int, 3> out{};
    for (size_t i = 0; i < 3; ++i) {
        const auto v = ParseInt(parts[i]);
        if (!v) return std::nullopt;
        out[i] = *v;
    }
    return out;
}

std::optional<std::array<int, 2>> GameUtils::Convert_Str_iXY(std::string_view str) {
    const auto parts = Split(str, '_');
    if (parts.size() < 2) return std::nullopt;
    std::array<int, 2> out{};
    for (size_t i = 0; i < 2; ++i) {
        const auto v = ParseInt(parts[i]);
        if (!v) return std::nullopt;
        out[i] = *v;
    }
    return out;
}

std::optional<std::vector<int>> GameUtils::Convert_Str_intList(std::string_view str) {
    std::vector<int> out;
    for (const auto& part : Split(str, ',')) {
        // Skipping empty parts lets "1,,2," give 1 and 2, and makes an empty text an empty list
        // rather than a failure.
        if (part.empty()) continue;
        const auto v = ParseInt(part);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::string GameUtils::InsertComma(std::string_view count) {
    if (count.size() <= 3) return std::string(count);
    std::string out;
    out.reserve(count.size() + count.size() / 3);
    size_t fromEnd = 0;
    for (auto it = count.rbegin(); it != count.rend(); ++it, ++fromEnd) {
        // The text is built from its right end. For "1234" the digits 4, 3 and 2 go in first, then
        // at fromEnd 3 a comma lands before "234" and the 1 before that, giving "1,234". The test
        // for above 0 prevents a comma after the last digit.
        if (fromEnd > 0 && fromEnd % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
    }
    return out;
}

engine::Vec3 GameUtils::GetPosXY(int x, int y) {
    float px = kCellWidth * static_cast<float>(x);
    // Cell (2, 3) is on an odd row, so its x is 1.06 + 0.265 = 1.325 and its y is -1.35.
    if (IsOddRow(y)) px += kOddRowShift;
    return {px, -kRowHeight * static_cast<float>(y), 0.0f};
}


// ---- JSON ----------------------------------------------------------------------

template <class T>
T GameUtils::Convert_JSON_Class(std::string_view json) {
    return nlohmann::json::parse(json).get<T>();
}

template <class T>
std::optional<std::string> GameUtils::Convet_Class_JSON(const T& cData) {
    try {
        // The library's dump throws on a string that is not valid UTF-8, so the conversion and the
        // dump both stay inside the try.
        return nlohmann::json(cData).dump();
    } catch (const std::exception&) {
        engine::Log::Error("Failed to convert a class to json.");
        return std::nullopt;
    }
}

// The template bodies are visible only in this source file, so each record type used elsewhere
// needs its instantiation here; without it the call compiles but does not link.
template JSON_GAME GameUtils::Convert_JSON_Class<JSON_GAME>(std::string_view);
template JSON_MYINFO GameUtils::Convert_JSON_Class<JSON_MYINFO>(std::string_view);
template JSON_GAMEINFO_ROOT GameUtils::Convert_JSON_Class<JSON_GAMEINFO_ROOT>(std::string_view);
template std::optional<std::string> GameUtils::Convet_Class_JSON<JSON_GAME>(const JSON_GAME&);
template std::optional<std::string> GameUtils::Convet_Class_JSON<JSON_MYINFO>(const JSON_MYINFO&);
template std::optional<std::string> GameUtils::Convet_Class_JSON<JSON_GAMEINFO_ROOT>(const JSON_GAMEINFO_ROOT&);

}  // namespace FZ2
