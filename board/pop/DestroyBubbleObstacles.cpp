// The insects' part of the pop component, as far as the shot road needs it:
// the spawn switch's common steps (nothing during the hammer, a rainbow or
// for the bomb mark; every hatch breaks the combo), the stinkbug that takes
// the next two shots, and the calls the pop routine makes at its end. The
// other insects' spawns, the spread of the infestations and the board-wide
// insects' countdowns belong to the obstacle spawner; until it fills these
// in, they hatch nothing.
#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/shot/ShotPlay.h"
#include "engine/core/Pool.h"

namespace FZ2 {

void GamePlay_DestroyBubble::CheckObstacleBubble(ObstacleType type, Bubble* bubble) {
    (void)bubble;
    if (isHammer || isRainbow || type == ObstacleType::M1) return;
    ShotPlay::Combo_Reset();
    switch (type) {
        case ObstacleType::O8: isLadybug = true; break;
        case ObstacleType::O11: isMosquito = true; break;
        case ObstacleType::O12: isFireFly = true; break;
        case ObstacleType::O13: {
            auto shoot = _gamePlayShootManager.lock();
            const int moves = shoot ? shoot->ballCount + shoot->Ball_Count_Kathy : 0;
            if (isStinkBug || moves <= 0) break;
            StinkBug_Count = 2;
            isStinkBug = true;
            engine::Pool& pool = PoolUtils::GetIngamePool();
            if (pool.HasTemplate("Obstacle_StinkBug"))
                if (engine::GameObject* bug = pool.Spawn("Obstacle_StinkBug", Obstacle_Set.Get())) {
                    bug->SetPosition({-0.65f, -2.96f, -1.0f});
                    const engine::Vec3 p = bug->LocalPosition();
                    bug->SetLocalPosition({p.x, p.y, 0.0f});
                    bug->SendMessage("Init");
                    Obstacle_StinkBugObj = bug;
                }
            break;
        }
        default: break;
    }
}

void GamePlay_DestroyBubble::SetLadyBubble() {}
void GamePlay_DestroyBubble::SetMosquitoBubble() {}
void GamePlay_DestroyBubble::SetMiteBubble() {}
void GamePlay_DestroyBubble::SetFireFlyBubble() {}

void GamePlay_DestroyBubble::Check_Ant_Obstacle() {}
void GamePlay_DestroyBubble::Check_Flybug_Obstacle() {}
void GamePlay_DestroyBubble::Check_Cicada_Obstacle() {}
void GamePlay_DestroyBubble::Check_DungBeetle_Obstacle() {}

void GamePlay_DestroyBubble::Clean_Obstacle() {
    isStinkBug = false;
    StinkBug_Count = 2;
    isLadybug = isMosquito = isMite = isFireFly = false;
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (engine::GameObject* bug = Obstacle_StinkBugObj.Get(); bug && pool.IsSpawned(bug)) pool.Despawn(bug);
    Obstacle_StinkBugObj.Reset();
}

}  // namespace FZ2
