/*
 * Queues analytics events, mirrors the queue to a backup file and uploads it one record at a time.
 * LogEvent adds the user's ids and passes to SendEvent, which numbers, queues and saves the
 * record, then calls SendEventData. That starts the Upload routine for the front record, and
 * OnUploaded decides whether to go on to the next one or wait and retry. isSending_ ties these
 * together: while it is true, new events only join the queue. A configuration must be set through
 * LoadConfigImmediately or SetUpConfig before Initialize or LogEvent has any effect.
 */
#include "ads/analytics/VoxtelAnalyticsManager.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/settings/BuildSet.h"
#include "app/util/Log.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"

namespace Voxtel::Analytics {

using Voxtel::Util::Log;

namespace {

using OrderedJson = nlohmann::ordered_json;

// Missing text is written as JSON null rather than left out, so the key is present in every body.
OrderedJson TextOrNull(const std::optional<std::string>& text) { return text ? OrderedJson(*text) : OrderedJson(); }

// A missing key, a null and a value of another type all read as "no text", which makes this the
// counterpart of TextOrNull.
std::optional<std::string> OptionalText(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Rounds decimal text to 6 places with halves to even, on the digits
// themselves (so 0.0000005 is a true half, not the double's nearest value).
double RoundDecimalText(const std::string& text) {
    // Scientific forms and specials go through the double as they are.
    if (text.find_first_of("eEni") != std::string::npos) return std::strtod(text.c_str(), nullptr);
    // The sign is set aside so that rounding works on the magnitude and treats negative values as
    // the mirror of positive ones.
    const bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    const auto dot = digits.find('.');
    // Six decimals or fewer need no rounding. Passing this line also guarantees that rest below
    // holds at least one digit, so rest[0] exists.
    if (dot == std::string::npos || digits.size() - dot - 1 <= 6) return std::strtod(text.c_str(), nullptr);
    // Joins the integer digits and the first six decimals without the dot, so a carry can run
    // across it. "1.2345675" gives whole "1234567" and rest "5": an exact half after an odd 7, so
    // it rounds up to 1.234568.
    std::string whole = digits.substr(0, dot) + digits.substr(dot + 1, 6);
    const std::string rest = digits.substr(dot + 7);
    bool roundUp = false;
    if (rest[0] > '5') {
        roundUp = true;
    } else if (rest[0] == '5') {
        // A 5 followed by any non-zero digit is above the half and goes up; a bare 5, or 5 with
        // zeros, is a tie and goes up only when the last kept digit is odd.
        const bool moreThanHalf = rest.find_first_not_of('0', 1) != std::string::npos;
        roundUp = moreThanHalf || ((whole.back() - '0') % 2 == 1);
    }
    if (roundUp) {
        // Carries through trailing nines. "9.9999996" has whole "9999999", which turns to all
        // zeros; i ends at -1 and a leading 1 is inserted, giving "10000000" and so 10.000000.
        int i = static_cast<int>(whole.size()) - 1;
        while (i >= 0 && whole[i] == '9') whole[i--] = '0';
        if (i < 0) whole.insert(whole.begin(), '1');
        else ++whole[i];
    }
    // Puts the dot back before the last six digits. A tiny negative becomes "-0.000000", that is
    // minus zero, which ToJson later writes as the integer 0.
    std::string out = (negative ? "-" : "") + whole.substr(0, whole.size() - 6) + "." + whole.substr(whole.size() - 6);
    return std::strtod(out.c_str(), nullptr);
}

// Gives the shortest digits that read back to the same T. The type matters: 0.99f widened to
// double first would show digits like 0.9900000095. Fixed form avoids an exponent, which
// RoundDecimalText would not round.
template <typename T>
std::string ShortestText(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // Fixed text of a very large or very small value, such as 1e300, does not fit the buffer;
    // std::to_string then supplies it with six decimals.
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

}  // namespace

double RoundDecimals(double value) {
    // NaN and the infinities have no decimal digits to round and are returned unchanged.
    if (!std::isfinite(value)) return value;
    return RoundDecimalText(ShortestText(value));
}

double RoundFloat(float value) {
    if (!std::isfinite(value)) return value;
    return RoundDecimalText(ShortestText(value));
}

void EventParam::SetFloatValue(float value) { NumericValue = RoundFloat(value); }
void EventParam::SetDoubleValue(double value) { NumericValue = RoundDecimals(value); }

OrderedJson EventParam::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["key"] = Key;
    j["string_value"] = TextOrNull(StringValue);
    // Whole numbers go out as integers ("level":3, not 3.0).
    if (!NumericValue) {
        j["numeric_value"] = nullptr;
    } else if (std::trunc(*NumericValue) == *NumericValue && std::fabs(*NumericValue) < 9007199254740992.0) {
        // Below 2 to the 53rd a whole double converts to int64_t exactly. NaN and infinity fail
        // the test above and take the last branch, where the JSON library dumps them as null.
        j["numeric_value"] = static_cast<int64_t>(*NumericValue);
    } else {
        j["numeric_value"] = *NumericValue;
    }
    return j;
}

std::optional<EventParam> EventParam::FromJson(const nlohmann::json& j) {
    // Only the key is essential. A value of the wrong type is left unset below and the parameter
    // is kept.
    if (!j.is_object() || !j.contains("key") || !j["key"].is_string()) return std::nullopt;
    EventParam p;
    p.Key = j["key"].get<std::string>();
    p.StringValue = OptionalText(j, "string_value");
    // Accepts integers too: a 3 saved as an integer returns as 3.0 and is written as 3 again.
    if (auto it = j.find("numeric_value"); it != j.end() && it->is_number()) p.NumericValue = it->get<double>();
    return p;
}

OrderedJson AppEventData::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["ev_name"] = EventName;
    j["user_id"] = TextOrNull(UserId);
    j["p_user_id"] = TextOrNull(PUserId);
    // Absent and empty lists stay distinct: no list gives null, an empty one gives [].
    if (Params) {
        OrderedJson list = OrderedJson::array();
        for (const auto& p : *Params) list.push_back(p.ToJson());
        j["params"] = std::move(list);
    } else {
        j["params"] = nullptr;
    }
    return j;
}

OrderedJson AppEventSend::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["Index"] = Index;
    j["EventData"] = EventData.ToJson();
    // A second copy of the parameters in the backup entry. FromJson reads the ones inside
    // EventData and ignores this key.
    j["EventParam"] = j["EventData"]["params"];
    return j;
}

