#pragma once
// Engine systems: modules (input, physics, HTTP polling, audio, rendering...)
// that plug into the frame loop without the core knowing them. Register
// with Engine::AddSystem; systems are called in registration order.
//
// One frame (Engine::Frame):
//   1. time advances; BeginFrame()            - input hooks, HTTP polling
//   2. pending scene loads are carried out
//   3. Start of components not started yet
//   4. fixed steps while the accumulator holds 0.02 s, each:
//        component FixedUpdate -> FixedStep(dt) -> AfterFixedStep()
//        -> routines waiting for the next fixed step
//   5. Start of components added during the fixed steps
//   6. component Update -> Update() -> routines resumed (next frame,
//      timed waits, conditions, other routines, async operations)
//   7. tweens advance (completion callbacks fire here)
//   8. component LateUpdate -> LateUpdate()
//   9. Render()
//  10. routines waiting for the end of the frame
//  11. deferred destroys (OnObjectDestroyed() per destroyed object)
//  12. EndFrame()
#include <cstdint>

namespace engine {

class GameObject;

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void BeginFrame() {}
    // One fixed step of `dt` scaled seconds (0.02).
    virtual void FixedStep(double dt) { (void)dt; }
    // After every system's FixedStep of a step: deliver deferred callbacks
    // (contacts, triggers) here.
    virtual void AfterFixedStep() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // An object is being destroyed (its components got OnDestroy and are
    // still attached); drop any reference to it.
    virtual void OnObjectDestroyed(GameObject& object) { (void)object; }
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool pauseStatus) { (void)pauseStatus; }
    virtual void OnApplicationQuit() {}
};

}  // namespace engine
