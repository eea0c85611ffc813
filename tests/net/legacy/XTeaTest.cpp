// XTEA and its framed, padded and Base64 forms.
//
// The known answers below were computed apart from this code by
// xtea_vectors.py beside this file (a plain Python XTEA); run it to see them
// again. The first block vector is also the widely published one for the key
// 00 01 .. 0f and the clear text "ABCDEFGH".
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/legacy/XTea.h"

using FZ2::Legacy::ByteBuffer;
using FZ2::Legacy::XTea;

namespace {

// Turns pairs of hex digits into bytes, so "4142" gives 0x41, 0x42. A trailing odd digit is
// dropped, because the loop needs i + 1 inside the text, and std::stoul throws when a pair does
// not start with a hex digit.
ByteBuffer Hex(const std::string& hex) {
    ByteBuffer bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Copies the text byte for byte without a terminator, so UTF-8 sequences stay as they are.
ByteBuffer Bytes(const std::string& text) { return ByteBuffer(text.begin(), text.end()); }

// Shared by most tests. Its words are the bytes 00 to 0f read big-endian, which KeyForms checks
// through KeyInArray.
const XTea kKeyA(0x00010203u, 0x04050607u, 0x08090A0Bu, 0x0C0D0E0Fu);

TEST(XTeaTest, BlockKnownAnswers) {
    struct Case {
        XTea cipher;
        std::string clear, enciphered;
    };
    const Case cases[] = {
        {kKeyA, "4142434445464748", "497df3d072612cb5"},
        {XTea(0u, 0u, 0u, 0u), "0000000000000000", "dee9d4d8f7131ed9"},
        {XTea(0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u), "0123456789abcdef", "dd5989ecce6d9490"},
    };
    for (const auto& c : cases) {
        // The same buffer is enciphered and then deciphered in place, so the second comparison
        // also shows that Decrypt undoes Encrypt.
        auto block = Hex(c.clear);
        ASSERT_TRUE(c.cipher.Encrypt(block, 0, 8));
        EXPECT_EQ(block, Hex(c.enciphered)) << c.clear;
        ASSERT_TRUE(c.cipher.Decrypt(block, 0, 8));
        EXPECT_EQ(block, Hex(c.clear));
    }
}

TEST(XTeaTest, FramedAndPaddedKnownAnswers) {
    // Even empty input gets one block of padding. The frame is a 4-byte big-endian length followed
    // by whole enciphered blocks.
    EXPECT_EQ(kKeyA.EncryptBinary(ByteBuffer{}), Hex("00000000e4cf21f8aae13f64"));
    // Eight clear bytes fill one block and a second block of zeros follows. Its ciphertext,
    // e4cf21f8aae13f64, equals the one for empty input above, so a block's result does not depend
    // on the block before it.
    EXPECT_EQ(kKeyA.EncryptBinary(Bytes("ABCDEFGH")), Hex("00000008497df3d072612cb5e4cf21f8aae13f64"));
    EXPECT_EQ(kKeyA.EncryptBinary(Bytes("Hello")), Hex("00000005e7432d3ab4995a33"));
    // The string form has no length prefix: these are the last 8 bytes of the framed "Hello".
    EXPECT_EQ(kKeyA.EncryptString("Hello"), Hex("e7432d3ab4995a33"));
    EXPECT_EQ(XTea(std::string_view("frimpo")).EncryptString("bubbles!"), Hex("ad29977f1ab482d4af9901531587e744"));
    EXPECT_EQ(kKeyA.EncryptBinaryWithBase64(Bytes("Hello")), "AAAABedDLTq0mVoz");
    // Base64 covers the bytes of the matching binary form: 8 bytes give 12 characters with one
    // "=", while the 12-byte frame above gives 16 characters and needs none.
    EXPECT_EQ(kKeyA.EncryptStringWithBase64("Hello"), "50MtOrSZWjM=");
}

TEST(XTeaTest, EncryptAndDecryptInPlaceAtAnOffset) {
    // The ffff at both ends guards the neighbours: only bytes 2 to 9 may change.
    ByteBuffer buffer = Hex("ffff4142434445464748ffff");
    ASSERT_TRUE(kKeyA.Encrypt(buffer, 2, 8));
    EXPECT_EQ(buffer, Hex("ffff497df3d072612cb5ffff"));
    ASSERT_TRUE(kKeyA.Decrypt(buffer, 2, 8));
    EXPECT_EQ(buffer, Hex("ffff4142434445464748ffff"));
}

TEST(XTeaTest, WrongLengthsAndShortBuffersChangeNothing) {
    const ByteBuffer original = Hex("00112233445566778899aabbccddeeff");
    struct Case {
        size_t offset, length;
    };
    // The buffer has 16 bytes. Lengths 7 and 9 are not multiples of 8, 4+16 and 12+8 both reach
    // 20, and offset 17 lies past the end even though its length is 0.
    for (Case c : {Case{0, 7}, Case{0, 9}, Case{4, 16}, Case{17, 0}, Case{12, 8}}) {
        ByteBuffer buffer = original;
        EXPECT_FALSE(kKeyA.Encrypt(buffer, c.offset, c.length)) << c.offset << "+" << c.length;
        EXPECT_FALSE(kKeyA.Decrypt(buffer, c.offset, c.length)) << c.offset << "+" << c.length;
        EXPECT_EQ(buffer, original);
    }
    ByteBuffer empty;
    EXPECT_TRUE(kKeyA.Encrypt(empty, 0, 0));  // nothing to do is not an error
}

TEST(XTeaTest, FramedSizes) {
    struct Case {
        size_t clear, framed;
    };
    // The framed size is 4 + 8 * (clear / 8 + 1) with whole-number division: 7 gives 12, 8 gives
    // 20 and 100 gives 4 + 8 * 13 = 108. A multiple of 8 therefore always gains a full block.
    for (Case c : {Case{0, 12}, Case{1, 12}, Case{7, 12}, Case{8, 20}, Case{9, 20}, Case{15, 20}, Case{16, 28},
                   Case{100, 108}}) {
        auto framed = kKeyA.EncryptBinary(ByteBuffer(c.clear, 0x5A));
        ASSERT_TRUE(framed);
        EXPECT_EQ(framed->size(), c.framed) << c.clear << " bytes";
        EXPECT_EQ(XTea::ToUInt32(*framed, 0), c.clear) << "the length prefix is in clear";
    }
}

TEST(XTeaTest, PaddedTextSizes) {
    struct Case {
        std::string text;
        size_t padded;
    };
    // Padding counts bytes, not characters. The accented text has 7 characters but 8 bytes, so it
    // takes a second block like "12345678".
    for (const Case& c : {Case{"", 8}, Case{"a", 8}, Case{"1234567", 8}, Case{"12345678", 16},
                          Case{"h\xC3\xA9llo!!", 16} /* 8 UTF-8 bytes */, Case{"123456789", 16}}) {
        EXPECT_EQ(kKeyA.EncryptString(c.text).size(), c.padded) << c.text;
    }
}

TEST(XTeaTest, FramedRoundTrips) {
    XTea cipher(std::string_view("a key of sixteen"));
    for (size_t size : {0u, 1u, 7u, 8u, 9u, 31u, 64u, 1000u}) {
        ByteBuffer clear(size);
        // The step 37 is odd, so 256 bytes in a row take every value, zero included. The length
        // prefix is what lets zeros in the data survive the removal of padding.
        for (size_t i = 0; i < size; ++i) clear[i] = uint8_t(i * 37 + 11);
        auto framed = cipher.EncryptBinary(clear);
        ASSERT_TRUE(framed);
        EXPECT_EQ(cipher.DecryptBinary(*framed), clear) << size;
        auto text = cipher.EncryptBinaryWithBase64(clear);
        ASSERT_TRUE(text);
        EXPECT_EQ(cipher.DecryptBinaryWithBase64(*text), clear) << size;
    }
}

TEST(XTeaTest, RangedEncryptFramesOnlyTheRange) {
    // Offset 2 and length 8 pick out "ABCDEFGH", so the result must match the frame of that text
    // alone.
    auto framed = kKeyA.EncryptBinary(Bytes("xxABCDEFGHyy"), 2, 8);
    EXPECT_EQ(framed, Hex("00000008497df3d072612cb5e4cf21f8aae13f64"));
    // 2 + 2 runs past the 3 bytes, and on the next line offset 4 is already past the end, which is
    // refused even for length 0.
    EXPECT_FALSE(kKeyA.EncryptBinary(Bytes("abc"), 2, 2));
    EXPECT_FALSE(kKeyA.EncryptBinary(Bytes("abc"), 4, 0));
    // A framed buffer inside a larger one.
    ByteBuffer outer = Hex("eeee00000008497df3d072612cb5e4cf21f8aae13f64eeee");
    // The 20-byte frame starts at offset 2 of 24 bytes. Asking for 40 bytes from there passes the
    // end and gives no result.
    EXPECT_EQ(kKeyA.DecryptBinary(outer, 2, 20), Bytes("ABCDEFGH"));
    EXPECT_FALSE(kKeyA.DecryptBinary(outer, 2, 40));
}

TEST(XTeaTest, TextRoundTripsDropTheZeroPadding) {
    XTea cipher(1u, 2u, 3u, 4u);
    // Covers a short block, a full block that gains 8 zeros, and multi-byte UTF-8. The string form
    // stores no length, so decryption finds the end of the text by dropping trailing zeros.
    for (std::string text : {"a", "1234567", "12345678", "h\xC3\xA9llo, bubbles", "\xED\x95\x9C\xEA\xB8\x80"}) {
        EXPECT_EQ(cipher.DecryptString(cipher.EncryptString(text)), text);
        EXPECT_EQ(cipher.DecryptStringWithBase64(cipher.EncryptStringWithBase64(text)), text);
    }
}

TEST(XTeaTest, DecryptBinaryRefusesBadFrames) {
    auto good = *kKeyA.EncryptBinary(Bytes("ABCDEFGH"));
    EXPECT_FALSE(kKeyA.DecryptBinary(ByteBuffer{}));
    // The smallest frame is 12 bytes: 4 of length and one block of 8.
    EXPECT_FALSE(kKeyA.DecryptBinary(ByteBuffer(11, 0))) << "11 bytes or fewer give no result";
    ByteBuffer ragged = good;
    // 19 bytes leave 15 behind the prefix, which is not a multiple of 8.
    ragged.pop_back();
    EXPECT_FALSE(kKeyA.DecryptBinary(ragged)) << "the enciphered part is not whole blocks";
    ByteBuffer tooLong = good;
    tooLong[3] = 17;  // claims 17 bytes, 16 deciphered
    EXPECT_FALSE(kKeyA.DecryptBinary(tooLong));
    ByteBuffer huge = good;
    // The prefix becomes 0xFF000008, over four thousand million bytes, and must be refused against
    // the 16 that are there.
    huge[0] = 0xFF;
    EXPECT_FALSE(kKeyA.DecryptBinary(huge));
    EXPECT_FALSE(kKeyA.DecryptBinaryWithBase64("not base64 !!"));
    EXPECT_EQ(good, *kKeyA.EncryptBinary(Bytes("ABCDEFGH"))) << "the caller's buffer is left as it was";
}

TEST(XTeaTest, TwelveByteFrameWithLengthZeroGivesAnEmptyResult) {
    ByteBuffer frame = Hex("00000000e4cf21f8aae13f64");
    auto clear = kKeyA.DecryptBinary(frame);
    // An empty clear text is a valid result, distinct from no result, so the optional is tested
    // before its content.
    ASSERT_TRUE(clear);
    EXPECT_TRUE(clear->empty());
    // Any 8 enciphered bytes behind a zero prefix give the empty result too.
    EXPECT_EQ(kKeyA.DecryptBinary(Hex("000000000102030405060708")), ByteBuffer{});
}

TEST(XTeaTest, DecryptStringRefusesBadBuffers) {
    EXPECT_FALSE(kKeyA.DecryptString(ByteBuffer{}));
    EXPECT_FALSE(kKeyA.DecryptString(ByteBuffer(7, 1)));
    // The empty text enciphers to one block of zero padding. Once the zeros are dropped nothing is
    // left, and DecryptString reports that as no result, unlike DecryptBinary with length 0.
    EXPECT_FALSE(kKeyA.DecryptString(kKeyA.EncryptString(""))) << "zeros only give no result";
    EXPECT_FALSE(kKeyA.DecryptStringWithBase64("%%%"));
    EXPECT_EQ(kKeyA.DecryptString(Bytes("xx"), 4, 8), std::nullopt);
}

TEST(XTeaTest, KeyForms) {
    const uint32_t words[] = {0x11111111u, 0x22222222u};
    // Missing words become zero, and words after the fourth are ignored.
    EXPECT_EQ(XTea(words).Key(), (XTea::Key4{0x11111111u, 0x22222222u, 0u, 0u}));
    const uint32_t many[] = {1u, 2u, 3u, 4u, 5u};
    EXPECT_EQ(XTea(many).Key(), (XTea::Key4{1u, 2u, 3u, 4u}));
    // Text keys: UTF-8 bytes, zero-filled to 16, big-endian words (see xtea_vectors.py).
    EXPECT_EQ(XTea(std::string_view("frimpo")).Key(), (XTea::Key4{0x6672696Du, 0x706F0000u, 0u, 0u}));
    // Only the first 16 bytes count, so "XYZ" has no effect on the key.
    EXPECT_EQ(XTea(std::string_view("0123456789abcdefXYZ")).Key(),
              (XTea::Key4{0x30313233u, 0x34353637u, 0x38396162u, 0x63646566u}));
    EXPECT_EQ(kKeyA.KeyInArray(), Hex("000102030405060708090a0b0c0d0e0f"));

    XTea cipher;
    cipher.SetKey(9u, 8u, 7u, 6u);
    EXPECT_EQ(cipher.Key(), (XTea::Key4{9u, 8u, 7u, 6u}));
    cipher.SetKey(std::string_view(""));
    EXPECT_EQ(cipher.Key(), (XTea::Key4{0u, 0u, 0u, 0u}));
}

TEST(XTeaTest, RandomKeysAreNonNegative31BitAndDiffer) {
    // The default constructor draws a random key. Each of the four words stays below 2^31, which
    // gives the 4 * 31 = 124 bits named below.
    XTea first, second;
    for (uint32_t word : first.Key()) EXPECT_LT(word, 0x80000000u);
    for (uint32_t word : second.Key()) EXPECT_LT(word, 0x80000000u);
    EXPECT_NE(first.Key(), second.Key()) << "two secure random keys of 124 bits should never collide";
    // And they work.
    EXPECT_EQ(first.DecryptString(first.EncryptString("round trip")), "round trip");
}

TEST(XTeaTest, WordAndTextConversions) {
    ByteBuffer bytes(6, 0);
    // A word needs 4 bytes: offset 2 fills bytes 2 to 5 of the 6, while offset 3 would need a
    // seventh. The read at offset 2 after the refused write shows that it changed nothing there.
    EXPECT_TRUE(XTea::ToBytes(0xA1B2C3D4u, bytes, 2));
    EXPECT_EQ(bytes, Hex("0000a1b2c3d4"));
    EXPECT_FALSE(XTea::ToBytes(1u, bytes, 3));
    EXPECT_EQ(XTea::ToUInt32(bytes, 2), 0xA1B2C3D4u);
    EXPECT_FALSE(XTea::ToUInt32(bytes, 3));

    // Four characters are needed, the first in the top byte. With four codes of 0x100 the top term
    // is 2^32 and vanishes, leaving 0x01010100.
    EXPECT_EQ(XTea::ToUInt32(u"ABCD"), 0x41424344u);
    // 16-bit codes overlap and add up, modulo 2^32.
    EXPECT_EQ(XTea::ToUInt32(u"\u0100\u0100\u0100\u0100"), (0x100u << 24) + (0x100u << 16) + (0x100u << 8) + 0x100u);
    EXPECT_FALSE(XTea::ToUInt32(u"abc"));
    EXPECT_EQ(XTea::ToString(0x01020304u), "1234");
    // Each byte is written in decimal without padding, high byte first: 255, 0, 160 and 10 join to
    // "255016010".
    EXPECT_EQ(XTea::ToString(0xFF00A00Au), "255016010");
}

}  // namespace
