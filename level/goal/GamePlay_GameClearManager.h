#pragma once
// GamePlay_GameClearManager: the goal of a level and its result.
//
// It reads the game mode (`controller`) and the goal (`pot_count`) of the
// level record, keeps the three goal counters the board moves as goal
// pieces are freed and arrive (IGamePlay_GameClearManager), shows the goal
// on the top bar and the pot colours, and after every step of a turn decides
// in two stages whether the level is won, lost on score, lost on moves, or
// goes on:
//   Before_ClearCheck  the early decision from the counters and the moves
//                      left; sets STATE_SUCCESS / STATE_FAILED and closes
//                      every popup
//   Check_GameClear    the final decision, once no goal piece flies and no
//                      pop or drop runs: the win (end bonus), the low-score
//                      loss (its popup at once) or the out-of-moves offer
// It then plays the result animations, opens the result popups once per
// level (whoever asks first), sends the level-end app events and keeps the
// "failCount" preference (failures in a row at the player's current level).
//
// The goal is read once per level start from the level record
// (LevelGoal, which lists the goal texts by mode).
// A goal text that cannot be read leaves the level without a goal:
// GoalFailed() is true (with an error line) and the play scene leaves the
// level with an error message instead of playing it.
//
// Registered in the play scene's registry as a ready-made instance under its
// own class and under IGamePlay_GameClearManager (the board's key). Main
// thread only.
//
// Wire requires the play scene's main component and the score; it goes on
// without the effects, the boosters, the item box, the game-data report,
// the piggy bank, the honey boost and the offer rules (one Warning each).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/services/BoardExtrasServices.h"
#include "board/core/GamePlayDatas.h"
#include "app/registry/Wiring.h"
#include "board/services/LevelPlayServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "level/records/LevelGoal.h"
#include "level/services/LevelOutcome.h"

namespace engine {
class Label;
class SpriteRenderer;
}  // namespace engine

