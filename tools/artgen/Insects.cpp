// The insects of the board, seen from above with the head at the top, in a
// frame where the body spans about -50..50 units. Each is simple but made to
// read at a glance: body segments, legs, wings and big cartoon eyes, plus the
// one feature that names it (the fly's red eyes, the ladybug's spots, the
// scorpion's tail, the mosquito's needle...).
#include <array>
#include <cmath>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

// Shared outline width, which keeps the insects looking like one set. The scorpion's tail beads
// and the stick bug use a thinner 1.8 because their parts are small.
constexpr float kOutline = 2.4f;

// Reflects about x = 0 of the pen's frame, not about a body part. The paired helpers below build
// on it, so their points are given relative to that centre line.
Vec2 Mirror(Vec2 p) { return {-p.x, p.y}; }

// A leg on each side: hip, knee, foot given for the right side.
void Legs(Pen& pen, std::initializer_list<std::array<Vec2, 3>> legs, float width, Color color) {
    // The limbs and feet of both sides are gathered into one shape and filled once, so their soft
    // edges are not blended over each other at the joints. width is a full thickness and is halved
    // for the radius: 2.4 gives a line radius of 1.2 and a slightly wider foot of about 1.5.
    std::vector<Shape> parts;
    for (const auto& leg : legs) {
        parts.push_back(Polyline({leg[0], leg[1], leg[2]}, width * 0.5f));
        parts.push_back(Polyline({Mirror(leg[0]), Mirror(leg[1]), Mirror(leg[2])}, width * 0.5f));
        parts.push_back(Circle(leg[2], width * 0.62f));
        parts.push_back(Circle(Mirror(leg[2]), width * 0.62f));
    }
    pen.Fill(Union(std::move(parts)), color);
}

// A pair of antennae, given for the right side, with an optional club.
void Antennae(Pen& pen, Vec2 base, Vec2 bend, Vec2 tip, float width, Color color, float club = 0.0f) {
    // The radius tapers from 0.6 to 0.45 of width towards the tip. A club of zero, the default,
    // leaves the tips bare.
    Shape a = Curve(base, bend, tip, width * 0.6f, width * 0.45f, 10);
    Shape b = Curve(Mirror(base), Mirror(bend), Mirror(tip), width * 0.6f, width * 0.45f, 10);
    Shape both = Union(a, b);
    if (club > 0.0f) both = Union({both, Circle(tip, club), Circle(Mirror(tip), club)});
    pen.Fill(both, color);
}

// A see-through wing with veins.
void ClearWing(Pen& pen, Vec2 centre, Vec2 radii, float degrees, Color tint = Color::Hex(0xCFEFFF)) {
    // degrees turns the wing about its centre, not about its root. At 0 the long axis points down
    // the screen with the root at the top; positive angles swing the tip to the right. Callers
    // therefore place the centre so that the root meets the body. The fly's right wing, centre
    // (19, 12), length radius 23 and 34 degrees, has its root near (7.4, -5.2), on the thorax.
    Shape wing = Ellipse(centre, radii, degrees);
    // The gradient runs along the wing from whitish at the root to the fainter tint at the tip,
    // and it turns with the wing because its ends are rotated too.
    pen.Fill(wing, Linear(centre - Rotate({0, radii.y}, degrees), centre + Rotate({0, radii.y}, degrees),
                          {{0.0f, Color{1, 1, 1, 0.7f}}, {1.0f, tint.WithAlpha(0.42f)}}));
    Vec2 axis = Rotate({0, 1}, degrees);
    Vec2 side = Rotate({1, 0}, degrees);
    Vec2 root = centre - axis * (radii.y * 0.9f);
    std::vector<Shape> veins;
    veins.push_back(Capsule(root, centre + axis * (radii.y * 0.8f), 0.6f));
    veins.push_back(Capsule(root, centre + axis * (radii.y * 0.5f) + side * (radii.x * 0.7f), 0.5f));
    veins.push_back(Capsule(root, centre + axis * (radii.y * 0.5f) - side * (radii.x * 0.7f), 0.5f));
    veins.push_back(Capsule(centre + side * (radii.x * 0.2f), centre + axis * (radii.y * 0.2f) + side * (radii.x * 0.85f), 0.45f));
    // The veins are cut to the wing, since their rounded ends and the side branches could stick
    // out over the edge. The outline follows so that it covers the places where they meet the rim.
    pen.Fill(Intersect(Union(std::move(veins)), wing), Color::Hex(0x4F7590), FillStyle{0.45f});
    pen.Fill(Outline(wing, 1.6f), Color::Hex(0x4F7590), FillStyle{0.55f});
    pen.Fill(Ellipse(centre - axis * (radii.y * 0.35f) - side * (radii.x * 0.25f), Vec2{radii.x * 0.25f, radii.y * 0.3f}, degrees), kWhite,
             FillStyle{0.5f, 1.5f});
}

// Both the centre and the angle have to be flipped. Mirroring the centre alone would leave the two
// wings leaning the same way.
void MirroredWing(Pen& pen, Vec2 centre, Vec2 radii, float degrees, Color tint = Color::Hex(0xCFEFFF)) {
    ClearWing(pen, centre, radii, degrees, tint);
    ClearWing(pen, Mirror(centre), radii, -degrees, tint);
}

// Stripes across a body part, kept inside it.
void Bands(Pen& pen, const Shape& part, std::initializer_list<float> ys, float thickness, Color color, float opacity = 0.85f) {
    // The ys are heights in the pen's frame, not offsets within the part, so they must be moved
    // along with it. The stripes run from -60 to 60 and the intersection trims them to the part,
    // whatever its width.
    std::vector<Shape> bands;
    for (float y : ys) bands.push_back(Capsule({-60, y}, {60, y}, thickness * 0.5f));
    pen.Fill(Intersect(Union(std::move(bands)), part), color, FillStyle{opacity, 1.0f, Blend::Atop});
}

