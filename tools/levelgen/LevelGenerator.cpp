/*
 * Draws a set of bubble levels from a seed, such that the same seed and size give the same rows
 * again. A plan for each stage fixes the modes and the four-colour levels; each level is then
 * drawn as a shape, painted, given its goal pieces and obstacles, and turned into a row of text
 * fields. The validator judges each row, and a rejected one is drawn again from another random
 * stream. Within a draw all steps share one generator, so adding, removing or moving a random call
 * changes the rows, and play-checked draws then fail their hash.
 */
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <stdexcept>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tools/levelgen/LevelValidator.h"
#include "tools/levelgen/MapText.h"
#include "tools/levelgen/Pcg32.h"

namespace levelgen {

namespace {

using Grid = std::vector<std::array<MapCell, kGridColumns>>;

// Level draws use the streams gid * 256 + attempt, about 128,000 at level 500. Stage plans start
// at 1,048,576, far above them, so a plan and a level do not share a stream.
constexpr uint64_t kStagePlanStream = 1u << 20;

// a at the first level, b at the last, in whole numbers.
int Lerp(int a, int b, int difficulty) { return a + (b - a) * difficulty / 499; }

// Spare moves of the first stage, in percent of the estimate.
constexpr int kTeachingSpareMoves = 115;
// Points a field cell adds to the two- and three-star scores of the first stage.
constexpr int kTeachingTwoStarsPerCell = 200;
constexpr int kTeachingThreeStarsPerCell = 300;

// Rounds to the nearest hundred, with halves going up: 1249 gives 1200 and 1250 gives 1300. Meant
// for values of zero and above, since the division cuts towards zero.
int RoundToHundred(int value) { return (value + 50) / 100 * 100; }

// Callers pass positions outside the field too: Disc tries rows above the top and below the bottom
// and relies on false for them.
bool Exists(int x, int y, int rows) { return ParsedMap::CellExists(x, y, rows); }
int Rows(const Grid& grid) { return static_cast<int>(grid.size()); }
// Doesn't check the range, so x and y must already lie inside the grid.
MapCell& At(Grid& grid, int x, int y) { return grid[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
const MapCell& At(const Grid& grid, int x, int y) { return grid[static_cast<size_t>(y)][static_cast<size_t>(x)]; }

// The cells within `radius` steps of a centre, row by row and cut off at the edges of the field.
// Away from the edges radius 0 gives one cell and radius 1 gives seven.
std::vector<std::pair<int, int>> Disc(int cx, int cy, int radius, int rows) {
    std::vector<std::pair<int, int>> cells;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = 0; x < kGridColumns; ++x)
            if (Exists(x, y, rows) && HexDistance(x, y, cx, cy) <= radius) cells.emplace_back(x, y);
    return cells;
}

// Also fills places for which Exists is false. The loops in KeepHeld and CountIf run over all
// columns without asking Exists, and rely on those places staying empty.
Grid EmptyGrid(int rows) {
    Grid grid(static_cast<size_t>(rows));
    for (auto& row : grid) row.fill(MapCell::MakeEmpty());
    return grid;
}

// Empties every bubble that does not hang from an anchor through neighbours.
// Anchors are the top row's bubbles, or the honey chips.
void KeepHeld(Grid& grid, bool honeyChipMode) {
    const int rows = Rows(grid);
    // Also serves as the visited mark: a cell is marked when it is queued, so it enters the queue
    // once and the search ends although neighbours point back at each other.
    std::vector<std::vector<bool>> held(static_cast<size_t>(rows), std::vector<bool>(kGridColumns, false));
    std::deque<std::pair<int, int>> open;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kGridColumns; ++x) {
            const MapCell& cell = At(grid, x, y);
            // With honey chips the top row holds nothing by itself; a bubble there stays only if
            // it is connected to a chip.
            const bool anchor = honeyChipMode ? cell.kind == CellKind::HoneyChip : (y == 0 && cell.Occupied());
            if (anchor) {
                held[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
                open.emplace_back(x, y);
            }
        }
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        for (const auto& [nx, ny] : Neighbours(x, y, rows)) {
            if (held[static_cast<size_t>(ny)][static_cast<size_t>(nx)] || !At(grid, nx, ny).Occupied()) continue;
            held[static_cast<size_t>(ny)][static_cast<size_t>(nx)] = true;
            open.emplace_back(nx, ny);
        }
    }
    // Clearing waits until the search is over, because a cell may be reached late, by a path from
    // below or from the side.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kGridColumns; ++x)
            if (At(grid, x, y).Occupied() && !held[static_cast<size_t>(y)][static_cast<size_t>(x)])
                At(grid, x, y) = MapCell::MakeEmpty();
}

// Prunes a copy and compares. KeepHeld does nothing but empty cells, so a difference in Occupied
// means that something was hanging loose.
bool AllHeld(const Grid& grid, bool honeyChipMode) {
    Grid copy = grid;
    KeepHeld(copy, honeyChipMode);
    for (int y = 0; y < Rows(grid); ++y)
        for (int x = 0; x < kGridColumns; ++x)
            if (At(grid, x, y).Occupied() != At(copy, x, y).Occupied()) return false;
    return true;
}

void TrimEmptyRows(Grid& grid) {
    // Works from the bottom up and leaves at least one row. Empty rows in the middle stay, so the
    // remaining rows keep their numbers and with them their even or odd layout.
    while (grid.size() > 1 && std::all_of(grid.back().begin(), grid.back().end(),
                                          [](const MapCell& c) { return c.kind == CellKind::Empty; }))
        grid.pop_back();
}

int CountIf(const Grid& grid, const std::function<bool(const MapCell&)>& test) {
    int n = 0;
    for (const auto& row : grid)
        for (const auto& cell : row) n += test(cell) ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- the plan

struct StagePlan {
    std::array<GameMode, kLevelsPerStage> modes{};
    std::array<bool, kLevelsPerStage> fourColours{};
};

StagePlan PlanStage(uint64_t seed, int stage) {
    // The stream depends on seed and stage alone. That is why DrawValidLevel can work out the plan
    // again for one level and get what the whole set used.
    Pcg32 rng(seed, kStagePlanStream + static_cast<uint64_t>(stage));
    StagePlan plan;
    plan.modes.fill(GameMode::Collect);
    // Stage 1 stays all Collect. From stage 2 on the last slot is the boss level.
    if (stage >= 2) {
        plan.modes[9] = GameMode::Boss;
        std::vector<int> free;
        // Levels that open a mode for the first time, where its tutorial waits.
        if (stage == 2) plan.modes[0] = GameMode::Plug;
        if (stage == 4) plan.modes[0] = GameMode::Endless;
        // Slots 1 and 5 of stage 30 are levels 292 and 296, the numbers from which
        // MakeHoneyChipField counts chips and allows a second chip type.
        if (stage == 30) plan.modes[1] = plan.modes[5] = GameMode::HoneyChip;
        // Slots that are still Collect can be given away; the boss and the tutorial slots are
        // never overwritten.
        for (int slot = 0; slot < 9; ++slot)
            if (plan.modes[static_cast<size_t>(slot)] == GameMode::Collect) free.push_back(slot);
        rng.Shuffle(free);
        auto want = [&](GameMode mode, int count) {
            // Levels set above count towards the wish. In stage 2 one Plug level is already in
            // slot 0, so want(Plug, 2) adds one more; if there are enough, the count is zero or
            // less and nothing happens.
            count -= static_cast<int>(std::count(plan.modes.begin(), plan.modes.end(), mode));
            while (count-- > 0 && !free.empty()) {
                plan.modes[static_cast<size_t>(free.back())] = mode;
                free.pop_back();
            }
        };
        // From stage 30 on this gives one Boss, two Plug, two Endless and two HoneyChip levels,
        // which leaves three for Collect.
        want(GameMode::Plug, 2);
        want(GameMode::Endless, stage >= 15 ? 2 : (stage >= 4 ? 1 : 0));
        want(GameMode::HoneyChip, stage >= 30 ? 2 : 0);
    }
    // Four colours: none in stages 1-2, then 3, 6 and 9 levels, then all.
    const int four = stage <= 2 ? 0 : std::min(kLevelsPerStage, (stage - 2) * 3);
    // The order in which slots receive the fourth colour: Boss and HoneyChip levels first, the
    // rest shuffled. Stage 3 has three such levels, its boss and two drawn ones.
    std::vector<int> order;
    for (int slot = 0; slot < kLevelsPerStage; ++slot)
        if (plan.modes[static_cast<size_t>(slot)] == GameMode::Boss || plan.modes[static_cast<size_t>(slot)] == GameMode::HoneyChip)
            order.push_back(slot);
    std::vector<int> rest;
    for (int slot = 0; slot < kLevelsPerStage; ++slot)
        if (std::find(order.begin(), order.end(), slot) == order.end()) rest.push_back(slot);
    rng.Shuffle(rest);
    order.insert(order.end(), rest.begin(), rest.end());
    for (int i = 0; i < four; ++i) plan.fourColours[static_cast<size_t>(order[static_cast<size_t>(i)])] = true;
    return plan;
}

// ---------------------------------------------------------------- a level

struct Level {
    int gid = 0;
    int difficulty = 0;  // 0 at level 1, 499 at the last level
    int stage = 0;
    int slot = 0;
    GameMode mode = GameMode::Collect;
    // Distinct and in ascending order, either three colours or all four; the size is what
    // FourColours tests.
    std::vector<int> palette;  // colours 1..4
    Grid grid;
    // What is counted depends on the mode: bees to collect, plugs, bubbles for each pot, boss
    // pieces or honey chips.
    int goal = 0;
    // Stays 0 outside Endless levels. SetEndlessGoal sets it, and BuildRow needs it to turn the
    // goal back into moves.
    int endlessPots = 0;
    // The row's pot_count text, whose form depends on the mode: "6" for bees, "H3,9" for plugs,
    // "H1,21:H3,21:H5,21" for Endless, attack mode and count for a boss, "0" for honey chips.
    std::string potCount;
    std::string introduces;
};

bool FourColours(const Level& level) { return level.palette.size() == 4; }

std::vector<int> Shares(Pcg32& rng, const std::vector<int>& palette) {
    // Near-even shares with a little variety, adding up to exactly 100.
    std::array<int, 4> weight{};
    int total = 0;
    for (int colour : palette) {
        weight[static_cast<size_t>(colour - 1)] = 100 + rng.Between(-12, 12);
        total += weight[static_cast<size_t>(colour - 1)];
    }
    std::vector<int> shares(4, 0);
    // Rounding down leaves a few percent over, which go to the colours with the largest
    // remainders. Weights 100, 105 and 95 give 33, 35 and 31 with remainders 100, 0 and 200; the
    // missing 1 goes to the third colour, for 33, 35 and 32.
    std::vector<std::pair<int, int>> remainders;  // (remainder, colour index), largest first
    int given = 0;
    for (int c = 0; c < 4; ++c) {
        if (weight[static_cast<size_t>(c)] == 0) continue;
        shares[static_cast<size_t>(c)] = weight[static_cast<size_t>(c)] * 100 / total;
        given += shares[static_cast<size_t>(c)];
        remainders.emplace_back(weight[static_cast<size_t>(c)] * 100 % total, c);
    }
    // The stable sort gives equal remainders to the lower colour first, so the result doesn't
    // depend on the sort's implementation.
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; given < 100; ++i, ++given) shares[static_cast<size_t>(remainders[i % remainders.size()].second)]++;
    return shares;
}

// The outline of a field that hangs from the top row: a depth per column,
// a few holes, and everything cut off pruned.
Grid MakeShape(Pcg32& rng, int rows, int difficulty) {
    // The drawn index is cast to this enum, so its order must match the weights below. A weight of
    // 0 keeps a profile out: Valley and Peak start at difficulty 20, Pillars at 60.
    enum Profile { Flat, Ragged, Valley, Peak, Pillars };
    const std::vector<int> weights = {difficulty < 30 ? 6 : 3, 3, difficulty < 20 ? 0 : 2, difficulty < 20 ? 0 : 2,
                                      difficulty < 60 ? 0 : 2};
    const auto profile = static_cast<Profile>(rng.Weighted(weights));
    std::array<int, kGridColumns> depth{};
    depth.fill(rows);
    // The least depth a column may have: a third of the rows is cut off, but at least two. 12 rows
    // give 8, and 6 rows give 4.
    const int shallow = std::max(2, rows - std::max(2, rows / 3));
    switch (profile) {
        case Flat: break;
        case Ragged: {
            // The depth wanders by at most one row from column to column, between shallow and
            // rows. One random column is then set to the full depth, whatever the walk did.
            int h = rows - rng.Between(0, 2);
            for (int x = 0; x < kGridColumns; ++x) {
                depth[static_cast<size_t>(x)] = h;
                h = std::clamp(h + rng.Between(-1, 1), shallow, rows);
            }
            depth[static_cast<size_t>(rng.Between(0, kGridColumns - 1))] = rows;
            break;
        }
        case Valley:
        case Peak:
            for (int x = 0; x < kGridColumns; ++x) {
                const int fromCentre = std::abs(2 * x - (kGridColumns - 1));  // 1 .. 11
                // The last factor runs from 0 to 10 over twelve columns, so the division by 10
                // scales the cut. With 12 rows and a shallow depth of 8, Valley cuts 4 rows in the
                // two middle columns and none at the edges; Peak does the reverse.
                const int cut = (rows - shallow) * (profile == Valley ? kGridColumns - 1 - fromCentre : fromCentre - 1) /
                                (kGridColumns - 2);
                depth[static_cast<size_t>(x)] = rows - cut;
            }
            break;
        case Pillars: {
            // Columns in groups of two or three take turns between full and shallow depth;
            // deepFirst says which kind starts at the left.
            const int width = rng.Between(2, 3);
            const bool deepFirst = rng.Percent(50);
            for (int x = 0; x < kGridColumns; ++x)
                depth[static_cast<size_t>(x)] = ((x / width) % 2 == 0) == deepFirst ? rows : shallow;
            break;
        }
    }
    Grid grid = EmptyGrid(rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kGridColumns; ++x) {
            if (!Exists(x, y, rows)) continue;
            // A bubble in an odd row sits between columns x and x + 1, so the shallower of the two
            // decides. The index x + 1 stays in range because an odd row has no cell in the last
            // column.
            const int reach = (y % 2 == 0) ? depth[static_cast<size_t>(x)]
                                           : std::min(depth[static_cast<size_t>(x)], depth[static_cast<size_t>(x + 1)]);
            if (y < reach) At(grid, x, y) = MapCell::MakeRandom();
        }
    // Hole centres start in row 2, but a hole of radius 1 reaches row 1. The test for y >= 2 keeps
    // the two top rows whole, so the field still has something to hang from.
    if (rows >= 7 && rng.Percent(35)) {
        const int holes = rng.Between(1, 3);
        for (int i = 0; i < holes; ++i) {
            const int cy = rng.Between(2, rows - 3);
            const int cx = rng.Between(1, 10);
            for (const auto& [x, y] : Disc(cx, cy, rng.Between(0, 1), rows))
                if (y >= 2) At(grid, x, y) = MapCell::MakeEmpty();
        }
    }
    // Pruning comes before trimming, since holes can cut off the lowest bubbles and leave their
    // rows empty.
    KeepHeld(grid, false);
    TrimEmptyRows(grid);
    return grid;
}

// Gives part of the plain random cells a fixed colour or a cluster number.
void PaintColours(Level& level, Pcg32& rng) {
    Grid& grid = level.grid;
    const int rows = Rows(grid);
    const int d = level.difficulty;
    enum Style { RandomOnly, Bands, Patches, Clusters };
    // Cluster numbers are painted just in four-colour levels; otherwise that style has weight 0.
    const bool clusters = FourColours(level);
    const std::vector<int> weights = {3, d < 30 ? 5 : 2, 3, clusters ? 4 : 0};
    const auto style = static_cast<Style>(rng.Weighted(weights));
    // Looks at the grid as it is now, so where patches overlap the earlier one keeps its cells. In
    // a honey-chip field it also keeps paint off the chips and their shells.
    auto plain = [&](int x, int y) { return At(grid, x, y).kind == CellKind::Random; };
    std::vector<int> order = level.palette;
    rng.Shuffle(order);
    switch (style) {
        case RandomOnly: break;
        case Bands: {
            // Bands of one or two rows: one colour, runs of two colours taking
            // turns, or left random.
            int y = 0, band = 0;
            while (y < rows) {
                const int height = rng.Between(1, 2);
                // 0 is one colour, 1 is two colours taking turns, 2 leaves the band random.
                const size_t pattern = rng.Weighted({3, 4, 3});
                // Each band starts one colour further in the shuffled palette and wraps round, so
                // two solid bands in a row differ in colour. The counter moves on for a random
                // band as well.
                const int first = order[static_cast<size_t>(band) % order.size()];
                const int second = order[static_cast<size_t>(band + 1) % order.size()];
                const int run = rng.Between(3, 5);
                ++band;
                for (int row = y; row < std::min(rows, y + height); ++row)
                    for (int x = 0; x < kGridColumns; ++x) {
                        if (pattern == 2 || !Exists(x, row, rows) || !plain(x, row)) continue;
                        // With a run of 3, columns 0 to 2 get the first colour, 3 to 5 the second,
                        // 6 to 8 the first again.
                        const int colour = pattern == 0 || (x / run) % 2 == 0 ? first : second;
                        At(grid, x, row) = MapCell::MakeColour(colour);
                    }
                y += height;
            }
            break;
        }
        case Patches:
        case Clusters: {
            const int count = style == Patches ? rng.Between(2, 5) : rng.Between(3, 7);
            for (int i = 0; i < count; ++i) {
                // The centre may fall on an empty or missing cell; the patch is then whatever part
                // of the disc meets plain bubbles. A cluster number can therefore end up with few
                // cells or none.
                const int cy = rng.Between(0, rows - 1);
                const int cx = rng.Between(0, kGridColumns - 1);
                const int colour = level.palette[rng.Below(static_cast<uint32_t>(level.palette.size()))];
                for (const auto& [x, y] : Disc(cx, cy, rng.Between(1, 2), rows)) {
                    if (!plain(x, y)) continue;
                    At(grid, x, y) = style == Patches ? MapCell::MakeColour(colour) : MapCell::MakeCluster(i + 1);
                }
            }
            break;
        }
    }
}

// Cells still free for a goal piece or an obstacle.
bool Untouched(const MapCell& cell) {
    // hasType rules out a bubble that already carries something, so a second piece can't replace
    // the first.
    return !cell.hasType && (cell.kind == CellKind::Random || cell.kind == CellKind::Colour || cell.kind == CellKind::Cluster);
}

bool NextToGoalOrChip(const Grid& grid, int x, int y) {
    for (const auto& [nx, ny] : Neighbours(x, y, Rows(grid))) {
        const CellKind kind = At(grid, nx, ny).kind;
        if (kind == CellKind::Bee || kind == CellKind::BossCollect || kind == CellKind::Shell || kind == CellKind::HoneyChip)
            return true;
    }
    return false;
}

// Lists cells row by row. The callers shuffle the list, and this fixed starting order makes the
// shuffle repeatable for a given stream.
std::vector<std::pair<int, int>> CellsWhere(const Grid& grid, const std::function<bool(int, int)>& test) {
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < Rows(grid); ++y)
        for (int x = 0; x < kGridColumns; ++x)
            if (Exists(x, y, Rows(grid)) && test(x, y)) cells.emplace_back(x, y);
    return cells;
}

// A cell text carrying `type` on a free cell, keeping its colour rule.
MapCell WithType(const MapCell& cell, const std::string& type) {
    switch (cell.kind) {
        case CellKind::Colour: return MapCell::MakeColour(cell.colour, type);
        case CellKind::Cluster: return MapCell::MakeCluster(cell.cluster, type);
        default: return MapCell::MakeRandom(type);
    }
}

// ---------------------------------------------------------------- modes

void PlaceBees(Level& level, Pcg32& rng) {
    const int d = level.difficulty;
    const int bees = std::max(3, Lerp(3, 12, d) + rng.Between(-1, 1));
    // Below difficulty 100 one bee more is placed than the goal asks for, as a spare.
    level.goal = std::max(1, bees - (d < 100 ? 1 : 0));
    level.potCount = std::to_string(level.goal);
    Grid& grid = level.grid;
    const int rows = Rows(grid);
    // Keeps bees out of the upper third: with 12 rows they start in row 4, and in small fields no
    // higher than row 2.
    const int top = std::max(2, rows / 3);
    auto cells = CellsWhere(grid, [&](int x, int y) { return y >= top && Untouched(At(grid, x, y)); });
    rng.Shuffle(cells);
    int placed = 0;
    // First pass keeps bees apart, the second fills up.
    for (int pass = 0; pass < 2 && placed < bees; ++pass) {
        for (const auto& [x, y] : cells) {
            if (placed >= bees) break;
            if (!Untouched(At(grid, x, y))) continue;
            // Asked again for each cell, because bees placed earlier in this pass count as
            // neighbours. The second pass drops the rule if the field is too crowded to reach the
            // number.
            if (pass == 0 && NextToGoalOrChip(grid, x, y)) continue;
            int kind = 1;
            // Each later line replaces the kind drawn before it, and each one that applies uses up
            // a random number. Merging them would shift all draws that follow in this level.
            if (d >= 100) kind = rng.Between(1, 2);
            if (d >= 200) kind = rng.Between(1, 3);
            if (d >= 300 && rng.Percent(8)) kind = 4;
            At(grid, x, y) = MapCell::MakeBee(kind);
            ++placed;
        }
    }
    // The goal may never ask for more bees than are on the field, and the pot text is written
    // again to match.
    if (placed < level.goal) level.goal = placed;  // a tiny field; the validator keeps us honest
    level.potCount = std::to_string(level.goal);
}

void PlacePlugs(Level& level, Pcg32& rng) {
    const int d = level.difficulty;
    Grid& grid = level.grid;
    // Between 3 and 12 plugs, and fewer if the top row has fewer free bubbles; the goal is counted
    // from those really placed.
    const int topPlugs = std::clamp(Lerp(4, 12, d) + rng.Between(-1, 0), 3, kGridColumns);
    const int deepPlugs = d > 150 ? rng.Between(0, 3) : 0;
    // Keeps the bubble's colour rule: a coloured cell gets the plug of its own colour, a cluster
    // cell gets P5, and a random cell becomes a random plug.
    auto makePlug = [&](int x, int y) {
        const MapCell& cell = At(grid, x, y);
        switch (cell.kind) {
            case CellKind::Colour: At(grid, x, y) = MapCell::MakeColour(cell.colour, "P" + std::to_string(cell.colour)); break;
            case CellKind::Cluster: At(grid, x, y) = MapCell::MakeCluster(cell.cluster, "P5"); break;
            default: At(grid, x, y) = MapCell::MakeRandomPlug(); break;
        }
    };
    auto top = CellsWhere(grid, [&](int x, int y) { return y == 0 && Untouched(At(grid, x, y)); });
    rng.Shuffle(top);
    int placed = 0;
    for (const auto& [x, y] : top) {
        if (placed >= topPlugs) break;
        makePlug(x, y);
        ++placed;
    }
    auto deep = CellsWhere(grid, [&](int x, int y) { return (y == 1 || y == 2) && Untouched(At(grid, x, y)); });
    rng.Shuffle(deep);
    int deepPlaced = 0;
    for (const auto& [x, y] : deep) {
        if (deepPlaced >= deepPlugs) break;
        makePlug(x, y);
        ++deepPlaced;
    }
    // Plugs below the top row can fall away before they pop: count half.
    level.goal = placed + deepPlaced / 2;
    level.potCount = "H3," + std::to_string(level.goal);
}

void SetEndlessGoal(Level& level, Pcg32& rng) {
    const int d = level.difficulty;
    static const std::vector<std::vector<int>> three = {{1, 3, 5}, {2, 3, 4}, {1, 2, 3}, {3, 4, 5}};
    static const std::vector<std::vector<int>> two = {{1, 5}, {2, 4}, {1, 2}, {4, 5}, {2, 3}, {3, 4}};
    std::vector<int> pots = {1, 2, 3, 4, 5};
    // All five pots below difficulty 100, three of them up to 249, two from 250 on.
    if (d >= 250) pots = two[rng.Below(static_cast<uint32_t>(two.size()))];
    else if (d >= 100) pots = three[rng.Below(static_cast<uint32_t>(three.size()))];
    level.endlessPots = static_cast<int>(pots.size());
    const int bubbles = Lerp(20, 45, d) + rng.Between(-2, 2);
    // The fewer pots are open, the lower the goal for each: 30 bubbles stay 30 with five pots,
    // become 21 with three and 17 with two. BuildRow reverses this formula for its estimate, so
    // the two must change together.
    level.goal = std::max(5, bubbles * (level.endlessPots + 2) / 7);
    level.potCount.clear();
    for (int pot : pots) {
        if (!level.potCount.empty()) level.potCount += ':';
        level.potCount += "H" + std::to_string(pot) + "," + std::to_string(level.goal);
    }
}

// The insect numbers whose first level has been reached, including one that is introduced on this
// very level. Empty before level 8.
std::vector<int> UnlockedInsects(int gid) {
    std::vector<int> insects;
    for (const auto& feature : FeatureSchedule())
        if (feature.kind == FeatureKind::Insect && feature.firstLevel <= gid) insects.push_back(feature.number);
    return insects;
}

void PlaceBoss(Level& level, Pcg32& rng) {
    const int d = level.difficulty;
    Grid& grid = level.grid;
    const int rows = Rows(grid);
    const int wanted = std::clamp(Lerp(1, 4, d) + rng.Between(0, 1), 1, 5);
    // Leaves out the first and the last row, whose cells can't have neighbours on all sides.
    auto cells = CellsWhere(grid, [&](int x, int y) { return y >= 1 && y <= rows - 2 && Untouched(At(grid, x, y)); });
    rng.Shuffle(cells);
    std::vector<std::pair<int, int>> placed;
    for (const auto& [x, y] : cells) {
        if (static_cast<int>(placed.size()) >= wanted) break;
        const auto around = Neighbours(x, y, rows);
        // Fewer than six neighbours means a cell at the edge; the piece must be surrounded by
        // bubbles that can be cleared.
        if (around.size() != 6) continue;
        bool fits = std::all_of(around.begin(), around.end(), [&](const auto& n) {
            const MapCell& c = At(grid, n.first, n.second);
            return c.Occupied() && !c.Permanent();
        });
        for (const auto& [px, py] : placed)
            if (HexDistance(px, py, x, y) < 3) fits = false;
        if (!fits) continue;
        const MapCell before = At(grid, x, y);
        // Tries the piece in place and tests the whole grid, then puts the old bubble back if
        // anything came loose.
        At(grid, x, y) = MapCell::MakeBossCollect();
        if (!AllHeld(grid, false)) {
            At(grid, x, y) = before;  // it would cut something off
            continue;
        }
        placed.emplace_back(x, y);
    }
    // May be less than wanted when few cells fit.
    level.goal = static_cast<int>(placed.size());
    std::vector<int> modes = UnlockedInsects(level.gid);
    // Attack mode 0 is kept for four-colour levels: when no insect is unlocked yet, or else in 30
    // percent of the draws. With three colours the mode is an unlocked insect, or 1 if there is
    // none.
    int attackMode = modes.empty() ? 0 : modes[rng.Below(static_cast<uint32_t>(modes.size()))];
    if (FourColours(level) && (modes.empty() || rng.Percent(30))) attackMode = 0;
    if (!FourColours(level) && attackMode == 0) attackMode = 1;
    const int attackCount = std::clamp(Lerp(1, 5, d) + rng.Between(0, 1), 1, 6);
    level.potCount = std::to_string(attackMode) + "," + std::to_string(attackCount);
}

// A honey-chip field: chips stacked from the top, each in its shell, with a
// ring of bubbles around it that hangs on it.
void MakeHoneyChipField(Level& level, Pcg32& rng) {
    const int gid = level.gid;
    // One or two chips at level 292. The middle term grows to 3 at level 500, where the clamp
    // holds the number at 4.
    const int chips = std::clamp(1 + std::max(0, gid - 292) * 3 / 208 + rng.Between(0, 1), 1, 4);
    std::vector<std::pair<int, int>> at;
    int y = 3;
    for (int i = 0; i < chips; ++i) {
        at.emplace_back(rng.Between(2, 8), y);
        // Chips sit four or five rows apart, so their shells, one row up and down, do not touch
        // each other's chips.
        y += 4 + rng.Between(0, 1);
    }
    // A disc of radius 3 ends three rows below its chip, which makes that row the last one. A
    // single chip in row 3 needs rows 0 to 6, seven in all.
    const int rows = at.back().second + 4;
    level.grid = EmptyGrid(rows);
    Grid& grid = level.grid;
    // All discs are filled before any chip is set. Neighbouring discs overlap, and a later one
    // would otherwise turn the shell of an earlier chip back into random bubbles.
    for (const auto& [cx, cy] : at)
        for (const auto& [x, yy] : Disc(cx, cy, 3, rows)) At(grid, x, yy) = MapCell::MakeRandom();
    for (const auto& [cx, cy] : at) {
        int type = 1;
        // The later roll wins, so type 3 can replace type 2 from level 311 on.
        if (gid >= 296 && rng.Percent(30)) type = 2;
        if (gid >= 311 && rng.Percent(25)) type = 3;
        At(grid, cx, cy) = MapCell::MakeHoneyChip(type);
        for (const auto& [nx, ny] : Neighbours(cx, cy, rows)) At(grid, nx, ny) = MapCell::MakeShell();
    }
    KeepHeld(grid, true);
    TrimEmptyRows(grid);
    level.goal = chips;
    level.potCount = "0";
}

// ---------------------------------------------------------------- obstacles

int CapOf(const Feature& feature) {
    switch (feature.kind) {
        case FeatureKind::Blocker: return 12;
        case FeatureKind::Overlay: return feature.number == 48 ? 8 : 10;
        case FeatureKind::Bomb: return 3;
        case FeatureKind::Insect: break;
    }
    switch (feature.number) {
        case 1: case 4: case 5: case 8: case 10: case 11: case 12: case 14: case 16: return 3;
        default: return 2;  // the spider, the board-wide insects, the dragonfly swarm
    }
}

// Puts up to `count` pieces on random fitting cells and returns how many found room, which the
// caller takes off its budget.
int PlaceFeature(Level& level, Pcg32& rng, const Feature& feature, int count) {
    Grid& grid = level.grid;
    std::function<bool(int, int)> fits;
    switch (feature.kind) {
        case FeatureKind::Blocker:
            // Never in the top row and never beside a goal piece, so no goal can
            // end up hanging from blocks that never go.
            fits = [&](int x, int y) {
                const MapCell& c = At(grid, x, y);
                return y >= 1 && Untouched(c) && c.kind != CellKind::Cluster && !NextToGoalOrChip(grid, x, y);
            };
            break;
        case FeatureKind::Overlay:
            if (feature.number == 48) {
                // Crystals need a colour of their own: colour or cluster cells.
                fits = [&](int x, int y) { return Untouched(At(grid, x, y)); };
                break;
            }
            [[fallthrough]];
        case FeatureKind::Insect:
        case FeatureKind::Bomb: fits = [&](int x, int y) { return Untouched(At(grid, x, y)); }; break;
    }
    // The list is made once, before anything is placed. That holds up because each cell appears in
    // it once and a piece set here is never a goal or chip that would change the neighbour test.
    auto cells = CellsWhere(grid, fits);
    rng.Shuffle(cells);
    int placed = 0;
    for (const auto& [x, y] : cells) {
        if (placed >= count) break;
        const MapCell cell = At(grid, x, y);
        switch (feature.kind) {
            case FeatureKind::Blocker: At(grid, x, y) = MapCell::MakeBlocker(feature.number); break;
            case FeatureKind::Bomb:
                // A bomb takes the bubble's place, and the colour or cluster number of the cell is
                // lost.
                At(grid, x, y) = rng.Percent(50) ? MapCell::MakeRandomBomb() : MapCell::MakeClusterBomb();
                break;
            case FeatureKind::Overlay:
                if (feature.number == 48 && cell.kind == CellKind::Random) {
                    const int colour = level.palette[rng.Below(static_cast<uint32_t>(level.palette.size()))];
                    At(grid, x, y) = MapCell::MakeColour(colour, "O48");
                    break;
                }
                [[fallthrough]];
            case FeatureKind::Insect: At(grid, x, y) = WithType(cell, "O" + std::to_string(feature.number)); break;
        }
        ++placed;
    }
    return placed;
}

void PlaceObstacles(Level& level, Pcg32& rng) {
    std::vector<const Feature*> pool;
    const Feature* intro = nullptr;
    for (const auto& feature : FeatureSchedule()) {
        if (feature.firstLevel > level.gid) continue;
        if (feature.number == 48 && !FourColours(level)) continue;
        // Points into the static schedule, which lives as long as the program. The first levels
        // there are all different, so at most one feature can be the one introduced here.
        pool.push_back(&feature);
        if (feature.firstLevel == level.gid) intro = &feature;
    }
    if (pool.empty()) return;
    const int d = level.difficulty;
    const int occupied = CountIf(level.grid, [](const MapCell& c) { return c.Occupied(); });
    // A percentage of the bubbles, 3 to 7 in the first level and 22 to 26 in the last. 100 bubbles
    // with a drawn 10 percent give 10 pieces; a new feature is sure of a budget of 2.
    int budget = std::max(intro ? 2 : 1, occupied * (Lerp(5, 24, d) + rng.Between(-2, 2)) / 100);
    const int kinds = std::min(static_cast<int>(pool.size()), 1 + Lerp(0, 3, d) + rng.Between(0, 1));

    std::vector<const Feature*> chosen;
    if (intro) {
        chosen.push_back(intro);
        level.introduces = intro->name;
    }
    while (static_cast<int>(chosen.size()) < kinds) {
        std::vector<int> weights;
        for (const Feature* feature : pool) {
            const bool taken = std::find(chosen.begin(), chosen.end(), feature) != chosen.end();
            const bool recent = level.gid - feature->firstLevel < 30;
            // A weight of 0 keeps a feature from being chosen twice, and those unlocked within the
            // last 30 levels are three times as likely as older ones.
            weights.push_back(taken ? 0 : (recent ? 3 : 1));
        }
        if (std::all_of(weights.begin(), weights.end(), [](int w) { return w == 0; })) break;
        chosen.push_back(pool[rng.Weighted(weights)]);
    }
    for (size_t i = 0; i < chosen.size() && budget > 0; ++i) {
        // Splits what is left among the kinds still to come: a budget of 10 for three kinds gives
        // 3, then 7 / 2 = 3, then 4. What one kind can't place because of its cap or lack of room
        // passes to the next.
        const int share = std::max(i == 0 && intro ? 2 : 1, budget / static_cast<int>(chosen.size() - i));
        budget -= PlaceFeature(level, rng, *chosen[i], std::min(share, CapOf(*chosen[i])));
    }
    // Insects come a few at a time; what is left of the budget goes to
    // blockers and overlays, which a field can hold many of.
    std::vector<const Feature*> bulk;
    for (const Feature* feature : pool)
        if (feature->kind == FeatureKind::Blocker || feature->kind == FeatureKind::Overlay) bulk.push_back(feature);
    // Four tries at most, so a field without room for more ends the loop even though budget is
    // left.
    for (int tries = 0; budget > 0 && !bulk.empty() && tries < 4; ++tries) {
        const Feature& feature = *bulk[rng.Below(static_cast<uint32_t>(bulk.size()))];
        budget -= PlaceFeature(level, rng, feature, std::min(budget, CapOf(feature)));
    }
}

// ---------------------------------------------------------------- the row

int ChooseClusterCount(int counted, int randomCells, const std::array<int, 4>& shares) {
    if (randomCells == 0) return 0;
    // A count must give a valid colour spread for both settings of the flag of
    // EffectiveClusterCount.
    auto works = [&](int k) {
        return CheckColourSpread(counted, randomCells, shares, EffectiveClusterCount(k, false)).empty() &&
               CheckColourSpread(counted, randomCells, shares, EffectiveClusterCount(k, true)).empty();
    };
    // Starts at 60 percent of the random cells and goes up, then down from there. With 40 cells it
    // tries 24 to 40, then 23 to 1, and returns -1 if none works.
    const int start = std::max(1, randomCells * 3 / 5);
    for (int k = start; k <= randomCells; ++k)
        if (works(k)) return k;
    for (int k = start - 1; k >= 1; --k)
        if (works(k)) return k;
    return -1;
}

// The row that goes into the level file, together with notes on how it was drawn.
struct Built {
    LevelRow row;
    LevelNotes notes;
};

Built BuildRow(Level& level, Pcg32& rng) {
    const int d = level.difficulty;
    const int rows = Rows(level.grid);
    std::array<int, 4> shares{};
    {
        const auto s = Shares(rng, level.palette);
        for (size_t c = 0; c < 4; ++c) shares[c] = s[c];
    }
    // These counts describe the finished grid, so BuildRow has to run after the obstacles are
    // placed.
    const int occupied = CountIf(level.grid, [](const MapCell& c) { return c.Occupied(); });
    const int counted = CountIf(level.grid, [](const MapCell& c) { return c.Counted(); });
    const int randomCells = CountIf(level.grid, [](const MapCell& c) { return c.RandomColour(); });
    const int obstacles = CountIf(level.grid, [](const MapCell& c) {
        return c.obstacle != 0 || c.kind == CellKind::RandomBomb || c.kind == CellKind::ClusterBomb;
    });

    // The estimate is the number of moves a win should take; guaranteed is the points the goal
    // pieces bring by themselves. A Collect level with 10 rows and 6 bees gets 6 + 10 + 6 = 22
    // moves and 3000 points.
    int estimate = 0;
    int guaranteed = 0;
    switch (level.mode) {
        case GameMode::Collect: estimate = 6 + rows + level.goal; guaranteed = 500 * level.goal; break;
        case GameMode::Plug: estimate = 8 + rows * 3 / 2 + level.goal; guaranteed = 200 * level.goal; break;
        case GameMode::Endless:
            // Turns the goal for each pot back into bubbles: 21 with three pots gives 21 * 7 / 5 =
            // 29.
            estimate = level.goal * 7 / (level.endlessPots + 2);
            guaranteed = 350 * level.goal;
            break;
        case GameMode::Boss: estimate = 10 + rows * 3 / 2 + 3 * level.goal; guaranteed = 500 * level.goal; break;
        case GameMode::HoneyChip: estimate = 8 + rows + 5 * level.goal; guaranteed = 500 * level.goal; break;
    }
    // One more move for every five obstacles.
    estimate += obstacles / 5;
    // The first stage teaches: with the generous spare moves of the curve a
    // win took a handful of shots and came with three stars whatever the
    // aim, so its levels get the spare moves of a later stage.
    const bool teaching = level.stage == 1;
    // The curve itself doesn't come down to 115 until difficulty 471. At 164 percent, an estimate
    // of 22 gives 36 balls.
    const int spare = (teaching ? kTeachingSpareMoves : Lerp(165, 112, d)) + rng.Between(-4, 4);
    const int balls = std::clamp(estimate * spare / 100, 12, 99);

    // One star: a share of what the goal alone brings, growing with the level.
    const int starShare = std::min(100, Lerp(45, 90, d) + rng.Between(-5, 5));
    // Takes the percentage and then cuts down to full hundreds: 45 percent of 3000 is 1350, which
    // becomes 1300.
    const int starOne = std::max(100, guaranteed * starShare / 100 / 100 * 100);
    // Two and three stars: on a win what is left of the field drops into the
    // pots (350 to 1100 a bubble) and the moves left are thrown as bonus
    // bubbles, so a cleared field is worth a few hundred points a cell. The
    // thresholds ask for a growing part of that. An Endless field refills, so
    // it counts twice.
    const int field = level.mode == GameMode::Endless ? 2 * occupied : occupied;
    // On the first stage a win by any aim cleared most of the field and
    // reached three stars; there two stars ask for what such a win brings and
    // three for a clearly better play.
    const int starTwo = std::max(starOne + 100, starOne + RoundToHundred(field * (teaching ? kTeachingTwoStarsPerCell : Lerp(120, 220, d))));
    const int starThree = std::max(starTwo + 100, starTwo + RoundToHundred(field * (teaching ? kTeachingThreeStarsPerCell : Lerp(80, 160, d))));

    Built built;
    LevelRow& row = built.row;
    row.gid = level.gid;
    row.balls = std::to_string(balls);
    row.star_point_1 = std::to_string(starOne);
    row.star_point_2 = std::to_string(starTwo);
    row.star_point_3 = std::to_string(starThree);
    const bool boss = level.mode == GameMode::Boss;
    row.star_reward_1 = boss ? "2" : "1";
    row.star_reward_2 = boss ? "3" : "2";
    row.star_reward_3 = boss ? "5" : "3";
    row.bgm_bid = boss ? "2" : "1";
    row.map_data = FormatMapText(level.grid);
    const int clusterCount = ChooseClusterCount(counted, randomCells, shares);
    // The -1 for "no count works" is written as 0, and the row then goes on to the validator like
    // any other.
    row.cluster_count = std::to_string(std::max(0, clusterCount));
    row.color_count.clear();
    // Gives text such as "N1:33,N2:35,N3:32"; colours outside the palette are left out.
    for (size_t c = 0; c < 4; ++c) {
        if (shares[c] == 0) continue;
        if (!row.color_count.empty()) row.color_count += ',';
        row.color_count += "N" + std::to_string(c + 1) + ":" + std::to_string(shares[c]);
    }
    row.pot_count = level.potCount;
    // Writes the enum's number, so changing the values of GameMode changes the meaning of level
    // files.
    row.controller = std::to_string(static_cast<int>(level.mode));

    built.notes.mode = level.mode;
    built.notes.colours = static_cast<int>(level.palette.size());
    built.notes.rows = rows;
    built.notes.obstacles = obstacles;
    built.notes.estimatedMoves = estimate;
    // Worked out from the clamped number of balls, so it can differ from the spare drawn above: 99
    // balls for an estimate of 90 are noted as 110.
    built.notes.spareMovesPercent = balls * 100 / std::max(1, estimate);
    built.notes.introduces = level.introduces;
    return built;
}

Built DrawLevel(uint64_t seed, int gid, int levels, const StagePlan& plan, int attempt) {
    // Each attempt has its own stream, for instance 3 * 256 + 1 = 769 for the second attempt at
    // level 3. Attempts must stay below 256, or they would reach the streams of the next level.
    Pcg32 rng(seed, static_cast<uint64_t>(gid) * 256u + static_cast<uint64_t>(attempt));
    Level level;
    level.gid = gid;
    // Stretches the curve over the set whatever its size: the last level has difficulty 499 in a
    // set of 10 as in one of 500. The test avoids a division by zero for a single level.
    level.difficulty = levels > 1 ? (gid - 1) * 499 / (levels - 1) : 0;
    level.stage = (gid - 1) / kLevelsPerStage + 1;
    level.slot = (gid - 1) % kLevelsPerStage;
    level.mode = plan.modes[static_cast<size_t>(level.slot)];
    if (plan.fourColours[static_cast<size_t>(level.slot)]) {
        level.palette = {1, 2, 3, 4};
    } else if (level.stage <= 2) {
        level.palette = {1, 2, 3};  // green and red for the fixed first shots of levels 5 and 8
    } else {
        level.palette = {1, 2, 3, 4};
        // From stage 3 on a three-colour level leaves out one colour at random.
        level.palette.erase(level.palette.begin() + rng.Between(0, 3));
    }

    const int d = level.difficulty;
    if (level.mode == GameMode::HoneyChip) {
        MakeHoneyChipField(level, rng);
    } else {
        int rows = 0;
        switch (level.mode) {
            case GameMode::Endless: rows = Lerp(8, 13, d) + rng.Between(0, 1); break;
            case GameMode::Boss: rows = Lerp(9, 20, d) + rng.Between(0, 1); break;
            // slot / 4 adds up to two rows towards the end of a stage: none for slots 0 to 3, one
            // for 4 to 7, two for 8 and 9.
            default: rows = Lerp(7, 19, d) + rng.Between(-1, 1) + level.slot / 4; break;
        }
        level.grid = MakeShape(rng, std::max(6, rows), d);
    }
    // Colours come first, because plugs and overlays keep the colour they find. Obstacles come
    // after the goal pieces, because blockers must see where those are to stay away from them.
    PaintColours(level, rng);
    switch (level.mode) {
        case GameMode::Collect: PlaceBees(level, rng); break;
        case GameMode::Plug: PlacePlugs(level, rng); break;
        case GameMode::Endless: SetEndlessGoal(level, rng); break;
        case GameMode::Boss: PlaceBoss(level, rng); break;
        case GameMode::HoneyChip: break;
    }
    PlaceObstacles(level, rng);
    Built built = BuildRow(level, rng);
    // Attempts count from 0, the note from 1.
    built.notes.attempts = attempt + 1;
    return built;
}

}  // namespace

