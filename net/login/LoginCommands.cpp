#include "net/login/LoginCommands.h"

#include "app/util/Log.h"
#include "net/login/Protocol_m_json_mobile_auth.h"

namespace FZ2::Network {

using Voxtel::Util::Log;

uint32_t Protocol_m_json_fb_login::Request() {
    return QueueRecord(MakeRecord("fb_login", ReservationType::Reservation, RequestType::FbLogin));
}

void Protocol_m_json_fb_login::Response(NetworkAnswer& answer) {
    Json root = ParseAnswerObject(answer.text);
    if (TextMember(root, "state").value_or("") == "success") {
        Protocol_m_json_mobile_auth::Request(true);
        return;
    }
    Log::Warning("Protocol_m_json_fb_login / the account was not bound");
    if (OnFailed) OnFailed();
}

uint32_t Protocol_m_json_apple_login::Request() {
    return QueueRecord(MakeRecord("apple_login", ReservationType::Reservation, RequestType::AppleLogin));
}

void Protocol_m_json_apple_login::Response(NetworkAnswer&) { Protocol_m_json_mobile_auth::Request(true); }

}  // namespace FZ2::Network
