/*
 * Sends form requests to the server one at a time from a queue kept in memory and in encrypted
 * save entries, so unsent requests survive a restart. Registration stores a record and enters
 * SendLoop, which posts the head, or a login the head needs first. The answer passes through
 * HandleAnswer and HandleEnvelope to a registered handler, and ResponseEnded removes the record
 * and loops on. Failures arm a timer in retry_, and keyWait_ holds back a head whose signed key
 * was refused. Tick must run regularly: it fires that timer and notices when a handler routine has
 * finished.
 */
#include "net/queue/NetworkManager.h"

#include <charconv>
#include <chrono>

#include <nlohmann/json.hpp>

#include "app/settings/BuildSet.h"
#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "data/keyvalue/SaveTool.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpSystem.h"
#include "net/queue/AnswerBody.h"
#include "net/queue/Redaction.h"

namespace FZ2::Network {

using Json = nlohmann::ordered_json;
using Voxtel::Util::Log;

namespace {

constexpr const char* kSendNetIdxKey = "SendNetIdx";
constexpr const char* kSaveNetIdxKey = "SaveNetIdx";
constexpr const char* kOrderKey = "NetworkOrder";

// One of the two members is set per handler. RunResponse tests plain first, so an entry with an
// empty plain is run as a routine.
struct Response {
    PlainResponse plain;
    RoutineResponse routine;
};

// The map is created on first use, so a handler can be registered from a static initialiser in
// another source file whatever the initialisation order. Every manager in the process shares it.
std::map<std::string, Response>& Responses() {
    static std::map<std::string, Response> responses;
    return responses;
}

// A weak reference, so being the current manager does not keep an object alive. Once it is gone,
// Current falls back to the one from Voxtel::Manager.
std::weak_ptr<NetworkManager>& CurrentRef() {
    static std::weak_ptr<NetworkManager> current;
    return current;
}

// A decimal integer, the whole text; nullopt otherwise.
template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
    T value{};
    if (text.empty()) return std::nullopt;
    // from_chars takes a leading minus but no plus sign or blank, and reports overflow through ec.
    // It stops at the first character that does not fit, so "12a" yields 12 with end before the a;
    // the comparison with the text's end rejects it.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the envelope; nullopt with the reason when it cannot be read.
std::optional<std::pair<int32_t, std::string>> ReadEnvelope(const std::string& text, std::string& error) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value and
    // is reported through error.
    Json answer = Json::parse(text, nullptr, false);
    if (answer.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!answer.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    // A network_result that is absent, null or an empty string stays 0. HandleEnvelope treats 0 as
    // a request that did not succeed, so such an answer does not reach the response handler.
    int32_t result = 0;
    if (auto it = answer.find("network_result"); it != answer.end() && !it->is_null()) {
        if (it->is_number_integer()) {
            const auto v = it->get<int64_t>();
            // Checked before the cast to 32 bits: 3000000000 is an error here instead of wrapping
            // to a negative result that could be taken for another case.
            if (v < INT32_MIN || v > INT32_MAX) {
                error = "network_result out of range";
                return std::nullopt;
            }
            result = static_cast<int32_t>(v);
        } else if (it->is_string()) {
            const std::string s = it->get<std::string>();
            if (!s.empty()) {
                auto v = ParseDecimal<int32_t>(s);
                if (!v) {
                    error = "network_result \"" + s + "\" is not a number";
                    return std::nullopt;
                }
                result = *v;
            }
        } else {
            error = "network_result is neither text nor a number";
            return std::nullopt;
        }
    }
    // Empty means that there is no command. A numeric 0 becomes the text "0", which is not empty,
    // so it does count as a command.
    std::string command;
    if (auto it = answer.find("ca_command"); it != answer.end() && !it->is_null()) {
        if (it->is_string())
            command = it->get<std::string>();
        else if (it->is_number_integer())
            command = std::to_string(it->get<int64_t>());
        else {
            error = "ca_command is neither text nor a number";
            return std::nullopt;
        }
    }
    return std::make_pair(result, command);
}

Json FieldsJson(const FormFields& fields) {
    Json object = Json::object();
    for (const auto& [name, value] : fields.Entries()) object[name] = value;
    return object;
}

// Facebook and Apple login requests do not count here. This decides which records go out without a
// signed key and which ones can end a key wait.
bool IsLoginRecord(const Data_Network& record) { return record.Type == RequestType::MobileAuth; }

std::string Describe(uint32_t idx, const Data_Network& record) {
    return "record " + std::to_string(idx) + " (" + record.ScriptName() + ")";
}

}  // namespace

// ---------------------------------------------------------------------------

NetworkManager::NetworkManager() : NetworkManager(std::make_shared<ShellNetworkEnvironment>()) {}

NetworkManager::NetworkManager(std::shared_ptr<INetworkEnvironment> environment, std::weak_ptr<engine::HttpClient> client)
    : env_(std::move(environment)), client_(std::move(client)) {}

NetworkManager::~NetworkManager() {
    FlushCounters();
    *alive_ = false;
    // The alive flag is already false at this point, so a completion that the abort itself
    // triggers returns before it touches the object.
    if (inFlight_) inFlight_->Abort();
}

void NetworkManager::RegisterResponse(const std::string& handlerName, PlainResponse response) {
    Responses()[handlerName] = Response{std::move(response), {}};
}

void NetworkManager::RegisterRoutineResponse(const std::string& handlerName, RoutineResponse response) {
    Responses()[handlerName] = Response{{}, std::move(response)};
}

void NetworkManager::ClearResponses() { Responses().clear(); }

std::shared_ptr<NetworkManager> NetworkManager::Current() {
    if (auto current = CurrentRef().lock()) return current;
    return Voxtel::Manager::Get<NetworkManager>();
}

void NetworkManager::SetCurrent(std::weak_ptr<NetworkManager> manager) { CurrentRef() = std::move(manager); }

// Seconds from a running clock with no fixed origin. The values are fit for differences and
// deadlines, not for storing or for showing as a time of day.
double NetworkManager::Now() const {
    if (engine::Engine::HasInstance()) return engine::Engine::Instance().GetTime().UnscaledTimeSinceStart();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// An injected client that is still alive wins over the engine's. Null is a valid result:
// ConnectNetwork handles it like a lost connection, so the record is kept for a retry or settled
// by the same rules.
std::shared_ptr<engine::HttpClient> NetworkManager::Client() const {
    if (auto client = client_.lock()) return client;
    if (engine::Engine::HasInstance())
        if (auto* system = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) return system->ClientPtr();
    return nullptr;
}

// ---- Lifecycle --------------------------------------------------------------

void NetworkManager::Init() {
    // ReloadQueue merely marks the queue as not loaded; EnsureLoaded then reads the records. The
    // order matters, because EnsureLoaded returns at once while the mark still says loaded.
    ReloadQueue();
    EnsureLoaded();
    Signed_Key.clear();
    sendState_ = SendStateType::Idle;
    // Direct records from an earlier run have no player waiting for them any more. DeleteDirect
    // turns the sent ones that must arrive into background records and disables the others.
    // Nothing is sent from here.
    if (GetDirectCount() > 0) DeleteDirect();
}

void NetworkManager::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) FlushCounters();
}

void NetworkManager::OnApplicationQuit() { FlushCounters(); }

