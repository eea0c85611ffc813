/*
 * Runs the pets popup: a row of up to three pet panels that slides under a finger or the arrow
 * buttons, with buying, upgrading, trying and choosing a pet. Entering the popup builds the panels
 * from the pet table the first time and refreshes them afterwards; SetFriendsUI turns table rows
 * and saved state into a PetPanelView and applies it by object name. Each frame, touches feed the
 * carousel, the carousel advances, and PlaceRow copies its x to the objects. Purchases end in
 * AfterBuyingPet, which plays an effect under the global isEffecting lock and then redraws the
 * panel. The saved pet index is the source for the check boxes.
 */
#include "map/pets/PopupFrimpoFriends.h"

#include <algorithm>
#include <cmath>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "map/hud/TextPrinterForWorldMap.h"
#include "map/pets/PetCommands.h"
#include "map/pets/PetsParts.h"
#include "map/pets/TutorialManagerForWorldMap.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "map/timers/GameMapVersionManager.h"
#include "net/protocol/Protocol_m_json_game_map.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TryParseInt;
using Voxtel::Util::Log;

namespace {

// Indexed by level, 0 to 3. The figure's children get these names in BuildFigure, and SetFriendsUI
// finds them again through PetPanelView::figureChild, so both sides have to use the same spelling.
constexpr const char* kLevelNames[] = {"Lock", "Lv1", "Lv2", "Lv3"};

const PetsParts& Parts() { return PetsParts::Active(); }

void Show(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
// Panels are addressed by object name throughout. A missing name gives null, which Show, SetText
// and PlaceX ignore, so renaming an object in BuildPanel without changing its users makes the
// update silently do nothing.
engine::GameObject* Find(engine::GameObject* root, const char* name) { return root ? root->FindInDescendants(name) : nullptr; }
void SetText(engine::GameObject* root, const char* name, const std::string& text) {
    if (auto* object = Find(root, name))
        if (auto* label = object->GetComponent<engine::UIText>()) label->SetText(text);
}
// Converts world units to canvas pixels and replaces x alone; y keeps the value BuildPanel gave
// the label.
void PlaceX(engine::GameObject* object, float unitsX) {
    if (!object) return;
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({unitsX * PopupFrimpoFriends::kPixelsPerUnit, at.y});
    }
}

// Counts as offline when no reachability part is wired.
bool IsOnline() {
    auto online = Parts().reachability.Lock();
    return online && online->IsOnline();
}

void RefreshTopBar() {
    if (auto printer = Parts().printer.Lock()) printer->Reset();
}

// What LOCAL_PET holds of a pet.
struct SavedPet {
    bool hasEntry = false;
    int level = 0;
    int trialSeconds = 0;
};
// The dictionary is keyed by the pet number as text, so pet 2 is found under "2". A missing store,
// key or value gives an entry-less result; a number that is absent or does not parse reads as 0,
// which leaves hasEntry true with level 0.
SavedPet LoadSavedPet(int pet) {
    auto pets = LocalDataManager::Load_LOCAL_PET();
    if (!pets || !pets->LOCAL_PET_Dic) return {};
    const auto* entry = pets->LOCAL_PET_Dic->Find(std::to_string(pet));
    if (!entry || !entry->has_value()) return {};
    return {true, TryParseInt((*entry)->p_lv.value_or("")).value_or(0),
            TryParseInt((*entry)->free_end_time.value_or("")).value_or(0)};
}

// IsFree alone is not enough, as the trial must also not have run out.
bool OnTrial(int pet) { return GameUtilsForWorldMap::IsFree(pet) && !GameUtilsForWorldMap::IsFreeOver(pet); }

void PlaySpawnCue(int pet) {
    switch (pet) {
        case 1: AudioPlay_Manager::Lobby_FriendsCathySpawn(); break;
        case 2: AudioPlay_Manager::Lobby_FriendsOscarSpawn(); break;
        case 3: AudioPlay_Manager::Lobby_FriendsSophiaSpawn(); break;
        default: break;
    }
}

void OpenLevelStart(int32_t level) {
    if (auto popups = Parts().popups.Lock()) popups->TurnOn(PopupType::LevelStart, LevelStartPopupPayload(level));
}

}  // namespace

// ---- PetBuyButton -------------------------------------------------------------------

std::string PetBuyButton::GetUpgradeType() const {
    // An entry by itself does not make a pet owned: a pet saved at level 0 still counts as "buy",
    // and "upg" begins at level 1.
    const SavedPet saved = LoadSavedPet(petIndex);
    return !saved.hasEntry || saved.level <= 0 ? "buy" : "upg";
}

