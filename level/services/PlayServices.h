#pragma once
// The level-play services that come in later work (the boosters and extra
// moves, the stage tutorials), as the play core calls them. Their real
// components register under these interfaces in the play scene's registry;
// until then the play core skips every call (and, where the road needs it,
// does the one step itself: the out-of-moves offer opens the extra-moves box
// directly, see GamePlay_GameClearManager).
#include <functional>

#include "level/services/NeighbourServices.h"

namespace FZ2 {

// The booster manager (GamePlay_ItemManager).
class IGamePlay_ItemManager {
public:
    virtual ~IGamePlay_ItemManager() = default;

    bool isUsingRainbow = false;
    bool isUsingFireball = false;
    bool isUsingHammer = false;
    bool isUsingSwatter = false;

    // Level start.
    virtual void Force_Start() = 0;
    // "Eff_Plus2bubble" and, 1.5 s later, `count` more moves; then the
    // callback (may be empty).
    virtual void AddMove(int count, std::function<void()> done) = 0;
    // The long guide line for this level.
    virtual void AddGuideLine() = 0;
    // The swatter button follows the free obstacles on the field.
    virtual void FindObstacle_SwatterSetting() = 0;
    // Opens the out-of-moves offer (the in-game box "Plus_bubble5").
    virtual void Buy_Item_Plus5Bubbles() = 0;
    // An ad continue: two more moves 1.5 s later, play resumes, the box closes.
    virtual void AddMoreMoveItem(int count) = 0;
    // The honey exchange's answer for a booster or the five moves.
    virtual void Item_Buy_Result(const IExchangeHoneyRequest::Answer& answer) = 0;
    // The quit popup opened in play: a selected fireball, then a selected
    // rainbow, is cancelled with its refund.
    virtual void CancelSelectedItem() {}
    // Refreshes the booster buttons' counts (a tutorial gave a free booster).
    virtual void SetItemCountText() {}
};

// The stage tutorials (Tutorial_Manager).
class ITutorial_Manager {
public:
    virtual ~ITutorial_Manager() = default;

    // A tutorial is on screen.
    bool isTutorialViewing = false;

    // Starts the level's tutorial, if it has one.
    virtual void Force_Start() = 0;
    // Re-places the touch point of the tutorial shown (screen turned).
    virtual void SetTutorialTouchPoint() = 0;
    // Presses the OK of the current tutorial.
    virtual void Click_OK_BT() = 0;
    // Closes the level-8 tutorial (the swatter's sweep).
    virtual void Popup_Close_Tutorial8() = 0;
    // Closes the level-6 tutorial (the rainbow ball was shot).
    virtual void Popup_Close_Tutorial6() = 0;
    // Closes the level-22 tutorial (the hammer's tap).
    virtual void Popup_Close_Tutorial22() = 0;
    // Closes the fireball tutorial (the fireball booster was used).
    virtual void Popup_Close_Tutorial26() = 0;
    // The hammer button was tapped during the level-22 tutorial: its first
    // hand gives way to the second, which points at the field. A tutorial
    // without that step has nothing to do.
    virtual void Tutorial22_HammerSelected() {}
};

}  // namespace FZ2
