/*
 * Answers a combo value with a sound cue and a praise word, and runs the two fever looks that
 * begin at combo 5 and 9. A praise step first hides whatever word is up, so they replace each
 * other. The fever steps also change the music and start a coroutine that swaps the start burst
 * for a looping effect, while the pot looks follow the colours given by the clear manager. The
 * visuals are child objects switched on and off through references that may be empty.
 */
#include "board/fever/GamePlay_Fever.h"

#include <initializer_list>
#include <utility>

#include "app/registry/Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/services/BoardExtrasServices.h"
#include "board/services/ShotRoadServices.h"

namespace FZ2 {

namespace {

// An empty reference is passed over, so a step still plays its sound when an effect object is
// absent.
void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Reads the object's own flag, the one Show sets, and not whether its parents are active. An empty
// reference counts as hidden.
bool IsShown(const engine::ObjectRef& object) {
    engine::GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

}  // namespace

// The combo has to climb one by one to meet each case: a jump from 4 to 6 would pass over the
// start of the fever.
void GamePlay_Fever::SetCombo_FeverEffect(int combo) {
    switch (combo) {
        case 3:
            AudioPlay_Manager::InGame_Combo_3();
            ShowPraise(Great_Anim);
            break;
        case 4:
            AudioPlay_Manager::InGame_Combo_5();
            ShowPraise(Amazing_Anim);
            break;
        case 5:
            // The in-game music is stopped before the fever music and its loop begin, so they do
            // not sound together.
            AudioPlay_Manager::InGame_BGM_Stop();
            AudioPlay_Manager::InGame_Combo_6();
            AudioPlay_Manager::InGame_Fever1_BGM_Play();
            AudioPlay_Manager::InGame_Fever1_Eff_BGM_Play();
            ShowPraise(FrimpoFever_Anim);
            Show(FrimpoFever_StartEff, true);
            SetFeverDelayEff(1);
            SetPotColor();
            break;
        case 6:
            AudioPlay_Manager::InGame_Combo_7();
            ShowPraise(Perfect_Anim);
            break;
        case 7:
            AudioPlay_Manager::InGame_Combo_9();
            ShowPraise(Fantastic_Anim);
            // GetCombo() must already return the new value here: 7 > 6 lights pots 2 and 4, while
            // a value still at 6 would leave them as they were.
            SetPotColor();
            break;
        case 9:
            AudioPlay_Manager::InGame_BGM_Stop();
            AudioPlay_Manager::InGame_Fever1_BGM_Stop();
            AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
            AudioPlay_Manager::InGame_Fever2_BGM_Play();
            AudioPlay_Manager::InGame_Fever2_Eff_BGM_Play();
            AudioPlay_Manager::InGame_Combo_10();
            Init_Fever_Anim();
            // The first loop is hidden directly and not through Init_Fever_Effect, which would put
            // out the pot looks as well; they stay lit into the super fever.
            Show(FrimpoFever_Eff, false);
            Show(SuperFrimpoFever_Anim, true);
            Show(SuperFrimpoFever_StartEff, true);
            SetFeverDelayEff(2);
            break;
        case 10:
            AudioPlay_Manager::InGame_Combo_12();
            ShowPraise(Awesome_Anim);
            break;
        case 12:
            AudioPlay_Manager::InGame_Combo_15();
            ShowPraise(Terrific_Anim);
            break;
        case 14:
            AudioPlay_Manager::InGame_Combo_18();
            ShowPraise(Genius_Anim);
            break;
        case 16:
            AudioPlay_Manager::InGame_Combo_20();
            ShowPraise(Zozozivuvidu_Anim);
            break;
        // Values below 3, the gaps 8, 11, 13 and 15, and everything above 16 have no step.
        default: break;
    }
}

void GamePlay_Fever::ShowPraise(const engine::ObjectRef& praise) {
    Init_Fever_Anim();
    Show(praise, true);
}

// A new praise object must join this list, or it would stay up beneath the next word.
void GamePlay_Fever::Init_Fever_Anim() {
    for (const engine::ObjectRef* praise :
         {&Great_Anim, &Amazing_Anim, &FrimpoFever_Anim, &Perfect_Anim, &Fantastic_Anim, &SuperFrimpoFever_Anim,
          &Awesome_Anim, &Terrific_Anim, &Genius_Anim, &Zozozivuvidu_Anim})
        if (IsShown(*praise)) Show(*praise, false);
}

// Both colours are hidden for each pot, because nothing records which of the two was shown.
void GamePlay_Fever::HidePotLooks() {
    for (const engine::ObjectRef* look :
         {&FrimpoFever_Pot_1_Normal, &FrimpoFever_Pot_2_Normal, &FrimpoFever_Pot_4_Normal, &FrimpoFever_Pot_5_Normal,
          &FrimpoFever_Pot_1_Purple, &FrimpoFever_Pot_2_Purple, &FrimpoFever_Pot_4_Purple, &FrimpoFever_Pot_5_Purple})
        Show(*look, false);
}

// A visible loop is the sign that a fever is on; with neither loop shown, the pot looks are left
// alone.
void GamePlay_Fever::Init_Fever_Effect() {
    if (IsShown(FrimpoFever_Eff)) {
        Show(FrimpoFever_Eff, false);
        HidePotLooks();
    }
    if (IsShown(SuperFrimpoFever_Eff)) {
        Show(SuperFrimpoFever_Eff, false);
        HidePotLooks();
    }
}

void GamePlay_Fever::SetPotLook(int pot, engine::ObjectRef& normal, engine::ObjectRef& purple) {
    // The clear manager is asked each time: a pot's colour is the level's.
    auto clear = Voxtel::Manager::Get<IGameClearManagerLink>();
    // Without a clear manager the pot counts as normal. Both looks are set on each call, so a pot
    // whose colour has changed does not show two.
    const bool isNormal = !clear || clear->IsPotNormal(pot);
    Show(normal, isNormal);
    Show(purple, !isNormal);
}

void GamePlay_Fever::SetPotColor() {
    SetPotLook(1, FrimpoFever_Pot_1_Normal, FrimpoFever_Pot_1_Purple);
    auto combo = Voxtel::Manager::Get<IGamePlay_ComboManager>();
    // At combo 6 or less, or without a combo manager, pots 2 and 4 are not hidden but left as they
    // are.
    if (combo && combo->GetCombo() > 6) {
        SetPotLook(2, FrimpoFever_Pot_2_Normal, FrimpoFever_Pot_2_Purple);
        SetPotLook(4, FrimpoFever_Pot_4_Normal, FrimpoFever_Pot_4_Purple);
    }
    SetPotLook(5, FrimpoFever_Pot_5_Normal, FrimpoFever_Pot_5_Purple);
}

void GamePlay_Fever::SetFeverDelayEff(int mode) {
    // With the object inactive no routine starts, and the swap from burst to loop is left out.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(FeverDelay(mode));
}

engine::Routine GamePlay_Fever::FeverDelay(int mode) {
    // The coroutine keeps its own copy of mode across the wait, and both branches then act on
    // whatever the references hold at that time.
    co_await engine::WaitSeconds(kFeverDelay);
    if (mode == 1) {
        Show(FrimpoFever_StartEff, false);
        Show(FrimpoFever_Eff, true);
    } else if (mode == 2) {
        Show(SuperFrimpoFever_StartEff, false);
        Show(SuperFrimpoFever_Eff, true);
    }
}

// Each table entry pairs a field's address with the name of its child, so one loop creates and
// binds them all. Call it once per component: a second call would create another set of children
// and point the fields at those.
void GamePlay_Fever::CreateEffectObjects(engine::Vec3 at) {
    engine::GameObject* parent = GetGameObject();
    for (auto [field, name] : std::initializer_list<std::pair<engine::ObjectRef*, const char*>>{
             {&Great_Anim, "Great_Anim"},
             {&Amazing_Anim, "Amazing_Anim"},
             {&FrimpoFever_Anim, "FrimpoFever_Anim"},
             {&Perfect_Anim, "Perfect_Anim"},
             {&Fantastic_Anim, "Fantastic_Anim"},
             {&SuperFrimpoFever_Anim, "SuperFrimpoFever_Anim"},
             {&Awesome_Anim, "Awesome_Anim"},
             {&Terrific_Anim, "Terrific_Anim"},
             {&Genius_Anim, "Genius_Anim"},
             {&Zozozivuvidu_Anim, "Zozozivuvidu_Anim"},
             {&FrimpoFever_StartEff, "FrimpoFever_StartEff"},
             {&FrimpoFever_Eff, "FrimpoFever_Eff"},
             {&SuperFrimpoFever_StartEff, "SuperFrimpoFever_StartEff"},
             {&SuperFrimpoFever_Eff, "SuperFrimpoFever_Eff"},
             {&FrimpoFever_Pot_1_Normal, "FrimpoFever_Pot_1_Normal"},
             {&FrimpoFever_Pot_2_Normal, "FrimpoFever_Pot_2_Normal"},
             {&FrimpoFever_Pot_4_Normal, "FrimpoFever_Pot_4_Normal"},
             {&FrimpoFever_Pot_5_Normal, "FrimpoFever_Pot_5_Normal"},
             {&FrimpoFever_Pot_1_Purple, "FrimpoFever_Pot_1_Purple"},
             {&FrimpoFever_Pot_2_Purple, "FrimpoFever_Pot_2_Purple"},
             {&FrimpoFever_Pot_4_Purple, "FrimpoFever_Pot_4_Purple"},
             {&FrimpoFever_Pot_5_Purple, "FrimpoFever_Pot_5_Purple"}}) {
        engine::GameObject* child = parent->CreateChild(name);
        child->SetLocalPosition(at);
        child->SetActive(false);
        *field = child;
    }
}

}  // namespace FZ2
