// The greedy player and the survey's level runs on the shipped level set:
// every level of the first five stages is won (each in a process of its own,
// as the survey and the play check run them), a level that does not end in
// time is reported as hung instead of being waited for, a crash stays in its
// child, and a result survives its trip through the survey's line.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tools/levelplay/ChildPool.h"
#include "tools/levelplay/CurveRules.h"
#include "tools/levelplay/LevelRun.h"
#include "tools/levelplay/SurveyLine.h"

namespace {

const std::string kAssets = std::string(FRIMPO_BINARY_DIR) + "/assets";

class FirstStagesTest : public ::testing::TestWithParam<int> {};

TEST_P(FirstStagesTest, TheGreedyPlayerWinsEveryLevel) {
    const int first = GetParam();
    levelplay::ChildPool pool(2);
    int next = first, results = 0;
    while (next < first + 10 || !pool.Empty()) {
        while (next < first + 10 && !pool.Full()) {
            const int gid = next++;
            pool.Start(gid, [gid] { return levelplay::SurveyLine::From(gid, levelplay::PlayPackedLevel(gid, kAssets)).Format(); });
        }
        const auto done = pool.WaitOne();
        ++results;
        levelplay::SurveyLine line;
        ASSERT_TRUE(done.ok) << "level " << done.tag << " did not hand back a result";
        ASSERT_TRUE(levelplay::SurveyLine::Parse(done.text, line)) << done.text;
        EXPECT_TRUE(line.won) << line.Format();
        EXPECT_TRUE(line.warnings.empty()) << line.Format();
    }
    EXPECT_EQ(results, 10);
}

INSTANTIATE_TEST_SUITE_P(Stages1To5, FirstStagesTest, ::testing::Values(1, 11, 21, 31, 41),
                         [](const auto& info) { return "Levels" + std::to_string(info.param) + "To" + std::to_string(info.param + 9); });

// Both players' plays of one level, each in a child of its own.
levelplay::LevelFigures PlayBoth(int gid, int colourPlays) {
    levelplay::LevelFigures f;
    f.gid = gid;
    f.colour.resize(static_cast<size_t>(colourPlays));
    levelplay::ChildPool pool(3);
    int next = 0;
    while (next <= colourPlays || !pool.Empty()) {
        while (next <= colourPlays && !pool.Full()) {
            const int play = next++;
            const levelplay::RunLimits run = levelplay::PlayOf(gid, play);
            pool.Start(play, [gid, run] { return levelplay::SurveyLine::From(gid, levelplay::PlayPackedLevel(gid, kAssets, run)).Format(); });
        }
        const auto done = pool.WaitOne();
        levelplay::SurveyLine line;
        EXPECT_TRUE(done.ok && levelplay::SurveyLine::Parse(done.text, line)) << "level " << gid << " play " << done.tag;
        if (done.tag == 0) f.greedy = line;
        else f.colour[static_cast<size_t>(done.tag - 1)] = line;
    }
    return f;
}

// The first ten levels as a new player meets them: a weak aim wins them
// (the colour player, 9 of 10 plays or more) but never with three stars, and
// even the greedy player needs a third of the moves, so each asks for a few
// deliberate shots.
class TeachingLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(TeachingLevelTest, AWeakAimWinsItButNotWithThreeStarsAndNoLevelIsWonInAFewShots) {
    const levelplay::LevelFigures f = PlayBoth(GetParam(), levelplay::kColourPlays);
    EXPECT_EQ(f.OwnFault(), "") << "level " << f.gid;
    EXPECT_TRUE(f.greedy.won) << f.greedy.Format();
    EXPECT_GE(f.greedy.shots * 3, f.greedy.moves) << f.greedy.Format();
    for (const auto& c : f.colour) EXPECT_TRUE(c.warnings.empty()) << c.Format();
}

INSTANTIATE_TEST_SUITE_P(FirstStage, TeachingLevelTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(ColourPlayerTest, ASeedPlaysALevelTheSameWayEveryTimeAndAnotherSeedOtherwise) {
    auto play = [](uint32_t seed) {
        levelplay::ChildPool pool(1);
        levelplay::RunLimits run;
        run.player = levelplay::Player::Colour;
        run.colourSeed = seed;
        pool.Start(1, [run] { return levelplay::SurveyLine::From(12, levelplay::PlayPackedLevel(12, kAssets, run)).Format(); });
        return pool.WaitOne().text;
    };
    const std::string first = play(7);
    EXPECT_NE(first.find("level 12 mode"), std::string::npos) << first;
    EXPECT_EQ(play(7), first);
    // Level 12 is long enough that another seed's aim ends elsewhere.
    EXPECT_NE(play(8), first);
}

// A boss field of tornados with two spiders: the shot of one turn lands
// beside a spider and spins a web, the next bubble comes at once, and the
// greedy player's next shot is swallowed by a tornado before the web has
// finished. The web's end used to set the game ready while the swallowed
// shot was still the launcher's ready bubble; the launcher fired it out of
// its cell again, so it sat in two cells, and once it popped from one the
// other held a bubble without a cell ("A floating bubble had lost its cell;
// it was taken off the field.").
Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM TornadoAndSpiderField() {
    Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM row;
    row.gid = 160;
    row.balls = "51";
    row.star_point_1 = "200";
    row.star_point_2 = "18300";
    row.star_point_3 = "30900";
    row.star_reward_1 = "2";
    row.star_reward_2 = "3";
    row.star_reward_3 = "5";
    row.bgm_bid = "2";
    row.map_data =
        "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/R1,R1,R1,R1,R1:O46,R1,R1,R1,R1,R1:O46,R1/"
        "R1,R1:O46,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/R1:O46,R1,R1:O7,R1,R1,R1:O46,R1,R1:F1,R1,R1,R1/"
        "R1,0,0,R1,R1:O46,R1,R1:O46,R1,R1,R1:O7,R1,R1/0,0,0,R1,R1,R1,R1,R1,R1,R1,R1/"
        "R1,0,0,R1,R1,R1,R1,R1,R1,R1,R1,R1/R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/"
        "R1,R1,R1,R1,R1,R1,R1:O46,R1,R1,R1:O46,R1:O46,R1/R1:O46,R1,R1,R1:O46,0,0,0,R1,R1,R1,R1/"
        "R1,R1,R1,R1,0,0,0,0,R1,R1,R1,R1/R1,R1,0,0,0,0,0,0,0,R1,R1/R1,R1,0,0,0,0,0,0,0,0,R1,R1";
    row.cluster_count = "64";
    row.color_count = "N1:23,N2:25,N3:26,N4:26";
    row.pot_count = "1,3";
    row.controller = "4";
    return row;
}

// A honey-chip field with turning chips: a turn whose pop drops bubbles,
// the shot among them, ended by setting the game ready before the drops had
// arrived and the next bubble had come. The launcher then fired the falling
// shot again; it landed in a cell while falling, went back to the pool from
// a pot while that cell still held it, and came out again as a new bubble.
Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM TurningHoneyChipField() {
    Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM row;
    row.gid = 463;
    row.balls = "59";
    row.star_point_1 = "1600";
    row.star_point_2 = "26600";
    row.star_point_3 = "44800";
    row.star_reward_1 = "1";
    row.star_reward_2 = "2";
    row.star_reward_3 = "3";
    row.bgm_bid = "1";
    row.map_data =
        "0,0,0,0,R1,R1:O49,R1:O49,R1/0,0,0,R1:O8,R1,R1:O49,R1,R1/0,0,0,R1,R1,R1:D1,R1:D1,R1:O1,R1/"
        "0,0,R1:O44,R1,R1:D1,R1:T3,R1:D1,R1,R1:O3/0,0,0,C5,R1:O49,R1:D1,R1:D1,R1,R1:O44/0,0,0,C5,R1,R1,R1,R1,R1:O44/"
        "0,0,0,0,R1,R1:O49,R1:D1,R1:D1,R1:O49,R1/0,0,0,R1:O44,R1,R1:D1,R1:T1,R1:D1,R1,R1/"
        "0,0,R1,R1:O3,R1:O44,R1,R1:D1,R1:D1,R1,R1/0,R1:O49,R1,R1,R1,R1,R1,R1,R1:O44/"
        "0,R1,R1,R1:D1,R1:D1,R1,R1:O44,R1:O49,R1/R1:O44,R1,R1:D1,R1:T3,R1:D1,R1,R1:O1/0,R1,R1:O1,R1:D1,R1:D1,R1,R1/"
        "0,R1:O8,R1,R1,R1:O8,C4,C4/0,0,R1,R1,R1:D1,R1:D1,C4,C4/0,R1:O44,R1,R1:D1,R1:T1,R1:D1,C4,C4/"
        "0,0,R1:O44,R1,R1:D1,R1:D1,C4,C4/0,0,R1:O44,R1,R1,C4,C4/0,0,0,R1,R1,R1,R1:O44";
    row.cluster_count = "39";
    row.color_count = "N1:25,N2:27,N3:23,N4:25";
    row.pot_count = "0";
    row.controller = "5";
    return row;
}

struct FieldCase {
    const char* name;
    Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM (*row)();
};

class LostCellTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(LostCellTest, EveryBubbleInTheGridKnowsItsCellAfterEveryTurn) {
    const levelplay::RunResult r = levelplay::PlayRow(GetParam().row(), kAssets);
    ASSERT_TRUE(r.built);
    EXPECT_TRUE(r.decided);
    EXPECT_FALSE(r.hung) << r.hangState;
    EXPECT_EQ(r.gridMismatch, "");
    for (const auto& line : r.warnings) EXPECT_EQ(line.find("lost its cell"), std::string::npos) << line;
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
}

INSTANTIATE_TEST_SUITE_P(Fields, LostCellTest,
                         ::testing::Values(FieldCase{"TornadosAndSpiders", &TornadoAndSpiderField},
                                           FieldCase{"TurningHoneyChips", &TurningHoneyChipField}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelRunTest, ALevelThatDoesNotEndInTimeIsReportedAsHung) {
    levelplay::RunLimits limits;
    limits.maxFrames = 90;  // a level needs more than a second and a half
    const levelplay::RunResult r = levelplay::PlayPackedLevel(1, kAssets, limits);
    EXPECT_TRUE(r.hung);
    EXPECT_FALSE(r.decided);
    EXPECT_LE(r.frames, 95);
    EXPECT_FALSE(r.hangState.empty());
}

TEST(LevelRunTest, AFinishedLevelReportsItsGoalAndMoves) {
    const levelplay::RunResult r = levelplay::PlayPackedLevel(1, kAssets);
    EXPECT_TRUE(r.built);
    EXPECT_TRUE(r.won);
    EXPECT_FALSE(r.hung);
    EXPECT_EQ(r.mode, 1);
    EXPECT_GT(r.goalTotal, 0);
    EXPECT_EQ(r.goalDone, r.goalTotal);
    EXPECT_GT(r.shots, 0);
    EXPECT_GT(r.movesLeft, 0);
}

TEST(LevelRunTest, AnUnknownLevelIsNotPlayed) {
    const levelplay::RunResult r = levelplay::PlayPackedLevel(9999, kAssets);
    EXPECT_FALSE(r.built);
    EXPECT_FALSE(r.error.empty());
}

TEST(ChildPoolTest, ACrashStaysInItsChildAndIsReported) {
    levelplay::ChildPool pool(2);
    pool.Start(1, [] { return std::string("fine"); });
    pool.Start(2, []() -> std::string {
        std::raise(SIGKILL);
        return "never";
    });
    int seen = 0;
    while (!pool.Empty()) {
        const auto done = pool.WaitOne();
        ++seen;
        if (done.tag == 1) {
            EXPECT_TRUE(done.ok);
            EXPECT_EQ(done.text, "fine\n");
        } else {
            EXPECT_FALSE(done.ok);
            EXPECT_FALSE(done.timedOut);
        }
    }
    EXPECT_EQ(seen, 2);
}

TEST(ChildPoolTest, AChildPastTheWallClockLimitIsKilled) {
    levelplay::ChildPool pool(1, 1);
    pool.Start(7, []() -> std::string {
        for (;;) pause();
    });
    const auto done = pool.WaitOne();
    EXPECT_EQ(done.tag, 7);
    EXPECT_TRUE(done.timedOut);
    EXPECT_FALSE(done.ok);
}

struct LineCase {
    const char* name;
    levelplay::SurveyLine line;
};

class SurveyLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SurveyLineTest, SurvivesItsTextForm) {
    const levelplay::SurveyLine& in = GetParam().line;
    levelplay::SurveyLine out;
    ASSERT_TRUE(levelplay::SurveyLine::Parse(in.Format() + "\n", out)) << in.Format();
    EXPECT_EQ(out.Format(), in.Format());
    EXPECT_EQ(out.won, in.won);
    EXPECT_EQ(out.hung, in.hung);
    EXPECT_EQ(out.decided, in.decided);
    EXPECT_EQ(out.goalDone, in.goalDone);
    EXPECT_EQ(out.movesLeft, in.movesLeft);
    EXPECT_EQ(out.moves, in.moves);
    EXPECT_EQ(out.stars, in.stars);
    EXPECT_EQ(out.score, in.score);
    EXPECT_EQ(out.warnings, in.warnings);
}

levelplay::SurveyLine Line(int gid, bool won, bool hung, std::vector<std::string> warnings) {
    levelplay::SurveyLine l;
    l.gid = gid;
    l.built = true;
    l.decided = !hung;
    l.won = won;
    l.hung = hung;
    l.mode = 3;
    l.shots = 17;
    l.movesLeft = won ? 5 : 0;
    l.goalDone = 4;
    l.goalTotal = 9;
    l.frames = 12345;
    l.moves = 22;
    l.stars = won ? 2 : 0;
    l.score = 18250;
    if (hung) l.hangState = "state 1, popup 7";
    l.warnings = std::move(warnings);
    return l;
}

INSTANTIATE_TEST_SUITE_P(Lines, SurveyLineTest,
                         ::testing::Values(LineCase{"Won", Line(12, true, false, {})},
                                           LineCase{"Lost", Line(340, false, false, {"A warning; with: colons"})},
                                           LineCase{"Hung", Line(425, false, true, {"one", "two"})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SurveyLineTest, TextThatIsNotALineIsRefused) {
    levelplay::SurveyLine out;
    EXPECT_FALSE(levelplay::SurveyLine::Parse("", out));
    EXPECT_FALSE(levelplay::SurveyLine::Parse("level x", out));
    EXPECT_FALSE(levelplay::SurveyLine::Parse("level 3 mode 1 won shots 2 left 1 goal 2 frames 9", out));
}

}  // namespace
