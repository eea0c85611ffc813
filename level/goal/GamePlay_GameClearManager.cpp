/*
 * Takes a level from its goal to its result popup. Force_Start resets the run and loads the goal
 * into counters that count down to zero. Before_ClearCheck then takes an early decision from the
 * moves and BeforeCollect_Count, and Check_GameClear makes it final once nothing is floating or
 * being destroyed, ending in Win, LowScoreLoss or OutOfMoves. A win waits for the end bonus before
 * its popup, while running out of moves first goes through an offer. The flags isBeforeClearCheck,
 * isClearCheck and isOpenPopup keep each stage from running twice, and run_ lets delayed routines
 * notice that the level was restarted.
 */
#include "level/goal/GamePlay_GameClearManager.h"

#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "app/settings/Preference_Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "level/boss/QueenAnimation_Manager.h"
#include "level/play/LevelNumbers.h"
#include "level/play/PlayLinks.h"
#include "level/records/LevelGoal.h"
#include "level/records/LevelOutcomeBook.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelFlowServices.h"
#include "level/services/LevelEvents.h"
#include "level/services/LevelParts.h"
#include "level/services/PlayServices.h"

namespace FZ2 {

namespace {

// An empty reference is ignored, and an object already in the wanted state is left alone, so
// callers can repeat this freely.
void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// Stops the plain track and both fever tracks without asking which one is playing.
void StopPlayMusic() {
    AudioPlay_Manager::InGame_BGM_Stop();
    AudioPlay_Manager::InGame_Fever1_BGM_Stop();
    AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
}

// Does nothing outside boss mode, so endings shared by all modes can call it without checking. It
// relies on GameMode, which Force_Start sets.
void SetQueenAnimation(Queen::Queen_AnimType type) {
    auto board = Play::Board();
    if (!board || GamePlayDatas::GameMode != GamePlayDatas::GameMode_Boss) return;
    if (engine::GameObject* queen = board->QueenObject())
        if (auto* manager = queen->GetComponent<QueenAnimation_Manager>()) manager->SetAnimation(type);
}

void SetCharacters(Pollux_AnimType pollux, EnumFrimpoFriendsAnimationState pet) {
    if (auto board = Play::Board()) {
        board->SetPolluxAnimation(pollux);
        board->SetPetAnimation(pet);
    }
}

}  // namespace

// Without a board this reads as 0 moves, so a check with the goal still open takes its
// out-of-moves branch.
int GamePlay_GameClearManager::MovesLeft() {
    auto board = Play::Board();
    return board ? board->MovesLeft() : 0;
}

// Pots are numbered from 1 in names but from 0 in the array, so the third pot is index 2.
engine::GameObject* GamePlay_GameClearManager::GetPot_3() const {
    auto* pot = Pot[2].Get();
    return pot ? pot->GetGameObject() : nullptr;
}

// Separates the player's own next level from a replayed one; the saved fail count is only changed
// for the former.
bool GamePlay_GameClearManager::IsPlayersCurrentLevel() { return Play::PlayerLevel() == GamePlayDatas::currentPlayLevel; }

void GamePlay_GameClearManager::Start() {
    // The honey-wave effect of a win, made once and kept hidden.
    if (!Eff_Honeywave) {
        engine::Pool& pool = PoolUtils::GetEventPool();
        // Without the template or a spawned object the reference stays empty, and the later Show
        // calls simply skip the wave.
        if (pool.HasTemplate("Eff_Honeywave")) {
            if (engine::GameObject* wave = pool.Spawn("Eff_Honeywave", HoneywaveEffectPosition.Get())) {
                wave->SetLocalPosition({0, 0, 0});
                wave->SetActive(false);
                Eff_Honeywave = wave;
            }
        }
    }
}

// The main component and the score are required, yet they are still locked at each use because
// they are held weakly. The others are optional, and every use here has a path for their absence.
void GamePlay_GameClearManager::Wire(const LevelParts& parts) {
    constexpr const char* self = "GamePlay_GameClearManager";
    _gamePlayMain = Wiring::Require(parts.mainLink, self, "main component");
    _gamePlayScoreManager = Wiring::Require(parts.score, self, "score manager");
    _gamePlayEffectManager.Wire(parts.effectsLink, self, "effect manager");
    _gamePlayItemManager.Wire(parts.items, self, "booster manager");
    _ingamePopupItem.Wire(parts.popupItemLink, self, "item box");
    _gameDataReport.Wire(parts.report, self, "game-data report");
    _piggyBankManager.Wire(parts.piggyBank, self, "piggy bank");
    _honeyBoost.Wire(parts.honeyBoost, self, "honey boost");
    _adConditionManager.Wire(parts.adConditions, self, "offer rules");
}

// ---- Level start -------------------------------------------------------------

void GamePlay_GameClearManager::Force_Start() {
    // A new number makes routines started in the previous run end after their wait, and lets
    // ApplyOutcome accept one outcome again.
    ++run_;
    Show(Eff_Honeywave, false);
    Pot_normal = {true, true, true, true, true};
    isBeforeClearCheck = isClearCheck = isOpenPopup = false;
    endWritten_ = false;
    starsSavedBeforeEnd_.reset();
    won_.reset();
    goalFailed_ = false;
    goalError_.clear();

    const JSON_GAME* game = GamePlayDatas::Game();
    // Plain mode stays in place when there is no record or the record names no mode; the goal is
    // read into a fresh LevelGoal so nothing of the last level remains.
    GamePlayDatas::GameMode = GamePlayDatas::GameMode_Plain;
    goal_ = LevelGoal{};
    if (!game) {
        FailGoal("there is no level record");
    } else {
        goal_ = LevelGoal::Read(game->controller, game->pot_count);
        if (goal_.mode) GamePlayDatas::GameMode = ToGameMode(*goal_.mode);
        if (!goal_.error.empty()) FailGoal(goal_.error);
    }

    const GameModeType mode = GamePlayDatas::GameMode;
    // Boss and honey chip levels are left out because SetBossGameMode and SetHoneyChipGameMode
    // derive their total from Collect_Count. The other modes start from "0" and "/0", so no number
    // of the previous level stays on screen.
    if (mode != GamePlayDatas::GameMode_Boss && mode != GamePlayDatas::GameMode_HoneyChip) {
        ClearCondition_total = 0;
        ClearCondition_current = 0;
        SetTotalText();
        SetCurrentText();
    }
    if (!goalFailed_) SetGameMode();
}

// Keeps and logs only the first reason of a run; later ones are dropped until Force_Start clears
// the flag.
void GamePlay_GameClearManager::FailGoal(const std::string& why) {
    if (!goalFailed_) {
        goalFailed_ = true;
        goalError_ = "level " + std::to_string(GamePlayDatas::currentPlayLevel) + ": " + why;
        engine::Log::Error("[GamePlay_GameClearManager] " + goalError_);
    }
}

void GamePlay_GameClearManager::ShowTopBlockers(bool shown) {
    for (const auto* blocker : {&TopBlocker, &TopBlocker_1, &TopBlocker_2, &TopBlocker_3, &TopBlocker_4, &TopBlocker_5})
        Show(*blocker, shown);
}

// Icons are compared by address, so the argument must be one of these members itself. A copy of
// the reference would match none and hide them all.
void GamePlay_GameClearManager::ShowOnlyGoalIcon(const engine::ObjectRef& icon) {
    for (const auto* each : {&Goal_Img_Collect_Port, &Goal_Img_Plug_Port, &Goal_Img_Endless_Port, &Goal_Img_Boss_Port,
                             &Goal_Img_Honey_Port})
        Show(*each, each == &icon);
}

void GamePlay_GameClearManager::SetTotalText() {
    if (auto* label = ClearCondition_total_txt_Port.Get()) {
        std::string text(1, '/');
        text += std::to_string(ClearCondition_total);
        label->SetText(text);
    }
}

void GamePlay_GameClearManager::SetCurrentText() {
    if (auto* label = ClearCondition_current_txt_Port.Get()) label->SetText(std::to_string(ClearCondition_current));
}

// All three counters start equal: a goal of 22 gives a total of 22 with 22 still to collect.
// Before_ClearCheck mainly judges BeforeCollect_Count, while Check_GameClear judges Collect_Count.
// A goal without a count leaves them untouched.
void GamePlay_GameClearManager::SetGoalCount() {
    if (!goal_.count) return;
    Collect_Count = BeforeCollect_Count = ClearCondition_total = *goal_.count;
    SetTotalText();
}

void GamePlay_GameClearManager::SetGameMode() {
    const GameModeType mode = GamePlayDatas::GameMode;

    if (mode != GamePlayDatas::GameMode_Endless && mode != GamePlayDatas::GameMode_HoneyChip) {
        // TopBlocker stands for the whole group: if it is already active, the others are taken to
        // be shown as well.
        if (TopBlocker && !TopBlocker->ActiveSelf()) ShowTopBlockers(true);
    }
    switch (mode) {
        case GamePlayDatas::GameMode_Collect:
            SetGoalCount();
            Show(Goal_Img_Collect_Port, true);
            Show(Goal_Img_Plug_Port, false);
            break;
        case GamePlayDatas::GameMode_Plug:
            SetGoalCount();
            Collect_Hole = goal_.holes;
            Show(Goal_Img_Plug_Port, true);
            Show(Goal_Img_Collect_Port, false);
            break;
        case GamePlayDatas::GameMode_Endless:
            ShowTopBlockers(false);
            SetGoalCount();
            Collect_Hole = goal_.holes;
            // A listed pot becomes a non-normal one, which SetPotColor draws with the purple
            // sprite and an arrow.
            for (size_t k = 0; k < Pot_normal.size(); ++k) Pot_normal[k] = !goal_.listedPots[k];
            Show(Goal_Img_Collect_Port, false);
            Show(Goal_Img_Plug_Port, false);
            break;
        default: break;
    }
    // Boss and honey chip levels choose their icon in their own methods, through ShowOnlyGoalIcon.
    if (mode == GamePlayDatas::GameMode_Collect || mode == GamePlayDatas::GameMode_Plug ||
        mode == GamePlayDatas::GameMode_Endless) {
        Show(Goal_Img_Endless_Port, mode == GamePlayDatas::GameMode_Endless);
        Show(Goal_Img_Boss_Port, false);
        Show(Goal_Img_Honey_Port, false);
    }
    // Needed in every mode: Force_Start has set the pots back to normal, and this is what removes
    // the purple look and arrows of an earlier level.
    SetPotColor();
}

// Collect_Count must hold the boss goal before this call, since the total is taken from it and not
// from goal_.count. The attack settings come from the goal that Force_Start read.
void GamePlay_GameClearManager::SetBossGameMode() {
    ClearCondition_total = Collect_Count;
    SetTotalText();
    if (auto* label = ClearCondition_current_txt_Port.Get()) label->SetText("0");
    ShowOnlyGoalIcon(Goal_Img_Boss_Port);
    BossAttack_Mode = goal_.bossAttackMode;
    BossAttack_Count = goal_.bossAttackCount;
}

// As with the boss, Collect_Count has to be set beforehand. The blockers are hidden here because
// SetGameMode does not touch them in this mode.
void GamePlay_GameClearManager::SetHoneyChipGameMode() {
    ShowTopBlockers(false);
    ClearCondition_total = Collect_Count;
    SetTotalText();
    if (auto* label = ClearCondition_current_txt_Port.Get()) label->SetText("0");
    ShowOnlyGoalIcon(Goal_Img_Honey_Port);
}

// ---- Goal display ----------------------------------------------------------------

void GamePlay_GameClearManager::SetClearCount() {
    // Collect_Count is what remains: with a total of 22 and 5 left this gives 17. At 18 past the
    // goal it is -18, which gives 40; the field keeps 40 while the label shows 22.
    ClearCondition_current = ClearCondition_total - Collect_Count;
    // Endless drops go on counting after the goal is reached: the counter
    // stops at the goal instead of reading "40/22".
    if (ClearCondition_current <= ClearCondition_total)
        SetCurrentText();
    else if (auto* label = ClearCondition_current_txt_Port.Get())
        label->SetText(std::to_string(ClearCondition_total));
}

void GamePlay_GameClearManager::SetPotColor() {
    for (size_t k = 0; k < Pot.size(); ++k) {
        if (auto* pot = Pot[k].Get()) pot->SetSprite(Pot_normal[k] ? kPotSprite : kPurplePotSprite);
        Show(Pot_Arrow[k], !Pot_normal[k]);
    }
}

void GamePlay_GameClearManager::TargetUI_Effect() {
    // The flash at the goal icon is for portrait only; the sound below plays in either
    // orientation.
    if (engine::Screen::IsPortrait() && Goal_Img_Port) {
        engine::Pool& pool = PoolUtils::GetIngamePool();
        if (engine::GameObject* effect = pool.Spawn("Eff_Collect_B")) {
            engine::Vec3 at = Goal_Img_Port->Position();
            at.z -= 1;
            effect->SetPosition(at);
            pool.Despawn(effect, 2.0f);
        }
    }
    AudioPlay_Manager::InGame_Play_Target_Get();
}

// ---- The early decision ----------------------------------------------------------

bool GamePlay_GameClearManager::ScoreReachesOneStar() const {
    // A missing score manager counts as not reaching the star, which turns a reached goal into a
    // loss.
    auto score = _gamePlayScoreManager.lock();
    if (!score) return false;
    // The threshold itself is enough: with score_A at 3000, a score of 3000 passes and 2999 does
    // not.
    return static_cast<float>(score->Current_Score) >= score->score_A;
}

// Records the decision only; saving and result popups wait for Check_GameClear. While the flag is
// set Before_ClearCheck returns at once, so the first decision stands until it is taken back or
// the level restarts.
void GamePlay_GameClearManager::Decide(PlayState state) {
    if (auto popups = Play::Popups()) popups->TurnOffAll(true);
    isBeforeClearCheck = true;
    GamePlayDatas::SetState(state, "the clear check decided the level early");
}

// Reaching the goal is not enough to win: without the first star the level is decided as failed.
void GamePlay_GameClearManager::DecideByScore() {
    Decide(ScoreReachesOneStar() ? GamePlayDatas::STATE_SUCCESS : GamePlayDatas::STATE_FAILED);
}

// Decides as soon as the counters allow it, before the last objects have settled. In collect mode,
// 3 left with 4 moves decides nothing, 3 left with 0 moves fails, and 0 left goes to the score
// whatever the moves.
void GamePlay_GameClearManager::Before_ClearCheck() {
    if (isBeforeClearCheck) return;
    const GameModeType mode = GamePlayDatas::GameMode;
    int moves = MovesLeft();
    // An endless level plays on while the real count is open and moves remain, even if
    // BeforeCollect_Count has already run down.
    if (mode == GamePlayDatas::GameMode_Endless && Collect_Count > 0 && moves > 0) return;
    switch (mode) {
        case GamePlayDatas::GameMode_Collect:
        case GamePlayDatas::GameMode_Plug:
            if (BeforeCollect_Count > 0) {
                if (moves <= 0) Decide(GamePlayDatas::STATE_FAILED);
            } else {
                DecideByScore();
            }
            break;
        // With the goal open, bubbles still being destroyed may yet count, so failure waits until
        // none are left.
        case GamePlayDatas::GameMode_Endless:
            if (BeforeCollect_Count <= 0)
                DecideByScore();
            else if (GamePlayDatas::DestroyBubble_Count > 0)
                return;
            else if (moves <= 0)
                Decide(GamePlayDatas::STATE_FAILED);
            break;
        case GamePlayDatas::GameMode_HoneyChip:
            if (BeforeCollect_Count <= 0)
                DecideByScore();
            else if (moves <= 0)
                Decide(GamePlayDatas::STATE_FAILED);
            break;
        case GamePlayDatas::GameMode_Boss:
            // Running out of moves against a boss does not fail the level at once; BossRecheck
            // looks again after a delay. The object must be active to run the routine. Repeated
            // calls can leave several rechecks waiting, and the first to decide makes the others
            // end.
            if (BeforeCollect_Count <= 0)
                DecideByScore();
            else if (moves <= 0 && GetGameObject() && GetGameObject()->ActiveInHierarchy())
                StartRoutine(BossRecheck(run_));
            break;
        default: break;  // a level without a mode is never decided
    }
}

engine::Routine GamePlay_GameClearManager::BossRecheck(int run) {
    co_await engine::WaitSeconds(2.5);
    // A decision taken meanwhile, or a retried level, ends the recheck.
    if (isBeforeClearCheck || run != run_) co_return;
    // Goal and moves are both read afresh, because either may have changed during the wait. The
    // goal comes first, so a boss beaten in that time is judged by score.
    if (BeforeCollect_Count <= 0)
        DecideByScore();
    else if (MovesLeft() <= 0)
        Decide(GamePlayDatas::STATE_FAILED);
    // The decision came from a routine, so the final check is asked for here; its own conditions
    // still apply.
    Check_GameClear();
}

// ---- The final decision ------------------------------------------------------------

void GamePlay_GameClearManager::Check_GameClear() {
    const bool decided = GamePlayDatas::IsLevelDecided() || isBeforeClearCheck;
    // Returning here remembers nothing, so this method has to be called again once the floating
    // and destroyed counts are back at zero. The isClearCheck test keeps a finished level from
    // ending twice.
    if (!decided || isClearCheck || FloatingCollect_Count > 0 || GamePlayDatas::DestroyBubble_Count > 0) return;

    ClearCondition_current = ClearCondition_total - Collect_Count;
    // When the goal is overshot the label keeps its last text instead of showing more than the
    // total.
    if (ClearCondition_current <= ClearCondition_total) SetCurrentText();
    // Brings the early counter in line with the real one, so that if play goes on the next early
    // check starts from what is truly left.
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless) BeforeCollect_Count = Collect_Count;

