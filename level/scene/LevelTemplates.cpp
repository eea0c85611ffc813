/*
 * Fills the two object pools with the templates that level play spawns from. A template is a
 * builder function that dresses the root object the pool hands it. The listed effects share one
 * small builder that adds a single picture, while the boss queen has a builder of its own that
 * makes child pictures and links them to her animation component. Names a pool already knows are
 * skipped, so whatever was registered earlier wins.
 */
#include "level/scene/LevelTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/render/SpriteRenderer.h"
#include "level/boss/QueenAnimation_Manager.h"
#include "level/obstacles/InsectTemplatesA.h"

namespace FZ2 {

namespace {

// Effects draw in front of the field and the UI bars.
constexpr int kEffectSortingOrder = 40;

// Without an explicit order the picture lands at 40, the layer of the effects; the queen's parts
// and the honey wave pass lower orders of their own.
void AddPicture(engine::GameObject& object, std::string_view sprite, int order = kEffectSortingOrder) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
    renderer->SetSortingOrder(order);
}

// Returns the new child so that the caller can store it in a component field; the position is
// local to the parent.
engine::GameObject* PictureChild(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                 engine::Vec3 position, int order) {
    engine::GameObject* child = parent.CreateChild(name);
    child->SetLocalPosition(position);
    AddPicture(*child, sprite, order);
    return child;
}

// Runs on the root of a queen object and fills the fields of her component with the children made
// here. The default, success and fail poses share one sprite and differ only in a 0.1 shift up or
// down and a tint.
void BuildQueen(engine::GameObject& root) {
    auto* queen = root.AddComponent<QueenAnimation_Manager>();
    constexpr int order = 12;
    queen->Anim_Default = PictureChild(root, "Anim_Default", "Queen_Effect_Set", {0, 0, 0}, order);
    queen->Anim_Success = PictureChild(root, "Anim_Success", "Queen_Effect_Set", {0, 0.1f, 0}, order);
    queen->Anim_Fail = PictureChild(root, "Anim_Fail", "Queen_Effect_Set", {0, -0.1f, 0}, order);
    queen->Anim_Attack = PictureChild(root, "Anim_Attack", "Eff_Queen_Attack", {0, 0, -0.1f}, order + 1);
    if (auto* r = queen->Anim_Success->GetComponent<engine::SpriteRenderer>()) r->SetColor({1.0f, 1.0f, 0.6f, 1});
    if (auto* r = queen->Anim_Fail->GetComponent<engine::SpriteRenderer>()) r->SetColor({0.6f, 0.6f, 0.8f, 1});
    for (int k = 0; k < 5; ++k) {
        // The five cells are centred on the queen: k = 0 gives x = -0.5, k = 2 gives 0 and k = 4
        // gives 0.5.
        engine::Vec3 slot{-0.5f + 0.25f * static_cast<float>(k), -0.75f, -0.2f};
        PictureChild(root, "Gauge_Empty_" + std::to_string(k + 1), "Queen_Gauge_Empty", slot, order + 1);
        queen->Gauge[static_cast<size_t>(k)] =
            PictureChild(root, "Gauge_" + std::to_string(k + 1), "Queen_Gauge_Full", slot + engine::Vec3{0, 0, -0.01f}, order + 2);
        // Three pictures share each cell, layered by both order and depth: empty at 13, full at 14
        // and glow at 15, each 0.01 nearer than the last. Only the full and glow pictures are kept
        // in fields, as the empty one stays put behind them.
        queen->Aurora[static_cast<size_t>(k)] = PictureChild(root, "Aurora_" + std::to_string(k + 1), "Queen_Gauge_Glow",
                                                             slot + engine::Vec3{0, 0, -0.02f}, order + 3);
    }
    engine::GameObject* icon = PictureChild(root, "Attack_Mode_Img", "Bubble_character_01_Fly", {0.55f, 0.45f, -0.2f}, order + 2);
    icon->SetLocalScale(0.5f);
    queen->Attack_Mode_Img = icon->GetComponent<engine::SpriteRenderer>();
    // Of the four pose pictures only Anim_Default starts visible.
    queen->Anim_Success->SetActive(false);
    queen->Anim_Fail->SetActive(false);
    queen->Anim_Attack->SetActive(false);
}

}  // namespace

// The list is built on first use and shared afterwards. Its views point at string literals, so
// they stay valid for the whole run.
const std::vector<std::string_view>& LevelTemplates::EffectNames() {
    static const std::vector<std::string_view> names = {
        "Eff_Bubble_G",   "Eff_Bubble_P",        "Eff_Bubble_R",       "Eff_Bubble_Y",       "Eff_Woodenball_bomb",
        "Eff_Stone_bomb", "HardStone",           "FireballPop",        "Eff_Rainbow_one",    "Bomb_Boom",
        "Eff_Cannon_P",   "Eff_Drop",            "Eff_Rainbow_big",    "NewHoneyDipper",     "Eff_Obstacle_Eliminato",
        "Eff_Collect_B",  "Eff_Congratulations", "Eff_scorestar",      "Eff_scorestar_get",  "Star_Obj",
        "Eff_itemuse_P",  "Eff_itemuse_R",       "Eff_itemuse_G",      "Eff_itemuse_Y",      "Eff_Rainbow_gl",
        "Eff_Fireball_gl", "Eff_Owl_gl",         "Eff_turtle_gl",      "Eff_Lguideline_G",   "Eff_Lguideline_P",
        "Eff_Lguideline_R", "Eff_Lguideline_Y",  "Eff_Rainbow_turn",   "Fireball",           "Eff_Plus2bubble",
        "Eff_Plus3bubble", "Eff_Plus5bubble",     "HoneyChip_Green",    "HoneyChip_Purple",   "HoneyChip_Red",
        "HoneyChip_Yellow", "Eff_AddGuideLine",
    };
    return names;
}

void LevelTemplates::RegisterMissing(engine::Pool& ingamePool, engine::Pool& eventPool) {
    // This goes before the loop, so a name registered here is found by HasTemplate below and keeps
    // its own builder.
    RegisterFlyerAndRiderTemplates(ingamePool);
    for (std::string_view name : EffectNames()) {
        if (ingamePool.HasTemplate(name)) continue;
        // The fireball's own look rides on the ball in the cannon.
        std::string sprite = name == "Fireball" ? "Item_Fireball" : std::string(name);
        // The sprite name is captured as a string copy, because the local one is gone by the time
        // a later spawn runs the builder.
        ingamePool.RegisterTemplate(std::string(name), [sprite](engine::GameObject& root) { AddPicture(root, sprite); });
    }
    if (!ingamePool.HasTemplate("Queen_Effect_Set")) ingamePool.RegisterTemplate("Queen_Effect_Set", BuildQueen);
    if (!eventPool.HasTemplate("Eff_Honeywave"))
        eventPool.RegisterTemplate("Eff_Honeywave", [](engine::GameObject& root) { AddPicture(root, "Eff_Honeywave", 30); });
}

}  // namespace FZ2
