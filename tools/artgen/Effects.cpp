// Effects: one bright frame per effect (bursts, splashes, glows, sparkles),
// made to be spawned, scaled and faded by the engine. Light effects are drawn
// additively so they glow over whatever lies beneath.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

// Paints one picture per call, chosen by the sprite row's art value: DrawEffectArt at the end
// switches on it and hands the canvas, with the row's colour or variant where needed, to one
// drawing function. Most of those take their pen from EffectPen and place shapes around {0, 0} in
// a frame about 100 units wide, so sizes don't depend on pixels; the honey wave and the level
// marker set up their own frames. Later fills land on earlier ones, so statement order is layer
// order. No state is kept between calls, and scattered details come from index hashes or from
// seeds set inside the function.
Pen EffectPen(Canvas& canvas) { return Pen::Centred(canvas, 100.0f); }

// Burst droplets and confetti index this with i % 6, and DrawRainbowRing names entries 0 to 5 one
// by one, so a change in length has to be carried to those places.
const Color kRainbow[] = {Color::Hex(0xFF4D4D), Color::Hex(0xFF9F1C), Color::Hex(0xFFE04D),
                          Color::Hex(0x4CD964), Color::Hex(0x3FA9F5), Color::Hex(0xA66CFF)};

// Droplets flying out from the centre.
void Droplets(Pen& pen, int count, float inner, float outer, float width, const std::function<Color(int)>& colourOf, float twist = 0.0f) {
    // Zero droplets draw nothing, and the division by count is never reached.
    for (int i = 0; i < count; ++i) {
        float a = twist + 360.0f * static_cast<float>(i) / static_cast<float>(count);
        // Lengths vary between 85% and 100% of outer, so an outer of 44 gives 37.4 to 44. The hash
        // depends on the index alone, so droplet i is equally long in each burst that shares the
        // same outer.
        float reach = outer * (0.85f + 0.15f * Hash01(static_cast<uint32_t>(i) * 7u + 3u));
        Vec2 d = Direction(a);
        // The thick end is at reach and the thin end, a quarter as wide, at inner, which makes the
        // drop look thrown outwards. Callers keep inner well below 85% of outer, or the drop would
        // shrink or flip.
        Shape drop = TaperedCapsule(d * reach, d * inner, width, width * 0.25f);
        Color c = colourOf(i);
        // The darker, slightly grown copy goes down first so that only a 1.5 unit rim of it shows
        // round the drop.
        pen.Fill(Grow(drop, 1.5f), Darken(c, 0.3f), FillStyle{0.6f});
        pen.Fill(drop, Linear(d * inner, d * reach, {{0.0f, Lighten(c, 0.5f)}, {1.0f, c}}));
        // The shine is pulled back along the drop and then shifted by the same up-left offset
        // whatever the angle, so all droplets seem lit from one side.
        pen.Fill(Circle(d * (reach - width * 0.3f) + Vec2{-width * 0.3f, -width * 0.3f}, width * 0.3f), kWhite, FillStyle{0.8f});
    }
}

void DrawBurst(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    Glow(pen, {0, 0}, 40.0f, Lighten(colour, 0.3f), 0.55f);
    pen.Fill(Outline(Circle({0, 0}, 26.0f), 5.0f), Lighten(colour, 0.4f), FillStyle{0.7f, 3.0f, Blend::Add});
    Droplets(pen, 8, 20.0f, 44.0f, 7.0f, [colour](int) { return colour; }, 10.0f);
    for (int i = 0; i < 5; ++i) {
        Vec2 p = Direction(35.0f + 72.0f * static_cast<float>(i)) * 30.0f;
        pen.Fill(Circle(p, 3.0f), Lighten(colour, 0.3f));
    }
    Glint(pen, {0, 0}, 16.0f);
}

