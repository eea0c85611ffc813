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
    // Refreshes the count texts of the unlocked buttons (after a count
    // changed outside the manager: a tutorial's free booster).
    virtual void SetItemCountText() = 0;
    // Reads again which buttons are unlocked, then refreshes the counts (a
    // tutorial has just marked itself seen and handed its booster out).
    virtual void RefreshUnlocks() = 0;
    // Cancels a selected fireball, then a selected rainbow, with the refund
    // (the quit popup opens).
    virtual void CancelSelectedItem() = 0;
};

// The stage tutorials (Tutorial_Manager).
class ITutorial_Manager {
public:
    virtual ~ITutorial_Manager() = default;

    // A tutorial is on screen.
    bool isTutorialViewing = false;

    // Starts the level's tutorial, if it has one (the mode banner closed).
    virtual void Force_Start() = 0;
    // Takes down whatever a tutorial left on screen (every level start and
    // retry, before anything else of the level runs): boxes, hands, raised
    // buttons, the background and its tap area, isTutorialViewing.
    virtual void ResetTutorial() = 0;
    // Re-places the touch point of the tutorial shown (screen turned).
    virtual void SetTutorialTouchPoint() = 0;
    // Presses the OK of the current tutorial (also: the long guide on stage
    // 12, the rainbow and fireball guide effects).
    virtual void Click_OK_BT() = 0;
    // Closes the stage-6 tutorial (the rainbow ball was shot).
    virtual void Popup_Close_Tutorial6() = 0;
    // Closes the stage-8 tutorial (the swatter's sweep).
    virtual void Popup_Close_Tutorial8() = 0;
    // Stage 22: the hammer button was tapped; the hand moves to the field.
    virtual void Tutorial22_HammerSelected() = 0;
    // Closes the stage-22 tutorial (the hammer's tap).
    virtual void Popup_Close_Tutorial22() = 0;
    // Closes the fireball tutorial (the fireball button was tapped).
    virtual void Popup_Close_Tutorial26() = 0;
};

}  // namespace FZ2