// Runs three independent timers: the check on a running response routine, the rewriting of records
// that could not be stored, and the next retry of the head.
void NetworkManager::Tick() {
    const double now = Now();
    if (watchdogRunning_ && now >= watchdogNext_) {
        watchdogNext_ = now + kWatchdogInterval;
        if (currentRoutine_ && !currentRoutine_->IsRunning()) {
            const bool failed = currentRoutine_->EndedByException();
            const std::string error = currentRoutine_->ExceptionMessage();
            // The outcome is copied and the handle dropped before ResponseEnded, because that call
            // goes on with the queue and may start a routine for the next record.
            currentRoutine_.reset();
            if (failed) Log::Error(RedactText(error) + " ::::::::: HERE :::::::::::");
            ResponseEnded(currentIdx_, !failed, error);
        }
    }
    if (!unsaved_.empty() && now >= unsavedRetryAt_) {
        // Moved forward before the attempt, so a disk that is still full costs one try per
        // interval and not one per tick.
        unsavedRetryAt_ = now + kUnsavedRetryInterval;
        WriteUnsaved();
    }
    if (retry_.armed && now >= retry_.at) {
        // Disarmed first, because Kick may fail at once and arm the next retry; clearing the flag
        // afterwards would lose that one. The attempt and round counts stay in retry_.
        retry_.armed = false;
        Kick();
    }
}

void NetworkManager::Dispose() {
    FlushCounters();
    *alive_ = false;
    if (inFlight_) inFlight_->Abort();
    inFlight_.reset();
    if (currentRoutine_) currentRoutine_->Stop();
    currentRoutine_.reset();
    watchdogRunning_ = false;
    sendState_ = SendStateType::Idle;
}

// ---- Queueing ---------------------------------------------------------------

uint32_t NetworkManager::Regist_NetworkData(Data_Network record, RequestCallbacks callbacks) {
    // The first argument is the stage reached: 0 when a request is registered, 1 when its response
    // ended well, 2 when it ended in failure.
    env_->Funnel(0, record.ScriptName());
    SetDefaultInfo(record);
    const uint32_t idx = SaveNetIdx();
    // A record whose file cannot be written (a full disk) is kept in memory
    // and sent all the same; its file is written once there is room.
    Save_NetworkData(record, idx);
    // The callbacks are stored before SendLoop runs, because the request can fail inside this very
    // call. When offline, for instance, a Direct record is dropped and its onFailure has run
    // before the caller receives the number.
    callbacks_[idx] = std::move(callbacks);
    if (sendState_ == SendStateType::Idle) {
        // The player waits for a Direct record: a head waiting for its next
        // round goes again now. A background record waits for the round.
        if (record.mReservationType == ReservationType::Direct) forceNext_ = true;
        sendState_ = SendStateType::Sending;
        SendLoop();
    }
    return idx;
}

// Stamps the record with the device and with the identity the player is logged in with. Facebook
// takes precedence over Apple when both are present, and with neither the provider is DEVICE.
void NetworkManager::SetDefaultInfo(Data_Network& record) {
    const std::string storedId = env_->StoredDeviceId();
    record.Properties.Set("identifier", env_->IsIPhone() ? storedId : env_->DeviceIdentifier());
    record.Properties.Set("device_id", storedId);
    record.Properties.Set("device", env_->Platform());
    record.Properties.Set("userversion", env_->AppVersion());
    auto login = env_->Login();
    const bool facebook = login && login->IsFacebookLogin();
    const bool apple = login && login->IsAppleLogin();
    if (facebook) {
        // A Facebook login request is not identified by the Facebook user itself. It carries the
        // Facebook token together with the other identity: the Apple user if there is one,
        // otherwise the device.
        if (record.Type == RequestType::FbLogin) {
            if (apple) {
                record.Properties.Set("identifier", login->AppleUserId());
                record.Properties.Set("provider", "APPLE");
            } else {
                record.Properties.Set("provider", "DEVICE");
            }
        } else {
            record.Properties.Set("identifier", login->FacebookUserId());
            record.Properties.Set("provider", "FACEBOOK");
        }
        record.Properties.Set("access_token", login->FacebookAccessToken());
    } else if (apple) {
        // The same pattern for Apple: the login request keeps the device identity and carries the
        // token, while other requests carry the Apple user id and no token.
        if (record.Type == RequestType::AppleLogin) {
            record.Properties.Set("provider", "DEVICE");
            const std::string token = login->AppleAccessToken();
            if (token.empty()) Log::Error("SetDefaultInfo() / Apple AccessToken is Empty!");
            record.Properties.Set("access_token", token);
        } else {
            record.Properties.Set("identifier", login->AppleUserId());
            record.Properties.Set("provider", "APPLE");
        }
    } else {
        record.Properties.Set("provider", "DEVICE");
    }
    record.Properties.Set("zip", "0");
}

// Differs from Kick by setting forceNext_, which makes a head that waits for its next round go
// now. While a send is under way the call has no effect.
void NetworkManager::FlushProtocols() {
    if (sendState_ != SendStateType::Idle) return;
    forceNext_ = true;  // connectivity came back, or the player asked: no waiting for the round
    sendState_ = SendStateType::Sending;
    SendLoop();
}

void NetworkManager::Kick() {
    if (sendState_ != SendStateType::Idle) return;
    sendState_ = SendStateType::Sending;
    SendLoop();
}

// Decides by the handler name, not by the URL or the type, so a renamed handler must be renamed
// here too. A record listed here survives failed transport, refused logins and the dropping of
// Direct records once it was sent.
bool NetworkManager::MustArrive(const Data_Network& record) {
    static const std::set<std::string> kMustArrive{
        "Protocol_m_json_game_data",     "Protocol_m_json_buy_credit",   "Protocol_m_json_exchange_honey",
        "Protocol_m_json_exchange_ticket", "Protocol_m_json_token_shop", "Protocol_m_json_spin",
        "Protocol_m_json_daily_reward",  "Protocol_m_json_ad_reward",    "Protocol_m_json_welcome",
        "Protocol_m_json_pet_free"};
    return kMustArrive.count(record.ResponseCallBack) > 0;
}

// ---- The send loop ----------------------------------------------------------

void NetworkManager::GoIdle() {
    // retry_ is left alone, so a retry armed before this call still fires from Tick.
    sendState_ = SendStateType::Idle;
    watchdogRunning_ = false;
}

