/*
 * Routes touches to the objects under them as press, click, drag and selection calls. Each frame
 * BeginFrame updates the input and hands every touch to Dispatch, which keeps one Pointer per
 * finger in pointers_ from the touch going down until it ends. What a finger pressed and what it
 * may drag are settled when it goes down; later phases use that record instead of searching again.
 * Normal, cancelled and lost touches all finish in EndPointer, after their entry has left the map.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/HitShape.h"

namespace engine {
namespace {

// Gives the first active and enabled component of the object that implements I, or null. The cast
// is dynamic because the handler interfaces are separate bases beside Component, as in Button.
template <class I>
I* HandlerOn(GameObject* obj) {
    if (!obj) return nullptr;
    for (const auto& c : obj->Components())
        if (c && c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<I*>(c.get())) return h;
    return nullptr;
}

// The first object from `start` up through its parents with a handler I.
template <class I>
GameObject* FindHandlerObject(GameObject* start) {
    // Climbing lets a hit on a child graphic, such as the text on a button, reach the handler on
    // its parent.
    for (GameObject* o = start; o; o = o->Parent())
        if (HandlerOn<I>(o)) return o;
    return nullptr;
}

// The object that takes a press: the first with a press or a click handler.
GameObject* FindPressObject(GameObject* start) {
    // Both kinds are tested at each level before climbing, so an object that only handles clicks
    // takes the press ahead of a parent that handles presses.
    for (GameObject* o = start; o; o = o->Parent())
        if (HandlerOn<IPointerPressHandler>(o) || HandlerOn<IPointerClickHandler>(o)) return o;
    return nullptr;
}

// Calls fn on every active, enabled handler I of the object. The component
// list is copied: handlers may add or destroy components.
template <class I, class Fn>
void Execute(GameObject* obj, Fn&& fn) {
    if (!obj) return;
    auto components = obj->Components();
    // The active check is made just before each call, so a component disabled by an earlier
    // handler is skipped.
    for (const auto& c : components)
        if (c && c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<I*>(c.get())) fn(*h);
}

float DragThreshold() {
    // Scales with the screen height: at twice the design height a finger has to travel twice as
    // many pixels.
    return EventSystem::kDragThresholdPixels * static_cast<float>(Screen::Height()) /
           static_cast<float>(Screen::kDesignHeight);
}

}  // namespace

EventSystem& EventSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<EventSystem>()) return *system;
    auto system = std::make_shared<EventSystem>();
    // Taken before the move below, which leaves `system` empty.
    EventSystem& ref = *system;
    engine.AddSystem(std::move(system));
    return ref;
}

EventSystem& EventSystem::Current() { return Of(Engine::Instance()); }

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) { return !Canvas::RaycastAll(screenPoint).empty(); }

bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(InputSystem::Current().PointerPosition()); }

// Canvas graphics come before the world: any graphic at the point ends the search, even one
// without a handler. worldPoint is written only on a world hit, so the caller sets its starting
// value.
GameObject* EventSystem::Raycast(Vec2 screenPoint, bool* overUi, Vec3* worldPoint) const {
    if (overUi) *overUi = false;
    auto graphics = Canvas::RaycastAll(screenPoint);
    if (!graphics.empty()) {
        if (overUi) *overUi = true;
        return graphics.front()->GetGameObject();
    }
    if (!worldTargets_) return nullptr;
    auto cameras = Camera::ActiveCameras();
    // Cameras are asked from the last in the list to the first, and the first hit wins.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        HitInfo hit;
        if (HitTest::RaycastFromCamera(**it, screenPoint, hit)) {
            if (worldPoint) *worldPoint = hit.point;
            return hit.object;
        }
    }
    return nullptr;
}

GameObject* EventSystem::PressedObject(int fingerId) const {
    auto it = pointers_.find(fingerId);
    // Null also for a finger that went down on nothing pressable or whose press a drag has taken
    // over.
    return it == pointers_.end() ? nullptr : it->second.pressed.Get();
}

bool EventSystem::IsDragging(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it != pointers_.end() && it->second.dragging;
}

void EventSystem::SetSelected(Component* handler) {
    // A component that cannot be selected counts as null, so passing one clears the selection.
    if (handler && !dynamic_cast<ISelectHandler*>(handler)) handler = nullptr;
    Component* old = selected_.Get();
    if (old == handler) return;
    // Stored before OnDeselect runs, so a handler that selects something else from there is not
    // overwritten. The check before OnSelect then sees the newer choice and skips the call.
    selected_ = handler;
    if (old)
        if (auto* h = dynamic_cast<ISelectHandler*>(old)) h->OnDeselect();
    if (handler && selected_.Get() == handler) dynamic_cast<ISelectHandler*>(handler)->OnSelect();
}

void EventSystem::BeginFrame() {
    Input& input = InputSystem::Current();
    input.Update(Time::Current().FrameCount());
    std::vector<Touch> touches = input.Touches();
    std::set<int> seen;
    for (const Touch& touch : touches) {
        seen.insert(touch.fingerId);
        Dispatch(touch);
    }
    // Fingers that vanished without an end (the input was reset): let go
    // of what they held, as for a cancelled touch.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        // The record is copied and its entry erased before any handler runs, so a handler asking
        // about this finger finds it gone. The touch itself no longer exists, so the position
        // comes from the input's pointer.
        Pointer ended = it->second;
        PointerEventData data;
        data.fingerId = it->first;
        data.pressPosition = ended.pressPosition;
        data.position = input.PointerPosition();
        data.cancelled = true;
        data.pressed = ended.pressed.Get();
        data.dragging = ended.dragging;
        it = pointers_.erase(it);
        EndPointer(ended, data, false);
    }
}

void EventSystem::Dispatch(const Touch& touch) {
    PointerEventData data;
    data.fingerId = touch.fingerId;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    data.pressPosition = touch.startPosition;
    // Only a touch going down or coming up needs to know what is under it.
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended)
        data.hit = Raycast(touch.position, &data.overUi, &data.worldPosition);

    if (touch.phase == TouchPhase::Began) {
        auto old = pointers_.find(touch.fingerId);
        if (old != pointers_.end()) {  // its end was never seen: let go first
            Pointer ended = old->second;
            pointers_.erase(old);
            PointerEventData gone = data;
            gone.cancelled = true;
            gone.pressed = ended.pressed.Get();
            // With no hit and released false, the old press ends without a click.
            gone.hit = nullptr;
            EndPointer(ended, gone, false);
        }
        Pointer& p = pointers_[touch.fingerId];
        p = Pointer{};
        p.pressPosition = touch.position;

        GameObject* selectObject = FindHandlerObject<ISelectHandler>(data.hit);
        Component* selectHandler = nullptr;
        if (selectObject)
            for (const auto& c : selectObject->Components())
                if (c && c->IsActiveAndEnabled() && dynamic_cast<ISelectHandler*>(c.get())) {
                    selectHandler = c.get();
                    break;
                }
        // Runs for every touch that goes down, so touching empty space or something not selectable
        // clears the selection.
        SetSelected(selectHandler);

        GameObject* pressed = FindPressObject(data.hit);
        // Pressed and dragged objects are looked up separately and may differ: for a button inside
        // a draggable list, the button is pressed while the list waits for the drag. The record is
        // filled in before OnPointerDown, so handlers can already query it.
        p.pressed = pressed;
        p.drag = FindHandlerObject<IDragHandler>(data.hit);
        p.eligibleForClick = pressed != nullptr;
        data.pressed = pressed;
        Execute<IPointerPressHandler>(pressed, [&](IPointerPressHandler& h) { h.OnPointerDown(data); });
        return;
    }

    auto it = pointers_.find(touch.fingerId);
    if (it == pointers_.end()) return;  // went down before this system ran
    Pointer& p = it->second;
    data.pressed = p.pressed.Get();
    data.dragging = p.dragging;

    if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
        GameObject* drag = p.drag.Get();
        // The distance is measured from where the finger went down, not from the last frame, so a
        // slow drag still adds up to the threshold.
        if (touch.phase == TouchPhase::Moved && !p.dragging && drag &&
            Vec2::Distance(touch.position, p.pressPosition) >= DragThreshold()) {
            p.dragging = data.dragging = true;
            // An object that is both pressed and dragged keeps its press and can still be clicked
            // when the drag ends over it.
            if (drag != p.pressed.Get()) {
                // The drag takes over: the pressed element is let go and
                // cannot click any more.
                GameObject* pressed = p.pressed.Get();
                // Cleared before the release is sent, so EndPointer later finds no pressed object
                // and sends no second OnPointerUp.
                p.pressed.Reset();
                p.eligibleForClick = false;
                Execute<IPointerPressHandler>(pressed, [&](IPointerPressHandler& h) { h.OnPointerUp(data); });
                data.pressed = nullptr;
            }
            Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(data); });
        }
        // The move that crosses the threshold sends OnBeginDrag and then its first OnDrag in the
        // same frame.
        if (p.dragging && touch.phase == TouchPhase::Moved)
            Execute<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
        return;
    }

    bool released = touch.phase == TouchPhase::Ended;
    data.cancelled = !released;
    // Copied because erasing the entry invalidates `p`.
    Pointer ended = p;
    pointers_.erase(it);
    EndPointer(ended, data, released);
}

// The order is release, click, end of drag. Button relies on the first two, since its OnPointerUp
// arms the click that OnPointerClick carries out.
void EventSystem::EndPointer(Pointer& p, PointerEventData& data, bool released) {
    GameObject* pressed = p.pressed.Get();
    Execute<IPointerPressHandler>(pressed, [&](IPointerPressHandler& h) { h.OnPointerUp(data); });
    // The handlers may have destroyed or deactivated it: look again.
    pressed = p.pressed.Get();
    // The object under the release is resolved by the same climb as the press, so going down on a
    // button's text and coming up on its image is still a click. Coming up over another button is
    // not.
    if (released && p.eligibleForClick && pressed && FindPressObject(data.hit) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Sent for cancelled and lost touches too, so each OnBeginDrag is matched while the dragged
    // object and its handler stay active.
    if (p.dragging)
        Execute<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace engine
