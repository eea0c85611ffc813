/*
 * Builds and opens the text envelope around record payloads with OpenSSL. A password becomes an
 * EnvelopeKey through DeriveKey, and KeyFor keeps the result for the life of the process behind a
 * mutex. WrapPayload and UnwrapPayload run the layers in per-thread scratch buffers, while the
 * string variants do similar work with fresh vectors from TextCodec. The cipher calls share one
 * OpenSSL context per thread, so its pointer must not be held across another cipher call. Failures
 * surface as DataError.
 */
#include "data/cipher/AES.h"

#include <openssl/evp.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "data/cipher/DataError.h"
#include "data/cipher/TextCodec.h"

namespace Tarnwick::LocalData {
namespace {

using Digest = std::array<uint8_t, 20>;

// Hashes a followed by b as one message. A part of size 0 is skipped, so its pointer may be null,
// as the chained calls in DeriveKey rely on.
Digest Sha1(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Digest d;
    unsigned int n = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
        (aSize && EVP_DigestUpdate(ctx.get(), a, aSize) != 1) || (bSize && EVP_DigestUpdate(ctx.get(), b, bSize) != 1) ||
        EVP_DigestFinal_ex(ctx.get(), d.data(), &n) != 1)
        throw DataError("SHA-1 failed");
    return d;
}

// Throws instead of returning null, so a wrong key length gets its own message and never reaches
// OpenSSL.
const EVP_CIPHER* CipherForKey(size_t keySize) {
    switch (keySize) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: throw DataError("Specified key is not a valid size for this algorithm.");
    }
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// One cipher context per thread, reset for every use: creating contexts is a
// measurable part of enciphering small files.
EVP_CIPHER_CTX* ThreadCtx() {
    thread_local std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    // The reset drops the key, vector and any half-finished state, so a call that threw midway
    // cannot affect the next one.
    EVP_CIPHER_CTX_reset(ctx.get());
    return ctx.get();
}

// out needs room for size + 16 bytes, because PKCS#7 adds 1 to 16 bytes even when the data already
// fills its blocks: 32 bytes in give 48 out. Returns the length actually written.
size_t AesCbcEncryptInto(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize, const uint8_t* iv,
                         uint8_t* out) {
    EVP_CIPHER_CTX* ctx = ThreadCtx();
    int n1 = 0, n2 = 0;
    if (EVP_EncryptInit_ex(ctx, CipherForKey(keySize), nullptr, key, iv) != 1 ||
        EVP_EncryptUpdate(ctx, out, &n1, data, static_cast<int>(size)) != 1 ||
        EVP_EncryptFinal_ex(ctx, out + n1, &n2) != 1)
        throw DataError("AES encryption failed");
    return static_cast<size_t>(n1 + n2);
}

}  // namespace

std::vector<uint8_t> AesCbcEncrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize,
                                   const uint8_t* iv) {
    std::vector<uint8_t> out(size + 16);
    out.resize(AesCbcEncryptInto(data, size, key, keySize, iv, out.data()));
    return out;
}

