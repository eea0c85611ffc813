// The protocol utility: fixed-key and ticket-keyed wrappers (keys from the
// "LegacyNetwork" settings), masks, time helpers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/cipher/TextCodec.h"
#include "engine/core/Harness.h"
#include "engine/core/Settings.h"
#include "net/legacy/LegacySettings.h"
#include "net/legacy/ProtocolUtil.h"

using namespace FZ2::Legacy;

namespace {

// Turns pairs of hex digits into bytes, so "0a1b" gives 0x0a and 0x1b. A single digit left at the
// end is ignored, and a pair that does not start with a hex digit makes std::stoul throw.
ByteBuffer Hex(const std::string& hex) {
    ByteBuffer bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

ByteBuffer Bytes(const std::string& text) { return ByteBuffer(text.begin(), text.end()); }

// Settings are shared by the whole process, so they are cleared before and after each test; a
// section registered by one test would otherwise change the keys of the next.
class ProtocolUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Settings::Clear(); }
    void TearDown() override { engine::Settings::Clear(); }
    engine::LogCapture log_;
};

TEST_F(ProtocolUtilTest, BuiltInKeysAreTheDefaultsWithoutSettings) {
    auto settings = LegacySettings::Load();
    EXPECT_EQ(settings.fixedKey, LegacySettings::kDefaultFixedKey);
    EXPECT_EQ(settings.magic, LegacySettings::kDefaultMagic);
    EXPECT_EQ(settings.openGraphHost, "127.0.0.1") << "the game server's host (the default: the loopback stand-in)";
    // Key numbers start at 1 and the array at 0, so GetMagicKey(1) is kDefaultMagic[0].
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(ProtocolUtil::GetMagicKey(n), LegacySettings::kDefaultMagic[n - 1]);
}

TEST_F(ProtocolUtilTest, MagicKeysOutsideOneToFourAreZero) {
    // A number out of range gives 0 and no read past the four masks.
    for (int n : {-1, 0, 5, 100}) EXPECT_EQ(ProtocolUtil::GetMagicKey(n), 0u) << n;
}

TEST_F(ProtocolUtilTest, SettingsReplaceTheKeysAndMasks) {
    // The last mask is the largest 32-bit value, 4294967295 or 0xFFFFFFFF, which shows that the
    // full unsigned range is accepted.
    engine::Settings::Register("LegacyNetwork", {{"fixed_key", {0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F}},
                                                 {"magic", {1, 2, 3, 4294967295u}},
                                                 {"opengraph_host", "Share.Example.COM"}});
    auto settings = LegacySettings::Load();
    EXPECT_EQ(settings.fixedKey, (XTea::Key4{0x00010203u, 0x04050607u, 0x08090A0Bu, 0x0C0D0E0Fu}));
    EXPECT_EQ(ProtocolUtil::GetMagicKey(4), 0xFFFFFFFFu);
    // The host is stored in lower case, so a later comparison does not depend on how the setting
    // was written.
    EXPECT_EQ(settings.openGraphHost, "share.example.com");
    // The fixed-key wrappers now use the known-answer key (xtea_vectors.py).
    EXPECT_EQ(ProtocolUtil::EncryptBinary(Bytes("Hello")), Hex("00000005e7432d3ab4995a33"));
    // The text form is base64 of such a frame: 12 bytes become 16 characters.
    EXPECT_EQ(ProtocolUtil::EncryptString("Hello"), "AAAABedDLTq0mVoz");
    EXPECT_EQ(ProtocolUtil::DecryptString("AAAABedDLTq0mVoz"), "Hello");
}

TEST_F(ProtocolUtilTest, MalformedSettingsKeepTheBuiltInValuesWithAnErrorLine) {
    engine::Settings::Register("LegacyNetwork",
                               {{"fixed_key", {1, 2, 3}}, {"magic", {1, 2, 3, -4}}, {"opengraph_host", 7}});
    auto settings = LegacySettings::Load();
    EXPECT_EQ(settings.fixedKey, LegacySettings::kDefaultFixedKey);
    EXPECT_EQ(settings.magic, LegacySettings::kDefaultMagic);
    EXPECT_EQ(settings.openGraphHost, "127.0.0.1");
    EXPECT_TRUE(log_.Contains("fixed_key", engine::LogLevel::Error));
    EXPECT_TRUE(log_.Contains("magic", engine::LogLevel::Error));
    EXPECT_TRUE(log_.Contains("opengraph_host", engine::LogLevel::Error));
}

