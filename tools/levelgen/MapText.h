#pragma once
// The level map text (`map_data`) as the board's field builder reads it.
//
// Rows are separated by '/', cells of a row by ','. Row 0 is the top row.
// Even rows hold at most 12 cells, odd rows at most 11 (they sit half a cell
// to the right); missing cells at the end of a row are empty. A cell is an
// item text, optionally followed by ':' and a type text. The builder tries
// its rules in a fixed order and the first that applies decides what the
// cell becomes; CellKind lists those outcomes in that order.
//
// ClassifyCell reads a cell with the field builder's own reader
// (board/core/FieldMapText.h), so the two cannot drift apart.
// ParseMapText classifies every cell exactly as the builder would and notes
// every text the builder cannot read (a non-numeric number, a row that is too
// long). On top of that it reports cells that the builder would accept but
// that no level of ours should hold (a colourless bubble, a cell that is
// empty only by accident, an insect kind without a picture): those are the
// "not allowed" problems. Format is the inverse for the allowed cells.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levelgen {

inline constexpr int kGridColumns = 12;

// Builder outcomes, in the order the builder tests them.
enum class CellKind {
    Colour,          // "N1".."N4" [":P<d>" plug | ":O<n>" insect or overlay]
    ClusterBomb,     // item containing "C" with a type containing "M": a bomb, counted
    Cluster,         // item containing "C": a cluster cell coloured later
    Blocker,         // "R1:O41".."R1:O46" (and "R1:O48", which we refuse)
    RandomObstacle,  // "R1:O1".."R1:O19", "R1:O47" ice, "R1:O49" smoke on a random colour
    RandomBomb,      // "R1:M": a bomb, not counted
    Bee,             // "R1:Q1".."R1:Q4"
    Shell,           // "R1:D1": the shell around a honey chip
    RandomPlug,      // "R1:P5": a random colour carrying a plug
    BossCollect,     // "R1:F1": the cell stays empty, a boss collectable sits there
    HoneyChip,       // "R1:T1".."R1:T3"
    Random,          // "R1": a random colour
    RandomEmpty,     // "R1" with any other type: left empty (refused)
    Kindless,        // any other text, also the empty text: a bubble without colour (refused)
    Empty,           // "0"
};
inline constexpr int kCellKindCount = 15;

const char* CellKindName(CellKind kind);

// One cell as the builder sees it.
struct MapCell {
    CellKind kind = CellKind::Empty;
    std::string item;  // as written ("N2", "C3", "R1", "0")
    std::string type;  // as written after ':', empty when there is none
    bool hasType = false;

    int colour = 0;    // Colour: 1 green, 2 purple, 3 red, 4 yellow
    int cluster = 0;   // Cluster: the item number
    int obstacle = 0;  // "O<n>" type number (insects 1..19, 41..49), 0 otherwise
    int plug = 0;      // plug digit of a "P<d>" type, 0 otherwise
    int bee = 0;       // Bee: 1..4
    int chip = 0;      // HoneyChip: 1..3

    // A bubble object stands in the grid cell after the build.
    bool Occupied() const;
    // Counted cells are the base of the colour shares.
    bool Counted() const;
    // Random cells get their colour from the colour shares.
    bool RandomColour() const;
    // Cells that never join a colour group and cannot be popped by matching;
    // a goal piece hanging from a chain of these that reaches row 0 is stuck.
    bool Permanent() const;
    bool IsPlug() const { return plug != 0; }
    bool IsInsect() const { return obstacle >= 1 && obstacle <= 19; }

    // Constructors of the cells our levels use.
    static MapCell MakeEmpty();
    static MapCell MakeRandom(std::string type = {});
    static MapCell MakeColour(int colour, std::string type = {});
    static MapCell MakeCluster(int cluster, std::string type = {});
    static MapCell MakeClusterBomb();
    static MapCell MakeBlocker(int number);
    static MapCell MakeRandomBomb();
    static MapCell MakeBee(int bee);
    static MapCell MakeShell();
    static MapCell MakeRandomPlug();
    static MapCell MakeBossCollect();
    static MapCell MakeHoneyChip(int chip);
};

// What is wrong with a cell text, if anything.
struct CellCheck {
    std::string problem;      // empty when the cell is fine
    bool unreadable = false;  // the builder itself fails on it (else: a cell we refuse)
};

// Classifies one cell text exactly by the builder's rules. `check` (optional)
// gets a reason when the builder could not read the text at all (then the
// result is meaningless) or when the cell is one we refuse.
MapCell ClassifyCell(std::string_view text, CellCheck* check = nullptr);

// The text of a cell (item, then ':' and the type when there is one).
std::string FormatCell(const MapCell& cell);

struct ParsedMap {
    int rows = 0;
    // cells[y][x], always 12 per row; cells past the end of a row are Empty,
    // and so is column 11 of odd rows.
    std::vector<std::array<MapCell, kGridColumns>> cells;
    // Cells written per row (before padding).
    std::vector<int> written;

    const MapCell& At(int x, int y) const { return cells[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
    MapCell& At(int x, int y) { return cells[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
    bool Inside(int x, int y) const { return CellExists(x, y, rows); }

    static bool CellExists(int x, int y, int rows);
};

struct MapProblem {
    int row = -1;
    int column = -1;
    std::string text;
};

struct MapParseResult {
    ParsedMap map;
    std::vector<MapProblem> unreadable;   // the builder fails on these
    std::vector<MapProblem> notAllowed;   // readable, but not a cell our levels hold
    bool Ok() const { return unreadable.empty() && notAllowed.empty(); }
};

MapParseResult ParseMapText(std::string_view text);

// Writes a grid of cells back as map text: trailing empty cells of a row are
// left out (a row keeps at least one cell, "0" when it is empty), odd rows
// stop at column 10.
std::string FormatMapText(const std::vector<std::array<MapCell, kGridColumns>>& cells);

// The six neighbours of a cell in the board's visiting order:
// (x-1,y), (x+1,y), (x+d,y+1), (x,y+1), (x+d,y-1), (x,y-1), d = +1 on odd
// rows and -1 on even rows. Cells outside the grid are left out.
std::vector<std::pair<int, int>> Neighbours(int x, int y, int rows);
// Hex distance between two cells (odd rows shifted right).
int HexDistance(int x1, int y1, int x2, int y2);

}  // namespace levelgen
