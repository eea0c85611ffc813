#pragma once
// The enciphered text envelope of the record files.
//
// A record file's content is made from the payload bytes P in four layers:
// T = Base64(P); B = the UTF-16 little-endian bytes of T; C = AES-256-CBC with
// PKCS#7 padding of B under the key K and vector V of the save password; the
// file text is Base64(C). Files written by installed builds must keep
// reading, so every byte of this is fixed.
//
// K and V depend only on the password: they are derived once per password
// and reused for every file (KeyFor). The derivation is PBKDF1-SHA-1 with 100
// iterations stretched to 48 bytes the game's own way (see DeriveKey).
//
// This cipher keeps players from casually editing their saves; it is no
// protection against anyone who reads the game's binary.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwick::LocalData {

struct EnvelopeKey {
    std::array<uint8_t, 32> key{};
    std::array<uint8_t, 16> iv{};
};

class AES {
public:
    // The key and vector of a password, computed afresh:
    //   Pw = UTF-8 bytes of the password, S = ASCII decimal digits of its
    //   length in UTF-16 characters; X = SHA-1(Pw S), then 98 more times
    //   X = SHA-1(X); D0 = SHA-1(X); Dn = SHA-1(decimal n, X).
    //   K = D0 (20 bytes) + D1[0..12); V = D0[8..16) + D2[0..8).
    static EnvelopeKey DeriveKey(std::string_view password);
    // The same, cached: derived on the first use of each password.
    static const EnvelopeKey& KeyFor(const std::string& password);

    // Layers 2 to 4 over any text (UTF-8 in, UTF-8 out): UTF-16LE bytes,
    // AES-256-CBC under the password's K and V, Base64. Decrypt throws
    // DataError on text that is not Base64, a wrong password or damaged
    // ciphertext.
    static std::string AESEncrypt128(std::string_view input, std::string_view password);
    static std::string AESDecrypt128(std::string_view input, std::string_view password);

    // The plainer variant no save road uses: the key is the password's UTF-8
    // bytes as they are (16, 24 or 32 bytes, else DataError "Specified key is
    // not a valid size for this algorithm."), a zero vector, CBC with PKCS#7,
    // UTF-8 plaintext, Base64 result.
    static std::string AESEncrypt256(std::string_view input, std::string_view key);
    static std::string AESDecrypt256(std::string_view input, std::string_view key);

    // The whole envelope: payload bytes to file text and back.
    static std::string WrapPayload(const uint8_t* payload, size_t size, const EnvelopeKey& key);
    static std::string WrapPayload(const std::vector<uint8_t>& payload, const std::string& password) {
        return WrapPayload(payload.data(), payload.size(), KeyFor(password));
    }
    static std::vector<uint8_t> UnwrapPayload(std::string_view fileText, const EnvelopeKey& key);
    static std::vector<uint8_t> UnwrapPayload(std::string_view fileText, const std::string& password) {
        return UnwrapPayload(fileText, KeyFor(password));
    }
};

// AES-CBC with PKCS#7 of raw bytes; the key length picks AES-128/192/256.
// Decrypt throws DataError when the padding check fails.
std::vector<uint8_t> AesCbcEncrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize,
                                   const uint8_t* iv);
std::vector<uint8_t> AesCbcDecrypt(const uint8_t* data, size_t size, const uint8_t* key, size_t keySize,
                                   const uint8_t* iv);

}  // namespace Tarnwick::LocalData
