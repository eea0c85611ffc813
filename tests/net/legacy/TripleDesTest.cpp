// The older framework's Triple DES text cipher against vectors made with
// the openssl command line:
//   printf 'Frimpo honey 123' | openssl enc -des-ede3 -K <hex of the 24-byte key> -nosalt -base64
//   printf 'Frimpo honey 123' | openssl enc -des-ede -K <hex of MD5(key)> -nosalt -base64
#include <gtest/gtest.h>

#include "net/legacy/c_Encrypted_3DES.h"

using FZ2::Legacy::c_Encrypted_3DES;
using FZ2::Legacy::CipherError;

namespace {

constexpr const char* kKey = "abcdefghijklmnopqrstuvwx";

TEST(TripleDesTest, MatchesTheReferenceWithTheKeyAndWithItsDigest) {
    EXPECT_EQ(c_Encrypted_3DES::EncryptString("Frimpo honey 123", false, kKey), "QsQezvKhLLtybAbd/gYHABVAjW/hWAWj");
    EXPECT_EQ(c_Encrypted_3DES::EncryptString("Frimpo honey 123", true, kKey), "Nvhg2NO1jrDspqKr7TXGD/AOrOCpgWrg");
    EXPECT_EQ(c_Encrypted_3DES::DecryptString("QsQezvKhLLtybAbd/gYHABVAjW/hWAWj", false, kKey), "Frimpo honey 123");
    EXPECT_EQ(c_Encrypted_3DES::DecryptString("Nvhg2NO1jrDspqKr7TXGD/AOrOCpgWrg", true, kKey), "Frimpo honey 123");
}

TEST(TripleDesTest, RoundTripsEveryLengthAndUtf8) {
    for (const std::string& text : {std::string(), std::string("a"), std::string(7, 'x'), std::string(8, 'y'),
                                   std::string("벌꿀 🍯 honey"), std::string(1000, 'z')}) {
        SCOPED_TRACE(text.size());
        for (bool hashing : {false, true})
            EXPECT_EQ(c_Encrypted_3DES::DecryptString(c_Encrypted_3DES::EncryptString(text, hashing, kKey), hashing, kKey),
                      text);
    }
}

TEST(TripleDesTest, BadKeysAndBadTextFailClearly) {
    EXPECT_THROW(c_Encrypted_3DES::EncryptString("x", false, "short"), CipherError);
    EXPECT_THROW(c_Encrypted_3DES::DecryptString("not base64!", false, kKey), CipherError);
    // Enciphered under another key: the filling does not check out (or the text differs).
    const std::string other = c_Encrypted_3DES::EncryptString("Frimpo honey 123", false, "ABCDEFGHIJKLMNOPQRSTUVWX");
    try {
        EXPECT_NE(c_Encrypted_3DES::DecryptString(other, false, kKey), "Frimpo honey 123");
    } catch (const CipherError&) {
    }
    EXPECT_THROW(c_Encrypted_3DES::DecryptString("QsQezvKhLLty", false, kKey), CipherError);  // cut short
}

}  // namespace
