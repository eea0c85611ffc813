#pragma once
// Touch, mouse and keyboard input as the game reads it: a snapshot per frame.
//
// Raw events (from the window's SDL events, or injected by tests through
// InputDriver) are queued and applied at the start of the next frame by the
// InputSystem, so every component sees the same state for a whole frame.
//
// Touches. The mouse's left button is a touch too (finger 0), so game code
// reads one stream on the desktop and on touch screens. Each touch has a
// small finger id (the lowest id free when it went down) and a phase:
//   Began       the frame it went down
//   Moved       a frame in which it moved
//   Stationary  a frame in which it is held still
//   Ended       the frame it was lifted (it is gone the frame after)
//   Cancelled   the frame it was taken away (focus loss); gone after that
// Every phase change is seen for at least one frame: when several events of
// one finger arrive within a frame (down and up of a quick tap), the later
// ones wait for the following frames, in order. Moves within a frame merge.
//
// Positions are screen pixels in the cameras' screen convention (see
// engine/render/Camera.h): x to the right, y up, (0, 0) the bottom-left
// corner of the window.
//
// The primary pointer (what the launcher and the menus read) is finger 0:
// PointerDown/Held/Up and the mouse-button queries for button 0 follow it.
// A cancelled touch is not an "up": nothing reads it as a release.
//
// Keys: held, went down this frame, came up this frame. Key repeat is not a
// new press. Escape is the back key. Text typed this frame (UTF-8) is in
// InputString().
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;        // screen pixels, this frame
    Vec2 deltaPosition;   // moved since the last frame
    Vec2 startPosition;   // where it went down
    int64_t beganFrame = 0;
};

class Input {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kMouseButtonCount = 3;  // left, right, middle

    Input() = default;

    // ---- Touches -------------------------------------------------------
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // Touches of this frame in the order they went down (index < TouchCount()).
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }
    // The touch of a finger this frame, or null.
    const Touch* FindTouch(int fingerId) const;
    bool AnyTouch() const { return !touches_.empty(); }

    // ---- Primary pointer (finger 0: the left mouse button or first finger)
    bool PointerDown() const;   // went down this frame
    bool PointerHeld() const;   // down this frame (including the frame it went down)
    bool PointerUp() const;     // lifted this frame (not when cancelled)
    // Position of finger 0, else the last known mouse position.
    Vec2 PointerPosition() const;

    // Mouse buttons: 0 = the primary pointer (as above), 1 = right, 2 = middle.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 MousePosition() const { return PointerPosition(); }

    // ---- Keys ----------------------------------------------------------
    bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) != 0; }
    bool GetKey(KeyCode key) const { return keysHeld_.count(key) != 0; }
    bool GetKeyUp(KeyCode key) const { return keysUp_.count(key) != 0; }
    bool AnyKeyDown() const { return !keysDown_.empty(); }
    // The back key (Escape, and the platform's back button) went down.
    bool BackKeyDown() const { return GetKeyDown(kBackKey); }
    // Text typed this frame (UTF-8; empty when none).
    const std::string& InputString() const { return text_; }

    // Frame whose snapshot this is (0 before the first update).
    int64_t Frame() const { return frame_; }

    // ---- Feeding: raw events, applied at the next Update ------------------
    void PushTouchDown(int fingerId, Vec2 screen);
    void PushTouchMove(int fingerId, Vec2 screen);
    void PushTouchUp(int fingerId, Vec2 screen);
    void PushTouchCancel(int fingerId);
    // Pointer moved without a button (hover position).
    void PushMouseMove(Vec2 screen);
    // Buttons 1 and 2 (button 0 is fed as finger 0 touches).
    void PushMouseButton(int button, bool down);
    void PushKeyDown(KeyCode key);
    void PushKeyUp(KeyCode key);
    void PushText(std::string utf8);
    // Cancels every touch and releases every key and button at the next
    // update (focus loss); queued events not applied yet are dropped.
    void CancelAll();
    // Queued events not applied yet.
    size_t PendingEvents() const { return queue_.size(); }

    // ---- SDL ------------------------------------------------------------
    // SDL gives window coordinates (points, y down). The window shows the
    // frame (the Screen's size) letterboxed: scaled to fit and centred. The
    // window size is asked of SDL per event unless set here (tests); the
    // frame size is the Screen's unless set here.
    void SetWindowSize(int width, int height);
    void SetFrameSize(int width, int height);
    // A window point (y down) as a screen point of the frame.
    Vec2 WindowToScreen(float x, float y, uint32_t windowId = 0) const;
    // Translates one SDL event; true when it was an input event. Mouse
    // events that SDL synthesises from touches are dropped (the touches
    // arrive as fingers), and so are repeated key-downs. The platform's back
    // button reads as Escape.
    bool HandleSdlEvent(const SDL_Event& event);

    // ---- Frame update (the InputSystem calls it) ---------------------------
    // Makes the snapshot of frame `frame` from the last one and the queued
    // events. Calling it again for the same frame does nothing.
    void Update(int64_t frame);

private:
    enum class Kind { Down, Move, Up, Cancel, Hover, ButtonDown, ButtonUp, KeyDown, KeyUp, Text };
    struct RawEvent {
        explicit RawEvent(Kind k, int f = 0, Vec2 p = {}) : kind(k), finger(f), position(p) {}
        Kind kind;
        int finger = 0;
        Vec2 position;
        KeyCode key = KeyCode::None;
        int button = 0;
        std::string text;
    };
    // Finger id for a new SDL finger: the lowest id in use by nobody.
    int AllocateFinger() const;
    Vec2 WindowSize(uint32_t windowId) const;
    Vec2 FrameSize() const;
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const RawEvent& e, std::set<int>& changedFingers, std::set<int32_t>& changedKeys,
               std::set<int>& changedButtons);
    Touch* FindTouchMutable(int fingerId);

    std::vector<Touch> touches_;
    std::deque<RawEvent> queue_;
    std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
    bool buttonsHeld_[kMouseButtonCount] = {};
    bool buttonsDown_[kMouseButtonCount] = {};
    bool buttonsUp_[kMouseButtonCount] = {};
    std::string text_;
    Vec2 mousePosition_;
    int64_t frame_ = 0;
    bool updated_ = false;

    // SDL finger -> our finger id, while the finger is down.
    std::map<int64_t, int> sdlFingers_;
    bool sdlMouseDown_ = false;
    int windowWidth_ = 0;  // 0: ask SDL
    int windowHeight_ = 0;
    int frameWidth_ = 0;   // 0: the Screen's size
    int frameHeight_ = 0;
};

}  // namespace engine
