// Backgrounds and the world map: soft themed gradients with a few shapes
// (hills, trees, flowers, bokeh), kept calm where the bubbles and level balls
// go; level balls, mode badges, gates and clouds.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

// Play backgrounds use all the colours. Stage backgrounds take their ground from hillFar and their
// leaves from hillNear, and ignore the sky colours. The two flags switch extra drawing such as
// stars or snowflakes.
struct Theme {
    Color skyTop, skyBottom;   // play backgrounds: sky; map: ground tones
    Color hillFar, hillNear;
    Color accent;              // flowers, fruit
    bool night;
    bool snow;
};

// Ten looks that cycle with the stage: meadow, forest, blossom, autumn,
// seaside, night, snow, candy, desert, hive.
const Theme kThemes[] = {
    {Color::Hex(0x8FD3FF), Color::Hex(0xE6F7FF), Color::Hex(0x9CD67A), Color::Hex(0x6DBF4B), Color::Hex(0xFFE066), false, false},
    {Color::Hex(0x7CC7B8), Color::Hex(0xD8F2E4), Color::Hex(0x5FAF6A), Color::Hex(0x3E8E4F), Color::Hex(0xFF8A8A), false, false},
    {Color::Hex(0xFFC7E0), Color::Hex(0xFFF1F7), Color::Hex(0xB6E08A), Color::Hex(0x8CCB6A), Color::Hex(0xFF7FB5), false, false},
    {Color::Hex(0xFFCB8A), Color::Hex(0xFFF0D6), Color::Hex(0xE0A65A), Color::Hex(0xC97F3A), Color::Hex(0xE8453C), false, false},
    {Color::Hex(0x6FD6F2), Color::Hex(0xE0FAFF), Color::Hex(0xF2DFA0), Color::Hex(0xE6C77A), Color::Hex(0xFF8A3D), false, false},
    {Color::Hex(0x2A2F6A), Color::Hex(0x6A5CA8), Color::Hex(0x3E4E8A), Color::Hex(0x2E3A6E), Color::Hex(0xEFFF8A), true, false},
    {Color::Hex(0xA8D4F5), Color::Hex(0xF4FAFF), Color::Hex(0xE6F2FA), Color::Hex(0xCFE4F2), Color::Hex(0xE8453C), false, true},
    {Color::Hex(0xE0B8FF), Color::Hex(0xFFE6F6), Color::Hex(0xFFB8D8), Color::Hex(0xF28CC0), Color::Hex(0x7FD4FF), false, false},
    {Color::Hex(0xFFD9A0), Color::Hex(0xFFF6E0), Color::Hex(0xF2C98A), Color::Hex(0xE0AA66), Color::Hex(0x54B948), false, false},
    {Color::Hex(0xFFD45A), Color::Hex(0xFFF4C8), Color::Hex(0xF2B233), Color::Hex(0xD9901A), Color::Hex(0xFFFFFF), false, false},
};

// The second remainder handles negative indices, which C++ leaves negative: -1 % 10 is -1, plus 10
// is 9, the last theme. Index 12 gives 2. Stage backgrounds rely on this when they ask for the
// stage before the first.
const Theme& ThemeFor(int index) {
    int n = static_cast<int>(std::size(kThemes));
    return kThemes[((index % n) + n) % n];
}

// Five petals stand 72 degrees apart, reaching 0.45 + 0.38 = 0.83 of size from the centre, so size
// 8 covers a radius of about 6.6. The golden centre comes last to cover the place where the petals
// meet.
void Flower(Pen& pen, Vec2 at, float size, Color petals) {
    for (int i = 0; i < 5; ++i) pen.Fill(Circle(at + Direction(90.0f + 72.0f * static_cast<float>(i)) * (size * 0.45f), size * 0.38f), petals);
    pen.Fill(Circle(at, size * 0.3f), kGold);
}

