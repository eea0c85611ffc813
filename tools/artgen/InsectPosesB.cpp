// The state pictures of the pot and drop catchers, the screen blockers and
// the launcher interferers: each insect's own drawing (DrawBug) dressed for
// the moment it shows (appearing, hit, leaving, flapping, throwing,
// carrying a pot), and the dung beetle's dung on a bubble and its splash.
#include <algorithm>
#include <functional>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

constexpr Color kPotOrange = Color::Hex(0xE39A3B);
constexpr Color kPotPurple = Color::Hex(0x9B5BE0);
constexpr Color kDung = Color::Hex(0x7B5430);

// Packs the insect and its state into the one variant number; DrawInsectPose takes them apart with
// / 16 and % 16. A state value must stay below 16 or it would spill into the insect. For example,
// insect 3 with state 2 gives 50, and 50 / 16 = 3, 50 % 16 = 2.
constexpr int S(Bug bug, InsectPose state) { return static_cast<int>(bug) * 16 + static_cast<int>(state); }

// name, art, main colour, width, height, variant
const SpriteDef kRows[] = {
    {"Obstacle_Beetle_Start", Art::InsectPose, Color::Hex(0x5A3A26), 112, 112, S(Bug::RhinoBeetle, InsectPose::Appear)},
    {"Obstacle_Beetle_Hit", Art::InsectPose, Color::Hex(0x5A3A26), 112, 112, S(Bug::RhinoBeetle, InsectPose::Hit)},
    {"Obstacle_Beetle_Gone", Art::InsectPose, Color::Hex(0x5A3A26), 112, 112, S(Bug::RhinoBeetle, InsectPose::Gone)},
    {"Obstacle_Scorpion_Start", Art::InsectPose, Color::Hex(0xD3862F), 128, 128, S(Bug::Scorpion, InsectPose::Appear)},
    {"Obstacle_Scorpion_Hit", Art::InsectPose, Color::Hex(0xD3862F), 128, 128, S(Bug::Scorpion, InsectPose::Hit)},
    {"Obstacle_Scorpion_Gone", Art::InsectPose, Color::Hex(0xD3862F), 128, 128, S(Bug::Scorpion, InsectPose::Gone)},
    {"Obstacle_Ant_Carry", Art::InsectPose, kPotOrange, 112, 112, S(Bug::Ant, InsectPose::Carry)},
    {"Obstacle_Ant_Carry_purple", Art::InsectPose, kPotPurple, 112, 112, S(Bug::Ant, InsectPose::Carry)},
    {"Obstacle_Butterfly_Flap", Art::InsectPose, Color::Hex(0xFF8A3D), 144, 144, S(Bug::Butterfly, InsectPose::Flap)},
    {"Obstacle_Moth_Flap", Art::InsectPose, Color::Hex(0xA48A68), 144, 144, S(Bug::Moth, InsectPose::Flap)},
    {"Obstacle_Moth_Gone", Art::InsectPose, Color::Hex(0xA48A68), 144, 144, S(Bug::Moth, InsectPose::Gone)},
    {"Obstacle_Cicada_Appear", Art::InsectPose, Color::Hex(0x6E7A3C), 128, 128, S(Bug::Cicada, InsectPose::Appear)},
    {"Obstacle_Cicada_Gone", Art::InsectPose, Color::Hex(0x6E7A3C), 128, 128, S(Bug::Cicada, InsectPose::Gone)},
    {"Obstacle_Flybug_Appear", Art::InsectPose, Color::Hex(0x2FA37A), 112, 112, S(Bug::FlyBug, InsectPose::Appear)},
    {"Obstacle_Flybug_Gone", Art::InsectPose, Color::Hex(0x2FA37A), 112, 112, S(Bug::FlyBug, InsectPose::Gone)},
    {"Obstacle_DungBeetle_Appear", Art::InsectPose, Color::Hex(0x3C2E3E), 112, 112, S(Bug::DungBeetle, InsectPose::Appear)},
    {"Obstacle_DungBeetle_Throw", Art::InsectPose, Color::Hex(0x3C2E3E), 112, 112, S(Bug::DungBeetle, InsectPose::Throw)},
    {"Obstacle_DungBeetle_Gone", Art::InsectPose, Color::Hex(0x3C2E3E), 112, 112, S(Bug::DungBeetle, InsectPose::Gone)},
    {"Obstacle_StinkBug_Appear", Art::InsectPose, Color::Hex(0x7C9A3C), 112, 112, S(Bug::StinkBug, InsectPose::Appear)},
    {"Obstacle_StinkBug_Gone", Art::InsectPose, Color::Hex(0x7C9A3C), 112, 112, S(Bug::StinkBug, InsectPose::Gone)},
    {"Eff_Dung_Land", Art::DungSplash, kDung, 80, 80, 0},
    {"Eff_Dung_Out", Art::DungSplash, kDung, 96, 96, 1},
};