void DrawRainbowBurst(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    Glow(pen, {0, 0}, 44.0f, kWhite, 0.6f);
    // With twelve droplets and six colours each colour appears twice, on opposite sides: droplets
    // i and i + 6 are 180 degrees apart.
    Droplets(pen, 12, 18.0f, 46.0f, 6.0f, [](int i) { return kRainbow[i % 6]; }, 0.0f);
    Glint(pen, {0, 0}, 20.0f);
    Glint(pen, {24, -22}, 9.0f);
    Glint(pen, {-26, 18}, 8.0f);
}

void DrawFireBurst(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    Glow(pen, {0, 0}, 48.0f, Color::Hex(0xFF7A1F), 0.8f);
    // An even count lets the two colours alternate all the way round; with an odd one the first
    // and last droplets would match.
    Droplets(pen, 10, 14.0f, 46.0f, 8.0f, [](int i) { return i % 2 ? Color::Hex(0xFF5A1F) : Color::Hex(0xFFB02E); }, 18.0f);
    pen.Fill(Circle({0, 0}, 16.0f), Color::Hex(0xFFF3B0), FillStyle{0.9f, 6.0f, Blend::Add});
    for (int i = 0; i < 8; ++i) {
        // The offsets 40 and 80 keep the seeds for angle (40 to 47) and distance (80 to 87) apart,
        // so the two don't move in step. Distances run from 20 to 44 units.
        Vec2 p = Direction(360.0f * Hash01(static_cast<uint32_t>(i) + 40u)) * (20.0f + 24.0f * Hash01(static_cast<uint32_t>(i) + 80u));
        pen.Fill(Circle(p, 2.0f), Color::Hex(0xFFE066), FillStyle{1.0f, 1.0f, Blend::Add});
    }
}

void DrawDebrisBurst(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    pen.Fill(Circle({0, 0}, 30.0f), Lighten(colour, 0.5f), FillStyle{0.45f, 24.0f});
    // The seed comes from red and green only: 0.5 and 0.2 give 500 + 20 = 520. Colours that differ
    // just in blue therefore get the same shard layout.
    Scatter random(static_cast<uint32_t>(colour.r * 1000.0f + colour.g * 100.0f));
    for (int i = 0; i < 10; ++i) {
        // Shards sit 36 degrees apart with up to 10 degrees of jitter either way, so neighbouring
        // centres keep at least 16 degrees between them.
        float a = 36.0f * static_cast<float>(i) + random.Range(-10.0f, 10.0f);
        Vec2 c = Direction(a) * random.Range(22.0f, 40.0f);
        float r = random.Range(5.0f, 9.0f);
        std::vector<Vec2> chunk;
        // Corners are 72 degrees apart and each moves by at most 20, so the gap between neighbours
        // stays within 32 to 112 degrees. The corners thus keep their order round c and the
        // outline can't cross itself, however the radii vary.
        for (int k = 0; k < 5; ++k) chunk.push_back(c + Direction(a + 72.0f * static_cast<float>(k) + random.Range(-20.0f, 20.0f)) * (r * random.Range(0.6f, 1.0f)));
        Shape piece = Polygon(std::move(chunk));
        pen.Part(piece, colour, 2.0f);
    }
    for (int i = 0; i < 6; ++i) pen.Fill(Circle(Direction(60.0f * static_cast<float>(i) + 25.0f) * 18.0f, 2.5f), Darken(colour, 0.2f));
}

