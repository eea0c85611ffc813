/*
 * Runs the teaching steps of a level over the overlay that Build made. Force_Start reads the
 * level, CheckTutorial opens at most one tutorial whose switch is still unset, and the rest is
 * driven by taps and by play: Click_OK_BT, the Popup_Close methods and Update end or advance a
 * step. CloseBox shrinks a box, and when the tween ends SetActiveFalsePopup decides what follows,
 * down to the pet's turn in PetStep. isTutorialViewing, the background with its tap area and the
 * list of raised buttons are shared by these paths, so ResetTutorial clears them together.
 */
#include "level/tutorial/Tutorial_Manager.h"

#include <algorithm>
#include <set>

#include "app/settings/Preference_Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/pets/FrimpoFriendBase.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/HitShape.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/main/GamePlay_Main.h"
#include "level/play/LevelNumbers.h"
#include "level/services/LevelParts.h"

namespace FZ2 {

namespace {

using D = GamePlayDatas;
using Tarnwick::LocalData::LocalDataManager;

// Stages whose tutorial is one box with an OK.
const std::set<int>& OneBoxStages() {
    // Must hold the same stages as the list in Build. Click_OK_BT also uses this set to close the
    // box, so a stage with several steps does not belong here.
    static const std::set<int> stages = {1,   2,   4,   10,  11,  16,  21,  31,  41,  51,  71,  81,  91,  111, 131,
                                         151, 171, 191, 211, 231, 251, 271, 291, 311, 331, 351, 371, 391, 431, 451};
    return stages;
}

bool Seen(int key) { return Preference_Manager::GetTutorialView(key); }
void SetSeen(int key) { Preference_Manager::SetTutorialView(key, true); }

void Show(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

std::string BoxOf(int stage) { return "tutorial_" + std::to_string(stage); }

}  // namespace

// The switches that SetNewInit clears. A tutorial whose key is missing here would stay seen after
// such a reset. Some keys, such as 292 and 296, have no case in CheckTutorial's switch.
const std::vector<int>& Tutorial_Manager::StageKeys() {
    static const std::vector<int> keys = {1,   2,   3,   4,   5,   6,   7,   8,   10,  11,  12,  16,  21,  22,  26,
                                          31,  41,  51,  61,  71,  81,  91,  101, 111, 131, 151, 171, 191, 211, 231,
                                          251, 271, 291, 292, 296, 311, 331, 351, 371, 391, 411, 431, 451};
    return keys;
}

void Tutorial_Manager::SetNewInit() {
    for (int key : StageKeys()) Preference_Manager::SetTutorialView(key, false);
}

// ---- Lookups ----------------------------------------------------------------------------------

engine::GameObject* Tutorial_Manager::Box(const std::string& name) const {
    auto it = boxes.find(name);
    return it == boxes.end() ? nullptr : it->second.Get();
}

// Asks for the whole chain of parents, so a step left active inside a hidden container does not
// count as showing. A box that CloseBox is shrinking still counts, since it stays active for the
// 0.55 s of the tween.
bool Tutorial_Manager::IsShowing(const std::string& name) const {
    engine::GameObject* box = Box(name);
    return box && box->ActiveInHierarchy();
}

// A visible background and an enabled tap area are both needed: in step 2 of stage 6 the dark
// background stays up with its area off, so the player can aim through it and this answers false.
bool Tutorial_Manager::BlocksTouches() const {
    engine::GameObject* bg = Black_BG.Get();
    if (!bg || !bg->ActiveInHierarchy()) return false;
    auto* area = bg->GetComponent<engine::HitShape>();
    return area && area->IsEnabled();
}

bool Tutorial_Manager::PortraitUI() {
    const auto o = engine::Screen::Orientation();
    return o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
}

// Null when the effect manager is gone or the stage has no booster. Stages above 25 share the
// fireball button, so 26 and 30 give the same object while 10 gives null.
engine::GameObject* Tutorial_Manager::BoosterButton(int stage) const {
    auto effects = _gamePlayEffectManager.Lock();
    if (!effects) return nullptr;
    switch (stage) {
        case 6: return effects->Item_Ranbow_BT_Port.Get();
        case 8: return effects->Item_Swatter_BT_Port.Get();
        case 12: return effects->Item_LongGuide_BT_Port.Get();
        case 22: return effects->Item_Hammer_BT_Port.Get();
        default: return stage > 25 ? effects->Item_FireBall_BT_Port.Get() : nullptr;
    }
}

engine::GameObject* Tutorial_Manager::SwapButton() const {
    auto shoot = _gamePlayShootManager.Lock();
    return shoot ? shoot->SwapButtonTrasnform.Get() : nullptr;
}

bool Tutorial_Manager::PetInPlay() const {
    auto shoot = _gamePlayShootManager.Lock();
    return shoot && shoot->isFrimpoFriend;
}

// ---- Start ----------------------------------------------------------------------------------

void Tutorial_Manager::Wire(const LevelParts& parts) {
    constexpr const char* self = "Tutorial_Manager";
    _gamePlayShootManager.Wire(parts.shootManager, self, "shot queue");
    _gamePlayItemManager.Wire(parts.items, self, "booster manager");
    _gamePlayDestroyBubble.Wire(parts.destroyBubble, self, "pop component");
    _gamePlayEffectManager.Wire(parts.effects, self, "effect manager");
    _gamePlayMain.Wire(parts.main, self, "main component");
}

void Tutorial_Manager::ResetTutorial() {
    // Both serials move on so that waiting routines wake to a number that no longer matches: an
    // old ClearClickLater leaves a new guard alone and an old PlaceHandLater shows no hand.
    ++clickSerial_;
    ++handSerial_;
    // Tweens go before the boxes are touched, otherwise a running one could write its scale over
    // the reset below.
    for (auto& tween : tweens_)
        if (tween) tween.Kill();
    tweens_.clear();
    for (auto& [name, ref] : boxes) {
        (void)name;
        if (engine::GameObject* box = ref.Get()) {
            box->SetLocalScale({1, 1, 1});
            Show(box, false);
        }
    }
    for (auto& [name, ref] : hands) {
        (void)name;
        Show(ref.Get(), false);
    }
    LowerAllButtons();
    // Stage 6 may have left the area off. Without this the next tutorial's background would let
    // touches through.
    SetBlackBGCollider(true);
    SetBlackBG(false);
    isTutorialViewing = false;
    isClick = false;
    // True here means that the opening box of stage 8 has not been shown in this run;
    // CheckTutorial turns it false when it shows the box.
    is8TutorialpreView = true;
}

void Tutorial_Manager::Force_Start() {
    // A tutorial of an earlier run of this scene (a retry in place) is gone.
    if (isTutorialViewing || BlocksTouches()) ResetTutorial();
    auto shoot = _gamePlayShootManager.Lock();
    if (shoot && shoot->IsThisPetEnabled(ToInt(EnumPetType::Oscar))) D::isOscarTutorial = true;
    const JSON_GAME* game = D::Game();
    // A missing game or an id that is no number gives level 0, which matches no stage, so just the
    // honey-chip check and the pet's step can still act.
    curGameLevel = game ? LevelNumbers::TryParseInt(game->gid).value_or(0) : 0;
    CheckTutorial(curGameLevel);
}

void Tutorial_Manager::CheckTutorial(int stage) {
    // The mode's box comes before the stage's. On a stage that has both, the stage's switch stays
    // unset and its tutorial waits for a later play.
    if (D::IsMode(D::GameMode_HoneyChip) && !Seen(kHoneyChipKey)) {
        ShowTutorial("tutorial_292");
        SetSeen(kHoneyChipKey);
        return;
    }
    if (OneBoxStages().count(stage) && !Seen(stage)) {
        ShowTutorial(BoxOf(stage));
        // Marked as soon as the box is up, so leaving the level with the box open does not bring
        // it back.
        SetSeen(stage);
        return;
    }
    // A booster stage's tutorial ends only when its booster is used: without
    // the booster manager it would hold the board for good.
    if ((stage == 6 || stage == 12 || stage == 22 || stage == 26) && !Seen(stage) && !_gamePlayItemManager.Lock()) {
        engine::Log::Warning("[Tutorial_Manager] no booster manager: the booster tutorial of stage " +
                             std::to_string(stage) + " waits for a later play");
        PetStep();
        return;
    }
    // Stage 3's tutorial ends with a swap: without a swap button it would too.
    if (stage == 3 && !Seen(3) && !SwapButton()) {
        engine::Log::Warning("[Tutorial_Manager] the scene has no swap button: the swap tutorial waits for a later play");
        PetStep();
        return;
    }
    switch (stage) {
        case 3:
            if (Seen(3)) break;
            isTutorialViewing = true;
            SetBlackBG(true);
            ShowBox("tutorial_3", false);
            // ShowBox cannot pass a callback, so it shows the box without the animation and
            // OpenBox is called directly. The swap button is raised when the box has finished
            // opening, after 0.5 s.
            OpenBox(Box("tutorial_3"), [this] { Tutorial_HoleSetting(); });
            SetSeen(3);
            return;
        case 5:
            if (Seen(5)) break;
            isTutorialViewing = true;
            SetBlackBG(true);
            ShowBox("tutorial_5", false);
            ShowBox("tutorial_5_step1");
            return;
        case 6: {
            if (Seen(6)) break;
            isTutorialViewing = true;
            SetBlackBG(true);
            if (engine::GameObject* box = Box("tutorial_6")) box->SetLocalPosition({0, 0, -10});
            ShowBox("tutorial_6", false);
            // Marked before the booster is given: GiveFreeBooster ends in RefreshUnlocks, which
            // needs the switch set to unlock the button.
            SetSeen(6);
            GiveFreeBooster(1);
            if (PortraitUI()) RaiseButton(BoosterButton(6));
            ShowBox("tutorial_6_step1", false);
            OpenBox(Box("tutorial_6_step1"), [this] { SetTutorialTouchPoint(6); });
            return;
        }
        case 8:
            // Key 8 is set when the fly box shows: a level won or lost before
            // its first fly came out shows the whole tutorial on a later play.
            if (Seen(8)) break;
            ShowTutorial("tutorial_8_pre");
            if (auto destroy = _gamePlayDestroyBubble.Lock()) destroy->isFirstFlyTutorial = true;
            is8TutorialpreView = false;
            return;
        case 12:
            if (Seen(12)) break;
            isTutorialViewing = true;
            SetBlackBG(true);
            SetSeen(12);
            GiveFreeBooster(2);
            if (PortraitUI()) RaiseButton(BoosterButton(12));
            ShowBox("tutorial_12", false);
            OpenBox(Box("tutorial_12"), [this] { SetTutorialTouchPoint(12); });
            return;
        case 22:
            if (Seen(22)) break;
            isTutorialViewing = true;
            SetBlackBG(true);
            ShowBox("tutorial_22", false);
            ShowBox("tutorial_22_step1");
            SetSeen(22);
            return;
        case 26: {
            if (Seen(26)) break;
            // The pet's box takes this play and the method leaves with key 26 unset, so the
            // fireball is taught on a later one.
            if (PetInPlay() && !Seen(kPetKey)) {
                FrimpoFriends_Tutorial();
                return;
            }
            if (auto shoot = _gamePlayShootManager.Lock()) {
                if (Bubble* ready = shoot->mReadyBubble.Get()) {
                    // The type is stored in the bubble and again in the shot queue; both are set
                    // so that they agree, and the picture is refreshed once the bubble's type is
                    // in place.
                    ready->CurrentBubbleType = BubbleType::Green_Bubble;
                    ready->SetBubbleImg();
                    shoot->CurrentReadyBubbleType = BubbleType::Green_Bubble;
                    D::isOscarTutorial = false;
                    Show(ready->GetGameObject(), true);
                }
                shoot->isFirstFireball = true;
            }
            isTutorialViewing = true;
            SetBlackBG(true);
            ShowBox("tutorial_26", false);
            ShowBox("tutorial_26_step1");
            if (engine::GameObject* box = Box("tutorial_26")) {
                // Set after ShowBox, which puts the scale back to 1. The container grows from 0.8
                // while step 1 plays its own opening; the tweens work on different objects, so
                // they do not fight over one scale.
                box->SetLocalScale({0.8f, 0.8f, 1});
                auto grow = engine::Tweens::LocalScale(box, {1, 1, 1}, 0.2f);
                grow.SetEase(engine::Ease::InOutCubic);
                tweens_.push_back(grow);
            }
            SetSeen(26);
            return;
        }
        case 61:
            if (Seen(61)) break;
            isTutorialViewing = true;
            SetBlackBG(true);
            ShowBox("tutorial_61", false);
            ShowBox("tutorial_61_step1");
            SetSeen(61);
            return;
        case 411:
            if (Seen(411)) break;
            // Key 411 has to stay unset here: SetActiveFalsePopup opens the second box while it is
            // unset, and sets it then.
            ShowTutorial("tutorial_411_1");
            return;
        default: break;
    }
    PetStep();
}

// Runs when no stage tutorial is due and again after boxes have closed. The first time with a pet
// shows its box; once kPetKey is set, it goes straight to the pet's first animation.
void Tutorial_Manager::PetStep() {
    if (!PetInPlay()) return;
    if (!Seen(kPetKey)) {
        FrimpoFriends_Tutorial();
        return;
    }
    if (auto shoot = _gamePlayShootManager.Lock()) shoot->SetFirstFrimpoFriendsAnimation();
}

void Tutorial_Manager::FrimpoFriends_Tutorial() {
    auto shoot = _gamePlayShootManager.Lock();
    if (shoot && shoot->IsThisPetEnabled(ToInt(EnumPetType::Oscar))) D::isOscarTutorial = true;
    ShowTutorial("tutorial_FrimpoFriends");
    SetSeen(kPetKey);
}

// ---- Showing and ending -----------------------------------------------------------------------

void Tutorial_Manager::SetBlackBG(bool shown) { Show(Black_BG.Get(), shown); }

void Tutorial_Manager::SetBlackBGCollider(bool on) {
    if (engine::GameObject* bg = Black_BG.Get())
        if (auto* area = bg->GetComponent<engine::HitShape>()) area->SetEnabled(on);
}

void Tutorial_Manager::Close_BlackBG() { SetBlackBG(false); }

void Tutorial_Manager::ShowBox(const std::string& name, bool open) {
    engine::GameObject* box = Box(name);
    if (!box) {
        engine::Log::Warning("[Tutorial_Manager] the scene has no box " + name);
        return;
    }
    Show(box, true);
    if (open)
        OpenBox(box);
    else
        box->SetLocalScale({1, 1, 1});
}

void Tutorial_Manager::OpenBox(engine::GameObject* box, std::function<void()> done) {
    if (!box) {
        // The callback runs even without a box, so a step that depends on it, such as placing a
        // hand, is not lost.
        if (done) done();
        return;
    }
    Show(box, true);
    box->SetLocalScale({1, 1, 1});
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::LocalScale(box, {1.2f, 1.2f, 1}, 0.05f))
        .Append(engine::Tweens::LocalScale(box, {1.2f, 1.1f, 1}, 0.1f))
        .Append(engine::Tweens::LocalScale(box, {1.1f, 1.2f, 1}, 0.15f))
        .Append(engine::Tweens::LocalScale(box, {1, 1, 1}, 0.2f));
    sequence.SetEase(engine::Ease::InOutQuad).SetLink(box);
    if (done) sequence.OnComplete(std::move(done));
    tweens_.push_back(sequence);
}

// Shrinks the box to nothing in 0.55 s and leaves hiding it to SetActiveFalsePopup, which also
// opens what comes next. HideBox skips both: use it where no follow-up is wanted.
void Tutorial_Manager::CloseBox(const std::string& name) {
    engine::GameObject* box = Box(name);
    if (!box || !box->ActiveInHierarchy()) return;
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::LocalScale(box, {1.2f, 1.2f, 1}, 0.05f))
        .Append(engine::Tweens::LocalScale(box, {0, 0, 0}, 0.5f));
    sequence.SetEase(engine::Ease::InOutQuad).SetLink(box);
    // Weak references, because the manager or the box may be destroyed while the tween runs;
    // SetActiveFalsePopup accepts a null box.
    engine::WeakRef<Tutorial_Manager> self(this);
    engine::ObjectRef ref(box);
    sequence.OnComplete([self, ref] {
        if (auto* me = self.Get()) me->SetActiveFalsePopup(ref.Get());
    });
    tweens_.push_back(sequence);
}

