#pragma once
// GamePlay_ComboManager: the combo ladder.
//
// It counts the shots in a row that popped something (current_Combo) and
// turns the count into rewards on the pot row: acorn bumpers that raise the
// multiplier of bubbles falling past them, and covers that close the outer
// pots. The ladder has seven steps (current_Combo_Mode):
//
//   step  reached at combo  reward shown
//   1     1                 none
//   2     2                 acorn Bonus_1
//   3     3                 acorn Bonus_5
//   4     4                 covers of pots 1 and 5
//   5     5                 acorn Bonus_2
//   6     6                 acorn Bonus_4
//   7     7 and above       covers of pots 2 and 4
//
// A step is taken only when the step before it stands and its own reward is
// not shown, so a ladder taken down climbs back from where it stands. Step s
// always shows the rewards of steps 2 to s.
//   AddCombo      a group popped: combo + 1, "{0} Combo" at the bubble (from
//                 2 on), the step for the new combo, then the praise and
//                 fever step (GamePlay_Fever) for exactly that combo
//   RemoveCombo   a shot popped nothing: fever music off; from step 1 on the
//                 combo goes to 0 and the ladder one step down (the reward of
//                 the step left vanishes)
//   Combo_Reset   an insect hatched: fever music off, every reward vanishes,
//                 combo and step 0
// A pot whose clear-manager flag says purple (an Endless target pot) uses
// its purple cover; a cover counts as shown when the cover its pot's colour
// selects is shown. Vanishing shows the reward's opening or vanishing effect
// for 2 s.
//
// Scene set-up: the covers, their opening animations, the acorns, the combo
// text and the fever component are set when the scene is built; the acorns'
// vanishing effects come from "Eff_acorn_disappear" of the event pool on the
// first frame. Registered in the play scene's registry under
// IGamePlay_ComboManager and under its own class. Main thread only.
#include <array>
#include <memory>

#include "board/services/ShotRoadServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
}

namespace FZ2 {

struct BoardParts;

class GamePlay_Fever;
class IGameClearManagerLink;
class IGamePlay_ShootManager;
class IShootManagerLink;

class GamePlay_ComboManager : public engine::Component, public IGamePlay_ComboManager {
public:
    static constexpr float kComboTextTime = 2.0f;
    static constexpr float kVanishTime = 2.0f;
    static constexpr float kComboEffectTime = 2.0f;
    static constexpr float kComboTextDepth = -315.0f;
    static constexpr int kTopStep = 7;

    // ---- Scene objects ----------------------------------------------------------
    engine::WeakRef<GamePlay_Fever> gamePlay_Fever;
    // Shots in a row that popped something; 0 after a miss or a break.
    int current_Combo = 0;
    engine::ObjectRef Pot_Cover_1, Pot_Cover_2, Pot_Cover_4, Pot_Cover_5;
    engine::ObjectRef Pot_Cover_1_P, Pot_Cover_2_P, Pot_Cover_4_P, Pot_Cover_5_P;
    engine::ObjectRef Pot_Cover_1_disappear, Pot_Cover_2_disappear, Pot_Cover_4_disappear, Pot_Cover_5_disappear;
    engine::ObjectRef Pot_Cover_1_P_disappear, Pot_Cover_2_P_disappear, Pot_Cover_4_P_disappear,
        Pot_Cover_5_P_disappear;
    engine::ObjectRef Bonus_1, Bonus_2, Bonus_4, Bonus_5;
    engine::ObjectRef Bonus_1_disappear, Bonus_2_disappear, Bonus_4_disappear, Bonus_5_disappear;
    // The ladder step whose reward stands, 0 to 7.
    int current_Combo_Mode = 0;
    engine::ObjectRef Combo_Eff;
    engine::WeakRef<engine::Label> Combo_Eff_Txt;

    // ---- Level start and the three roads ----------------------------------------
    // Caches the clear manager and the shot queue, hides every cover and
    // acorn (Open_Pot), combo and step 0, praise and fever effects off.
    void Force_Start();
    void AddCombo(engine::GameObject* transform) override;
    void RemoveCombo() override;
    void Combo_Reset() override;
    int GetCombo() const override { return current_Combo; }

    // Hides all eight covers and the four acorns at once.
    void Open_Pot();
    // The cover that pot 1, 2, 4 or 5 shows in its current colour (null for
    // pot 3 or an unset cover).
    engine::GameObject* CoverOf(int pot) const;
    // The acorn named after pot 1, 2, 4 or 5 (null otherwise).
    engine::GameObject* AcornOf(int pot) const;
    // The selected cover of the pot is shown.
    bool IsCoverShown(int pot) const;
    bool IsAcornShown(int pot) const;

protected:
    void Start() override;

private:
    void ShowAcorn(int pot);
    void ShowCover(int pot);
    void VanishAcorn(int pot);
    void VanishCover(int pot);
    void VanishStepReward(int step);
    void FeverOff();
    void ForgetPetCombo();
    bool PotNormal(int pot) const;
    engine::GameObject* CoverAnimOf(int pot) const;
    static void StopFeverMusic();
    engine::Routine ComboText(engine::ObjectRef bubble, engine::Vec3 at, int combo);
    engine::Routine HideLater(engine::ObjectRef object, float seconds);

    std::weak_ptr<IGameClearManagerLink> gameClearManager;
    std::weak_ptr<IShootManagerLink> gamePlayShootManager;

public:
    // Takes the links to the clear manager and the shot queue from the
    // scene's parts (once, when the scene is built). Both are optional:
    // without them every pot counts as normal and no pet combo is kept.
    void Wire(const BoardParts& parts);
};

}  // namespace FZ2
