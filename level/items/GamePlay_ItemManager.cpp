/*
 * Turns taps on the five booster buttons into play, and grants bought or given moves and guide
 * lines. A tap goes to Use, which asks Decide whether to refuse, cancel, open the buy box or spend
 * one from the saved LOCAL_INFO record and drive the launcher, the effects or the play state.
 * Rainbow, fireball and hammer stay refundable until the ball is shot or a bubble is hit, while
 * long guide and swatter are final at once. A bought booster comes back through Item_Buy_Result,
 * which can re-enter Use. Wire must run before Force_Start, which takes the board objects, unlocks
 * the buttons and raises run_, the number that the delayed swatter, character and guide-line
 * routines compare before acting.
 */
#include "level/items/GamePlay_ItemManager.h"

#include "level/services/LevelParts.h"

#include <limits>
#include <string>
#include <utility>

#include "app/settings/PoolUtils.h"
#include "app/settings/Preference_Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/combo/GamePlay_ComboManager.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/launcher/GamePlay_AimLine.h"
#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/obstacles/ObstacleProtocol.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Pool.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "level/boss/QueenAnimation_Manager.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/layout/Item_Setting.h"
#include "level/main/GamePlay_Main.h"
#include "level/obstacles/ObstacleBase.h"
#include "level/play/LevelNumbers.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelEvents.h"
#include "level/services/PlayBoard.h"

