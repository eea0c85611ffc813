// Interface pieces: sliced panels and buttons (corners inside the border,
// uniform along the stretched middle), bars, check boxes, toggles, the
// tutorial hand, picture frames, icons and the store's pictures.
#include <cmath>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

// Top-left origin, one unit per pixel.
Pen CornerPen(Canvas& canvas) { return Pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f}); }
// Takes the same inset off all four sides, so a 100-pixel-wide canvas with inset 4 gives x from 4
// to 96. The inset has to stay below half the shorter side, or x1 falls below x0.
Box Full(const Canvas& canvas, float inset) {
    return {inset, inset, static_cast<float>(canvas.Width()) - inset, static_cast<float>(canvas.Height()) - inset};
}
// Only the box's y0 and y1 matter. Both gradient ends sit at x = 0, so the colour changes down the
// picture and not across it, which keeps a sideways-stretched middle even. The box may differ from
// the shape being filled, as in DrawBarBack.
Paint Vertical(const Box& box, Color top, Color bottom) {
    return Linear({0, box.y0}, {0, box.y1}, {{0.0f, top}, {1.0f, bottom}});
}

// Layers go on from back to front: shadow, gold rim, dark edge, light line, cream field, inner
// edge. The outer corner ends 4 + 40 = 44 pixels in and the cream field's corner ends 4 + 14 + 28
// = 46 pixels in, so a slice border narrower than 46 would cut through a curve and stretch it.
void DrawPanel(Canvas& canvas) {
    Pen pen = CornerPen(canvas);
    // The inset of 4 leaves room for the shadow, which is this same shape moved down 3 pixels.
    Box outer = Full(canvas, 4.0f);
    pen.Fill(Transformed(RoundRect(outer, 40.0f), Similarity{{0, 3}, 1.0f, 0.0f}), Color{0, 0, 0, 1}, FillStyle{0.3f, 5.0f});
    pen.Fill(RoundRect(outer, 40.0f), Vertical(outer, Color::Hex(0xFFC94A), Color::Hex(0xE58E12)));
    pen.Fill(Outline(RoundRect(outer, 40.0f), 3.0f), Color::Hex(0x8A4E0A));
    // Shrinking by 4 while the radius drops from 40 to 36 keeps both corner arcs on the same
    // centre, so the gold band between them has an even width.
    pen.Fill(Outline(RoundRect(outer.Grown(-4.0f), 36.0f), 2.0f), Color::Hex(0xFFE7A0), FillStyle{0.8f});
    Box inner = outer.Grown(-14.0f);
    pen.Fill(RoundRect(inner, 28.0f), Vertical(inner, Color::Hex(0xFFF8E6), Color::Hex(0xFBE7BE)));
    pen.Fill(Outline(RoundRect(inner, 28.0f), 2.5f), Color::Hex(0xC77A16), FillStyle{0.9f});
}

// The corners end 2 + 16 = 18 pixels in, and the slice border has to cover at least that much.
void DrawPanelInner(Canvas& canvas) {
    Pen pen = CornerPen(canvas);
    Box box = Full(canvas, 2.0f);
    pen.Fill(RoundRect(box, 16.0f), Color::Hex(0xF2DDB0));
    // The shaded strip is 8 pixels tall with radius 6, so its ends stick out past the field's
    // radius of 16. Blend::Atop paints only where the canvas already has coverage, which trims the
    // strip to the rounded corner. It therefore has to come after the field.
    pen.Fill(RoundRect(Box{box.x0, box.y0, box.x1, box.y0 + 8}, 6.0f), Color::Hex(0xC9A46A), FillStyle{0.5f, 4.0f, Blend::Atop});
    pen.Fill(Outline(RoundRect(box, 16.0f), 2.0f), Color::Hex(0xC9A46A));
}

// Beyond 40 pixels from either end nothing changes along x, so the ends belong in the slice
// borders and the middle can stretch. The tails are drawn first because the band has to cover
// their inner 12 pixels, from x = 28 to 40.
void DrawRibbon(Canvas& canvas) {
    Pen pen = CornerPen(canvas);
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    Color red = Color::Hex(0xE8453C);
    // Folded tails at both ends, the band across.
    for (float s : {0.0f, 1.0f}) {
        // One loop body draws both ends: s = 0 gives x = 0 with dir = 1, and s = 1 gives x = w
        // with dir = -1. On a 200-pixel canvas the right tail therefore runs from 200 back to 160.
        float x = s * w;
        float dir = s == 0.0f ? 1.0f : -1.0f;
        // The last point lies 14 pixels inward of the outer edge and cuts the swallowtail notch.
        // The tail hangs down to 0.95 h, below the band's bottom at 0.8 h.
        Shape tail = Polygon({{x, h * 0.3f}, {x + dir * 40.0f, h * 0.3f}, {x + dir * 40.0f, h * 0.95f}, {x, h * 0.95f}, {x + dir * 14.0f, h * 0.62f}});
        pen.Fill(tail, Darken(red, 0.3f));
        // The dark fold starts at the band's lower corner, x = 28 and y = 0.8 h. Those numbers
        // repeat the band's own and have to move with it.
        pen.Fill(Polygon({{x + dir * 28.0f, h * 0.8f}, {x + dir * 40.0f, h * 0.95f}, {x + dir * 40.0f, h * 0.8f}}), Darken(red, 0.55f));
    }
    Box band{28.0f, 4.0f, w - 28.0f, h * 0.8f};
    pen.Fill(RoundRect(band, 6.0f), Vertical(band, Lighten(red, 0.2f), Darken(red, 0.1f)));
    pen.Fill(Outline(RoundRect(band, 6.0f), 2.5f), Darken(red, 0.5f));
    pen.Fill(Rect(Box{band.x0 + 4, band.y0 + 4, band.x1 - 4, band.y0 + 8}), kWhite, FillStyle{0.35f});
}

// The raised look comes from two shapes of the same width: a darker base reaching further down and
// a lighter face on top. The face is painted after the base, so just the base's lower lip stays
// visible.
void DrawButton(Canvas& canvas, Color colour) {
    Pen pen = CornerPen(canvas);
    float h = static_cast<float>(canvas.Height());
    Box box = Full(canvas, 3.0f);
    // Shortening the face by 5 makes room for the lip, and adding 5 to the base below brings it
    // back to the original bottom. At height 100 the face spans 3 to 92 and the base 9 to 97.
    box.y1 -= 5.0f;
    // The corner radius follows the canvas height, so the slice border has to as well. At height
    // 100 the radius is 0.45 * 89, about 40, and the corners end about 43 pixels in.
    float radius = (box.Height()) * 0.45f;
    Box base = box;
    base.y0 += 6.0f;
    base.y1 += 5.0f;
    pen.Fill(Transformed(RoundRect(base, radius), Similarity{{0, 2}, 1.0f, 0.0f}), Color{0, 0, 0, 1}, FillStyle{0.25f, 4.0f});
    pen.Fill(RoundRect(base, radius), Darken(colour, 0.4f));
    pen.Fill(RoundRect(box, radius), Vertical(box, Lighten(colour, 0.3f), Darken(colour, 0.05f)));
    pen.Fill(Outline(RoundRect(box, radius), 2.5f), Darken(colour, 0.5f));
    // The shine starts 0.6 of a radius in, to stay clear of the curved ends. Its height is 0.28 h
    // - 5, which is positive only for canvases taller than about 18 pixels.
    Box shine{box.x0 + radius * 0.6f, box.y0 + 5.0f, box.x1 - radius * 0.6f, box.y0 + h * 0.28f};
    pen.Fill(RoundRect(shine, shine.Height() * 0.5f), kWhite, FillStyle{0.4f});
}

