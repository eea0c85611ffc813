/*
 * Decides which popup the world map shows for the gate in front of the player and resets the play
 * record. The key check asks the server if its commands are present, but the decision itself is
 * read from the stored zone table in both cases, so an answer counts only through what has been
 * stored by then.
 */
#include "map/flow/GateCommands.h"
#include "map/MapParts.h"

#include "app/popups/PopupManager.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/rules/GameUtilsForWorldMap.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace GateFlow {

std::string CurrentZone() { return std::to_string(GameUtilsForWorldMap::GetHeadmostStageForKey()); }

bool IsZoneUnlocked(const std::string& zone) {
    auto zones = LocalDataManager::Load_USER_GAME_ZONE();
    if (!zones || !zones->USER_GAME_ZONE_Dic) return false;
    const auto* entry = zones->USER_GAME_ZONE_Dic->Find(zone);
    // An entry can be absent or present without a value; both count as closed, as does any text
    // other than "1".
    return entry && entry->has_value() && (*entry)->stage_unlock.value_or("") == "1";
}

}  // namespace GateFlow

void RequestGateKeyCheckCommand::Execute(std::function<void()> callback, bool openPopup) {
    // The answer's flag is ignored: a failed check also decides from the stored state. The popup
    // decision comes before the callback.
    auto finish = [callback = std::move(callback), openPopup](bool) {
        if (openPopup) OnResult();
        if (callback) callback();
    };
    auto commands = MapParts::Active().gateCommands.Lock();
    if (!commands) {
        static bool warned = false;
        if (!warned) Log::Warning("[Gate] The game server's gate check is not available; the stored gate state decides.");
        warned = true;
        finish(false);
        return;
    }
    commands->RequestWhenGateKeyCheck(GateFlow::CurrentZone(), std::move(finish));
}

void RequestGateKeyCheckCommand::OnResult() {
    auto popups = MapParts::Active().popups.Lock();
    if (!popups) return;
    // The zone is worked out again here, as it may have changed since the request was sent.
    const std::string zone = GateFlow::CurrentZone();
    if (GateFlow::IsZoneUnlocked(zone)) {
        popups->TurnOn(PopupType::Congratulations);
    } else if (GameStartDatas::key_process_time > 0 && !popups->IsPopupOpened()) {
        popups->TurnOn(PopupType::Unlock);
    }
}

void ShowUnlockResultPopup::Execute() {
    auto popups = MapParts::Active().popups.Lock();
    if (!popups) return;
    if (GateFlow::IsZoneUnlocked(GateFlow::CurrentZone()))
        popups->TurnOn(PopupType::Congratulations);
    else if (GameStartDatas::key_process_time > 0)
        popups->TurnOn(PopupType::Unlock);
}

void InitializePlayRecord::Execute() {
    GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
    GamePlayDatas::currentPlayLevel = 0;
    auto info = LocalDataManager::Load_LOCAL_INFO();
    // Without a LOCAL_INFO record the in-memory reset above still holds.
    if (!info) return;
    info->isOnGate = false;
    LocalDataManager::Save_LOCAL_INFO(info, true);
}

}  // namespace FZ2
