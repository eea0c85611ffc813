#pragma once
// Tutorial_Manager: the stage tutorials of the play scene.
//
// The first time a stage with a tutorial is played, the manager shows its
// overlay: a dark background over the whole view that takes every touch
// behind it (Black_BG carries a full-screen tap area in front of the board,
// the bars and the launcher), one or two boxes that scale in, pointing
// hands on the booster or swap buttons, and for the booster stages a free
// booster. Each tutorial is seen once per device: a preference per key, the
// key's decimal digits, 1 = seen (Preference_Manager::GetTutorialView).
//
// The manager starts when the mode banner closes (GamePlay_Main::
// GetTutorial_Object calls Force_Start). The launcher, the boosters, the
// effects and the insects call back in when the player does what a tutorial
// asks: Click_OK_BT (a swap on stage 3, the long guide on stage 12, the
// rainbow or fireball guide effect), Popup_Close_Tutorial6 (the rainbow ball
// shot), Popup_Close_Tutorial8 (the swatter's sweep), Tutorial22_HammerSelected
// and Popup_Close_Tutorial22 (the hammer button and its tap),
// Popup_Close_Tutorial26 (the fireball button), Tutorial_After8_View (the
// first fly of stage 8).
//
// The board is never left locked: every level start and retry (ResetTutorial,
// called by the boot before anything else of the level runs) hides every box
// and hand, lowers every raised button, switches the background and its tap
// area off and clears isTutorialViewing; a fly tutorial that cannot show
// gives the play state back. A raised button is drawn above the background
// (its pictures' draw order is lifted while it is raised).
//
// Registered in the play scene's registry under its class, ITutorial_Manager
// and the board's ITutorialManagerLink. Main thread only.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/registry/Wiring.h"
#include "board/services/BoardExtrasServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "level/services/PlayServices.h"

namespace engine {
class Renderer;
}

namespace FZ2 {

class GamePlay_ShootManager;
class GamePlay_DestroyBubble;
class GamePlay_EffectManager;
class GamePlay_Main;
struct LevelParts;

class Tutorial_Manager : public engine::Component, public ITutorial_Manager, public ITutorialManagerLink {
public:
    // The seen keys of the stages with a tutorial, and the three special ones.
    static const std::vector<int>& StageKeys();
    static constexpr int kPetKey = 101;
    static constexpr int kHoneyChipKey = 292;
    static constexpr int kHoneyChipSecondKey = 296;
    // Depths of a raised and a lowered booster button (world z), and of the
    // lowered swap button.
    static constexpr float kRaisedZ = -450.0f;
    static constexpr float kLoweredZ = -320.0f;
    static constexpr float kSwapLoweredZ = -110.0f;
    static constexpr double kClickGuardSeconds = 0.55;
    // How much a raised button's draw order is lifted (above the boxes).
    static constexpr int kRaisedOrderLift = 60;

    // ---- Scene objects (made by Build) ----------------------------------------------------
    // Every box by its name: "tutorial_1", "tutorial_6_step1", "tutorial_8_pre",
    // "tutorial_292", "tutorial_411_1", "tutorial_FrimpoFriends" ...
    std::map<std::string, engine::ObjectRef> boxes;
    // The pointing hands: "Tutorial_Touch_3", "Tutorial_Touch_6", "Tutorial_Touch_6_Sub",
    // "Tutorial_Touch_8", "Tutorial_Touch_12", "Tutorial_Touch_22_1st",
    // "Tutorial_Touch_22_2st", "Tutorial_Touch_26".
    std::map<std::string, engine::ObjectRef> hands;
    engine::ObjectRef Tutorial_Hole_8, Tutorial_Hole_12;
    // The dark background with its full-screen tap area.
    engine::ObjectRef Black_BG;

    int curGameLevel = 0;
    bool is8TutorialpreView = true;
    bool isClick = false;