// The base is the middle of the trunk's foot, and the tree grows upward from it. The crown's top
// is at 0.75 + 0.34 = 1.09 of size, so a tree of size 60 stands about 65 high. Callers need that
// much room above the base. The crown is painted over the trunk's upper end.
void Tree(Pen& pen, Vec2 base, float size, Color leaves, bool snow) {
    pen.Fill(RoundRect(Box{base.x - size * 0.08f, base.y - size * 0.5f, base.x + size * 0.08f, base.y}, size * 0.04f), Color::Hex(0x8A5528));
    Shape crown = Union({Circle(base + Vec2{0, -size * 0.75f}, size * 0.34f), Circle(base + Vec2{-size * 0.24f, -size * 0.55f}, size * 0.26f),
                         Circle(base + Vec2{size * 0.24f, -size * 0.55f}, size * 0.26f)});
    pen.Fill(crown, PartShading(crown.Bounds(), leaves, 0.9f));
    // The snow circle reaches down to 0.63 of size above the base; intersecting it with the crown
    // gives the snow the outline of the treetop.
    if (snow) pen.Fill(Intersect(crown, Circle(base + Vec2{-size * 0.05f, -size * 1.05f}, size * 0.42f)), kWhite, FillStyle{0.95f, 1.0f, Blend::Atop});
}

// Uses its own generator, so changing the count does not shift the random numbers of the calling
// scene. Each spot is a soft disc with a thin ring, and the blur grows with the radius.
void Bokeh(Pen& pen, Box area, int count, uint32_t seed, float opacity) {
    Scatter random(seed);
    for (int i = 0; i < count; ++i) {
        // Braced initialisers run left to right, so x takes the first number and y the second.
        Vec2 c{random.Range(area.x0, area.x1), random.Range(area.y0, area.y1)};
        float r = random.Range(6.0f, 22.0f);
        pen.Fill(Circle(c, r), kWhite, FillStyle{opacity * random.Range(0.4f, 1.0f), r * 0.6f});
        pen.Fill(Outline(Circle(c, r), 1.5f), kWhite, FillStyle{opacity * 0.6f, 1.0f});
    }
}

