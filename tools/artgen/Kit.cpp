/*
 * Draws sprite parts by building shapes and gradients in a local frame and sending them through a
 * Pen, whose similarity maps both to canvas pixels just before filling. The richer helpers, from
 * outlined parts to balls, eyes and badges, are stacks of such fills, so the order of calls within
 * each decides what covers what. A Pen holds only a canvas reference and a frame, so pens derived
 * from one another draw on the same canvas, which must outlive them. Text takes a separate path:
 * characters become centreline points, which are thickened and merged into one Shape that is
 * filled like any other.
 */
#include "tools/artgen/Kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

// Alpha is forced to 1 after mixing, so a translucent base still gets a solid outline.
Color InkFor(Color base) {
    Color ink = Mix(base, palette::kInk, 0.72f);
    return ink.WithAlpha(1.0f);
}

// The scale is pixels per local unit: a 200 by 100 canvas with 50 units across gives 100 / 50 = 2.
// unitsAcross must be positive, since it is the divisor.
Pen Pen::Centred(Canvas& canvas, float unitsAcross, float degrees) {
    float side = static_cast<float>(std::min(canvas.Width(), canvas.Height()));
    return Pen(canvas, Similarity{canvas.Centre(), side / unitsAcross, degrees});
}

Pen Pen::Child(Vec2 offset, float scale, float degrees) const {
    return Pen(canvas_, toCanvas_.Then(Similarity{offset, scale, degrees}));
}

// Shape and paint go through the same frame, which keeps a gradient fixed to its shape. The style
// passes unchanged, so callers with a local blur must multiply it by Scale() first.
void Pen::Fill(const Shape& local, const Paint& paint, const FillStyle& style) {
    canvas_.Fill(ToCanvas(local), ToCanvas(paint), style);
}

void Pen::Fill(const Shape& local, Color color, const FillStyle& style) {
    canvas_.Fill(ToCanvas(local), color, style);
}

void Pen::Outlined(const Shape& local, const Paint& paint, Color outline, float outlineWidth) {
    // Growing by half the width leaves that half visible once the paint covers the middle: width 4
    // shows a 2-unit border. A translucent paint lets the ink show through. Zero or negative
    // widths draw no outline.
    if (outlineWidth > 0.0f) Fill(Grow(local, outlineWidth * 0.5f), outline);
    Fill(local, paint);
}

// The gradient centre moves with each side, but its radius follows the longer one, so long parts
// are still spanned. A 100 by 50 box puts the light 22 left of and 14 above the centre, with
// radius 85. The light factor changes only the end stops; the middle stop remains base.
Paint PartShading(const Box& bounds, Color base, float light) {
    Vec2 size{bounds.Width(), bounds.Height()};
    float extent = std::max(size.x, size.y);
    Vec2 lightAt = bounds.Centre() + Vec2{-0.22f * size.x, -0.28f * size.y};
    return Radial(lightAt, extent * 0.85f,
                  {{0.0f, Lighten(base, 0.32f * light)},
                   {0.45f, base},
                   {1.0f, Darken(base, 0.32f * light)}});
}

void Pen::Part(const Shape& local, Color base, float outlineWidth, float light) {
    Outlined(local, PartShading(local.Bounds(), base, light), InkFor(base), outlineWidth);
}

void Pen::Shadow(const Shape& local, Vec2 offset, float blur, float opacity) {
    Shape moved = Transformed(local, Similarity{offset, 1.0f, 0.0f});
    // The blur becomes pixels here and is held to at least 1: blur 2 at scale 0.25 would be 0.5,
    // so 1 is used.
    Fill(moved, Color{0.1f, 0.05f, 0.02f, 1.0f}, FillStyle{opacity, std::max(blur * Scale(), 1.0f), Blend::Under});
}

void Pen::Highlight(const Shape& local, float opacity, float blurLocal) {
    Fill(local, palette::kWhite, FillStyle{opacity, std::max(blurLocal * Scale(), 1.0f), Blend::Atop});
}

void GlossyBall(Pen& pen, Vec2 centre, float radius, Color base, float gloss) {
    Shape ball = Circle(centre, radius);
    pen.Fill(ball, Radial(centre + Vec2{-0.32f, -0.38f} * radius, radius * 1.55f,
                          {{0.0f, Lighten(base, 0.55f)},
                           {0.32f, Lighten(base, 0.12f)},
                           {0.62f, base},
                           {1.0f, Darken(base, 0.5f)}}));
    // Darker rim so neighbouring balls read apart.
    pen.Fill(Outline(Circle(centre, radius - 0.06f * radius), 0.12f * radius), Darken(base, 0.45f),
             FillStyle{0.45f, 1.5f, Blend::Atop});
    BallGloss(pen, centre, radius, gloss);
}