// Works out the price for the current level, sends the exchange and leaves the outcome to
// OnPurchasedWithHoney. A click during a running effect is dropped before the sound, so a second
// purchase cannot start until the first one has been shown.
void PetBuyButton::OnClickUseHoney() {
    if (GameStartDatas::isEffecting) return;
    AudioPlay_Manager::Btn_Click();
    auto commands = Parts().commands.Lock();
    if (!commands) return;
    auto spec = LocalDataManager::Load_SPEC_PET();
    const auto* row = spec ? spec->ContainsValue(petIndex) : nullptr;
    const int level = LoadSavedPet(petIndex).level;
    // The spend-honey event carries what this step really costs.
    const int price = row ? PetHoneyPrice(*row, LocalDataManager::Load_SPEC_PET_LEVEL().get(), level) : 0;
    commands->ExchangeHoney(price, petIndex, GetUpgradeType(),
                            [self = engine::WeakRef<PetBuyButton>(this)](const std::string& result, int pet) {
                                if (auto* button = self.Get()) button->OnPurchasedWithHoney(result, pet);
                            });
}

// Handles the answer codes "1" (bought), "0" (connection lost) and "-1" (on to the honey store);
// another code changes nothing. The pet comes from the answer and not from this button's petIndex.
void PetBuyButton::OnPurchasedWithHoney(const std::string& result, int32_t answeredPet) {
    auto popups = Parts().popups.Lock();
    if (result == "1") {
        if (auto* owner = popup.Get()) {
            // The effect starts first, and choosing the pet touches only the saved index and the
            // check marks, so it does not disturb the figure while the effect plays.
            owner->AfterBuyingPet(answeredPet);
            owner->SetPetUseIndexAndCheckBox(answeredPet);
        }
        RefreshTopBar();
    } else if (result == "0") {
        if (popups) popups->TurnOn(PopupType::ConnectLost, {}, true);
    } else if (result == "-1") {
        if (popups) popups->TurnOn(PopupType::HoneyStore, {}, true);
    }
}

// Takes no callback, unlike the honey exchange: the granted purchase reaches the popup through
// IPetProtocolEffects::PetPurchased.
void PetBuyButton::OnClickUseToken() {
    if (GameStartDatas::isEffecting) return;
    AudioPlay_Manager::Btn_Click();
    if (auto commands = Parts().commands.Lock()) commands->ExchangeTicket(petIndex, GetUpgradeType());
}

void PetBuyButton::OnClickFree() {
    if (GameStartDatas::isEffecting) return;
    AudioPlay_Manager::Btn_Click();
    if (IsOnline()) {
        // The trial of this panel's pet.
        if (auto commands = Parts().commands.Lock()) commands->ClaimFreeTrial(petIndex);
    } else if (auto popups = Parts().popups.Lock()) {
        popups->HideLoadingPopup(LoadingType::None);
        popups->TurnOn(PopupType::ConnectLost);
    }
}

void PetBuyButton::OnClickCheckBox() {
    AudioPlay_Manager::Btn_Click();
    // The popup has to decide, because ticking one pet clears the tick of the others.
    if (auto* owner = popup.Get()) owner->OnClickCheckBox(petIndex);
}

// ---- PopupFrimpoFriends ---------------------------------------------------------------

void PopupFrimpoFriends::OnEnterState(const std::any&) { Force_Start(); }

void PopupFrimpoFriends::OnReenterState(const std::any&) {
    // Back from the honey store or the connection-lost popup: what the
    // player owns may have changed meanwhile.
    for (int pet = 1; pet <= 3; ++pet) ResetUpgradePanel(pet);
    SetToggle();
    SetCheckBox();
}

// Prepares the popup for each opening. The carousel's x is not reset here, so a later opening
// finds the row where it was left; only the first build moves it to the pet in use.
void PopupFrimpoFriends::Force_Start() {
    carousel.leftArrow = carousel.rightArrow = false;
    carousel.buttonClickException = false;
    carousel.isSlide = true;
    if (built_) {
        for (int pet = 1; pet <= 3; ++pet) ResetUpgradePanel(pet);
        SetToggle();
        SetCheckBox();
    } else {
        SetFriendsItem();
    }
    coIndex = 0;
    // ShowArrows uses the classes -1, 0 and 1 and skips its work when the class is unchanged. -2
    // equals none of them, so the call below surely sets both arrows.
    arrowClass_ = -2;
    ShowArrows();
}

engine::GameObject* PopupFrimpoFriends::PanelOf(int pet) const {
    auto it = friendsItemDic.find(pet);
    return it == friendsItemDic.end() ? nullptr : it->second.Get();
}

