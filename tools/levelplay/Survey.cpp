// levelsurvey: plays every level of the packed level table with both
// players, the greedy player once and the colour player a number of seeded
// times, each play in a process of its own (a crash or a hang stays in it),
// several at a time, and prints both players' wins per game mode and per
// block of 50 levels, the walls and steps of the curve (CurveRules.h), the
// first ten levels' teaching figures, the levels without any goal progress,
// the hung ones and the levels whose play logged a warning or an error.
// The colour player's seeds come from the level and the play's number, so
// the figures are the same on every run.
//
//   levelsurvey [--jobs N] [--from A] [--to B] [--colour-plays N] [--list] [--assets DIR]
//               [--board-seed S] [--random-aim S]
//   levelsurvey --from-list FILE [--from A] [--to B]
//
// --list prints every play as it ends ("greedy level 5 ..." or "colour 3
// level 5 ..."); --from-list reads such lines back (a long survey saved as it
// ran, or cut short) and prints the figures of the levels whose plays are
// all there, without playing.
//
// Exit code 0 when no level hung or crashed; 1 otherwise.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelplay/ChildPool.h"
#include "tools/levelplay/CurveRules.h"
#include "tools/levelplay/LevelRun.h"
#include "tools/levelplay/SurveyLine.h"

namespace {

const char* ModeName(int mode) {
    switch (mode) {
        case 1: return "Collect";
        case 2: return "Plug";
        case 3: return "Endless";
        case 4: return "Boss";
        case 5: return "HoneyChip";
        default: return "?";
    }
}

std::string Joined(const std::vector<int>& v) {
    std::ostringstream s;
    for (size_t i = 0; i < v.size(); ++i) s << (i ? " " : "") << v[i];
    return v.empty() ? std::string("none") : s.str();
}

}  // namespace

