#pragma once
// What level play uses of the subsystems built after it: the game-server
// reports and requests, the ad layer, the offer rules, the live events
// (honey boost, piggy bank), the social network's app events, the online
// state and the honey exchange. Those subsystems implement these interfaces
// and register their services under them in the service registry; level
// play takes them when its scene is wired (LevelParts, LevelWiring). Every
// caller in level play goes on without a missing service: the call is
// skipped and the answer is the safe one (no ad, not online, no event
// running), and the absence is said once at Warning. The banner ad is
// reached through the shell's port FZ2::Ports::IBannerAds (app/ports).
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "level/services/LevelOutcome.h"

namespace FZ2 {

// The game-data command's level reports ("gs" at a level start, "ge" at its
// end), each queued on the game server's request queue.
class IGameDataReport {
public:
    virtual ~IGameDataReport() = default;
    // "gs": level as decimal text.
    virtual void RequestWhenGameStart(const std::string& level) = 0;
    // "ge": the level's outcome (a won one also advances the headmost level).
    virtual void RequestWhenGameEnd(const LevelOutcome& outcome) = 0;
    // Whether the "ge" report of this outcome already waits in the request
    // queue (a run killed between queueing it and noting it as queued).
    virtual bool IsGameEndQueued(const LevelOutcome& outcome) = 0;
    // "ui": a booster used in play: level, item id and count, decimal texts.
    virtual void RequestWhenItemUse(const std::string& level, const std::string& itemId, const std::string& count) = 0;
};

// The game-info command (its answer feeds the world map on arrival).
class IGameInfoRequest {
public:
    virtual ~IGameInfoRequest() = default;
    virtual void Request() = 0;
};

// The ad pool manager (AdsPoolMgr) as play uses it. (The banner goes
// through the shell's port FZ2::Ports::IBannerAds.)
class IAdsPoolMgr {
public:
    virtual ~IAdsPoolMgr() = default;
    virtual void PrepareMREC() = 0;
    // Shows a rewarded ad and reports back once: success means the reward
    // was earned.
    virtual void ShowRewardAd(std::function<void(bool success, bool cancelled)> result) = 0;
};

// The ad rules (AdsDataMgr) as play uses them.
class IAdsDataMgr {
public:
    virtual ~IAdsDataMgr() = default;
    virtual bool IsEnableMRECAd() const = 0;
    virtual bool IsEnableRewardAd() const = 0;
};

// The offer rules' play counters (ADConditionManager).
class IADConditionManager {
public:
    virtual ~IADConditionManager() = default;
    virtual void UpdateGameResult(bool isClear, int level) = 0;
};

// The honey-boost event (win streak).
class IHoneyBoost {
public:
    virtual ~IHoneyBoost() = default;
    virtual bool IsEnableHoneyBoost() const = 0;
    // The player's grade, 0 to 3.
    virtual int GetUserGrade() const = 0;
    virtual void SetIngameResult(bool isClear) = 0;
};

// The piggy bank (PiggyBankManager).
class IPiggyBankManager {
public:
    virtual ~IPiggyBankManager() = default;
    virtual bool IsAvailable() const = 0;
};

namespace Analytics {
// The steps of an ad offer, sent in "AD_step" by name.
enum class EnumADState {
    OPEN_AD_WINDOW = 0,
    CONNECTION_LOST = 1,
    WATCH_AD_FAILED = 2,
    WATCH_AD_START = 3,
    WATCH_AD_CLOSE = 4,
    WATCH_AD_FINISH = 5,
    CLICK_AD = 6,
    REPORT_AD = 7,
    GET_REWARD_WITHOUT_AD = 8,
};
}  // namespace Analytics

// The social network's app events (FacebookAppEventManager). The level
// flow, the game-server commands, the store and the ad popups send through
// it; the common parameters are added by the manager.
class IFacebookAppEventManager {
public:
    using Value = std::variant<int, bool, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;
    virtual ~IFacebookAppEventManager() = default;
    // Sent only while the first login lasts.
    virtual void AppEvent_FirstLogin(int step, const std::string& description) = 0;
    // An app event with its parameters in order.
    virtual void SendAppEvent(const std::string& eventName, const Parameters& parameters) = 0;
    // "MOBILE_AD": the offer's ad-event name ("LIFE_SHOP") and the step.
    virtual void AppEvent_AD(const std::string& adType, Analytics::EnumADState adStep) = 0;
    // "MOBILE_PURCHASE": "product_id", "step", "pruchase_result".
    virtual void AppEvent_Purchase(const std::string& productID, const std::string& step,
                                   const std::string& purcahseResult) = 0;
    // "MOBILE_SPEND_HONEY": "spend_type", "sped_honey_count".
    virtual void AppEvent_SpendHoney(const std::string& spendTpye, int honeyCount) = 0;
};

// The reachability state (IRVManager).
class IOnlineState {
public:
    virtual ~IOnlineState() = default;
    virtual bool IsOnline() const = 0;
};

// The honey-exchange command (exchange_honey): buys an item with honey. The
// command has already written the answer's profile (the new honey) and the
// granted goods into the saved records when the callback runs; the callback
// runs once for every request, also when it was dropped (offline) or its
// answer could not be read (then `result` is empty).
class IExchangeHoneyRequest {
public:
    struct Item {
        int iid = 0;  // the item id (SPEC_ITEM key)
        int cnt = 0;
    };
    struct Answer {
        // "1" bought, "0" failed, "-1" not enough honey, empty: no answer.
        std::string result;
        std::vector<Item> item;  // the goods granted, in the answer's order
    };
    virtual ~IExchangeHoneyRequest() = default;
    // price (for the honey-spending app event), target type ("item"), target
    // id, action and price row (each left out when empty).
    virtual void Request(int price, const std::string& kind, const std::string& itemId, const std::string& extra,
                         const std::string& priceRow, std::function<void(const Answer&)> callback) = 0;
};

// The game's named loading stopwatches (ITimelineController; milliseconds).
class ITimelineController {
public:
    virtual ~ITimelineController() = default;
    virtual void StartStopwatch(const std::string& name, const std::vector<std::string>& tags) = 0;
    virtual void EndStopwatch(const std::string& name) = 0;
    virtual bool IsRunning(const std::string& name) const = 0;
    // -1 when there is no such stopwatch.
    virtual long long GetElapsedTime(const std::string& name) const = 0;
};

}  // namespace FZ2
