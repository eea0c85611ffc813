// Blended copies drawn by the render device on SDL's software renderer
// leave SDL's own pixels: the row blends against one pixel at a time and
// against SDL's blitters, and whole copies (at 1:1, scaled, tinted, faded,
// over the frame's edge, under a clip) against SDL drawing them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/render/Sprite.h"

using namespace engine;
using engine::softblend::Modulation;

namespace {

// The generator is passed by reference, so each call continues its sequence. With a fixed seed
// every run sees the same pixels, as long as the order of the calls stays the same.
std::vector<uint32_t> RandomPixels(std::mt19937& random, size_t count) {
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels) {
        p = random();
        // Plenty of the two alphas SDL treats apart.
        if (random() % 4 == 0) p |= 0xFF000000u;
        // This clears the alpha of a fifth of all pixels, even those just made opaque. About 20
        // percent end up at 0 and 0.25 * 0.8, another 20 percent, at 255.
        if (random() % 5 == 0) p &= 0x00FFFFFFu;
    }
    return pixels;
}

// Copies the pixels into a new surface that the caller must free with SDL_FreeSurface. The format
// has to be one of 32 bits with the channels in the order of the packed values, since the bytes
// are copied unconverted.
SDL_Surface* SurfaceOf(const std::vector<uint32_t>& pixels, int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    // Goes row by row because a surface's pitch, in bytes, may be larger than w * 4.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    pixels.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
    return s;
}

}  // namespace

TEST(SoftwareBlendTest, RowsBlendAsOnePixelAtATimeAndAsSdlsBlitters) {
    std::mt19937 random(7);
    // In order: no modulation, alpha only, colour only, both with an alpha near zero, and
    // everything zero.
    const Modulation mods[] = {{}, {255, 255, 255, 128}, {200, 30, 255, 255}, {17, 250, 99, 3}, {0, 0, 0, 0}};
    // Rows of 0 to 13 pixels cover the empty row and lengths on both sides of 4 and 8, where a
    // routine working on groups of pixels has to finish the rest singly.
    for (size_t count = 0; count < 14; ++count)
        for (const Modulation& mod : mods) {
            const auto src = RandomPixels(random, count), dst = RandomPixels(random, count);
            // The row functions blend in place, so each gets its own copy and dst stays intact as
            // the input of the blends of single pixels.
            auto alpha = dst, modulated = dst;
            softblend::PixelAlphaRow(src.data(), alpha.data(), count);
            softblend::ModulatedBlendRow(src.data(), modulated.data(), count, mod);
            for (size_t i = 0; i < count; ++i) {
                ASSERT_EQ(alpha[i], softblend::PixelAlpha(src[i], dst[i])) << count << " " << i;
                ASSERT_EQ(modulated[i], softblend::ModulatedBlend(src[i], dst[i], mod)) << count << " " << i;
            }
        }

    // Under a one-colour fill: each byte kept by keep / 255 or keep >> 8, then the colour's part added.
    for (size_t count = 0; count < 14; ++count)
        for (unsigned keep : {0u, 1u, 102u, 254u, 255u}) {
            auto row = RandomPixels(random, count);
            // Puts the same byte into all four channels, small enough that no sum carries into the
            // next one. For keep 102 it is 153 / 2 = 76, and a kept byte is at most 102, so the
            // sum stays at or below 178.
            const uint32_t add = (255 - keep) / 2 * 0x01010101u;
            auto byDiv = row, byShift = row;
            softblend::KeepDiv255AddRow(byDiv.data(), count, keep, add);
            softblend::KeepShift8AddRow(byShift.data(), count, keep, add);
            for (size_t i = 0; i < count; ++i) {
                uint32_t div = 0, shift = 0;
                for (int b = 0; b < 32; b += 8) {
                    // The two roundings differ: a byte of 200 with keep 102 gives 20400 / 255 =
                    // 80, but 20400 >> 8 = 79. Even keep 255 turns 200 into 199 in the shifted
                    // form.
                    div |= ((row[i] >> b & 0xFF) * keep / 255) << b;
                    shift |= ((row[i] >> b & 0xFF) * keep >> 8) << b;
                }
                ASSERT_EQ(byDiv[i], div + add) << count << " " << keep;
                ASSERT_EQ(byShift[i], shift + add) << count << " " << keep;
            }
        }

    // SDL's own: a blended blit at 1:1, and a scaled, modulated copy.
    constexpr int kW = 97, kH = 61;
    // The width of 97 is no multiple of 2, 4 or 8, so each row also leaves a remainder for a
    // blitter that works in groups.
    const auto src = RandomPixels(random, kW * kH), dst = RandomPixels(random, kW * kH);
    SDL_Surface* from = SurfaceOf(src, kW, kH);
    SDL_Surface* onto = SurfaceOf(dst, kW, kH);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(from, nullptr, onto, nullptr), 0);
    // Mismatches are counted over the whole surface, so a failure shows how widespread the
    // difference is instead of stopping at the first pixel.
    int differing = 0;
    for (int i = 0; i < kW * kH; ++i)
        differing += static_cast<const uint32_t*>(onto->pixels)[i] != softblend::PixelAlpha(src[i], dst[i]);
    EXPECT_EQ(differing, 0);

    for (const Modulation& mod : mods) {
        if (mod.IsNone()) continue;  // at 1:1 that is the per-pixel alpha blit above
        // The blit before this has changed the target, so it gets its first pixels back. Copying
        // in one piece, like the plain index i below, needs rows without padding, that is a pitch
        // of 97 * 4 = 388 bytes.
        std::memcpy(onto->pixels, dst.data(), dst.size() * 4);
        SDL_SetSurfaceColorMod(from, mod.r, mod.g, mod.b);
        SDL_SetSurfaceAlphaMod(from, mod.a);
        SDL_Rect whole{0, 0, kW, kH};
        ASSERT_EQ(SDL_BlitScaled(from, &whole, onto, &whole), 0);  // same size, through the scaling blitter
        differing = 0;
        for (int i = 0; i < kW * kH; ++i)
            differing += static_cast<const uint32_t*>(onto->pixels)[i] != softblend::ModulatedBlend(src[i], dst[i], mod);
        // The casts print numbers; a uint8_t would go to the stream as a character.
        EXPECT_EQ(differing, 0) << int(mod.r) << " " << int(mod.a);
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(onto);
}

