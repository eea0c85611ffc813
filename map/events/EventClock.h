#pragma once
// The clocks the live events read: the wall clock (Unix seconds) and the
// device's offset from universal time, both from the engine's injectable
// clocks unless a test hands its own.
#include <cstdint>
#include <functional>

namespace FZ2::Events {

struct EventClock {
    // Seconds since 1970-01-01 UTC.
    std::function<int64_t()> unixNow;
    // Local time minus universal time, in seconds.
    std::function<int32_t()> utcOffset;

    // The engine's clocks.
    static EventClock Engine();
    int64_t Now() const { return unixNow ? unixNow() : 0; }
    int32_t Offset() const { return utcOffset ? utcOffset() : 0; }
};

}  // namespace FZ2::Events