// One shared table, so pointers and references to its entries stay valid. An entry is unlocked
// from its first level on, and PlaceObstacles makes sure to choose it on that level itself.
const std::vector<Feature>& FeatureSchedule() {
    // The levels whose stage tutorial shows something new.
    static const std::vector<Feature> schedule = {
        {8, FeatureKind::Insect, 1, "fly"},
        {10, FeatureKind::Bomb, 0, "bomb"},
        {16, FeatureKind::Blocker, 41, "black blocker"},
        {21, FeatureKind::Blocker, 42, "wooden blocker"},
        {31, FeatureKind::Insect, 8, "ladybug"},
        {41, FeatureKind::Insect, 7, "spider"},
        {51, FeatureKind::Overlay, 47, "ice"},
        {61, FeatureKind::Blocker, 43, "stone"},
        {71, FeatureKind::Insect, 11, "mosquito"},
        {81, FeatureKind::Blocker, 45, "spike"},
        {91, FeatureKind::Insect, 2, "beetle"},
        {111, FeatureKind::Blocker, 44, "hard stone"},
        {131, FeatureKind::Insect, 3, "ant"},
        {151, FeatureKind::Blocker, 46, "tornado"},
        {171, FeatureKind::Overlay, 48, "crystal"},
        {191, FeatureKind::Insect, 10, "butterfly"},
        {211, FeatureKind::Overlay, 49, "smoke"},
        {231, FeatureKind::Insect, 9, "cicada"},
        {251, FeatureKind::Insect, 16, "mite"},
        {271, FeatureKind::Insect, 18, "dragonfly"},
        {311, FeatureKind::Insect, 4, "scorpion"},
        {331, FeatureKind::Insect, 12, "firefly"},
        {351, FeatureKind::Insect, 6, "flybug"},
        {371, FeatureKind::Insect, 14, "moth"},
        {391, FeatureKind::Insect, 15, "dung beetle"},
        {411, FeatureKind::Insect, 13, "stink bug"},
        {431, FeatureKind::Insect, 17, "row bug"},
        {451, FeatureKind::Insect, 5, "larva"},
    };
    return schedule;
}

