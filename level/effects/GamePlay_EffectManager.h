#pragma once
// GamePlay_EffectManager: the play scene's effect service.
//
// It plays the short-lived effects of play (pop particles, splashes in the
// pots, the score text over a pot, the combo bonus text, the muzzle flash,
// the booster button glows, the effect on the launcher that shows what the
// ready bubble is), flies freed honey chips to the goal, and runs the
// end-of-level bonus of a win: the moves left become bubbles thrown up from
// the launcher 2 s after the bonus banner shows; when the last thrown and the
// last dropped field bubble have landed it opens the success road of the
// clear manager. The skip button runs the bonus at three times speed; the
// success road, a retry and leaving set the speed back to 1.
//
// Every effect is a template of "IngamePool", given back after a fixed time.
// A bonus that never finishes landing (a bubble stuck out of every pot) would
// hold the level forever: 10 s after the throw the success road opens anyway
// (a warning line).
//
// Registered in the play scene's registry as a ready-made instance under its
// own class and under IGamePlay_EffectManager (the board's key). Main thread
// only.
#include <array>

#include "board/services/BoardExtrasServices.h"
#include "app/registry/Wiring.h"
#include "board/services/LevelPlayServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace engine {
class Label;
}

namespace FZ2 {

class Bubble;

class GamePlay_GameClearManager;
class GamePlay_ScoreManager;
class ITutorial_Manager;
class IGamePlay_ItemManager;
struct LevelParts;

// Wire requires the clear manager and the score; it goes on without the
// tutorial and the boosters (one Warning each).
class GamePlay_EffectManager : public engine::Component, public IGamePlay_EffectManager, public IEffectManagerLink {
public:
    // Takes its collaborators (once, when the scene is built).
    void Wire(const LevelParts& parts);

    static constexpr float kBonusSafetySeconds = 10.0f;

    // ---- Scene objects ----------------------------------------------------------
    engine::ObjectRef Endless_Wall;
    std::array<bool, 5> isHole{};  // isHole_1 ... isHole_5
    engine::ObjectRef RainBow_Item_BT_Eff_Port, LongGuide_Item_BT_Eff_Port, Hammer_Item_BT_Eff_Port,
        Swatter_Item_BT_Eff_Port, FireBall_Item_BT_Eff_Port;
    engine::ObjectRef Item_Ranbow_BT_Port, Item_LongGuide_BT_Port, Item_Hammer_BT_Port, Item_Swatter_BT_Port,
        Item_FireBall_BT_Port;
    engine::ObjectRef Translate_bubble;
    engine::ObjectRef Bonus_BubbleTime;
    engine::ObjectRef SkipButtonObject;
    engine::ObjectRef Canon_GuideLine_Effect;
    engine::ObjectRef RainbowBubble_Spin_Effect;
    engine::ObjectRef FireBallBubble_Effect;
    int LastBubbleCount = 0;
    int LastDropBubbleCount = 0;
    engine::ObjectRef Canon_TopPos;
    engine::ObjectRef Canon_ShootPos;
    // Combo bonus texts over pots 1, 2, 4, 5 (index pot - 1; index 2 unused).
    std::array<engine::WeakRef<engine::Label>, 5> Bonus_Combo{};
    std::array<engine::Tween, 5> currentTween{}, currentalpha{};
    // Score texts over the five pots.
    std::array<engine::WeakRef<engine::Label>, 5> Pot_Score{};
    std::array<engine::Tween, 5> currentScoreTween{}, currentScorealpha{};

    // ---- Booster button glows ------------------------------------------------------
    void RainBow_Item_BT_Using();
    void RainBow_Item_BT_Used();
    void LongGuide_Item_BT_Using();
    void LongGuide_Item_BT_Used();
    void Hammer_Item_BT_Using();
    void Hammer_Item_BT_Used();
    void Swatter_Item_BT_Using();
    void Swatter_Item_BT_Used();
    void FireBall_Item_BT_Using();
    void FireBall_Item_BT_Used();
    // Every glow now shown stops (the level reset).
    void StopBoosterGlows() override;