// Looks at the head afresh in each pass, because removing a record moves the head. The call ends
// with a request handed to ConnectNetwork or with the queue idle; disabled records at the head are
// deleted on the way.
void NetworkManager::SendLoop() {
    // Bounded: every pass deletes a record, or ends the call.
    for (;;) {
        // Offline, nothing is sent. Direct records anywhere in the queue are given up with a
        // notice to the player, a disabled head is deleted and the next one examined, and a
        // background head simply stays for a later flush.
        if (!env_->IsOnline()) {
            env_->ClearFirstLoading();
            const uint32_t head = SendNetIdx();
            auto record = Load_NetworkData(head);
            if (!record) {
                env_->HideBackLoading();
                GoIdle();
            } else if (GetDirectCount() > 0) {
                DeleteDirect();
                GoIdle();
                env_->ShowLoading(false);
                env_->OpenConnectLost();
            } else if (record->mReservationType == ReservationType::Disable) {
                Remove(head, false);
                env_->ShowLoading(false);
                continue;
            } else {
                env_->HideBackLoading();
                GoIdle();
            }
            env_->ShowLoading(false);
            return;
        }

        env_->ShowLoading(GetDirectCount() > 0);
        const uint32_t head = SendNetIdx();
        auto record = Load_NetworkData(head);
        if (!record) {
            env_->ShowLoading(false);
            env_->HideBackLoading();
            GoIdle();
            return;
        }
        if (record->mReservationType == ReservationType::Disable) {
            Remove(head, false);
            continue;
        }
        if (IsWaitingForRound() && retry_.idx == head && !forceNext_) {
            // The head waits for its next round: nothing goes before it.
            env_->ShowLoading(false);
            GoIdle();
            return;
        }
        // One forced send is used up here, so if this attempt fails the record falls back to its
        // normal waiting times.
        forceNext_ = false;
        const bool needsKey = !IsLoginRecord(*record) && !record->isWithdrawNetworkRequest;
        // A key wait belongs to the head. If another record has become the head since, the wait is
        // out of date and must not hold that one back.
        if (keyWait_.active && keyWait_.idx != head) keyWait_ = {};
        // During a key wait a key counts only if it differs from the refused one. If "A" was
        // refused, the head stays back while Signed_Key is still "A" and goes out once a login has
        // set it to "B".
        const bool freshKey = !Signed_Key.empty() && Signed_Key != keyWait_.keyBefore;
        // Without a key wait any key will do. If there is none and no login is queued either, the
        // record falls through and is sent without a key; the server's -1 then starts the key
        // wait.
        if (needsKey && (keyWait_.active ? !freshKey : Signed_Key.empty())) {
            // A login queued behind the record brings the key it needs: send it first.
            if (auto login = FindLoginAfter(head)) {
                auto loginRecord = Load_NetworkData(*login);
                if (loginRecord) {
                    ConnectNetwork(*loginRecord);
                    return;
                }
            }
            if (keyWait_.active && keyWait_.parked) {
                // A login was refused outright: the record waits for one that
                // brings a new key, and no Direct record waits behind it.
                if (DropWaitingDirect(head)) env_->OpenConnectLost();
                env_->ShowLoading(false);
                GoIdle();
                return;
            }
            if (keyWait_.active) {
                // No login queued: ask for one (each failed login was counted
                // when its answer came).
                if (!env_->RequestLogin()) {
                    FailKeyWait("there is no login service to renew the signed key");
                    continue;
                }
                // While the state is Sending, a login registered during RequestLogin is stored
                // without starting a second loop. It is found here, and the next pass sends it
                // ahead of the head.
                if (FindLoginAfter(head)) continue;
                GoIdle();  // the login was not queued (offline); wait for the next flush
                return;
            }
        }
        SetSignedKey(*record);
        ConnectNetwork(*record);
        return;
    }
}

// Looks at the records behind idx, not at idx itself. The queue is an unbroken run of numbers, so
// the first missing record is its end; the comparison with start ends the search on a completely
// full ring.
std::optional<uint32_t> NetworkManager::FindLoginAfter(uint32_t idx) {
    const uint32_t start = idx;
    for (uint32_t n = NextIdx(idx); n != start; n = NextIdx(n)) {
        auto record = Load_NetworkData(n);
        if (!record) return std::nullopt;
        if (record->mReservationType != ReservationType::Disable && IsLoginRecord(*record)) return n;
    }
    return std::nullopt;
}

// Works on the sender's copy, not on the stored record. A resend therefore picks up the key valid
// at that time instead of repeating the one that was refused.
void NetworkManager::SetSignedKey(Data_Network& record) {
    if (!Signed_Key.empty()) {
        record.Properties.Set("signed_key", Signed_Key);
        return;
    }
    if (!IsLoginRecord(record) && !record.isWithdrawNetworkRequest) Log::Error("signed_key is Empty!");
}

// Needs a record from Load_NetworkData, whose Idx is set. It returns before the answer is known,
// unless there is no client, in which case the failure is handled within the call.
void NetworkManager::ConnectNetwork(const Data_Network& record) {
    auto client = Client();
    const uint32_t idx = record.Idx;
    engine::HttpForm form;
    // The access token is not kept in the record's file: a record read back
    // from its file gets the login's current one.
    FormFields fields = record.Properties;
    // An empty but present access_token marks a field blanked by WriteRecord. A record without the
    // field is left as it is.
    if (fields.Contains("access_token") && fields.Get("access_token").empty())
        fields.Set("access_token", AccessTokenFor(record));
    for (const auto& [name, value] : fields.Entries()) form.Add(name, value);
    // The order of the first sending, kept in the record's file before it
    // goes, so every resend (also after a restart) is known as the same
    // request.
    int32_t order = record.Order;
    // Order 0 means not sent yet. If a record first went out with order 41, each resend carries 41
    // too, even when the stored counter has moved on to 43.
    if (order == 0) {
        order = Load_NetworkOrder();
        // The stored record is loaded again instead of saving the parameter, because that copy may
        // hold the signed key added for this one sending.
        if (auto stored = Load_NetworkData(idx)) {
            stored->Order = order;
            Save_NetworkData(*stored, idx);
        }
    }
    form.Add("order", std::to_string(order));
    if (StaticSet::IS_LOG_NETWORK) {
        FormFields sent = record.Properties;
        sent.Set("order", std::to_string(order));
        Log::Info("[NetIdx: " + std::to_string(idx) + ", Request] Url: " + record.Url +
                  " / Send : " + FieldsJson(RedactFields(sent)).dump(2));
    }
    env_->ShowLoadingCircle(env_->IsWorldMap());
    if (!client) {
        HandleNoAnswer(idx, record, "no HTTP client");
        return;
    }
    auto request = engine::HttpRequest::PostForm(record.Url, std::move(form))
                       .Timeout(RequestTimeoutSeconds)
                       .MaxBodyBytes(static_cast<int64_t>(kMaxAnswerBytes))
                       .TrustCa(BuildSet::ServerCAFile);
    inFlightIdx_ = idx;
    // The callback holds a weak reference, so it can tell both a destroyed manager (expired) and a
    // disposed one (false). It captures the number and not the record, since the record may be
    // changed or deleted while the request is under way.
    std::weak_ptr<bool> alive = alive_;
    inFlight_ = client->Send(std::move(request), [this, alive, idx](const engine::HttpOperation& op) {
        if (alive.expired() || !*alive.lock()) return;
        ConnectNetwork_Arrived(idx, op);
    });
}

void NetworkManager::ConnectNetwork_Arrived(uint32_t idx, const engine::HttpOperation& op) {
    // Released before the answer is handled, because handling it can start the next request and
    // store that one here.
    inFlight_.reset();
    env_->ShowLoadingCircle(false);
    auto record = Load_NetworkData(idx);
    if (env_->WantsTrafficLog()) {
        try {
            Json answer = Json::parse(op.Text(), nullptr, false);
            env_->TrafficLog(op.Url(), record ? Json::parse(RedactRecord(*record).ToJson()) : Json(),
                             answer.is_discarded() ? Json() : RedactJson(answer));
        } catch (const std::exception& e) {
            Log::Error(std::string("Traffic log failed: ") + e.what());
        }
    }
    const long status = op.Status();
    if (StaticSet::IS_LOG_NETWORK)
        Log::Info("[NetIdx: " + std::to_string(idx) + ", Response] Url: " + op.Url() + ", Status: " +
                  (status ? std::to_string(status) : std::string()) + ",  Call: " +
                  (record ? record->ResponseCallBack : std::string()) + " / Res: " + RedactText(op.Text()) + ",");
    // Tested before the status, so that a body cut off at the limit is not read as an answer even
    // when the status is 200.
    if (op.BodyTooLarge() && record) {
        // Refused while it came in: never held whole in memory.
        TransportFailure(idx, *record, Failure::Unreadable,
                         "the answer is larger than the game accepts (" + std::to_string(kMaxAnswerBytes) + " bytes)");
        return;
    }
    // Status 0 stands for a request that got no HTTP answer at all.
    if (status == 0) {
        HandleNoAnswer(idx, record, op.Error());
        return;
    }
    // The queue can be emptied while a request is under way. The loop then goes on with whatever
    // record is the head now.
    if (!record) {
        Log::Error("ConnectNetwork_Arrived / the record " + std::to_string(idx) + " is gone; the answer is dropped");
        sendState_ = SendStateType::Sending;
        SendLoop();
        return;
    }
    HandleAnswer(idx, *record, status, op.Text());
}

