/*
 * Keeps a stored list of won levels until the server has confirmed them, so that a win survives a
 * closed game or a lost answer. An entry is first held, then marked queued once its report has
 * been requested, and is erased when an answer matches it or the server's data already contains
 * it. Each operation loads the list afresh and writes it back if needed, so no copy stays in
 * memory between calls. Local results are recorded before the report is requested.
 */
#include "level/records/LevelOutcomeBook.h"

#include <algorithm>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/keyvalue/SaveTool.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Log.h"
#include "level/services/NeighbourServices.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

namespace {

struct Book {
    std::vector<LevelOutcomeBook::Entry> entries;
};

std::string Key() { return LocalDataManager::UserKey(LevelOutcomeBook::kKeyName); }

nlohmann::json ToJson(const LevelOutcomeBook::Entry& e) {
    const LevelOutcome& o = e.outcome;
    return {{"level", o.level}, {"score", o.score}, {"stars", o.stars},      {"moves", o.moves},
            {"headmost", o.headmost}, {"queued", e.queued}};
}

std::optional<LevelOutcomeBook::Entry> FromJson(const nlohmann::json& j) {
    // Without a whole-number level the entry is skipped; the other members fall back to 0 or false
    // when absent.
    if (!j.is_object() || !j.contains("level") || !j["level"].is_number_integer()) return std::nullopt;
    LevelOutcomeBook::Entry e;
    e.outcome = LevelOutcome::Win(j["level"].get<int>(), j.value("score", 0), j.value("stars", 0), j.value("moves", 0),
                                  j.value("headmost", false));
    e.queued = j.value("queued", false);
    return e;
}

// The book as it stands on disk (it is small and read only at a level's end,
// at start and when game info arrives).
Book Loaded() {
    Book book;
    const std::string key = Key();
    if (!SaveTool::Exists(key)) return book;
    try {
        auto text = SaveTool::LoadEncrypt<std::optional<std::string>>(key);
        // The parse does not throw; a malformed text gives a discarded value, which fails the
        // array test and joins the error path below. The book is then empty, and the next Write
        // replaces what was stored.
        auto j = nlohmann::json::parse(text.value_or("[]"), nullptr, false);
        if (!j.is_array()) throw DataError("not a list of level ends");
        for (const auto& each : j)
            if (auto entry = FromJson(each)) book.entries.push_back(*entry);
    } catch (const DataError& e) {
        engine::Log::Error("[LevelOutcomeBook] The won levels waiting for the server (" + key +
                           ") could not be read: " + e.what() + "; none is kept");
    }
    return book;
}

void Write(const Book& book) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : book.entries) list.push_back(ToJson(e));
    try {
        // An empty book is stored as no key at all, which Loaded reads back as empty.
        if (book.entries.empty())
            SaveTool::Delete(Key());
        else
            SaveTool::SaveEncrypt(Key(), list.dump());
    } catch (const DataError& e) {
        engine::Log::Error(std::string("[LevelOutcomeBook] Could not write the won levels waiting for the server: ") +
                           e.what());
    }
}

// The entry of the level that was held but not yet queued.
LevelOutcomeBook::Entry* FindHeld(Book& book, int level) {
    // Queued entries are passed over, so replaying a level whose earlier win still awaits its
    // answer gets an entry of its own. The pointer is valid until the entries vector changes.
    for (auto& e : book.entries)
        if (!e.queued && e.outcome.level == level) return &e;
    return nullptr;
}

int IntOf(const Tarnwick::LocalData::Text& text) {
    return text ? Tarnwick::LocalData::TryParseInt(*text).value_or(0) : 0;
}

}  // namespace

void LevelOutcomeBook::Hold(const LevelOutcome& won) {
    // Only wins are kept; a second held win of the same level replaces the first.
    if (!won.Won()) return;
    Book book = Loaded();
    if (Entry* e = FindHeld(book, won.level))
        e->outcome = won;
    else
        book.entries.push_back({won, false});
    Write(book);
}

