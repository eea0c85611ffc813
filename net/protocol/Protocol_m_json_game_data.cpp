/*
 * Turns gameplay events into one-element JSON reports, queues them as background requests and
 * applies what the answers bring back. The RequestWhen methods fill the arguments their event
 * needs; Request builds the record with ReportJson and queues it. Response reads an answer
 * completely into local entries, then acknowledges a won level, updates the stored zones, queues
 * unlock reports for newly opened gates and finally runs that request's callback. A won level is
 * saved locally before its report is queued, so progress does not depend on the answer.
 */
#include "net/protocol/Protocol_m_json_game_data.h"

#include <ctime>

#include "app/settings/GameStartDatas.h"
#include "app/util/Log.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "level/records/LevelOutcomeBook.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

std::string NowSeconds() {
    return std::to_string(static_cast<int32_t>(static_cast<int64_t>(std::time(nullptr))));
}

// One zone of the answer, read but not yet stored. Response collects these first, so that a bad
// later entry can still abort with the store untouched.
struct ZoneEntry {
    Tarnwick::LocalData::USER_GAME_ZONE_ITEM item;
    std::string zid;
    int32_t freekeyTime = 0;
    bool unlocked = false;
};

}  // namespace

// Empty values are left out rather than sent as empty texts, so a start of level 12 gives
// [{"pt":"gs","gid":"12"}]. IsGameEndOf and Response read these member names back from the queued
// record, so a renamed member has to change there too.
std::string Protocol_m_json_game_data::ReportJson(const std::string& pt, const std::string& gid,
                                                  const std::string& result, const std::string& reason,
                                                  const std::string& score, const std::string& move,
                                                  const std::string& iid, const std::string& use_cnt,
                                                  const std::string& zid, const std::string& wdate,
                                                  const std::string& evt_type) {
    Json member = Json::object();
    const std::pair<const char*, const std::string*> members[] = {
        {"pt", &pt},     {"gid", &gid},         {"result", &result}, {"result_reason", &reason},
        {"score", &score}, {"move", &move},     {"iid", &iid},       {"use_cnt", &use_cnt},
        {"zid", &zid},   {"wdate", &wdate},     {"evt_type", &evt_type},
    };
    for (const auto& [name, value] : members)
        if (!value->empty()) member[name] = *value;
    Json list = Json::array();
    list.push_back(std::move(member));
    return list.dump();
}

// Returns the queue number, or 0 without a running queue; in that case a given callback has
// already been called with false before this returns.
uint32_t Protocol_m_json_game_data::Request(const std::string& pt, const std::string& gid, const std::string& result,
                                            const std::string& reason, const std::string& score,
                                            const std::string& move, const std::string& iid,
                                            const std::string& use_cnt, const std::string& zid,
                                            const std::string& wdate, const std::string& evt_type,
                                            ResultCallback callback) {
    Data_Network record = MakeRecord("game_data", ReservationType::Reservation);
    record.Properties.Set("game_data",
                          ReportJson(pt, gid, result, reason, score, move, iid, use_cnt, zid, wdate, evt_type));
    RequestCallbacks callbacks;
    // The callback is stored twice: Response looks it up by the type ResultCallback and calls it
    // with true, while onFailure takes no arguments and so wraps a copy that passes false.
    if (callback) {
        callbacks.answer = callback;
        callbacks.onFailure = [callback] { callback(false); };
    }
    return QueueRecord(std::move(record), std::move(callbacks));
}

uint32_t Protocol_m_json_game_data::RequestWhenGameStart(const std::string& level) {
    return Request("gs", level, "", "", "", "", "", "", "", "", "");
}

std::string Protocol_m_json_game_data::ResultText(FZ2::LevelResult result) {
    return result == FZ2::LevelResult::Won ? "1" : "0";
}

std::string Protocol_m_json_game_data::ReasonText(FZ2::LevelEndReason reason) {
    switch (reason) {
        case FZ2::LevelEndReason::Cleared: return "1";
        case FZ2::LevelEndReason::Quit: return "2";
        case FZ2::LevelEndReason::LowScore: return "3";
        case FZ2::LevelEndReason::OutOfMoves: return "4";
    }
    return "2";
}