// The look is passed unchanged to both eyes, so they turn the same way instead of mirroring each
// other. The right eye is painted last and wins where the two overlap.
void EyesPair(Pen& pen, Vec2 right, float radius, Vec2 look = {0.0f, -0.2f}) {
    CartoonEye(pen, Mirror(right), radius, look);
    CartoonEye(pen, right, radius, look);
}

void Smile(Pen& pen, Vec2 centre, float radius, float width = 1.6f) {
    // 270 degrees is straight down, so the 205 to 335 span is the lower part of the circle. The
    // mouth thus appears about one radius below the given centre.
    pen.Fill(Arc(centre, radius, 205.0f, 335.0f, width), kInk);
}

void Cheeks(Pen& pen, Vec2 right, Vec2 radii) {
    pen.Fill(Ellipse(right, radii), Color::Hex(0xFF7B8A), FillStyle{0.5f, 2.0f});
    pen.Fill(Ellipse(Mirror(right), radii), Color::Hex(0xFF7B8A), FillStyle{0.5f, 2.0f});
}

// As in the other insects, the order of calls is the stacking order: legs first, then body parts,
// with the eyes at the end. The clear wings come after abdomen and thorax so that the body shows
// through them.
void Fly(Pen& pen) {
    Color body = Color::Hex(0x4D5B6C);
    Color ink = InkFor(body);
    Legs(pen, {{{{6, -6}, {20, -16}, {25, -31}}}, {{{8, -1}, {25, -3}, {35, 6}}}, {{{7, 4}, {21, 15}, {26, 31}}}}, 2.4f, ink);
    Shape abdomen = Ellipse({0, 15}, {15, 21});
    pen.Part(abdomen, body, kOutline);
    Bands(pen, abdomen, {12, 22}, 3.0f, Darken(body, 0.35f), 0.6f);
    pen.Part(Circle({0, -6}, 14.0f), Darken(body, 0.08f), kOutline);
    MirroredWing(pen, {19, 12}, {8, 23}, 34.0f);
    pen.Part(Ellipse({0, -24}, {15, 11}), body, kOutline);
    for (float s : {-1.0f, 1.0f}) {
        Vec2 eye{s * 11.5f, -28.0f};
        pen.Part(Circle(eye, 10.5f), Color::Hex(0xE0342E), kOutline, 1.2f);
        // A few facets make them compound eyes.
        pen.Fill(Intersect(Union({Circle(eye + Vec2{-3, 3}, 1.6f), Circle(eye + Vec2{3, 4}, 1.6f), Circle(eye + Vec2{s * 5, -1}, 1.6f)}),
                           Circle(eye, 10.0f)),
                 Color::Hex(0x9E1E1A), FillStyle{0.55f});
        // The offsets with s shift the pupil and its small glint towards the middle on both sides.
        // The large gloss after them has no s, so it stays at the upper left of both eyes, as if
        // lit from one side.
        pen.Fill(Circle(eye + Vec2{s * -1.5f, 1.5f}, 4.3f), kInk);
        pen.Fill(Circle(eye + Vec2{s * -2.6f, -0.2f}, 1.7f), kWhite);
        pen.Fill(Ellipse(eye + Vec2{-3.5f, -4.5f}, {3.5f, 2.0f}, 30.0f), kWhite, FillStyle{0.75f});
    }
}

// The small head and the horn are painted early so that the thorax covers their lower ends; the
// eyes come last to stay on top of both.
void RhinoBeetle(Pen& pen) {
    Color shell = Color::Hex(0x5A3A26);
    Color ink = InkFor(shell);
    Legs(pen, {{{{10, -16}, {26, -24}, {30, -36}}}, {{{14, 2}, {32, 0}, {40, 10}}}, {{{12, 14}, {28, 26}, {30, 40}}}}, 3.6f, ink);
    pen.Part(Ellipse({0, -32}, {8, 6}), Darken(shell, 0.2f), kOutline);
    Shape horn = Curve({0, -34}, {0, -46}, {-4, -52}, 4.0f, 1.2f);
    pen.Part(Union(horn, Curve({0, -44}, {4, -48}, {6, -50}, 1.8f, 0.8f)), Color::Hex(0x3A2516), kOutline);
    Shape elytra = Ellipse({0, 10}, {24, 31});
    pen.Part(elytra, shell, kOutline, 1.4f);
    // The seam starts at y = -16, under the thorax that is painted later and reaches down to -9,
    // so no gap shows between them.
    pen.Fill(Capsule({0, -16}, {0, 40}, 1.0f), InkFor(shell), FillStyle{0.9f, 1.0f, Blend::Atop});
    pen.Highlight(Ellipse({-11, 2}, {4, 16}, -8.0f), 0.55f, 2.0f);
    pen.Highlight(Ellipse({11, 2}, {3, 13}, 8.0f), 0.35f, 2.0f);
    pen.Part(Ellipse({0, -20}, {18, 11}), Darken(shell, 0.1f), kOutline, 1.4f);
    pen.Highlight(Ellipse({-6, -23}, {6, 3}, 10.0f), 0.5f);
    EyesPair(pen, {8, -30}, 3.6f);
}

