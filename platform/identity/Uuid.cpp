/*
 * Formats 16 secure random bytes as UUID text and checks text for the same shape, without looking
 * at the version or variant digits.
 */
#include "platform/identity/Uuid.h"

#include <cctype>

#include "engine/core/Random.h"

namespace platform {

std::string NewUuidV4() {
    auto bytes = engine::SecureRandomBytes(16);
    // The low four bits stay random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static const char* kHex = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, where IsUuidText
        // expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

bool IsUuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace platform
