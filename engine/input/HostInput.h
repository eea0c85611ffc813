#pragma once
// Feeds the host window's SDL events to the engine's input (mouse, fingers,
// keys, typed text), so the game reads them through InputSystem::Current().
//
//   auto host = engine::Host::Create(engine, options, error);
//   engine::ConnectInput(*host, engine);
#include "engine/core/Engine.h"
#include "engine/render/Host.h"

namespace engine {

// Adds the input system when the engine has none; returns the subscription
// id on host.Events().
Event<const SDL_Event&>::Id ConnectInput(Host& host, Engine& engine);

}  // namespace engine
