#pragma once
// GamePlay_Fever: praise words and the fever of the combo ladder.
//
// Every raise of the combo hands its new value to SetCombo_FeverEffect,
// which answers exactly that value (other values do nothing):
//
//   combo  cue             praise shown            more
//   3      InGame_Combo_3  Great_Anim
//   4      InGame_Combo_5  Amazing_Anim
//   5      InGame_Combo_6  FrimpoFever_Anim        fever: in-game music off,
//                                                  fever music and loop on,
//                                                  start burst, fever pots
//   6      InGame_Combo_7  Perfect_Anim
//   7      InGame_Combo_9  Fantastic_Anim          fever pots again (now 2, 4 too)
//   9      InGame_Combo_10 SuperFrimpoFever_Anim   super fever: in-game and
//                                                  fever music and loop off,
//                                                  super-fever music and loop on
//   10     InGame_Combo_12 Awesome_Anim
//   12     InGame_Combo_15 Terrific_Anim
//   14     InGame_Combo_18 Genius_Anim
//   16     InGame_Combo_20 Zozozivuvidu_Anim
//
// A praise step hides every praise word and shows its own. A fever's start
// burst gives way to its looping effect 1 s later (SetFeverDelayEff; the
// routine is never cancelled, so it also runs after a miss in that second).
// The fever look of the pots follows the clear manager's pot colours
// (normal or purple): pots 1 and 5 always, pots 2 and 4 once the combo is
// above 6; pot 3 has none. The combo manager switches praise and fever
// effects off (Init_Fever_Anim, Init_Fever_Effect) and stops the music.
//
// The cues go through the sound cue board (AudioPlay_Manager). Scene
// objects are set when the scene is built. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace FZ2 {

class GamePlay_Fever : public engine::Component {
public:
    static constexpr float kFeverDelay = 1.0f;

    // Creates every praise, fever and fever-pot child under this component's
    // object (hidden, at `at`) and binds the fields below to them by name.
    void CreateEffectObjects(engine::Vec3 at = {});

    // ---- Scene objects (declaration order) -------------------------------------
    engine::ObjectRef Great_Anim, Amazing_Anim, FrimpoFever_Anim, Perfect_Anim, Fantastic_Anim,
        SuperFrimpoFever_Anim, Awesome_Anim, Terrific_Anim, Genius_Anim, Zozozivuvidu_Anim;
    engine::ObjectRef FrimpoFever_StartEff, FrimpoFever_Eff;
    engine::ObjectRef SuperFrimpoFever_StartEff, SuperFrimpoFever_Eff;
    engine::ObjectRef FrimpoFever_Pot_1_Normal, FrimpoFever_Pot_2_Normal, FrimpoFever_Pot_4_Normal,
        FrimpoFever_Pot_5_Normal;
    engine::ObjectRef FrimpoFever_Pot_1_Purple, FrimpoFever_Pot_2_Purple, FrimpoFever_Pot_4_Purple,
        FrimpoFever_Pot_5_Purple;

    // The praise or fever step for exactly this combo value.
    void SetCombo_FeverEffect(int combo);
    // Hides every praise animation that is shown.
    void Init_Fever_Anim();
    // Fever loop shown: hides it and the eight pot looks; then the same for
    // the super-fever loop.
    void Init_Fever_Effect();
    // Shows the fever look of pots 1 and 5 (and 2 and 4 above combo 6).
    void SetPotColor();
    // After 1 s: mode 1 swaps the fever's start burst for its loop, mode 2
    // the super fever's; other modes do nothing.
    void SetFeverDelayEff(int mode);

private:
    void ShowPraise(const engine::ObjectRef& praise);
    void HidePotLooks();
    void SetPotLook(int pot, engine::ObjectRef& normal, engine::ObjectRef& purple);
    engine::Routine FeverDelay(int mode);
};

}  // namespace FZ2
