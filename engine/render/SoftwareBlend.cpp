/*
 * Blends rows of 32-bit pixels in place, using integer sums whose rounding is part of the result.
 * Where SSE2 is available, each row function handles four pixels at a time and leaves the
 * remainder to a scalar loop; otherwise that loop does the whole row. Both routes must give
 * identical bytes, so a change to one formula has to be made in the other as well.
 */
#include "engine/render/SoftwareBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::softblend {

namespace {

// x / 255 for 0 <= x <= 255 * 255.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

#if defined(__SSE2__)
// Four pixels' channels as 16-bit lanes, two pixels a register.
inline __m128i Div255x8(__m128i x) {
    // The sum fits an unsigned 16-bit lane even at the top: 65025 + 1 + 254 = 65280, which shifts
    // down to 255.
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha lane (3 of 0..3, 7 of 4..7) copied to its four lanes.
inline __m128i SpreadAlpha(__m128i x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
#endif

}  // namespace

// With alpha 128, a source colour of 200 over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49 =
// 149. The early returns matter: shifting by 8 divides by 256, so alpha 255 would otherwise turn a
// colour of 200 into 199.
uint32_t PixelAlpha(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t keep = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((Channel(s, shift) * a) >> 8) + ((Channel(d, shift) * keep) >> 8)) << shift;
    out |= (((a * 255) >> 8) + ((Channel(d, 24) * keep) >> 8)) << 24;
    return out;
}

// Alpha is modulated first because the colours are then multiplied by the result. Alpha 0 and 255
// need no special case here, as dividing by 255 gives back the target or the modulated source
// exactly.
uint32_t ModulatedBlend(uint32_t s, uint32_t d, Modulation mod) {
    const uint32_t a = Div255(Channel(s, 24) * mod.a);
    const uint32_t keep = 255 - a;
    const uint32_t r = Div255(Div255(Channel(s, 16) * mod.r) * a);
    const uint32_t g = Div255(Div255(Channel(s, 8) * mod.g) * a);
    const uint32_t b = Div255(Div255(Channel(s, 0) * mod.b) * a);
    // Each modulated colour is at most a and each kept part at most 255 - a, so no sum passes 255
    // and carries into the next channel.
    return (a + Div255(keep * Channel(d, 24))) << 24 | (r + Div255(keep * Channel(d, 16))) << 16 |
           (g + Div255(keep * Channel(d, 8))) << 8 | (b + Div255(keep * Channel(d, 0)));
}

namespace {

// The template flag picks the rounding at compile time, so both variants share one loop. They do
// differ: a byte of 255 with keep 128 becomes 128 when divided by 255, but 127 when shifted.
template <bool kDiv255>
void KeepAddRow(uint32_t* row, size_t count, unsigned keep, uint32_t add) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i a = _mm_set1_epi32(static_cast<int>(add));
    const auto scale = [&](__m128i x) {
        // The low 16 bits hold the full product while keep is at most 255, and the logical shifts
        // treat the lanes as unsigned.
        x = _mm_mullo_epi16(x, k);
        return kDiv255 ? Div255x8(x) : _mm_srli_epi16(x, 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i kept = _mm_packus_epi16(scale(_mm_unpacklo_epi8(d, zero)), scale(_mm_unpackhi_epi8(d, zero)));
        // Adds whole pixels, like the scalar tail, so a channel passing 255 would carry into its
        // neighbour in both.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi32(kept, a));
    }
#endif
    for (; i < count; ++i) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t v = Channel(row[i], shift) * keep;
            out |= (kDiv255 ? v / 255 : v >> 8) << shift;
        }
        row[i] = out + add;
    }
}

}  // namespace

void KeepDiv255AddRow(uint32_t* row, size_t count, unsigned keep, uint32_t add) {
    KeepAddRow<true>(row, count, keep, add);
}

void KeepShift8AddRow(uint32_t* row, size_t count, unsigned keep, uint32_t add) {
    KeepAddRow<false>(row, count, keep, add);
}

void PixelAlphaRow(const uint32_t* src, uint32_t* dst, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from lane 7 down to lane 0, so the 255s land on the two alpha lanes.
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const __m128i none = _mm_cmpeq_epi32(alpha, zero);
        const __m128i full = _mm_cmpeq_epi32(alpha, alphaMask);
        // Four fully transparent source pixels leave the target untouched, so the store is skipped
        // too.
        if (_mm_movemask_epi8(none) == 0xFFFF) continue;
        __m128i blended;
        {
            const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
            const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
            const __m128i aLo = SpreadAlpha(sLo), aHi = SpreadAlpha(sHi);
            // The source's alpha is weighed by 255, its colours by alpha.
            const __m128i wLo = _mm_or_si128(aLo, alphaLanes), wHi = _mm_or_si128(aHi, alphaLanes);
            // For values of 0 to 255, XOR with 255 equals 255 - a.
            const __m128i kLo = _mm_xor_si128(aLo, all255), kHi = _mm_xor_si128(aHi, all255);
            const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sLo, wLo), 8),
                                             _mm_srli_epi16(_mm_mullo_epi16(dLo, kLo), 8));
            const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sHi, wHi), 8),
                                             _mm_srli_epi16(_mm_mullo_epi16(dHi, kHi), 8));
            blended = _mm_packus_epi16(lo, hi);
        }
        // The masks stand in for PixelAlpha's early returns, per pixel: opaque ones take the
        // source, and transparent ones take the target, which the blend would have lowered from
        // 200 to 199.
        __m128i out = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, blended));
        out = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < count; ++i) dst[i] = PixelAlpha(src[i], dst[i]);
}

void ModulatedBlendRow(const uint32_t* src, uint32_t* dst, size_t count, Modulation mod) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Listed from the highest lane down, this lines up with the B, G, R, A order of the unpacked
    // bytes.
    const __m128i modulation = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i all255 = _mm_set1_epi16(255);
    // Works on two pixels widened to 16-bit lanes, with the same steps and roundings as
    // ModulatedBlend.
    const auto blend = [&](__m128i s, __m128i d) {
        s = Div255x8(_mm_mullo_epi16(s, modulation));
        const __m128i a = SpreadAlpha(s);
        // Colours times alpha; alpha itself times 255 (unchanged).
        const __m128i weight = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLanes);
        s = Div255x8(_mm_mullo_epi16(s, weight));
        return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(_mm_xor_si128(a, all255), d)));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) dst[i] = ModulatedBlend(src[i], dst[i], mod);
}

}  // namespace engine::softblend