void Tutorial_Manager::HideBox(const std::string& name) {
    if (engine::GameObject* box = Box(name)) {
        box->SetLocalScale({1, 1, 1});
        Show(box, false);
    }
}

void Tutorial_Manager::ShowTutorial(const std::string& box) {
    isTutorialViewing = true;
    SetBlackBG(true);
    ShowBox(box);
}

// The flag drops at once while the box is still shrinking; a follow-up box sets it again when it
// opens.
void Tutorial_Manager::EndTutorial(const std::string& box) {
    SetBlackBG(false);
    CloseBox(box);
    isTutorialViewing = false;
}

// Runs when a closing tween ends and picks what follows. On stage 411 outside honey-chip mode,
// closing tutorial_411_1 finds the key unset, shows tutorial_411_2 and sets the key; closing that
// one finds it set and falls through to PetStep.
void Tutorial_Manager::SetActiveFalsePopup(engine::GameObject* box) {
    bool goOn = true;
    if (curGameLevel == 8) SetTutorialTouchPoint(8);
    if (curGameLevel == 22) {
        // The box being closed is still active at this point, so this has to be read before it is
        // hidden below. After step 1 the result is false, and the pet's step waits until
        // Popup_Close_Tutorial22.
        goOn = !IsShowing("tutorial_22_step1") && !IsShowing("tutorial_22_step2");
        SetTutorialTouchPoint(22);
    }
    // Compared by box as well as by level, since closing the whole tutorial_61 container comes
    // through here too and must not open step 2 again.
    if (curGameLevel == 61 && box == Box("tutorial_61_step1")) {
        OpenBox(Box("tutorial_61_step2"));
        goOn = false;
    } else if (D::IsMode(D::GameMode_HoneyChip) && !Seen(kHoneyChipSecondKey)) {
        isTutorialViewing = true;
        SetBlackBG(true);
        ShowBox("tutorial_296");
        SetSeen(kHoneyChipSecondKey);
        goOn = false;
    } else if (D::currentPlayLevel == 411 && !Seen(411)) {
        ShowTutorial("tutorial_411_2");
        SetSeen(411);
        goOn = false;
    }
    if (box) {
        box->SetLocalScale({1, 1, 1});
        Show(box, false);
    }
    if (goOn) PetStep();
}

