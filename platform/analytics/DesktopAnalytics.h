#pragma once
// The analytics SDK and the attribution SDK on the desktop: nothing goes to
// the network. Each call writes an information line ("Analytics event
// tracking_success_load_COPPA {order=1, version=\"1.0.0\"}", "Crash log:
// ...", "Attribution event abc123 revenue 1.99 USD ...") and is recorded in
// memory, the last kMaxRecords of them, for tests and the developer console.
#include <cstddef>
#include <deque>
#include <string>

#include "platform/Pollable.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AttributionSdk.h"

namespace platform {

struct AnalyticsRecord {
    enum class Kind { Event, Purchase, UserId, Message, Exception };
    Kind kind = Kind::Event;
    std::string name;   // event name; exception type
    AnalyticsParameters parameters;
    std::string text;   // user id, log message, exception message
};

class DesktopAnalyticsSdk : public IAnalyticsSdk, public IPollable {
public:
    static constexpr size_t kMaxRecords = 1000;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(std::string_view name, AnalyticsParameters parameters = {}) override;
    void LogPurchase(AnalyticsParameters parameters = {}) override;
    void SetUserId(std::string_view userId) override;
    void LogMessage(std::string_view message) override;
    void RecordException(std::string_view type, std::string_view message) override;
    using IAnalyticsSdk::RecordException;

    void Poll() override { queue_.Drain(); }

    // Oldest first.
    const std::deque<AnalyticsRecord>& Records() const { return records_; }
    const std::string& UserId() const { return userId_; }

private:
    void Keep(AnalyticsRecord record);

    std::deque<AnalyticsRecord> records_;
    std::string userId_;
    CallbackQueue queue_;
};

class DesktopAttributionSdk : public IAttributionSdk {
public:
    static constexpr size_t kMaxRecords = 1000;

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(const AttributionEvent& event) override;

    const AttributionConfig& Config() const { return config_; }
    // The tracked events, oldest first.
    const std::deque<AttributionEvent>& Events() const { return events_; }

private:
    bool started_ = false;
    AttributionConfig config_;
    std::deque<AttributionEvent> events_;
};

}  // namespace platform
