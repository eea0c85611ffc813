/*
 * Runs the level validator and the colour-spread helpers on small hand-written levels and number
 * tables. Five builder functions each return a sound row for one game mode, four of them by
 * altering another builder's row, so an edit to the Collect or Plug base reaches the rows built on
 * it. The table of bad cases pairs such a base with one change and the problem code that change
 * must raise; a case proves its rule only while its base passes unchanged, which the sample test
 * checks. The remaining tests pin the facts read from a level, the id order of a set and the seed
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tools/levelgen/LevelValidator.h"

using namespace levelgen;

namespace {

// A small, valid Collect level: four rows of random bubbles, two bees.
LevelRow CollectLevel() {
    LevelRow row;
    // The id matters to the level rules: 12 lies below 40, so the spider case is refused here, and
    // it is not 8, the id that the fly case switches to.
    row.gid = 12;
    row.balls = "30";
    row.star_point_1 = "500";
    row.star_point_2 = "2000";
    row.star_point_3 = "4000";
    row.star_reward_1 = "1";
    row.star_reward_2 = "2";
    row.star_reward_3 = "3";
    row.bgm_bid = "1";
    row.map_data =
        "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/"
        "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/"
        "R1,R1,R1:Q1,R1,R1,R1,R1,R1:Q1,R1,R1,R1,R1/"
        "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1";
    // The map has 12 + 11 + 12 + 11 = 46 cells, two of them bees. With 26 seeds the three
    // near-equal shares can be spread, while the bad case with 3 seeds cannot.
    row.cluster_count = "26";
    row.color_count = "N1:34,N2:33,N3:33";
    // Equal to the number of bees in the map, so raising it to 3 is enough to make the goal
    // unreachable.
    row.pot_count = "2";
    row.controller = "1";
    return row;
}

LevelRow BossLevel() {
    LevelRow row = CollectLevel();
    // The collectable sits at column 5 of row 2, so the cells below it are columns 4 and 5 of row
    // 3. The BossSupport case shortens row 3 to three cells, which empties both.
    row.map_data =
        "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/"
        "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/"
        "R1,R1,R1,R1,R1,R1:F1,R1,R1,R1,R1,R1,R1/"
        "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1";
    // A 0 as the first number is refused while the level has three colours, and 19 is refused
    // outright. The 1 used here fits the three shares inherited from the Collect row.
    row.pot_count = "1,2";
    row.controller = "4";
    return row;
}

// One honey chip at (5, 3) in its shell, with a ring of bubbles around it.
std::vector<std::array<MapCell, kGridColumns>> HoneyChipCells(int chipX, int chipY) {
    // The disc of random cells stays centred on (5, 3) whatever the arguments are; only the chip
    // and its shell follow them. For (5, 3) the disc has 37 cells: the chip, six shell cells and
    // 30 random ones. The shell must be written after the disc, since it replaces random cells.
    std::vector<std::array<MapCell, kGridColumns>> cells(7);
    for (auto& r : cells) r.fill(MapCell::MakeEmpty());
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < kGridColumns; ++x)
            if (ParsedMap::CellExists(x, y, 7) && HexDistance(x, y, 5, 3) <= 3) cells[y][x] = MapCell::MakeRandom();
    cells[chipY][chipX] = MapCell::MakeHoneyChip(1);
    for (const auto& [x, y] : Neighbours(chipX, chipY, 7)) cells[y][x] = MapCell::MakeShell();
    return cells;
}

LevelRow HoneyChipLevel() {
    LevelRow row = CollectLevel();
    row.map_data = FormatMapText(HoneyChipCells(5, 3));
    // Four shares are needed, because a honey chip level with the three inherited ones is refused.
    row.color_count = "N1:25,N2:25,N3:25,N4:25";
    row.cluster_count = "20";
    row.pot_count = "0";
    row.controller = "5";
    return row;
}

// Row 0 holds three plugs, at columns 0 to 2, and the goal text asks for 3 after its comma. Asking
// for 4 is the unreachable case, and leaving the count out makes the goal text bad.
LevelRow PlugLevel() {
    LevelRow row = CollectLevel();
    row.map_data =
        "N1:P1,R1:P5,N2:P2,R1,R1,R1,R1,R1,R1,R1,R1,R1/"
        "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/"
        "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1";
    row.cluster_count = "20";
    row.pot_count = "H3,3";
    row.controller = "2";
    return row;
}

// Replaces the plug map, since the goal here is a list of pots joined by ':', each with its own
// number after a comma. A pot may be listed once only, and pot 6 is refused. Moves, stars and
// colour shares still come from the Collect row by way of the Plug row.
LevelRow EndlessLevel() {
    LevelRow row = PlugLevel();
    row.map_data = "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1";
    row.cluster_count = "15";
    row.pot_count = "H1,20:H5,20";
    row.controller = "3";
    return row;
}

// Tests for presence only: other codes in the list do not matter, because one change to a level
// may break several rules at once.
bool HasCode(const std::vector<LevelProblem>& problems, ProblemCode code) {
    for (const auto& p : problems)
        if (p.code == code) return true;
    return false;
}

// Gives one line per problem for the failure messages, and an empty text when there are none.
std::string Describe(const std::vector<LevelProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += std::string(ProblemCodeName(p.code)) + ": " + p.text + "\n";
    return text;
}

// The base is a function rather than a stored row, so each case changes a fresh copy and no case
// can affect the next.
struct BadCase {
    const char* name;
    std::function<LevelRow()> base;
    std::function<void(LevelRow&)> change;
    ProblemCode expected;
};

// Replaces one row of the map text, counting from 0, by splitting at '/', swapping the piece and
// joining again. The new text is not checked, which lets the cases put in malformed rows.
void SetRow(LevelRow& row, int index, const std::string& text) {
    std::vector<std::string> rows;
    size_t start = 0, at;
    while ((at = row.map_data.find('/', start)) != std::string::npos) {
        rows.push_back(row.map_data.substr(start, at - start));
        start = at + 1;
    }
    rows.push_back(row.map_data.substr(start));
    // Pads with empty rows when the index lies past the end. Index 5 on the four-row Collect map
    // gives six rows, with "0" at index 4, so a bubble put in row 5 has nothing above it to hang
    // on.
    rows.resize(std::max<size_t>(rows.size(), static_cast<size_t>(index) + 1), "0");
    rows[static_cast<size_t>(index)] = text;
    row.map_data.clear();
    // The separator goes between rows and never after the last one, because a '/' at the end would
    // add a colourless cell and so a problem the case did not intend.
    for (size_t i = 0; i < rows.size(); ++i) row.map_data += (i ? "/" : "") + rows[i];
}

// Twelve cells fill an even row and eleven an odd one. Eleven cells take 32 characters, so the
// first 29 are ten whole cells; the comma case adds its ',' there and gets an eleventh, blank
// cell. That row has a legal length and fails for the blank cell alone.
const std::string kFull = "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1";
const std::string kOdd = "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1";

std::vector<BadCase> BadCases() {
    return {
        {"row of 13 cells", CollectLevel, [](LevelRow& r) { SetRow(r, 0, kFull + ",R1"); }, ProblemCode::MapUnreadable},
        {"odd row of 12 cells", CollectLevel, [](LevelRow& r) { SetRow(r, 1, kFull); }, ProblemCode::CellNotAllowed},
        {"comma at the end of a row", CollectLevel, [](LevelRow& r) { SetRow(r, 3, kOdd.substr(0, 29) + ","); },
         ProblemCode::CellNotAllowed},
        {"item without a number", CollectLevel, [](LevelRow& r) { SetRow(r, 3, "R1,Nx"); }, ProblemCode::MapUnreadable},
        {"crystal blocker", CollectLevel, [](LevelRow& r) { SetRow(r, 3, "R1,R1:O48"); }, ProblemCode::CellNotAllowed},
        {"cell left empty the long way", CollectLevel, [](LevelRow& r) { SetRow(r, 3, "R1,R1:P3"); },
         ProblemCode::CellNotAllowed},
        {"bubble without hold", CollectLevel, [](LevelRow& r) { SetRow(r, 5, "R1"); }, ProblemCode::FloatingBubble},
        {"plain mode 0", CollectLevel, [](LevelRow& r) { r.controller = "0"; }, ProblemCode::BadController},
        {"mode 6", CollectLevel, [](LevelRow& r) { r.controller = "6"; }, ProblemCode::BadController},
        {"moves not a number", CollectLevel, [](LevelRow& r) { r.balls = "3O"; }, ProblemCode::BadNumber},
        {"seed count not a number", CollectLevel, [](LevelRow& r) { r.cluster_count = ""; }, ProblemCode::BadNumber},
        {"shares below 100", CollectLevel, [](LevelRow& r) { r.color_count = "N1:30,N2:30,N3:30"; },
         ProblemCode::BadColourText},
        {"colour entry without share", CollectLevel, [](LevelRow& r) { r.color_count = "N1,N2:50,N3:50"; },
         ProblemCode::BadColourText},
        {"unknown colour name", CollectLevel, [](LevelRow& r) { r.color_count = "N1:50,N5:50"; },
         ProblemCode::BadColourText},
        {"one colour only", CollectLevel, [](LevelRow& r) { r.color_count = "N1:100"; }, ProblemCode::BadColourText},
        {"colour without share", CollectLevel, [](LevelRow& r) { SetRow(r, 3, "R1,N4"); },
         ProblemCode::ColourNotDeclared},
        {"cluster in a three-colour level", CollectLevel, [](LevelRow& r) { SetRow(r, 3, "R1,C1,C1"); },
         ProblemCode::NeedsFourColours},
        {"crystal in a three-colour level", CollectLevel, [](LevelRow& r) { SetRow(r, 3, "R1,N1:O48"); },
         ProblemCode::NeedsFourColours},
        {"spread leaves cells uncoloured", CollectLevel, [](LevelRow& r) { r.color_count = "N1:97,N2:1,N3:1,N4:1"; },
         ProblemCode::ColourSpread},
        {"spread never ends", CollectLevel, [](LevelRow& r) { r.cluster_count = "3"; }, ProblemCode::ColourSpread},
        {"too few bees", CollectLevel, [](LevelRow& r) { r.pot_count = "3"; }, ProblemCode::GoalUnreachable},
        {"bee goal unreadable", CollectLevel, [](LevelRow& r) { r.pot_count = "two"; }, ProblemCode::BadGoalText},
        {"bee goal of three numbers", CollectLevel, [](LevelRow& r) { r.pot_count = "1,2,3"; },
         ProblemCode::BadGoalText},
        {"bee in the top row", CollectLevel, [](LevelRow& r) { SetRow(r, 0, "R1:Q1," + kOdd); },
         ProblemCode::GoalPieceStuck},
        {"bee under a blocker in the top row", CollectLevel,
         [](LevelRow& r) {
             // The blocker at column 2 of row 0 touches the bee at column 2 of row 1, so this bee
             // counts as stuck although it is not in the top row itself.
             SetRow(r, 0, "R1,R1,R1:O41,R1,R1,R1,R1,R1,R1,R1,R1,R1");
             SetRow(r, 1, "R1,R1,R1:Q1,R1,R1,R1,R1,R1,R1,R1,R1");
         },
         ProblemCode::GoalPieceStuck},
        {"plug in a Collect level", CollectLevel, [](LevelRow& r) { SetRow(r, 3, "R1,N1:P1"); },
         ProblemCode::KindNotInMode},
        {"bee in a Plug level", PlugLevel, [](LevelRow& r) { SetRow(r, 2, "R1,R1:Q1"); }, ProblemCode::KindNotInMode},
        {"honey chip in a Collect level", CollectLevel, [](LevelRow& r) { SetRow(r, 3, "R1,R1:T1"); },
         ProblemCode::KindNotInMode},
        {"stars out of order", CollectLevel, [](LevelRow& r) { r.star_point_2 = "400"; }, ProblemCode::StarOrder},
        {"all stars zero", CollectLevel,
         [](LevelRow& r) { r.star_point_1 = r.star_point_2 = r.star_point_3 = "0"; }, ProblemCode::StarOrder},
        {"one star beyond the goal", CollectLevel, [](LevelRow& r) { r.star_point_1 = "1500"; },
         ProblemCode::StarUnreachable},
        {"spider before level 40", CollectLevel, [](LevelRow& r) { SetRow(r, 3, "R1,R1:O7"); }, ProblemCode::LevelRule},
        {"level 8 without a fly", CollectLevel, [](LevelRow& r) { r.gid = 8; }, ProblemCode::LevelRule},
        {"too few plugs", PlugLevel, [](LevelRow& r) { r.pot_count = "H3,4"; }, ProblemCode::GoalUnreachable},
        {"plug goal without count", PlugLevel, [](LevelRow& r) { r.pot_count = "H3"; }, ProblemCode::BadGoalText},
        {"endless pot listed twice", EndlessLevel, [](LevelRow& r) { r.pot_count = "H1,20:H1,20"; },
         ProblemCode::BadGoalText},
        {"endless pot 6", EndlessLevel, [](LevelRow& r) { r.pot_count = "H6,20"; }, ProblemCode::BadGoalText},
        {"endless goal below one star", EndlessLevel, [](LevelRow& r) { r.pot_count = "H1,1"; },
         ProblemCode::StarUnreachable},
        {"boss without its attack", BossLevel, [](LevelRow& r) { r.pot_count = "1"; }, ProblemCode::BadGoalText},
        {"boss attack mode 19", BossLevel, [](LevelRow& r) { r.pot_count = "19,2"; }, ProblemCode::BadGoalText},
        {"recolouring queen with three colours", BossLevel, [](LevelRow& r) { r.pot_count = "0,2"; },
         ProblemCode::NeedsFourColours},
        {"boss without collectables", BossLevel, [](LevelRow& r) { SetRow(r, 2, kFull); },
         ProblemCode::GoalUnreachable},
        {"boss collectable with nothing under it", BossLevel, [](LevelRow& r) { SetRow(r, 3, "R1,R1,R1"); },
         ProblemCode::BossSupport},
        {"honey chip at the edge", HoneyChipLevel,
         [](LevelRow& r) {
             // The second chip, in column 0, gets a shell on each neighbour that exists, but the
             // field's edge leaves it fewer than six. This keeps the case about the edge and not
             // about a gap in the shell.
             auto cells = HoneyChipCells(5, 3);
             cells[3][0] = MapCell::MakeHoneyChip(2);
             for (const auto& [x, y] : Neighbours(0, 3, 7)) cells[y][x] = MapCell::MakeShell();
             r.map_data = FormatMapText(cells);
         },
         ProblemCode::HoneyChipEdge},
        {"honey chip with a hole in its shell", HoneyChipLevel,
         [](LevelRow& r) {
             // Column 4 of row 3 is the chip's left neighbour, so a random bubble there replaces
             // one of the six shell cells.
             auto cells = HoneyChipCells(5, 3);
             cells[3][4] = MapCell::MakeRandom();
             r.map_data = FormatMapText(cells);
         },
         ProblemCode::HoneyChipShell},
        {"honey chip with three colours", HoneyChipLevel, [](LevelRow& r) { r.color_count = "N1:34,N2:33,N3:33"; },
         ProblemCode::NeedsFourColours},
        {"bubble not hanging on a honey chip", HoneyChipLevel,
         [](LevelRow& r) {
             // Row 6 is even, so column 11 exists, but it lies far from the disc around the chip
             // and touches no other bubble.
             auto cells = HoneyChipCells(5, 3);
             cells[6][11] = MapCell::MakeRandom();
             r.map_data = FormatMapText(cells);
         },
         ProblemCode::FloatingBubble},
    };
}

}  // namespace

TEST(LevelValidatorTest, SampleLevelsPass) {
    // The builders share one signature, so the braces form a list of function pointers and each
    // level is made afresh inside the loop.
    for (const auto& make : {CollectLevel, BossLevel, HoneyChipLevel, PlugLevel, EndlessLevel}) {
        const auto problems = ValidateLevel(make());
        EXPECT_TRUE(problems.empty()) << make().map_data << "\n" << Describe(problems);
    }
}

TEST(LevelValidatorTest, RejectsMalformedLevels) {
    for (const auto& bad : BadCases()) {
        LevelRow row = bad.base();
        bad.change(row);
        const auto problems = ValidateLevel(row);
        EXPECT_TRUE(HasCode(problems, bad.expected))
            << bad.name << ": expected " << ProblemCodeName(bad.expected) << ", got\n" << Describe(problems);
    }
}

TEST(LevelValidatorTest, DescribesWhatALevelHolds) {
    const LevelFacts facts = DescribeLevel(BossLevel());
    ASSERT_TRUE(facts.readable);
    EXPECT_EQ(facts.mode, GameMode::Boss);
    EXPECT_EQ(facts.rows, 4);
    EXPECT_EQ(facts.bossCollects, 1);
    EXPECT_EQ(facts.goal, 1);
    EXPECT_EQ(facts.colours, 3);
    // The map has 46 cells; the boss collectable is left out of both this count and the random
    // one, which gives 45.
    EXPECT_EQ(facts.occupied, 45);
    EXPECT_EQ(facts.randomCells, 45);
    EXPECT_TRUE(facts.forms.count("R1:F1"));
}

TEST(LevelValidatorTest, LevelSetNeedsEveryIdInOrder) {
    std::vector<LevelRow> rows = {CollectLevel(), CollectLevel()};
    rows[0].gid = 1;
    rows[1].gid = 3;
    const auto problems = ValidateLevelSet(rows, 3);
    EXPECT_TRUE(HasCode(problems, ProblemCode::LevelSet));
    // Counts this one code, so problems found inside the two rows themselves do not disturb the
    // expected number.
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [](const LevelProblem& p) { return p.code == ProblemCode::LevelSet; }),
              2);  // two rows instead of three, and gid 3 where 2 belongs
}

TEST(ColourSpreadTest, SeedCountForNormalAndStuckPlayers) {
    EXPECT_EQ(EffectiveClusterCount(0, false), 60);
    // A stuck player gets two thirds of the seeds in whole numbers: 60 becomes 40 and 90 becomes
    // 60. The cut comes before the reading of 0 as 60, which is why 1 ends at 60.
    EXPECT_EQ(EffectiveClusterCount(60, true), 40);
    EXPECT_EQ(EffectiveClusterCount(90, true), 60);
    EXPECT_EQ(EffectiveClusterCount(1, true), 60);  // 0 after the cut, then read as 60
    EXPECT_EQ(EffectiveClusterCount(7, false), 7);
}

TEST(ColourSpreadTest, FindsEveryWayTheSpreadCanFail) {
    struct Case {
        int counted, random;
        std::array<int, 4> shares;
        int seeds;
        bool works;
    };
    // The shares are percentages that add up to 100 in each row. The two rows with 44 cells and
    // shares of 97, 1, 1, 1 differ in the seed count alone: 44 works and 26 does not.
    const Case cases[] = {
        {100, 100, {25, 25, 25, 25}, 40, true},
        {200, 100, {25, 25, 25, 25}, 10, true},   // seeds taken away again never hurt
        {44, 44, {97, 1, 1, 1}, 44, true},        // every random cell is a seed
        {30, 0, {50, 50, 0, 0}, 5, true},         // nothing to colour
        {100, 100, {25, 25, 25, 25}, 3, false},   // no colour gets a seed: the adjustment never ends
        {12, 12, {25, 25, 25, 25}, 11, false},    // a colour may get more seeds than cells
        {44, 44, {97, 1, 1, 1}, 26, false},       // the rare colours get no seed and their cells stay grey
    };
    // The check returns a text that is empty when the spread works and otherwise gives the reason,
    // so the same call serves as result and as failure message.
    for (const auto& c : cases)
        EXPECT_EQ(CheckColourSpread(c.counted, c.random, c.shares, c.seeds).empty(), c.works)
            << c.counted << "/" << c.random << " seeds " << c.seeds << ": "
            << CheckColourSpread(c.counted, c.random, c.shares, c.seeds);
}
