/*
 * Builds the object trees of the flying insects, riders, row bug and overlays and registers each
 * builder with the pool as a factory. Every builder makes hidden picture children under the root
 * and then adds the obstacle's component. No picture is handed to a component here, so the child
 * names are the link between the two and must stay in step with the component's code. The
 * file-wide flag replacing carries the caller's choice from the public function into each Register
 * call.
 */
#include "level/obstacles/InsectTemplatesA.h"

#include <string>
#include <string_view>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/obstacles/Obstacle_Crystal.h"
#include "level/obstacles/Obstacle_DragonFly.h"
#include "level/obstacles/Obstacle_FireFly.h"
#include "level/obstacles/Obstacle_Fly.h"
#include "level/obstacles/Obstacle_Ice.h"
#include "level/obstacles/Obstacle_InsectBug.h"
#include "level/obstacles/Obstacle_Ladybug.h"
#include "level/obstacles/Obstacle_Mite.h"
#include "level/obstacles/Obstacle_Mosquito.h"
#include "level/obstacles/Obstacle_Smoke.h"
#include "level/obstacles/Obstacle_Spider.h"

namespace FZ2 {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// A picture child, hidden until its component shows it.
GameObject* Picture(GameObject& root, const std::string& name, std::string_view sprite, Vec3 at = {0, 0, 0},
                    float scale = 1.0f, Color tint = {1, 1, 1, 1}) {
    GameObject* child = root.CreateChild(name);
    child->SetLocalPosition(at);
    child->SetLocalScale(scale);
    auto* r = child->AddComponent<engine::SpriteRenderer>(sprite);
    r->SetColor(tint);
    // Every child starts hidden, so a part nested inside another picture has to be switched on
    // again by the builder, or it would stay unseen when its parent is shown.
    child->SetActive(false);
    return child;
}

// A picture with a badge in its corner (a rider's count).
GameObject* PictureWithBadge(GameObject& root, const std::string& name, std::string_view sprite, std::string_view badge,
                             float badgeScale) {
    GameObject* child = Picture(root, name, sprite);
    // The badge is made directly with CreateChild and so stays active itself; it appears and
    // vanishes with the numbered picture above it.
    GameObject* b = child->CreateChild("Badge");
    b->SetLocalPosition({0.26f, 0.24f, -0.01f});
    b->SetLocalScale(badgeScale);
    b->AddComponent<engine::SpriteRenderer>(badge);
    return child;
}

// For n = 2 this gives the sprite name "Obstacle_Count_2", so a sprite is needed for each number
// from 0 up to the largest kShots.
std::string CountBadge(int n) { return "Obstacle_Count_" + std::to_string(n); }

// Read only inside Register while the public function runs; the builders do not look at it,
// whenever the pool calls them.
bool replacing = false;

void Register(engine::Pool& pool, std::string_view name, engine::Pool::Factory factory) {
    // A name already taken is skipped unless replacing is set, in which case the builder is
    // registered regardless.
    if (replacing || !pool.HasTemplate(name)) pool.RegisterTemplate(std::string(name), std::move(factory));
}

// White at 55 percent opacity: the sprite keeps its colours and is only made see-through, for the
// coming and going pictures.
constexpr Color kFaded{1, 1, 1, 0.55f};

void BuildFly(GameObject& r) {
    // The collider goes on before the component, since FlyingInsect::Awake looks it up with
    // GetComponent. It is a trigger, so a shot is reported through OnTriggerEnter2D and not
    // bounced off.
    r.AddComponent<engine::CircleCollider2D>(0.32f)->SetTrigger(true);
    Picture(r, "Start_Anim", "Obstacle_Fly");
    Picture(r, "Kill_Anim", "Obstacle_Fly_Dizzy");
    Picture(r, "Hit_Anim", "Obstacle_Fly_Hit", {0, 0, -0.1f});
    r.AddComponent<Obstacle_Fly>();
}

void BuildDragonFly(GameObject& r) {
    r.AddComponent<engine::CircleCollider2D>(0.36f)->SetTrigger(true);
    Picture(r, "Start_Anim", "Obstacle_DragonFly", {0, 0, 0}, 0.85f);
    Picture(r, "Move_Anim", "Obstacle_DragonFly");
    Picture(r, "Kill_Anim", "Obstacle_DragonFly_Dizzy");
    r.AddComponent<Obstacle_DragonFly>();
}

void BuildSpider(GameObject& r) {
    // The dropping picture starts kDropHeight above the root, and the thread hangs 0.8 above that
    // as its child, so moving Appear_Anim brings the thread along.
    GameObject* drop = Picture(r, "Appear_Anim", "Obstacle_Spider", {0, Obstacle_Spider::kDropHeight, 0});
    Picture(*drop, "Thread", "Obstacle_Spider_Thread", {0, 0.8f, 0.01f})->SetActive(true);
    GameObject* open = Picture(r, "OpenLine_Anim", "Obstacle_Spider");
    Picture(*open, "Web", "Eff_Spider_ball", {0, 0, 0.01f}, 1.2f)->SetActive(true);
    Picture(r, "Default_Anim", "Obstacle_Spider");
    Picture(r, "Died_Anim", "Obstacle_Spider_Dizzy");
    r.AddComponent<Obstacle_Spider>();
}

void BuildLadybug(GameObject& r) {
    Picture(r, "Appear_Anim", "Obstacle_Ladybug", {0, 0, 0}, 0.8f, kFaded);
    Picture(r, "Stay_Anim", "Obstacle_Ladybug");
    // The leaving picture is the resting sprite raised by 0.12, enlarged to 1.1 and faded, so no
    // separate artwork is needed.
    Picture(r, "Out_Anim", "Obstacle_Ladybug", {0, 0.12f, 0}, 1.1f, kFaded);
    Picture(r, "DisAppear_Anim", "Eff_Obstacle_Eliminato", {0, 0, -0.01f}, 0.5f);
    r.AddComponent<Obstacle_Ladybug>();
}

void BuildMosquito(GameObject& r) {
    Picture(r, "Appear_Anim", "Obstacle_Mosquito", {0, 0, 0}, 0.85f, kFaded);
    Picture(r, "Out_Anim", "Obstacle_Mosquito", {0, 0.15f, 0}, 1.1f, kFaded);
    Picture(r, "DisAppear_Anim", "Eff_Obstacle_Eliminato", {0, 0, -0.01f}, 0.6f);
    // The bound is inclusive, as the count of zero has a picture too: a kShots of 3 would give
    // Mosquito_0 to Mosquito_3, four pictures.
    for (int n = 0; n <= Obstacle_Mosquito::kShots; ++n)
        PictureWithBadge(r, "Mosquito_" + std::to_string(n), "Obstacle_Mosquito", CountBadge(n), 1.0f);
    r.AddComponent<Obstacle_Mosquito>();
}

void BuildMite(GameObject& r) {
    Picture(r, "Out_Anim", "Eff_Obstacle_Eliminato", {0, 0, -0.01f}, 0.45f);
    // Counts run from 0 to kShots inclusive here as well, with the badge at 0.75 of its size.
    for (int n = 0; n <= Obstacle_Mite::kShots; ++n)
        PictureWithBadge(r, "Mite_" + std::to_string(n), "Obstacle_Mite", CountBadge(n), 0.75f);
    r.AddComponent<Obstacle_Mite>();
}

void BuildFireFly(GameObject& r) {
    Picture(r, "Appear_Anim", "Obstacle_FireFly", {0, 0, 0}, 0.85f, kFaded);
    const std::pair<const char*, const char*> changes[] = {{"Change_Green_Anim", "Obstacle_FireFly_Glow_G"},
                                                           {"Change_Purple_Anim", "Obstacle_FireFly_Glow_P"},
                                                           {"Change_Yellow_Anim", "Obstacle_FireFly_Glow_Y"},
                                                           {"Change_Red_Anim", "Obstacle_FireFly_Glow_R"}};
    // The insect's sprite is the same for all four colours; only the glow child differs, so the
    // colour is chosen by which Change picture is shown.
    for (const auto& [name, glow] : changes) {
        GameObject* c = Picture(r, name, "Obstacle_FireFly");
        Picture(*c, "Glow", glow, {0, 0, 0.01f})->SetActive(true);
    }
    Picture(r, "DisAppear_Anim", "Eff_Obstacle_Eliminato", {0, 0, -0.01f}, 0.6f);
    r.AddComponent<Obstacle_FireFly>();
}

void BuildInsectBug(GameObject& r) {
    Picture(r, "Anim_Start", "Obstacle_InsectBug", {0, 0, 0}, 1.0f, kFaded);
    Picture(r, "Anim_Idle", "Obstacle_InsectBug");
    GameObject* up = Picture(r, "Anim_Up", "Obstacle_InsectBug");
    Picture(*up, "Arrow", "Obstacle_InsectBug_Arrow", {2.6f, 0.1f, -0.01f})->SetActive(true);
    GameObject* down = Picture(r, "Anim_Down", "Obstacle_InsectBug");
    GameObject* arrow = Picture(*down, "Arrow", "Obstacle_InsectBug_Arrow", {2.6f, -0.1f, -0.01f});
    arrow->SetActive(true);
    // One arrow sprite serves both directions: turned by 180 degrees and set at y -0.1 in place of
    // 0.1, it points the opposite way for the down picture.
    arrow->SetLocalRotationZ(180.0f);
    Picture(r, "Anim_Disappear", "Obstacle_InsectBug", {0, 0.1f, 0}, 1.0f, kFaded);
    // The dead bug is its normal sprite darkened to 60 percent and made slightly see-through, with
    // the poof as an active child that shows along with it.
    GameObject* die = Picture(r, "Anim_Die", "Obstacle_InsectBug", {0, 0, 0}, 1.0f, {0.6f, 0.6f, 0.6f, 0.8f});
    Picture(*die, "Poof", "Eff_Obstacle_Eliminato", {0, 0, -0.01f})->SetActive(true);
    r.AddComponent<Obstacle_InsectBug>();
}

// One builder serves all crystal colours. The whole crystal has its own sprite for each colour,
// while the broken one tints the common shards sprite with the given colour.
void BuildCrystal(GameObject& r, const std::string& sprite, Color shards) {
    Picture(r, "Idle_Anim", sprite);
    GameObject* change = Picture(r, "Change_Anim", sprite, {0, 0, 0}, 1.0f, kFaded);
    Picture(*change, "Sparkle", "Eff_Levelball_open", {0, 0, -0.01f}, 0.6f)->SetActive(true);
    Picture(r, "Destroy_Anim", "Obstacle_Shards", {0, 0, 0}, 1.0f, shards);
    r.AddComponent<Obstacle_Crystal>();
}

void BuildIce(GameObject& r) {
    Picture(r, "Idle_Anim", "Obstacle_Ice");
    Picture(r, "Appear_Anim", "Obstacle_Ice", {0, 0, 0}, 0.9f, kFaded);
    // The shards sprite is shared with the crystals and gets its icy look from the pale blue tint.
    Picture(r, "Break_Anim", "Obstacle_Shards", {0, 0, 0}, 0.8f, {0.7f, 0.93f, 1.0f, 1});
    r.AddComponent<Obstacle_Ice>();
}

void BuildSmoke(GameObject& r) {
    Picture(r, "Idle_Anim", "Obstacle_Smoke");
    Picture(r, "Destroy_Anim", "Eff_Obstacle_Eliminato", {0, 0, 0}, 0.55f);
    r.AddComponent<Obstacle_Smoke>();
}

}  // namespace