// ---- The OK button ------------------------------------------------------------------------------

bool Tutorial_Manager::ClickGuard() {
    // A second tap within the guard time is dropped, sound included, so a double tap cannot answer
    // two steps.
    if (isClick) return false;
    isClick = true;
    // The number ties the waiting routine to this press. Press 3 waits, a reset makes it 4 and a
    // new press 5: the routine of 3 wakes, finds 5 and leaves isClick set for the new one.
    const int serial = ++clickSerial_;
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy())
        StartRoutine(ClearClickLater(serial));
    else
        isClick = false;
    AudioPlay_Manager::Btn_Click();
    return true;
}

engine::Routine Tutorial_Manager::ClearClickLater(int serial) {
    co_await engine::WaitSeconds(kClickGuardSeconds);
    if (serial == clickSerial_) isClick = false;
}

void Tutorial_Manager::Click_OK_BT() {
    if (!ClickGuard()) return;
    // Tested first, because the pet's box can stand on a level with its own tutorial; judged by
    // level number, the wrong box would be closed.
    if (IsShowing("tutorial_FrimpoFriends")) {
        auto shoot = _gamePlayShootManager.Lock();
        if (shoot && shoot->IsThisPetEnabled(ToInt(EnumPetType::Oscar))) D::isOscarTutorial = true;
        D::SetState(D::STATE_TUTORIAL, "a tutorial step holds play");
        EndTutorial("tutorial_FrimpoFriends");
        return;
    }
    const int stage = curGameLevel;
    if (OneBoxStages().count(stage)) {
        EndTutorial(BoxOf(stage));
        return;
    }
    switch (stage) {
        case 8: EndTutorial("tutorial_8_pre"); return;
        case 411: EndTutorial("tutorial_411_1"); return;
        case 3:
            LowerButton(SwapButton(), kSwapLoweredZ);
            SetTutorialTouchPointOff();
            EndTutorial("tutorial_3");
            return;
        case 5:
            CloseBox("tutorial_5_step1");
            ShowBox("tutorial_5_step2");
            return;
        case 6:
            // The button is lowered first: on booster stages SetTutorialTouchPointOff returns
            // while the button is still raised, and the hand would stay.
            LowerButton(BoosterButton(6), kLoweredZ);
            SetTutorialTouchPointOff();
            CloseBox("tutorial_6_step1");
            ShowBox("tutorial_6_step2");
            // The player now has to shoot through the background, so its tap area goes off.
            // Popup_Close_Tutorial6 turns it on again.
            SetBlackBGCollider(false);
            return;
        case 12:
            LowerButton(BoosterButton(12), kLoweredZ);
            SetTutorialTouchPointOff();
            EndTutorial("tutorial_12");
            return;
        case 22:
            if (!IsShowing("tutorial_22_step1")) return;
            GiveFreeBooster(3);
            CloseBox("tutorial_22_step1");
            ShowBox("tutorial_22_step2");
            RaiseButton(BoosterButton(22));
            return;
        case 61: CloseBox("tutorial_61_step1"); return;
        default: break;
    }
    // Checks the boxes as well as the level, because stages above 25 without a case also come this
    // far.
    if (stage > 25 && IsShowing("tutorial_26") && IsShowing("tutorial_26_step1")) {
        GiveFreeBooster(5);
        CloseBox("tutorial_26_step1");
        ShowBox("tutorial_26_step2");
        RaiseButton(BoosterButton(26));
        SetTutorialTouchPoint(26);
    }
}

