#pragma once
// LevelOutcome: how one level ended, made once when the level is decided.
//
// The clear manager makes it (a win when the goal is done above the first
// star, a loss on score, on moves or by quitting) and hands it on to be
// applied once: a won level's result is written and the level-end report
// ("ge") queued. The codes are named here; the game-data command turns them
// into the texts the game server reads, and nothing else does.
#include <string>

namespace FZ2 {

enum class LevelResult { Lost = 0, Won = 1 };

enum class LevelEndReason { Cleared = 1, Quit = 2, LowScore = 3, OutOfMoves = 4 };

struct LevelOutcome {
    int level = 0;
    LevelResult result = LevelResult::Lost;
    LevelEndReason reason = LevelEndReason::Quit;
    int score = 0;
    int stars = 0;
    // The launcher's moves left when the level ended (pet balls not included).
    int moves = 0;
    // The level was the player's headmost level when it was decided (the
    // world map's arrival and the level advance depend on it).
    bool headmost = false;

    bool Won() const { return result == LevelResult::Won; }

    static LevelOutcome Win(int level, int score, int stars, int moves, bool headmost) {
        return {level, LevelResult::Won, LevelEndReason::Cleared, score, stars, moves, headmost};
    }
    static LevelOutcome Loss(int level, LevelEndReason reason, int score, int moves) {
        return {level, LevelResult::Lost, reason, score, 0, moves, false};
    }

    // For log lines: "level 12 won (cleared), score 4500, 3 stars, 2 moves left".
    std::string Describe() const {
        static constexpr const char* kReasons[] = {"", "cleared", "quit", "low score", "out of moves"};
        const int r = static_cast<int>(reason);
        return "level " + std::to_string(level) + (Won() ? " won (" : " lost (") + (r >= 1 && r <= 4 ? kReasons[r] : "?") +
               "), score " + std::to_string(score) + ", " + std::to_string(stars) + " stars, " +
               std::to_string(moves) + " moves left";
    }
};

}  // namespace FZ2