void NetworkManager::HandleNoAnswer(uint32_t idx, const std::optional<Data_Network>& record, const std::string& error) {
    env_->ShowLoading(false);
    Log::Error("ConnectNetwork_Arrived_Coroutine / resp == null (" + error + ")");
    // Raised for each attempt that gets no answer, so subscribers can hear of the same record
    // several times before its fate is settled.
    if (record) RaiseNetworkError(*record);
    env_->HideBackLoading();
    env_->ClearFirstLoading();
    if (!record) {
        GoIdle();
        Kick();
        return;
    }
    TransportFailure(idx, *record, Failure::NoAnswer, "no answer (" + error + ")");
}

// Chooses what a failed exchange costs the record. No answer: retried in rounds without end. A
// record that must arrive: the same, whatever the failure. A server status of 500 or above: others
// are removed at once. A 504 or an unreadable answer: others are retried and removed when the
// attempts are used up.
void NetworkManager::TransportFailure(uint32_t idx, const Data_Network& record, Failure failure,
                                      const std::string& why) {
    const bool must = MustArrive(record);
    if (failure == Failure::NoAnswer) {
        // The connection is lost: the player waits for no Direct record (a
        // sent one that must arrive goes on in the background).
        if (GetDirectCount() > 0) {
            DeleteDirect();
            ConnectLostOnce(idx);
        }
        // DeleteDirect may just have changed this record's type, so it is read again. A disabled
        // one needs no retry and is deleted when the loop next meets it; one turned into a
        // background record goes on to Retry with its new type.
        auto head = Load_NetworkData(idx);
        if (!head || head->mReservationType == ReservationType::Disable) {
            GoIdle();
            return;
        }
        Retry(idx, *head, why, false);
        return;
    }
    if (must) {
        Log::Error("NetworkManager / " + why + " for " + Describe(idx, record) + "; it is kept and sent again");
        Retry(idx, record, why, false);
        return;
    }
    if (failure == Failure::ServerStatus) {
        NetworkError(true, idx, record, "Type C / " + why);
        return;
    }
    Retry(idx, record, why, true);
}

// Arms the next attempt with doubling waits: 1 second after the first failure, 2 after the second,
// 4 after the third. When the attempts are used up, failWhenUsedUp decides between removing the
// record and resting it until the next round.
void NetworkManager::Retry(uint32_t idx, const Data_Network& record, const std::string& why, bool failWhenUsedUp) {
    // There is one retry state for the whole queue. A failure of a different record starts
    // counting from zero.
    if (retry_.idx != idx) retry_ = RetryState{idx};
    ++retry_.attempts;
    if (retry_.attempts > kMaxRetries) {
        retry_.armed = false;
        if (failWhenUsedUp) {
            NetworkError(true, idx, record, why + "; retries used up");
            return;
        }
        EndRound(idx, record, why);
        return;
    }
    const double wait = static_cast<double>(1 << (retry_.attempts - 1));
    retry_.at = Now() + wait;
    retry_.armed = true;
    // Kick acts only in the idle state, so without this the armed retry would come to nothing.
    GoIdle();
}

// Ends a series of attempts but keeps the record. The attempts start again at zero and the pause
// doubles with each round: RoundWaitSeconds after round 1, twice that after round 2, four times
// after round 3, up to kMaxRoundWait. Limiting the exponent to 16 keeps the shift within an int
// however long the server stays away.
void NetworkManager::EndRound(uint32_t idx, const Data_Network& record, const std::string& why) {
    if (retry_.idx != idx) retry_ = RetryState{idx};
    ++retry_.rounds;
    retry_.attempts = 0;
    const double wait = std::min(kMaxRoundWait, RoundWaitSeconds * static_cast<double>(1 << std::min(retry_.rounds - 1, 16)));
    Log::Warning("NetworkManager / " + why + ": " + Describe(idx, record) + " is kept; round " +
                 std::to_string(retry_.rounds) + " given up, the next in " + std::to_string(static_cast<int>(wait)) +
                 " s");
    if (record.mReservationType == ReservationType::Direct) {
        // The player stops waiting; the exchange completes in the background.
        if (auto stored = Load_NetworkData(idx)) {
            stored->mReservationType = ReservationType::Reservation;
            Save_NetworkData(*stored, idx);
        }
        // Failing the callbacks also erases them. An answer that arrives in a later round still
        // runs the response handler, but with empty callbacks.
        FailCallbacks(idx);
        ConnectLostOnce(idx);
    }
    if (DropWaitingDirect(idx)) ConnectLostOnce(idx);
    retry_.at = Now() + wait;
    retry_.armed = true;
    env_->ShowLoading(false);
    GoIdle();
}

// The flag lives in retry_, so the notice appears once for a failing record over all its rounds
// and becomes possible again when that state is reset by success, removal or another record's
// failure.
void NetworkManager::ConnectLostOnce(uint32_t idx) {
    if (retry_.idx != idx) retry_ = RetryState{idx};
    if (retry_.popupShown) return;
    retry_.popupShown = true;
    env_->ShowLoading(false);
    env_->OpenConnectLost();
}

// Gives up the Direct records behind the head; the head itself is not examined. They are disabled
// in place, since deleting one from the middle would leave a gap that other scans take for the end
// of the queue. Returns true if there was at least one.
bool NetworkManager::DropWaitingDirect(uint32_t head) {
    bool dropped = false;
    for (uint32_t n = NextIdx(head); n != head; n = NextIdx(n)) {
        auto record = Load_NetworkData(n);
        if (!record) break;
        if (record->mReservationType != ReservationType::Direct) continue;
        Log::Warning("NetworkManager / " + Describe(n, *record) + " waited behind a failing record; dropped");
        record->mReservationType = ReservationType::Disable;
        Save_NetworkData(*record, n);
        FailCallbacks(n);
        dropped = true;
    }
    return dropped;
}

// Sorts by HTTP status. 504 has to come before the general test for 500 and above, because it is
// retried where the others may cost the record its place. Any other status but 200, such as 404,
// removes the record even if it is one that must arrive.
void NetworkManager::HandleAnswer(uint32_t idx, const Data_Network& record, long status, const std::string& body) {
    if (status == 504) {
        NetworkError(false, idx, record, "Type B / resp.StatusCode = 504");
        TransportFailure(idx, record, Failure::Status504, "HTTP 504");
        return;
    }
    if (status >= 500) {
        TransportFailure(idx, record, Failure::ServerStatus, "resp.StatusCode = " + std::to_string(status));
        return;
    }
    if (status != 200) {
        NetworkError(true, idx, record, "Type C / resp.StatusCode = " + std::to_string(status));
        return;
    }
    auto text = DecompressAnswer(body);
    if (!text) {
        TransportFailure(idx, record, Failure::Unreadable,
                         "the answer of " + std::to_string(body.size()) + " bytes is larger than the game accepts");
        return;
    }
    HandleEnvelope(idx, record, std::move(*text));
}

