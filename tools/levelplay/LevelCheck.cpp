// levelcheck: chooses which draw of each generated level ships, by playing
// it. For every level it plays the generator's valid draws in order on the
// real play scene, each draw by the greedy player once and by the colour
// player a number of seeded times (every play in a process of its own, with
// a frame limit), and keeps the first draw that
//   - holds its own place in the curve (CurveRules.h): no hang or crash of
//     either player; levels 1 to 10 teach (the colour player wins 9 of 10,
//     never with 3 stars; the greedy player needs a third of the moves);
//   - is no wall: from level 11 the colour player wins it at least once;
//   - and for the greedy player: levels 1 to 10 won, 11 to 50 won with a
//     third of the moves to spare, later levels with the goal advanced at all.
// The choices are written as the generator's PlayCheckedDraws.inc; levels
// not checked (outside --from/--to, or not in --levels) keep their current
// choice, the one in that file (so runs one after another without a build
// between them keep each other's choices). It ends with the checked range's blocks, walls and steps.
//
//   levelcheck [--jobs N] [--from A] [--to B] [--levels A,B,...] [--colour-plays N] [--tries N]
//              [--curve PLAYS] [--write tools/levelgen/PlayCheckedDraws.inc]
//
// --tries N plays at most N valid draws a level (a quick look at a recipe).
//
// --curve PLAYS names the plays of the level set as it ships (a levelsurvey
// --list): each checked level is then measured against its curve
// (CurveRules.h, CurveAt, from the plays as they were when the run began, so
// a run's choices do not depend on the order its plays end in). A draw that
// holds but lies far above its curve (AboveCurve) is passed over for a
// harder one; the first draw that holds within kNearPoints of the curve is
// kept, else, once the level's draws (or --tries) are played, the one that
// holds nearest the curve, else the one nearest above it. Re-drawing a level
// moves its neighbours' curves, so the check is run again on them until the
// walls and steps are gone. With --write the chosen draws' plays replace
// their levels' plays in PLAYS, which then stays the shipped set's, and the
// whole set's blocks, walls and steps are printed.
//
// Without --write it only prints what it would choose. Exit code 1 when a
// level has no acceptable draw (its best draw is kept and named).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelplay/ChildPool.h"
#include "tools/levelplay/CurveRules.h"
#include "tools/levelplay/LevelRun.h"
#include "tools/levelplay/SurveyLine.h"

namespace {

using levelgen::GeneratedLevel;
using levelgen::PlayCheckedDraw;

constexpr int kWinRequiredUpTo = 50;

Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM ToTableRow(const levelgen::LevelRow& r) {
    Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM row;
    row.gid = r.gid;
    row.balls = r.balls;
    row.star_point_1 = r.star_point_1;
    row.star_point_2 = r.star_point_2;
    row.star_point_3 = r.star_point_3;
    row.star_reward_1 = r.star_reward_1;
    row.star_reward_2 = r.star_reward_2;
    row.star_reward_3 = r.star_reward_3;
    row.bgm_bid = r.bgm_bid;
    row.map_data = r.map_data;
    row.cluster_count = r.cluster_count;
    row.color_count = r.color_count;
    row.pot_count = r.pot_count;
    row.controller = r.controller;
    return row;
}

// A draw holds when both players agree with its place in the curve
// (see the top of this file).
bool Acceptable(const levelplay::LevelFigures& f) {
    const levelplay::SurveyLine& g = f.greedy;
    if (!f.OwnFault().empty() || !g.decided) return false;
    if (f.gid > levelplay::kTeachingLevels && !f.colour.empty() && f.ColourWins() == 0) return false;
    // The first ten levels have the colour player's own measure of a weak
    // player (9 wins in 10); the greedy player only has to win them.
    if (f.gid <= levelplay::kTeachingLevels) return g.won;
    if (f.gid <= kWinRequiredUpTo) return g.won && g.movesLeft * 3 >= g.moves;
    return g.won || g.goalDone > 0;
}

// How good a rejected draw is, for when none is acceptable.
double Merit(const levelplay::LevelFigures& f) {
    const levelplay::SurveyLine& g = f.greedy;
    if (g.crashed || g.hung || !g.built) return -1;
    double merit = (g.won ? 1000.0 + g.movesLeft : 0.0) + (g.goalTotal > 0 ? 100.0 * g.goalDone / g.goalTotal : 0.0);
    // The teaching levels: as near 9 wins in 10 without 3 stars as it gets.
    merit += 5000.0 * f.ColourRate() - (f.ColourThreeStars() ? 2500.0 : 0.0);
    return merit;
}

struct LevelState {
    int gid = 0;
    std::optional<levelplay::CurvePoint> curve;  // with --curve
    int nextAttempt = 0;
    bool done = false;
    bool inFlight = false;
    // The draw being played and its plays so far.
    PlayCheckedDraw trial;
    levelplay::LevelFigures figures;
    int playsLeft = 0;
    std::optional<PlayCheckedDraw> chosen;
    levelplay::LevelFigures chosenFigures;
    double bestMerit = -2;
    PlayCheckedDraw best;
    levelplay::LevelFigures bestFigures;
    int played = 0;
    // With a curve: the draws that hold, the nearest below the ceiling and the nearest above it.
    struct Held {
        double distance = 0;
        PlayCheckedDraw draw;
        levelplay::LevelFigures figures;
    };
    std::optional<Held> nearest, nearestAbove;
};

std::string CurveText(const levelplay::CurvePoint& c) {
    char text[96];
    std::snprintf(text, sizeof text, "colour %.0f%% (ceiling %.0f%%), greedy %.0f%% (ceiling %.0f%%)", 100.0 * c.colour,
                  100.0 * c.colourCeiling, 100.0 * c.greedy, 100.0 * c.greedyCeiling);
    return text;
}

// The choices in a PlayCheckedDraws.inc ("{gid, draw, 0x<row hash>ULL},"
// lines), by gid; empty when the file cannot be read.
std::map<int, PlayCheckedDraw> ReadChoices(const std::string& path) {
    std::map<int, PlayCheckedDraw> table;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        PlayCheckedDraw draw;
        unsigned long long hash = 0;
        if (std::sscanf(text.c_str(), "{%d, %d, 0x%llxULL}", &draw.gid, &draw.attempt, &hash) != 3) continue;
        draw.rowHash = hash;
        table[draw.gid] = draw;
    }
    return table;
}

