#pragma once
// XTEA (the extended Tiny Encryption Algorithm, 64-bit blocks, 128-bit key,
// 32 cycles) with the older framework's own framing and text forms.
//
// Words are read from and written to bytes big-endian, key bytes included.
//
// Forms:
// - Encrypt/Decrypt: in place on a range whose length is a multiple of 8.
// - Framed binary: a 4-byte big-endian length in clear, then the data padded
//   with zeros to ((length + 8) / 8) * 8 bytes, enciphered. 8 bytes of data
//   give 20 bytes, 0 bytes give 12.
// - Padded text: the UTF-8 bytes padded the same way, enciphered, no prefix;
//   trailing zeros are dropped again on the way back.
// - Base64 (standard alphabet, "=" padding) around either form.
//
// This is a legacy format: zero padding, no integrity check. Wrong lengths,
// short buffers and bad Base64 give false or no result; nothing throws.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace FZ2::Legacy {

using ByteBuffer = std::vector<uint8_t>;

class XTea {
public:
    using Key4 = std::array<uint32_t, 4>;

    // A random key: four non-negative 31-bit numbers from the secure random source.
    XTea();
    XTea(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);
    // The first four words; missing ones are 0.
    explicit XTea(std::span<const uint32_t> words);
    // The text's UTF-8 bytes, zero-filled to 16; the first 16 give the words.
    explicit XTea(std::string_view textKey);

    void SetKey();
    void SetKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);
    void SetKey(std::span<const uint32_t> words);
    void SetKey(std::string_view textKey);

    const Key4& Key() const { return key_; }
    // The four words as 16 bytes, big-endian.
    ByteBuffer KeyInArray() const;

    // In place on buffer[offset, offset + length); false (and nothing
    // changed) when the length is not a multiple of 8 or the range does not
    // fit the buffer.
    bool Encrypt(std::span<uint8_t> buffer, size_t offset, size_t length) const;
    bool Decrypt(std::span<uint8_t> buffer, size_t offset, size_t length) const;

    // Framed binary form. The ranged form gives no result for a range
    // outside the buffer.
    std::optional<ByteBuffer> EncryptBinary(std::span<const uint8_t> clear) const;
    std::optional<ByteBuffer> EncryptBinary(std::span<const uint8_t> clear, size_t offset, size_t length) const;
    // No result for 11 bytes or fewer, an enciphered part that is not a
    // multiple of 8, or a length prefix beyond the deciphered bytes. The
    // caller's buffer is not changed.
    std::optional<ByteBuffer> DecryptBinary(std::span<const uint8_t> buffer) const;
    std::optional<ByteBuffer> DecryptBinary(std::span<const uint8_t> buffer, size_t offset, size_t length) const;

    // Padded text form.
    ByteBuffer EncryptString(std::string_view text) const;
    // No result for a length that is not a multiple of 8, an empty buffer,
    // or one that deciphers to zeros only. Bytes that are not UTF-8 come
    // back as U+FFFD.
    std::optional<std::string> DecryptString(std::span<const uint8_t> buffer) const;
    std::optional<std::string> DecryptString(std::span<const uint8_t> buffer, size_t offset, size_t length) const;

    std::optional<std::string> EncryptBinaryWithBase64(std::span<const uint8_t> clear) const;
    std::optional<ByteBuffer> DecryptBinaryWithBase64(std::string_view text) const;
    std::string EncryptStringWithBase64(std::string_view text) const;
    std::optional<std::string> DecryptStringWithBase64(std::string_view text) const;

    // Big-endian word to bytes[offset..offset + 3]; false when it does not fit.
    static bool ToBytes(uint32_t word, std::span<uint8_t> bytes, size_t offset);
    // Big-endian word from bytes[offset..offset + 3]; none when short.
    static std::optional<uint32_t> ToUInt32(std::span<const uint8_t> bytes, size_t offset);
    // (c0 << 24) + (c1 << 16) + (c2 << 8) + c3 of the first four UTF-16
    // code units, modulo 2^32; none for fewer than four.
    static std::optional<uint32_t> ToUInt32(std::u16string_view text);
    // The decimal values of the word's four bytes, high byte first, run together.
    static std::string ToString(uint32_t word);

private:
    void EncipherBlock(uint8_t* block) const;
    void DecipherBlock(uint8_t* block) const;

    Key4 key_{};
};

// UTF-8 bytes as text, malformed sequences replaced by U+FFFD.
std::string DecodeUtf8(std::span<const uint8_t> bytes);

}  // namespace FZ2::Legacy
