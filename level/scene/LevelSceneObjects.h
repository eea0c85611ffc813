#pragma once
// The level-play objects of the play scene, built in code: the scene root
// with GamePlay_Main, the play field's scaler with its two markers, the
// portrait UI with the top bar (goal, score, score gauge with its star
// markers, settings button) and the bottom bar (the booster buttons
// "Item_Rainbow" ... "Item_Fireball" under "Item_Port_Set", each an
// Item_Setting with its count, add sign and lock), the full-screen dims of
// the banners and the box, the clear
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
#include <array>

#include "engine/core/Component.h"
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
class Item_Setting;
struct LevelParts;

// Keeps its object's world x and y on another object's (its own z stays):
// the pot texts and arrows over the board's pots, wherever the field's
// fitting puts them.
class FollowWorldXY : public engine::Component {
public:
    engine::ObjectRef target;

    void Follow();

protected:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
};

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
    // The layout's own pieces (a test reads where they stand).
    engine::GameObject* bottomBar = nullptr;
    engine::GameObject* scoreGaugeFill = nullptr;
    std::array<Item_Setting*, 5> boosterSettings{};
    // The five booster buttons ("Item_Rainbow" ... "Item_Fireball", each with
    // its engine::Button) and their parent "Item_Port_Set".
    std::array<engine::GameObject*, 5> boosterButtons{};
    engine::GameObject* itemPortSet = nullptr;

    // The field's top marker: the top bar takes the 1.05 units above it, so
    // the play field is fitted a little smaller than the frame.
    static constexpr float kFieldTopY = 3.75f;
    // The bottom bar (the booster buttons) takes this much of the bottom edge.
    static constexpr float kBottomBarHeight = 0.62f;
    // The bottom anchor rests this far above the bottom edge (the boot binds
    // it 50 design pixels up); the bar reaches down from it to the edge.
    static constexpr float kBottomAnchorRise = 0.5f;
    // The field's bottom marker, chosen so that the board's lowest point (its
    // local y -4.8, the pots' feet) stands on the bottom bar: the scaler puts
    // local y at top - h / 2 + y * h / 9.3 for the marker height h.
    static constexpr float kFieldBottomY =
        kFieldTopY - (kFieldTopY - (-4.8f + kBottomBarHeight)) / (0.5f + 4.8f / 9.3f);
    // The booster buttons' spacing, and the room each leaves for its count.
    static constexpr float kBoosterSpacing = 1.2f;
    static constexpr float kBoosterCountWidth = 0.4f;
    // The field rows' world y of the pots' tops (pot score texts sit above).
    static constexpr float kPotRowY = -3.35f;
    // The pots' x (pot 1 .. 5) in world units, as the board's pots stand.
    static constexpr float kPotX[5] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};

    static LevelSceneObjects Create(engine::GameObject* parent = nullptr);
    // Hands the parts to the objects' own components that are no services
    // (the offer's and the boxes' close buttons, the offer's buttons, the
    // booster bar's look).
    void Wire(const LevelParts& parts) const;
};

}  // namespace FZ2
