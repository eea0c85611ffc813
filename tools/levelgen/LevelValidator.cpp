/*
 * Checks a level row before it ships and gathers facts about it in the same pass. Analyse does the
 * work for both DescribeLevel, which keeps the facts, and ValidateLevel, which keeps the problems;
 * ValidateLevelSet adds checks on count and numbering. Analyse reads the plain fields first, then
 * the map, then the goal, since later checks combine what earlier ones found. Problems are
 * collected rather than stopping at the first, but an unreadable map or mode ends the pass early.
 * The colour check replays the seed arithmetic for each possible outcome of the random draws
 * instead of sampling some.
 */
#include "tools/levelgen/LevelValidator.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string_view>

namespace levelgen {

namespace {

// Accepts digits only, so signs, blanks and empty text give nullopt, while leading zeros pass
// ("007" is 7). The limit of nine digits keeps the result at 999999999 or less, which fits a
// 32-bit int.
std::optional<int> ParseCount(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // The copy is needed because atoi reads up to a terminating zero, which a string_view does not
    // promise.
    return std::atoi(std::string(text).c_str());
}

// Empty parts are kept: "1,,2" gives three parts and "" gives one empty part. The result therefore
// has at least one element, which callers rely on when they use back(). The parts are views into
// the given text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Where(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Reduces a cell to its general form, so that cells differing only in colour count as one form in
// facts.forms. A plug is cut down to ":P", while other types keep their full text.
std::string FormOf(const MapCell& cell) {
    switch (cell.kind) {
        case CellKind::Colour:
        case CellKind::Cluster: {
            std::string form = cell.kind == CellKind::Colour ? "N" : "C";
            if (cell.hasType) form += cell.IsPlug() ? std::string(":P") : ":" + cell.type;
            return form;
        }
        case CellKind::ClusterBomb: return "C:M";
        case CellKind::Empty: return "0";
        default: return FormatCell(cell);
    }
}

// Splits `total` units over the colours of `active` in every possible way.
void ForEachSpread(int units, const std::vector<int>& active, size_t at, std::array<int, 4>& extra,
                   const std::function<void(const std::array<int, 4>&)>& visit) {
    // The last colour takes whatever is left, so each visited spread adds up to the full amount.
    // `active` must not be empty, as this line indexes it straight away.
    if (at + 1 >= active.size()) {
        extra[static_cast<size_t>(active[at])] = units;
        visit(extra);
        extra[static_cast<size_t>(active[at])] = 0;
        return;
    }
    // Spreading 1 unit over two colours visits (0, 1) and then (1, 0). The slot is set back to 0
    // after the loop, so `extra` leaves the call as it came in.
    for (int n = 0; n <= units; ++n) {
        extra[static_cast<size_t>(active[at])] = n;
        ForEachSpread(units - n, active, at + 1, extra, visit);
    }
    extra[static_cast<size_t>(active[at])] = 0;
}

// `readable` says the text could be parsed, not that its values are in range. Checks against the
// map ask for it first, so one bad text does not cause a string of follow-up problems.
struct Goal {
    bool readable = false;
    int count = 0;
    std::vector<int> pots;   // Plug, Endless
    int attackMode = -1;     // Boss
    int attackCount = 0;     // Boss
};

// Parses pot_count by the rules of the mode. Problems go straight into the caller's list, and the
// form `return bad(...), goal` reports and then returns the goal with `readable` still false. A
// value out of range is reported too, but leaves the goal readable.
Goal ReadGoal(GameMode mode, std::string_view text, std::vector<LevelProblem>& problems) {
    Goal goal;
    auto bad = [&](const std::string& why) {
        problems.push_back({ProblemCode::BadGoalText, "pot_count \"" + std::string(text) + "\": " + why});
    };
    switch (mode) {
        case GameMode::Collect: {
            const auto parts = Split(text, ',');
            if (parts.size() > 2) return bad("a bee goal is one number or two joined by ','"), goal;
            for (auto part : parts)
                if (!ParseCount(part)) return bad("not a whole number"), goal;
            // With two numbers the last one is the goal: "3,5" asks for 5 bees. The first must
            // still be a whole number.
            goal.count = *ParseCount(parts.back());
            goal.readable = true;
            if (goal.count < 1) bad("the bee goal must be at least 1");
            return goal;
        }
        case GameMode::Plug:
        case GameMode::Endless: {
            bool counted = false;
            // "A1:B3,20" names pots 1 and 3 and a goal of 20. An entry may leave its count out,
            // but at least one has to give it; if several do, the last one stands.
            for (auto entry : Split(text, ':')) {
                const bool letter = !entry.empty() && entry[0] >= 'A' && entry[0] <= 'Z';
                if (!letter || entry.size() < 2 || entry[1] < '1' || entry[1] > '5')
                    return bad("an entry is a letter and a pot digit 1..5, then ',' and a count"), goal;
                const int pot = entry[1] - '0';
                if (std::find(goal.pots.begin(), goal.pots.end(), pot) != goal.pots.end())
                    return bad("pot " + std::to_string(pot) + " listed twice"), goal;
                goal.pots.push_back(pot);
                if (entry.size() == 2) continue;
                // The entry has at least three characters here, so substr(3) stays in range. "A1,"
                // leaves an empty count, which ParseCount refuses.
                if (entry[2] != ',' || !ParseCount(entry.substr(3)))
                    return bad("the count after ',' is not a whole number"), goal;
                goal.count = *ParseCount(entry.substr(3));
                counted = true;
            }
            if (!counted) return bad("no entry gives a count"), goal;
            goal.readable = true;
            if (goal.count < 1) bad("the goal must be at least 1");
            return goal;
        }
        case GameMode::Boss: {
            const auto parts = Split(text, ',');
            if (parts.size() != 2 || !ParseCount(parts[0]) || !ParseCount(parts[1]))
                return bad("the boss needs \"<attack mode>,<bubbles per attack>\""), goal;
            goal.attackMode = *ParseCount(parts[0]);
            goal.attackCount = *ParseCount(parts[1]);
            goal.readable = true;
            // Mode 19 would put O19 into bubbles, which does nothing and has no picture.
            if (goal.attackMode > 18) bad("attack mode must be 0 (recolour) or an insect 1..18");
            if (goal.attackCount < 1) bad("the queen must hit at least one bubble");
            return goal;
        }
        // The text is not looked at in this mode, because the goal comes from the chips on the
        // map.
        case GameMode::HoneyChip: goal.readable = true; return goal;
    }
    return goal;
}

// Fills `facts` and `problems` side by side. It expects freshly constructed facts, since the
// counters are only added to. Values that fail to parse keep their defaults, and flags such as
// starsReadable and sharesReadable hold back the checks that would build on them.
void Analyse(const LevelRow& row, LevelFacts& facts, std::vector<LevelProblem>& problems) {
    auto report = [&](ProblemCode code, std::string text) { problems.push_back({code, std::move(text)}); };
    facts.gid = row.gid;

    // Plain numbers.
    std::optional<GameMode> mode;
    // The range test comes before the cast, so `mode` only ever holds a named GameMode. It stays
    // empty on failure, which later ends the analysis before the mode-dependent checks.
    if (const auto value = ParseCount(row.controller); value && *value >= 1 && *value <= kGameModeCount) {
        mode = static_cast<GameMode>(*value);
        facts.mode = *mode;
    } else {
        report(ProblemCode::BadController, "controller \"" + row.controller + "\" is not a game mode 1..5");
    }
    if (const auto balls = ParseCount(row.balls); balls && *balls >= 1 && *balls <= 200) {
        facts.balls = *balls;
    } else {
        report(ProblemCode::BadNumber, "balls \"" + row.balls + "\" is not a move count 1..200");
    }
    const std::string* stars[3] = {&row.star_point_1, &row.star_point_2, &row.star_point_3};
    int starValues[3] = {0, 0, 0};
    bool starsReadable = true;
    for (int i = 0; i < 3; ++i) {
        const auto value = ParseCount(*stars[i]);
        if (!value) {
            report(ProblemCode::BadNumber, "star_point_" + std::to_string(i + 1) + " \"" + *stars[i] + "\" is not a score");
            starsReadable = false;
        } else {
            starValues[i] = *value;
        }
    }
    facts.starOne = starValues[0];
    facts.starTwo = starValues[1];
    facts.starThree = starValues[2];
    // The rise is strict, so equal star points are refused as well. It is tested only when all
    // three could be read, as an unreadable one is stored as 0 and would be reported a second
    // time.
    if (starsReadable && !(0 < starValues[0] && starValues[0] < starValues[1] && starValues[1] < starValues[2]))
        report(ProblemCode::StarOrder, "star points must rise from above 0");
    for (const auto* reward : {&row.star_reward_1, &row.star_reward_2, &row.star_reward_3})
        if (!ParseCount(*reward)) report(ProblemCode::BadNumber, "star reward \"" + *reward + "\" is not a token count");
    if (!ParseCount(row.bgm_bid)) report(ProblemCode::BadNumber, "bgm_bid \"" + row.bgm_bid + "\" is not a music id");
    const auto clusterCount = ParseCount(row.cluster_count);
    if (!clusterCount) report(ProblemCode::BadNumber, "cluster_count \"" + row.cluster_count + "\" is not a whole number");

    // Colour shares.
    bool sharesReadable = true;
    {
        std::array<bool, 4> named{};
        // "N1:50,N3:50" sets shares[0] and shares[2] to 50. An empty color_count still produces
        // one empty entry and so is reported as bad text.
        for (auto entry : Split(row.color_count, ',')) {
            const auto parts = Split(entry, ':');
            const bool name = parts.size() == 2 && parts[0].size() == 2 && parts[0][0] == 'N' && parts[0][1] >= '1' &&
                              parts[0][1] <= '4';
            const auto value = parts.size() == 2 ? ParseCount(parts[1]) : std::nullopt;
            if (!name || !value || *value > 100) {
                report(ProblemCode::BadColourText, "color_count entry \"" + std::string(entry) + "\" is not N1..N4:<percent>");
                sharesReadable = false;
                continue;
            }
            // The digit is 1-based and the array 0-based, so N3 lands in slot 2. The later level
            // rules index the shares the same way.
            const size_t c = static_cast<size_t>(parts[0][1] - '1');
            if (named[c]) {
                report(ProblemCode::BadColourText, "color_count names " + std::string(parts[0]) + " twice");
                sharesReadable = false;
            }
            named[c] = true;
            facts.shares[c] = *value;
        }
        int sum = 0;
        for (int share : facts.shares) {
            sum += share;
            if (share > 0) ++facts.colours;
        }
        // The sum is judged only if the entries were sound. Clearing sharesReadable here also
        // switches off the check for undeclared colours and the colour spread, both of which need
        // shares that total 100.
        if (sharesReadable && sum != 100) {
            report(ProblemCode::BadColourText, "colour shares add up to " + std::to_string(sum) + ", not 100");
            sharesReadable = false;
        }
        if (sharesReadable && facts.colours < 2) {
            report(ProblemCode::BadColourText, "a level needs at least two colours");
            sharesReadable = false;
        }
    }

    // The map.
    MapParseResult parsed = ParseMapText(row.map_data);
    for (const auto& p : parsed.unreadable)
        report(ProblemCode::MapUnreadable, "row " + std::to_string(p.row) +
                                               (p.column >= 0 ? " cell " + std::to_string(p.column) : std::string()) +
                                               ": " + p.text);
    for (const auto& p : parsed.notAllowed)
        report(ProblemCode::CellNotAllowed, "row " + std::to_string(p.row) +
                                                (p.column >= 0 ? " cell " + std::to_string(p.column) : std::string()) +
                                                ": " + p.text);
    // Cells that are merely not allowed do not stop the pass; they were parsed and can be
    // analysed. Unreadable ones do, because holes in the map would show up below as false floating
    // or missing pieces.
    if (!parsed.unreadable.empty() || !mode) return;
    const ParsedMap& map = parsed.map;
    facts.rows = map.rows;
    facts.readable = true;

    bool hasClusters = false, hasCrystal = false, hasSpider = false, hasFly = false;
    for (int y = 0; y < map.rows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) {
            const MapCell& cell = map.At(x, y);
            // An empty cell past the written part of its row is padding and is left out of the
            // counts and forms. An empty cell inside the written part does count.
            if (x >= map.written[static_cast<size_t>(y)] && cell.kind == CellKind::Empty) continue;
            facts.kindCounts[static_cast<size_t>(cell.kind)]++;
            facts.forms.insert(FormOf(cell));
            if (cell.Occupied()) facts.occupied++;
            if (cell.Counted()) facts.counted++;
            if (cell.RandomColour()) facts.randomCells++;
            if (cell.obstacle != 0 || cell.kind == CellKind::RandomBomb || cell.kind == CellKind::ClusterBomb)
                facts.obstacles++;
            if (cell.IsPlug()) facts.plugs++;
            if (cell.kind == CellKind::Bee) facts.bees++;
            if (cell.kind == CellKind::BossCollect) facts.bossCollects++;
            if (cell.kind == CellKind::HoneyChip) facts.honeyChips++;
            if (cell.kind == CellKind::Cluster) hasClusters = true;
            if (cell.obstacle == 48) hasCrystal = true;
            if (cell.obstacle == 7) hasSpider = true;
            if (cell.obstacle == 1) hasFly = true;
            // Cell colours start at 1, hence the shift. Without readable shares a colour's 0 may
            // just mean its entry failed to parse, so nothing is reported.
            if (cell.kind == CellKind::Colour && sharesReadable && facts.shares[static_cast<size_t>(cell.colour - 1)] == 0)
                report(ProblemCode::ColourNotDeclared, "colour bubble " + FormatCell(cell) + " at " + Where(x, y) +
                                                           " has no share in color_count");
        }
    }