TEST(SoftwareBlendTest, CopiesDrawnByTheDeviceLeaveSdlsPixels) {
    constexpr int kW = 160, kH = 200;
    struct Case {
        const char* name;
        int sx, sy, sw, sh;                   // source pixels of the 64 x 48 picture
        float x0, y0, x1, y1;                 // screen corners, bottom-left origin
        SDL_Color colour{255, 255, 255, 255};
        bool clip = false;
        bool opaque = false;  // an opaque picture, which SDL copies unblended
    };
    // A case is 1:1 when the corner distances equal the source size, as in 84 - 20 = 64 and 78 -
    // 30 = 48, while the scaled up one spans 140 by 103. The edge cases leave the frame of 160 by
    // 200: corners from 170 to 218 put 18 rows above its top.
    const Case cases[] = {
        {"1:1", 0, 0, 64, 48, 20, 30, 84, 78},
        {"1:1 part", 5, 7, 30, 20, 100, 150, 130, 170},
        {"1:1 tinted", 0, 0, 64, 48, 20, 30, 84, 78, {200, 100, 50, 255}},
        {"1:1 faded", 0, 0, 64, 48, 20, 30, 84, 78, {255, 255, 255, 140}},
        {"1:1 over the edge", 0, 0, 64, 48, -20, 170, 44, 218},
        {"1:1 under a clip", 0, 0, 64, 48, 20, 30, 84, 78, {255, 255, 255, 255}, true},
        {"scaled up", 0, 0, 64, 48, 10, 10, 150, 113},
        {"scaled down", 3, 2, 60, 45, 40, 40, 77, 61},
        {"scaled, tinted and faded", 0, 0, 64, 48, 10, 10, 150, 113, {90, 255, 10, 77}},
        {"scaled over the edge", 0, 0, 64, 48, -30, -20, 150, 140},
        {"scaled over the edge, faded", 0, 0, 64, 48, 100, 90, 250, 260, {255, 255, 255, 90}},
        {"scaled over the edge, tinted", 0, 0, 64, 48, -30, 60, 100, 230, {90, 255, 10, 255}},
        {"scaled over the edge, under a clip", 0, 0, 64, 48, -30, -20, 150, 140, {255, 255, 255, 255}, true},
        {"stretched over the edge only upwards", 0, 0, 64, 48, 20, 150, 84, 230, {255, 255, 255, 255}},
        {"scaled under a clip", 0, 0, 64, 48, 10, 10, 150, 113, {255, 255, 255, 255}, true},
        {"stretched upwards only, faded", 0, 0, 64, 48, 20, 30, 84, 101, {255, 255, 255, 200}},
        {"opaque 1:1", 0, 0, 64, 48, 20, 30, 84, 78, {255, 255, 255, 255}, false, true},
        {"opaque, squeezed upwards only, part", 4, 0, 50, 48, 20, 30, 70, 61, {255, 255, 255, 255}, false, true},
        {"opaque 1:1 tinted, over the edge", 0, 0, 64, 48, -20, 170, 44, 218, {200, 100, 50, 255}, false, true},
        {"opaque scaled up", 0, 0, 64, 48, 10, 10, 150, 113, {255, 255, 255, 255}, false, true},
        {"opaque scaled down, part", 3, 2, 60, 45, 40, 40, 77, 61, {255, 255, 255, 255}, false, true},
        {"opaque scaled and tinted", 0, 0, 64, 48, 10, 10, 150, 113, {90, 255, 10, 255}, false, true},
        {"opaque scaled under a clip", 0, 0, 64, 48, 10, 10, 150, 113, {255, 255, 255, 255}, true, true},
        {"opaque scaled over the edge", 0, 0, 64, 48, -30, -20, 150, 140, {255, 255, 255, 255}, false, true},
        {"opaque scaled over the edge, tinted, clipped", 0, 0, 64, 48, -30, -20, 150, 140, {200, 90, 250, 255}, true, true},
    };
    std::mt19937 random(20261230);
    const auto backgroundPixels = RandomPixels(random, kW * kH);
    std::vector<Color32> background(kW * kH), sprite(64 * 48);
    for (size_t i = 0; i < background.size(); ++i) {
        const uint32_t p = backgroundPixels[i];
        // The packed value is ARGB, so shifts by 16, 8 and 0 pick red, green and blue. The random
        // alpha is replaced by 255, as this picture has to cover the whole frame.
        background[i] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    }
    // The same random values are kept in two forms, as Color32 for the device's image and packed
    // for SDL's texture. Both sides must draw the same picture, so a change to one form has to be
    // made to the other, as is done for the opaque pair below.
    const auto spritePixels = RandomPixels(random, sprite.size());
    for (size_t i = 0; i < sprite.size(); ++i) {
        const uint32_t p = spritePixels[i];
        sprite[i] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                     static_cast<uint8_t>(p >> 24)};
    }
    std::vector<Color32> opaqueSprite = sprite;
    std::vector<uint32_t> opaquePixels = spritePixels;
    for (Color32& p : opaqueSprite) p.a = 255;
    for (uint32_t& p : opaquePixels) p |= 0xFF000000u;
    const auto backgroundImage = Image::FromPixels(kW, kH, background);
    const auto spriteImage = Image::FromPixels(64, 48, sprite);
    const auto opaqueImage = Image::FromPixels(64, 48, opaqueSprite);
    const Rect clip{31, 47, 77, 101};
    // The device's clip counts from the bottom and SDL's from the top. The clip reaches from 47 up
    // to 47 + 101 = 148, so its upper edge is row 200 - 148 = 52 in SDL's terms.
    const SDL_Rect sdlClip{31, kH - 148, 77, 101};

    // ARGB8888, the headless frame; RGB888, a window's own surface on X11.
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_ARGB8888}, Uint32{SDL_PIXELFORMAT_RGB888}})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + SDL_GetPixelFormatName(format));
        // A new device for each case, so that no copy kept from an earlier one can affect the
        // result.
        auto device = RenderDevice::CreateHeadless(kW, kH, format);
        ASSERT_TRUE(device);
        const Color colour{c.colour.r / 255.0f, c.colour.g / 255.0f, c.colour.b / 255.0f, c.colour.a / 255.0f};
        // Source pixels become fractions of the 64 by 48 picture. The vertical start counts from
        // the picture's first row, as in the SDL source rectangle further down.
        const Rect uv{c.sx / 64.0f, c.sy / 48.0f, c.sw / 64.0f, c.sh / 48.0f};
        // The corners run lower left, lower right, upper right, upper left, and the whole-frame
        // quad keeps the same order.
        const std::array<Vec2, 4> corners{Vec2{c.x0, c.y0}, Vec2{c.x1, c.y0}, Vec2{c.x1, c.y1}, Vec2{c.x0, c.y1}};
        const std::array<Vec2, 4> whole{Vec2{0, 0}, Vec2{kW, 0}, Vec2{kW, kH}, Vec2{0, kH}};
        device->BeginFrame({0, 0, 0, 1});
        device->DrawQuad(backgroundImage.get(), whole, {0, 0, 1, 1}, {1, 1, 1, 1});
        // Read while only the background has been drawn. SDL's reference starts from this frame,
        // so a difference in how the device scales or stores the background can't show up as one
        // in the blend.
        const auto below = device->ReadFrame();
        // Three frames: a scaled copy over the edge is kept from its second on.
        for (int frame = 0; frame < 3; ++frame) {
            device->BeginFrame({0, 0, 0, 1});
            device->DrawQuad(backgroundImage.get(), whole, {0, 0, 1, 1}, {1, 1, 1, 1});
            if (c.clip) device->PushClip(clip);
            // The background is drawn afresh in each of the three frames, so the blend is applied
            // once to the final result and not three times over.
            device->DrawQuad(c.opaque ? opaqueImage.get() : spriteImage.get(), corners, uv, colour);
            if (c.clip) device->PopClip();
            device->Flush();
        }
        const auto drawn = device->ReadFrame();
        ASSERT_TRUE(below && drawn);

        // SDL's own copy on the frame below.
        std::vector<uint32_t> base(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color32 p = below->PixelAt(x, y);
                // Packs the pixel as ARGB with full alpha. The same bytes also fit RGB888, which
                // is 32 bits wide in SDL with the top byte unused.
                base[static_cast<size_t>(y) * kW + x] = 0xFF000000u | p.r << 16 | p.g << 8 | p.b;
            }
        // The reference has the device's own format, because SDL may choose a different blitter,
        // with different rounding, for each target format.
        SDL_Surface* reference = SurfaceOf(base, kW, kH, format);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(reference);
        ASSERT_TRUE(sdl);
        SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 48);
        SDL_UpdateTexture(texture, nullptr, c.opaque ? opaquePixels.data() : spritePixels.data(), 64 * 4);
        // SDL is told not to blend an opaque picture. Its alpha of 255 would hide the pixels below
        // anyway, but SDL can take another path for each mode.
        SDL_SetTextureBlendMode(texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetTextureAlphaMod(texture, c.colour.a);
        if (c.clip) SDL_RenderSetClipRect(sdl, &sdlClip);
        const SDL_Rect from{c.sx, c.sy, c.sw, c.sh};
        // SDL measures from the top left, so the upper corner gives the top edge: y from 30 to 78
        // starts at 200 - 78 = 122 and is 48 high.
        const SDL_FRect to{c.x0, kH - c.y1, c.x1 - c.x0, c.y1 - c.y0};
        SDL_RenderCopyF(sdl, texture, &from, &to);
        // SDL may queue render commands, so the surface's pixels can be relied on only after the
        // flush.
        SDL_RenderFlush(sdl);
        int differing = 0, changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t e = static_cast<const uint32_t*>(reference->pixels)[static_cast<size_t>(y) * kW + x];
                const Color32 a = drawn->PixelAt(x, y), under = below->PixelAt(x, y);
                // Only the colour channels are compared, since RGB888 keeps no alpha.
                differing += (a.r != ((e >> 16) & 0xFF) || a.g != ((e >> 8) & 0xFF) || a.b != (e & 0xFF)) ? 1 : 0;
                changed += (a.r != under.r || a.g != under.g || a.b != under.b) ? 1 : 0;
            }
        // The texture goes before the renderer that made it, and the surface last, because the
        // software renderer draws into it without owning it.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(reference);
        EXPECT_EQ(differing, 0);
        // Guards against a hollow pass: if neither side had drawn anything, the pixels would agree
        // as well.
        EXPECT_GT(changed, 100);
    }
}

