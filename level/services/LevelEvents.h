#pragma once
// The analytics events of a level, fired on the event bus as
// FZ2::GameEvent::IAnalyticsEvent:
//
//   bus->Fire<FZ2::GameEvent::IAnalyticsEvent>(FZ2::GameEvent::LevelClearEvent(level, stars));
//
// Each carries its event name and parameters, and logs itself to the
// publisher's analytics service through the manager the analytics handler
// hands it.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/events/AnalyticsManager.h"
#include "app/events/GameEvents.h"
#include "board/core/GamePlayDatas.h"

namespace FZ2::GameEvent {

class LevelAnalyticsEvent : public IAnalyticsEvent {
public:
    using Value = Voxtel::Analytics::AnalyticsValue;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    virtual std::string EventName() const = 0;
    virtual Parameters EventParameters() const = 0;

    void LogEvent(Voxtel::Analytics::IAnalyticsManager& analyticsManager) const override {
        analyticsManager.LogEvent(Voxtel::Analytics::AnalyticsServiceType::Voxtel, EventName(), EventParameters());
    }
};

// One level number; the event's name is fixed per class.
template <const char* Name>
class LevelNumberEvent : public LevelAnalyticsEvent {
public:
    explicit LevelNumberEvent(int level) : level(level) {}
    int level = 0;
    std::string EventName() const override { return Name; }
    Parameters EventParameters() const override { return {{"level", level}}; }
};

inline constexpr char kLevelStartEventName[] = "level_start";
inline constexpr char kLevelFailEventName[] = "level_fail";
inline constexpr char kLevelRetryEventName[] = "level_retry";
inline constexpr char kOutOfMovesEventName[] = "out_of_moves";
inline constexpr char kLevelQuitEventName[] = "level_quit";

using LevelStartEvent = LevelNumberEvent<kLevelStartEventName>;
using LevelFailEvent = LevelNumberEvent<kLevelFailEventName>;
using LevelRetryEvent = LevelNumberEvent<kLevelRetryEventName>;
using OutOfMovesEvent = LevelNumberEvent<kOutOfMovesEventName>;
using LevelQuitEvent = LevelNumberEvent<kLevelQuitEventName>;

// "level_clear" with the level and its stars.
class LevelClearEvent : public LevelAnalyticsEvent {
public:
    LevelClearEvent(int level, int stars) : level(level), stars(stars) {}
    int level = 0;
    int stars = 0;
    std::string EventName() const override { return "level_clear"; }
    Parameters EventParameters() const override { return {{"level", level}, {"stars", stars}}; }
};

// The first play's loading time ("InGameFirstLoading", milliseconds).
class TimeInGameFirstLoadingEvent : public LevelAnalyticsEvent {
public:
    explicit TimeInGameFirstLoadingEvent(long long milliseconds) : milliseconds(milliseconds) {}
    long long milliseconds = 0;
    std::string EventName() const override { return "time_ingame_first_loading"; }
    Parameters EventParameters() const override { return {{"time", static_cast<int>(milliseconds)}}; }
};

// The world map to play loading time ("WorldToGamePlay", milliseconds).
class TimeWorldmapToGamePlayEvent : public LevelAnalyticsEvent {
public:
    explicit TimeWorldmapToGamePlayEvent(long long milliseconds) : milliseconds(milliseconds) {}
    long long milliseconds = 0;
    std::string EventName() const override { return "time_worldmap_to_gameplay"; }
    Parameters EventParameters() const override { return {{"time", static_cast<int>(milliseconds)}}; }
};

// A booster was used in play ("ingame_booster_used"): "hammer", "longguide"
// and "swatter" when used, "fireball" and "rainbow" when the ball is shot.
// The level is the one being played when the event logs; the moves left
// travel as text.
class InGameBoosterUsedEvent : public LevelAnalyticsEvent {
public:
    InGameBoosterUsedEvent(int leftMoves, std::string itemID) : leftMoves(leftMoves), itemID(std::move(itemID)) {}
    int leftMoves = 0;
    std::string itemID;
    std::string EventName() const override { return "ingame_booster_used"; }
    Parameters EventParameters() const override {
        return {{"level", GamePlayDatas::currentPlayLevel}, {"left_moves", std::to_string(leftMoves)}, {"item_id", itemID}};
    }
};

// A rewarded ad was shown / finished for a purpose ("failed_add_move").
class RewardAdsImpressionEvent : public LevelAnalyticsEvent {
public:
    // A level of -1 (the one-argument form) leaves "level" out.
    explicit RewardAdsImpressionEvent(std::string purpose, int level = -1)
        : purpose(std::move(purpose)), level(level) {}
    std::string purpose;
    int level = -1;
    std::string EventName() const override { return "reward_ads_impression"; }
    Parameters EventParameters() const override {
        Parameters p{{"purpose", purpose}};
        if (level != -1) p.emplace_back("level", level);
        return p;
    }
};

class RewardAdsFinishedEvent : public LevelAnalyticsEvent {
public:
    explicit RewardAdsFinishedEvent(std::string purpose) : purpose(std::move(purpose)) {}
    std::string purpose;
    std::string EventName() const override { return "reward_ads_finished"; }
    Parameters EventParameters() const override { return {{"purpose", purpose}}; }
};

}  // namespace FZ2::GameEvent
