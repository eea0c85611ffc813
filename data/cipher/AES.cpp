#include "data/cipher/AES.h"

#include <openssl/evp.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "data/cipher/DataError.h"
#include "data/cipher/TextCodec.h"

namespace Tarnwick::LocalData {
namespace {

using Digest = std::array<uint8_t, 20>;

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
    EVP_CIPHER_CTX_reset(ctx.get());
    return ctx.get();
}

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
    const EVP_CIPHER* cipher = CipherForKey(keySize);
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
    std::string salt = std::to_string(Utf8ToUtf16(password).size());
    Digest x = Sha1(pw, password.size(), reinterpret_cast<const uint8_t*>(salt.data()), salt.size());
    for (int i = 0; i < 98; ++i) x = Sha1(x.data(), x.size(), nullptr, 0);
    Digest d0 = Sha1(x.data(), x.size(), nullptr, 0);
    Digest d1 = Sha1(reinterpret_cast<const uint8_t*>("1"), 1, x.data(), x.size());
    Digest d2 = Sha1(reinterpret_cast<const uint8_t*>("2"), 1, x.data(), x.size());
    EnvelopeKey k;
    std::copy(d0.begin(), d0.end(), k.key.begin());
    std::copy(d1.begin(), d1.begin() + 12, k.key.begin() + 20);
    std::copy(d0.begin() + 8, d0.begin() + 16, k.iv.begin());
    std::copy(d2.begin(), d2.begin() + 8, k.iv.begin() + 8);
    return k;
}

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
// Files of at least this many enciphered bytes overlap enciphering and Base64.
constexpr size_t kPipelineThreshold = 96 * 1024;
constexpr size_t kPipelineChunk = 48 * 1024;  // a multiple of 48

// A byte buffer that is not zero-filled first (the envelope's buffers are
// written whole right away).
struct RawBuffer {
    explicit RawBuffer(size_t n) : data(new uint8_t[n == 0 ? 1 : n]), size(n) {}
    std::unique_ptr<uint8_t[]> data;
    size_t size;
};
}  // namespace

std::string AES::WrapPayload(const uint8_t* payload, size_t size, const EnvelopeKey& key) {
    // T = Base64(P); B = T widened to UTF-16LE (Base64 is ASCII, so every
    // high byte is 0); C = AES-CBC(B); the file text is Base64(C).
    const size_t tSize = 4 * ((size + 2) / 3);
    RawBuffer t(tSize);
    Base64EncodeTo(payload, size, reinterpret_cast<char*>(t.data.get()));
    RawBuffer b(2 * tSize);
    for (size_t i = 0; i < tSize; ++i) {
        b.data[2 * i] = t.data[i];
        b.data[2 * i + 1] = 0;
    }
    RawBuffer c(b.size + 16);
    const size_t cSize = 16 * (b.size / 16 + 1);
    std::string text(4 * ((cSize + 2) / 3), '\0');
    if (b.size < kPipelineThreshold || !CodecParallel()) {
        AesCbcEncryptInto(b.data.get(), b.size, key.key.data(), key.key.size(), key.iv.data(), c.data.get());
        Base64EncodeTo(c.data.get(), cSize, text.data());
        return text;
    }
    // Big files: one slice enciphers the chain chunk by chunk (CBC is serial)
    // while another turns each finished chunk into Base64. Chunks are a
    // multiple of 48 bytes, so they are whole AES blocks and whole Base64
    // groups, and each chunk's text has a place of its own.
    const size_t chunks = (cSize + kPipelineChunk - 1) / kPipelineChunk;
    std::mutex mutex;
    std::condition_variable ready;
    size_t done = 0;  // chunks of C enciphered
    bool failed = false;
    RunCodecSlices(2, [&](size_t slice) {
        if (slice == 0) {
            EVP_CIPHER_CTX* ctx = ThreadCtx();
            bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data()) == 1;
            for (size_t k = 0; k < chunks && ok; ++k) {
                const size_t begin = k * kPipelineChunk;
                int n = 0, m = 0;
                if (k + 1 < chunks) {
                    ok = EVP_EncryptUpdate(ctx, c.data.get() + begin, &n, b.data.get() + begin,
                                           static_cast<int>(kPipelineChunk)) == 1;
                } else {
                    ok = EVP_EncryptUpdate(ctx, c.data.get() + begin, &n, b.data.get() + begin,
                                           static_cast<int>(b.size - begin)) == 1 &&
                         EVP_EncryptFinal_ex(ctx, c.data.get() + begin + n, &m) == 1;
                }
                std::lock_guard lock(mutex);
                done = k + 1;
                ready.notify_all();
            }
            std::lock_guard lock(mutex);
            if (!ok) failed = true;
            done = chunks;
            ready.notify_all();
        } else {
            for (size_t k = 0; k < chunks; ++k) {
                {
                    std::unique_lock lock(mutex);
                    ready.wait(lock, [&] { return done > k; });
                    if (failed) return;
                }
                const size_t begin = k * kPipelineChunk, end = std::min(cSize, begin + kPipelineChunk);
                Base64EncodeTo(c.data.get() + begin, end - begin, text.data() + begin / 3 * 4);
            }
        }
    });
    if (failed) throw DataError("AES encryption failed");
    return text;
}

std::vector<uint8_t> AES::UnwrapPayload(std::string_view fileText, const EnvelopeKey& key) {
    if (fileText.size() % 4 != 0) throw DataError("The input is not a valid Base-64 string");
    RawBuffer c(fileText.size() / 4 * 3);
    const size_t cSize = Base64DecodeTo(fileText.data(), fileText.size(), c.data.get());
    if (cSize == 0 || cSize % 16 != 0) throw DataError("Padding is invalid and cannot be removed.");
    RawBuffer b(cSize + 16);
    EVP_CIPHER_CTX* ctx = ThreadCtx();
    int n1 = 0, n2 = 0;
    if (EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data()) != 1 ||
        EVP_DecryptUpdate(ctx, b.data.get(), &n1, c.data.get(), static_cast<int>(cSize)) != 1 ||
        EVP_DecryptFinal_ex(ctx, b.data.get() + n1, &n2) != 1)
        throw DataError("Padding is invalid and cannot be removed.");
    const size_t bSize = static_cast<size_t>(n1 + n2);
    if (bSize % 2 != 0) throw DataError("The record text is not UTF-16");
    const size_t tSize = bSize / 2;
    RawBuffer t(tSize);
    uint8_t high = 0;
    for (size_t i = 0; i < tSize; ++i) {
        t.data[i] = b.data[2 * i];
        high |= b.data[2 * i + 1];
    }
    if (high != 0) throw DataError("The input is not a valid Base-64 string");
    std::vector<uint8_t> payload(tSize / 4 * 3);
    payload.resize(Base64DecodeTo(reinterpret_cast<const char*>(t.data.get()), tSize, payload.data()));
    return payload;
}

}  // namespace Tarnwick::LocalData