engine::GameObject* PopupFrimpoFriends::FigureOf(int pet) const {
    auto it = frimpofriendsItemDic.find(pet);
    return it == frimpofriendsItemDic.end() ? nullptr : it->second.Get();
}

// Rounds the row's x to the nearest pet. With a gap of 2, x = -2.9 gives 1.45, rounded to 1, so
// pet 2; x = -3.1 gives 1.55, rounded to 2, so pet 3. The clamp keeps the result within 1 to 3
// even for an x beyond the ends.
int PopupFrimpoFriends::PetInTheMiddle() const {
    return std::clamp(static_cast<int>(std::lround(-carousel.x / PetCarousel::kGap)) + 1, 1, PetCarousel::kCount);
}

// Builds one panel per usable table row, fills it and moves the row to the pet in use. When the
// table is not loaded, built_ stays false: Update remains idle and the next entry tries again.
void PopupFrimpoFriends::SetFriendsItem() {
    auto spec = LocalDataManager::Load_SPEC_PET();
    if (!spec || !spec->SPEC_PET_ITEM_Dic) {
        Log::Warning("[Pets] The pet table is not loaded: the pets popup shows no pets.");
        return;
    }
    int slot = 0;
    for (const auto& row : *spec->SPEC_PET_ITEM_Dic) {
        if (!row) continue;
        if (row->p_idx < 1 || row->p_idx > PetCarousel::kCount) {
            Log::Warning("[Pets] The pet table names pet " + std::to_string(row->p_idx) + ", which has no figure.");
            continue;
        }
        if (slot >= PetCarousel::kCount) break;
        // The slot follows the table's order, while XForPet computes x from the pet number. The
        // two agree when the rows come as pets 1, 2, 3; a skipped row uses up no slot.
        engine::GameObject* panel = BuildPanel(slot++, *row);
        if (!panel) continue;
        engine::GameObject* figure = panel->FindInDescendants("Figure");
        friendsItemDic[row->p_idx] = panel;
        frimpofriendsItemDic[row->p_idx] = figure;
        if (figure) {
            // SetFriendsUI shows one figure child and hides none, so the others have to be
            // switched off first. ResetUpgradePanel keeps the same order.
            TurnOffAllPetEffect(*figure);
            SetFriendsUI(*panel, *figure, *row);
        }
    }
    built_ = true;
    // This has to come after the panels are filled, since SetFriendsUI sets the visibility of the
    // price buttons that are hidden here, and before SetToggle and the placing of the row, which
    // both read the index saved here.
    if (GameUtilsForWorldMap::IsTutorialCondition(1)) {
        LocalDataManager::Save_LOCAL_PET_USE_INDEX(1);
        if (auto tutorial = Parts().tutorial.Lock()) tutorial->TurnOn_TutorialPet_2();
        DeActiveButtonWhenTutorialStart();
    }
    SetToggle();
    SetCheckBox();
    carousel.x = PetCarousel::XForPet(LocalDataManager::Load_LOCAL_PET_USE_INDEX());
    // Guards against a saved index outside the row: 3 gives -4, the left end with the default
    // limits, while 5 would give -8 and is pulled back to -4. Index 0, no pet in use, shows the
    // first pet.
    carousel.x = std::clamp(carousel.x, carousel.LeftEnd(), carousel.rightLimit);
    PlaceRow();
}

void PopupFrimpoFriends::ResetUpgradePanel(int index) {
    engine::GameObject* panel = PanelOf(index);
    engine::GameObject* figure = FigureOf(index);
    auto spec = LocalDataManager::Load_SPEC_PET();
    const auto* row = spec ? spec->ContainsValue(index) : nullptr;
    if (!panel || !figure || !row) return;
    TurnOffAllPetEffect(*figure);
    SetFriendsUI(*panel, *figure, *row);
}

