/*
 * Slides a content object along one axis in answer to drags. The position is held as a fraction
 * from 0 to 1 of the scrollable length, which is the content length minus the visible length. A
 * drag is converted to local units, ScrollBy turns it into a fraction, SetValue clamps it, and
 * PlaceContent offsets the content from its starting position.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace engine {

void ScrollArea::Awake() {
    EventSystem::Of(GetGameObject()->GetEngine());
    // Inside a canvas the area is a UI element whose rectangle clips its rows.
    if (GetComponentInParent<Canvas>()) {
        if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
        if (!GetComponent<RectMask>()) GetGameObject()->AddComponent<RectMask>();
    }
}

// The content's position at this call becomes the zero point for all later offsets. The value is
// reset without raising the change event.
void ScrollArea::SetContent(GameObject* content) {
    content_ = content;
    if (content) contentStart_ = content->LocalPosition();
    value_ = 0.0f;
    PlaceContent();
}

void ScrollArea::SetAxis(ScrollAxis axis) {
    if (axis == axis_) return;
    // PlaceContent writes only the current axis, so without this the offset along the old one
    // would remain.
    if (GameObject* content = content_.Get()) content->SetLocalPosition(contentStart_);
    axis_ = axis;
    SetValue(value_);
    PlaceContent();
}

// The fraction is kept, not the distance: at value 0.5 with 400 visible, growing from 1000 to 1600
// moves the offset from 300 to 600.
void ScrollArea::SetContentLength(float length) {
    contentLength_ = std::isfinite(length) ? std::max(0.0f, length) : 0.0f;
    SetValue(value_);
    PlaceContent();
}

float ScrollArea::VisibleAreaLength() const {
    if (visibleLength_ >= 0.0f) return visibleLength_;
    if (auto* rect = GetComponent<RectTransform>()) {
        Vec2 size = rect->LocalRect().Size();
        return axis_ == ScrollAxis::Vertical ? size.y : size.x;
    }
    return 0.0f;
}

void ScrollArea::SetVisibleAreaLength(float length) {
    // -1 marks the length as unset, which makes VisibleAreaLength measure the RectTransform
    // instead.
    visibleLength_ = std::isfinite(length) && length >= 0.0f ? length : -1.0f;
    SetValue(value_);
    PlaceContent();
}

float ScrollArea::ScrollableLength() const { return std::max(0.0f, contentLength_ - VisibleAreaLength()); }

void ScrollArea::SetValue(float value) {
    float scrollable = ScrollableLength();
    // Content that fits has no range, so its value is 0. The finite check matters because clamp
    // would let NaN through.
    float v = scrollable > 0.0f && std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    bool changed = v != value_;
    value_ = v;
    PlaceContent();
    if (changed) onValueChanged_.Raise(value_);
}

// With 1000 of content and 400 visible, a distance of 60 adds 60 / 600 = 0.1 to the value.
void ScrollArea::ScrollBy(float distance) {
    float scrollable = ScrollableLength();
    if (scrollable <= 0.0f || !std::isfinite(distance)) return;
    SetValue(value_ + distance / scrollable);
}

void ScrollArea::SetScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    // Turning scrolling back on during the same touch doesn't resume the drag; that takes a new
    // OnBeginDrag.
    if (!enabled) dragging_ = false;
}

void ScrollArea::PlaceContent() {
    GameObject* content = content_.Get();
    if (!content) return;
    Vec3 p = content->LocalPosition();
    float offset = value_ * ScrollableLength();
    if (axis_ == ScrollAxis::Vertical) p.y = contentStart_.y + offset;
    else p.x = contentStart_.x - offset;
    if (!(p == content->LocalPosition())) content->SetLocalPosition(p);
}

// Measures in the space of the content's parent, where its local position is expressed, so the
// content keeps pace with the finger under scaling or rotation. Returns zero when there is neither
// a canvas nor a main camera.
Vec2 ScrollArea::ScreenDeltaToLocal(Vec2 from, Vec2 to) const {
    GameObject* content = content_.Get();
    GameObject* space = content && content->Parent() ? content->Parent() : GetGameObject();
    Vec3 a, b;
    if (Canvas* canvas = GetComponentInParent<Canvas>()) {
        a = canvas->ScreenToWorld(from);
        b = canvas->ScreenToWorld(to);
    } else if (Camera* camera = Camera::Main()) {
        float depth = space->Position().z - camera->Position().z;
        a = camera->ScreenToWorldPoint(Vec3{from, depth});
        b = camera->ScreenToWorldPoint(Vec3{to, depth});
    } else {
        return {};
    }
    Vec3 d = space->WorldToLocal(b) - space->WorldToLocal(a);
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return {};
    return d.XY();
}

void ScrollArea::OnBeginDrag(const PointerEventData& data) {
    (void)data;
    dragging_ = scrollEnabled_;
}

void ScrollArea::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !scrollEnabled_) return;
    Vec2 moved = ScreenDeltaToLocal(data.position - data.delta, data.position);
    // Dragging the finger up pulls the rows up: towards the end of the list.
    ScrollBy(axis_ == ScrollAxis::Vertical ? moved.y : -moved.x);
}

void ScrollArea::OnEndDrag(const PointerEventData& data) {
    (void)data;
    dragging_ = false;
}

}  // namespace engine
