#pragma once
// The board's random generator: every draw of the field builder (colours,
// seeds, clusters), of the crystal colour map and of a honey chip's colour
// comes from here. It is seeded from the system at start; tests fix it with
// Seed. Draws are uniform integers over [lo, hi) (an integer from 1 to 4 is
// Range(1, 5)). Main thread only.
#include <cstdint>

#include "engine/core/Random.h"

namespace FZ2 {

class BoardRandom {
public:
    static engine::Random& Generator();
    static void Seed(uint64_t seed) { Generator().Seed(seed); }
    // Uniform in [lo, hi); lo when hi <= lo.
    static int Range(int lo, int hi) { return Generator().Range(lo, hi); }
};

}  // namespace FZ2
