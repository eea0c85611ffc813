#pragma once
// The generator of the default level set: 500 levels in 50 stages of ten.
//
// Everything is drawn from Pcg32 streams of one fixed seed, one stream per
// stage plan and one per level, so the set is the same byte for byte on every
// machine, and changing one level's recipe leaves the others alone.
//
// Shape of the set:
// - Stage 1 is ten Collect levels (free the bees) that teach the basics.
// - From stage 2 the tenth level of every stage is a Boss level; every stage
//   has two Plug levels (the first at level 11); Endless levels start at
//   level 31, one a stage, two from stage 15; honey-chip levels start at 292
//   and 296, then two a stage from stage 31. The rest are Collect levels.
// - Obstacles are brought in one by one on the levels whose stage tutorial
//   introduces something (the fly on level 8, the spider on 41, ...; see
//   FeatureSchedule) and then stay in the pool of later levels.
// - Difficulty rises with the level: three colours in stages 1-2, four from
//   stage 6 on; more rows, more goal pieces, more obstacles, fewer spare
//   moves and higher star thresholds.
// Every generated level passes ValidateLevel; a level whose draw does not is
// drawn again from the next stream.
//
// Which draw of a level ships is also decided by playing it: levelcheck
// (tools/levelplay) plays each valid draw with the greedy player and the
// colour player on the real play scene and keeps the first one both agree
// with (the first ten levels teach, no later level is a wall, the greedy
// player wins levels 1 to 50 and advances the goal of the rest; see
// tools/levelgen/README.md). Its choices are checked in as
// PlayCheckedDraws.inc, one line a level with the draw's number and a hash
// of the row that was played; the generator takes them as they stand and
// refuses to run (std::runtime_error) when a recorded draw is no longer the
// row that was played, so a change of the recipe asks for a new play check.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/LevelRecord.h"

namespace levelgen {

inline constexpr uint64_t kDefaultSeed = 0x4652494d504f3232ULL;
inline constexpr int kDefaultLevels = 500;
inline constexpr int kLevelsPerStage = 10;

// Something a level can hold beyond plain bubbles, introduced at a level.
enum class FeatureKind { Insect, Blocker, Overlay, Bomb };
struct Feature {
    int firstLevel;
    FeatureKind kind;
    int number;  // ObstacleType number (insects 1..18, blockers 41..46, overlays 47..49); 0 for bombs
    const char* name;
};
// In order of introduction.
const std::vector<Feature>& FeatureSchedule();

// What the generator meant with a level (for tests and the report).
struct LevelNotes {
    GameMode mode = GameMode::Collect;
    int colours = 0;
    int rows = 0;
    int obstacles = 0;
    int estimatedMoves = 0;     // moves a fair player needs, by the generator's rule of thumb
    int spareMovesPercent = 0;  // balls against that estimate
    std::string introduces;     // the feature this level introduces, if any
    int attempts = 1;           // draws it took to get a valid level
};

struct GeneratedLevel {
    LevelRow row;
    LevelNotes notes;
};

// A level's draw chosen by the play check.
struct PlayCheckedDraw {
    int gid = 0;
    int attempt = 0;       // the draw (stream) number
    uint64_t rowHash = 0;  // RowHash of the row that was played
};
// The checked-in choices for the default set (PlayCheckedDraws.inc), by gid.
const std::vector<PlayCheckedDraw>& DefaultPlayCheckedDraws();
// FNV-1a of the row's JSON line.
uint64_t RowHash(const LevelRow& row);
// Draws of a level tried before the generator gives up.
inline constexpr int kMaxDrawAttempts = 64;

// Draw `attempt` of level `gid` in a set of `levels`, when it passes
// ValidateLevel (nullopt when it does not).
std::optional<GeneratedLevel> DrawValidLevel(uint64_t seed, int gid, int levels, int attempt);

// The game mode planned for each level of a set (index gid - 1).
std::vector<GameMode> PlanModes(uint64_t seed, int levels);

// `levels` must be a multiple of 10 between 10 and 500. Throws
// std::runtime_error when some level cannot be drawn validly (a bug), or
// when a play-checked draw is invalid or not the row that was played. The
// default set (kDefaultSeed, 500 levels) takes DefaultPlayCheckedDraws();
// `draws` replaces them (an empty list: the first valid draw of every level).
std::vector<GeneratedLevel> GenerateLevelSet(uint64_t seed = kDefaultSeed, int levels = kDefaultLevels);
std::vector<GeneratedLevel> GenerateLevelSet(uint64_t seed, int levels, const std::vector<PlayCheckedDraw>& draws);

std::vector<LevelRow> RowsOf(const std::vector<GeneratedLevel>& levels);

// Generates the default set, checks it and writes its JSON to `path`
// atomically. False (with a log line) when the set fails its checks or the
// file cannot be written.
bool WriteDefaultLevelSet(const std::filesystem::path& path);

}  // namespace levelgen