void DrawSplash(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    pen.Fill(Ellipse({0, 30}, {40, 10}), Lighten(colour, 0.4f), FillStyle{0.6f, 8.0f, Blend::Add});
    for (int i = 0; i < 7; ++i) {
        // Dividing by 6, one less than the number of drops, makes the fan include both ends: drop
        // 0 is at 40 degrees, drop 3 at 90 and drop 6 at 140.
        float a = 40.0f + 100.0f * static_cast<float>(i) / 6.0f;
        Vec2 d = Direction(a);
        // The sine gives uneven but fixed lengths between 29 and 47 units; drop 0 gets about 45.6
        // and drop 1 about 38.4.
        float reach = 38.0f + 18.0f * std::sin(static_cast<float>(i) * 2.1f + 1.0f) * 0.5f;
        // Drops fan out from {0, 30}, the middle of the pool ellipse, and start 8 units away from
        // it.
        Shape drop = TaperedCapsule(Vec2{0, 30} + d * reach, Vec2{0, 30} + d * 8.0f, 6.0f, 1.5f);
        pen.Fill(Grow(drop, 1.5f), Darken(colour, 0.25f), FillStyle{0.6f});
        pen.Fill(drop, Lighten(colour, 0.2f));
    }
    for (Vec2 p : {Vec2{-30, -22}, Vec2{26, -30}, Vec2{4, -40}}) {
        pen.Fill(Circle(p, 4.0f), Lighten(colour, 0.3f));
        pen.Fill(Circle(p + Vec2{-1.2f, -1.2f}, 1.4f), kWhite);
    }
    Glint(pen, {0, 18}, 12.0f);
}

void DrawExplosion(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    // One random sequence feeds the smoke puffs and then the spikes, so changing the number of
    // puffs also reshapes the blast.
    Scatter random(17);
    for (int i = 0; i < 7; ++i) {
        Vec2 c = Direction(360.0f / 7.0f * static_cast<float>(i) + 10.0f) * 30.0f;
        pen.Fill(Circle(c, random.Range(12.0f, 16.0f)), Color::Hex(0x6A5E66), FillStyle{0.55f, 6.0f});
    }
    std::vector<Vec2> spikes;
    for (int i = 0; i < 24; ++i) {
        // Even corners are tips and odd ones are notches, giving 12 spikes. The two ranges don't
        // overlap (38 at least against 26 at most), so no spike can flatten out.
        float r = (i % 2 == 0) ? random.Range(38.0f, 47.0f) : random.Range(20.0f, 26.0f);
        spikes.push_back(Direction(15.0f * static_cast<float>(i)) * r);
    }
    Shape blast = Polygon(spikes);
    pen.Fill(Grow(blast, 2.0f), Color::Hex(0xC2261A));
    pen.Fill(blast, Radial({0, 0}, 46.0f, {{0.0f, Color::Hex(0xFFFBE0)}, {0.35f, Color::Hex(0xFFE066)}, {0.7f, Color::Hex(0xFF8A1F)}, {1.0f, Color::Hex(0xE8361B)}}));
    Glow(pen, {0, 0}, 30.0f, Color::Hex(0xFFF3B0), 0.8f);
    for (int i = 0; i < 6; ++i) {
        // These angles, 30, 90, 150 and so on, are even multiples of the 15 degree corner step, so
        // each spark lies in the direction of a spike tip.
        Vec2 p = Direction(60.0f * static_cast<float>(i) + 30.0f) * 44.0f;
        pen.Fill(Star(p, 4.0f, 1.6f, 4), Color::Hex(0xFFE066), FillStyle{1.0f, 1.0f, Blend::Add});
    }
}

void DrawMuzzleFlash(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    // The flash opens towards -y: 20 units wide at y = 30, 52 wide at y = -40, with a blunt point
    // at -48.
    Shape cone = Polygon({{-10, 30}, {10, 30}, {26, -40}, {0, -48}, {-26, -40}});
    pen.Fill(cone, colour, FillStyle{0.55f, 14.0f, Blend::Add});
    pen.Fill(Ellipse({0, 6}, {14, 26}), kWhite, FillStyle{0.8f, 10.0f, Blend::Add});
    Glint(pen, {0, 10}, 22.0f, kWhite, 0.9f);
    for (Vec2 p : {Vec2{-22, -20}, Vec2{20, -28}, Vec2{4, -42}}) Glint(pen, p, 6.0f, Lighten(colour, 0.4f));
}

