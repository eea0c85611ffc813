#pragma once
// The version check, a plain GET outside the queue:
// "m_json_version.php?device=<platform>&version=<UserVer>&userversion=<app>".
// An answer {state false, force_update "0"} opens the forced update popup,
// "1" the optional one; anything else, a failure or an unreadable answer
// shows nothing. The message's "\n" escapes become line breaks. The check
// has a time-out, so the loading popup never stays up.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/http/HttpClient.h"

namespace FZ2::Network {

struct UpdatePopupPayload {
    bool IsForced = false;
    bool IsStartUpPopup = false;
    std::string Message;
};

// Where the update popup opens (the popups register one; without it the
// popup manager opens PopupType::Update with the payload).
class IUpdatePrompt {
public:
    virtual ~IUpdatePrompt() = default;
    virtual void OpenUpdatePopup(const UpdatePopupPayload& payload) = 0;
};

class Protocol_m_json_version {
public:
    inline static double TimeoutSeconds = 15.0;
    // Starts the check when online; `client` null: the engine's. `done`
    // runs when the check is over (also offline, at once).
    static void Request(std::weak_ptr<engine::HttpClient> client = {}, std::function<void()> done = {});
    // The popup an answer body asks for, or none.
    static std::optional<UpdatePopupPayload> Read(const std::string& body);
    // "\n" written as two characters becomes a line break.
    static std::string LineUpDescription(const std::string& text);
};

}  // namespace FZ2::Network