// Adds one to the saved count of a booster. By the callers, 1 goes with the rainbow of stage 6, 2
// with the long guide of 12, 3 with the hammer of 22, 4 with the swatter of 8 and 5 with the
// fireball of 26. A number outside 1 to 5 returns before saving.
void Tutorial_Manager::GiveFreeBooster(int item) {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info) {
        engine::Log::Warning("[Tutorial_Manager] no LOCAL_INFO: the free booster " + std::to_string(item) +
                             " cannot be given");
        return;
    }
    switch (item) {
        case 1: ++info->item_1; break;
        case 2: ++info->item_2; break;
        case 3: ++info->item_3; break;
        case 4: ++info->item_4; break;
        case 5: ++info->item_5; break;
        default: return;
    }
    LocalDataManager::Save_LOCAL_INFO(info, false);
    // The booster this tutorial teaches is unlocked from now on (its seen
    // switch is set), so the tap it asks for is taken.
    if (auto items = _gamePlayItemManager.Lock()) items->RefreshUnlocks();
}

// ---- Stage 8 --------------------------------------------------------------------------------------

void Tutorial_Manager::Tutorial_After8_View() {
    if (is8TutorialpreView) {
        // The opening box was not shown in this scene: no fly box, and the
        // fly's hold on the play state ends here.
        if (D::IsState(D::STATE_TUTORIAL)) D::SetState(D::STATE_READY, "the tutorial gave its free booster");
        return;
    }
    if (D::IsLevelDecided()) {
        // The fly came out with the shot that won or lost the level: a box
        // over the result would ask for a swatter no one can use. It waits
        // for a later play (key 8 stays unset).
        return;
    }
    if (auto destroy = _gamePlayDestroyBubble.Lock()) destroy->isFirstFlyTutorial = false;
    if (!_gamePlayItemManager.Lock()) {
        // The swatter that ends this box cannot be used without the booster
        // manager: no box, and the fly lets the game go on.
        if (D::IsState(D::STATE_TUTORIAL)) D::SetState(D::STATE_READY, "the tutorial gave its free booster");
        return;
    }
    isTutorialViewing = true;
    SetBlackBG(true);
    ShowBox("tutorial_8", false);
    ShowBox("tutorial_8_step1");
    SetSeen(8);
}

