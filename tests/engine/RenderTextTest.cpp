// Text labels (rasterising, outline, anchors, wrapping, spacing) and the
// number formats of the game's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Harness.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/Label.h"
#include "engine/render/TextFormat.h"

using namespace engine;

namespace {

// Scans every pixel of the raster, so the thresholds in the tests below are absolute pixel counts
// that grow with the font size. An image without pixels gives 0.
int CountPixels(const Image& image, bool (*test)(Color32)) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (test(image.PixelAt(x, y))) ++n;
    return n;
}

// The two tests exclude each other and leave a gap between them: an edge pixel blended half from
// fill and half from outline, say r 128 and b 128, counts for neither. Only nearly solid pixels of
// one colour are counted.
bool Bluish(Color32 c) { return c.a > 200 && c.b > 200 && c.r < 60; }
bool Reddish(Color32 c) { return c.a > 200 && c.r > 200 && c.b < 60; }

}  // namespace

TEST(RenderTextTest, NumberFormats) {
    struct Case {
        std::string got, want;
    };
    // The less obvious cases: INT64_MIN has no positive counterpart in int64_t, so its sign can't
    // simply be negated away; -0.001 rounds to zero and must then lose its minus sign, while
    // -1.005 keeps it; hours past 99 widen the clock instead of wrapping; negative seconds clamp
    // to zero; and FormatD2 pads the digits without counting the sign, so -5 gives "-05".
    const Case cases[] = {
        {FormatThousands(0), "0"},
        {FormatThousands(999), "999"},
        {FormatThousands(1000), "1,000"},
        {FormatThousands(1234567), "1,234,567"},
        {FormatThousands(-1234), "-1,234"},
        {FormatThousands(INT64_MIN), "-9,223,372,036,854,775,808"},
        {FormatN2(0), "0.00"},
        {FormatN2(1234.5), "1,234.50"},
        {FormatN2(0.125), "0.13"},    // an exact half rounds away from zero
        {FormatN2(2.675), "2.67"},    // stored as 2.67499...
        {FormatN2(-1.005), "-1.00"},  // stored as -1.00499...
        {FormatN2(-0.125), "-0.13"},
        {FormatN2(-0.001), "0.00"},
        {FormatN2(999.995), "1,000.00"},  // stored as 999.99500000000000454...
        {FormatN2(1e9), "1,000,000,000.00"},
        {FormatN2(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {FormatN2(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {FormatClock(1, 2, 3), "01:02:03"},
        {FormatClock(0, 0, 0), "00:00:00"},
        {FormatClock(100, 59, 5), "100:59:05"},
        {FormatClockSeconds(3 * 3600 + 25 * 60 + 9), "03:25:09"},
        {FormatClockSeconds(-5), "00:00:00"},
        {FormatD2(5), "05"},
        {FormatD2(0), "00"},
        {FormatD2(42), "42"},
        {FormatD2(123), "123"},
        {FormatD2(-5), "-05"},
    };
    // EXPECT instead of ASSERT lets one run report every format that is off.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(RenderTextTest, LabelsRasteriseOnlyWhenTheyChange) {
    Harness h;
    HeadlessView view(h);
    auto* camera = h.CreateObject("Camera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    auto* label = h.CreateObject("Score")->AddComponent<Label>("1,000");
    // Three drawn frames with the same text must share one raster, so the counter follows changes
    // and not frames.
    h.Step(3);
    EXPECT_EQ(label->RasterCount(), 1);
    label->SetText("1,000");  // same text
    label->SetAlpha(0.5f);
    h.Step();
    EXPECT_EQ(label->RasterCount(), 1);
    label->SetText("2,000");
    h.Step();
    EXPECT_EQ(label->RasterCount(), 2);
    // Two style changes before one step cost one raster, not two, because the redraw waits until
    // the label is next drawn: the count goes from 2 to 3.
    label->SetColor({1, 0, 0, 0.5f});
    label->SetFontSize(20);
    h.Step();
    EXPECT_EQ(label->RasterCount(), 3);
    // A fade touches only alpha: no redraw of the text for its whole length.
    Tweens::Fade(label, 0.0f, 0.5f);
    // 0.6 seconds outlast the fade of 0.5, so the tween has arrived at its end value when the
    // alpha is compared.
    h.Advance(0.6);
    EXPECT_FLOAT_EQ(label->GetColor().a, 0.0f);
    EXPECT_EQ(label->RasterCount(), 3);
}

TEST(RenderTextTest, OutlineSurroundsTheGlyphsInItsOwnColour) {
    TextBlock plain, outlined;
    TextStyle style;
    style.fontSize = 40;
    style.color = {1, 0, 0, 1};
    style.outlineColor = {0, 0, 1, 1};
    // The block keeps the style as it is at this call. Widening the outline in the local variable
    // further down therefore does not reach this block, which stays without one.
    plain.SetStyle(style);
    plain.SetText("Go");
    style.outlineWidth = 3;
    outlined.SetStyle(style);
    outlined.SetText("Go");
    ASSERT_TRUE(plain.GetImage() && outlined.GetImage());
    EXPECT_EQ(CountPixels(*plain.GetImage(), Bluish), 0);
    EXPECT_GT(CountPixels(*plain.GetImage(), Reddish), 100);
    EXPECT_GT(CountPixels(*outlined.GetImage(), Bluish), 100);
    EXPECT_GT(CountPixels(*outlined.GetImage(), Reddish), 100);
    // An outline of 3 pixels grows the image on both sides, so each dimension gains 2 * 3 = 6. The
    // comparison is exact because the outline adds whole pixels.
    EXPECT_EQ(outlined.PixelSize().x, plain.PixelSize().x + 6);
    EXPECT_EQ(outlined.PixelSize().y, plain.PixelSize().y + 6);
}

// The map's heart timer: an outlined text with a character spacing is drawn
// character by character; each outlined glyph lies under its own fill, as
// in the same text drawn whole (digits have no kerning to tell them apart).
TEST(RenderTextTest, WithACharacterSpacingTheOutlineStaysUnderEachCharacter) {
    TextBlock whole, spaced;
    TextStyle style;
    style.fontSize = 24;
    style.bold = true;
    style.color = {1, 0, 0, 1};
    style.outlineColor = {0, 0, 1, 1};
    style.outlineWidth = 2;
    whole.SetStyle(style);
    // Any spacing other than zero selects the drawing character by character, yet 0.001 over the
    // seven characters of the text adds up to less than a hundredth of a pixel. The two images can
    // therefore be compared pixel by pixel.
    style.characterSpacing = 0.001f;
    spaced.SetStyle(style);
    for (TextBlock* b : {&whole, &spaced}) b->SetText("19 : 40");
    ASSERT_TRUE(whole.GetImage() && spaced.GetImage());
    const Image& a = *whole.GetImage();
    const Image& b = *spaced.GetImage();
    // Placing characters one at a time may round the total width differently, so two pixels of
    // slack are allowed and the loop below covers only the columns both images have.
    ASSERT_NEAR(a.Width(), b.Width(), 2);
    ASSERT_EQ(a.Height(), b.Height());
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < std::min(a.Width(), b.Width()); ++x) {
            const Color32 p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            // The channels promote to int before the subtraction, so a negative difference is not
            // wrapped. Green is left out because neither the fill nor the outline has any.
            if (std::abs(p.r - q.r) > 8 || std::abs(p.b - q.b) > 8 || std::abs(p.a - q.a) > 8) ++differing;
        }
    // Fewer than one pixel in a hundred may differ. An outline painted over a neighbour's fill
    // would change far more than stray edge pixels do.
    EXPECT_LT(differing, a.Width() * a.Height() / 100) << "of " << a.Width() * a.Height() << " pixels";
}

TEST(RenderTextTest, AnchorsPlaceTheTextAgainstTheLabelPosition) {
    Harness h;
    auto* label = h.CreateObject("Label")->AddComponent<Label>("Anchor");
    // A label's pixel is 0.01 world units, so a text 150 pixels wide spans 1.5 units.
    Vec2 size = label->PixelSize() * 0.01f;
    ASSERT_GT(size.x, 0.0f);
    struct Case {
        AnchorPoint anchor;
        // The lower-left corner of the bounds relative to the label's position, with y pointing
        // up. An upper anchor thus gives -size.y, since the text hangs below the position, and a
        // lower one gives 0.
        Vec2 min;
    };
    const Case cases[] = {
        {AnchorPoint::UpperLeft, {0, -size.y}},
        {AnchorPoint::UpperCenter, {-size.x / 2, -size.y}},
        {AnchorPoint::MiddleRight, {-size.x, -size.y / 2}},
        {AnchorPoint::MiddleCenter, {-size.x / 2, -size.y / 2}},
        {AnchorPoint::LowerLeft, {0, 0}},
        {AnchorPoint::LowerRight, {-size.x, 0}},
    };
    for (const Case& c : cases) {
        label->SetAnchor(c.anchor);
        Rect b = label->LocalBounds();
        EXPECT_NEAR(b.x, c.min.x, 1e-4f);
        EXPECT_NEAR(b.y, c.min.y, 1e-4f);
        EXPECT_NEAR(b.width, size.x, 1e-4f);
    }

    // On screen: an upper-left label at the centre draws below-right of it.
    HeadlessView view(h);
    auto* camera = h.CreateObject("Camera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->SetBackgroundColor({0, 0, 0, 1});
    label->SetAnchor(AnchorPoint::UpperLeft);
    label->SetText("MMMM");
    view.Render();
    int belowRight = 0, aboveLeft = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Two squares of 40 by 40 pixels spread out from the point (320, 480). Rows count
            // upwards from the bottom, so 479 - y walks down and 481 + y walks up.
            if (view.PixelAt(320 + x, 479 - y).r > 128) ++belowRight;
            if (view.PixelAt(319 - x, 481 + y).r > 128) ++aboveLeft;
        }
    EXPECT_GT(belowRight, 50);
    // Exactly zero, not merely few: a text anchored on the wrong side or only centred would put
    // glyph pixels here.
    EXPECT_EQ(aboveLeft, 0);
}

TEST(RenderTextTest, LongTextWrapsAtTheMaximumWidth) {
    TextBlock block;
    TextStyle style;
    style.fontSize = 24;
    style.maxWidth = 200;
    block.SetStyle(style);
    block.SetText("Send lives to your friends and ask them for keys");
    ASSERT_GT(block.Lines().size(), 1u);
    EXPECT_LE(block.PixelSize().x, 200.0f);
    std::string joined;
    // Joining with single spaces gives back the input only if wrapping drops the space at which it
    // breaks. A space left at a line's end would show up as a double one.
    for (const auto& line : block.Lines()) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, "Send lives to your friends and ask them for keys");
    // This is the height of the wrapped text, which has at least two lines here. The end of the
    // test compares it with the same text on a single line.
    float oneLine = block.PixelSize().y;

    // A word longer than the width keeps a line of its own; newlines break.
    block.SetText("Supercalifragilisticexpialidocious\nok");
    EXPECT_EQ(block.Lines(), (std::vector<std::string>{"Supercalifragilisticexpialidocious", "ok"}));
    EXPECT_GT(block.PixelSize().x, 200.0f);
    // A maximum width of 0 means no limit, so the same sentence must come back as one line.
    style.maxWidth = 0;
    block.SetStyle(style);
    block.SetText("Send lives to your friends and ask them for keys");
    EXPECT_EQ(block.Lines().size(), 1u);
    EXPECT_LT(block.PixelSize().y, oneLine);
}

TEST(RenderTextTest, SpacingSizeAndBoldChangeTheRaster) {
    TextBlock normal, spaced, big, bold;
    TextStyle style;
    style.fontSize = 30;
    normal.SetStyle(style);
    style.bold = true;
    bold.SetStyle(style);
    // The one style variable is reused, so bold and then the font size are put back before the
    // next block takes it. Each block differs from the normal one in a single property.
    style.bold = false;
    style.fontSize = 60;
    big.SetStyle(style);
    style.fontSize = 30;
    style.characterSpacing = 10;
    spaced.SetStyle(style);
    for (TextBlock* b : {&normal, &spaced, &big, &bold}) b->SetText("héllo");  // five characters
    Vec2 n = normal.PixelSize();
    // Five characters have four gaps, and 4 * 10 = 40. Counting the six UTF-8 bytes instead would
    // give five gaps and 50, which lies outside the tolerance of 6.
    EXPECT_NEAR(spaced.PixelSize().x, n.x + 40, 6);
    // The font size doubles from 30 to 60; the factor 1.8 leaves room for rounding in the line
    // height.
    EXPECT_GT(big.PixelSize().y, n.y * 1.8f);
    EXPECT_GT(bold.PixelSize().x, n.x);

    TextBlock empty;
    EXPECT_EQ(empty.GetImage(), nullptr);
    EXPECT_EQ(empty.PixelSize(), (Vec2{0, 0}));
    // A lone line break is not an empty string but has no glyphs either, so there is still nothing
    // to rasterise and callers must cope with a null image.
    empty.SetText("\n");
    EXPECT_EQ(empty.GetImage(), nullptr);
}

TEST(RenderTextTest, ALabelKeepsItsTextureUntilItsTextChanges) {
    Harness h;
    HeadlessView view{h};
    auto* camera = h.CreateObject("Camera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    auto* label = h.CreateObject("Score")->AddComponent<Label>("1,200");
    view.Render();
    // Taken after the first render, so whatever the device made for that frame is part of the
    // baseline and only later textures count.
    const int64_t made = view.Device().TexturesMade();
    label->SetText("1,200");
    label->SetAlpha(0.5f);
    h.Step(10);  // every frame drawn
    EXPECT_EQ(view.Device().TexturesMade(), made);
    EXPECT_EQ(label->RasterCount(), 1);
    label->SetText("1,300");
    h.Step();
    // A new text costs exactly one texture, matching the one new raster counted below.
    EXPECT_EQ(view.Device().TexturesMade(), made + 1);
    EXPECT_EQ(label->RasterCount(), 2);
}

// Measuring lays the text out without rasterising it: a text measured but
// never drawn costs no pixels, and the raster made when it is drawn has the
// measured size.
TEST(RenderTextTest, MeasuringDoesNotRasteriseAndTheRasterHasTheMeasuredSize) {
    struct Case {
        const char* text;
        TextStyle style;
    };
    TextStyle wrapped;
    wrapped.maxWidth = 120.0f;
    wrapped.fontSize = 24;
    TextStyle outlined;
    outlined.outlineWidth = 3;
    outlined.characterSpacing = 2.0f;
    const Case cases[] = {{"Level 25", {}}, {"A longer line that wraps at its spaces", wrapped}, {"Ready!", outlined}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBlock block;
        // The text goes in before the style here, the reverse of the tests above, so a later style
        // must still lay out again a text that was already set.
        block.SetText(c.text);
        block.SetStyle(c.style);
        const Vec2 size = block.PixelSize();
        const size_t lines = block.Lines().size();
        EXPECT_GT(size.x, 0.0f);
        EXPECT_GE(lines, 1u);
        EXPECT_EQ(block.RasterCount(), 0);
        const auto& image = block.GetImage();
        ASSERT_TRUE(image);
        EXPECT_EQ(block.RasterCount(), 1);
        // Compared without tolerance: the measured size has to include outline, spacing and
        // wrapping already, because callers place a label by it before any raster exists.
        EXPECT_EQ(static_cast<float>(image->Width()), size.x);
        EXPECT_EQ(static_cast<float>(image->Height()), size.y);
        // A change of colour redraws the raster, not the layout's size.
        block.EditStyle([](TextStyle& s) { s.color = Color{1, 0, 0, 1}; });
        EXPECT_EQ(block.PixelSize(), size);
        // Still 1 after the edit, since a change only marks the raster as stale; the GetImage call
        // that follows makes the second one.
        EXPECT_EQ(block.RasterCount(), 1);
        block.GetImage();
        EXPECT_EQ(block.RasterCount(), 2);
    }
    TextBlock empty;
    EXPECT_EQ(empty.PixelSize(), (Vec2{}));
    EXPECT_EQ(empty.GetImage(), nullptr);
}
