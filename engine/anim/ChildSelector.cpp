/*
 * Every way of choosing a child ends in ShowChild, which hides the siblings, activates the choice
 * and records it in shown_; a failed lookup passes null, so everything is hidden.
 */
#include "engine/anim/ChildSelector.h"

#include "engine/core/Log.h"

namespace engine {

bool ChildSelector::ShowChild(GameObject* child) {
    GameObject* self = GetGameObject();
    for (GameObject* c : self->Children())
        if (c != child && c->ActiveSelf()) c->SetActive(false);
    if (child) child->SetActive(true);
    shown_ = child;
    return child != nullptr;
}

bool ChildSelector::Show(std::string_view childName) {
    GameObject* child = GetGameObject()->FindChild(childName);
    if (!child) Log::Warning(Name() + " has no child " + std::string(childName) + " to show");
    return ShowChild(child);
}

bool ChildSelector::Show(size_t index) {
    GameObject* child = GetGameObject()->Child(index);
    if (!child) Log::Warning(Name() + " has no child number " + std::to_string(index) + " to show");
    return ShowChild(child);
}

bool ChildSelector::Restart(std::string_view childName) {
    GameObject* child = GetGameObject()->FindChild(childName);
    // Switching the child off first makes the activation inside Show a real change. An unknown
    // name falls through to Show, which logs it and hides all.
    if (child && child->ActiveSelf()) child->SetActive(false);
    return Show(childName);
}

void ChildSelector::HideAll() { ShowChild(nullptr); }

std::string ChildSelector::ShownName() const {
    GameObject* shown = shown_.Get();
    return shown ? shown->Name() : std::string();
}

}  // namespace engine