// Works in a 100-unit frame centred on the canvas, so the art scales with the canvas and is not
// meant for slicing. The face ends at y = 44 and the base circle at 5 + 45 = 50, leaving a lip of
// 6 units that just reaches the frame's edge.
void DrawRoundButton(Canvas& canvas, Color colour) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    pen.Fill(Circle({0, 5}, 45.0f), Darken(colour, 0.45f));
    pen.Shadow(Circle({0, 5}, 45.0f), {0, 2}, 2.0f, 0.3f);
    Shape face = Circle({0, 0}, 44.0f);
    pen.Fill(face, Vertical(Box{-44, -44, 44, 44}, Lighten(colour, 0.3f), Darken(colour, 0.05f)));
    pen.Fill(Outline(face, 3.0f), Darken(colour, 0.5f));
    pen.Fill(Ellipse({0, -24}, {28, 12}), kWhite, FillStyle{0.35f, 2.0f});
}

void DrawCloseButton(Canvas& canvas) {
    DrawRoundButton(canvas, Color::Hex(0xE8453C));
    // The second pen uses the same 100-unit frame as DrawRoundButton, which puts the cross at the
    // middle of the disc.
    Pen pen = Pen::Centred(canvas, 100.0f);
    // The two bars are joined before growing, so the dark copy makes one 2.5-unit rim around the
    // whole cross with no line through the crossing.
    Shape cross = Union(Capsule({-16, -16}, {16, 16}, 7.0f), Capsule({16, -16}, {-16, 16}, 7.0f));
    pen.Fill(Grow(cross, 2.5f), Color::Hex(0x8A1E18));
    pen.Fill(cross, kWhite);
}

// Rim and trough both end their corners 12 pixels in: 1 + 11 for the rim and 4 + 8 for the trough.
// That stays inside the 13-pixel border. Raising the inset or the radius by more than one pixel
// breaks this.
void DrawBarBack(Canvas& canvas) {
    Pen pen = CornerPen(canvas);
    Box box = Full(canvas, 1.0f);
    float r = 11.0f;  // inside the 13-pixel border
    pen.Fill(RoundRect(box, r), Color::Hex(0x5A3A1E));
    // The gradient runs over the outer box, so the trough shows all but the first and last 3
    // pixels of it. Dark above light makes it look sunken.
    pen.Fill(RoundRect(box.Grown(-3.0f), r - 3.0f), Vertical(box, Color::Hex(0x2E1C0E), Color::Hex(0x4A2E16)));
}

// Uses the same inset and radius as DrawBarBack, so at equal canvas sizes the two outlines match.
// Change them together.
void DrawBarFill(Canvas& canvas, Color colour) {
    Pen pen = CornerPen(canvas);
    Box box = Full(canvas, 1.0f);
    float r = 11.0f;  // inside the 13-pixel border
    pen.Fill(RoundRect(box, r), Vertical(box, Lighten(colour, 0.4f), Darken(colour, 0.15f)));
    // The shine's ends start at 1 + 6.6 = 7.6 pixels, well inside the border, so just its straight
    // part gets stretched.
    pen.Fill(RoundRect(Box{box.x0 + r * 0.6f, box.y0 + 2.0f, box.x1 - r * 0.6f, box.y0 + box.Height() * 0.35f}, 2.0f), kWhite, FillStyle{0.5f});
}

// The darker copy is the same shape moved down 2 pixels, so it shows as a thin lower edge. The
// corners end 3 + 20 = 23 pixels in.
void DrawListRow(Canvas& canvas) {
    Pen pen = CornerPen(canvas);
    Box box = Full(canvas, 3.0f);
    pen.Fill(Transformed(RoundRect(box, 20.0f), Similarity{{0, 2}, 1.0f, 0.0f}), Color::Hex(0xB98A4A), FillStyle{0.6f});
    pen.Fill(RoundRect(box, 20.0f), Vertical(box, Color::Hex(0xFFFDF5), Color::Hex(0xFFF0CC)));
    pen.Fill(Outline(RoundRect(box, 20.0f), 2.0f), Color::Hex(0xD9A85A));
}

// The corner ends 2 + 21 = 23 pixels in, one short of the border. The fill is 55 percent opaque,
// so what lies behind the counter shows through. Two full corners need a height of at least 46
// pixels.
void DrawCounter(Canvas& canvas) {
    Pen pen = CornerPen(canvas);
    Box box = Full(canvas, 2.0f);
    float r = 21.0f;  // inside the 24-pixel border
    pen.Fill(RoundRect(box, r), Color::Hex(0x2A1808, 0.55f));
    pen.Fill(Outline(RoundRect(box, r), 2.5f), Color::Hex(0xFFE7A0), FillStyle{0.8f});
}

// Draws the empty box alone; the tick is a separate picture, IconCheck. The grown copy goes first
// and leaves a 4-unit rim, and the top shade needs Blend::Atop to stay on painted pixels.
void DrawCheckBox(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Shape box = RoundRect(Box{-40, -40, 40, 40}, 14.0f);
    pen.Fill(Grow(box, 4.0f), Color::Hex(0xB06A14));
    pen.Fill(box, Vertical(Box{-40, -40, 40, 40}, Color::Hex(0xFFFDF5), Color::Hex(0xF2DDB0)));
    pen.Fill(RoundRect(Box{-36, -36, 36, -26}, 6.0f), Color::Hex(0xC9A46A), FillStyle{0.4f, 3.0f, Blend::Atop});
}

// The radius is half the box height, which makes the track a pill. The knob sits one radius from
// an end, sharing its centre with the end cap. On a 120 by 60 canvas r is 27, so the knob is at x
// = 30 when off and 90 when on. The canvas has to be at least as wide as it is high.
void DrawToggle(Canvas& canvas, bool on) {
    Pen pen = CornerPen(canvas);
    Box box = Full(canvas, 3.0f);
    float r = box.Height() * 0.5f;
    Color track = on ? Color::Hex(0x54B948) : Color::Hex(0x9A8E84);
    pen.Fill(RoundRect(box, r), Vertical(box, Darken(track, 0.2f), track));
    pen.Fill(Outline(RoundRect(box, r), 2.5f), Darken(track, 0.5f));
    Vec2 knob{on ? box.x1 - r : box.x0 + r, box.Centre().y};
    // This pen has its origin at the knob's centre and keeps one unit per pixel, so the knob can
    // be drawn around {0, 0}. Its radius of r - 4 leaves 4 pixels of track around it.
    Pen knobPen(canvas, Similarity{knob, 1.0f, 0.0f});
    knobPen.Part(Circle({0, 0}, r - 4.0f), Color::Hex(0xFFFDF5), 2.0f, 1.2f);
}

// Draws one still picture; nothing here turns it. Ten dots sit 36 degrees apart and fade into a
// tail: from the first to the last, opacity falls from 1 to 0.28 and the radius from 9 to 4.5.
void DrawSpinner(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    for (int i = 0; i < 10; ++i) {
        float a = 90.0f - 36.0f * static_cast<float>(i);
        Vec2 d = Direction(a);
        float alpha = 1.0f - 0.08f * static_cast<float>(i);
        pen.Fill(Circle(d * 34.0f, 9.0f - 0.5f * static_cast<float>(i)), Mix(kHoney, kGold, static_cast<float>(i) / 10.0f), FillStyle{alpha});
    }
}