void Tutorial_Manager::Tutorial_After8_ClickOk() {
    if (curGameLevel != 8 || !IsShowing("tutorial_8_step1")) return;
    if (!ClickGuard()) return;
    GiveFreeBooster(4);
    CloseBox("tutorial_8_step1");
    ShowBox("tutorial_8_step2");
    RaiseButton(BoosterButton(8));
}

// Ends the tutorial from either step, so it hides both boxes. HideBox works without a tween, so no
// follow-up is started.
void Tutorial_Manager::Popup_Close_Tutorial8() {
    LowerButton(BoosterButton(8), kLoweredZ);
    SetTutorialTouchPointOff();
    ShowHand("Tutorial_Touch_8", false);
    SetBlackBG(false);
    HideBox("tutorial_8_step1");
    HideBox("tutorial_8_step2");
    HideBox("tutorial_8");
    isTutorialViewing = false;
}

// ---- Closers -------------------------------------------------------------------------------------

void Tutorial_Manager::Popup_Close_Tutorial5() {
    SetBlackBG(false);
    HideBox("tutorial_5_step2");
    HideBox("tutorial_5");
    isTutorialViewing = false;
}

void Tutorial_Manager::Popup_Close_Tutorial6() {
    // Update and a rainbow shot can both come here for one shot; the second call finds the box
    // gone.
    if (!IsShowing("tutorial_6")) return;
    SetBlackBGCollider(true);
    SetBlackBG(false);
    HideBox("tutorial_6_step1");
    HideBox("tutorial_6_step2");
    HideBox("tutorial_6");
    ShowHand("Tutorial_Touch_6", false);
    ShowHand("Tutorial_Touch_6_Sub", false);
    LowerButton(BoosterButton(6), kLoweredZ);
    isTutorialViewing = false;
}

