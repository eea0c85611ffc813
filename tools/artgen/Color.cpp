/*
 * Converts between RGB and hue, saturation and value; ShiftHue takes a colour apart with the three
 * readers and rebuilds it with FromHsv.
 */
#include "tools/artgen/Color.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Color FromHsv(float hueDegrees, float saturation, float value, float alpha) {
    // fmod keeps the sign of its input, so a hue of -30 needs the added 360 to become 330.
    float h = std::fmod(hueDegrees, 360.0f);
    if (h < 0.0f) h += 360.0f;
    float c = value * saturation;
    float x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
    float m = value - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; }
    else if (h < 120) { r = x; g = c; }
    else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; }
    else if (h < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return {r + m, g + m, b + m, alpha};
}

float HueOf(Color c) {
    float maxC = std::max({c.r, c.g, c.b});
    float minC = std::min({c.r, c.g, c.b});
    float d = maxC - minC;
    if (d <= 1e-6f) return 0.0f;
    float h;
    // With red largest the quotient lies in -1..1: (1, 0, 0.5) gives -30, which the wrap below
    // turns into 330.
    if (maxC == c.r) h = 60.0f * std::fmod((c.g - c.b) / d, 6.0f);
    else if (maxC == c.g) h = 60.0f * ((c.b - c.r) / d + 2.0f);
    else h = 60.0f * ((c.r - c.g) / d + 4.0f);
    if (h < 0.0f) h += 360.0f;
    return h;
}

float SaturationOf(Color c) {
    float maxC = std::max({c.r, c.g, c.b});
    float minC = std::min({c.r, c.g, c.b});
    return maxC <= 1e-6f ? 0.0f : (maxC - minC) / maxC;
}

float ValueOf(Color c) { return std::max({c.r, c.g, c.b}); }

Color ShiftHue(Color c, float degrees) {
    return FromHsv(HueOf(c) + degrees, SaturationOf(c), ValueOf(c), c.a);
}

}  // namespace artgen
