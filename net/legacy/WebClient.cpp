/*
 * Posts forms from a routine that polls the HTTP operation once a frame and hands the answer to
 * the record's callback. The record is shared by the caller, the routine and, after a failure,
 * dataNetworkForReConnect; Post reports the outcome in its Error. Click_Reconnect runs Post again
 * on that same record. Only one record is kept, so a later failure replaces an earlier one.
 */
#include "net/legacy/WebClient.h"

#include <cmath>

#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "net/legacy/Gzip.h"
#include "net/legacy/LegacyHttp.h"
#include "net/legacy/XTea.h"

namespace FZ2::Legacy {
namespace {

// Unlike the protocol's time helpers, this has no fallback to the system clock and relies on a
// running engine.
double WallClock() { return engine::Engine::Instance().GetTime().WallClock(); }

}  // namespace

std::shared_ptr<engine::HttpClient> WebClient::Client() {
    if (!client_) client_ = LegacyHttpClient();
    return client_;
}

std::shared_ptr<Data_Network> WebClient::Request(std::string apiURL, std::map<std::string, std::string> postData,
                                                 std::function<void(const std::string&)> callResponseDelegate,
                                                 std::string progressObjectName, std::string progressMessageName) {
    auto record = std::make_shared<Data_Network>();
    record->mReservationType = ReservationType::Reservation;
    record->ApiURL = std::move(apiURL);
    record->PostData = std::move(postData);
    record->CallResponseDelegate = std::move(callResponseDelegate);
    record->ProgressCallbackObject = std::move(progressObjectName);
    record->ProgressCallbackMessage = std::move(progressMessageName);
    record->Error = 0;
    StartRoutine(Post(record));
    return record;
}

void WebClient::SendProgress(const Data_Network& record, int value) {
    if (record.ProgressCallbackObject.empty() || record.ProgressCallbackMessage.empty()) return;
    // The target is looked up by name at each step, so an object that has gone by then is simply
    // not told.
    if (auto* target = engine::Engine::Instance().Find(record.ProgressCallbackObject))
        target->SendMessage(record.ProgressCallbackMessage, value);
}

// The record is taken by value so that the routine's own share keeps it alive across frames, even
// when the caller drops the returned pointer.
engine::Routine WebClient::Post(std::shared_ptr<Data_Network> record) {
    if (!record) co_return;
    SendProgress(*record, kProgressStarted);

    engine::HttpForm form;
    // The fields are copied, not moved out, because a resend builds its form from the same
    // PostData.
    for (const auto& [name, value] : record->PostData) form.Add(name, value);
    const double start = WallClock();
    engine::HttpOperationPtr loader;
    if (auto client = Client()) loader = client->Send(engine::HttpRequest::PostForm(record->ApiURL, std::move(form)));

    bool abandoned = false;
    // Completion is tested before the clock, so an answer that is there by this frame counts even
    // past the limit. Elapsed time is rounded down: 14.9 s gives 14 and waits on, 15.0 s gives 15
    // and abandons.
    while (loader && !loader->IsDone()) {
        auto elapsed = static_cast<int64_t>(std::floor(WallClock() - start));
        if (elapsed >= kTimeoutSeconds) {
            record->Error = 1;
            abandoned = true;
            break;
        }
        co_await engine::NextFrame();
    }

    if (abandoned) {
        // Timed out in flight: kept for a resend; the late answer is dropped
        // (even when a resend of the same record has started meanwhile).
        record->Error = 2;
        // Stored before the wait below, so a resend can start while the old operation is still in
        // flight.
        dataNetworkForReConnect = record;
        Voxtel::Util::Log::Warning("[WebClient] No answer from " + record->ApiURL + " within " +
                                   std::to_string(kTimeoutSeconds) + " s; the request is abandoned.");
        // Waits the old operation out without reading it. The loader is local to this run, so a
        // resend waits on its own.
        co_await loader;
    } else if (!loader || loader->Failed()) {
        // An Error already set on the shared record is left as it is, and the record is not stored
        // again.
        if (record->Error == 0) {
            record->Error = 1;
            dataNetworkForReConnect = record;
        }
        Voxtel::Util::Log::Warning("[WebClient] The request to " + record->ApiURL + " failed: " +
                                   (loader ? loader->Error() : std::string("no HTTP client")));
    } else if (record->Error == 0) {
        std::string text = DecompressData(*loader);
        // The progress object hears of completion before the callback runs, so whatever the
        // callback does comes after that message.
        SendProgress(*record, kProgressDone);
        if (record->CallResponseDelegate) record->CallResponseDelegate(text);
    }
    loader.reset();
}

std::string WebClient::DecompressData(const engine::HttpOperation& loader) {
    if (!StaticSet::PacketCompressd) return loader.Text();
    if (auto unpacked = Gunzip(loader.Body())) return DecodeUtf8(*unpacked);
    return loader.Text();
}

void WebClient::ErrorHandling(std::shared_ptr<Data_Network> record) { dataNetworkForReConnect = std::move(record); }

void WebClient::Click_Reconnect() {
    if (auto* popup = ReConnectUI.Get()) popup->SetActive(false);
    if (!dataNetworkForReConnect) return;
    auto record = dataNetworkForReConnect;
    // Zero also lets a second failure pass the test in Post that keeps the record for another try.
    record->Error = 0;
    StartRoutine(Post(record));
}

void WebClient::Click_ClosePopUp() { engine::Engine::Instance().Quit(); }

bool WebClient::WriteTextToFile(const std::filesystem::path& path, std::string_view text) {
    return engine::WriteFileAtomic(path, text.data(), text.size());
}

engine::Routine WebClient_Test::ReadText() {
    auto roots = engine::Resources::Roots();
    std::string path = engine::Resources::PathOf("test.txt").string();
    // With no known path for the asset, the first resource root is tried, which also gives the
    // warning below a path to name.
    if (path.empty() && !roots.empty()) path = (roots.front() / "test.txt").string();
    // Resource roots can be addresses, which cannot be opened as files and have to be fetched over
    // HTTP.
    if (path.find("://") != std::string::npos) {
        auto operation = LegacyHttpClient()->Send(engine::HttpRequest::Get(path));
        co_await operation;
        if (operation->Succeeded())
            lastText_ = operation->Text();
        else
            lastText_.reset();
    } else if (auto bytes = engine::ReadFile(path)) {
        lastText_ = std::string(bytes->begin(), bytes->end());
    } else {
        // Clearing the text keeps a failed read from showing the result of an earlier one.
        lastText_.reset();
    }
    if (!lastText_) Voxtel::Util::Log::Warning("[WebClient_Test] Could not read " + path);
}

}  // namespace FZ2::Legacy