// Plans whole stages only: 25 levels give the modes of the first 20.
std::vector<GameMode> PlanModes(uint64_t seed, int levels) {
    std::vector<GameMode> modes;
    for (int stage = 1; stage <= levels / kLevelsPerStage; ++stage) {
        const StagePlan plan = PlanStage(seed, stage);
        modes.insert(modes.end(), plan.modes.begin(), plan.modes.end());
    }
    return modes;
}

// The draws pinned for the default set. The list is compiled in from the .inc file, so a change to
// it needs a rebuild.
const std::vector<PlayCheckedDraw>& DefaultPlayCheckedDraws() {
    static const std::vector<PlayCheckedDraw> draws = {
#include "tools/levelgen/PlayCheckedDraws.inc"
    };
    return draws;
}

// Hashes the JSON text of a set that holds just this row. A change in how LevelSetToJson writes a
// row therefore changes the hash as much as a change in the level does.
uint64_t RowHash(const LevelRow& row) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : LevelSetToJson({row})) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// One given attempt for one level, or nothing if the validator objects. Seed, gid and set size
// must be those of the set for the row to be the same, because the size goes into the difficulty.
std::optional<GeneratedLevel> DrawValidLevel(uint64_t seed, int gid, int levels, int attempt) {
    const int stage = (gid - 1) / kLevelsPerStage + 1;
    const StagePlan plan = PlanStage(seed, stage);
    Built built = DrawLevel(seed, gid, levels, plan, attempt);
    if (!ValidateLevel(built.row).empty()) return std::nullopt;
    return GeneratedLevel{std::move(built.row), std::move(built.notes)};
}