    bool won = false;
    // The goal is tested before the moves, so reaching it with the very last move is never treated
    // as running out. Values below zero are an overshoot and count as reached.
    if (Collect_Count <= 0) {
        if (ScoreReachesOneStar()) {
            won = true;
            Win();
        } else {
            LowScoreLoss();
        }
    } else if (MovesLeft() < 1) {
        OutOfMoves();
    } else if (isBeforeClearCheck) {
        // The early decision was taken but the goal is open with moves left
        // (the counters moved back meanwhile): play goes on instead of
        // waiting in a result state that no popup will ever end.
        engine::Log::Warning("[GamePlay_GameClearManager] the level was decided with its goal open and moves left; "
                             "play goes on");
        // Without clearing this flag Before_ClearCheck would keep returning early and the level
        // could not be decided again.
        isBeforeClearCheck = false;
        GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the early decision was taken back: the goal is open with moves left");
    }
    // Only the three endings set isClearCheck, so a decision that was taken back reports no game
    // end.
    if (isClearCheck) AfterGameEnd(won);
}

void GamePlay_GameClearManager::Win() {
    StopPlayMusic();
    isClearCheck = true;
    auto board = Play::Board();
    // Counted before the end bonus or ClearRemainBubble empties the field, since this number goes
    // into the outcome.
    tempBallCount = board ? board->BallCount() : 0;
    SetCharacters(Pollux_AnimType::Finale, EnumFrimpoFriendsAnimationState::Hooray);
    SetQueenAnimation(Queen::Queen_AnimType::Success);
    // The state is set first, so the landings of the bubbles cleared now
    // already count for the end bonus.
    GamePlayDatas::SetState(GamePlayDatas::STATE_SUCCESS, "the level is won");
    {
        // The win is decided: held on disk before its animations start.
        auto score = _gamePlayScoreManager.lock();
        // This score has no end bonus in it yet; OpenSuccessPopupLater replaces score and stars
        // before the win is applied.
        won_ = LevelOutcome::Win(GamePlayDatas::currentPlayLevel, score ? score->Current_Score : 0,
                                 score ? score->GetStarCount() : 0, tempBallCount, IsPlayersCurrentLevel());
        // Must be read before Hold: afterwards the saved stars can be those of this very win, and
        // IsAddStar would see no improvement.
        if (!endWritten_) starsSavedBeforeEnd_ = SavedStars();
        endWritten_ = true;
        LevelOutcomeBook::Hold(*won_);
    }
    if (IsPlayersCurrentLevel()) Preference_Manager::SetFailCount(0);
    int moves = board ? board->MovesLeft() : 0;
    // The end bonus clears the field itself, counting each dropped bubble.
    if (auto effects = _gamePlayEffectManager.Lock()) {
        // From here the effect manager runs the bonus and opens the success popup when it is over.
        // Without it the field is cleared and the popup opened directly, or the win would never
        // finish.
        effects->LastFirecracker(moves);
    } else {
        if (board) board->ClearRemainBubble();
        Open_SuccessPopup();
    }
    ReSetInGame();
}

