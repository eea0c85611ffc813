// The play scene's furniture: the launcher, the pots with their covers and
// acorns, the score gauge, the top bar and the booster slots. Sliced pieces
// keep their corners inside the border and vary only across the stretched
// middle, so they scale cleanly.
#include <cmath>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

// One unit is one pixel, origin at the canvas centre.
Pen PixelPen(Canvas& canvas) { return Pen(canvas, Similarity{canvas.Centre(), 1.0f, 0.0f}); }

// The glint sits up and to the left. Its centre is about 0.42 r from the rivet's and its radius is
// 0.45 r, so it ends at 0.87 r and stays inside the rivet.
void Rivets(Pen& pen, std::initializer_list<Vec2> at, float r) {
    for (Vec2 p : at) {
        pen.Fill(Circle(p, r), Color::Hex(0x7A4A14));
        pen.Fill(Circle(p + Vec2{-r * 0.3f, -r * 0.3f}, r * 0.45f), Color::Hex(0xFFE7A0));
    }
}

// Works in pixels from the canvas centre with y growing downward, so h * 0.46 is near the bottom
// edge. Later fills cover earlier ones: the plate comes first, then the dome that rises from it,
// then the opening, rivets and highlight.
void DrawLauncherBase(Canvas& canvas) {
    Pen pen = PixelPen(canvas);
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    Shape plate = RoundRect(Box{-w * 0.46f, h * 0.1f, w * 0.46f, h * 0.46f}, 12.0f);
    pen.Shadow(plate, {0, 4}, 4.0f, 0.35f);
    pen.Part(plate, kWood, 3.0f);
    pen.Fill(Intersect(Union({Capsule({-w * 0.4f, h * 0.22f}, {w * 0.4f, h * 0.22f}, 1.2f), Capsule({-w * 0.4f, h * 0.34f}, {w * 0.4f, h * 0.34f}, 1.2f)}), plate),
             Darken(kWood, 0.35f), FillStyle{0.6f, 1.0f, Blend::Atop});
    // The rectangle cuts the circle just below its centre and leaves a half dome from -h * 0.34
    // down to h * 0.18. The plate starts at h * 0.1, so the dome's flat edge overlaps it and no
    // gap shows between them.
    Shape dome = Intersect(Circle({0, h * 0.16f}, h * 0.5f), Rect(Box{-w, -h, w, h * 0.18f}));
    pen.Part(dome, kHoney, 3.0f, 1.3f);
    pen.Fill(Outline(Circle({0, h * 0.16f}, h * 0.38f), 5.0f), kHoneyDark, FillStyle{0.7f, 1.0f, Blend::Atop});
    pen.Fill(Ellipse({0, -h * 0.2f}, {h * 0.22f, h * 0.08f}), Color::Hex(0x4A2A0A));
    // The outer pair sits at h * 0.28, midway between the plate's two seams at h * 0.22 and h *
    // 0.34; the inner pair sits on the dome.
    Rivets(pen, {{-w * 0.38f, h * 0.28f}, {w * 0.38f, h * 0.28f}, {-h * 0.3f, 0}, {h * 0.3f, 0}}, 4.0f);
    pen.Highlight(Ellipse({-h * 0.18f, -h * 0.12f}, {h * 0.14f, h * 0.06f}, 25.0f), 0.55f, 3.0f);
}

