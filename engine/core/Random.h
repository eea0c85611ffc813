#pragma once
// Seedable random numbers for game logic, and secure random bytes.
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Uniform integer in [lo, hi); returns lo when hi <= lo.
    int Range(int lo, int hi);
    // Uniform float in [lo, hi).
    float Range(float lo, float hi);
    float Value01() { return Range(0.0f, 1.0f); }
    std::mt19937_64& Generator() { return gen_; }

    // The process-wide generator (seeded from the OS at start; tests seed it).
    static Random& Shared();

private:
    std::mt19937_64 gen_;
};

// Cryptographically secure bytes (OpenSSL); aborts the process if the
// system's random source fails, since no safe fallback exists.
std::vector<uint8_t> SecureRandomBytes(size_t count);

}  // namespace engine