// The goal was reached but the score is below the first star. More moves are not offered here; the
// low-score popup opens at once.
void GamePlay_GameClearManager::LowScoreLoss() {
    if (IsPlayersCurrentLevel()) Preference_Manager::SetFailCount(Preference_Manager::GetFailCount() + 1);
    if (auto popups = Play::Popups()) popups->TurnOn(PlayPopup::FailedLowPoint);
    AudioPlay_Manager::InGame_Play_GameFailPopupClose();
    After_ZeroStar();
}

void GamePlay_GameClearManager::After_ZeroStar() {
    // Marks the level as finished, which also lets Check_GameClear go on to AfterGameEnd.
    isClearCheck = true;
    SetCharacters(Pollux_AnimType::Fail, EnumFrimpoFriendsAnimationState::Fail);
    GamePlayDatas::SetState(GamePlayDatas::STATE_FAILED, "the level is lost on score");
    if (auto board = Play::Board()) board->SetPolluxDepth(GetPolluxPositionZ());
}

void GamePlay_GameClearManager::OutOfMoves() {
    isClearCheck = true;
    SetCharacters(Pollux_AnimType::Fail, EnumFrimpoFriendsAnimationState::Fail);
    SetQueenAnimation(Queen::Queen_AnimType::Fail);
    GamePlayDatas::SetState(GamePlayDatas::STATE_FAILED, "the level is out of moves");
    // Endless levels do not add to the saved fail count, and neither do levels other than the
    // player's current one.
    if (IsPlayersCurrentLevel() && GamePlayDatas::GameMode != GamePlayDatas::GameMode_Endless)
        Preference_Manager::SetFailCount(Preference_Manager::GetFailCount() + 1);
    Play::FireAnalytics(GameEvent::OutOfMovesEvent(GamePlayDatas::currentPlayLevel));
    if (auto items = _gamePlayItemManager.Lock()) {
        items->Buy_Item_Plus5Bubbles();
    } else if (auto box = _ingamePopupItem.Lock()) {
        // Without the booster manager the offer box opens directly.
        box->Popup_Buy_Item(IInGame_PopupItem::kPlusFiveMode);
    } else {
        // No offer can be shown: the offer counts as declined, so the level
        // still ends in the failure popup instead of hanging.
        After_5Plus_Close();
    }
    if (auto board = Play::Board()) board->SetPolluxDepth(GetPolluxPositionZ());
}

