/*
 * Builds pets, attack bubbles, effects and the launcher character in code, from a few shared
 * helpers. RegisterMissing hands the pools one factory per name, and a factory fills the root
 * object it is given with pictures, components and children. The pet builders share BuildPet and
 * add only what is special to each. BuildPollux works directly on a scene object instead of a pool
 * template, but uses the same trigger animator.
 */
#include "board/character/ExtrasTemplates.h"

#include <string>
#include <string_view>

#include "board/character/PolluxAnimation_Manager.h"
#include "board/pets/FrimpoFriends.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

namespace {

using engine::GameObject;

// The pets and the character draw in front of the field, the effects in
// front of them.
constexpr int kCharacterOrder = 20;
// Both orders leave the next number free for a detail on top: the ball is drawn at 21 and the
// attack bubble's icon at 41.
constexpr int kEffectOrder = 40;

engine::SpriteRenderer* AddPicture(GameObject& object, std::string_view sprite, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
    renderer->SetSortingOrder(order);
    return renderer;
}

GameObject* HiddenChild(GameObject& parent, const char* name, std::string_view sprite, engine::Vec3 at) {
    GameObject* child = parent.CreateChild(name);
    child->SetLocalPosition(at);
    AddPicture(*child, sprite, kEffectOrder);
    // The child starts switched off, so the effect stays unseen until something activates it.
    child->SetActive(false);
    return child;
}

// One state per trigger, entered from any state.
engine::Animator* AddTriggerAnimator(GameObject& object, const std::vector<std::string>& triggers) {
    auto* animator = object.AddComponent<engine::Animator>();
    for (const std::string& trigger : triggers) {
        animator->AddState(trigger);
        // State and trigger share one name, so setting the trigger "Throw" leads to the state
        // "Throw".
        animator->AddTransition(trigger, trigger);
    }
    // The first name in the list becomes the resting state, so the order of the triggers matters.
    // The check is needed because front() on an empty vector is undefined.
    if (!triggers.empty()) animator->SetDefaultState(triggers.front());
    return animator;
}

// TPet must offer AnimationTriggers, _animator, _setBallEffect and _useBallEffect.
// AnimationTriggers is read right after the component is added, so it has to be filled by then.
template <class TPet>
TPet* BuildPet(GameObject& root, std::string_view art) {
    AddPicture(root, art, kCharacterOrder);
    auto* pet = root.AddComponent<TPet>();
    pet->_animator = AddTriggerAnimator(root, pet->AnimationTriggers);
    pet->_setBallEffect = HiddenChild(root, "SetBallEffect", "Eff_Lguideline_Y", {0.35f, 0.55f, -0.1f});
    pet->_useBallEffect = HiddenChild(root, "UseBallEffect", "Bomb_Boom", {0, 0, -0.1f});
    return pet;
}

void BuildKathy(GameObject& root) {
    auto* kathy = BuildPet<FrimpoFriends_Kathy>(root, "Kanggaroo_Kathy");
    // Five slots are made, but only 1 to 4 get a sprite name; slot 0 keeps an empty one.
    kathy->_bubbleSprites.assign(5, "");
    kathy->_bubbleSprites[1] = "Bubble_Green";
    kathy->_bubbleSprites[2] = "Bubble_Purple";
    kathy->_bubbleSprites[3] = "Bubble_Red";
    kathy->_bubbleSprites[4] = "Bubble_Yellow";
    GameObject* ball = root.CreateChild("Ball");
    ball->SetLocalPosition({0.35f, 0.55f, -0.05f});
    ball->SetLocalScale(0.5f);
    // The ball shares the pet's root and is drawn one step above it, so the pet's own picture does
    // not cover it. Green is only its starting picture.
    kathy->_bubbleRenderers.push_back(AddPicture(*ball, "Bubble_Green", kCharacterOrder + 1));
}

void BuildOscar(GameObject& root) {
    auto* oscar = BuildPet<FrimpoFriends_Oscar>(root, "Turtle_Oscar");
    oscar->_petBallEffect = HiddenChild(root, "PetBallEffect", "Eff_turtle_gl", {0.3f, 0.4f, -0.12f});
}

void BuildSophia(GameObject& root) { BuildPet<FrimpoFriends_Sophia>(root, "Owl_Set"); }

// The icon has to remain the first child created. The root's scale also applies to it, so it ends
// up at 0.65 * 0.6 = 0.39 of its normal size.
void BuildAttackBubble(GameObject& root, std::string_view art) {
    AddPicture(root, art, kEffectOrder);
    GameObject* icon = root.CreateChild("Icon");
    icon->SetLocalPosition({0, 0, -0.01f});
    icon->SetLocalScale(0.6f);
    AddPicture(*icon, "Bubble_character_01_Fly", kEffectOrder + 1);
    root.SetLocalScale(0.65f);
}

// Checking first lets an authored template win over the one built here, and makes a second
// registration of the same name do nothing.
void Register(engine::Pool& pool, const char* name, engine::Pool::Factory factory) {
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(name, std::move(factory));
}

// The factory captures the pointer, not the text, so the name must outlive the pool's use of it.
// String literals, as passed below, do.
void RegisterPicture(engine::Pool& pool, const char* name) {
    Register(pool, name, [name](GameObject& root) { AddPicture(root, name, kEffectOrder); });
}

}  // namespace

void ExtrasTemplates::RegisterMissing(engine::Pool& ingamePool, engine::Pool& eventPool) {
    Register(ingamePool, "Kanggaroo_Kathy", BuildKathy);
    Register(ingamePool, "Turtle_Oscar", BuildOscar);
    Register(ingamePool, "Owl_Set", BuildSophia);
    // Each name serves as both template name and sprite name.
    for (const char* name : {"Attack_Bubble_Green", "Attack_Bubble_Purple", "Attack_Bubble_Red", "Attack_Bubble_Yellow"})
        Register(ingamePool, name, [name](GameObject& root) { BuildAttackBubble(root, name); });
    for (const char* name : {"Eff_Combo", "Eff_Boss_Gauge", "Eff_Queen_Attack"}) RegisterPicture(ingamePool, name);
    RegisterPicture(eventPool, "Eff_acorn_disappear");
}

PolluxAnimation_Manager* ExtrasTemplates::BuildPollux(GameObject& object) {
    auto* pollux = object.AddComponent<PolluxAnimation_Manager>();
    std::vector<std::string> triggers;
    // The loop relies on the enum values running from 0 to Count - 1 without gaps. A new value
    // also needs its case in TriggerOf, or its state would get an empty name. The value 0 supplies
    // the default state.
    for (int i = 0; i < static_cast<int>(Pollux::Pollux_AnimType::Count); ++i)
        triggers.emplace_back(Pollux::TriggerOf(static_cast<Pollux::Pollux_AnimType>(i)));
    engine::Animator* animator = AddTriggerAnimator(object, triggers);
    // Each mood has its own picture.
    auto* picture = AddPicture(object, "Pollux_Default", kCharacterOrder);
    // Entering the state "Fail" shows the sprite "Pollux_Fail", so each trigger name needs a
    // sprite named that way. The handler holds a plain pointer to the renderer, which sits on the
    // same object as the animator.
    animator->StateEntered().Subscribe([picture](const std::string& state) { picture->SetSprite("Pollux_" + state); });
    pollux->charAnimator = animator;
    return pollux;
}

}  // namespace FZ2