namespace FZ2 {

namespace {

using Tarnwick::LocalData::LocalDataManager;
using D = GamePlayDatas;
using Voxtel::Util::Log;

// The id that marks a bought five-moves good in Item_Buy_Result. AddMoreMoveItem also reports
// under it, whatever number of moves it adds.
constexpr int kPlusFiveItemId = 11;
// The stages whose tutorial teaches each booster (and hands one out).
constexpr int kRainbowStage = 6, kLongGuideStage = 12, kHammerStage = 22, kSwatterStage = 8, kFireballStage = 26;

engine::Pool& Ingame() { return PoolUtils::GetIngamePool(); }

// Accepts null and calls SetActive only on a real change, so callers may repeat it without testing
// the object or its state first.
void Show(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// unlock(id): the SPEC_ITEM row's unlock level; a row that is missing or
// whose level is not a number keeps the booster locked by level (the
// fireball's row 13 counts as 0 when the table has none).
int UnlockLevel(int itemId) {
    // row points into the table held by this local, so the table has to stay in scope until the
    // level has been parsed.
    auto table = LocalDataManager::Load_SPEC_ITEM();
    const Tarnwick::LocalData::SPEC_ITEM_ITEM* row = nullptr;
    if (table && table->SPEC_ITEM_Dic)
        if (const auto* entry = table->SPEC_ITEM_Dic->Find(itemId); entry && entry->has_value()) row = &**entry;
    // Callers test level >= result, so the largest int is a level that is not reached. The 0 for
    // id 13 covers a missing row only: a row 13 with an unreadable level still ends in the warning
    // below and stays locked.
    if (!row) return itemId == 13 ? 0 : std::numeric_limits<int>::max();
    if (auto level = row->unlock_level ? LevelNumbers::TryParseInt(*row->unlock_level) : std::nullopt) return *level;
    Log::Warning("SPEC_ITEM " + std::to_string(itemId) + " has no readable unlock level; the booster stays locked by level");
    return std::numeric_limits<int>::max();
}

bool Seen(int stage) { return Preference_Manager::GetTutorialView(stage); }

// Returns a pointer into the record, so Count, Spend and Refund all work on the same field; it is
// valid only while the record lives. The item_1 to item_5 fields are numbered differently from the
// ids in ItemIdOf: the rainbow is item_1 here but id 9 there.
int* CountField(Tarnwick::LocalData::LOCAL_INFO& info, GamePlay_ItemManager::Booster booster) {
    using B = GamePlay_ItemManager::Booster;
    switch (booster) {
        case B::Rainbow: return &info.item_1;
        case B::LongGuide: return &info.item_2;
        case B::Hammer: return &info.item_3;
        case B::Swatter: return &info.item_4;
        case B::Fireball: return &info.item_5;
    }
    // Reached only for a value outside the five boosters; callers test for null and then count 0
    // or change nothing.
    return nullptr;
}

// The kinds the hammer leaves alone. RaiseHammerTargets and Play_Hammer both ask it, so the
// bubbles brought forward and the ones a tap can hit follow the same rule. The range test depends
// on the order of BubbleType: a kind inserted between Q1 and D1 becomes spared as well.
bool IsHammerSpared(BubbleType kind) {
    const int k = ToInt(kind);
    return (k >= ToInt(BubbleType::Q1) && k <= ToInt(BubbleType::D1)) || kind == BubbleType::T1 || kind == BubbleType::T3;
}

// Also a range over the order of BubbleType, ends included; LowerHammerTargets uses it to choose
// depth 0.
bool IsPlainColour(BubbleType kind) {
    const int k = ToInt(kind);
    return k >= ToInt(BubbleType::Green_Bubble) && k <= ToInt(BubbleType::Yellow_Bubble);
}

}  // namespace

// ---- Names --------------------------------------------------------------------------------

const char* GamePlay_ItemManager::ModeOf(Booster booster) {
    // These strings are handed to the button's Item_Setting and to the buy box as the booster's
    // mode, so they are keys and not display text.
    switch (booster) {
        case Booster::Rainbow: return "Rainbow";
        case Booster::LongGuide: return "LongGuide";
        case Booster::Hammer: return "Hammer";
        case Booster::Swatter: return "Swatter";
        case Booster::Fireball: return "Fireball";
    }
    return "";
}

// The same ids appear as literals in SetUnlocks, FindObstacle_SwatterSetting and the switch of
// Item_Buy_Result, so a changed id has to be changed there too.
int GamePlay_ItemManager::ItemIdOf(Booster booster) {
    switch (booster) {
        case Booster::Rainbow: return 9;
        case Booster::LongGuide: return 7;
        case Booster::Hammer: return 8;
        case Booster::Swatter: return 10;
        case Booster::Fireball: return 13;
    }
    return 0;
}

// Names of the child objects that SettingOf looks for under Item_Port_Set. If a scene object is
// named differently, the lookup gives null and that button gets neither its lock state nor its
// count.
const char* GamePlay_ItemManager::ButtonNameOf(Booster booster) {
    switch (booster) {
        case Booster::Rainbow: return "Item_Rainbow";
        case Booster::LongGuide: return "Item_LongGuide";
        case Booster::Hammer: return "Item_Hammer";
        case Booster::Swatter: return "Item_Swatter";
        case Booster::Fireball: return "Item_Fireball";
    }
    return "";
}

// Counts without an effect of their own share the five-moves one: 7 moves would show
// Eff_Plus5bubble, while AddMovesNow still adds 7.
const char* GamePlay_ItemManager::PlusEffectTemplate(int moveCnt) {
    switch (moveCnt) {
        case 2: return "Eff_Plus2bubble";
        case 3: return "Eff_Plus3bubble";
        case 15: return "Eff_Plus15bubble";
        default: return "Eff_Plus5bubble";
    }
}

// Reads the saved record at each call and keeps no copy, so a Spend, a Refund or a purchase shows
// up at once. A missing record counts as 0, which makes Decide offer the buy box.
int GamePlay_ItemManager::Count(Booster booster) {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info) return 0;
    const int* field = CountField(*info, booster);
    return field ? *field : 0;
}

// ---- Level start --------------------------------------------------------------------------

void GamePlay_ItemManager::Wire(const LevelParts& parts) {
    // The first five collaborators are required and the others are optional links. Both kinds are
    // locked and tested for null where they are used, so a missing one drops only its own part of
    // an action.
    constexpr const char* self = "GamePlay_ItemManager";
    _gameClearManager = Wiring::Require(parts.clear, self, "clear manager");
    _gamePlayEffectManager = Wiring::Require(parts.effects, self, "effect manager");
    _gamePlayScoreManager = Wiring::Require(parts.score, self, "score manager");
    _gamePlayMain = Wiring::Require(parts.main, self, "main component");
    _ingamePopupItem = Wiring::Require(parts.popupItem, self, "item box");
    _gamePlayShootManager.Wire(parts.shootManager, self, "shot queue");
    _gamePlayDestroyBubble.Wire(parts.destroyBubble, self, "pop component");
    _gamePlayBubbleSetter.Wire(parts.setter, self, "field builder");
    _gamePlayComboManager.Wire(parts.comboManager, self, "combo ladder");
    _tutorialManager.Wire(parts.tutorial, self, "tutorial manager");
    _playBoard.Wire(parts.board, self, "board link");
    _gameDataReport.Wire(parts.report, self, "game-data report");
}

// The board's objects this run uses (the launcher's aim line and top, the
// obstacles' parent) and the camera.
void GamePlay_ItemManager::TakeBoardObjects() {
    // Depends on the links set by Wire. When one of these two is absent, the references taken
    // earlier are left as they are.
    if (auto shoot = _gamePlayShootManager.Lock()) {
        gamePlay_AimLine = shoot->gamePlay_AimLine;
        gamePlay_Canon_Top = shoot->gamePlay_Canon_Top;
    }
    if (auto destroy = _gamePlayDestroyBubble.Lock()) Obstacle_Set = destroy->Obstacle_Set;
    // Held weakly; Play_Hammer asks for the main camera again when this one is gone.
    _camera = engine::WeakRef<engine::Camera>(engine::Camera::Main());
}

void GamePlay_ItemManager::Force_Start() {
    // Raised before anything else, so a swatter, character or guide-line routine still waiting
    // from the previous start finds another number and leaves the new level alone.
    ++run_;
    tutorialDone_ = false;
    // Has to come before the aim line is reset below, because it fills gamePlay_AimLine.
    TakeBoardObjects();
    if (auto* line = gamePlay_AimLine.Get()) {
        line->m_iMaxDotsCount = kNormalGuideDots;
        line->isLongGuideLine = false;
    }
    Show(Hammer_BlackBG.Get(), false);
    // A level can be restarted while the hammer is chosen; this puts back any bubbles still raised
    // and empties the lists. With nothing raised it does nothing.
    LowerHammerTargets();
    if (auto box = _ingamePopupItem.lock()) {
        box->SetTopUIText();
        box->Init(true);
    }
    // Unlocks come before the counts, because SetItemCountText skips locked boosters. The swatter
    // is still locked at this point and gets its count later, from FindObstacle_SwatterSetting.
    SetUnlocks();
    SetItemCountText();
    // Clears the choices without a refund. A booster that should go back to the player has to be
    // cancelled before this runs, while its refundable_ entry is still set.
    isUsingFireball = isUsingRainbow = isUsingLongGuide = isUsingHammer = isUsingSwatter = false;
    refundable_.fill(false);
}

// Searches by name at each call and gives null when the set, the button or its component is
// missing, so callers have to test the result.
Item_Setting* GamePlay_ItemManager::SettingOf(Booster booster) const {
    engine::GameObject* set = Item_Port_Set.Get();
    engine::GameObject* button = set ? set->FindChild(ButtonNameOf(booster)) : nullptr;
    return button ? button->GetComponent<Item_Setting>() : nullptr;
}

// Keeps the flag that Decide reads and the look of the button in step. Setting an isAvailable_
// flag directly changes only what Decide allows, not what the button shows.
void GamePlay_ItemManager::SetAvailable(Booster booster, bool unlocked) {
    switch (booster) {
        case Booster::Rainbow: isAvailable_Rainbow = unlocked; break;
        case Booster::LongGuide: isAvailable_LongGuide = unlocked; break;
        case Booster::Hammer: isAvailable_Hammer = unlocked; break;
        case Booster::Swatter: isAvailable_Swatter = unlocked; break;
        case Booster::Fireball: isAvailable_Fireball = unlocked; break;
    }
    if (Item_Setting* setting = SettingOf(booster)) setting->Force_Start(unlocked, ModeOf(booster));
}

bool GamePlay_ItemManager::IsAvailable(Booster booster) const {
    switch (booster) {
        case Booster::Rainbow: return isAvailable_Rainbow;
        case Booster::LongGuide: return isAvailable_LongGuide;
        case Booster::Hammer: return isAvailable_Hammer;
        case Booster::Swatter: return isAvailable_Swatter;
        case Booster::Fireball: return isAvailable_Fireball;
    }
    // A value outside the five counts as locked, so Decide refuses it.
    return false;
}

void GamePlay_ItemManager::SetItemCountText() {
    for (Booster b : {Booster::Rainbow, Booster::LongGuide, Booster::Hammer, Booster::Swatter, Booster::Fireball}) {
        if (!IsAvailable(b)) continue;
        if (Item_Setting* setting = SettingOf(b)) setting->ShowCount(Count(b));
    }
}

// A booster is unlocked once its tutorial was seen or from its table's
// unlock level on (the rainbow one level before it), so the tutorial that
// hands a booster out and asks for a tap on it never meets a locked button.
// The swatter follows the player's reached level (the one-second swatter
// routine), not the level being played.
void GamePlay_ItemManager::SetUnlocks() {
    const int level = D::currentPlayLevel;
    // With an unlock level of 7 in the table, the rainbow opens from level 6, the stage whose
    // tutorial teaches it. For a locked row the largest int minus one is still out of reach.
    SetAvailable(Booster::Rainbow, Seen(kRainbowStage) || level >= UnlockLevel(9) - 1);
    SetAvailable(Booster::LongGuide, Seen(kLongGuideStage) || level >= UnlockLevel(7));
    SetAvailable(Booster::Hammer, Seen(kHammerStage) || level >= UnlockLevel(8));
    // Locked here whatever the player has reached; FindObstacle_SwatterSetting opens it
    // afterwards.
    SetAvailable(Booster::Swatter, false);
    SetAvailable(Booster::Fireball, Seen(kFireballStage) || level >= UnlockLevel(13));
}

// The order matters: SetUnlocks locks the swatter, so the second call has to follow it or the
// swatter would stay locked after a refresh.
void GamePlay_ItemManager::RefreshUnlocks() {
    SetUnlocks();
    FindObstacle_SwatterSetting();
}

// Ends by writing the counts of every unlocked booster, so callers need no SetItemCountText of
// their own after it.
void GamePlay_ItemManager::FindObstacle_SwatterSetting() {
    const int reached = Play::PlayerLevel();
    SetAvailable(Booster::Swatter, Seen(kSwatterStage) || reached >= UnlockLevel(10));
    SetItemCountText();
}

// ---- Conditions ---------------------------------------------------------------------------

int GamePlay_ItemManager::MovesLeft() const {
    // Without the shot queue there are 0 moves, and Decide then refuses every booster.
    auto shoot = _gamePlayShootManager.Lock();
    return shoot ? shoot->MovesLeft() : 0;
}

bool GamePlay_ItemManager::GoalOpen() const {
    auto clear = _gameClearManager.lock();
    // Pieces counted in FloatingCollect_Count are taken off first: with 3 in BeforeCollect_Count
    // and 2 floating, one is still open, and with 3 floating the goal counts as closed. Without a
    // clear manager it is closed too.
    return clear && clear->BeforeCollect_Count - clear->FloatingCollect_Count >= 1;
}

bool GamePlay_ItemManager::BelowOneStar() const {
    auto score = _gamePlayScoreManager.lock();
    // A strict comparison, so a score equal to score_A is no longer below. Only the rainbow and
    // the fireball use this: they stay useful for points after the goal has closed.
    return score && static_cast<float>(score->Current_Score) < score->score_A;
}

// While this is true Decide refuses each of the five boosters, and with it a tap meant to cancel
// one.
bool GamePlay_ItemManager::StinkBug() const {
    auto destroy = _gamePlayDestroyBubble.Lock();
    return destroy && destroy->isStinkBug;
}

std::shared_ptr<ITutorial_Manager> GamePlay_ItemManager::TutorialShowing() const {
    // tutorialDone_ is set once the player has answered the tutorial. From then on this returns
    // null even if isTutorialViewing is still true, so a later tap does not answer the same step
    // again. Force_Start clears it.
    if (tutorialDone_) return nullptr;
    auto tutorial = _tutorialManager.Lock();
    return tutorial && tutorial->isTutorialViewing ? tutorial : nullptr;
}

// Judges a tap without changing anything; Use acts on the answer. The order of the tests inside
// each case is part of the rule, because a Cancel placed after a failing test would never be
// reached.
GamePlay_ItemManager::Tap GamePlay_ItemManager::Decide(Booster booster) const {
    auto shoot = _gamePlayShootManager.Lock();
    Bubble* ready = shoot ? shoot->mReadyBubble.Get() : nullptr;
    const bool readyState = D::IsState(D::STATE_READY);
    // Two kinds of loaded ball that neither the rainbow nor the fireball may replace.
    auto special = [](const Bubble* b) {
        return b && (b->CurrentBubbleType == BubbleType::M1 || b->CurrentBubbleType == BubbleType::FeatherBall);
    };
    const Tap buyOrUse = Count(booster) > 0 ? Tap::Use : Tap::Buy;
    // Comes before the Cancel answers, so with no moves left a tap on the button cannot put a
    // booster back either. The CancelItem methods do not have this limit when called directly.
    if (MovesLeft() <= 0 || !IsAvailable(booster)) return Tap::Refused;
    switch (booster) {
        case Booster::Rainbow:
            if (StinkBug() || !ready || special(ready) || !readyState || isUsingFireball) return Tap::Refused;
            // Asked before the goal test, so a chosen rainbow can still be put back after the goal
            // has closed and the star score is reached.
            if (isUsingRainbow) return Tap::Cancel;
            if (!GoalOpen() && !BelowOneStar()) return Tap::Refused;
            return buyOrUse;
        case Booster::Fireball:
            if (special(ready) || !readyState || StinkBug()) return Tap::Refused;
            if (shoot && shoot->beforeReadyBubble && shoot->beforeReadyBubble.Get() == ready) return Tap::Refused;
            if (isUsingRainbow) return Tap::Refused;
            if (isUsingFireball) return Tap::Cancel;
            if (!GoalOpen() && !BelowOneStar()) return Tap::Refused;
            return buyOrUse;
        case Booster::Hammer:
            if (StinkBug() || isUsingFireball || isUsingRainbow) return Tap::Refused;
            // Has to precede the ready-state test below: choosing the hammer moved the game to
            // STATE_HAMMER, so the other order would refuse the second tap that puts it back.
            if (isUsingHammer) return Tap::Cancel;
            if (!readyState || !GoalOpen() || D::isCollisioning) return Tap::Refused;
            return buyOrUse;
        case Booster::LongGuide:
            // A second tap is refused and not treated as a cancel, because the long guide has no
            // refund.
            if (StinkBug() || !readyState || !GoalOpen() || isUsingLongGuide) return Tap::Refused;
            return buyOrUse;
        case Booster::Swatter:
            // The only booster that may also be used in STATE_TUTORIAL; the others need
            // STATE_READY to be chosen.
            if (StinkBug() || !(readyState || D::IsState(D::STATE_TUTORIAL)) || isUsingSwatter || !GoalOpen())
                return Tap::Refused;
            return buyOrUse;
    }
    return Tap::Refused;
}

// ---- Use ------------------------------------------------------------------------------------

void GamePlay_ItemManager::UseItem_Rainbow() { Use(Booster::Rainbow); }
void GamePlay_ItemManager::UseItem_LongGuide() { Use(Booster::LongGuide); }
void GamePlay_ItemManager::UseItem_Hammer() { Use(Booster::Hammer); }
void GamePlay_ItemManager::UseItem_Swatter() { Use(Booster::Swatter); }
void GamePlay_ItemManager::UseItem_Fireball() { Use(Booster::Fireball); }

// Does not test for a positive count itself. Use calls it only after Decide answered Use, which
// needs a count of at least 1.
void GamePlay_ItemManager::Spend(Booster booster) {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info) return;
    if (int* field = CountField(*info, booster)) *field -= 1;
    LocalDataManager::Save_LOCAL_INFO(info, false);
}

