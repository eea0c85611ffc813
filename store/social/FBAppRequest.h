#pragma once
// FBAppRequest: every request to friends through the social network's
// dialog (ask for or give lives, keys and tokens, invite). The network shows
// its dialog, the player confirms the recipients, and the recipients the
// network reports become the game server's gift or invitation request;
// then the caller's callback runs.
//
// Each request keeps its own callback: it travels with that request and
// runs only for that request's answer (with recipients), so two requests
// of one kind that overlap each call back their own caller once. A
// cancelled dialog runs no callback and sends nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace FZ2::Social {

class FBAppRequest {
public:
    enum class Type : int32_t {
        None = 0,
        RequestLives = 1,
        SendLives = 2,
        RequestKey = 3,
        SendKey = 4,
        RequestInvite = 5,
        SendInvitefriends = 6,
        RequestTokens = 7,
        SendTokens = 8,
    };
    using Callback = std::function<void()>;
    using Friends = std::vector<std::string>;

    static void RequestLives(const Friends& _friends, const std::string& _title, const std::string& _msg, Callback _callback);
    static void SendLives(const Friends& _friends, const std::string& _title, const std::string& _msg, Callback _callback);
    static void RequestKey(const Friends& _friends, const std::string& _title, const std::string& _msg, Callback _callback);
    static void SendKey(const Friends& _friends, const std::string& _title, const std::string& _msg, Callback _callback);
    // To friends who don't play yet, picked in the dialog; no callback.
    static void RequestInvite(const std::string& _title, const std::string& _msg, Callback _callback);
    static void SendInvite(const Friends& _friends, const std::string& _title, const std::string& _msg, Callback _callback);
    static void RequestTokens(const Friends& _friends, const std::string& _title, const std::string& _msg, Callback _callback);
    static void SendTokens(const Friends& _friends, const std::string& _title, const std::string& _msg, Callback _callback);

    // One answer of the network: the game-server request of the kind, then
    // the request's own callback. An empty recipients text does nothing.
    static void Handle_ToData(bool _isSuccess, int32_t _sendType, const std::string& _toData, const Callback& _callback);

    static const char* TypeName(Type type);

private:
    static void Send(Type type, const Friends& friends, const std::vector<std::string>& filters,
                     const std::string& title, const std::string& msg, Callback callback);
};

}  // namespace FZ2::Social
