/*
 * Builds the clock pair so that both functions ask the engine's current time at the call, with
 * wall time rounded down to whole seconds.
 */
#include "map/events/EventClock.h"

#include <cmath>

#include "engine/core/Time.h"

namespace FZ2::Events {

EventClock EventClock::Engine() {
    return {[] { return static_cast<int64_t>(std::floor(engine::Time::Current().WallClock())); },
            [] { return engine::Time::Current().UtcOffsetSeconds(); }};
}

}  // namespace FZ2::Events