// Variant 1 darkens towards the bottom, variant 2 leaves a clear hole in the middle, and any other
// value gives an even 60 percent black. All stops are black and differ in opacity alone, so the
// fades pick up no other tint.
void DrawDim(Canvas& canvas, int variant) {
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    if (variant == 1) {
        canvas.FillAll(Linear({0, 0}, {0, h}, {{0.0f, Color{0, 0, 0, 0}}, {0.6f, Color{0, 0, 0, 0.55f}}, {1.0f, Color{0, 0, 0, 0.75f}}}));
    } else if (variant == 2) {
        // The radius is half the shorter side. On a 200-pixel square the hole is fully clear out
        // to 55 pixels and reaches 70 percent black at 100.
        canvas.FillAll(Radial({w * 0.5f, h * 0.5f}, std::min(w, h) * 0.5f, {{0.0f, Color{0, 0, 0, 0}}, {0.55f, Color{0, 0, 0, 0}}, {1.0f, Color{0, 0, 0, 0.7f}}}));
    } else {
        canvas.FillAll(Solid(Color{0, 0, 0, 0.6f}));
    }
}

void DrawHand(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    // The hand is drawn upright in its own frame, and this child pen shifts and tilts everything
    // at once. Parts added to the hand have to use this pen, or they will not tilt along.
    Pen hand = pen.Child({4, 6}, 1.0f, 20.0f);
    Color skin = Color::Hex(0xFFE0C2);
    // Palm, fingers and thumb become one shape so that the outline goes around the whole hand and
    // not around each finger. The long capsule is the pointing finger, whose tip reaches y =
    // -47.5.
    Shape palm = Union({RoundRect(Box{-18, -4, 22, 34}, 12.0f), Capsule({-6, -40}, {-6, 0}, 7.5f), Capsule({6, -6}, {6, 6}, 7.0f),
                        Capsule({16, -2}, {16, 8}, 6.5f), Capsule({-20, 6}, {-30, -6}, 6.0f)});
    hand.Shadow(palm, {3, 4}, 3.0f, 0.3f);
    hand.Outlined(palm, PartShading(palm.Bounds(), skin, 0.8f), Color::Hex(0x6A3E1A), 3.0f);
    hand.Fill(Union(Capsule({0, 0}, {0, 6}, 0.8f), Capsule({11, 2}, {11, 8}, 0.8f)), Color::Hex(0xC9926A));
    // The cuff goes on last because it has to cover the palm's bottom edge between y = 30 and 34.
    hand.Fill(RoundRect(Box{-18, 30, 22, 46}, 6.0f), Color::Hex(0x3F7CD8));
    hand.Fill(Outline(RoundRect(Box{-18, 30, 22, 46}, 6.0f), 2.5f), Color::Hex(0x1E3E78));
}

void DrawPictureFrame(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    // Cutting out the inner circle leaves the middle transparent, so a picture placed behind the
    // frame can show through.
    Shape ring = Subtract(Circle({0, 0}, 48.0f), Circle({0, 0}, 38.0f));
    pen.Shadow(ring, {0, 2}, 2.0f, 0.35f);
    pen.Fill(ring, Linear({0, -48}, {0, 48}, {{0.0f, Color::Hex(0xFFE27A)}, {1.0f, Color::Hex(0xE07D0E)}}));
    pen.Fill(Outline(Circle({0, 0}, 48.0f), 2.5f), Color::Hex(0x8A4E0A));
    pen.Fill(Outline(Circle({0, 0}, 38.0f), 2.5f), Color::Hex(0x8A4E0A));
    // The glint runs at radius 43, halfway between the ring's edges at 38 and 48.
    pen.Fill(Arc({0, 0}, 43.0f, 110.0f, 160.0f, 3.0f), kWhite, FillStyle{0.6f});
}

// At the same size as DrawPictureFrame, this disc of radius 49 reaches well past the frame's
// opening of 38, so a picture cut with it leaves no gap inside the ring.
void DrawPictureMask(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    pen.Fill(Circle({0, 0}, 49.0f), kWhite);
}

// ---- Icons, in a frame of -50..50 ----

void IconHeart(Pen& pen) {
    // Shadow, body and highlight have to be painted in this order, each over the one before. The
    // gradient's centre lies up and to the left, on the same side as the highlight.
    Shape heart = Heart({0, 2}, 92.0f);
    pen.Shadow(heart, {0, 3}, 2.0f, 0.3f);
    pen.Outlined(heart, Radial({-14, -14}, 70.0f, {{0.0f, Color::Hex(0xFF8A8A)}, {0.5f, Color::Hex(0xF23B4B)}, {1.0f, Color::Hex(0xB3122A)}}),
                 Color::Hex(0x7A0A1A), 4.0f);
    pen.Highlight(Ellipse({-18, -16}, {10, 6}, 35.0f), 0.75f, 2.0f);
}

// Two rings centred at -r and r touch at the origin and form the figure eight. Every measure is a
// share of size: 90 gives a radius of 21.6, a line of 9.9 and a rim of 2.7, so the shape keeps its
// proportions at any size.
void IconInfinity(Pen& pen, Color colour, float size) {
    float r = size * 0.24f;
    Shape loops = Union(Outline(Circle({-r, 0}, r), size * 0.11f), Outline(Circle({r, 0}, r), size * 0.11f));
    pen.Fill(Grow(loops, size * 0.03f), Darken(colour, 0.5f));
    pen.Fill(loops, colour);
}

void IconHoney(Pen& pen) {
    // The smooth union rounds the joint between body and neck, where a plain union would leave a
    // sharp inner corner.
    Shape jar = SmoothUnion(RoundRect(Box{-30, -18, 30, 44}, 18.0f), RoundRect(Box{-22, -28, 22, -12}, 5.0f), 6.0f);
    pen.Shadow(jar, {0, 3}, 2.0f, 0.3f);
    pen.Outlined(jar, Linear({0, -20}, {0, 44}, {{0.0f, Color::Hex(0xFFD45A)}, {1.0f, Color::Hex(0xE07D0E)}}), Color::Hex(0x7A4A0A), 4.0f);
    // Cloth lid with a string.
    Shape cloth = Grow(Polygon({{-30, -32}, {30, -32}, {26, -20}, {-26, -20}}), 3.0f);
    // The cloth is painted after the jar to hide the neck. The dots and the string follow, since
    // they lie on the cloth.
    pen.Part(cloth, Color::Hex(0xE8453C), 3.0f);
    pen.Fill(Union({Circle({-14, -26}, 2.2f), Circle({0, -26}, 2.2f), Circle({14, -26}, 2.2f)}), kWhite, FillStyle{0.9f});
    pen.Fill(Capsule({-26, -18}, {26, -18}, 2.2f), Color::Hex(0x7A4A0A));
    pen.Part(Grow(RegularPolygon({0, 14}, 13.0f, 6, 30.0f), 1.5f), Color::Hex(0xFFF4D6), 2.0f);
    pen.Fill(Grow(RegularPolygon({0, 14}, 6.0f, 6, 30.0f), 1.0f), kHoney);
    pen.Highlight(RoundRect(Box{-24, -8, -16, 34}, 4.0f), 0.5f, 2.0f);
}

void IconKey(Pen& pen) {
    // The key is laid out upright and turned as a whole, which keeps the shaft and teeth as plain
    // upright boxes.
    Pen key = pen.Child({0, 0}, 1.0f, 40.0f);
    // The hole is cut from the round head before the union. The shaft starts at y = -10, below the
    // hole's lower edge at -18, so it does not fill the hole again.
    Shape shape = Union({Subtract(Circle({0, -26}, 18.0f), Circle({0, -26}, 8.0f)), RoundRect(Box{-5, -10, 5, 42}, 3.0f),
                         RoundRect(Box{4, 22, 16, 30}, 2.0f), RoundRect(Box{4, 34, 13, 42}, 2.0f)});
    key.Shadow(shape, {2, 3}, 2.0f, 0.3f);
    key.Outlined(shape, Linear({-18, -44}, {18, 42}, {{0.0f, Color::Hex(0xFFF0A0)}, {0.5f, kGold}, {1.0f, Color::Hex(0xD08A0E)}}),
                 Color::Hex(0x7A4A0A), 4.0f);
    key.Highlight(Arc({0, -26}, 13.0f, 120.0f, 200.0f, 3.0f), 0.7f);
}