void DrawSparkleTrail(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    Glow(pen, {0, 0}, 40.0f, colour, 0.5f);
    Scatter random(5);
    for (int i = 0; i < 9; ++i) {
        // Braces evaluate left to right, so x is drawn from the sequence before y. Passing the two
        // calls as function arguments would leave that order open.
        Vec2 p{random.Range(-36.0f, 36.0f), random.Range(-36.0f, 36.0f)};
        Glint(pen, p, random.Range(5.0f, 11.0f), Lighten(colour, 0.5f));
    }
    Glint(pen, {0, 0}, 20.0f, kWhite);
}

void DrawHoneyWave(Canvas& canvas) {
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    // Works directly in pixels with a scale of 1, so the wave fills a canvas of any proportions.
    // The fixed sizes below, such as the 5 pixel shift and the bubble radii, don't grow with the
    // canvas.
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    std::vector<Vec2> edge;
    for (int i = 0; i <= 64; ++i) {
        float x = w * static_cast<float>(i) / 64.0f;
        // The sines make exactly three and seven full periods across the width, so the surface has
        // the same height at both sides and copies placed side by side join up. It stays between
        // 0.15 and 0.45 of the height: 30 to 90 for a height of 200.
        float y = h * 0.3f + h * 0.1f * std::sin(x / w * kPi * 6.0f) + h * 0.05f * std::sin(x / w * kPi * 14.0f + 1.0f);
        edge.push_back({x, y});
    }
    // The surface runs left to right, so the bottom right corner has to come before the bottom
    // left one for the outline to close without crossing.
    edge.push_back({w, h});
    edge.push_back({0, h});
    Shape wave = Polygon(edge);
    pen.Fill(wave, Linear({0, h * 0.2f}, {0, h}, {{0.0f, Color::Hex(0xFFD45A, 0.95f)}, {1.0f, Color::Hex(0xE08A0E, 0.8f)}}));
    // Leaves out the two bottom corners to keep the 65 surface points. This relies on those
    // corners being the last ones added.
    std::vector<Vec2> crest(edge.begin(), edge.end() - 2);
    // Moves the highlight down into the honey, where the Atop blend has something to paint on.
    for (Vec2& p : crest) p.y += 5.0f;
    pen.Fill(Polyline(crest, 2.5f), kWhite, FillStyle{0.6f, 1.0f, Blend::Atop});
    for (int i = 0; i < 10; ++i) {
        float x = w * (0.05f + 0.1f * static_cast<float>(i));
        // Bubble centres lie between 0.6 and 0.8 of the height, below the lowest possible surface
        // at 0.45.
        pen.Fill(Circle({x, h * (0.6f + 0.2f * Hash01(static_cast<uint32_t>(i)))}, 4.0f + 3.0f * Hash01(static_cast<uint32_t>(i) + 9u)), kWhite,
                 FillStyle{0.4f, 1.0f, Blend::Atop});
    }
}

void DrawStarBurst(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    for (int i = 0; i < 12; ++i) {
        float a = 30.0f * static_cast<float>(i);
        // Each ray is a thin triangle, 8 degrees wide at radius 12; even rays reach 48 and odd
        // ones 34. The glow and star drawn afterwards cover their bases.
        pen.Fill(Polygon({Direction(a - 4.0f) * 12.0f, Direction(a) * (i % 2 ? 34.0f : 48.0f), Direction(a + 4.0f) * 12.0f}), Lighten(colour, 0.3f),
                 FillStyle{0.5f, 2.0f, Blend::Add});
    }
    Glow(pen, {0, 0}, 36.0f, colour, 0.8f);
    // The 100 unit star is drawn at 0.6 scale, so it takes up about 60 units and leaves the ray
    // tips showing. It is drawn lit, whatever colour the burst has.
    Pen star = pen.Child({0, 0}, 0.6f);
    DrawStarShape(star, true, 100.0f);
    Glint(pen, {14, -16}, 9.0f);
}

