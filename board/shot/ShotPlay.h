#pragma once
// Short ways from the shot road to the Level-play services it calls (the
// clear manager, the effect manager, the score, the combo ladder). Each
// looks the service up in the registry at the call (services come and go
// with the play scene) and does nothing, or answers the safe value, when it
// is absent.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace FZ2 {

class IGamePlay_GameClearManager;
class IGamePlay_EffectManager;
class IGamePlay_ComboManager;

class ShotPlay {
public:
    ShotPlay() = delete;

    static std::shared_ptr<IGamePlay_GameClearManager> Clear();
    static std::shared_ptr<IGamePlay_EffectManager> Effects();
    static std::shared_ptr<IGamePlay_ComboManager> Combo();

    // ---- Clear manager ----------------------------------------------------
    static void Before_ClearCheck();
    static void Check_GameClear();
    // Before_ClearCheck, then Check_GameClear when no goal piece is in flight.
    static void ClearChecksUnlessFloating();
    static void SetClearCount();
    static void TargetUI_Effect();
    // A final check is running (false without a clear manager).
    static bool IsClearCheck();
    static int FloatingCollect_Count();
    // Endless mode: the pot numbers of the goal ("1" ... "5"), or nothing
    // when every pot counts.
    static std::optional<std::vector<std::string>> Collect_Hole();
    // The goal image of the portrait layout (null when none).
    static engine::GameObject* Goal_Img_Port();

    // ---- Score --------------------------------------------------------------
    static void AddScore(int points);

    // ---- Combo ladder ---------------------------------------------------------
    static void AddCombo(engine::GameObject* transform);
    static void RemoveCombo();
    static void Combo_Reset();
    static int current_Combo();

    // ---- Effects ----------------------------------------------------------------
    static bool IsRainbowBubbleDestroyed();
    static void SetRainbowBubbleDestroyed(bool value);
    static void Add_PotScoreEffect(int pot, int points, int bonus);
    static void Effect_BubbleInHole(engine::GameObject* pot);
    static void Effect_BubbleDestroyed(int posX, int posY, int kind);
    static void BombEffect(engine::GameObject* bubble);
    static void CanonFireEffect();
    static void LongGuideLine_Effect_Spawn();
    static void LongGuideLine_Effect_DeSpawn();
    static void FireBallBubble_Spawn(engine::GameObject* bubble);
    static void FireBallBubble_Despawn();
    static void RainBowBubble_Spin_Spawn(engine::GameObject* bubble);
    static void RainBowBubble_Spin_Despawn();
    static void Bonus_ComboEffect(int k);
    static void Despawn_BonusEffect(engine::GameObject* effect);
    static void SetLastBubbleCount();
    static void SetLastDropBubbleCount();
    static void StartDelay_Effect(engine::GameObject* effect);
};

}  // namespace FZ2