// The scene is painted back to front: sky, stars or sun, bokeh, hills, trees, flowers, then lights
// or snow. One generator seeded from the index feeds it, apart from the bokeh. An added or removed
// random call therefore changes everything drawn from that generator afterwards.
void DrawPlayBackground(Canvas& canvas, int index) {
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const Theme& theme = ThemeFor(index);
    // Later stages shift hue a little so repeats of a theme still differ.
    float shift = static_cast<float>(index / 10) * 14.0f;
    // The division by 10 is an integer one, so indices 0 to 9 keep the plain colours and index 23
    // is turned by 2 * 14 = 28 degrees.
    auto tint = [shift](Color c) { return shift == 0.0f ? c : ShiftHue(c, shift); };
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    // The last two stops share a colour, so the lowest quarter of the sky is flat behind the
    // hills.
    canvas.FillAll(Linear({0, 0}, {0, h}, {{0.0f, tint(theme.skyTop)}, {0.75f, tint(theme.skyBottom)}, {1.0f, tint(theme.skyBottom)}}));
    Scatter random(static_cast<uint32_t>(index) * 31u + 7u);
    if (theme.night) {
        for (int i = 0; i < 40; ++i) {
            Vec2 p{random.Range(0, w), random.Range(0, h * 0.7f)};
            pen.Fill(Circle(p, random.Range(0.6f, 1.6f)), kWhite, FillStyle{random.Range(0.5f, 1.0f)});
        }
        pen.Fill(Circle({w * 0.78f, h * 0.12f}, 20.0f), Color::Hex(0xFFF6C8));
        pen.Fill(Circle({w * 0.78f, h * 0.12f}, 30.0f), Color::Hex(0xFFF6C8), FillStyle{0.3f, 30.0f, Blend::Add});
    } else {
        // The sun lies between 0.2 and 0.8 of the width, so its centre keeps away from the sides.
        Vec2 sun{w * (0.2f + 0.6f * random.Next()), h * 0.1f};
        pen.Fill(Circle(sun, 34.0f), Color::Hex(0xFFFBE0), FillStyle{0.3f, 46.0f, Blend::Add});
        for (int i = 0; i < 3; ++i) {
            Vec2 c{random.Range(0, w), random.Range(h * 0.05f, h * 0.35f)};
            Shape cloud = Union({Ellipse(c, {30, 10}), Circle(c + Vec2{-10, -6}, 10.0f), Circle(c + Vec2{8, -8}, 12.0f)});
            pen.Fill(cloud, kWhite, FillStyle{0.55f, 3.0f});
        }
    }
    Bokeh(pen, Box{0, h * 0.1f, w, h * 0.7f}, 8, static_cast<uint32_t>(index) + 100u, theme.night ? 0.12f : 0.2f);
    // Rolling hills at the bottom, where the pots stand.
    Color far = tint(theme.hillFar), near = tint(theme.hillNear);
    for (int i = 0; i < 3; ++i) {
        // Centres may lie up to a fifth of the width outside the canvas, so some of the distant
        // hills run off the side.
        float cx = random.Range(-0.2f, 1.2f) * w;
        pen.Fill(Ellipse({cx, h * 0.86f}, {w * random.Range(0.45f, 0.7f), h * 0.12f}), Mix(far, theme.skyBottom, 0.35f));
    }
    pen.Fill(Ellipse({w * 0.2f, h * 0.95f}, {w * 0.7f, h * 0.1f}), far);
    pen.Fill(Ellipse({w * 0.9f, h * 0.97f}, {w * 0.6f, h * 0.1f}), near);
    // The two hills curve away below their centres at 0.95 and 0.97 of the height; this strip
    // fills the corners they leave open at the bottom.
    pen.Fill(Rect(Box{0, h * 0.985f, w, h}), near);
    for (int i = 0; i < 2; ++i) {
        // One tree stands in the left 2 to 15 percent and the other in the right 85 to 98 percent,
        // which leaves the middle free.
        float x = i == 0 ? random.Range(w * 0.02f, w * 0.15f) : random.Range(w * 0.85f, w * 0.98f);
        Tree(pen, {x, h * 0.9f}, random.Range(44.0f, 60.0f), Darken(near, 0.1f), theme.snow);
    }
    for (int i = 0; i < 8; ++i) {
        Vec2 p{random.Range(0, w), random.Range(h * 0.92f, h * 0.99f)};
        if (theme.snow) pen.Fill(Circle(p, 2.0f), kWhite);
        else Flower(pen, p, random.Range(4.0f, 7.0f), theme.accent);
    }
    if (theme.night) {
        for (int i = 0; i < 10; ++i) {
            Vec2 p{random.Range(0, w), random.Range(h * 0.5f, h * 0.9f)};
            // A wide added glow with a small solid core on top makes each point look lit from
            // within.
            pen.Fill(Circle(p, 6.0f), theme.accent, FillStyle{0.5f, 8.0f, Blend::Add});
            pen.Fill(Circle(p, 1.5f), theme.accent);
        }
    }
    if (theme.snow) {
        // Snowflakes come last so that they fall in front of the hills and trees.
        for (int i = 0; i < 30; ++i) pen.Fill(Circle({random.Range(0, w), random.Range(0, h)}, random.Range(1.0f, 2.5f)), kWhite, FillStyle{0.8f});
    }
}

