#pragma once
// Analytics events of the world map, fired on the event bus as
// FZ2::GameEvent::IAnalyticsEvent (see level/services/LevelEvents.h for how
// they reach the analytics layer).
#include <cstdint>
#include <optional>
#include <string>

#include "level/services/LevelEvents.h"

namespace FZ2::GameEvent {

// "parsing_error": a value from the server could not be read as a number
// (50001, 50002: a friend's level; 50003: the option MAX_LEVEL). A missing
// value is sent as an empty text.
class ErrorParsingEvent : public LevelAnalyticsEvent {
public:
    ErrorParsingEvent(int32_t errorCode, std::optional<std::string> errorValue)
        : errorCode(errorCode), errorValue(std::move(errorValue)) {}
    int32_t errorCode = 0;
    std::optional<std::string> errorValue;
    std::string EventName() const override { return "parsing_error"; }
    Parameters EventParameters() const override {
        return {{"error_code", static_cast<int>(errorCode)}, {"error_value", errorValue.value_or("")}};
    }
};

}  // namespace FZ2::GameEvent