void DrawSparkleRing(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    pen.Fill(Outline(Circle({0, 0}, 34.0f), 4.0f), colour, FillStyle{0.7f, 4.0f, Blend::Add});
    for (int i = 0; i < 8; ++i) {
        Vec2 p = Direction(45.0f * static_cast<float>(i)) * 38.0f;
        Glint(pen, p, i % 2 ? 6.0f : 10.0f, Lighten(colour, 0.5f));
    }
}

void DrawConfetti(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    Scatter random(99);
    for (int i = 0; i < 60; ++i) {
        float a = random.Range(0.0f, 360.0f);
        // The square root spreads pieces evenly over the disc: a draw of 0.25 gives radius 24,
        // which encloses a quarter of the area. Without it they would crowd the centre.
        float r = 48.0f * std::sqrt(random.Next());
        Vec2 p = Direction(a) * r;
        Color c = kRainbow[i % 6];
        // Shape and colour both follow i, so round pieces only get entries 0 and 3 of the rainbow,
        // and the strips get the other four.
        if (i % 3 == 0) {
            pen.Fill(Circle(p, random.Range(1.2f, 2.2f)), c);
        } else {
            // The strip is built around the origin and then turned and moved, so it rotates about
            // its own middle.
            pen.Fill(Transformed(RoundRect(Box::Around({0, 0}, {random.Range(1.5f, 3.0f), random.Range(0.8f, 1.4f)}), 0.5f),
                                 Similarity{p, 1.0f, random.Range(0.0f, 180.0f)}),
                     c);
        }
    }
    for (int i = 0; i < 6; ++i) Glint(pen, Direction(60.0f * static_cast<float>(i) + 15.0f) * 28.0f, 5.0f, kGold);
}

void DrawGlowRing(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    pen.Fill(Outline(Circle({0, 0}, 40.0f), 6.0f), colour, FillStyle{0.9f, 8.0f, Blend::Add});
    pen.Fill(Outline(Circle({0, 0}, 40.0f), 2.5f), Lighten(colour, 0.6f), FillStyle{0.9f, 2.0f, Blend::Add});
    for (int i = 0; i < 4; ++i) Glint(pen, Direction(45.0f + 90.0f * static_cast<float>(i)) * 40.0f, 7.0f, Lighten(colour, 0.5f));
}

void DrawRainbowRing(Canvas& canvas, bool spinning) {
    Pen pen = EffectPen(canvas);
    // The first colour is repeated at 1.0 so that the sweep ends where it began and shows no seam.
    Paint rainbow = Conic({0, 0}, spinning ? 30.0f : 90.0f,
                          {{0.0f, kRainbow[0]}, {0.17f, kRainbow[1]}, {0.33f, kRainbow[2]}, {0.5f, kRainbow[3]},
                           {0.67f, kRainbow[4]}, {0.83f, kRainbow[5]}, {1.0f, kRainbow[0]}});
    pen.Fill(Outline(Circle({0, 0}, 40.0f), spinning ? 6.0f : 9.0f), rainbow, FillStyle{0.9f, 3.0f});
    pen.Fill(Outline(Circle({0, 0}, 40.0f), 14.0f), rainbow, FillStyle{0.35f, 10.0f, Blend::Add});
    if (spinning) {
        // Three 50 degree arcs, starting at 0, 120 and 240, leave 70 degree gaps and run inside
        // the main ring.
        for (int i = 0; i < 3; ++i) pen.Fill(Arc({0, 0}, 30.0f, 120.0f * static_cast<float>(i), 120.0f * static_cast<float>(i) + 50.0f, 3.0f), kWhite, FillStyle{0.8f});
    }
    Glint(pen, {28, -28}, 9.0f);
}

