// Bubbles, blockers, overlays and special balls of the board. Bubble sprites
// are 80 pixels across: a grid bubble sits at scale 0.65, so it spans 0.52
// world units, one cell of the 0.53-unit grid. Overlays that the board puts
// on a bubble at a larger scale (ice 1.4, smoke 1.3, spike and tornado 1.5)
// are drawn that much smaller, so on screen they hug the bubble.
#include <cmath>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

// All board drawings use a frame of 100 units across the sprite; a bubble
// has radius 49.4 (39.5 pixels in an 80-pixel sprite).
constexpr float kBallRadius = 49.4f;

// Puts the origin at the sprite's centre, with negative y towards the top. Sizes are in units, not
// pixels: in an 80-pixel sprite one unit is 0.8 pixels, so a 3-unit stroke comes out 2.4 pixels
// wide.
Pen BoardPen(Canvas& canvas) { return Pen::Centred(canvas, 100.0f); }

void DrawBall(Canvas& canvas, Color colour) {
    Pen pen = BoardPen(canvas);
    GlossyBall(pen, {0, 0}, kBallRadius, colour);
}

// Builds the plug from the outside in, each layer covering the middle of the one before: comb
// wall, dark cell, ball, then the drips over the rim. The ball has to fit the cell: with radius 29
// and its centre 1 unit down it reaches 30, while the cell's flat sides lie about 33 x 0.866 + 3 =
// 31.6 from the centre.
void DrawPlug(Canvas& canvas, Color colour) {
    Pen pen = BoardPen(canvas);
    Shape outer = Grow(RegularPolygon({0, 0}, 44.0f, 6), 4.0f);
    pen.Part(outer, kHoney, 3.0f);
    // Comb walls and the cell's depth.
    Shape cell = Grow(RegularPolygon({0, 0}, 33.0f, 6), 3.0f);
    pen.Fill(cell, Radial({0, -6}, 40.0f, {{0.0f, Darken(kHoney, 0.1f)}, {1.0f, kHoneyDark}}));
    pen.Fill(Outline(cell, 2.0f), Lighten(kHoney, 0.35f), FillStyle{0.8f});
    GlossyBall(pen, {0, 1}, 29.0f, colour);
    // Honey dripping over the rim.
    pen.Fill(Union(Capsule({-18, -40}, {-18, -31}, 4.0f), Capsule({14, -41}, {14, -35}, 3.2f)), Lighten(kHoney, 0.15f));
    pen.Highlight(Ellipse({-20, -30}, {10, 4}, 30.0f), 0.55f);
}

void DrawBlackBlocker(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    GlossyBall(pen, {0, 0}, kBallRadius, Color::Hex(0x3B3A48), 0.8f);
    // A raised steel ring marks it as a blocker that no colour matches.
    pen.Fill(Outline(Circle({0, 2}, 28.0f), 5.0f), Color::Hex(0x1C1B24), FillStyle{0.8f, 1.0f, Blend::Atop});
    pen.Fill(Outline(Circle({0, 0}, 28.0f), 3.0f), Color::Hex(0x8C8AA0), FillStyle{0.7f, 1.0f, Blend::Atop});
    pen.Fill(Circle({0, 0}, 10.0f), Color::Hex(0x25242E), FillStyle{0.9f, 1.0f, Blend::Atop});
    pen.Fill(Arc({0, 0}, 10.0f, 100.0f, 190.0f, 2.0f), Color::Hex(0x9C9AB0), FillStyle{0.7f, 1.0f, Blend::Atop});
}

void DrawWoodBall(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    Shape ball = Circle({0, 0}, kBallRadius);
    Color wood = kWood;
    pen.Fill(ball, PartShading(ball.Bounds(), wood, 1.3f));
    // Growth rings around a knot, bent by noise.
    Paint grain = [](Vec2 p) {
        Vec2 q = p - Vec2{12.0f, -8.0f};
        float d = Length(Vec2{q.x * 1.3f, q.y}) + 6.0f * FractalNoise(p * 0.06f, 7, 3);
        float ring = 0.5f + 0.5f * std::sin(d * 0.55f);
        return Color::Hex(0x5C3417, 0.42f * SmoothStep(0.55f, 1.0f, ring));
    };
    pen.Fill(ball, grain, FillStyle{1.0f, 1.0f, Blend::Atop});
    // The knot's centre repeats the offset used in the grain paint; move both together, or the
    // rings no longer surround it.
    pen.Fill(Ellipse({12, -8}, {5, 4}), Color::Hex(0x5C3417), FillStyle{0.8f, 1.0f, Blend::Atop});
    // The radius is pulled in by half the stroke width, so a stroke centred on it ends at the
    // ball's edge: 47.9 + 1.5 = 49.4.
    pen.Fill(Outline(Circle({0, 0}, kBallRadius - 1.5f), 3.0f), Color::Hex(0x5C3417), FillStyle{0.8f, 1.0f, Blend::Atop});
    BallGloss(pen, {0, 0}, kBallRadius, 0.45f);
}

