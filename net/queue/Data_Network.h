#pragma once
// One queued game-server request and the kinds the queue knows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace FZ2::Network {

// How a queued record is treated.
enum class ReservationType : int32_t {
    None = 0,
    Direct = 1,       // the player waits: loading popup; dropped when the connection is lost
    Reservation = 2,  // background: waits while offline
    Disable = 3,      // skipped: deleted unsent when it reaches the head
};

enum class NetworkStateType : int32_t { Idle = 0, Sending = 1, Finish = 2, Error = 3 };

// The request's login kind (steers the identity fields and the envelope check).
namespace RequestType {
inline constexpr int32_t Other = 0;
inline constexpr int32_t MobileAuth = 1;
inline constexpr int32_t AppleLogin = 2;
inline constexpr int32_t FbLogin = 3;
inline constexpr int32_t VerifyIdentifier = 4;
}  // namespace RequestType

// Form fields in insertion order.
class FormFields {
public:
    using Entry = std::pair<std::string, std::string>;
    // Sets a field: an existing name keeps its place, a new one goes last.
    void Set(std::string name, std::string value);
    const std::string* Find(std::string_view name) const;
    std::string Get(std::string_view name) const {
        const std::string* v = Find(name);
        return v ? *v : std::string();
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Size() const { return entries_.size(); }
    std::vector<std::string> Names() const;

private:
    std::vector<Entry> entries_;
};

struct Data_Network {
    // Fields of the older web client; the queue leaves them empty.
    int32_t Error = 0;
    FormFields PostData;
    std::string ApiURL;
    std::string CallResponseDelegate;
    std::string ProgressDelegate;
    std::string UploadProgressDelegate;

    int32_t Type = RequestType::Other;
    bool isWithdrawNetworkRequest = false;
    uint32_t Idx = 0;
    NetworkStateType mNetworkStateType = NetworkStateType::Idle;
    ReservationType mReservationType = ReservationType::Reservation;
    std::string Url;
    FormFields Properties;
    std::string ResponseCallBack;
    // The order the record was first sent with (0: not sent yet). Written to
    // the record's file before that first sending and sent again with every
    // resend, also after a restart, so the server can tell a replay.
    int32_t Order = 0;

    // The record as saved: a JSON object of the fields above, in order.
    std::string ToJson() const;
    // Reads a saved record; nullopt (with the reason) when the text is not one.
    static std::optional<Data_Network> FromJson(std::string_view text, std::string* error = nullptr);

    // "m_json_gameinfo" for ".../m_json_gameinfo.php".
    std::string ScriptName() const;
};

}  // namespace FZ2::Network
