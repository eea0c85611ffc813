/*
 * Builds the object trees of the catchers, screen blockers and launcher interferers and registers
 * each builder with the pool under its template name. Each builder adds the component first and
 * then stores every picture child it makes in the matching field of that component. The pictures
 * start hidden, and the component decides which one to show. Sorting orders keep the layers apart:
 * insects at 20, landing and throwing effects at 21, blockers at 30.
 */
#include "level/obstacles/InsectTemplatesB.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/obstacles/Obstacle_Ant.h"
#include "level/obstacles/Obstacle_Beetle.h"
#include "level/obstacles/Obstacle_Butterfly.h"
#include "level/obstacles/Obstacle_Cicada.h"
#include "level/obstacles/Obstacle_DungBeetle.h"
#include "level/obstacles/Obstacle_Flybug.h"
#include "level/obstacles/Obstacle_Moth.h"
#include "level/obstacles/Obstacle_Scorpion.h"
#include "level/obstacles/Obstacle_StinkBug.h"

namespace FZ2 {

namespace {

using engine::GameObject;
using engine::Vec3;

// Insects stand in front of the field and its bubbles; the blockers in
// front of everything of the board.
constexpr int kInsectOrder = 20;
constexpr int kBlockerOrder = 30;
// The catchers' reach: a falling bubble (radius 0.2) within it is caught.
constexpr float kCatchRadius = 0.3f;

GameObject* Picture(GameObject& root, const std::string& name, const std::string& sprite, Vec3 at = {},
                    float scale = 1.0f, int order = kInsectOrder) {
    GameObject* child = root.CreateChild(name);
    child->SetLocalPosition(at);
    child->SetLocalScale(scale);
    // The draw order is set on each picture's own renderer, so a new picture that should lie over
    // the insects needs its order passed in; the default puts it level with them.
    child->AddComponent<engine::SpriteRenderer>(sprite)->SetSortingOrder(order);
    child->SetActive(false);
    return child;
}

// Gives a catcher its body and reach. A kinematic body is moved by code and not by gravity or
// impacts, and a trigger reports a bubble without pushing it. With a bubble radius of 0.2, contact
// begins when the centres are 0.2 + 0.3 = 0.5 apart.
void CatchBody(GameObject& root) {
    root.AddComponent<engine::RigidBody2D>(engine::BodyType::Kinematic);
    root.AddComponent<engine::CircleCollider2D>(kCatchRadius)->SetTrigger(true);
}

void Register(engine::Pool& pool, const char* name, engine::Pool::Factory factory) {
    // The first registration of a name wins, so a second call adds nothing and an earlier template
    // is not replaced.
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(name, std::move(factory));
}

void BuildAnt(GameObject& r) {
    // The component has to exist before the pictures, because each one is stored straight into its
    // fields.
    auto* ant = r.AddComponent<Obstacle_Ant>();
    ant->Ant_Left_normal = Picture(r, "Ant_Left_normal", "Obstacle_Ant_Carry", {}, 0.55f);
    ant->Ant_Right_normal = Picture(r, "Ant_Right_normal", "Obstacle_Ant_Carry", {}, 0.55f);
    ant->Ant_Left_purple = Picture(r, "Ant_Left_purple", "Obstacle_Ant_Carry_purple", {}, 0.55f);
    ant->Ant_Right_purple = Picture(r, "Ant_Right_purple", "Obstacle_Ant_Carry_purple", {}, 0.55f);
    // The right-hand ants face the other way.
    for (GameObject* f : {ant->Ant_Right_normal.Get(), ant->Ant_Right_purple.Get()}) f->SetLocalScale({-0.55f, 0.55f, 1});
}

void BuildBeetle(GameObject& r) {
    // Only the beetle and the scorpion get a catch body; the other builders here add no collider.
    CatchBody(r);
    auto* beetle = r.AddComponent<Obstacle_Beetle>();
    // One scale for all four pictures keeps the beetle from changing size when the shown picture
    // changes.
    constexpr float s = 0.6f;
    beetle->Default_Anim = Picture(r, "Default_Anim", "Obstacle_Beetle", {}, s);
    beetle->Start_Anim = Picture(r, "Start_Anim", "Obstacle_Beetle_Start", {}, s);
    beetle->Gone_Anim = Picture(r, "Gone_Anim", "Obstacle_Beetle_Gone", {}, s);
    beetle->Hit_Anim = Picture(r, "Hit_Anim", "Obstacle_Beetle_Hit", {}, s);
}

void BuildScorpion(GameObject& r) {
    CatchBody(r);
    auto* scorpion = r.AddComponent<Obstacle_Scorpion>();
    constexpr float s = 0.55f;
    scorpion->Default_Anim = Picture(r, "Default_Anim", "Obstacle_Scorpion", {}, s);
    scorpion->Start_Anim = Picture(r, "Start_Anim", "Obstacle_Scorpion_Start", {}, s);
    scorpion->Kill_Anim = Picture(r, "Kill_Anim", "Obstacle_Scorpion_Gone", {}, s);
    scorpion->Hit_Anim = Picture(r, "Hit_Anim", "Obstacle_Scorpion_Hit", {}, s);
}

void BuildButterfly(GameObject& r) {
    auto* butterfly = r.AddComponent<Obstacle_Butterfly>();
    // The blockers pass kBlockerOrder for every picture; one left at the default order of 20 would
    // drop behind the other blocker pictures while it is shown.
    butterfly->Appear_Anim = Picture(r, "Appear_Anim", "Obstacle_Butterfly_Flap", {}, 1.1f, kBlockerOrder);
    butterfly->Stay_Anim = Picture(r, "Stay_Anim", "Obstacle_Butterfly", {}, 1.1f, kBlockerOrder);
}

void BuildMoth(GameObject& r) {
    auto* moth = r.AddComponent<Obstacle_Moth>();
    moth->Appear_Anim = Picture(r, "Appear_Anim", "Obstacle_Moth_Flap", {}, 1.1f, kBlockerOrder);
    moth->DisAppear_Anim = Picture(r, "DisAppear_Anim", "Obstacle_Moth_Gone", {}, 1.1f, kBlockerOrder);
    moth->Stay_Anim = Picture(r, "Stay_Anim", "Obstacle_Moth", {}, 1.1f, kBlockerOrder);
    // Moving and appearing use the same flapping sprite but are separate children, so each field
    // of the component has an object of its own to show and hide.
    moth->Move_Anim = Picture(r, "Move_Anim", "Obstacle_Moth_Flap", {}, 1.1f, kBlockerOrder);
}

// The cicada's pictures stand left of the launcher; mirrored (its right
// side) they stand right of it.
void BuildCicada(GameObject& r) {
    auto* cicada = r.AddComponent<Obstacle_Cicada>();
    // The offset sits on the pictures and not on the root, so mirroring about the root's origin
    // carries x from -0.62 to 0.62, the other side of the launcher. All four pictures share it,
    // which keeps the cicada in place as they change.
    constexpr Vec3 at{-0.62f, -3.05f, -1.0f};
    constexpr float s = 0.6f;
    cicada->Appear_Anim = Picture(r, "Appear_Anim", "Obstacle_Cicada_Appear", at, s);
    cicada->Stay_Anim = Picture(r, "Stay_Anim", "Obstacle_Cicada", at, s);
    cicada->Out_Anim = Picture(r, "Out_Anim", "Obstacle_Cicada_Gone", at, s);
    cicada->DisAppear_Anim = Picture(r, "DisAppear_Anim", "Obstacle_Cicada_Gone", at, s);
}

void BuildFlybug(GameObject& r) {
    auto* flybug = r.AddComponent<Obstacle_Flybug>();
    constexpr float s = 0.5f;
    // These pictures sit at the root's origin, so the flybug appears wherever its root is placed,
    // unlike the cicada with its built-in offset.
    flybug->Appear_Anim = Picture(r, "Appear_Anim", "Obstacle_Flybug_Appear", {}, s);
    flybug->Stay_Anim = Picture(r, "Stay_Anim", "Obstacle_Flybug", {}, s);
    flybug->DisAppear_Anim = Picture(r, "DisAppear_Anim", "Obstacle_Flybug_Gone", {}, s);
}

// The dung beetle stands left of the next bubble.
void BuildDungBeetle(GameObject& r) {
    auto* dung = r.AddComponent<Obstacle_DungBeetle>();
    // As with the cicada, the place is built into the pictures, and the five pictures of the
    // beetle itself have to share it to avoid a jump between them.
    constexpr Vec3 at{-1.75f, -3.5f, -1.0f};
    constexpr float s = 0.6f;
    dung->Appear_Anim = Picture(r, "Appear_Anim", "Obstacle_DungBeetle_Appear", at, s);
    dung->Start_Anim = Picture(r, "Start_Anim", "Obstacle_DungBeetle_Throw", at, s);
    dung->Idle_Anim = Picture(r, "Idle_Anim", "Obstacle_DungBeetle", at, s);
    dung->Out_Anim = Picture(r, "Out_Anim", "Obstacle_DungBeetle_Gone", at, s);
    dung->DisAppear_Anim = Picture(r, "DisAppear_Anim", "Obstacle_DungBeetle_Gone", at, s);
    // The three effect pictures do not take the beetle's offset: they begin at the root's origin.
    // Order 21 draws them over the beetle and other insects at 20, still below the blockers at 30.
    dung->ReadyBubble_Anim = Picture(r, "ReadyBubble_Anim", "Eff_Dung_Land", {}, 0.6f, kInsectOrder + 1);
    dung->ChangeBubble_Anim = Picture(r, "ChangeBubble_Anim", "Eff_Dung_Land", {}, 0.6f, kInsectOrder + 1);
    dung->Dung_Out = Picture(r, "Dung_Out", "Eff_Dung_Out", {}, 0.7f, kInsectOrder + 1);
}

void BuildStinkBug(GameObject& r) {
    auto* bug = r.AddComponent<Obstacle_StinkBug>();
    constexpr float s = 0.6f;
    bug->Start_Anim = Picture(r, "Start_Anim", "Obstacle_StinkBug_Appear", {}, s);
    bug->Shoot_Anim = Picture(r, "Shoot_Anim", "Obstacle_StinkBug", {}, s);
    bug->Gone_Anim = Picture(r, "Gone_Anim", "Obstacle_StinkBug_Gone", {}, s);
}

}  // namespace

// The names given here are the ones to spawn by, and each must match its class name, as the other
// code of the insect family expects.
void RegisterCatcherAndInterfererTemplates(engine::Pool& pool) {
    Register(pool, "Obstacle_Ant", BuildAnt);
    Register(pool, "Obstacle_Beetle", BuildBeetle);
    Register(pool, "Obstacle_Scorpion", BuildScorpion);
    Register(pool, "Obstacle_Butterfly", BuildButterfly);
    Register(pool, "Obstacle_Moth", BuildMoth);
    Register(pool, "Obstacle_Cicada", BuildCicada);
    Register(pool, "Obstacle_Flybug", BuildFlybug);
    Register(pool, "Obstacle_DungBeetle", BuildDungBeetle);
    Register(pool, "Obstacle_StinkBug", BuildStinkBug);
}

}  // namespace FZ2