std::optional<AppEventSend> AppEventSend::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    auto index = j.find("Index");
    auto data = j.find("EventData");
    if (index == j.end() || !index->is_number_integer() || data == j.end() || !data->is_object()) return std::nullopt;
    auto name = OptionalText(*data, "ev_name");
    // SendEvent refuses empty names, so an entry without one is discarded here as well.
    if (!name || name->empty()) return std::nullopt;
    AppEventSend record;
    record.Index = index->get<int32_t>();
    record.EventData.EventName = *name;
    record.EventData.UserId = OptionalText(*data, "user_id");
    record.EventData.PUserId = OptionalText(*data, "p_user_id");
    if (auto params = data->find("params"); params != data->end() && params->is_array()) {
        std::vector<EventParam> list;
        for (const auto& p : *params)
            if (auto param = EventParam::FromJson(p)) list.push_back(std::move(*param));
        // Set even when no entry was usable, so a saved array comes back as a list, possibly
        // empty, and not as null.
        record.EventData.Params = std::move(list);
    }
    return record;
}

std::optional<VoxtelAnalyticsConfig> VoxtelAnalyticsConfig::Load(std::string_view name) {
    auto asset = engine::Settings::Load(name);
    VoxtelAnalyticsConfig c;
    c.CaFile = BuildSet::ServerCAFile;
    // By default the collector lives beside the game server.
    constexpr std::string_view kGamePath = "frimpo2_m/";
    // Swaps the game path at the end of the server address: a base followed by "frimpo2_m/"
    // becomes the same base followed by "analytics/v1/events". With any other ending the default
    // URL of the struct stands.
    const std::string& server = BuildSet::ServerURL;
    if (server.size() > kGamePath.size() && server.ends_with(kGamePath))
        c.URL = server.substr(0, server.size() - kGamePath.size()) + "analytics/v1/events";
    if (!asset) return c;
    if (!asset->is_object()) {
        Log::Error("[VoxtelAnalyticsManager] The settings asset " + std::string(name) + " is not an object.");
        return std::nullopt;
    }
    const auto& j = *asset;
    try {
        // Each value falls back to what c already holds, so a URL derived above survives unless
        // the asset names one. A key of the wrong type throws, and the whole configuration is then
        // refused, not just that field.
        c.URL = j.value("url", c.URL);
        c.APIKey = j.value("api_key", c.APIKey);
        c.CaFile = j.value("ca_file", c.CaFile);
        c.SendSessionStartEvent = j.value("send_session_start_event", c.SendSessionStartEvent);
        c.IgnoreUserIdForSessionStartEvent =
            j.value("ignore_user_id_for_session_start_event", c.IgnoreUserIdForSessionStartEvent);
        c.SendRegisteredEvent = j.value("send_registered_event", c.SendRegisteredEvent);
        c.RetryDuration = j.value("retry_duration", c.RetryDuration);
    } catch (const std::exception& e) {
        Log::Error(std::string("[VoxtelAnalyticsManager] The settings asset cannot be read: ") + e.what());
        return std::nullopt;
    }
    // Zero or a negative step would make retries follow without a pause. The negated comparison
    // catches NaN too.
    if (!(c.RetryDuration > 0.0)) c.RetryDuration = 5.0;
    return c;
}

