#pragma once
// LevelOutcomeBook: a level's outcome applied once, and a won level kept
// until the game server has acknowledged it.
//
//   LevelOutcomeBook::Hold(won);            // at the decision: on disk at once
//   ...end bonus, result animations...
//   LevelOutcomeBook::Apply(won, report);   // result written, "ge" queued, once
//
// A won level is held from the moment it is decided: the book (one enciphered
// key file per player, "PendingLevelEnds" + user id, replaced atomically)
// notes it before anything else happens, so a process killed during the win
// animations does not lose it. Apply writes the level's result
// (ReportGameResultToLocalData) and hands the outcome to the game-data report,
// which advances the headmost level and queues the "ge" report (the request
// queue writes its record before sending). The book then notes the report as
// queued. The next start (ResumeAtStart) applies what a killed run held but
// never applied, unless the queue already holds its report.
//
// The entry stays until the answer to its report arrives (Acknowledged). Until
// then the game info the server sends may not know the level: applying it
// keeps the better result of the two and the level after the won one
// (KeepUnacknowledged), as the server itself will once the report arrives.
//
// A lost level is applied at once (its report only: nothing is kept locally).
// The book is read from its file at each use. One that cannot be read is
// logged and read as empty; a write that fails is logged. Main thread only.
#include <memory>
#include <vector>

#include "level/services/LevelOutcome.h"

namespace Tarnwick::LocalData {
struct USER_GAME;
struct USER_INFO;
}  // namespace Tarnwick::LocalData

namespace FZ2 {

class IGameDataReport;

class LevelOutcomeBook {
public:
    static constexpr const char* kKeyName = "PendingLevelEnds";

    struct Entry {
        LevelOutcome outcome;
        bool queued = false;  // its "ge" report was handed to the request queue
    };

    // A won level, the moment it is decided (a replay of a level whose
    // earlier win still waits for its answer is a second entry).
    static void Hold(const LevelOutcome& won);
    // The outcome applied, once: a won level's result written and its entry
    // noted as queued; the "ge" report queued. Without a report service the
    // won level stays held for the next start (one warning line).
    static void Apply(const LevelOutcome& outcome, IGameDataReport* report);
    // At start: applies every held win that was never queued. Returns how
    // many it applied.
    static int ResumeAtStart(IGameDataReport& report);
    // The answer to a won level's "ge" report (its level and score) was
    // handled: its entry goes.
    static void Acknowledged(int level, int score);
    // Game info from the server is being applied: results it lacks or holds
    // lower for a won level still waiting for its acknowledgement are kept
    // (stars and best score, each the larger), and the headmost level moves
    // past such a level when the server's stands on it. Either may be null.
    static void KeepUnacknowledged(Tarnwick::LocalData::USER_GAME* games, Tarnwick::LocalData::USER_INFO* info);

    // The level's entry in the level results raised to the outcome's stars
    // and score (never lowered) and saved.
    static bool ReportGameResultToLocalData(const LevelOutcome& won);

    static std::vector<Entry> Entries();
};

}  // namespace FZ2
