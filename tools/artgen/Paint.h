#pragma once
// Paints give the colour of a filled shape at each pixel centre: flat colours,
// linear, radial and conic gradients, and value noise for textures.
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/artgen/Color.h"
#include "tools/artgen/Geometry.h"

namespace artgen {

using Paint = std::function<Color(Vec2)>;

struct ColorStop {
    float at;  // 0..1 along the gradient
    Color color;
};

// Piecewise-linear colour ramp; positions outside the stops clamp.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<ColorStop> stops);
    Color Sample(float t) const;

private:
    std::vector<ColorStop> stops_;
};

Paint Solid(Color color);
// From `from` (t = 0) to `to` (t = 1), constant across.
Paint Linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops);
// t = distance from centre / radius.
Paint Radial(Vec2 centre, float radius, std::vector<ColorStop> stops);
// Elliptical radial gradient with radii along x and y.
Paint Radial(Vec2 centre, Vec2 radii, std::vector<ColorStop> stops);
// t = angle around the centre / 360, starting at `startDegrees` and running
// counter-clockwise on screen.
Paint Conic(Vec2 centre, float startDegrees, std::vector<ColorStop> stops);
// Multiplies the paint's alpha by factor.
Paint Faded(Paint paint, float factor);
// Samples `paint` in the transform's source space.
Paint Transformed(Paint paint, const Similarity& transform);

// Smooth value noise in 0..1, one feature per unit; deterministic per seed.
float ValueNoise(Vec2 p, uint32_t seed);
// Sum of `octaves` noise layers, each twice as fine and half as strong; 0..1.
float FractalNoise(Vec2 p, uint32_t seed, int octaves);
// Deterministic pseudo-random float in [0, 1) for an integer key.
float Hash01(uint32_t key);

// Small deterministic generator for scattering decorations.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    float Next();                      // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

}  // namespace artgen
