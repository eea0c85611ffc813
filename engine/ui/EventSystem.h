#pragma once
// Routes touches to UI elements: press, release, click and drag, and keeps
// the selected (focused) element, like the text input being typed into.
//
// Each frame, right after the input snapshot (it calls Input::Update
// itself), every touch is looked up:
//   - what is under it: the topmost raycast-target canvas graphic
//     (Canvas::RaycastAll); when none, the nearest world hit shape
//     (HitShape.h) on the ray of the topmost camera whose view holds the
//     point (world targets can be switched off);
//   - the handler: from the object hit up through its parents, the first
//     object with an active, enabled component implementing the handler
//     interface below.
// Began: the press handler's object takes the press (OnPointerDown) and the
// selection moves to the nearest ISelectHandler (or is cleared).
// Moved: once the touch has moved kDragThresholdPixels (design pixels) from
// where it went down, the nearest IDragHandler begins a drag; when that is
// another object than the pressed one, the press ends there (OnPointerUp)
// and can no longer click, so a drag on a list scrolls it instead of
// clicking the row's button.
// Ended: OnPointerUp to the pressed object, then OnPointerClick when the
// touch is released over the same object; a drag ends (OnEndDrag).
// Cancelled: OnPointerUp with `cancelled` set, no click, the drag ends.
//
// Buttons, scroll areas and text inputs add the system to their engine when
// it is missing, so a scene with UI needs no set-up.
//
//   engine.AddSystem(std::make_shared<engine::EventSystem>());  // or EventSystem::Of(engine)
//   if (engine::EventSystem::IsPointerOverUI()) return;          // the finger is on a button
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"

namespace engine {

class Engine;
class Camera;

struct PointerEventData {
    int fingerId = 0;
    Vec2 position;       // screen pixels now
    Vec2 pressPosition;  // where the touch went down
    Vec2 delta;          // moved since the last frame
    bool cancelled = false;
    bool dragging = false;
    // What is under the touch: looked up when it goes down and when it is
    // released (null in other events, and when nothing is there).
    GameObject* hit = nullptr;
    bool overUi = false;  // `hit` is a canvas graphic
    Vec3 worldPosition;   // hit point on a world target
    GameObject* pressed = nullptr;  // the object that took the press (may be null)
};

class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

class EventSystem : public ISystem {
public:
    static constexpr float kDragThresholdPixels = 10.0f;

    void BeginFrame() override;

    // The event system of the engine, added when it has none.
    static EventSystem& Of(Engine& engine);
    static EventSystem& Current();

    // Whether any raycast-target canvas graphic lies under the point (the
    // primary pointer's position by default).
    static bool IsPointerOverUI(Vec2 screenPoint);
    static bool IsPointerOverUI();

    // What is under a screen point (see the top of this file); null when
    // nothing. `overUi` tells a canvas graphic from a world target.
    GameObject* Raycast(Vec2 screenPoint, bool* overUi = nullptr, Vec3* worldPoint = nullptr) const;
    bool WorldTargets() const { return worldTargets_; }
    void SetWorldTargets(bool enabled) { worldTargets_ = enabled; }

    // The object holding the press of a finger (null when none).
    GameObject* PressedObject(int fingerId = 0) const;
    bool IsDragging(int fingerId = 0) const;

    // Selection (keyboard focus). Selecting calls OnDeselect on the old and
    // OnSelect on the new one; null clears it.
    Component* Selected() const { return selected_.Get(); }
    void SetSelected(Component* handler);

private:
    struct Pointer {
        ObjectRef pressed;
        ObjectRef drag;
        Vec2 pressPosition;
        bool eligibleForClick = false;
        bool dragging = false;
    };
    void Dispatch(const Touch& touch);
    void EndPointer(Pointer& pointer, PointerEventData& data, bool released);

    std::map<int, Pointer> pointers_;
    WeakRef<Component> selected_;
    bool worldTargets_ = true;
};

}  // namespace engine
