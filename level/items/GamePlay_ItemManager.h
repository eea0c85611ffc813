#pragma once
// GamePlay_ItemManager: the play scene's booster service.
//
// It owns the five in-play boosters (rainbow bubble, long guide line,
// hammer, swatter, fireball) and their buttons in the bottom bar
// ("Item_Rainbow" ... "Item_Fireball" under Item_Port_Set, each with its
// Item_Setting), decides when each may be used, refunds a selected rainbow,
// fireball or hammer that is tapped again, opens the purchase box when none
// is left, uses what the box bought, and grants extra moves (bought, won by
// an ad, given by the honey boost).
//
//   booster     saved    item id  box mode    stage key
//   rainbow     item_1   9        Rainbow     6
//   long guide  item_2   7        LongGuide   12
//   hammer      item_3   8        Hammer      22
//   swatter     item_4   10       Swatter     8
//   fireball    item_5   13       Fireball    26
//   five moves  -        11       Plus_bubble5
//
// Rainbow, fireball and hammer exclude each other; the long guide combines
// with any of them and lasts the level; the swatter works for the 2 s of its
// effect and needs no insect on the board. A tap in a state where a booster
// may not be used does nothing and spends nothing. Each use spends one count
// (kept in LOCAL_INFO's cache: the next saving call writes it), reports the
// item ("ui") and, for hammer, long guide and swatter, fires the
// booster-used event (the rainbow and fireball fire it when their ball is
// shot).
//
// A refund is given once for one spending: a cancel of a booster that is
// not selected any more (its ball shot, its tap made, a second cancel)
// gives nothing. A purchase whose answer is not a success grants and uses
// nothing and shows the connection-lost popup (or, for too little honey,
// the honey store).
//
// Registered in the play scene's registry under its own class, as
// IGamePlay_ItemManager (the play core) and as IItemManagerLink (the
// launcher, the shot queue and the insects). Main thread only.
//
// Wire requires the clear manager, the effects, the score, the main
// component and the item box; it goes on without the board's components,
// the tutorial and the game-data report (one Warning each).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/core/BoardTypes.h"
#include "app/registry/Wiring.h"
#include "board/services/BoardExtrasServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "level/services/PlayServices.h"

namespace engine {
class Camera;
}

namespace FZ2 {

class Bubble;
class GamePlay_AimLine;
class GamePlay_Canon_Top;
class GamePlay_ShootManager;
class GamePlay_DestroyBubble;
class GamePlay_BubbleSetter;
class GamePlay_EffectManager;
class GamePlay_ComboManager;
class GamePlay_GameClearManager;
class GamePlay_Main;
class GamePlay_ScoreManager;
class InGame_PopupItem;
class Item_Setting;
class IPlayBoard;
class IGameDataReport;
struct LevelParts;

class GamePlay_ItemManager : public engine::Component, public IGamePlay_ItemManager, public IItemManagerLink {
public:
    // Takes its collaborators (once, when the scene is built).
    void Wire(const LevelParts& parts);

    enum class Booster { Rainbow = 0, LongGuide = 1, Hammer = 2, Swatter = 3, Fireball = 4 };

    static constexpr int kNormalGuideDots = 20;
    static constexpr int kLongGuideDots = 40;
    static constexpr float kSwatterDelay = 0.5f;
    static constexpr float kCharacterReturnDelay = 2.0f;
    static constexpr float kMovesEffectDelay = 1.5f;
    static constexpr float kMovesEffectLinger = 2.0f;
    static constexpr float kHammerTargetDepth = -25.0f;
    static constexpr float kHammerRayLength = 500.0f;

    // The mode text of the purchase box, the SPEC_ITEM id, the button's name.
    static const char* ModeOf(Booster booster);
    static int ItemIdOf(Booster booster);
    static const char* ButtonNameOf(Booster booster);

    // ---- Scene objects ---------------------------------------------------------------
    engine::WeakRef<GamePlay_AimLine> gamePlay_AimLine;
    engine::WeakRef<GamePlay_Canon_Top> gamePlay_Canon_Top;
    std::vector<engine::WeakRef<Bubble>> Hammer_Bubbles;
    engine::ObjectRef Obstacle_Set;
    engine::ObjectRef Hammer_BlackBG;
    engine::ObjectRef Item_Port_Set;

    // isUsingFireball, isUsingRainbow, isUsingHammer, isUsingSwatter:
    // IGamePlay_ItemManager.
    bool isUsingLongGuide = false;
    bool isAvailable_Rainbow = false;
    bool isAvailable_LongGuide = false;
    bool isAvailable_Hammer = false;
    bool isAvailable_Swatter = false;
    bool isAvailable_Fireball = false;