std::vector<AppEventSend> VoxtelAnalyticsLocalBackUp::LoadRestoreData() const {
    auto text = engine::DataFolder::ReadText(kFileName);
    // No file or an empty one is normal on a first run, so it passes without a warning.
    if (!text || text->empty()) return {};
    // With exceptions off, broken text yields a discarded value, which the next line checks.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        Log::Warning("[VoxtelAnalyticsManager] The event backup cannot be read; nothing is restored.");
        return {};
    }
    std::vector<AppEventSend> queue;
    // Entries are judged one by one: a damaged one is skipped and the others keep their order.
    for (const auto& entry : j)
        if (auto record = AppEventSend::FromJson(entry)) queue.push_back(std::move(*record));
    return queue;
}

bool VoxtelAnalyticsLocalBackUp::SaveRestoreFile(const std::vector<AppEventSend>& queue) const {
    // An empty queue is written as [], which clears delivered events from the file so they are not
    // restored again.
    OrderedJson list = OrderedJson::array();
    for (const auto& record : queue) list.push_back(record.ToJson());
    const std::string text = list.dump();
    return engine::DataFolder::WriteBytes(kFileName, text.data(), text.size());
}

VoxtelAnalyticsManager::VoxtelAnalyticsManager(Parts parts) : parts_(std::move(parts)) {}

void VoxtelAnalyticsManager::LoadConfigImmediately(std::string_view configFileName, std::function<void()> loaded) {
    SetUpConfig(VoxtelAnalyticsConfig::Load(configFileName));
    // Runs before this method returns, and also when the configuration could not be loaded; the
    // callback means "finished", not "succeeded".
    if (loaded) loaded();
}

void VoxtelAnalyticsManager::SetUpConfig(std::optional<VoxtelAnalyticsConfig> config) {
    config_ = std::move(config);
    isSending_ = false;
    // Restore what the last run left unsent, with its indices.
    auto restored = backup_.LoadRestoreData();
    if (!restored.empty()) {
        sendDataList_ = std::move(restored);
        eventIndex_ = 1;
        // Numbering resumes from the highest restored index, so 4, 7, 5 makes the next event 8.
        // OnUploaded identifies records by index, so a new event must not share one with a
        // restored record.
        for (const auto& r : sendDataList_) eventIndex_ = std::max(eventIndex_, r.Index);
        SendEventData();
    }
    // The one-time "registered" event.
    if (!config_ || !config_->IsLoaded()) {
        Log::Error("[VoxtelAnalyticsManager.Initialize] Config file is not loaded properly.");
        return;
    }
    if (config_->SendRegisteredEvent && engine::Preferences::GetInt(RegisteredEventRecordDataKey, 0) != 1) {
        // There is no user id for this event; the device id travels in the p_user_id field.
        SendEvent("registered", std::nullopt, parts_.deviceId, std::vector<EventParam>{});
        // Marked once the event has been handed to the queue, not once it is accepted. From there
        // the backup file and the retries carry it, and later starts do not queue it again.
        engine::Preferences::SetInt(RegisteredEventRecordDataKey, 1);
        engine::Preferences::Save();
    }
}