// Serves both Token, with the hexagon, and Coin, with the star. All shades come from the one face
// colour, so a new coin needs just another colour.
void IconCoin(Pen& pen, Color face, bool hexMark) {
    Shape coin = Circle({0, 0}, 44.0f);
    pen.Shadow(coin, {0, 3}, 2.0f, 0.3f);
    // A darker disc 4 units lower shows as the coin's thickness. It has to go on before the face.
    pen.Fill(Circle({0, 4}, 44.0f), Darken(face, 0.45f));
    pen.Outlined(coin, Radial({-12, -14}, 64.0f, {{0.0f, Lighten(face, 0.55f)}, {0.5f, face}, {1.0f, Darken(face, 0.25f)}}), Darken(face, 0.6f), 4.0f);
    pen.Fill(Outline(Circle({0, 0}, 33.0f), 3.0f), Darken(face, 0.3f), FillStyle{0.8f});
    if (hexMark) {
        pen.Fill(Grow(RegularPolygon({0, 0}, 17.0f, 6, 30.0f), 2.0f), Darken(face, 0.25f));
        // The lighter, smaller mark is moved one unit up and left over the dark one, which leaves
        // a shadow on the lower right and makes it look embossed.
        pen.Fill(Grow(RegularPolygon({-1, -1}, 14.0f, 6, 30.0f), 2.0f), Lighten(face, 0.35f));
    } else {
        pen.Fill(Star({0, 1}, 20.0f, 9.0f, 5), Darken(face, 0.25f));
        pen.Fill(Star({-1, 0}, 17.0f, 7.5f, 5), Lighten(face, 0.4f));
    }
    pen.Highlight(Ellipse({-18, -22}, {10, 5}, 35.0f), 0.7f, 2.0f);
}

void IconGear(Pen& pen) {
    std::vector<Shape> teeth{Circle({0, 0}, 32.0f)};
    for (int i = 0; i < 8; ++i) {
        // Each tooth is moved 36 units out and turned by the same angle, so it points away from
        // the centre. The core's radius of 32 overlaps the teeth's inner ends and leaves no gaps.
        teeth.push_back(Transformed(RoundRect(Box::Around({0, 0}, {8, 9}), 3.0f), Similarity{Direction(45.0f * static_cast<float>(i)) * 36.0f, 1.0f, 45.0f * static_cast<float>(i)}));
    }
    // The hole is cut after the union, so no tooth or core can fill it. The list of teeth is moved
    // from here and is not to be read afterwards.
    Shape gear = Subtract(Union(std::move(teeth)), Circle({0, 0}, 13.0f));
    pen.Shadow(gear, {0, 3}, 2.0f, 0.3f);
    pen.Outlined(gear, Linear({0, -44}, {0, 44}, {{0.0f, Color::Hex(0xE9EDF2)}, {1.0f, Color::Hex(0x8C96A4)}}), Color::Hex(0x3A414C), 4.0f);
    pen.Fill(Outline(Circle({0, 0}, 22.0f), 3.0f), Color::Hex(0x6C7480), FillStyle{0.6f, 1.0f, Blend::Atop});
}

// A bare cross with a dark rim and no disc, unlike DrawCloseButton.
void IconClose(Pen& pen) {
    Shape cross = Union(Capsule({-26, -26}, {26, 26}, 10.0f), Capsule({26, -26}, {-26, 26}, 10.0f));
    pen.Fill(Grow(cross, 4.0f), Color::Hex(0x8A1E18));
    pen.Fill(cross, kWhite);
}

// IconPlay also uses this as its background, so changes to the disc or to the plus affect both
// icons.
void IconPlus(Pen& pen) {
    Shape disc = Circle({0, 0}, 44.0f);
    pen.Outlined(disc, Radial({-10, -14}, 60.0f, {{0.0f, Color::Hex(0x9BE36A)}, {1.0f, Color::Hex(0x3E9E2E)}}), Color::Hex(0x1E5E14), 4.0f);
    Shape plus = Union(Capsule({-22, 0}, {22, 0}, 8.0f), Capsule({0, -22}, {0, 22}, 8.0f));
    pen.Fill(Grow(plus, 2.0f), Color::Hex(0x1E5E14));
    pen.Fill(plus, kWhite);
}

void IconLock(Pen& pen) {
    // Two arcs on one path, 9 wide in dark and 5 wide in light, leave a 2-unit dark edge on either
    // side. They come before the body, which covers their ends at y = -10.
    pen.Fill(Arc({0, -10}, 19.0f, 0.0f, 180.0f, 9.0f), Color::Hex(0x4A4F57));
    pen.Fill(Arc({0, -10}, 19.0f, 0.0f, 180.0f, 5.0f), Color::Hex(0xAEB6C2));
    Shape body = RoundRect(Box{-30, -10, 30, 40}, 8.0f);
    pen.Shadow(body, {0, 3}, 2.0f, 0.3f);
    pen.Outlined(body, Linear({0, -10}, {0, 40}, {{0.0f, Color::Hex(0xFFE27A)}, {1.0f, Color::Hex(0xD08A0E)}}), Color::Hex(0x7A4A0A), 4.0f);
    pen.Fill(Union(Circle({0, 10}, 6.0f), Capsule({0, 10}, {0, 24}, 3.0f)), Color::Hex(0x5A3410));
}

void IconCheck(Pen& pen) {
    // The stroke is grown by 4 for the dark rim, so the tick keeps its own width on top of it.
    Shape tick = Polyline({{-30, 0}, {-8, 24}, {32, -26}}, 9.0f);
    pen.Fill(Grow(tick, 4.0f), Color::Hex(0x1E5E14));
    pen.Fill(tick, Linear({0, -30}, {0, 30}, {{0.0f, Color::Hex(0x9BE36A)}, {1.0f, Color::Hex(0x3E9E2E)}}));
}

void IconMail(Pen& pen) {
    Shape envelope = RoundRect(Box{-40, -26, 40, 30}, 6.0f);
    pen.Shadow(envelope, {0, 3}, 2.0f, 0.3f);
    pen.Outlined(envelope, Linear({0, -26}, {0, 30}, {{0.0f, kWhite}, {1.0f, Color::Hex(0xDCE6F2)}}), Color::Hex(0x3A4C6A), 4.0f);
    pen.Fill(Polyline({{-38, -22}, {0, 6}, {38, -22}}, 2.5f), Color::Hex(0x3A4C6A));
    // Painted after the flap line so that the heart covers the middle of the envelope like a seal.
    pen.Fill(Heart({0, 14}, 20.0f), Color::Hex(0xF23B4B));
}

// The lid is painted after the body and overlaps it by 4 units, from y = -8 to -4, so no gap
// shows. The bow comes last and hides the top of the ribbon.
void IconGift(Pen& pen, Color box, Color ribbon) {
    Shape body = RoundRect(Box{-34, -8, 34, 40}, 5.0f);
    Shape lid = RoundRect(Box{-40, -22, 40, -4}, 5.0f);
    pen.Shadow(Union(body, lid), {0, 3}, 2.0f, 0.3f);
    pen.Part(body, box, 4.0f);
    pen.Part(lid, Lighten(box, 0.1f), 4.0f);
    // The ribbon spans exactly from the lid's top to the body's bottom. Blend::Atop keeps its
    // edges from spilling onto empty pixels.
    pen.Fill(Rect(Box{-7, -22, 7, 40}), ribbon, FillStyle{1.0f, 1.0f, Blend::Atop});
    Shape bow = Union({Ellipse({-13, -30}, {13, 8}, -20.0f), Ellipse({13, -30}, {13, 8}, 20.0f), Circle({0, -26}, 6.0f)});
    pen.Part(bow, ribbon, 3.0f);
}