void DrawLauncherCannon(Canvas& canvas) {
    Pen pen = PixelPen(canvas);
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    // The pivot (a fifth up from the bottom) sits at the joint ring.
    float joint = h * 0.3f;
    Shape barrel = Polygon({{-w * 0.36f, joint}, {w * 0.36f, joint}, {w * 0.27f, -h * 0.38f}, {-w * 0.27f, -h * 0.38f}});
    barrel = Grow(barrel, 3.0f);
    pen.Part(barrel, Color::Hex(0xE0902A), 3.0f, 1.3f);
    // The bands run from -w to w, far wider than the barrel, and the intersection trims them to
    // its slanted sides. This way they follow the taper without computing its width at each
    // height.
    pen.Fill(Intersect(Union({Capsule({-w, -h * 0.05f}, {w, -h * 0.05f}, 5.0f), Capsule({-w, h * 0.14f}, {w, h * 0.14f}, 5.0f)}), barrel),
             kWood, FillStyle{1.0f, 1.0f, Blend::Atop});
    // The muzzle reaches down to -h * 0.36, past the barrel's top edge at -h * 0.38, so it hides
    // that edge.
    Shape muzzle = RoundRect(Box{-w * 0.4f, -h * 0.48f, w * 0.4f, -h * 0.36f}, 6.0f);
    pen.Part(muzzle, kHoney, 3.0f, 1.3f);
    pen.Fill(Ellipse({0, -h * 0.47f}, {w * 0.26f, 3.5f}), Color::Hex(0x4A2A0A), FillStyle{0.8f});
    pen.Highlight(RoundRect(Box{-w * 0.22f, -h * 0.34f, -w * 0.1f, h * 0.2f}, 4.0f), 0.4f, 2.0f);
    pen.Part(Circle({0, joint}, w * 0.3f), kHoney, 3.0f, 1.3f);
    pen.Fill(Circle({0, joint}, w * 0.12f), kHoneyDark);
    Rivets(pen, {{0, joint}}, 4.0f);
}

// The second arrow is the first turned by 180 degrees: arcs of 30 to 160 and 210 to 340. Each
// head's base spans radii 12 to 32, centred on the arc's radius of 22, and its tip lies 28 degrees
// before the arc's start, at 2 and 182 degrees. That leaves a 22-degree gap between a tip and the
// tail of the other arrow.
void DrawSwapButton(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Shape button = Circle({0, 0}, 46.0f);
    pen.Shadow(button, {0, 3}, 2.0f, 0.35f);
    pen.Part(button, Color::Hex(0x54B948), 3.0f, 1.3f);
    pen.Fill(Outline(Circle({0, 0}, 40.0f), 3.0f), kWhite, FillStyle{0.5f});
    // Two arrows chasing each other round.
    Shape arrows = Union({Arc({0, 0}, 22.0f, 30.0f, 160.0f, 8.0f), Arc({0, 0}, 22.0f, 210.0f, 340.0f, 8.0f),
                          Polygon({Vec2{0, 0} + Direction(30.0f) * 12.0f, Vec2{0, 0} + Direction(30.0f) * 32.0f, Vec2{0, 0} + Direction(2.0f) * 22.0f}),
                          Polygon({Vec2{0, 0} + Direction(210.0f) * 12.0f, Vec2{0, 0} + Direction(210.0f) * 32.0f, Vec2{0, 0} + Direction(182.0f) * 22.0f})});
    // The grown dark copy goes first, so 2.5 units of it remain visible as a rim round the white
    // arrows.
    pen.Fill(Grow(arrows, 2.5f), Color::Hex(0x2E7A26));
    pen.Fill(arrows, kWhite);
    pen.Highlight(Ellipse({-16, -26}, {16, 7}, 20.0f), 0.45f, 2.0f);
}

