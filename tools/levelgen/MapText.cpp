/*
 * Turns map text into a grid of MapCell values and writes such a grid back as text. ParseMapText
 * splits the text into rows and cells and hands each cell to ClassifyCell, which lets
 * FZ2::FieldMapText::ReadCell pick the outcome and then applies narrower rules for what a level
 * may hold. The Make functions go the other way, setting a cell's texts and its decoded numbers
 * together. FormatMapText prints only the stored item and type, so changing a decoded number alone
 * does not change the text. Neighbours and HexDistance rest on the same layout as CellExists, with
 * odd rows shifted right and one cell shorter.
 */
#include "tools/levelgen/MapText.h"

#include <algorithm>
#include <cstdlib>

#include "board/core/FieldMapText.h"

namespace levelgen {

namespace {

// The limit of nine digits keeps every accepted number inside a 32-bit int: 999999999 fits, while
// ten digits might not. Signs, spaces and the empty text are refused.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of an item or type: the text after its first character. A text
// of one character (or none) has number 0. nullopt when the builder could not
// read it as an integer.
std::optional<int> NumberOf(std::string_view text) {
    if (text.size() <= 1) return 0;
    const std::string_view rest = text.substr(1);
    if (!AllDigits(rest)) return std::nullopt;
    // The copy is needed because atoi reads up to a terminating zero, which a string_view does not
    // promise.
    return std::atoi(std::string(rest).c_str());
}

// "O<n>" with n in one of the given ranges.
bool IsObstacleType(std::string_view type, int lo, int hi) {
    if (type.size() < 2 || type[0] != 'O') return false;
    const auto n = NumberOf(type);
    // Writing the number back and comparing it rejects leading zeros: "O07" is read as 7, but "7"
    // differs from "07".
    return n && *n >= lo && *n <= hi && std::to_string(*n) == type.substr(1);
}

// "X<d>" with d in [lo, hi], no leading zeros.
bool IsLetterDigit(std::string_view type, char letter, int lo, int hi) {
    // The size test limits this to one digit, so "P12" fails, and lo and hi must themselves lie in
    // 0..9.
    return type.size() == 2 && type[0] == letter && type[1] >= '0' + lo && type[1] <= '0' + hi;
}

// Types a coloured or cluster cell may carry: a plug, an insect or one of the
// three overlays (ice, crystal, smoke).
bool IsColourCellType(std::string_view type) {
    return IsLetterDigit(type, 'P', 1, 5) || IsObstacleType(type, 1, 18) || IsObstacleType(type, 47, 49);
}

// An empty type means the cell has no type at all. hasType has to be taken before the type is
// moved away.
MapCell Make(CellKind kind, std::string item, std::string type) {
    MapCell cell;
    cell.kind = kind;
    cell.item = std::move(item);
    cell.hasType = !type.empty();
    cell.type = std::move(type);
    return cell;
}

// The builder's outcome as our kind (the same outcomes in the same order).
CellKind KindOf(FZ2::FieldCellKind kind) {
    switch (kind) {
        case FZ2::FieldCellKind::Colour: return CellKind::Colour;
        case FZ2::FieldCellKind::ClusterBomb: return CellKind::ClusterBomb;
        case FZ2::FieldCellKind::Cluster: return CellKind::Cluster;
        case FZ2::FieldCellKind::Blocker: return CellKind::Blocker;
        case FZ2::FieldCellKind::RandomObstacle: return CellKind::RandomObstacle;
        case FZ2::FieldCellKind::RandomBomb: return CellKind::RandomBomb;
        case FZ2::FieldCellKind::Bee: return CellKind::Bee;
        case FZ2::FieldCellKind::Shell: return CellKind::Shell;
        case FZ2::FieldCellKind::RandomPlug: return CellKind::RandomPlug;
        case FZ2::FieldCellKind::BossCollect: return CellKind::BossCollect;
        case FZ2::FieldCellKind::HoneyChip: return CellKind::HoneyChip;
        case FZ2::FieldCellKind::Random: return CellKind::Random;
        case FZ2::FieldCellKind::RandomEmpty: return CellKind::RandomEmpty;
        case FZ2::FieldCellKind::Kindless: return CellKind::Kindless;
        case FZ2::FieldCellKind::Empty: return CellKind::Empty;
    }
    return CellKind::Empty;
}

}  // namespace

const char* CellKindName(CellKind kind) {
    switch (kind) {
        case CellKind::Colour: return "colour bubble";
        case CellKind::ClusterBomb: return "cluster bomb";
        case CellKind::Cluster: return "cluster cell";
        case CellKind::Blocker: return "blocker";
        case CellKind::RandomObstacle: return "random cell with obstacle";
        case CellKind::RandomBomb: return "bomb";
        case CellKind::Bee: return "bee";
        case CellKind::Shell: return "honey-chip shell";
        case CellKind::RandomPlug: return "random plug";
        case CellKind::BossCollect: return "boss collectable";
        case CellKind::HoneyChip: return "honey chip";
        case CellKind::Random: return "random cell";
        case CellKind::RandomEmpty: return "empty R1 cell";
        case CellKind::Kindless: return "kindless bubble";
        case CellKind::Empty: return "empty";
    }
    return "?";
}

// A boss collectable's cell counts as free here, because no bubble object is built in it.
bool MapCell::Occupied() const {
    return kind != CellKind::Empty && kind != CellKind::BossCollect && kind != CellKind::RandomEmpty;
}

// Every kind counted here is also occupied, but not the reverse: bees, shells, honey chips,
// blockers and "R1:M" bombs stand in the field without entering the base of the shares. The two
// bomb kinds differ, since "C:M" is counted.
bool MapCell::Counted() const {
    switch (kind) {
        case CellKind::Colour:
        case CellKind::ClusterBomb:
        case CellKind::Cluster:
        case CellKind::RandomObstacle:
        case CellKind::RandomPlug:
        case CellKind::Random:
        case CellKind::Kindless: return true;
        default: return false;
    }
}

// These kinds are a subset of the counted ones, so a map has at most as many random cells as
// counted cells. Cluster cells are left out although they are counted.
bool MapCell::RandomColour() const {
    return kind == CellKind::RandomObstacle || kind == CellKind::RandomPlug || kind == CellKind::Random;
}

bool MapCell::Permanent() const {
    return kind == CellKind::Blocker || kind == CellKind::Bee || kind == CellKind::Shell ||
           kind == CellKind::HoneyChip || kind == CellKind::Kindless;
}

MapCell MapCell::MakeEmpty() { return Make(CellKind::Empty, "0", ""); }

// A type given here must be an 'O' followed by one to nine digits, as its number is used without a
// check: "O47" sets obstacle to 47. No type gives a plain Random cell instead.
MapCell MapCell::MakeRandom(std::string type) {
    if (type.empty()) return Make(CellKind::Random, "R1", "");
    MapCell cell = Make(CellKind::RandomObstacle, "R1", type);
    cell.obstacle = *NumberOf(cell.type);
    return cell;
}

MapCell MapCell::MakeColour(int colour, std::string type) {
    MapCell cell = Make(CellKind::Colour, "N" + std::to_string(colour), std::move(type));
    cell.colour = colour;
    // The plug takes the bubble's colour and not the digit in the type, so colour 2 with "P4"
    // gives plug 2. ClassifyCell does the same for colour cells.
    if (cell.hasType && cell.type[0] == 'P') cell.plug = colour;
    if (cell.hasType && cell.type[0] == 'O') cell.obstacle = *NumberOf(cell.type);
    return cell;
}

MapCell MapCell::MakeCluster(int cluster, std::string type) {
    MapCell cell = Make(CellKind::Cluster, "C" + std::to_string(cluster), std::move(type));
    cell.cluster = cluster;
    // A cluster cell has no colour of its own yet, so here the digit of the type counts: "P4"
    // gives plug 4.
    if (cell.hasType && cell.type[0] == 'P') cell.plug = cell.type[1] - '0';
    if (cell.hasType && cell.type[0] == 'O') cell.obstacle = *NumberOf(cell.type);
    return cell;
}

MapCell MapCell::MakeClusterBomb() { return Make(CellKind::ClusterBomb, "C", "M"); }

// The number is not checked here; ClassifyCell accepts only 41 to 46 when the text is read back.
MapCell MapCell::MakeBlocker(int number) {
    MapCell cell = Make(CellKind::Blocker, "R1", "O" + std::to_string(number));
    cell.obstacle = number;
    return cell;
}

MapCell MapCell::MakeRandomBomb() { return Make(CellKind::RandomBomb, "R1", "M"); }

MapCell MapCell::MakeBee(int bee) {
    MapCell cell = Make(CellKind::Bee, "R1", "Q" + std::to_string(bee));
    cell.bee = bee;
    return cell;
}

MapCell MapCell::MakeShell() { return Make(CellKind::Shell, "R1", "D1"); }

MapCell MapCell::MakeRandomPlug() {
    MapCell cell = Make(CellKind::RandomPlug, "R1", "P5");
    cell.plug = 5;
    return cell;
}

MapCell MapCell::MakeBossCollect() { return Make(CellKind::BossCollect, "R1", "F1"); }

MapCell MapCell::MakeHoneyChip(int chip) {
    MapCell cell = Make(CellKind::HoneyChip, "R1", "T" + std::to_string(chip));
    cell.chip = chip;
    return cell;
}

// A refused cell still comes back with its kind and the numbers that could be read, so a caller
// can go on describing the map after a problem. With no check given, the reason is dropped and the
// returned cell is the same.
MapCell ClassifyCell(std::string_view text, CellCheck* check) {
    auto fail = [&](std::string why) {
        if (check) check->problem = std::move(why);
    };
    // Clears what an earlier call may have left, so that an empty problem reliably means the cell
    // was accepted.
    if (check) *check = {};

    // What the builder makes of the text: the board's own reader.
    MapCell cell;
    std::string unreadableWhy;
    const std::optional<FZ2::FieldCell> read = FZ2::FieldMapText::ReadCell(text, unreadableWhy);
    if (!read) {
        if (check) {
            check->problem = std::move(unreadableWhy);
            check->unreadable = true;
        }
        // Keeps the raw text split at its first colon, so the unreadable cell can still be printed
        // as written. Its kind stays Empty. Without a colon, substr up to npos takes the whole
        // text as the item.
        const size_t colon = text.find(':');
        cell.item = std::string(text.substr(0, colon));
        if (colon != std::string_view::npos) {
            cell.type = std::string(text.substr(colon + 1));
            cell.hasType = true;
        }
        return cell;
    }
    cell.kind = KindOf(read->kind);
    cell.item = read->item;
    cell.type = read->type;
    cell.hasType = read->hasType;
    // Both views point into the cell's own strings, so item and type must not be reassigned below;
    // only the number fields are filled in.
    const std::string_view item = cell.item;
    const std::string_view type = cell.type;
    const int typeNumber = read->typeNumber;

    // The numbers the builder reads for the kind, and the cells our levels
    // must not hold although the builder accepts them.
    switch (cell.kind) {
        case CellKind::Colour:
            cell.colour = item[1] - '0';
            if (cell.hasType) {
                if (type[0] == 'P') cell.plug = cell.colour;
                if (type[0] == 'O') cell.obstacle = typeNumber;
                if (!IsColourCellType(type)) fail("type \"" + std::string(type) + "\" on a colour bubble");
            }
            break;
        case CellKind::ClusterBomb: {
            // The builder settles for an item that merely contains "C". Only "C" alone or "C" with
            // one to nine digits, such as "C12", passes here.
            const bool plainItem = item.size() == 1 || (item[0] == 'C' && AllDigits(item.substr(1)));
            if (!plainItem || type != "M") fail("bomb written as \"" + std::string(text) + "\"");
            break;
        }
        case CellKind::Cluster: {
            const bool plainItem = item.size() == 1 || (item[0] == 'C' && AllDigits(item.substr(1)));
            cell.cluster = read->itemNumber;
            if (cell.hasType) {
                if (type[0] == 'P') cell.plug = typeNumber;
                if (type[0] == 'O') cell.obstacle = typeNumber;
            }
            // At most one reason is reported: a bad item hides a bad type. Numbering starts at 1,
            // so a cluster number of 0 is refused even when the item is otherwise well formed.
            if (!plainItem || cell.cluster < 1) fail("cluster item \"" + std::string(item) + "\" is not C<number>");
            else if (cell.hasType && !IsColourCellType(type)) fail("type \"" + std::string(type) + "\" on a cluster cell");
            break;
        }
        case CellKind::Blocker:
            cell.obstacle = typeNumber;
            // O48 here would be a crystal without a colour; crystals belong on colour cells.
            if (!IsObstacleType(type, 41, 46)) fail("blocker type \"" + std::string(type) + "\"");
            break;
        case CellKind::RandomObstacle:
            cell.obstacle = typeNumber;
            // O19 has neither a picture nor a creature; O0 is no obstacle at all.
            if (!IsObstacleType(type, 1, 18) && type != "O47" && type != "O49")
                fail("obstacle type \"" + std::string(type) + "\" on a random cell");
            break;
        case CellKind::RandomBomb:
            if (type != "M") fail("bomb type \"" + std::string(type) + "\"");
            break;
        case CellKind::Bee:
            // The digit is taken only after the range test, so a refused type leaves bee at 0.
            // Honey chips below work the same way.
            if (!IsLetterDigit(type, 'Q', 1, 4)) fail("bee type \"" + std::string(type) + "\"");
            else cell.bee = type[1] - '0';
            break;
        case CellKind::Shell:
        case CellKind::BossCollect:
        case CellKind::Random: break;
        case CellKind::RandomPlug:
            // Set before the type is checked, so even a refused plug text still counts as a plug
            // through IsPlug.
            cell.plug = 5;
            if (type != "P5") fail("plug type \"" + std::string(type) + "\"");
            break;
        case CellKind::HoneyChip:
            if (!IsLetterDigit(type, 'T', 1, 3)) fail("honey-chip type \"" + std::string(type) + "\"");
            else cell.chip = type[1] - '0';
            break;
        case CellKind::RandomEmpty:
            fail("\"" + std::string(text) + "\" leaves the cell empty; write \"0\"");
            break;
        case CellKind::Kindless:
            fail(text.empty() ? std::string("empty cell text makes a bubble without colour")
                              : "\"" + std::string(text) + "\" makes a bubble without colour");
            break;
        case CellKind::Empty:
            if (cell.hasType) fail("an empty cell carries no type");
            break;
    }
    return cell;
}

// Goes by hasType and not by whether the type is empty, so a text ending in a bare colon keeps
// that colon.
std::string FormatCell(const MapCell& cell) { return cell.hasType ? cell.item + ":" + cell.type : cell.item; }

// Column 11 exists on even rows only: with three rows, (11,2) is a cell and (11,1) is not.
bool ParsedMap::CellExists(int x, int y, int rows) {
    if (x < 0 || y < 0 || y >= rows || x >= kGridColumns) return false;
    return (y % 2 == 0) || x < kGridColumns - 1;
}

namespace {

// Always returns at least one part and keeps empty ones: "a,,b" gives three parts and "a," gives
// two. The parts are views into the given text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

MapParseResult ParseMapText(std::string_view text) {
    MapParseResult result;
    const auto rows = Split(text, '/');
    result.map.rows = static_cast<int>(rows.size());
    result.map.cells.resize(rows.size());
    result.map.written.resize(rows.size());
    // Fills all twelve columns first, so rows that are written short end in proper "0" cells.
    for (auto& row : result.map.cells) row.fill(MapCell::MakeEmpty());

    for (size_t y = 0; y < rows.size(); ++y) {
        const auto cells = Split(rows[y], ',');
        const int limit = (y % 2 == 0) ? kGridColumns : kGridColumns - 1;
        result.map.written[y] = static_cast<int>(cells.size());
        // On an odd row, 12 cells are only refused, while 13 make any row unreadable. Column -1
        // marks a problem of the whole row.
        if (static_cast<int>(cells.size()) > kGridColumns) {
            result.unreadable.push_back({static_cast<int>(y), -1,
                                         "row has " + std::to_string(cells.size()) + " cells; a row holds at most 12"});
        } else if (static_cast<int>(cells.size()) > limit) {
            result.notAllowed.push_back({static_cast<int>(y), -1,
                                         "odd row has " + std::to_string(cells.size()) + " cells; odd rows hold at most 11"});
        }
        // Stops at the twelfth cell because the row array holds no more; the surplus has already
        // been reported above.
        for (size_t x = 0; x < cells.size() && x < static_cast<size_t>(kGridColumns); ++x) {
            CellCheck check;
            MapCell cell = ClassifyCell(cells[x], &check);
            if (!check.problem.empty()) {
                // A cell the builder cannot read at all fails the whole build.
                (check.unreadable ? result.unreadable : result.notAllowed)
                    .push_back({static_cast<int>(y), static_cast<int>(x), check.problem});
            }
            result.map.cells[y][x] = std::move(cell);
        }
    }
    return result;
}

std::string FormatMapText(const std::vector<std::array<MapCell, kGridColumns>>& cells) {
    std::string text;
    for (size_t y = 0; y < cells.size(); ++y) {
        if (y > 0) text += '/';
        // Trims from the right but stops at column 0, so an empty row still writes "0". Gaps
        // inside a row are kept to hold the columns: a row with bubbles at 0 and 2 becomes
        // "N1,0,N2".
        int last = (y % 2 == 0) ? kGridColumns - 1 : kGridColumns - 2;
        while (last > 0 && cells[y][static_cast<size_t>(last)].kind == CellKind::Empty) --last;
        for (int x = 0; x <= last; ++x) {
            if (x > 0) text += ',';
            text += FormatCell(cells[y][static_cast<size_t>(x)]);
        }
    }
    return text;
}

std::vector<std::pair<int, int>> Neighbours(int x, int y, int rows) {
    // The half-cell shift decides which diagonal cells touch. From (3,2) the row below offers x 2
    // and 3, from (3,1) it offers 3 and 4. A corner keeps fewer: (0,0) with two rows has only
    // (1,0) and (0,1).
    const int d = (y % 2 != 0) ? 1 : -1;
    const std::pair<int, int> all[6] = {{x - 1, y}, {x + 1, y}, {x + d, y + 1}, {x, y + 1}, {x + d, y - 1}, {x, y - 1}};
    std::vector<std::pair<int, int>> inside;
    inside.reserve(6);
    for (const auto& [nx, ny] : all)
        if (ParsedMap::CellExists(nx, ny, rows)) inside.emplace_back(nx, ny);
    return inside;
}

int HexDistance(int x1, int y1, int x2, int y2) {
    // Odd rows are shifted right: convert to cube coordinates.
    const int q1 = x1 - (y1 - (y1 & 1)) / 2;
    // Subtracting the parity bit first makes the division exact.
    const int q2 = x2 - (y2 - (y2 & 1)) / 2;
    const int dq = q1 - q2;
    const int dr = y1 - y2;
    // The three cube differences add up to zero, and the largest of them is the number of steps.
    // From (0,0) to (5,4), q2 is 3, so the differences are -3, -4 and 7, and the distance is 7.
    const int ds = -dq - dr;
    return std::max({std::abs(dq), std::abs(dr), std::abs(ds)});
}

}  // namespace levelgen
