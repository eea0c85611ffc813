/*
 * Carries one play's result between processes as a single line of text. From copies the run's
 * figures and tidies its log lines, Format writes a fixed sequence of labelled fields followed by
 * parts split off by '|', and Parse takes that text apart again. Format and Parse must change
 * together, because the fields are matched by position alone.
 */
#include "tools/levelplay/SurveyLine.h"

#include <algorithm>
#include <sstream>

namespace levelplay {

namespace {

// '|' separates the parts and a newline ends the line, so either one inside a message would break
// it up for Parse.
std::string Clean(std::string text) {
    for (char& c : text)
        if (c == '|' || c == '\n' || c == '\t') c = ' ';
    return text;
}

}  // namespace

SurveyLine SurveyLine::From(int gid, const RunResult& r) {
    SurveyLine line;
    line.gid = gid;
    line.built = r.built;
    line.decided = r.decided;
    line.won = r.won;
    line.hung = r.hung;
    line.mode = r.mode;
    line.shots = r.shots;
    line.movesLeft = r.movesLeft;
    line.goalDone = r.goalDone;
    line.goalTotal = r.goalTotal;
    line.frames = r.frames;
    line.moves = r.moves;
    line.stars = r.stars;
    line.score = r.score;
    line.hangState = r.hangState;
    // Compared after cleaning, so two messages that differ only in a replaced character count as
    // one.
    for (const auto& w : r.warnings) {
        std::string text = Clean(w);
        if (std::find(line.warnings.begin(), line.warnings.end(), text) == line.warnings.end())
            line.warnings.push_back(text);
    }
    if (!r.error.empty()) line.warnings.push_back(Clean(r.error));
    return line;
}

std::string SurveyLine::Format() const {
    std::ostringstream s;
    s << "level " << gid << " mode " << mode << ' '
      << (crashed ? "crashed" : hung ? "hung" : !built ? "unbuilt" : won ? "won" : decided ? "lost" : "undecided")
      << " shots " << shots << " left " << movesLeft << " goal " << goalDone << '/' << goalTotal << " frames " << frames
      << " moves " << moves << " stars " << stars << " score " << score;
    if (hung) s << " | hang: " << Clean(hangState);
    for (const auto& w : warnings) s << " | " << w;
    return s.str();
}

bool SurveyLine::Parse(const std::string& text, SurveyLine& line) {
    std::string head = text.substr(0, text.find('|'));
    std::istringstream s(head);
    std::string word, outcome, goal;
    line = {};
    // Labels land in word and are dropped unchecked. On failure line is left partly filled, so the
    // caller has to reset it.
    if (!(s >> word >> line.gid >> word >> line.mode >> outcome >> word >> line.shots >> word >> line.movesLeft >> word >> goal >> word >>
          line.frames >> word >> line.moves >> word >> line.stars >> word >> line.score))
        return false;
    line.crashed = outcome == "crashed";
    line.hung = outcome == "hung";
    line.built = outcome != "unbuilt" && !line.crashed;
    line.won = outcome == "won";
    line.decided = outcome == "won" || outcome == "lost";
    // "3/12" has its slash at 1, giving 3 done of 12.
    const auto slash = goal.find('/');
    if (slash == std::string::npos) return false;
    line.goalDone = std::atoi(goal.substr(0, slash).c_str());
    line.goalTotal = std::atoi(goal.substr(slash + 1).c_str());
    size_t at = text.find('|');
    while (at != std::string::npos) {
        const size_t end = text.find('|', at + 1);
        std::string part = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        while (!part.empty() && (part.front() == ' ')) part.erase(part.begin());
        while (!part.empty() && (part.back() == ' ' || part.back() == '\n')) part.pop_back();
        if (part.rfind("hang: ", 0) == 0) line.hangState = part.substr(6);
        else if (!part.empty()) line.warnings.push_back(part);
        at = end;
    }
    return true;
}

}  // namespace levelplay