// Horizontal sizes are fixed units while vertical ones are fractions of ry, so the pot follows the
// canvas's proportions. The mouth is painted after the belly's decoration because it covers the
// neck.
void DrawPot(Canvas& canvas, Color colour) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    // Half the canvas height on a scale where the width is 100: a 200 by 160 canvas gives 100 *
    // 160 / 200 * 0.5 = 40, so y runs from -40 to 40.
    float ry = 100.0f * static_cast<float>(canvas.Height()) / static_cast<float>(canvas.Width()) * 0.5f;
    Shape body = SmoothUnion(Ellipse({0, ry * 0.2f}, {44, ry * 0.75f}), RoundRect(Box{-40, -ry * 0.62f, 40, -ry * 0.3f}, 8.0f), 10.0f);
    pen.Shadow(body, {0, 3}, 3.0f, 0.3f);
    pen.Part(body, colour, 3.0f, 1.2f);
    // A honeycomb band round the belly.
    std::vector<Shape> cells;
    // Nine cells stand 10 units apart from -40 to 40. The outermost ones reach past the belly's
    // half-width of 44, which is why the next step clips them to the body.
    for (int i = -4; i <= 4; ++i) cells.push_back(Outline(RegularPolygon({static_cast<float>(i) * 10.0f, ry * 0.25f}, 5.5f, 6, 30.0f), 1.6f));
    pen.Fill(Intersect(Union(std::move(cells)), body), Darken(colour, 0.35f), FillStyle{0.5f, 1.0f, Blend::Atop});
    pen.Fill(Intersect(Capsule({-60, ry * 0.25f}, {60, ry * 0.25f}, 9.0f), body), Lighten(colour, 0.2f), FillStyle{0.3f, 1.0f, Blend::Atop});
    // The open mouth.
    Shape rim = Ellipse({0, -ry * 0.6f}, {46, ry * 0.28f});
    pen.Part(rim, Lighten(colour, 0.15f), 3.0f, 1.2f);
    // The hole is 8 units narrower than the rim on each side. It lies slightly below the rim's
    // centre, leaving a lip of 0.12 ry at the back and 0.08 ry at the front.
    pen.Fill(Ellipse({0, -ry * 0.58f}, {38, ry * 0.18f}), Radial({0, -ry * 0.5f}, 40.0f, {{0.0f, Darken(colour, 0.75f)}, {1.0f, Darken(colour, 0.5f)}}));
    pen.Highlight(Ellipse({-22, ry * 0.05f}, {6, ry * 0.3f}, -10.0f), 0.45f, 2.0f);
}

void DrawPotCover(Canvas& canvas, Color colour) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    float ry = 100.0f * static_cast<float>(canvas.Height()) / static_cast<float>(canvas.Width()) * 0.5f;
    // The ellipse is cut at its own centre line, leaving a dome whose top is at -ry * 0.55. The
    // rounded box covers the cut from ry * 0.3 to ry * 0.85 and forms the brim.
    Shape lid = Union(Intersect(Ellipse({0, ry * 0.55f}, {48, ry * 1.1f}), Rect(Box{-50, -ry, 50, ry * 0.55f})),
                      RoundRect(Box{-49, ry * 0.3f, 49, ry * 0.85f}, 4.0f));
    pen.Shadow(lid, {0, 2}, 2.0f, 0.3f);
    pen.Part(lid, colour, 2.6f, 1.3f);
    // The knob spans -ry * 0.9 to -ry * 0.26, so its lower part overlaps the dome and it appears
    // attached.
    pen.Part(Ellipse({0, -ry * 0.58f}, {8, ry * 0.32f}), Darken(colour, 0.15f), 2.2f);
    pen.Highlight(Ellipse({-18, -ry * 0.05f}, {14, ry * 0.18f}, 5.0f), 0.5f, 2.0f);
}

void DrawPotFever(Canvas& canvas, Color colour) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    std::vector<Shape> flames;
    for (int i = 0; i < 9; ++i) {
        float x = -40.0f + 10.0f * static_cast<float>(i);
        // The sine gives uneven heights between 14 and 38 that are the same on every run. Flame 0
        // is 26 high with its tip at y = -30; flame 1 is about 38 high with its tip near -42.
        float height = 26.0f + 12.0f * std::sin(static_cast<float>(i) * 1.7f);
        flames.push_back(TaperedCapsule({x, 10}, {x + 3.0f, 10 - height - 14}, 8.0f, 1.0f));
    }
    Shape fire = SmoothUnion(Ellipse({0, 18}, {48, 28}), Union(std::move(flames)), 8.0f);
    pen.Fill(fire, colour, FillStyle{0.55f, 6.0f, Blend::Add});
    // The second layer is shrunk by 6 units and also added, so the core gets light from both
    // layers and the border from the first alone.
    pen.Fill(Grow(fire, -6.0f), Lighten(colour, 0.5f), FillStyle{0.6f, 5.0f, Blend::Add});
}