void DrawPoof(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    // The circles are merged before the rim is grown, so the rim follows the outer edge only and
    // no seams show inside the cloud.
    Shape cloud = Union({Circle({0, 4}, 24.0f), Circle({-22, -6}, 16.0f), Circle({20, -8}, 17.0f), Circle({-4, -22}, 16.0f),
                         Circle({24, 14}, 13.0f), Circle({-24, 16}, 13.0f)});
    pen.Fill(Grow(cloud, 2.0f), Color::Hex(0xB8B2C8), FillStyle{0.8f});
    pen.Fill(cloud, Radial({-8, -14}, 50.0f, {{0.0f, kWhite}, {1.0f, Color::Hex(0xDCD8E6)}}));
    for (Vec2 p : {Vec2{-36, -30}, Vec2{36, -26}, Vec2{30, 34}}) pen.Fill(Star(p, 6.0f, 2.6f, 5), kGold);
}

void DrawPlusBadge(Canvas& canvas, int amount) {
    Pen pen = EffectPen(canvas);
    std::string text = "+" + std::to_string(amount);
    // The plus sign counts towards the length: "+5" has two characters and gets 44, while "+10"
    // has three and drops to 34 to fit.
    float height = text.size() > 2 ? 34.0f : 44.0f;
    Glow(pen, {0, 0}, 46.0f, Color::Hex(0xFFE066), 0.6f);
    BadgeText(pen, text, {0, 0}, height, Color::Hex(0x2E8B2E));
}

void DrawWebBurst(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * static_cast<float>(i) + 12.0f;
        // The main strand bends towards side and its branch bends the other way, so each of the
        // eight spokes forks.
        Vec2 d = Direction(a), side = Perp(d);
        pen.Fill(Curve(d * 14.0f, d * 30.0f + side * 6.0f, d * 46.0f, 1.6f, 0.8f), kWhite, FillStyle{0.9f});
        pen.Fill(Curve(d * 24.0f, d * 32.0f - side * 8.0f, d * 36.0f - side * 14.0f, 1.2f, 0.6f), kWhite, FillStyle{0.7f});
    }
    pen.Fill(Outline(Circle({0, 0}, 18.0f), 2.0f), kWhite, FillStyle{0.6f});
    Glint(pen, {0, 0}, 14.0f);
}

void DrawLeafBurst(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    for (int i = 0; i < 7; ++i) {
        float a = 360.0f / 7.0f * static_cast<float>(i) + 8.0f;
        Vec2 c = Direction(a) * 30.0f;
        Color leaf = i % 2 ? Color::Hex(0x7CC242) : Color::Hex(0xC9782E);
        // Passing a as the ellipse's angle points the leaf's long axis away from the centre, in
        // line with the vein drawn along the same direction.
        Shape shape = Ellipse(c, {9, 4.5f}, a);
        pen.Part(shape, leaf, 1.6f);
        pen.Fill(Capsule(c - Direction(a) * 7.0f, c + Direction(a) * 7.0f, 0.6f), Darken(leaf, 0.4f));
    }
    Glint(pen, {0, 0}, 14.0f);
}

void DrawMagicBurst(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    Glow(pen, {0, 0}, 44.0f, colour, 0.7f);
    for (int i = 0; i < 3; ++i) {
        float a = 120.0f * static_cast<float>(i);
        // Radii are 22, 28 and 34, and each 140 degree arc overlaps the start of the next by 20
        // degrees, which gives a spiral rather than a closed ring.
        pen.Fill(Arc({0, 0}, 22.0f + 6.0f * static_cast<float>(i), a, a + 140.0f, 4.0f), Lighten(colour, 0.4f), FillStyle{0.85f, 2.0f, Blend::Add});
    }
    for (int i = 0; i < 6; ++i) {
        Vec2 p = Direction(60.0f * static_cast<float>(i) + 20.0f) * 38.0f;
        pen.Fill(Star(p, 6.5f, 2.8f, 5, 10.0f * static_cast<float>(i)), Lighten(colour, 0.6f));
    }
    Glint(pen, {0, 0}, 18.0f);
}

