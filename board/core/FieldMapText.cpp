/*
 * Turns a level's map text into a grid of classified cells, stopping at the first text that cannot
 * be used. Read splits the text into rows and cells, passes each cell to ReadCell and puts the row
 * and column in front of any reason it returns. ReadCell separates item from type, reads both
 * numbers and only then picks the kind, so a malformed number fails the cell even when the kind
 * would not depend on it. The honey-chip check runs last because it looks at neighbours in later
 * rows, which must already be read.
 */
#include "board/core/FieldMapText.h"

#include "board/core/GameUtils.h"

namespace FZ2 {

namespace {
bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The number of an item or type text: the text after its first character.
std::optional<int> NumberOf(std::string_view text) {
    // This covers one-character items such as "0" and a cell without a type. Without it ParseInt
    // would reject the empty remainder, and substr(1) would throw on an empty view.
    if (text.size() <= 1) return 0;
    return GameUtils::ParseInt(text.substr(1));
}
}  // namespace

bool FieldCell::MakesBubble() const {
    return kind != FieldCellKind::Empty && kind != FieldCellKind::BossCollect && kind != FieldCellKind::RandomEmpty;
}

bool FieldCell::Counted() const {
    switch (kind) {
        case FieldCellKind::Colour:
        case FieldCellKind::ClusterBomb:
        case FieldCellKind::Cluster:
        case FieldCellKind::RandomObstacle:
        case FieldCellKind::RandomPlug:
        case FieldCellKind::Random:
        case FieldCellKind::Kindless: return true;
        // Blocker, RandomBomb, Bee, Shell and HoneyChip end here although they do make bubbles, so
        // a counted cell makes a bubble but not the other way round.
        default: return false;
    }
}

std::optional<FieldCell> FieldMapText::ReadCell(std::string_view text, std::string& error) {
    FieldCell cell;
    const size_t colon = text.find(':');
    // Without a colon the length is npos, which takes the whole text as the item.
    std::string_view item = text.substr(0, colon);
    std::string_view type;
    if (colon != std::string_view::npos) {
        type = text.substr(colon + 1);
        if (Contains(type, ':')) {
            error = "cell \"" + std::string(text) + "\" has more than one ':'";
            return std::nullopt;
        }
        if (type.empty()) {
            error = "cell \"" + std::string(text) + "\" has an empty type after ':'";
            return std::nullopt;
        }
        cell.hasType = true;
    }
    cell.item = std::string(item);
    cell.type = std::string(type);

    const auto itemNumber = NumberOf(item);
    if (!itemNumber) {
        error = "item \"" + std::string(item) + "\" does not end in an integer";
        return std::nullopt;
    }
    const auto typeNumber = NumberOf(type);
    if (!typeNumber) {
        error = "type \"" + std::string(type) + "\" does not end in an integer";
        return std::nullopt;
    }
    cell.itemNumber = *itemNumber;
    cell.typeNumber = *typeNumber;

    if (item == "N1" || item == "N2" || item == "N3" || item == "N4") {
        cell.kind = FieldCellKind::Colour;
    } else if (Contains(item, 'C')) {
        cell.kind = Contains(type, 'M') ? FieldCellKind::ClusterBomb : FieldCellKind::Cluster;
    } else if (item == "R1") {
        const int number = cell.typeNumber;
        // This test must come before the plain "O" test below, which would also accept "O41".
        // There is no upper limit, so "R1:O50" is a Blocker too, while "R1:O47" moves on and
        // becomes a RandomObstacle.
        if (Contains(type, 'O') && number > 40 && number != 47 && number != 49) cell.kind = FieldCellKind::Blocker;
        else if (Contains(type, 'O')) cell.kind = FieldCellKind::RandomObstacle;
        else if (Contains(type, 'M')) cell.kind = FieldCellKind::RandomBomb;
        else if (Contains(type, 'Q')) cell.kind = FieldCellKind::Bee;
        else if (type == "D1") cell.kind = FieldCellKind::Shell;
        else if (Contains(type, 'P') && number == 5) cell.kind = FieldCellKind::RandomPlug;
        else if (type == "F1") cell.kind = FieldCellKind::BossCollect;
        else if (Contains(type, 'T')) cell.kind = FieldCellKind::HoneyChip;
        else if (!cell.hasType) cell.kind = FieldCellKind::Random;
        else cell.kind = FieldCellKind::RandomEmpty;
    } else if (item == "0") {
        cell.kind = FieldCellKind::Empty;  // a type on "0" plays no part
    } else {
        cell.kind = FieldCellKind::Kindless;
    }
    return cell;
}

std::optional<FieldMap> FieldMapText::Read(std::string_view mapData, bool honeyChipMode, std::string& error) {
    FieldMap map;
    const auto rows = GameUtils::Convert_Str_Y(mapData);
    map.rows = static_cast<int>(rows.size());
    // Each row starts as 12 default cells of kind Empty, so a short row such as "N1,N2" leaves
    // columns 2 to 11 empty.
    map.cells.assign(rows.size(), std::vector<FieldCell>(kColumns));
    for (size_t y = 0; y < rows.size(); ++y) {
        // An empty row still yields one empty text, which ReadCell makes Kindless. A '/' at the
        // end of the map therefore adds a row with a bubble in column 0.
        const auto texts = GameUtils::Convert_Str_X(rows[y]);
        if (texts.size() > static_cast<size_t>(kColumns)) {
            error = "map row " + std::to_string(y) + " has " + std::to_string(texts.size()) +
                    " cells (at most 12)";
            return std::nullopt;
        }
        for (size_t x = 0; x < texts.size(); ++x) {
            std::string why;
            auto cell = ReadCell(texts[x], why);
            if (!cell) {
                error = "map row " + std::to_string(y) + ", column " + std::to_string(x) + ": " + why;
                return std::nullopt;
            }
            // Only a cell that makes a bubble is refused here; a "0" written in column 11 of an
            // odd row passes.
            if (GameUtils::IsOddRow(static_cast<int>(y)) && x == static_cast<size_t>(kColumns - 1) &&
                cell->MakesBubble()) {
                error = "map row " + std::to_string(y) + " is an odd row with a bubble in column 11 (at most 11 cells)";
                return std::nullopt;
            }
            map.cells[y][x] = std::move(*cell);
        }
    }
    if (honeyChipMode) {
        for (int y = 0; y < map.rows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                if (map.At(x, y).kind != FieldCellKind::HoneyChip) continue;
                for (const auto& n : GameUtils::Neighbours(x, y)) {
                    // Neighbours are unfiltered and At does no bounds check, so the range test has
                    // to come first. A chip in row 0 or column 0 fails on it. A chip in column 10
                    // of an odd row fails on the second test, as column 11 holds no bubble there.
                    const bool inside = n.x >= 0 && n.y >= 0 && n.x < kColumns && n.y < map.rows;
                    if (!inside || !map.At(n.x, n.y).MakesBubble()) {
                        error = "the honey chip at row " + std::to_string(y) + ", column " + std::to_string(x) +
                                " does not have bubbles on all six sides";
                        return std::nullopt;
                    }
                }
            }
    }
    return map;
}

}  // namespace FZ2