    // ---- Level start --------------------------------------------------------------------
    void Force_Start() override;
    void SetItemCountText() override;
    void FindObstacle_SwatterSetting() override;
    void RefreshUnlocks() override;

    // ---- The buttons ----------------------------------------------------------------------
    void UseItem_Rainbow();
    void UseItem_LongGuide();
    void UseItem_Hammer();
    void UseItem_Swatter();
    void UseItem_Fireball();
    void Use(Booster booster);
    void CancelItem_Rainbow();
    void CancelItem_Fireball();
    void CancelItem_Hammer();
    void CancelSelectedItem() override;

    // ---- Purchases and extra moves ----------------------------------------------------------
    void Buy_Item_Plus5Bubbles() override;
    void Item_Buy_Result(const IExchangeHoneyRequest::Answer& answer) override;
    void AddMove(int moveCnt, std::function<void()> done) override;
    void AddMoreMoveItem(int plusNum) override;
    void AddGuideLine() override;
    void WillRetryInStuck();
    // The template of the moves effect for a count.
    static const char* PlusEffectTemplate(int moveCnt);

    // ---- The hammer's tap ----------------------------------------------------------------------
    // Pops the grid bubble under a screen point while the hammer is selected;
    // false when the point hits none it may pop.
    bool Play_Hammer(engine::Vec2 screenPoint);

    // ---- IItemManagerLink ------------------------------------------------------------------------
    void SetUsingSwatter(bool inUse) override { isUsingSwatter = inUse; }
    void SetUsingHammer(bool inUse) override { isUsingHammer = inUse; }
    void BoosterBallShot(BubbleType kind, int ballCount) override;

    // The saved count of a booster (0 without LOCAL_INFO).
    static int Count(Booster booster);
    // The booster is unlocked in this level.
    bool IsAvailable(Booster booster) const;

protected:
    void Update() override;

private:
    // What a tap on a booster's button does now.
    enum class Tap { Refused, Use, Cancel, Buy };
    Tap Decide(Booster booster) const;

    void TakeBoardObjects();
    void SetAvailable(Booster booster, bool unlocked);
    // The unlock rules of the level-start set-up (the swatter locked until
    // its routine runs).
    void SetUnlocks();
    Item_Setting* SettingOf(Booster booster) const;
    // Spends one count (cache only) and reports the item.
    void Spend(Booster booster);
    void Refund(Booster booster);
    void Report(int itemId) const;
    void FireUsed(const std::string& name) const;
    void CharacterFinale();
    void SetCharacter(bool fewMoves);
    void PetAndQueenAfterMoves(bool fewMoves);
    void ResumeMusic() const;
    void RaiseHammerTargets();
    void LowerHammerTargets();
    void StopAimLine();
    void RestoreLongGuide();
    engine::GameObject* SpawnMovesEffect(const char* templateName) const;
    void AddMovesNow(int moveCnt);
    std::shared_ptr<ITutorial_Manager> TutorialShowing() const;
    bool GoalOpen() const;
    bool BelowOneStar() const;
    bool StinkBug() const;
    int MovesLeft() const;

    engine::Routine CharacterReturn(int run);
    engine::Routine Play_Swatter(int run);
    engine::Routine ResetPlus5_bubbleEffect(engine::ObjectRef effect, std::function<void()> callback);
    engine::Routine AddGuideLineEffect(engine::ObjectRef effect, int run);

    Wiring::Optional<GamePlay_ShootManager> _gamePlayShootManager;
    Wiring::Optional<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    Wiring::Optional<GamePlay_BubbleSetter> _gamePlayBubbleSetter;
    std::weak_ptr<GamePlay_EffectManager> _gamePlayEffectManager;
    Wiring::Optional<GamePlay_ComboManager> _gamePlayComboManager;
    std::weak_ptr<GamePlay_GameClearManager> _gameClearManager;
    std::weak_ptr<GamePlay_Main> _gamePlayMain;
    std::weak_ptr<GamePlay_ScoreManager> _gamePlayScoreManager;
    std::weak_ptr<InGame_PopupItem> _ingamePopupItem;
    Wiring::Optional<ITutorial_Manager> _tutorialManager;
    Wiring::Optional<IPlayBoard> _playBoard;
    Wiring::Optional<IGameDataReport> _gameDataReport;
    // The booster tutorial of this run was answered: the buttons no longer
    // talk to the tutorial until the next run.
    bool tutorialDone_ = false;
    engine::WeakRef<engine::Camera> _camera;

    // The hammer targets' depths before they were raised.
    std::vector<float> hammerDepths_;
    // A spent rainbow, fireball or hammer not yet used up (shot, tapped) or
    // refunded: the one refund it may still give.
    std::array<bool, 5> refundable_{};
    // Each level start and retry; routines of an earlier run do nothing.
    int run_ = 0;
};

}  // namespace FZ2
