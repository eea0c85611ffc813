#pragma once
// The client of the publisher's analytics service.
//
// Every event becomes one queued record; records are uploaded one at a time,
// in queue order, as a JSON body in an HTTP PUT carrying the "x-api-key"
// header. The whole queue is written to the backup file "AppEventRestore.json"
// (atomically) after every change and restored at the next start, so events
// not yet accepted survive a kill.
//
// Fault model:
// - a failed upload (no answer, time-out, 5xx) is retried after
//   RetryDuration x consecutive failures seconds of game time (a routine on
//   the routine host, so the waits follow the virtual clock);
// - a record the service rejects (4xx) is dropped after kMaxRejectedTries
//   tries with one error line, so one bad record cannot block the queue;
// - every upload has a time-out (kRequestTimeoutSeconds);
// - the queue holds at most kMaxQueuedRecords records: the oldest not in
//   flight is dropped (one warning line) when a new one would pass it;
// - a backup file that cannot be read restores nothing; one that cannot be
//   written leaves the queue in memory and is written whole at the next change.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/identity/UserInformation.h"
#include "app/routines/CoroutineManager.h"
#include "engine/http/HttpClient.h"

namespace Voxtel::Analytics {

// One event parameter: a text or a number (rounded to 6 decimals, halves to
// even), or neither.
struct EventParam {
    static constexpr int DecimalPlaceLimit = 6;

    std::string Key;
    std::optional<std::string> StringValue;
    std::optional<double> NumericValue;

    EventParam() = default;
    EventParam(std::string key, std::string value) : Key(std::move(key)), StringValue(std::move(value)) {}
    EventParam(std::string key, const char* value) : Key(std::move(key)), StringValue(std::string(value)) {}
    EventParam(std::string key, int value) : Key(std::move(key)), NumericValue(static_cast<double>(value)) {}
    EventParam(std::string key, float value) : Key(std::move(key)) { SetFloatValue(value); }
    EventParam(std::string key, double value) : Key(std::move(key)) { SetDoubleValue(value); }

    void SetFloatValue(float value);
    void SetDoubleValue(double value);

    nlohmann::ordered_json ToJson() const;
    static std::optional<EventParam> FromJson(const nlohmann::json& j);
};

// Rounds to 6 decimals with halves to even. A float is first written as its
// shortest decimal text, so 0.99f stays 0.99.
double RoundDecimals(double value);
double RoundFloat(float value);

using EventParams = std::optional<std::vector<EventParam>>;

// The upload body of one event.
struct AppEventData {
    std::string EventName;
    std::optional<std::string> UserId;
    std::optional<std::string> PUserId;
    EventParams Params;

    nlohmann::ordered_json ToJson() const;
    std::string ToBody() const { return ToJson().dump(); }
};

// One queued record (also the backup file's entry).
struct AppEventSend {
    int32_t Index = 0;
    AppEventData EventData;

    nlohmann::ordered_json ToJson() const;
    static std::optional<AppEventSend> FromJson(const nlohmann::json& j);
};

// The client's configuration (settings asset "VoxtelAnalyticsConfig"): the
// events address, the API key (a setting, sent only in the header), the
// three switches and the retry step.
struct VoxtelAnalyticsConfig {
    static constexpr const char* kAssetName = "VoxtelAnalyticsConfig";

    // The stand-in collector beside the game server (BuildSet::ServerURL)
    // and its issued key, unless the asset says otherwise.
    std::string URL = "https://127.0.0.1:47613/analytics/v1/events";
    std::string APIKey = "fz2-analytics-live-4e19a";
    // The certificate authorities trusted for the service (the build's
    // stand-in authority by default); empty for the system's.
    std::string CaFile;
    bool SendSessionStartEvent = true;
    bool IgnoreUserIdForSessionStartEvent = false;
    bool SendRegisteredEvent = true;
    double RetryDuration = 5.0;

    bool IsLoaded() const { return !URL.empty() && !APIKey.empty(); }
    // The asset over the defaults (the defaults when there is none), or
    // nothing (one error line) when it cannot be read.
    static std::optional<VoxtelAnalyticsConfig> Load(std::string_view name = kAssetName);
};

// The backup file of the queue in the data folder.
class VoxtelAnalyticsLocalBackUp {
public:
    static constexpr const char* kFileName = "AppEventRestore.json";

    std::vector<AppEventSend> LoadRestoreData() const;
    bool SaveRestoreFile(const std::vector<AppEventSend>& queue) const;
};

class IVoxtelAnalyticsManager {
public:
    virtual ~IVoxtelAnalyticsManager() = default;
    virtual void Initialize() = 0;
    virtual void LoadConfigImmediately(std::string_view configFileName, std::function<void()> loaded) = 0;
    virtual void LogEvent(std::string_view eventName, EventParams params) = 0;
};

class VoxtelAnalyticsManager : public IVoxtelAnalyticsManager,
                               public std::enable_shared_from_this<VoxtelAnalyticsManager> {
public:
    static constexpr const char* RegisteredEventRecordDataKey = "voxtel_app_event_registered_event";
    static constexpr double kRequestTimeoutSeconds = 15.0;
    static constexpr int kMaxRejectedTries = 3;
    static constexpr size_t kMaxQueuedRecords = 500;

    struct Parts {
        std::weak_ptr<engine::HttpClient> http;
        std::weak_ptr<Voxtel::Util::ICoroutineManager> routines;
        std::shared_ptr<Voxtel::UserId::IUserInformation> user;
        std::string deviceId;  // for "registered"
    };

    explicit VoxtelAnalyticsManager(Parts parts);

    void Initialize() override;
    void LoadConfigImmediately(std::string_view configFileName, std::function<void()> loaded) override;
    // The same with a configuration at hand.
    void SetUpConfig(std::optional<VoxtelAnalyticsConfig> config);
    void LogEvent(std::string_view eventName, EventParams params) override;

    const std::vector<AppEventSend>& Queue() const { return sendDataList_; }
    bool IsSending() const { return isSending_; }
    int RetryCount() const { return retryCount_; }
    int32_t LastIndex() const { return eventIndex_; }
    void SetLastIndexForTests(int32_t index) { eventIndex_ = index; }

private:
    void SendEvent(std::string_view eventName, std::optional<std::string> userId, std::optional<std::string> pUserId,
                   EventParams params);
    void SendEventData();
    void Save() const;
    static engine::Routine Upload(std::weak_ptr<VoxtelAnalyticsManager> self, AppEventSend record);
    // True when the record is to be sent again after the wait.
    bool OnUploaded(const AppEventSend& record, const engine::HttpOperation& op);

    Parts parts_;
    std::optional<VoxtelAnalyticsConfig> config_;
    VoxtelAnalyticsLocalBackUp backup_;
    std::vector<AppEventSend> sendDataList_;
    bool isSending_ = false;
    int retryCount_ = 0;
    int rejectedTries_ = 0;
    int32_t eventIndex_ = 0;
};

}  // namespace Voxtel::Analytics
