#pragma once
// One level's survey result as one line of text (passed from the process
// that played it to the survey).
#include <string>
#include <vector>

#include "tools/levelplay/LevelRun.h"

namespace levelplay {

struct SurveyLine {
    int gid = 0;
    bool built = false, decided = false, won = false, hung = false, crashed = false;
    int mode = 0, shots = 0, movesLeft = 0, goalDone = 0, goalTotal = 0, moves = 0, stars = 0, score = 0;
    long long frames = 0;
    std::string hangState;
    std::vector<std::string> warnings;  // distinct lines

    static SurveyLine From(int gid, const RunResult& r);
    // "level 18 mode 1 won shots 23 left 9 goal 4/4 frames 5123 moves 32 stars 2 score 5400 | warning | ..."
    std::string Format() const;
    static bool Parse(const std::string& text, SurveyLine& line);
};

}  // namespace levelplay
