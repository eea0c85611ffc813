#pragma once
// The shot road's template objects in "IngamePool": the aim dots ("Aim_G",
// "Aim_P", "Aim_R", "Aim_Y", "Aim_FireBall", "Aim_RainBow", "Aim_None"), the
// boss collectable ("Boss_Collect", with its component, a solid circle and a
// trigger area), the bee goal children ("Obstacle_Honeybee_re",
// "Obstacle_Workbee_re", "Obstacle_Generalbee_re", with Bee_Bubble) and the
// effect pictures the road spawns ("Eff_Collect_A_1" ... "_3", "Eff_Combo",
// "Eff_Bubble_G/P/R/Y", "Eff_Rainbow_one", "HoneyChip_Green/Purple/Red/
// Yellow").
//
// Call RegisterMissing before BoardTemplates::RegisterMissing: the board's
// own list registers plain pictures under some of these names, and only the
// first registration of a name is kept. Level play may register richer
// templates under the same names first.
#include "engine/core/Pool.h"

namespace FZ2 {

class ShotTemplates {
public:
    static constexpr float kBossColliderRadius = 0.3f;
    static constexpr float kBossTriggerRadius = 0.45f;

    static void RegisterMissing(engine::Pool& pool);
};

}  // namespace FZ2
