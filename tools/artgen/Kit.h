#pragma once
// Drawing helpers shared by every family of sprites: a pen that draws in a
// local coordinate frame, shaded and outlined parts, glossy balls, cartoon
// eyes, glints, and a tiny stroke font for "+5"-style badges.
#include <string_view>

#include "tools/artgen/Canvas.h"

namespace artgen {

// The dark ink used for outlines, tinted towards a part's own colour.
Color InkFor(Color base);

// Draws shapes given in a local frame (for instance -50..50 across a
// creature) onto the canvas through a similarity transform. Widths and
// offsets passed in local units are scaled with the frame; FillStyle feather
// stays in canvas pixels.
class Pen {
public:
    Pen(Canvas& canvas, Similarity toCanvas) : canvas_(canvas), toCanvas_(toCanvas) {}
    // A frame with (0, 0) at the canvas centre and `unitsAcross` local units
    // across the smaller side of the canvas.
    static Pen Centred(Canvas& canvas, float unitsAcross, float degrees = 0.0f);

    Canvas& Target() { return canvas_; }
    float Scale() const { return toCanvas_.scale; }
    const Similarity& Frame() const { return toCanvas_; }
    // A pen for a sub-frame: local point p of the child maps to Apply(p) here.
    Pen Child(Vec2 offset, float scale = 1.0f, float degrees = 0.0f) const;

    Shape ToCanvas(const Shape& local) const { return Transformed(local, toCanvas_); }
    Paint ToCanvas(const Paint& local) const { return Transformed(local, toCanvas_); }

    void Fill(const Shape& local, const Paint& paint, const FillStyle& style = {});
    void Fill(const Shape& local, Color color, const FillStyle& style = {});
    // Fills with `paint`, then draws an ink outline of `outlineWidth` local
    // units centred on the edge, underneath (so the fill keeps its size).
    void Outlined(const Shape& local, const Paint& paint, Color outline, float outlineWidth);
    // Outlined with a soft top-left light: the usual look of a body part.
    void Part(const Shape& local, Color base, float outlineWidth, float light = 1.0f);
    // A soft drop shadow of the shape, offset (local units) and blurred
    // (`blur` local units).
    void Shadow(const Shape& local, Vec2 offset, float blur, float opacity = 0.3f);
    // A white highlight kept inside what is already drawn.
    void Highlight(const Shape& local, float opacity = 0.6f, float blurLocal = 1.5f);

private:
    Canvas& canvas_;
    Similarity toCanvas_;
};

// The light-from-top-left shading of a part whose extent is `bounds`.
Paint PartShading(const Box& bounds, Color base, float light = 1.0f);

// A shiny sphere of radius r: gradient body, dark rim, reflected light at the
// bottom and a bright highlight at the top-left.
void GlossyBall(Pen& pen, Vec2 centre, float radius, Color base, float gloss = 1.0f);
// Only the highlight and rim light of a glossy ball (to finish balls drawn
// with their own paint).
void BallGloss(Pen& pen, Vec2 centre, float radius, float opacity = 1.0f);

// A cartoon eye: white, iris, pupil looking along `look` (-1..1), glint.
void CartoonEye(Pen& pen, Vec2 centre, float radius, Vec2 look = {0.0f, 0.15f}, Color iris = Color::Hex(0x2A1B12));
// Four-pointed twinkle.
void Glint(Pen& pen, Vec2 centre, float radius, Color color = {1, 1, 1, 1}, float opacity = 1.0f);
// A soft round glow drawn additively.
void Glow(Pen& pen, Vec2 centre, float radius, Color color, float opacity = 1.0f);

// Text made of round strokes: digits 0-9, '+', 'x', '-', '!' and '?'.
// `height` is the cap height; the text is centred on `centre`.
Shape StrokeText(std::string_view text, Vec2 centre, float height, float strokeWidth);
// The width StrokeText gives for a text.
float StrokeTextWidth(std::string_view text, float height, float strokeWidth);

// A white text with a coloured outline and a drop shadow (badges, "+5").
void BadgeText(Pen& pen, std::string_view text, Vec2 centre, float height, Color outline);

// The four colours of the board and the two extra aim colours.
namespace palette {
constexpr Color kGreen = Color::Hex(0x45C43A);
constexpr Color kPurple = Color::Hex(0x9B5BE0);
constexpr Color kRed = Color::Hex(0xEC3B3B);
constexpr Color kYellow = Color::Hex(0xFFC21F);
constexpr Color kBlue = Color::Hex(0x3C8DF0);
constexpr Color kHoney = Color::Hex(0xF6A91B);
constexpr Color kHoneyDark = Color::Hex(0xB8680A);
constexpr Color kWood = Color::Hex(0xA8703C);
constexpr Color kCream = Color::Hex(0xFFF4D6);
constexpr Color kInk = Color::Hex(0x3A2416);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kStone = Color::Hex(0x9AA0A8);
constexpr Color kGold = Color::Hex(0xFFD23F);
}  // namespace palette

}  // namespace artgen
