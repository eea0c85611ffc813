#include "tools/levelplay/CurveRules.h"

#include <algorithm>
#include <cstdio>

namespace levelplay {

int LevelFigures::ColourWins() const {
    return static_cast<int>(std::count_if(colour.begin(), colour.end(), [](const SurveyLine& l) { return l.won; }));
}

double LevelFigures::ColourRate() const {
    return colour.empty() ? 0.0 : static_cast<double>(ColourWins()) / static_cast<double>(colour.size());
}

bool LevelFigures::ColourThreeStars() const {
    return std::any_of(colour.begin(), colour.end(), [](const SurveyLine& l) { return l.won && l.stars >= 3; });
}

std::string LevelFigures::OwnFault() const {
    auto broken = [](const SurveyLine& l) { return l.crashed || l.hung || !l.built; };
    if (broken(greedy)) return "the greedy play " + greedy.Format();
    for (const SurveyLine& l : colour)
        if (broken(l)) return "a colour play " + l.Format();
    if (gid > kTeachingLevels) return {};
    const int plays = static_cast<int>(colour.size());
    if (ColourWins() * 10 < plays * 9)
        return "the colour player won " + std::to_string(ColourWins()) + " of " + std::to_string(plays);
    if (ColourThreeStars()) return "a colour win had 3 stars";
    if (greedy.won && greedy.shots * 3 < greedy.moves)
        return "the greedy player won in " + std::to_string(greedy.shots) + " of " + std::to_string(greedy.moves) +
               " moves";
    return {};
}

uint32_t ColourSeed(int gid, int index) { return 0x9e3779b9u ^ static_cast<uint32_t>(gid * 1009 + index * 7919 + 1); }

RunLimits PlayOf(int gid, int play, RunLimits limits) {
    if (play > 0) {
        limits.player = Player::Colour;
        limits.colourSeed = ColourSeed(gid, play - 1);
    }
    return limits;
}

std::vector<int> Walls(const std::vector<LevelFigures>& levels) {
    std::vector<int> walls;
    const int n = static_cast<int>(levels.size());
    for (int i = 0; i < n; ++i) {
        if (levels[static_cast<size_t>(i)].gid <= kTeachingLevels || levels[static_cast<size_t>(i)].ColourWins() > 0)
            continue;
        // Ten neighbours, five each side, the window moved inwards at the ends.
        int lo = std::max(0, i - 5), hi = std::min(n - 1, i + 5);
        if (hi - lo < 10) {
            if (lo == 0) hi = std::min(n - 1, 10);
            else lo = std::max(0, hi - 10);
        }
        // Counted in whole plays, so that 60% is 60% and not a rounding short of it.
        long wins = 0, plays = 0;
        for (int j = lo; j <= hi; ++j)
            if (j != i) {
                wins += levels[static_cast<size_t>(j)].ColourWins();
                plays += static_cast<long>(levels[static_cast<size_t>(j)].colour.size());
            }
        if (plays > 0 && wins * 100 >= plays * kWallNeighbourPercent) walls.push_back(levels[static_cast<size_t>(i)].gid);
    }
    return walls;
}

std::vector<BlockFigures> Blocks(const std::vector<LevelFigures>& levels) {
    std::vector<BlockFigures> blocks;
    for (const LevelFigures& l : levels) {
        const int first = (l.gid - 1) / kBlock * kBlock + 1;
        if (blocks.empty() || blocks.back().first != first) blocks.push_back({first, first + kBlock - 1});
        BlockFigures& b = blocks.back();
        ++b.levels;
        b.greedyWins += l.greedy.won;
        b.colourWins += l.ColourWins();
        b.colourPlays += static_cast<int>(l.colour.size());
    }
    return blocks;
}

std::vector<std::string> Steps(const std::vector<BlockFigures>& blocks) {
    std::vector<std::string> steps;
    char text[96];
    for (size_t i = 1; i < blocks.size(); ++i) {
        const double greedy = blocks[i].GreedyPercent() - blocks[i - 1].GreedyPercent();
        const double colour = blocks[i].ColourPercent() - blocks[i - 1].ColourPercent();
        if (greedy > kStepPoints) {
            std::snprintf(text, sizeof text, "%d-%d: greedy +%.1f", blocks[i].first, blocks[i].last, greedy);
            steps.emplace_back(text);
        }
        if (colour > kStepPoints) {
            std::snprintf(text, sizeof text, "%d-%d: colour +%.1f", blocks[i].first, blocks[i].last, colour);
            steps.emplace_back(text);
        }
    }
    return steps;
}

}  // namespace levelplay
