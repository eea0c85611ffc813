/*
 * Sends each kind of friend request down one path: the public methods fix the kind, Send opens the
 * network's dialog with it, and Handle_ToData turns the reported recipients into a game-server
 * request. The kind travels through the network as its enum number and comes back with the answer,
 * which is how the server request is chosen. Nothing is stored here between calls; the caller's
 * callback lives in the closure given to the dialog.
 */
#include "store/social/FBAppRequest.h"

#include "app/util/Log.h"
#include "net/protocol/SocialCommands.h"
#include "net/social/FacebookManager.h"
#include "store/social/SocialParts.h"

namespace FZ2::Social {

using Network::Protocol_m_json_gift_send;
using Network::Protocol_m_json_invite;
using Voxtel::Util::Log;

// Names for the log; None and numbers outside the enum both read "None".
const char* FBAppRequest::TypeName(Type type) {
    switch (type) {
        case Type::RequestLives: return "RequestLives";
        case Type::SendLives: return "SendLives";
        case Type::RequestKey: return "RequestKey";
        case Type::SendKey: return "SendKey";
        case Type::RequestInvite: return "RequestInvite";
        case Type::SendInvitefriends: return "SendInvitefriends";
        case Type::RequestTokens: return "RequestTokens";
        case Type::SendTokens: return "SendTokens";
        default: return "None";
    }
}

void FBAppRequest::Send(Type type, const Friends& friends, const std::vector<std::string>& filters,
                        const std::string& title, const std::string& msg, Callback callback) {
    // Without the network the callback is dropped unrun, so callers can't count on it to end a
    // wait.
    auto facebook = SocialParts::Facebook();
    if (!facebook) {
        Log::Warning(std::string("FBAppRequest / ") + TypeName(type) + " needs the social network, which is not there");
        return;
    }
    facebook->AppRequest(friends, filters, title, msg, static_cast<int32_t>(type),
                         [callback = std::move(callback)](bool ok, int32_t sendType, const std::string& to) {
                             Handle_ToData(ok, sendType, to, callback);
                         });
}

void FBAppRequest::Handle_ToData(bool _isSuccess, int32_t _sendType, const std::string& _toData,
                                 const Callback& _callback) {
    (void)_isSuccess;  // the recipients decide: none reached, nothing to report
    if (_toData.empty()) return;
    const char* action = nullptr;
    const char* type = nullptr;
    // A gift request needs an action and an item: 7 (RequestTokens) becomes "req" with "ticket", 8
    // (SendTokens) becomes "send" with "ticket".
    switch (static_cast<Type>(_sendType)) {
        case Type::RequestLives: action = "req", type = "heart"; break;
        case Type::SendLives: action = "send", type = "heart"; break;
        case Type::RequestKey: action = "req", type = "key"; break;
        case Type::SendKey: action = "send", type = "key"; break;
        case Type::RequestTokens: action = "req", type = "ticket"; break;
        case Type::SendTokens: action = "send", type = "ticket"; break;
        // An invitation is its own request: action stays null, so the gift request below is
        // skipped, and the callback still runs.
        case Type::SendInvitefriends: Protocol_m_json_invite::Request(_toData); break;
        // Returning here passes over the callback too, so one given to RequestInvite is never run.
        default: return;  // RequestInvite and unknown kinds: nothing
    }
    // The server request is issued first, so whatever the callback does comes after it.
    if (action) Protocol_m_json_gift_send::Request(_toData, action, type);
    if (_callback) _callback();
}

void FBAppRequest::RequestLives(const Friends& f, const std::string& t, const std::string& m, Callback c) {
    Send(Type::RequestLives, f, {}, t, m, std::move(c));
}
void FBAppRequest::SendLives(const Friends& f, const std::string& t, const std::string& m, Callback c) {
    Send(Type::SendLives, f, {}, t, m, std::move(c));
}
void FBAppRequest::RequestKey(const Friends& f, const std::string& t, const std::string& m, Callback c) {
    Send(Type::RequestKey, f, {}, t, m, std::move(c));
}
void FBAppRequest::SendKey(const Friends& f, const std::string& t, const std::string& m, Callback c) {
    Send(Type::SendKey, f, {}, t, m, std::move(c));
}
void FBAppRequest::RequestInvite(const std::string& t, const std::string& m, Callback c) {
    // The one method that passes no friends of its own; the filter narrows whom the dialog offers.
    Send(Type::RequestInvite, {}, {"app_non_users"}, t, m, std::move(c));
}
void FBAppRequest::SendInvite(const Friends& f, const std::string& t, const std::string& m, Callback c) {
    Send(Type::SendInvitefriends, f, {}, t, m, std::move(c));
}
void FBAppRequest::RequestTokens(const Friends& f, const std::string& t, const std::string& m, Callback c) {
    Send(Type::RequestTokens, f, {}, t, m, std::move(c));
}
void FBAppRequest::SendTokens(const Friends& f, const std::string& t, const std::string& m, Callback c) {
    Send(Type::SendTokens, f, {}, t, m, std::move(c));
}

}  // namespace FZ2::Social
