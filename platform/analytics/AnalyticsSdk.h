#pragma once
// The mobile analytics SDK with its crash reporter.
//
// Analytics: events by name with typed parameters, and the SDK's predefined
// purchase event. Crash reporting: the user id that reports carry, log lines
// kept with the next report, and caught exceptions. Before anything else the
// game asks the SDK to check (and fix) its dependencies; the answer comes
// once, later. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<int64_t, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

// "name=value, name=value" (texts quoted), for log lines.
std::string FormatAnalyticsParameters(const AnalyticsParameters& parameters);

enum class DependencyStatus {
    Available,
    UnavailableDisabled,  // a needed system service is disabled
    UnavailableMissing,   // a needed system service is missing
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    // Checks and fixes what the SDK needs; `onDone` runs exactly once, later.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;

    // An event; a name that is empty is refused (logged).
    virtual void LogEvent(std::string_view name, AnalyticsParameters parameters = {}) = 0;
    // The predefined purchase event.
    virtual void LogPurchase(AnalyticsParameters parameters = {}) = 0;

    // Crash reporting.
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void LogMessage(std::string_view message) = 0;
    // A caught exception: its type name and its message.
    virtual void RecordException(std::string_view type, std::string_view message) = 0;
    // The same from the exception object (its dynamic type's name).
    void RecordException(const std::exception& exception);
};

}  // namespace platform