namespace FZ2 {

class IGamePlay_Main;

class GamePlay_Main;
class GamePlay_EffectManager;
class GamePlay_ScoreManager;
class IGamePlay_ItemManager;
class IInGame_PopupItem;
class IPlayBoard;
class IGameDataReport;
class IPiggyBankManager;
class IHoneyBoost;
class IADConditionManager;
struct LevelParts;

class GamePlay_GameClearManager : public engine::Component,
                                  public IGamePlay_GameClearManager,
                                  public IGameClearManagerLink {
public:
    static constexpr const char* kPotSprite = "fz2m_ingame_pot";

    // Takes its collaborators (once, when the scene is built).
    void Wire(const LevelParts& parts);
    static constexpr const char* kPurplePotSprite = "fz2m_ingame_pot_purple";

    // ---- Scene objects (declaration order) ------------------------------------
    engine::ObjectRef btn_Option_Port;
    engine::ObjectRef TopBlocker, TopBlocker_1, TopBlocker_2, TopBlocker_3, TopBlocker_4, TopBlocker_5;
    int ClearCondition_total = 0;
    int ClearCondition_current = 0;
    engine::WeakRef<engine::Label> ClearCondition_total_txt_Port;
    engine::WeakRef<engine::Label> ClearCondition_current_txt_Port;
    // (Goal_Img_Port: the board's interface.)
    engine::ObjectRef Goal_Img_Collect_Port, Goal_Img_Plug_Port, Goal_Img_Endless_Port, Goal_Img_Boss_Port,
        Goal_Img_Honey_Port;
    engine::ObjectRef HoneywaveEffectPosition;
    engine::ObjectRef Eff_Honeywave;
    std::array<engine::WeakRef<engine::SpriteRenderer>, 5> Pot{};  // Pot_1 ... Pot_5
    std::array<bool, 5> Pot_normal{true, true, true, true, true};  // Pot_1_normal ... Pot_5_normal
    std::array<engine::ObjectRef, 5> Pot_Arrow{};                   // Pot_Arrow_1 ... Pot_Arrow_5
    // (Collect_Count, BeforeCollect_Count, FloatingCollect_Count: the board's
    // interface.)
    int BossAttack_Mode = 0;
    int BossAttack_Count = 0;
    bool isBeforeClearCheck = false;
    bool isOpenPopup = false;
    // (isClearCheck and Collect_Hole, the pot digits of Plug and Endless
    // goals: the board's interface.)
    int tempBallCount = 0;

    // ---- Level start -------------------------------------------------------------
    void Force_Start() override;
    void SetGameMode();
    void SetBossGameMode() override;
    void SetHoneyChipGameMode() override;
    // The goal text of this level could not be read (and why).
    bool GoalFailed() const { return goalFailed_; }
    const std::string& GoalError() const { return goalError_; }

    // ---- Goal display ----------------------------------------------------------------
    void SetClearCount() override;
    void SetPotColor();
    void TargetUI_Effect() override;

    // ---- Result ------------------------------------------------------------------
    void Before_ClearCheck() override;
    void Check_GameClear() override;
    void ReSetInGame();
    void After_5Plus_Close();
    // The failure count rule, at each failure (a declined offer, a low score,
    // a quit or a retry from the quit popup): group A counts failures in a
    // row at one level (a new level starts again at 0), group B every
    // failure since the count was last reset.
    static void CountFailure();
    void AfterHoneyBoostClose();
    void Open_SuccessPopup();
    void Open_FailPopup();
    void After_ZeroStar();
    // Also writes the lives and boosters spent at once, so a kill keeps them.
    void AfterGameEnd(bool isClearLevel);

    // ---- The level's outcome -------------------------------------------------------
    // A won level's outcome is made when the win is decided and held on disk
    // at once (LevelOutcomeBook); it is applied (result written, "ge"
    // report queued) when the end bonus has been counted, before the result
    // popups open. A lost level's outcome is made and applied where the loss
    // becomes final: the declined extra-moves offer here, the low-score popup
    // and the quit popup through ReportLoss. One outcome is applied per level
    // run; a second is refused with a warning.
    void ReportLoss(LevelEndReason reason);
    // The win of this run, once decided (null before and after a loss).
    const LevelOutcome* WonOutcome() const { return won_ ? &*won_ : nullptr; }
    // Whether the level's stars beat the ones saved before this level ended.
    bool IsAddStar() const;
    // The level's stars saved before this run's end was written (0 when none
    // were); what a win adds is measured against it.
    int StarsSavedBeforeEnd() const { return (endWritten_ ? starsSavedBeforeEnd_ : SavedStars()).value_or(0); }
    float GetPolluxPositionZ() const;
    void ReturnPolluxPosition();

    // Counts level starts (each Force_Start from the boot or the field
    // builder raises it): routines of an earlier run of the same scene check
    // it and do nothing on a retried level.
    int LevelRun() const { return run_; }

    // ---- What the board's extras read (IGameClearManagerLink) -----------------
    bool IsPotNormal(int pot) const override {
        return pot < 1 || pot > 5 || Pot_normal[static_cast<size_t>(pot - 1)];
    }
    engine::GameObject* GetPot_3() const override;
    int GetBossAttack_Mode() const override { return BossAttack_Mode; }
    int GetBossAttack_Count() const override { return BossAttack_Count; }

    // Moves left: the launcher's moves plus the pet's extra balls.
    static int MovesLeft();
    // "failCount" is kept only for the player's current level.
    static bool IsPlayersCurrentLevel();

protected:
    void Start() override;

private:
    // The stars saved for the level before its end was written (nullopt
    // when no results were saved); read by IsAddStar.
    std::optional<int> starsSavedBeforeEnd_;
    bool endWritten_ = false;
    std::optional<LevelOutcome> won_;
    // The level's goal, read from its record at each level start.
    LevelGoal goal_;
    int appliedRun_ = 0;
    void ApplyOutcome(const LevelOutcome& outcome);
    std::optional<int> SavedStars() const;
    void Decide(PlayState state);
    void DecideByScore();
    bool ScoreReachesOneStar() const;
    void Win();
    void LowScoreLoss();
    void OutOfMoves();
    void ShowTopBlockers(bool shown);
    void ShowOnlyGoalIcon(const engine::ObjectRef& icon);
    void SetTotalText();
    void SetCurrentText();
    void SetGoalCount();
    void FailGoal(const std::string& why);
    void FailEndRoad();
    engine::Routine BossRecheck(int run);
    engine::Routine OpenFailPopupLater(int run);
    engine::Routine OpenSuccessPopupLater(int run);

    std::weak_ptr<IGamePlay_Main> _gamePlayMain;
    Wiring::Optional<IGamePlay_EffectManager> _gamePlayEffectManager;
    std::weak_ptr<GamePlay_ScoreManager> _gamePlayScoreManager;
    Wiring::Optional<IGamePlay_ItemManager> _gamePlayItemManager;
    Wiring::Optional<IInGame_PopupItem> _ingamePopupItem;
    Wiring::Optional<IGameDataReport> _gameDataReport;
    Wiring::Optional<IPiggyBankManager> _piggyBankManager;
    Wiring::Optional<IHoneyBoost> _honeyBoost;
    Wiring::Optional<IADConditionManager> _adConditionManager;

    bool goalFailed_ = false;
    std::string goalError_;
    // Counts level starts, so a routine of an earlier run does not act on a
    // retried level.
    int run_ = 0;
};

}  // namespace FZ2