void NetworkManager::HandleEnvelope(uint32_t idx, const Data_Network& record, std::string text) {
    // Kept in members because a response routine may end many ticks later. Tick then needs the
    // number, and ResponseEnded puts the text in its error log.
    currentIdx_ = idx;
    currentText_ = text;
    watchdogRunning_ = true;
    watchdogNext_ = Now() + kWatchdogInterval;
    std::string error;
    auto envelope = ReadEnvelope(text, error);
    if (!envelope) {
        Log::Error("ErrorJsonParsingEvent / " + record.Url + " / 50004 / " + error);
        // The count is tested before TransportFailure raises it, so this is the failure that uses
        // up the attempts. noticeShown outlasts the round, which keeps later rounds of the same
        // record from showing the notice again.
        if (retry_.idx == idx && retry_.attempts >= kMaxRetries && !retry_.noticeShown) {
            retry_.noticeShown = true;
            env_->ShowErrorNotice(50004);
        }
        TransportFailure(idx, record, Failure::Unreadable, "unreadable envelope (" + error + ")");
        return;
    }
    const auto& [networkResult, caCommand] = *envelope;
    // A command code takes precedence: network_result is not looked at when one is present.
    if (!caCommand.empty()) {
        env_->ShowLoading(false);
        HandleCommandCode(idx, record, text, caCommand);
        return;
    }
    // The server's own value is ignored for this type, so it cannot end up in the 0 or -1 branch.
    // The response handler runs, and 100 is stored as the order.
    const int32_t result = record.Type == RequestType::VerifyIdentifier ? 100 : networkResult;
    // The response handler is not run for 0. The record leaves the queue, its failure callback is
    // called, and the order is advanced by one.
    if (result == 0) {
        if (keyWait_.active && IsLoginRecord(record) && idx != keyWait_.idx) LoginFailed("the login answered 0");
        Remove(idx, true);
        AddNetworkOrder();
        SendLoop();
        return;
    }
    if (result == -1) {
        HandleStaleKey(idx, record);
        return;
    }
    // Any remaining value is taken as the next order number: after network_result 57 the next
    // unsent record goes out with order 57, unless something stores another order first. It is
    // stored before the handler runs.
    SaveNetworkOrder(result);
    RunResponse(idx, record, std::move(text));
}

void NetworkManager::HandleCommandCode(uint32_t idx, const Data_Network& record, const std::string& text,
                                       const std::string& code) {
    auto number = ParseDecimal<int64_t>(code);
    if (!number) {
        const std::string why = "ca_command \"" + code + "\" is not a number";
        // Not an answer the server meant: a record that must arrive is kept.
        if (MustArrive(record))
            TransportFailure(idx, record, Failure::Unreadable, why);
        else
            NetworkError(true, idx, record, why);
        return;
    }
    const int64_t n = *number;
    // These codes remove the record without raising the command event, so subscribers hear
    // nothing. The record's own failure callback still runs.
    if (n == 20008 || (n >= 30000 && n <= 30002)) {
        Remove(idx, true);
        AddNetworkOrder();
        SendLoop();
        return;
    }
    env_->ClearFirstLoading();
    env_->ShowLoading(false);
    watchdogRunning_ = false;
    const bool loginRefused = keyWait_.active && IsLoginRecord(record) && idx != keyWait_.idx;
    Remove(idx, true);
    // Unlike LoginFailed this does not count towards a limit: one refusal settles the waiting
    // record, which is either parked or removed.
    if (loginRefused) LoginRefused("the login answered the command code " + code);
    AddNetworkOrder();
    if (n == 10007) {
        Json answer = Json::parse(text, nullptr, false);
        std::optional<int64_t> remain;
        if (answer.is_object() && answer.contains("remain_sec")) {
            const auto& v = answer["remain_sec"];
            if (v.is_number_integer()) remain = v.get<int64_t>();
            if (v.is_string()) remain = ParseDecimal<int64_t>(v.get<std::string>());
        }
        if (remain) {
            env_->OpenDeleteAccountLeft(*remain);
        } else {
            Log::Error("ErrorJsonParsingEvent / " + record.Url + " / 50005 / remain_sec unreadable");
            env_->ShowErrorNotice(50005);
        }
    }
    RaiseCommandError(code);
    // SendLoop is entered directly and not through Kick, so the state is set here. If it stayed
    // idle, a request registered from within the loop would start a second loop inside the first.
    if (sendState_ == SendStateType::Idle) sendState_ = SendStateType::Sending;
    SendLoop();
}

// Example: record 5 is refused with key "A". It stays at the head with keyBefore "A", a login is
// queued as record 8 and sent ahead of it, and once that has set key "B" record 5 goes out again
// with the same order as before.
void NetworkManager::HandleStaleKey(uint32_t idx, const Data_Network& record) {
    if (IsLoginRecord(record)) {
        // A login cannot be refused for its key: count it as a failed login.
        Remove(idx, true);
        if (keyWait_.active) LoginFailed("the login answered -1");
        SendLoop();
        return;
    }
    // The same record comes back here when a new key was refused as well. That counts as a
    // failure, so a server refusing every key cannot cause endless logins.
    if (keyWait_.active && keyWait_.idx == idx) {
        // The key the last login brought was refused too.
        if (++keyWait_.failures >= kMaxLoginAttempts) {
            FailKeyWait("the signed key was refused after " + std::to_string(kMaxLoginAttempts) + " logins");
            SendLoop();
            return;
        }
    } else {
        keyWait_ = KeyWait{true, idx, 0, {}, false};
    }
    keyWait_.keyBefore = Signed_Key;
    // The queue goes idle before the login is asked for, so that registering the login starts the
    // loop by itself.
    FinishConnectNetwork();
    if (!env_->RequestLogin()) {
        FailKeyWait("there is no login service to renew the signed key");
        Kick();
    }
}

void NetworkManager::LoginFailed(const std::string& why) {
    ++keyWait_.failures;
    Log::Warning("NetworkManager / " + why + " (" + std::to_string(keyWait_.failures) + " of " +
                 std::to_string(kMaxLoginAttempts) + ")");
    if (keyWait_.failures >= kMaxLoginAttempts) FailKeyWait(why);
}

// For a login that the server answered with a command code. A must-arrive record at the head is
// parked until Signed_Key changes; any other waiting record is failed and removed. Both cases
// check that the record is still the head, because the queue may have moved on.
void NetworkManager::LoginRefused(const std::string& why) {
    const uint32_t idx = keyWait_.idx;
    auto record = Load_NetworkData(idx);
    if (record && idx == SendNetIdx() && MustArrive(*record)) {
        // Asking again brings the same refusal: the record waits for a
        // login that brings a new key (the player's own, after the refusal).
        Log::Warning("NetworkManager / " + why + "; " + Describe(idx, *record) + " waits for a new login");
        keyWait_.parked = true;
        keyWait_.keyBefore = Signed_Key;
        return;
    }
    keyWait_ = {};
    Log::Error("NetworkManager / " + why + "; record " + std::to_string(idx) + " failed");
    if (record && idx == SendNetIdx()) {
        RaiseNetworkError(*record);
        Remove(idx, true);
    }
}