std::vector<GeneratedLevel> GenerateLevelSet(uint64_t seed, int levels) {
    static const std::vector<PlayCheckedDraw> none;
    // Pinned draws belong to one seed and one set size; any other set is drawn with an empty list.
    const bool defaultSet = seed == kDefaultSeed && levels == kDefaultLevels;
    return GenerateLevelSet(seed, levels, defaultSet ? DefaultPlayCheckedDraws() : none);
}

// Builds the set in gid order. A pinned level must come out exactly as recorded, while any other
// takes its first attempt that passes the validator. Either the whole set is returned or an
// exception is thrown.
std::vector<GeneratedLevel> GenerateLevelSet(uint64_t seed, int levels, const std::vector<PlayCheckedDraw>& draws) {
    if (levels < kLevelsPerStage || levels > kDefaultLevels || levels % kLevelsPerStage != 0)
        throw std::runtime_error("a level set has 10 to 500 levels in stages of 10");
    // One entry more than there are levels, so that gid indexes it directly and entry 0 stays
    // empty. Draws for levels outside the set are ignored, and the last of several draws for a
    // level counts.
    std::vector<const PlayCheckedDraw*> chosen(static_cast<size_t>(levels) + 1, nullptr);
    for (const auto& draw : draws)
        if (draw.gid >= 1 && draw.gid <= levels) chosen[static_cast<size_t>(draw.gid)] = &draw;
    std::vector<GeneratedLevel> set;
    set.reserve(static_cast<size_t>(levels));
    for (int stage = 1; stage <= levels / kLevelsPerStage; ++stage) {
        const StagePlan plan = PlanStage(seed, stage);
        for (int slot = 0; slot < kLevelsPerStage; ++slot) {
            const int gid = (stage - 1) * kLevelsPerStage + slot + 1;
            if (const PlayCheckedDraw* draw = chosen[static_cast<size_t>(gid)]) {
                Built built = DrawLevel(seed, gid, levels, plan, draw->attempt);
                // No other attempt is tried for a pinned level: a different row would be one that
                // nobody has played.
                if (!ValidateLevel(built.row).empty() || RowHash(built.row) != draw->rowHash)
                    throw std::runtime_error("level " + std::to_string(gid) + ": the play-checked draw " +
                                             std::to_string(draw->attempt) +
                                             " is not the row that was played (the recipe changed: run levelcheck)");
                built.notes.attempts = draw->attempt + 1;
                set.push_back({std::move(built.row), std::move(built.notes)});
                continue;
            }
            bool done = false;
            for (int attempt = 0; attempt < kMaxDrawAttempts && !done; ++attempt) {
                Built built = DrawLevel(seed, gid, levels, plan, attempt);
                if (!ValidateLevel(built.row).empty()) continue;
                set.push_back({std::move(built.row), std::move(built.notes)});
                done = true;
            }
            if (!done) {
                // Draws the first attempt again just to name its first problem in the error; the
                // same stream brings back the same row.
                const auto problems = ValidateLevel(DrawLevel(seed, gid, levels, plan, 0).row);
                throw std::runtime_error("level " + std::to_string(gid) + " could not be drawn: " +
                                         (problems.empty() ? std::string("?") : problems.front().text));
            }
        }
    }
    return set;
}