void VoxtelAnalyticsManager::Initialize() {
    if (!config_ || !config_->IsLoaded()) {
        Log::Error("[VoxtelAnalyticsManager.Initialize] Config file is not loaded properly.");
        return;
    }
    const bool hasUser = parts_.user && parts_.user->IsUserIdValid();
    // The ignore switch only lifts the need for a valid user id. LogEvent still attaches whatever
    // ids the user object returns.
    if (config_->SendSessionStartEvent && (config_->IgnoreUserIdForSessionStartEvent || hasUser))
        LogEvent("session_start", std::nullopt);
}

void VoxtelAnalyticsManager::LogEvent(std::string_view eventName, EventParams params) {
    if (!config_ || !config_->IsLoaded()) {
        Log::Error("[VoxtelAnalyticsManager.LogEvent] Config file is not loaded properly.");
        return;
    }
    std::optional<std::string> userId, pUserId;
    if (parts_.user) {
        userId = parts_.user->UserId();
        pUserId = parts_.user->PUserId();
    }
    SendEvent(eventName, std::move(userId), std::move(pUserId), std::move(params));
}

void VoxtelAnalyticsManager::SendEvent(std::string_view eventName, std::optional<std::string> userId,
                                       std::optional<std::string> pUserId, EventParams params) {
    if (eventName.empty()) {
        Log::Error("[VoxtelAnalyticsManager.SendEvent] EventName is Empty!");
        return;
    }
    if (!config_ || config_->APIKey.empty()) {
        Log::Error("[VoxtelAnalyticsManager.SendEvent] Config is Null or ApiKey is Empty!");
        return;
    }
    // Wraps to 1 at the largest int32_t, since adding one there would overflow. Index 0 is not
    // handed out.
    eventIndex_ = eventIndex_ == std::numeric_limits<int32_t>::max() ? 1 : eventIndex_ + 1;
    AppEventSend record;
    record.Index = eventIndex_;
    record.EventData = AppEventData{std::string(eventName), std::move(userId), std::move(pUserId), std::move(params)};
    // At 500 records one must go before the new one is added. While sending, the front is in
    // flight or waiting for its retry, so the second oldest is taken instead.
    if (sendDataList_.size() >= kMaxQueuedRecords) {
        // Drop the oldest record that is not on its way.
        const auto victim = sendDataList_.begin() + (isSending_ ? 1 : 0);
        if (victim != sendDataList_.end()) {
            Log::Warning("[VoxtelAnalyticsManager] The event queue is full; the oldest event \"" +
                         victim->EventData.EventName + "\" is dropped.");
            sendDataList_.erase(victim);
        }
    }
    sendDataList_.push_back(std::move(record));
    // Written before the upload starts, so a kill during the request still leaves the event on
    // disk.
    Save();
    SendEventData();
}

void VoxtelAnalyticsManager::Save() const {
    if (!backup_.SaveRestoreFile(sendDataList_))
        Log::Warning("[VoxtelAnalyticsManager] The event backup cannot be written; it is written again at the next "
                     "event.");
}

void VoxtelAnalyticsManager::SendEventData() {
    // The single gate that keeps uploads one at a time; it can be called freely after any change
    // to the queue.
    if (isSending_ || sendDataList_.empty()) return;
    auto routines = parts_.routines.lock();
    if (!routines) {
        Log::Warning("[VoxtelAnalyticsManager] No routine host: the events wait in the queue.");
        return;
    }
    // Raised before the routine starts because Upload clears it when there is no HTTP client.
    // Raised afterwards, it could overwrite that and stay true with nothing running.
    isSending_ = true;
    // The routine gets its own copy of the record, since the queue can change while the request is
    // out, and a weak pointer, so a pending upload does not keep the manager alive.
    routines->Coroutine(Upload(weak_from_this(), sendDataList_.front()));
}