std::vector<uint8_t> AesCbcDecrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize,
                                   const uint8_t* iv) {
    // Chosen before the size test, so a bad key length is reported ahead of damaged data.
    const EVP_CIPHER* cipher = CipherForKey(keySize);
    // Padding makes even an empty plaintext one full block, so valid ciphertext is never empty and
    // is a multiple of 16.
    if (size == 0 || size % 16 != 0) throw DataError("Padding is invalid and cannot be removed.");
    std::vector<uint8_t> out(size + 16);
    EVP_CIPHER_CTX* ctx = ThreadCtx();
    int n1 = 0, n2 = 0;
    if (EVP_DecryptInit_ex(ctx, cipher, nullptr, key, iv) != 1 ||
        EVP_DecryptUpdate(ctx, out.data(), &n1, data, static_cast<int>(size)) != 1 ||
        EVP_DecryptFinal_ex(ctx, out.data() + n1, &n2) != 1)
        throw DataError("Padding is invalid and cannot be removed.");
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

EnvelopeKey AES::DeriveKey(std::string_view password) {
    const auto* pw = reinterpret_cast<const uint8_t*>(password.data());
    // The salt is the length as text, counted in UTF-16 units rather than bytes: a ten-letter
    // ASCII password gives the two bytes "10".
    std::string salt = std::to_string(Utf8ToUtf16(password).size());
    Digest x = Sha1(pw, password.size(), reinterpret_cast<const uint8_t*>(salt.data()), salt.size());
    // The first hash, these 98 and the one for d0 make 100 in total. d1 and d2 branch off the same
    // x as d0, so x must stay unchanged after this loop.
    for (int i = 0; i < 98; ++i) x = Sha1(x.data(), x.size(), nullptr, 0);
    Digest d0 = Sha1(x.data(), x.size(), nullptr, 0);
    Digest d1 = Sha1(reinterpret_cast<const uint8_t*>("1"), 1, x.data(), x.size());
    Digest d2 = Sha1(reinterpret_cast<const uint8_t*>("2"), 1, x.data(), x.size());
    EnvelopeKey k;
    std::copy(d0.begin(), d0.end(), k.key.begin());
    // The 32-byte key takes all 20 bytes of d0 and 12 of d1. The vector below takes 8 bytes from
    // the middle of d0 and 8 from d2.
    std::copy(d1.begin(), d1.begin() + 12, k.key.begin() + 20);
    std::copy(d0.begin() + 8, d0.begin() + 16, k.iv.begin());
    std::copy(d2.begin(), d2.begin() + 8, k.iv.begin() + 8);
    return k;
}

// The lock is held while deriving, so two threads asking for a new password derive it once.
// Entries are never changed or erased, so the returned reference can be read after the lock is
// released.
const EnvelopeKey& AES::KeyFor(const std::string& password) {
    static std::mutex mutex;
    static std::map<std::string, EnvelopeKey> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(password);
    if (it == cache.end()) it = cache.emplace(password, DeriveKey(password)).first;
    return it->second;  // std::map nodes stay where they are
}

std::string AES::AESEncrypt128(std::string_view input, std::string_view password) {
    const EnvelopeKey& k = KeyFor(std::string(password));
    // Malformed UTF-8 turns into U+FFFD here, so only well-formed text comes back byte for byte.
    auto plain = Utf16LeBytes(Utf8ToUtf16(input));
    auto c = AesCbcEncrypt(plain.data(), plain.size(), k.key.data(), k.key.size(), k.iv.data());
    return Base64Encode(c.data(), c.size());
}

std::string AES::AESDecrypt128(std::string_view input, std::string_view password) {
    const EnvelopeKey& k = KeyFor(std::string(password));
    auto c = Base64Decode(input);
    auto plain = AesCbcDecrypt(c.data(), c.size(), k.key.data(), k.key.size(), k.iv.data());
    return Utf16ToUtf8(FromUtf16LeBytes(plain.data(), plain.size()));
}

std::string AES::AESEncrypt256(std::string_view input, std::string_view key) {
    const uint8_t zero[16] = {};
    // Unlike the password variants, the input bytes are enciphered as they are, with no UTF-16
    // step and no check that they are UTF-8.
    auto c = AesCbcEncrypt(reinterpret_cast<const uint8_t*>(input.data()), input.size(),
                           reinterpret_cast<const uint8_t*>(key.data()), key.size(), zero);
    return Base64Encode(c.data(), c.size());
}

std::string AES::AESDecrypt256(std::string_view input, std::string_view key) {
    const uint8_t zero[16] = {};
    CipherForKey(key.size());  // refuse a bad key before looking at the text
    auto c = Base64Decode(input);
    auto plain = AesCbcDecrypt(c.data(), c.size(), reinterpret_cast<const uint8_t*>(key.data()), key.size(), zero);
    return std::string(plain.begin(), plain.end());
}

namespace {
// Working buffers of the envelope, kept per thread and grown as needed: a
// fresh megabyte-sized buffer per file costs more in page faults than the
// cipher itself. Never zero-filled (every byte is written before it is read).
class Scratch {
public:
    uint8_t* Get(size_t n) {
        // Growing discards the old contents and invalidates pointers from earlier calls, so a
        // buffer must be requested at its full size before it is filled.
        if (n > capacity_) {
            data_.reset(new uint8_t[n]);
            capacity_ = n;
        }
        return data_.get();
    }

private:
    std::unique_ptr<uint8_t[]> data_;
    size_t capacity_ = 0;
};

// One buffer per layer: t for the inner Base64 text, b for its UTF-16 bytes, c for the ciphertext.
// They must stay separate because each step reads one while writing another.
struct EnvelopeScratch {
    Scratch t, b, c;
};

EnvelopeScratch& ThreadScratch() {
    thread_local EnvelopeScratch scratch;
    return scratch;
}

// Single bytes to UTF-16LE code units (high bytes 0), eight at a time.
void WidenAscii(const uint8_t* in, size_t n, uint8_t* out) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t x;
        std::memcpy(&x, in + i, 4);
        uint64_t v = x;
        // Spreads four bytes over eight. For "ABCD", x is 0x44434241 on a little-endian host; this
        // step gives 0x0000444300004241 and the next 0x0044004300420041, stored as 41 00 42 00 43
        // 00 44 00.
        v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
        v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
        std::memcpy(out + 2 * i, &v, 8);
    }
    for (; i < n; ++i) {
        out[2 * i] = in[i];
        out[2 * i + 1] = 0;
    }
}