void DrawPotArrow(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    // The points form a downward arrow: a shaft 28 wide, a head 68 wide and the tip at y = 40.
    // Growing the polygon thickens it by 4 units all round.
    Shape arrow = Grow(Polygon({{-14, -44}, {14, -44}, {14, 0}, {34, 0}, {0, 40}, {-34, 0}, {-14, 0}}), 4.0f);
    pen.Shadow(arrow, {0, 3}, 2.0f, 0.3f);
    // The white copy must come before the green part, which would otherwise be covered; what
    // sticks out becomes a 4-unit border.
    pen.Fill(Grow(arrow, 4.0f), kWhite);
    pen.Part(arrow, Color::Hex(0x54B948), 2.0f, 1.2f);
    pen.Highlight(Polygon({{-10, -40}, {-4, -40}, {-4, 4}, {-10, 4}}), 0.5f);
}

void DrawAcorn(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Shape nut = SmoothUnion(Ellipse({0, 12}, {30, 34}), Polygon({{-6, 42}, {6, 42}, {0, 52}}), 6.0f);
    pen.Shadow(nut, {0, 3}, 2.0f, 0.3f);
    pen.Part(nut, Color::Hex(0xC9782E), 3.0f, 1.3f);
    pen.Highlight(Ellipse({-12, 8}, {6, 16}, -10.0f), 0.5f, 2.0f);
    // Cutting the ellipse at y = -4 leaves the cap from -36 to -4. At its widest it is 38 units to
    // each side against the nut's 30, so it overhangs.
    Shape cap = Intersect(Ellipse({0, -10}, {38, 26}), Rect(Box{-50, -50, 50, -4}));
    pen.Part(cap, Color::Hex(0x7A4E2A), 3.0f);
    std::vector<Shape> scales;
    for (int row = 0; row < 3; ++row) {
        for (int i = -4; i <= 4; ++i) {
            // Odd rows shift by 4.5, half the spacing of 9, so the scales overlap like roof tiles.
            // The rows lie at y = -28, -20 and -12, and their ends run beyond the cap until the
            // intersection below trims them.
            scales.push_back(Arc({static_cast<float>(i) * 9.0f + (row % 2 ? 4.5f : 0.0f), -28.0f + 8.0f * static_cast<float>(row)}, 5.0f, 200.0f, 340.0f, 1.6f));
        }
    }
    pen.Fill(Intersect(Union(std::move(scales)), cap), Color::Hex(0x4A2C14), FillStyle{0.7f, 1.0f, Blend::Atop});
    // The stem starts at y = -34, inside the cap's top at -36, so the two join.
    pen.Part(Capsule({0, -34}, {5, -46}, 3.5f), Color::Hex(0x5A3A1E), 2.0f);
}

void DrawGaugeFrame(Canvas& canvas) {
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    // Corner radii stay inside the 20-pixel border so the middle rows are straight.
    Shape frame = RoundRect(Box{1, 1, w - 1, h - 1}, 18.0f);
    pen.Fill(frame, Linear({0, 0}, {0, h}, {{0.0f, Color::Hex(0xA8703C)}, {1.0f, Color::Hex(0x6A3E1A)}}));
    // An inset of 6 plus a radius of 12 ends the trough's corners 18 pixels in; the frame's end at
    // 1 + 18 = 19. Keep both sums below 20 when changing them. The gradients run top to bottom and
    // are constant along x, so widening the piece leaves its colours alone.
    Shape trough = RoundRect(Box{6, 6, w - 6, h - 6}, 12.0f);
    pen.Fill(trough, Linear({0, 6}, {0, h - 6}, {{0.0f, Color::Hex(0x3A2210)}, {1.0f, Color::Hex(0x5A3A1E)}}));
    pen.Fill(Outline(frame, 2.0f), Color::Hex(0x3A2210));
    pen.Fill(RoundRect(Box{8, 3, w - 8, 6}, 1.5f), Color::Hex(0xFFE1A8), FillStyle{0.5f});
}

void DrawGaugeFill(Canvas& canvas) {
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    Shape bar = RoundRect(Box{1, 1, w - 1, h - 1}, 11.0f);
    pen.Fill(bar, Linear({0, 0}, {0, h}, {{0.0f, Color::Hex(0xFFE27A)}, {0.5f, Color::Hex(0xFFB321)}, {1.0f, Color::Hex(0xE07D0E)}}));
    // The gloss starts h * 0.4 in from either end to clear the rounded corners, so the bar has to
    // be wider than h * 0.8 for the box to have any width.
    pen.Fill(RoundRect(Box{h * 0.4f, 3, w - h * 0.4f, h * 0.38f}, 3.0f), kWhite, FillStyle{0.55f});
}

