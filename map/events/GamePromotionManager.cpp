/*
 * Keeps at most one sales promotion and answers whether it runs, whether it is paid and how long
 * it lasts. A record is read in full, checked against the build's version, and only then replaces
 * the current promotion, including its paid flag. A caller that came too early can reserve one
 * action, which the next accepted record releases.
 */
#include "map/events/GamePromotionManager.h"

#include <stdexcept>

#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "map/events/EventJson.h"

namespace FZ2::Events {

using Voxtel::Util::Log;

JSON_EventData JSON_EventData::Read(const nlohmann::ordered_json& sale) {
    JSON_EventData d;
    d.enabled = EventJson::Flag(sale, "enabled");
    d.product_id = static_cast<int32_t>(EventJson::Int(sale, "product_id"));
    d.start_time = EventJson::Int(sale, "start_time");
    d.end_time = EventJson::Int(sale, "end_time");
    d.left_time = EventJson::Int(sale, "left_time");
    d.ev_paying_user = EventJson::Flag(sale, "ev_paying_user");
    d.product_name = EventJson::Text(sale, "product_name");
    d.min_version = static_cast<int32_t>(EventJson::Int(sale, "min_version"));
    return d;
}

PromotionBase::PromotionBase(const JSON_EventData& e, bool isUTC, EventClock clock)
    : productID(e.product_id),
      productName(e.product_name),
      isEventEnabled(e.enabled),
      dtStartTime(e.start_time),
      dtEndTime(e.end_time),
      lTimeLeftFromServer(e.left_time),
      bIsPayingUser(e.ev_paying_user),
      isUTCBaseEvent(isUTC),
      clock_(std::move(clock)) {}

// The device's offset is added only for promotions measured on local time; a SalesPromotion always
// passes true and so compares plain Unix seconds.
int64_t PromotionBase::Now() const { return clock_.Now() + (isUTCBaseEvent ? 0 : clock_.Offset()); }

bool PromotionBase::IsEventAvailable() const {
    const int64_t now = Now();
    // Both ends are exclusive: with start 1000 and end 2000, the promotion runs from 1001 through
    // 1999.
    return isEventEnabled && dtEndTime > now && dtStartTime < now;
}

GamePromotionManager::GamePromotionManager(EventClock clock, std::function<std::string()> appVersion)
    : clock_(std::move(clock)), appVersion_(std::move(appVersion)) {
    if (!appVersion_) appVersion_ = [] { return StaticSet::AppVer; };
}

std::optional<int64_t> GamePromotionManager::VersionNumber(const std::string& appVersion) {
    std::string digits;
    for (char c : appVersion)
        if (c != '.') digits += c;
    // At most 18 digits are allowed because any such number fits in 64 bits, so the conversion
    // below can't overflow.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(digits);
}

void GamePromotionManager::InitGameEventManager(const JSON_EventData& eventData) {
    const auto version = VersionNumber(appVersion_());
    // A build version that can't be read is treated like one that is too old. With "1.2.3" read as
    // 123, a minimum of 123 is accepted and 124 is ignored. A reserved action stays reserved in
    // that case.
    if (!version || *version < eventData.min_version) {
        Log::Info("[GamePromotionManager] The sales event needs version " + std::to_string(eventData.min_version) +
                  " (this build is " + appVersion_() + "); it is ignored.");
        return;
    }
    _currentPromotion.emplace(eventData, clock_);
    if (reservedAction) {
        // Moved out and cleared before the call, so the action may reserve a new one while it runs
        // without losing it. It is used up even when the promotion turns out not to be running or
        // is already paid.
        auto action = std::move(reservedAction);
        reservedAction = nullptr;
        if (_currentPromotion->IsEventAvailableAndNotPayed()) action();
    }
}

bool GamePromotionManager::InitGameEventManager(const nlohmann::ordered_json& sale) {
    try {
        InitGameEventManager(JSON_EventData::Read(sale));
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("[GamePromotionManager] The game information's sales event is unreadable (") + e.what() +
                     "); the current promotion stays.");
        return false;
    }
}

std::chrono::seconds GamePromotionManager::GetCurrentEventTimeLeft() const {
    // Once the end has passed, the promotion's answer is negative; zero stands for no promotion at
    // all.
    return _currentPromotion ? _currentPromotion->GetCurrentEventTimeLeft() : std::chrono::seconds(0);
}

void GamePromotionManager::PurchaseItem(bool isSuccess) {
    if (_currentPromotion) _currentPromotion->PurchaseItem(isSuccess);
}

}  // namespace FZ2::Events