void Tutorial_Manager::Tutorial22_HammerSelected() {
    if (curGameLevel != 22 || !isTutorialViewing) return;
    // The background leaves so the field can be tapped, but isTutorialViewing stays true until
    // Popup_Close_Tutorial22.
    SetBlackBG(false);
    ShowHand("Tutorial_Touch_22_1st", false);
    ShowHand("Tutorial_Touch_22_2st", true);
    LowerButton(BoosterButton(22), kLoweredZ);
    SetTutorialTouchPointOff();
}

void Tutorial_Manager::Popup_Close_Tutorial22() {
    if (curGameLevel != 22) return;
    SetBlackBGCollider(true);
    SetBlackBG(false);
    HideBox("tutorial_22_step1");
    ShowHand("Tutorial_Touch_22_1st", false);
    ShowHand("Tutorial_Touch_22_2st", false);
    HideBox("tutorial_22_step2");
    HideBox("tutorial_22");
    LowerButton(BoosterButton(22), kLoweredZ);
    isTutorialViewing = false;
    // Comes after the flag is cleared: the pet's box sets it to true again, and the other order
    // would wipe that out.
    PetStep();
}

void Tutorial_Manager::Popup_Close_Tutorial26() {
    if (!IsShowing("tutorial_26")) return;
    LowerButton(BoosterButton(26), kLoweredZ);
    SetBlackBGCollider(true);
    SetBlackBG(false);
    HideBox("tutorial_26_step1");
    HideBox("tutorial_26_step2");
    HideBox("tutorial_26");
    isTutorialViewing = false;
    if (PetInPlay() && !Seen(kPetKey)) FrimpoFriends_Tutorial();
    ShowHand("Tutorial_Touch_26", false);
}