void BallGloss(Pen& pen, Vec2 centre, float radius, float opacity) {
    // Reflected light along the lower right edge.
    Shape crescent = Subtract(Circle(centre, radius * 0.9f), Circle(centre + Vec2{-0.12f, -0.16f} * radius, radius * 0.9f));
    // Two equal discs, the second shifted up-left by 0.2 radius, leave a crescent thickest at the
    // lower right.
    pen.Fill(crescent, palette::kWhite, FillStyle{0.28f * opacity, std::max(0.12f * radius * pen.Scale(), 1.0f), Blend::Atop});
    // Main highlight and a small spark.
    pen.Fill(Ellipse(centre + Vec2{-0.34f, -0.44f} * radius, Vec2{0.34f, 0.2f} * radius, 35.0f), palette::kWhite,
             FillStyle{0.85f * opacity, std::max(0.08f * radius * pen.Scale(), 1.0f), Blend::Atop});
    pen.Fill(Circle(centre + Vec2{0.02f, -0.66f} * radius, 0.075f * radius), palette::kWhite,
             FillStyle{0.75f * opacity, 1.0f, Blend::Atop});
}

void CartoonEye(Pen& pen, Vec2 centre, float radius, Vec2 look, Color iris) {
    pen.Fill(Circle(centre, radius * 1.14f), palette::kInk);
    pen.Fill(Circle(centre, radius), Radial(centre + Vec2{-0.3f, -0.3f} * radius, radius * 1.6f,
                                            {{0.0f, palette::kWhite}, {0.7f, palette::kWhite}, {1.0f, Color::Hex(0xD9DCE6)}}));
    // The look vector is neither clamped nor normalised. At length 1 the iris reaches 0.38 + 0.6 =
    // 0.98 of the radius, just inside the white; longer vectors push it past that edge.
    Vec2 pupilAt = centre + Vec2{look.x, look.y} * (radius * 0.38f);
    pen.Fill(Circle(pupilAt, radius * 0.6f), iris);
    // Both glints are placed from pupilAt, so they travel with the gaze.
    pen.Fill(Circle(pupilAt + Vec2{-0.22f, -0.24f} * radius, radius * 0.22f), palette::kWhite);
    pen.Fill(Circle(pupilAt + Vec2{0.2f, 0.22f} * radius, radius * 0.09f), palette::kWhite, FillStyle{0.8f});
}

void Glint(Pen& pen, Vec2 centre, float radius, Color color, float opacity) {
    // Merging the two thin ellipses into one shape keeps the additive fill from counting their
    // crossing twice.
    Shape star = Union(Ellipse(centre, Vec2{radius, radius * 0.16f}), Ellipse(centre, Vec2{radius * 0.16f, radius}));
    pen.Fill(Circle(centre, radius * 0.45f), color, FillStyle{0.35f * opacity, std::max(radius * 0.4f * pen.Scale(), 1.0f), Blend::Add});
    pen.Fill(star, color, FillStyle{opacity, 1.0f, Blend::Add});
}

void Glow(Pen& pen, Vec2 centre, float radius, Color color, float opacity) {
    pen.Fill(Circle(centre, radius * 0.5f), color, FillStyle{opacity, std::max(radius * pen.Scale(), 1.0f), Blend::Add});
}