void NetworkManager::FailKeyWait(const std::string& why) {
    const uint32_t idx = keyWait_.idx;
    // Cleared before any handler or callback runs, with the number copied out first, so code
    // called from here no longer sees a key wait.
    keyWait_ = {};
    auto record = Load_NetworkData(idx);
    if (record && idx == SendNetIdx() && MustArrive(*record)) {
        RaiseNetworkError(*record);
        // Shown here because EndRound tells the player only when Direct records are involved. The
        // flag in retry_ keeps EndRound from opening the notice a second time.
        ConnectLostOnce(idx);
        EndRound(idx, *record, why);
        return;
    }
    Log::Error("NetworkManager / record " + std::to_string(idx) + " failed: " + why);
    if (record && idx == SendNetIdx()) {
        RaiseNetworkError(*record);
        Remove(idx, true);
    }
    env_->ShowLoading(false);
    env_->OpenConnectLost();
}

void NetworkManager::RunResponse(uint32_t idx, const Data_Network& record, std::string text) {
    auto it = Responses().find(record.ResponseCallBack);
    // An answer without a registered handler counts as handled: the record is removed as a
    // success, and its callbacks are dropped without being called.
    if (it == Responses().end()) {
        ResponseEnded(idx, true, {});
        return;
    }
    // Shared, because a routine may go on using the answer after this function has returned.
    auto answer = std::make_shared<NetworkAnswer>();
    answer->idx = idx;
    answer->record = record;
    answer->text = std::move(text);
    if (auto cb = callbacks_.find(idx); cb != callbacks_.end()) answer->callbacks = cb->second;
    if (it->second.plain) {
        try {
            it->second.plain(*answer);
        } catch (const std::exception& e) {
            Log::Error(RedactText(e.what()) + " ::::::::: HERE :::::::::::");
            ResponseEnded(idx, false, e.what());
            return;
        } catch (...) {
            ResponseEnded(idx, false, "unknown exception");
            return;
        }
        ResponseEnded(idx, true, {});
        return;
    }
    if (!engine::Engine::HasInstance()) {
        ResponseEnded(idx, false, "no engine to run the response routine");
        return;
    }
    auto handle = engine::Engine::Instance().StartRoutine(it->second.routine(answer));
    // A routine may finish within StartRoutine. If it is still running, Tick watches the handle
    // and reports the end; otherwise the outcome is reported here, since nothing would be left to
    // watch.
    if (handle.IsRunning()) {
        currentRoutine_ = handle;
        watchdogRunning_ = true;
        watchdogNext_ = Now() + kWatchdogInterval;
        return;
    }
    if (handle.EndedByException()) Log::Error(RedactText(handle.ExceptionMessage()) + " ::::::::: HERE :::::::::::");
    ResponseEnded(idx, !handle.EndedByException(), handle.ExceptionMessage());
}

// The single end point for plain handlers and routines. Success removes the record quietly, while
// failure goes through NetworkError, which removes it and calls its failure callback. A handler
// that throws is not given the same answer again, not even for a record that must arrive.
void NetworkManager::ResponseEnded(uint32_t idx, bool ok, const std::string& error) {
    auto record = Load_NetworkData(idx);
    const std::string handler = record ? record->ResponseCallBack : std::string();
    // Drops the nine characters of the prefix: "Protocol_m_json_spin" is counted as "m_json_spin".
    const std::string name = handler.rfind("Protocol_", 0) == 0 ? handler.substr(9) : handler;
    if (!ok) {
        env_->Funnel(2, name);
        watchdogRunning_ = false;
        if (record) {
            if (keyWait_.active && IsLoginRecord(*record) && idx != keyWait_.idx) LoginFailed("the login answer failed");
            NetworkError(true, idx, *record, RedactText(error) + " / " + RedactText(currentText_));
        } else {
            SendLoop();
        }
        return;
    }
    env_->Funnel(1, name);
    if (keyWait_.active && idx == keyWait_.idx) keyWait_ = {};
    // A login can be answered well and still bring no key, or the refused one again. That counts
    // as a failed login, or the head would wait and ask forever.
    if (record && keyWait_.active && IsLoginRecord(*record) &&
        (Signed_Key.empty() || Signed_Key == keyWait_.keyBefore))
        LoginFailed("the login brought no new signed key");
    if (retry_.idx == idx) retry_ = {};
    // On success the callbacks are the handler's business, which received its own copy. Erasing
    // them here makes sure that Remove cannot call onFailure.
    callbacks_.erase(idx);
    Remove(idx, false);
    if (sendState_ == SendStateType::Idle) sendState_ = SendStateType::Sending;
    SendLoop();
}

// ---- Leaving the queue --------------------------------------------------------

void NetworkManager::Remove(uint32_t idx, bool failed) {
    if (failed) FailCallbacks(idx);
    callbacks_.erase(idx);
    if (retry_.idx == idx) retry_ = {};
    if (idx == SendNetIdx()) {
        // The record goes before the counter moves. If the program stops in between, the stored
        // counter points at a missing record, and EnsureLoaded finds the head by searching
        // forward.
        Delete_NetworkData(idx);
        Add_SendNetIdx();
        return;
    }
    // Sent ahead of the head (a login): disabled in place, so the run of
    // records stays unbroken; deleted when it reaches the head.
    if (auto record = Load_NetworkData(idx)) {
        record->mReservationType = ReservationType::Disable;
        Save_NetworkData(*record, idx);
    }
}

void NetworkManager::FailCallbacks(uint32_t idx) {
    auto it = callbacks_.find(idx);
    if (it == callbacks_.end()) return;
    auto onFailure = std::move(it->second.onFailure);
    // Erased before the call, so the callback runs at most once and may itself register or remove
    // requests.
    callbacks_.erase(it);
    if (!onFailure) return;
    try {
        onFailure();
    } catch (const std::exception& e) {
        Log::Error(std::string("NetworkManager / a failure callback threw: ") + RedactText(e.what()));
    }
}

// With deleteRecord false it logs and raises the event, leaving the queue to the caller. With true
// it also removes the record and runs the loop, which may already have begun the next request on
// return, so callers return straight after it.
void NetworkManager::NetworkError(bool deleteRecord, uint32_t idx, const Data_Network& record, const std::string& log) {
    Log::Error("NetworkError / isDeleteNetworkData: " + std::string(deleteRecord ? "True" : "False") +
               " / idx: " + std::to_string(idx) + " / sendData: " + RedactRecord(record).ToJson() +
               ", error log: " + RedactText(log));
    RaiseNetworkError(record);
    if (!deleteRecord) return;
    env_->ClearFirstLoading();
    env_->ShowLoading(false);
    Remove(idx, true);
    sendState_ = SendStateType::Sending;
    SendLoop();
}

void NetworkManager::FinishConnectNetwork() {
    GoIdle();
    env_->ClearFirstLoading();
    env_->ShowLoading(false);
}

// Counts Direct records in the whole queue, not just at the head. Load_NetworkData and
// Save_NetworkData keep the set in step with the records, so no scan is needed.
int NetworkManager::GetDirectCount() {
    EnsureLoaded();
    return static_cast<int>(directIdx_.size());
}

void NetworkManager::DeleteDirect() {
    EnsureLoaded();
    // A copy is walked because Save_NetworkData takes each number out of directIdx_ as the type
    // changes.
    const std::vector<uint32_t> direct(directIdx_.begin(), directIdx_.end());
    for (uint32_t n : direct) {
        auto record = Load_NetworkData(n);
        if (!record) continue;
        // An exchange that was sent may have been served: it goes on in the
        // background until its answer comes. Any other is dropped unsent.
        const bool keep = MustArrive(*record) && record->Order != 0;
        record->mReservationType = keep ? ReservationType::Reservation : ReservationType::Disable;
        if (keep) Log::Warning("NetworkManager / " + Describe(n, *record) + " was sent: it is completed in the background");
        Save_NetworkData(*record, n);
        // The failure callback runs for kept records as well: the player is told now, even though
        // the exchange may still complete later.
        FailCallbacks(n);
    }
}