// Applies a win locally before queueing the report. The level rises by one when the won level is
// the headmost one: winning 12 with gid 12 gives 13, while replaying 7 or reporting the same win a
// second time leaves gid alone. A lost outcome goes straight to the report.
uint32_t Protocol_m_json_game_data::RequestWhenGameEnd(const FZ2::LevelOutcome& outcome) {
    const std::string level = std::to_string(outcome.level);
    if (outcome.Won()) {
        auto info = LocalDataManager::Load_USER_INFO();
        if (info) {
            if (info->gid == outcome.level) {
                // Tested before gid is raised, since it asks about the level just won: winning 20
                // marks the gate and then moves gid to 21. StageForKey in the social commands
                // relies on that pair, isOnGate together with the already raised gid.
                if (info->gid % 10 == 0) {
                    GameStartDatas::currentWorldMapState = WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR;
                    if (auto local = LocalDataManager::Load_LOCAL_INFO()) {
                        local->isOnGate = true;
                        LocalDataManager::Save_LOCAL_INFO(local, false);
                    }
                }
                info->gid += 1;
            }
            LocalDataManager::Save_USER_INFO(info);
        }
    }
    return Request("ge", level, ResultText(outcome.result), ReasonText(outcome.reason), std::to_string(outcome.score),
                   std::to_string(outcome.moves), "", "", "", "", "");
}

// Compares against the texts Request would have written, so both sides must go through ResultText,
// ReasonText and std::to_string. A record of another command or with unreadable game_data is no
// match.
bool Protocol_m_json_game_data::IsGameEndOf(const Data_Network& record, const FZ2::LevelOutcome& outcome) {
    if (record.ResponseCallBack != kHandlerName) return false;
    auto reports = Json::parse(record.Properties.Get("game_data"), nullptr, false);
    if (!reports.is_array() || reports.empty() || !reports[0].is_object()) return false;
    const Json& r = reports[0];
    return r.value("pt", "") == "ge" && r.value("gid", "") == std::to_string(outcome.level) &&
           r.value("result", "") == ResultText(outcome.result) && r.value("result_reason", "") == ReasonText(outcome.reason) &&
           r.value("score", "") == std::to_string(outcome.score) && r.value("move", "") == std::to_string(outcome.moves);
}

uint32_t Protocol_m_json_game_data::RequestWhenItemUse(const std::string& level, const std::string& iid,
                                                       const std::string& use_cnt) {
    return Request("ui", level, "", "", "", "", iid, use_cnt, "", "", "");
}

uint32_t Protocol_m_json_game_data::RequestWhenStageUnlock(const std::string& zone) {
    return Request("ot", "", "", "", "", "", "", "", zone, "", "");
}

uint32_t Protocol_m_json_game_data::RequestWhenShowADOnHoneyBoost(ResultCallback callback) {
    return Request("es", "", "", "", "", "", "", "", "", "", "boost", std::move(callback));
}

uint32_t Protocol_m_json_game_data::RequestWhenGateKeyCheck(const std::string& zone, ResultCallback callback) {
    // The one request here that fills wdate, with the device clock in whole seconds.
    return Request("ck", "", "", "", "", "", "", "", zone, NowSeconds(), "", std::move(callback));
}