namespace {

using Stroke = std::vector<Vec2>;
using Glyph = std::vector<Stroke>;

// The loop includes both ends, so 18 steps give 19 points and the last returns to the first,
// closing the open polyline. steps must be positive.
Stroke Oval(Vec2 c, Vec2 r, int steps = 18) {
    Stroke s;
    for (int i = 0; i <= steps; ++i) {
        float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
        s.push_back({c.x + r.x * std::cos(t), c.y + r.y * std::sin(t)});
    }
    return s;
}

// Glyphs in a box 0.6 wide and 1 high, y down.
Glyph GlyphFor(char ch) {
    switch (ch) {
        case '0': return {Oval({0.3f, 0.5f}, {0.27f, 0.5f})};
        case '1': return {{{0.12f, 0.22f}, {0.36f, 0.0f}, {0.36f, 1.0f}}};
        case '2': return {{{0.04f, 0.24f}, {0.14f, 0.06f}, {0.32f, 0.0f}, {0.5f, 0.07f}, {0.57f, 0.24f}, {0.5f, 0.44f}, {0.04f, 1.0f}, {0.6f, 1.0f}}};
        case '3': return {{{0.04f, 0.08f}, {0.28f, 0.0f}, {0.5f, 0.07f}, {0.55f, 0.24f}, {0.45f, 0.41f}, {0.24f, 0.47f}, {0.48f, 0.54f}, {0.58f, 0.74f}, {0.5f, 0.93f}, {0.28f, 1.0f}, {0.03f, 0.92f}}};
        case '4': return {{{0.46f, 1.0f}, {0.46f, 0.0f}, {0.02f, 0.68f}, {0.62f, 0.68f}}};
        case '5': return {{{0.56f, 0.0f}, {0.12f, 0.0f}, {0.07f, 0.45f}, {0.3f, 0.39f}, {0.5f, 0.46f}, {0.59f, 0.68f}, {0.5f, 0.9f}, {0.28f, 1.0f}, {0.03f, 0.92f}}};
        case '6': return {{{0.53f, 0.04f}, {0.32f, 0.0f}, {0.13f, 0.14f}, {0.04f, 0.45f}, {0.05f, 0.75f}, {0.17f, 0.95f}, {0.32f, 1.0f}, {0.5f, 0.93f}, {0.58f, 0.75f}, {0.51f, 0.55f}, {0.32f, 0.47f}, {0.13f, 0.54f}, {0.05f, 0.7f}}};
        case '7': return {{{0.02f, 0.0f}, {0.6f, 0.0f}, {0.22f, 1.0f}}};
        case '8': return {Oval({0.3f, 0.25f}, {0.22f, 0.25f}), Oval({0.3f, 0.74f}, {0.27f, 0.26f})};
        case '9': {
            // A nine is the six turned half a circle about the box centre (0.3, 0.5): point (0.53,
            // 0.04) becomes (0.07, 0.96).
            Glyph six = GlyphFor('6');
            for (Stroke& s : six) for (Vec2& p : s) p = {0.6f - p.x, 1.0f - p.y};
            return six;
        }
        case '+': return {{{0.02f, 0.52f}, {0.58f, 0.52f}}, {{0.3f, 0.24f}, {0.3f, 0.8f}}};
        case 'x': return {{{0.08f, 0.36f}, {0.52f, 0.92f}}, {{0.52f, 0.36f}, {0.08f, 0.92f}}};
        case '-': return {{{0.1f, 0.55f}, {0.5f, 0.55f}}};
        // The second stroke is only 0.01 long; its thickness makes it the dot.
        case '!': return {{{0.3f, 0.0f}, {0.3f, 0.64f}}, {{0.3f, 0.96f}, {0.3f, 0.97f}}};
        case '?': return {{{0.06f, 0.2f}, {0.18f, 0.04f}, {0.34f, 0.0f}, {0.52f, 0.08f}, {0.56f, 0.26f}, {0.3f, 0.5f}, {0.3f, 0.68f}}, {{0.3f, 0.96f}, {0.3f, 0.97f}}};
        // An unsupported character has no strokes but still gets the full advance, leaving a blank
        // gap.
        default: return {};
    }
}

// The stroke width is added because ink overhangs the centreline by half a stroke on each side.
// With height 10 and stroke 2, '5' advances 6 + 2 + 1.4 = 9.4 and '1' advances 7.6.
float Advance(char ch, float height, float strokeWidth) {
    float glyphWidth = (ch == '1' || ch == '!') ? 0.42f : 0.6f;
    return glyphWidth * height + strokeWidth + 0.14f * height;
}

}  // namespace

float StrokeTextWidth(std::string_view text, float height, float strokeWidth) {
    float width = 0.0f;
    for (char ch : text) width += Advance(ch, height, strokeWidth);
    // The gap after the last character is dropped so centring uses inked cells only: "+5" at those
    // sizes is 18.8 - 1.4 = 17.4. Empty text would otherwise come out negative.
    return text.empty() ? 0.0f : width - 0.14f * height;
}

Shape StrokeText(std::string_view text, Vec2 centre, float height, float strokeWidth) {
    std::vector<Shape> strokes;
    // Glyph points are centrelines, so the start moves in by half a stroke. Likewise, ink extends
    // half a stroke above and below the given height.
    float x = centre.x - StrokeTextWidth(text, height, strokeWidth) * 0.5f + strokeWidth * 0.5f;
    float top = centre.y - height * 0.5f;
    for (char ch : text) {
        // Narrow characters are drawn in the 0.6 box but advance by 0.42, so half the difference,
        // 0.09, recentres them. This test must match the one in Advance.
        float shift = (ch == '1' || ch == '!') ? -0.09f * height : 0.0f;
        for (const Stroke& stroke : GlyphFor(ch)) {
            std::vector<Vec2> points;
            for (Vec2 p : stroke) points.push_back({x + shift + p.x * height, top + p.y * height});
            strokes.push_back(Polyline(std::move(points), strokeWidth * 0.5f));
        }
        x += Advance(ch, height, strokeWidth);
    }
    return strokes.empty() ? Shape() : Union(std::move(strokes));
}

// Shadow and outline use the same grown glyphs, so the shadow follows the outer edge. Height 20
// gives stroke 4 and an outline reaching 3 beyond the letters, which are filled last to stay on
// top.
void BadgeText(Pen& pen, std::string_view text, Vec2 centre, float height, Color outline) {
    float stroke = height * 0.2f;
    Shape glyphs = StrokeText(text, centre, height, stroke);
    pen.Shadow(Grow(glyphs, stroke * 0.75f), Vec2{0.0f, height * 0.08f}, height * 0.06f, 0.35f);
    pen.Fill(Grow(glyphs, stroke * 0.75f), outline);
    pen.Fill(glyphs, Linear(centre - Vec2{0.0f, height * 0.5f}, centre + Vec2{0.0f, height * 0.5f},
                            {{0.0f, palette::kWhite}, {1.0f, Color::Hex(0xFFF1B8)}}));
}

}  // namespace artgen
