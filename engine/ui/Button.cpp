/*
 * Turns the pointer calls of the EventSystem into press, release and click events, and builds
 * on/off toggles and exclusive groups on top of them. A click takes two steps: OnPointerUp arms it
 * and the OnPointerClick that follows uses it up. Toggle flips in the Clicked() hook, and a group
 * switches its other members off through Toggle::Set.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// ---- Button ----------------------------------------------------------------

void Button::Awake() { EventSystem::Of(GetGameObject()->GetEngine()); }

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // With pressed_ cleared here, the finger's later OnPointerUp is ignored and arms no click,
    // even if the button is interactable again by then.
    if (!interactable_ && pressed_) Release();
}

bool Button::Click() {
    if (!CanInteract()) return false;
    // The hook runs first, so OnClick subscribers of a Toggle see its new state.
    Clicked();
    onClick_.Raise();
    return true;
}

void Button::OnPointerDown(const PointerEventData& data) {
    // A second finger on a held button is ignored; the first one keeps the press.
    if (!CanInteract() || pressed_) return;
    pressed_ = true;
    clickArmed_ = false;
    pressFinger_ = data.fingerId;
    onPress_.Raise();
}

void Button::OnPointerUp(const PointerEventData& data) {
    if (!pressed_ || data.fingerId != pressFinger_) return;
    // Armed before Release() because an OnRelease subscriber may disable the button, and OnDisable
    // must then be able to disarm the click.
    clickArmed_ = !data.cancelled;
    Release();
}

void Button::OnPointerClick(const PointerEventData& data) {
    (void)data;
    bool armed = clickArmed_;
    clickArmed_ = false;
    if (armed) Click();
}

void Button::OnDisable() {
    clickArmed_ = false;
    if (pressed_) Release();
}

void Button::Release() {
    // The state is cleared before the event, so a subscriber that disables the button does not
    // cause a second release.
    pressed_ = false;
    pressFinger_ = -1;
    onRelease_.Raise();
}

// ---- Toggle ------------------------------------------------------------------

void Toggle::Clicked() {
    ToggleGroup* group = group_.Get();
    // Only clicks are held back here; SetIsOn(false) still turns off the last toggle that is on.
    if (isOn_ && group && !group->AllowSwitchOff()) return;
    Set(!isOn_, true);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        ShowCheckmark();
        return;
    }
    // The state is stored before the group is told. The group calls Set(false) on the others,
    // which never calls back into the group, so the recursion ends there. Their change events come
    // before this toggle's own.
    isOn_ = on;
    ShowCheckmark();
    if (on)
        if (ToggleGroup* group = group_.Get()) group->TurnedOn(this, notify);
    if (notify) onValueChanged_.Raise(on);
}

void Toggle::SetCheckmark(GameObject* checkmark) {
    checkmark_ = checkmark;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (GameObject* mark = checkmark_.Get())
        if (mark->ActiveSelf() != isOn_) mark->SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving comes first even when the group is the same, so joining again moves the toggle to
    // the end of the order.
    if (ToggleGroup* old = group_.Get()) old->Remove(this);
    group_ = group;
    if (group) {
        group->Add(this);
        if (isOn_) group->TurnedOn(this, true);
    }
}

// ---- ToggleGroup -----------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    // Expired references are only skipped here; Add and Remove erase them.
    for (const auto& t : toggles_)
        if (Toggle* toggle = t.Get()) out.push_back(toggle);
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : Toggles()) t->Set(false, true);
}

void ToggleGroup::Add(Toggle* toggle) {
    std::erase_if(toggles_, [](const WeakRef<Toggle>& t) { return !t; });
    for (const auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const WeakRef<Toggle>& t) { return !t || t.Get() == toggle; });
}

// The others share the caller's notify flag, so SetIsOnWithoutNotify changes the whole group
// silently.
void ToggleGroup::TurnedOn(Toggle* toggle, bool notify) {
    for (Toggle* t : Toggles())
        if (t != toggle && t->IsOn()) t->Set(false, notify);
}

}  // namespace engine
