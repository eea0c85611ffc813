#pragma once
// Images and sprites.
//
// Image: RGBA pixels in memory (decoded PNG/JPEG, rasterised text, pixels
// made in code). Images are shared (shared_ptr) and immutable once made; the
// render device uploads each one to a texture the first time it is drawn and
// drops the texture when the image is gone.
//
// Sprite: an image with a pivot, a nine-slice border and a pixels-per-unit
// scale (100: a 64 px sprite is 0.64 world units wide).
//
// Sprites::Get("Bubble_Green") loads resource "sprites/Bubble_Green.png"
// through engine::Resources, with optional "sprites/Bubble_Green.json":
//   {"border": [left, bottom, right, top], "pivot": [x, y]}
// (border in pixels, pivot as fractions of the size, (0.5, 0.5) the centre).
// Loaded sprites are cached by name. An unknown or undecodable name gives
// the placeholder sprite (a magenta and black checker) and one warning per
// name.
//
// Sprites::GetWhileHeld("StageBackground_3") loads the same way but keeps
// the decoded picture only while someone holds the returned pointer: the
// first holder decodes it, later ones share it, and when the last one lets
// go the pixels (and the texture drawn from them) are freed. Large pictures
// seen one or a few at a time (the map's stage pictures, the play field's
// backgrounds) are taken this way so that they are not all kept for the
// life of the process. A missing or undecodable picture gives null and one
// warning per name; the caller draws its plain fallback.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/render/Geometry.h"

struct SDL_Surface;

namespace engine {

class Image : public std::enable_shared_from_this<Image> {
public:
    // Decodes PNG or JPEG bytes (SDL2_image). Null, with a warning naming
    // `debugName`, when the bytes are not a readable image.
    static std::shared_ptr<Image> Decode(std::span<const uint8_t> bytes, std::string_view debugName = "image");
    // Copies width x height RGBA pixels, rows top first.
    static std::shared_ptr<Image> FromPixels(int width, int height, std::span<const Color32> pixels);
    // Takes ownership of a surface (converted to RGBA when needed); null
    // stays null.
    static std::shared_ptr<Image> Adopt(SDL_Surface* surface);
    // A width x height image of one colour.
    static std::shared_ptr<Image> Solid(int width, int height, Color32 color);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Unique per image for the life of the process (texture caches key on it).
    uint64_t Id() const { return id_; }
    // Pixel (x, y) with (0, 0) the top-left pixel, as in image files.
    // Transparent black outside the image.
    Color32 PixelAt(int x, int y) const;
    // The pixels as an RGBA32 SDL surface (owned by the image).
    SDL_Surface* Surface() const { return surface_; }
    // Writes the image as a PNG file; false (with a log line) on failure.
    bool SavePng(const std::string& path) const;

private:
    struct Token {};

public:
    Image(Token, SDL_Surface* surface);

private:
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint64_t id_ = 0;
};

// Nine-slice border in pixels, measured inwards from each edge.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Sprite(std::string name, std::shared_ptr<Image> image, Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {},
           float pixelsPerUnit = kPixelsPerUnit);

    // A sprite made at run time from PNG or JPEG bytes (profile pictures,
    // downloaded images). Null, with a warning, when the bytes do not decode.
    static std::shared_ptr<Sprite> FromBytes(std::string name, std::span<const uint8_t> bytes,
                                             Vec2 pivot = {0.5f, 0.5f});

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Image>& GetImage() const { return image_; }
    Vec2 Pivot() const { return pivot_; }
    const SpriteBorder& Border() const { return border_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    int PixelWidth() const;
    int PixelHeight() const;
    // The native size in world units (pixels / pixels per unit).
    Vec2 Size() const;
    // True for the checker that stands in for a missing sprite.
    bool IsPlaceholder() const { return placeholder_; }

private:
    friend class Sprites;
    std::string name_;
    std::shared_ptr<Image> image_;
    Vec2 pivot_;
    SpriteBorder border_;
    float pixelsPerUnit_;
    bool placeholder_ = false;
};

class Sprites {
public:
    // The sprite of that name (see the top of this file); never null.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    // The sprite of that name, kept decoded only while held (see the top of
    // this file). A sprite already in the cache of Get is shared, not
    // decoded again. Null, with one warning per name, when there is no such
    // picture or it does not decode.
    static std::shared_ptr<Sprite> GetWhileHeld(std::string_view name);
    // Whether a sprite of that name is held now (taken by GetWhileHeld and
    // not let go yet). Decodes nothing.
    static bool IsHeld(std::string_view name);
    // How many sprites taken by GetWhileHeld are held now.
    static size_t HeldCount();
    // Whether resource "sprites/<name>.png" exists (no loading, no warning).
    static bool Exists(std::string_view name);
    // The magenta/black checker (64 x 64 px).
    static std::shared_ptr<Sprite> Placeholder();
    // Puts a sprite in the cache under its name (run-time sprites that
    // should be found by name).
    static void Register(std::shared_ptr<Sprite> sprite);
    // Forgets every cached sprite and warning (tests, asset-root changes);
    // held sprites stay alive with their holders but are no longer shared.
    static void ClearCache();
};

}  // namespace engine