// Takes a pen rather than a canvas so that the whole and the cracked stone share one drawing: the
// cracked one adds its lines on top, and a change here alters both sprites alike.
void DrawStone(Pen& pen) {
    Shape ball = Circle({0, 0}, kBallRadius);
    Color stone = kStone;
    pen.Fill(ball, PartShading(ball.Bounds(), stone, 1.4f));
    Paint speckle = [](Vec2 p) {
        float n = FractalNoise(p * 0.12f, 21, 3);
        float dots = Hash01(static_cast<uint32_t>(std::floor(p.x * 0.5f) * 131 + std::floor(p.y * 0.5f) * 977));
        Color c = Color::Hex(0x4B4F57, 0.35f * SmoothStep(0.45f, 0.8f, n));
        if (dots > 0.97f) c = Color::Hex(0xF0F0F0, 0.5f);
        return c;
    };
    pen.Fill(ball, speckle, FillStyle{1.0f, 1.0f, Blend::Atop});
    // Each pair is a pit's centre and its two radii. The pits go over the speckle but under the
    // rim and the gloss, so the shine still runs across them.
    for (auto [c, r] : std::vector<std::pair<Vec2, Vec2>>{{{-16, 14}, {9, 6}}, {{18, 18}, {6, 4}}, {{10, -20}, {7, 5}}}) {
        pen.Fill(Ellipse(c, r, 20.0f), Color::Hex(0x6D727B), FillStyle{0.5f, 1.5f, Blend::Atop});
    }
    pen.Fill(Outline(Circle({0, 0}, kBallRadius - 1.5f), 3.0f), Color::Hex(0x3F434A), FillStyle{0.8f, 1.0f, Blend::Atop});
    BallGloss(pen, {0, 0}, kBallRadius, 0.35f);
}

void DrawStoneBall(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    DrawStone(pen);
}

void DrawCrackedStone(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    DrawStone(pen);
    // The two side cracks begin at corners of the main one, (2, -2) and (-4, 14). If a corner of
    // the main line moves, the branch that starts there must move with it or it comes loose.
    Shape crack = Union({Polyline({{-6, -48}, {-2, -30}, {-10, -16}, {2, -2}, {-4, 14}, {8, 30}, {4, 48}}, 2.2f),
                         Polyline({{2, -2}, {20, 4}, {30, -6}, {46, -2}}, 1.8f),
                         Polyline({{-4, 14}, {-22, 20}, {-36, 32}}, 1.6f)});
    // The pale copy, shifted 1.2 units right and down, goes first; the dark crack then covers most
    // of it and leaves a thin light edge that gives the crack depth. In the other order the pale
    // lines would hide the dark ones.
    pen.Fill(Transformed(crack, Similarity{{1.2f, 1.2f}, 1.0f, 0.0f}), Color::Hex(0xE4E6EA), FillStyle{0.6f, 1.0f, Blend::Atop});
    pen.Fill(crack, Color::Hex(0x2B2E33), FillStyle{0.95f, 1.0f, Blend::Atop});
}

void DrawWebBall(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    GlossyBall(pen, {0, 0}, kBallRadius, Color::Hex(0xC9C3DA), 0.7f);
    std::vector<Shape> threads;
    // The 45-degree step and the 22.5-degree start below are written for eight spokes; changing
    // this count alone would leave a gap in the web or draw threads twice.
    const int spokes = 8;
    for (int i = 0; i < spokes; ++i) {
        threads.push_back(Capsule({0, 0}, Direction(22.5f + 45.0f * static_cast<float>(i)) * 52.0f, 1.1f));
    }
    // Each ring is made of eight threads running from spoke to spoke. The middle control point
    // lies inside the straight line between the ends, so the thread sags towards the centre: for r
    // = 25 the straight line's middle is 25 x cos 22.5 = 23.1 out, and the control point is at 25
    // x 0.86 = 21.5.
    for (float r : {13.0f, 25.0f, 37.0f}) {
        for (int i = 0; i < spokes; ++i) {
            float a0 = 22.5f + 45.0f * static_cast<float>(i), a1 = a0 + 45.0f;
            Vec2 p0 = Direction(a0) * r, p1 = Direction(a1) * r;
            Vec2 sag = Direction((a0 + a1) * 0.5f) * (r * 0.86f);
            threads.push_back(Curve(p0, sag, p1, 1.0f, 1.0f, 6));
        }
    }
    // The spokes are 52 long, more than the ball's radius, and are cut here to 48.4, so they end
    // on one clean circle just inside the edge.
    Shape web = Intersect(Union(std::move(threads)), Circle({0, 0}, kBallRadius - 1.0f));
    pen.Fill(Transformed(web, Similarity{{0.8f, 1.2f}, 1.0f, 0.0f}), Color::Hex(0x6E6688), FillStyle{0.35f, 1.0f, Blend::Atop});
    pen.Fill(web, palette::kWhite, FillStyle{0.9f, 1.0f, Blend::Atop});
}