    // Pieces that belong to one mode only: elsewhere they would move that
    // mode's goal counters or never leave the field.
    if (facts.bees > 0 && *mode != GameMode::Collect)
        report(ProblemCode::KindNotInMode, "bees belong to Collect levels");
    if (facts.plugs > 0 && *mode != GameMode::Plug) report(ProblemCode::KindNotInMode, "plugs belong to Plug levels");
    if (facts.bossCollects > 0 && *mode != GameMode::Boss)
        report(ProblemCode::KindNotInMode, "boss collectables belong to Boss levels");
    const int shells = facts.kindCounts[static_cast<size_t>(CellKind::Shell)];
    if ((facts.honeyChips > 0 || shells > 0) && *mode != GameMode::HoneyChip)
        report(ProblemCode::KindNotInMode, "honey chips and their shells belong to HoneyChip levels");

    // Hold: every bubble hangs from the top row, or in the honey-chip mode
    // from a honey chip, through neighbouring bubbles.
    {
        std::vector<std::vector<bool>> held(static_cast<size_t>(map.rows), std::vector<bool>(kGridColumns, false));
        std::deque<std::pair<int, int>> open;
        for (int y = 0; y < map.rows; ++y)
            for (int x = 0; x < kGridColumns; ++x) {
                const MapCell& cell = map.At(x, y);
                // In the honey-chip mode the top row gives no hold: a bubble there with no chain
                // to a chip counts as floating. In the other modes the occupied cells of row 0 are
                // the starting points of the search.
                const bool anchor = *mode == GameMode::HoneyChip ? cell.kind == CellKind::HoneyChip
                                                                 : (y == 0 && cell.Occupied());
                if (anchor) {
                    held[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
                    open.emplace_back(x, y);
                }
            }
        while (!open.empty()) {
            const auto [x, y] = open.front();
            open.pop_front();
            for (const auto& [nx, ny] : Neighbours(x, y, map.rows)) {
                // Cells are marked when they are queued, not when they are taken out, so a cell
                // enters the queue at most once and the search ends.
                if (held[static_cast<size_t>(ny)][static_cast<size_t>(nx)] || !map.At(nx, ny).Occupied()) continue;
                held[static_cast<size_t>(ny)][static_cast<size_t>(nx)] = true;
                open.emplace_back(nx, ny);
            }
        }
        int floating = 0;
        std::string first;
        for (int y = 0; y < map.rows; ++y)
            for (int x = 0; x < kGridColumns; ++x)
                if (map.At(x, y).Occupied() && !held[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
                    // The scan runs row by row from the top, so the place named is the uppermost
                    // floating bubble, and the leftmost in its row. One problem covers them all.
                    if (floating++ == 0) first = Where(x, y);
                }
        if (floating > 0)
            report(ProblemCode::FloatingBubble, std::to_string(floating) + " bubble(s) without hold, first at " + first);
    }

    // Blocks that can never be popped and reach the top row hold whatever
    // hangs from them for good: no goal piece may hang there.
    std::vector<std::vector<bool>> anchoredBlock(static_cast<size_t>(map.rows), std::vector<bool>(kGridColumns, false));
    // The same search as for hold, but it passes through permanent cells only. In the honey-chip
    // mode the grid stays false throughout, as the top row holds nothing there.
    if (*mode != GameMode::HoneyChip) {
        std::deque<std::pair<int, int>> open;
        for (int x = 0; x < kGridColumns; ++x)
            if (map.rows > 0 && map.At(x, 0).Permanent()) {
                anchoredBlock[0][static_cast<size_t>(x)] = true;
                open.emplace_back(x, 0);
            }
        while (!open.empty()) {
            const auto [x, y] = open.front();
            open.pop_front();
            for (const auto& [nx, ny] : Neighbours(x, y, map.rows)) {
                if (anchoredBlock[static_cast<size_t>(ny)][static_cast<size_t>(nx)] || !map.At(nx, ny).Permanent()) continue;
                anchoredBlock[static_cast<size_t>(ny)][static_cast<size_t>(nx)] = true;
                open.emplace_back(nx, ny);
            }
        }
    }
    auto anchored = [&](int x, int y) { return anchoredBlock[static_cast<size_t>(y)][static_cast<size_t>(x)]; };

    for (int y = 0; y < map.rows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) {
            const MapCell& cell = map.At(x, y);
            if (cell.kind == CellKind::Bee && anchored(x, y))
                report(ProblemCode::GoalPieceStuck, "bee at " + Where(x, y) + " hangs from blocks reaching the top row");
            if (cell.kind == CellKind::BossCollect) {
                // It rests on the two cells below it and must fall once they are gone.
                const int d = (y % 2 != 0) ? 1 : -1;
                // Rows are staggered, so the second cell below lies to the right on odd rows and
                // to the left on even ones. A piece at (3, 1) rests on (4, 2) and (3, 2); one at
                // (3, 2) rests on (2, 3) and (3, 3).
                const std::pair<int, int> below[2] = {{x + d, y + 1}, {x, y + 1}};
                for (const auto& [bx, by] : below) {
                    // The bounds test must come first, as both At and anchored index by position.
                    // A piece in the last row fails it for both cells and is reported twice.
                    if (!map.Inside(bx, by) || !map.At(bx, by).Occupied()) {
                        report(ProblemCode::BossSupport, "boss collectable at " + Where(x, y) + " has nothing under it at " +
                                                             Where(bx, by));
                    } else if (anchored(bx, by)) {
                        report(ProblemCode::GoalPieceStuck,
                               "boss collectable at " + Where(x, y) + " rests on blocks reaching the top row");
                    }
                }
            }
            if (cell.kind == CellKind::HoneyChip) {
                const auto around = Neighbours(x, y, map.rows);
                // Neighbours leaves out positions beyond the field, so fewer than six means the
                // chip sits at an edge. The loop below then checks only the cells that exist.
                if (around.size() != 6) {
                    report(ProblemCode::HoneyChipEdge,
                           "honey chip at " + Where(x, y) + " needs all six neighbour cells inside the field");
                }
                for (const auto& [nx, ny] : around)
                    if (map.At(nx, ny).kind != CellKind::Shell)
                        report(ProblemCode::HoneyChipShell,
                               "honey chip at " + Where(x, y) + " has no shell at " + Where(nx, ny));
            }
            if (cell.kind == CellKind::Shell) {
                int chips = 0;
                for (const auto& [nx, ny] : Neighbours(x, y, map.rows))
                    if (map.At(nx, ny).kind == CellKind::HoneyChip) ++chips;
                // Each chip needs a full ring of its own. A shell between two chips touches 2 and
                // one left alone touches 0, and both are reported.
                if (chips != 1)
                    report(ProblemCode::HoneyChipShell, "shell at " + Where(x, y) + " touches " + std::to_string(chips) +
                                                            " honey chips instead of one");
            }
        }
    }

    // Goal.
    const Goal goal = ReadGoal(*mode, row.pot_count, problems);
    // The points that reaching the goal brings by itself, without counting other scoring. It is
    // compared with the first star after the switch.
    int guaranteedScore = 0;
    switch (*mode) {
        case GameMode::Collect:
            facts.goal = goal.count;
            if (goal.readable && facts.bees < goal.count)
                report(ProblemCode::GoalUnreachable, std::to_string(facts.bees) + " bees for a goal of " +
                                                         std::to_string(goal.count));
            // A goal of 5 bees guarantees 2500 points. The goal count is used rather than the bees
            // on the map, as the level may end before the extra ones arrive.
            guaranteedScore = 500 * goal.count;  // each bee brings 500 when it arrives
            break;
        case GameMode::Plug:
            facts.goal = goal.count;
            if (goal.readable && facts.plugs < goal.count)
                report(ProblemCode::GoalUnreachable, std::to_string(facts.plugs) + " plugs for a goal of " +
                                                         std::to_string(goal.count));
            // A plug scores nothing itself; it pops with its group at 20 a bubble
            // and takes the field under it along. 200 a plug is a fair floor.
            guaranteedScore = 200 * goal.count;
            break;
        case GameMode::Endless:
            facts.goal = goal.count;
            guaranteedScore = 350 * goal.count;  // the smallest pot score of a falling bubble
            break;
        case GameMode::Boss:
            // The goal is the number of pieces on the map; pot_count only describes the queen's
            // attack in this mode.
            facts.goal = facts.bossCollects;
            if (facts.bossCollects < 1) report(ProblemCode::GoalUnreachable, "a boss level needs boss collectables (R1:F1)");
            if (goal.readable && goal.attackMode == 0 && facts.colours < 4)
                report(ProblemCode::NeedsFourColours, "the recolouring queen picks among all four colours");
            // Attack mode 7 is the same insect as obstacle 7, so such a queen brings spiders into
            // a level whose map has none. This has to happen before the level rule on spiders is
            // tested.
            if (goal.readable && goal.attackMode == 7) hasSpider = true;
            guaranteedScore = 500 * facts.bossCollects;
            break;
        case GameMode::HoneyChip:
            facts.goal = facts.honeyChips;
            if (facts.honeyChips < 1) report(ProblemCode::GoalUnreachable, "a honey-chip level needs honey chips");
            guaranteedScore = 500 * facts.honeyChips;
            break;
    }
    // Equality passes: with 2500 guaranteed, a first star at 2500 is fine and one at 2501 is
    // reported. An unreadable goal is skipped, since its count of 0 would make the guarantee
    // meaningless.
    if (starsReadable && goal.readable && starValues[0] > guaranteedScore)
        report(ProblemCode::StarUnreachable, "one star needs " + std::to_string(starValues[0]) +
                                                 " but the goal alone brings " + std::to_string(guaranteedScore));

    // Colours the board picks among all four by itself.
    if (sharesReadable && facts.colours < 4) {
        if (hasClusters) report(ProblemCode::NeedsFourColours, "cluster cells take any of the four colours");
        if (hasCrystal) report(ProblemCode::NeedsFourColours, "crystals turn into any other of the four colours");
        if (facts.honeyChips > 0) report(ProblemCode::NeedsFourColours, "honey chips take any of the four colours");
    }

    // The builder's colour spread, for a normal player and for a stuck one.
    if (sharesReadable && clusterCount) {
        // Both seed counts can occur in play, so both must hold. A fault in the second pass is
        // marked in the text, and a level may be reported for each.
        for (bool stuck : {false, true}) {
            const int seeds = EffectiveClusterCount(*clusterCount, stuck);
            const std::string why = CheckColourSpread(facts.counted, facts.randomCells, facts.shares, seeds);
            if (!why.empty())
                report(ProblemCode::ColourSpread, std::string(stuck ? "for a stuck player: " : "") + why);
        }
    }

    // Rules of particular levels.
    if (hasSpider && row.gid < 40)
        report(ProblemCode::LevelRule, "spiders (O7) hatch from level 40 on only");
    // Slot 2 is N3, red, and slot 0 in the next rule is N1, green.
    if (row.gid == 5 && facts.shares[2] == 0)
        report(ProblemCode::LevelRule, "level 5 starts with two red bubbles and needs red");
    if (row.gid == 8 && (facts.shares[0] == 0 || !hasFly))
        report(ProblemCode::LevelRule, "level 8 starts with two green bubbles and teaches the fly (O1)");
}

}  // namespace

const char* ProblemCodeName(ProblemCode code) {
    switch (code) {
        case ProblemCode::MapUnreadable: return "MapUnreadable";
        case ProblemCode::CellNotAllowed: return "CellNotAllowed";
        case ProblemCode::FloatingBubble: return "FloatingBubble";
        case ProblemCode::BadNumber: return "BadNumber";
        case ProblemCode::BadController: return "BadController";
        case ProblemCode::BadColourText: return "BadColourText";
        case ProblemCode::ColourNotDeclared: return "ColourNotDeclared";
        case ProblemCode::NeedsFourColours: return "NeedsFourColours";
        case ProblemCode::ColourSpread: return "ColourSpread";
        case ProblemCode::BadGoalText: return "BadGoalText";
        case ProblemCode::GoalUnreachable: return "GoalUnreachable";
        case ProblemCode::KindNotInMode: return "KindNotInMode";
        case ProblemCode::HoneyChipEdge: return "HoneyChipEdge";
        case ProblemCode::HoneyChipShell: return "HoneyChipShell";
        case ProblemCode::BossSupport: return "BossSupport";
        case ProblemCode::GoalPieceStuck: return "GoalPieceStuck";
        case ProblemCode::StarOrder: return "StarOrder";
        case ProblemCode::StarUnreachable: return "StarUnreachable";
        case ProblemCode::LevelRule: return "LevelRule";
        case ProblemCode::LevelSet: return "LevelSet";
    }
    return "?";
}

// Problems are dropped, so callers should look at facts.readable before they use the facts taken
// from the map: it stays false when the analysis ended early.
LevelFacts DescribeLevel(const LevelRow& row) {
    LevelFacts facts;
    std::vector<LevelProblem> ignored;
    Analyse(row, facts, ignored);
    return facts;
}

std::vector<LevelProblem> ValidateLevel(const LevelRow& row) {
    LevelFacts facts;
    std::vector<LevelProblem> problems;
    Analyse(row, facts, problems);
    return problems;
}

// A wrong number of levels does not stop the check of the rows that are there. Problems of a
// single level are copied with its gid in front of the text, so they can be told apart in one
// list.
std::vector<LevelProblem> ValidateLevelSet(const std::vector<LevelRow>& rows, int expectedLevels) {
    std::vector<LevelProblem> problems;
    if (static_cast<int>(rows.size()) != expectedLevels)
        problems.push_back({ProblemCode::LevelSet, std::to_string(rows.size()) + " levels instead of " +
                                                       std::to_string(expectedLevels)});
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row 0 must be level 1, row 1 level 2 and so on. Gaps, duplicates and swapped rows all
        // show up as a mismatch here.
        if (rows[i].gid != static_cast<int>(i) + 1)
            problems.push_back({ProblemCode::LevelSet, "row " + std::to_string(i) + " has gid " +
                                                           std::to_string(rows[i].gid) + " instead of " +
                                                           std::to_string(i + 1)});
        for (auto& problem : ValidateLevel(rows[i]))
            problems.push_back({problem.code, "level " + std::to_string(rows[i].gid) + ": " + problem.text});
    }
    return problems;
}

