#pragma once
// PNG files through SDL2_image. Saving writes a temporary file next to the
// target and renames it over the target, so a reader never sees half a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight RGBA, rows top to bottom

    // Bytes of pixel (x, y): r, g, b, a.
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

// False with `error` filled when the file could not be written.
bool SavePng(const Canvas& canvas, const std::filesystem::path& path, std::string* error);
bool SavePng(const Image& image, const std::filesystem::path& path, std::string* error);
// Nothing when the file is missing or not a readable picture.
std::optional<Image> LoadPng(const std::filesystem::path& path, std::string* error = nullptr);

Image ToImage(const Canvas& canvas);

}  // namespace artgen