void DrawHoneyDipper(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    // The tool is laid out upright in a child frame turned by -35 degrees. The drip and glints
    // further down use the outer pen, so they don't tilt with it.
    Pen tool = pen.Child({0, 0}, 1.0f, -35.0f);
    tool.Part(Capsule({0, 4}, {0, 46}, 5.0f), kWood, 2.4f);
    tool.Part(Circle({0, 46}, 6.5f), Darken(kWood, 0.1f), 2.4f);
    Shape head = Capsule({0, -36}, {0, -6}, 15.0f);
    tool.Part(head, Color::Hex(0xD59A55), 2.6f);
    std::vector<Shape> grooves;
    for (float y : {-36.0f, -26.0f, -16.0f, -6.0f}) grooves.push_back(Capsule({-20, y}, {20, y}, 2.2f));
    // The bars are wider than the head and are cut to its outline here. They must come before the
    // honey coat, which then covers the upper ones.
    tool.Fill(Intersect(Union(std::move(grooves)), head), Color::Hex(0x8A5528), FillStyle{0.9f, 1.0f, Blend::Atop});
    // Honey coating and a drip.
    tool.Fill(Intersect(head, Rect(Box{-30, -60, 30, -24})), Color::Hex(0xFFB321, 0.85f), FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(TaperedCapsule({-4, -30}, {-10, -8}, 4.0f, 2.0f), Color::Hex(0xFFB321));
    pen.Fill(Circle({-10, -6}, 4.0f), Color::Hex(0xFFB321));
    pen.Highlight(Circle({-11, -8}, 1.5f), 0.8f);
    Glint(pen, {24, -30}, 9.0f);
}

void DrawLevelMarker(Canvas& canvas) {
    float units = 100.0f;
    float scale = static_cast<float>(canvas.Width()) / units;
    // The scale comes from the width alone and the origin sits 50 units above the bottom edge, so
    // the ring stays at the foot of a canvas taller than it is wide.
    Pen pen(canvas, Similarity{{canvas.Centre().x, static_cast<float>(canvas.Height()) - 50.0f * scale}, scale, 0.0f});
    pen.Fill(Outline(Circle({0, 0}, 40.0f), 6.0f), Color::Hex(0xFFE066), FillStyle{0.9f, 6.0f, Blend::Add});
    pen.Fill(Outline(Circle({0, 0}, 40.0f), 3.0f), kWhite, FillStyle{0.9f});
    // Moves the arrow up by half of the extra height. A 200 by 300 canvas has scale 2 and is 150
    // units tall, so top is -50 - 25 = -75 and the arrow's tip is at -43, just above the ring. On
    // a square canvas top is -50.
    float top = -50.0f - 0.5f * (static_cast<float>(canvas.Height()) / scale - 100.0f);
    Shape arrow = Grow(Polygon({{-12, top + 2}, {12, top + 2}, {12, top + 14}, {22, top + 14}, {0, top + 32}, {-22, top + 14}, {-12, top + 14}}), 2.0f);
    pen.Fill(Grow(arrow, 3.0f), kWhite);
    pen.Part(arrow, Color::Hex(0xFF6F3C), 2.0f, 1.2f);
}

void DrawSnowflake(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    std::vector<Shape> arms;
    for (int i = 0; i < 6; ++i) {
        Vec2 d = Direction(90.0f + 60.0f * static_cast<float>(i));
        arms.push_back(Capsule({0, 0}, d * 44.0f, 4.0f));
        // Side twigs branch off at 45% and 72% of the arm, 19.8 and about 31.7 units out, in pairs
        // turned 45 degrees to either side.
        for (float t : {0.45f, 0.72f}) {
            Vec2 at = d * (44.0f * t);
            arms.push_back(Capsule(at, at + Rotate(d, 45.0f) * 12.0f, 3.0f));
            arms.push_back(Capsule(at, at + Rotate(d, -45.0f) * 12.0f, 3.0f));
        }
    }
    // Merging all arms and twigs first gives one blue rim round the whole flake instead of lines
    // where they cross.
    Shape flake = Union(std::move(arms));
    pen.Fill(Grow(flake, 2.5f), Color::Hex(0x7FB6E8), FillStyle{0.8f});
    pen.Fill(flake, kWhite);
}

void DrawPetal(Canvas& canvas, Color colour) {
    Pen pen = EffectPen(canvas);
    Shape petal = SmoothUnion(Ellipse({0, 6}, {26, 34}), Circle({0, -28}, 8.0f), 10.0f);
    // Cuts a notch into the tip: the circle reaches down to y = -32, while the rounded tip starts
    // at about -36.
    petal = Subtract(petal, Circle({0, -44}, 12.0f));
    pen.Part(petal, colour, 3.0f);
    // The Atop blend keeps the vein on the petal already painted, so this has to follow the Part
    // call.
    pen.Fill(Capsule({0, -20}, {0, 30}, 1.5f), Darken(colour, 0.2f), FillStyle{0.6f, 1.0f, Blend::Atop});
    pen.Highlight(Ellipse({-10, 0}, {6, 16}, -10.0f), 0.5f, 2.0f);
}

void DrawFireflyDot(Canvas& canvas) {
    Pen pen = EffectPen(canvas);
    Glow(pen, {0, 0}, 50.0f, Color::Hex(0xDFFF6B), 1.0f);
    pen.Fill(Circle({0, 0}, 12.0f), Color::Hex(0xFBFFD8), FillStyle{1.0f, 6.0f});
}

}  // namespace

