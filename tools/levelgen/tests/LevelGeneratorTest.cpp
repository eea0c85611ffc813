#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelValidator.h"

using namespace levelgen;

namespace {

// The default set is generated once for the whole program.
const std::vector<GeneratedLevel>& DefaultSet() {
    static const std::vector<GeneratedLevel> set = GenerateLevelSet();
    return set;
}

const std::vector<LevelRow>& DefaultRows() {
    static const std::vector<LevelRow> rows = RowsOf(DefaultSet());
    return rows;
}

const std::vector<LevelFacts>& DefaultFacts() {
    static const std::vector<LevelFacts> facts = [] {
        std::vector<LevelFacts> all;
        for (const auto& row : DefaultRows()) all.push_back(DescribeLevel(row));
        return all;
    }();
    return facts;
}

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Averages of a value over blocks of `size` levels.
// Averages over blocks of `size` levels; `skip` levels at the start of the
// first block are left out of it.
std::vector<double> BlockAverages(const std::function<double(size_t)>& value, size_t size, size_t skip = 0) {
    std::vector<double> averages;
    for (size_t start = 0; start + size <= DefaultRows().size(); start += size) {
        double sum = 0;
        const size_t first = start == 0 ? skip : start;
        for (size_t i = first; i < start + size; ++i) sum += value(i);
        averages.push_back(sum / static_cast<double>(start + size - first));
    }
    return averages;
}

std::string Join(const std::vector<double>& values) {
    std::ostringstream out;
    for (double v : values) out << v << " ";
    return out.str();
}

}  // namespace

TEST(LevelGeneratorTest, TwoRunsGiveTheSameBytes) {
    const std::string first = LevelSetToJson(DefaultRows());
    const std::string second = LevelSetToJson(RowsOf(GenerateLevelSet()));
    EXPECT_EQ(first, second);
    // Another seed gives another set.
    EXPECT_NE(first, LevelSetToJson(RowsOf(GenerateLevelSet(kDefaultSeed + 1))));
}

TEST(LevelGeneratorTest, OutputIsPinned) {
    // The generator uses no standard-library distribution, so these bytes are
    // the same with every compiler and library. When the recipe is changed on
    // purpose, put the new value here.
    EXPECT_EQ(Fnv1a(LevelSetToJson(DefaultRows())), 0x3cee11d848ab5ad8ULL) << std::hex << Fnv1a(LevelSetToJson(DefaultRows()));
}

TEST(LevelGeneratorTest, EveryLevelPassesTheChecks) {
    const auto problems = ValidateLevelSet(DefaultRows(), kDefaultLevels);
    std::string text;
    for (size_t i = 0; i < problems.size() && i < 20; ++i)
        text += std::string(ProblemCodeName(problems[i].code)) + ": " + problems[i].text + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first:\n" << text;
    for (const auto& facts : DefaultFacts()) EXPECT_TRUE(facts.readable) << facts.gid;
}

TEST(LevelGeneratorTest, EveryModeAndCellKindAppears) {
    std::map<GameMode, int> modes;
    std::array<int, kCellKindCount> kinds{};
    std::set<std::string> forms;
    for (const auto& facts : DefaultFacts()) {
        modes[facts.mode]++;
        for (size_t k = 0; k < kinds.size(); ++k) kinds[k] += facts.kindCounts[k];
        forms.insert(facts.forms.begin(), facts.forms.end());
    }
    for (int mode = 1; mode <= kGameModeCount; ++mode)
        EXPECT_GT(modes[static_cast<GameMode>(mode)], 0) << GameModeName(static_cast<GameMode>(mode));
    for (int k = 0; k < kCellKindCount; ++k) {
        const auto kind = static_cast<CellKind>(k);
        // The two kinds the validator refuses: a bubble without colour, and an
        // "R1" cell that the builder leaves empty.
        if (kind == CellKind::Kindless || kind == CellKind::RandomEmpty) {
            EXPECT_EQ(kinds[static_cast<size_t>(k)], 0) << CellKindName(kind);
        } else {
            EXPECT_GT(kinds[static_cast<size_t>(k)], 0) << CellKindName(kind);
        }
    }
    std::vector<std::string> wanted = {"N", "N:P", "C", "C:P", "C:M", "R1", "R1:M", "R1:P5", "R1:D1", "R1:F1", "0",
                                       "N:O47", "N:O48", "N:O49", "C:O47", "C:O48", "C:O49", "R1:O47", "R1:O49"};
    for (int bee = 1; bee <= 4; ++bee) wanted.push_back("R1:Q" + std::to_string(bee));
    for (int chip = 1; chip <= 3; ++chip) wanted.push_back("R1:T" + std::to_string(chip));
    for (int blocker = 41; blocker <= 46; ++blocker) wanted.push_back("R1:O" + std::to_string(blocker));
    for (int insect = 1; insect <= 18; ++insect) wanted.push_back("R1:O" + std::to_string(insect));
    for (const auto& form : wanted) EXPECT_TRUE(forms.count(form)) << form;
    // Insects also ride fixed colours and clusters somewhere.
    EXPECT_TRUE(forms.count("N:O8"));
    EXPECT_TRUE(forms.count("C:O7"));
}