// Adds one back without knowing whether one was spent. Callers clear the booster's refundable_
// entry first, so one Spend gives at most one Refund.
void GamePlay_ItemManager::Refund(Booster booster) {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info) return;
    if (int* field = CountField(*info, booster)) *field += 1;
    LocalDataManager::Save_LOCAL_INFO(info, false);
}

void GamePlay_ItemManager::Report(int itemId) const {
    if (auto report = _gameDataReport.Lock())
        report->RequestWhenItemUse(std::to_string(D::currentPlayLevel), std::to_string(itemId), "1");
}

// The analytics event marks a booster that is really used up. Long guide and swatter send it at
// the tap and the hammer at the hit, and BoosterBallShot sends its own for the two balls. A
// cancelled booster therefore sends none, although Report went out when it was chosen.
void GamePlay_ItemManager::FireUsed(const std::string& name) const {
    auto shoot = _gamePlayShootManager.Lock();
    Play::FireAnalytics(GameEvent::InGameBoosterUsedEvent(shoot ? shoot->ballCount : 0, name));
}

// The path of each button tap. Nothing is spent before the Buy branch has been passed, so a
// refused tap or an opened buy box leaves the counts as they were.
void GamePlay_ItemManager::Use(Booster booster) {
    const Tap tap = Decide(booster);
    if (tap == Tap::Refused) return;
    if (tap == Tap::Cancel) {
        // Decide answers Cancel for these three only; long guide and swatter cannot be taken back.
        if (booster == Booster::Rainbow) CancelItem_Rainbow();
        if (booster == Booster::Fireball) CancelItem_Fireball();
        if (booster == Booster::Hammer) CancelItem_Hammer();
        return;
    }
    // The tutorial steps that a tap on the button answers, whether it uses
    // the booster or opens the box.
    if (booster == Booster::Hammer && D::currentPlayLevel == kHammerStage)
        if (auto tutorial = TutorialShowing()) tutorial->Tutorial22_HammerSelected();
    if (booster == Booster::LongGuide && D::currentPlayLevel == kLongGuideStage)
        if (auto tutorial = TutorialShowing()) {
            tutorial->Click_OK_BT();
            tutorialDone_ = true;
        }
    // Stops here with nothing spent. If the purchase succeeds, Item_Buy_Result uses the booster
    // through a fresh call, except for the swatter, which waits for another tap.
    if (tap == Tap::Buy) {
        if (auto box = _ingamePopupItem.lock()) box->Popup_Buy_Item(ModeOf(booster));
        return;
    }

    auto shoot = _gamePlayShootManager.Lock();
    auto effects = _gamePlayEffectManager.lock();
    // The enum value is the index into refundable_, so the values of Booster have to stay within
    // its size.
    const size_t index = static_cast<size_t>(booster);
    switch (booster) {
        case Booster::Rainbow: {
            CharacterFinale();
            AudioPlay_Manager::InGame_Play_Item_Rainbow();
            Spend(booster);
            Report(ItemIdOf(booster));
            // Follows Spend, so the button shows the count after this use: with 3 saved it now
            // reads 2.
            SetItemCountText();
            isUsingRainbow = true;
            // From here until the shot, CancelItem_Rainbow can give the booster back;
            // BoosterBallShot ends that.
            refundable_[index] = true;
            if (shoot) {
                // On the last move the queue is prepared before the loaded ball turns into the
                // rainbow. CancelItem_Rainbow has a matching branch for one move, which drops
                // mChangeBubble again.
                if (MovesLeft() <= 1) shoot->ReadyBubble_LastRainBow_ForItemUse();
                shoot->MakeRainbowBall();
            }
            if (effects) {
                effects->RainBow_Item_BT_Using();
                effects->RainBowBubble_Effect_Spawn();
            }
            break;
        }
        case Booster::Fireball: {
            CharacterFinale();
            AudioPlay_Manager::InGame_Play_Item_Fireball();
            Spend(booster);
            Report(ItemIdOf(booster));
            SetItemCountText();
            // Level 26 and later; 26 is the stage whose tutorial teaches the fireball.
            if (D::currentPlayLevel > 25)
                if (auto tutorial = TutorialShowing()) tutorial->Popup_Close_Tutorial26();
            isUsingFireball = true;
            refundable_[index] = true;
            if (shoot) {
                if (MovesLeft() <= 1) shoot->ReadyBubble_LastRainBow();
                shoot->MakeFireBall();
            }
            if (effects) {
                effects->FireBall_Item_BT_Using();
                effects->FireBubble_Effect_Spawn();
            }
            break;
        }
        case Booster::Hammer: {
            AudioPlay_Manager::InGame_Play_Item_Hammer();
            Show(Hammer_BlackBG.Get(), true);
            isUsingHammer = true;
            refundable_[index] = true;
            Spend(booster);
            SetItemCountText();
            Report(ItemIdOf(booster));
            // Leaving STATE_READY also blocks the other four boosters in Decide while a target is
            // being picked. CancelItem_Hammer sets the ready state again.
            D::SetState(D::STATE_HAMMER, "the hammer was chosen");
            if (effects) effects->Hammer_Item_BT_Using();
            RaiseHammerTargets();
            break;
        }
        case Booster::LongGuide: {
            AudioPlay_Manager::InGame_Play_Item_LongGuide();
            CharacterFinale();
            Spend(booster);
            // Sent at once because this use cannot be cancelled; refundable_ is left untouched for
            // the same reason.
            FireUsed("longguide");
            Report(ItemIdOf(booster));
            SetItemCountText();
            if (auto* line = gamePlay_AimLine.Get()) {
                line->isLongGuideLine = true;
                line->m_iMaxDotsCount = kLongGuideDots;
            }
            if (effects) {
                effects->LongGuide_Item_BT_Using();
                effects->LongGuideLine_Effect_Spawn();
            }
            // Also read by RestoreLongGuide, so the line comes back after a rainbow or fireball is
            // cancelled. Force_Start clears it.
            isUsingLongGuide = true;
            break;
        }
        case Booster::Swatter: {
            AudioPlay_Manager::InGame_Play_Item_Swatter();
            CharacterFinale();
            Spend(booster);
            FireUsed("swatter");
            Report(ItemIdOf(booster));
            SetItemCountText();
            isUsingSwatter = true;
            if (effects) {
                effects->Swatter_Effect_Spawn();
                effects->Swatter_Item_BT_Using();
            }
            D::SetState(D::STATE_TORNADO, "the swatter was chosen");
            // The current run number is copied into the routine, which still holds the old one if
            // the level is restarted during the delay.
            if (GetGameObject()->ActiveInHierarchy()) StartRoutine(Play_Swatter(run_));
            break;
        }
    }
}

