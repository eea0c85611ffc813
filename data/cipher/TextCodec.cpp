/*
 * Converts between raw bytes and Base64 text through OpenSSL's block functions, and between UTF-8,
 * UTF-16 and little-endian bytes by hand. The vector and string forms of Base64 size their result
 * and hand over to the caller-buffer forms, which do the checking. Base64 decoding is strict and
 * throws DataError, whereas malformed Unicode is replaced with U+FFFD and never fails.
 */
#include "data/cipher/TextCodec.h"

#include <openssl/evp.h>

#include <cstring>

#include "data/cipher/DataError.h"

namespace Tarnwick::LocalData {

void Base64EncodeTo(const uint8_t* data, size_t size, char* out) {
    if (size == 0) return;
    auto* o = reinterpret_cast<unsigned char*>(out);
    // EVP_EncodeBlock writes a NUL after its text: encode all groups but the
    // last in place (the NUL then lands on the last group's own place), and
    // the last one through a small buffer.
    const size_t last = (size - 1) / 3 * 3;
    // With 7 bytes, last is 6: eight characters go straight to out, and the seventh byte goes
    // through tail. With 6 bytes, last is 3, so the tail group is never empty.
    if (last > 0) EVP_EncodeBlock(o, data, static_cast<int>(last));
    // Four characters plus the NUL; only the four are copied, so out needs no spare byte.
    unsigned char tail[5];
    EVP_EncodeBlock(tail, data + last, static_cast<int>(size - last));
    std::memcpy(o + last / 3 * 4, tail, 4);
}

size_t Base64DecodeTo(const char* text, size_t size, uint8_t* out) {
    if (size % 4 != 0) throw DataError("The input is not a valid Base-64 string");
    // Empty text is valid and returns before out or text[size - 1] is touched.
    if (size == 0) return 0;
    int n = EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(text), static_cast<int>(size));
    // EVP_DecodeBlock forgives white space around the text; the files have none.
    if (n < 0 || static_cast<size_t>(n) != size / 4 * 3) throw DataError("The input is not a valid Base-64 string");
    // EVP_DecodeBlock counts "=" as zero bits, so its length includes bytes that are not data.
    // "QQ==" decodes to three bytes, and removing two leaves the single byte 0x41.
    size_t padding = 0;
    if (text[size - 1] == '=') ++padding;
    if (size >= 2 && text[size - 2] == '=') ++padding;
    // "=" only at the very end.
    if (std::memchr(text, '=', size - padding) != nullptr) throw DataError("The input is not a valid Base-64 string");
    return size / 4 * 3 - padding;
}

std::string Base64Encode(const uint8_t* data, size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    Base64EncodeTo(data, size, out.data());
    return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    std::vector<uint8_t> out(text.size() / 4 * 3);
    out.resize(Base64DecodeTo(text.data(), text.size(), out.data()));
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no UTF-8 sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    // Tests the bound before reading, so a sequence cut off by the end of the text falls through
    // to the malformed case.
    auto cont = [&](size_t k) { return i + k < n && (s[i + k] & 0xC0) == 0x80; };
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0 && c >= 0xC2 && cont(1)) {
            cp = (char32_t(c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
            cp = (char32_t(c & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
            // Overlong forms and encoded surrogates are well shaped but not allowed. len stays 3,
            // so the whole sequence becomes one U+FFFD.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
            cp = (char32_t(c & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) |
                 (char32_t(s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        } else {
            cp = 0xFFFD;
            // Advances a single byte, so decoding resumes at the next possible start and valid
            // text after a bad byte is kept.
            len = 1;
        }
        i += len;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 becomes 0xF600, giving 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Only a starting size, as one unit can take up to three bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low surrogate was used up by the pair, so the loop must not see it again.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::vector<uint8_t> Utf16LeBytes(std::u16string_view text) {
    std::vector<uint8_t> out(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        // Shifts and masks fix the byte order whatever the host's own is.
        out[2 * i] = uint8_t(text[i] & 0xFF);
        out[2 * i + 1] = uint8_t(text[i] >> 8);
    }
    return out;
}

std::u16string FromUtf16LeBytes(const uint8_t* data, size_t size) {
    if (size % 2 != 0) throw DataError("The text is not UTF-16: odd byte count");
    std::u16string out(size / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) out[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    return out;
}

}  // namespace Tarnwick::LocalData