// The character is moved to -300 when no banner shows and stays at 0 when one does;
// ReturnPolluxPosition puts it back to 0.
float GamePlay_GameClearManager::GetPolluxPositionZ() const { return Play::IsBannerShowing() ? 0.0f : -300.0f; }

void GamePlay_GameClearManager::ReturnPolluxPosition() {
    if (auto board = Play::Board()) board->SetPolluxDepth(0.0f);
}

// ---- After the result ----------------------------------------------------------------

void GamePlay_GameClearManager::FailEndRoad() {
    int level = GamePlayDatas::currentPlayLevel;
    Play::FireAnalytics(GameEvent::LevelFailEvent(level));
    ReportLoss(LevelEndReason::OutOfMoves);
    ReturnPolluxPosition();
    Open_FailPopup();
}

// A missing score manager or board is reported as 0 rather than holding back the loss.
void GamePlay_GameClearManager::ReportLoss(LevelEndReason reason) {
    auto score = _gamePlayScoreManager.lock();
    auto board = Play::Board();
    ApplyOutcome(LevelOutcome::Loss(GamePlayDatas::currentPlayLevel, reason, score ? score->Current_Score : 0,
                                    board ? board->BallCount() : 0));
}

// Lets one outcome through per run. If run 4 has applied its loss, a second call in run 4 only
// logs a warning; after a restart run_ is 5 and the next outcome passes.
void GamePlay_GameClearManager::ApplyOutcome(const LevelOutcome& outcome) {
    if (appliedRun_ == run_) {
        engine::Log::Warning("[GamePlay_GameClearManager] This level run already has its outcome; " +
                             outcome.Describe() + " is not applied again");
        return;
    }
    // Set before the call, so a nested attempt during Apply is already refused.
    appliedRun_ = run_;
    // The locked report lives until the end of this statement, so the raw pointer is valid during
    // the call only; it is null when there is no report.
    LevelOutcomeBook::Apply(outcome, _gameDataReport.Lock().get());
}

