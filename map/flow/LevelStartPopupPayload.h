#pragma once
// What the level-start popup opens with: the level to start.
#include <cstdint>

namespace FZ2 {

struct LevelStartPopupPayload {
    explicit LevelStartPopupPayload(int32_t level) : level(level) {}
    int32_t level = 0;
};

}  // namespace FZ2