TEST(LevelGeneratorTest, ModesAreSpreadOverTheStages) {
    const auto& facts = DefaultFacts();
    for (int gid = 1; gid <= 10; ++gid) EXPECT_EQ(facts[gid - 1].mode, GameMode::Collect) << gid;
    for (int gid = 20; gid <= 500; gid += 10) EXPECT_EQ(facts[gid - 1].mode, GameMode::Boss) << gid;
    EXPECT_EQ(facts[11 - 1].mode, GameMode::Plug);
    EXPECT_EQ(facts[31 - 1].mode, GameMode::Endless);
    EXPECT_EQ(facts[292 - 1].mode, GameMode::HoneyChip);
    EXPECT_EQ(facts[296 - 1].mode, GameMode::HoneyChip);
    std::map<GameMode, int> firstLevel;
    for (const auto& f : facts)
        if (!firstLevel.count(f.mode)) firstLevel[f.mode] = f.gid;
    EXPECT_EQ(firstLevel[GameMode::Plug], 11);
    EXPECT_EQ(firstLevel[GameMode::Boss], 20);
    EXPECT_EQ(firstLevel[GameMode::Endless], 31);
    EXPECT_EQ(firstLevel[GameMode::HoneyChip], 292);
    for (int stage = 2; stage <= 50; ++stage) {
        std::map<GameMode, int> count;
        for (int slot = 0; slot < 10; ++slot) count[facts[(stage - 1) * 10 + slot].mode]++;
        EXPECT_EQ(count[GameMode::Boss], 1) << stage;
        EXPECT_EQ(count[GameMode::Plug], 2) << stage;
        EXPECT_EQ(count[GameMode::Endless], stage >= 15 ? 2 : (stage >= 4 ? 1 : 0)) << stage;
        EXPECT_EQ(count[GameMode::HoneyChip], stage >= 30 ? 2 : 0) << stage;
        EXPECT_GE(count[GameMode::Collect], 3) << stage;
    }
    // The plan the generator reports is the one it built.
    const auto planned = PlanModes(kDefaultSeed, kDefaultLevels);
    for (size_t i = 0; i < planned.size(); ++i) EXPECT_EQ(planned[i], facts[i].mode) << i + 1;
}