// Counts failures in a row. For userType 0 a different level restarts the count: two losses on
// level 7 give 2, then one on level 8 gives 1. Other user types would reach 3. The level must be
// compared before beforePlayLevel is overwritten.
void GamePlay_GameClearManager::CountFailure() {
    if (GameStartDatas::userType == 0 && GamePlayDatas::currentPlayLevel != GamePlayDatas::beforePlayLevel)
        GameStartDatas::continuingFailedCount = 0;
    GamePlayDatas::beforePlayLevel = GamePlayDatas::currentPlayLevel;
    ++GameStartDatas::continuingFailedCount;
}

// The end of a declined offer; OutOfMoves also calls it directly when no offer can be shown.
void GamePlay_GameClearManager::After_5Plus_Close() {
    CountFailure();
    FailEndRoad();
}

// Unlike After_5Plus_Close this does not call CountFailure, so the count of failures in a row
// stays as it is.
void GamePlay_GameClearManager::AfterHoneyBoostClose() { FailEndRoad(); }

void GamePlay_GameClearManager::Open_FailPopup() {
    // The flag is shared with Open_SuccessPopup, so a run opens either the failure or the success
    // road, and only once.
    if (isOpenPopup) return;
    isOpenPopup = true;
    SetCharacters(Pollux_AnimType::Fail, EnumFrimpoFriendsAnimationState::Fail);
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartRoutine(OpenFailPopupLater(run_));
}

