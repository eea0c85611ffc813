#pragma once
// The string hash that turns device and social-network ids into local user
// ids. Existing file names contain its results, so it is reproduced exactly:
// over the UTF-16 code units, h1 and h2 start at 5381; even positions go
// into h1 = (h1 * 33) ^ c, odd ones into h2 = (h2 * 33) ^ c, a unit of 0 ends
// the walk; the result is h1 + h2 * 1566083941, wrapping in 32 bits.
#include <cstdint>
#include <string_view>

namespace Tarnwick::LocalData {

int32_t StringHash(std::u16string_view text);
// The same over UTF-8 text (converted to UTF-16 first).
int32_t StringHash(std::string_view utf8);

}  // namespace Tarnwick::LocalData
