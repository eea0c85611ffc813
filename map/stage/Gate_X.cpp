/*
 * Shows a gate as closed or open from the stored zone and player records, and turns a tap on it
 * into a gate check. Initialize makes that choice and can run again for another stage; the closed
 * gate's collider carries whether it takes taps. A press records the camera's height and the tap
 * compares against it, so OnTouchDown has to come before OnTap.
 */
#include "map/stage/Gate_X.h"
#include "map/MapParts.h"

#include <cmath>
#include <string>

#include "app/popups/PopupManager.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "data/store/LocalDataManager.h"
#include "map/flow/GateKeyCheck.h"
#include "map/rules/GameUtilsForWorldMap.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

namespace {
void Show(const engine::ObjectRef& object, bool show) {
    if (auto* o = object.Get()) o->SetActive(show);
}
}  // namespace

void Gate_X::Close(bool tappable) {
    Show(_gateCloseObject, true);
    Show(_gateOpenObject, false);
    if (auto* collider = _gateCloseCollider.Get()) collider->SetEnabled(tappable);
}

void Gate_X::Initialize(int32_t stage) {
    _stage = stage;
    // The flag keeps a repeated Initialize from adding a second pair of handlers, which would run
    // each tap twice. It stays false while there is no button, so a later call tries again.
    if (!subscribed_) {
        if (auto* button = _gateButton.Get()) {
            button->OnPress().Subscribe([this] { OnTouchDown(); });
            button->OnClick().Subscribe([this] { OnTap(); });
            subscribed_ = true;
        }
    }
    auto zones = LocalDataManager::Load_USER_GAME_ZONE();
    if (!zones || !zones->USER_GAME_ZONE_Dic) {
        Close(false);
        return;
    }
    const auto* entry = zones->USER_GAME_ZONE_Dic->Find(std::to_string(stage));
    if (!entry || !*entry) {
        Close(false);
        return;
    }
    const auto& zone = **entry;
    const bool unlocked = zone.stage_unlock && *zone.stage_unlock == "1";
    auto user = LocalDataManager::Load_USER_INFO();
    const int32_t gid = user ? user->gid : 0;
    // Stage 3 opens once its zone is unlocked and gid is 31 or more; at gid 30 the unlocked gate
    // stays closed and takes no taps.
    if (unlocked && stage * 10 < gid &&
        GameStartDatas::currentWorldMapState != WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR) {
        Show(_gateCloseObject, false);
        Show(_gateOpenObject, true);
        if (auto* collider = _gateCloseCollider.Get()) collider->SetEnabled(false);
        // "0" stands for no sender and leaves the board without a picture; "-1" picks the dummy
        // friend's.
        const std::string sender = zone.send_uid && !zone.send_uid->empty() ? zone.send_uid->front().value_or("0") : "0";
        auto* box = _friendBoxBoardTransform.Get();
        if (box && sender != "0") {
            const FZ2::Picture picture =
                sender == "-1" ? LocalDataManager::Load_DUMMY_FRIEND_PICTURE() : LocalDataManager::Load_FB_PICTURE(sender);
            if (picture) LocalDataManager::CreateImg(picture, box, 4, 1.3f, 0, 0, 0, 0);
        }
        return;
    }
    if (unlocked) {
        Close(false);
        return;
    }
    Close(GameUtilsForWorldMap::CheckIsOnGate(stage + 1) && GameUtilsForWorldMap::GetHeadmostStageForKey() == stage);
}

void Gate_X::EnableCloseGateButton() {
    if (auto* collider = _gateCloseCollider.Get()) collider->SetEnabled(true);
}

bool Gate_X::IsOpen() const {
    const auto* open = _gateOpenObject.Get();
    return open && open->ActiveSelf();
}

void Gate_X::OnTouchDown() {
    if (auto* camera = links_.camera.Get()) _onDownPosY = camera->RootHeight();
}

void Gate_X::OnTap() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    if (GameStartDatas::isPlayerPictureMoving) return;
    auto* camera = links_.camera.Get();
    // A press at height 3.0 and a tap at 3.3 count as a drag of the map; without a camera the
    // check is skipped.
    if (camera && std::abs(camera->RootHeight() - _onDownPosY) >= 0.2f) return;
    if (auto popups = MapParts::Active().popups.Lock()) popups->TurnOffAll(false);
    RequestGateKeyCheck(nullptr, true);
}

}  // namespace FZ2