// World-map stages stack vertically; each background blends into its
// neighbours' colours at the top and bottom edges, so the column is seamless.
void DrawStageBackground(Canvas& canvas, int artStage) {
    // Stage artStage + 1 lies above this one and artStage - 1 below, which fixes which neighbour
    // colours which edge. Order matters as in the play background: the ground goes first, then
    // patches, the pond or meadow, trees and small details.
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const Theme& theme = ThemeFor(artStage);
    Color ground = theme.hillFar;
    // The half-and-half mix is what makes the seam match. Stage 4's bottom edge is the middle of
    // colours 3 and 4, and stage 3's top edge is the middle of 4 and 3. Another share would give
    // each side a different colour.
    Color below = Mix(ThemeFor(artStage - 1).hillFar, ground, 0.5f);
    Color above = Mix(ThemeFor(artStage + 1).hillFar, ground, 0.5f);
    canvas.FillAll([&](Vec2 p) {
        float t = p.y / h;
        // From top to bottom the colour goes from above (t = 0) to ground (t = 0.5) to below (t =
        // 1). The smooth steps level off at the edges and in the middle, so no band shows where
        // the two halves meet.
        return t < 0.5f ? Mix(above, ground, SmoothStep(0.0f, 0.5f, t)) : Mix(ground, below, SmoothStep(0.5f, 1.0f, t));
    });
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    Scatter random(static_cast<uint32_t>(artStage) * 977u + 13u);
    // Soft light and dark patches give the ground some life; they stay clear
    // of the top and bottom edges, which the neighbouring stages share.
    for (int i = 0; i < 7; ++i) {
        Vec2 c{random.Range(0.0f, w), random.Range(h * 0.25f, h * 0.75f)};
        Vec2 r{random.Range(70.0f, 150.0f), random.Range(35.0f, 60.0f)};
        // Even passes darken and odd ones lighten, giving four dark patches and three light ones.
        Color tone = i % 2 ? Lighten(ground, 0.14f) : Darken(ground, 0.08f);
        pen.Fill(Ellipse(c, r, random.Range(-20.0f, 20.0f)), tone, FillStyle{0.6f, 50.0f});
    }
    // A pond or a patch of lighter meadow in the middle.
    if (artStage % 3 == 1) {
        // Stages 1, 4, 7 and so on get the pond; the others get three pale patches.
        Vec2 c{w * random.Range(0.3f, 0.7f), h * random.Range(0.35f, 0.65f)};
        Shape pond = Ellipse(c, {random.Range(60.0f, 90.0f), random.Range(30.0f, 45.0f)}, random.Range(-15.0f, 15.0f));
        // The shore is the pond grown by 6 pixels and painted first, so that just its border
        // remains visible.
        pen.Fill(Grow(pond, 6.0f), Darken(ground, 0.15f), FillStyle{0.6f, 4.0f});
        pen.Fill(pond, Linear(c - Vec2{0, 40}, c + Vec2{0, 40}, {{0.0f, Color::Hex(0x9FE3F7)}, {1.0f, Color::Hex(0x4AB3E0)}}));
        pen.Fill(Arc(c + Vec2{-10, -6}, 20.0f, 100.0f, 160.0f, 3.0f), kWhite, FillStyle{0.6f});
    } else {
        for (int i = 0; i < 3; ++i) {
            Vec2 c{random.Range(w * 0.2f, w * 0.8f), random.Range(h * 0.2f, h * 0.8f)};
            pen.Fill(Ellipse(c, {random.Range(60.0f, 120.0f), random.Range(30.0f, 60.0f)}), Lighten(ground, 0.18f), FillStyle{0.5f, 30.0f});
        }
    }
    // Trees along both sides, clear of the top and bottom edges.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 4; ++i) {
            // Trees keep to a band between 10 and 110 pixels from either side, leaving the middle
            // to the road.
            float x = side == 0 ? random.Range(10.0f, 110.0f) : random.Range(w - 110.0f, w - 10.0f);
            // The base is at least 100 pixels down because the largest tree, size 90, rises 90 *
            // 1.09 = 98 pixels above it. The 20 pixels at the bottom leave room for the shadow.
            // Raising the largest size calls for a larger top margin.
            float y = random.Range(100.0f, h - 20.0f);
            float size = random.Range(60.0f, 90.0f);
            pen.Fill(Ellipse({x, y}, {size * 0.35f, size * 0.1f}), Color{0, 0, 0, 1}, FillStyle{0.18f, 6.0f});
            Tree(pen, {x, y}, size, Darken(theme.hillNear, 0.05f), theme.snow);
        }
    }
    for (int i = 0; i < 26; ++i) {
        // The largest flower has a radius of about 6.6 pixels, so a 16-pixel margin keeps it whole
        // and off the shared edges.
        Vec2 p{random.Range(20.0f, w - 20.0f), random.Range(16.0f, h - 16.0f)};
        // Snow is tested before night, so a theme with both flags would get white dots here.
        if (theme.snow) pen.Fill(Circle(p, random.Range(2.0f, 4.0f)), kWhite, FillStyle{0.8f});
        else if (theme.night) pen.Fill(Circle(p, 5.0f), theme.accent, FillStyle{0.35f, 6.0f, Blend::Add});
        else Flower(pen, p, random.Range(5.0f, 8.0f), i % 2 ? theme.accent : kWhite);
    }
}