// The body is a chain from back to front in which neighbours overlap: the abdomen starts at y = 4,
// the waist spans -0.5 to 8.5, the thorax -18 to 2 and the head -41 to -15. Moving one part means
// checking those next to it.
void Ant(Pen& pen) {
    Color body = Color::Hex(0xC9472F);
    Color ink = InkFor(body);
    Legs(pen, {{{{5, -12}, {20, -20}, {28, -34}}}, {{{6, -7}, {24, -6}, {34, 4}}}, {{{5, -2}, {20, 10}, {28, 26}}}}, 2.4f, ink);
    Antennae(pen, {5, -38}, {10, -50}, {20, -48}, 2.2f, ink, 2.2f);
    Shape gaster = Ellipse({0, 22}, {14, 18});
    pen.Part(gaster, body, kOutline);
    Bands(pen, gaster, {16, 26}, 2.0f, Darken(body, 0.3f), 0.5f);
    pen.Part(Circle({0, 4}, 4.5f), body, kOutline);
    pen.Part(Ellipse({0, -8}, {7, 10}), body, kOutline);
    Shape head = Circle({0, -28}, 13.0f);
    pen.Part(head, body, kOutline);
    pen.Fill(Union(Curve({4, -40}, {7, -45}, {2, -46}, 1.6f, 0.8f), Curve({-4, -40}, {-7, -45}, {-2, -46}, 1.6f, 0.8f)), ink);
    EyesPair(pen, {6, -30}, 5.0f);
    Smile(pen, {0, -24}, 3.5f);
}

void Scorpion(Pen& pen) {
    Color body = Color::Hex(0xD3862F);
    Color ink = InkFor(body);
    // Eight legs.
    Legs(pen, {{{{10, -10}, {24, -14}, {32, -22}}}, {{{12, -4}, {28, -4}, {36, 2}}},
               {{{12, 2}, {27, 8}, {34, 16}}}, {{{10, 8}, {22, 18}, {26, 28}}}}, 2.6f, ink);
    // Arms and claws.
    for (float s : {-1.0f, 1.0f}) {
        pen.Part(Polyline({{s * 10, -16}, {s * 20, -24}, {s * 22, -32}}, 3.2f), body, kOutline);
        Vec2 claw{s * 24.0f, -40.0f};
        // The wedge starts 12 units above the claw's centre, beyond the ellipse's radius of 10, so
        // it cuts right through the edge and leaves an open pincer rather than a hole. Its point
        // leans outwards with s.
        Shape pincer = Subtract(Ellipse(claw, {8, 10}, s * 15.0f), Polygon({claw + Vec2{-2, -12}, claw + Vec2{2, -12}, claw + Vec2{s * 1.0f, -2}}));
        pen.Part(pincer, Lighten(body, 0.05f), kOutline);
    }
    // Body segments.
    for (int i = 0; i < 3; ++i) {
        // Three segments at y = 6, 13 and 20 narrow from 13 to 10 half width. The step of 7 is
        // less than their height of 12, so they overlap.
        pen.Part(Ellipse({0, 6.0f + 7.0f * static_cast<float>(i)}, {13.0f - 1.5f * static_cast<float>(i), 6}), body, kOutline);
    }
    pen.Part(Ellipse({0, -10}, {15, 12}), body, kOutline);
    // The tail curls from the back up over the right side, ending in the sting.
    std::vector<Vec2> tail;
    for (int i = 0; i <= 9; ++i) {
        // Ten beads on a circle of radius 24 around (10, 8), at angles from -95 to 121. The first
        // lies near (8, 32), behind the body; the path climbs past (34, 8) on the right and ends
        // near (-2, -13), above the front of the body.
        float a = -95.0f + 24.0f * static_cast<float>(i);
        tail.push_back(Vec2{10, 8} + Direction(a) * 24.0f);
    }
    for (size_t i = 0; i < tail.size(); ++i) {
        // The beads shrink from radius 6.2 to 3.5 and alternate in shade so that they read as
        // segments.
        pen.Part(Circle(tail[i], 6.2f - 0.3f * static_cast<float>(i)), i % 2 ? Darken(body, 0.08f) : body, 1.8f);
    }
    // The sting is placed relative to the last bead, so it follows when the curl is changed.
    Vec2 end = tail.back();
    Shape sting = Curve(end, end + Vec2{-9, -1}, end + Vec2{-12, 7}, 4.5f, 0.6f);
    pen.Part(sting, Color::Hex(0x5A2A12), kOutline);
    // The face has to follow the tail, whose end lies over this part of the body.
    EyesPair(pen, {5.5f, -14}, 4.2f);
    Smile(pen, {0, -7}, 3.0f);
}

void Caterpillar(Pen& pen) {
    Color body = Color::Hex(0x84C940);
    Color ink = InkFor(body);
    std::vector<Vec2> centres;
    for (int i = 0; i < 6; ++i) {
        float t = static_cast<float>(i) / 5.0f;
        // Centres run from the tail end at y = 38 up to -6 while a sine sways them sideways, from
        // x = 5.1 at the first to about -8.9 at the last.
        centres.push_back({9.0f * std::sin(t * 4.0f + 0.6f), Lerp(38.0f, -6.0f, t)});
    }
    for (size_t i = 0; i < centres.size(); ++i) {
        // Radii grow from 10 to 17 towards the head. Since the tail end is painted first, each
        // segment overlaps the one behind it.
        float r = 10.0f + 1.4f * static_cast<float>(i);
        // The feet are centred on the segment's edge and painted before its disc, so only their
        // outer halves remain visible.
        pen.Fill(Circle(centres[i] + Vec2{-r, 0}, 2.4f), ink);
        pen.Fill(Circle(centres[i] + Vec2{r, 0}, 2.4f), ink);
        pen.Part(Circle(centres[i], r), (i % 2 == 0) ? body : Lighten(body, 0.12f), kOutline);
        pen.Fill(Circle(centres[i] + Vec2{r * 0.45f, r * 0.1f}, r * 0.22f), Color::Hex(0xFFE45C), FillStyle{0.9f, 1.0f, Blend::Atop});
    }
    // The head takes its x from the last segment, so it stays attached if the wave is altered.
    Vec2 head{centres.back().x, -24};
    Antennae(pen, head + Vec2{6, -12}, head + Vec2{8, -20}, head + Vec2{12, -24}, 2.0f, ink, 2.6f);
    pen.Part(Circle(head, 17.0f), body, kOutline);
    EyesPair(pen, head + Vec2{6.5f, -2}, 5.2f, {0, 0.1f});
    Smile(pen, head + Vec2{0, 5}, 4.5f, 1.8f);
    Cheeks(pen, head + Vec2{11, 5}, {3.5f, 2.2f});
}

