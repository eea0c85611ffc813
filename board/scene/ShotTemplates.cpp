/*
 * Registers factories for what a shot needs from the pool: aim dots, the boss piece, bee goal
 * children and effect pictures. Some of these names also appear in BoardTemplates, where they
 * stand for simpler objects. Since Register keeps the first template of a name, the versions here
 * hold only when this list runs earlier.
 */
#include "board/scene/ShotTemplates.h"

#include <string>
#include <string_view>

#include "board/pots/Bee_Bubble.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

namespace {

using engine::GameObject;

void Register(engine::Pool& pool, std::string_view name, engine::Pool::Factory factory) {
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(std::string(name), std::move(factory));
}

void RegisterPicture(engine::Pool& pool, std::string_view name) {
    Register(pool, name, [sprite = std::string(name)](GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>(sprite);
    });
}

}  // namespace

void ShotTemplates::RegisterMissing(engine::Pool& pool) {
    for (const char* dot : {"Aim_G", "Aim_P", "Aim_R", "Aim_Y", "Aim_FireBall", "Aim_RainBow", "Aim_None"})
        Register(pool, dot, [sprite = std::string(dot)](GameObject& root) {
            auto* r = root.AddComponent<engine::SpriteRenderer>(sprite);
            r->SetSortingOrder(5);
        });

    Register(pool, "Boss_Collect", [](GameObject& root) {
        root.AddComponent<engine::RigidBody2D>(engine::BodyType::Kinematic);
        root.AddComponent<engine::CircleCollider2D>(kBossColliderRadius);
        GameObject* area = root.CreateChild("Boss_Collect_Area");
        area->AddComponent<engine::CircleCollider2D>(kBossTriggerRadius)->SetTrigger(true);
        // The picture is a child here, so it can be shifted in z without moving the body or its
        // collider.
        GameObject* picture = root.CreateChild("Boss_Collect_Img");
        picture->SetLocalPosition({0, 0, -0.1f});
        picture->AddComponent<engine::SpriteRenderer>("Boss_Collect");
        // Scales the children and colliders too: under an unscaled parent the solid radius 0.3
        // becomes 0.3 * 0.65 = 0.195.
        root.SetLocalScale(0.65f);
        root.AddComponent<Boss_Collect>();
    });

    // Same pictures as in the board's list, but with Bee_Bubble attached; a plain template
    // registered first would lack that component.
    for (const char* goal : {"Obstacle_Honeybee_re", "Obstacle_Workbee_re", "Obstacle_Generalbee_re"})
        Register(pool, goal, [sprite = std::string(goal)](GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>(sprite);
            root.AddComponent<Bee_Bubble>();
        });

    // The chip names here are separate pool templates, not the "Honeychip_" face children inside a
    // honey chip bubble.
    for (const char* effect : {"Eff_Collect_A_1", "Eff_Collect_A_2", "Eff_Collect_A_3", "Eff_Combo", "Eff_Bubble_G",
                               "Eff_Bubble_P", "Eff_Bubble_R", "Eff_Bubble_Y", "Eff_Rainbow_one", "HoneyChip_Green",
                               "HoneyChip_Purple", "HoneyChip_Red", "HoneyChip_Yellow"})
        RegisterPicture(pool, effect);
}

}  // namespace FZ2
