#pragma once
// Analytics and attribution SDKs for tests: every call is recorded as made
// (nothing refused, nothing dropped), so a test checks exactly what the game
// sent. The dependency check waits until the test answers it.
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AttributionSdk.h"

namespace platform {

class FakeAnalyticsSdk : public IAnalyticsSdk {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };
    struct Exception {
        std::string type;
        std::string message;
    };

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override {
        ++dependencyChecks;
        checks_.push_back(std::move(onDone));
    }
    // Answers every waiting dependency check once; returns how many.
    size_t CompleteDependencyCheck(DependencyStatus status) {
        auto checks = std::move(checks_);
        checks_.clear();
        for (auto& cb : checks)
            if (cb) cb(status);
        return checks.size();
    }

    void LogEvent(std::string_view name, AnalyticsParameters parameters = {}) override {
        events.push_back({std::string(name), std::move(parameters)});
    }
    void LogPurchase(AnalyticsParameters parameters = {}) override { purchases.push_back(std::move(parameters)); }
    void SetUserId(std::string_view id) override { userId = std::string(id); }
    void LogMessage(std::string_view message) override { messages.emplace_back(message); }
    void RecordException(std::string_view type, std::string_view message) override {
        exceptions.push_back({std::string(type), std::string(message)});
    }
    using IAnalyticsSdk::RecordException;

    // Names of the logged events, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }

    int dependencyChecks = 0;
    std::vector<Event> events;
    std::vector<AnalyticsParameters> purchases;
    std::string userId;
    std::vector<std::string> messages;
    std::vector<Exception> exceptions;

private:
    std::vector<std::function<void(DependencyStatus)>> checks_;
};

class FakeAttributionSdk : public IAttributionSdk {
public:
    void Start(const AttributionConfig& config) override {
        starts.push_back(config);
        started_ = true;
    }
    bool IsStarted() const override { return started_; }
    void TrackEvent(const AttributionEvent& event) override { events.push_back(event); }

    std::vector<AttributionConfig> starts;
    std::vector<AttributionEvent> events;

private:
    bool started_ = false;
};

}  // namespace platform
