#pragma once
// NetworkManager: the one road by which the game talks to the game server.
//
// Every command builds a Data_Network record and hands it to
// Regist_NetworkData. The queue adds the common form fields, saves the
// record under the next save number in an enciphered key file
// ("NetworkData_{n}", counters "SendNetIdx" / "SaveNetIdx", wrapping from
// 4294967295 to 1) and sends the records one at a time, oldest first, as
// HTTP form posts through the engine's HTTP client. Each answer is
// unpacked (gzip or plain), read against the envelope (network_result,
// ca_command) and handed by handler name ("Protocol_m_json_<command>") to
// the command's response; only then is the record deleted and the next one
// sent. The order counter every request carries is the preference
// "NetworkOrder" (100 when absent).
//
// Each request keeps its own callbacks (RequestCallbacks): the command's
// typed answer callback, which its response calls, and a failure callback
// the queue calls once whenever the record leaves the queue without a
// handled answer (result 0, a command code, an HTTP status other than 200,
// a failed handler, an offline or connection-lost drop, retries used up).
//
// Faults, and the rule the queue keeps under them:
// - A transport failure (no answer, a time-out, a dropped connection, an
//   HTTP 5xx, an unreadable answer, a signed key that no login renews)
//   never drops a record that must arrive (MustArrive: the level, gate and
//   item reports and every exchange that pays or spends honey, tokens or a
//   purchase). It stays at the head and goes again after 1, 2 and 4 s; a
//   round that brings no answer ends with one Warning line, and the next
//   round starts after RoundWaitSeconds, doubling up to kMaxRoundWait (or
//   at once on FlushProtocols: connectivity, the retry button). Only a
//   definite answer of the server ends it: network_result 0 or a command
//   code, with a log line.
// - Other records follow the protocol: no answer keeps a background record
//   at the head through the same rounds (a login chain is never stalled);
//   HTTP 504 and an unreadable answer are retried for one round, then the
//   record fails; any other status but 200 drops it at once.
// - A record the player waits for (Direct) never waits on a failing head:
//   the Direct records are dropped and the connection-lost popup opens, at
//   most once per failing record. A Direct record that must arrive and was
//   sent already becomes a background record instead (its callbacks are told
//   it failed; its goods arrive when its answer comes, also after a restart).
// - Replays: a record keeps the order it was first sent with (written to its
//   file before it is sent) and every resend carries it, so the server can
//   answer a request it already served without applying it twice.
// - network_result -1 (the signed key is stale): the queue asks for a fresh
//   login, sends that login ahead of the waiting record and resends the
//   record only with the new key. Each login that brings no working key
//   counts once; after kMaxLoginAttempts the round ends (a record that must
//   arrive stays, others fail) with one connection-lost popup. A login the
//   server refuses outright (a command code such as a pending deletion)
//   ends the asking at once: the record waits for a login that brings a new
//   key, and no further login is asked for.
// - Every request has a time-out (RequestTimeoutSeconds); an answer larger
//   than the cap is refused while it downloads.
// - A record whose file cannot be written (a full disk) is kept in memory
//   and sent all the same; its file is written once there is room (tried
//   every kUnsavedRetryInterval), and the player is told once per episode
//   (INetworkEnvironment::ShowStorageFull).
// - At start, the exchanges that were sent and the background reports stay
//   (AllDelete_NetworkData) and go out after the login with their first
//   order; a Direct record that was never sent is dropped (nothing was
//   spent on the server).
// - Log lines and the traffic log never carry tokens, keys, receipts or
//   signatures (Redaction.h); the record files never carry the social or
//   Apple access token, which is added when the record is sent.
//
// The key files are the queue's truth: a record is written to its file
// before it is sent and deleted after its answer, so it outlives the process
// that queued it. The two counter files are written every few changes and
// at pause and quit; at start the queue finds the records its counters lag
// behind. The queue also keeps what it last wrote or read in memory, so a
// request does not read and decipher the whole queue again at every step.
//
// Main thread only. Handlers run on the main thread; a handler may be a
// routine spread over frames, watched every 0.1 s.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/ports/NeighbourServices.h"
#include "app/registry/LifecycleHooks.h"
#include "engine/core/Routine.h"
#include "engine/http/HttpClient.h"
#include "net/queue/Data_Network.h"
#include "net/queue/NetworkEnvironment.h"

namespace FZ2::Network {

struct RequestCallbacks {
    // The command's own callback (its response knows the type).
    std::any answer;
    // Called once when the record leaves the queue without a handled answer.
    std::function<void()> onFailure;
};

// What a response gets: the record, the answer text and the request's callbacks.
struct NetworkAnswer {
    uint32_t idx = 0;
    Data_Network record;
    std::string text;
    RequestCallbacks callbacks;