void RegisterFlyerAndRiderTemplates(engine::Pool& pool, bool replaceExisting) {
    replacing = replaceExisting;
    Register(pool, "Obstacle_Fly", BuildFly);
    Register(pool, "Obstacle_DragonFly", BuildDragonFly);
    Register(pool, "Obstacle_Spider", BuildSpider);
    Register(pool, "Obstacle_Ladybug", BuildLadybug);
    Register(pool, "Obstacle_Mosquito", BuildMosquito);
    Register(pool, "Obstacle_Mite", BuildMite);
    Register(pool, "Obstacle_FireFly", BuildFireFly);
    Register(pool, "Obstacle_InsectBug", BuildInsectBug);
    const std::pair<const char*, Color> crystals[] = {{"Obstacle_Crystal_G", {0.5f, 0.9f, 0.45f, 1}},
                                                      {"Obstacle_Crystal_P", {0.75f, 0.5f, 0.95f, 1}},
                                                      {"Obstacle_Crystal_R", {1.0f, 0.45f, 0.45f, 1}},
                                                      {"Obstacle_Crystal_Y", {1.0f, 0.9f, 0.4f, 1}}};
    // The template name doubles as the sprite name. The lambda holds its own copies of name and
    // colour, because the pool keeps the factory after the crystals array has gone out of scope.
    for (const auto& [name, shards] : crystals)
        Register(pool, name, [sprite = std::string(name), shards = shards](GameObject& r) { BuildCrystal(r, sprite, shards); });
    Register(pool, "Obstacle_Ice", BuildIce);
    Register(pool, "Obstacle_Smoke", BuildSmoke);
    // Cleared at the end so that the choice to replace lasts for this one call.
    replacing = false;
}

}  // namespace FZ2
