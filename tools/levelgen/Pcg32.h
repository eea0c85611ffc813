#pragma once
// A tiny, fully specified random generator for the level-set generator.
//
// The default level set must come out byte for byte the same on every
// machine and standard library, so the generator uses neither std::mt19937
// distributions nor std::shuffle (their outputs are not fixed by the
// standard). Pcg32 is the PCG XSH-RR 64/32 generator (O'Neill), and every
// range mapping below is our own integer arithmetic.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

class Pcg32 {
public:
    // Same seeding as the reference pcg32_srandom(initState, stream).
    Pcg32(uint64_t initState, uint64_t stream) : inc_((stream << 1u) | 1u) {
        Next();
        state_ += initState;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, bound); 0 when bound is 0. Rejection keeps it unbiased.
    uint32_t Below(uint32_t bound) {
        if (bound == 0) return 0;
        const uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            const uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }

    // Uniform integer in [lo, hi], both ends included; lo when hi < lo.
    int Between(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(Below(static_cast<uint32_t>(hi - lo) + 1u));
    }

    // True with the given chance in percent (0 never, 100 always).
    bool Percent(int chance) { return static_cast<int>(Below(100)) < chance; }

    // Index drawn by integer weights (all zero: index 0).
    size_t Weighted(const std::vector<int>& weights) {
        int total = 0;
        for (int w : weights) total += w > 0 ? w : 0;
        if (total <= 0) return 0;
        int pick = static_cast<int>(Below(static_cast<uint32_t>(total)));
        for (size_t i = 0; i < weights.size(); ++i) {
            const int w = weights[i] > 0 ? weights[i] : 0;
            if (pick < w) return i;
            pick -= w;
        }
        return weights.size() - 1;
    }

    // Fisher-Yates with our own draws.
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = Below(static_cast<uint32_t>(i));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    uint64_t state_ = 0;
    uint64_t inc_;
};

}  // namespace levelgen
