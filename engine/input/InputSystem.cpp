#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace engine {

void InputSystem::BeginFrame() {
    input_->Update(Time::Current().FrameCount());
}

void InputSystem::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) input_->CancelAll();
}

InputSystem& InputSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<InputSystem>()) return *system;
    auto system = std::make_shared<InputSystem>();
    InputSystem& ref = *system;
    engine.AddSystem(std::move(system));
    // Added inside a frame: this frame's BeginFrame has passed, so take the
    // snapshot now.
    if (engine.InFrame()) ref.GetInput().Update(engine.GetTime().FrameCount());
    return ref;
}

Input& InputSystem::Current() { return Of(Engine::Instance()).GetInput(); }

}  // namespace engine