int main(int argc, char** argv) {
    int jobs = 4, from = 1, to = 500, colourPlays = levelplay::kColourPlays;
    levelplay::RunLimits limits;
    bool list = false;
    std::string fromList;
    std::string assets = std::string(FRIMPO_BINARY_DIR) + "/assets";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--jobs") jobs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--from") from = std::atoi(next().c_str());
        else if (a == "--to") to = std::atoi(next().c_str());
        else if (a == "--colour-plays") colourPlays = std::max(0, std::atoi(next().c_str()));
        else if (a == "--list") list = true;
        else if (a == "--random-aim") limits.randomAimSeed = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
        else if (a == "--board-seed") limits.boardSeed = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
        else if (a == "--assets") assets = next();
        else if (a == "--from-list") fromList = next();
        else {
            std::fprintf(stderr,
                         "usage: levelsurvey [--jobs N] [--from A] [--to B] [--colour-plays N] [--list] [--assets DIR] "
                         "[--board-seed S] [--random-aim S] [--from-list FILE]\n");
            return 2;
        }
    }
    // Play p of level g has the tag g * 1000 + p: play 0 is the greedy
    // player's, plays 1..N the colour player's.
    std::map<int, levelplay::LevelFigures> levels;
    std::vector<long> work;
    for (int gid = from; gid <= to; ++gid) {
        levels[gid].gid = gid;
        levels[gid].colour.resize(static_cast<size_t>(colourPlays));  // in the seeds' order
        for (int p = 0; p <= colourPlays; ++p) work.push_back(gid * 1000L + p);
    }
    auto record = [&](int gid, int play, const levelplay::SurveyLine& line) {
        auto it = levels.find(gid);
        if (it == levels.end() || play > colourPlays) return;
        if (play == 0) it->second.greedy = line;
        else it->second.colour[static_cast<size_t>(play - 1)] = line;
    };
    if (!fromList.empty()) {
        std::ifstream in(fromList);
        if (!in) {
            std::fprintf(stderr, "levelsurvey: cannot read %s\n", fromList.c_str());
            return 2;
        }
        // Only the levels in --from..--to whose plays are all there.
        auto read = levelplay::ReadPlayList(in, colourPlays);
        levels.clear();
        for (auto& [gid, figures] : read)
            if (gid >= from && gid <= to) levels[gid] = std::move(figures);
        if (!levels.empty()) {
            from = levels.begin()->first;
            to = levels.rbegin()->first;
        }
    }
    levelplay::ChildPool pool(jobs);
    size_t nextWork = fromList.empty() ? 0 : work.size();
    while (nextWork < work.size() || !pool.Empty()) {
        while (nextWork < work.size() && !pool.Full()) {
            const long tag = work[nextWork++];
            const int gid = static_cast<int>(tag / 1000), play = static_cast<int>(tag % 1000);
            const levelplay::RunLimits run = levelplay::PlayOf(gid, play, limits);
            pool.Start(tag, [gid, run, &assets] {
                return levelplay::SurveyLine::From(gid, levelplay::PlayPackedLevel(gid, assets, run)).Format();
            });
        }
        const auto done = pool.WaitOne();
        const int gid = static_cast<int>(done.tag / 1000), play = static_cast<int>(done.tag % 1000);
        levelplay::SurveyLine line;
        if (!done.ok || !levelplay::SurveyLine::Parse(done.text, line)) {
            line = {};
            line.gid = gid;
            if (done.timedOut) {
                line.hung = true;
                line.built = true;
                line.hangState = "still running after the wall-clock limit";
            } else {
                line.crashed = true;
            }
        }
        if (list) {
            std::printf("%s\n", levelplay::PlayListLine(play, line).c_str());
            std::fflush(stdout);
        }
        record(gid, play, line);
    }
    std::vector<levelplay::LevelFigures> all;
    for (const auto& [gid, figures] : levels) all.push_back(figures);

    int greedyWins = 0, colourWins = 0, colourTotal = 0, neverWon = 0, alwaysWon = 0;
    std::map<int, std::array<int, 4>> byMode;  // mode -> greedy wins, levels, colour wins, colour plays
    std::vector<int> noProgress, hung, crashed, unbuilt;
    std::map<std::string, std::vector<int>> warnings;
    for (const auto& l : all) {
        const int mode = l.greedy.mode ? l.greedy.mode : (l.colour.empty() ? 0 : l.colour.front().mode);
        auto& m = byMode[mode];
        m[0] += l.greedy.won;
        ++m[1];
        m[2] += l.ColourWins();
        m[3] += static_cast<int>(l.colour.size());
        greedyWins += l.greedy.won;
        colourWins += l.ColourWins();
        colourTotal += static_cast<int>(l.colour.size());
        if (!l.colour.empty() && l.ColourWins() == 0) ++neverWon;
        if (!l.colour.empty() && l.ColourWins() == static_cast<int>(l.colour.size())) ++alwaysWon;
        bool isHung = false, isCrashed = false, isUnbuilt = false;
        std::vector<const levelplay::SurveyLine*> plays{&l.greedy};
        for (const auto& c : l.colour) plays.push_back(&c);
        for (const auto* p : plays) {
            isCrashed |= p->crashed;
            isHung |= p->hung;
            isUnbuilt |= !p->built && !p->crashed;
            for (const auto& w : p->warnings) {
                auto& gids = warnings[w];
                if (gids.empty() || gids.back() != l.gid) gids.push_back(l.gid);
            }
        }
        if (isCrashed) crashed.push_back(l.gid);
        else if (isHung) hung.push_back(l.gid);
        else if (isUnbuilt) unbuilt.push_back(l.gid);
        if (!l.greedy.crashed && !l.greedy.won && l.greedy.goalDone == 0) noProgress.push_back(l.gid);
    }
    auto percent = [](int part, int whole) { return whole ? 100.0 * part / whole : 0.0; };
    std::printf("levels %d-%d: greedy player won %d of %zu levels; colour player won %d of %d plays (%.1f%%, %d a level)\n",
                from, to, greedyWins, all.size(), colourWins, colourTotal, percent(colourWins, colourTotal), colourPlays);
    std::printf("colour player: %d levels never won, %d always won\n", neverWon, alwaysWon);
    std::printf("wins per game mode:        greedy            colour\n");
    for (const auto& [mode, v] : byMode)
        std::printf("  %-10s %3d of %3d (%5.1f%%)  %4d of %4d (%5.1f%%)\n", ModeName(mode), v[0], v[1], percent(v[0], v[1]),
                    v[2], v[3], percent(v[2], v[3]));
    const auto blocks = levelplay::Blocks(all);
    std::printf("wins per block of 50:      greedy            colour\n");
    for (const auto& b : blocks)
        std::printf("  %3d-%3d    %3d of %3d (%5.1f%%)  %4d of %4d (%5.1f%%)\n", b.first, b.last, b.greedyWins, b.levels,
                    b.GreedyPercent(), b.colourWins, b.colourPlays, b.ColourPercent());
    std::printf("walls (colour never won, neighbours at %d%% or more): %s\n", levelplay::kWallNeighbourPercent,
                Joined(levelplay::Walls(all)).c_str());
    const auto steps = levelplay::Steps(blocks);
    std::printf("steps (a block easier than the one before by more than %.0f points): ", levelplay::kStepPoints);
    for (size_t i = 0; i < steps.size(); ++i) std::printf("%s%s", i ? "; " : "", steps[i].c_str());
    std::printf("%s\n", steps.empty() ? "none" : "");
    for (const auto& l : all) {
        if (l.gid > levelplay::kTeachingLevels) break;
        int threeStars = 0, fewestShots = -1;
        for (const auto& c : l.colour)
            if (c.won) {
                threeStars += c.stars >= 3;
                fewestShots = fewestShots < 0 ? c.shots : std::min(fewestShots, c.shots);
            }
        const std::string fault = l.OwnFault();
        std::printf("  level %2d: colour won %d of %zu (3 stars %d, fewest shots %d); greedy %s in %d of %d moves, %d stars%s%s\n",
                    l.gid, l.ColourWins(), l.colour.size(), threeStars, fewestShots, l.greedy.won ? "won" : "lost",
                    l.greedy.shots, l.greedy.moves, l.greedy.stars, fault.empty() ? "" : "; fails: ", fault.c_str());
    }
    std::printf("greedy player lost without goal progress: %s\n", Joined(noProgress).c_str());
    std::printf("hung (frame limit): %s\n", Joined(hung).c_str());
    std::printf("crashed: %s\n", Joined(crashed).c_str());
    std::printf("not built: %s\n", Joined(unbuilt).c_str());
    for (const auto& [text, gids] : warnings) std::printf("logged \"%s\": %s\n", text.c_str(), Joined(gids).c_str());
    return hung.empty() && crashed.empty() ? 0 : 1;
}
