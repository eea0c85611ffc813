/*
 * Implements the XTEA cipher on 8-byte blocks and two layouts on top of it. The binary layout puts
 * a four-byte length before the encrypted, zero-padded data; the text layout has no length and
 * finds its end by stripping zeros. Words are big-endian throughout, by way of Load32 and Store32.
 * The Base64 variants wrap these layouts, and the key is the only state, so both directions need
 * the same one.
 */
#include "net/legacy/XTea.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "data/cipher/TextCodec.h"
#include "engine/core/Random.h"

namespace FZ2::Legacy {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;
constexpr uint32_t kDecryptSum = 0xC6EF3720u;  // kDelta * 32 modulo 2^32
// Decryption starts from the sum at which encryption ends, so changing the cycle count without the
// constant must not compile.
static_assert(static_cast<uint32_t>(kDelta * static_cast<uint32_t>(kCycles)) == kDecryptSum);

uint32_t Load32(const uint8_t* p) {
    // Shifting gives the same word on any host: bytes 1, 2, 3, 4 become 0x01020304. The casts come
    // first because shifting a promoted int by 24 could reach its sign bit.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void Store32(uint32_t word, uint8_t* p) {
    p[0] = uint8_t(word >> 24);
    p[1] = uint8_t(word >> 16);
    p[2] = uint8_t(word >> 8);
    p[3] = uint8_t(word);
}

// Subtracting after the offset test avoids offset + length, which could overflow and pass wrongly.
bool RangeFits(size_t size, size_t offset, size_t length) { return offset <= size && length <= size - offset; }

// Adds at least one byte of padding: 0 and 7 give 8, while 8 gives 16.
size_t PaddedSize(size_t length) { return (length + 8) / 8 * 8; }

}  // namespace

std::string DecodeUtf8(std::span<const uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Tarnwick::LocalData::Utf16ToUtf8(Tarnwick::LocalData::Utf8ToUtf16(text));
}

XTea::XTea() { SetKey(); }
XTea::XTea(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) { SetKey(k0, k1, k2, k3); }
XTea::XTea(std::span<const uint32_t> words) { SetKey(words); }
XTea::XTea(std::string_view textKey) { SetKey(textKey); }

// The mask clears the top bit, so random key words lie between 0 and 0x7FFFFFFF.
void XTea::SetKey() {
    auto bytes = engine::SecureRandomBytes(16);
    for (size_t i = 0; i < 4; ++i) key_[i] = Load32(bytes.data() + 4 * i) & 0x7FFFFFFFu;
}

void XTea::SetKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) { key_ = {k0, k1, k2, k3}; }

// Missing words become 0 and extra ones are ignored: {5, 6} gives {5, 6, 0, 0}.
void XTea::SetKey(std::span<const uint32_t> words) {
    for (size_t i = 0; i < 4; ++i) key_[i] = i < words.size() ? words[i] : 0u;
}

// Uses the first 16 bytes and fills a shorter key with zeros: "AB" gives 0x41420000 and three zero
// words.
void XTea::SetKey(std::string_view textKey) {
    uint8_t bytes[16] = {};
    std::memcpy(bytes, textKey.data(), std::min<size_t>(textKey.size(), 16));
    for (size_t i = 0; i < 4; ++i) key_[i] = Load32(bytes + 4 * i);
}

// Uses the byte order of the text key, so a 16-byte text key comes back unchanged.
ByteBuffer XTea::KeyInArray() const {
    ByteBuffer bytes(16);
    for (size_t i = 0; i < 4; ++i) Store32(key_[i], bytes.data() + 4 * i);
    return bytes;
}

// Each half is changed by a mix of the other half, the sum and a key word, relying on unsigned
// wrap-around. The sum also picks the key word: the first cycle uses key_[0] for v0 and, once
// kDelta is added, key_[3] for v1.
void XTea::EncipherBlock(uint8_t* block) const {
    uint32_t v0 = Load32(block), v1 = Load32(block + 4), sum = 0;
    for (int i = 0; i < kCycles; ++i) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key_[sum & 3]);
        sum += kDelta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key_[(sum >> 11) & 3]);
    }
    Store32(v0, block);
    Store32(v1, block + 4);
}

// Undoes the cycles in exact reverse: v1 before v0, with the sum stepping down to 0. A change to
// the order here needs its mirror in EncipherBlock.
void XTea::DecipherBlock(uint8_t* block) const {
    uint32_t v0 = Load32(block), v1 = Load32(block + 4), sum = kDecryptSum;
    for (int i = 0; i < kCycles; ++i) {
        v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key_[(sum >> 11) & 3]);
        sum -= kDelta;
        v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key_[sum & 3]);
    }
    Store32(v0, block);
    Store32(v1, block + 4);
}

bool XTea::Encrypt(std::span<uint8_t> buffer, size_t offset, size_t length) const {
    // Both tests come before the first block, so a refusal leaves the buffer untouched. A length
    // of 0 succeeds and does nothing.
    if (length % 8 != 0 || !RangeFits(buffer.size(), offset, length)) return false;
    for (size_t at = offset; at < offset + length; at += 8) EncipherBlock(buffer.data() + at);
    return true;
}

bool XTea::Decrypt(std::span<uint8_t> buffer, size_t offset, size_t length) const {
    if (length % 8 != 0 || !RangeFits(buffer.size(), offset, length)) return false;
    for (size_t at = offset; at < offset + length; at += 8) DecipherBlock(buffer.data() + at);
    return true;
}

std::optional<ByteBuffer> XTea::EncryptBinary(std::span<const uint8_t> clear) const {
    return EncryptBinary(clear, 0, clear.size());
}