// The honeycomb and balls are placed with fixed pixel steps and sizes, while the sky, sun and
// hills follow the canvas size. The hills are painted last and cover the foot of the wall.
void DrawTitleBackground(Canvas& canvas) {
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    canvas.FillAll(Linear({0, 0}, {0, h}, {{0.0f, Color::Hex(0x6FC8F2)}, {0.6f, Color::Hex(0xCFF1FF)}, {1.0f, Color::Hex(0xFFF4D6)}}));
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    pen.Fill(Circle({w * 0.5f, h * 0.3f}, 180.0f), Color::Hex(0xFFFBE0), FillStyle{0.45f, 200.0f, Blend::Add});
    // A honeycomb wall fading in from the bottom.
    std::vector<Shape> cells;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Rows count upward from the bottom edge. Odd rows shift by 40, half the column step,
            // and the row step of 70 is close to 80 * 0.87, the spacing at which hexagons
            // interlock.
            Vec2 c{static_cast<float>(col) * 80.0f + (row % 2 ? 40.0f : 0.0f), h - static_cast<float>(row) * 70.0f};
            cells.push_back(Outline(RegularPolygon(c, 44.0f, 6, 30.0f), 5.0f));
        }
    }
    // Joining the cells first means that overlapping walls are painted once; separate translucent
    // fills would show darker where they cross. The fade comes from the gradient's alpha, 0 at 40
    // percent of the height and 0.45 at the bottom.
    pen.Fill(Union(std::move(cells)), Linear({0, h * 0.4f}, {0, h}, {{0.0f, Color::Hex(0xF6A91B, 0.0f)}, {1.0f, Color::Hex(0xF6A91B, 0.45f)}}));
    const Color colours[] = {kGreen, kPurple, kRed, kYellow, kBlue};
    // The fixed seed keeps the arrangement of the balls from changing between runs.
    Scatter random(3);
    for (int i = 0; i < 14; ++i) {
        Vec2 c{random.Range(30.0f, w - 30.0f), random.Range(60.0f, h * 0.75f)};
        float r = random.Range(14.0f, 34.0f);
        // A pen with its origin at the ball's centre lets the ball be drawn at {0, 0}.
        Pen ball(canvas, Similarity{c, 1.0f, 0.0f});
        GlossyBall(ball, {0, 0}, r, colours[i % 5]);
    }
    pen.Fill(Ellipse({w * 0.25f, h * 0.98f}, {w * 0.6f, 90.0f}), Color::Hex(0x8CCB6A));
    pen.Fill(Ellipse({w * 0.85f, h}, {w * 0.5f, 80.0f}), Color::Hex(0x6DBF4B));
}

// Variant 1 is purple with a crown, variant 2 grey with a lock, and any other value a plain honey
// ball. The white disc of radius 46 under a ball of 40 leaves a ring of 6 units.
void DrawLevelBall(Canvas& canvas, int variant) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    pen.Fill(Ellipse({0, 38}, {36, 10}), Color{0, 0, 0, 1}, FillStyle{0.25f, 6.0f});
    Color face = variant == 1 ? Color::Hex(0xC04AD0) : (variant == 2 ? Color::Hex(0x9AA0A8) : kHoney);
    pen.Fill(Circle({0, 0}, 46.0f), kWhite);
    pen.Fill(Outline(Circle({0, 0}, 46.0f), 2.5f), Darken(face, 0.5f));
    GlossyBall(pen, {0, 0}, 40.0f, face);
    if (variant == 1) {
        // y = -40 is the top of the ball, so the crown sits across its upper edge.
        Pen crown = pen.Child({0, -40}, 0.42f);
        DrawIconArt(crown, Icon::Crown);
    }
    if (variant == 2) {
        Pen lock = pen.Child({0, 2}, 0.55f);
        DrawIconArt(lock, Icon::Lock);
    }
}

void DrawModeBadge(Canvas& canvas, int mode) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    pen.Fill(Circle({0, 0}, 48.0f), kWhite);
    pen.Fill(Circle({0, 0}, 42.0f), Color::Hex(0x3F7CD8));
    // Mode 0 and any value outside 1 to 4 fall through to the honey chip icon.
    Icon icon = mode == 1 ? Icon::BeeGoal : mode == 2 ? Icon::PlugGoal : mode == 3 ? Icon::Infinity : mode == 4 ? Icon::Crown : Icon::HoneyChipGoal;
    Pen inner = pen.Child({0, 0}, 0.7f);
    DrawIconArt(inner, icon);
}

