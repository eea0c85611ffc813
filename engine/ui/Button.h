#pragma once
// Buttons and toggles.
//
// A Button is hit through what its object (or a child) shows: a canvas
// graphic's screen rectangle (UIImage, UIText) or a world hit shape; the
// EventSystem routes the touch to it (EventSystem.h).
//   OnPress    the touch went down on it
//   OnRelease  that touch came up or was taken away, wherever it is now
//              (also when a drag of a list takes the touch over)
//   OnClick    the touch came up over the same button
// The first button made adds the EventSystem (and the InputSystem) to the
// engine when they are missing. A button that is not interactable (or not active and enabled) takes no
// press and never clicks; it still covers what lies under it. A press that
// is let go outside the button does not click.
//
//   auto* play = panel->CreateChild("Btn_Play");
//   play->AddComponent<engine::UIImage>("Btn_Play");
//   play->AddComponent<engine::Button>()->OnClick().Subscribe([] { ... });
//
// A Toggle is a button that flips IsOn on every click and raises
// OnValueChanged(isOn). Its check mark (optional) is shown exactly while it
// is on. In a ToggleGroup at most one toggle is on: turning one on turns
// the others off; with AllowSwitchOff false (the default) clicking the one
// that is on leaves it on.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Button : public Component, public IPointerPressHandler, public IPointerClickHandler {
public:
    bool Interactable() const { return interactable_; }
    // Turning it off while pressed lets the press go (OnRelease) without a click.
    void SetInteractable(bool interactable);
    bool IsPressed() const { return pressed_; }

    Event<>& OnPress() { return onPress_; }
    Event<>& OnRelease() { return onRelease_; }
    Event<>& OnClick() { return onClick_; }

    // Clicks from code (keyboard shortcuts, tests): false when the button is
    // not interactable or not active and enabled.
    bool Click();
    bool CanInteract() const { return interactable_ && IsActiveAndEnabled(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    // Makes sure the engine routes touches (adds the EventSystem when missing).
    void Awake() override;
    void OnDisable() override;
    // A click happened (before OnClick is raised).
    virtual void Clicked() {}

private:
    void Release();
    bool interactable_ = true;
    bool pressed_ = false;
    bool clickArmed_ = false;  // released by the finger that pressed it
    int pressFinger_ = -1;
    Event<> onPress_;
    Event<> onRelease_;
    Event<> onClick_;
};

class ToggleGroup;

class Toggle : public Button {
public:
    bool IsOn() const { return isOn_; }
    // Sets the state; raises OnValueChanged when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    // The object shown while on (a tick); may be null.
    void SetCheckmark(GameObject* checkmark);
    GameObject* Checkmark() const { return checkmark_.Get(); }

    // Joins the group (null: leaves it). Joining while on turns the group's
    // other toggles off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }

protected:
    void Clicked() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();
    bool isOn_ = false;
    ObjectRef checkmark_;
    WeakRef<ToggleGroup> group_;
    Event<bool> onValueChanged_;
};

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    // The toggles in the group (alive ones, in joining order).
    std::vector<Toggle*> Toggles() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Turns every toggle off (raising their change events), even when
    // switching off is not allowed.
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Add(Toggle* toggle);
    void Remove(Toggle* toggle);
    // `toggle` was turned on: the others go off.
    void TurnedOn(Toggle* toggle, bool notify);
    std::vector<WeakRef<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
