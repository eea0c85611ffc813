#pragma once
// The board's template objects in "IngamePool": the five bubble templates
// ("Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble",
// "Blue_Bubble"), the honey chip ("HoneyChip") and the pictures that ride on
// bubbles (spike, tornado with its three faces, ice, the four crystals,
// smoke, the bees with their ball and goal children, the riding insects, the
// timed-effect puffs) and the boss collectable ("Boss_Collect").
//
// A bubble template is a root with a CircleCollider2D (a trigger until the
// shot road uses it), a kinematic RigidBody2D, the children "BubbleImg" and
// "ObstacleImg" with SpriteRenderers, and the Bubble component (see
// Bubble.h). Sprites are the generated art's names. The pictures are plain
// sprites: Level play registers its own templates (with the insect and
// overlay components) under the same names first, and RegisterMissing
// leaves those alone.
#include "engine/core/Pool.h"

namespace FZ2 {

class BoardTemplates {
public:
    // The radius of a bubble's collider in its own units (world radius
    // 0.26 at the grid scale 0.65).
    static constexpr float kBubbleColliderRadius = 0.4f;

    // Registers every board template the pool does not have yet.
    static void RegisterMissing(engine::Pool& pool);
};

}  // namespace FZ2
