/*
 * Forwards each host event to the engine's Input; the captured shared pointer keeps that Input
 * alive meanwhile.
 */
#include "engine/input/HostInput.h"

#include "engine/input/InputSystem.h"

namespace engine {

Event<const SDL_Event&>::Id ConnectInput(Host& host, Engine& engine) {
    std::shared_ptr<Input> input = InputSystem::Of(engine).InputPtr();
    return host.Events().Subscribe([input](const SDL_Event& event) { input->HandleSdlEvent(event); });
}

}  // namespace engine