// Lets draw paint on a layer of its own, so that the shadow can be made from the finished outline
// of everything in it, then puts the shadow down first and the layer over it. The shadow's offset
// is in canvas pixels and does not grow with the picture; the blur does, from 2 at width 112 to 3
// at width 128.
void Shadowed(Canvas& canvas, const std::function<void(Canvas&)>& draw, float opacity = 0.35f) {
    Canvas layer(canvas.Width(), canvas.Height());
    draw(layer);
    Canvas shadow = layer.Silhouette(Color{0.12f, 0.06f, 0.02f, opacity});
    shadow.Blur(std::max(2, canvas.Width() / 40), 2);
    canvas.Composite(shadow, 2, 5);
    canvas.Composite(layer);
}

// The four glints have uneven distances and sizes so that they don't look like a regular frame.
// With reach 44 the first sits at (-44, -30.8).
void Sparkles(Pen& pen, float reach) {
    for (auto [p, r] : {std::pair{Vec2{-reach, -reach * 0.7f}, 7.0f}, std::pair{Vec2{reach * 0.9f, -reach * 0.8f}, 5.5f},
                        std::pair{Vec2{reach, reach * 0.6f}, 6.5f}, std::pair{Vec2{-reach * 0.8f, reach * 0.8f}, 5.0f}})
        Glint(pen, p, r, kGold);
}

// Three larger puffs lie low and two smaller ones high around the centre, at multiples of reach.
void Puffs(Pen& pen, float reach) {
    for (auto [p, r] : {std::pair{Vec2{-reach, reach * 0.55f}, 12.0f}, std::pair{Vec2{reach, reach * 0.5f}, 13.0f},
                        std::pair{Vec2{0, reach * 0.8f}, 11.0f}, std::pair{Vec2{-reach * 0.6f, -reach * 0.7f}, 9.0f},
                        std::pair{Vec2{reach * 0.7f, -reach * 0.6f}, 10.0f}}) {
        // The slightly larger disc underneath leaves a 1.5 unit rim around the pale puff.
        pen.Fill(Circle(p, r + 1.5f), Color::Hex(0xB8B2C8), FillStyle{0.7f});
        pen.Fill(Circle(p, r), Radial(p + Vec2{-3, -3}, r * 1.6f, {{0.0f, kWhite}, {1.0f, Color::Hex(0xDCD8E6)}}),
                 FillStyle{0.9f});
    }
}

// A pot seen from the front, in `colour`, its mouth at y = top.
void SmallPot(Pen& pen, Vec2 centre, float width, Color colour) {
    // The height follows from the width: 52 gives about 32. The rim below is 1.16 times as wide as
    // the body and reaches a little above its top edge, so the pot extends past centre.y - h / 2.
    const float h = width * 0.62f;
    Shape body = RoundRect({centre.x - width * 0.5f, centre.y - h * 0.5f, centre.x + width * 0.5f, centre.y + h * 0.5f},
                           width * 0.18f);
    pen.Part(body, colour, 2.0f);
    pen.Part(RoundRect({centre.x - width * 0.58f, centre.y - h * 0.62f, centre.x + width * 0.58f, centre.y - h * 0.38f},
                       width * 0.1f),
             Lighten(colour, 0.15f), 2.0f);
}

