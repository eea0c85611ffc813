// levelcheck: chooses which draw of each generated level ships, by playing
// it. For every level it plays the generator's valid draws in order with the
// greedy player on the real play scene (each play in a process of its own,
// with a frame limit) and keeps the first draw that player wins (levels 1 to
// 50, with a third of the moves to spare: a new player meets no wall) or at
// least advances the goal of (later levels), without a hang. The choices are written as the generator's
// PlayCheckedDraws.inc; levels not checked (outside --from/--to, or not in
// --levels) keep their current choice.
//
//   levelcheck [--jobs N] [--from A] [--to B] [--levels A,B,...] [--write tools/levelgen/PlayCheckedDraws.inc]
//
// Without --write it only prints what it would choose. Exit code 1 when a
// level has no acceptable draw (its best draw is kept and named).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelplay/ChildPool.h"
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

// Levels 1 to 50 must be won with a third of the moves to spare, so that a
// player weaker than the greedy one meets no wall there either; later levels
// must let the greedy player advance the goal.
bool Acceptable(int gid, const levelplay::SurveyLine& line, int balls) {
    if (line.crashed || line.hung || !line.built || !line.decided) return false;
    if (gid <= kWinRequiredUpTo) return line.won && line.movesLeft * 3 >= balls;
    return line.won || line.goalDone > 0;
}

// How good a rejected draw is, for when none is acceptable.
double Merit(const levelplay::SurveyLine& line) {
    if (line.crashed || line.hung || !line.built) return -1;
    return (line.won ? 1000.0 + line.movesLeft : 0.0) +
           (line.goalTotal > 0 ? 100.0 * line.goalDone / line.goalTotal : 0.0);
}

struct LevelState {
    int gid = 0;
    int nextAttempt = 0;
    bool done = false;
    std::optional<PlayCheckedDraw> chosen;
    levelplay::SurveyLine chosenLine;
    double bestMerit = -2;
    PlayCheckedDraw best;
    levelplay::SurveyLine bestLine;
    int played = 0;
};

// The next valid draw of a level at or after `attempt`.
std::optional<std::pair<int, GeneratedLevel>> NextDraw(int gid, int attempt) {
    for (; attempt < levelgen::kMaxDrawAttempts; ++attempt)
        if (auto level = levelgen::DrawValidLevel(levelgen::kDefaultSeed, gid, levelgen::kDefaultLevels, attempt))
            return std::make_pair(attempt, std::move(*level));
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    int jobs = 4, from = 1, to = levelgen::kDefaultLevels;
    std::string writePath;
    std::vector<int> only;
    std::string assets = std::string(FRIMPO_BINARY_DIR) + "/assets";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--jobs") jobs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--from") from = std::atoi(next().c_str());
        else if (a == "--to") to = std::atoi(next().c_str());
        else if (a == "--write") writePath = next();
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
            std::fprintf(stderr, "usage: levelcheck [--jobs N] [--from A] [--to B] [--levels A,B,...] [--write FILE] [--assets DIR]\n");
            return 2;
        }
    }
    from = std::max(1, from);
    to = std::min(levelgen::kDefaultLevels, to);

    std::map<int, LevelState> levels;
    for (int gid = from; gid <= to; ++gid)
        if (only.empty() || std::find(only.begin(), only.end(), gid) != only.end()) levels[gid].gid = gid;
    levelplay::ChildPool pool(jobs);
    std::map<long, std::pair<int, PlayCheckedDraw>> inFlight;  // tag -> gid, draw
    std::map<long, int> ballsOf;                                // tag -> the draw's move budget
    long nextTag = 1;
    auto pending = [&] {
        for (auto& [gid, state] : levels)
            if (!state.done && inFlight.end() == std::find_if(inFlight.begin(), inFlight.end(), [&](const auto& f) {
                    return f.second.first == gid;
                }))
                return &state;
        return static_cast<LevelState*>(nullptr);
    };
    for (;;) {
        while (!pool.Full()) {
            LevelState* state = pending();
            if (!state) break;
            auto draw = NextDraw(state->gid, state->nextAttempt);
            if (!draw) {
                state->done = true;
                continue;
            }
            state->nextAttempt = draw->first + 1;
            const PlayCheckedDraw record{state->gid, draw->first, levelgen::RowHash(draw->second.row)};
            const auto row = ToTableRow(draw->second.row);
            const long tag = nextTag++;
            inFlight[tag] = {state->gid, record};
            ballsOf[tag] = std::atoi(draw->second.row.balls.c_str());
            pool.Start(tag, [row, &assets] {
                return levelplay::SurveyLine::From(row.gid, levelplay::PlayRow(row, assets)).Format();
            });
        }
        if (pool.Empty()) break;
        const auto done = pool.WaitOne();
        const auto [gid, record] = inFlight[done.tag];
        const int balls = ballsOf[done.tag];
        inFlight.erase(done.tag);
        ballsOf.erase(done.tag);
        LevelState& state = levels[gid];
        levelplay::SurveyLine line;
        if (!done.ok || !levelplay::SurveyLine::Parse(done.text, line)) {
            line = {};
            line.gid = gid;
            line.crashed = !done.timedOut;
            line.hung = done.timedOut;
        }
        ++state.played;
        std::printf("level %d draw %d: %s\n", gid, record.attempt, line.Format().c_str());
        std::fflush(stdout);
        if (Acceptable(gid, line, balls)) {
            state.chosen = record;
            state.chosenLine = line;
            state.done = true;
        } else if (Merit(line) > state.bestMerit) {
            state.bestMerit = Merit(line);
            state.best = record;
            state.bestLine = line;
        }
    }

    // Current choices for the levels not played now.
    std::map<int, PlayCheckedDraw> table;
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
    }
    return unacceptable.empty() ? 0 : 1;
}