void Person(Pen& pen, Vec2 at, float size, Color colour) {
    // Shoulders are an ellipse cut flat at half the size below the centre. With size 62 the head
    // is centred at -18.6 with radius about 16, and the cut is at y = 31. The limits of 99 are
    // just far enough out to leave the other sides uncut.
    Shape body = Union(Circle(at + Vec2{0, -size * 0.3f}, size * 0.26f), Intersect(Ellipse(at + Vec2{0, size * 0.42f}, {size * 0.46f, size * 0.42f}), Rect(Box{-99 + at.x, -99, 99 + at.x, at.y + size * 0.5f})));
    pen.Part(body, colour, 3.5f);
}

// The first figure stands behind, so it has to be painted first. The second is 6 units lower and
// overlaps it.
void IconFriends(Pen& pen) {
    Person(pen, {14, 0}, 62.0f, Color::Hex(0x3FA9F5));
    Person(pen, {-14, 6}, 62.0f, Color::Hex(0x54B948));
}

void IconMusic(Pen& pen) {
    // Heads, stems and beam are joined first, so one outline goes around the whole note.
    Shape note = Union({Ellipse({-18, 24}, {12, 9}, 20.0f), Ellipse({20, 16}, {12, 9}, 20.0f), Capsule({-8, 22}, {-8, -26}, 3.5f),
                        Capsule({30, 14}, {30, -34}, 3.5f), Polygon({{-11, -28}, {33, -40}, {33, -26}, {-11, -14}})});
    pen.Outlined(note, Linear({0, -40}, {0, 34}, {{0.0f, Color::Hex(0x8A5CF0)}, {1.0f, Color::Hex(0x5A2CB0)}}), Color::Hex(0x2A1060), 4.0f);
}

void IconSound(Pen& pen) {
    Shape speaker = Polygon({{-36, -12}, {-18, -12}, {4, -32}, {4, 32}, {-18, 12}, {-36, 12}});
    pen.Outlined(Grow(speaker, 2.0f), Linear({0, -32}, {0, 32}, {{0.0f, Color::Hex(0x6FC8F2)}, {1.0f, Color::Hex(0x2D7AB0)}}), Color::Hex(0x14385A), 4.0f);
    for (float r : {16.0f, 30.0f}) pen.Fill(Arc({6, 0}, r, -45.0f, 45.0f, 6.0f), Color::Hex(0x2D7AB0));
}

void IconPlay(Pen& pen) {
    // The whole plus icon is drawn and its cross is then painted over. The cross reaches 22 + 8 +
    // 2 = 32 units, so the disc of radius 38 below hides it. That disc repeats IconPlus's gradient
    // so the patch does not show; the two have to stay the same.
    IconPlus(pen);
    Shape triangle = Grow(Polygon({{-12, -22}, {24, 0}, {-12, 22}}), 3.0f);
    pen.Fill(Circle({0, 0}, 38.0f), Radial({-10, -14}, 60.0f, {{0.0f, Color::Hex(0x9BE36A)}, {1.0f, Color::Hex(0x3E9E2E)}}));
    pen.Fill(Grow(triangle, 2.0f), Color::Hex(0x1E5E14));
    pen.Fill(triangle, kWhite);
}

void IconRetry(Pen& pen) {
    // The arc runs from 120 to 420 degrees, a sweep of 300 that leaves a 60-degree gap. The end is
    // written as 420 instead of 60 to stay above the start. The arrowhead's base lies on the
    // 120-degree ray from radius 14 to 44, across the arc's radius of 28.
    Shape arrow = Union(Arc({0, 0}, 28.0f, 120.0f, 420.0f, 11.0f), Polygon({Direction(120.0f) * 14.0f, Direction(120.0f) * 44.0f, Vec2{-30, -4}}));
    pen.Fill(Grow(arrow, 3.0f), Color::Hex(0x1E5E14));
    pen.Fill(arrow, Color::Hex(0x54B948));
}

void IconBack(Pen& pen) {
    Shape arrow = Grow(Polygon({{-36, 0}, {-4, -30}, {-4, -12}, {34, -12}, {34, 12}, {-4, 12}, {-4, 30}}), 3.0f);
    pen.Fill(Grow(arrow, 3.0f), Color::Hex(0x7A4A0A));
    pen.Fill(arrow, Linear({0, -30}, {0, 30}, {{0.0f, Color::Hex(0xFFE27A)}, {1.0f, Color::Hex(0xE07D0E)}}));
}

void IconNoConnection(Pen& pen) {
    // The arcs and the dot share the centre {0, 26}, and moving the sign means changing all four.
    Shape waves = Union({Arc({0, 26}, 16.0f, 45.0f, 135.0f, 8.0f), Arc({0, 26}, 31.0f, 45.0f, 135.0f, 8.0f),
                         Arc({0, 26}, 46.0f, 48.0f, 132.0f, 8.0f), Circle({0, 26}, 6.5f)});
    pen.Fill(Grow(waves, 2.5f), Color::Hex(0x2E3A4C));
    pen.Fill(waves, Color::Hex(0x9AA6B6));
    Shape slash = Capsule({-32, -30}, {32, 34}, 6.0f);
    // The white rim separates the red stroke from the waves and has to go between the two.
    pen.Fill(Grow(slash, 3.0f), kWhite);
    pen.Fill(slash, Color::Hex(0xE8453C));
}

void IconCalendar(Pen& pen) {
    Shape page = RoundRect(Box{-36, -30, 36, 40}, 8.0f);
    pen.Shadow(page, {0, 3}, 2.0f, 0.3f);
    pen.Outlined(page, Solid(kWhite), Color::Hex(0x3A4C6A), 4.0f);
    // The header has the page's top edge, sides and corner radius, so they line up, and
    // Blend::Atop holds it to the page. The binding rings come afterwards because they cross it
    // and stick out above.
    pen.Fill(RoundRect(Box{-36, -30, 36, -10}, 8.0f), Color::Hex(0xE8453C), FillStyle{1.0f, 1.0f, Blend::Atop});
    for (float x : {-18.0f, 18.0f}) pen.Fill(Capsule({x, -38}, {x, -24}, 4.0f), Color::Hex(0x3A4C6A));
    pen.Fill(Star({0, 16}, 16.0f, 7.0f, 5), kGold);
}

void IconCrown(Pen& pen) {
    Shape crown = Grow(Polygon({{-36, 24}, {-40, -22}, {-18, 0}, {0, -32}, {18, 0}, {40, -22}, {36, 24}}), 3.0f);
    pen.Shadow(crown, {0, 3}, 2.0f, 0.3f);
    pen.Outlined(crown, Linear({0, -32}, {0, 24}, {{0.0f, Color::Hex(0xFFF0A0)}, {1.0f, Color::Hex(0xE09A0E)}}), Color::Hex(0x7A4A0A), 4.0f);
    // The jewels repeat three corner points of the crown's polygon, so they have to be moved
    // together with it.
    for (Vec2 p : {Vec2{-40, -22}, Vec2{0, -32}, Vec2{40, -22}}) pen.Part(Circle(p, 6.0f), Color::Hex(0xE8453C), 2.0f);
    pen.Fill(Rect(Box{-36, 12, 36, 20}), Color::Hex(0xC9780E), FillStyle{0.7f, 1.0f, Blend::Atop});
}

