#pragma once
// Blending rows of 32-bit ARGB pixels (memory order B, G, R, A) onto rows of
// the same, with exactly the sums SDL's software blitters use, a few pixels at
// a time. The render device draws blended copies with these where SDL would
// run its own loops pixel by pixel; the frame's pixels stay SDL's.
//
// SDL picks its blitter by what a copy asks, and the two used here round
// differently:
// - PixelAlphaRow: a copy at 1:1 without colour or alpha modulation (SDL's
//   per-pixel alpha blit; a scaled copy past the target's edge too, whose
//   scaled pixels SDL blits at 1:1): (s * a >> 8) + (d * (255 - a) >> 8) per
//   colour, (a * 255 >> 8) + (d * (255 - a) >> 8) for alpha; a source pixel of
//   alpha 0 leaves the target as it is, one of alpha 255 replaces it.
// - ModulatedBlendRow: a scaled copy inside the target, or one with colour or
//   alpha modulation (SDL's general blend): the source modulated (s * m / 255, alpha too), its
//   colours then multiplied by its alpha (s * a / 255), and
//   s + (255 - a) * d / 255 for every channel, alpha included.
#include <cstddef>
#include <cstdint>

namespace engine::softblend {

struct Modulation {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool IsNone() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

void PixelAlphaRow(const uint32_t* src, uint32_t* dst, size_t count);
void ModulatedBlendRow(const uint32_t* src, uint32_t* dst, size_t count, Modulation mod);

// A row under a fill of one colour: each byte of each pixel scaled by
// keep / 255 (SDL's fill blend) or keep >> 8 (its per-pixel alpha blit, as
// for a one-colour quad), then `add` added to each pixel. The caller makes
// sure no channel sums past 255.
void KeepDiv255AddRow(uint32_t* row, size_t count, unsigned keep, uint32_t add);
void KeepShift8AddRow(uint32_t* row, size_t count, unsigned keep, uint32_t add);

// One pixel of each (the reference the rows are tested against).
uint32_t PixelAlpha(uint32_t src, uint32_t dst);
uint32_t ModulatedBlend(uint32_t src, uint32_t dst, Modulation mod);

}  // namespace engine::softblend