// Radii, rim and gradient scale with size: at 100 the points reach 46 and the notches 21 before
// growing by 4. In both states the larger dark star goes first and shows as a rim.
void DrawStar(Pen& pen, bool lit, float size) {
    Shape star = Grow(Star({0, 3}, size * 0.46f, size * 0.21f, 5), size * 0.04f);
    if (lit) {
        pen.Fill(Grow(star, size * 0.05f), Color::Hex(0xB56A00));
        pen.Fill(star, Radial({-size * 0.08f, -size * 0.1f}, size * 0.55f, {{0.0f, Color::Hex(0xFFF6B8)}, {0.5f, Color::Hex(0xFFD23F)}, {1.0f, Color::Hex(0xF29A0E)}}));
        pen.Highlight(Ellipse({-size * 0.1f, -size * 0.12f}, {size * 0.12f, size * 0.06f}, 30.0f), 0.7f);
    } else {
        pen.Fill(Grow(star, size * 0.05f), Color::Hex(0x4A3424));
        pen.Fill(star, Color::Hex(0x8A7462));
        // The shrunken darker star leaves a lighter edge, so an unlit star looks hollow.
        pen.Fill(Grow(star, -size * 0.08f), Color::Hex(0x6E5846), FillStyle{0.8f, 2.0f});
    }
}

void DrawGaugeStar(Canvas& canvas, bool lit) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    DrawStar(pen, lit, 100.0f);
}

void DrawTopBar(Canvas& canvas) {
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    // The box starts 40 pixels above the canvas, so the upper corners of radius 36 end at y = -4,
    // out of sight, and only the lower corners appear rounded. It stops 4 pixels short of the
    // bottom to leave room for the shadow.
    Shape plank = RoundRect(Box{0, -40, w, h - 4}, 36.0f);
    pen.Fill(Transformed(plank, Similarity{{0, 4}, 1.0f, 0.0f}), Color{0, 0, 0, 1}, FillStyle{0.3f, 6.0f});
    pen.Fill(plank, Linear({0, 0}, {0, h}, {{0.0f, Color::Hex(0xB97E45)}, {1.0f, Color::Hex(0x8A5528)}}));
    std::vector<Shape> grain;
    // The lines run 10 pixels past both sides so that their round ends never show.
    for (float y : {h * 0.16f, h * 0.78f, h * 0.86f}) grain.push_back(Capsule({-10, y}, {w + 10, y}, 1.2f));
    pen.Fill(Intersect(Union(std::move(grain)), plank), Color::Hex(0x6A3E1A), FillStyle{0.35f});
    pen.Fill(Outline(Grow(plank, -5.0f), 4.0f), kHoney, FillStyle{0.9f});
    pen.Fill(Outline(plank, 3.0f), Color::Hex(0x4A2A10));
}

void DrawMovesBadge(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    // The hexagon's flat sides lie 44 * 0.87 + 4, about 42 units from the centre. The cream ring
    // below ends at 36, which leaves some 6 units of honey colour at the narrowest place.
    Shape outer = Grow(RegularPolygon({0, 0}, 44.0f, 6, 30.0f), 4.0f);
    pen.Shadow(outer, {0, 3}, 2.0f, 0.35f);
    pen.Part(outer, kHoney, 3.0f, 1.3f);
    Shape inner = Circle({0, 0}, 33.0f);
    pen.Fill(Grow(inner, 3.0f), Color::Hex(0xFFF1C9));
    pen.Fill(inner, Radial({0, -8}, 40.0f, {{0.0f, Color::Hex(0x7A4A1A)}, {1.0f, Color::Hex(0x4A2A0A)}}));
    pen.Highlight(Ellipse({-18, -32}, {14, 5}, 20.0f), 0.5f, 2.0f);
}

