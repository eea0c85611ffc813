/*
 * Builds the developer panel of the world map and carries out its cheats. Each level cheat edits
 * the saved player record first and then loads the world map again, so the map is rebuilt from the
 * changed save. The daily cheat needs no reload and opens its popup directly. The code exists only
 * where FRIMPO_DEVELOPER_TOOLS is on.
 */
#include "map/dev/Cheat_Root.h"
#include "map/MapParts.h"

#if FRIMPO_DEVELOPER_TOOLS
#include <string>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Camera.h"
#include "map/widgets/MapObjects.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

namespace {

// The state is stored before the load, so it is already in place when the new map scene is built.
// Without a scene service only the stored values change.
void Reload(WorldMapState state) {
    GameStartDatas::currentWorldMapState = state;
    GamePlayDatas::currentPlayLevel = 0;
    if (auto scenes = MapParts::Active().scenes.Lock()) scenes->LoadScene(Game::SceneType::WorldMap);
}

// The top level won: the headmost level one up, as the game-end report of
// a won top level leaves it (the cheat itself reports nothing).
void RaiseHeadmostLevel() {
    // With no saved user nothing is raised, yet the callers still reload the map.
    auto user = LocalDataManager::Load_USER_INFO();
    if (!user) return;
    user->gid += 1;
    LocalDataManager::Save_USER_INFO(user);
}

}  // namespace

void Cheat_Root::LevelUp() {
    RaiseHeadmostLevel();
    Reload(WorldMapState::STATE_NEW_STAGE_CLEAR);
}

// Differs from LevelUp only in the state the map is entered with.
void Cheat_Root::LevelUpInFrontOfDoor() {
    RaiseHeadmostLevel();
    Reload(WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR);
}

void Cheat_Root::LevelDown() {
    auto user = LocalDataManager::Load_USER_INFO();
    if (!user) return;
    // Level 1 is the floor: 5 becomes 4, while 1 and anything below give 1.
    user->gid = user->gid > 1 ? user->gid - 1 : 1;
    LocalDataManager::Save_USER_INFO(user);
    // The mark for standing at a gate goes too, so the lowered level is not saved together with
    // it. A missing local record is simply skipped.
    if (auto info = LocalDataManager::Load_LOCAL_INFO()) {
        info->isOnGate = false;
        LocalDataManager::Save_LOCAL_INFO(info, false);
    }
    Reload(WorldMapState::IDLE);
}

void Cheat_Root::GetHeartDailyBonuse() {
    Tarnwick::LocalData::USER_DAILY_REWARD daily;
    // Starts from the saved record when there is one, so its other fields are kept; otherwise from
    // a default one. The record is saved before the popup opens.
    if (auto saved = LocalDataManager::Load_USER_DAILY_REWARD()) daily = *saved;
    daily.days = "1";
    daily.r_get = "0";
    LocalDataManager::Save_USER_DAILY_REWARD(daily);
    if (auto popups = MapParts::Active().popups.Lock()) popups->TurnOn(PopupType::DailyBonus);
}

void Cheat_Root::Toggle() {
    if (auto* p = panel.Get()) p->SetActive(!p->ActiveSelf());
}

// The component sits on the button, not on the panel, so it stays active while the panel is hidden
// and can show it again.
Cheat_Root* Cheat_Root::Create(engine::GameObject* parent) {
    using namespace MapObjects;
    engine::SpriteRenderer* button = MapObjects::Picture(parent, "Cheat_Root", "UI_Button_Round_Orange", {}, 40, 0.55f);
    auto* cheat = button->GetGameObject()->AddComponent<Cheat_Root>();
    Text(button->GetGameObject(), "Txt", "DEV", {0, 0, -0.01f}, 26, 41);
    auto* anchor = button->GetGameObject()->AddComponent<engine::CameraAnchor>();
    anchor->SetAnchor(engine::AnchorPoint::LowerRight);
    // Beside the daily-spin button, which has the corner.
    anchor->SetOffset({-150, 70});
    TapArea(button->GetGameObject(), {1.0f, 1.0f})->OnClick().Subscribe([cheat] { cheat->Toggle(); });

    engine::GameObject* row = Child(parent, "CheatPanel");
    auto* rowAnchor = row->AddComponent<engine::CameraAnchor>();
    rowAnchor->SetAnchor(engine::AnchorPoint::LowerCenter);
    rowAnchor->SetOffset({0, 160});
    struct Entry {
        const char* label;
        // A plain function pointer is enough because the cheats are static and need no Cheat_Root
        // object.
        void (*action)();
    };
    const Entry entries[] = {{"Level +1", &Cheat_Root::LevelUp},
                             {"Gate", &Cheat_Root::LevelUpInFrontOfDoor},
                             {"Level -1", &Cheat_Root::LevelDown},
                             {"Daily", &Cheat_Root::GetHeartDailyBonuse}};
    // Centres four buttons at x = -2.25, -0.75, 0.75 and 2.25; at 1.4 wide they leave gaps of 0.1.
    // A new entry needs the count and the first x changed too.
    for (int i = 0; i < 4; ++i) {
        engine::SpriteRenderer* b = MapObjects::Picture(row, entries[i].label, "UI_Button_Blue", {-2.25f + 1.5f * static_cast<float>(i), 0, 0}, 40);
        b->SetDrawMode(engine::SpriteDrawMode::Sliced);
        b->SetSize({1.4f, 0.6f});
        Text(b->GetGameObject(), "Txt", entries[i].label, {0, 0, -0.01f}, 22, 41);
        // Copied out so that the tap handler holds the pointer itself: entries is gone once Create
        // returns.
        auto action = entries[i].action;
        TapArea(b->GetGameObject(), {1.4f, 0.6f})->OnClick().Subscribe([action] { action(); });
    }
    // The panel starts closed, and the first Toggle opens it.
    row->SetActive(false);
    cheat->panel = row;
    return cheat;
}

}  // namespace FZ2
#endif