// Unpacks the insect and the state from the variant and composes the picture inside Shadowed, so
// glows, stars and puffs count towards the shadow too. Effects are drawn with frame, the insect
// with a child pen that moves, shrinks or turns it without affecting them.
void DrawInsectPose(Canvas& canvas, const SpriteDef& def) {
    const Bug bug = static_cast<Bug>(def.variant / 16);
    const InsectPose state = static_cast<InsectPose>(def.variant % 16);
    // Only the Carry state uses this colour, for the pot. DrawBug picks the insect's own colours,
    // so changing a row's colour does not recolour the insect in the other states.
    const Color colour = def.colour;
    Shadowed(canvas, [&](Canvas& layer) {
        Pen frame = Pen::Centred(layer, 112.0f);
        switch (state) {
            case InsectPose::Appear: {
                // The glow goes under the insect and the sparkles over it. They use frame, so the
                // insect's 0.86 scale does not pull them inwards.
                Glow(frame, {0, 0}, 50.0f, Color::Hex(0xFFF1A8), 0.7f);
                Pen pen = frame.Child({0, 4}, 0.86f);
                DrawBug(pen, bug);
                Sparkles(frame, 44.0f);
                break;
            }
            case InsectPose::Hit: {
                frame.Fill(Star({0, 0}, 54.0f, 30.0f, 9), Color::Hex(0xFFF6D0), FillStyle{0.9f});
                // Nine points are 40 degrees apart, so turning the inner star by 20 puts its
                // points between those of the outer one.
                frame.Fill(Star({0, 0}, 42.0f, 24.0f, 9, 20.0f), Color::Hex(0xFF9A52), FillStyle{0.55f});
                Pen pen = frame.Child({0, 0}, 0.92f, -8.0f);
                DrawBug(pen, bug);
                break;
            }
            case InsectPose::Gone: {
                // The insect is drawn opaque on its own canvas and faded as a whole. Fading its
                // parts one by one would let legs and body show through each other.
                Canvas bugLayer(layer.Width(), layer.Height());
                Pen ghost = Pen::Centred(bugLayer, 112.0f).Child({0, -6}, 0.8f, 12.0f);
                DrawBug(ghost, bug);
                layer.Composite(bugLayer, 0, 0, 0.55f);
                Puffs(frame, 38.0f);
                break;
            }
            case InsectPose::Flap: {
                // The wings in motion: a blurred wider copy behind the drawing,
                // and motion arcs beside it.
                Canvas wide(layer.Width(), layer.Height());
                Pen spread = Pen::Centred(wide, 112.0f).Child({0, 0}, 1.06f);
                DrawBug(spread, bug);
                wide.Blur(3, 2);
                layer.Composite(wide, 0, 0, 0.45f);
                // The sharp insect must stay smaller than the blurred one, or the blur would be
                // hidden. A wing tip at x = 48 lands at 43.2 here and at about 50.9 in the blurred
                // copy.
                Pen pen = frame.Child({0, 2}, 0.9f);
                DrawBug(pen, bug);
                // The left arc spans 120 to 240 degrees, around 180, and the right one -60 to 60,
                // around 0, so both bulge away from the insect.
                for (float side : {-1.0f, 1.0f})
                    frame.Fill(Arc({side * 44.0f, -4.0f}, 12.0f, side < 0 ? 120.0f : -60.0f, side < 0 ? 240.0f : 60.0f, 2.5f),
                               kWhite, FillStyle{0.8f});
                break;
            }
            case InsectPose::Throw: {
                Pen pen = frame.Child({-6, 6}, 0.82f, -18.0f);
                DrawBug(pen, bug);
                // Ball and trail are drawn with frame, so the insect's turn and scale leave them
                // in place.
                Shape ball = Circle({30, -34}, 13.0f);
                frame.Part(ball, kDung, 2.0f, 1.2f);
                // The dots trail off to the left and upwards from the ball's centre: -10 gives
                // (20, -39.5) and -26 gives (4, -48.3).
                for (float dx : {-10.0f, -18.0f, -26.0f})
                    frame.Fill(Circle({30 + dx, -34 + dx * 0.55f}, 2.0f), Darken(kDung, 0.2f), FillStyle{0.6f});
                break;
            }
            case InsectPose::Carry: {
                // The pot comes first so that the insect, shrunk and turned by 90 degrees below
                // it, overlaps its lower edge.
                SmallPot(frame, {0, -22}, 52.0f, colour);
                Pen pen = frame.Child({0, 22}, 0.62f, 90.0f);
                DrawBug(pen, bug);
                break;
            }
        }
    });
}

void DrawDungSplash(Canvas& canvas, const SpriteDef& def) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    // Variant 0 is the lump; every other value falls through to the splash.
    if (def.variant == 0) {
        // A lump of dung dropped on a bubble's top.
        Shape lump = SmoothUnion(Ellipse({0, -10}, {30, 18}),
                                 Union({Circle({-20, 2}, 12.0f), Circle({18, 0}, 13.0f), Circle({2, -26}, 11.0f)}), 8.0f);
        pen.Part(lump, def.colour, 3.0f, 1.2f);
        pen.Fill(Union({Capsule({-12, -12}, {-2, -16}, 1.4f), Capsule({8, -6}, {18, -10}, 1.4f)}), Color::Hex(0xE1C27A),
                 FillStyle{0.9f, 1.0f, Blend::Atop});
        for (Vec2 p : {Vec2{-30, 24}, Vec2{28, 26}, Vec2{0, 34}}) pen.Fill(Circle(p, 4.0f), def.colour, FillStyle{0.8f});
        return;
    }
    // The splash where a shot landed: blobs thrown out of a flat centre.
    pen.Fill(Ellipse({0, 0}, {24, 18}), def.colour, FillStyle{0.9f});
    for (int i = 0; i < 8; ++i) {
        // Eight directions 45 degrees apart, from 10 to 325; the 10 degree start keeps the streaks
        // off the axes. Each streak ends at 38 and its drop reaches 42 + 5 = 47, still inside the
        // half frame of 50.
        const float a = 45.0f * static_cast<float>(i) + 10.0f;
        const Vec2 d = Direction(a);
        pen.Fill(TaperedCapsule(d * 14.0f, d * 38.0f, 7.0f, 3.0f), def.colour, FillStyle{0.85f});
        pen.Fill(Circle(d * 42.0f, 5.0f), Darken(def.colour, 0.15f), FillStyle{0.85f});
    }
    pen.Highlight(Ellipse({-6, -6}, {10, 6}), 0.35f);
}

}  // namespace

// The table is static, so the returned view stays valid for the whole run.
std::span<const SpriteDef> InsectPoseSprites() { return kRows; }

// Returns false without touching the canvas when the art is of another kind, so a caller can tell
// whether the picture was drawn here.
bool DrawInsectPoseArt(Canvas& canvas, const SpriteDef& def) {
    switch (def.art) {
        case Art::InsectPose: DrawInsectPose(canvas, def); return true;
        case Art::DungSplash: DrawDungSplash(canvas, def); return true;
        default: return false;
    }
}

}  // namespace artgen