void IconPiggyBank(Pen& pen) {
    Color pink = Color::Hex(0xFF9EB5);
    // The legs are painted first so that the body covers their tops. The body ends at y = 34 and
    // the legs at 38, which leaves 4 units of foot showing.
    for (float x : {-20.0f, 16.0f}) pen.Part(RoundRect(Box{x - 7, 18, x + 7, 38}, 4.0f), Darken(pink, 0.1f), 3.0f);
    Shape body = Union(Ellipse({0, 4}, {40, 30}), Polygon({{-24, -20}, {-12, -36}, {-6, -20}}));
    pen.Part(body, pink, 4.0f);
    pen.Part(Ellipse({38, 4}, {8, 10}), Darken(pink, 0.05f), 3.0f);
    pen.Fill(Union(Circle({37, 1}, 2.0f), Circle({37, 8}, 2.0f)), Darken(pink, 0.5f));
    pen.Fill(Circle({18, -6}, 3.5f), kInk);
    pen.Fill(RoundRect(Box{-10, -26, 10, -21}, 2.5f), Darken(pink, 0.55f));
    // The coin's lower edge is at -38 + 9 = -29, just above the slot that starts at -26, so it
    // seems about to drop in.
    pen.Part(Circle({0, -38}, 9.0f), kGold, 2.5f);
}

void IconSpin(Pen& pen) {
    // The loop below reads one colour per wedge, so this list and the count of 6 have to change
    // together, along with the 60-degree step.
    const Color wedges[] = {Color::Hex(0xE8453C), Color::Hex(0xFFC21F), Color::Hex(0x54B948), Color::Hex(0x3FA9F5), Color::Hex(0x9B5BE0), Color::Hex(0xFF8A3D)};
    pen.Fill(Circle({0, 2}, 44.0f), Color::Hex(0x7A4A0A));
    for (int i = 0; i < 6; ++i) {
        float a0 = 60.0f * static_cast<float>(i);
        std::vector<Vec2> pts{{0, 2}};
        // Seven rim points 10 degrees apart, with both ends included, make each wedge span 60
        // degrees and share its edge with the next. The short straight pieces stand in for the
        // arc, and the white ring painted later lies over that edge.
        for (int k = 0; k <= 6; ++k) pts.push_back(Vec2{0, 2} + Direction(a0 + 10.0f * static_cast<float>(k)) * 38.0f);
        pen.Fill(Polygon(pts), wedges[i]);
    }
    pen.Fill(Outline(Circle({0, 2}, 38.0f), 2.0f), kWhite, FillStyle{0.7f});
    pen.Part(Circle({0, 2}, 8.0f), kGold, 2.5f);
    pen.Part(Polygon({{-8, -46}, {8, -46}, {0, -30}}), kWhite, 2.5f);
}

void IconSale(Pen& pen) {
    // The hole is cut after the tag is grown. Growing afterwards would shrink the hole by 3 units.
    Shape tag = Subtract(Grow(Polygon({{-36, -6}, {-10, -34}, {36, -34}, {36, 34}, {-10, 34}}), 3.0f), Circle({-14, 0}, 6.0f));
    pen.Shadow(tag, {0, 3}, 2.0f, 0.3f);
    pen.Part(tag, Color::Hex(0xE8453C), 4.0f);
    Shape percent = Union({Outline(Circle({8, -14}, 6.0f), 4.0f), Outline(Circle({24, 14}, 6.0f), 4.0f), Capsule({26, -18}, {6, 18}, 2.5f)});
    pen.Fill(percent, kWhite);
}

void IconGem(Pen& pen) {
    Shape gem = Polygon({{-34, -14}, {-18, -32}, {18, -32}, {34, -14}, {0, 36}});
    pen.Shadow(gem, {0, 3}, 2.0f, 0.3f);
    pen.Outlined(gem, Linear({0, -32}, {0, 36}, {{0.0f, Color::Hex(0xB8F0FF)}, {1.0f, Color::Hex(0x2D8CE0)}}), Color::Hex(0x14386A), 4.0f);
    // The facets reuse corners of the gem's outline, so their edges meet it exactly. Blend::Atop
    // keeps their soft edges on the gem.
    pen.Fill(Polygon({{-34, -14}, {34, -14}, {0, 36}}), Color::Hex(0x4AA8F0), FillStyle{0.55f, 1.0f, Blend::Atop});
    pen.Fill(Polygon({{-18, -32}, {0, -14}, {18, -32}}), kWhite, FillStyle{0.45f, 1.0f, Blend::Atop});
    pen.Highlight(Polygon({{-26, -16}, {-14, -28}, {-8, -16}}), 0.8f);
}

void IconVideo(Pen& pen) {
    Shape body = RoundRect(Box{-40, -22, 16, 26}, 8.0f);
    Shape lens = Polygon({{16, -4}, {40, -20}, {40, 24}, {16, 8}});
    // Body and lens touch at x = 16 and are joined so that no outline runs between them.
    pen.Outlined(Union(body, lens), Linear({0, -22}, {0, 26}, {{0.0f, Color::Hex(0xFF8A6A)}, {1.0f, Color::Hex(0xD0402A)}}), Color::Hex(0x6A1A0A), 4.0f);
    pen.Fill(Polygon({{-20, -8}, {0, 2}, {-20, 12}}), kWhite);
}

void IconPause(Pen& pen) {
    for (float x : {-14.0f, 14.0f}) {
        Shape bar = RoundRect(Box{x - 8, -30, x + 8, 30}, 5.0f);
        pen.Fill(Grow(bar, 3.0f), Color::Hex(0x7A4A0A));
        pen.Fill(bar, Linear({0, -30}, {0, 30}, {{0.0f, Color::Hex(0xFFE27A)}, {1.0f, Color::Hex(0xE07D0E)}}));
    }
}

void IconInfo(Pen& pen) {
    Shape disc = Circle({0, 0}, 44.0f);
    pen.Outlined(disc, Radial({-10, -14}, 60.0f, {{0.0f, Color::Hex(0x8FD0FF)}, {1.0f, Color::Hex(0x2D7AB0)}}), Color::Hex(0x14385A), 4.0f);
    pen.Fill(Union(Circle({0, -20}, 6.5f), Capsule({0, -4}, {0, 24}, 6.0f)), kWhite);
}

void IconLongGuide(Pen& pen) {
    for (int i = 0; i < 5; ++i) {
        // Each ball moves 13 right and 13 up while its radius shrinks by 0.5, from 6.5 at {-30,
        // 34} to 4.5 at {22, -18}. The trail leads to the arrowhead, and the big ball drawn last
        // covers the first small one.
        Vec2 p = Vec2{-30, 34} + Vec2{13, -13} * static_cast<float>(i);
        GlossyBall(pen, p, 6.5f - 0.5f * static_cast<float>(i), kGreen, 0.8f);
    }
    Shape head = Grow(Polygon({{38, -38}, {14, -32}, {32, -14}}), 2.0f);
    pen.Part(head, Color::Hex(0xFFC21F), 2.5f);
    GlossyBall(pen, {-30, 34}, 12.0f, kGreen);
}

