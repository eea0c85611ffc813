#pragma once
// The older framework's text cipher: Triple DES in ECB mode with PKCS#7
// filling, Base64 text outside. The key is the passphrase's UTF-8 bytes
// (16 or 24 of them), or their MD5 digest when useHashing is set. No road of
// the game uses it; it reads and writes what the older client kept.
#include <stdexcept>
#include <string>
#include <string_view>

namespace FZ2::Legacy {

class c_Encrypted_3DES {
public:
    // Base64 of the enciphered UTF-8 bytes of the message; CipherError when
    // the key is not 16 or 24 bytes or the cipher fails.
    static std::string EncryptString(std::string_view message, bool useHashing, std::string_view passphrase);
    // The reverse; CipherError for text that is not Base64 of a whole
    // enciphered message under that key.
    static std::string DecryptString(std::string_view message, bool useHashing, std::string_view passphrase);
};

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace FZ2::Legacy
