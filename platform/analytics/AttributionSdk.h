#pragma once
// The attribution SDK: started once with the app's token, then tracks
// events by their event token, revenue events with an amount, an ISO
// currency code and the store's transaction id. Main thread only.
#include <optional>
#include <string>

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

const char* AttributionEnvironmentName(AttributionEnvironment environment);
const char* AttributionLogLevelName(AttributionLogLevel level);

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

struct AttributionEvent {
    std::string eventToken;
    // Revenue in `currency` ("USD", "KRW"); none for a plain event.
    std::optional<double> revenue;
    std::string currency;
    std::string transactionId;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    // Starts the SDK; a config without an app token is refused (logged).
    // Starting again is ignored.
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    // Tracks an event. Refused (logged) without an event token, or with a
    // revenue that is not a finite number of 0 or more, or without a currency.
    virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace platform
