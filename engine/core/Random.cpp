/*
 * Draws game numbers from a seedable generator and secure bytes from OpenSSL.
 */
#include "engine/core/Random.h"

#include <openssl/rand.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes both ends, hence hi - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(lo, hi - 1);
    return dist(gen_);
}

float Random::Range(float lo, float hi) {
    // Written this way, a NaN bound also returns lo.
    if (!(hi > lo)) return lo;
    std::uniform_real_distribution<float> dist(lo, hi);
    float v = dist(gen_);
    // Rounding can produce hi itself, which the range excludes.
    return v < hi ? v : lo;
}

Random& Random::Shared() {
    static Random shared{std::random_device{}()};
    return shared;
}

std::vector<uint8_t> SecureRandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        Log::Error("The secure random source failed");
        std::abort();
    }
    return bytes;
}

}  // namespace engine
