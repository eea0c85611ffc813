/*
 * Counts pops in a row and turns the count into acorns and pot covers on the pot row.
 * current_Combo is the count and current_Combo_Mode the highest reward standing; a miss clears the
 * first but lowers the second by only one, so the two drift apart and neither can be derived from
 * the other. AddCombo compares them to decide on a reward, RemoveCombo takes down one reward and
 * Combo_Reset all of them. Wire supplies the links that pot colours and the pet combo depend on,
 * and Start makes the effects that VanishAcorn shows. Texts and effects are hidden again by
 * routines that look their objects up afresh after waiting.
 */
#include "board/combo/GamePlay_ComboManager.h"

#include <string>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/services/BoardExtrasServices.h"
#include "board/fever/GamePlay_Fever.h"
#include "board/services/BoardParts.h"
#include "engine/core/Pool.h"
#include "engine/render/Label.h"

namespace FZ2 {

using engine::GameObject;
using engine::ObjectRef;

namespace {

// StopFeverMusic asks for these tracks by name to learn which one is playing.
constexpr const char* kFeverMusic = "fz2_BGM_Fever_1";
constexpr const char* kSuperFeverMusic = "fz2_BGM_Fever_2";
constexpr const char* kInGameMusic = "fz2_InGame_BGM";

// An unset reference is skipped, so a scene may leave out any cover, acorn or text.
void Show(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

bool IsShown(const GameObject* object) { return object && object->ActiveSelf(); }

}  // namespace

// Each effect is spawned under its acorn's parent at the same local position, so it lies exactly
// over the acorn, and stays hidden until VanishAcorn shows it.
void GamePlay_ComboManager::Start() {
    // The acorns' vanishing effects, kept for the life of the scene.
    engine::Pool& pool = PoolUtils::GetEventPool();
    if (!pool.HasTemplate("Eff_acorn_disappear")) return;
    const std::pair<ObjectRef*, ObjectRef*> acorns[] = {{&Bonus_1, &Bonus_1_disappear},
                                                        {&Bonus_2, &Bonus_2_disappear},
                                                        {&Bonus_4, &Bonus_4_disappear},
                                                        {&Bonus_5, &Bonus_5_disappear}};
    for (auto [acorn, effect] : acorns) {
        GameObject* a = acorn->Get();
        // An effect that is already set is kept, so no second one is spawned over it.
        if (!a || effect->Get()) continue;
        GameObject* e = pool.Spawn("Eff_acorn_disappear", a->Parent());
        if (!e) continue;
        e->SetLocalPosition(a->LocalPosition());
        e->SetActive(false);
        *effect = e;
    }
}

void GamePlay_ComboManager::Wire(const BoardParts& parts) {
    gameClearManager = parts.clearLink;
    gamePlayShootManager = parts.shootLink;
}

// Hides the rewards without vanishing effects. The links stay as Wire set them.
void GamePlay_ComboManager::Force_Start() {
    Open_Pot();
    current_Combo = 0;
    current_Combo_Mode = 0;
    FeverOff();
}

void GamePlay_ComboManager::Open_Pot() {
    for (const ObjectRef* o : {&Pot_Cover_1, &Pot_Cover_2, &Pot_Cover_4, &Pot_Cover_5, &Pot_Cover_1_P, &Pot_Cover_2_P,
                               &Pot_Cover_4_P, &Pot_Cover_5_P, &Bonus_1, &Bonus_2, &Bonus_4, &Bonus_5})
        Show(*o, false);
}

// Without a clear manager each pot counts as normal, which selects the plain covers.
bool GamePlay_ComboManager::PotNormal(int pot) const {
    auto clear = gameClearManager.lock();
    return !clear || clear->IsPotNormal(pot);
}

GameObject* GamePlay_ComboManager::CoverOf(int pot) const {
    const bool normal = PotNormal(pot);
    switch (pot) {
        case 1: return (normal ? Pot_Cover_1 : Pot_Cover_1_P).Get();
        case 2: return (normal ? Pot_Cover_2 : Pot_Cover_2_P).Get();
        case 4: return (normal ? Pot_Cover_4 : Pot_Cover_4_P).Get();
        case 5: return (normal ? Pot_Cover_5 : Pot_Cover_5_P).Get();
        default: return nullptr;
    }
}

// Chooses by the same flag as CoverOf, so that the opening animation has the colour of the cover
// VanishCover hides.
GameObject* GamePlay_ComboManager::CoverAnimOf(int pot) const {
    const bool normal = PotNormal(pot);
    switch (pot) {
        case 1: return (normal ? Pot_Cover_1_disappear : Pot_Cover_1_P_disappear).Get();
        case 2: return (normal ? Pot_Cover_2_disappear : Pot_Cover_2_P_disappear).Get();
        case 4: return (normal ? Pot_Cover_4_disappear : Pot_Cover_4_P_disappear).Get();
        case 5: return (normal ? Pot_Cover_5_disappear : Pot_Cover_5_P_disappear).Get();
        default: return nullptr;
    }
}

GameObject* GamePlay_ComboManager::AcornOf(int pot) const {
    switch (pot) {
        case 1: return Bonus_1.Get();
        case 2: return Bonus_2.Get();
        case 4: return Bonus_4.Get();
        case 5: return Bonus_5.Get();
        default: return nullptr;
    }
}

bool GamePlay_ComboManager::IsCoverShown(int pot) const { return IsShown(CoverOf(pot)); }
bool GamePlay_ComboManager::IsAcornShown(int pot) const { return IsShown(AcornOf(pot)); }

// ---- Raising the combo --------------------------------------------------------

void GamePlay_ComboManager::AddCombo(GameObject* transform) {
    const int c = ++current_Combo;
    // The position is taken now as a fallback, because the bubble may be gone when ComboText
    // resumes at the end of the frame.
    if (c >= 2 && GetGameObject()->ActiveInHierarchy()) {
        const engine::Vec3 at = transform ? transform->Position() : engine::Vec3{};
        StartRoutine(ComboText(ObjectRef(transform), at, c));
    }

    // The step can be ahead of the count. After a miss at combo 6, step 6, the combo is 0 and the
    // step 5: pops 1 to 5 find the step not below the count and add nothing, and the sixth shows
    // acorn 4 again.
    const int step = current_Combo_Mode;
    switch (c) {
        // Step 1 shows nothing but has to be taken: RemoveCombo returns early at step 0, so
        // without it a miss after a single pop would leave the combo at 1.
        case 1:
            if (step < 1) current_Combo_Mode = 1;
            break;
        case 2:
            if (step < 2 && !IsAcornShown(1)) {
                ShowAcorn(1);
                AudioPlay_Manager::InGame_Play_Make_acorn();
                current_Combo_Mode = 2;
            }
            break;
        case 3:
            if (step < 3 && !IsAcornShown(5)) {
                ShowAcorn(5);
                AudioPlay_Manager::InGame_Play_Make_acorn();
                current_Combo_Mode = 3;
            }
            break;
        case 4:
            // Covers 1 and 5 come and go together, so testing pot 1 answers for both.
            if (step <= 3 && !IsCoverShown(1)) {
                ShowCover(1);
                AudioPlay_Manager::InGame_Play_Pot_Close();
                ShowCover(5);
                current_Combo_Mode = 4;
            }
            break;
        case 5:
            if (step < 5 && !IsAcornShown(2)) {
                ShowAcorn(2);
                AudioPlay_Manager::InGame_Play_Make_acorn();
                AudioPlay_Manager::InGame_Play_Bubble_Combo_1();
                current_Combo_Mode = 5;
            }
            break;
        case 6:
            if (step < 6 && !IsAcornShown(4)) {
                ShowAcorn(4);
                AudioPlay_Manager::InGame_Play_Make_acorn();
                AudioPlay_Manager::InGame_Play_Bubble_Combo_1();
                current_Combo_Mode = 6;
            }
            break;
        default:  // 7 and above
            // At step 7 a count of 8 still passes the first test (7 < 8); the shown cover of pot 2
            // is what keeps the closing sound from repeating at every further pop.
            if (step < c && !IsCoverShown(2)) {
                AudioPlay_Manager::InGame_Play_Pot_Close();
                ShowCover(2);
                ShowCover(4);
                current_Combo_Mode = kTopStep;
            }
            break;
    }

    // Runs for every count, also when the ladder did not move.
    if (auto* fever = gamePlay_Fever.Get()) fever->SetCombo_FeverEffect(c);
}

void GamePlay_ComboManager::ShowAcorn(int pot) {
    GameObject* acorn = AcornOf(pot);
    if (!acorn) return;
    acorn->SetActive(true);
    // The combo effect bursts at the acorn for 2 s.
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (!pool.HasTemplate("Eff_Combo")) return;
    const engine::Vec3 p = acorn->Position();
    // Spawned 10 units lower in z than the acorn; the pool takes it back after kComboEffectTime.
    if (GameObject* effect = pool.Spawn("Eff_Combo", engine::Vec3{p.x, p.y, p.z - 10.0f})) pool.Despawn(effect, kComboEffectTime);
}

void GamePlay_ComboManager::ShowCover(int pot) {
    if (GameObject* cover = CoverOf(pot)) cover->SetActive(true);
}

// Hides a text still showing from the previous pop, then waits for the end of the frame so that
// the bubble's latest position is used. The count is passed by value, so a later pop does not
// change this text.
engine::Routine GamePlay_ComboManager::ComboText(ObjectRef bubble, engine::Vec3 at, int combo) {
    Show(Combo_Eff, false);
    co_await engine::EndOfFrame();
    if (GameObject* b = bubble.Get()) at = b->Position();
    if (GameObject* text = Combo_Eff.Get()) {
        text->SetPosition({at.x, at.y, kComboTextDepth});
        text->SetActive(true);
    }
    if (auto* label = Combo_Eff_Txt.Get()) label->SetText(std::to_string(combo) + " Combo");
    co_await engine::WaitSeconds(kComboTextTime);
    Show(Combo_Eff, false);
}

// ---- Losing the combo -----------------------------------------------------------

void GamePlay_ComboManager::StopFeverMusic() {
    // The level music comes back only if a fever track was really stopped and it is not already
    // playing; a miss outside fever therefore leaves the music alone.
    bool stopped = false;
    if (AudioPlay_Manager::IsPlaying(kFeverMusic)) {
        AudioPlay_Manager::InGame_Fever1_BGM_Stop();
        AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
        stopped = true;
    }
    if (AudioPlay_Manager::IsPlaying(kSuperFeverMusic)) {
        AudioPlay_Manager::InGame_Fever2_BGM_Stop();
        AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
        stopped = true;
    }
    if (stopped && !AudioPlay_Manager::IsPlaying(kInGameMusic)) AudioPlay_Manager::InGame_BGM_Play();
}

void GamePlay_ComboManager::FeverOff() {
    if (auto* fever = gamePlay_Fever.Get()) {
        fever->Init_Fever_Anim();
        fever->Init_Fever_Effect();
    }
}

// Does nothing when the shot queue is gone or IsFrimpoFriend is false.
void GamePlay_ComboManager::ForgetPetCombo() {
    if (auto shoot = gamePlayShootManager.lock(); shoot && shoot->IsFrimpoFriend()) shoot->SetBeforeFriendCombo(0);
}

void GamePlay_ComboManager::RemoveCombo() {
    StopFeverMusic();
    // The music is stopped before this test so that it ends at step 0 too, where there is no
    // reward to take down.
    if (current_Combo_Mode <= 0) return;
    current_Combo = 0;
    ForgetPetCombo();
    // VanishStepReward needs the step being left, not the new one: going from 4 to 3 opens pots 1
    // and 5.
    const int left = current_Combo_Mode;
    current_Combo_Mode = left - 1;
    FeverOff();
    VanishStepReward(left);
}

void GamePlay_ComboManager::VanishStepReward(int step) {
    switch (step) {
        case 2: VanishAcorn(1); break;
        case 3: VanishAcorn(5); break;
        case 4:
            VanishCover(1);
            VanishCover(5);
            AudioPlay_Manager::InGame_Play_Pot_Open();
            break;
        case 5: VanishAcorn(2); break;
        case 6: VanishAcorn(4); break;
        case 7:
            VanishCover(2);
            VanishCover(4);
            AudioPlay_Manager::InGame_Play_Pot_Open();
            break;
        default: break;  // leaving step 1 removes nothing
    }
}

void GamePlay_ComboManager::Combo_Reset() {
    StopFeverMusic();
    FeverOff();
    const int step = current_Combo_Mode;
    // Step s holds the rewards of all steps below it, so the tests are cumulative and not a
    // switch. At step 5 acorn 2, covers 1 and 5, and acorns 5 and 1 vanish, in that order.
    if (step >= 7) {
        VanishCover(2);
        VanishCover(4);
        AudioPlay_Manager::InGame_Play_Pot_Open();
    }
    if (step >= 6) VanishAcorn(4);
    if (step >= 5) VanishAcorn(2);
    if (step >= 4) {
        VanishCover(1);
        VanishCover(5);
        AudioPlay_Manager::InGame_Play_Pot_Open();
    }
    if (step >= 3) VanishAcorn(5);
    if (step >= 2) VanishAcorn(1);
    AudioPlay_Manager::InGame_Play_Pot_Open();
    // Also hides the covers of the colour not selected now. The effects just started are not in
    // its list and play on.
    Open_Pot();
    current_Combo = 0;
    ForgetPetCombo();
    current_Combo_Mode = 0;
}

// The acorn is hidden even when it has no effect, as when the event pool had no template in Start.
void GamePlay_ComboManager::VanishAcorn(int pot) {
    GameObject* acorn = AcornOf(pot);
    if (acorn) acorn->SetActive(false);
    const ObjectRef* effect = pot == 1   ? &Bonus_1_disappear
                              : pot == 2 ? &Bonus_2_disappear
                              : pot == 4 ? &Bonus_4_disappear
                              : pot == 5 ? &Bonus_5_disappear
                                         : nullptr;
    if (!effect || !effect->Get()) return;
    (*effect)->SetActive(true);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(HideLater(*effect, kVanishTime));
}

void GamePlay_ComboManager::VanishCover(int pot) {
    if (GameObject* cover = CoverOf(pot)) cover->SetActive(false);
    GameObject* anim = CoverAnimOf(pot);
    if (!anim) return;
    anim->SetActive(true);
    // The routine runs on this component, so it is started only while its object is active.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(HideLater(ObjectRef(anim), kVanishTime));
}

// Takes a reference, looked up again after the wait, so an object destroyed meanwhile is skipped.
engine::Routine GamePlay_ComboManager::HideLater(ObjectRef object, float seconds) {
    co_await engine::WaitSeconds(seconds);
    Show(object, false);
}

}  // namespace FZ2
