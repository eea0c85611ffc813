/*
 * Queues test touches on the engine's Input and records each finger's last position, so that a
 * lift can be given without one.
 */
#include "engine/input/InputDriver.h"

#include "engine/input/InputSystem.h"

namespace engine {

InputDriver::InputDriver(Harness& harness) : InputDriver(harness.GetEngine()) {}

InputDriver::InputDriver(Engine& engine) : input_(InputSystem::Of(engine).InputPtr()) {}

void InputDriver::TouchDown(float x, float y, int fingerId) {
    lastPositions_[fingerId] = {x, y};
    input_->PushTouchDown(fingerId, {x, y});
}

void InputDriver::TouchMove(float x, float y, int fingerId) {
    lastPositions_[fingerId] = {x, y};
    input_->PushTouchMove(fingerId, {x, y});
}

void InputDriver::TouchUp(float x, float y, int fingerId) {
    lastPositions_[fingerId] = {x, y};
    input_->PushTouchUp(fingerId, {x, y});
}

void InputDriver::TouchUp(int fingerId) {
    auto it = lastPositions_.find(fingerId);
    // A finger with no recorded position lifts at (0, 0). Entries outlive the lift, so a finger's
    // last point stays known.
    Vec2 p = it != lastPositions_.end() ? it->second : Vec2{};
    input_->PushTouchUp(fingerId, p);
}

}  // namespace engine