void Tutorial_Manager::Popup_Close_Tutorial61() {
    SetBlackBG(false);
    CloseBox("tutorial_61");
    isTutorialViewing = false;
}

void Tutorial_Manager::Popup_Close_Tutorial411() {
    SetBlackBG(false);
    CloseBox("tutorial_411_2");
    isTutorialViewing = false;
}

// The background is left up, so touches stay blocked while the first box shrinks and until
// tutorial_296 takes over.
void Tutorial_Manager::SetHoneyChipAfterTutorial() {
    if (!IsShowing("tutorial_292")) return;
    if (!ClickGuard()) return;
    CloseBox("tutorial_292");
    isTutorialViewing = false;
}

void Tutorial_Manager::SetHoneyChipAfterTutorial_After() {
    if (!IsShowing("tutorial_296")) return;
    SetBlackBG(false);
    CloseBox("tutorial_296");
    // The last honey-chip box ends the tutorial: nothing else clears the flag.
    isTutorialViewing = false;
}

// ---- Pointing hands --------------------------------------------------------------------------------

void Tutorial_Manager::ShowHand(const std::string& hand, bool shown) {
    auto it = hands.find(hand);
    if (it != hands.end()) Show(it->second.Get(), shown);
}

void Tutorial_Manager::Tutorial_HoleSetting() {
    if (curGameLevel != 3) return;
    RaiseButton(SwapButton());
    SetTutorialTouchPoint(3);
}

void Tutorial_Manager::SetTutorialTouchPoint(int stage) {
    if (stage == 3) {
        engine::GameObject* swap = SwapButton();
        auto it = hands.find("Tutorial_Touch_3");
        if (!swap || it == hands.end() || !it->second) return;
        const engine::Vec3 at = swap->Position();
        it->second->SetPosition({at.x, at.y, at.z - 10});
        Show(it->second.Get(), true);
        return;
    }
    // Stages up to 25 need a hand of their own here; a stage above that goes to the fireball's
    // hand. Stage 7 returns, 30 carries on.
    if (stage != 6 && stage != 8 && stage != 12 && stage != 22 && stage <= 25) return;
    engine::GameObject* button = BoosterButton(stage);
    if (!PortraitUI() || !IsRaised(button)) return;
    std::string hand = stage == 6    ? "Tutorial_Touch_6"
                       : stage == 8  ? "Tutorial_Touch_8"
                       : stage == 12 ? "Tutorial_Touch_12"
                       : stage == 22 ? "Tutorial_Touch_22_1st"
                                     : "Tutorial_Touch_26";
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy())
        StartRoutine(PlaceHandLater(hand, engine::ObjectRef(button), ++handSerial_, stage == 6 || stage == 22));
}

// The name and the reference are taken by value because the routine is suspended: a reference to
// the caller's local string would be dead when it resumes.
engine::Routine Tutorial_Manager::PlaceHandLater(std::string hand, engine::ObjectRef button, int serial, bool sub) {
    co_await engine::WaitSeconds(0.1);
    // The tutorial may have ended or moved on in the 0.1 s, so the state is checked again. Two
    // calls in a row carry 4 and 5; the first wakes to find 5 and leaves, so one placement
    // remains.
    if (serial != handSerial_ || !isTutorialViewing) co_return;
    engine::GameObject* target = button.Get();
    if (!target || !IsRaised(target)) co_return;
    auto it = hands.find(hand);
    if (it == hands.end() || !it->second) co_return;
    const engine::Vec3 at = target->Position();
    it->second->SetPosition({at.x, at.y, at.z - 10});
    Show(it->second.Get(), true);
    if (!sub) co_return;
    auto main = _gamePlayMain.Lock();
    if (hand == "Tutorial_Touch_6") {
        auto subHand = hands.find("Tutorial_Touch_6_Sub");
        if (subHand != hands.end() && subHand->second && main && main->Tutorial6Pos) {
            subHand->second->SetPosition(main->Tutorial6Pos->Position());
            Show(subHand->second.Get(), true);
        }
    } else {
        // This hand is placed but left hidden; Tutorial22_HammerSelected shows it once the hammer
        // is chosen.
        auto second = hands.find("Tutorial_Touch_22_2st");
        if (second != hands.end() && second->second && main && main->Tutorial21Pos)
            second->second->SetPosition(main->Tutorial21Pos->Position());
    }
}

