#pragma once
// game_data: the game's reports of what happened ("gs" level start, "ge"
// level end, "ui" booster used, "ot" stage unlocked, "es" honey-boost ad
// watched, "ck" gate-key check). Each report is one background request
// holding a one-element JSON list; the answer may carry zone and gate state
// and the piggy bank's points. A won "ge" raises the current level at once.
//
// Each report keeps its own callback: it is called with true once that
// report's answer was handled, or with false when the report was dropped.
#include <cstdint>
#include <functional>
#include <string>

#include "app/registry/LifecycleHooks.h"
#include "level/services/NeighbourServices.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

class Protocol_m_json_game_data {
public:
    using ResultCallback = std::function<void(bool handled)>;
    static constexpr const char* kHandlerName = "Protocol_m_json_game_data";

    static uint32_t RequestWhenGameStart(const std::string& level);
    // "ge": a won outcome first advances the headmost level (and marks the
    // player at the gate after a tenth level).
    static uint32_t RequestWhenGameEnd(const FZ2::LevelOutcome& outcome);
    // The wire's texts of the outcome's codes: result "1" won / "0" lost;
    // reason "1" cleared, "2" quit, "3" score too low, "4" out of moves.
    static std::string ResultText(FZ2::LevelResult result);
    static std::string ReasonText(FZ2::LevelEndReason reason);
    // Whether a record is the "ge" report of this outcome.
    static bool IsGameEndOf(const Data_Network& record, const FZ2::LevelOutcome& outcome);
    static uint32_t RequestWhenItemUse(const std::string& level, const std::string& iid, const std::string& use_cnt);
    static uint32_t RequestWhenStageUnlock(const std::string& zone);
    static uint32_t RequestWhenShowADOnHoneyBoost(ResultCallback callback);
    static uint32_t RequestWhenGateKeyCheck(const std::string& zone, ResultCallback callback);

    // Builds and queues one report; empty arguments leave their member out.
    static uint32_t Request(const std::string& pt, const std::string& gid, const std::string& result,
                            const std::string& reason, const std::string& score, const std::string& move,
                            const std::string& iid, const std::string& use_cnt, const std::string& zid,
                            const std::string& wdate, const std::string& evt_type, ResultCallback callback = {});

    // The "game_data" field of a report.
    static std::string ReportJson(const std::string& pt, const std::string& gid, const std::string& result,
                                  const std::string& reason, const std::string& score, const std::string& move,
                                  const std::string& iid, const std::string& use_cnt, const std::string& zid,
                                  const std::string& wdate, const std::string& evt_type);

    // The queue's response (throws AnswerError on an unreadable answer,
    // before anything is written).
    static void Response(NetworkAnswer& answer);
};

// Level play's reports through the queue. On the first frame it applies the
// won levels a killed run held but never reported (LevelOutcomeBook).
class GameDataReport : public FZ2::IGameDataReport, public Voxtel::IInitializable {
public:
    void Initialize() override;
    void RequestWhenGameStart(const std::string& level) override;
    void RequestWhenGameEnd(const FZ2::LevelOutcome& outcome) override;
    bool IsGameEndQueued(const FZ2::LevelOutcome& outcome) override;
    void RequestWhenItemUse(const std::string& level, const std::string& itemId, const std::string& count) override;
};

}  // namespace FZ2::Network
