#pragma once
// The gate's two decision commands and the play-record reset.
//
//   RequestGateKeyCheckCommand().Execute(done, true);   // "ck", then the decision
//   ShowUnlockResultPopup().Execute();                  // the decision from what is stored
//   InitializePlayRecord().Execute();                   // when the game information is (re)loaded
#include <functional>
#include <string>

#include "map/flow/GateKeyCheck.h"

namespace FZ2 {

class RequestGateKeyCheckCommand : public IGateKeyCheck {
public:
    // Sends the gate-key check of the zone in front of the player; with
    // `openPopup` its answer runs OnResult, then `callback` (may be empty).
    // Without the game server's gate commands the stored state decides at
    // once (one warning line).
    void Execute(std::function<void()> callback, bool openPopup) override;
    // The zone is open: Congratulations. Keys still to come and no popup
    // open: Unlock. Otherwise nothing.
    static void OnResult();
};

class ShowUnlockResultPopup {
public:
    // Like OnResult, without looking at open popups; a zone without a
    // stored entry counts as closed.
    void Execute();
};

class InitializePlayRecord {
public:
    // The world-map state back to IDLE, no level in play, the player no
    // longer on a gate (LOCAL_INFO written).
    void Execute();
};

namespace GateFlow {
// The zone in front of the player, as decimal text.
std::string CurrentZone();
// The zone's gate is open in USER_GAME_ZONE.
bool IsZoneUnlocked(const std::string& zone);
}  // namespace GateFlow

}  // namespace FZ2
