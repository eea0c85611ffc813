#pragma once
// The sales promotion: a timed offer of one store product, announced by the
// game information's sales event. A promotion runs strictly between its
// start and end (Unix seconds, compared on the universal clock); the paid
// flag comes from the server and is set locally by a verified purchase.
//
// Fault model: a sales event for a newer version than this build is
// ignored; an unreadable one is refused (one Warning). Either way the
// current promotion stays as it was.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "map/events/EventClock.h"

namespace FZ2::Events {

// The sales event of the game information (sale_info).
struct JSON_EventData {
    bool enabled = false;
    int32_t product_id = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    int64_t left_time = 0;
    bool ev_paying_user = false;
    std::string product_name;
    int32_t min_version = 0;
    // Throws std::invalid_argument on a missing or unreadable member.
    static JSON_EventData Read(const nlohmann::ordered_json& sale);
};

class PromotionBase {
public:
    PromotionBase(const JSON_EventData& event, bool isUTC, EventClock clock);

    // Seconds of the plain calendar: universal time, or local time when the
    // promotion is not measured on universal time.
    int64_t Now() const;
    bool IsEventAvailable() const;
    bool IsEventAvailableAndNotPayed() const { return IsEventAvailable() && !bIsPayingUser; }
    std::chrono::seconds GetCurrentEventTimeLeft() const { return std::chrono::seconds(dtEndTime - Now()); }
    void PurchaseItem(bool isSuccess) { bIsPayingUser = isSuccess; }

    int32_t productID = 0;
    std::string productName;
    bool isEventEnabled = false;
    int64_t dtStartTime = 0;
    int64_t dtEndTime = 0;
    int64_t lTimeLeftFromServer = 0;
    bool bIsPayingUser = false;
    bool isUTCBaseEvent = true;

private:
    EventClock clock_;
};

class SalesPromotion : public PromotionBase {
public:
    SalesPromotion(const JSON_EventData& event, EventClock clock) : PromotionBase(event, true, std::move(clock)) {}
};

class GamePromotionManager {
public:
    explicit GamePromotionManager(EventClock clock = EventClock::Engine(), std::function<std::string()> appVersion = {});

    void InitGameEventManager(const JSON_EventData& eventData);
    // The record as the game information carries it; false when refused.
    bool InitGameEventManager(const nlohmann::ordered_json& sale);
    void RegistEvent(std::function<void()> action) { reservedAction = std::move(action); }

    bool IsEventAvailable() const { return _currentPromotion && _currentPromotion->IsEventAvailable(); }
    bool IsPromotionAvailableAndNotPaid() const {
        return _currentPromotion && _currentPromotion->IsEventAvailableAndNotPayed();
    }
    // Callers ask IsPromotionAvailableAndNotPaid first; without a promotion
    // these answer zero, empty and nothing.
    std::chrono::seconds GetCurrentEventTimeLeft() const;
    int32_t GetProductID() const { return _currentPromotion ? _currentPromotion->productID : 0; }
    std::string GetProductName() const { return _currentPromotion ? _currentPromotion->productName : std::string(); }
    void PurchaseItem(bool isSuccess);
    bool HasPromotion() const { return _currentPromotion.has_value(); }

    // The build's version as a number: "1.2.3" -> 123 (nullopt when it does
    // not read as one).
    static std::optional<int64_t> VersionNumber(const std::string& appVersion);

private:
    EventClock clock_;
    std::function<std::string()> appVersion_;
    std::optional<SalesPromotion> _currentPromotion;
    std::function<void()> reservedAction;
};

}  // namespace FZ2::Events
