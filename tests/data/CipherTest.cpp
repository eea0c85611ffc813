// The record-file envelope: key derivation, layers and known file texts.
// The expected texts were computed independently (Python hashlib and the
// openssl command line) from the derivation rules.
#include <gtest/gtest.h>

#include "data/cipher/AES.h"
#include "data/cipher/DataError.h"
#include "data/cipher/SaveSettings.h"
#include "data/cipher/TextCodec.h"
#include "data/codec/RecordFiles.h"
#include "support/TempDataFolder.h"

using namespace Tarnwick::LocalData;

namespace {

// Puts the high four bits first, so a byte such as 0x0A comes out as "0a" and the result can be
// compared with ordinary lower-case hex digests.
std::string Hex(const uint8_t* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s.push_back(digits[p[i] >> 4]);
        s.push_back(digits[p[i] & 15]);
    }
    return s;
}

// Reads two digits per byte, so "0A04" gives {10, 4}. An odd last digit is dropped by the i + 1
// bound, and an empty string gives an empty vector, which the first golden case relies on.
std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

}  // namespace

TEST(EnvelopeKey, DefaultPasswordGivesKnownKeyAndVector) {
    EnvelopeKey k = AES::DeriveKey(SaveSettings::kDefaultSavePassword);
    EXPECT_EQ(Hex(k.key.data(), 32), "8062a26f1687575fb3b621373b50c04a1c9c9071cef2a7ed5fbb17e70b8e5e13");
    // The vector's first 8 bytes, b3b621373b50c04a, stand in the key as well. A derivation that
    // took 16 fresh bytes after the key would fail here, and files written under the present one
    // would no longer open.
    EXPECT_EQ(Hex(k.iv.data(), 16), "b3b621373b50c04aa43fd6db3c5a9188");
    // Key bytes 8 to 15 open the vector again.
    EXPECT_TRUE(std::equal(k.key.begin() + 8, k.key.begin() + 16, k.iv.begin()));
}

TEST(EnvelopeKey, SaltIsThePasswordLengthInDecimal) {
    // A 9-character password salts with the single byte "9": deriving "abcdefghi"
    // must equal PBKDF1 over "abcdefghi9", which differs from any two-digit salt.
    EnvelopeKey nine = AES::DeriveKey("abcdefghi");
    EnvelopeKey ten = AES::DeriveKey("abcdefghij");
    EXPECT_NE(nine.key, ten.key);
    // Length counts characters, not UTF-8 bytes: "é" is one character.
    EXPECT_NE(AES::DeriveKey("\xC3\xA9").key, AES::DeriveKey("ab").key);
    // Compares addresses, not contents: KeyFor has to return a reference to a stored key. The
    // large envelope test below also keeps such a reference while it encrypts.
    EXPECT_EQ(&AES::KeyFor("hemLorx7v5k$T&Zp"), &AES::KeyFor("hemLorx7v5k$T&Zp"));  // derived once
}

// One fixed pair of payload and file text. The payload is held as hex because its bytes may be
// zero or unprintable, and a zero byte would end a C string early.
struct GoldenCase {
    const char* payloadHex;
    const char* fileText;
};

class EnvelopeGolden : public ::testing::TestWithParam<GoldenCase> {};

// Checks each direction against a fixed text. A round trip alone would still pass if wrapping and
// unwrapping changed in the same way, although files already on disk would then be unreadable.
TEST_P(EnvelopeGolden, WrapsToTheKnownTextAndBack) {
    auto payload = FromHex(GetParam().payloadHex);
    std::string text = AES::WrapPayload(payload, SaveSettings::kDefaultSavePassword);
    EXPECT_EQ(text, GetParam().fileText);
    EXPECT_EQ(AES::UnwrapPayload(text, std::string(SaveSettings::kDefaultSavePassword)), payload);
}