// Gathers the facts, lets DescribePetPanel decide and applies the result. The decisions belong in
// the rules; this method only maps view fields to objects.
void PopupFrimpoFriends::SetFriendsUI(engine::GameObject& panel, engine::GameObject& figure,
                                      const Network::spec_pet_m& row) {
    const int p = row.p_idx;
    // Held in a variable because facts.levels is a raw pointer that must stay valid until
    // DescribePetPanel has returned.
    auto levels = LocalDataManager::Load_SPEC_PET_LEVEL();
    PetFacts facts;
    facts.row = &row;
    facts.levels = levels.get();
    const SavedPet saved = LoadSavedPet(p);
    facts.hasEntry = saved.hasEntry;
    facts.level = saved.level;
    facts.onTrial = OnTrial(p);
    // GetLeftDay's count is raised by one for display, so a result of 0 reads as 1 day and 2 reads
    // as 3.
    facts.daysLeft = GameUtilsForWorldMap::GetLeftDay(saved.trialSeconds) + 1;
    const PetPanelView v = DescribePetPanel(facts);

    if (v.badge != PetPanelView::Badge::Keep) {
        Show(Find(&panel, "Text_level"), v.badge == PetPanelView::Badge::Show);
        Show(Find(&panel, "bg_level"), v.badge == PetPanelView::Badge::Show);
        SetText(&panel, "Text_level_no", v.levelNumber);
    }
    PlaceX(Find(&panel, "Text_upgrade"), v.labelX);
    PlaceX(Find(&panel, "Text_upgrade_large"), v.labelX);
    SetText(&panel, "Text_upgrade", v.smallLabel);
    SetText(&panel, "Text_upgrade_large", v.largeLabel);
    SetText(&panel, "Text_name", v.name);
    Show(Find(&panel, "Use"), v.useBox);
    Show(Find(&panel, "Btn_Free"), v.freeButton);
    Show(Find(&panel, "Text_Free"), v.freeText);
    if (v.freeText) SetText(&panel, "Text_Free", v.freeTextValue);
    engine::GameObject* honey = Find(&panel, "Btn_Honey");
    engine::GameObject* token = Find(&panel, "Btn_Token");
    Show(honey, v.honeyButton);
    Show(token, v.tokenButton);
    // The search starts at each button because both have a child called "Text_Price"; from the
    // panel, the two prices could not be told apart. An empty optional leaves the shown price
    // alone.
    if (v.honeyPrice) SetText(honey, "Text_Price", *v.honeyPrice);
    if (v.tokenPrice) SetText(token, "Text_Price", *v.tokenPrice);
    if (auto* button = panel.GetComponent<PetBuyButton>()) button->petIndex = p;
    Show(figure.FindInDescendants(v.figureChild), true);
    SetText(&panel, "Text_description", v.description);
}

void PopupFrimpoFriends::TurnOffAllPetEffect(engine::GameObject& figure) {
    for (engine::GameObject* child : figure.Children()) child->SetActive(false);
}

// Locks the buy buttons, swaps the figure for the effect and lets EffectEnds restore the panel
// later. It serves both a finished purchase and the ticking of a check box. A pet without a figure
// returns before the lock is taken.
void PopupFrimpoFriends::AfterBuyingPet(int index) {
    engine::GameObject* figure = FigureOf(index);
    if (!figure) return;
    GameStartDatas::isEffecting = true;
    // Each effect takes a new serial, by which its routine can tell on waking whether it is still
    // the latest one.
    const int serial = ++coIndex;
    TurnOffAllPetEffect(*figure);
    PlaySpawnCue(index);
    Show(figure->FindInDescendants("OpenOrLevelUp"), true);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(EffectEnds(engine::WeakRef<PopupFrimpoFriends>(this), serial, index));
}

// Static and given a weak reference, so that the routine does not rely on the popup outliving the
// wait. The arguments are taken by value and kept in the coroutine's frame.
engine::Routine PopupFrimpoFriends::EffectEnds(engine::WeakRef<PopupFrimpoFriends> self, int serial, int index) {
    co_await engine::WaitSeconds(PetRules::kEffectSeconds);
    // Released before the popup is looked up, so the buy buttons do not stay locked when the popup
    // is gone.
    GameStartDatas::isEffecting = false;
    auto* popup = self.Get();
    if (!popup || popup->coIndex != serial) co_return;
    if (engine::GameObject* figure = popup->FigureOf(index)) Show(figure->FindInDescendants("OpenOrLevelUp"), false);
    // Only now does the panel show the new level, price and figure. The top bar is refreshed after
    // that, which also covers token purchases, whose answer handler does not refresh it.
    popup->ResetUpgradePanel(index);
    RefreshTopBar();
}

void PopupFrimpoFriends::OnDisable() {
    // A hidden popup's routines stop: an effect cut short must not leave the
    // buy buttons locked, and its panel shows the pet as it is now.
    if (GameStartDatas::isEffecting) {
        GameStartDatas::isEffecting = false;
        for (auto& [pet, figure] : frimpofriendsItemDic)
            if (auto* f = figure.Get()) Show(f->FindInDescendants("OpenOrLevelUp"), false);
        for (int pet = 1; pet <= 3; ++pet) ResetUpgradePanel(pet);
    }
    carousel.leftArrow = carousel.rightArrow = false;
    carousel.buttonClickException = false;
    // Releases are read in TouchCheck, which runs from Update. A finger lifted while the popup is
    // hidden would otherwise remain marked as down at the next opening.
    std::fill(std::begin(carousel.fingerDown), std::end(carousel.fingerDown), false);
}

