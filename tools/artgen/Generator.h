#pragma once
// Writes sprites to an assets folder: <assets>/sprites/<name>.png, and
// <name>.json for slices and pivots. Drawing runs on several threads; each
// file is replaced atomically.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/artgen/Sprites.h"

namespace artgen {

struct GenerateReport {
    int written = 0;
    std::vector<std::string> failures;  // one line per sprite that failed
};

// The JSON written next to a sprite, or an empty text when it needs none.
std::string SpriteJson(const SpriteDef& def);

GenerateReport Generate(const std::filesystem::path& assetsDir, std::span<const SpriteDef> sprites, int threads);

// A review sheet: every sprite scaled into a cell of `cell` pixels on a
// checkerboard, `columns` per row.
Canvas ContactSheet(std::span<const SpriteDef> sprites, int cell, int columns);

}  // namespace artgen