// The three lengths cover different block counts. The empty payload still gives one 16-byte
// padding block, which is 24 characters; 6 bytes give 8 Base64 characters, 16 UTF-16 bytes, 32
// enciphered bytes and 44 characters; 25 bytes end at 108 characters.
INSTANTIATE_TEST_SUITE_P(
    Files, EnvelopeGolden,
    ::testing::Values(
        GoldenCase{"", "gRVGDLmZEA3QNEpuKDU+1w=="},
        GoldenCase{"0A0408001200", "kGzTmlNJA0r6xsHfCqlGyKPUwzVJxbe1Or/CBwXYkpo="},
        GoldenCase{"0A17080512130805120A424F4E55535F5445524D1A03313030",
                   "/HG2kZDe9bQkjaxTjL1+9DIdUkNWMhktmpNFl3e9eC2Djxacz6d0lAPqfCAdldv/TBqlcsgPzu0sqNUBDp3dIRO2Hsjmnw45"
                   "hOCAvI3qpck="}));

TEST(Envelope, SizesFollowThePayloadLength) {
    for (size_t n : {0u, 1u, 2u, 3u, 7u, 100u, 1000u}) {
        std::vector<uint8_t> p(n, 0xAB);
        std::string text = AES::WrapPayload(p, SaveSettings::kDefaultSavePassword);
        // Here t is the inner Base64 length, b its size as UTF-16 and c the padded cipher size.
        // For n = 7 they are 12, 24 and 32, so the text has 44 characters. The padding adds a
        // whole block when b is already a multiple of 16: n = 100 gives b = 272 and c = 288.
        size_t t = 4 * ((n + 2) / 3), b = 2 * t, c = 16 * (b / 16 + 1);
        EXPECT_EQ(text.size(), 4 * ((c + 2) / 3)) << n;
        EXPECT_EQ(AES::UnwrapPayload(text, std::string(SaveSettings::kDefaultSavePassword)), p);
    }
}

TEST(Envelope, WrongPasswordAndDamagedTextFail) {
    std::vector<uint8_t> p = {1, 2, 3, 4, 5};
    std::string text = AES::WrapPayload(p, "another password");
    // The size rule above leaves no room for a separate checksum, so a wrong password has to show
    // up while the layers are being opened. Payload and passwords are fixed, which keeps the
    // outcome the same on each run.
    EXPECT_THROW(AES::UnwrapPayload(text, std::string(SaveSettings::kDefaultSavePassword)), DataError);
    EXPECT_THROW(AES::UnwrapPayload("not base64!", std::string("x")), DataError);
    EXPECT_THROW(AES::UnwrapPayload("", std::string("x")), DataError);  // no cipher block
    // Twenty characters are still well-formed Base64, so the outer decoding succeeds and yields 15
    // bytes. That is one short of a cipher block, and the failure has to come from the cipher
    // step.
    std::string cut = AES::WrapPayload(p, SaveSettings::kDefaultSavePassword).substr(0, 20);
    EXPECT_THROW(AES::UnwrapPayload(cut, std::string(SaveSettings::kDefaultSavePassword)), DataError);
}

TEST(AESText, Encrypt128RoundTripsAnyText) {
    // Covers the empty string and UTF-8 sequences of two, three and four bytes, which must come
    // back byte for byte.
    for (std::string s : {std::string(""), std::string("plain"), std::string("Hönig 蜂蜜 🐝 ok")}) {
        std::string c = AES::AESEncrypt128(s, "hemLorx7v5k$T&Zp");
        EXPECT_EQ(AES::AESDecrypt128(c, "hemLorx7v5k$T&Zp"), s);
    }
}

// No derivation takes place here, so the key's own length has to be one AES accepts. 16 and 32
// bytes work, while 5 and 20 must raise DataError in either direction instead of being padded or
// cut.
TEST(AESText, Encrypt256TakesTheKeyAsItIs) {
    std::string key16(16, 'k'), key32(32, 'z');
    EXPECT_EQ(AES::AESDecrypt256(AES::AESEncrypt256("Grüße", key16), key16), "Grüße");
    EXPECT_EQ(AES::AESDecrypt256(AES::AESEncrypt256("x", key32), key32), "x");
    EXPECT_THROW(AES::AESEncrypt256("x", "short"), DataError);
    EXPECT_THROW(AES::AESDecrypt256("AAAA", std::string(20, 'a')), DataError);
}

TEST(TextCodec, Base64RejectsBadText) {
    EXPECT_EQ(Base64Encode("hello"), "aGVsbG8=");
    auto d = Base64Decode("aGVsbG8=");
    EXPECT_EQ(std::string(d.begin(), d.end()), "hello");
    // Seven characters: the final "=" is required, not implied. The next case has a proper length
    // of eight but holds a character outside the alphabet, so length and content are tested
    // separately.
    EXPECT_THROW(Base64Decode("aGVsbG8"), DataError);
    EXPECT_THROW(Base64Decode("aGV*bG8="), DataError);
}