// ---- Cancel with refund -----------------------------------------------------------------------

void GamePlay_ItemManager::CancelItem_Rainbow() {
    if (D::currentPlayLevel == kSwatterStage && TutorialShowing()) return;
    const size_t index = static_cast<size_t>(Booster::Rainbow);
    if (!isUsingRainbow || !refundable_[index]) {
        // Nothing spent is waiting for its refund (already shot or refunded).
        isUsingRainbow = false;
        return;
    }
    // Cleared before the refund, so a second cancel ends in the branch above and cannot add
    // another item.
    refundable_[index] = false;
    Refund(Booster::Rainbow);
    SetItemCountText();
    auto shoot = _gamePlayShootManager.Lock();
    auto destroy = _gamePlayDestroyBubble.Lock();
    Bubble* ready = shoot ? shoot->mReadyBubble.Get() : nullptr;
    // The booster changed the loaded ball in place, so cancelling restores the same bubble and
    // does not spawn a new one. While isDungBeetle is set, the restored ball shows the dung sprite
    // in place of its own.
    if (ready) {
        ready->ReturnBeforeColor();
        if (destroy && destroy->isDungBeetle)
            if (auto* r = ready->BubbleImg.Get()) r->SetSprite("Bubble_Dung");
    }
    // Less than 6 here is the same limit as the <= 5 in CharacterReturn: 5 moves show the
    // few-moves animation, 6 the default one.
    SetCharacter(MovesLeft() < 6);
    if (auto effects = _gamePlayEffectManager.lock()) {
        effects->RainBow_Item_BT_Used();
        effects->LongGuideLine_Effect_DeSpawn();
        effects->RainBowBubble_Spin_Despawn();
    }
    if (ready) {
        ready->GetGameObject()->SetLocalPosition(GamePlay_ShootManager::kSlotPosition);
        // Copied only after ReturnBeforeColor, so the queue records the restored kind and not the
        // rainbow.
        if (shoot) shoot->CurrentReadyBubbleType = ready->CurrentBubbleType;
    }
    isUsingRainbow = false;
    // Has to follow LongGuideLine_Effect_DeSpawn above, which would otherwise take away the effect
    // of a long guide that is still in use.
    RestoreLongGuide();
    if (shoot && MovesLeft() <= 1) {
        // The pool is asked first, so a ball that has already gone back is not despawned a second
        // time.
        if (Bubble* next = shoot->mChangeBubble.Get(); next && Ingame().IsSpawned(next->GetGameObject()))
            Ingame().Despawn(next->GetGameObject());
        shoot->mChangeBubble.Reset();
    }
}