// UTF-16LE code units to single bytes; false when a high byte is not 0.
bool NarrowAscii(const uint8_t* in, size_t n, uint8_t* out) {
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t v;
        std::memcpy(&v, in + 2 * i, 8);
        // High bytes are collected and tested once at the end, which keeps the loop free of
        // branches. The output is therefore written even when the result is false, and the caller
        // must discard it.
        high |= v & 0xFF00FF00FF00FF00ull;
        v &= 0x00FF00FF00FF00FFull;
        v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
        v = (v | (v >> 16)) & 0x00000000FFFFFFFFull;
        uint32_t x = static_cast<uint32_t>(v);
        std::memcpy(out + i, &x, 4);
    }
    for (; i < n; ++i) {
        out[i] = in[2 * i];
        high |= in[2 * i + 1];
    }
    return high == 0;
}

// A view of a scratch buffer, sized for one use.
struct RawBuffer {
    // Asks for at least one byte so that data is not null on a fresh Scratch, while size keeps the
    // real count.
    RawBuffer(Scratch& s, size_t n) : data(s.Get(n == 0 ? 1 : n)), size(n) {}
    uint8_t* data;
    size_t size;
    uint8_t* get() const { return data; }
};
}  // namespace

std::string AES::WrapPayload(const uint8_t* payload, size_t size, const EnvelopeKey& key) {
    // T = Base64(P); B = T widened to UTF-16LE (Base64 is ASCII, so every
    // high byte is 0); C = AES-CBC(B); the file text is Base64(C).
    const size_t tSize = 4 * ((size + 2) / 3);
    // For a 100-byte payload, tSize is 136, bSize 272, cSize 288 (a whole padding block is added)
    // and the file text 384 characters. An empty payload still yields one cipher block, hence 24
    // characters.
    const size_t bSize = 2 * tSize;
    EnvelopeScratch& scratch = ThreadScratch();
    RawBuffer t(scratch.t, tSize), b(scratch.b, bSize), c(scratch.c, bSize + 16);
    Base64EncodeTo(payload, size, reinterpret_cast<char*>(t.get()));
    WidenAscii(t.get(), tSize, b.get());
    const size_t cSize = AesCbcEncryptInto(b.get(), bSize, key.key.data(), key.key.size(), key.iv.data(), c.get());
    std::string text(4 * ((cSize + 2) / 3), '\0');
    Base64EncodeTo(c.get(), cSize, text.data());
    return text;
}

std::vector<uint8_t> AES::UnwrapPayload(std::string_view fileText, const EnvelopeKey& key) {
    EnvelopeScratch& scratch = ThreadScratch();
    // Base64DecodeTo writes three bytes for every four characters, counting those that "=" stands
    // for, so the buffer is sized before padding is taken off.
    RawBuffer c(scratch.c, fileText.size() / 4 * 3 + 1);
    const size_t cSize = Base64DecodeTo(fileText.data(), fileText.size(), c.get());
    if (cSize == 0 || cSize % 16 != 0) throw DataError("Padding is invalid and cannot be removed.");
    RawBuffer b(scratch.b, cSize + 16);
    EVP_CIPHER_CTX* ctx = ThreadCtx();
    int n1 = 0, n2 = 0;
    if (EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data()) != 1 ||
        EVP_DecryptUpdate(ctx, b.get(), &n1, c.get(), static_cast<int>(cSize)) != 1 ||
        EVP_DecryptFinal_ex(ctx, b.get() + n1, &n2) != 1)
        throw DataError("Padding is invalid and cannot be removed.");
    const size_t bSize = static_cast<size_t>(n1 + n2);
    if (bSize % 2 != 0) throw DataError("The record text is not UTF-16");
    const size_t tSize = bSize / 2;
    RawBuffer t(scratch.t, tSize);
    // Deciphered bytes that pass the padding check but hold a non-zero high byte cannot be Base64
    // text, so they stop here.
    if (!NarrowAscii(b.get(), tSize, t.get())) throw DataError("The input is not a valid Base-64 string");
    // Sized for the upper bound and then cut to the decoded length: 136 characters reserve 102
    // bytes, and two "=" bring that to 100.
    std::vector<uint8_t> payload(tSize / 4 * 3);
    payload.resize(Base64DecodeTo(reinterpret_cast<const char*>(t.get()), tSize, payload.data()));
    return payload;
}

}  // namespace Tarnwick::LocalData
