#pragma once
// A scrollable area: a window onto a longer content object that the player
// drags up and down (or sideways).
//
// The area is a canvas element (a RectTransform, usually with a UIImage as
// the surface that takes the touch); its content is a child object holding
// the rows. The content is ContentLength long along the axis and
// VisibleAreaLength of it shows (by default the area's own height, or width
// for a horizontal area). Value() is the normalised position, 0 at the top
// (the start) and 1 at the end:
//   vertical:   content local y = start y + Value * (ContentLength - VisibleAreaLength)
//   horizontal: content local x = start x - Value * (ContentLength - VisibleAreaLength)
// (start = the content's local position when it was set). Content no longer
// than the visible area does not scroll (Value stays 0).
//
// Dragging (through the EventSystem) moves the content with the finger,
// clamped to the ends; no scrolling while scrolling is disabled. Drawing of
// graphics below the area is clipped to its rectangle (it adds a RectMask).
// Outside a canvas the area still scrolls (finger moves are taken through
// the main camera) but nothing clips.
//
//   auto* area = list->AddComponent<engine::ScrollArea>();
//   area->SetContent(list->CreateChild("Content"));
//   area->SetContentLength(1.7f * rows);
//   area->ScrollToTop();
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

enum class ScrollAxis { Vertical, Horizontal };

class ScrollArea : public Component, public IDragHandler {
public:
    void SetContent(GameObject* content);
    GameObject* Content() const { return content_.Get(); }
    ScrollAxis Axis() const { return axis_; }
    void SetAxis(ScrollAxis axis);

    float ContentLength() const { return contentLength_; }
    // Negative values are taken as 0; Value is kept (and the content moved).
    void SetContentLength(float length);
    // The visible length: as set, else the area's rectangle along the axis.
    float VisibleAreaLength() const;
    // A negative length goes back to the rectangle's.
    void SetVisibleAreaLength(float length);
    // How far the content can move: max(0, content - visible).
    float ScrollableLength() const;

    float Value() const { return value_; }
    // Clamped to 0..1 (0 when the content fits); moves the content; raises
    // OnValueChanged when the value changed.
    void SetValue(float value);
    void ScrollToTop() { SetValue(0.0f); }
    void ScrollToBottom() { SetValue(1.0f); }
    // Moves by a distance in content units (positive: towards the end).
    void ScrollBy(float distance);

    bool ScrollEnabled() const { return scrollEnabled_; }
    // Disabling ends a drag in progress; the value stays.
    void SetScrollEnabled(bool enabled);
    bool IsDragging() const { return dragging_; }

    Event<float>& OnValueChanged() { return onValueChanged_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override { dragging_ = false; }

private:
    // A screen movement as a movement in the content's parent space.
    Vec2 ScreenDeltaToLocal(Vec2 from, Vec2 to) const;
    void PlaceContent();

    ObjectRef content_;
    Vec3 contentStart_{};
    ScrollAxis axis_ = ScrollAxis::Vertical;
    float contentLength_ = 0.0f;
    float visibleLength_ = -1.0f;
    float value_ = 0.0f;
    bool scrollEnabled_ = true;
    bool dragging_ = false;
    Event<float> onValueChanged_;
};

}  // namespace engine
