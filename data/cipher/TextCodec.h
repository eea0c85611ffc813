#pragma once
// Base64 (standard alphabet, "=" padding, no line breaks) and the UTF-8 /
// UTF-16 little-endian conversions the save files use.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwick::LocalData {

std::string Base64Encode(const uint8_t* data, size_t size);
inline std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
// Throws DataError when the text is not Base64.
std::vector<uint8_t> Base64Decode(std::string_view text);

// The same into caller buffers: out holds 4 * ceil(size / 3) characters (no
// terminator is written past them); decoding returns the decoded length or
// throws DataError.
void Base64EncodeTo(const uint8_t* data, size_t size, char* out);
size_t Base64DecodeTo(const char* text, size_t size, uint8_t* out);

// UTF-8 text to UTF-16 code units; malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// The UTF-16 little-endian bytes of a text, and back (an odd byte count is
// a DataError).
std::vector<uint8_t> Utf16LeBytes(std::u16string_view text);
std::u16string FromUtf16LeBytes(const uint8_t* data, size_t size);

}  // namespace Tarnwick::LocalData
