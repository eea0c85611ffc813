#pragma once
// Shows exactly one of an object's direct children: the helper behind
// "one animated child at a time" (a tornado's appear / idle / hit looks, the
// praise words of the combo ladder, a bubble's overlay states).
//
//   auto* looks = tornado->AddComponent<engine::ChildSelector>();
//   looks->Show("Tornado_Appear");   // that child on, every other child off
//   looks->Show("Tornado_Default");
//
// Showing a child activates it, so an Animator on it starts again from its
// default state. Showing the child that is already shown changes nothing
// (it does not restart); Restart(name) hides and shows it again.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

class ChildSelector : public Component {
public:
    // Activates the direct child of that name (the first one, when several
    // share it) and deactivates every other direct child. An unknown name
    // hides them all and logs a warning; returns false then.
    bool Show(std::string_view childName);
    // The same with a child index.
    bool Show(size_t index);
    // Shows the child again from the start (re-activated).
    bool Restart(std::string_view childName);
    // Deactivates every direct child.
    void HideAll();
    // The child shown (null when none is, or it was destroyed).
    GameObject* Shown() const { return shown_.Get(); }
    // Name of the child shown ("" when none).
    std::string ShownName() const;

private:
    bool ShowChild(GameObject* child);
    ObjectRef shown_;
};

}  // namespace engine