std::vector<LevelRow> RowsOf(const std::vector<GeneratedLevel>& levels) {
    std::vector<LevelRow> rows;
    rows.reserve(levels.size());
    for (const auto& level : levels) rows.push_back(level.row);
    return rows;
}

// Returns false and writes no file if the set can't be generated or checked, so an existing level
// file is replaced by a complete and valid set or not at all.
bool WriteDefaultLevelSet(const std::filesystem::path& path) {
    std::vector<GeneratedLevel> levels;
    try {
        levels = GenerateLevelSet(kDefaultSeed, kDefaultLevels);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Level set not generated: ") + e.what());
        return false;
    }
    const auto rows = RowsOf(levels);
    // Each row has passed by itself already; this checks the rows together as a set of the
    // expected size, and all problems are logged, not just the first.
    const auto problems = ValidateLevelSet(rows, kDefaultLevels);
    if (!problems.empty()) {
        for (const auto& problem : problems)
            engine::Log::Error(std::string("Level set: ") + ProblemCodeName(problem.code) + ": " + problem.text);
        return false;
    }
    const std::string json = LevelSetToJson(rows);
    if (!engine::WriteFileAtomic(path, json.data(), json.size())) return false;
    engine::Log::Info("Wrote " + std::to_string(rows.size()) + " levels to " + path.string());
    return true;
}

}  // namespace levelgen
