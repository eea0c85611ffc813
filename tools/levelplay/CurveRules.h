#pragma once
// What makes a level set's difficulty curve fair, measured with both
// players: the greedy player's one play and the colour player's seeded
// plays of each level. The survey prints these figures; the play check
// keeps a draw only when they hold.
//
// - The first ten levels teach: the colour player wins at least 9 of its
//   plays in 10, never with three stars (the stars must stay something to
//   aim for), and the greedy player does not win in under a third of the
//   level's moves (the level asks for a few deliberate shots).
// - A wall: from level 11 on, a level the colour player never wins while its
//   ten neighbours (five each side, moved inwards at the ends of the
//   range) are won in 60% of its plays or more.
// - A step: a block of 50 levels easier than the block before it by more
//   than 5 points of won plays, for either player.
// - A level's curve: the rate at which each player wins its ten neighbours.
//   A draw far above its curve (by more than kCeilingPoints for either
//   player) is too easy for its place. Where the level's block is a step for
//   a player, that player's curve is no higher than the block before's rate
//   and the ceiling is the curve itself (the block must come down to follow
//   the one before). The play check takes a harder valid draw instead of one
//   above its ceiling, and of the draws that hold keeps the one nearest the
//   curve.
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelplay/LevelRun.h"
#include "tools/levelplay/SurveyLine.h"

namespace levelplay {

inline constexpr int kColourPlays = 10;
inline constexpr int kTeachingLevels = 10;
inline constexpr int kBlock = 50;
inline constexpr int kWallNeighbourPercent = 60;
inline constexpr double kStepPoints = 5.0;
inline constexpr double kCeilingPoints = 40.0;
// A draw this near its curve (colour player, either side) is kept at once.
inline constexpr double kNearPoints = 15.0;

struct LevelFigures {
    int gid = 0;
    SurveyLine greedy;
    std::vector<SurveyLine> colour;

    int ColourWins() const;
    double ColourRate() const;  // 0..1 (0 without plays)
    bool ColourThreeStars() const;
    // Why this level fails its place in the curve on its own (empty when it
    // holds): a hang or crash of either player, and for the first ten levels
    // the teaching rules above.
    std::string OwnFault() const;
};

// The colour player's seed for a level's play `index` (0-based): different
// plays for every level, the same ones every run.
uint32_t ColourSeed(int gid, int index);

// The limits of a level's play `play` in a measure of both players: play 0
// is the greedy player's, plays 1..N the colour player's with ColourSeed.
RunLimits PlayOf(int gid, int play, RunLimits limits = {});

// The neighbours of levels[i] of a range of `count` levels, as the first
// and last index (ten neighbours: five each side, the window moved inwards
// at the ends of the range; levels[i] itself is inside and not counted).
std::pair<size_t, size_t> NeighbourWindow(size_t count, size_t i);

// Walls in `levels` (sorted by gid, one entry a level).
std::vector<int> Walls(const std::vector<LevelFigures>& levels);

struct BlockFigures {
    int first = 0, last = 0;
    int levels = 0, greedyWins = 0, colourWins = 0, colourPlays = 0;
    double GreedyPercent() const { return levels ? 100.0 * greedyWins / levels : 0; }
    double ColourPercent() const { return colourPlays ? 100.0 * colourWins / colourPlays : 0; }
};
std::vector<BlockFigures> Blocks(const std::vector<LevelFigures>& levels);
// Blocks easier than the block before by more than kStepPoints, with which
// player and how much ("201-250: colour +7.4").
std::vector<std::string> Steps(const std::vector<BlockFigures>& blocks);

// Where a level's draw should lie, as the rate (0..1) at which each player
// wins, and the rates above which it is too easy (see the top of this file).
struct CurvePoint {
    double colour = 0, greedy = 0;
    double colourCeiling = 0, greedyCeiling = 0;
};
// A curve away from any step: each ceiling kCeilingPoints above the curve.
CurvePoint SmoothCurve(double colour, double greedy);
CurvePoint CurveAt(const std::vector<LevelFigures>& levels, size_t i);
// Above the ceiling for either player (a greedy win counts as 100%, a loss
// as 0%).
bool AboveCurve(const LevelFigures& draw, const CurvePoint& curve);
// How far a draw lies from its curve, both players' distances added (0..2).
double CurveDistance(const LevelFigures& draw, const CurvePoint& curve);

// A survey's play list (levelsurvey --list): "greedy <line>" for play 0,
// "colour <n> <line>" for the colour player's play n.
std::string PlayListLine(int play, const SurveyLine& line);
// The levels of such a list whose `colourPlays` + 1 plays are all there
// (a run cut short leaves some out); later lines replace earlier ones.
std::map<int, LevelFigures> ReadPlayList(std::istream& in, int colourPlays);

}  // namespace levelplay
