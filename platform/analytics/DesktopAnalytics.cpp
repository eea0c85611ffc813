/*
 * Turns analytics, crash-report and attribution calls into log lines and bounded in-memory lists.
 * A call that passes its checks writes its line first, then appends to a deque that drops its
 * oldest entries beyond kMaxRecords. Refused calls log an error and leave the lists alone. The
 * dependency check is the one call answered later: its callback waits in queue_ until Poll drains
 * it. The name and formatting helpers declared in the SDK headers are defined here too, and build
 * the log lines.
 */
#include "platform/analytics/DesktopAnalytics.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <cstdio>
#include <typeinfo>

#include "engine/core/Log.h"

namespace platform {

namespace {

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3. Trailing zeros go, so
// 5.0 prints as 5.
std::string FormatNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

}  // namespace

// Keeps the caller's order. A whole double looks like an integer (2 and 2.0 both give 2), while
// the text 2 is told apart by its quotes.
std::string FormatAnalyticsParameters(const AnalyticsParameters& parameters) {
    std::string text;
    for (const auto& p : parameters) {
        // After the first parameter the text holds at least an equals sign, so this test works
        // even when a name is empty.
        if (!text.empty()) text += ", ";
        text += p.name + "=";
        if (const auto* i = std::get_if<int64_t>(&p.value))
            text += std::to_string(*i);
        else if (const auto* d = std::get_if<double>(&p.value))
            text += FormatNumber(*d);
        else
            text += "\"" + std::get<std::string>(p.value) + "\"";
    }
    return text;
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

// Taking the exception by reference matters: typeid then sees the thrown object's dynamic type,
// where a copy would be cut down to std::exception. The result goes to the virtual overload, which
// does the reporting.
void IAnalyticsSdk::RecordException(const std::exception& exception) {
    const char* mangled = typeid(exception).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence free as the deleter. For example,
    // St13runtime_error becomes std::runtime_error.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         &std::free);
    // If demangling fails, the raw name is reported instead. The buffer outlives this call, so the
    // view passed on stays valid throughout it.
    RecordException(status == 0 && readable ? readable.get() : mangled, exception.what());
}

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose: return "Verbose";
        case AttributionLogLevel::Debug: return "Debug";
        case AttributionLogLevel::Info: return "Info";
        case AttributionLogLevel::Warn: return "Warn";
        case AttributionLogLevel::Error: return "Error";
        case AttributionLogLevel::Suppress: return "Suppress";
    }
    return "Info";
}

// ---- Analytics ---------------------------------------------------------

void DesktopAnalyticsSdk::Keep(AnalyticsRecord record) {
    // Appending before trimming keeps the newest record: the 1001st pushes out the first.
    records_.push_back(std::move(record));
    while (records_.size() > kMaxRecords) records_.pop_front();
}

void DesktopAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    // Posted, not called, so the answer never arrives inside the call that asked. An empty
    // callback is accepted and skipped when its turn comes.
    queue_.Post([onDone = std::move(onDone)] {
        if (onDone) onDone(DependencyStatus::Available);
    });
}

void DesktopAnalyticsSdk::LogEvent(std::string_view name, AnalyticsParameters parameters) {
    if (name.empty()) {
        engine::Log::Error("Analytics event refused: the name is empty");
        return;
    }
    std::string line = "Analytics event " + std::string(name);
    // Must be formatted before Keep below, which moves the parameters away.
    if (!parameters.empty()) line += " {" + FormatAnalyticsParameters(parameters) + "}";
    engine::Log::Info(line);
    Keep({AnalyticsRecord::Kind::Event, std::string(name), std::move(parameters), {}});
}

void DesktopAnalyticsSdk::LogPurchase(AnalyticsParameters parameters) {
    std::string line = "Analytics purchase";
    if (!parameters.empty()) line += " {" + FormatAnalyticsParameters(parameters) + "}";
    engine::Log::Info(line);
    // The kind, not the name, separates this record from an ordinary event that happens to be
    // called purchase.
    Keep({AnalyticsRecord::Kind::Purchase, "purchase", std::move(parameters), {}});
}

void DesktopAnalyticsSdk::SetUserId(std::string_view userId) {
    // Only the latest id is held here; earlier ones remain in the records until trimmed.
    userId_ = std::string(userId);
    engine::Log::Info("Crash reports: user id " + userId_);
    Keep({AnalyticsRecord::Kind::UserId, {}, {}, userId_});
}

void DesktopAnalyticsSdk::LogMessage(std::string_view message) {
    engine::Log::Info("Crash log: " + std::string(message));
    Keep({AnalyticsRecord::Kind::Message, {}, {}, std::string(message)});
}

void DesktopAnalyticsSdk::RecordException(std::string_view type, std::string_view message) {
    engine::Log::Info("Crash report: exception " + std::string(type) + ": " + std::string(message));
    Keep({AnalyticsRecord::Kind::Exception, std::string(type), {}, std::string(message)});
}

// ---- Attribution -------------------------------------------------------

void DesktopAttributionSdk::Start(const AttributionConfig& config) {
    // The first accepted config stays. A start refused for an empty token leaves started_ false,
    // so a later start can still succeed.
    if (started_) {
        engine::Log::Warning("Attribution: already started; the second start is ignored");
        return;
    }
    if (config.appToken.empty()) {
        engine::Log::Error("Attribution: not started, the app token is empty");
        return;
    }
    started_ = true;
    config_ = config;
    engine::Log::Info(std::string("Attribution: started (") + AttributionEnvironmentName(config.environment) +
                      ", log level " + AttributionLogLevelName(config.logLevel) + ")");
}

void DesktopAttributionSdk::TrackEvent(const AttributionEvent& event) {
    if (event.eventToken.empty()) {
        engine::Log::Error("Attribution event refused: the event token is empty");
        return;
    }
    // The finite test is needed for NaN, which is not less than 0 and would pass the second test.
    // A revenue of 0 is accepted; -0.01 and infinity are refused.
    if (event.revenue && (!std::isfinite(*event.revenue) || *event.revenue < 0.0)) {
        engine::Log::Error("Attribution event " + event.eventToken + " refused: the revenue " +
                           FormatNumber(*event.revenue) + " is not an amount");
        return;
    }
    if (event.revenue && event.currency.empty()) {
        engine::Log::Error("Attribution event " + event.eventToken + " refused: the revenue has no currency");
        return;
    }
    // Only a warning: the event is still logged and recorded.
    if (!started_) engine::Log::Warning("Attribution event " + event.eventToken + " before the SDK was started");
    std::string line = "Attribution event " + event.eventToken;
    if (event.revenue) line += " revenue " + FormatNumber(*event.revenue) + " " + event.currency;
    if (!event.transactionId.empty()) line += " transaction " + event.transactionId;
    engine::Log::Info(line);
    events_.push_back(event);
    while (events_.size() > kMaxRecords) events_.pop_front();
}

}  // namespace platform
