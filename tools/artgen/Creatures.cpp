// Creatures in their sprites: insects with a soft shadow, insects small on a
// bubble, the goal bees, the queen, the bear beside the launcher and the
// three pets.
#include <cmath>
#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

// Draws into a layer, then puts the layer's blurred silhouette under it.
void WithShadow(Canvas& canvas, const std::function<void(Canvas&)>& draw, int dx, int dy, int blur, float opacity) {
    // The figure gets its own empty layer of the canvas's size, so its coordinates match. This
    // lets one silhouette cover the whole figure, and it confines Atop fills inside draw to the
    // figure instead of to whatever the canvas already holds.
    Canvas layer(canvas.Width(), canvas.Height());
    draw(layer);
    // The shadow's strength travels as the alpha of the colour, which Silhouette multiplies into
    // the layer's alpha. Overlapping parts therefore do not darken the shadow twice.
    Canvas shadow = layer.Silhouette(Color{0.12f, 0.06f, 0.02f, opacity});
    shadow.Blur(blur, 2);
    // The shadow must go down before the layer, or it would tint the figure. Rows run top to
    // bottom, so a positive dy moves it downwards.
    canvas.Composite(shadow, dx, dy);
    canvas.Composite(layer);
}

void BeeWings(Pen& pen) {
    // Each tuple holds a wing's centre, radii and angle. DrawBee calls this before the body, so
    // the torso hides the lower ends of the wings.
    for (auto [c, r, a] : {std::tuple{Vec2{10, -30}, Vec2{13, 19}, -22.0f}, std::tuple{Vec2{-3, -32}, Vec2{11, 18}, 18.0f}}) {
        Shape wing = Ellipse(c, r, a);
        pen.Fill(wing, Color::Hex(0xE8F8FF, 0.75f));
        pen.Fill(Outline(wing, 2.0f), Color::Hex(0x6A9CC0), FillStyle{0.8f});
        pen.Fill(Ellipse(c + Vec2{-3, -5}, r * 0.35f, a), kWhite, FillStyle{0.8f, 2.0f});
    }
}

void BeeBody(Pen& pen, Color body, float size) {
    Shape torso = Ellipse({10, 8}, Vec2{30, 24} * size);
    // The stinger is drawn before the torso, which reaches x = 40 at normal size and so covers the
    // stinger's base at 36.
    pen.Fill(Polygon({{36, 4}, {52, 10}, {36, 16}}), kInk);
    pen.Part(torso, body, 2.6f);
    // The stripes are taller than the torso on purpose: 28 units against 24, or 25.44 at size
    // 1.06. Intersect then trims them to its curve, so they still reach the edge for the bigger
    // bee. Only the torso scales with size; the other parts stay where they are.
    std::vector<Shape> stripes = {Ellipse({2, 8}, {4.5f, 28}), Ellipse({17, 8}, {4.5f, 28}), Ellipse({31, 8}, {3.5f, 22})};
    pen.Fill(Intersect(Union(std::move(stripes)), torso), Color::Hex(0x3A2A1A), FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Highlight(Ellipse({6, -6}, {14, 5}, -5.0f), 0.5f, 2.0f);
    for (float x : {-2.0f, 10.0f, 22.0f}) pen.Fill(Capsule({x, 28}, {x - 3, 36}, 1.8f), kInk);
}

void BeeHead(Pen& pen, Color skin) {
    // The antennae start inside the head circle, about 15 and 16 units from its centre against a
    // radius of 20. Drawing the head afterwards hides their roots.
    pen.Fill(Union(Curve({-28, -16}, {-34, -30}, {-42, -34}, 1.4f, 1.1f), Curve({-20, -18}, {-22, -32}, {-28, -38}, 1.4f, 1.1f)), kInk);
    pen.Fill(Union(Circle({-42, -34}, 3.0f), Circle({-28, -38}, 3.0f)), kInk);
    pen.Part(Circle({-22, -2}, 20.0f), skin, 2.6f);
    CartoonEye(pen, {-29, -6}, 6.5f, {-0.5f, 0.0f});
    CartoonEye(pen, {-15, -6}, 5.8f, {-0.5f, 0.0f});
    pen.Fill(Arc({-24, 4}, 5.5f, 205.0f, 335.0f, 2.0f), kInk);
    pen.Fill(Ellipse({-33, 5}, {4, 2.5f}), Color::Hex(0xFF7B8A), FillStyle{0.6f, 2.0f});
}

}  // namespace