void DrawItemSlot(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Shape slot = Circle({0, 0}, 46.0f);
    pen.Shadow(slot, {0, 3}, 2.0f, 0.35f);
    pen.Part(slot, kWood, 3.0f, 1.2f);
    pen.Fill(Circle({0, 0}, 37.0f), Radial({0, -10}, 44.0f, {{0.0f, Color::Hex(0xFFF4D6)}, {1.0f, Color::Hex(0xE9C98C)}}));
    // Drawn after the disc, so the line covers the join between the disc and the wooden ring,
    // which is 9 units wide.
    pen.Fill(Outline(Circle({0, 0}, 37.0f), 2.5f), Color::Hex(0x6A3E1A));
    pen.Highlight(Ellipse({-16, -36}, {14, 4}, 20.0f), 0.45f, 2.0f);
}

void DrawCountBadge(Canvas& canvas, Color colour) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    pen.Fill(Circle({0, 0}, 48.0f), kWhite);
    GlossyBall(pen, {0, 0}, 40.0f, colour, 0.7f);
}

// Variant 2 is a glow meant to add light, so it returns before any opaque cell is painted. Variant
// 1 is the filled cell, and any other value gives the empty one.
void DrawQueenGaugeSlot(Canvas& canvas, int variant) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Shape cell = Grow(RegularPolygon({0, 0}, 40.0f, 6, 30.0f), 4.0f);
    if (variant == 2) {
        Glow(pen, {0, 0}, 50.0f, Color::Hex(0xFFD9FF), 1.0f);
        pen.Fill(Outline(cell, 6.0f), Color::Hex(0xFFF0FF), FillStyle{0.9f, 2.0f, Blend::Add});
        return;
    }
    pen.Fill(Grow(cell, 3.0f), Color::Hex(0x3A1E4A));
    if (variant == 1) {
        pen.Fill(cell, Radial({-8, -10}, 50.0f, {{0.0f, Color::Hex(0xF6C1FF)}, {0.5f, Color::Hex(0xB45CE0)}, {1.0f, Color::Hex(0x6A2C91)}}));
        pen.Highlight(Ellipse({-10, -18}, {14, 6}, 20.0f), 0.6f, 2.0f);
    } else {
        pen.Fill(cell, Color::Hex(0x5A4466));
        pen.Fill(Grow(cell, -8.0f), Color::Hex(0x4A3656), FillStyle{1.0f, 3.0f});
    }
}

}  // namespace

// Returns true once a picture is drawn and false, with the canvas untouched, for art that is not
// handled here. The colour is read for the pots, covers, fever flames and count badge; the variant
// only for the gauge star, where 1 means lit, and the queen gauge slot. A new Art value needs its
// own case, or it falls through to false.
bool DrawPlayArt(Canvas& canvas, const SpriteDef& def) {
    switch (def.art) {
        case Art::LauncherBase: DrawLauncherBase(canvas); return true;
        case Art::LauncherCannon: DrawLauncherCannon(canvas); return true;
        case Art::SwapButton: DrawSwapButton(canvas); return true;
        case Art::Pot: DrawPot(canvas, def.colour); return true;
        case Art::PotCover: DrawPotCover(canvas, def.colour); return true;
        case Art::PotFever: DrawPotFever(canvas, def.colour); return true;
        case Art::PotArrow: DrawPotArrow(canvas); return true;
        case Art::Acorn: DrawAcorn(canvas); return true;
        case Art::GaugeFrame: DrawGaugeFrame(canvas); return true;
        case Art::GaugeFill: DrawGaugeFill(canvas); return true;
        case Art::GaugeStar: DrawGaugeStar(canvas, def.variant == 1); return true;
        case Art::TopBar: DrawTopBar(canvas); return true;
        case Art::MovesBadge: DrawMovesBadge(canvas); return true;
        case Art::ItemSlot: DrawItemSlot(canvas); return true;
        case Art::CountBadge: DrawCountBadge(canvas, def.colour); return true;
        case Art::QueenGaugeSlot: DrawQueenGaugeSlot(canvas, def.variant); return true;
        default: return false;
    }
}

// Shared with the icons: a five-pointed star in a frame of `size` units.
void DrawStarShape(Pen& pen, bool lit, float size) { DrawStar(pen, lit, size); }

}  // namespace artgen