void PopupFrimpoFriends::SetPetUseIndexAndCheckBox(int index) {
    LocalDataManager::Save_LOCAL_PET_USE_INDEX(index);
    SetToggle();
    SetCheckBox();
}

// Makes the ticked pet the only one in use, or none when its own tick is removed. With pet 2 in
// use, a tap on pet 3 clears 2, sets 3, plays the effect and saves 3; a second tap on 3 clears it
// and saves 0 without an effect.
void PopupFrimpoFriends::OnClickCheckBox(int petIndex) {
    bool nowOn = false;
    for (auto& [pet, ref] : friendsItemDic) {
        auto* panel = ref.Get();
        auto* button = panel ? panel->GetComponent<PetBuyButton>() : nullptr;
        if (!button) continue;
        if (pet != petIndex) {
            button->toggle = false;
        } else {
            button->toggle = !button->toggle;
            nowOn = button->toggle;
        }
    }
    if (nowOn) AfterBuyingPet(petIndex);
    LocalDataManager::Save_LOCAL_PET_USE_INDEX(nowOn ? petIndex : 0);
    if (auto pets = LocalDataManager::Load_LOCAL_PET()) LocalDataManager::Save_LOCAL_PET(pets);
    SetCheckBox();
}

// Derives the toggles from the saved index. An index of 0 matches no panel, as the keys run from 1
// to 3, and so clears them all. Call it before SetCheckBox, which draws the marks from the toggles
// and does not read the save.
void PopupFrimpoFriends::SetToggle() {
    const int inUse = LocalDataManager::Load_LOCAL_PET_USE_INDEX();
    for (auto& [pet, ref] : friendsItemDic)
        if (auto* panel = ref.Get())
            if (auto* button = panel->GetComponent<PetBuyButton>()) button->toggle = pet == inUse;
}

void PopupFrimpoFriends::SetCheckBox() {
    for (auto& [pet, ref] : friendsItemDic)
        if (auto* panel = ref.Get())
            if (auto* button = panel->GetComponent<PetBuyButton>()) Show(Find(panel, "Icn_check"), button->toggle);
}

void PopupFrimpoFriends::DeActiveButtonWhenTutorialStart() {
    engine::GameObject* kathy = PanelOf(1);
    Show(Find(kathy, "Btn_Honey"), false);
    Show(Find(kathy, "Btn_Token"), false);
}

// Shows both price buttons outright, without asking DescribePetPanel. The next
// ResetUpgradePanel(1) sets them by the pet's state again.
void PopupFrimpoFriends::ActiveButtonWhenTutorialEnd() {
    engine::GameObject* kathy = PanelOf(1);
    Show(Find(kathy, "Btn_Honey"), true);
    Show(Find(kathy, "Btn_Token"), true);
}

void PopupFrimpoFriends::OnClickLeft() {
    // An ignored press must not start the routine, as it would end the exception window of the
    // press still in progress too early.
    if (!carousel.PressLeft()) return;
    StartRoutine(EndButtonException(engine::WeakRef<PopupFrimpoFriends>(this)));
}

void PopupFrimpoFriends::OnClickRight() {
    if (!carousel.PressRight()) return;
    StartRoutine(EndButtonException(engine::WeakRef<PopupFrimpoFriends>(this)));
}

engine::Routine PopupFrimpoFriends::EndButtonException(engine::WeakRef<PopupFrimpoFriends> self) {
    co_await engine::WaitSeconds(0.1);
    if (auto* popup = self.Get()) popup->carousel.EndButtonException();
}

void PopupFrimpoFriends::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Parts().popups.Lock()) popups->TurnOff(PopupType::FrimpoFriends, true);
}

void PopupFrimpoFriends::OnExitState() {
    // The flag is used up once: it is cleared before the level start is opened, so closing the
    // popup another time does not open it again.
    if (!GameStartDatas::isPopupDelayed) return;
    // The world map put its level start off for the pet tutorial.
    GameStartDatas::isPopupDelayed = false;
    auto user = LocalDataManager::Load_USER_INFO();
    // Without user info the first level is taken.
    const int32_t level = user ? user->gid : 1;
    if (GameMapVersionManager::CheckCurrentGameMapVersion(level)) {
        OpenLevelStart(level);
        return;
    }
    auto popups = Parts().popups.Lock();
    if (popups) popups->ShowLoadingPopup(LoadingType::None);
    // The level start opens whether or not the request succeeded, since the result is ignored. The
    // callback captures just the level and looks the popup manager up again, so it does not depend
    // on this popup still existing.
    Network::Protocol_m_json_game_map::Request(level, [level](bool) {
        if (auto popups = Parts().popups.Lock()) popups->HideLoadingPopup(LoadingType::None);
        OpenLevelStart(level);
    });
}