engine::Routine GamePlay_GameClearManager::OpenFailPopupLater(int run) {
    co_await engine::WaitSeconds(0.5);
    if (run != run_) co_return;  // the level was retried meanwhile
    if (auto main = _gamePlayMain.lock()) main->Force_End();
    if (auto popups = Play::Popups()) popups->TurnOn(PlayPopup::Failed);
}

void GamePlay_GameClearManager::Open_SuccessPopup() {
    // A second request, for example from a bonus that ends after its safety time has already
    // opened the road, does nothing.
    if (isOpenPopup) return;
    isOpenPopup = true;
    // The skip button may have sped the game up for the bonus; normal speed has to be back before
    // the result is shown.
    Play::SkipUtils::RecoverTimeScale();
    SetCharacters(Pollux_AnimType::Success, EnumFrimpoFriendsAnimationState::Hooray);
    Show(Eff_Honeywave, true);
    AudioPlay_Manager::InGame_Clear_Stop();
    AudioPlay_Manager::InGame_Play_Clear_Finale();
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartRoutine(OpenSuccessPopupLater(run_));
}

engine::Routine GamePlay_GameClearManager::OpenSuccessPopupLater(int run) {
    co_await engine::WaitSeconds(3.0);
    if (run != run_) co_return;  // the level was retried meanwhile
    if (auto main = _gamePlayMain.lock()) main->Force_End();
    // The end bonus has been counted by now: the win is applied with the
    // final score and stars before any result popup shows.
    if (won_) {
        // The bonus may have raised both values since Win: a win held with 12000 points and 2
        // stars can be applied with 15500 and 3. Without a score manager the held values stand.
        if (auto score = _gamePlayScoreManager.lock()) {
            won_->score = score->Current_Score;
            won_->stars = score->GetStarCount();
        }
        ApplyOutcome(*won_);
    }
    auto popups = Play::Popups();
    auto piggy = _piggyBankManager.Lock();
    // The first matching popup wins: the piggy bank needs more stars than were saved before, then
    // comes the honey boost, then the plain result. Only the last branch sends the level-clear
    // event.
    if (piggy && piggy->IsAvailable() && IsAddStar()) {
        if (popups) popups->TurnOn(PlayPopup::PiggyBankCollect);
    } else if (Play::IsHoneyBoostEnabled()) {
        if (auto boost = _honeyBoost.Lock()) boost->SetIngameResult(true);
        if (popups) popups->TurnOn(PlayPopup::HoneyBoostComplete);
    } else {
        auto score = _gamePlayScoreManager.lock();
        Play::FireAnalytics(GameEvent::LevelClearEvent(GamePlayDatas::currentPlayLevel, score ? score->GetStarCount() : 0));
        if (popups) popups->TurnOn(PlayPopup::Completed);
    }
}