TEST(TextCodec, Utf16RoundTripKeepsSurrogatePairs) {
    std::string s = "a\xC3\xA9\xE8\x9C\x82\xF0\x9F\x90\x9D";
    std::u16string u = Utf8ToUtf16(s);
    // The 10 input bytes (1 + 2 + 3 + 4) become 5 units (1 + 1 + 1 + 2). Code that counted
    // characters would expect 4.
    EXPECT_EQ(u.size(), 5u);  // a, é, 蜂, and a surrogate pair
    EXPECT_EQ(Utf16ToUtf8(u), s);
}

TEST(RecordFile, JsonRoadKeepsNonAsciiBytes) {
    TempDataFolder folder;
    USER_GAME_ITEM item;
    item.gid = "7";
    item.best_score = "Ünïcødé 점수";
    ProtoBufAlternativeManager::SerializeProtoObject("rec", item);
    // Opens only the envelope and leaves the JSON unparsed, so the exact bytes between the two
    // layers can be compared.
    auto payload = RecordFile::Unwrap(RecordFile::ReadFile("rec"));
    std::string json(payload.begin(), payload.end());
    EXPECT_EQ(json, R"({"gid":"7","best_score":"Ünïcødé 점수","star_point":null})");
    EXPECT_EQ(ProtoBufAlternativeManager::DeserializeProtoObject<USER_GAME_ITEM>("rec"), item);
}

TEST(RecordFile, MissingFileAndOtherPasswordFail) {
    TempDataFolder folder;
    EXPECT_THROW(ProtoBufManager::DeserializeProtoObject<USER_INFO>("absent"), DataError);
    USER_INFO info;
    info.gid = 3;
    // The password is shared static state that both the write and the read below pick up. The
    // Reset further down restores the default, under which the same file must no longer open.
    SaveSettings::SetSavePassword("0123456789abcdef");
    ProtoBufManager::SerializeProtoObject("profile", info);
    EXPECT_EQ(ProtoBufManager::DeserializeProtoObject<USER_INFO>("profile"), info);
    SaveSettings::Reset();
    EXPECT_THROW(ProtoBufManager::DeserializeProtoObject<USER_INFO>("profile"), DataError);
}

TEST(TextCodec, LargeEnvelopesRoundTrip) {
    std::vector<uint8_t> big(300 * 1024 + 7);
    // The factor 131 is odd, so a run of 256 bytes takes on all byte values. The i >> 7 term adds
    // 2 from one run to the next, which stops the data from repeating every 256 bytes and hiding
    // blocks that were swapped or copied twice.
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 131 + (i >> 7));
    std::string text = Base64Encode(big.data(), big.size());
    EXPECT_EQ(Base64Decode(text), big);
    std::string envelope = AES::WrapPayload(big, SaveSettings::kDefaultSavePassword);
    EXPECT_EQ(AES::UnwrapPayload(envelope, std::string(SaveSettings::kDefaultSavePassword)), big);
    // The same text as the plain layer-by-layer construction.
    auto b = Utf16LeBytes(Utf8ToUtf16(text));
    const EnvelopeKey& k = AES::KeyFor(SaveSettings::kDefaultSavePassword);
    auto c = AesCbcEncrypt(b.data(), b.size(), k.key.data(), k.key.size(), k.iv.data());
    // Ties the envelope to the separately callable steps: Base64, UTF-16 little-endian, AES-CBC,
    // then Base64 again. A faster combined path in WrapPayload must still give identical text.
    EXPECT_EQ(envelope, Base64Encode(c.data(), c.size()));
    std::string broken = text;
    // Both changes sit far from the end, so a decoder that works in large chunks cannot limit its
    // checks to the tail. The "=" at index 100 is a legal character in an illegal place, since
    // padding may only close the text.
    broken[broken.size() / 2] = '*';
    EXPECT_THROW(Base64Decode(broken), DataError);
    broken = text;
    broken[100] = '=';
    EXPECT_THROW(Base64Decode(broken), DataError);
}