void IconSwatter(Pen& pen) {
    Pen tool = pen.Child({0, 0}, 1.0f, -35.0f);
    tool.Part(Capsule({0, 4}, {0, 46}, 4.5f), kWood, 3.0f);
    Shape head = RoundRect(Box{-22, -46, 22, 4}, 10.0f);
    tool.Part(head, Color::Hex(0xE8453C), 3.5f);
    std::vector<Shape> mesh;
    // The steps of 7 are exact in float, so the loop does reach 14 and gives five upright bars.
    // The loop below also gives five, from -38 to -10.
    for (float x = -14.0f; x <= 14.0f; x += 7.0f) mesh.push_back(Capsule({x, -40}, {x, -2}, 1.2f));
    for (float y = -38.0f; y <= -4.0f; y += 7.0f) mesh.push_back(Capsule({-18, y}, {18, y}, 1.2f));
    // The bars are cut to the head shrunk by 4 units, which leaves a plain rim around the mesh.
    tool.Fill(Intersect(Union(std::move(mesh)), Grow(head, -4.0f)), Darken(Color::Hex(0xE8453C), 0.4f), FillStyle{0.8f});
}

void IconTrophy(Pen& pen) {
    // The bowl is the lower half of a circle, cut at y = -16, with a straight box above that
    // overlaps it by 2 units. The stem starts at 10, inside the bowl's bottom at 12, so the union
    // has no gaps.
    Shape cup = Union({Intersect(Circle({0, -16}, 28.0f), Rect(Box{-40, -16, 40, 20})), Rect(Box{-28, -30, 28, -14}),
                       Outline(Circle({-28, -10}, 10.0f), 5.0f), Outline(Circle({28, -10}, 10.0f), 5.0f), Rect(Box{-5, 10, 5, 26}),
                       RoundRect(Box{-20, 26, 20, 38}, 3.0f)});
    pen.Shadow(cup, {0, 3}, 2.0f, 0.3f);
    pen.Outlined(cup, Linear({0, -30}, {0, 38}, {{0.0f, Color::Hex(0xFFF0A0)}, {1.0f, Color::Hex(0xE09A0E)}}), Color::Hex(0x7A4A0A), 4.0f);
    pen.Fill(Star({0, -8}, 10.0f, 4.5f, 5), kWhite, FillStyle{0.8f});
}

void IconClock(Pen& pen) {
    Shape face = Circle({0, 0}, 42.0f);
    pen.Outlined(face, Solid(kWhite), Color::Hex(0x3A4C6A), 6.0f);
    // Twelve marks stand 30 degrees apart, and every third one is larger, for the quarter hours.
    for (int i = 0; i < 12; ++i) pen.Fill(Circle(Direction(30.0f * static_cast<float>(i)) * 33.0f, i % 3 == 0 ? 3.0f : 1.8f), Color::Hex(0x3A4C6A));
    pen.Fill(Union(Capsule({0, 0}, {0, -24}, 3.5f), Capsule({0, 0}, {16, 8}, 3.5f)), Color::Hex(0x3A4C6A));
    pen.Fill(Circle({0, 0}, 4.5f), Color::Hex(0xE8453C));
}

void IconShop(Pen& pen) {
    Shape bag = RoundRect(Box{-34, -14, 34, 40}, 8.0f);
    // The handle comes before the bag so that the bag covers its lower ends.
    pen.Fill(Arc({0, -14}, 16.0f, 0.0f, 180.0f, 6.0f), Color::Hex(0x7A4A0A));
    pen.Shadow(bag, {0, 3}, 2.0f, 0.3f);
    pen.Part(bag, Color::Hex(0x54B948), 4.0f);
    pen.Fill(Heart({0, 14}, 26.0f), kWhite, FillStyle{0.9f});
}

void IconExit(Pen& pen) {
    Shape door = RoundRect(Box{-34, -40, 10, 40}, 4.0f);
    pen.Part(door, kWood, 4.0f);
    pen.Fill(Circle({2, 2}, 3.5f), kGold);
    // The arrow starts at x = 0, inside the door's edge at 10, and is painted after the door so it
    // appears to lead out of it.
    Shape arrow = Grow(Polygon({{0, -8}, {24, -8}, {24, -20}, {44, 0}, {24, 20}, {24, 8}, {0, 8}}), 2.0f);
    pen.Fill(Grow(arrow, 3.0f), Color::Hex(0x1E5E14));
    pen.Fill(arrow, Color::Hex(0x54B948));
}

void IconGuest(Pen& pen) {
    Shape disc = Circle({0, 0}, 44.0f);
    pen.Outlined(disc, Radial({-10, -14}, 60.0f, {{0.0f, Color::Hex(0xC9D3DE)}, {1.0f, Color::Hex(0x7D8794)}}), Color::Hex(0x3A414C), 4.0f);
    // The shoulders' ellipse reaches down to y = 60, past the disc. Cutting by a circle of radius
    // 40 keeps the figure inside the disc of radius 44.
    pen.Fill(Intersect(Union(Circle({0, -10}, 15.0f), Ellipse({0, 36}, {28, 24})), Circle({0, 0}, 40.0f)), kWhite);
}

}  // namespace