// The manager is locked only in short stretches between the awaits and checked again after each
// one. If it has been destroyed meanwhile, the routine just ends, and the record stays in the last
// backup written.
engine::Routine VoxtelAnalyticsManager::Upload(std::weak_ptr<VoxtelAnalyticsManager> self, AppEventSend record) {
    engine::HttpOperationPtr op;
    std::string url, key;
    {
        auto manager = self.lock();
        if (!manager) co_return;
        auto http = manager->parts_.http.lock();
        if (!http) {
            Log::Warning("[VoxtelAnalyticsManager] No HTTP client: the events wait in the queue.");
            manager->isSending_ = false;
            co_return;
        }
        // The body is the EventData part alone; the index is for local bookkeeping and is not
        // sent.
        auto request = engine::HttpRequest::Put(manager->config_->URL, record.EventData.ToBody(), "application/json")
                           .Header("x-api-key", manager->config_->APIKey)
                           .Timeout(kRequestTimeoutSeconds);
        if (!manager->config_->CaFile.empty()) request.TrustCa(manager->config_->CaFile);
        op = http->Send(std::move(request));
    }
    co_await op;
    double wait = 0.0;
    {
        auto manager = self.lock();
        if (!manager) co_return;
        if (!manager->OnUploaded(record, *op)) co_return;  // done: the next one is on its way
        // The wait grows in a straight line: with a step of 5 seconds it is 5, 10, then 15.
        wait = manager->config_->RetryDuration * manager->retryCount_;
    }
    co_await engine::WaitSeconds(wait);
    auto manager = self.lock();
    if (!manager) co_return;
    // The flag stayed true through the wait, so events logged meanwhile only queued up. It must
    // drop before SendEventData, which would otherwise return at once; that call then takes the
    // front record again.
    manager->isSending_ = false;
    manager->SendEventData();
    manager->Save();
}

bool VoxtelAnalyticsManager::OnUploaded(const AppEventSend& record, const engine::HttpOperation& op) {
    // SetUpConfig can replace the queue while a request is out. Comparing indices avoids erasing a
    // record other than the one just answered.
    const bool sameFront = !sendDataList_.empty() && sendDataList_.front().Index == record.Index;
    if (op.Succeeded()) {
        retryCount_ = 0;
        rejectedTries_ = 0;
        isSending_ = false;
        // Erased before SendEventData, which would otherwise upload the same record again. The
        // Save below then stores the shortened queue.
        if (sameFront) sendDataList_.erase(sendDataList_.begin());
        SendEventData();
        Save();
        return false;
    }
    const bool rejected = op.Result() == engine::HttpResult::ProtocolError && op.Status() >= 400 && op.Status() < 500;
    // The count rises only for a 4xx answer, as the && stops early otherwise. The first two
    // refusals go on to a retry and the third drops the record.
    if (rejected && ++rejectedTries_ >= kMaxRejectedTries) {
        Log::Error("[VoxtelAnalyticsManager] The service refused the event \"" + record.EventData.EventName +
                   "\" (HTTP " + std::to_string(op.Status()) + ") " + std::to_string(rejectedTries_) +
                   " times; it is dropped.");
        rejectedTries_ = 0;
        retryCount_ = 0;
        isSending_ = false;
        if (sameFront) sendDataList_.erase(sendDataList_.begin());
        SendEventData();
        Save();
        return false;
    }
    // Refusals must be consecutive: 4xx, 4xx, time-out, 4xx leaves the count at 1, not 3.
    if (!rejected) rejectedTries_ = 0;
    ++retryCount_;
    Log::Warning("[VoxtelAnalyticsManager] Sending \"" + record.EventData.EventName + "\" failed (" + op.Error() +
                 "); retry " + std::to_string(retryCount_) + ".");
    // isSending_ is left true on purpose of the wait: Upload clears it once the delay is over.
    return true;
}

}  // namespace Voxtel::Analytics
