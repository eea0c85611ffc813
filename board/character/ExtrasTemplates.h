#pragma once
// Code-built templates of the launcher side, for scenes that have no
// authored ones:
//   "IngamePool"           the pets "Kanggaroo_Kathy", "Turtle_Oscar",
//                          "Owl_Set" (pet component, animator with one
//                          trigger per animation state, ball effects; Kathy
//                          holds a ball that takes the ready bubble's
//                          colour); the queen's attack bubbles
//                          "Attack_Bubble_Green/Purple/Red/Yellow" (first
//                          child: the insect icon); the effects "Eff_Combo",
//                          "Eff_Boss_Gauge", "Eff_Queen_Attack"
//   "PoolManagerForEvent"  "Eff_acorn_disappear"
// Each is a root object with the picture of the same name. Templates
// already registered are left alone.
//
// BuildPollux adds the launcher character (PolluxAnimation_Manager with an
// animator of its six triggers) to an object of the scene.
namespace engine {
class GameObject;
class Pool;
}  // namespace engine

namespace FZ2 {

class PolluxAnimation_Manager;

class ExtrasTemplates {
public:
    static void RegisterMissing(engine::Pool& ingamePool, engine::Pool& eventPool);
    static PolluxAnimation_Manager* BuildPollux(engine::GameObject& object);
};

}  // namespace FZ2
