/*
 * Turns the results of both players into verdicts on a level set. Each level's plays sit in one
 * LevelFigures; NeighbourWindow gives Walls and CurveAt the same neighbours, and Blocks gives
 * Steps and CurveAt the same 50-level rates. AboveCurve and CurveDistance then compare a draw with
 * the point CurveAt returns. PlayListLine and ReadPlayList write and read the same text form, so a
 * change to one needs the other.
 */
#include "tools/levelplay/CurveRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <set>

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

// Returns the first fault found: broken plays of either player come first, at any level, and the
// win counts are looked at only for teaching levels.
std::string LevelFigures::OwnFault() const {
    auto broken = [](const SurveyLine& l) { return l.crashed || l.hung || !l.built; };
    if (broken(greedy)) return "the greedy play " + greedy.Format();
    for (const SurveyLine& l : colour)
        if (broken(l)) return "a colour play " + l.Format();
    if (gid > kTeachingLevels) return {};
    const int plays = static_cast<int>(colour.size());
    // Whole numbers avoid rounding at the limit: 9 wins of 10 gives 90 < 90 and passes, 8 gives 80
    // < 90 and fails.
    if (ColourWins() * 10 < plays * 9)
        return "the colour player won " + std::to_string(ColourWins()) + " of " + std::to_string(plays);
    if (ColourThreeStars()) return "a colour win had 3 stars";
    // With 30 moves, a win in 9 shots is a fault (27 < 30) and a win in 10 is not.
    if (greedy.won && greedy.shots * 3 < greedy.moves)
        return "the greedy player won in " + std::to_string(greedy.shots) + " of " + std::to_string(greedy.moves) +
               " moves";
    return {};
}

// 1009 and 7919 are both prime, so two plays of different levels cannot share a seed while the
// play index stays below 1009.
uint32_t ColourSeed(int gid, int index) { return 0x9e3779b9u ^ static_cast<uint32_t>(gid * 1009 + index * 7919 + 1); }

RunLimits PlayOf(int gid, int play, RunLimits limits) {
    if (play > 0) {
        limits.player = Player::Colour;
        limits.colourSeed = ColourSeed(gid, play - 1);
    }
    return limits;
}

// With 100 levels, index 2 first gives 0..7 and is widened to 0..10; index 97 gives 92..99 and
// becomes 89..99. A range of fewer than eleven levels is returned whole.
std::pair<size_t, size_t> NeighbourWindow(size_t count, size_t i) {
    // Ten neighbours, five each side, the window moved inwards at the ends.
    const long n = static_cast<long>(count), at = static_cast<long>(i);
    long lo = std::max(0L, at - 5), hi = std::min(n - 1, at + 5);
    if (hi - lo < 10) {
        if (lo == 0) hi = std::min(n - 1, 10L);
        else lo = std::max(0L, hi - 10);
    }
    return {static_cast<size_t>(lo), static_cast<size_t>(hi)};
}

std::vector<int> Walls(const std::vector<LevelFigures>& levels) {
    std::vector<int> walls;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].gid <= kTeachingLevels || levels[i].ColourWins() > 0) continue;
        const auto [lo, hi] = NeighbourWindow(levels.size(), i);
        // Counted in whole plays, so that 60% is 60% and not a rounding short of it.
        long wins = 0, plays = 0;
        for (size_t j = lo; j <= hi; ++j)
            if (j != i) {
                wins += levels[j].ColourWins();
                plays += static_cast<long>(levels[j].colour.size());
            }
        // Ten neighbours with 60 wins in 100 plays give 6000 >= 6000, so exactly 60% already makes
        // a wall. Without neighbour plays there is nothing to compare with.
        if (plays > 0 && wins * 100 >= plays * kWallNeighbourPercent) walls.push_back(levels[i].gid);
    }
    return walls;
}