// An empty result means the save could not be loaded, while 0 means it was loaded but holds no
// stars for this level. IsAddStar depends on that difference.
std::optional<int> GamePlay_GameClearManager::SavedStars() const {
    auto games = Tarnwick::LocalData::LocalDataManager::Load_USER_GAME();
    if (!games) return std::nullopt;
    int saved = 0;
    if (games->USER_GAME_Dic) {
        // Entries are keyed by the level number as text. A missing entry, an empty one, or a star
        // value that is absent or not a number all count as 0.
        if (const auto* entry = games->USER_GAME_Dic->Find(std::to_string(GamePlayDatas::currentPlayLevel));
            entry && entry->has_value() && (*entry)->star_point)
            saved = LevelNumbers::TryParseInt(*(*entry)->star_point).value_or(0);
    }
    return saved;
}

bool GamePlay_GameClearManager::IsAddStar() const {
    auto score = _gamePlayScoreManager.lock();
    int stars = score ? score->GetStarCount() : 0;
    // After the end was written the saved stars are this level's own.
    auto saved = endWritten_ ? starsSavedBeforeEnd_ : SavedStars();
    // With 2 stars saved, 3 now is an improvement and 2 is not. If the save could not be read the
    // answer is no, whatever the stars.
    return saved && stars > *saved;
}

