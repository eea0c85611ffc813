/*
 * Turns a PlayPopup value into fixed text that lives for the whole program, so callers may keep
 * the pointer.
 */
#include "level/services/PlayPopups.h"

namespace FZ2 {

const char* PlayPopupName(PlayPopup popup) {
    switch (popup) {
        case PlayPopup::HoneyStore: return "HoneyStore";
        case PlayPopup::ConnectLost: return "ConnectLost";
        case PlayPopup::Completed: return "Completed";
        case PlayPopup::Failed: return "Failed";
        case PlayPopup::FailedLowPoint: return "FailedLowPoint";
        case PlayPopup::PiggyBankCollect: return "PiggyBankCollect";
        case PlayPopup::HoneyBoostComplete: return "HoneyBoostComplete";
        case PlayPopup::HoneyBoostFail: return "HoneyBoostFail";
        case PlayPopup::Quit: return "Quit";
        case PlayPopup::Settings: return "Settings";
    }
    // Reached when the value matches no case, such as an integer cast to PlayPopup; callers then
    // get empty text, not null.
    return "";
}

}  // namespace FZ2