void Protocol_m_json_game_data::Response(NetworkAnswer& answer) {
    // An empty event can arrive as a list, which ObjectMember would refuse. Both texts are ten
    // characters long, so the replacement shifts nothing, and searching on from the same position
    // ends because the replaced spot no longer matches.
    std::string text = answer.text;
    for (size_t at = text.find("\"event\":[]"); at != std::string::npos; at = text.find("\"event\":[]", at))
        text.replace(at, 10, "\"event\":{}");

    // Read everything first, so an unreadable answer writes nothing.
    std::vector<ZoneEntry> zones;
    std::optional<int32_t> piggyPoints;
    try {
        Json root = ParseAnswerObject(text);
        if (const Json* list = ArrayMember(root, "game_zone")) {
            for (const auto& entry : *list) {
                ZoneAnswer z = ReadZone(entry);
                if (!z.zid || z.zid->empty()) throw AnswerError("game_zone entry without zid");
                // The three numbers are required: a missing one becomes the empty text, which
                // ToInt rejects with an AnswerError.
                const int32_t open = ToInt(z.open_key_cnt.value_or(""), "open_key_cnt");
                const int32_t keys = ToInt(z.key_cnt.value_or(""), "key_cnt");
                ZoneEntry e;
                e.freekeyTime = ToInt(z.freekey_time.value_or(""), "freekey_time");
                // Keeps the slice of send_uid below inside the list: an open count of 3 with two
                // senders throws, while with five senders the first three are kept.
                if (open < 0 || static_cast<size_t>(open) > z.send_uid.size())
                    throw AnswerError("send_uid holds fewer entries than open_key_cnt");
                e.zid = *z.zid;
                e.item.zid = z.zid;
                e.item.stage_unlock = z.stage_unlock;
                e.item.open_key_cnt = z.open_key_cnt;
                e.item.freekey_time = z.freekey_time;
                e.item.key_cnt = z.key_cnt;
                e.item.send_uid = std::vector<Tarnwick::LocalData::Text>(z.send_uid.begin(), z.send_uid.begin() + open);
                // Decided from the key counts alone, not from stage_unlock: 3 keys of 3 open the
                // gate, 2 of 3 do not.
                e.unlocked = keys >= open;
                zones.push_back(std::move(e));
            }
        }
        if (const Json* event = ObjectMember(root, "event"))
            if (const Json* piggy = ObjectMember(*event, "piggybank")) piggyPoints = IntMember(*piggy, "mypoint");
    } catch (const std::exception& e) {
        Log::Error(std::string("ErrorJsonParsingEvent / Protocol_m_json_game_data / 50006 / ") + e.what());
        if (auto queue = NetworkManager::Current()) queue->Environment().ShowErrorNotice(50006);
        throw;
    }

    // Which zone an "ot" report was about: its answer never queues "ot" again.
    // A won level's "ge" report is acknowledged by its answer.
    std::string reportedUnlock;
    if (auto reports = Json::parse(answer.record.Properties.Get("game_data"), nullptr, false);
        reports.is_array() && !reports.empty() && reports[0].is_object()) {
        const Json& report = reports[0];
        const std::string pt = report.value("pt", "");
        if (pt == "ot") reportedUnlock = report.value("zid", "");
        if (pt == "ge" && report.value("result", "") == ResultText(FZ2::LevelResult::Won)) {
            auto level = Tarnwick::LocalData::TryParseInt(report.value("gid", ""));
            auto score = Tarnwick::LocalData::TryParseInt(report.value("score", ""));
            if (level && score) FZ2::LevelOutcomeBook::Acknowledged(*level, *score);
        }
    }

    if (!zones.empty()) {
        auto stored = LocalDataManager::Load_USER_GAME_ZONE();
        if (!stored) stored = std::make_shared<Tarnwick::LocalData::USER_GAME_ZONE>();
        if (!stored->USER_GAME_ZONE_Dic) stored->USER_GAME_ZONE_Dic.emplace();
        std::vector<std::string> unlockReports;
        for (auto& e : zones) {
            // Looked up before Set replaces the entry: comparing the old state with the new one is
            // what limits the unlock report to the change from closed to open.
            const auto* before = stored->USER_GAME_ZONE_Dic->Find(e.zid);
            const bool wasUnlocked = before && *before && (*before)->stage_unlock == std::string("1");
            if (e.unlocked) {
                // The stored text is forced to "1" so that the next answer finds the zone already
                // open, even if the server still sent it as closed.
                e.item.stage_unlock = "1";
                if (!wasUnlocked && e.zid != reportedUnlock) unlockReports.push_back(e.zid);
            }
            // These two are single globals, so with several zones in one answer the last one's
            // values remain.
            GameStartDatas::key_process_time = e.freekeyTime;
            GameStartDatas::stage_unlock = e.item.stage_unlock;
            stored->USER_GAME_ZONE_Dic->Set(e.zid, e.item);
        }
        LocalDataManager::Save_USER_GAME_ZONE(stored);
        for (const auto& zid : unlockReports) RequestWhenStageUnlock(zid);
    }
    if (piggyPoints) Effects()->SetPiggyBankPoints(*piggyPoints);
    // Runs last, so a caller told true finds the zones stored and the piggy bank points handed on.
    // An answer that could not be read never gets here.
    if (const auto* callback = answer.Callback<ResultCallback>(); callback && *callback) (*callback)(true);
}

void GameDataReport::RequestWhenGameStart(const std::string& level) {
    Protocol_m_json_game_data::RequestWhenGameStart(level);
}

void GameDataReport::Initialize() { FZ2::LevelOutcomeBook::ResumeAtStart(*this); }

void GameDataReport::RequestWhenGameEnd(const FZ2::LevelOutcome& outcome) {
    Protocol_m_json_game_data::RequestWhenGameEnd(outcome);
}

// Looks through the queued records for the same outcome; two wins with equal level, reason, score
// and moves count as the same one. Without a running queue the result is false.
bool GameDataReport::IsGameEndQueued(const FZ2::LevelOutcome& outcome) {
    auto queue = NetworkManager::Current();
    if (!queue) return false;
    for (const auto& record : queue->QueuedRecords())
        if (Protocol_m_json_game_data::IsGameEndOf(record, outcome)) return true;
    return false;
}

void GameDataReport::RequestWhenItemUse(const std::string& level, const std::string& itemId, const std::string& count) {
    Protocol_m_json_game_data::RequestWhenItemUse(level, itemId, count);
}

}  // namespace FZ2::Network
