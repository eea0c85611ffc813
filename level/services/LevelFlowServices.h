#pragma once
// What the level's goal and its in-game popups call of the play scene's main
// component and of the booster box. Those sit above the goal in the build
// order (the main component starts and ends the level the goal decides; the
// box is opened by the goal's out-of-moves road and reads the goal back), so
// the goal and the popups reach them through these interfaces, registered by
// the play scene's service list.
#include <string>

namespace FZ2 {

// The play scene's main component (GamePlay_Main).
class IGamePlay_Main {
public:
    virtual ~IGamePlay_Main() = default;
    // The level ends: the play scene's end steps.
    virtual void Force_End() = 0;
    // Starts the level again (spending a life when `useHeart`).
    virtual void RetryGame(bool useHeart) = 0;
    // Back to the world map.
    virtual void MoveToLobby() = 0;
    // Shows the stage tutorial's object.
    virtual void GetTutorial_Object() = 0;
};

// The in-game booster box (InGame_PopupItem).
class IInGame_PopupItem {
public:
    virtual ~IInGame_PopupItem() = default;
    // The mode of the extra-moves offer.
    static constexpr const char* kPlusFiveMode = "Plus_bubble5";
    // Opens the box on the offer of `mode`.
    virtual void Popup_Buy_Item(const std::string& mode) = 0;
};

}  // namespace FZ2