// Both states share the posts and arch. The open gate returns early, so the planks, straps and
// lock belong to the closed one. Heights are fractions of ry, half the canvas height when the
// width is 100 units.
void DrawGate(Canvas& canvas, bool open) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    float ry = 100.0f * static_cast<float>(canvas.Height()) / static_cast<float>(canvas.Width()) * 0.5f;
    // Stone posts and an arch.
    for (float s : {-1.0f, 1.0f}) {
        Shape post = RoundRect(Box{s * 44 - 7, -ry * 0.55f, s * 44 + 7, ry * 0.95f}, 3.0f);
        pen.Part(post, kStone, 2.4f);
        pen.Part(RoundRect(Box{s * 44 - 9, -ry * 0.62f, s * 44 + 9, -ry * 0.5f}, 2.0f), Lighten(kStone, 0.2f), 2.0f);
    }
    pen.Part(Arc({0, -ry * 0.4f}, 40.0f, 8.0f, 172.0f, 8.0f), kWood, 2.4f);
    if (open) {
        pen.Fill(Ellipse({0, ry * 0.35f}, {36, ry * 0.6f}), Color::Hex(0xFFF6C8), FillStyle{0.7f, 20.0f, Blend::Add});
        for (float s : {-1.0f, 1.0f}) {
            // Each open door spans 24 to 36 units from the middle, a third of its closed width,
            // and its slanted top and bottom edges suggest that it has swung round.
            Shape door = Polygon({{s * 36, -ry * 0.3f}, {s * 24, -ry * 0.2f}, {s * 24, ry * 0.95f}, {s * 36, ry * 0.85f}});
            pen.Part(door, kWood, 2.2f);
        }
        return;
    }
    for (float s : {-1.0f, 1.0f}) {
        // The sides are chosen by sign so that the left edge stays smaller than the right: 0 to 36
        // for one door, -36 to 0 for the other. Using s * 36 as the right edge would turn the left
        // door's box inside out.
        Shape door = RoundRect(Box{s > 0 ? 0.0f : -36.0f, -ry * 0.3f, s > 0 ? 36.0f : 0.0f, ry * 0.92f}, 2.0f);
        pen.Part(door, kWood, 2.2f);
        std::vector<Shape> planks;
        // Lines at 12 and 24 divide the 36-unit door into three equal boards.
        for (float x : {12.0f, 24.0f}) planks.push_back(Capsule({s * x, -ry * 0.25f}, {s * x, ry * 0.9f}, 0.9f));
        pen.Fill(Intersect(Union(std::move(planks)), door), Darken(kWood, 0.35f), FillStyle{0.8f, 1.0f, Blend::Atop});
        // The straps are laid across both doors and clipped to the current one, so the two passes
        // line up into continuous bands.
        pen.Fill(Intersect(Union(Capsule({-40, -ry * 0.05f}, {40, -ry * 0.05f}, 3.0f), Capsule({-40, ry * 0.6f}, {40, ry * 0.6f}, 3.0f)), door),
                 Color::Hex(0x5A6068), FillStyle{1.0f, 1.0f, Blend::Atop});
    }
    // Drawn after both doors because it lies across the gap between them.
    Pen lock = pen.Child({0, ry * 0.3f}, 0.32f);
    DrawIconArt(lock, Icon::Lock);
}

// A rounded slab forms the base and circles make the bumpy top. Variant chooses both the seed and
// the number of puffs, 3 + variant.
void DrawCloud(Canvas& canvas, int variant) {
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    Scatter random(static_cast<uint32_t>(variant) * 19u + 1u);
    std::vector<Shape> puffs{RoundRect(Box{w * 0.1f, h * 0.55f, w * 0.9f, h * 0.9f}, h * 0.17f)};
    int count = 3 + variant;
    for (int i = 0; i < count; ++i) {
        // Puffs sit at the middle of equal slices: three of them give t = 1/6, 1/2 and 5/6.
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // Puffs shrink towards the ends: the factor is 1 in the middle and 0.8 at t = 1/6.
        float r = h * random.Range(0.22f, 0.36f) * (1.0f - 0.6f * std::fabs(t - 0.5f));
        // The centre rises by half the radius, so even the largest puff, 0.36 h, ends at 0.8 h.
        // That is above the slab's bottom at 0.9 h, which keeps the underside flat.
        puffs.push_back(Circle({w * (0.16f + 0.68f * t), h * 0.62f - r * 0.5f}, r));
    }
    Shape cloud = Union(std::move(puffs));
    // A bluish copy, 5 percent lower, is painted first and shows as shade below the cloud.
    pen.Fill(Transformed(cloud, Similarity{{0, h * 0.05f}, 1.0f, 0.0f}), Color::Hex(0x9FB8D8), FillStyle{0.5f, 6.0f});
    pen.Fill(cloud, Linear({0, 0}, {0, h}, {{0.0f, kWhite}, {1.0f, Color::Hex(0xE4EEF8)}}));
}

