#pragma once
// The size of a picture read from its header alone, before anything is
// decoded, so that a picture of an absurd size is refused without the
// decoder allocating for it. Knows PNG (IHDR), JPEG (the first start-of-frame
// marker), GIF (the logical screen) and BMP (the info header). Also the
// other checks of the picture cache on what comes from outside.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/keyvalue/SaveTool.h"

namespace Tarnwick::LocalData {

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Nothing when the bytes do not start like a picture of those formats or
// their header is cut short or malformed.
std::optional<PictureSize> ReadPictureSize(const uint8_t* data, size_t size);

// Profile pictures: at most this wide are kept; taller than the height
// limit, or empty, is absurd and never decoded.
constexpr int32_t kMaxKeptPictureWidth = 50;
constexpr int32_t kMaxPictureHeight = 1024;

// Decodes picture bytes only when their header reads and gives a size the
// cache keeps (1 to 50 wide, 1 to 1024 high); otherwise nothing, with the
// reason in why.
FZ2::Picture DecodeKeptPicture(const uint8_t* data, size_t size, std::string& why);

// The picture of a cached file (DecodeKeptPicture of its bytes); nothing,
// with the reason, when it is missing, unreadable or not a kept size.
FZ2::Picture LoadKeptPicture(const std::string& file, std::string& why);

// Whether a social-network user id from outside may name a picture file and
// enter a picture address: 1 to 128 of the letters, digits, '_', '-' and
// '.', not starting with '.', so never a path, a hidden file or a query.
bool IsPictureId(std::string_view id);

}  // namespace Tarnwick::LocalData