// Runs like the rainbow cancel, but the refund sits inside the test for a loaded ball, and the
// one-move case ends with that ball in mChangeBubble instead of an empty reference.
void GamePlay_ItemManager::CancelItem_Fireball() {
    const size_t index = static_cast<size_t>(Booster::Fireball);
    auto shoot = _gamePlayShootManager.Lock();
    Bubble* ready = shoot ? shoot->mReadyBubble.Get() : nullptr;
    if (!isUsingFireball || !refundable_[index]) {
        isUsingFireball = false;
        return;
    }
    if (ready) {
        refundable_[index] = false;
        Refund(Booster::Fireball);
        SetItemCountText();
        ready->ReturnBeforeColor();
        auto destroy = _gamePlayDestroyBubble.Lock();
        if (destroy && destroy->isDungBeetle)
            if (auto* r = ready->BubbleImg.Get()) r->SetSprite("Bubble_Dung");
    }
    SetCharacter(MovesLeft() < 6);
    if (auto effects = _gamePlayEffectManager.lock()) {
        effects->FireBall_Item_BT_Used();
        effects->LongGuideLine_Effect_DeSpawn();
        effects->FireBallBubble_Despawn();
    }
    if (ready) {
        ready->GetGameObject()->SetLocalPosition(GamePlay_ShootManager::kSlotPosition);
        if (shoot) shoot->CurrentReadyBubbleType = ready->CurrentBubbleType;
    }
    isUsingFireball = false;
    RestoreLongGuide();
    if (shoot && MovesLeft() <= 1) {
        // mChangeBubble can refer to the loaded ball itself; without the next != ready test, the
        // ball just restored would be sent back to the pool.
        if (Bubble* next = shoot->mChangeBubble.Get(); next && next != ready && Ingame().IsSpawned(next->GetGameObject()))
            Ingame().Despawn(next->GetGameObject());
        shoot->mChangeBubble = ready ? ready->Self() : engine::WeakRef<Bubble>();
    }
}

void GamePlay_ItemManager::CancelItem_Hammer() {
    if (D::currentPlayLevel == kHammerStage && TutorialShowing()) return;
    const size_t index = static_cast<size_t>(Booster::Hammer);
    // Play_Hammer clears the refundable_ entry when a bubble is hit, so a cancel during the blast
    // returns here without a refund or a state change.
    if (!isUsingHammer || !refundable_[index]) return;  // the tap already used it
    refundable_[index] = false;
    Refund(Booster::Hammer);
    SetItemCountText();
    isUsingHammer = false;
    if (auto effects = _gamePlayEffectManager.lock()) effects->Hammer_Item_BT_Used();
    Show(Hammer_BlackBG.Get(), false);
    LowerHammerTargets();
    if (auto destroy = _gamePlayDestroyBubble.Lock()) destroy->isHammer = false;
    // Only the hammer's own state is replaced; a state set by something else in the meantime is
    // kept.
    if (D::IsState(D::STATE_HAMMER)) {
        D::SetState(D::STATE_READY, "the hammer was put back");
        StopAimLine();
    }
}

// Puts back a chosen ball booster. Decide refuses each of the two while the other is in use, so
// normally one branch runs at most. The hammer is not covered and has its own CancelItem_Hammer.
void GamePlay_ItemManager::CancelSelectedItem() {
    if (isUsingFireball) CancelItem_Fireball();
    if (isUsingRainbow) CancelItem_Rainbow();
}

// A long guide outlasts a cancelled ball booster. This sets the line's two values and its effects
// again without spending another item, and does nothing when no long guide is in use.
void GamePlay_ItemManager::RestoreLongGuide() {
    if (!isUsingLongGuide) return;
    if (auto* line = gamePlay_AimLine.Get()) {
        line->isLongGuideLine = true;
        line->m_iMaxDotsCount = kLongGuideDots;
    }
    if (auto effects = _gamePlayEffectManager.lock()) {
        effects->LongGuide_Item_BT_Using();
        effects->LongGuideLine_Effect_Spawn();
    }
}

// Touches the line only while one is being drawn, so calling it at other times is harmless.
void GamePlay_ItemManager::StopAimLine() {
    auto shoot = _gamePlayShootManager.Lock();
    if (!shoot || !shoot->isDrawAimLine) return;
    shoot->isDrawAimLine = false;
    if (auto* line = gamePlay_AimLine.Get()) line->DeleteGuideLine();
}