    // The command's callback as F, or null (absent or of another type).
    template <class F>
    const F* Callback() const {
        return std::any_cast<F>(&callbacks.answer);
    }
};
using NetworkAnswerPtr = std::shared_ptr<NetworkAnswer>;

// A response: a plain function (an exception fails the record) or a
// routine (watched; an exception ending it fails the record).
using PlainResponse = std::function<void(NetworkAnswer&)>;
using RoutineResponse = std::function<engine::Routine(NetworkAnswerPtr)>;

class NetworkManager : public FZ2::Ports::INetworkQueue,
                       public Voxtel::IPreInitializable,
                       public Voxtel::ITick,
                       public Voxtel::IApplicationPause,
                       public Voxtel::IApplicationQuit,
                       public Voxtel::IDisposable {
public:
    enum class SendStateType { Idle = 0, Sending = 1 };

    static constexpr uint32_t kMaxIdx = 4294967295u;
    static constexpr int32_t kDefaultOrder = 100;
    static constexpr int kMaxRetries = 3;
    static constexpr int kMaxLoginAttempts = 3;
    static constexpr double kWatchdogInterval = 0.1;
    // The counter files are written every kCounterFlushEvery changes (and at
    // pause, quit and disposal); at start the queue looks up to kCounterScan
    // numbers past a stored counter for the records it lags behind.
    static constexpr int kCounterFlushEvery = 16;
    static constexpr uint32_t kCounterScan = 1024;
    static constexpr double kUnsavedRetryInterval = 5.0;
    inline static double RequestTimeoutSeconds = 20.0;
    // The wait before the first further round of a failing record; each
    // round doubles it, up to kMaxRoundWait.
    inline static double RoundWaitSeconds = 30.0;
    static constexpr double kMaxRoundWait = 300.0;

    // Process-wide login state (set by the login answer).
    inline static std::string Signed_Key;
    inline static int32_t WithdrawDay = 14;
    inline static bool IsWithdrawButtonEnable = false;
    inline static bool IsFirstLogin = false;

    NetworkManager();
    explicit NetworkManager(std::shared_ptr<INetworkEnvironment> environment,
                            std::weak_ptr<engine::HttpClient> client = {});
    ~NetworkManager() override;

    // ---- The responses, by handler name (process-wide).
    static void RegisterResponse(const std::string& handlerName, PlainResponse response);
    static void RegisterRoutineResponse(const std::string& handlerName, RoutineResponse response);
    static void ClearResponses();

    // The running queue (the registry's instance, or the one a test made).
    static std::shared_ptr<NetworkManager> Current();
    static void SetCurrent(std::weak_ptr<NetworkManager> manager);

    // ---- Lifecycle
    void PreInitialize() override { Init(); }
    void Init();
    void Tick() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;
    void Dispose() override;

    // ---- What other parts call
    // Queues a request; returns its queue number.
    uint32_t Regist_NetworkData(Data_Network record, RequestCallbacks callbacks = {});
    void FlushProtocols() override;
    // At start: clears what the last run left, but keeps the background
    // reports and the exchanges the server may not have had yet (game data,
    // gifts, invitations, sent exchanges), which would otherwise be lost;
    // they go out after the next login, with the order they were sent with.
    void AllDelete_NetworkData() override;
    // Deletes every record and both counters.
    void DeleteAllRecords();

    // Command errors of the envelope (code as text) and transport failures.
    using Subscription = uint64_t;
    Subscription SubscribeCommandError(std::function<void(const std::string&)> handler);
    void UnsubscribeCommandError(Subscription id);
    Subscription SubscribeNetworkError(std::function<void(const Data_Network&)> handler);
    void UnsubscribeNetworkError(Subscription id);

    // ---- State
    SendStateType SendState() const { return sendState_; }
    bool IsIdle() const { return sendState_ == SendStateType::Idle; }
    int GetDirectCount();
    // Records from SendNetIdx on, in order.
    std::vector<Data_Network> QueuedRecords();
    bool IsWaitingForLogin() const { return keyWait_.active; }
    // Whether a record waits at the head.
    bool HasQueuedRecords();
    // Forgets what the queue keeps in memory of its key files, so the next
    // step reads them again (a new run; tests that edit the files).
    void ReloadQueue();
    INetworkEnvironment& Environment() { return *env_; }

    // ---- Counters and records (key files)
    uint32_t SendNetIdx();
    void Add_SendNetIdx();
    uint32_t SaveNetIdx();
    bool Save_NetworkData(Data_Network& record, uint32_t idx);
    std::optional<Data_Network> Load_NetworkData(uint32_t idx);
    void Delete_NetworkData(uint32_t idx);
    static std::string RecordKey(uint32_t idx) { return "NetworkData_" + std::to_string(idx); }
    static uint32_t NextIdx(uint32_t idx) { return idx >= kMaxIdx ? 1u : idx + 1u; }

    static int32_t Load_NetworkOrder();
    static void AddNetworkOrder();
    static void SaveNetworkOrder(int32_t value);

    // The common fields, as added when a record is queued.
    void SetDefaultInfo(Data_Network& record);
    // Whether a transport failure may never drop the record (level, gate
    // and item reports; exchanges that pay or spend).
    static bool MustArrive(const Data_Network& record);
    // Whether a record waits at the head for a further round.
    bool IsWaitingForRound() const { return retry_.armed && retry_.rounds > 0; }

private:
    struct RetryState {
        uint32_t idx = 0;
        int attempts = 0;          // within the round
        int rounds = 0;            // rounds given up
        double at = 0;
        bool armed = false;
        bool popupShown = false;   // the connection-lost popup, once per record
        bool noticeShown = false;  // the unreadable-answer notice, once per record
    };
    struct KeyWait {
        bool active = false;
        uint32_t idx = 0;       // the record that got -1
        int failures = 0;       // logins that brought no working key
        std::string keyBefore;  // the key it was refused with
        bool parked = false;    // a login was refused outright: no more logins asked for
    };
    enum class Failure { NoAnswer, Status504, ServerStatus, Unreadable };
    struct Envelope {
        int32_t networkResult = 0;
        std::string caCommand;
    };

    void SendLoop();
    void SetSignedKey(Data_Network& record);
    void ConnectNetwork(const Data_Network& record);
    void ConnectNetwork_Arrived(uint32_t idx, const engine::HttpOperation& op);
    void HandleAnswer(uint32_t idx, const Data_Network& record, long status, const std::string& body);
    void HandleNoAnswer(uint32_t idx, const std::optional<Data_Network>& record, const std::string& error);
    void HandleEnvelope(uint32_t idx, const Data_Network& record, std::string text);
    void HandleCommandCode(uint32_t idx, const Data_Network& record, const std::string& text, const std::string& code);
    void HandleStaleKey(uint32_t idx, const Data_Network& record);
    void RunResponse(uint32_t idx, const Data_Network& record, std::string text);
    void ResponseEnded(uint32_t idx, bool ok, const std::string& error);
    void TransportFailure(uint32_t idx, const Data_Network& record, Failure failure, const std::string& why);
    void Retry(uint32_t idx, const Data_Network& record, const std::string& why, bool failWhenUsedUp);
    // A round of a record that must arrive ended: the next one is timed.
    void EndRound(uint32_t idx, const Data_Network& record, const std::string& why);
    // The connection-lost popup, once per failing record.
    void ConnectLostOnce(uint32_t idx);
    // The Direct records behind a failing head are dropped (the player waits
    // for none of them); true when there were any.
    bool DropWaitingDirect(uint32_t head);
    void Kick();

    // The record leaves the queue: deleted at the head (SendNetIdx + 1), or
    // disabled in place when it was sent ahead of the head.
    void Remove(uint32_t idx, bool failed);
    void NetworkError(bool deleteRecord, uint32_t idx, const Data_Network& record, const std::string& log);
    void FailCallbacks(uint32_t idx);
    void FinishConnectNetwork();
    void GoIdle();
    void DeleteDirect();
    std::optional<uint32_t> FindLoginAfter(uint32_t idx);
    void LoginFailed(const std::string& why);
    void LoginRefused(const std::string& why);
    void FailKeyWait(const std::string& why);
    void RaiseCommandError(const std::string& code);
    void RaiseNetworkError(const Data_Network& record);
    double Now() const;
    std::shared_ptr<engine::HttpClient> Client() const;

    void EnsureLoaded();
    // Writes one record's file from memory; false when it cannot.
    bool WriteRecord(uint32_t idx);
    // Writes the records kept only in memory, while there is room.
    void WriteUnsaved();
    std::string AccessTokenFor(const Data_Network& record);
    void FlushCounters();
    void CounterChanged();

    std::shared_ptr<INetworkEnvironment> env_;
    // The key files as last written or read: every change is written to its
    // file at once, and the files are read again by ReloadQueue.
    bool loaded_ = false;
    bool loading_ = false;
    std::optional<uint32_t> sendIdx_, saveIdx_;
    std::unordered_map<uint32_t, Data_Network> records_;
    std::set<uint32_t> directIdx_;
    // Records whose file could not be written (a full disk): kept in memory,
    // written again every kUnsavedRetryInterval.
    std::set<uint32_t> unsaved_;
    double unsavedRetryAt_ = 0;
    bool storageFullShown_ = false;
    int countersDirty_ = 0;
    std::weak_ptr<engine::HttpClient> client_;
    SendStateType sendState_ = SendStateType::Idle;
    std::unordered_map<uint32_t, RequestCallbacks> callbacks_;
    engine::HttpOperationPtr inFlight_;
    uint32_t inFlightIdx_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // The answer being handled (for the watchdog).
    uint32_t currentIdx_ = 0;
    std::string currentText_;
    std::optional<engine::RoutineHandle> currentRoutine_;
    bool watchdogRunning_ = false;
    double watchdogNext_ = 0;

    RetryState retry_;
    KeyWait keyWait_;
    // The next pass may send a head that waits for its round (an outside
    // flush, or a record the player waits for).
    bool forceNext_ = false;

    std::map<Subscription, std::function<void(const std::string&)>> commandErrorHandlers_;
    std::map<Subscription, std::function<void(const Data_Network&)>> networkErrorHandlers_;
    Subscription nextSubscription_ = 1;
};

}  // namespace FZ2::Network
