#pragma once
// One level played to its end by one of the players on the real play scene,
// headless: a fresh save store in a temporary folder, a fresh play state and
// registry, the row copied in as the level-start button copies it, and a
// frame limit, so a level that never ends is reported as hung instead of
// being waited for.
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/GameTables.h"

namespace levelplay {

// Who plays: the greedy player (GreedyPlayer.h) or the colour player
// (ColourPlayer.h, seeded by RunLimits::colourSeed).
enum class Player { Greedy, Colour };

struct RunLimits {
    Player player = Player::Greedy;
    uint32_t colourSeed = 1;              // the colour player's own random draws
    int maxShots = 200;
    long long maxFrames = 60LL * 60 * 30;  // 30 minutes of play at 60 fps
    int readyFrames = 60 * 120;           // a turn that takes longer than 2 minutes is a hang
    uint32_t boardSeed = 20261226;        // the board's random draws (colours of new bubbles, insects)
    uint32_t randomAimSeed = 0;           // not 0: aim at one of the traced angles at random (a stress run)
};

struct RunResult {
    bool built = false;    // the scene booted and the field was built
    bool decided = false;  // SUCCESS or FAILED reached
    bool won = false;
    bool hung = false;     // the frame limit passed first
    int mode = 0;          // the level's game mode (controller)
    int shots = 0;
    int movesLeft = 0;     // moves left when the level was decided
    int moves = 0;         // the level's moves at its first turn
    int stars = 0;         // stars of a win, once the end bonus has been counted
    int score = 0;         // the score then (a loss: when it was decided)
    int goalTotal = 0;
    int goalDone = 0;      // goal pieces gathered (progress towards the goal)
    long long frames = 0;
    std::string error;               // why the level could not be played
    std::vector<std::string> warnings;  // warning and error lines of the log
    std::string hangState;           // play state when it hung
    std::string gridMismatch;        // the first turn after which the live grid's cells disagreed with their bubbles
};

// Plays `row` as level row.gid. Uses the build's packed assets for art and
// tables (`assetsDir`); the save store lives in a fresh folder under the
// temporary folder and is removed again.
RunResult PlayRow(const Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM& row, const std::string& assetsDir,
                  const RunLimits& limits = {});

// Plays level `gid` of the level table packed in `assetsDir`.
RunResult PlayPackedLevel(int gid, const std::string& assetsDir, const RunLimits& limits = {});

}  // namespace levelplay
