#pragma once
// The older framework's form-posting web client, and its file test.
//
// WebClient::Request posts a form to an address through the engine's HTTP
// client and hands the answer text to a callback. A request still running
// 15 s after it started (on the engine's wall clock) is abandoned: its
// record gets Error 2 and is kept for a resend, and its late answer is
// dropped. Failures are reported only through the record's Error and the
// kept record; whoever owns ReConnectUI decides what to show.
//
// Progress: when both progress names of the record are set, the scene object
// of the first name receives the message of the second with the integer 1
// when the post starts and 2 when the answer is delivered.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/http/HttpClient.h"

namespace FZ2::Legacy {

// How a request record is treated (the request queue's kinds); the web
// client always uses Reservation.
enum class ReservationType { None = 0, Direct = 1, Reservation = 2, Disable = 3 };

// The part of a request record the web client uses.
struct Data_Network {
    int32_t Error = 0;  // 0 none, 1 failed, 2 failed in flight and abandoned
    std::map<std::string, std::string> PostData;
    std::string ApiURL;
    std::function<void(const std::string&)> CallResponseDelegate;
    std::string ProgressCallbackObject;   // name of the scene object told of progress
    std::string ProgressCallbackMessage;  // name of the message it is sent
    ReservationType mReservationType = ReservationType::Reservation;
};

class WebClient : public engine::Component {
public:
    // Seconds after which a request still in flight is abandoned.
    static constexpr int kTimeoutSeconds = 15;
    static constexpr int kProgressStarted = 1;
    static constexpr int kProgressDone = 2;

    // The popup offered for a resend (hidden by Click_Reconnect).
    engine::ObjectRef ReConnectUI;
    // The last failed request, for a resend.
    std::shared_ptr<Data_Network> dataNetworkForReConnect;

    // Builds a record (Reservation, Error 0) and starts the post routine.
    // Returns the record, which the routine updates.
    std::shared_ptr<Data_Network> Request(std::string apiURL, std::map<std::string, std::string> postData,
                                          std::function<void(const std::string&)> callResponseDelegate,
                                          std::string progressObjectName = {}, std::string progressMessageName = {});

    // The post routine (see the header comment).
    engine::Routine Post(std::shared_ptr<Data_Network> record);

    // The answer text: the body as it came while StaticSet::PacketCompressd
    // is off; else the body gunzipped and read as UTF-8, falling back to the
    // body as it came when that fails.
    static std::string DecompressData(const engine::HttpOperation& loader);
    // Keeps the record for a resend.
    void ErrorHandling(std::shared_ptr<Data_Network> record);
    // Hides ReConnectUI and posts the kept record again (nothing without
    // one); the record's Error goes back to 0 for the new attempt, so that
    // a resend that succeeds is delivered.
    void Click_Reconnect();
    // Quits the application.
    void Click_ClosePopUp();

    // Creates or replaces the file with the text, atomically; false when it
    // could not be written (the old file, if any, stays).
    [[nodiscard]] static bool WriteTextToFile(const std::filesystem::path& path, std::string_view text);

    // The HTTP client to post with; by default the engine's HttpSystem's
    // (added when the engine has none).
    void SetHttpClient(std::shared_ptr<engine::HttpClient> client) { client_ = std::move(client); }

private:
    std::shared_ptr<engine::HttpClient> Client();
    static void SendProgress(const Data_Network& record, int value);

    std::shared_ptr<engine::HttpClient> client_;
};

// Reads the packed "test.txt" (through the HTTP client when the path is an
// address, else from the file); the text is not used further.
class WebClient_Test : public engine::Component {
public:
    engine::Routine ReadText();
    // What the last ReadText read (none when it could not be read).
    const std::optional<std::string>& LastText() const { return lastText_; }

protected:
    void Start() override { StartRoutine(ReadText()); }

private:
    std::optional<std::string> lastText_;
};

}  // namespace FZ2::Legacy
