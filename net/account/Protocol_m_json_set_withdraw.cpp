/*
 * Queues set_withdraw records and turns each answer into a success or failure call. The
 * RequestWhen methods choose the mode and identity fields and end in Request, which stores the
 * callbacks with the record; Response later gets them back from the answer. Platform ids are read
 * when the request is made, so a platform login has to be complete before a check or cancellation
 * that names it.
 */
#include "net/account/Protocol_m_json_set_withdraw.h"

#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// Request stores this type and Response asks for the same type, so the two must change together.
struct Callbacks {
    Protocol_m_json_set_withdraw::Success success;
    Protocol_m_json_set_withdraw::Failure fail;
};

// No manager, no platform wrapper or no login all give an empty string, which Request then leaves
// out of the record.
std::string FacebookId() {
    auto auth = AuthManager::Current();
    auto fb = auth ? auth->Facebook() : nullptr;
    return fb && fb->IsLogin() ? fb->UserId() : std::string();
}
std::string FacebookToken() {
    auto auth = AuthManager::Current();
    auto fb = auth ? auth->Facebook() : nullptr;
    return fb && fb->IsLogin() ? fb->AccessToken() : std::string();
}
std::string AppleId() {
    auto auth = AuthManager::Current();
    auto apple = auth ? auth->Apple() : nullptr;
    return apple && apple->IsLogin() ? apple->UserId() : std::string();
}

}  // namespace

uint32_t Protocol_m_json_set_withdraw::Request(const std::string& mode, const std::string& guestId,
                                               const std::string& appleId, const std::string& facebookId,
                                               const std::string& facebookToken, const std::string& chkProvider,
                                               const std::string& chkId, Success success, Failure fail) {
    Data_Network record = MakeRecord("set_withdraw", ReservationType::Direct);
    record.isWithdrawNetworkRequest = true;
    // The table points at the parameters instead of copying them; they outlive the loop that reads
    // it.
    const std::pair<const char*, const std::string*> fields[] = {
        {"withdraw_mode", &mode},         {"guest_identifier", &guestId},
        {"apple_identifier", &appleId},   {"facebook_identifier", &facebookId},
        {"facebook_access_token", &facebookToken}, {"chk_provider", &chkProvider},
        {"chk_identifier", &chkId}};
    // Empty values are not sent. A guest check, for example, carries only withdraw_mode "chk",
    // chk_provider "DEVICE" and chk_identifier with the device id.
    for (const auto& [name, value] : fields)
        if (!value->empty()) record.Properties.Set(name, *value);
    RequestCallbacks callbacks;
    // The failure callback is kept twice: here for an answer with an error code, and in onFailure
    // for a request that gets no answer. It is copied, not moved, because the lambda below still
    // needs it.
    callbacks.answer = Callbacks{success, fail};
    callbacks.onFailure = [fail] {
        if (fail) fail("-1", "no answer");
    };
    return QueueRecord(std::move(record), std::move(callbacks));
}

uint32_t Protocol_m_json_set_withdraw::RequestWhenDeleteAccount(Success success, Failure fail) {
    return Request("set", LocalDataManager::GetDeviceId(), AppleId(), FacebookId(), FacebookToken(), "", "",
                   std::move(success), std::move(fail));
}

uint32_t Protocol_m_json_set_withdraw::RequestWhenCheckAccount(AuthManager::AUTH_TYPE kind, Success success, Failure fail) {
    // The device is the default, so a kind that is neither Facebook nor Apple checks the guest of
    // this device.
    std::string provider = "DEVICE", id = LocalDataManager::GetDeviceId();
    if (kind == AuthManager::AUTH_TYPE::FACEBOOK) {
        provider = "FACEBOOK";
        id = FacebookId();
    } else if (kind == AuthManager::AUTH_TYPE::APPLE) {
        provider = "APPLE";
        id = AppleId();
    }
    return Request("chk", "", "", "", "", provider, id, std::move(success), std::move(fail));
}

uint32_t Protocol_m_json_set_withdraw::RequestWhenCheckGuest(Success success, Failure fail) {
    return RequestWhenCheckAccount(AuthManager::AUTH_TYPE::GUEST, std::move(success), std::move(fail));
}

uint32_t Protocol_m_json_set_withdraw::RequestWhenCancelAccountDeletion(DeleteAccountPlatformType type, Success success,
                                                                        Failure fail) {
    const std::string fb = type == DeleteAccountPlatformType::Facebook ? FacebookId() : std::string();
    const std::string apple = type == DeleteAccountPlatformType::Apple ? AppleId() : std::string();
    // The device id goes with every cancellation, plus the id of the one chosen platform. For
    // Guest both platform ids stay empty, so only the device id is sent.
    return Request("rmv", LocalDataManager::GetDeviceId(), apple, fb, "", "", "", std::move(success), std::move(fail));
}

uint32_t Protocol_m_json_set_withdraw::RequestWhenCancelGuestDeletion(Success success, Failure fail) {
    return RequestWhenCancelAccountDeletion(DeleteAccountPlatformType::Guest, std::move(success), std::move(fail));
}

void Protocol_m_json_set_withdraw::Response(NetworkAnswer& answer) {
    Json root = ParseAnswerObject(answer.text);
    const std::string code = TextMember(root, "return_code").value_or("");
    const std::string message = TextMember(root, "return_msg").value_or("");
    const std::string remain = TextMember(root, "remain_sec").value_or("0");
    // The pointer can be null, and either function may be empty, so each is tested before it is
    // called.
    const auto* callbacks = answer.Callback<Callbacks>();
    if (code == "0") {
        if (callbacks && callbacks->success) callbacks->success();
        return;
    }
    Log::Warning("Protocol_m_json_set_withdraw / return code " + code);
    if (!callbacks || !callbacks->fail) return;
    // For "3001" the second argument is the remaining seconds, "0" if the answer has none, and not
    // the message. An answer without a return_code is reported as "-1".
    if (code == "3001")
        callbacks->fail(code, remain);
    else
        callbacks->fail(code.empty() ? "-1" : code, message);
}

}  // namespace FZ2::Network
