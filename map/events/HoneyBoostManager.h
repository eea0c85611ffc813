#pragma once
// The honey-boost event: while it runs, every level result moves the
// player's grade one step up (a win) or down (a loss or a quit), between 0
// and 3. The game information announces it with its window, its minimum
// level and the player's stored grade; results wait in a first-in
// first-out queue until the result popup animates them, one per animation.
//
// Fault model: an answer without a boost event leaves the last one in place;
// a boost record with unreadable members is refused whole (one Warning) and
// the last one stays.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "level/services/NeighbourServices.h"
#include "map/events/EventClock.h"

namespace FZ2::Events {

// The road by which the result popup was opened.
enum class HoneyBoostState { None = 0, Complete = 1, Retry = 2, Fail = 3, Quit = 4 };

// One level result (the queue's entries) or the road of an opening (the
// popup's argument).
struct HoneyBoostData {
    explicit HoneyBoostData(bool isSuccess) : IsSuccess(isSuccess), State(isSuccess ? HoneyBoostState::Complete : HoneyBoostState::Fail) {}
    explicit HoneyBoostData(HoneyBoostState state) : IsSuccess(state == HoneyBoostState::Complete), State(state) {}
    bool IsSuccess = false;
    HoneyBoostState State = HoneyBoostState::None;
};

// The boost record of the game information.
struct JSON_BoosterBoostEventData {
    int32_t m_evt_idx = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    int32_t min_level = 0;
    int32_t evt_grade = 0;  // userinfo.evt_grade

    // Throws std::invalid_argument on a missing or unreadable member.
    static JSON_BoosterBoostEventData Read(const nlohmann::ordered_json& boost);
};

class HoneyBoostManager : public IHoneyBoost {
public:
    static constexpr int MaxHoneyBoostValue = 3;

    explicit HoneyBoostManager(EventClock clock = EventClock::Engine(), std::function<int32_t()> playerLevel = {});

    void InitHoneyBoost(const JSON_BoosterBoostEventData& eventData);
    // The record as the game information carries it; false when refused.
    bool InitHoneyBoost(const nlohmann::ordered_json& boost);
    void SetGrade(bool isIncrease);
    void SetIngameResult(bool isComplete) override;
    int GetUserGrade() const override { return _userGrade; }
    int GetMaxHoneyBoostValue() const { return MaxHoneyBoostValue; }
    bool IsEnableHoneyBoost() const override;
    std::optional<HoneyBoostData> GetIngameResult();
    std::chrono::seconds GetRemainingTime() const;
    size_t QueuedResults() const { return _honeyBoostData.size(); }

    // "2D 05:07": whole days, "D", then hours and minutes (negative: 0).
    static std::string RemainingTimeText(std::chrono::seconds left);
    // The needle's angle of a grade (0, 0, -50, -100; -1 for others).
    static float NeedleAngle(int grade);

private:
    EventClock clock_;
    std::function<int32_t()> playerLevel_;
    std::deque<HoneyBoostData> _honeyBoostData;
    int64_t _eventStartTime = 0;
    int64_t _eventEndTime = 0;
    int32_t _minLevel = 0;
    int32_t _userGrade = 0;
};

}  // namespace FZ2::Events