// Runs straight after the ending method returns, so for a win the score and stars sent here can be
// lower than the final ones applied after the bonus.
void GamePlay_GameClearManager::AfterGameEnd(bool isClearLevel) {
    int level = GamePlayDatas::currentPlayLevel;
    // Written at once, not at the next pause: a kill during the end's
    // animations keeps what the level used up (a win is held on its own).
    Tarnwick::LocalData::LocalDataManager::SavePlayerProgress();
    if (auto conditions = _adConditionManager.Lock()) conditions->UpdateGameResult(isClearLevel, level);
    Play::AppEvent_FirstLogin(5, "첫 게임 종료");
    auto score = _gamePlayScoreManager.lock();
    IFacebookAppEventManager::Parameters parameters{{"current_play_level", level},
                                                    {"is_clear_level", isClearLevel},
                                                    {"collect_count", Collect_Count},
                                                    {"game_score", score ? score->Current_Score : 0},
                                                    {"star_count", score ? score->GetStarCount() : 0}};
    for (auto& p : Play::HeartAndItemParameters()) parameters.push_back(p);
    Play::SendAppEvent("MOBILE_LEVEL_END", parameters);
}

// Clears what belongs to play once the level is won. Collect_Hole is filled again by SetGameMode
// for the modes that use it. The effects go before the launcher bubbles, so none is left showing
// on a bubble that has been given back.
void GamePlay_GameClearManager::ReSetInGame() {
    GamePlayDatas::isAfterStuck = false;
    Collect_Hole.reset();
    if (auto effects = _gamePlayEffectManager.Lock()) {
        effects->LongGuideLine_Effect_DeSpawn();
        effects->StopBoosterGlows();
        effects->RainBowBubble_Spin_Despawn();
        effects->FireBallBubble_Despawn();
    }
    if (auto board = Play::Board()) {
        board->CleanObstacle();
        board->DespawnLauncherBubbles();
        board->ClearStinkBug();
    }
}

}  // namespace FZ2