// The point at which a rainbow or fireball becomes final: its flags are cleared without a refund,
// so a later cancel finds nothing to give back. Other kinds of ball pass through with no effect.
void GamePlay_ItemManager::BoosterBallShot(BubbleType kind, int ballCount) {
    auto effects = _gamePlayEffectManager.lock();
    if (kind == BubbleType::FireBall) {
        Play::FireAnalytics(GameEvent::InGameBoosterUsedEvent(ballCount, "fireball"));
        if (effects) effects->FireBall_Item_BT_Used();
        isUsingFireball = false;
        refundable_[static_cast<size_t>(Booster::Fireball)] = false;
    } else if (kind == BubbleType::RainBowBall) {
        Play::FireAnalytics(GameEvent::InGameBoosterUsedEvent(ballCount, "rainbow"));
        if (effects) effects->RainBow_Item_BT_Used();
        isUsingRainbow = false;
        refundable_[static_cast<size_t>(Booster::Rainbow)] = false;
    }
}

// ---- Hammer targets and tap ------------------------------------------------------------------------

void GamePlay_ItemManager::RaiseHammerTargets() {
    // Starts from empty lists. If it were called while bubbles are raised, their hammer depth
    // would otherwise be recorded as their own and they would never come back down.
    LowerHammerTargets();
    const BubbleTile& grid = D::Bubble_Tile;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            Bubble* b = grid.Get(x, y);
            if (!b || !b->GetGameObject() || IsHammerSpared(b->CurrentBubbleType)) continue;
            engine::GameObject* o = b->GetGameObject();
            engine::Vec3 p = o->LocalPosition();
            // The two lists run in parallel: entry k of hammerDepths_ is the depth bubble k had
            // before it was raised. They have to be filled and cleared together.
            Hammer_Bubbles.push_back(b->Self());
            hammerDepths_.push_back(p.z);
            o->SetLocalPosition({p.x, p.y, kHammerTargetDepth});
        }
}

void GamePlay_ItemManager::LowerHammerTargets() {
    for (size_t k = 0; k < Hammer_Bubbles.size(); ++k) {
        // Held weakly, since a bubble may have been destroyed after it was raised; such an entry
        // is skipped.
        Bubble* b = Hammer_Bubbles[k].Get();
        if (!b || !b->GetGameObject()) continue;
        engine::GameObject* o = b->GetGameObject();
        const engine::Vec3 p = o->LocalPosition();
        // A raised bubble goes back to its own depth (the plain colours sit at 0).
        float depth = k < hammerDepths_.size() ? hammerDepths_[k] : 0.0f;
        if (IsPlainColour(b->CurrentBubbleType)) depth = 0.0f;
        // Only a bubble still at the hammer depth is moved. One that has been given another depth
        // since keeps it, and its x and y are taken from where it is now.
        if (p.z == kHammerTargetDepth) o->SetLocalPosition({p.x, p.y, depth});
    }
    Hammer_Bubbles.clear();
    hammerDepths_.clear();
}

// Watches for the pointer's release only while the hammer is chosen and no blast is running, and
// passes the point on to Play_Hammer.
void GamePlay_ItemManager::Update() {
    if (!isUsingHammer) return;
    auto destroy = _gamePlayDestroyBubble.Lock();
    if (!destroy || destroy->isHammer) return;
    const engine::Input& input = engine::InputSystem::Current();
    if (!input.PointerUp()) return;
    Play_Hammer(input.PointerPosition());
}

// Returns true only when a bubble was hit. On a miss or a spared bubble it returns false before
// changing anything, so the hammer stays chosen and can still be cancelled with a refund.
bool GamePlay_ItemManager::Play_Hammer(engine::Vec2 screenPoint) {
    auto destroy = _gamePlayDestroyBubble.Lock();
    if (!isUsingHammer || !destroy || destroy->isHammer) return false;
    const engine::Camera* camera = _camera.Get();
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    const engine::Vec2 origin{ray.origin.x, ray.origin.y};
    const engine::Vec2 direction{ray.direction.x, ray.direction.y};
    // The nearest bubble the ray meets (walls and trigger areas let it pass).
    Bubble* bubble = nullptr;
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(origin, direction, kHammerRayLength)) {
        engine::GameObject* object = hit.GameObjectHit();
        if (object && (bubble = object->GetComponent<Bubble>())) break;
    }
    // The test applies to the nearest bubble alone: if that one is spared or outside the grid, the
    // tap fails and does not reach a bubble behind it.
    if (!bubble || !bubble->IsInGrid() || IsHammerSpared(bubble->CurrentBubbleType)) return false;

    if (D::currentPlayLevel == kHammerStage)
        if (auto tutorial = TutorialShowing()) {
            tutorial->Popup_Close_Tutorial22();
            tutorialDone_ = true;
        }
    // From here on the hammer is used up. Cleared before the blast starts, so that nothing the
    // blast sets off can still refund it.
    refundable_[static_cast<size_t>(Booster::Hammer)] = false;
    // Lowered before the blast: the bubbles it pops go back to the pool at
    // their own depth.
    Show(Hammer_BlackBG.Get(), false);
    LowerHammerTargets();
    auto effects = _gamePlayEffectManager.lock();
    // The effect takes the bubble's place before the blast returns it.
    if (effects) effects->Hammer_Effect(bubble->GetGameObject());
    // Set before the blast, because isUsingHammer stays true here: this flag is what keeps Update
    // and a second Play_Hammer from striking again meanwhile.
    destroy->isHammer = true;
    destroy->DestroyHammer(bubble);
    if (effects) effects->Hammer_Item_BT_Used();
    FireUsed("hammer");
    SetItemCountText();
    if (auto* canon = gamePlay_Canon_Top.Get()) canon->After_Hammer();
    CharacterFinale();
    return true;
}

// ---- The swatter ---------------------------------------------------------------------------------------

engine::Routine GamePlay_ItemManager::Play_Swatter(int run) {
    co_await engine::WaitSeconds(kSwatterDelay);
    // The level was restarted during the delay, so the new field must not lose its obstacles to
    // the old swatter.
    if (run != run_) co_return;
    engine::Pool& pool = Ingame();
    if (engine::GameObject* set = Obstacle_Set.Get()) {
        // The children are copied into references first, because the kill message can remove
        // objects from the set and so change the list while it is being walked.
        std::vector<engine::ObjectRef> children;
        for (engine::GameObject* child : set->Children()) children.emplace_back(child);
        // An earlier message may already have destroyed or despawned this child, so both are
        // tested just before the message is sent.
        for (const engine::ObjectRef& child : children)
            if (child && pool.IsSpawned(child.Get())) child->SendMessage(ObstacleBase::kKillMessage);
    }
    auto destroy = _gamePlayDestroyBubble.Lock();
    BubbleTile& grid = D::Bubble_Tile;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            Bubble* b = grid.Get(x, y);
            if (!b) continue;
            // A spider is destroyed through the pop component, a larva turns back into the bubble
            // it was before, and any other bubble keeps its place and only has its rider sent
            // away.
            if (b->CurrentBubbleType == BubbleType::Spider) {
                if (destroy) destroy->DestroySpider(b);
            } else if (b->CurrentBubbleType == BubbleType::Larva) {
                b->ReturnBeforeColor();
            } else {
                ObstacleSpawner::SendRiderAway(*b);
            }
        }
    // Insect bugs are looked for among the field's children and not in the grid. The count spares
    // that search when there are none, and the children are again copied before any of them dies.
    if (destroy && destroy->InsectBug_Count > 0)
        if (auto setter = _gamePlayBubbleSetter.Lock())
            if (engine::GameObject* set = setter->Bubble_Set_Transform.Get()) {
                std::vector<engine::ObjectRef> children;
                for (engine::GameObject* child : set->Children()) children.emplace_back(child);
                for (const engine::ObjectRef& child : children)
                    if (child)
                        if (auto* bug = child->GetComponent<IObstacle_InsectBugLife>()) bug->InsectBug_Die();
            }
}

