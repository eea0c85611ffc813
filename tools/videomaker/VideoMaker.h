#pragma once
// The house ads' video: a clip whose picture changes colour every second
// (kPalette in turn, so a player's frames can be checked by their pixels),
// with a white square sliding across its upper band.
#include <array>
#include <cstdint>
#include <string>

namespace videomaker {

struct Rgb {
    uint8_t r, g, b;
};

inline constexpr std::array<Rgb, 4> kPalette{{{220, 40, 40}, {40, 180, 60}, {40, 80, 220}, {230, 200, 40}}};

struct Clip {
    int width = 480;
    int height = 270;
    int framesPerSecond = 15;
    int seconds = 20;
};

// The colour of the picture's lower part at a frame.
Rgb BackgroundAt(const Clip& clip, int frame);

// Writes the clip as an MPEG-4 video in an MP4 file; false with `error`.
bool Write(const Clip& clip, const std::string& path, std::string& error);

}  // namespace videomaker
