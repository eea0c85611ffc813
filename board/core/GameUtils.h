#pragma once
// Shared routines of the board: splitting the level texts, digit grouping,
// cell positions and the neighbour order of the hexagonal grid, the plain
// colour test, the insects' pictures and two JSON helpers.
//
// Geometry (positions are local to the field's bubble container): cell
// (x, y) is at x = 0.53 * x (+ 0.265 on odd rows), y = -0.45 * y, z = 0. Row
// 0 is the top row. Even rows use columns 0..11, odd rows 0..10 and sit half
// a cell to the right.
//
// Neighbour order, used everywhere on the board (colour fill, floating fill,
// bomb, rainbow, honey-chip family, six-neighbour tests); it decides the
// order of every search result and so the order in which bubbles pop:
//   (x-1, y), (x+1, y), (x+d, y+1), (x, y+1), (x+d, y-1), (x, y-1)
// with d = +1 on odd rows and -1 on even rows. Callers skip neighbours
// outside the grid.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/core/BoardTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace FZ2 {

struct GridCell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const GridCell&) const = default;
};

class GameUtils {
public:
    static constexpr float kCellWidth = 0.53f;
    static constexpr float kOddRowShift = 0.265f;
    static constexpr float kRowHeight = 0.45f;

    // Splitting keeps empty parts (an empty text gives one empty part) and
    // does not trim.
    static std::vector<std::string> Convert_Str_Y(std::string_view str);      // '/' rows of map_data
    static std::vector<std::string> Convert_Str_X(std::string_view str);      // ',' cells of a row
    static std::vector<std::string> Convert_Str_Comma(std::string_view str);  // ',' entries
    static std::vector<std::string> Convert_Str_Colon(std::string_view str);  // ':' name and value
    static std::vector<std::string> Convert_Str_ClearCondition(std::string_view str);  // ':' pot_count entry
    // Integers of the first parts split at '_' (nothing when a part is
    // missing or not an integer).
    static std::optional<std::array<int, 3>> Convert_Str_iXYType(std::string_view str);
    static std::optional<std::array<int, 2>> Convert_Str_iXY(std::string_view str);
    // The integers of the non-empty parts split at ','; nothing when a part
    // is not an integer.
    static std::optional<std::vector<int>> Convert_Str_intList(std::string_view str);

    // A decimal integer with an optional sign; nothing for anything else
    // (also an empty text, spaces, or a value beyond int).
    static std::optional<int> ParseInt(std::string_view text);

    // Digits grouped in threes from the right with ',' ("1234567" ->
    // "1,234,567"); texts of three characters or fewer are unchanged. Every
    // character counts as a digit.
    static std::string InsertComma(std::string_view count);

    // Local position of cell (x, y).
    static engine::Vec3 GetPosXY(int x, int y);
    static constexpr bool IsOddRow(int y) { return (y & 1) != 0; }
    // Neighbour `index` (0..5) of (x, y) in the board's order, unfiltered.
    static constexpr GridCell Neighbour(int x, int y, int index) {
        const int d = IsOddRow(y) ? 1 : -1;
        switch (index) {
            case 0: return {x - 1, y};
            case 1: return {x + 1, y};
            case 2: return {x + d, y + 1};
            case 3: return {x, y + 1};
            case 4: return {x + d, y - 1};
            default: return {x, y - 1};
        }
    }
    // The six neighbours of (x, y) in the board's order, unfiltered.
    static constexpr std::array<GridCell, 6> Neighbours(int x, int y) {
        return {Neighbour(x, y, 0), Neighbour(x, y, 1), Neighbour(x, y, 2),
                Neighbour(x, y, 3), Neighbour(x, y, 4), Neighbour(x, y, 5)};
    }

    // True for the four plain colours (BubbleType 1..4).
    static bool IsNormalColorBubble(BubbleType type) { return IsColour(type); }
    // The picture of the insect a bubble hides, by insect number: "" for 0
    // (no insect), "Bubble_character_01_Fly" ... "Bubble_character_18_Dragonfly"
    // for 1 to 18, null for any other number.
    static const char* CreatureSprite(int insect);

    // A record read from JSON text (a reading failure passes to the caller as
    // an exception).
    template <class T>
    static T Convert_JSON_Class(std::string_view json);
    // The JSON text of a record, or nothing (with the error line "Failed to
    // convert a class to json.") when it cannot be written.
    template <class T>
    static std::optional<std::string> Convet_Class_JSON(const T& cData);
    // Both are defined in GameUtils.cpp, which keeps the JSON library out of
    // this header, for the level records (LevelRecord.h): JSON_GAME,
    // JSON_MYINFO and JSON_GAMEINFO_ROOT. Another record type is added to the
    // list there.
};

}  // namespace FZ2