// ---- The shooter character ---------------------------------------------------------------------------

void GamePlay_ItemManager::CharacterFinale() {
    // Plays the finale animation at once and leaves the way back to the delayed CharacterReturn.
    if (auto board = _playBoard.Lock()) board->SetPolluxAnimation(Pollux_AnimType::Finale);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(CharacterReturn(run_));
}

engine::Routine GamePlay_ItemManager::CharacterReturn(int run) {
    co_await engine::WaitSeconds(kCharacterReturnDelay);
    // Once the level is decided the character is left alone, so this late return does not replace
    // an animation belonging to the result.
    if (run != run_ || D::IsLevelDecided()) co_return;
    SetCharacter(MovesLeft() <= 5);
}

void GamePlay_ItemManager::SetCharacter(bool fewMoves) {
    if (auto board = _playBoard.Lock())
        board->SetPolluxAnimation(fewMoves ? Pollux_AnimType::Bubbles5 : Pollux_AnimType::Default);
}

// The pet is handled only when this level has one, and the queen only in boss mode; fewMoves
// affects the pet alone, as the queen goes back to her default either way.
void GamePlay_ItemManager::PetAndQueenAfterMoves(bool fewMoves) {
    auto shoot = _gamePlayShootManager.Lock();
    auto board = _playBoard.Lock();
    if (shoot && shoot->isFrimpoFriend) {
        if (board)
            board->SetPetAnimation(fewMoves ? EnumFrimpoFriendsAnimationState::FewBubbleLeft
                                            : EnumFrimpoFriendsAnimationState::Default);
        shoot->Check_FrimpoFriend_Action();
    }
    if (D::GameMode == D::GameMode_Boss && board)
        if (engine::GameObject* queen = board->QueenObject())
            if (auto* display = queen->GetComponent<QueenAnimation_Manager>())
                display->SetAnimation(Queen::Queen_AnimType::Default);
}

void GamePlay_ItemManager::ResumeMusic() const {
    AudioPlay_Manager::InGame_BuyItemRequest_BGM_Stop();
    auto combo = _gamePlayComboManager.Lock();
    // The combo picks the track: up to 4 plays the normal music, 5 to 8 the first fever track, 9
    // and more the second. Without a combo ladder it counts as 0.
    const int current = combo ? combo->current_Combo : 0;
    if (current > 8)
        AudioPlay_Manager::InGame_Fever2_BGM_Play();
    else if (current > 4)
        AudioPlay_Manager::InGame_Fever1_BGM_Play();
    else
        AudioPlay_Manager::InGame_BGM_Play();
}

// ---- Purchases --------------------------------------------------------------------------------------------

void GamePlay_ItemManager::Buy_Item_Plus5Bubbles() {
    // Only opens the box; the moves themselves are granted when Item_Buy_Result receives the
    // answer.
    if (auto box = _ingamePopupItem.lock()) box->Popup_Buy_Item(IInGame_PopupItem::kPlusFiveMode);
}

void GamePlay_ItemManager::WillRetryInStuck() {
    auto box = _ingamePopupItem.lock();
    if (!box) return;
    // The box is closed before willRetryInStuck chooses between starting the level again and
    // leaving it.
    box->Close_Popup(true);
    if (D::willRetryInStuck)
        box->Click_Retry();
    else
        box->Click_Close();
}

// Handles the answer to a honey purchase. "1" means bought, "-1" too little honey, and anything
// else is a failure that grants nothing. The loading popup is hidden first, so no branch can leave
// it on screen.
void GamePlay_ItemManager::Item_Buy_Result(const IExchangeHoneyRequest::Answer& answer) {
    auto popups = Play::Popups();
    if (popups) popups->HideLoadingPopup();
    if (answer.result == "-1") {
        // Too little honey on the server's books: the honey store.
        if (popups) popups->TurnOffAll(false);
        // In a purchase made after getting stuck, the honey store is not opened; the level goes
        // straight to the retry or close choice.
        if (!D::isAfterStuck) {
            if (auto box = _ingamePopupItem.lock()) box->Popup_Buy_Honey();
        } else {
            WillRetryInStuck();
        }
        return;
    }
    if (answer.result != "1") {
        // The server took nothing it did not report (its profile is already
        // copied): no item is granted or used, and the player is told why.
        Log::Warning("The honey purchase in play failed (result \"" + answer.result + "\"); nothing is granted");
        if (popups) popups->TurnOn(PlayPopup::ConnectLost);
        if (D::isAfterStuck) WillRetryInStuck();
        return;
    }

    auto box = _ingamePopupItem.lock();
    for (const IExchangeHoneyRequest::Item& good : answer.item) {
        if (good.iid == kPlusFiveItemId) {
            engine::GameObject* effect = SpawnMovesEffect("Eff_Plus5bubble");
            // The callback runs after a delay, so it holds the component weakly and does nothing
            // if that has been destroyed by then.
            engine::WeakRef<GamePlay_ItemManager> self(this);
            std::function<void()> fiveMoves = [self] {
                GamePlay_ItemManager* items = self.Get();
                if (!items) return;
                if (auto clear = items->_gameClearManager.lock()) {
                    clear->isBeforeClearCheck = false;
                    clear->isClearCheck = false;
                }
                auto shoot = items->_gamePlayShootManager.Lock();
                if (shoot) {
                    shoot->ballCount += 5;
                    if (auto* text = shoot->Ball_Count_Text.Get()) text->SetText(std::to_string(shoot->ballCount));
                    shoot->plusMoveReadyBubble();
                }
                items->Report(kPlusFiveItemId);
            };
            if (GetGameObject()->ActiveInHierarchy())
                StartRoutine(ResetPlus5_bubbleEffect(engine::ObjectRef(effect), std::move(fiveMoves)));
            ResumeMusic();
            AudioPlay_Manager::Plus_5Move();
            if (auto clear = _gameClearManager.lock()) {
                clear->Before_ClearCheck();
                clear->Check_GameClear();
            }
            D::SetState(D::STATE_READY, "the in-play purchase was answered");
            if (auto main = _gamePlayMain.lock()) main->Swatter_ItemIconSet_Start();
            SetCharacter(true);
            PetAndQueenAfterMoves(true);
        }
        SetItemCountText();
        if (box) {
            box->SetTopUIText();
            box->isFailSound = false;
            box->Close_Popup(true);
        }
        // Leaves the whole loop, so after getting stuck the bought booster stays in the player's
        // count and is not used in a level that is being left.
        if (D::isAfterStuck) {
            WillRetryInStuck();
            return;
        }
        switch (good.iid) {
            // Unlocked first, because Decide refuses a locked booster even when the player has
            // just paid for it. The use then goes through the normal path and takes the bought
            // item off the count.
            case 7: SetAvailable(Booster::LongGuide, true); UseItem_LongGuide(); break;
            case 8: SetAvailable(Booster::Hammer, true); UseItem_Hammer(); break;
            case 9: SetAvailable(Booster::Rainbow, true); UseItem_Rainbow(); break;
            case 13: SetAvailable(Booster::Fireball, true); UseItem_Fireball(); break;
            case 10: SetAvailable(Booster::Swatter, true); break;  // the player taps it again
            default: break;
        }
    }
    if (answer.item.empty() && box) {
        // Bought, but the answer lists no goods: the box closes with the
        // counts the server left.
        SetItemCountText();
        box->SetTopUIText();
        box->isFailSound = false;
        box->Close_Popup(true);
    }
}

