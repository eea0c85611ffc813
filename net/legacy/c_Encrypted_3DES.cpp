/*
 * Turns text into Triple DES ciphertext in Base64 and back through OpenSSL's EVP calls. Both
 * directions share KeyOf, which makes the key bytes, and Run, which applies the cipher;
 * enciphering ends in ToBase64, deciphering begins with FromBase64. No state is kept between
 * calls, and a key of the wrong length, malformed Base64 or a failing cipher step throws
 * CipherError.
 */
#include "net/legacy/c_Encrypted_3DES.h"

#include <openssl/evp.h>
#include <openssl/md5.h>

#include <memory>
#include <vector>

namespace FZ2::Legacy {

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// An MD5 digest has 16 bytes, so a hashed passphrase of any length leads CipherFor to the two-key
// cipher; an unhashed one must itself have 16 or 24 bytes.
std::string KeyOf(std::string_view passphrase, bool useHashing) {
    if (!useHashing) return std::string(passphrase);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(passphrase.data(), passphrase.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw CipherError("MD5 of the passphrase failed");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

const EVP_CIPHER* CipherFor(const std::string& key) {
    if (key.size() == 24) return EVP_des_ede3_ecb();
    if (key.size() == 16) return EVP_des_ede_ecb();
    throw CipherError("a Triple DES key has 16 or 24 bytes, not " + std::to_string(key.size()));
}

std::string Run(std::string_view input, const std::string& key, bool encrypt) {
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw CipherError("no cipher context");
    const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), CipherFor(key), nullptr, bytes, nullptr, encrypt ? 1 : 0) != 1)
        throw CipherError("the cipher did not start");
    // Padding adds 1 to 8 bytes, so 16 spare bytes are enough: a 10-byte message gives 16 bytes
    // and a 16-byte one gives 24.
    std::vector<unsigned char> out(input.size() + 16);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw CipherError(encrypt ? "the text could not be enciphered" : "the text is not enciphered with this key");
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written + last));
}

std::string ToBase64(const std::string& bytes) {
    // Three bytes become four characters, rounded up: 16 bytes give 24. The encoder also writes a
    // closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw CipherError("the text is not Base64");
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) throw CipherError("the text is not Base64");
    // The decoder counts the padding as bytes.
    size_t size = static_cast<size_t>(n);
    // For 24 characters ending in "==" the decoder reports 18 bytes and this loop takes off 2. The
    // 16 left are whole cipher blocks again, which Run needs to finish.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && size > 0; --i) --size;
    out.resize(size);
    return out;
}

}  // namespace

std::string c_Encrypted_3DES::EncryptString(std::string_view message, bool useHashing, std::string_view passphrase) {
    return ToBase64(Run(message, KeyOf(passphrase, useHashing), true));
}

std::string c_Encrypted_3DES::DecryptString(std::string_view message, bool useHashing, std::string_view passphrase) {
    return Run(FromBase64(message), KeyOf(passphrase, useHashing), false);
}

}  // namespace FZ2::Legacy