// Takes a pen and not a canvas, so an icon can be placed inside another picture at any position
// and scale. The switch has no default: a value without a case paints nothing. Cases that declare
// a local need braces, because C++ does not allow a jump past an initialised variable into a later
// case.
void DrawIconArt(Pen& pen, Icon icon) {
    switch (icon) {
        case Icon::Heart: IconHeart(pen); break;
        case Icon::HeartUnlimited:
            IconHeart(pen);
            // The white sign has to follow the heart, which would otherwise cover it. Size 56
            // keeps it within the heart, while the stand-alone Infinity icon uses 90.
            IconInfinity(pen, kWhite, 56.0f);
            break;
        case Icon::Honey: {
            // IconHoney leaves space at the sides of the frame, and this child pen enlarges it by
            // 12 percent without touching the jar that Jar draws.
            Pen big = pen.Child({0, -3}, 1.12f);
            IconHoney(big);
            break;
        }
        case Icon::Key: {
            Pen big = pen.Child({0, 0}, 1.15f);
            IconKey(big);
            break;
        }
        case Icon::Star: DrawStarShape(pen, true, 100.0f); break;
        case Icon::StarOff: DrawStarShape(pen, false, 100.0f); break;
        case Icon::Token: IconCoin(pen, Color::Hex(0x6FD0A0), true); break;
        case Icon::Coin: IconCoin(pen, Color::Hex(0xFFC83D), false); break;
        case Icon::Settings: IconGear(pen); break;
        case Icon::Close: IconClose(pen); break;
        case Icon::Plus: IconPlus(pen); break;
        case Icon::Lock: IconLock(pen); break;
        case Icon::Check: IconCheck(pen); break;
        case Icon::Mail: IconMail(pen); break;
        case Icon::Gift: IconGift(pen, Color::Hex(0x3FA9F5), Color::Hex(0xFFC21F)); break;
        case Icon::Friends: IconFriends(pen); break;
        case Icon::Music: IconMusic(pen); break;
        case Icon::Sound: IconSound(pen); break;
        case Icon::Play: IconPlay(pen); break;
        case Icon::Retry: IconRetry(pen); break;
        case Icon::Back: IconBack(pen); break;
        case Icon::NoConnection: IconNoConnection(pen); break;
        case Icon::Calendar: IconCalendar(pen); break;
        case Icon::Crown: IconCrown(pen); break;
        case Icon::Infinity: IconInfinity(pen, Color::Hex(0x3FA9F5), 90.0f); break;
        case Icon::BeeGoal: {
            Pen bee = pen.Child({2, 2}, 0.9f);
            DrawBee(bee, Bug::Honeybee);
            break;
        }
        case Icon::PlugGoal: {
            Shape cell = Grow(RegularPolygon({0, 0}, 40.0f, 6), 4.0f);
            pen.Part(cell, kHoney, 4.0f);
            // The darker, smaller hexagon makes the cell look hollow, and the ball is then painted
            // into it.
            pen.Fill(Grow(RegularPolygon({0, 0}, 28.0f, 6), 3.0f), kHoneyDark);
            GlossyBall(pen, {0, 1}, 22.0f, kRed);
            break;
        }
        case Icon::HoneyChipGoal: {
            Shape chip = Grow(RegularPolygon({0, 0}, 40.0f, 6, 30.0f), 4.0f);
            pen.Part(chip, kHoney, 4.0f);
            pen.Part(Grow(RegularPolygon({0, 0}, 18.0f, 6, 30.0f), 2.0f), kGreen, 3.0f);
            Glint(pen, {-8, -8}, 8.0f);
            break;
        }
        case Icon::PiggyBank: IconPiggyBank(pen); break;
        case Icon::Spin: IconSpin(pen); break;
        case Icon::Sale: IconSale(pen); break;
        case Icon::Gem: IconGem(pen); break;
        case Icon::Video: IconVideo(pen); break;
        case Icon::Pause: IconPause(pen); break;
        case Icon::Info: IconInfo(pen); break;
        case Icon::LongGuide: IconLongGuide(pen); break;
        case Icon::Hammer: {
            // Same tilt as IconSwatter, so the two tools lean alike.
            Pen tool = pen.Child({0, 0}, 1.0f, -35.0f);
            tool.Part(Capsule({0, 4}, {0, 46}, 5.0f), kWood, 3.0f);
            Shape head = Capsule({0, -34}, {0, -6}, 15.0f);
            tool.Part(head, Color::Hex(0xD59A55), 3.0f);
            std::vector<Shape> grooves;
            for (float y : {-32.0f, -22.0f, -12.0f}) grooves.push_back(Capsule({-20, y}, {20, y}, 2.4f));
            // The grooves reach x = 20 while the head's radius is 15, so they are cut to the head.
            tool.Fill(Intersect(Union(std::move(grooves)), head), Color::Hex(0x8A5528), FillStyle{0.9f, 1.0f, Blend::Atop});
            // Tints just the part of the head above y = -26. It is painted after the grooves and
            // is 90 percent opaque, so the groove at -32 shows through faintly.
            tool.Fill(Intersect(head, Rect(Box{-30, -60, 30, -26})), Color::Hex(0xFFB321, 0.9f), FillStyle{1.0f, 1.0f, Blend::Atop});
            break;
        }
        case Icon::Swatter: IconSwatter(pen); break;
        case Icon::PlusFive:
            GlossyBall(pen, {0, 0}, 44.0f, kBlue);
            BadgeText(pen, "+5", {0, 2}, 40.0f, Color::Hex(0x1E4E9E));
            break;
        case Icon::Trophy: IconTrophy(pen); break;
        case Icon::Clock: IconClock(pen); break;
        case Icon::Shop: IconShop(pen); break;
        case Icon::Exit: IconExit(pen); break;
        case Icon::Guest: IconGuest(pen); break;
    }
}

namespace {

// Draws the Honey icon's jar at another place and scale, so a change to IconHoney also changes the
// pictures made by DrawHoneyJars.
void Jar(Pen& pen, Vec2 at, float scale) {
    Pen jar = pen.Child(at, scale);
    IconHoney(jar);
}

// The count selects a picture and is not the number of jars: 1 is a single jar, 2 a jar with a
// piece of comb, 3 a crate with three jars, and any other value, zero included, a pile of five.
void DrawHoneyJars(Canvas& canvas, int count) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    switch (count) {
        case 1: Jar(pen, {0, 2}, 0.85f); break;
        case 2:
            pen.Part(Grow(RegularPolygon({24, 20}, 18.0f, 6, 30.0f), 2.0f), kHoney, 3.0f);
            Jar(pen, {-8, -2}, 0.78f);
            break;
        case 3: {
            Shape crate = RoundRect(Box{-44, 6, 44, 44}, 5.0f);
            Jar(pen, {-22, -12}, 0.5f);
            Jar(pen, {22, -12}, 0.5f);
            Jar(pen, {0, -18}, 0.55f);
            // The crate is painted after the jars to hide their bottoms. A side jar ends at -12 +
            // 0.5 * 44 = 10, below the crate's top at 6, so it seems to stand inside.
            pen.Part(crate, kWood, 3.0f);
            pen.Fill(Union(Rect(Box{-44, 18, 44, 21}), Rect(Box{-44, 31, 44, 34})), Darken(kWood, 0.35f), FillStyle{0.7f, 1.0f, Blend::Atop});
            break;
        }
        default:
            // Jars drawn later cover earlier ones, so the order decides which stand in front.
            Jar(pen, {-24, 14}, 0.5f);
            Jar(pen, {24, 14}, 0.5f);
            Jar(pen, {0, 18}, 0.55f);
            Jar(pen, {-12, -16}, 0.5f);
            Jar(pen, {14, -18}, 0.5f);
            Glint(pen, {30, -34}, 10.0f);
            break;
    }
}

void DrawGiftBox(Canvas& canvas, Color colour) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    // The glow has to come first, behind the box. The box is drawn at 0.9 scale, which leaves some
    // of the glow visible around it.
    Glow(pen, {0, 0}, 50.0f, Lighten(colour, 0.5f), 0.35f);
    Pen box = pen.Child({0, 4}, 0.9f);
    IconGift(box, colour, kGold);
    Glint(pen, {32, -30}, 9.0f);
    Glint(pen, {-34, 26}, 6.0f);
}

}  // namespace

// Returns false, with the canvas untouched, when the art is not handled here, so a caller can try
// another drawing function. What def.variant means depends on the art: the toggle's state, the
// kind of dimming, the icon or the jar picture.
bool DrawUiArt(Canvas& canvas, const SpriteDef& def) {
    switch (def.art) {
        case Art::Panel: DrawPanel(canvas); return true;
        case Art::PanelInner: DrawPanelInner(canvas); return true;
        case Art::Ribbon: DrawRibbon(canvas); return true;
        case Art::Button: DrawButton(canvas, def.colour); return true;
        case Art::RoundButton: DrawRoundButton(canvas, def.colour); return true;
        case Art::CloseButton: DrawCloseButton(canvas); return true;
        case Art::BarBack: DrawBarBack(canvas); return true;
        case Art::BarFill: DrawBarFill(canvas, def.colour); return true;
        case Art::ListRow: DrawListRow(canvas); return true;
        case Art::Counter: DrawCounter(canvas); return true;
        case Art::CheckBox: DrawCheckBox(canvas); return true;
        // Only variant 1 draws the switched-on state; any other value gives the off state.
        case Art::Toggle: DrawToggle(canvas, def.variant == 1); return true;
        case Art::Spinner: DrawSpinner(canvas); return true;
        case Art::Dim: DrawDim(canvas, def.variant); return true;
        case Art::Hand: DrawHand(canvas); return true;
        case Art::PictureFrame: DrawPictureFrame(canvas); return true;
        case Art::PictureMask: DrawPictureMask(canvas); return true;
        case Art::Icon: {
            // The frame is 104 units instead of 100, so art that fills -50 to 50 keeps a margin of
            // 2 units on each side for soft edges.
            Pen pen = Pen::Centred(canvas, 104.0f);
            // The variant has to hold the numeric value of an Icon. A number without a case in
            // DrawIconArt leaves the canvas empty, and the result is still true.
            DrawIconArt(pen, static_cast<Icon>(def.variant));
            return true;
        }
        case Art::HoneyJars: DrawHoneyJars(canvas, def.variant); return true;
        case Art::GiftBox: DrawGiftBox(canvas, def.colour); return true;
        default: return false;
    }
}

}  // namespace artgen
