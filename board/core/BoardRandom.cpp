/*
 * Holds the one shared generator, seeded from std::random_device on first use.
 */
#include "board/core/BoardRandom.h"

#include <random>

namespace FZ2 {

engine::Random& BoardRandom::Generator() {
    static engine::Random random{std::random_device{}()};
    return random;
}

}  // namespace FZ2