void DrawCocoon(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    Shape body = Ellipse({0, 2}, {36, 46});
    pen.Part(body, Color::Hex(0xEAD7A8), 3.0f);
    std::vector<Shape> strands;
    // Six windings at y from -34 to 31, 13 apart. They start and end at x = -40 and 40, past the
    // body's half width of 36, and the intersection below trims them, so no rounded thread ends
    // show at the sides. The face is drawn later and lies over them.
    for (int i = 0; i < 6; ++i) {
        float y = -34.0f + 13.0f * static_cast<float>(i);
        strands.push_back(Curve({-40, y - 6}, {0, y + 10}, {40, y - 2}, 1.6f, 1.6f, 10));
    }
    pen.Fill(Intersect(Union(std::move(strands)), body), Color::Hex(0xB59868), FillStyle{0.6f, 1.0f, Blend::Atop});
    // Sleepy face.
    for (float x : {-11.0f, 11.0f}) pen.Fill(Arc({x, -6}, 6.0f, 200.0f, 340.0f, 2.6f), kInk);
    pen.Fill(Ellipse({-20, 5}, {6, 3.5f}), Color::Hex(0xFF8E8E), FillStyle{0.55f, 2.0f});
    pen.Fill(Ellipse({20, 5}, {6, 3.5f}), Color::Hex(0xFF8E8E), FillStyle{0.55f, 2.0f});
    pen.Fill(Arc({0, 4}, 5.0f, 210.0f, 330.0f, 2.4f), kInk);
    pen.Highlight(Ellipse({-14, -28}, {9, 5}, 30.0f), 0.5f);
}

// The first and last stops are the same red, so the sweep closes without a visible seam at the
// start angle; change both together. The rainbow ball and the rainbow aim dot share this paint.
Paint RainbowPaint(Vec2 centre, float startDegrees) {
    return Conic(centre, startDegrees,
                 {{0.0f, Color::Hex(0xFF4D4D)}, {0.17f, Color::Hex(0xFF9F1C)}, {0.33f, Color::Hex(0xFFE04D)},
                  {0.5f, Color::Hex(0x4CD964)}, {0.67f, Color::Hex(0x3FA9F5)}, {0.83f, Color::Hex(0xA66CFF)},
                  {1.0f, Color::Hex(0xFF4D4D)}});
}