// Returns true once a picture has been drawn. For an art value not listed here it returns false
// with the canvas untouched, so a new effect needs its own case.
bool DrawEffectArt(Canvas& canvas, const SpriteDef& def) {
    switch (def.art) {
        case Art::Burst: DrawBurst(canvas, def.colour); return true;
        case Art::RainbowBurst: DrawRainbowBurst(canvas); return true;
        case Art::FireBurst: DrawFireBurst(canvas); return true;
        case Art::DebrisBurst: DrawDebrisBurst(canvas, def.colour); return true;
        case Art::Splash: DrawSplash(canvas, def.colour); return true;
        case Art::Explosion: DrawExplosion(canvas); return true;
        case Art::MuzzleFlash: DrawMuzzleFlash(canvas, def.colour); return true;
        case Art::SparkleTrail: DrawSparkleTrail(canvas, def.colour); return true;
        case Art::HoneyWave: DrawHoneyWave(canvas); return true;
        case Art::StarBurst: DrawStarBurst(canvas, def.colour); return true;
        case Art::SparkleRing: DrawSparkleRing(canvas, def.colour); return true;
        case Art::Confetti: DrawConfetti(canvas); return true;
        case Art::GlowRing: DrawGlowRing(canvas, def.colour); return true;
        // The meaning of variant depends on the art: here 1 selects the spinning ring and any
        // other value the still one, while PlusBadge prints it as the number.
        case Art::RainbowRing: DrawRainbowRing(canvas, def.variant == 1); return true;
        case Art::Poof: DrawPoof(canvas); return true;
        case Art::PlusBadge: DrawPlusBadge(canvas, def.variant); return true;
        case Art::WebBurst: DrawWebBurst(canvas); return true;
        case Art::LeafBurst: DrawLeafBurst(canvas); return true;
        case Art::MagicBurst: DrawMagicBurst(canvas, def.colour); return true;
        case Art::HoneyDipper: DrawHoneyDipper(canvas); return true;
        case Art::LevelMarker: DrawLevelMarker(canvas); return true;
        case Art::Snowflake: DrawSnowflake(canvas); return true;
        case Art::Petal: DrawPetal(canvas, def.colour); return true;
        case Art::FireflyDot: DrawFireflyDot(canvas); return true;
        default: return false;
    }
}

}  // namespace artgen