void FlyBug(Pen& pen) {
    Color shell = Color::Hex(0x2FA37A);
    Color ink = InkFor(shell);
    Legs(pen, {{{{8, -12}, {22, -20}, {27, -32}}}, {{{10, -2}, {26, -2}, {34, 8}}}, {{{9, 8}, {22, 20}, {25, 34}}}}, 3.0f, ink);
    // Hind wings spread under the opened wing cases.
    MirroredWing(pen, {24, 14}, {11, 24}, 35.0f);
    // Painted over the wing roots. The same ellipse is repeated for the bands, which need it as
    // their limit, so the two must be changed together.
    pen.Part(Ellipse({0, 10}, {12, 24}), Darken(shell, 0.25f), kOutline);
    Bands(pen, Ellipse({0, 10}, {12, 24}), {14, 22, 30}, 2.0f, Darken(shell, 0.5f), 0.5f);
    for (float s : {-1.0f, 1.0f}) {
        Shape caseShape = Ellipse({s * 13, 2}, {10, 22}, s * -18.0f);
        pen.Part(caseShape, shell, kOutline, 1.4f);
        // The -3 is not multiplied by s, so the shine sits to the left on both wing cases and the
        // light seems to come from one side.
        pen.Highlight(Ellipse({s * 12 - 3, -4}, {2.5f, 10}, s * -18.0f), 0.5f, 1.5f);
    }
    pen.Part(Ellipse({0, -20}, {15, 9}), Darken(shell, 0.1f), kOutline);
    Antennae(pen, {4, -30}, {10, -40}, {18, -44}, 2.0f, ink, 0.0f);
    // Flat clubs at the antenna tips, used in place of the round ones of Antennae. Their centres
    // repeat the tip (18, -44) from the call above and must move with it.
    pen.Fill(Union({Ellipse({18, -44}, {4, 2}, 30.0f), Ellipse({-18, -44}, {4, 2}, -30.0f)}), ink);
    pen.Part(Ellipse({0, -30}, {10, 7}), Darken(shell, 0.2f), kOutline);
    EyesPair(pen, {7, -31}, 4.0f);
}

void Spider(Pen& pen) {
    Color body = Color::Hex(0x4B3A63);
    Color ink = InkFor(body);
    Legs(pen, {{{{8, -14}, {26, -34}, {36, -22}}}, {{{10, -10}, {32, -18}, {44, -6}}},
               {{{10, -6}, {32, 2}, {42, 16}}}, {{{8, -2}, {26, 14}, {32, 32}}}}, 3.0f, ink);
    Shape abdomen = Circle({0, 14}, 21.0f);
    pen.Part(abdomen, body, kOutline);
    // Atop colours only pixels that are already painted, so the marking cannot spill onto empty
    // canvas.
    pen.Fill(Union({Polygon({{0, 2}, {6, 12}, {0, 24}, {-6, 12}}), Circle({0, 28}, 3.0f)}), Color::Hex(0xE05A9E), FillStyle{0.9f, 1.0f, Blend::Atop});
    Shape head = Circle({0, -14}, 14.0f);
    pen.Part(head, Lighten(body, 0.06f), kOutline);
    EyesPair(pen, {6, -16}, 5.2f);
    // Two small extra eyes above the big pair; the pale fangs follow, reaching below the edge of
    // the head.
    pen.Fill(Union({Circle({-3, -25}, 1.8f), Circle({3, -25}, 1.8f)}), kInk);
    pen.Fill(Union(Curve({-3, -4}, {-4, 0}, {-2, 2}, 1.4f, 0.6f), Curve({3, -4}, {4, 0}, {2, 2}, 1.4f, 0.6f)), kWhite);
}