void DrawCloudBank(Canvas& canvas) {
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    // The rectangle spans the full width, so the bank is solid below 0.45 h however the puffs
    // fall. The circles only shape the upper edge.
    std::vector<Shape> puffs{Rect(Box{0, h * 0.45f, w, h})};
    Scatter random(77);
    for (int i = 0; i < 9; ++i) {
        float x = w * (static_cast<float>(i) + 0.5f) / 9.0f;
        puffs.push_back(Circle({x + random.Range(-10.0f, 10.0f), h * random.Range(0.35f, 0.5f)}, h * random.Range(0.18f, 0.28f)));
    }
    Shape bank = Union(std::move(puffs));
    pen.Fill(bank, Linear({0, 0}, {0, h}, {{0.0f, kWhite}, {1.0f, Color::Hex(0xDDE8F4)}}));
    pen.Fill(Outline(bank, 3.0f), Color::Hex(0xB8CCE4), FillStyle{0.7f});
}

// Small world-map decorations; drawn on transparent ground so they sit on
// any stage picture.
void DrawMapDecor(Canvas& canvas, int variant, Color colour) {
    // Shapes are placed by fractions of the canvas size, with foot as the point where the standing
    // decorations touch the ground. Each case paints its own shadow first, so the object covers
    // part of it.
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    const Vec2 foot{w * 0.5f, h * 0.9f};
    switch (variant) {
        case 0: {  // a flat stepping stone of the road between level balls
            Shape stone = Ellipse({w * 0.5f, h * 0.55f}, {w * 0.44f, h * 0.36f});
            // The shadow is centred a tenth of the height lower than the stone and ends at 0.97 h
            // against 0.91 h, so a strip shows beneath.
            pen.Fill(Ellipse({w * 0.5f, h * 0.65f}, {w * 0.46f, h * 0.32f}), Color{0, 0, 0, 1}, FillStyle{0.22f, 3.0f});
            pen.Fill(stone, Linear({0, 0}, {0, h}, {{0.0f, Lighten(colour, 0.12f)}, {1.0f, Darken(colour, 0.12f)}}));
            pen.Fill(Outline(stone, 1.5f), Darken(colour, 0.35f), FillStyle{0.8f});
            return;
        }
        case 1: {  // a spotted mushroom
            pen.Fill(Ellipse(foot, {w * 0.3f, h * 0.06f}), Color{0, 0, 0, 1}, FillStyle{0.2f, 4.0f});
            pen.Fill(RoundRect(Box{w * 0.4f, h * 0.45f, w * 0.6f, h * 0.9f}, w * 0.06f), Color::Hex(0xFFF4DE));
            // Cutting the circle at its centre leaves a half dome. The stem starts at 0.45 h,
            // above the cut at 0.52 h, so its top is hidden under the cap.
            Shape cap = Intersect(Circle({w * 0.5f, h * 0.52f}, w * 0.42f), Rect(Box{0, 0, w, h * 0.52f}));
            pen.Fill(cap, PartShading(cap.Bounds(), colour, 0.9f));
            for (Vec2 d : {Vec2{0.35f, 0.3f}, Vec2{0.62f, 0.22f}, Vec2{0.7f, 0.42f}, Vec2{0.45f, 0.44f}})
                pen.Fill(Circle({w * d.x, h * d.y}, w * 0.06f), kWhite);
            return;
        }
        case 2: {  // a round bush with flowers
            pen.Fill(Ellipse(foot, {w * 0.42f, h * 0.07f}), Color{0, 0, 0, 1}, FillStyle{0.2f, 4.0f});
            Shape bush = Union({Circle({w * 0.3f, h * 0.6f}, h * 0.3f), Circle({w * 0.55f, h * 0.45f}, h * 0.36f),
                                Circle({w * 0.75f, h * 0.62f}, h * 0.27f)});
            pen.Fill(bush, PartShading(bush.Bounds(), Color::Hex(0x4FA34A), 0.9f));
            // A fixed seed gives every bush the same flower positions; only the colour varies.
            Scatter random(5);
            for (int i = 0; i < 7; ++i) Flower(pen, {random.Range(w * 0.2f, w * 0.8f), random.Range(h * 0.3f, h * 0.75f)}, 7.0f, colour);
            return;
        }
        case 3: {  // a wooden signpost
            pen.Fill(Ellipse(foot, {w * 0.25f, h * 0.05f}), Color{0, 0, 0, 1}, FillStyle{0.2f, 4.0f});
            pen.Fill(RoundRect(Box{w * 0.44f, h * 0.25f, w * 0.56f, h * 0.9f}, 3.0f), Darken(colour, 0.15f));
            Shape board = RoundRect(Box{w * 0.08f, h * 0.18f, w * 0.92f, h * 0.48f}, 6.0f);
            pen.Fill(board, Linear({0, h * 0.18f}, {0, h * 0.48f}, {{0.0f, Lighten(colour, 0.15f)}, {1.0f, colour}}));
            pen.Fill(Outline(board, 2.0f), Darken(colour, 0.45f));
            pen.Fill(RoundRect(Box{w * 0.2f, h * 0.3f, w * 0.8f, h * 0.36f}, 2.0f), Darken(colour, 0.4f), FillStyle{0.6f});
            return;
        }
        default: {  // a beehive hanging from nothing, resting on the ground
            pen.Fill(Ellipse(foot, {w * 0.35f, h * 0.06f}), Color{0, 0, 0, 1}, FillStyle{0.2f, 4.0f});
            std::vector<Shape> rings;
            for (int i = 0; i < 4; ++i) {
                float y = h * (0.3f + 0.15f * static_cast<float>(i));
                // The index folds to 0, 1, 1, 0, so the two middle rings are wider: 0.22, 0.27,
                // 0.27 and 0.22 of the width before the extra 0.06. Rings are 0.15 h apart but
                // 0.18 h tall, so they overlap into one body.
                float r = w * (0.22f + 0.05f * static_cast<float>(i < 2 ? i : 3 - i));
                rings.push_back(Ellipse({w * 0.5f, y}, {r + w * 0.06f, h * 0.09f}));
            }
            Shape hive = Union(std::move(rings));
            pen.Fill(hive, PartShading(hive.Bounds(), colour, 0.9f));
            pen.Fill(Outline(hive, 1.5f), Darken(colour, 0.4f), FillStyle{0.7f});
            pen.Fill(Ellipse({w * 0.5f, h * 0.7f}, {w * 0.09f, h * 0.06f}), Color::Hex(0x3A2410));
            return;
        }
    }
}

}  // namespace

// Returns false without drawing when the art is not scenery, and true after a picture is drawn.
// The meaning of variant depends on the art: a look for balls, clouds and decorations, a mode for
// badges, 1 for an open gate, and a theme index for stage and play backgrounds. Only map
// decorations read the colour.
bool DrawSceneryArt(Canvas& canvas, const SpriteDef& def) {
    switch (def.art) {
        case Art::LevelBall: DrawLevelBall(canvas, def.variant); return true;
        case Art::ModeBadge: DrawModeBadge(canvas, def.variant); return true;
        case Art::Gate: DrawGate(canvas, def.variant == 1); return true;
        case Art::Cloud: DrawCloud(canvas, def.variant); return true;
        case Art::CloudBank: DrawCloudBank(canvas); return true;
        case Art::StageBackground: DrawStageBackground(canvas, def.variant); return true;
        case Art::MapDecor: DrawMapDecor(canvas, def.variant, def.colour); return true;
        case Art::PlayBackground: DrawPlayBackground(canvas, def.variant); return true;
        case Art::TitleBackground: DrawTitleBackground(canvas); return true;
        default: return false;
    }
}

}  // namespace artgen
