/*
 * Fills a ball from the stored level table, game records and player record, then takes a tap on it
 * to the level-start popup. SetLevelBall clears what an earlier level left before it shows
 * anything, since the same ball is set again for other levels. The collider doubles as the open
 * state: a ball counts as open while it is enabled. A tap goes through OnTouchDown, OnTap and
 * OpenLevelStartRoad, with a fetch of map data in between when the stored version is not current.
 */
#include "map/stage/LevelBall_X.h"
#include "map/MapParts.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "map/timers/GameMapVersionManager.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TryParseInt;

namespace {

// The mode of a level from its row of the level table; nothing when the
// level has no row.
std::optional<int32_t> LevelMode(int32_t level) {
    auto table = LocalDataManager::Load_SPEC_GAME_MAP_M();
    if (!table || !table->SPEC_GAME_MAP_M_Dic) return std::nullopt;
    const auto* row = table->SPEC_GAME_MAP_M_Dic->Find(level);
    if (!row || !*row) return std::nullopt;
    // A row whose controller is missing or not a number counts as mode 1, so an empty result is
    // left to mean that no row was found.
    return TryParseInt((*row)->controller.value_or("")).value_or(1);
}

int32_t Stars(int32_t level) {
    auto games = LocalDataManager::Load_USER_GAME();
    if (!games || !games->USER_GAME_Dic) return 0;
    const auto* entry = games->USER_GAME_Dic->Find(std::to_string(level));
    if (!entry || !*entry) return 0;
    // The text has to match exactly; a missing or different value gives no stars.
    const std::string stars = (*entry)->star_point.value_or("");
    if (stars == "1") return 1;
    if (stars == "2") return 2;
    if (stars == "3") return 3;
    return 0;
}

void Show(const engine::ObjectRef& object, bool show) {
    if (auto* o = object.Get()) o->SetActive(show);
}

}  // namespace

void LevelBall_X::Awake() {}

void LevelBall_X::SwitchAllOff() {
    for (auto& badge : _modeImageObjects) Show(badge, false);
    for (auto& star : _starObjects) Show(star, false);
    Show(_normalLevelImageObject, false);
    Show(_bossLevelImageObject, false);
    Show(_unavailableLevelObject, false);
    if (auto* text = _levelText.Get()) text->SetText("");
    if (auto* collider = _boxCollider.Get()) collider->SetEnabled(false);
}

void LevelBall_X::SetLevelBall(const std::string& ballNumber, int32_t level, int32_t index, engine::Vec3 position,
                               bool placed) {
    (void)ballNumber;
    (void)index;
    if (!subscribed_) {
        if (auto* button = _button.Get()) {
            button->OnPress().Subscribe([this] { OnTouchDown(); });
            button->OnClick().Subscribe([this] { OnTap(); });
            subscribed_ = true;
        }
    }
    _level = level;
    GetGameObject()->SetActive(true);
    // A ball without a layout place sits at its parent's origin.
    GetGameObject()->SetLocalPosition(placed ? position : engine::Vec3{});
    SwitchAllOff();
    if (auto* text = _levelText.Get()) text->SetText(std::to_string(level));
    const int32_t stars = Stars(level);
    // There is one object per star count, not per star: two stars show index 1 alone.
    if (stars >= 1) Show(_starObjects[static_cast<size_t>(stars - 1)], true);

    const auto mode = LevelMode(level);
    if (!mode) {
        SwitchAllOff();  // a level the table lacks shows nothing and takes no taps
        return;
    }
    auto user = LocalDataManager::Load_USER_INFO();
    const int32_t gid = user ? user->gid : 0;
    // With gid 31, level 31 is open, unless CheckIsOnGate holds, which makes 30 the last open
    // level.
    const bool open = GameUtilsForWorldMap::CheckIsOnGate() ? level < gid : level <= gid;
    // The grey image goes on for open levels too; the normal or boss image is shown in addition to
    // it.
    Show(_unavailableLevelObject, true);
    if (open) {
        EnableLevelButton();
        Show(*mode == 4 ? _bossLevelImageObject : _normalLevelImageObject, true);
    }
    // A mode outside 1 to 5 gets no badge, and the check keeps the index inside the array.
    if (*mode >= 1 && *mode <= kModes) Show(_modeImageObjects[static_cast<size_t>(*mode - 1)], true);
}

bool LevelBall_X::IsOpen() const {
    const auto* collider = _boxCollider.Get();
    return collider && collider->IsEnabled();
}

void LevelBall_X::EnableLevelButton() {
    if (auto* collider = _boxCollider.Get()) collider->SetEnabled(true);
}

void LevelBall_X::SetLevelImageObject(bool enable) { Show(_normalLevelImageObject, enable); }

void LevelBall_X::OnTouchDown() {
    if (auto* camera = links_.camera.Get()) _onDownPosY = camera->RootHeight();
}

void LevelBall_X::OnTap() {
    AudioPlay_Manager::Btn_Click();
    if (GameStartDatas::isPlayerPictureMoving) return;
    if (GameMapVersionManager::CheckCurrentGameMapVersion(_level)) {
        OpenLevelStartRoad();
        return;
    }
    // Fetch the level's map data first; its answer (or failure) opens the road.
    engine::WeakRef<LevelBall_X> self(this);
    auto request = MapParts::Active().gameMap.Lock();
    auto popups = MapParts::Active().popups.Lock();
    if (!request) {
        OpenLevelStartRoad();
        return;
    }
    if (popups) popups->ShowLoadingPopup(LoadingType::None);
    // The answer may come after the ball is gone, so the callback holds a weak reference; the
    // loading popup is hidden either way.
    request->Request(_level, [self](bool) {
        if (auto popupsNow = MapParts::Active().popups.Lock()) popupsNow->HideLoadingPopup(LoadingType::None);
        if (auto* ball = self.Get()) ball->OpenLevelStartRoad();
    });
}

void LevelBall_X::OpenLevelStartRoad() {
    auto* camera = links_.camera.Get();
    // The height is read here rather than in OnTap, so scrolling during the fetch counts as a drag
    // too: 3.0 at the press and 3.25 now opens nothing. Without a camera the difference is 0 and
    // the popup opens.
    const float now = camera ? camera->RootHeight() : _onDownPosY;
    if (std::abs(now - _onDownPosY) >= 0.2f) return;  // the map was dragged, not tapped
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    GameStartDatas::readyToPlayLevel = _level;
    if (auto popups = MapParts::Active().popups.Lock())
        popups->TurnOn(PopupType::LevelStart, LevelStartPopupPayload(_level));
}

}  // namespace FZ2