// ---- Per frame ------------------------------------------------------------------------

void PopupFrimpoFriends::Update() {
    if (!built_) return;
    // While the tutorial is showing, neither touches nor time move the row. PlaceRow still runs,
    // so scales and positions stay in step with carousel.x.
    if (!GameStartDatas::isPetTutorialShowing) {
        TouchCheck();
        // Touches are read first so that this frame's drag or release counts in this frame's Tick,
        // whose true result, coming to rest on a pet, gives the click.
        if (carousel.Tick(engine::Time::Current().DeltaTime())) AudioPlay_Manager::Btn_Click();
        ShowArrows();
    }
    PlaceRow();
}

void PopupFrimpoFriends::TouchCheck() {
    const engine::Input& input = engine::InputSystem::Current();
    auto* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    for (const engine::Touch& touch : input.Touches()) {
        // The finger id indexes src_ and carousel.fingerDown, which has five entries, so ids
        // outside 0 to 4 are skipped. Fingers 1 to 4 are tracked as down or up, but finger 0 alone
        // drives the row.
        if (touch.fingerId < 0 || touch.fingerId >= 5) continue;
        const size_t f = static_cast<size_t>(touch.fingerId);
        // Screen position to canvas pixels to world units, the unit the carousel works in. Without
        // a canvas the raw screen position is scaled instead.
        const engine::Vec2 p = (canvas ? canvas->ScreenToCanvas(touch.position) : touch.position) * (1.0f / kPixelsPerUnit);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                src_[f] = p;
                carousel.fingerDown[f] = true;
                if (f == 0) carousel.Begin();
                break;
            case engine::TouchPhase::Moved: {
                // Old minus new, matching MoveBy's x - step: a finger going from 1.0 to 1.3 gives
                // -0.3, a step that raises x. The stored point then advances, so each dx covers
                // one move and not the whole drag.
                const float dx = src_[f].x - p.x;
                src_[f] = p;
                if (f == 0) carousel.Drag(dx);
                break;
            }
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Cancelled:
                carousel.fingerDown[f] = false;
                if (f == 0) carousel.End();
                break;
            default: break;
        }
    }
}

void PopupFrimpoFriends::PlaceRow() {
    if (auto* row = content.Get())
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            const engine::Vec2 at = rect->AnchoredPosition();
            rect->SetAnchoredPosition({carousel.x * kPixelsPerUnit, at.y});
        }
    // Each panel scales by its distance from the middle; only the middle
    // one shows its board, use box and description.
    for (auto& [pet, ref] : friendsItemDic) {
        engine::GameObject* panel = ref.Get();
        if (!panel) continue;
        auto* rect = panel->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // The panel's own offset plus the row's x gives its distance from the middle. At x = -2
        // the panels at 0, 2 and 4 units lie 2, 0 and 2 away, so the second is in the middle.
        const float d = std::fabs(carousel.x + rect->AnchoredPosition().x / kPixelsPerUnit);
        const PetScale s = PetScale::For(d);
        panel->SetLocalScale(engine::Vec3{s.scale, s.scale, 1.0f});
        // The height goes to the Lift child, which carries all the visible parts, so the panel's
        // own anchored position stays as built and keeps serving for the distance above.
        if (auto* lift = panel->FindInDescendants("Lift"))
            if (auto* liftRect = lift->GetComponent<engine::RectTransform>())
                liftRect->SetAnchoredPosition({0.0f, s.y * kPixelsPerUnit});
        // A scale of 0 cannot be undone for a tap's hit test (every point
        // would land inside the folded board); a thousandth hides it as well.
        const float info = std::max(s.info, 0.001f);
        for (const char* name : {"Friend_info", "Use", "Description_Root"})
            if (auto* part = panel->FindInDescendants(name)) part->SetLocalScale(engine::Vec3{info, info, 1.0f});
    }
}

void PopupFrimpoFriends::ShowArrows() {
    const bool showLeft = carousel.ShowsLeftArrow();
    const bool showRight = carousel.ShowsRightArrow();
    // -1 is the right end (left arrow hidden), 1 the left end, 0 in between. With the default
    // limits, x = 0 gives -1, x = -2 gives 0 and x = -4 gives 1. The objects are touched only when
    // the class changes.
    const int positionClass = !showLeft ? -1 : (!showRight ? 1 : 0);
    if (positionClass == arrowClass_) return;
    arrowClass_ = positionClass;
    prevDir = positionClass;
    Show(left.Get(), showLeft);
    Show(right.Get(), showRight);
}

