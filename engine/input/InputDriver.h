#pragma once
// Drives input in headless tests: queues touches, keys and text that the
// next frame's snapshot picks up, the way the window's SDL events would.
//
//   engine::Harness h;
//   engine::InputDriver input(h);       // adds the InputSystem when missing
//   input.TouchDown(100, 200);          // finger 0 in screen pixels (y up)
//   h.Step();                           // Began
//   input.TouchMove(120, 200); h.Step(); // Moved
//   h.Step();                           // Stationary
//   input.TouchUp(120, 200); h.Step();  // Ended
//   input.Tap(100, 200);                // down and up: Began, then Ended
//   input.PressKey(engine::KeyCode::Escape);  // down this frame, up the next
#include <map>
#include <memory>
#include <string>

#include "engine/core/Harness.h"
#include "engine/input/Input.h"

namespace engine {

class InputDriver {
public:
    explicit InputDriver(Harness& harness);
    explicit InputDriver(Engine& engine);

    Input& State() { return *input_; }

    void TouchDown(float x, float y, int fingerId = 0);
    void TouchMove(float x, float y, int fingerId = 0);
    void TouchUp(float x, float y, int fingerId = 0);
    // Lifts the finger where it was last put.
    void TouchUp(int fingerId = 0);
    void TouchCancel(int fingerId = 0) { input_->PushTouchCancel(fingerId); }
    // Down and up at one point (two frames: Began, then Ended).
    void Tap(float x, float y, int fingerId = 0) {
        TouchDown(x, y, fingerId);
        TouchUp(x, y, fingerId);
    }
    void Hover(float x, float y) { input_->PushMouseMove({x, y}); }

    void KeyDown(KeyCode key) { input_->PushKeyDown(key); }
    void KeyUp(KeyCode key) { input_->PushKeyUp(key); }
    // Down and up (GetKeyDown in the next frame, GetKeyUp in the one after).
    void PressKey(KeyCode key) {
        KeyDown(key);
        KeyUp(key);
    }
    void TypeText(std::string utf8) { input_->PushText(std::move(utf8)); }

private:
    std::shared_ptr<Input> input_;
    std::map<int, Vec2> lastPositions_;
};

}  // namespace engine
