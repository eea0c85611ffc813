#pragma once
// Shared by the fuzz targets: the input split into a selector byte and the
// rest, a quiet log, and a check that stops the run with a message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

// The first byte picks a variant (a record type, a mode); the rest is the
// parser's input.
struct Input {
    uint8_t selector = 0;
    std::string_view rest;
    Input(const uint8_t* data, size_t size) {
        if (size > 0) {
            selector = data[0];
            rest = std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
        }
    }
};

// Log lines about the bad input are expected by the thousand: they go
// nowhere (the text is still built, so its code runs).
inline void QuietLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view text) {
        volatile size_t sink = text.size();
        (void)sink;
    });
}

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