void Tutorial_Manager::SetTutorialTouchPointOff() {
    const int stage = curGameLevel;
    if (stage == 3) {
        ShowHand("Tutorial_Touch_3", false);
        return;
    }
    if (stage != 6 && stage != 8 && stage != 12 && stage != 22) return;
    if (!PortraitUI() || IsRaised(BoosterButton(stage))) return;
    ShowHand("Tutorial_Touch_6", false);
    ShowHand("Tutorial_Touch_8", false);
    ShowHand("Tutorial_Touch_12", false);
    ShowHand("Tutorial_Touch_22_1st", false);
}

// ---- Raised buttons ------------------------------------------------------------------------------------

bool Tutorial_Manager::IsRaised(engine::GameObject* button) const {
    if (!button) return false;
    return std::any_of(raised_.begin(), raised_.end(), [button](const Raised& r) { return r.button.Get() == button; });
}

engine::GameObject* Tutorial_Manager::TapTarget(engine::GameObject* button) {
    // The object that takes the button's taps: the picture itself, or the
    // button around it that carries the tap area.
    if (!button || button->GetComponent<engine::IHitShape>()) return button;
    engine::GameObject* parent = button->Parent();
    return parent && parent->GetComponent<engine::IHitShape>() ? parent : button;
}

void Tutorial_Manager::RaiseButton(engine::GameObject* button) {
    // A second raise would save the lifted orders and depth as the normal ones, and lowering would
    // then leave the button on top.
    if (!button || IsRaised(button)) return;
    Raised r;
    r.button = button;
    engine::GameObject* target = TapTarget(button);
    r.moved = target;
    r.z = target->Position().z;
    // The whole button (its slot, count and lock too) is drawn above the
    // background while it is raised.
    engine::GameObject* look = target == button && button->Parent() ? button->Parent() : target;
    for (engine::Renderer* renderer : look->GetComponentsInChildren<engine::Renderer>(true)) {
        // The order is saved before the lift, for each renderer, so LowerButton can put back the
        // exact old value; the equal lift keeps the parts in their relative order.
        r.orders.emplace_back(engine::WeakRef<engine::Renderer>(renderer), renderer->SortingOrder());
        renderer->SetSortingOrder(renderer->SortingOrder() + kRaisedOrderLift);
    }
    const engine::Vec3 at = target->Position();
    target->SetPosition({at.x, at.y, kRaisedZ});
    raised_.push_back(std::move(r));
}

// Restores the saved orders but takes the depth from the caller: normal closers pass a fixed one,
// LowerAllButtons the saved one. A button that is not raised is left alone, so closers may call it
// twice.
void Tutorial_Manager::LowerButton(engine::GameObject* button, float z) {
    if (!button) return;
    auto it = std::find_if(raised_.begin(), raised_.end(), [button](const Raised& r) { return r.button.Get() == button; });
    if (it == raised_.end()) return;
    for (auto& [renderer, order] : it->orders)
        if (engine::Renderer* r = renderer.Get()) r->SetSortingOrder(order);
    if (engine::GameObject* target = it->moved.Get()) {
        const engine::Vec3 at = target->Position();
        target->SetPosition({at.x, at.y, z});
    }
    raised_.erase(it);
}

void Tutorial_Manager::LowerAllButtons() {
    // Each round removes one entry, so the loop ends: LowerButton erases that of a live button,
    // and one whose object is destroyed is popped here.
    while (!raised_.empty()) {
        Raised& r = raised_.back();
        // Back where it stood before the tutorial raised it.
        if (engine::GameObject* button = r.button.Get()) {
            LowerButton(button, r.z);
        } else {
            raised_.pop_back();
        }
    }
}

// Polls play for steps that end without an OK. Click_OK_BT clears isTutorialViewing, so a swap
// that lasts several frames ends stage 3 once; a press the guard refuses is tried again in the
// next frame.
void Tutorial_Manager::Update() {
    // Stage 6 lets touches through only until a ball is shot: a plain ball
    // shot after the rainbow was given back ends the tutorial too.
    if (IsShowing("tutorial_6_step2") && D::IsState(D::STATE_SHOOT)) Popup_Close_Tutorial6();
    // Stage 3 ends with a swap of the two bubbles.
    if (curGameLevel == 3 && isTutorialViewing && IsShowing("tutorial_3"))
        if (auto shoot = _gamePlayShootManager.Lock(); shoot && shoot->isChanging) Click_OK_BT();
}

void Tutorial_Manager::OnDestroy() { raised_.clear(); }

}  // namespace FZ2
