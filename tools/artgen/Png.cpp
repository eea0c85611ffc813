/*
 * Converts between canvases, raw RGBA buffers and PNG files using SDL surfaces. Both save
 * overloads end in the Image one, which checks the buffer, writes a temporary file and renames it.
 * Loading converts to RGBA and copies the rows into a tightly packed Image. Failures come back as
 * a false or empty result with an optional message, and surfaces are freed on each path.
 */
#include "tools/artgen/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <system_error>

namespace artgen {
namespace {

void EnsureImageLibrary() {
    // Concurrent first callers wait here until the one initialisation has finished.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

// A name for the temporary file that no other thread of this process uses.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    // Appending to the full path keeps the temporary file in the target's directory, so the rename
    // stays within one directory.
    std::filesystem::path tmp = path;
    tmp += ".tmp" + std::to_string(static_cast<unsigned long>(SDL_GetThreadID(nullptr))) + "-" +
           std::to_string(counter.fetch_add(1));
    return tmp;
}

}  // namespace

Image ToImage(const Canvas& canvas) { return {canvas.Width(), canvas.Height(), canvas.ToRgba8()}; }

bool SavePng(const Canvas& canvas, const std::filesystem::path& path, std::string* error) {
    return SavePng(ToImage(canvas), path, error);
}

bool SavePng(const Image& image, const std::filesystem::path& path, std::string* error) {
    EnsureImageLibrary();
    // The surface will read width * 4 bytes per row, so the buffer must match exactly: 2 by 3
    // pixels need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        if (error) *error = "picture has no pixels";
        return false;
    }
    std::vector<uint8_t> pixels = image.rgba;  // SDL wants a mutable buffer
    // The surface borrows this memory, so pixels must outlive it; freeing the surface leaves the
    // vector alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    std::filesystem::path tmp = TemporaryPathFor(path);
    int result = IMG_SavePNG(surface, tmp.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        if (error) *error = std::string("cannot write ") + tmp.string() + ": " + IMG_GetError();
        // The error_code overload does not throw, and a failed clean-up leaves the reported error
        // as it was.
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    }
    return true;
}

std::optional<Image> LoadPng(const std::filesystem::path& path, std::string* error) {
    EnsureImageLibrary();
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        if (error) *error = std::string("cannot read ") + path.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    // One byte order, r, g, b, a, whatever format the file had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = std::string("cannot convert ") + path.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row because a surface's pitch may exceed width * 4.
        std::memcpy(&image.rgba[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace artgen