// The seed count that is really used. For a stuck player 10 becomes 6, and 1 becomes 0, which then
// turns into 60 just as a written 0 does. The zero test has to come after the reduction. Doubling
// the largest value ParseCount returns still fits a 32-bit int.
int EffectiveClusterCount(int clusterCount, bool stuckPlayer) {
    int seeds = clusterCount;
    // Dividing by 1.5 and cutting towards zero is 2n/3 in whole numbers.
    if (stuckPlayer) seeds = seeds * 2 / 3;
    return seeds == 0 ? 60 : seeds;
}

// Returns an empty string if the colouring works for each way the draws can fall, otherwise the
// reason for the first failure. `counted` is the number of cells the shares are applied to,
// `randomCells` the number still to be coloured, and `seeds` the cells coloured first.
std::string CheckColourSpread(int counted, int randomCells, const std::array<int, 4>& shares, int seeds) {
    if (randomCells <= 0) return {};  // nothing to colour: no seeds, no rounds
    std::vector<int> active;
    std::array<int, 4> base{};
    int baseSum = 0;
    for (int c = 0; c < 4; ++c) {
        if (shares[static_cast<size_t>(c)] < 1) continue;
        active.push_back(c);
        // Rounds down, which leaves a remainder for the draws. Shares of 33, 33 and 34 on 10 cells
        // give 3, 3 and 3, so the deficit is 1 and three spreads are tried.
        base[static_cast<size_t>(c)] = shares[static_cast<size_t>(c)] * counted / 100;
        baseSum += base[static_cast<size_t>(c)];
    }
    if (active.empty()) return "no colour has a share, so the colour counts never add up";
    // With shares that total 100, each active colour loses less than one cell to rounding, so the
    // deficit is at most 3 and the number of spreads stays small.
    const int deficit = counted - baseSum;
    if (deficit < 0) return "colour shares above 100";
    if (seeds >= randomCells) return {};  // every random cell is a seed

    std::string failure;
    std::array<int, 4> extra{};
    // The counts come out as the base plus the deficit spread by draws in any way.
    ForEachSpread(deficit, active, 0, extra, [&](const std::array<int, 4>& add) {
        // The walk over the spreads cannot be broken off, so the remaining visits return at once
        // and the first reason is kept.
        if (!failure.empty()) return;
        std::array<int, 4> count{};
        std::array<int, 4> initial{};
        int initialSum = 0;
        for (size_t c = 0; c < 4; ++c) {
            count[c] = base[c] + add[c];
            // A colour's part of the seeds, rounded down. With counts 3, 3 and 4, 4 seeds and 10
            // random cells, the results are 12/10, 12/10 and 16/10, so 1 each, and one seed is
            // still missing.
            initial[c] = count[c] * seeds / randomCells;
            initialSum += initial[c];
        }
        // One seed for 100 random cells in two equal colours gives 50 * 1 / 100 = 0 for both, so
        // there is no seeded colour for the adjustment to add to.
        if (initialSum == 0) {
            failure = "no colour gets a seed, so the seed adjustment never ends";
            return;
        }
        if (initialSum >= seeds) {
            // Draws take seeds away from any colour that still has some. Any
            // colour may end with none, as long as the rest still hold `seeds`;
            // the colours left seeded must be able to colour every random cell.
            for (int mask = 1; mask < 16; ++mask) {
                // Bits of `mask` stand for the colours that keep seeds; 5 means N1 and N3.
                int held = 0, seeded = 0, capacity = 0;
                bool possible = true;
                for (size_t c = 0; c < 4; ++c) {
                    if (!(mask & (1 << c))) continue;
                    if (initial[c] == 0) possible = false;
                    held += initial[c];
                    capacity += count[c];
                    ++seeded;
                }
                // Skips outcomes the draws cannot reach: a colour in the set that had no seed to
                // begin with, a set holding fewer than `seeds`, or more colours than seeds, since
                // each one kept needs at least one.
                if (!possible || held < seeds || seeded > seeds) continue;
                if (capacity < randomCells) {
                    failure = "the seeds may end up with too few colours to colour all " + std::to_string(randomCells) +
                              " random cells (only " + std::to_string(capacity) + ")";
                    return;
                }
            }
            return;
        }
        // Draws add the missing seeds to colours that already have one.
        const int missing = seeds - initialSum;
        int capacity = 0;
        for (size_t c = 0; c < 4; ++c) {
            if (initial[c] == 0) continue;
            capacity += count[c];
            // Takes the worst case, where one colour draws all the missing seeds. Counts 1, 3 and
            // 6 with 9 seeds for 10 cells start at 0, 2 and 5; 2 are missing, and 2 + 2 exceeds
            // the second colour's 3.
            if (initial[c] + missing > count[c]) {
                failure = "a colour may get more seeds than its count, which cuts the colouring rounds short";
                return;
            }
        }
        // A colour that starts without a seed never gains one, so its count is lost. Counts 1 and
        // 9 with 5 seeds for 10 cells start at 0 and 4, which leaves room for only 9 of the 10.
        if (capacity < randomCells)
            failure = "the seeded colours cannot colour all " + std::to_string(randomCells) + " random cells";
    });
    return failure;
}

}  // namespace levelgen