// A frame drawn again only where it changed cuts through scaled copies that
// lie inside the frame and through a popup's veil, and is cleared only where
// no opaque picture covers it: the pixels there are still those of the whole
// draws, as a device drawing every frame whole gives them.
TEST(SoftwareBlendTest, ScaledCopiesDrawnAgainOnlyWhereTheFrameChangedKeepTheWholeCopysPixels) {
    constexpr int kW = 160, kH = 200;
    std::mt19937 random(20261231);
    // Takes its pixels from the shared generator, so the order in which the pictures are made
    // decides what each contains.
    auto picture = [&](bool opaque) {
        const auto pixels = RandomPixels(random, 64 * 48);
        std::vector<Color32> colours(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t p = pixels[i];
            colours[i] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                          opaque ? uint8_t{255} : static_cast<uint8_t>(p >> 24)};
        }
        return Image::FromPixels(64, 48, colours);
    };
    const auto ground = picture(true), sprite = picture(false), tile = picture(true), mover = picture(false);
    auto quad = [](float x0, float y0, float x1, float y1) {
        return std::array<Vec2, 4>{Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
    };
    // Everything but the mover depends on nothing that varies, so two successive frames differ
    // only where the mover was and where it is now.
    auto draw = [&](RenderDevice& device, int frame) {
        // Cleared as a camera clears its view (the frame itself is not).
        device.BeginFrame({0, 0, 0, 1}, false);
        // Fills the whole frame, but the ground drawn next hides it up to row 150. Only the upper
        // 50 rows keep the clear colour below the other pictures.
        device.ClearRect({0, 0, kW, kH}, {0.2f, 0.1f, 0.3f, 1});
        device.DrawQuad(ground.get(), quad(0, 0, kW, 150), {0, 0, 1, 1}, {1, 1, 1, 1});       // opaque, scaled up
        device.DrawQuad(sprite.get(), quad(12, 20, 148, 131), {0, 0, 1, 1}, {1, 1, 1, 1});    // blended, scaled up
        device.DrawQuad(sprite.get(), quad(40, 140, 77, 168), {0, 0, 1, 1}, {0.4f, 1, 0.2f, 0.7f});  // scaled down, tinted
        // The clip spans x 20 to 140 and y 30 to 120. The first tile, 30 to 130 by 40 to 110, fits
        // inside, while the second loses its right and upper parts and keeps x 120 to 140 and y
        // 100 to 120.
        device.PushClip({20, 30, 120, 90});
        device.DrawQuad(tile.get(), quad(30, 40, 130, 110), {0, 0, 1, 1}, {1, 1, 1, 1});     // inside its clip
        device.DrawQuad(tile.get(), quad(120, 100, 160, 128), {0, 0, 1, 1}, {1, 1, 1, 1});   // cut by its clip
        device.PopClip();
        // The one thing that moves, across all of them.
        const float x = 10.0f + 17.0f * static_cast<float>(frame), y = 30.0f + 17.0f * static_cast<float>(frame);
        // 0.375 of the 64 by 48 picture is 24 by 18 pixels, so the mover is drawn 1:1. It moves 17
        // pixels each way per frame, so successive places overlap a little, and in the last frame
        // it reaches 153 by 167, still inside the frame.
        device.DrawQuad(mover.get(), quad(x, y, x + 24, y + 18), {0, 0, 0.375f, 0.375f}, {1, 1, 1, 1});
        // A popup's veil over all of it, and a small quad off whole pixels.
        device.DrawQuad(nullptr, quad(0, 0, kW, kH), {0, 0, 1, 1}, {0.1f, 0.2f, 0.3f, 0.6f});
        // Its edges at .5, .25 and .75 make the device decide which pixels belong to the quad, and
        // that choice must come out the same when only a part is drawn again.
        device.DrawQuad(nullptr, quad(90.5f, 80.25f, 130.5f, 100.75f), {0, 0, 1, 1}, {0.9f, 0.8f, 0.1f, 0.5f});
        device.Flush();
    };
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_ARGB8888}, Uint32{SDL_PIXELFORMAT_RGB888}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        auto inPart = RenderDevice::CreateHeadless(kW, kH, format);
        auto whole = RenderDevice::CreateHeadless(kW, kH, format);
        ASSERT_TRUE(inPart && whole);
        // Only this device records its draws and may redraw in part; the other one draws each
        // frame whole and serves as the reference.
        inPart->SetRecording(true);
        for (int frame = 0; frame < 8; ++frame) {
            draw(*inPart, frame);
            // The frame is presented before it is read, so the comparison sees the result of the
            // partial redraw, including the pixels carried over from earlier frames.
            inPart->Present();
            draw(*whole, frame);
            const auto a = inPart->ReadFrame(), b = whole->ReadFrame();
            ASSERT_TRUE(a && b);
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) differing += a->PixelAt(x, y) == b->PixelAt(x, y) ? 0 : 1;
            EXPECT_EQ(differing, 0) << "frame " << frame;
        }
        EXPECT_EQ(inPart->FramesPresented(), 8);
        // Equal pixels alone would also pass if every frame were redrawn whole, so the partial
        // ones are counted. The first frame has none before it to build on, and the bound of 6 out
        // of 8 leaves room for one more whole frame.
        EXPECT_GE(inPart->FramesPresentedInPart(), 6) << "the mover's frames are drawn in part";
    }
}