std::optional<ByteBuffer> XTea::EncryptBinary(std::span<const uint8_t> clear, size_t offset, size_t length) const {
    if (!RangeFits(clear.size(), offset, length)) return std::nullopt;
    if (length > std::numeric_limits<uint32_t>::max()) return std::nullopt;  // the prefix holds 32 bits
    size_t padded = PaddedSize(length);
    // Five bytes of data give 12 bytes: the prefix 5, then the data and three zeros, encrypted
    // together. The prefix itself stays unencrypted.
    ByteBuffer out(padded + 4, 0);
    Store32(static_cast<uint32_t>(length), out.data());
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (length > 0) std::memcpy(out.data() + 4, clear.data() + offset, length);
    // The result needs no test: padded is a multiple of 8 and the buffer was sized for it.
    Encrypt(out, 4, padded);
    return out;
}

std::optional<ByteBuffer> XTea::DecryptBinary(std::span<const uint8_t> buffer) const {
    // The smallest frame is the prefix and one block, 12 bytes.
    if (buffer.size() <= 11) return std::nullopt;
    uint32_t length = Load32(buffer.data());
    // Works on a copy, so the caller's buffer keeps the encrypted bytes.
    ByteBuffer body(buffer.begin() + 4, buffer.end());
    if (!Decrypt(body, 0, body.size())) return std::nullopt;
    // Without this test, resize would lengthen the data with zeros. A 12-byte frame can declare 8
    // bytes at most.
    if (length > body.size()) return std::nullopt;
    body.resize(length);
    return body;
}

std::optional<ByteBuffer> XTea::DecryptBinary(std::span<const uint8_t> buffer, size_t offset, size_t length) const {
    if (!RangeFits(buffer.size(), offset, length)) return std::nullopt;
    return DecryptBinary(buffer.subspan(offset, length));
}

// The padding doubles as the end mark, so an 8-byte text takes 16 bytes. Zero bytes at the end of
// the text itself cannot be told from padding.
ByteBuffer XTea::EncryptString(std::string_view text) const {
    ByteBuffer out(PaddedSize(text.size()), 0);
    std::copy(text.begin(), text.end(), out.begin());
    Encrypt(out, 0, out.size());
    return out;
}

std::optional<std::string> XTea::DecryptString(std::span<const uint8_t> buffer) const {
    ByteBuffer clear(buffer.begin(), buffer.end());
    if (clear.empty() || !Decrypt(clear, 0, clear.size())) return std::nullopt;
    size_t end = clear.size();
    while (end > 0 && clear[end - 1] == 0) --end;
    // An encrypted empty text decrypts to zeros alone, so it yields no result, not an empty
    // string.
    if (end == 0) return std::nullopt;
    return DecodeUtf8(std::span<const uint8_t>(clear.data(), end));
}

std::optional<std::string> XTea::DecryptString(std::span<const uint8_t> buffer, size_t offset, size_t length) const {
    if (!RangeFits(buffer.size(), offset, length)) return std::nullopt;
    return DecryptString(buffer.subspan(offset, length));
}

namespace {
std::optional<ByteBuffer> FromBase64(std::string_view text) {
    try {
        // Turns the decoder's exceptions into an empty result, so callers have one kind of failure
        // to test.
        return Tarnwick::LocalData::Base64Decode(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

std::optional<std::string> XTea::EncryptBinaryWithBase64(std::span<const uint8_t> clear) const {
    auto framed = EncryptBinary(clear);
    if (!framed) return std::nullopt;
    return Tarnwick::LocalData::Base64Encode(framed->data(), framed->size());
}

std::optional<ByteBuffer> XTea::DecryptBinaryWithBase64(std::string_view text) const {
    auto bytes = FromBase64(text);
    if (!bytes) return std::nullopt;
    return DecryptBinary(*bytes);
}

std::string XTea::EncryptStringWithBase64(std::string_view text) const {
    auto bytes = EncryptString(text);
    return Tarnwick::LocalData::Base64Encode(bytes.data(), bytes.size());
}

std::optional<std::string> XTea::DecryptStringWithBase64(std::string_view text) const {
    auto bytes = FromBase64(text);
    if (!bytes) return std::nullopt;
    return DecryptString(*bytes);
}

bool XTea::ToBytes(uint32_t word, std::span<uint8_t> bytes, size_t offset) {
    if (!RangeFits(bytes.size(), offset, 4)) return false;
    Store32(word, bytes.data() + offset);
    return true;
}

std::optional<uint32_t> XTea::ToUInt32(std::span<const uint8_t> bytes, size_t offset) {
    if (!RangeFits(bytes.size(), offset, 4)) return std::nullopt;
    return Load32(bytes.data() + offset);
}

std::optional<uint32_t> XTea::ToUInt32(std::u16string_view text) {
    if (text.size() < 4) return std::nullopt;
    // Units after the fourth are ignored. The parts are added, so a unit above 255 carries into
    // the next higher byte.
    return (uint32_t(text[0]) << 24) + (uint32_t(text[1]) << 16) + (uint32_t(text[2]) << 8) + uint32_t(text[3]);
}

// Writes the four bytes in decimal without separators: 0x0C000001 gives "12001". Different words
// can give the same text, so it cannot be read back.
std::string XTea::ToString(uint32_t word) {
    return std::to_string(word >> 24) + std::to_string((word >> 16) & 0xFF) + std::to_string((word >> 8) & 0xFF) +
           std::to_string(word & 0xFF);
}

}  // namespace FZ2::Legacy
