#pragma once
// Level play's template objects: the effects of play in "IngamePool" (pop
// particles, splashes, launcher effects, booster glows, star effects, the
// muzzle flash, the bonus fireworks, the honey dipper, the swatter sweep,
// the fireball flame), the boss queen "Queen_Effect_Set" with its
// QueenAnimation_Manager, and the honey wave "Eff_Honeywave" in
// "PoolManagerForEvent".
//
// An effect template is a root object with a SpriteRenderer of the art of
// the same name (a plain flash where no art exists) and a short
// ParticleSystem, so Play/Stop work on it. RegisterMissing leaves templates
// already registered alone.
#include <string_view>
#include <vector>

namespace engine {
class Pool;
}

namespace FZ2 {

class LevelTemplates {
public:
    // The effect templates registered in "IngamePool".
    static const std::vector<std::string_view>& EffectNames();
    static void RegisterMissing(engine::Pool& ingamePool, engine::Pool& eventPool);
};

}  // namespace FZ2