bool NetworkManager::HasQueuedRecords() { return Load_NetworkData(SendNetIdx()).has_value(); }

// Returns copies from the head to the first gap, disabled records included, so callers have to
// look at the type themselves.
std::vector<Data_Network> NetworkManager::QueuedRecords() {
    std::vector<Data_Network> records;
    const uint32_t start = SendNetIdx();
    uint32_t n = start;
    do {
        auto record = Load_NetworkData(n);
        if (!record) break;
        records.push_back(std::move(*record));
        n = NextIdx(n);
    } while (n != start);
    return records;
}

void NetworkManager::DeleteAllRecords() {
    EnsureLoaded();
    const uint32_t start = SendNetIdx();
    uint32_t n = start;
    do {
        if (!Load_NetworkData(n)) break;
        Delete_NetworkData(n);
        FailCallbacks(n);
        n = NextIdx(n);
    } while (n != start);
    FZ2::SaveTool::Delete(kSendNetIdxKey);
    FZ2::SaveTool::Delete(kSaveNetIdxKey);
    // The next record is numbered from 1 again: with no save number, SaveNetIdx takes the send
    // number, which is 1 here.
    records_.clear();
    directIdx_.clear();
    sendIdx_ = 1u;
    saveIdx_.reset();
    countersDirty_ = 0;
}

void NetworkManager::AllDelete_NetworkData() {
    std::vector<Data_Network> kept;
    // The records are copied before the queue is wiped and then stored under new numbers. Each
    // keeps its Order, so one that was already sent is still resent as the same request. Their
    // callbacks are gone, because DeleteAllRecords fails them.
    for (auto& record : QueuedRecords()) {
        const bool report = record.mReservationType == ReservationType::Reservation &&
                            (MustArrive(record) || record.ResponseCallBack == "Protocol_m_json_gift_get" ||
                             record.ResponseCallBack == "Protocol_m_json_gift_send" ||
                             record.ResponseCallBack == "Protocol_m_json_invite");
        if (report) kept.push_back(std::move(record));
    }
    DeleteAllRecords();
    for (auto& record : kept) {
        const uint32_t idx = SaveNetIdx();
        Save_NetworkData(record, idx);
    }
    if (!kept.empty())
        Log::Info("AllDelete_NetworkData / kept " + std::to_string(kept.size()) +
                  " reports of the last run for the server");
}

// ---- Key files ----------------------------------------------------------------

namespace {

// Steps from a to b forward on the ring of queue numbers 1..kMaxIdx.
uint64_t RingDistance(uint32_t a, uint32_t b) {
    // Going past the end continues at 1 and not at 0. From kMaxIdx - 1 to 2 the result is 1 + 2 =
    // 3 steps: kMaxIdx, 1, 2.
    return b >= a ? static_cast<uint64_t>(b - a) : static_cast<uint64_t>(NetworkManager::kMaxIdx - a) + b;
}

uint32_t PrevIdx(uint32_t idx) { return idx <= 1 ? NetworkManager::kMaxIdx : idx - 1; }

}  // namespace

void NetworkManager::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    // loaded_ is already true, which would make Load_NetworkData answer from memory alone. This
    // flag lets it read the stored records while the queue is being rebuilt.
    loading_ = true;
    records_.clear();
    directIdx_.clear();
    countersDirty_ = 0;
    // The counters as last written (they may lag a few steps behind the
    // records: they are written every few changes, see FlushCounters).
    uint32_t send = 1;
    std::optional<uint32_t> save;
    try {
        if (FZ2::SaveTool::Exists(kSendNetIdxKey)) send = FZ2::SaveTool::LoadEncrypt<uint32_t>(kSendNetIdxKey);
    } catch (const std::exception& e) {
        Log::Error(std::string("SendNetIdx / the counter is damaged, starting at 1: ") + e.what());
    }
    try {
        if (FZ2::SaveTool::Exists(kSaveNetIdxKey)) save = FZ2::SaveTool::LoadEncrypt<uint32_t>(kSaveNetIdxKey);
    } catch (const std::exception& e) {
        Log::Error(std::string("SaveNetIdx / the counter is damaged: ") + e.what());
    }
    if (send == 0) send = 1;
    // The head: the first record from the stored number on.
    std::optional<uint32_t> head;
    // The stored send number may point at records deleted since it was written, so the search goes
    // forward from it. kCounterScan limits the search when the queue is empty.
    for (uint32_t n = send, steps = 0; steps < kCounterScan; n = NextIdx(n), ++steps) {
        if (FZ2::SaveTool::Exists(RecordKey(n))) {
            head = n;
            break;
        }
    }
    if (head) {
        // The run from the head; the save number is at least its last record.
        uint32_t last = *head;
        for (uint32_t n = *head; Load_NetworkData(n); n = NextIdx(n)) {
            last = n;
            // On a completely full ring no gap ends the run, so it stops after one turn.
            if (NextIdx(n) == *head) break;
        }
        sendIdx_ = *head;
        // Example: the run ends at record 12. A stored save number of 14 is 2 steps ahead and is
        // used. A stored 10 is nearly a whole turn ahead, which means that it lags, so 12 is used
        // and the next record becomes 13 instead of overwriting 11.
        saveIdx_ = save && RingDistance(last, *save) <= kCounterScan ? *save : last;
    } else if (save && RingDistance(PrevIdx(send), *save) <= kCounterScan) {
        // An empty queue whose send counter lags: it goes on after the last saved number.
        sendIdx_ = NextIdx(*save);
        saveIdx_ = *save;
    } else {
        sendIdx_ = send;
        if (save)
            saveIdx_ = PrevIdx(send);
        else
            saveIdx_.reset();
    }
    loading_ = false;
    if (!FZ2::SaveTool::Exists(kSendNetIdxKey) || *sendIdx_ != send) {
        // FlushCounters does nothing at 0, so the change is marked to get the corrected numbers
        // written.
        countersDirty_ = 1;
        FlushCounters();
    }
}

void NetworkManager::ReloadQueue() {
    if (!unsaved_.empty()) WriteUnsaved();
    if (!unsaved_.empty()) {
        // Their files are not there to read: what memory holds stays.
        Log::Warning("NetworkManager / " + std::to_string(unsaved_.size()) +
                     " records are not written yet; the queue is kept as it is in memory");
        return;
    }
    loaded_ = false;
}

void NetworkManager::FlushCounters() {
    if (countersDirty_ == 0) return;
    // Reset before writing, so a failed write is not repeated until the counters change again. The
    // lag this leaves is made up for by the search in EnsureLoaded.
    countersDirty_ = 0;
    try {
        FZ2::SaveTool::SaveEncrypt(kSendNetIdxKey, sendIdx_.value_or(1u));
        if (saveIdx_) FZ2::SaveTool::SaveEncrypt(kSaveNetIdxKey, *saveIdx_);
    } catch (const std::exception& e) {
        Log::Error(std::string("NetworkManager / the queue counters could not be written: ") + e.what());
    }
}

// Both queue numbers share this count, so registering a record and removing it later are two
// changes. Writing in batches saves a disk write for each step.
void NetworkManager::CounterChanged() {
    if (++countersDirty_ >= kCounterFlushEvery) FlushCounters();
}