void DrawBee(Pen& pen, Bug bug) {
    // A bug that is neither Workbee nor Generalbee gets the last colour, normal size and no
    // accessories.
    Color body = bug == Bug::Workbee ? Color::Hex(0xF5A623) : (bug == Bug::Generalbee ? Color::Hex(0xFFB300) : Color::Hex(0xFFCF2E));
    float size = bug == Bug::Generalbee ? 1.06f : 1.0f;
    BeeWings(pen);
    BeeBody(pen, body, size);
    BeeHead(pen, Lighten(body, 0.12f));
    if (bug == Bug::Workbee) {
        // A worker's hard hat.
        Shape hat = Intersect(Circle({-22, -6}, 21.0f), Rect(Box{-50, -40, 10, -12}));
        // The dome is a circle one unit larger than the head and four units higher, cut off at y =
        // -12. Joining it with the brim before drawing makes Part treat both as one shape.
        pen.Part(Union(hat, Capsule({-46, -13}, {-4, -13}, 2.8f)), Color::Hex(0xFFE04D), 2.2f);
        pen.Fill(Capsule({-22, -26}, {-22, -14}, 2.0f), Color::Hex(0xE0A800));
    }
    if (bug == Bug::Generalbee) {
        // An officer's cap with a star, and a medal.
        Shape cap = Union(Ellipse({-22, -22}, {19, 8}), Capsule({-40, -17}, {-8, -17}, 3.0f));
        pen.Part(cap, Color::Hex(0xC62E3A), 2.2f);
        pen.Fill(Star({-22, -23}, 5.0f, 2.2f, 5), kGold);
        // The two curves of the moustache meet at (-22, 8), and their width arguments are swapped
        // so that the halves mirror each other.
        pen.Fill(Union(Curve({-30, 8}, {-26, 11}, {-22, 8}, 1.6f, 1.0f), Curve({-22, 8}, {-18, 11}, {-14, 8}, 1.0f, 1.6f)), Color::Hex(0x5A3A20));
        // The ribbon comes before the medal, whose top edge at y = 20.5 covers the ribbon's tip at
        // 22.
        pen.Fill(Polygon({{8, 14}, {14, 14}, {11, 22}}), Color::Hex(0x3F7CD8));
        pen.Part(Circle({11, 25}, 4.5f), kGold, 1.5f);
    }
}