    // ---- Launcher effects (one at a time) --------------------------------------------
    void RainBowBubble_Effect_Spawn();
    void FireBubble_Effect_Spawn();
    void FeatherBall_Effect_Spawn() override;
    void Bomb_Effect_Spawn() override;
    void LongGuideLine_Effect_Spawn() override;
    void LongGuideLine_Effect_DeSpawn() override;
    // The launcher effect's template for a ready bubble's kind.
    static const char* LongGuideLineTemplate(int bubbleType);

    // ---- Ready-bubble effects ----------------------------------------------------------
    void RainBowBubble_Spin_Spawn(engine::GameObject* bubble) override;
    void RainBowBubble_Spin_Despawn() override;
    void RainBowBubble_Changing_Spin_Despawn();
    void FireBallBubble_Spawn(engine::GameObject* bubble) override;
    void FireBallBubble_Despawn() override;

    // ---- One-shot effects ----------------------------------------------------------------
    void Effect_BubbleDestroyed(int posX, int posY, int bubbleType) override;
    // The pop particle's template for a kind (fireball and rainbow rules apply).
    const char* BubbleDestroyedTemplate(int bubbleType) const;
    void BombEffect(engine::GameObject* bubble) override;
    void CanonFireEffect() override;
    void Effect_BubbleInHole(engine::GameObject* pot) override;
    void RainBowBubble_Destroy_Effect(engine::GameObject* position) override;
    void Hammer_Effect(engine::GameObject* object);
    void Swatter_Effect_Spawn();
    bool Despawn_BonusEffect(engine::GameObject* effect) override;

    // ---- Score texts ----------------------------------------------------------------------
    // Pot 1..5: "+{score}" (the points added, multiplier included) floats up
    // over 0.8 s and fades; `bonus` does not change the text.
    void Add_PotScoreEffect(int pot, int score, int bonus) override;
    // Pots 1, 2, 4, 5: the combo bonus text floats up over 0.5 s.
    void Bonus_ComboEffect(int pot) override;

    // ---- Honey chips ------------------------------------------------------------------------
    // A freed honey chip flies to the goal icon; on arrival +500 points and
    // the goal counters move.
    bool StartDelay_Effect(engine::GameObject* chip) override;

    // ---- End bonus ------------------------------------------------------------------------------
    void LastFirecracker(int count) override;
    void AddLastDropBubbleCount() override;
    void SetLastBubbleCount() override;
    void SetLastDropBubbleCount() override;
    void CheckShowPopup();

protected:
    void OnDisable() override;

private:
    void SpawnLauncherEffect(const char* name, bool tutorialFront);
    void SpawnGlow(engine::ObjectRef& glow, const engine::ObjectRef& button, const char* name);
    void StopGlow(engine::ObjectRef& glow);
    void SpawnTimed(const char* name, engine::Vec3 position, float seconds, float scale = 1.0f);
    void FloatText(engine::Label* label, engine::Tween& move, engine::Tween& fade, float startY, float endY,
                   float seconds);
    void OpenSuccessRoad();
    bool TutorialShowingOn(int level) const;
    bool TutorialShowing() const;
    engine::Routine ChipFlight(engine::ObjectRef chip, int run);
    engine::Routine BonusThrow(int run);
    engine::Routine BonusSafety(int run);
    engine::Routine SwatterEnd();
    engine::Routine StopAndDespawn(engine::ObjectRef effect, float seconds);

    int LevelRun() const;

    std::weak_ptr<GamePlay_GameClearManager> _gameClearManager;
    std::weak_ptr<GamePlay_ScoreManager> _gamePlayScoreManager;
    Wiring::Optional<ITutorial_Manager> _tutorialManager;
    Wiring::Optional<IGamePlay_ItemManager> _gamePlayItemManager;
    std::vector<engine::WeakRef<Bubble>> bonusBubbles_;
    std::vector<engine::ObjectRef> countedLanded_;
    bool bonusRunning_ = false;
};

}  // namespace FZ2
