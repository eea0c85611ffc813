#pragma once
// Plugs input into the frame loop: at the start of every frame the queued
// events become the frame's snapshot (touch phases move on: a touch held
// still reads Stationary), and losing focus cancels every touch and
// releases every key.
//
//   engine.AddSystem(std::make_shared<engine::InputSystem>());
//   const engine::Input& input = engine::InputSystem::Current();
//   if (input.BackKeyDown()) ...
//
// Other systems that read input at the start of a frame (the UI event
// system) call Input::Update themselves; it runs once per frame whichever
// system comes first.
//
// The window hands its SDL events to Current().HandleSdlEvent(event).
#include <memory>

#include "engine/core/System.h"
#include "engine/input/Input.h"

namespace engine {

class Engine;

class InputSystem : public ISystem {
public:
    InputSystem() : input_(std::make_shared<Input>()) {}
    // Shares an input state made elsewhere (null: makes its own).
    explicit InputSystem(std::shared_ptr<Input> input)
        : input_(input ? std::move(input) : std::make_shared<Input>()) {}

    void BeginFrame() override;
    void OnApplicationFocus(bool hasFocus) override;

    Input& GetInput() { return *input_; }
    const std::shared_ptr<Input>& InputPtr() const { return input_; }

    // The input system of the running engine, added on first use when the
    // engine has none (so game code and tests can always read input).
    static InputSystem& Of(Engine& engine);
    // Input of the running engine (Of(Engine::Instance()).GetInput()).
    static Input& Current();

private:
    std::shared_ptr<Input> input_;
};

}  // namespace engine