TEST_F(ProtocolUtilTest, TicketKeyedWrappersXorTheTicketWithEachMask) {
    engine::Settings::Register("LegacyNetwork", {{"magic", {0x5A17C3E1u, 0x2B9D4F06u, 0x7E3A81C5u, 0x41D6F29Bu}}});
    // Known answer from xtea_vectors.py: ticket 0x12345678 with these masks.
    EXPECT_EQ(ProtocolUtil::TicketKey(0x12345678u), (XTea::Key4{0x48239599u, 0x39a9197eu, 0x6c0ed7bdu, 0x53e2a4e3u}));
    EXPECT_EQ(ProtocolUtil::EncryptBinary(0x12345678u, Bytes("ticket")), Hex("00000006d35e859c0f185706"));
    EXPECT_EQ(ProtocolUtil::DecryptBinary(0x12345678u, Hex("00000006d35e859c0f185706")), Bytes("ticket"));
    // Another ticket cannot read it back as the same bytes.
    EXPECT_NE(ProtocolUtil::DecryptBinary(0x12345679u, Hex("00000006d35e859c0f185706")), Bytes("ticket"));
}

TEST_F(ProtocolUtilTest, FixedKeyRoundTripsAndBadInput) {
    // The empty text, a single byte, and a text with a two-byte character that runs over several
    // blocks.
    for (std::string text : {"", "a", "h\xC3\xA9llo bubbles, a longer text than one block"}) {
        EXPECT_EQ(ProtocolUtil::DecryptString(ProtocolUtil::EncryptString(text)), text);
        auto framed = ProtocolUtil::EncryptBinary(Bytes(text));
        ASSERT_TRUE(framed);
        EXPECT_EQ(ProtocolUtil::DecryptBinary(*framed), Bytes(text));
    }
    // Bad input gives an empty result and no exception, so callers have to test the result before
    // using it.
    EXPECT_FALSE(ProtocolUtil::DecryptString("not base64 at all"));
    EXPECT_FALSE(ProtocolUtil::DecryptString("AAAA"));  // three bytes: too short for a frame
    // Five bytes hold the four-byte length and then a single byte, which is not a whole block.
    EXPECT_FALSE(ProtocolUtil::DecryptBinary(ByteBuffer(5, 0)));
}

TEST_F(ProtocolUtilTest, ServerTimeFollowsTheEngineClock) {
    engine::Harness harness;
    // Harness start: 2026-01-01 00:00:00 UTC.
    EXPECT_EQ(ProtocolUtil::GetServerTimeSecond(), 1767225600u);
    // Half a second is added so that rounding would show: 2.5 seconds after the start must read as
    // 2.
    harness.Advance(2.5);
    EXPECT_EQ(ProtocolUtil::GetServerTimeSecond(), 1767225602u) << "the fraction is dropped";
    EXPECT_EQ(ProtocolUtil::ConvertTimestamp(ProtocolUtil::GetServerTime()), "2026-01-01 00:00:02");
}

TEST_F(ProtocolUtilTest, TimestampTextsBothWays) {
    using namespace std::chrono;
    // A leap day, so that the same date in 2023 can serve below as a day that does not exist.
    DateTime moment = DateTime(sys_days{2024y / February / 29}) + hours{13} + minutes{5} + seconds{9};
    EXPECT_EQ(ProtocolUtil::ConvertTimestamp(moment), "2024-02-29 13:05:09");
    EXPECT_EQ(ProtocolUtil::ConvertTimestamp(DateTime{}), "1970-01-01 00:00:00");

    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const DateTime midnight = DateTime(sys_days{2024y / February / 29});
    // The first seven rows must be read: year first or month first, dash or slash, a space or T
    // before the time, spaces around the text, and a date alone, which means midnight. The others
    // must be refused, among them hour 24 and a month of one digit.
    const Case cases[] = {
        {"2024-02-29 13:05:09", moment},
        {"2024-02-29T13:05:09", moment},
        {"2024/02/29 13:05:09", moment},
        {"02/29/2024 13:05:09", moment},
        {"  2024-02-29 13:05:09 ", moment},
        {"2024-02-29", midnight},
        {"02/29/2024", midnight},
        {"2023-02-29 00:00:00", std::nullopt},  // no such day
        {"2024-13-01 00:00:00", std::nullopt},
        {"2024-02-29 24:00:00", std::nullopt},
        {"2024-2-29", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ProtocolUtil::ConvertDateTime(c.text), c.expected) << c.text;
}

TEST(LegacySettingsTest, HostOfUrl) {
    struct Case {
        const char* url;
        const char* host;
    };
    // The host comes back in lower case and without its port, and an IPv6 address keeps its
    // brackets. A scheme other than http or https, a missing scheme, or a user part before an @
    // gives an empty host.
    for (Case c : {Case{"https://Share.Example.com/og?id=1", "share.example.com"},
                   Case{"http://127.0.0.1:8080/og", "127.0.0.1"}, Case{"https://host", "host"},
                   Case{"https://[::1]:443/x", "[::1]"}, Case{"ftp://host/x", ""}, Case{"//host/x", ""},
                   Case{"https://good.example@evil.example/", ""}, Case{"javascript:alert(1)", ""}})
        EXPECT_EQ(HostOfUrl(c.url), c.host) << c.url;
}

}  // namespace
