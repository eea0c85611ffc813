#pragma once
// The level-play objects of the play scene, built in code: the scene root
// with GamePlay_Main, the play field's scaler with its two markers, the
// portrait UI with the top bar (goal, score, score gauge with its star
// markers, settings button) and the bottom bar (booster buttons), the clear
// manager with the top blockers, goal icons and pot arrows, the effect
// manager with the bonus banner and skip button, the pot score texts, the
// mode banners, and the purchase box with the out-of-moves offer.
//
//   LevelSceneObjects objects = LevelSceneObjects::Create(sceneParentOrNull);
//
// Every component's scene fields point at the objects made here. The board's
// objects (field, launcher, pots, characters) are made by the board's own
// builders; the play scene puts the field under `fieldParent`, and links the
// pot texts and the cannon with AttachBoard.
#include "engine/core/GameObject.h"

namespace FZ2 {

class GamePlay_Main;
class GameScale;
class GamePlay_GameClearManager;
class GamePlay_UIManager;
class GamePlay_ScoreManager;
class GamePlay_EffectManager;
class InGame_PopupManager;
class InGame_PopupItem;
class InGame_PopupFailed;

struct LevelSceneObjects {
    engine::GameObject* root = nullptr;
    // The scaler's object: the board's field root goes under it.
    engine::GameObject* fieldParent = nullptr;
    GamePlay_Main* main = nullptr;
    GameScale* gameScale = nullptr;
    GamePlay_GameClearManager* clearManager = nullptr;
    GamePlay_UIManager* uiManager = nullptr;
    GamePlay_ScoreManager* scoreManager = nullptr;
    GamePlay_EffectManager* effectManager = nullptr;
    InGame_PopupManager* popupManager = nullptr;
    InGame_PopupItem* popupItem = nullptr;
    InGame_PopupFailed* popupFailed = nullptr;
    // Buttons a player (or a test) presses.
    engine::GameObject* optionButton = nullptr;
    engine::GameObject* skipButton = nullptr;
    engine::GameObject* offerCloseButton = nullptr;   // "Popup_fail"'s close
    engine::GameObject* offerHoneyButton = nullptr;
    engine::GameObject* offerAdButton = nullptr;

    // The field's top marker: the top bar takes the 1.05 units above it, so
    // the play field is fitted a little smaller than the frame.
    static constexpr float kFieldTopY = 3.75f;
    // The field rows' world y of the pots' tops (pot score texts sit above).
    static constexpr float kPotRowY = -3.35f;
    // The pots' x (pot 1 .. 5) in world units, as the board's pots stand.
    static constexpr float kPotX[5] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};

    static LevelSceneObjects Create(engine::GameObject* parent = nullptr);
};

}  // namespace FZ2