TEST(LevelGeneratorTest, FeaturesComeInOnTheirOwnLevel) {
    for (const auto& feature : FeatureSchedule()) {
        std::string form = feature.kind == FeatureKind::Bomb ? "R1:M" : "O" + std::to_string(feature.number);
        auto holds = [&](const LevelFacts& facts) {
            for (const auto& f : facts.forms) {
                if (feature.kind == FeatureKind::Bomb ? (f == "R1:M" || f == "C:M")
                                                      : f.size() >= form.size() &&
                                                            f.compare(f.size() - form.size(), form.size(), form) == 0 &&
                                                            f[f.size() - form.size() - 1] == ':')
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(holds(DefaultFacts()[static_cast<size_t>(feature.firstLevel - 1)]))
            << feature.name << " missing on level " << feature.firstLevel;
        EXPECT_EQ(DefaultSet()[static_cast<size_t>(feature.firstLevel - 1)].notes.introduces, feature.name);
        for (int gid = 1; gid < feature.firstLevel; ++gid)
            EXPECT_FALSE(holds(DefaultFacts()[static_cast<size_t>(gid - 1)])) << feature.name << " early on level " << gid;
    }
    // The tutorials of levels 5 and 8 hand out red and green first shots; level 8 teaches the fly.
    EXPECT_GT(DefaultFacts()[4].shares[2], 0);
    EXPECT_GT(DefaultFacts()[7].shares[0], 0);
}

TEST(LevelGeneratorTest, DifficultyRisesWithTheLevel) {
    const auto& facts = DefaultFacts();
    const auto colours = BlockAverages([&](size_t i) { return facts[i].colours; }, 10);
    for (size_t s = 1; s < colours.size(); ++s) EXPECT_GE(colours[s], colours[s - 1]) << "stage " << s + 1;
    EXPECT_EQ(colours.front(), 3.0);
    EXPECT_EQ(colours.back(), 4.0);

    // Over blocks of five stages: more rows, more obstacles, higher thresholds,
    // fewer spare moves. The first stage teaches with spare moves and star
    // scores of its own, so the thresholds and the spare moves of the first
    // block are those of levels 11 to 50.
    const auto rows = BlockAverages([&](size_t i) { return facts[i].rows; }, 50);
    const auto obstacles = BlockAverages([&](size_t i) { return facts[i].obstacles; }, 50);
    const auto stars = BlockAverages([&](size_t i) { return facts[i].starThree; }, 50, 10);
    const auto spare = BlockAverages([&](size_t i) { return DefaultSet()[i].notes.spareMovesPercent; }, 50, 10);
    for (size_t b = 1; b < rows.size(); ++b) {
        EXPECT_GE(rows[b], rows[b - 1]) << Join(rows);
        EXPECT_GE(obstacles[b], obstacles[b - 1]) << Join(obstacles);
        EXPECT_GE(stars[b], stars[b - 1]) << Join(stars);
        EXPECT_LE(spare[b], spare[b - 1]) << Join(spare);
    }
    EXPECT_GE(rows.back(), rows.front() + 5);
    EXPECT_GE(obstacles.back(), 4 * obstacles.front());
    EXPECT_LE(spare.back(), spare.front() - 30);
    // The first stage: a few spare moves, and three stars above what
    // the field alone is worth on the curve.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_LE(DefaultSet()[i].notes.spareMovesPercent, 125) << "level " << i + 1;
        EXPECT_GE(facts[i].starThree, stars.front()) << "level " << i + 1;
    }
}

TEST(LevelGeneratorTest, JsonHoldsTheRecordFieldsInOrder) {
    const std::string json = LevelSetToJson(DefaultRows());
    EXPECT_LT(json.size(), 400u * 1024u);  // the seed copy stays small
    const auto back = LevelSetFromJson(json);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, DefaultRows());
    // The first row, field by field: gid a number, everything else text.
    const std::string firstRow = json.substr(2, json.find('\n', 2) - 2);
    std::string expectedStart = "{\"gid\":1,\"balls\":\"" + DefaultRows()[0].balls + "\",\"star_point_1\":";
    EXPECT_EQ(firstRow.rfind(expectedStart, 0), 0u) << firstRow;
    size_t at = 0;
    for (const auto& name : LevelFieldNames()) {
        const size_t found = firstRow.find("\"" + name + "\":", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
}

TEST(LevelGeneratorTest, JsonReaderRefusesOtherShapes) {
    for (const char* text : {"", "{}", "[1]", "[{\"gid\":\"1\"}]",
                             "[{\"gid\":1,\"balls\":30,\"star_point_1\":\"\",\"star_point_2\":\"\",\"star_point_3\":\"\","
                             "\"star_reward_1\":\"\",\"star_reward_2\":\"\",\"star_reward_3\":\"\",\"bgm_bid\":\"\","
                             "\"map_data\":\"\",\"cluster_count\":\"\",\"color_count\":\"\",\"pot_count\":\"\","
                             "\"controller\":\"\"}]"}) {
        std::string error;
        EXPECT_FALSE(LevelSetFromJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(LevelGeneratorTest, WritesTheSetToAFile) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("frimpo2-levelgen-" + std::to_string(rd()));
    const auto path = dir / "seed" / "SPEC_GAME_MAP_M.json";
    ASSERT_TRUE(WriteDefaultLevelSet(path));
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, LevelSetToJson(DefaultRows()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(LevelGeneratorTest, AFileThatCannotBeWrittenIsReported) {
    std::random_device rd;
    const auto blocker = std::filesystem::temp_directory_path() / ("frimpo2-levelgen-file-" + std::to_string(rd()));
    { std::ofstream(blocker) << "a file, not a folder"; }
    engine::LogCapture log;
    EXPECT_FALSE(WriteDefaultLevelSet(blocker / "SPEC_GAME_MAP_M.json"));
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0u);
    std::error_code ec;
    std::filesystem::remove(blocker, ec);
}

TEST(LevelGeneratorTest, TheBuildsCopyIsCurrent) {
    const std::filesystem::path path = std::filesystem::path(FRIMPO_BINARY_DIR) / "seed" / "SPEC_GAME_MAP_M.json";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "levelset target not built";
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, LevelSetToJson(DefaultRows()));
}

TEST(LevelGeneratorTest, RefusesSetsThatAreNotWholeStages) {
    EXPECT_THROW(GenerateLevelSet(kDefaultSeed, 15), std::runtime_error);
    EXPECT_THROW(GenerateLevelSet(kDefaultSeed, 510), std::runtime_error);
    EXPECT_EQ(GenerateLevelSet(kDefaultSeed, 20).size(), 20u);
}

// The draws chosen by playing them (levelcheck) are the rows that ship: every
// level has one, each is a valid draw, and each is still the row that was
// played (a recipe change without a new play check fails here and in the
// build step).
TEST(LevelGeneratorTest, ThePlayCheckedDrawsAreTheRowsThatShip) {
    const auto& draws = DefaultPlayCheckedDraws();
    ASSERT_EQ(draws.size(), static_cast<size_t>(kDefaultLevels));
    for (size_t i = 0; i < draws.size(); ++i) {
        const PlayCheckedDraw& draw = draws[i];
        ASSERT_EQ(draw.gid, static_cast<int>(i) + 1);
        const auto level = DrawValidLevel(kDefaultSeed, draw.gid, kDefaultLevels, draw.attempt);
        ASSERT_TRUE(level.has_value()) << "level " << draw.gid << " draw " << draw.attempt;
        EXPECT_EQ(RowHash(level->row), draw.rowHash) << "level " << draw.gid;
        EXPECT_EQ(DefaultRows()[i], level->row) << "level " << draw.gid;
    }
}

TEST(LevelGeneratorTest, AStalePlayCheckIsRefused) {
    const auto level = DrawValidLevel(kDefaultSeed, 3, 10, 0);
    ASSERT_TRUE(level.has_value());
    // The row that was played differs from the draw the recipe gives now.
    EXPECT_THROW(GenerateLevelSet(kDefaultSeed, 10, {{3, 0, RowHash(level->row) ^ 1}}), std::runtime_error);
    // A draw that is not valid is refused too.
    int invalid = -1;
    for (int attempt = 0; attempt < kMaxDrawAttempts && invalid < 0; ++attempt)
        if (!DrawValidLevel(kDefaultSeed, 3, 10, attempt)) invalid = attempt;
    if (invalid >= 0) {
        EXPECT_THROW(GenerateLevelSet(kDefaultSeed, 10, {{3, invalid, 0}}), std::runtime_error);
    }
    // The recorded draw is taken as it stands.
    const auto later = DrawValidLevel(kDefaultSeed, 3, 10, 1);
    if (later) {
        const auto set = GenerateLevelSet(kDefaultSeed, 10, {{3, 1, RowHash(later->row)}});
        EXPECT_EQ(set[2].row, later->row);
    }
}