// ---- The template -----------------------------------------------------------------------

namespace {

using Kit = PopupTemplateKit;

engine::GameObject* Element(engine::GameObject& parent, const char* name, engine::Vec2 at, engine::Vec2 size) {
    auto* object = parent.CreateChild(name);
    object->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, at, size);
    return object;
}

struct FigureArt {
    const char* sprite;
    engine::Vec2 size;
};
FigureArt ArtOf(int pet) {
    switch (pet) {
        case 1: return {"Kanggaroo_Kathy", {160.0f, 190.0f}};
        case 2: return {"Turtle_Oscar", {200.0f, 153.0f}};
        // Stands for pet 3, since SetFriendsItem lets only 1 to 3 through.
        default: return {"Owl_Set", {150.0f, 180.0f}};
    }
}

// The figure: one child per level and the purchase effect.
void BuildFigure(engine::GameObject& figure, int pet) {
    const FigureArt art = ArtOf(pet);
    for (int lv = 0; lv <= 3; ++lv) {
        auto* level = Element(figure, kLevelNames[lv], {0.0f, 0.0f}, {0.0f, 0.0f});
        // Levels 0 and 1 keep the plain size, level 2 grows to 1.08 and level 3 to 1.16. The max
        // stops the locked figure from shrinking below 1.
        const float grow = 1.0f + 0.08f * static_cast<float>(std::max(0, lv - 1));
        auto* image = Kit::Image(*level, "Img_Pet", art.sprite, {0.0f, 0.0f}, art.size * grow);
        // Pictures do not take raycasts here or on the buttons below, so a tap goes to the button
        // and not to the art lying over it.
        image->SetRaycastTarget(false);
        if (lv == 0) {
            image->SetColor({0.25f, 0.22f, 0.2f, 1.0f});
            Kit::Image(*level, "Img_Lock", "Icon_Lock", {0.0f, 0.0f}, {64.0f, 64.0f})->SetRaycastTarget(false);
        }
    }
    auto* effect = Element(figure, "OpenOrLevelUp", {0.0f, 0.0f}, {0.0f, 0.0f});
    Kit::Image(*effect, "Img_Glow", "Eff_Levelball_open", {0.0f, 0.0f}, {260.0f, 260.0f})->SetRaycastTarget(false);
    Kit::Image(*effect, "Img_Pet", art.sprite, {0.0f, 0.0f}, art.size * 1.1f)->SetRaycastTarget(false);
}

engine::Button* PriceButton(engine::GameObject& parent, const char* name, const char* sprite, const char* icon,
                            engine::Vec2 at) {
    auto* button = Kit::TextButton(parent, name, sprite, "", at, {220.0f, 84.0f});
    Kit::Image(*button->GetGameObject(), "Img_Icon", icon, {-60.0f, 0.0f}, {48.0f, 48.0f})->SetRaycastTarget(false);
    auto* price = Kit::BodyText(*button->GetGameObject(), "Text_Price", "", {22.0f, 0.0f}, {130.0f, 60.0f}, 34);
    Kit::StyleLabel(*price, 34);
    return button;
}

}  // namespace