void Ladybug(Pen& pen) {
    Color shell = Color::Hex(0xE6332F);
    Legs(pen, {{{{12, -10}, {26, -16}, {32, -26}}}, {{{14, 2}, {32, 2}, {38, 10}}}, {{{12, 14}, {26, 24}, {30, 34}}}}, 3.0f, kInk);
    // The head is painted before the shell, which then covers its lower part: the shell's top is
    // at y = -22 and the head reaches down to -13.
    Shape head = Ellipse({0, -24}, {15, 11});
    pen.Part(head, Color::Hex(0x2B2430), kOutline);
    Antennae(pen, {5, -32}, {9, -40}, {14, -42}, 1.8f, kInk, 2.2f);
    Shape shellShape = Circle({0, 6}, 28.0f);
    pen.Part(shellShape, shell, kOutline, 1.3f);
    std::vector<Shape> spots = {Circle({-14, -6}, 5.5f), Circle({14, -6}, 5.5f), Circle({-18, 12}, 5.0f), Circle({18, 12}, 5.0f),
                                Circle({-9, 24}, 4.5f), Circle({9, 24}, 4.5f), Circle({0, -18}, 6.0f)};
    // The intersection is needed besides Atop. The spot at (0, -18) with radius 6 reaches y = -24,
    // past the shell's top at -22, and Atop alone would let it run onto the already painted head.
    pen.Fill(Intersect(Union(std::move(spots)), shellShape), Color::Hex(0x231B22), FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(Capsule({0, -20}, {0, 34}, 1.1f), Color::Hex(0x231B22), FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Highlight(Ellipse({-12, -8}, {8, 12}, -25.0f), 0.45f, 3.0f);
    EyesPair(pen, {6.5f, -26}, 4.5f);
    pen.Fill(Union(Circle({-11, -21}, 2.2f), Circle({11, -21}, 2.2f)), kWhite, FillStyle{0.9f});
}

void Cicada(Pen& pen) {
    Color body = Color::Hex(0x6E7A3C);
    Color ink = InkFor(body);
    Legs(pen, {{{{8, -12}, {20, -18}, {24, -28}}}, {{{9, -4}, {22, 0}, {28, 8}}}, {{{8, 4}, {18, 14}, {22, 24}}}}, 2.8f, ink);
    pen.Part(Ellipse({0, 12}, {13, 26}), Darken(body, 0.15f), kOutline);
    // Big clear wings folded like a roof over the body.
    MirroredWing(pen, {12, 14}, {13, 34}, 10.0f, Color::Hex(0xD9F5C4));
    // Strong ridges from the shoulders to the wing tips, drawn over the wings so that the folded
    // pair reads as a roof.
    pen.Fill(Union(Capsule({3, -14}, {20, 44}, 0.9f), Capsule({-3, -14}, {-20, 44}, 0.9f)), Color::Hex(0x4A6A1E), FillStyle{0.6f});
    pen.Part(Ellipse({0, -14}, {16, 10}), body, kOutline);
    pen.Fill(Polygon({{-6, -20}, {6, -20}, {0, -10}}), Color::Hex(0xB8C96A), FillStyle{0.8f, 1.0f, Blend::Atop});
    Shape head = Ellipse({0, -28}, {18, 8});
    pen.Part(head, body, kOutline);
    // Eyes set wide on the sides of the head.
    for (float s : {-1.0f, 1.0f}) {
        // The head is 18 wide to each side and the eyes reach 17 + 6.5 = 23.5, so they bulge past
        // it. The glint's offset is the same on both sides, while the pupils are mirrored.
        pen.Part(Circle({s * 17, -29}, 6.5f), Color::Hex(0x8E3B2A), kOutline, 1.3f);
        pen.Fill(Circle({s * 16, -28}, 3.0f), kInk);
        pen.Fill(Circle({s * 16 - 1, -30}, 1.3f), kWhite);
    }
    Smile(pen, {0, -30}, 3.0f);
}

void Butterfly(Pen& pen) {
    Color wing = Color::Hex(0xFF8A3D);
    Color edge = Color::Hex(0x3A2230);
    for (float s : {-1.0f, 1.0f}) {
        Shape fore = Ellipse({s * 24, -14}, {23, 17}, s * -28.0f);
        Shape hind = Ellipse({s * 18, 16}, {16, 15}, s * 20.0f);
        Shape wings = Union(fore, hind);
        // A dark copy grown by 2.5 goes down first; the wing colours over it leave that much as a
        // rim. Using the union of both wings avoids a rim where fore and hind wing overlap.
        pen.Fill(Grow(wings, 2.5f), edge);
        pen.Fill(wings, Radial({s * 6, 0}, 46.0f, {{0.0f, Color::Hex(0xFFE15C)}, {0.55f, wing}, {1.0f, Color::Hex(0xE0402F)}}));
        // The inner edge band, the spots and the eye marks use Atop, so those near the border stay
        // on the wing instead of painting outside it.
        pen.Fill(Outline(Grow(wings, -1.5f), 5.0f), edge, FillStyle{0.85f, 1.0f, Blend::Atop});
        for (Vec2 spot : {Vec2{s * 38, -22}, Vec2{s * 42, -12}, Vec2{s * 30, -30}, Vec2{s * 26, 26}, Vec2{s * 32, 18}}) {
            pen.Fill(Circle(spot, 2.4f), kWhite, FillStyle{0.95f, 1.0f, Blend::Atop});
        }
        pen.Fill(Circle({s * 20, -12}, 6.0f), Color::Hex(0x6A2D8C), FillStyle{0.9f, 1.0f, Blend::Atop});
        pen.Fill(Circle({s * 20, -12}, 3.0f), Color::Hex(0x7FD4FF), FillStyle{1.0f, 1.0f, Blend::Atop});
        pen.Fill(Circle({s * 16, 14}, 4.0f), Color::Hex(0xFFF3B0), FillStyle{0.9f, 1.0f, Blend::Atop});
    }
    Color body = Color::Hex(0x3E2B3A);
    Antennae(pen, {2, -26}, {6, -38}, {12, -46}, 1.6f, body, 2.6f);
    // The body is painted after both halves to cover the place where the wings meet.
    pen.Part(Capsule({0, -18}, {0, 26}, 4.5f), body, kOutline);
    pen.Part(Circle({0, -24}, 7.0f), body, kOutline);
    EyesPair(pen, {3.2f, -25}, 2.8f);
}

void Mosquito(Pen& pen) {
    Color body = Color::Hex(0x6A6478);
    Color ink = InkFor(body);
    // Long thin legs with white bands.
    Legs(pen, {{{{4, -10}, {18, -24}, {30, -44}}}, {{{5, -6}, {26, -8}, {46, -2}}}, {{{4, -2}, {20, 16}, {34, 42}}}}, 1.6f, ink);
    Shape abdomen = Ellipse({0, 16}, {6.5f, 24});
    pen.Part(abdomen, body, kOutline);
    // The pale bands belong to the abdomen and are painted before the wings, so they shimmer
    // through them.
    Bands(pen, abdomen, {4, 12, 20, 28, 36}, 2.2f, Color::Hex(0xF2F0F5), 0.9f);
    MirroredWing(pen, {9, 8}, {6, 22}, 14.0f);
    pen.Part(Ellipse({0, -8}, {9, 10}), body, kOutline);
    pen.Part(Circle({0, -22}, 7.5f), body, kOutline);
    // The needle.
    pen.Fill(TaperedCapsule({0, -29}, {0, -48}, 1.5f, 0.5f), Color::Hex(0x2A2230));
    Antennae(pen, {3, -27}, {6, -34}, {10, -38}, 1.3f, ink, 0.0f);
    EyesPair(pen, {4.2f, -23}, 3.6f);
}

void FireFly(Pen& pen) {
    Color body = Color::Hex(0x3E3630);
    Color ink = InkFor(body);
    Legs(pen, {{{{8, -10}, {20, -16}, {24, -26}}}, {{{9, -2}, {24, 0}, {30, 8}}}, {{{8, 6}, {20, 16}, {22, 26}}}}, 2.4f, ink);
    // The glowing tail.
    Glow(pen, {0, 26}, 34.0f, Color::Hex(0xE4FF6A), 0.85f);
    pen.Part(Ellipse({0, 24}, {11, 13}), Color::Hex(0xEFFF8A), kOutline, 0.6f);
    pen.Fill(Ellipse({0, 25}, {6, 7}), kWhite, FillStyle{0.8f, 3.0f});
    for (float s : {-1.0f, 1.0f}) {
        // The wing cases overlap the front of the tail and leave its rear, down to y = 37,
        // uncovered so that the light stays visible.
        pen.Part(Ellipse({s * 8, 2}, {9, 20}, s * -10.0f), body, kOutline, 1.3f);
        pen.Fill(Outline(Ellipse({s * 8, 2}, {7.5f, 18.5f}, s * -10.0f), 2.0f), Color::Hex(0xE8A33A), FillStyle{0.8f, 1.0f, Blend::Atop});
    }
    pen.Part(Ellipse({0, -20}, {13, 9}), Color::Hex(0xE86A33), kOutline);
    pen.Part(Circle({0, -28}, 8.0f), body, kOutline);
    Antennae(pen, {3, -34}, {8, -42}, {14, -46}, 1.8f, ink, 0.0f);
    EyesPair(pen, {4.5f, -29}, 3.8f);
}

void StinkBug(Pen& pen) {
    Color body = Color::Hex(0x7C9A3C);
    Color ink = InkFor(body);
    Legs(pen, {{{{14, -12}, {28, -18}, {33, -28}}}, {{{16, 0}, {32, 2}, {38, 12}}}, {{{12, 12}, {24, 24}, {27, 36}}}}, 2.8f, ink);
    Antennae(pen, {4, -30}, {12, -42}, {22, -46}, 2.0f, ink, 0.0f);
    // Little stink clouds at the sides: the bug is known by its smell.
    for (float s : {-1.0f, 1.0f}) {
        pen.Fill(Curve({s * 30, 20}, {s * 40, 12}, {s * 36, 2}, 2.0f, 1.0f), Color::Hex(0x9BD14A), FillStyle{0.8f});
        pen.Fill(Curve({s * 36, 30}, {s * 46, 22}, {s * 42, 12}, 1.8f, 0.8f), Color::Hex(0x9BD14A), FillStyle{0.6f});
    }
    // Growing the polygon by 4 rounds its corners as well as enlarging it, so the shield is larger
    // than its points suggest: it reaches from y = -18 to nearly 34.
    Shape shield = Grow(Polygon({{-22, -14}, {22, -14}, {20, 6}, {0, 30}, {-20, 6}}), 4.0f);
    pen.Part(shield, body, kOutline);
    Paint mottle = [](Vec2 p) {
        float n = FractalNoise(p * 0.15f, 57, 2);
        // Noise sets the opacity of a fixed dark green: up to 0.55 nothing shows, 0.675 gives
        // 0.25, and from 0.8 on it stays at 0.5. This makes separate blotches rather than an even
        // haze.
        return Color::Hex(0x4E6A1E, 0.5f * SmoothStep(0.55f, 0.8f, n));
    };
    pen.Fill(shield, mottle, FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(Polygon({{-12, -12}, {12, -12}, {0, 14}}), Color::Hex(0xC3D870), FillStyle{0.8f, 1.0f, Blend::Atop});
    pen.Part(Polygon({{-9, -20}, {9, -20}, {6, -30}, {-6, -30}}), Darken(body, 0.1f), kOutline);
    EyesPair(pen, {6.5f, -26}, 3.8f);
}

void Moth(Pen& pen) {
    Color wing = Color::Hex(0xA48A68);
    Color ink = InkFor(wing);
    for (float s : {-1.0f, 1.0f}) {
        Shape fore = Polygon({{s * 2, -18}, {s * 44, -30}, {s * 48, -4}, {s * 6, 10}});
        Shape hind = Ellipse({s * 20, 14}, {18, 14}, s * 15.0f);
        Shape both = Union(Grow(fore, 3.0f), hind);
        pen.Fill(Grow(both, 2.0f), ink);
        Paint fur = [s](Vec2 p) {
            float n = FractalNoise(p * 0.2f, 91, 3);
            // The fabs makes the shading the same on both wings, from light at the body to dark at
            // 46 units out; at x = 23 it is an even mix. The noise uses p itself, so the fine
            // mottling is not mirrored.
            Color base = Mix(Color::Hex(0xC9B28E), Color::Hex(0x8A6E4E), SmoothStep(0.0f, 46.0f, std::fabs(p.x)));
            (void)s;
            return Mix(base, Color::Hex(0x6A5238), 0.35f * n);
        };
        pen.Fill(both, fur);
        Vec2 eyeSpot{s * 28, -12};
        pen.Fill(Circle(eyeSpot, 7.0f), Color::Hex(0x4A3322), FillStyle{1.0f, 1.0f, Blend::Atop});
        pen.Fill(Circle(eyeSpot, 4.5f), Color::Hex(0xF2C14E), FillStyle{1.0f, 1.0f, Blend::Atop});
        pen.Fill(Circle(eyeSpot, 2.0f), Color::Hex(0x2A1B12), FillStyle{1.0f, 1.0f, Blend::Atop});
        // A full turn of 360 degrees makes the arc a closed ring on the hind wing.
        pen.Fill(Arc({s * 22, 14}, 8.0f, 0.0f, 360.0f, 1.6f), Color::Hex(0x6A5238), FillStyle{0.7f, 1.0f, Blend::Atop});
    }
    // Feathery antennae.
    for (float s : {-1.0f, 1.0f}) {
        std::vector<Shape> comb{Curve({s * 3, -26}, {s * 10, -38}, {s * 18, -44}, 1.4f, 1.0f)};
        for (int i = 1; i <= 5; ++i) {
            float t = static_cast<float>(i) / 6.0f;
            // Barbs are set along the straight line from (3, -26) to (18, -44), close to the
            // curved stem. Sixths from 1 to 5 leave both ends free; i = 3 gives (10.5, -35). The
            // barbs' ends are mirrored with s like the stem.
            Vec2 p{s * Lerp(3.0f, 18.0f, t), Lerp(-26.0f, -44.0f, t)};
            comb.push_back(Capsule(p, p + Vec2{s * 4.0f, 2.0f}, 0.7f));
            comb.push_back(Capsule(p, p + Vec2{s * -2.0f, -3.5f}, 0.7f));
        }
        pen.Fill(Union(std::move(comb)), ink);
    }
    // Body and head cover the inner edges of the wings and the antenna roots, so they have to come
    // after both loops.
    Shape body = Capsule({0, -14}, {0, 24}, 7.0f);
    pen.Part(body, Color::Hex(0xD9C3A0), kOutline);
    Bands(pen, body, {6, 12, 18}, 2.0f, Color::Hex(0x8A6E4E), 0.5f);
    pen.Part(Circle({0, -22}, 8.5f), Color::Hex(0xD9C3A0), kOutline);
    EyesPair(pen, {4.2f, -23}, 3.6f);
}

// The ball comes before the legs: the front feet at (12, -18) are about 17 units from its centre,
// inside its radius of 18, and so appear to hold it.
void DungBeetle(Pen& pen) {
    Color shell = Color::Hex(0x3C2E3E);
    Color ink = InkFor(shell);
    // Its ball of dung, pushed ahead.
    Shape ball = Circle({0, -30}, 18.0f);
    pen.Part(ball, Color::Hex(0x7A5230), kOutline, 1.3f);
    // The same kind of noise mask as on the stink bug, fading in between 0.5 and 0.8. Atop keeps
    // it within the ball already painted.
    pen.Fill(ball, [](Vec2 p) { return Color::Hex(0x3E2612, 0.45f * SmoothStep(0.5f, 0.8f, FractalNoise(p * 0.2f, 5, 2))); },
             FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(Union(Capsule({-8, -34}, {2, -38}, 0.9f), Capsule({4, -24}, {12, -28}, 0.9f)), Color::Hex(0xE1C27A), FillStyle{0.9f, 1.0f, Blend::Atop});
    pen.Highlight(Ellipse({-7, -38}, {6, 3}, 25.0f), 0.4f, 2.0f);
    Legs(pen, {{{{8, -2}, {16, -12}, {12, -18}}}, {{{12, 8}, {28, 8}, {34, 18}}}, {{{10, 18}, {24, 30}, {26, 42}}}}, 3.2f, ink);
    Shape elytra = Ellipse({0, 20}, {20, 22});
    pen.Part(elytra, shell, kOutline, 1.4f);
    pen.Fill(Capsule({0, 4}, {0, 42}, 0.9f), ink, FillStyle{0.9f, 1.0f, Blend::Atop});
    pen.Highlight(Ellipse({-9, 16}, {3, 10}, -8.0f), 0.5f, 1.5f);
    pen.Part(Ellipse({0, 0}, {15, 8}), Darken(shell, 0.1f), kOutline, 1.4f);
    pen.Part(Polygon({{-10, -6}, {10, -6}, {6, -14}, {-6, -14}}), Darken(shell, 0.2f), kOutline);
    // A look of -0.5 in y turns the eyes up the screen, towards the ball.
    EyesPair(pen, {5, -9}, 3.4f, {0, -0.5f});
}

void Mite(Pen& pen) {
    Color body = Color::Hex(0xD9342C);
    Color ink = InkFor(body);
    Legs(pen, {{{{10, -10}, {22, -20}, {28, -24}}}, {{{14, -4}, {28, -6}, {34, -2}}},
               {{{14, 4}, {28, 8}, {34, 14}}}, {{{10, 10}, {22, 20}, {26, 28}}}}, 3.0f, ink);
    // Painted before the round body, whose top is at y = -18, so only the front of this part, up
    // to -25, peeks out.
    pen.Part(Ellipse({0, -20}, {7, 5}), Darken(body, 0.15f), kOutline);
    Shape bodyShape = Circle({0, 4}, 22.0f);
    pen.Part(bodyShape, body, kOutline, 1.3f);
    for (Vec2 p : {Vec2{-10, 14}, Vec2{10, 14}, Vec2{0, 20}, Vec2{-14, 2}, Vec2{14, 2}}) {
        pen.Fill(Circle(p, 1.8f), Lighten(body, 0.55f), FillStyle{0.9f, 1.0f, Blend::Atop});
    }
    pen.Highlight(Ellipse({-8, -6}, {7, 5}, 30.0f), 0.5f, 2.0f);
    EyesPair(pen, {7, -4}, 6.0f);
    Smile(pen, {0, 7}, 4.0f, 1.8f);
}

void StickBug(Pen& pen) {
    // Long and thin, head towards -y; the row bug stretches this drawing.
    Color body = Color::Hex(0x8E7F3E);
    Color ink = InkFor(body);
    Legs(pen, {{{{2, -26}, {16, -32}, {22, -46}}}, {{{2, -4}, {20, -2}, {26, 8}}}, {{{2, 14}, {18, 26}, {22, 40}}}}, 1.8f, ink);
    // The antenna tips reach y = -58, beyond the usual 50 units, so this insect needs more room at
    // the top than the others.
    Antennae(pen, {2, -42}, {6, -52}, {10, -58}, 1.4f, ink, 0.0f);
    // The second capsule is shorter and thicker, which swells the front half. Joining them before
    // the outline avoids a line between the two, and the bands are cut to the joined shape.
    Shape stick = Union({Capsule({0, -34}, {0, 46}, 3.6f), Capsule({0, -30}, {0, 4}, 4.6f)});
    pen.Part(stick, body, 1.8f);
    Bands(pen, stick, {-18, -6, 8, 20, 32}, 1.2f, Darken(body, 0.35f), 0.6f);
    pen.Part(Ellipse({0, -38}, {5, 6}), body, 1.8f);
    EyesPair(pen, {3, -40}, 2.4f);
}

void Dragonfly(Pen& pen) {
    Color body = Color::Hex(0x2E9CCA);
    Color ink = InkFor(body);
    Legs(pen, {{{{4, -10}, {10, -16}, {12, -22}}}, {{{5, -6}, {12, -6}, {15, -2}}}}, 1.6f, ink);
    // Length is the wing's y radius, so angles near 90 lay the wings sideways. 82 tilts the front
    // pair's tips slightly down and 100 tilts the rear pair's slightly up. Their roots, near (1.7,
    // -19) and (2.6, 1.6), are covered by the thorax and tail painted afterwards.
    MirroredWing(pen, {24, -16}, {6.5f, 25}, 82.0f);
    MirroredWing(pen, {23, -2}, {7.0f, 23}, 100.0f);
    Shape tail = Capsule({0, 0}, {0, 48}, 3.6f);
    pen.Part(tail, body, kOutline);
    Bands(pen, tail, {8, 16, 24, 32, 40}, 1.4f, Color::Hex(0x1A4E78), 0.8f);
    pen.Part(Ellipse({0, -10}, {7, 10}), Color::Hex(0x3FB7A0), kOutline);
    // Big eyes wrap most of the head.
    pen.Part(Ellipse({0, -25}, {10, 7}), body, kOutline);
    for (float s : {-1.0f, 1.0f}) {
        pen.Part(Circle({s * 7, -27}, 7.0f), Color::Hex(0x5AD1E6), kOutline, 1.3f);
        pen.Fill(Circle({s * 6.5f, -26}, 3.3f), kInk);
        pen.Fill(Circle({s * 6.5f - 1.2f, -27.5f}, 1.3f), kWhite);
    }
}

}  // namespace

// Draws the chosen insect in the frame of the caller's pen, which decides position, size and turn;
// the colours are fixed in the methods above. There is no default, so a value outside the list
// draws nothing. A new insect needs a case here. The three bees share DrawBee, which is told which
// one to draw.
void DrawBug(Pen& pen, Bug bug) {
    switch (bug) {
        case Bug::Fly: Fly(pen); break;
        case Bug::RhinoBeetle: RhinoBeetle(pen); break;
        case Bug::Ant: Ant(pen); break;
        case Bug::Scorpion: Scorpion(pen); break;
        case Bug::Caterpillar: Caterpillar(pen); break;
        case Bug::FlyBug: FlyBug(pen); break;
        case Bug::Spider: Spider(pen); break;
        case Bug::Ladybug: Ladybug(pen); break;
        case Bug::Cicada: Cicada(pen); break;
        case Bug::Butterfly: Butterfly(pen); break;
        case Bug::Mosquito: Mosquito(pen); break;
        case Bug::FireFly: FireFly(pen); break;
        case Bug::StinkBug: StinkBug(pen); break;
        case Bug::Moth: Moth(pen); break;
        case Bug::DungBeetle: DungBeetle(pen); break;
        case Bug::Mite: Mite(pen); break;
        case Bug::StickBug: StickBug(pen); break;
        case Bug::Dragonfly: Dragonfly(pen); break;
        case Bug::Honeybee:
        case Bug::Workbee:
        case Bug::Generalbee: DrawBee(pen, bug); break;
    }
}

}  // namespace artgen
