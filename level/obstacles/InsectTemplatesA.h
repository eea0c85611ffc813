#pragma once
// The in-game pool's templates of the flying insects, the bubble riders,
// the row bug and the bubble overlays, with their components and their
// named picture children: "Obstacle_Fly", "Obstacle_DragonFly",
// "Obstacle_Spider", "Obstacle_Ladybug", "Obstacle_Mosquito",
// "Obstacle_Mite", "Obstacle_FireFly", "Obstacle_InsectBug",
// "Obstacle_Crystal_G/P/R/Y", "Obstacle_Ice", "Obstacle_Smoke".
// Registered before the board's plain picture templates of the same names
// (which then leave them alone). Templates already registered are kept,
// unless replaceExisting (a rig that registered the board's pictures first).
#include "engine/core/Pool.h"

namespace FZ2 {

void RegisterFlyerAndRiderTemplates(engine::Pool& pool, bool replaceExisting = false);

}  // namespace FZ2
