/*
 * Reads a picture's pixel size from its leading bytes and uses it as a gate in front of SDL_image.
 * ReadPictureSize picks a parser by file signature, and each parser passes its numbers through
 * Checked. DecodeKeptPicture asks for that size first, decodes only within the limits, then
 * measures the decoded surface again; LoadKeptPicture does the same for the bytes of a cached
 * file. A refusal is an empty result, with the reason in `why` where the caller passes one.
 */
#include "data/store/PictureHeader.h"

#include <SDL_image.h>

#include <cctype>
#include <cstring>

#include "engine/core/Files.h"

namespace Tarnwick::LocalData {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t BigEndian16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }
uint32_t LittleEndian16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t LittleEndian32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Values above 0x7fffffff are refused before the cast: a width of 0x80000000 would turn negative
// and slip under the "wider than the limit" tests.
std::optional<PictureSize> Checked(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return PictureSize{static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

std::optional<PictureSize> Png(const uint8_t* d, size_t n) {
    // Signature, then the first chunk, which must be IHDR of 13 bytes.
    if (n < 8 + 8 + 13) return std::nullopt;
    if (BigEndian32(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    // 8 signature bytes, 4 of chunk length and 4 of chunk type put the width at 16 and the height
    // at 20.
    return Checked(BigEndian32(d + 16), BigEndian32(d + 20));
}

// Walks the segments from marker to marker until a frame header gives the size. The caller has
// already matched the two SOI bytes.
std::optional<PictureSize> Jpeg(const uint8_t* d, size_t n) {
    size_t at = 2;  // after SOI
    while (at + 4 <= n) {
        if (d[at] != 0xFF) return std::nullopt;
        uint8_t marker = d[at + 1];
        // Step one byte only, since this second 0xFF may be the one that introduces the real
        // marker.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end or scan before any frame
        uint32_t length = BigEndian16(d + at + 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the same range but are not frame headers, so their contents must
        // not be read as a size.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // The 7 bytes are length (2), precision (1), height (2) and width (2), the last of
            // which ends at at + 9.
            if (length < 7 || at + 2 + 7 > n) return std::nullopt;
            const uint8_t* frame = d + at + 4;  // precision, height, width
            return Checked(BigEndian16(frame + 3), BigEndian16(frame + 1));
        }
        // The length counts its own two bytes but not the marker: a segment of length 67 moves the
        // walk on by 69.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureSize> Gif(const uint8_t* d, size_t n) {
    if (n < 10) return std::nullopt;
    return Checked(LittleEndian16(d + 6), LittleEndian16(d + 8));
}

std::optional<PictureSize> Bmp(const uint8_t* d, size_t n) {
    if (n < 26) return std::nullopt;
    uint32_t headerSize = LittleEndian32(d + 14);
    // The 12-byte header stores 16-bit sizes; the headers of 40 bytes and more store signed 32-bit
    // ones.
    if (headerSize == 12) return Checked(LittleEndian16(d + 18), LittleEndian16(d + 20));
    if (headerSize < 40) return std::nullopt;
    int32_t width = static_cast<int32_t>(LittleEndian32(d + 18));
    int32_t height = static_cast<int32_t>(LittleEndian32(d + 22));
    // A negative height means rows stored top-down, so -40 counts as 40. INT32_MIN has no positive
    // counterpart and would overflow when negated.
    if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    return Checked(static_cast<uint32_t>(width), static_cast<uint32_t>(height < 0 ? -height : height));
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const uint8_t* data, size_t size) {
    if (!data || size < 4) return std::nullopt;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return Png(data, size);
    if (data[0] == 0xFF && data[1] == 0xD8) return Jpeg(data, size);
    if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) return Gif(data, size);
    if (data[0] == 'B' && data[1] == 'M') return Bmp(data, size);
    return std::nullopt;
}

FZ2::Picture DecodeKeptPicture(const uint8_t* data, size_t size, std::string& why) {
    auto header = ReadPictureSize(data, size);
    if (!header) {
        why = "not a picture header that can be read";
        return nullptr;
    }
    if (header->width > kMaxKeptPictureWidth || header->height > kMaxPictureHeight) {
        why = std::to_string(header->width) + " x " + std::to_string(header->height) + " pixels";
        return nullptr;
    }
    // SDL takes the length as an int, so a larger buffer would be cast to a wrong size.
    if (size > 0x7fffffff) {
        why = "too large";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes IMG_Load_RW close rw itself, on failure too, so it must not be closed again
    // here.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        why = std::string("it does not decode: ") + IMG_GetError();
        return nullptr;
    }
    FZ2::Picture picture = FZ2::MakePicture(surface);
    // The header is only what the bytes claim; the limits must also hold for the surface the
    // decoder really produced.
    if (picture->w > kMaxKeptPictureWidth || picture->h > kMaxPictureHeight) {
        why = std::to_string(picture->w) + " x " + std::to_string(picture->h) + " pixels once decoded";
        return nullptr;
    }
    return picture;
}

FZ2::Picture LoadKeptPicture(const std::string& file, std::string& why) {
    auto bytes = engine::DataFolder::ReadBytes(file);
    if (!bytes) {
        why = "it cannot be read";
        return nullptr;
    }
    return DecodeKeptPicture(bytes->data(), bytes->size(), why);
}

bool IsPictureId(std::string_view id) {
    if (id.empty() || id.size() > 128 || id.front() == '.') return false;
    // The cast matters: std::isalnum is undefined for a negative char, which bytes above 0x7F can
    // be.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace Tarnwick::LocalData