// Looks only at the last block made, so the levels must come sorted by gid; otherwise one block
// would appear several times.
std::vector<BlockFigures> Blocks(const std::vector<LevelFigures>& levels) {
    std::vector<BlockFigures> blocks;
    for (const LevelFigures& l : levels) {
        // Integer division finds the block's first level: gid 50 gives 49 / 50 * 50 + 1 = 1, gid
        // 51 gives 51.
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

// Curves are rates and kCeilingPoints is in percent points, hence the division. A curve of 0.5 has
// its ceiling at 0.9; one of 0.7 gets 1.1, which no rate can exceed.
CurvePoint SmoothCurve(double colour, double greedy) {
    return {colour, greedy, colour + kCeilingPoints / 100.0, greedy + kCeilingPoints / 100.0};
}

CurvePoint CurveAt(const std::vector<LevelFigures>& levels, size_t i) {
    const auto [lo, hi] = NeighbourWindow(levels.size(), i);
    long colourWins = 0, colourPlays = 0, greedyWins = 0, neighbours = 0;
    for (size_t j = lo; j <= hi; ++j)
        if (j != i) {
            colourWins += levels[j].ColourWins();
            colourPlays += static_cast<long>(levels[j].colour.size());
            greedyWins += levels[j].greedy.won;
            ++neighbours;
        }
    // The colour rate is counted over plays, the greedy rate over levels, since the greedy player
    // has one play in each.
    CurvePoint curve = SmoothCurve(colourPlays ? static_cast<double>(colourWins) / static_cast<double>(colourPlays) : 0.0,
                                   neighbours ? static_cast<double>(greedyWins) / static_cast<double>(neighbours) : 0.0);
    // In a step block the block before sets the height, and the curve is the ceiling.
    const auto blocks = Blocks(levels);
    const int first = (levels[i].gid - 1) / kBlock * kBlock + 1;
    for (size_t b = 1; b < blocks.size(); ++b) {
        // Only the block directly before in numbering sets a height; the first block, or one after
        // a gap, keeps the smooth curve.
        if (blocks[b].first != first || blocks[b - 1].first != first - kBlock) continue;
        const double colourBefore = blocks[b - 1].ColourPercent(), greedyBefore = blocks[b - 1].GreedyPercent();
        // If the block before is at 40%, this one at 52% and the neighbours give 0.55, curve and
        // ceiling both become 0.40. The smaller value is taken, so a step cannot raise the curve.
        if (blocks[b].ColourPercent() - colourBefore > kStepPoints)
            curve.colour = curve.colourCeiling = std::min(curve.colour, colourBefore / 100.0);
        if (blocks[b].GreedyPercent() - greedyBefore > kStepPoints)
            curve.greedy = curve.greedyCeiling = std::min(curve.greedy, greedyBefore / 100.0);
    }
    return curve;
}

bool AboveCurve(const LevelFigures& draw, const CurvePoint& curve) {
    // A hair of slack: the ceilings are sums of rates counted in whole plays.
    constexpr double kSlack = 1e-9;
    // The greedy player's single play counts as 1 or 0, so a greedy win is too easy as soon as its
    // ceiling lies below 1, while a loss cannot exceed a ceiling.
    return draw.ColourRate() > curve.colourCeiling + kSlack || (draw.greedy.won ? 1.0 : 0.0) > curve.greedyCeiling + kSlack;
}

double CurveDistance(const LevelFigures& draw, const CurvePoint& curve) {
    return std::abs(draw.ColourRate() - curve.colour) + std::abs((draw.greedy.won ? 1.0 : 0.0) - curve.greedy);
}

std::string PlayListLine(int play, const SurveyLine& line) {
    return (play == 0 ? std::string("greedy ") : "colour " + std::to_string(play) + " ") + line.Format();
}

std::map<int, LevelFigures> ReadPlayList(std::istream& in, int colourPlays) {
    std::map<int, LevelFigures> levels;
    std::map<int, std::set<int>> seen;  // plays that came back, to leave out the levels a cut-short run did not finish
    for (std::string text; std::getline(in, text);) {
        int play = 0;
        std::string rest;
        if (text.rfind("greedy ", 0) == 0) {
            rest = text.substr(7);
        } else if (text.rfind("colour ", 0) == 0) {
            play = std::atoi(text.c_str() + 7);
            const size_t at = text.find(' ', 7);
            // atoi gives 0 for text that is no number, so such lines are dropped here together
            // with play numbers out of range.
            if (play <= 0 || play > colourPlays || at == std::string::npos) continue;
            rest = text.substr(at + 1);
        } else {
            continue;
        }
        SurveyLine line;
        if (!SurveyLine::Parse(rest, line)) continue;
        LevelFigures& f = levels[line.gid];
        f.gid = line.gid;
        // Every line resizes to the same length, so plays already stored for this level stay in
        // place.
        f.colour.resize(static_cast<size_t>(colourPlays));
        if (play == 0) f.greedy = line;
        else f.colour[static_cast<size_t>(play - 1)] = line;
        // A set counts a repeated play once, so duplicates cannot make an incomplete level look
        // complete.
        seen[line.gid].insert(play);
    }
    for (auto it = levels.begin(); it != levels.end();)
        it = seen[it->first].size() == static_cast<size_t>(colourPlays) + 1 ? std::next(it) : levels.erase(it);
    return levels;
}

}  // namespace levelplay