engine::GameObject* GamePlay_ItemManager::SpawnMovesEffect(const char* templateName) const {
    engine::GameObject* effect = Ingame().Spawn(templateName);
    // The effect may be null when the pool cannot provide one. The routines that receive it test
    // the reference before despawning, so the rest of their work does not depend on it.
    if (effect) effect->SetPosition({0, Play::IsBannerShowing() ? 1.85f : 0.85f, -301});
    return effect;
}

// Runs in two steps: the callback after kMovesEffectDelay, while the effect is still showing, and
// the despawn after a further kMovesEffectLinger. An empty callback is allowed.
engine::Routine GamePlay_ItemManager::ResetPlus5_bubbleEffect(engine::ObjectRef effect, std::function<void()> callback) {
    co_await engine::WaitSeconds(kMovesEffectDelay);
    if (callback) callback();
    co_await engine::WaitSeconds(kMovesEffectLinger);
    if (effect && Ingame().IsSpawned(effect.Get())) Ingame().Despawn(effect.Get());
}

// ---- Extra moves ----------------------------------------------------------------------------------------------

void GamePlay_ItemManager::AddMovesNow(int moveCnt) {
    if (auto clear = _gameClearManager.lock()) {
        // A clear check recorded before the moves arrived must not stand once they are counted, so
        // both marks are removed before ballCount rises.
        clear->isBeforeClearCheck = false;
        clear->isClearCheck = false;
    }
    auto shoot = _gamePlayShootManager.Lock();
    if (!shoot) return;
    shoot->ballCount += moveCnt;
    if (auto* text = shoot->Ball_Count_Text.Get()) text->SetText(std::to_string(shoot->ballCount));
    // The next ball is made only when that slot is empty; a ball already waiting there is kept.
    if (!shoot->mChangeBubble.Get()) shoot->ReadyBubble();
}

void GamePlay_ItemManager::AddMove(int moveCnt, std::function<void()> done) {
    engine::GameObject* effect = SpawnMovesEffect(PlusEffectTemplate(moveCnt));
    engine::WeakRef<GamePlay_ItemManager> self(this);
    // done runs before the moves are added, so it still sees the old ballCount, and it does not
    // depend on this component being alive as the second step does.
    std::function<void()> then = [self, moveCnt, done = std::move(done)] {
        if (done) done();
        if (auto* items = self.Get()) items->AddMovesNow(moveCnt);
    };
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(ResetPlus5_bubbleEffect(engine::ObjectRef(effect), std::move(then)));
    ResumeMusic();
    AudioPlay_Manager::Plus_5Move();
}

void GamePlay_ItemManager::AddMoreMoveItem(int plusNum) {
    // Only starts the delayed grant. The lines below run at once, before ballCount has been raised
    // by plusNum.
    AddMove(plusNum, {});
    auto shoot = _gamePlayShootManager.Lock();
    if (shoot) shoot->plusMoveReadyBubble();
    Report(kPlusFiveItemId);
    if (auto clear = _gameClearManager.lock()) {
        clear->Before_ClearCheck();
        clear->Check_GameClear();
    }
    D::SetState(D::STATE_READY, "extra moves were added");
    if (auto main = _gamePlayMain.lock()) main->Swatter_ItemIconSet_Start();
    // A missing shot queue counts as few moves.
    const bool few = !shoot || shoot->ballCount < 6;
    SetCharacter(few);
    PetAndQueenAfterMoves(few);
    SetItemCountText();
    if (auto box = _ingamePopupItem.lock()) {
        box->SetTopUIText();
        box->isFailSound = false;
        box->Close_Popup(true);
    }
}

void GamePlay_ItemManager::AddGuideLine() {
    // On stage 12 the player first has to learn the long guide from its tutorial, so no line is
    // given before that has been seen.
    if (D::currentPlayLevel == kLongGuideStage && !Seen(kLongGuideStage)) return;
    engine::GameObject* effect = SpawnMovesEffect("Eff_AddGuideLine");
    if (auto* line = gamePlay_AimLine.Get()) {
        line->isLongGuideLine = true;
        line->m_iMaxDotsCount = kLongGuideDots;
    }
    // The line is given without Spend, Report or a change to the saved count. Setting
    // isUsingLongGuide makes Decide refuse a tap on the booster, so the player cannot spend one on
    // a line that is already there.
    isAvailable_LongGuide = true;
    isUsingLongGuide = true;
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(AddGuideLineEffect(engine::ObjectRef(effect), run_));
}

engine::Routine GamePlay_ItemManager::AddGuideLineEffect(engine::ObjectRef effect, int run) {
    co_await engine::WaitSeconds(kMovesEffectDelay);
    // Done before the run test, so the effect returns to the pool even when the level was
    // restarted meanwhile; only the sound and the button effects are dropped then.
    if (effect && Ingame().IsSpawned(effect.Get())) Ingame().Despawn(effect.Get());
    if (run != run_) co_return;
    AudioPlay_Manager::InGame_Play_Item_LongGuide();
    if (auto effects = _gamePlayEffectManager.lock()) {
        effects->LongGuide_Item_BT_Using();
        effects->LongGuideLine_Effect_Spawn();
    }
}

}  // namespace FZ2
