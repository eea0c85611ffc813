/*
 * Hashes text with two interleaved accumulators, converting UTF-8 to UTF-16 first.
 */
#include "data/store/StringHash.h"

#include "data/cipher/TextCodec.h"

namespace Tarnwick::LocalData {

int32_t StringHash(std::u16string_view text) {
    // Unsigned, because the products are meant to wrap. For "a", h1 becomes 177573 ^ 97 = 177604
    // and h2 stays 5381.
    uint32_t h1 = 5381, h2 = 5381;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c == 0) break;
        if (i % 2 == 0) h1 = (h1 * 33u) ^ c;
        else h2 = (h2 * 33u) ^ c;
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

int32_t StringHash(std::string_view utf8) { return StringHash(Utf8ToUtf16(utf8)); }

}  // namespace Tarnwick::LocalData