void LevelOutcomeBook::Apply(const LevelOutcome& outcome, IGameDataReport* report) {
    if (!report) {
        engine::Log::Warning("[LevelOutcomeBook] No game-data report service: " + outcome.Describe() +
                             (outcome.Won() ? " stays held for the next start" : " is not reported"));
        return;
    }
    if (outcome.Won()) {
        ReportGameResultToLocalData(outcome);
        Book book = Loaded();
        Entry* e = FindHeld(book, outcome.level);
        // Covers a win that was not held before; the pointer is taken after push_back, which may
        // move the entries.
        if (!e) {
            book.entries.push_back({outcome, false});
            e = &book.entries.back();
        }
        e->outcome = outcome;
        report->RequestWhenGameEnd(outcome);
        // Marked and saved after the request. If the game ends in between, the entry is still
        // unqueued on disk, and ResumeAtStart asks the report service before sending it again.
        e->queued = true;
        Write(book);
    } else {
        report->RequestWhenGameEnd(outcome);
    }
}

int LevelOutcomeBook::ResumeAtStart(IGameDataReport& report) {
    Book book = Loaded();
    int applied = 0;
    for (auto& e : book.entries) {
        if (e.queued) continue;
        // The request got through but the mark was not saved, so only the mark is made up for and
        // the win is not counted as applied.
        if (report.IsGameEndQueued(e.outcome)) {
            e.queued = true;
            continue;
        }
        engine::Log::Info("[LevelOutcomeBook] The last run ended before the end of " + e.outcome.Describe() +
                          " was applied: applied now");
        ReportGameResultToLocalData(e.outcome);
        report.RequestWhenGameEnd(e.outcome);
        e.queued = true;
        ++applied;
    }
    Write(book);
    return applied;
}

void LevelOutcomeBook::Acknowledged(int level, int score) {
    Book book = Loaded();
    auto it = std::find_if(book.entries.begin(), book.entries.end(), [&](const Entry& e) {
        // The score tells two queued wins of one level apart; one answer removes at most one
        // entry.
        return e.queued && e.outcome.level == level && e.outcome.score == score;
    });
    if (it == book.entries.end()) return;
    book.entries.erase(it);
    Write(book);
}

void LevelOutcomeBook::KeepUnacknowledged(Tarnwick::LocalData::USER_GAME* games, Tarnwick::LocalData::USER_INFO* info) {
    Book book = Loaded();
    const auto before = book.entries.size();
    // The predicate also edits games and info while it decides. It runs once per entry, and each
    // entry sees what earlier ones changed: with gid 7 and headmost wins of 7 and then 8, gid
    // becomes 8 and then 9.
    std::erase_if(book.entries, [&](const Entry& e) {
        const LevelOutcome& o = e.outcome;
        const std::string key = std::to_string(o.level);
        Tarnwick::LocalData::USER_GAME_ITEM item;
        if (games && games->USER_GAME_Dic)
            if (auto* found = games->USER_GAME_Dic->Find(key); found && *found) item = **found;
        // A missing star_point means no known result, even for a win with 0 stars. Without games
        // this is false, so the entry stays.
        const bool resultKnown = games && item.star_point && IntOf(item.star_point) >= o.stars &&
                                 IntOf(item.best_score) >= o.score;
        const bool levelKnown = info && (!o.headmost || info->gid > o.level);
        // The server has had the win by now (its answer was lost): nothing
        // to keep any more.
        if (e.queued && resultKnown && levelKnown) return true;
        if (info && o.headmost && info->gid == o.level) {
            engine::Log::Info("[LevelOutcomeBook] The server does not know yet that level " + key +
                              " was won: the headmost level stays " + std::to_string(o.level + 1));
            info->gid = o.level + 1;
        }
        if (games && !resultKnown) {
            engine::Log::Info("[LevelOutcomeBook] The server's result for level " + key +
                              " lacks the win it has not acknowledged yet: the better result is kept");
            if (!games->USER_GAME_Dic) games->USER_GAME_Dic.emplace();
            item.gid = key;
            // Stars and score are merged separately: a win with 3 stars and 5000 points against a
            // server row with 2 and 6000 gives 3 and 6000.
            item.star_point = std::to_string(std::max(IntOf(item.star_point), o.stars));
            item.best_score = std::to_string(std::max(IntOf(item.best_score), o.score));
            games->USER_GAME_Dic->Set(key, item);
        }
        return false;
    });
    // The entries themselves are not edited above, so the size alone tells whether the book
    // changed.
    if (book.entries.size() != before) Write(book);
}

bool LevelOutcomeBook::ReportGameResultToLocalData(const LevelOutcome& won) {
    return LocalDataManager::RecordLevelResult(won.level, won.stars, won.score);
}

// Returns a copy read from storage; changing it does not change the book.
std::vector<LevelOutcomeBook::Entry> LevelOutcomeBook::Entries() { return Loaded().entries; }

}  // namespace FZ2
