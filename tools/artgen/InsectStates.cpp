// The insects' state pictures: count badges of the riders, a swatted
// insect seeing stars, the splat of a swat, the spider's thread, the
// shards of a broken crystal or ice overlay and the row bug's hop arrow.
#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Kit.h"

namespace artgen {
namespace {

using namespace palette;

// A round badge in `colour` with the digit in white.
void CountBadgeArt(Canvas& canvas, const SpriteDef& def) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    pen.Shadow(Circle({0, 0}, 40), {2, 4}, 4, 0.35f);
    pen.Part(Circle({0, 0}, 40), def.colour, 6.0f);
    pen.Highlight(Ellipse({-12, -18}, {16, 9}, -25.0f), 0.5f, 2.0f);
    const char digit[2] = {static_cast<char>('0' + def.variant % 10), 0};
    BadgeText(pen, digit, {0, 2}, 44.0f, Darken(def.colour, 0.45f));
}

// The insect upside down, dazed, with little stars circling above it.
void DizzyInsectArt(Canvas& canvas, const SpriteDef& def) {
    Canvas layer(canvas.Width(), canvas.Height());
    {
        Pen base = Pen::Centred(layer, 112.0f);
        Pen pen = base.Child({0, 6}, 0.82f, 160.0f);
        DrawBug(pen, static_cast<Bug>(def.variant));
    }
    Canvas faded = layer.Silhouette(Color{0.15f, 0.1f, 0.1f, 0.25f});
    canvas.Composite(layer);
    canvas.Composite(faded);
    Pen pen = Pen::Centred(canvas, 112.0f);
    pen.Fill(Ellipse({0, -36}, {30, 9}), Color::Hex(0xFFE27A, 0.55f), FillStyle{1.0f, 2.0f});
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.094f + 0.4f;
        const Vec2 c{30.0f * std::cos(a), -36.0f + 9.0f * std::sin(a)};
        pen.Outlined(Star(c, 9.0f, 4.0f, 5, static_cast<float>(i) * 20.0f), Solid(kGold), InkFor(kGold), 2.0f);
    }
}

// A swat: a jagged white flash with a yellow rim and flying specks.
void SwatSplatArt(Canvas& canvas, const SpriteDef& def) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Glow(pen, {0, 0}, 44.0f, def.colour, 0.6f);
    pen.Outlined(Star({0, 0}, 40.0f, 18.0f, 9, 8.0f), Solid(kWhite), def.colour, 5.0f);
    pen.Fill(Star({0, 0}, 22.0f, 10.0f, 9, 28.0f), Lighten(def.colour, 0.5f));
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.047f + 0.3f;
        pen.Fill(Circle({44.0f * std::cos(a), 44.0f * std::sin(a)}, 3.5f), def.colour);
    }
}

// A silk thread from the top of the picture down to the spider.
void SpiderThreadArt(Canvas& canvas, const SpriteDef& def) {
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    Pen pen(canvas, Similarity{{w * 0.5f, 0.0f}, 1.0f, 0.0f});
    pen.Fill(Capsule({0, 0}, {0, h}, 1.6f), def.colour.WithAlpha(0.85f));
    pen.Fill(Capsule({0, 0}, {0, h}, 3.5f), def.colour.WithAlpha(0.25f), FillStyle{1.0f, 2.0f});
}

// Shards of a broken overlay flying apart, in `colour`.
void ShardsArt(Canvas& canvas, const SpriteDef& def) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Glow(pen, {0, 0}, 30.0f, Lighten(def.colour, 0.4f), 0.5f);
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 0.8976f + 0.2f;
        const float d = 22.0f + static_cast<float>(i % 3) * 8.0f;
        const Vec2 c{d * std::cos(a), d * std::sin(a)};
        const float s = 7.0f + static_cast<float>((i * 5) % 4) * 2.0f;
        Shape shard = Polygon({c + Vec2{0, -s}, c + Vec2{s * 0.7f, s * 0.3f}, c + Vec2{-s * 0.4f, s * 0.8f}});
        pen.Outlined(shard, PartShading(Box{c.x - s, c.y - s, c.x + s, c.y + s}, def.colour), InkFor(def.colour), 1.5f);
        pen.Highlight(Circle(c + Vec2{-1.5f, -2.5f}, 2.0f), 0.7f, 1.0f);
    }
}

// The row bug's hop arrow, pointing up the field.
void RowArrowArt(Canvas& canvas, const SpriteDef& def) {
    Pen pen = Pen::Centred(canvas, 100.0f);
    Shape arrow = Union(Polygon({{0, -42}, {30, -6}, {-30, -6}}), RoundRect(Box{-12, -10, 12, 40}, 5));
    pen.Shadow(arrow, {2, 4}, 3, 0.3f);
    pen.Part(arrow, def.colour, 5.0f);
}

}  // namespace

bool DrawInsectStateArt(Canvas& canvas, const SpriteDef& def) {
    switch (def.art) {
        case Art::CountBadgeDigit: CountBadgeArt(canvas, def); return true;
        case Art::DizzyInsect: DizzyInsectArt(canvas, def); return true;
        case Art::SwatSplat: SwatSplatArt(canvas, def); return true;
        case Art::SpiderThread: SpiderThreadArt(canvas, def); return true;
        case Art::Shards: ShardsArt(canvas, def); return true;
        case Art::RowArrow: RowArrowArt(canvas, def); return true;
        default: return false;
    }
}

}  // namespace artgen