uint32_t NetworkManager::SendNetIdx() {
    EnsureLoaded();
    return sendIdx_.value_or(1u);
}

void NetworkManager::Add_SendNetIdx() {
    sendIdx_ = NextIdx(SendNetIdx());
    CounterChanged();
}

// Hands out the next number and reserves it. The records form a run from the send number to the
// save number, and the queue is empty when send is one step past save. The first record takes the
// send number itself, so that the head finds it.
uint32_t NetworkManager::SaveNetIdx() {
    EnsureLoaded();
    const uint32_t idx = saveIdx_ ? NextIdx(*saveIdx_) : SendNetIdx();
    saveIdx_ = idx;
    CounterChanged();
    return idx;
}

// Memory is updated first and counts as the truth. False means that the record is not on disk yet,
// not that it is lost to this run. The number is also written into the caller's record.
bool NetworkManager::Save_NetworkData(Data_Network& record, uint32_t idx) {
    record.Idx = idx;
    records_[idx] = record;
    if (record.mReservationType == ReservationType::Direct)
        directIdx_.insert(idx);
    else
        directIdx_.erase(idx);
    if (!WriteRecord(idx)) {
        // insert reports whether the number is new, so repeated failures for the same record log
        // this error once.
        if (unsaved_.insert(idx).second)
            Log::Error("Save_NetworkData / the record " + std::to_string(idx) +
                       " could not be written; it is kept in memory and written when there is room");
        if (!storageFullShown_) {
            storageFullShown_ = true;
            env_->ShowStorageFull();
        }
        return false;
    }
    unsaved_.erase(idx);
    return true;
}

bool NetworkManager::WriteRecord(uint32_t idx) {
    auto it = records_.find(idx);
    // Nothing is left to write for a record no longer held, so it counts as done and WriteUnsaved
    // can take it off its list.
    if (it == records_.end()) return true;
    // The file never holds the social or Apple access token (see ConnectNetwork).
    Data_Network stored = it->second;
    // Blanked and not removed: the empty field tells ConnectNetwork to fill in the current token.
    // The change is made on a copy, so the record in memory keeps its token.
    if (stored.Properties.Contains("access_token")) stored.Properties.Set("access_token", "");
    try {
        FZ2::SaveTool::SaveEncrypt(RecordKey(idx), stored.ToJson());
        return true;
    } catch (const std::exception& e) {
        Log::Warning("Save_NetworkData / " + std::to_string(idx) + ": " + e.what());
        return false;
    }
}

void NetworkManager::WriteUnsaved() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (!WriteRecord(*it)) return;  // still no room
        it = unsaved_.erase(it);
    }
    Log::Info("NetworkManager / every queued record is written again");
    storageFullShown_ = false;  // a later failure tells the player again
    FlushCounters();
}

// Follows the choice made in SetDefaultInfo: Facebook first, Apple only for an Apple login
// request. An empty result leaves the field empty in the form.
std::string NetworkManager::AccessTokenFor(const Data_Network& record) {
    auto login = env_->Login();
    if (!login) return {};
    if (login->IsFacebookLogin()) return login->FacebookAccessToken();
    if (login->IsAppleLogin() && record.Type == RequestType::AppleLogin) return login->AppleAccessToken();
    return {};
}

// Returns a copy, so a change takes effect only once it is passed to Save_NetworkData. Reading a
// record from disk also puts it into the memory map and, if it is Direct, into directIdx_.
std::optional<Data_Network> NetworkManager::Load_NetworkData(uint32_t idx) {
    if (auto it = records_.find(idx); it != records_.end()) return it->second;
    // Once loaded, the queue knows every record it has: no file to look for.
    if (loaded_ && !loading_) return std::nullopt;
    const std::string key = RecordKey(idx);
    if (!FZ2::SaveTool::Exists(key)) return std::nullopt;
    std::string error;
    try {
        auto text = FZ2::SaveTool::LoadEncrypt<std::optional<std::string>>(key);
        if (text) {
            auto record = Data_Network::FromJson(*text, &error);
            if (record) {
                // The number in the key decides, whatever the stored text says, so the record and
                // its place in the ring agree.
                record->Idx = idx;
                records_[idx] = *record;
                if (record->mReservationType == ReservationType::Direct) directIdx_.insert(idx);
                return record;
            }
        } else {
            error = "empty";
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    // A damaged record cannot be sent: it is turned into a disabled one, so
    // the run stays unbroken and the queue goes on past it.
    Log::Error("Load_NetworkData / the record " + std::to_string(idx) + " is damaged (" + error + "); skipped");
    // The replacement exists in memory alone. The damaged entry stays on disk until the record
    // reaches the head and Delete_NetworkData removes it.
    Data_Network disabled;
    disabled.mReservationType = ReservationType::Disable;
    disabled.Idx = idx;
    records_[idx] = disabled;
    return disabled;
}

void NetworkManager::Delete_NetworkData(uint32_t idx) {
    unsaved_.erase(idx);
    FZ2::SaveTool::Delete(RecordKey(idx));
    records_.erase(idx);
    directIdx_.erase(idx);
}

int32_t NetworkManager::Load_NetworkOrder() { return engine::Preferences::GetInt(kOrderKey, kDefaultOrder); }

void NetworkManager::AddNetworkOrder() { SaveNetworkOrder(Load_NetworkOrder() + 1); }

void NetworkManager::SaveNetworkOrder(int32_t value) {
    // Written to the preferences file with them (pause, focus loss, quit);
    // the login answer brings the server's order again after a crash.
    engine::Preferences::SetInt(kOrderKey, value);
}

// ---- Events ---------------------------------------------------------------------

NetworkManager::Subscription NetworkManager::SubscribeCommandError(std::function<void(const std::string&)> handler) {
    // Both kinds of event draw from one counter, so an id belongs to one subscription across the
    // two maps.
    const Subscription id = nextSubscription_++;
    commandErrorHandlers_[id] = std::move(handler);
    return id;
}

void NetworkManager::UnsubscribeCommandError(Subscription id) { commandErrorHandlers_.erase(id); }

NetworkManager::Subscription NetworkManager::SubscribeNetworkError(std::function<void(const Data_Network&)> handler) {
    const Subscription id = nextSubscription_++;
    networkErrorHandlers_[id] = std::move(handler);
    return id;
}

void NetworkManager::UnsubscribeNetworkError(Subscription id) { networkErrorHandlers_.erase(id); }

void NetworkManager::RaiseCommandError(const std::string& code) {
    // Handlers run from a copy of the map, so they may subscribe or unsubscribe while the event is
    // raised. One that is unsubscribed by an earlier handler is still called this time.
    const auto handlers = commandErrorHandlers_;
    for (const auto& [id, handler] : handlers) {
        try {
            if (handler) handler(code);
        } catch (const std::exception& e) {
            Log::Error(std::string("CommandErrorEvent handler threw: ") + e.what());
        }
    }
}

void NetworkManager::RaiseNetworkError(const Data_Network& record) {
    const auto handlers = networkErrorHandlers_;
    for (const auto& [id, handler] : handlers) {
        // Caught for each handler separately, so one that throws does not keep the later ones from
        // hearing of the error or interrupt the queue step that raised it.
        try {
            if (handler) handler(record);
        } catch (const std::exception& e) {
            Log::Error(std::string("NetworkErrorEvent handler threw: ") + e.what());
        }
    }
}

}  // namespace FZ2::Network
