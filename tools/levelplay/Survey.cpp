// levelsurvey: plays every level of the packed level table with the greedy
// player, each level in a process of its own (a crash or a hang stays in
// it), several at a time, and prints the wins per game mode and per block of
// 50 levels, the levels without any goal progress, the hung ones and the
// levels whose play logged a warning or an error.
//
//   levelsurvey [--jobs N] [--from A] [--to B] [--list] [--assets DIR] [--board-seed S] [--random-aim S]
//
// Exit code 0 when no level hung or crashed; 1 otherwise.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelplay/ChildPool.h"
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

}  // namespace

int main(int argc, char** argv) {
    int jobs = 4, from = 1, to = 500;
    levelplay::RunLimits limits;
    bool list = false;
    std::string assets = std::string(FRIMPO_BINARY_DIR) + "/assets";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--jobs") jobs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--from") from = std::atoi(next().c_str());
        else if (a == "--to") to = std::atoi(next().c_str());
        else if (a == "--list") list = true;
        else if (a == "--random-aim") limits.randomAimSeed = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
        else if (a == "--board-seed") limits.boardSeed = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
        else if (a == "--assets") assets = next();
        else {
            std::fprintf(stderr, "usage: levelsurvey [--jobs N] [--from A] [--to B] [--list] [--assets DIR] [--board-seed S] [--random-aim S]\n");
            return 2;
        }
    }
    std::vector<levelplay::SurveyLine> results;
    levelplay::ChildPool pool(jobs);
    int nextGid = from;
    while (nextGid <= to || !pool.Empty()) {
        while (nextGid <= to && !pool.Full()) {
            const int gid = nextGid++;
            pool.Start(gid, [gid, &assets, &limits] {
                return levelplay::SurveyLine::From(gid, levelplay::PlayPackedLevel(gid, assets, limits)).Format();
            });
        }
        const auto done = pool.WaitOne();
        levelplay::SurveyLine line;
        if (!done.ok || !levelplay::SurveyLine::Parse(done.text, line)) {
            line = {};
            line.gid = static_cast<int>(done.tag);
            if (done.timedOut) {
                line.hung = true;
                line.built = true;
                line.hangState = "still running after the wall-clock limit";
            } else {
                line.crashed = true;
            }
        }
        if (list) {
            std::printf("%s\n", line.Format().c_str());
            std::fflush(stdout);
        }
        results.push_back(line);
    }
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.gid < b.gid; });

    std::map<int, std::pair<int, int>> byMode;   // mode -> wins, levels
    std::map<int, std::pair<int, int>> byBlock;  // first level of the block -> wins, levels
    std::vector<int> noProgress, hung, crashed, unbuilt;
    std::map<std::string, std::vector<int>> warnings;
    for (const auto& r : results) {
        auto& m = byMode[r.mode];
        m.first += r.won;
        ++m.second;
        auto& b = byBlock[(r.gid - 1) / 50 * 50 + 1];
        b.first += r.won;
        ++b.second;
        if (r.crashed) crashed.push_back(r.gid);
        else if (r.hung) hung.push_back(r.gid);
        else if (!r.built) unbuilt.push_back(r.gid);
        if (!r.crashed && !r.won && r.goalDone == 0) noProgress.push_back(r.gid);
        for (const auto& w : r.warnings) warnings[w].push_back(r.gid);
    }
    auto joined = [](const std::vector<int>& v) {
        std::ostringstream s;
        for (size_t i = 0; i < v.size(); ++i) s << (i ? " " : "") << v[i];
        return v.empty() ? std::string("none") : s.str();
    };
    int wins = 0;
    for (const auto& r : results) wins += r.won;
    std::printf("levels %d-%d played by the greedy player: %d won of %zu\n", from, to, wins, results.size());
    std::printf("wins per game mode:\n");
    for (const auto& [mode, v] : byMode) std::printf("  %-10s %3d of %3d\n", ModeName(mode), v.first, v.second);
    std::printf("wins per block of 50:\n");
    for (const auto& [first, v] : byBlock) std::printf("  %3d-%3d    %3d of %3d\n", first, first + 49, v.first, v.second);
    std::printf("lost without goal progress: %s\n", joined(noProgress).c_str());
    std::printf("hung (frame limit): %s\n", joined(hung).c_str());
    std::printf("crashed: %s\n", joined(crashed).c_str());
    std::printf("not built: %s\n", joined(unbuilt).c_str());
    for (const auto& [text, gids] : warnings)
        std::printf("logged \"%s\": %s\n", text.c_str(), joined(gids).c_str());
    return hung.empty() && crashed.empty() ? 0 : 1;
}