    // ---- ITutorial_Manager / ITutorialManagerLink ---------------------------------------------
    void Force_Start() override;
    void ResetTutorial() override;
    void SetTutorialTouchPoint() override { SetTouchPointStart(); }
    void Click_OK_BT() override;
    void Popup_Close_Tutorial6() override;
    void Popup_Close_Tutorial8() override;
    void Tutorial22_HammerSelected() override;
    void Popup_Close_Tutorial22() override;
    void Popup_Close_Tutorial26() override;
    bool IsTutorialViewing() const override { return isTutorialViewing; }
    void Tutorial_After8_View() override;

    // ---- The rest of the tutorials' operations -----------------------------------------------
    void CheckTutorial(int stage);
    void SetTutorialTouchPoint(int stage);
    void SetTouchPointStart() { SetTutorialTouchPoint(curGameLevel); }
    void SetTutorialTouchPointOff();
    void Tutorial_HoleSetting();
    void Tutorial_After8_ClickOk();
    void SetHoneyChipAfterTutorial();
    void SetHoneyChipAfterTutorial_After();
    void FrimpoFriends_Tutorial();
    void Popup_Close_Tutorial5();
    void Popup_Close_Tutorial61();
    void Popup_Close_Tutorial411();
    void Close_BlackBG();
    void SetActiveFalsePopup(engine::GameObject* box);
    // Writes 0 into every seen switch (a developer reset; play never calls it).
    static void SetNewInit();
    // Takes its collaborators (once, when the scene is built); it goes on
    // without each of them (one Warning each).
    void Wire(const LevelParts& parts);

    // The box's object, null when the scene has none of that name.
    engine::GameObject* Box(const std::string& name) const;
    bool IsShowing(const std::string& name) const;
    // Whether Black_BG takes touches now.
    bool BlocksTouches() const;

    // Builds the overlay under `parent` (the play scene's root) at (0, 0, -400)
    // and returns its manager.
    static Tutorial_Manager* Build(engine::GameObject* parent);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Raised {
        engine::ObjectRef button;  // the picture the tutorial names
        engine::ObjectRef moved;   // what was raised: the object with its tap area
        float z = 0;
        std::vector<std::pair<engine::WeakRef<engine::Renderer>, int>> orders;  // renderer, original order
    };

    void ShowTutorial(const std::string& box);
    void EndTutorial(const std::string& box);
    void ShowBox(const std::string& box, bool open = true);
    void OpenBox(engine::GameObject* box, std::function<void()> done = {});
    void CloseBox(const std::string& box);
    void HideBox(const std::string& box);
    void ShowHand(const std::string& hand, bool shown);
    void SetBlackBG(bool shown);
    void SetBlackBGCollider(bool on);
    void GiveFreeBooster(int LOCAL_INFO_item);
    void PetStep();
    bool PetInPlay() const;
    bool ClickGuard();
    engine::Routine ClearClickLater(int serial);
    engine::Routine PlaceHandLater(std::string hand, engine::ObjectRef button, int serial, bool sub);

    // The booster button for a tutorial stage (6 rainbow, 8 swatter, 12 long
    // guide, 22 hammer, above 25 fireball), or null.
    engine::GameObject* BoosterButton(int stage) const;
    engine::GameObject* SwapButton() const;
    void RaiseButton(engine::GameObject* button);
    void LowerButton(engine::GameObject* button, float z);
    void LowerAllButtons();
    bool IsRaised(engine::GameObject* button) const;
    static engine::GameObject* TapTarget(engine::GameObject* button);
    static bool PortraitUI();

    Wiring::Optional<GamePlay_ShootManager> _gamePlayShootManager;
    Wiring::Optional<IGamePlay_ItemManager> _gamePlayItemManager;
    Wiring::Optional<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    Wiring::Optional<GamePlay_EffectManager> _gamePlayEffectManager;
    Wiring::Optional<GamePlay_Main> _gamePlayMain;

    std::vector<Raised> raised_;
    std::vector<engine::Tween> tweens_;
    int clickSerial_ = 0;
    int handSerial_ = 0;
};

}  // namespace FZ2
