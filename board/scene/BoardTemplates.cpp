/*
 * Fills the pool with factories, stored under names, that assemble board objects from components
 * and children. RegisterMissing drives it: bubbles and the honey chip go through BuildBubble,
 * plain overlays through RegisterPicture, and the boss piece and tornado have builders of their
 * own. All of them end in Register, where a name already taken wins, so whatever must replace a
 * plain version has to be registered earlier. The factories keep no state beyond a copied sprite
 * name.
 */
#include "board/scene/BoardTemplates.h"

#include <string>
#include <string_view>

#include "board/bubble/Bubble.h"
#include "board/shot/BubbleRoad.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

namespace {

using engine::GameObject;

void AddPicture(GameObject& obj, std::string_view sprite) {
    obj.AddComponent<engine::SpriteRenderer>(sprite);
}

// Builds the body shared by the colour bubbles and the honey chip. The children sit at different z
// offsets (faces -0.02, ball -0.05, creature -0.06), so that pictures at the same spot do not
// share a depth.
void BuildBubble(GameObject& root, std::string_view ballSprite, bool honeyChip) {
    auto* collider = root.AddComponent<engine::CircleCollider2D>(BoardTemplates::kBubbleColliderRadius);
    collider->SetTrigger(true);
    root.AddComponent<engine::RigidBody2D>(engine::BodyType::Kinematic);
    GameObject* ball = root.CreateChild(std::string(Bubble::kBallImageChild));
    ball->SetLocalPosition({0, 0, -0.05f});
    AddPicture(*ball, ballSprite);
    GameObject* creature = root.CreateChild(std::string(Bubble::kCreatureImageChild));
    creature->SetLocalPosition({0, 0, -0.06f});
    // The creature's renderer starts without a sprite and disabled, so an ordinary bubble shows
    // only its ball.
    creature->AddComponent<engine::SpriteRenderer>()->SetEnabled(false);
    if (honeyChip) {
        // Child and sprite names differ in the case of one letter. Skipping the 10 characters of
        // "Honeychip_" leaves the colour: "Honeychip_Green" gives "Green", hence the sprite
        // "HoneyChip_Green".
        for (const char* face : {"Honeychip_Green", "Honeychip_Purple", "Honeychip_Red", "Honeychip_Yellow"}) {
            GameObject* child = root.CreateChild(face);
            child->SetLocalPosition({0, 0, -0.02f});
            // The face pictures are named "HoneyChip_<Colour>".
            AddPicture(*child, std::string("HoneyChip_") + (face + 10));
            // All four faces start inactive; one has to be switched on to show a colour.
            child->SetActive(false);
        }
    }
    // Added after the collider, body and image children, so these already exist when the component
    // is attached.
    root.AddComponent<Bubble>();
    // Flight, landing and fall; also a resting bubble's touch of a side wall.
    root.AddComponent<BubbleRoad>();
}

void Register(engine::Pool& pool, std::string_view name, engine::Pool::Factory factory) {
    // For a taken name the new factory is dropped and the earlier template stays, which also makes
    // repeated calls harmless.
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(std::string(name), std::move(factory));
}

void RegisterPicture(engine::Pool& pool, std::string_view name, std::string_view sprite) {
    // The factory owns a copy of the sprite name, because it can run after the text behind the
    // view is gone.
    Register(pool, name, [sprite = std::string(sprite)](GameObject& root) { AddPicture(root, sprite); });
}

}  // namespace

void BoardTemplates::RegisterMissing(engine::Pool& pool) {
    Register(pool, "Green_Bubble", [](GameObject& r) { BuildBubble(r, "Bubble_Green", false); });
    Register(pool, "Purple_Bubble", [](GameObject& r) { BuildBubble(r, "Bubble_Purple", false); });
    Register(pool, "Red_Bubble", [](GameObject& r) { BuildBubble(r, "Bubble_Red", false); });
    Register(pool, "Yellow_Bubble", [](GameObject& r) { BuildBubble(r, "Bubble_Yellow", false); });
    // The plain template shows nothing until its kind is set.
    Register(pool, "Blue_Bubble", [](GameObject& r) { BuildBubble(r, "", false); });
    Register(pool, "HoneyChip", [](GameObject& r) { BuildBubble(r, "", true); });
    // The simple form: picture on the root, no behaviour component. It takes effect only if
    // ShotTemplates or level play has not claimed the name.
    Register(pool, "Boss_Collect", [](GameObject& r) {
        r.AddComponent<engine::RigidBody2D>(engine::BodyType::Kinematic);
        r.AddComponent<engine::CircleCollider2D>(0.3f);
        AddPicture(r, "Boss_Collect");
        r.SetLocalScale(0.65f);
    });
    // The root has no renderer and its three faces start inactive, so a new tornado is invisible
    // until one face is activated.
    Register(pool, "Obstacle_Tornado", [](GameObject& r) {
        for (const char* face : {"Eff_tornado_creation", "Eff_tornado_stop", "Eff_tornado_absorb"}) {
            GameObject* child = r.CreateChild(face);
            AddPicture(*child, face);
            child->SetActive(false);
        }
    });
    for (const char* name : {"Obstacle_Spike", "Obstacle_Ice", "Obstacle_Crystal_G", "Obstacle_Crystal_P",
                             "Obstacle_Crystal_R", "Obstacle_Crystal_Y", "Obstacle_Smoke", "Eff_Larva",
                             "Eff_Spider_ball", "Eff_Larva_disappear", "Obstacle_Honeybee", "Obstacle_Honeybee_bubble",
                             "Obstacle_Honeybee_re", "Obstacle_Workbee", "Obstacle_Workbee_bubble",
                             "Obstacle_Workbee_re", "Obstacle_Generalbee", "Obstacle_General_bubble",
                             "Obstacle_Generalbee_re", "Obstacle_Ladybug", "Obstacle_Mosquito", "Obstacle_Mite",
                             "Obstacle_FireFly", "Obstacle_Spider"})
        RegisterPicture(pool, name, name);
}

}  // namespace FZ2
