#pragma once
// The level's map text (`map_data`) read cell by cell, as the field builder
// builds it.
//
// Rows are separated by '/', cells of a row by ','; row 0 is the top row. A
// row holds at most 12 cells, an odd row at most 11 that make a bubble; a
// missing cell at the end of a row is empty. A cell is an item text,
// optionally followed by ':' and a type text (compared exactly). The number
// of an item or type is its text after the first character read as an
// integer ("C12" is 12, "O41" is 41); a text of one character (or none) has
// number 0. Both numbers are read for every cell.
//
// Cell kinds, tested in this order (the first that applies wins):
//   "N1".."N4" [any type]       Colour: a bubble of that colour; a type
//                               beginning with "P" puts the plug of its own
//                               colour on it, the type as an ObstacleType
//                               puts an insect or overlay on it    counted
//   item containing "C", type containing "M"   ClusterBomb: a bomb   counted
//   item containing "C"          Cluster: coloured later with its number's
//                               colour; plug and obstacle from the type  counted
//   "R1", type with "O", number > 40, not 47/49  Blocker (O41..O46, O48)
//   "R1", type with "O"          RandomObstacle: random colour carrying
//                               the obstacle (insects, ice O47, smoke O49)  counted
//   "R1", type with "M"          RandomBomb: a bomb
//   "R1", type with "Q"          Bee (Q1..Q4)
//   "R1:D1"                      Shell: honey-chip shell bubble
//   "R1", type with "P", number 5  RandomPlug: random colour with plug P5  counted
//   "R1:F1"                      BossCollect: the cell stays empty
//   "R1", type with "T"          HoneyChip (T1..T3)
//   "R1"                         Random: a random colour   counted
//   "R1" with another type       RandomEmpty: the cell stays empty
//   any other text but "0" (also the empty text)  Kindless bubble   counted
//   "0"                          Empty
//
// Texts the builder cannot read are reported instead of being indexed past
// their bounds: a row with more than 12 cells (or a 12th cell that makes a
// bubble on an odd row), a number that is not an integer, more than one ':'
// in a cell, an empty type after ':', and, in the honey-chip mode, a honey
// chip whose six neighbours are not all bubbles inside the field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/core/BoardTypes.h"

namespace FZ2 {

enum class FieldCellKind {
    Colour,
    ClusterBomb,
    Cluster,
    Blocker,
    RandomObstacle,
    RandomBomb,
    Bee,
    Shell,
    RandomPlug,
    BossCollect,
    HoneyChip,
    Random,
    RandomEmpty,
    Kindless,
    Empty,
};

struct FieldCell {
    FieldCellKind kind = FieldCellKind::Empty;
    std::string item;
    std::string type;  // empty when the cell has none
    bool hasType = false;
    int itemNumber = 0;
    int typeNumber = 0;

    // A bubble object stands in the grid cell after the build.
    bool MakesBubble() const;
    // Counted cells are the base of the colour distribution.
    bool Counted() const;
};

struct FieldMap {
    int rows = 0;
    // cells[y][x], 12 per row; cells past the end of a row are Empty.
    std::vector<std::vector<FieldCell>> cells;
    const FieldCell& At(int x, int y) const { return cells[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
};

class FieldMapText {
public:
    static constexpr int kColumns = 12;

    // Classifies one cell text; nothing, with the reason in `error`, when it
    // cannot be read.
    static std::optional<FieldCell> ReadCell(std::string_view text, std::string& error);
    // Reads the whole map text; nothing, with the first problem in `error`
    // (row and column named), when any part cannot be built. The honey-chip
    // shell rule is checked when `honeyChipMode` is set.
    static std::optional<FieldMap> Read(std::string_view mapData, bool honeyChipMode, std::string& error);
};

}  // namespace FZ2