namespace {

void DrawQueen(Canvas& canvas) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Color gold = Color::Hex(0xFFC21F);
    Color royal = Color::Hex(0x7B3FA8);
    // Multiplying both x and the angle by s mirrors a wing across the centre line: the upper one
    // sits at (26, -18) turned by 35, and at (-26, -18) turned by -35. The figure is painted from
    // back to front, so the order of the parts below decides what hides what.
    for (float s : {-1.0f, 1.0f}) {
        for (auto [c, r, a] : {std::tuple{Vec2{26, -18}, Vec2{17, 25}, 35.0f}, std::tuple{Vec2{24, 8}, Vec2{12, 17}, 60.0f}}) {
            Shape wing = Ellipse({s * c.x, c.y}, r, s * a);
            pen.Fill(wing, Color::Hex(0xF3E6FF, 0.7f));
            pen.Fill(Outline(wing, 2.0f), Color::Hex(0x9A7CC0), FillStyle{0.8f});
        }
    }
    Shape abdomen = Ellipse({0, 24}, {21, 27});
    pen.Part(abdomen, gold, 2.6f);
    // The bands are 30 units wide to each side while the abdomen is 21, so Intersect cuts them to
    // its outline.
    pen.Fill(Intersect(Union({Ellipse({0, 18}, {30, 3.5f}), Ellipse({0, 29}, {30, 3.5f}), Ellipse({0, 40}, {30, 3.0f})}), abdomen), royal,
             FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(Polygon({{-4, 49}, {4, 49}, {0, 56}}), kInk);
    // Arms and sceptre.
    pen.Part(Union(Capsule({12, -2}, {24, 10}, 4.0f), Capsule({-12, -2}, {-22, 12}, 4.0f)), royal, 2.0f);
    // The shaft is drawn after the arm and before the hand. At y = 10 it passes x = 28, within the
    // hand's circle around (26, 10), so the hand appears to grip it.
    pen.Part(Capsule({27, 20}, {32, -30}, 2.0f), kGold, 1.6f);
    pen.Part(Star({32, -34}, 7.0f, 3.0f, 5), Color::Hex(0xFF6FB5), 1.6f);
    pen.Part(Circle({26, 10}, 4.5f), gold, 1.8f);
    // Ermine collar.
    pen.Part(Ellipse({0, -4}, {17, 12}), royal, 2.4f);
    // Four overlapping circles are joined into one scalloped shape; drawn separately, they would
    // show edges where they cross.
    Shape collar = Union({Circle({-12, -10}, 6.0f), Circle({-4, -8}, 6.0f), Circle({4, -8}, 6.0f), Circle({12, -10}, 6.0f)});
    pen.Part(collar, Color::Hex(0xFFF8F0), 2.0f);
    for (float x : {-10.0f, 2.0f, 10.0f}) pen.Fill(Capsule({x, -10}, {x, -7}, 1.0f), kInk);
    Shape head = Circle({0, -24}, 15.0f);
    pen.Part(head, Lighten(gold, 0.15f), 2.4f);
    // Unlike the bee's, these antennae are drawn over the head. Their roots at y = -37 are hidden
    // later by the crown, so the crown has to stay after them.
    pen.Fill(Union(Curve({-5, -37}, {-9, -46}, {-15, -48}, 1.2f, 0.9f), Curve({5, -37}, {9, -46}, {15, -48}, 1.2f, 0.9f)), kInk);
    pen.Fill(Union(Heart({-15, -48}, 5.0f), Heart({15, -48}, 5.0f)), Color::Hex(0xFF6FB5));
    for (float s : {-1.0f, 1.0f}) {
        CartoonEye(pen, {s * 6, -24}, 4.6f, {0, 0.1f}, Color::Hex(0x5A2C7A));
        pen.Fill(Union({Capsule({s * 8, -29}, {s * 11, -31.5f}, 0.7f), Capsule({s * 6, -29.5f}, {s * 7.5f, -32.5f}, 0.7f)}), kInk);
    }
    pen.Fill(Arc({0, -18}, 3.5f, 205.0f, 335.0f, 1.6f), Color::Hex(0xB0304A));
    pen.Fill(Union(Ellipse({-10, -17}, {3, 2}), Ellipse({10, -17}, {3, 2})), Color::Hex(0xFF7B8A), FillStyle{0.6f, 2.0f});
    // The three peaks of this outline are repeated as jewel positions in the loop below; move both
    // together.
    Shape crown = Polygon({{-11, -34}, {-13, -46}, {-6, -40}, {0, -49}, {6, -40}, {13, -46}, {11, -34}});
    pen.Part(crown, kGold, 1.8f);
    for (Vec2 p : {Vec2{-13, -46}, Vec2{0, -49}, Vec2{13, -46}}) pen.Fill(Circle(p, 2.0f), Color::Hex(0xE8453C));
    pen.Fill(Circle({0, -37}, 2.2f), Color::Hex(0x3FA9F5));
}

void DrawBear(Canvas& canvas, BearMood mood) {
    // Frame 100 units across the width; the feet stand on the bottom edge.
    float unitsAcross = 100.0f;
    // The origin is placed so that y = 55 falls on the bottom edge, where the feet end (48 + 7).
    // For a canvas of 200 by 300 the scale is 2 and the origin's y is 300 - 110 = 190. The scale
    // depends on the width alone, so a taller canvas just adds room above the head.
    Pen pen(canvas, Similarity{{canvas.Centre().x, static_cast<float>(canvas.Height()) - 55.0f * canvas.Width() / unitsAcross},
                               canvas.Width() / unitsAcross, 0.0f});
    Color fur = Color::Hex(0xA0683A);
    Color light = Color::Hex(0xF3D9B1);
    Color ink = InkFor(fur);
    // Feet.
    for (float s : {-1.0f, 1.0f}) {
        pen.Part(Ellipse({s * 14, 48}, {12, 7}), Darken(fur, 0.1f), 2.4f);
        pen.Fill(Ellipse({s * 14, 48}, {6, 3.5f}), light, FillStyle{0.9f});
    }
    // Arms behind the body for the calm poses.
    auto arm = [&](float s, Vec2 hand) {
        // The shoulder is mirrored by s, but the hand is given in final coordinates, so a caller
        // passes a negative x for the left hand.
        pen.Part(Capsule({s * 22, 12}, hand, 7.5f), fur, 2.4f);
        pen.Fill(Circle(hand, 4.0f), light, FillStyle{0.8f});
    };
    bool armsUp = mood == BearMood::Success;
    Shape body = Ellipse({0, 26}, {29, 26});
    // These arms go in before the body, which then overlaps the shoulders. Worried and Success are
    // left out because their arms are drawn further down, over the body.
    if (!armsUp && mood != BearMood::Worried) {
        Vec2 right = mood == BearMood::Throw ? Vec2{36, -22} : (mood == BearMood::Fail ? Vec2{25, 38} : Vec2{33, 32});
        Vec2 left = mood == BearMood::Fail ? Vec2{-25, 38} : Vec2{-33, 32};
        arm(1.0f, right);
        arm(-1.0f, left);
        if (mood == BearMood::Throw) GlossyBall(pen, {38, -30}, 8.0f, kRed);
    }
    pen.Part(body, fur, 2.4f);
    // Atop leaves alpha untouched and colours just what has been painted already, so the belly and
    // the clothes cannot widen the figure.
    pen.Fill(Ellipse({0, 30}, {18, 17}), light, FillStyle{1.0f, 1.0f, Blend::Atop});
    // Overalls with a honey pocket.
    Shape overalls = Intersect(Ellipse({0, 26}, {29, 26}), Rect(Box{-40, 22, 40, 60}));
    // The overalls repeat the body's ellipse, cut off above y = 22. If the body changes size, that
    // ellipse has to change with it.
    pen.Fill(overalls, Color::Hex(0x3F7CD8), FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(Union(Capsule({-12, 22}, {-16, 6}, 2.5f), Capsule({12, 22}, {16, 6}, 2.5f)), Color::Hex(0x3F7CD8), FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Fill(Union(Circle({-14, 22}, 2.2f), Circle({14, 22}, 2.2f)), kGold, FillStyle{1.0f, 1.0f, Blend::Atop});
    pen.Part(Grow(RegularPolygon({0, 34}, 7.0f, 6), 1.0f), kHoney, 1.8f);
    // The worried paws meet at x = -6 and 6 in front of the belly, so they must follow the
    // overalls and the pocket.
    if (mood == BearMood::Worried) {
        for (float s : {-1.0f, 1.0f}) {
            pen.Part(Capsule({s * 24, 12}, {s * 6, 22}, 7.0f), fur, 2.4f);
            pen.Fill(Circle({s * 6, 22}, 4.0f), light, FillStyle{0.8f});
        }
    }
    // The raised arms are drawn after the body but before the head, so the head stays in front
    // wherever they touch.
    if (armsUp) {
        for (float s : {-1.0f, 1.0f}) {
            pen.Part(Capsule({s * 22, 10}, {s * 36, -18}, 7.5f), fur, 2.4f);
            pen.Fill(Circle({s * 36, -18}, 4.0f), light, FillStyle{0.8f});
        }
    }
    // Head.
    for (float s : {-1.0f, 1.0f}) {
        pen.Part(Circle({s * 21, -43}, 9.5f), fur, 2.4f);
        pen.Fill(Circle({s * 21, -43}, 5.0f), Color::Hex(0xE8A98C));
    }
    pen.Part(Circle({0, -22}, 27.0f), fur, 2.4f);
    pen.Fill(Ellipse({0, -12}, {13.5f, 10}), light);
    pen.Fill(Ellipse({0, -17}, {5.5f, 4}), kInk);
    pen.Fill(Ellipse({-1.5f, -18.5f}, {2, 1.2f}), kWhite, FillStyle{0.8f});
    pen.Fill(Union(Ellipse({-18, -14}, {4.5f, 3}), Ellipse({18, -14}, {4.5f, 3})), Color::Hex(0xFF7B8A), FillStyle{0.55f, 2.0f});
    switch (mood) {
        case BearMood::Success:
            for (float s : {-1.0f, 1.0f}) pen.Fill(Arc({s * 10, -26}, 4.0f, 20.0f, 160.0f, 2.4f), kInk);
            // Cutting the circle at y = -10 keeps its lower part, which gives an open mouth with a
            // nearly flat top.
            pen.Part(Intersect(Circle({0, -9}, 6.5f), Rect(Box{-8, -10, 8, 0})), Color::Hex(0x9E2B2B), 1.6f);
            pen.Fill(Ellipse({0, -4.5f}, {3.5f, 2}), Color::Hex(0xFF8E8E));
            break;
        case BearMood::Fail:
            for (float s : {-1.0f, 1.0f}) {
                pen.Fill(Ellipse({s * 10, -25}, {3.2f, 3.8f}), kInk);
                // The brow's inner end at y = -33 is higher than its outer end at -31, since y
                // grows downwards; this gives the sad slant. The worried brows tilt the other way,
                // from -34 to -35.
                pen.Fill(Capsule({s * 6, -33}, {s * 14, -31}, 1.3f), ink);
            }
            // The angles 30 to 150 turn the mouth over compared with the 210 to 330 of the calm
            // face.
            pen.Fill(Arc({0, -4}, 5.0f, 30.0f, 150.0f, 2.2f), kInk);
            // A circle and a triangle that starts at its centre line are joined into one drop with
            // the tip upwards.
            pen.Part(Union(Circle({13, -15}, 2.6f), Polygon({{11, -15}, {15, -15}, {13, -20}})), Color::Hex(0x8FD8FF), 1.0f);
            break;
        case BearMood::Worried:
            for (float s : {-1.0f, 1.0f}) {
                pen.Fill(Ellipse({s * 10, -26}, {3.4f, 4.2f}), kInk);
                // The offset of -1 is outside the mirroring, so the glints lie at x = -11 and 9,
                // to the left of both pupils. Mirroring it would make the light seem to come from
                // two sides.
                pen.Fill(Circle({s * 10 - 1, -27.5f}, 1.2f), kWhite);
                pen.Fill(Capsule({s * 6, -34}, {s * 14, -35}, 1.2f), ink);
            }
            pen.Fill(Polyline({{-5, -6}, {-2, -8}, {1, -6}, {4, -8}, {6, -6}}, 1.1f), kInk);
            pen.Part(Union(Circle({24, -34}, 3.0f), Polygon({{21.5f, -34}, {26.5f, -34}, {24, -41}})), Color::Hex(0x8FD8FF), 1.0f);
            break;
        // Throw and any other mood value share this calm face, so an unlisted variant still gets a
        // complete bear.
        default:
            for (float s : {-1.0f, 1.0f}) {
                pen.Fill(Ellipse({s * 10, -26}, {3.4f, 4.2f}), kInk);
                pen.Fill(Circle({s * 10 - 1, -27.5f}, 1.3f), kWhite);
            }
            pen.Fill(Arc({0, -12}, 6.0f, 210.0f, 330.0f, 2.0f), kInk);
            break;
    }
    pen.Highlight(Ellipse({-12, -38}, {8, 4}, 20.0f), 0.35f, 2.0f);
}

Pen StandingPen(Canvas& canvas, float bottomUnits) {
    // One unit is a hundredth of the width, and bottomUnits is the y that falls on the bottom
    // edge. With a canvas of 200 by 240 and bottomUnits 58, the scale is 2 and the origin lies at
    // y = 240 - 116 = 124. A larger bottomUnits moves the whole figure up.
    float scale = static_cast<float>(canvas.Width()) / 100.0f;
    return Pen(canvas, Similarity{{canvas.Centre().x, static_cast<float>(canvas.Height()) - bottomUnits * scale}, scale, 0.0f});
}

void DrawKangaroo(Canvas& canvas) {
    Pen pen = StandingPen(canvas, 58.0f);
    Color fur = Color::Hex(0xD08C4A);
    Color light = Color::Hex(0xF4D7A8);
    // The tail is drawn first so that the legs and body cover where it joins.
    pen.Part(Curve({16, 40}, {46, 54}, {46, 14}, 9.0f, 3.0f), Darken(fur, 0.05f), 2.4f);
    for (float s : {-1.0f, 1.0f}) {
        pen.Part(Ellipse({s * 16, 54}, {15, 4.5f}), Darken(fur, 0.15f), 2.2f);
        pen.Part(Ellipse({s * 14, 38}, {12, 16}, s * 10.0f), fur, 2.4f);
    }
    pen.Part(Ellipse({0, 22}, {22, 30}), fur, 2.4f);
    pen.Fill(Ellipse({0, 28}, {15, 18}), light, FillStyle{1.0f, 1.0f, Blend::Atop});
    // The pouch, with a bubble ready to throw.
    GlossyBall(pen, {0, 22}, 8.0f, kGreen);
    // The pouch is cut off above y = 24 and drawn over the ball, which spans 14 to 30. The upper
    // part of the ball stays visible, so it seems to sit inside.
    pen.Part(Intersect(Ellipse({0, 30}, {13, 12}), Rect(Box{-20, 24, 20, 50})), Lighten(light, 0.1f), 2.0f);
    for (float s : {-1.0f, 1.0f}) pen.Part(Capsule({s * 14, 4}, {s * 16, 16}, 4.2f), fur, 2.2f);
    for (float s : {-1.0f, 1.0f}) {
        // The ears reach down to about y = -27 while the head starts at -31, so drawing the head
        // afterwards hides their bases.
        pen.Part(Ellipse({s * 11, -42}, {5.5f, 15}, s * -12.0f), fur, 2.4f);
        pen.Fill(Ellipse({s * 11, -41}, {2.6f, 10}, s * -12.0f), Color::Hex(0xF2A7A0));
    }
    pen.Part(Ellipse({0, -16}, {17, 15}), fur, 2.4f);
    pen.Fill(Ellipse({0, -9}, {9, 7}), light);
    pen.Fill(Ellipse({0, -12}, {3.5f, 2.5f}), kInk);
    for (float s : {-1.0f, 1.0f}) {
        CartoonEye(pen, {s * 7, -19}, 4.6f, {0, 0.1f});
        pen.Fill(Union(Capsule({s * 9.5f, -23.5f}, {s * 12.5f, -25.5f}, 0.7f), Capsule({s * 7.5f, -24.5f}, {s * 9, -27.5f}, 0.7f)), kInk);
    }
    pen.Fill(Arc({0, -9}, 3.5f, 210.0f, 330.0f, 1.4f), kInk);
    pen.Fill(Union(Ellipse({-12, -10}, {3, 2}), Ellipse({12, -10}, {3, 2})), Color::Hex(0xFF7B8A), FillStyle{0.6f, 2.0f});
    // A flower behind the ear.
    for (int i = 0; i < 5; ++i) pen.Fill(Circle(Vec2{14, -30} + Direction(90.0f + 72.0f * static_cast<float>(i)) * 3.2f, 2.6f), Color::Hex(0xFF8FC7));
    pen.Fill(Circle({14, -30}, 2.0f), kGold);
}

void DrawTurtle(Canvas& canvas) {
    Pen pen = StandingPen(canvas, 40.0f);
    Color skin = Color::Hex(0x9CCB5A);
    Color shell = Color::Hex(0x5E9B3C);
    for (Vec2 p : {Vec2{-24, 30}, Vec2{24, 30}, Vec2{-10, 34}, Vec2{32, 26}}) pen.Part(Ellipse(p, {8, 7}), skin, 2.2f);
    pen.Part(Polygon({{36, 18}, {46, 22}, {36, 26}}), skin, 2.0f);
    // The ellipse would reach down to y = 46; the box cuts it at 26 to make a flat-bottomed dome.
    // The other sides of the box lie outside the ellipse and cut nothing.
    Shape dome = Intersect(Ellipse({4, 16}, {38, 30}), Rect(Box{-40, -20, 50, 26}));
    pen.Part(dome, shell, 2.6f);
    std::vector<Shape> plates;
    plates.push_back(Outline(Grow(RegularPolygon({4, 4}, 9.0f, 6, 30.0f), 1.0f), 2.2f));
    for (int i = 0; i < 6; ++i) {
        // Six more plates surround the middle one at (4, 4), at angles 30, 90 and so on up to 330.
        Vec2 c = Vec2{4, 4} + Direction(30.0f + 60.0f * static_cast<float>(i)) * 19.0f;
        plates.push_back(Outline(Grow(RegularPolygon(c, 9.0f, 6, 30.0f), 1.0f), 2.2f));
    }
    // Joining the plates first means a pixel is painted once. Separate fills at opacity 0.8 would
    // darken the places where outlines overlap. Intersect drops the parts of the outer plates that
    // leave the dome.
    pen.Fill(Intersect(Union(std::move(plates)), dome), Darken(shell, 0.35f), FillStyle{0.8f, 1.0f, Blend::Atop});
    pen.Highlight(Ellipse({-8, -6}, {12, 5}, 15.0f), 0.4f, 2.0f);
    // The rim runs along the cut edge at y = 26 and spans x = -34 to 42, exactly the width of the
    // dome's ellipse.
    pen.Part(Capsule({-34, 26}, {42, 26}, 4.5f), Color::Hex(0xD6DF7A), 2.2f);
    // Head peeking out, with a little cap.
    pen.Part(Capsule({-30, 14}, {-38, 2}, 8.0f), skin, 2.4f);
    pen.Part(Circle({-40, -4}, 15.0f), skin, 2.4f);
    // The cap is a slightly larger circle set two units above the head's centre, kept down to y =
    // -10 so that the face stays free.
    pen.Part(Intersect(Circle({-40, -6}, 15.5f), Rect(Box{-60, -30, -20, -10})), Color::Hex(0x3F7CD8), 2.0f);
    pen.Fill(Capsule({-54, -10}, {-44, -10}, 2.2f), Color::Hex(0x2F5FB0));
    CartoonEye(pen, {-46, -3}, 4.6f, {-0.3f, 0.1f});
    CartoonEye(pen, {-35, -3}, 4.3f, {-0.3f, 0.1f});
    pen.Fill(Arc({-42, 4}, 4.0f, 210.0f, 330.0f, 1.6f), Darken(skin, 0.6f));
    pen.Fill(Ellipse({-50, 4}, {3, 2}), Color::Hex(0xFF7B8A), FillStyle{0.6f, 2.0f});
}

void DrawOwl(Canvas& canvas) {
    Pen pen = StandingPen(canvas, 58.0f);
    Color feathers = Color::Hex(0x9C7A66);
    Color light = Color::Hex(0xF1E2C8);
    for (float s : {-1.0f, 1.0f}) {
        // Tufts and wings come before the body, which overlaps their inner ends.
        pen.Part(Polygon({{s * 26, -32}, {s * 32, -52}, {s * 12, -36}}), Darken(feathers, 0.1f), 2.4f);
    }
    for (float s : {-1.0f, 1.0f}) pen.Part(Ellipse({s * 32, 12}, {12, 27}, s * 12.0f), Darken(feathers, 0.12f), 2.4f);
    Shape body = Ellipse({0, 6}, {34, 46});
    pen.Part(body, feathers, 2.6f);
    Shape belly = Ellipse({0, 22}, {22, 26});
    pen.Fill(belly, light, FillStyle{1.0f, 1.0f, Blend::Atop});
    std::vector<Shape> chevrons;
    for (int row = 0; row < 3; ++row) {
        for (int col = -1; col <= 1; ++col) {
            // The odd row is shifted by half a step: rows 0 and 2 have x = -10, 0, 10, and row 1
            // has -5, 5, 15. The rows lie at y = 16, 25 and 34.
            Vec2 c{static_cast<float>(col) * 10.0f + (row % 2 ? 5.0f : 0.0f), 16.0f + 9.0f * static_cast<float>(row)};
            chevrons.push_back(Arc(c, 4.0f, 200.0f, 340.0f, 1.6f));
        }
    }
    pen.Fill(Intersect(Union(std::move(chevrons)), belly), Darken(feathers, 0.1f), FillStyle{0.7f, 1.0f, Blend::Atop});
    pen.Fill(Union(Circle({-12, -14}, 15.0f), Circle({12, -14}, 15.0f)), Color::Hex(0xEAD8C4), FillStyle{1.0f, 1.0f, Blend::Atop});
    for (float s : {-1.0f, 1.0f}) {
        pen.Part(Circle({s * 12, -14}, 10.5f), Color::Hex(0xF5A623), 1.8f);
        CartoonEye(pen, {s * 12, -14}, 7.8f, {0, 0.1f});
    }
    pen.Part(Polygon({{-5, -4}, {5, -4}, {0, 6}}), Color::Hex(0xF2B233), 1.6f);
    for (float s : {-1.0f, 1.0f}) {
        // The toes spread as they go down, because dx is multiplied by 1.4 at the lower end: -3
        // becomes -4.2. They start at y = 50, inside the body, so no gap shows.
        for (float dx : {-3.0f, 0.0f, 3.0f}) pen.Fill(Capsule({s * 10 + dx, 50}, {s * 10 + dx * 1.4f, 55}, 1.6f), Color::Hex(0xF2A33A));
    }
    // A feather tucked behind the tuft: Sophia's feather ball.
    pen.Fill(Ellipse({22, -40}, {3.5f, 10}, -30.0f), Color::Hex(0x8ED8F8));
    pen.Fill(Capsule({19, -34}, {26, -46}, 0.8f), Color::Hex(0x2D6A8C));
}

void DrawRowBug(Canvas& canvas) {
    // The row bug: a stick insect lying across a whole row, head to the right.
    Color body = Color::Hex(0x8E7F3E);
    Color ink = InkFor(body);
    float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    // This pen works in canvas pixels from the top-left corner, so the shapes are sized from w and
    // h. The body's thickness follows the height while its length follows the width. For 400 by
    // 40, y is 20, t is 6 and the legs start at x = 80, 180 and 280.
    Pen pen(canvas, Similarity{{0, 0}, 1.0f, 0.0f});
    float y = h * 0.5f;
    float t = h * 0.15f;
    std::vector<Shape> legs;
    for (float fx : {0.2f, 0.45f, 0.7f}) {
        float x = w * fx;
        for (float s : {-1.0f, 1.0f}) {
            // The knee lies ahead of the hip and the foot behind it, with s mirroring the leg
            // across the body. The foot ends 0.46 h from the middle, just inside the half height
            // of 0.5 h.
            legs.push_back(Polyline({{x, y}, {x + h * 0.22f, y + s * h * 0.3f}, {x - h * 0.12f, y + s * h * 0.46f}}, t * 0.2f));
        }
    }
    pen.Fill(Union(std::move(legs)), ink);
    // The feelers start 0.25 h from the right edge, beneath the head, which reaches to 0.09 h from
    // it and is drawn later.
    pen.Fill(Union(Curve({w - h * 0.25f, y - t * 0.6f}, {w - h * 0.05f, y - h * 0.3f}, {w - 2, y - h * 0.42f}, t * 0.2f, t * 0.12f),
                   Curve({w - h * 0.25f, y + t * 0.6f}, {w - h * 0.05f, y + h * 0.3f}, {w - 2, y + h * 0.42f}, t * 0.2f, t * 0.12f)),
             ink);
    // A thin rod over the full length and a thicker one from 38 to 78 percent of the width form a
    // single outline.
    Shape stick = Union({Capsule({h * 0.2f, y}, {w - h * 0.3f, y}, t * 0.75f), Capsule({w * 0.38f, y}, {w * 0.78f, y}, t)});
    pen.Part(stick, body, 2.0f);
    std::vector<Shape> joints;
    for (int i = 1; i < 9; ++i) joints.push_back(Capsule({w * 0.1f * static_cast<float>(i), y - t}, {w * 0.1f * static_cast<float>(i), y + t}, 1.2f));
    // The joint lines are as tall as the thick section, so Intersect has to shorten them on the
    // thin ends, where the radius is 0.75 t.
    pen.Fill(Intersect(Union(std::move(joints)), stick), Darken(body, 0.35f), FillStyle{0.6f, 1.0f, Blend::Atop});
    pen.Highlight(Capsule({w * 0.4f, y - t * 0.4f}, {w * 0.76f, y - t * 0.4f}, t * 0.25f), 0.45f);
    Vec2 head{w - h * 0.36f, y};
    pen.Part(Ellipse(head, {t * 1.8f, t * 1.55f}), body, 2.0f);
    CartoonEye(pen, head + Vec2{t * 0.45f, -t * 0.62f}, t * 0.62f, {0.5f, 0.0f});
    CartoonEye(pen, head + Vec2{t * 0.45f, t * 0.62f}, t * 0.62f, {0.5f, 0.0f});
    pen.Fill(Arc(head + Vec2{t * 0.9f, 0}, t * 0.45f, 300.0f, 60.0f, 2.0f), kInk);
}

}  // namespace

bool DrawCreatureArt(Canvas& canvas, const SpriteDef& def) {
    // The meaning of variant depends on the art: here it is read as a bug, while the bear case
    // reads the same number as a mood. The value of bug matters just for the insect and bee cases.
    Bug bug = static_cast<Bug>(def.variant);
    switch (def.art) {
        case Art::Insect:
            // The long drawing needs a sprite more than twice as wide as it is high: 201 by 100
            // qualifies, 200 by 100 does not. Otherwise the stick bug goes through DrawBug like
            // the other insects.
            if (bug == Bug::StickBug && def.width > def.height * 2) {
                WithShadow(canvas, [](Canvas& layer) { DrawRowBug(layer); }, 2, 4, 3, 0.35f);
                return true;
            }
            WithShadow(canvas, [bug](Canvas& layer) {
                Pen pen = Pen::Centred(layer, 112.0f);
                DrawBug(pen, bug);
            }, 2, 5, std::max(2, def.width / 40), 0.35f);
            return true;
        case Art::InsectOnBall:
            WithShadow(canvas, [bug](Canvas& layer) {
                Pen ball = Pen::Centred(layer, 100.0f);
                // The bubble itself is not painted here; the first pen just supplies the frame.
                // The insect is drawn at 84 percent, two units lower, and the stick bug is also
                // turned by -40 degrees.
                Pen pen = ball.Child({0, 2}, 0.84f, bug == Bug::StickBug ? -40.0f : 0.0f);
                DrawBug(pen, bug);
            }, 1, 2, 2, 0.45f);
            return true;
        case Art::Bee:
            WithShadow(canvas, [bug](Canvas& layer) {
                Pen pen = Pen::Centred(layer, 108.0f);
                DrawBee(pen, bug);
            }, 1, 3, 2, 0.3f);
            return true;
        case Art::Queen:
            WithShadow(canvas, [](Canvas& layer) { DrawQueen(layer); }, 2, 5, 4, 0.3f);
            return true;
        // The bear and the pets are painted straight onto the canvas without a shadow layer. Their
        // Atop fills therefore also colour anything already there, so these drawings expect an
        // empty canvas.
        case Art::Bear: DrawBear(canvas, static_cast<BearMood>(def.variant)); return true;
        case Art::Kangaroo: DrawKangaroo(canvas); return true;
        case Art::Turtle: DrawTurtle(canvas); return true;
        case Art::Owl: DrawOwl(canvas); return true;
        // An art that is not handled here leaves the canvas untouched and reports false.
        default: return false;
    }
}

}  // namespace artgen
