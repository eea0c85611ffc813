/*
 * Holds the boost event's window, minimum level and player grade, next to a queue of level
 * results. A server record overwrites the first group as a whole but leaves waiting results alone.
 * Recording a result and moving the grade are separate calls, so neither implies the other.
 */
#include "map/events/HoneyBoostManager.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "map/events/EventJson.h"

namespace FZ2::Events {

using Voxtel::Util::Log;

JSON_BoosterBoostEventData JSON_BoosterBoostEventData::Read(const nlohmann::ordered_json& boost) {
    JSON_BoosterBoostEventData d;
    d.m_evt_idx = static_cast<int32_t>(EventJson::Int(boost, "m_evt_idx"));
    d.start_time = EventJson::Int(boost, "start_time");
    d.end_time = EventJson::Int(boost, "end_time");
    d.min_level = static_cast<int32_t>(EventJson::Int(boost, "min_level"));
    auto user = boost.find("userinfo");
    // The grade sits in a nested object; throwing here refuses the whole record before any of the
    // manager's fields is touched.
    if (user == boost.end() || !user->is_object()) throw std::invalid_argument("no userinfo");
    d.evt_grade = static_cast<int32_t>(EventJson::Int(*user, "evt_grade"));
    return d;
}

HoneyBoostManager::HoneyBoostManager(EventClock clock, std::function<int32_t()> playerLevel)
    : clock_(std::move(clock)), playerLevel_(std::move(playerLevel)) {
    if (!playerLevel_)
        playerLevel_ = [] {
            auto user = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
            // Without a stored user record the level is 0, which keeps the event off whenever its
            // minimum level is above 0.
            return user ? user->gid : 0;
        };
}

void HoneyBoostManager::InitHoneyBoost(const JSON_BoosterBoostEventData& eventData) {
    _eventStartTime = eventData.start_time;
    _eventEndTime = eventData.end_time;
    _minLevel = eventData.min_level;
    // A stored grade outside the range is pulled to the nearest end: 7 becomes 3 and -2 becomes 0.
    _userGrade = std::clamp(eventData.evt_grade, 0, MaxHoneyBoostValue);
}

bool HoneyBoostManager::InitHoneyBoost(const nlohmann::ordered_json& boost) {
    try {
        InitHoneyBoost(JSON_BoosterBoostEventData::Read(boost));
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("[HoneyBoostManager] The game information's boost event is unreadable (") + e.what() +
                     "); the last one stays.");
        return false;
    }
}

void HoneyBoostManager::SetGrade(bool isIncrease) {
    // Steps past either end have no effect: a win at grade 3 stays at 3, a loss at 0 stays at 0.
    _userGrade = std::clamp(_userGrade + (isIncrease ? 1 : -1), 0, MaxHoneyBoostValue);
}

void HoneyBoostManager::SetIngameResult(bool isComplete) { _honeyBoostData.emplace_back(isComplete); }

bool HoneyBoostManager::IsEnableHoneyBoost() const {
    const int64_t now = clock_.Now();
    // The window excludes both ends, while the minimum level itself qualifies. Before the first
    // record the end time is 0, so the event is off.
    return now > _eventStartTime && playerLevel_() >= _minLevel && now < _eventEndTime;
}

std::optional<HoneyBoostData> HoneyBoostManager::GetIngameResult() {
    if (_honeyBoostData.empty()) return std::nullopt;
    // Copied before the pop, which destroys the queue's own entry.
    HoneyBoostData oldest = _honeyBoostData.front();
    _honeyBoostData.pop_front();
    return oldest;
}

// Both ends are read on the same clock, so the local conversion of the end
// time and of now cancel out.
std::chrono::seconds HoneyBoostManager::GetRemainingTime() const {
    // Negative once the event has ended; RemainingTimeText turns that into zero.
    return std::chrono::seconds(_eventEndTime - clock_.Now());
}

std::string HoneyBoostManager::RemainingTimeText(std::chrono::seconds left) {
    long long s = std::max<long long>(0, left.count());
    char text[48];
    // For 191220 seconds: 191220 / 86400 gives 2 days, 53 whole hours % 24 gives 5, and 3187 whole
    // minutes % 60 gives 7, hence "2D 05:07". Leftover seconds are dropped.
    std::snprintf(text, sizeof text, "%lldD %02lld:%02lld", s / 86400, s / 3600 % 24, s / 60 % 60);
    return text;
}

float HoneyBoostManager::NeedleAngle(int grade) {
    switch (grade) {
        case 0:
        // Grades 0 and 1 share the resting angle, so the needle first moves at grade 2.
        case 1: return 0.0f;
        case 2: return -50.0f;
        case 3: return -100.0f;
        default: return -1.0f;
    }
}

}  // namespace FZ2::Events
