/*
 * Reads a level's mode first and then interprets the goal text by that mode. Problems are put in
 * the error member and nothing is thrown, so the caller has to check it before using the numbers.
 * Modes without a branch in Read pass with no count and no error.
 */
#include "level/records/LevelGoal.h"

#include "level/play/LevelNumbers.h"

namespace FZ2 {

namespace {

constexpr int kCollect = 1, kPlug = 2, kEndless = 3, kBoss = 4;

// Keeps empty parts and returns at least one: "a:" gives "a" and "", and an empty text gives one
// empty part. Read relies on this when it takes commaParts[0].
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Plug and Endless: the entries, their pot digits and the goal count.
void ReadHoleEntries(LevelGoal& goal, std::string_view text) {
    goal.holes = Split(text, ':');
    for (std::string& entry : goal.holes) {
        std::vector<std::string> parts = Split(entry, ',');
        // Has to come before the entry is cut down below. Example for Endless: "a1,3:a4,5" leaves
        // holes "1" and "4", count 5 and listedPots 0 and 3 set; an entry without a comma leaves
        // the count alone.
        if (parts.size() > 1) {
            goal.count = LevelNumbers::TryParseInt(parts[1]);
            if (!goal.count) {
                goal.error = "the goal count in \"" + std::string(text) + "\" is not a number";
                return;
            }
        }
        entry = entry.size() >= 2 ? entry.substr(1, 1) : std::string();
        if (goal.mode == kEndless && entry.size() == 1 && entry[0] >= '1' && entry[0] <= '5')
            goal.listedPots[static_cast<size_t>(entry[0] - '1')] = true;
    }
}

}  // namespace

LevelGoal LevelGoal::Read(std::string_view controller, std::string_view potCount) {
    LevelGoal goal;
    goal.mode = LevelNumbers::TryParseInt(controller);
    const std::vector<std::string> commaParts = Split(potCount, ',');
    if (!goal.mode) {
        goal.error = "the game mode \"" + std::string(controller) + "\" is not a number";
    } else if (*goal.mode == kCollect) {
        const size_t comma = potCount.find(',');
        // Both "12" and "3,12" give 12.
        goal.count = LevelNumbers::TryParseInt(comma == std::string_view::npos ? potCount : potCount.substr(comma + 1));
        if (!goal.count) goal.error = "the bee count \"" + std::string(potCount) + "\" is not a number";
    } else if (*goal.mode == kPlug || *goal.mode == kEndless) {
        ReadHoleEntries(goal, potCount);
    } else if (*goal.mode == kBoss) {
        auto attackMode = LevelNumbers::TryParseInt(commaParts[0]);
        auto attackCount = commaParts.size() >= 2 ? LevelNumbers::TryParseInt(commaParts[1]) : std::nullopt;
        if (attackMode && attackCount) {
            goal.bossAttackMode = *attackMode;
            goal.bossAttackCount = *attackCount;
        } else {
            goal.error = "the boss setting \"" + std::string(potCount) + "\" is not two numbers";
        }
    }
    if (goal.count && goal.error.empty())
        goal.countText = std::to_string(*goal.count);
    else
        goal.countText = commaParts.size() > 1 ? commaParts[1] : std::string(potCount);
    return goal;
}

}  // namespace FZ2
