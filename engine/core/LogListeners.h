#pragma once
// Listeners of the engine log: they see every line after the sink has
// written it, on the writing thread; a line written from inside a listener
// reaches no listener again. Keep them short (queue the line, act on it
// later, on the main thread).
//
//   auto id = engine::LogListeners::Add([](engine::LogLevel level, std::string_view text) {...});
//   engine::LogListeners::Remove(id);
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::LogListeners {

using Listener = std::function<void(LogLevel, std::string_view)>;

uint64_t Add(Listener listener);
void Remove(uint64_t id);
// Called by Log::Write.
void Notify(LogLevel level, std::string_view text);

}  // namespace engine::LogListeners