// Creates the objects of one panel with empty texts; SetFriendsUI fills them by the names given
// here. Slot n sits n gaps to the right of the row's origin. Returns null when the row object is
// gone.
engine::GameObject* PopupFrimpoFriends::BuildPanel(int slot, const Network::spec_pet_m& row) {
    engine::GameObject* row0 = content.Get();
    if (!row0) return nullptr;
    const int pet = row.p_idx;
    auto* panel = Element(*row0, ("Friend_" + std::to_string(pet)).c_str(),
                          {PetCarousel::kGap * kPixelsPerUnit * static_cast<float>(slot), 0.0f}, {560.0f, 760.0f});
    auto* buy = panel->AddComponent<PetBuyButton>();
    buy->petIndex = pet;
    buy->popup = engine::WeakRef<PopupFrimpoFriends>(this);

    auto* lift = Element(*panel, "Lift", {0.0f, 0.0f}, {560.0f, 760.0f});
    auto* figure = Element(*lift, "Figure", {0.0f, -10.0f}, {200.0f, 220.0f});
    BuildFigure(*figure, pet);
    auto* name = Kit::BodyText(*lift, "Text_name", "", {0.0f, 150.0f}, {400.0f, 56.0f}, 40);
    Kit::StyleLabel(*name, 40);

    // PlaceRow folds Friend_info, Use and Description_Root by name. A new part that should vanish
    // on side panels belongs under one of them; anything directly under Lift, like the name, stays
    // visible.
    auto* info = Element(*lift, "Friend_info", {0.0f, -190.0f}, {560.0f, 200.0f});
    auto* upgrade = Element(*info, "Upgrade", {0.0f, 0.0f}, {560.0f, 200.0f});
    Kit::Image(*upgrade, "bg_level", "UI_Button_Round_Orange", {-150.0f, 30.0f}, {76.0f, 76.0f})->SetRaycastTarget(false);
    auto* lvText = Kit::BodyText(*upgrade, "Text_level", "Lv", {-150.0f, 50.0f}, {70.0f, 28.0f}, 20);
    Kit::StyleLabel(*lvText, 20);
    auto* lvNo = Kit::BodyText(*upgrade, "Text_level_no", "", {-150.0f, 22.0f}, {70.0f, 40.0f}, 32);
    Kit::StyleLabel(*lvNo, 32);
    Kit::BodyText(*upgrade, "Text_upgrade", "", {0.0f, 30.0f}, {300.0f, 50.0f}, 36);
    Kit::BodyText(*upgrade, "Text_upgrade_large", "", {0.0f, 30.0f}, {420.0f, 60.0f}, 46);
    auto* honey = PriceButton(*upgrade, "Btn_Honey", Kit::kOrangeButton, "Icon_Honey", {-125.0f, -50.0f});
    auto* token = PriceButton(*upgrade, "Btn_Token", Kit::kBlueButton, "Icon_Token", {125.0f, -50.0f});
    auto* free = Kit::TextButton(*upgrade, "Btn_Free", Kit::kGreenButton, "FREE", {0.0f, -50.0f}, {240.0f, 84.0f});
    Kit::BodyText(*upgrade, "Text_Free", "", {0.0f, -50.0f}, {400.0f, 56.0f}, 36);

    auto* description = Element(*lift, "Description_Root", {0.0f, -320.0f}, {500.0f, 80.0f});
    Kit::BodyText(*description, "Text_description", "", {0.0f, 0.0f}, {500.0f, 80.0f}, 24);

    auto* use = Kit::TextButton(*lift, "Use", Kit::kCheckBoxSprite, "", {-40.0f, -420.0f}, {56.0f, 56.0f});
    Kit::Image(*use->GetGameObject(), "Icn_check", Kit::kCheckMarkSprite, {0.0f, 4.0f}, {52.0f, 52.0f})
        ->SetRaycastTarget(false);
    auto* useLabel = Kit::BodyText(*use->GetGameObject(), "Text_use", "Use", {70.0f, 0.0f}, {90.0f, 44.0f}, 30);
    (void)useLabel;

    // The raw pointer holds because the buttons are descendants of the panel that owns the
    // PetBuyButton. The link back to the popup is a weak reference, checked at each use.
    honey->OnClick().Subscribe([buy] { buy->OnClickUseHoney(); });
    token->OnClick().Subscribe([buy] { buy->OnClickUseToken(); });
    free->OnClick().Subscribe([buy] { buy->OnClickFree(); });
    use->OnClick().Subscribe([buy] { buy->OnClickCheckBox(); });
    return panel;
}

// Builds the frame, the empty row and the arrow and close buttons. The pet panels are left to
// SetFriendsItem, because they depend on the pet table, which is read when the popup is entered.
void PopupFrimpoFriends::BuildTemplate(engine::GameObject& root) {
    constexpr engine::Vec2 kPanelSize{600.0f, 860.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize, {0.0f, -20.0f});
    auto* popup = root.AddComponent<PopupFrimpoFriends>();
    Kit::Title(*panel, "Frimpo Friends");
    auto* row = Element(*panel, "content", {0.0f, 110.0f}, {0.0f, 0.0f});
    popup->content = row;
    auto* left = Kit::TextButton(*panel, "Btn_Left", Kit::kOrangeButton, "<", {-250.0f, 100.0f}, {70.0f, 90.0f});
    auto* right = Kit::TextButton(*panel, "Btn_Right", Kit::kOrangeButton, ">", {250.0f, 100.0f}, {70.0f, 90.0f});
    popup->left = left->GetGameObject();
    popup->right = right->GetGameObject();
    auto* close = Kit::CloseButton(*panel, kPanelSize);
    left->OnClick().Subscribe([popup] { popup->OnClickLeft(); });
    right->OnClick().Subscribe([popup] { popup->OnClickRight(); });
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2
