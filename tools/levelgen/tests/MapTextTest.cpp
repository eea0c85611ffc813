/*
 * Pins the random generator and the map text rules that the level tools build on. The generator is
 * held to known outputs and to the limits of its range helpers. Single cells are then classified
 * from a table, whole maps are parsed and written back, and the hex neighbours are compared in
 * exact order. Expected values are literal, so a changed rule shows up as a failing row.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "tools/levelgen/MapText.h"
#include "tools/levelgen/Pcg32.h"

using namespace levelgen;

TEST(Pcg32Test, MatchesTheReferenceGenerator) {
    // pcg32_srandom(42, 54) of the reference implementation.
    Pcg32 rng(42u, 54u);
    // These are consecutive outputs from one seeding, so a mistake in the seeding or in the step
    // breaks the comparison.
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t value : expected) EXPECT_EQ(rng.Next(), value);
}

TEST(Pcg32Test, RangesStayInsideAndReachBothEnds) {
    Pcg32 rng(7u, 1u);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        // Both ends are included, giving six possible values, while Below(7) stops at 6. The seed
        // is fixed, so the 2000 rounds give the same draws on each run and the two flags cannot
        // fail by chance.
        const int v = rng.Between(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        low |= v == -2;
        high |= v == 3;
        ASSERT_LT(rng.Below(7), 7u);
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    // Degenerate input must still give an answer: a range of one value returns it, and a limit of
    // 0 returns 0. Weighted returns an index, and with a single non-zero weight that has to be 2.
    EXPECT_EQ(rng.Between(5, 5), 5);
    EXPECT_EQ(rng.Below(0), 0u);
    EXPECT_EQ(rng.Weighted({0, 0, 4, 0}), 2u);
}

// A refused cell still has its kind and numbers checked, because classification reports what the
// text became as well as the problem. A 0 in the last three fields means that the cell has no such
// part.
struct CellCase {
    const char* text;
    CellKind kind;
    bool refused;
    int colour;
    int plug;
    int obstacle;
};

class CellRuleTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellRuleTest, ClassifiesLikeTheFieldBuilder) {
    const CellCase& c = GetParam();
    CellCheck check;
    const MapCell cell = ClassifyCell(c.text, &check);
    EXPECT_EQ(cell.kind, c.kind) << c.text << " became " << CellKindName(cell.kind);
    EXPECT_EQ(!check.problem.empty(), c.refused) << c.text << ": " << check.problem;
    EXPECT_EQ(cell.colour, c.colour) << c.text;
    EXPECT_EQ(cell.plug, c.plug) << c.text;
    EXPECT_EQ(cell.obstacle, c.obstacle) << c.text;
}

// Several rows sit on the edges of the accepted numbers: Q4 passes and Q5 does not, O18 passes and
// O19 does not. O48 is accepted on a cluster but refused on R1.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellRuleTest,
    ::testing::Values(
        // A purple bubble takes the plug of its own colour whatever the digit.
        CellCase{"N2:P3", CellKind::Colour, false, 2, 2, 0},
        CellCase{"N2:O47", CellKind::Colour, false, 2, 0, 47},  // purple ice
        CellCase{"N2", CellKind::Colour, false, 2, 0, 0},
        CellCase{"N4:O7", CellKind::Colour, false, 4, 0, 7},
        CellCase{"N1:O41", CellKind::Colour, true, 1, 0, 41},  // a blocker kind on a colour
        CellCase{"N1:O19", CellKind::Colour, true, 1, 0, 19},  // O19: no picture, no creature
        CellCase{"C3:M", CellKind::ClusterBomb, false, 0, 0, 0},
        CellCase{"C:M", CellKind::ClusterBomb, false, 0, 0, 0},
        CellCase{"C12", CellKind::Cluster, false, 0, 0, 0},
        CellCase{"C2:O48", CellKind::Cluster, false, 0, 0, 48},
        CellCase{"C", CellKind::Cluster, true, 0, 0, 0},  // cluster number 0
        CellCase{"R1:M", CellKind::RandomBomb, false, 0, 0, 0},
        CellCase{"R1:Q4", CellKind::Bee, false, 0, 0, 0},
        CellCase{"R1:Q5", CellKind::Bee, true, 0, 0, 0},
        CellCase{"R1:O48", CellKind::Blocker, true, 0, 0, 48},  // builder's odd crystal blocker
        CellCase{"R1:O45", CellKind::Blocker, false, 0, 0, 45},
        CellCase{"R1:O47", CellKind::RandomObstacle, false, 0, 0, 47},
        CellCase{"R1:O49", CellKind::RandomObstacle, false, 0, 0, 49},
        CellCase{"R1:O18", CellKind::RandomObstacle, false, 0, 0, 18},
        CellCase{"R1:O19", CellKind::RandomObstacle, true, 0, 0, 19},
        CellCase{"R1:D1", CellKind::Shell, false, 0, 0, 0},
        CellCase{"R1:P3", CellKind::RandomEmpty, true, 0, 0, 0},
        CellCase{"R1:P5", CellKind::RandomPlug, false, 0, 5, 0},
        CellCase{"R1:F1", CellKind::BossCollect, false, 0, 0, 0},
        CellCase{"R1:T3", CellKind::HoneyChip, false, 0, 0, 0},
        CellCase{"R1", CellKind::Random, false, 0, 0, 0},
        CellCase{"R2", CellKind::Kindless, true, 0, 0, 0},
        CellCase{"", CellKind::Kindless, true, 0, 0, 0},
        CellCase{"0", CellKind::Empty, false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CellCase>& info) {
        // GoogleTest wants unique names made of letters, digits and underscores. The index keeps
        // them unique and other characters become '_', so the first case is named 0_N2_P3.
        std::string name = std::to_string(info.index) + "_";
        for (const char* p = info.param.text; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Unreadable is a separate flag from a refused cell: the validator tests expect MapUnreadable for
// Nx but CellNotAllowed for R1:O48.
TEST(MapTextTest, UnreadableCellsAreMarkedSo) {
    for (const char* text : {"Nx", "R1:Ox", "R1:", "R1:O4:5", "C1a"}) {
        CellCheck check;
        ClassifyCell(text, &check);
        EXPECT_TRUE(check.unreadable) << text;
    }
}

TEST(MapTextTest, RowRulesAndPadding) {
    {
        const auto parsed = ParseMapText("R1,R1/N1");
        EXPECT_TRUE(parsed.Ok());
        EXPECT_EQ(parsed.map.rows, 2);
        // At takes the column first and then the row, the reverse of indexing the cells directly,
        // where the row comes first.
        EXPECT_EQ(parsed.map.At(1, 0).kind, CellKind::Random);
        EXPECT_EQ(parsed.map.At(2, 0).kind, CellKind::Empty);  // missing cells are empty
        EXPECT_EQ(parsed.map.At(0, 1).kind, CellKind::Colour);
    }
    // A ',' at the end of a row adds one more cell: a bubble without colour.
    EXPECT_FALSE(ParseMapText("R1,R1,").Ok());
    // So does an empty row, and a '/' at the end of the map.
    EXPECT_FALSE(ParseMapText("R1//R1").Ok());
    EXPECT_FALSE(ParseMapText("R1/").Ok());
    // Twelve cells fit an even row, not an odd one; thirteen fit nowhere.
    const std::string twelve = "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1";
    EXPECT_TRUE(ParseMapText(twelve).Ok());
    // The two faults land in different lists: a twelfth cell in an odd row is not allowed, while a
    // thirteenth cell makes the map unreadable.
    EXPECT_FALSE(ParseMapText(twelve + "/" + twelve).notAllowed.empty());
    EXPECT_FALSE(ParseMapText(twelve + ",R1").unreadable.empty());
}

TEST(MapTextTest, FormatsBackWhatItParses) {
    const std::string text = "R1,N1:P1,C3:O8,C:M,R1:Q2,0,R1:O41/0,0,0,R1:F1/R1:T1/R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1";
    const auto parsed = ParseMapText(text);
    ASSERT_TRUE(parsed.unreadable.empty());
    EXPECT_EQ(FormatMapText(parsed.map.cells), text);
    // Trailing empty cells are left out, an empty row is written "0".
    auto cells = parsed.map.cells;
    // Empties the single cell of row 2. The row must still be written as "0", since a blank row
    // would read back as a colourless bubble. The zeros in row 1 stay because a filled cell
    // follows them.
    cells[2][0] = MapCell::MakeEmpty();
    EXPECT_EQ(FormatMapText(cells), "R1,N1:P1,C3:O8,C:M,R1:Q2,0,R1:O41/0,0,0,R1:F1/0/R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1");
}

TEST(MapTextTest, NeighboursInTheBoardsOrder) {
    using Cells = std::vector<std::pair<int, int>>;
    // The order is left, right, the two below, then the two above. Even rows reach columns x - 1
    // and x in the rows next to them, odd rows x and x + 1, so both parities need a case.
    EXPECT_EQ(Neighbours(5, 2, 10), (Cells{{4, 2}, {6, 2}, {4, 3}, {5, 3}, {4, 1}, {5, 1}}));
    EXPECT_EQ(Neighbours(5, 3, 10), (Cells{{4, 3}, {6, 3}, {6, 4}, {5, 4}, {6, 2}, {5, 2}}));
    // Outside the field: the corner of row 0, and column 11 of an odd row.
    EXPECT_EQ(Neighbours(0, 0, 10), (Cells{{1, 0}, {0, 1}}));
    // Column 11 exists in even rows only, so the cells (11, 3) and (11, 1) drop out and three
    // neighbours remain.
    EXPECT_EQ(Neighbours(11, 2, 10), (Cells{{10, 2}, {10, 3}, {10, 1}}));
    for (const auto& [x, y] : Neighbours(4, 4, 10)) EXPECT_EQ(HexDistance(4, 4, x, y), 1);
    EXPECT_EQ(HexDistance(0, 0, 0, 2), 2);
    EXPECT_EQ(HexDistance(0, 0, 3, 0), 3);
}