// The next valid draw of a level at or after `attempt`.
std::optional<std::pair<int, GeneratedLevel>> NextDraw(int gid, int attempt) {
    for (; attempt < levelgen::kMaxDrawAttempts; ++attempt)
        if (auto level = levelgen::DrawValidLevel(levelgen::kDefaultSeed, gid, levelgen::kDefaultLevels, attempt))
            return std::make_pair(attempt, std::move(*level));
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    int jobs = 4, from = 1, to = levelgen::kDefaultLevels, colourPlays = levelplay::kColourPlays;
    int tries = levelgen::kMaxDrawAttempts;  // draws played a level at most
    std::string writePath, curvePath;
    std::vector<int> only;
    std::string assets = std::string(FRIMPO_BINARY_DIR) + "/assets";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--jobs") jobs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--from") from = std::atoi(next().c_str());
        else if (a == "--to") to = std::atoi(next().c_str());
        else if (a == "--colour-plays") colourPlays = std::max(0, std::atoi(next().c_str()));
        else if (a == "--write") writePath = next();
        else if (a == "--curve") curvePath = next();
        else if (a == "--tries") tries = std::max(1, std::atoi(next().c_str()));
        else if (a == "--levels") {
            const std::string list = next();
            for (size_t at = 0; at < list.size();) {
                const size_t comma = list.find(',', at);
                only.push_back(std::atoi(list.substr(at, comma - at).c_str()));
                at = comma == std::string::npos ? list.size() : comma + 1;
            }
        }
        else if (a == "--assets") assets = next();
        else {
            std::fprintf(stderr, "usage: levelcheck [--jobs N] [--from A] [--to B] [--levels A,B,...] [--colour-plays N] [--tries N] [--curve PLAYS] [--write FILE] [--assets DIR]\n");
            return 2;
        }
    }
    from = std::max(1, from);
    to = std::min(levelgen::kDefaultLevels, to);

    std::map<int, LevelState> levels;
    for (int gid = from; gid <= to; ++gid)
        if (only.empty() || std::find(only.begin(), only.end(), gid) != only.end()) levels[gid].gid = gid;
    // The shipped set's plays, for the checked levels' curves.
    std::map<int, levelplay::LevelFigures> curvePlays;
    if (!curvePath.empty()) {
        std::ifstream in(curvePath);
        if (!in) {
            std::fprintf(stderr, "levelcheck: cannot read %s\n", curvePath.c_str());
            return 2;
        }
        curvePlays = levelplay::ReadPlayList(in, colourPlays);
        std::vector<levelplay::LevelFigures> shippedNow;
        for (const auto& [gid, figures] : curvePlays) shippedNow.push_back(figures);
        for (auto& [gid, state] : levels) {
            const auto at = curvePlays.find(gid);
            if (at == curvePlays.end()) {
                std::printf("level %d: not in %s, no curve (the first draw that holds is kept)\n", gid, curvePath.c_str());
                continue;
            }
            state.curve = levelplay::CurveAt(shippedNow, static_cast<size_t>(std::distance(curvePlays.begin(), at)));
            std::printf("level %d: curve %s\n", gid, CurveText(*state.curve).c_str());
        }
        std::fflush(stdout);
    }
    levelplay::ChildPool pool(jobs);
    // A play's tag: gid * 1000 + play (0 the greedy player, 1..N the colour player).
    std::vector<std::pair<long, std::function<std::string()>>> queue;
    auto startDraw = [&](LevelState& state) {
        auto draw = state.played < tries ? NextDraw(state.gid, state.nextAttempt) : std::nullopt;
        if (!draw) {
            state.done = true;
            return;
        }
        state.nextAttempt = draw->first + 1;
        state.trial = {state.gid, draw->first, levelgen::RowHash(draw->second.row)};
        state.figures = {};
        state.figures.gid = state.gid;
        state.figures.colour.resize(static_cast<size_t>(colourPlays));
        state.playsLeft = colourPlays + 1;
        state.inFlight = true;
        const auto row = ToTableRow(draw->second.row);
        for (int p = 0; p <= colourPlays; ++p) {
            const levelplay::RunLimits run = levelplay::PlayOf(state.gid, p);
            queue.emplace_back(state.gid * 1000L + p, [row, run, &assets] {
                return levelplay::SurveyLine::From(row.gid, levelplay::PlayRow(row, assets, run)).Format();
            });
        }
    };
    size_t queued = 0;
    for (;;) {
        // Keep a few draws ahead of the pool, each level's draws one after another.
        for (auto& [gid, state] : levels) {
            if (queue.size() - queued >= static_cast<size_t>(jobs) * 2) break;
            if (!state.done && !state.inFlight) startDraw(state);
        }
        while (!pool.Full() && queued < queue.size()) {
            pool.Start(queue[queued].first, queue[queued].second);
            queue[queued].second = nullptr;
            ++queued;
        }
        if (pool.Empty()) break;
        const auto done = pool.WaitOne();
        const int gid = static_cast<int>(done.tag / 1000), play = static_cast<int>(done.tag % 1000);
        LevelState& state = levels[gid];
        levelplay::SurveyLine line;
        if (!done.ok || !levelplay::SurveyLine::Parse(done.text, line)) {
            line = {};
            line.gid = gid;
            line.crashed = !done.timedOut;
            line.hung = done.timedOut;
        }
        if (play == 0) state.figures.greedy = line;
        else state.figures.colour[static_cast<size_t>(play - 1)] = line;
        if (--state.playsLeft > 0) continue;
        state.inFlight = false;
        ++state.played;
        const levelplay::LevelFigures& f = state.figures;
        std::string wins;
        for (const auto& c : f.colour)
            if (c.won) wins += " " + std::to_string(c.shots) + "/" + std::to_string(c.moves) + ":" + std::to_string(c.stars) + "*" + std::to_string(c.score);
        std::printf("level %d draw %d: colour won %d of %zu%s (shots/moves:stars*score%s); greedy %s\n", gid,
                    state.trial.attempt, f.ColourWins(), f.colour.size(), f.ColourThreeStars() ? ", a 3-star win" : "",
                    wins.c_str(), f.greedy.Format().c_str());
        std::fflush(stdout);
        if (Acceptable(f) && state.curve) {
            const double distance = levelplay::CurveDistance(f, *state.curve);
            const bool above = levelplay::AboveCurve(f, *state.curve);
            auto& held = above ? state.nearestAbove : state.nearest;
            if (!held || distance < held->distance) held = LevelState::Held{distance, state.trial, f};
            if (!above && std::abs(f.ColourRate() - state.curve->colour) * 100.0 <= levelplay::kNearPoints) {
                state.chosen = state.trial;
                state.chosenFigures = f;
                state.done = true;
            }
        } else if (Acceptable(f)) {
            state.chosen = state.trial;
            state.chosenFigures = f;
            state.done = true;
        } else if (Merit(f) > state.bestMerit) {
            state.bestMerit = Merit(f);
            state.best = state.trial;
            state.bestFigures = f;
        }
    }
    // With a curve, a level without a draw near it keeps the nearest that holds.
    for (auto& [gid, state] : levels) {
        if (state.chosen || !state.curve) continue;
        const auto& held = state.nearest ? state.nearest : state.nearestAbove;
        if (!held) continue;
        state.chosen = held->draw;
        state.chosenFigures = held->figures;
        std::printf("level %d: no draw within %.0f points of its curve (%s); draw %d is the nearest that holds%s\n", gid,
                    levelplay::kNearPoints, CurveText(*state.curve).c_str(), held->draw.attempt,
                    state.nearest ? "" : ", above the curve's ceiling");
    }
    // Current choices for the levels not played now: those of the file written
    // to (an earlier run may have changed it since this tool was built), else
    // the ones built in.
    std::map<int, PlayCheckedDraw> table;
    if (!writePath.empty()) table = ReadChoices(writePath);
    if (table.empty())
        for (const auto& draw : levelgen::DefaultPlayCheckedDraws()) table[draw.gid] = draw;
    std::vector<int> unacceptable;
    for (auto& [gid, state] : levels) {
        if (state.chosen) {
            table[gid] = *state.chosen;
        } else if (state.bestMerit > -2) {
            table[gid] = state.best;
            unacceptable.push_back(gid);
        } else {
            table.erase(gid);
            unacceptable.push_back(gid);
        }
    }
    std::vector<levelplay::LevelFigures> shipped;
    for (const auto& [gid, state] : levels) {
        if (state.chosen) shipped.push_back(state.chosenFigures);
        else if (state.bestMerit > -2) shipped.push_back(state.bestFigures);
    }
    // Of the levels checked now only: a run over some levels says little of a block.
    for (const auto& b : levelplay::Blocks(shipped))
        std::printf("checked levels of block %d-%d: greedy %.1f%%, colour %.1f%% of %d plays\n", b.first, b.last, b.GreedyPercent(),
                    b.ColourPercent(), b.colourPlays);
    std::string walls;
    for (int w : levelplay::Walls(shipped)) walls += " " + std::to_string(w);
    std::printf("walls among the checked levels:%s\n", walls.empty() ? " none" : walls.c_str());
    std::string steps;
    for (const auto& step : levelplay::Steps(levelplay::Blocks(shipped))) steps += " " + step + ";";
    std::printf("steps between their blocks:%s\n", steps.empty() ? " none" : steps.c_str());
    int moved = 0;
    for (const auto& [gid, state] : levels)
        if (state.chosen && state.chosen->attempt != 0) ++moved;
    std::printf("levels %d-%d checked (%zu): %d took a later draw than the first valid one; no acceptable draw: ", from, to, levels.size(), moved);
    if (unacceptable.empty()) std::printf("none\n");
    for (int gid : unacceptable) std::printf("%d ", gid);
    if (!unacceptable.empty()) std::printf("\n");

    if (!writePath.empty()) {
        std::string text =
            "// The draw of each level chosen by levelcheck (tools/levelplay): {gid, draw, row hash}.\n"
            "// Written by the tool; run it again when the recipe or the play changes.\n";
        char line[96];
        for (const auto& [gid, draw] : table) {
            std::snprintf(line, sizeof line, "{%d, %d, 0x%016llxULL},\n", gid, draw.attempt,
                          static_cast<unsigned long long>(draw.rowHash));
            text += line;
        }
        std::ofstream out(writePath, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::fprintf(stderr, "levelcheck: cannot write %s\n", writePath.c_str());
            return 3;
        }
        std::printf("wrote %zu choices to %s\n", table.size(), writePath.c_str());
        if (!curvePath.empty()) {
            // The chosen draws' plays replace their levels' in the shipped set's plays.
            for (const auto& [gid, state] : levels)
                if (state.chosen) curvePlays[gid] = state.chosenFigures;
            std::string plays;
            std::vector<levelplay::LevelFigures> whole;
            for (const auto& [gid, figures] : curvePlays) {
                whole.push_back(figures);
                plays += levelplay::PlayListLine(0, figures.greedy) + "\n";
                for (size_t p = 0; p < figures.colour.size(); ++p)
                    plays += levelplay::PlayListLine(static_cast<int>(p) + 1, figures.colour[p]) + "\n";
            }
            std::ofstream curveOut(curvePath, std::ios::binary | std::ios::trunc);
            curveOut << plays;
            if (!curveOut) {
                std::fprintf(stderr, "levelcheck: cannot write %s\n", curvePath.c_str());
                return 3;
            }
            std::printf("the shipped set's plays in %s (%zu levels):\n", curvePath.c_str(), whole.size());
            for (const auto& b : levelplay::Blocks(whole))
                std::printf("  block %d-%d: greedy %.1f%%, colour %.1f%% of %d plays\n", b.first, b.last, b.GreedyPercent(),
                            b.ColourPercent(), b.colourPlays);
            std::string allWalls;
            for (int w : levelplay::Walls(whole)) allWalls += " " + std::to_string(w);
            std::printf("  walls:%s\n", allWalls.empty() ? " none" : allWalls.c_str());
            std::string allSteps;
            for (const auto& step : levelplay::Steps(levelplay::Blocks(whole))) allSteps += " " + step + ";";
            std::printf("  steps:%s\n", allSteps.empty() ? " none" : allSteps.c_str());
        }
    }
    return unacceptable.empty() ? 0 : 1;
}
