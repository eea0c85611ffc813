#pragma once
// The popup framework as the play scene uses it: the framework popups a
// level opens (result popups, stores, quit, settings), closing, the loading
// popup and its small circle, the retry-login message and the popup event.
//
// The play scene registers one implementation under IPlayPopups (over the
// shell's PopupManager); tests register a recording fake. When none is
// registered, opening does nothing and every query answers "nothing open".
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace FZ2 {

// The framework popups that play opens by type.
enum class PlayPopup {
    HoneyStore,          // PopupType_HoneyStore
    ConnectLost,         // PopupType_ConnectLost
    Completed,           // PopupType_Completed (level won)
    Failed,              // PopupType_Failed (level lost, offer declined)
    FailedLowPoint,      // PopupType_FailedLowPoint (goal done below one star)
    PiggyBankCollect,    // PopupType_PiggyBankCollect (state Complete)
    HoneyBoostComplete,  // PopupType_HoneyBoost with HoneyBoostData state Complete
    HoneyBoostFail,      // PopupType_HoneyBoost with HoneyBoostData state Fail
    Quit,                // PopupType_Quit
    Settings,            // PopupType_Settings
};

// The text of a PlayPopup ("Completed", "HoneyBoostFail" ...), for logs and tests.
const char* PlayPopupName(PlayPopup popup);

class IPlayPopups {
public:
    virtual ~IPlayPopups() = default;

    // Opens the popup (closing what is open). True when it opened.
    virtual bool TurnOn(PlayPopup popup) = 0;
    // Closes every popup (PopupManager.TurnOffAll).
    virtual void TurnOffAll(bool showStackedPopup) = 0;
    // Closes the current popup, reopening a stacked one.
    virtual void TurnOffCurrentPopup() = 0;
    // A framework popup is open.
    virtual bool IsPopupOpened() const = 0;
    // This framework popup is the open one.
    virtual bool IsPopupOpened(PlayPopup popup) const = 0;
    virtual void ShowLoadingPopup() = 0;
    virtual void HideLoadingPopup() = 0;
    virtual bool IsLoadingPopupActive() const = 0;
    virtual void TurnOffLoadingCircleClip() = 0;
    // The one-button message popup (title, text, OK callback).
    virtual void Show_MsgPopup_OK(const std::string& title, const std::string& text, std::function<void()> onOk) = 0;
    // "Connection Failed" with "Code " + code; the callback runs on OK
    // (ShowRetryAuthPopupCommand).
    virtual void ShowRetryAuthPopup(const std::string& errorCode, std::function<void()> onOk) = 0;

    // Raised when a framework popup opens (true) or closes (false); only the
    // popups of PlayPopup are reported.
    engine::Event<PlayPopup, bool> PopupEvent;
};

}  // namespace FZ2