void DrawRainbowBall(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    Shape ball = Circle({0, 0}, kBallRadius);
    pen.Fill(ball, RainbowPaint({0, 0}, 90.0f));
    // This white wash lightens the middle and has faded to 0.15 at 0.55 x 46 = 25 units from its
    // centre. The next fill leaves the middle alone and darkens the ball from 0.7 x 49.4 = 34.6
    // units out to the rim. Together they make the flat rainbow look round; the star goes over
    // both and so keeps its full brightness.
    pen.Fill(ball, Radial({-8, -10}, 46.0f, {{0.0f, Color{1, 1, 1, 0.85f}}, {0.55f, Color{1, 1, 1, 0.15f}}, {1.0f, Color{1, 1, 1, 0}}}),
             FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(ball, Radial({0, 0}, kBallRadius, {{0.7f, Color{0, 0, 0, 0}}, {1.0f, Color{0.2f, 0.0f, 0.3f, 0.45f}}}),
             FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(Star({0, 2}, 17.0f, 7.5f, 5), Color{1, 1, 1, 0.9f}, FillStyle{1.0f, 1.0f, Blend::Atop});
    BallGloss(pen, {0, 0}, kBallRadius);
}

void DrawFeather(Pen& pen, Vec2 at, float size, float degrees) {
    // The feather is drawn in a 100-unit frame of its own, which the child pen moves, scales and
    // turns. At size 78 the scale is 0.78, so the 92-unit quill comes out about 72 units long on
    // the ball.
    Pen f = pen.Child(at, size / 100.0f, degrees);
    Shape vane = Ellipse({0, -6}, {17, 40});
    Shape notches = Union({Ellipse({17, -14}, {7, 2.5f}, -30.0f), Ellipse({-17, 4}, {7, 2.5f}, 30.0f),
                           Ellipse({16, 14}, {6, 2.2f}, -30.0f)});
    // The notches are cut out before outlining, so the dark outline follows each cut. The vane
    // ends at y = 34 and the quill at 48, which leaves the last 14 units as bare shaft.
    Shape feather = Subtract(vane, notches);
    f.Outlined(feather, Linear({0, -46}, {0, 34}, {{0.0f, Color::Hex(0xFFFFFF)}, {0.6f, Color::Hex(0xCFF1FF)}, {1.0f, Color::Hex(0x6FC8F2)}}),
               Color::Hex(0x2D6A8C), 3.0f);
    f.Fill(Intersect(Union({Capsule({0, -30}, {14, -38}, 0.8f), Capsule({0, -16}, {15, -24}, 0.8f),
                            Capsule({0, -2}, {-15, -12}, 0.8f), Capsule({0, 12}, {-14, 2}, 0.8f)}),
                     vane),
           Color::Hex(0x7CB9D6), FillStyle{0.7f});
    f.Fill(Curve({0, -44}, {2, 0}, {-2, 48}, 1.4f, 2.8f), Color::Hex(0x2D6A8C));
}

void DrawFeatherBall(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    GlossyBall(pen, {0, 0}, kBallRadius, Color::Hex(0x8ED8F8), 0.8f);
    DrawFeather(pen, {2, 2}, 78.0f, -35.0f);
    // The gloss is laid on again, because the feather has covered the shine that came with the
    // ball; the second coat puts the feather inside the bubble.
    BallGloss(pen, {0, 0}, kBallRadius, 0.6f);
}

void DrawBombBall(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    // The bomb is smaller than a bubble and shifted left and down, which leaves the upper right
    // corner to the cap, fuse and spark. Their positions all follow from c and r, so moving or
    // resizing the body carries them along.
    Vec2 c{-4, 5};
    float r = 42.0f;
    GlossyBall(pen, c, r, Color::Hex(0x2F3040));
    Vec2 capDir = Direction(45.0f);
    // The cap's centre lies 2 units inside the body's edge, and the cap is painted after the body,
    // so it covers the join.
    Vec2 capAt = c + capDir * (r - 2.0f);
    Shape cap = Transformed(RoundRect(Box::Around({0, 0}, {9, 7}), 2.0f), Similarity{capAt, 1.0f, -45.0f});
    pen.Part(cap, Color::Hex(0xC9A24A), 2.0f);
    Vec2 fuseStart = capAt + capDir * 6.0f;
    pen.Fill(Curve(fuseStart, fuseStart + Vec2{10, -2}, fuseStart + Vec2{12, -10}, 2.4f, 2.0f), Color::Hex(0x8C6A3E));
    // One unit above the fuse's end at (12, -10), so the spark sits on the tip. From there the
    // star reaches about x = 48, just inside the frame's edge at 50; a longer fuse would cut it
    // off.
    Vec2 spark = fuseStart + Vec2{12, -11};
    Glow(pen, spark, 12.0f, Color::Hex(0xFF9A1F), 0.9f);
    pen.Fill(Star(spark, 7.5f, 3.0f, 8, 10.0f), Color::Hex(0xFFE066));
    pen.Fill(Circle(spark, 2.2f), kWhite);
    // A red warning band so the bomb reads at a glance.
    pen.Fill(Outline(Circle(c, 20.0f), 5.0f), Color::Hex(0xE8453C), FillStyle{0.85f, 1.0f, Blend::Atop});
}

// Draws a burning ball of radius r around c. All lengths are fractions of r, so the flames keep
// their proportions at any size. The flames and the disc are merged into one shape before
// painting, which leaves no seams where they meet.
void FireBody(Pen& pen, Vec2 c, float r) {
    std::vector<Shape> flames;
    for (int i = 0; i < 7; ++i) {
        // The seven flames fan out in 28-degree steps from 6 to 174 degrees, with the middle one
        // (i = 3) straight up. That one is longest, 1.35 r against 1.17 r for the outermost, and
        // every tip is lifted by 0.12 r. For r = 36 at y = 6 the middle tip lands at 6 - 48.6 -
        // 4.3 = -46.9, still inside the frame.
        float a = 90.0f + (static_cast<float>(i) - 3.0f) * 28.0f;
        Vec2 base = c + Direction(a) * (r * 0.55f);
        Vec2 tip = c + Direction(a) * (r * (1.35f - 0.06f * std::fabs(static_cast<float>(i) - 3.0f))) + Vec2{0, -r * 0.12f};
        flames.push_back(TaperedCapsule(base, tip, r * 0.34f, r * 0.05f));
    }
    Shape outer = SmoothUnion(Circle(c, r * 0.92f), Union(std::move(flames)), r * 0.25f);
    // The soft copy goes under the sharp one, so only its blurred edge shows as a halo. The
    // softness follows r and the pen's scale but stays at 1 or more, which keeps an edge on small
    // sprites.
    pen.Fill(outer, Color::Hex(0xFF5A1F), FillStyle{0.6f, std::max(r * 0.15f * pen.Scale(), 1.0f), Blend::Normal});
    pen.Fill(outer, Linear(c + Vec2{0, -r * 1.3f}, c + Vec2{0, r}, {{0.0f, Color::Hex(0xFFB02E)}, {1.0f, Color::Hex(0xE8361B)}}));
    pen.Fill(Circle(c + Vec2{0, r * 0.12f}, r * 0.7f),
             Radial(c + Vec2{-r * 0.1f, r * 0.05f}, r * 0.8f,
                    {{0.0f, Color::Hex(0xFFFBE0)}, {0.45f, Color::Hex(0xFFE066)}, {1.0f, Color::Hex(0xFF8C1A)}}));
}

void DrawFireBall(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    FireBody(pen, {0, 6}, 36.0f);
    // Centred 4 units below the fire's centre to sit on the bright core, which FireBody moves down
    // by 0.12 x 36 = 4.3.
    BallGloss(pen, {0, 10}, 32.0f, 0.5f);
}

void DrawDungBall(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    // The small circles stick out of the big one and are blended into it: the first has its centre
    // 37.2 out and a radius of 16, so it reaches 53.2, about 9 past the 44-unit body. The outline,
    // texture and straws then treat the result as a single lump.
    Shape lumps = SmoothUnion(Circle({0, 0}, 44.0f),
                              Union({Circle({-30, -22}, 16.0f), Circle({28, -26}, 14.0f), Circle({34, 18}, 15.0f),
                                     Circle({-32, 24}, 14.0f), Circle({2, 38}, 13.0f)}),
                              10.0f);
    Color dung = Color::Hex(0x7B5430);
    pen.Part(lumps, dung, 3.0f, 1.2f);
    Paint texture = [](Vec2 p) {
        float n = FractalNoise(p * 0.09f, 33, 3);
        return Color::Hex(0x3D2612, 0.45f * SmoothStep(0.5f, 0.8f, n));
    };
    pen.Fill(lumps, texture, FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(Union({Capsule({-20, -8}, {-6, -14}, 1.2f), Capsule({10, 12}, {24, 6}, 1.2f), Capsule({-4, 24}, {8, 30}, 1.2f)}),
             Color::Hex(0xE1C27A), FillStyle{0.9f, 1.0f, Blend::Atop});
    BallGloss(pen, {0, 0}, 44.0f, 0.3f);
}

void DrawAttackBall(Canvas& canvas, Color colour) {
    // A bubble under the queen's spell: the usual ball inside a royal glow.
    Pen pen = Pen::Centred(canvas, 120.0f);
    Glow(pen, {0, 0}, 58.0f, Color::Hex(0xD66BFF), 0.9f);
    GlossyBall(pen, {0, 0}, kBallRadius, colour);
    pen.Fill(Outline(Circle({0, 0}, kBallRadius + 3.0f), 3.0f), Color::Hex(0xF4C6FF), FillStyle{0.9f});
    Glint(pen, {30, -36}, 10.0f);
    Glint(pen, {-38, 30}, 7.0f);
}

void DrawIceOverlay(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    Shape ice = Grow(RegularPolygon({0, 0}, 44.0f, 8, 11.0f), 5.0f);
    // The fill stays between 0.5 and 0.75 opaque, so the colour of the bubble underneath can still
    // be read through the ice.
    pen.Fill(ice, Linear({-40, -40}, {40, 40}, {{0.0f, Color::Hex(0xE8FBFF, 0.75f)}, {0.5f, Color::Hex(0x9EE3F7, 0.5f)}, {1.0f, Color::Hex(0x5BC0E8, 0.65f)}}));
    std::vector<Shape> facets = {Polygon({{-30, -30}, {0, -44}, {-6, -6}}), Polygon({{10, -36}, {38, -14}, {8, -4}}),
                                 Polygon({{-40, 4}, {-12, 6}, {-26, 34}}), Polygon({{14, 10}, {40, 18}, {16, 40}})};
    for (const Shape& f : facets) pen.Fill(f, kWhite, FillStyle{0.28f, 1.0f, Blend::Atop});
    pen.Fill(Outline(ice, 3.0f), kWhite, FillStyle{0.85f});
    pen.Fill(Outline(Grow(RegularPolygon({0, 0}, 44.0f, 8, 11.0f), 1.0f), 1.5f), Color::Hex(0x3FA7D6), FillStyle{0.6f});
    Glint(pen, {-22, -26}, 11.0f);
    Glint(pen, {24, 22}, 6.0f, kWhite, 0.8f);
}

void DrawCrystalOverlay(Canvas& canvas, Color colour) {
    Pen pen = BoardPen(canvas);
    Shape gem = Grow(RegularPolygon({0, 0}, 45.0f, 8, 22.5f), 2.0f);
    // The flat top is centred 4 units above the gem's centre, so the facets above it are shorter
    // than those below: about 17 units against 25 along the middle.
    Shape table = RegularPolygon({0, -4}, 24.0f, 8, 22.5f);
    pen.Fill(gem, Lighten(colour, 0.15f).WithAlpha(0.55f));
    // Facets from the table to the girdle, alternating light and dark.
    for (int i = 0; i < 8; ++i) {
        // The start of 112.5 degrees falls on a corner of both octagons, so the facets' edges run
        // from corner to corner. Because there are eight facets, an even number, light and dark
        // also alternate across the place where the ring closes.
        float a0 = 22.5f + 90.0f + 45.0f * static_cast<float>(i);
        Vec2 o0 = Direction(a0) * 47.0f, o1 = Direction(a0 + 45.0f) * 47.0f;
        Vec2 t0 = Vec2{0, -4} + Direction(a0) * 24.0f, t1 = Vec2{0, -4} + Direction(a0 + 45.0f) * 24.0f;
        Color shade = (i % 2 == 0) ? Lighten(colour, 0.45f) : Darken(colour, 0.25f);
        pen.Fill(Polygon({o0, o1, t1, t0}), shade.WithAlpha(0.5f), FillStyle{1.0f, 1.0f, Blend::Atop});
    }
    pen.Fill(table, Lighten(colour, 0.6f).WithAlpha(0.55f));
    pen.Fill(Outline(gem, 2.5f), kWhite, FillStyle{0.9f});
    pen.Fill(Outline(table, 1.6f), kWhite, FillStyle{0.75f});
    Glint(pen, {-16, -22}, 12.0f);
}

void DrawSmokeOverlay(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    // The puffs are merged before they are outlined; outlining them one by one would draw dark
    // circles through the inside of the cloud.
    Shape cloud = Union({Circle({0, 4}, 36.0f), Circle({-24, -12}, 22.0f), Circle({4, -26}, 22.0f), Circle({26, -10}, 20.0f),
                         Circle({30, 18}, 18.0f), Circle({-28, 20}, 19.0f), Circle({2, 32}, 17.0f)});
    Color smoke = Color::Hex(0x8E8A9E);
    pen.Outlined(cloud, Radial({-10, -18}, 70.0f, {{0.0f, Color::Hex(0xE6E3EE)}, {0.5f, Color::Hex(0xB3AEC2)}, {1.0f, smoke}}),
                 Color::Hex(0x5D5870), 3.0f);
    for (auto [c, r] : std::vector<std::pair<Vec2, float>>{{{-14, -16}, 9.0f}, {{12, -18}, 8.0f}, {{-6, 12}, 10.0f}, {{20, 10}, 7.0f}}) {
        pen.Fill(Arc(c, r, 30.0f, 170.0f, 2.5f), kWhite, FillStyle{0.55f, 1.0f, Blend::Atop});
    }
}

void DrawSpikeBall(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    std::vector<Shape> spikes;
    for (int i = 0; i < 10; ++i) {
        float a = 90.0f + 36.0f * static_cast<float>(i);
        Vec2 d = Direction(a);
        // A spike's base corners lie 26 units out, under the 32-unit ball painted later, so the
        // bases and the gaps between them stay hidden and 49 - 32 = 17 units of each spike show.
        spikes.push_back(Polygon({d * 49.0f, Direction(a - 14.0f) * 26.0f, Direction(a + 14.0f) * 26.0f}));
    }
    Shape spikeShape = Union(std::move(spikes));
    pen.Outlined(spikeShape, Linear({-40, -40}, {40, 40}, {{0.0f, Color::Hex(0xE9EDF2)}, {1.0f, Color::Hex(0x6C7480)}}), Color::Hex(0x2F343B), 3.0f);
    GlossyBall(pen, {0, 0}, 32.0f, Color::Hex(0x7D8794));
    pen.Fill(Outline(Circle({0, 0}, 32.0f), 3.0f), Color::Hex(0x2F343B));
}

// Variant 1 is a smaller funnel with glints, 2 a paler one and 3 a tilted one with swirl arcs
// around it; any other number gives the plain funnel.
void DrawTornado(Canvas& canvas, int variant) {
    Pen pen = BoardPen(canvas);
    float scale = variant == 1 ? 0.72f : 1.0f;
    float alpha = variant == 2 ? 0.6f : 1.0f;
    Pen t = pen.Child({0, 0}, scale, variant == 3 ? 16.0f : 0.0f);
    Shape funnel = Polygon({{-46, -36}, {46, -36}, {10, 40}, {-4, 40}});
    t.Fill(funnel, Linear({0, -40}, {0, 40}, {{0.0f, Color::Hex(0xDCEBF7)}, {1.0f, Color::Hex(0x7C9CC0)}}), FillStyle{0.75f * alpha});
    // Seven bands go down the funnel while f runs from 0 to 1, each narrower, thinner and darker
    // than the one above, with the centre swaying sideways. For i = 3, f is 0.5: y = 0, rx = 27
    // and the line is 5.5 - 1.25 = 4.25 wide.
    for (int i = 0; i < 7; ++i) {
        float f = static_cast<float>(i) / 6.0f;
        float y = -36.0f + 72.0f * f;
        float rx = Lerp(46.0f, 8.0f, f);
        Vec2 c{Lerp(0.0f, 3.0f, f) + 4.0f * std::sin(f * 6.0f), y};
        Shape band = Arc(c, 1.0f, 0.0f, 360.0f, 1.0f);
        band = Outline(Ellipse(c, {rx, rx * 0.26f + 2.5f}), 5.5f - 2.5f * f);
        t.Fill(band, Mix(Color::Hex(0x4E6E96), Color::Hex(0x2F4C70), f), FillStyle{0.9f * alpha});
        t.Fill(Arc(c + Vec2{0, -1}, rx * 0.8f, 110.0f, 170.0f, 2.0f), kWhite, FillStyle{0.7f * alpha});
    }
    // The extras use the outer pen, not the child, so they are neither shrunk nor tilted. The
    // shrunken funnel's top reaches 46 x 0.72 = 33 units sideways, and the first glint at x = -32
    // sits near that corner.
    if (variant == 1) {
        Glint(pen, {-32, -30}, 12.0f);
        Glint(pen, {32, 26}, 9.0f);
    }
    if (variant == 3) {
        for (int i = 0; i < 4; ++i) {
            // Four arcs of 55 degrees, one in each quarter turn, leave gaps of 35 degrees between
            // them.
            float a = 45.0f + 90.0f * static_cast<float>(i);
            pen.Fill(Arc({0, 0}, 42.0f, a, a + 55.0f, 4.0f), Color::Hex(0x2F4C70), FillStyle{0.85f});
        }
    }
}

void DrawHoneyChip(Canvas& canvas, Color colour, bool plain) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Shape chip = Grow(RegularPolygon({0, 0}, 44.0f, 6, 30.0f), 4.0f);
    pen.Shadow(chip, {0, 3}, 3.0f, 0.3f);
    pen.Part(chip, kHoney, 2.5f);
    // Small comb cells over the chip.
    std::vector<Shape> cells;
    for (int row = -4; row <= 4; ++row) {
        for (int col = -4; col <= 4; ++col) {
            // Odd rows shift by half a cell. The test is != 0 rather than == 1 because in C++ -3 %
            // 2 is -1, and the rows above the middle would otherwise stay unshifted. Rows are 10.4
            // apart, about 12 x 0.866, the row spacing of a hexagonal grid with cells 12 apart.
            Vec2 c{static_cast<float>(col) * 12.0f + (row % 2 != 0 ? 6.0f : 0.0f), static_cast<float>(row) * 10.4f};
            cells.push_back(Outline(RegularPolygon(c, 6.4f, 6, 30.0f), 1.2f));
        }
    }
    // The grid runs past the chip sideways, up to 54 units out, and is cut to the chip's outline
    // here.
    pen.Fill(Intersect(Union(std::move(cells)), chip), kHoneyDark, FillStyle{0.35f, 1.0f, Blend::Atop});
    pen.Highlight(Ellipse({-16, -28}, {14, 5}, 20.0f), 0.55f);
    // A plain chip gets a honey-coloured centre in place of the gem and ignores the colour passed
    // in.
    if (plain) {
        pen.Fill(Grow(RegularPolygon({0, 0}, 18.0f, 6, 30.0f), 2.0f), Lighten(kHoney, 0.3f));
        return;
    }
    Shape gem = Grow(RegularPolygon({0, 0}, 22.0f, 6, 30.0f), 2.5f);
    pen.Outlined(gem, Radial({-6, -8}, 30.0f, {{0.0f, Lighten(colour, 0.55f)}, {0.5f, colour}, {1.0f, Darken(colour, 0.35f)}}),
                 InkFor(colour), 2.5f);
    // The step of 2 lightens every other one of the six wedges, at 30, 150 and 270 degrees, which
    // gives the gem its cut look. Their corners at 24 stay inside the gem, whose own corners are
    // about 24.5 out.
    for (int i = 0; i < 6; i += 2) {
        float a = 30.0f + 60.0f * static_cast<float>(i);
        pen.Fill(Polygon({{0, 0}, Direction(a) * 24.0f, Direction(a + 60.0f) * 24.0f}), kWhite, FillStyle{0.22f, 1.0f, Blend::Atop});
    }
    Glint(pen, {-8, -10}, 7.0f);
}

void DrawBeeBubble(Canvas& canvas, Color tint) {
    Pen pen = BoardPen(canvas);
    Shape ball = Circle({0, 0}, kBallRadius);
    // Unlike the solid balls this one is hollow: the tint rises from 0.05 opaque in the middle to
    // 0.5 at the rim, so whatever is drawn behind it stays visible.
    pen.Fill(ball, Radial({0, 0}, kBallRadius, {{0.0f, tint.WithAlpha(0.05f)}, {0.75f, tint.WithAlpha(0.16f)}, {1.0f, tint.WithAlpha(0.5f)}}));
    pen.Fill(Outline(Circle({0, 0}, kBallRadius - 1.5f), 3.0f), Lighten(tint, 0.5f), FillStyle{0.85f});
    pen.Fill(Arc({0, 0}, kBallRadius - 5.0f, 200.0f, 300.0f, 3.0f), ShiftHue(tint, 60.0f), FillStyle{0.35f});
    BallGloss(pen, {0, 0}, kBallRadius);
}

void DrawBossCollect(Canvas& canvas) {
    Pen pen = BoardPen(canvas);
    // A royal honey jar: the queen's treasure.
    Shape jar = SmoothUnion(Ellipse({0, 12}, {38, 34}), RoundRect(Box{-22, -28, 22, -8}, 6.0f), 8.0f);
    pen.Shadow(jar, {0, 4}, 3.0f, 0.3f);
    pen.Part(jar, Color::Hex(0xF0A020), 3.0f);
    pen.Fill(Ellipse({0, 22}, {34, 20}), Color::Hex(0xC66A0A), FillStyle{0.45f, 3.0f, Blend::Atop});
    pen.Part(RoundRect(Box{-26, -32, 26, -22}, 4.0f), Color::Hex(0xB5651D), 2.5f);
    Shape crown = Polygon({{-20, -34}, {-22, -50}, {-10, -40}, {0, -54}, {10, -40}, {22, -50}, {20, -34}});
    pen.Part(crown, kGold, 2.5f);
    // The jewels repeat the crown's three tips by hand; reshape the crown and these points must
    // follow.
    for (Vec2 p : {Vec2{-22, -50}, Vec2{0, -54}, Vec2{22, -50}}) pen.Fill(Circle(p, 3.5f), Color::Hex(0xE8453C));
    pen.Highlight(Ellipse({-18, 2}, {7, 14}, -15.0f), 0.6f);
    Glint(pen, {22, -8}, 8.0f);
}

// Variant 1 is a rainbow dot and 2 a fiery one, both with fixed colours that ignore the colour
// passed in. Any other number gives a ball of that colour on a white disc; with radii of 38 and 48
// a 10-unit white ring stays visible.
void DrawAimDot(Canvas& canvas, Color colour, int variant) {
    Pen pen = BoardPen(canvas);
    if (variant == 1) {
        pen.Fill(Circle({0, 0}, 46.0f), RainbowPaint({0, 0}, 90.0f));
        pen.Fill(Outline(Circle({0, 0}, 44.0f), 8.0f), kWhite, FillStyle{0.6f});
        BallGloss(pen, {0, 0}, 44.0f);
        return;
    }
    if (variant == 2) {
        Glow(pen, {0, 0}, 50.0f, Color::Hex(0xFF7A1F), 0.8f);
        pen.Fill(Circle({0, 0}, 30.0f), Radial({0, 0}, 30.0f, {{0.0f, Color::Hex(0xFFFBE0)}, {0.6f, Color::Hex(0xFFC83D)}, {1.0f, Color::Hex(0xFF6A1A)}}));
        return;
    }
    pen.Fill(Circle({0, 0}, 48.0f), kWhite, FillStyle{0.9f});
    GlossyBall(pen, {0, 0}, 38.0f, colour);
}

}  // namespace

// Picks the drawing for one sprite and returns false, with the canvas untouched, when the art is
// not one listed here, so a new kind of board art needs its own case. The variant number has no
// common meaning: 1 is a small tornado, a plain honey chip or a rainbow aim dot. Arts called
// without a colour use fixed ones, and setting one in the definition has no effect on them.
bool DrawBoardArt(Canvas& canvas, const SpriteDef& def) {
    switch (def.art) {
        case Art::Ball: DrawBall(canvas, def.colour); return true;
        case Art::Plug: DrawPlug(canvas, def.colour); return true;
        case Art::BlackBlocker: DrawBlackBlocker(canvas); return true;
        case Art::WoodBall: DrawWoodBall(canvas); return true;
        case Art::StoneBall: DrawStoneBall(canvas); return true;
        case Art::CrackedStone: DrawCrackedStone(canvas); return true;
        case Art::WebBall: DrawWebBall(canvas); return true;
        case Art::Cocoon: DrawCocoon(canvas); return true;
        case Art::RainbowBall: DrawRainbowBall(canvas); return true;
        case Art::FeatherBall: DrawFeatherBall(canvas); return true;
        case Art::BombBall: DrawBombBall(canvas); return true;
        case Art::FireBall: DrawFireBall(canvas); return true;
        case Art::DungBall: DrawDungBall(canvas); return true;
        case Art::AttackBall: DrawAttackBall(canvas, def.colour); return true;
        case Art::IceOverlay: DrawIceOverlay(canvas); return true;
        case Art::CrystalOverlay: DrawCrystalOverlay(canvas, def.colour); return true;
        case Art::SmokeOverlay: DrawSmokeOverlay(canvas); return true;
        case Art::SpikeBall: DrawSpikeBall(canvas); return true;
        case Art::Tornado: DrawTornado(canvas, def.variant); return true;
        case Art::HoneyChip: DrawHoneyChip(canvas, def.colour, def.variant == 1); return true;
        case Art::BeeBubble: DrawBeeBubble(canvas, def.colour); return true;
        case Art::BossCollect: DrawBossCollect(canvas); return true;
        case Art::AimDot: DrawAimDot(canvas, def.colour, def.variant); return true;
        default: return false;
    }
}

}  // namespace artgen
